/*
 * Turns the JSON text of a rig or of a stand-alone animation into checked data, and answers name
 * and attachment lookups on it. FromAsset tries a weak per-asset cache, then goes through FromJson
 * and Guarded to a RigDataReader made for that one asset. ReadData works in dependency order
 * (regions, bones, slots, skins, events, animations), because later sections resolve names against
 * earlier ones. A stand-alone clip is read with names only, and RigData::Bind later makes a copy
 * with the indexes of one rig. Attachment names become small integer ids, so slots, skins and keys
 * are matched by number.
 */
#include "engine/skeleton/RigData.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/bundle/DataAsset.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FieldValue.h"
#include "engine/curve/DataRead.h"

namespace {
using Kind = FieldSource::Kind;

// Whole and fractional numbers arrive as different kinds; a float member accepts either.
bool IsNumber(const FieldValue& v) { return v.kind() == Kind::Int || v.kind() == Kind::Double; }

}  // namespace

// Reads one asset; every failure throws DataReadError with the member's path,
// which the entry points wrap into a RigDataError naming the asset.
class RigDataReader {
public:
    // Paths grow as the reader descends, so a message can start with
    // rig.animations.walk.bones.arm.rotate[2].time. The noreturn mark lets callers use a value
    // right after the check that guards it.
    [[noreturn]] static void Fail(const std::string& path, const std::string& why) {
        throw DataReadError(path + ": " + why);
    }

    // Null means the member is missing or explicitly null, and the caller skips that section. A
    // member of another kind fails instead of being ignored. The message knows two kinds only, so
    // callers ask for Map or List.
    static const FieldValue* Optional(const FieldValue& map, std::string_view name, Kind kind,
                                      const std::string& path) {
        const FieldValue* v = map.member(name);
        if (v == nullptr || v->kind() == Kind::Null) return nullptr;
        if (v->kind() != kind) Fail(path + "." + std::string(name), kind == Kind::Map ? "not an object" : "not a list");
        return v;
    }

    static std::string Name(const FieldValue& map, std::string_view member, const std::string& path) {
        std::string s = DataRead::String(map, member, path);
        CheckName(s, path + "." + std::string(member));
        return s;
    }
    static void CheckName(const std::string& s, const std::string& path) {
        if (s.empty()) Fail(path, "empty name");
        // The limit counts bytes, not characters, so a name outside ASCII reaches it with fewer
        // letters.
        if (s.size() > RigLimits::kMaxNameBytes) Fail(path, "name too long");
    }

    static float Finite(double v, const std::string& path, double limit = RigLimits::kMaxMagnitude) {
        // The isfinite test is needed because a NaN compares false with any limit and would slip
        // past the second test. Both run on the double, before it is narrowed to float.
        if (!std::isfinite(v) || std::fabs(v) > limit) Fail(path, "number out of range");
        return static_cast<float>(v);
    }
    static float Number(const FieldValue& map, std::string_view name, const std::string& path, double fallback) {
        const FieldValue* v = map.member(name);
        // A null counts as missing. The fallback is returned without the range check that a value
        // from the text gets.
        if (v == nullptr || v->kind() == Kind::Null) return static_cast<float>(fallback);
        if (!IsNumber(*v)) Fail(path + "." + std::string(name), "not a number");
        return Finite(v->asDouble(), path + "." + std::string(name));
    }
    static int32_t Int(const FieldValue& map, std::string_view name, const std::string& path, int32_t fallback) {
        const FieldValue* v = map.member(name);
        if (v == nullptr || v->kind() == Kind::Null) return fallback;
        // Stricter than Number: a value held as a double is refused even when it is whole, since
        // no rounding is done here.
        if (v->kind() != Kind::Int) Fail(path + "." + std::string(name), "not an integer");
        int64_t i = v->asInt();
        if (i < INT32_MIN || i > INT32_MAX) Fail(path + "." + std::string(name), "integer out of range");
        return static_cast<int32_t>(i);
    }
    static void Count(size_t n, size_t limit, const std::string& path) {
        // A count equal to the limit still passes.
        if (n > limit) Fail(path, "more than " + std::to_string(limit) + " entries");
    }
    static void CheckFormat(const FieldValue& root, const char* format, const std::string& path) {
        // Called before the rest of an asset is read, so a text of another format or version is
        // refused by that name and not by some member it happens to lack.
        if (DataRead::String(root, "format", path) != format)
            Fail(path + ".format", std::string("not \"") + format + "\"");
        if (DataRead::Integer(root, "version", path) != 1) Fail(path + ".version", "unsupported version");
    }

