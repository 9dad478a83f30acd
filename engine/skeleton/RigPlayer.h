#pragma once
// The skeletal rig at run time: a RigPlayer component poses its RigData from
// the setup pose and its tracks, in the frame's Skeletons phase (through the
// RigSystem made beside the engine), on the engine's scaled time.
//
// - Tracks by index; a higher track is applied over the lower ones (what it
//   keys replaces their values). SetAnimation starts a clip on a track from
//   its beginning, looping or once; SetEmptyAnimation with mix 0 clears the
//   track at once, with a mix above 0 fades its pose out over that time.
// - Notices, per track entry: an event each time the play head crosses it
//   (inclusive of time 0 on the first step, and of a loop's end), also when
//   one long step crosses several or wraps; a completion at the end of a
//   one-shot (once) and at every loop end. They are delivered after every
//   track has moved on and before the pose is applied, so a listener that
//   sets a new animation sees it posed in the same frame.
// - Skins: SetSkin only when the data has that skin (a missing one keeps the
//   current skin and answers false). Colour tints every slot; scaleX -1
//   mirrors the rig; a material override replaces one material by another
//   wherever the rig's renderers draw with it.
// - Followers (RigBoneFollower, RigPointFollower) move right after the pose.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/skeleton/RigData.h"

class Engine;
class RigFollower;
class RigSplitter;

// One animation playing on a track.
class RigTrackEntry {
public:
    int32_t trackIndex() const { return track_; }
    const std::shared_ptr<const RigClip>& clip() const { return clip_; }
    const std::string& animationName() const { return clip_->name(); }
    bool loop() const { return loop_; }
    // Seconds since the start (a looping entry wraps).
    float trackTime() const { return time_; }
    float duration() const { return clip_->duration(); }
    // A one-shot that reached its end (it holds its last pose).
    bool isComplete() const { return complete_; }

private:
    friend class RigPlayer;
    int32_t track_ = 0;
    std::shared_ptr<const RigClip> clip_;
    bool loop_ = false;
    float time_ = 0;
    bool started_ = false;
    bool complete_ = false;
    float fadeTime_ = 0, fadeDuration_ = 0;  // fading out after an empty animation
};

// A bone's pose in the rig's space: the matrix [a b; c d] and the origin.
struct RigBonePose {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    // Local values (setup plus animation).
    float lx = 0, ly = 0, lrotation = 0, lscaleX = 1, lscaleY = 1;
};

class RigPlayer : public Component {
public:
    ENGINE_COMPONENT_FIELDS(RigPlayer)

public:
    static const FieldTable& Fields();
    using CompleteHandler = std::function<void(const RigTrackEntry&)>;
    using EventHandler = std::function<void(const RigTrackEntry&, const RigEvent&)>;
    using ListenerId = uint64_t;
    static constexpr int32_t kMaxTracks = 8;
    static constexpr int32_t kMaxLoopsPerStep = 64;

    ~RigPlayer() override;

    // Fields (set in templates).
    AssetRef<DataAsset> skeletonData;  // a "skeletonData" asset
    std::string initialSkin;           // set when the data has it
    std::string initialAnimation;      // played on track 0 when the data loads
    bool loop = true;                  // for the initial animation
    float timeScale = 1;

    // The data: read from `skeletonData` on first use (an error is logged
    // once and leaves the rig empty), or given directly.
    const RigData* data();
    const std::shared_ptr<const RigData>& sharedData();
    void SetData(std::shared_ptr<const RigData> data);
    void SetSkeletonData(AssetRef<DataAsset> asset);
    bool isValid() { return data() != nullptr; }
    // The data's height (0 without data).
    float height() { return data() ? data_->height() : 0; }

    // Tracks. Null (and a logged line) when the animation is not there or
    // the track index is outside 0..kMaxTracks-1.
    std::shared_ptr<RigTrackEntry> SetAnimation(int32_t track, std::string_view name, bool loop);
    std::shared_ptr<RigTrackEntry> SetAnimation(int32_t track, std::shared_ptr<const RigClip> clip, bool loop);
    // An animation reference asset, bound by names to this rig.
    std::shared_ptr<RigTrackEntry> SetAnimation(int32_t track, const AssetRef<DataAsset>& reference, bool loop);
    void SetEmptyAnimation(int32_t track, float mixDuration);
    void ClearTracks();
    // The entry playing on a track, null when the track is empty.
    std::shared_ptr<RigTrackEntry> GetCurrent(int32_t track) const;

