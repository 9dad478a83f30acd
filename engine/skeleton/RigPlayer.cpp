/*
 * Poses a 2D skeleton from keyed clips and turns the result into quads and world positions. A
 * frame starts in RigSystem::Update, which walks the global rig list and calls Advance: that moves
 * the track entries on, delivers the collected notices to listeners, then rebuilds the pose.
 * Posing starts from the setup values, blends the tracks in from the lowest index up, then derives
 * the bone matrices and moves the followers. BuildMesh, BoneWorld and PointWorld read the matrices
 * left by the last pose, so a change to tracks or scale shows there after the next ApplyPose.
 */
#include "engine/skeleton/RigPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/bundle/DataAsset.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/skeleton/RigComponents.h"

namespace {
// Global because Add and Remove are static. Slots can hold null between a Remove and the end of
// the next Update, so readers must test each pointer.
std::vector<RigPlayer*> g_rigs;
bool g_rigsDirty = false;

// The value of a timeline at time t: the last key at or before t, towards
// the next key unless it is stepped; before the first key, the first key.
void Sample(const std::vector<RigKey>& keys, float t, float& a, float& b) {
    // Finds the first key later than t, which needs keys sorted by time. There must be at least
    // one key, since the branch below reads front().
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const RigKey& k) { return v < k.time; });
    if (next == keys.begin()) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    const RigKey& k = *(next - 1);
    // The last test keeps the division below away from a zero or negative time span.
    if (next == keys.end() || k.stepped || next->time <= k.time) {
        a = k.a;
        b = k.b;
        return;
    }
    // With a = 10 at time 1 and a = 20 at time 2, t = 1.25 gives f = 0.25 and a = 12.5.
    float f = (t - k.time) / (next->time - k.time);
    a = k.a + (next->a - k.a) * f;
    b = k.b + (next->b - k.b) * f;
}

// Names and keys run in parallel: the name at index i belongs to the key at index i. Names are not
// blended, so the last key at or before t decides, and -1 comes back when there is no name at that
// index.
int32_t SampleName(const RigSlotTimeline& tl, float t) {
    const auto& keys = tl.keys;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const RigAttachmentKey& k) { return v < k.time; });
    if (next == keys.begin()) return tl.names.empty() ? -1 : tl.names.front();
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    return i < tl.names.size() ? tl.names[i] : -1;
}
}  // namespace

// Removes the rig here too, so the global list keeps no pointer to a dead rig even if it was not
// disabled first.
RigPlayer::~RigPlayer() { RigSystem::Remove(this); }

void RigPlayer::OnEnabled() { RigSystem::Add(this); }
void RigPlayer::OnDisabled() { RigSystem::Remove(this); }

// Loads on first use. A parse error sets loadFailed_, which stops further attempts and repeated
// log lines, while an asset that Get() does not return yet is tried again on the next call.
// Loaded() comes back into data() through SetAnimation and ApplyPose, which ends at once because
// data_ is already set by then.
const RigData* RigPlayer::data() {
    if (!data_ && !loadFailed_) {
        if (const DataAsset* asset = skeletonData.Get()) {
            try {
                data_ = RigData::FromAsset(*asset);
                Loaded();
            } catch (const RigDataError& e) {
                loadFailed_ = true;
                EngineLog::Error(e.what());
            }
        }
    }
    return data_.get();
}

const std::shared_ptr<const RigData>& RigPlayer::sharedData() {
    data();
    return data_;
}

// A null pointer leaves the rig without data, and since loadFailed_ is cleared the next data()
// call reads skeletonData again.
void RigPlayer::SetData(std::shared_ptr<const RigData> data) {
    data_ = std::move(data);
    loadFailed_ = false;
    if (data_) Loaded();
}

// Clears the tracks itself because Loaded() runs only if the new asset can be read. The closing
// data() call loads right away instead of at first use.
void RigPlayer::SetSkeletonData(AssetRef<DataAsset> asset) {
    skeletonData = std::move(asset);
    data_.reset();
    loadFailed_ = false;
    ClearTracks();
    data();
}