    // Reads a clip body. With `data`, names must resolve against it and
    // event keys must name its events.
    RigClip ReadClip(const FieldValue& body, const std::string& name, const std::string& path, const RigData* data) {
        if (body.kind() != Kind::Map) Fail(path, "not an object");
        RigClip clip;
        clip.name_ = name;
        // The latest key time over all timelines and events of this clip; it becomes the default
        // duration and the lower bound for a given one.
        float last = 0;
        // Reads one key's time. The caller holds prev for its own list, so order is checked within
        // a list and not across lists. Equal times pass: 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4
        // fails at the third key. The shared last moves forward as a side effect.
        auto readTime = [&](const FieldValue& key, const std::string& kpath, float& prev) {
            float t = Finite(DataRead::Number(key, "time", kpath), kpath + ".time", RigLimits::kMaxTime);
            if (t < 0) Fail(kpath + ".time", "negative");
            if (t < prev) Fail(kpath + ".time", "keys out of time order");
            prev = t;
            last = std::max(last, t);
            return t;
        };
        // Checks a whole key list before any key is read: its kind, its own length, the running
        // total of the asset, that it is not empty, and that each key is an object. The loops
        // after it can therefore read members without testing the kind again.
        auto keyList = [&](const FieldValue& list, const std::string& kpath) {
            if (list.kind() != Kind::List) Fail(kpath, "not a list");
            Count(list.items().size(), RigLimits::kMaxKeys, kpath);
            totalKeys_ += list.items().size();
            if (totalKeys_ > RigLimits::kMaxTotalKeys) Fail(kpath, "too many keys in the asset");
            if (list.items().empty()) Fail(kpath, "no keys");
            for (const FieldValue& k : list.items())
                if (k.kind() != Kind::Map) Fail(kpath, "a key is not an object");
        };
        // Without a curve member the key is linear; any text other than the two known ones fails.
        auto stepped = [&](const FieldValue& key, const std::string& kpath) {
            std::string curve = DataRead::String(key, "curve", kpath, "linear");
            if (curve == "stepped") return true;
            if (curve != "linear") Fail(kpath + ".curve", "not \"linear\" or \"stepped\"");
            return false;
        };
        // Bone and slot timelines count against one shared limit per clip.
        size_t timelines = 0;
        if (const FieldValue* bones = Optional(body, "bones", Kind::Map, path)) {
            for (const auto& [boneName, tls] : bones->members()) {
                const std::string bpath = path + ".bones." + boneName;
                CheckName(boneName, bpath);
                // With a rig at hand an unknown bone is an error; without one the name is kept and
                // Bind decides later.
                if (data && data->FindBone(boneName) < 0) Fail(bpath, "unknown bone");
                if (tls.kind() != Kind::Map) Fail(bpath, "not an object");
                for (const auto& [type, keys] : tls.members()) {
                    const std::string tpath = bpath + "." + type;
                    RigBoneTimeline tl;
                    tl.bone = boneName;
                    // Stays -1 in a stand-alone clip until Bind sets it on a copy.
                    tl.boneIndex = data ? data->FindBone(boneName) : -1;
                    if (type == "rotate") tl.type = RigTimelineType::Rotate;
                    else if (type == "translate") tl.type = RigTimelineType::Translate;
                    else if (type == "scale") tl.type = RigTimelineType::Scale;
                    else Fail(tpath, "not \"rotate\", \"translate\" or \"scale\"");
                    Count(++timelines, RigLimits::kMaxTimelines, path);
                    keyList(keys, tpath);
                    float prev = 0;
                    tl.keys.reserve(keys.items().size());
                    for (size_t i = 0; i < keys.items().size(); ++i) {
                        const FieldValue& k = keys.items()[i];
                        const std::string kpath = tpath + "[" + std::to_string(i) + "]";
                        RigKey key;
                        key.time = readTime(k, kpath, prev);
                        if (tl.type == RigTimelineType::Rotate) {
                            // A rotate key uses only a; translate and scale keys put x in a and y
                            // in b.
                            key.a = Number(k, "angle", kpath, 0);
                        } else {
                            // A missing axis takes the value that changes nothing: 1 for scale, 0
                            // for translate. A scale key with only x = 2 reads as (2, 1).
                            double d = tl.type == RigTimelineType::Scale ? 1 : 0;
                            key.a = Number(k, "x", kpath, d);
                            key.b = Number(k, "y", kpath, d);
                        }
                        key.stepped = stepped(k, kpath);
                        tl.keys.push_back(key);
                    }
                    clip.bones_.push_back(std::move(tl));
                }
            }
        }
        if (const FieldValue* slots = Optional(body, "slots", Kind::Map, path)) {
            for (const auto& [slotName, tls] : slots->members()) {
                const std::string spath = path + ".slots." + slotName;
                CheckName(slotName, spath);
                if (data && data->FindSlot(slotName) < 0) Fail(spath, "unknown slot");
                if (tls.kind() != Kind::Map) Fail(spath, "not an object");
                for (const auto& [type, keys] : tls.members()) {
                    const std::string tpath = spath + "." + type;
                    if (type != "attachment") Fail(tpath, "not \"attachment\"");
                    Count(++timelines, RigLimits::kMaxTimelines, path);
                    keyList(keys, tpath);
                    RigSlotTimeline tl;
                    tl.slot = slotName;
                    tl.slotIndex = data ? data->FindSlot(slotName) : -1;
                    float prev = 0;
                    tl.keys.reserve(keys.items().size());
                    for (size_t i = 0; i < keys.items().size(); ++i) {
                        const FieldValue& k = keys.items()[i];
                        const std::string kpath = tpath + "[" + std::to_string(i) + "]";
                        RigAttachmentKey key;
                        key.time = readTime(k, kpath, prev);
                        // A missing or null name leaves the key without one, which InternClip
                        // turns into the id -1. An empty text is an error and not another way to
                        // write this.
                        const FieldValue* n = k.member("name");
                        if (n != nullptr && n->kind() != Kind::Null) {
                            if (n->kind() != Kind::String) Fail(kpath + ".name", "not a text");
                            CheckName(n->asString(), kpath + ".name");
                            key.name = n->asString();
                        }
                        tl.keys.push_back(std::move(key));
                    }
                    clip.slots_.push_back(std::move(tl));
                }
            }
        }
        if (const FieldValue* events = Optional(body, "events", Kind::List, path)) {
            const std::string epath = path + ".events";
            // Events skip keyList because an empty event list is allowed, but they still add to
            // the asset's key total.
            Count(events->items().size(), RigLimits::kMaxKeys, epath);
            totalKeys_ += events->items().size();
            if (totalKeys_ > RigLimits::kMaxTotalKeys) Fail(epath, "too many keys in the asset");
            float prev = 0;
            for (size_t i = 0; i < events->items().size(); ++i) {
                const FieldValue& k = events->items()[i];
                const std::string kpath = epath + "[" + std::to_string(i) + "]";
                if (k.kind() != Kind::Map) Fail(kpath, "not an object");
                RigEvent e;
                e.time = readTime(k, kpath, prev);
                e.name = Name(k, "name", kpath);
                // The rig's declaration supplies the defaults: if it gives an event the int 3, a
                // key without int reads 3 and a key with int 5 reads 5. A stand-alone clip has no
                // declaration, so its defaults are 0 and an empty text.
                const RigEventData* declared = data ? data->FindEvent(e.name) : nullptr;
                if (data && !declared) Fail(kpath + ".name", "unknown event");
                e.intValue = Int(k, "int", kpath, declared ? declared->intValue : 0);
                e.stringValue = DataRead::String(k, "string", kpath, declared ? declared->stringValue : "");
                clip.events_.push_back(std::move(e));
            }
        }
        // With the last key at 1.5, a missing duration becomes 1.5, a given 2 is kept, and a given
        // 1 fails, since keys after the end would be cut off.
        float duration = Number(body, "duration", path, last);
        if (duration < last || duration > RigLimits::kMaxTime)
            Fail(path + ".duration", "shorter than its keys or too long");
        clip.duration_ = duration;
        return clip;
    }

