#pragma once
// Skeletal rig data: bones, slots in draw order, skins of attachments,
// events and animations, read from our own JSON format (documented in
// docs/ARCHITECTURE.md, "Skeletal rigs"). The data arrives in downloaded
// bundles, so reading trusts nothing: parents come before children (so
// there are no cycles), every name a part refers to exists, counts and key
// times are bounded, numbers are finite. Bad data throws RigDataError whose
// message starts with the asset's name; nothing is allocated by a count the
// data names before that count has been checked.
//
// A RigClip is one animation by bone and slot names. The data's own
// animations must name its own bones and slots; an animation reference (a
// clip alone in its asset, "lf_walk.asset") binds by name to whichever rig
// plays it, skipping the names that rig lacks (logged once per rig data).
//
// Everything here is immutable once read and shared by every rig that uses
// it (std::shared_ptr<const ...>), except the cache of bound clips, which
// only the main thread touches.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Color.h"

class DataAsset;

class RigDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Limits on what one asset may name.
namespace RigLimits {
constexpr size_t kMaxTextBytes = 8u << 20;
constexpr size_t kMaxBones = 256;
constexpr size_t kMaxSlots = 256;
constexpr size_t kMaxSkins = 64;
constexpr size_t kMaxAttachments = 16384;  // over all skins
constexpr size_t kMaxRegions = 4096;
constexpr size_t kMaxEvents = 256;
constexpr size_t kMaxAnimations = 512;
constexpr size_t kMaxTimelines = 2048;      // per animation
constexpr size_t kMaxKeys = 4096;           // per timeline
constexpr size_t kMaxTotalKeys = 1u << 20;  // per asset
constexpr double kMaxTime = 3600;           // seconds
constexpr double kMaxMagnitude = 1e6;       // positions, sizes, angles, scales
constexpr size_t kMaxNameBytes = 256;
}  // namespace RigLimits

struct RigBoneData {
    std::string name;
    int32_t parent = -1;                                       // index of a bone listed before, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // setup pose, degrees
};

struct RigSlotData {
    std::string name;
    int32_t bone = 0;
    int32_t attachmentName = -1;  // setup attachment (interned name), -1 none
    Color color = Color::white();
};

enum class RigAttachmentType { Region, Point };

struct RigAttachment {
    RigAttachmentType type = RigAttachmentType::Region;
    std::string name;
    float x = 0, y = 0, rotation = 0;  // offset from the bone
    // Region: size in rig units and the atlas rectangle it shows.
    float width = 0, height = 0;
    RectF region;          // atlas pixels, origin bottom-left
    Vector2 uvMin, uvMax;  // the same as normalised texture coordinates
};

struct RigSkin {
    std::string name;
    // (slot index, interned attachment name) -> index into attachments.
    std::unordered_map<uint64_t, int32_t> entries;
    static uint64_t Key(int32_t slot, int32_t name) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) | static_cast<uint32_t>(name);
    }
};

struct RigEventData {
    std::string name;
    int32_t intValue = 0;
    std::string stringValue;
};

// One event as it fires.
struct RigEvent {
    std::string name;
    int32_t intValue = 0;
    std::string stringValue;
    float time = 0;
};

// Keys of one timeline. Linear keys interpolate towards the next key; a
// stepped key holds its value until the next key.
struct RigKey {
    float time = 0;
    float a = 0, b = 0;  // rotate: a; translate and scale: x, y
    bool stepped = false;
};

enum class RigTimelineType { Rotate, Translate, Scale };

struct RigBoneTimeline {
    std::string bone;
    int32_t boneIndex = -1;  // filled when bound
    RigTimelineType type = RigTimelineType::Rotate;
    std::vector<RigKey> keys;
};

struct RigAttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // none hides the slot
};

struct RigSlotTimeline {
    std::string slot;
    int32_t slotIndex = -1;
    std::vector<RigAttachmentKey> keys;
    std::vector<int32_t> names;  // interned per key when bound, -1 none
};