// Needs data_ to be set. The old tracks go first because their clips carry bone and slot indexes
// of the previous data. The pose is complete before the splitter builds, so Build() finds poses
// and slot names sized for the new data.
void RigPlayer::Loaded() {
    ClearTracks();
    skin_ = -1;
    if (!initialSkin.empty()) skin_ = data_->FindSkin(initialSkin);
    ResetPose();
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, loop);
    ApplyPose();
    if (RigSplitter* s = splitter()) s->Build();
}

// Puts local values and slot names back to the setup pose. ApplyEntry blends from whatever is in
// poses_, so without this a partial fade would start from last frame's result and bones no longer
// keyed would keep their old values.
void RigPlayer::ResetPose() {
    const auto& bones = data_->bones();
    poses_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        RigBonePose& p = poses_[i];
        p.lx = bones[i].x;
        p.ly = bones[i].y;
        p.lrotation = bones[i].rotation;
        p.lscaleX = bones[i].scaleX;
        p.lscaleY = bones[i].scaleY;
    }
    slotNames_.resize(data_->slots().size());
    for (size_t i = 0; i < slotNames_.size(); ++i) slotNames_[i] = data_->slots()[i].attachmentName;
}

std::shared_ptr<RigTrackEntry> RigPlayer::SetAnimation(int32_t track, std::string_view name, bool loop) {
    if (!data()) return nullptr;
    auto clip = data_->FindAnimation(name);
    if (!clip) {
        EngineLog::Warning("rig \"" + data_->name() + "\": no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    return SetAnimation(track, std::move(clip), loop);
}

std::shared_ptr<RigTrackEntry> RigPlayer::SetAnimation(int32_t track, const AssetRef<DataAsset>& reference, bool loop) {
    const DataAsset* asset = reference.Get();
    if (!asset) {
        EngineLog::Warning("rig: the animation reference is missing");
        return nullptr;
    }
    try {
        return SetAnimation(track, RigClip::FromAsset(*asset), loop);
    } catch (const RigDataError& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

// The other two overloads end here. A new entry is made even for the clip already playing, so the
// animation restarts from time 0 and its first events fire again.
std::shared_ptr<RigTrackEntry> RigPlayer::SetAnimation(int32_t track, std::shared_ptr<const RigClip> clip, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        EngineLog::Warning("rig: track " + std::to_string(track) + " is out of range");
        return nullptr;
    }
    if (!clip || !data()) return nullptr;
    auto e = std::make_shared<RigTrackEntry>();
    e->track_ = track;
    // The entry keeps the clip returned by Bind, as ApplyEntry uses its timeline indexes directly
    // on this rig's bones and slots.
    e->clip_ = data_->Bind(clip);
    e->loop_ = loop;
    tracks_[track] = std::move(e);
    // Dropping the fade means a track holds either a playing entry or a fading one, not both.
    fading_[track].reset();
    return tracks_[track];
}

// Moves the playing entry into the fading slot, where it keeps running while its weight falls. A
// mix that is zero, negative or not finite clears the track at once. So does a second call during
// a fade: tracks_ is already empty then, and the fade is cut off.
void RigPlayer::SetEmptyAnimation(int32_t track, float mixDuration) {
    if (track < 0 || track >= kMaxTracks) return;
    std::shared_ptr<RigTrackEntry> current = std::move(tracks_[track]);
    tracks_[track].reset();
    if (current && mixDuration > 0 && std::isfinite(mixDuration)) {
        current->fadeDuration_ = mixDuration;
        current->fadeTime_ = 0;
        fading_[track] = std::move(current);
    } else {
        fading_[track].reset();
    }
}

void RigPlayer::ClearTracks() {
    for (int32_t i = 0; i < kMaxTracks; ++i) {
        tracks_[i].reset();
        fading_[i].reset();
    }
}

std::shared_ptr<RigTrackEntry> RigPlayer::GetCurrent(int32_t track) const {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    return tracks_[track];
}

// Both kinds of listener share one list and one id counter, so RemoveListener needs no hint of the
// kind.
RigPlayer::ListenerId RigPlayer::AddCompleteListener(CompleteHandler handler) {
    listeners_.push_back({nextListener_, std::move(handler), nullptr});
    return nextListener_++;
}

RigPlayer::ListenerId RigPlayer::AddEventListener(EventHandler handler) {
    listeners_.push_back({nextListener_, nullptr, std::move(handler)});
    return nextListener_++;
}

void RigPlayer::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// No new pose is needed afterwards, because SlotAttachment looks the attachment up with the
// current skin on each call.
bool RigPlayer::SetSkin(std::string_view name) {
    if (!data()) return false;
    int32_t s = data_->FindSkin(name);
    if (s < 0) return false;
    skin_ = s;
    return true;
}

std::string RigPlayer::skinName() const {
    if (!data_ || skin_ < 0) return {};
    return data_->skins()[static_cast<size_t>(skin_)].name;
}

// Erasing first keeps at most one override per original, and makes an empty replacement a plain
// removal.
void RigPlayer::SetMaterialOverride(const AssetRef<Material>& original, AssetRef<Material> replacement) {
    std::erase_if(overrides_, [&](const auto& o) { return o.first == original; });
    if (replacement) overrides_.emplace_back(original, std::move(replacement));
}

// Does a single step: a replacement is not itself looked up again. When the replacement is no
// longer alive, the original is returned.
AssetRef<Material> RigPlayer::ResolveMaterial(const AssetRef<Material>& material) const {
    for (const auto& [from, to] : overrides_)
        if (from == material && to.IsAlive()) return to;
    return material;
}

// Collects the events in (from, to], or [from, to] when inclusive, so adjoining steps do not
// report one twice. For steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first. The
// early break relies on events sorted by time.
void RigPlayer::FireEvents(const std::shared_ptr<RigTrackEntry>& e, float from, float to, bool inclusive,
                           std::vector<Notice>& notices) {
    for (const RigEvent& ev : e->clip_->events()) {
        if (ev.time > to) break;
        if (ev.time > from || (inclusive && ev.time == from)) notices.push_back({e, false, ev});
    }
}

// Moves one entry on and queues its notices in play order. Looping with duration 1, time 0.9 and
// dt 0.3: events in (0.9, 1] are queued, then a completion, left becomes 0.2, events in [0, 0.2]
// follow, and the entry ends at time 0.2.
void RigPlayer::UpdateEntry(const std::shared_ptr<RigTrackEntry>& e, float dt, std::vector<Notice>& notices) {
    const float duration = e->clip_->duration();
    // The first step includes its start, otherwise an event at time 0 would be missed. It holds
    // even for a step with dt 0.
    bool inclusive = !e->started_;
    e->started_ = true;
    if (e->loop_) {
        if (duration <= 0) {
            // Nothing to wrap: every step ends a loop.
            if (inclusive) FireEvents(e, 0, 0, true, notices);
            if (dt > 0 || inclusive) notices.push_back({e, true, {}});
            return;
        }
        float t = e->time_;
        float left = dt;
        for (int32_t loops = 0;; ++loops) {
            if (t + left < duration) {
                FireEvents(e, t, t + left, inclusive, notices);
                t += left;
                break;
            }
            FireEvents(e, t, duration, inclusive, notices);
            notices.push_back({e, true, {}});
            left -= duration - t;
            t = 0;
            // After a wrap the lap starts at 0 again, so events at time 0 must count once more.
            inclusive = true;
            // Bounds the work and the number of notices when dt is huge compared with the clip.
            // The max() below absorbs a left that rounding took under zero.
            if (loops + 1 >= kMaxLoopsPerStep) {
                // A step longer than many loops: land where it ends without
                // reporting every lap.
                t = std::fmod(std::max(0.0f, left), duration);
                break;
            }
        }
        e->time_ = t;
        return;
    }
    float next = e->time_ + dt;
    // A finished one-shot queues nothing more and stays at its duration, so its last pose holds
    // until the track is changed.
    if (!e->complete_) {
        FireEvents(e, e->time_, std::min(next, duration), inclusive, notices);
        if (next >= duration) {
            e->complete_ = true;
            notices.push_back({e, true, {}});
        }
    }
    e->time_ = std::min(next, duration);
}

// Runs listeners in the order they were added, notice by notice. Notices hold shared pointers, so
// an entry stays alive here even when a listener replaces it on its track. A listener added during
// delivery is not in the copy and first hears the next batch.
void RigPlayer::Deliver(std::vector<Notice>& notices) {
    if (notices.empty()) return;
    // Listeners may add or remove listeners, or set animations: take a copy.
    std::vector<Listener> listeners = listeners_;
    auto stillListening = [this](ListenerId id) {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    };
    for (const Notice& n : notices) {
        for (const Listener& l : listeners) {
            if (!stillListening(l.id)) continue;  // removed by an earlier notice
            if (n.complete && l.complete) l.complete(*n.entry);
            if (!n.complete && l.event) l.event(*n.entry, n.event);
            // A listener may destroy the rig, after which neither its listeners nor the remaining
            // notices may be touched. Advance makes the same test before posing.
            if (isDestroyed()) return;
        }
    }
    notices.clear();
}

void RigPlayer::Advance(float dt) {
    if (!data()) return;
    // Written as !(dt > 0) so that NaN is caught along with negative values. The step still goes
    // on with 0, which starts new entries and refreshes the pose.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // A negative timeScale acts as 0, so tracks do not run backwards, and a non-finite one counts
    // as 1.
    dt *= std::isfinite(timeScale) ? std::max(0.0f, timeScale) : 1.0f;
    notices_.clear();
    for (int32_t i = 0; i < kMaxTracks; ++i) {
        // A fading entry advances its time without UpdateEntry, so it queues no events or
        // completions.
        if (auto& f = fading_[i]) {
            f->fadeTime_ += dt;
            if (f->fadeTime_ >= f->fadeDuration_) f.reset();
            else
                f->time_ = f->loop_ && f->duration() > 0 ? std::fmod(f->time_ + dt, f->duration())
                                                         : std::min(f->time_ + dt, f->duration());
        }
        if (tracks_[i]) UpdateEntry(tracks_[i], dt, notices_);
    }
    // Delivery works on a local vector because a listener may call Advance on this rig, which
    // clears notices_.
    std::vector<Notice> notices = std::move(notices_);
    notices_.clear();
    Deliver(notices);
    if (isDestroyed()) return;
    ApplyPose();
}

// Blends one entry into the local pose by alpha; 1 replaces what lower tracks left. Keys are
// relative to setup: rotation and translation add, scale multiplies. With setup rotation 10, a key
// of 30, a current value of 10 and alpha 0.25, the result is 10 + (40 - 10) * 0.25 = 17.5.
// Timelines with an index outside this rig are skipped.
void RigPlayer::ApplyEntry(const RigTrackEntry& e, float alpha) {
    const RigClip& clip = *e.clip_;
    const float t = e.time_;
    const auto& bones = data_->bones();
    for (const RigBoneTimeline& tl : clip.boneTimelines()) {
        if (tl.boneIndex < 0 || static_cast<size_t>(tl.boneIndex) >= poses_.size()) continue;
        const RigBoneData& setup = bones[static_cast<size_t>(tl.boneIndex)];
        RigBonePose& p = poses_[static_cast<size_t>(tl.boneIndex)];
        float a = 0, b = 0;
        Sample(tl.keys, t, a, b);
        switch (tl.type) {
            case RigTimelineType::Rotate: p.lrotation += (setup.rotation + a - p.lrotation) * alpha; break;
            case RigTimelineType::Translate:
                p.lx += (setup.x + a - p.lx) * alpha;
                p.ly += (setup.y + b - p.ly) * alpha;
                break;
            case RigTimelineType::Scale:
                p.lscaleX += (setup.scaleX * a - p.lscaleX) * alpha;
                p.lscaleY += (setup.scaleY * b - p.lscaleY) * alpha;
                break;
        }
    }
    // During a fade alpha falls from 1 to 0, so the entry's attachments show through the first
    // half and then give way to the setup or lower tracks.
    if (alpha < 0.5f) return;  // attachments switch only while the entry dominates
    for (const RigSlotTimeline& tl : clip.slotTimelines())
        if (tl.slotIndex >= 0 && static_cast<size_t>(tl.slotIndex) < slotNames_.size())
            slotNames_[static_cast<size_t>(tl.slotIndex)] = SampleName(tl, t);
}

void RigPlayer::ApplyPose() {
    if (!data()) return;
    ResetPose();
    for (int32_t i = 0; i < kMaxTracks; ++i) {
        // SetEmptyAnimation starts a fade only with a duration above 0, so the division is
        // defined.
        if (const auto& f = fading_[i]) ApplyEntry(*f, 1 - f->fadeTime_ / f->fadeDuration_);
        if (const auto& e = tracks_[i]) ApplyEntry(*e, 1);
    }
    // Must come before the followers, which would otherwise read matrices from the previous pose.
    ComputeWorld();
    // A follower may be removed while following (it deactivates itself).
    std::vector<RigFollower*> followers = followers_;
    for (RigFollower* f : followers)
        if (std::find(followers_.begin(), followers_.end(), f) != followers_.end()) f->Follow();
}

// Turns local values into rig-space matrices in a single pass. Bones must be stored parent before
// child, since a child multiplies by its parent's finished matrix.
void RigPlayer::ComputeWorld() {
    const auto& bones = data_->bones();
    for (size_t i = 0; i < poses_.size(); ++i) {
        RigBonePose& p = poses_[i];
        const float r = p.lrotation * MathUtil::kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Rotation times scale, with the bone's x axis in (la, lc). A rotation of 90 degrees with
        // scale (2, 1) gives about la = 0, lb = -1, lc = 2, ld = 0.
        const float la = cs * p.lscaleX, lb = -sn * p.lscaleY, lc = sn * p.lscaleX, ld = cs * p.lscaleY;
        const int32_t parent = bones[i].parent;
        if (parent < 0) {
            // The rig's own scale enters at the roots and reaches the other bones through their
            // parents, so a scaleX of -1 mirrors positions as well as axes.
            p.a = scaleX_ * la;
            p.b = scaleX_ * lb;
            p.c = scaleY_ * lc;
            p.d = scaleY_ * ld;
            p.x = scaleX_ * p.lx;
            p.y = scaleY_ * p.ly;
        } else {
            const RigBonePose& q = poses_[static_cast<size_t>(parent)];
            p.a = q.a * la + q.b * lc;
            p.b = q.a * lb + q.b * ld;
            p.c = q.c * la + q.d * lc;
            p.d = q.c * lb + q.d * ld;
            p.x = q.a * p.lx + q.b * p.ly + q.x;
            p.y = q.c * p.lx + q.d * p.ly + q.y;
        }
    }
}

bool RigPlayer::BoneWorld(int32_t bone, Vector3& position, float& rotationDegrees) const {
    if (bone < 0 || static_cast<size_t>(bone) >= poses_.size()) return false;
    const RigBonePose& p = poses_[static_cast<size_t>(bone)];
    const Transform* t = transform();
    position = t->TransformPoint({p.x, p.y, 0});
    // The angle is taken from the transformed x axis rather than from summed rotations, so
    // mirroring and parent scale are included. It lies between -180 and 180 degrees.
    Vector3 axis = t->TransformVector({p.a, p.c, 0});
    rotationDegrees = std::atan2(axis.y, axis.x) * MathUtil::kRadToDeg;
    return true;
}

const RigAttachment* RigPlayer::SlotAttachment(int32_t slot) const {
    if (!data_ || slot < 0 || static_cast<size_t>(slot) >= slotNames_.size()) return nullptr;
    return data_->FindAttachment(skin_, slot, slotNames_[static_cast<size_t>(slot)]);
}

// An empty point name means the attachment the slot shows now. A given name is looked up in the
// slot even while it shows something else.
bool RigPlayer::PointWorld(std::string_view slotName, std::string_view point, Vector3& position,
                           float& rotationDegrees) {
    if (!data()) return false;
    int32_t slot = data_->FindSlot(slotName);
    if (slot < 0 || static_cast<size_t>(slot) >= slotNames_.size()) return false;
    const RigAttachment* a =
        point.empty() ? SlotAttachment(slot) : data_->FindAttachment(skin_, slot, data_->NameId(point));
    if (!a || a->type != RigAttachmentType::Point) return false;
    const RigBonePose& p = poses_[static_cast<size_t>(data_->slots()[static_cast<size_t>(slot)].bone)];
    const float r = a->rotation * MathUtil::kDegToRad;
    const Transform* t = transform();
    position = t->TransformPoint({p.a * a->x + p.b * a->y + p.x, p.c * a->x + p.d * a->y + p.y, 0});
    Vector3 axis =
        t->TransformVector({p.a * std::cos(r) + p.b * std::sin(r), p.c * std::cos(r) + p.d * std::sin(r), 0});
    rotationDegrees = std::atan2(axis.y, axis.x) * MathUtil::kRadToDeg;
    return true;
}

// A negative slotEnd means up to the last slot. The output is emptied before the data check, so a
// rig without data yields no vertices. Slots that show nothing or a non-region add none, so vertex
// positions in out don't map straight to slot numbers.
void RigPlayer::BuildMesh(int32_t slotStart, int32_t slotEnd, std::vector<MeshVertex>& out) {
    out.clear();
    if (!data()) return;
    const auto& slots = data_->slots();
    const int32_t n = static_cast<int32_t>(slots.size());
    const int32_t end = slotEnd < 0 ? n : std::min(slotEnd, n);
    for (int32_t s = std::max(0, slotStart); s < end; ++s) {
        const RigAttachment* a = SlotAttachment(s);
        if (!a || a->type != RigAttachmentType::Region) continue;
        const RigSlotData& slot = slots[static_cast<size_t>(s)];
        const RigBonePose& p = poses_[static_cast<size_t>(slot.bone)];
        const Color c{color_.r * slot.color.r, color_.g * slot.color.g, color_.b * slot.color.b,
                      color_.a * slot.color.a};
        const Color32 c32 = c.ToColor32();
        const float r = a->rotation * MathUtil::kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        const float hw = a->width / 2, hh = a->height / 2;
        // Corners go round the quad, and the UV arrays below must keep the same order. Width 4 and
        // height 2 give (-2,-1), (2,-1), (2,1), (-2,1).
        const float cx[4] = {-hw, hw, hw, -hw}, cy[4] = {-hh, -hh, hh, hh};
        const float us[4] = {a->uvMin.x, a->uvMax.x, a->uvMax.x, a->uvMin.x};
        const float vs[4] = {a->uvMin.y, a->uvMin.y, a->uvMax.y, a->uvMax.y};
        for (int i = 0; i < 4; ++i) {
            // Attachment space -> bone space -> rig space.
            const float bx = a->x + cs * cx[i] - sn * cy[i];
            const float by = a->y + sn * cx[i] + cs * cy[i];
            out.push_back({p.a * bx + p.b * by + p.x, p.c * bx + p.d * by + p.y, us[i], vs[i], c32});
        }
    }
}

void RigPlayer::AddFollower(RigFollower* follower) {
    if (std::find(followers_.begin(), followers_.end(), follower) == followers_.end()) followers_.push_back(follower);
}

void RigPlayer::RemoveFollower(RigFollower* follower) { std::erase(followers_, follower); }

RigSplitter* RigPlayer::splitter() const { return object() ? object()->GetComponent<RigSplitter>() : nullptr; }

// The handler captures this, so the destructor has to remove it, and the engine must outlive the
// system.
RigSystem::RigSystem(Engine& engine) : engine_(engine) {
    handler_ =
        engine_.AddPhaseHandler(FramePhase::Skeletons, "skeletons", [this] { Update(engine_.time().deltaTime()); });
}

RigSystem::~RigSystem() { engine_.RemovePhaseHandler(handler_); }

void RigSystem::Add(RigPlayer* rig) {
    if (std::find(g_rigs.begin(), g_rigs.end(), rig) == g_rigs.end()) g_rigs.push_back(rig);
}

// Nulls the slot instead of erasing it, because a rig may be removed while Update is walking the
// list and erasing would shift later rigs past the index.
void RigSystem::Remove(RigPlayer* rig) {
    for (RigPlayer*& r : g_rigs)
        if (r == rig) {
            r = nullptr;
            g_rigsDirty = true;
        }
}

void RigSystem::Update(float deltaTime) {
    // Rigs enabled during the pass are first stepped in the next frame.
    const size_t n = g_rigs.size();
    // Walks by index because Add may reallocate the vector during the pass.
    for (size_t i = 0; i < n && i < g_rigs.size(); ++i)
        if (RigPlayer* r = g_rigs[i]; r && r->isActiveAndEnabled()) r->Advance(deltaTime);
    if (g_rigsDirty) {
        std::erase(g_rigs, nullptr);
        g_rigsDirty = false;
    }
}