    std::shared_ptr<RigData> ReadData(const FieldValue& root, const std::string& path) {
        auto data = std::make_shared<RigData>();
        RigData& d = *data;
        CheckFormat(root, "rig", path);
        d.name_ = DataRead::String(root, "name", path, "");
        d.height_ = Number(root, "height", path, 0);
        if (d.height_ < 0) Fail(path + ".height", "negative");

        // Atlas regions by name.
        std::unordered_map<std::string, RectF> regions;
        // The size of 1 by 1 stands in when there is no atlas, so the divisions that make texture
        // coordinates never divide by zero; a given size must be at least 1 for the same reason.
        float atlasW = 1, atlasH = 1;
        if (const FieldValue* atlas = Optional(root, "atlas", Kind::Map, path)) {
            const std::string apath = path + ".atlas";
            atlasW = Number(*atlas, "width", apath, 1);
            atlasH = Number(*atlas, "height", apath, 1);
            if (atlasW < 1 || atlasH < 1 || atlasW > 16384 || atlasH > 16384) Fail(apath, "size out of range");
            if (const FieldValue* rs = Optional(*atlas, "regions", Kind::Map, apath)) {
                Count(rs->members().size(), RigLimits::kMaxRegions, apath + ".regions");
                for (const auto& [rname, r] : rs->members()) {
                    const std::string rpath = apath + ".regions." + rname;
                    CheckName(rname, rpath);
                    if (r.kind() != Kind::List || r.items().size() != 4) Fail(rpath, "not [x, y, width, height]");
                    float v[4];
                    for (int i = 0; i < 4; ++i) {
                        if (!IsNumber(r.items()[i])) Fail(rpath, "not a number");
                        v[i] = Finite(r.items()[i].asDouble(), rpath);
                    }
                    // Checked in atlas units, so the coordinates computed from a region later stay
                    // within 0 to 1.
                    if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || v[0] + v[2] > atlasW || v[1] + v[3] > atlasH)
                        Fail(rpath, "outside the atlas");
                    if (!regions.emplace(rname, RectF{v[0], v[1], v[2], v[3]}).second) Fail(rpath, "listed twice");
                }
            }
        }