// One animation by names.
class RigClip {
public:
    // Reads an animation reference: {"format": "rig-animation", "version": 1,
    // "name": ..., "animation": {...}}. `assetName` starts every error.
    static std::shared_ptr<const RigClip> FromJson(std::string_view json, const std::string& assetName);
    // The clip of an animation-reference asset, read once per asset and
    // shared afterwards. Throws RigDataError.
    static std::shared_ptr<const RigClip> FromAsset(const DataAsset& asset);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<RigBoneTimeline>& boneTimelines() const { return bones_; }
    const std::vector<RigSlotTimeline>& slotTimelines() const { return slots_; }
    const std::vector<RigEvent>& events() const { return events_; }  // by time

private:
    friend class RigDataReader;
    friend class RigData;
    std::string name_;
    float duration_ = 0;
    std::vector<RigBoneTimeline> bones_;
    std::vector<RigSlotTimeline> slots_;
    std::vector<RigEvent> events_;
};

class RigData {
public:
    // Reads rig data ({"format": "rig", "version": 1, ...}); throws
    // RigDataError naming `assetName`.
    static std::shared_ptr<const RigData> FromJson(std::string_view json, const std::string& assetName);
    // The data of a "skeletonData" asset, read once per asset.
    static std::shared_ptr<const RigData> FromAsset(const DataAsset& asset);

    const std::string& name() const { return name_; }
    float height() const { return height_; }
    const std::vector<RigBoneData>& bones() const { return bones_; }
    const std::vector<RigSlotData>& slots() const { return slots_; }
    const std::vector<RigSkin>& skins() const { return skins_; }
    const std::vector<RigAttachment>& attachments() const { return attachments_; }
    const std::vector<RigEventData>& events() const { return events_; }
    const std::vector<std::shared_ptr<const RigClip>>& animations() const { return animations_; }

    int32_t FindBone(std::string_view name) const;
    int32_t FindSlot(std::string_view name) const;
    // Index of the skin, -1 when there is none of that name.
    int32_t FindSkin(std::string_view name) const;
    bool HasSkin(std::string_view name) const { return FindSkin(name) >= 0; }
    const RigEventData* FindEvent(std::string_view name) const;
    std::shared_ptr<const RigClip> FindAnimation(std::string_view name) const;
    // The interned id of an attachment name, -1 when no skin uses it.
    int32_t NameId(std::string_view name) const;
    // The attachment a slot shows for an interned name: the skin's first,
    // else the default skin's; null when neither has it.
    const RigAttachment* FindAttachment(int32_t skin, int32_t slot, int32_t name) const;
    int32_t defaultSkin() const { return defaultSkin_; }

    // A clip with its names resolved against this data: the timelines of
    // bones and slots this data lacks are dropped (logged once per clip).
    // Cached per clip.
    std::shared_ptr<const RigClip> Bind(const std::shared_ptr<const RigClip>& clip) const;

private:
    friend class RigDataReader;
    std::string name_;
    float height_ = 0;
    std::vector<RigBoneData> bones_;
    std::vector<RigSlotData> slots_;
    std::vector<RigSkin> skins_;
    std::vector<RigAttachment> attachments_;
    std::vector<RigEventData> events_;
    std::vector<std::shared_ptr<const RigClip>> animations_;  // bound
    std::unordered_map<std::string, int32_t> names_;          // interned attachment names
    // Name lookups, so that hostile data with many keys reads in linear time.
    std::unordered_map<std::string, int32_t> boneIndex_, slotIndex_, eventIndex_, animationIndex_;
    int32_t defaultSkin_ = -1;
    struct BoundEntry {
        std::weak_ptr<const RigClip> source;
        std::shared_ptr<const RigClip> bound;
    };
    mutable std::map<const RigClip*, BoundEntry> bound_;
};