    // Listeners: completions and events of every track entry.
    ListenerId AddCompleteListener(CompleteHandler handler);
    ListenerId AddEventListener(EventHandler handler);
    void RemoveListener(ListenerId id);

    // Skins.
    bool HasSkin(std::string_view name) { return data() && data_->HasSkin(name); }
    bool SetSkin(std::string_view name);
    std::string skinName() const;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float scaleX() const { return scaleX_; }
    void SetScaleX(float s) { scaleX_ = s; }
    float scaleY() const { return scaleY_; }
    void SetScaleY(float s) { scaleY_ = s; }

    // Wherever the rig's renderers would draw with `original`, they draw
    // with `replacement` (an empty replacement removes the override).
    void SetMaterialOverride(const AssetRef<Material>& original, AssetRef<Material> replacement);
    AssetRef<Material> ResolveMaterial(const AssetRef<Material>& material) const;

    // Moves the tracks on by dt seconds (times timeScale), delivers the
    // notices, poses and moves the followers. The RigSystem calls it.
    void Advance(float dt);
    // Poses from the tracks as they stand, and moves the followers.
    void ApplyPose();

    // The pose.
    const std::vector<RigBonePose>& bonePoses() const { return poses_; }
    int32_t FindBone(std::string_view name) { return data() ? data_->FindBone(name) : -1; }
    // A bone's origin and rotation (degrees) in world space; false without
    // such a bone.
    bool BoneWorld(int32_t bone, Vector3& position, float& rotationDegrees) const;
    // The attachment a slot shows now (null: none).
    const RigAttachment* SlotAttachment(int32_t slot) const;
    // A point attachment of a slot (from the current skin or the default
    // one) in world space; false when the slot has no such point.
    bool PointWorld(std::string_view slot, std::string_view point, Vector3& position, float& rotationDegrees);

    // The slots [slotStart, slotEnd) as quads in the rig's space (the rig
    // object's local space): four vertices per region, two triangles each.
    struct MeshVertex {
        float x, y, u, v;
        Color32 color;
    };
    void BuildMesh(int32_t slotStart, int32_t slotEnd, std::vector<MeshVertex>& out);

    // Followers register themselves while enabled.
    void AddFollower(RigFollower* follower);
    void RemoveFollower(RigFollower* follower);
    RigSplitter* splitter() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Notice {
        std::shared_ptr<RigTrackEntry> entry;
        bool complete = false;
        RigEvent event;
    };
    struct Listener {
        ListenerId id = 0;
        CompleteHandler complete;
        EventHandler event;
    };
    void Loaded();
    void ResetPose();
    void UpdateEntry(const std::shared_ptr<RigTrackEntry>& e, float dt, std::vector<Notice>& notices);
    void FireEvents(const std::shared_ptr<RigTrackEntry>& e, float from, float to, bool inclusive,
                    std::vector<Notice>& notices);
    void ApplyEntry(const RigTrackEntry& e, float alpha);
    void Deliver(std::vector<Notice>& notices);
    void ComputeWorld();

    std::shared_ptr<const RigData> data_;
    bool loadFailed_ = false;
    std::shared_ptr<RigTrackEntry> tracks_[kMaxTracks];
    std::shared_ptr<RigTrackEntry> fading_[kMaxTracks];
    std::vector<Listener> listeners_;
    ListenerId nextListener_ = 1;
    int32_t skin_ = -1;
    Color color_ = Color::white();
    float scaleX_ = 1, scaleY_ = 1;
    std::vector<RigBonePose> poses_;
    std::vector<int32_t> slotNames_;  // current attachment name per slot
    std::vector<std::pair<AssetRef<Material>, AssetRef<Material>>> overrides_;
    std::vector<RigFollower*> followers_;
    std::vector<Notice> notices_;
};

// Steps every enabled rig in the Skeletons phase. Create one beside the
// engine.
class RigSystem {
public:
    explicit RigSystem(Engine& engine);
    ~RigSystem();
    RigSystem(const RigSystem&) = delete;
    RigSystem& operator=(const RigSystem&) = delete;
    void Update(float deltaTime);
    static void Add(RigPlayer* rig);
    static void Remove(RigPlayer* rig);

private:
    Engine& engine_;
    uint64_t handler_ = 0;
};