        // Bones: a parent is listed before its children, so the list is
        // already in evaluation order and cannot hold a cycle.
        const FieldValue& bones = DataRead::List(root, "bones", path);
        Count(bones.items().size(), RigLimits::kMaxBones, path + ".bones");
        if (bones.items().empty()) Fail(path + ".bones", "no bones");
        d.bones_.reserve(bones.items().size());
        // Holds only the bones read so far, which is what enforces the parent-first rule when a
        // parent is looked up in it.
        auto& boneIndex = d.boneIndex_;
        for (size_t i = 0; i < bones.items().size(); ++i) {
            const FieldValue& b = bones.items()[i];
            const std::string bpath = path + ".bones[" + std::to_string(i) + "]";
            if (b.kind() != Kind::Map) Fail(bpath, "not an object");
            RigBoneData bone;
            bone.name = Name(b, "name", bpath);
            if (boneIndex.count(bone.name)) Fail(bpath + ".name", "bone \"" + bone.name + "\" listed twice");
            std::string parent = DataRead::String(b, "parent", bpath, "");
            if (!parent.empty()) {
                auto it = boneIndex.find(parent);
                if (it == boneIndex.end()) {
                    // This search only picks the message. It starts at the bone itself, so a bone
                    // naming itself as parent is reported as a cycle and not as unknown.
                    bool later = false;
                    for (size_t j = i; j < bones.items().size() && !later; ++j) {
                        const FieldValue* n = bones.items()[j].member("name");
                        later = n && n->kind() == Kind::String && n->asString() == parent;
                    }
                    Fail(bpath + ".parent", later ? "parent \"" + parent + "\" is listed after its child (or a cycle)"
                                                  : "unknown bone \"" + parent + "\"");
                }
                bone.parent = it->second;
            } else if (i != 0) {
                // The first bone can have no parent, as no bone precedes it, and all others must
                // have one; the result is a single tree rooted at index 0.
                Fail(bpath + ".parent", "only the first bone may be a root");
            }
            bone.x = Number(b, "x", bpath, 0);
            bone.y = Number(b, "y", bpath, 0);
            bone.rotation = Number(b, "rotation", bpath, 0);
            bone.scaleX = Number(b, "scaleX", bpath, 1);
            bone.scaleY = Number(b, "scaleY", bpath, 1);
            // The name is copied into the index before the bone is moved into the list; after the
            // move it could no longer be relied on.
            boneIndex.emplace(bone.name, static_cast<int32_t>(i));
            d.bones_.push_back(std::move(bone));
        }

        // Slots in draw order.
        const FieldValue* slots = Optional(root, "slots", Kind::List, path);
        // Setup attachment names wait here, one entry per slot even when empty, because their ids
        // exist only after the skins have been read.
        std::vector<std::string> setupNames;
        if (slots) {
            Count(slots->items().size(), RigLimits::kMaxSlots, path + ".slots");
            d.slots_.reserve(slots->items().size());
            for (size_t i = 0; i < slots->items().size(); ++i) {
                const FieldValue& s = slots->items()[i];
                const std::string spath = path + ".slots[" + std::to_string(i) + "]";
                if (s.kind() != Kind::Map) Fail(spath, "not an object");
                RigSlotData slot;
                slot.name = Name(s, "name", spath);
                // The slot's index is also its place in the draw order. emplace refuses a name
                // already present, which detects duplicates without a second lookup.
                if (!d.slotIndex_.emplace(slot.name, static_cast<int32_t>(i)).second)
                    Fail(spath + ".name", "slot \"" + slot.name + "\" listed twice");
                std::string bone = Name(s, "bone", spath);
                auto it = boneIndex.find(bone);
                if (it == boneIndex.end()) Fail(spath + ".bone", "unknown bone \"" + bone + "\"");
                slot.bone = it->second;
                setupNames.push_back(DataRead::String(s, "attachment", spath, ""));
                if (const FieldValue* c = Optional(s, "color", Kind::List, spath)) {
                    if (c->items().size() != 4) Fail(spath + ".color", "not [r, g, b, a]");
                    float v[4];
                    for (int k = 0; k < 4; ++k) {
                        if (!IsNumber(c->items()[k])) Fail(spath + ".color", "not a number");
                        // A channel outside 0 to 1 is clamped and not refused: 1.5 becomes 1. A
                        // value that is not finite still fails.
                        v[k] = std::clamp(Finite(c->items()[k].asDouble(), spath + ".color"), 0.0f, 1.0f);
                    }
                    slot.color = Color{v[0], v[1], v[2], v[3]};
                }
                d.slots_.push_back(std::move(slot));
            }
        }

        // Skins.
        auto intern = [&d](const std::string& n) {
            // A new name gets the current table size as its id and a known name keeps its own:
            // "head", "sword", "head" give 0, 1, 0. Ids therefore run from 0 without gaps.
            auto [it, added] = d.names_.emplace(n, static_cast<int32_t>(d.names_.size()));
            return it->second;
        };
        if (const FieldValue* skins = Optional(root, "skins", Kind::List, path)) {
            Count(skins->items().size(), RigLimits::kMaxSkins, path + ".skins");
            for (size_t i = 0; i < skins->items().size(); ++i) {
                const FieldValue& s = skins->items()[i];
                const std::string kpath = path + ".skins[" + std::to_string(i) + "]";
                if (s.kind() != Kind::Map) Fail(kpath, "not an object");
                RigSkin skin;
                skin.name = Name(s, "name", kpath);
                // The skin is not in the list yet, so a hit is an earlier skin of the same name.
                if (d.FindSkin(skin.name) >= 0) Fail(kpath + ".name", "skin \"" + skin.name + "\" listed twice");
                if (const FieldValue* bySlot = Optional(s, "attachments", Kind::Map, kpath)) {
                    for (const auto& [slotName, byName] : bySlot->members()) {
                        const std::string spath = kpath + ".attachments." + slotName;
                        int32_t slot = d.FindSlot(slotName);
                        if (slot < 0) Fail(spath, "unknown slot");
                        if (byName.kind() != Kind::Map) Fail(spath, "not an object");
                        for (const auto& [attName, a] : byName.members()) {
                            const std::string apath = spath + "." + attName;
                            CheckName(attName, apath);
                            if (a.kind() != Kind::Map) Fail(apath, "not an object");
                            // Counts the attachment about to be added, over all skins together and
                            // not per skin.
                            Count(d.attachments_.size() + 1, RigLimits::kMaxAttachments, apath);
                            RigAttachment att;
                            att.name = attName;
                            std::string type = DataRead::String(a, "type", apath, "region");
                            att.x = Number(a, "x", apath, 0);
                            att.y = Number(a, "y", apath, 0);
                            att.rotation = Number(a, "rotation", apath, 0);
                            if (type == "region") {
                                att.type = RigAttachmentType::Region;
                                std::string rname = Name(a, "region", apath);
                                auto r = regions.find(rname);
                                if (r == regions.end()) Fail(apath + ".region", "unknown region \"" + rname + "\"");
                                att.region = r->second;
                                // Without a size of its own the attachment takes the region's size
                                // in atlas units.
                                att.width = Number(a, "width", apath, att.region.width);
                                att.height = Number(a, "height", apath, att.region.height);
                                // Scales atlas units to 0 to 1: in a 256 by 128 atlas, a region at
                                // (64, 32) starts at (0.25, 0.25).
                                att.uvMin = {att.region.x / atlasW, att.region.y / atlasH};
                                att.uvMax = {att.region.xMax() / atlasW, att.region.yMax() / atlasH};
                            } else if (type == "point") {
                                att.type = RigAttachmentType::Point;
                            } else {
                                Fail(apath + ".type", "not \"region\" or \"point\"");
                            }
                            // Attachments of all skins share one list; the skin stores only the
                            // index. The size is read before push_back and so is the index the new
                            // entry will have.
                            skin.entries[RigSkin::Key(slot, intern(attName))] =
                                static_cast<int32_t>(d.attachments_.size());
                            d.attachments_.push_back(std::move(att));
                        }
                    }
                }
                // The skin that FindAttachment falls back on. Its index is taken before the push
                // below, as with the attachments.
                if (skin.name == "default") d.defaultSkin_ = static_cast<int32_t>(d.skins_.size());
                d.skins_.push_back(std::move(skin));
            }
        }
        for (size_t i = 0; i < d.slots_.size(); ++i) {
            if (setupNames[i].empty()) continue;
            // The name has to occur in some skin, not necessarily under this slot; whether this
            // slot has it depends on the skin chosen at lookup.
            int32_t id = d.NameId(setupNames[i]);
            if (id < 0)
                Fail(path + ".slots[" + std::to_string(i) + "].attachment", "no skin has \"" + setupNames[i] + "\"");
            d.slots_[i].attachmentName = id;
        }

        // Events.
        if (const FieldValue* events = Optional(root, "events", Kind::List, path)) {
            Count(events->items().size(), RigLimits::kMaxEvents, path + ".events");
            for (size_t i = 0; i < events->items().size(); ++i) {
                const FieldValue& e = events->items()[i];
                const std::string epath = path + ".events[" + std::to_string(i) + "]";
                if (e.kind() != Kind::Map) Fail(epath, "not an object");
                RigEventData ev;
                ev.name = Name(e, "name", epath);
                // The stored index equals the position in events_, as each entry either is
                // appended or ends the read.
                if (!d.eventIndex_.emplace(ev.name, static_cast<int32_t>(i)).second)
                    Fail(epath + ".name", "event \"" + ev.name + "\" listed twice");
                ev.intValue = Int(e, "int", epath, 0);
                ev.stringValue = DataRead::String(e, "string", epath, "");
                d.events_.push_back(std::move(ev));
            }
        }

        // Animations: the data's own must name what it has.
        if (const FieldValue* anims = Optional(root, "animations", Kind::Map, path)) {
            Count(anims->members().size(), RigLimits::kMaxAnimations, path + ".animations");
            for (const auto& [aname, body] : anims->members()) {
                const std::string apath = path + ".animations." + aname;
                CheckName(aname, apath);
                // The index is reserved before the clip is read; a failure in between throws away
                // the whole RigData, so no entry can point past the list.
                if (!d.animationIndex_.emplace(aname, static_cast<int32_t>(d.animations_.size())).second)
                    Fail(apath, "listed twice");
                // The same reader handles each animation, so its key total runs on from one clip
                // to the next.
                auto clip = std::make_shared<RigClip>(ReadClip(body, aname, apath, &d));
                // Needs the complete name table, which is why animations are read after the skins.
                InternClip(d, *clip);
                d.animations_.push_back(std::move(clip));
            }
        }
        return data;
    }

    // Rebuilds names so that names[i] is the id for keys[i]. A key without a name and a name that
    // no skin of this rig has both become -1, for which FindAttachment answers null. Clearing
    // first matters when a copied clip already carries ids from elsewhere.
    static void InternClip(const RigData& d, RigClip& clip) {
        for (RigSlotTimeline& tl : clip.slots_) {
            tl.names.clear();
            for (const RigAttachmentKey& k : tl.keys) tl.names.push_back(k.name ? d.NameId(*k.name) : -1);
        }
    }

private:
    // Keys and events counted over the whole asset. It is never reset, so a reader must serve one
    // asset only.
    size_t totalKeys_ = 0;
};

namespace {

// Runs a read and turns a DataReadError into a RigDataError that starts with the asset's name;
// other exceptions pass through unchanged.
template <class F>
auto Guarded(const std::string& assetName, size_t size, F&& read) {
    // Tested before read is called, so an oversized text is never parsed.
    if (size > RigLimits::kMaxTextBytes) throw RigDataError(assetName + ": larger than the rig data limit");
    try {
        return read();
    } catch (const DataReadError& e) {
        throw RigDataError(assetName + ": " + e.what());
    }
}

// Maps an asset's instance id to its parsed form without keeping that form alive: once the last
// user lets go, the next request parses again.
template <class T>
struct AssetCache {
    std::unordered_map<int32_t, std::weak_ptr<const T>> entries;
    std::shared_ptr<const T> Find(int32_t id) {
        auto it = entries.find(id);
        if (it == entries.end()) return nullptr;
        // Locking once both tests and holds the object, so it cannot expire between the check and
        // the return. An expired entry is removed on the way.
        auto p = it->second.lock();
        if (!p) entries.erase(it);
        return p;
    }
    void Put(int32_t id, const std::shared_ptr<const T>& p) {
        // The sweep bounds leftovers, not live entries: the map may grow past 256 while its
        // objects are in use.
        if (entries.size() > 256)  // drop what nobody holds any more
            std::erase_if(entries, [](const auto& e) { return e.second.expired(); });
        entries[id] = p;
    }
};

}  // namespace

std::shared_ptr<const RigClip> RigClip::FromJson(std::string_view json, const std::string& assetName) {
    return Guarded(assetName, json.size(), [&] {
        FieldValue root = DataRead::ParseObject(json, "animation");
        RigDataReader::CheckFormat(root, "rig-animation", "animation");
        std::string name = RigDataReader::Name(root, "name", "animation");
        RigDataReader reader;
        // No rig is passed, so bone, slot and event names are not matched against anything and the
        // indexes stay -1.
        return std::shared_ptr<const RigClip>(std::make_shared<RigClip>(
            reader.ReadClip(DataRead::Member(root, "animation", "animation"), name, "animation.animation", nullptr)));
    });
}

// Callers asking for the same asset share one clip while someone holds it. A failed parse throws
// before Put, so nothing is cached and the next call tries again.
std::shared_ptr<const RigClip> RigClip::FromAsset(const DataAsset& asset) {
    static AssetCache<RigClip> cache;
    if (auto hit = cache.Find(asset.instanceId())) return hit;
    auto clip = FromJson(asset.json(), "animation \"" + asset.name() + "\"");
    cache.Put(asset.instanceId(), clip);
    return clip;
}

std::shared_ptr<const RigData> RigData::FromJson(std::string_view json, const std::string& assetName) {
    return Guarded(assetName, json.size(), [&] {
        FieldValue root = DataRead::ParseObject(json, "rig");
        RigDataReader reader;
        // The mutable object is handed out as const here, once it has been read completely; a
        // failure on the way leaves no half-built rig.
        return std::shared_ptr<const RigData>(reader.ReadData(root, "rig"));
    });
}

// Works like RigClip::FromAsset but with a cache of its own, so a clip and a rig never meet under
// one id.
std::shared_ptr<const RigData> RigData::FromAsset(const DataAsset& asset) {
    static AssetCache<RigData> cache;
    if (auto hit = cache.Find(asset.instanceId())) return hit;
    auto data = FromJson(asset.json(), "rig data \"" + asset.name() + "\"");
    cache.Put(asset.instanceId(), data);
    return data;
}

namespace {
// Shared by the name lookups that have an index. The map is keyed by std::string, so the view is
// copied for the search; -1 means the name is absent.
int32_t Lookup(const std::unordered_map<std::string, int32_t>& index, std::string_view name) {
    auto it = index.find(std::string(name));
    return it == index.end() ? -1 : it->second;
}
}  // namespace

int32_t RigData::FindBone(std::string_view name) const { return Lookup(boneIndex_, name); }

int32_t RigData::FindSlot(std::string_view name) const { return Lookup(slotIndex_, name); }

// Skins have no index map, so this is a linear search. ReadData also calls it while the list is
// still being filled.
int32_t RigData::FindSkin(std::string_view name) const {
    for (size_t i = 0; i < skins_.size(); ++i)
        if (skins_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

const RigEventData* RigData::FindEvent(std::string_view name) const {
    int32_t i = Lookup(eventIndex_, name);
    // Points into this rig's own list, so it is valid only as long as the rig is held.
    return i < 0 ? nullptr : &events_[static_cast<size_t>(i)];
}

std::shared_ptr<const RigClip> RigData::FindAnimation(std::string_view name) const {
    int32_t i = Lookup(animationIndex_, name);
    return i < 0 ? nullptr : animations_[static_cast<size_t>(i)];
}

int32_t RigData::NameId(std::string_view name) const { return Lookup(names_, name); }

// Looks for the slot and name pair in the given skin, then in the default skin, so a skin needs to
// list only what it changes. A skin of -1 or past the end goes straight to the default. The
// pointer belongs to this rig and must not outlive it.
const RigAttachment* RigData::FindAttachment(int32_t skin, int32_t slot, int32_t name) const {
    if (name < 0) return nullptr;
    const uint64_t key = RigSkin::Key(slot, name);
    if (skin >= 0 && static_cast<size_t>(skin) < skins_.size()) {
        auto it = skins_[static_cast<size_t>(skin)].entries.find(key);
        if (it != skins_[static_cast<size_t>(skin)].entries.end())
            return &attachments_[static_cast<size_t>(it->second)];
    }
    // Skipped when the given skin is the default one, as the same search has just failed.
    if (defaultSkin_ >= 0 && defaultSkin_ != skin) {
        auto it = skins_[static_cast<size_t>(defaultSkin_)].entries.find(key);
        if (it != skins_[static_cast<size_t>(defaultSkin_)].entries.end())
            return &attachments_[static_cast<size_t>(it->second)];
    }
    return nullptr;
}

// Gives a clip whose indexes and name ids fit this rig. The clip passed in is left alone, because
// other rigs may bind the same one to different indexes. Events are taken over as read, without
// checking them against the rig's declarations.
std::shared_ptr<const RigClip> RigData::Bind(const std::shared_ptr<const RigClip>& clip) const {
    if (!clip) return nullptr;
    // The rig's own clips were resolved while it was read, so they are returned uncopied.
    for (const auto& own : animations_)
        if (own == clip) return clip;
    auto it = bound_.find(clip.get());
    if (it != bound_.end()) {
        // The key is a bare address, so a hit counts only if the remembered clip is still alive
        // and is this very one.
        if (it->second.source.lock() == clip) return it->second.bound;
        bound_.erase(it);  // a freed clip's address was reused
    }
    // Bound copies are held strongly, so those whose source is gone stay until this sweep, which
    // starts above 256 entries.
    if (bound_.size() > 256) std::erase_if(bound_, [](const auto& e) { return e.second.source.expired(); });
    auto copy = std::make_shared<RigClip>(*clip);
    // A set, so a bone with both a rotate and a translate timeline is named once in the warning.
    std::unordered_set<std::string> missing;
    std::erase_if(copy->bones_, [&](RigBoneTimeline& tl) {
        tl.boneIndex = FindBone(tl.bone);
        if (tl.boneIndex < 0) missing.insert("bone \"" + tl.bone + "\"");
        return tl.boneIndex < 0;
    });
    std::erase_if(copy->slots_, [&](RigSlotTimeline& tl) {
        tl.slotIndex = FindSlot(tl.slot);
        if (tl.slotIndex < 0) missing.insert("slot \"" + tl.slot + "\"");
        return tl.slotIndex < 0;
    });
    // Runs after the slot timelines the rig lacks are gone, and gives the remaining keys ids from
    // this rig's table.
    RigDataReader::InternClip(*this, *copy);
    if (!missing.empty()) {
        std::vector<std::string> sorted(missing.begin(), missing.end());
        // The set has no fixed order; sorting gives the same message for the same names.
        std::sort(sorted.begin(), sorted.end());
        std::string list;
        for (const auto& m : sorted) list += (list.empty() ? "" : ", ") + m;
        // Logged while the copy is made, so binding the same clip again is silent as long as its
        // entry remains.
        EngineLog::Warning("rig \"" + name_ + "\": animation \"" + clip->name() +
                           "\" skips what the rig lacks: " + list);
    }
    // The source is kept as a weak reference, so this cache never prolongs the life of the
    // caller's clip; the copy lives here and is shared by later calls.
    bound_[clip.get()] = {clip, copy};
    return copy;
}
