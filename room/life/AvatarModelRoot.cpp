/*
 * Drives a room avatar's rig: its costume texture, facing, animations, shadow, effects and draw
 * order. Prepare comes first, subscribing to the rig and connecting the shadow and the effect
 * player; after that, SetDirection and SetAnimation choose clips from the request, the costume or
 * the default assets. Pose and animation run on separate tracks, so turning does not replace the
 * running animation. Rig events are only queued as they arrive and take effect in
 * FlushSpineEvents, while completions end the current animation at once. The current direction,
 * avatar info and animation unit are the state these steps share.
 */
#include "room/life/AvatarModelRoot.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "model/master/MstCharaData.h"
#include "room/life/RoomLinkActionProtocol.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomResourcesCache.h"

namespace {

using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
namespace SPINE_EVENT = DEFINE_APP::ROOM::SPINE_EVENT;

bool IsHighPriority(const RigEvent& e) {
    return std::find(SPINE_EVENT::HIGH_PRIORITY_EVENTS.begin(), SPINE_EVENT::HIGH_PRIORITY_EVENTS.end(), e.name) !=
           SPINE_EVENT::HIGH_PRIORITY_EVENTS.end();
}

// The clip name a reference asset plays under; empty for none or broken data.
std::string ClipName(const AssetRef<DataAsset>& reference) {
    if (!reference.IsAlive()) return {};
    try {
        // Reading the clip can throw on broken data. The empty name returned then will not match a
        // named clip in OnComplete.
        return RigClip::FromAsset(*reference.Get())->name();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("[AvatarModelRoot] an animation reference could not be read", e);
        return {};
    }
}

}  // namespace

// ---- default assets --------------------------------------------------------

AssetRef<DataAsset> AvatarDefaultAssetReference::Element::Unit::Get(CHARA_TYPE type) const {
    // Picks the clip for a character type and falls back to fine when the type has none of its own
    // or its asset is not alive. For example, MEEK with an empty meek reference gets fine, so fine
    // is the one slot that should be filled.
    const AssetRef<DataAsset>* own = nullptr;
    switch (type) {
        case CHARA_TYPE::COOL: own = &cool; break;
        case CHARA_TYPE::MEEK: own = &meek; break;
        case CHARA_TYPE::MYSTERIOUS: own = &mysterious; break;
        default: break;
    }
    return own && own->IsAlive() ? *own : fine;
}

AssetRef<DataAsset> AvatarDefaultAssetReference::Element::Get(CHARA_TYPE type, bool isInvert) const {
    return (isInvert ? rf : lf).Get(type);
}

const AvatarDefaultAssetReference::Element* AvatarDefaultAssetReference::Find(ANIMATION type) const {
    // The enum value is used as an index, so it is checked against both ends; a kind outside the
    // table gives null, which callers must handle.
    const int i = static_cast<int>(type);
    return i >= 0 && i < kKindCount ? &elements[static_cast<size_t>(i)] : nullptr;
}

const AssetRef<DataAsset>& AvatarDefaultAssetReference::Pose(DIRECTION direction) const {
    // LEFT_FRONT and unlisted values share the default branch.
    switch (direction) {
        case DIRECTION::RIGHT_FRONT: return rfSkin;
        case DIRECTION::RIGHT_BACK: return rbSkin;
        case DIRECTION::LEFT_BACK: return lbSkin;
        default: return lfSkin;
    }
}

// ---- shadow ----------------------------------------------------------------

void AvatarShadow::OnCreated() { object()->SetActive(false); }

// A null root is stored too, which makes Follow and SetActiveShadow treat the shadow as having
// nothing to follow.
void AvatarShadow::Prepare(Transform* root) {
    shadowRoot = root;
    if (root != nullptr) object()->SetActive(true);
}

float AvatarShadow::AlphaAt(float x) {
    // The shadow fades equally to both sides: 0 gives 1, and within the clamped range 0.25 gives
    // 0.5 and 0.5 gives 0. Further out the result is negative, which Follow raises to 0.
    return 1 - 2 * std::fabs(std::clamp(x, -SHADOW_VISIBLE_RANGE, SHADOW_VISIBLE_RANGE));
}

// The shadow shrinks as the avatar rises: on the ground the scale is 1, and a height of 0.2 gives
// 0.8 if kMaxHeight allows it. Heights below 0 count as 0, so the shadow does not grow.
float AvatarShadow::ScaleAt(float y) { return 1 - std::clamp(y, 0.0f, kMaxHeight); }

// Copies the root bone's position and derives alpha and scale from it. It has to be called again
// whenever the bone has moved, as nothing here subscribes to the rig.
void AvatarShadow::Follow() {
    Transform* root = shadowRoot.Get();
    if (root == nullptr || !isActiveAndEnabled()) return;
    const Vector3 p = root->localPosition();
    // AlphaAt and ScaleAt expect rig units, so the position is divided by the scale: with
    // unitScale 100, a height of 20 becomes 0.2. A scale of 0 or less is replaced by 1, which
    // avoids a division by zero. The position set below keeps the undivided values.
    const float unit = unitScale > 0 ? unitScale : 1;
    // Below 0 the alpha draws as transparent; the colour itself is kept.
    const float alpha = std::max(0.0f, AlphaAt(p.x / unit));
    // The shadow may be drawn by a sprite, a canvas graphic or both; each one present gets the
    // same alpha.
    if (SpriteRenderer* r = shadow.Get()) {
        Color c = r->color();
        c.a = alpha;
        r->SetColor(c);
    }
    if (Graphic* g = shadowGraphic.Get()) g->SetAlpha(alpha);
    const float s = ScaleAt(p.y / unit);
    transform()->SetLocalPosition({p.x, p.y, 0});
    transform()->SetLocalScale({s, s, 1});
}

// ---- canvas form -----------------------------------------------------------

const Texture2D* AvatarRigGraphic::mainTexture() const {
    // The material is resolved through the player when there is one, so that a replacement set on
    // the rig can be used here; without a player rigMaterial is taken as it is. No live material
    // means no texture.
    RigPlayer* r = rig.Get();
    AssetRef<Material> m = r ? r->ResolveMaterial(rigMaterial) : rigMaterial;
    return m.IsAlive() ? m->mainTexture().Get() : nullptr;
}

void AvatarRigGraphic::OnPopulateMesh(VertexHelper& vh) {
    // Cleared before the checks, so a missing or invalid player leaves an empty mesh instead of
    // the previous one.
    vh.Clear();
    RigPlayer* r = rig.Get();
    if (r == nullptr || !r->isValid()) return;
    // The buffer is a member that is cleared and refilled, which lets it keep its memory between
    // rebuilds.
    scratch_.clear();
    r->BuildMesh(0, -1, scratch_);
    const Color32 tint = color_.ToColor32();
    auto vertex = [&tint](const RigPlayer::MeshVertex& m) {
        // Each channel is multiplied by the tint and scaled back to 0..255, rounding down: 200
        // with a tint of 128 gives 100. A tint of 255 leaves the channel unchanged. The product is
        // computed as int, so it does not overflow the byte.
        Color32 c = m.color;
        c.r = static_cast<uint8_t>(c.r * tint.r / 255);
        c.g = static_cast<uint8_t>(c.g * tint.g / 255);
        c.b = static_cast<uint8_t>(c.b * tint.b / 255);
        c.a = static_cast<uint8_t>(c.a * tint.a / 255);
        return UIVertex{{m.x, m.y, 0}, c, {m.u, m.v}};
    };
    // Four vertices a region, as two triangles.
    for (size_t i = 0; i + 3 < scratch_.size(); i += 4) {
        const UIVertex q[4] = {vertex(scratch_[i]), vertex(scratch_[i + 1]), vertex(scratch_[i + 2]),
                               vertex(scratch_[i + 3])};
        vh.AddTriangle(q[0], q[1], q[2]);
        vh.AddTriangle(q[2], q[3], q[0]);
    }
}

// ---- the puppet ------------------------------------------------------------

RoomResourcesCache& AvatarModelRoot::Cache() const { return cache ? *cache : RoomResourcesCache::instance(); }

// Can be called again for another avatar: the listeners are added once, guarded by subscribed_,
// while the animation state, shadow, effect callback and costume are set anew.
void AvatarModelRoot::Prepare(const AvatarInfo& info) {
    currentAnimation = AvatarAnimationUnit();
    if (RigPlayer* rig = skeletonAnimation.Get(); rig && !subscribed_) {
        subscribed_ = true;
        Handle<AvatarModelRoot> self(this);
        completeListener_ = rig->AddCompleteListener([self](const RigTrackEntry& entry) {
            if (AvatarModelRoot* p = self.Get()) p->OnComplete(entry);
        });
        // Events are stored rather than executed, because their order is settled only when
        // FlushSpineEvents sees them together.
        eventListener_ = rig->AddEventListener([self](const RigTrackEntry&, const RigEvent& e) {
            if (AvatarModelRoot* p = self.Get()) p->spineEventList_.push_back(e);
        });
    }
    if (AvatarShadow* s = shadow.Get()) s->Prepare(rootBone.Get());
    RoomContentEffectPlayer* effects = effectPlayer();
    Handle<AvatarModelRoot> self(this);
    // The effect player asks for draw orders through this callback, so it gets the current
    // drawOrder and link action instead of values fixed at this time.
    effects->Prepare(transform(), [self](DRAW_POINT point) {
        AvatarModelRoot* p = self.Get();
        return p ? p->GetDrawPointOrder(point) : 0;
    });
    ChangeCostume(info);
}

void AvatarModelRoot::OnDestroyed() {
    // The listener ids are valid only after a subscription, so nothing is removed if Prepare never
    // subscribed or the rig has already gone.
    if (RigPlayer* rig = skeletonAnimation.Get(); rig && subscribed_) {
        rig->RemoveListener(completeListener_);
        rig->RemoveListener(eventListener_);
    }
    PrefabBehaviour::OnDestroyed();
}

// Swaps the costume by texture alone. The first change clones the shared material and registers
// the clone as an override on this rig; later changes only replace the clone's texture. Writing to
// the shared material instead would change every renderer that uses it.
void AvatarModelRoot::ChangeCostume(const AvatarInfo& info) {
    // Stored before the early returns, so ChooseAnimation uses the new costume and character type
    // even if the texture is not available.
    avatarInfo = info;
    const std::string bundle = DEFINE_APP::ROOM::ASSET_BUNDLE::GetAvatar(std::to_string(info.costumeId));
    const RoomAssets* assets = Cache().GetRoomAssets(bundle);
    if (assets == nullptr) return;  // not cached: the template's texture stays
    Texture2D* texture = assets->GetTexture("000");
    if (texture == nullptr) return;
    if (costumeMaterial.IsAlive()) {
        costumeMaterial->setMainTexture(AssetRef<Texture2D>(texture));
        return;
    }
    Renderer* renderer = meshRenderer.Get();
    RigPlayer* rig = skeletonAnimation.Get();
    if (renderer == nullptr || rig == nullptr || !renderer->sharedMaterial().IsAlive()) return;
    costumeMaterial = renderer->sharedMaterial()->Clone();
    costumeMaterial->setMainTexture(AssetRef<Texture2D>(texture));
    rig->SetMaterialOverride(renderer->sharedMaterial(), costumeMaterial);
}

// The right-facing directions are the rig mirrored in x, and the pose on its own track supplies
// the front or back look. The direction is stored even without a rig, as ChooseAnimation reads it
// later.
void AvatarModelRoot::SetDirection(DIRECTION direction) {
    currentDirection = direction;
    RigPlayer* rig = skeletonAnimation.Get();
    AvatarDefaultAssetReference* defaults = defaultAssets.Get();
    if (rig == nullptr) return;
    const bool mirrored = direction == DIRECTION::RIGHT_FRONT || direction == DIRECTION::RIGHT_BACK;
    rig->SetScaleX(mirrored ? -1.0f : 1.0f);
    if (defaults != nullptr && defaults->Pose(direction).IsAlive())
        rig->SetAnimation(kPoseTrack, defaults->Pose(direction), false);
}

void AvatarModelRoot::SetDirection(DIRECTION direction, const AvatarAnimationUnit& unit) {
    // The direction has to be set first: the default clips differ between left and right, and
    // ChooseAnimation decides by currentDirection.
    SetDirection(direction);
    SetAnimation(unit);
}

// Looks in order at the clip carried by an OTHER request, the costume's own animation and the
// default table. If the costume names an animation for the type, the cache's answer is final and
// the defaults are not tried. An empty reference means that nothing can be played.
AssetRef<DataAsset> AvatarModelRoot::ChooseAnimation(const AvatarAnimationUnit& unit) const {
    if (unit.type == ANIMATION::OTHER) return unit.spineAnimation;
    if (auto costume = avatarInfo.mstCostume()) {
        const auto& names = costume->animationNameHash();
        if (auto it = names.find(unit.type); it != names.end() && !it->second.empty()) {
            // Other directions come from the mirror and the direction pose.
            const std::string asset =
                std::string(DEFINE_APP::ROOM::DIRECTION_CODE_LIST[0]) + "_" + it->second + ".asset";
            return Cache().Get<DataAsset>(costume->assetBundleName(), asset);
        }
    }
    const AvatarDefaultAssetReference* defaults = defaultAssets.Get();
    const auto* element = defaults ? defaults->Find(unit.type) : nullptr;
    if (element == nullptr) return {};
    const bool isInvert = currentDirection == DIRECTION::RIGHT_FRONT || currentDirection == DIRECTION::RIGHT_BACK;
    return element->Get(avatarInfo.charaType, isInvert);
}

// Replaces the current animation. Effects of the previous one are stopped and their inversion
// reset first, so they do not carry over into the new clip.
void AvatarModelRoot::SetAnimation(const AvatarAnimationUnit& unit) {
    currentAnimation = unit;
    // Passing false avoids creating an effect player merely to stop it.
    if (RoomContentEffectPlayer* effects = effectPlayer(false)) {
        effects->Stop();
        effects->ResetInvert();
    }
    if (!currentAnimation.onAnimationEnded) {
        // Every request falls back to the neutral animation when it ends.
        Handle<AvatarModelRoot> self(this);
        currentAnimation.onAnimationEnded = [self] {
            if (AvatarModelRoot* p = self.Get()) p->SetAnimation(AvatarAnimationUnit(ANIMATION::NEUTRAL, true));
        };
    }
    AssetRef<DataAsset> asset = ChooseAnimation(currentAnimation);
    RigPlayer* rig = skeletonAnimation.Get();
    if (asset.IsAlive() && rig != nullptr && rig->SetAnimation(kAnimationTrack, asset, currentAnimation.isLoop)) {
        // The chosen clip is remembered because OnComplete compares its name with the one that
        // finished; for costume and default clips the request itself did not carry it.
        currentAnimation.spineAnimation = asset;
        return;
    }
    auto ended = std::move(currentAnimation.onAnimationEnded);
    currentAnimation.Clear();
    if (ended) ended();
}

// Ends the current animation only if the completion belongs to it. Pose track completions and
// loops are ignored, and the name check drops a completion from another clip, for instance one
// that has just been replaced.
void AvatarModelRoot::OnComplete(const RigTrackEntry& entry) {
    if (entry.trackIndex() != kAnimationTrack || currentAnimation.isLoop) return;
    if (!currentAnimation.spineAnimation.IsAlive() ||
        entry.animationName() != ClipName(currentAnimation.spineAnimation))
        return;
    // The callback is moved out and the unit cleared before the call, since the callback may
    // itself call SetAnimation. Clearing afterwards would wipe out the animation it had just
    // started.
    auto ended = std::move(currentAnimation.onAnimationEnded);
    currentAnimation.Clear();
    if (ended) ended();
}

// Runs the queued events with the high priority ones first, keeping the order of arrival within
// each group: A, B, C with only B high priority runs as B, A, C. This lets a setting such as an
// inversion precede an effect from the same batch if its event is in the priority list.
void AvatarModelRoot::FlushSpineEvents() {
    if (spineEventList_.empty()) return;
    std::vector<RigEvent> events;
    // The queue is swapped out first, so an event that arrives during execution waits for the next
    // flush and cannot disturb the loop.
    events.swap(spineEventList_);
    std::stable_partition(events.begin(), events.end(), IsHighPriority);
    for (const RigEvent& e : events) ExecuteEvent(e);
}

void AvatarModelRoot::ExecuteEvent(const RigEvent& e) {
    RoomContentEffectPlayer* effects = effectPlayer();
    if (effects == nullptr) return;
    // An intValue of 1 means emitters[0]. A value of 0 or one past the end finds no emitter, and
    // the play events then do nothing.
    const int i = e.intValue - 1;  // emitters count from 1
    auto emitter = [this, i]() -> Transform* {
        if (i < 0 || i >= static_cast<int>(emitters.size())) return nullptr;
        return emitters[static_cast<size_t>(i)].Get();
    };
    if (e.name == SPINE_EVENT::PLAY_EFFECT) {
        if (Transform* t = emitter()) effects->Play(e.stringValue, t->position());
    } else if (e.name == SPINE_EVENT::PLAY_EFFECT_TRACE) {
        // The trace form passes the transform itself, whereas a plain play passes only the
        // position at this moment.
        if (Transform* t = emitter()) effects->PlayTrace(e.stringValue, t);
    } else if (e.name == SPINE_EVENT::STOP_EFFECT) {
        effects->Stop(e.stringValue);
    } else if (e.name == SPINE_EVENT::SET_EFFECT_INVERT) {
        effects->SetInvert();
    } else if (e.name == SPINE_EVENT::SET_EFFECT_INVERT_POSITION) {
        effects->SetInvertPosition();
    }
}

// Finds or creates the effect player on first use and keeps a handle to it. An existing child of
// that name is reused, along with its component. With create false it returns only a player
// obtained earlier, so the result may be null.
RoomContentEffectPlayer* AvatarModelRoot::effectPlayer(bool create) {
    if (RoomContentEffectPlayer* p = effectPlayer_.Get()) return p;
    if (!create || object() == nullptr) return nullptr;
    SceneObject* holder = object()->FindChild("EffectPlayer");
    if (holder == nullptr) holder = SceneObject::Create("EffectPlayer", object());
    RoomContentEffectPlayer* p = holder->GetComponent<RoomContentEffectPlayer>();
    if (p == nullptr) p = holder->AddComponent<RoomContentEffectPlayer>();
    p->cache = cache;
    effectPlayer_ = p;
    return p;
}

// Stacks the shadow above the range of the background effects and the body one step above the
// shadow. With a base of 10 and a background range of 3, the shadow gets 13 and the body 14;
// without effects they get 10 and 11.
void AvatarModelRoot::SetDrawOrder(int baseOrder) {
    drawOrder = baseOrder;
    RoomContentEffectPlayer* effects = effectPlayer(false);
    const int bg = effects ? effects->GetDrawOrderRange(DRAW_POINT::BACKGROUND) : 0;
    if (AvatarShadow* s = shadow.Get()) {
        if (SpriteRenderer* r = s->shadow.Get()) r->SetSortingOrder(baseOrder + bg);
    }
    if (Renderer* r = meshRenderer.Get()) r->SetSortingOrder(baseOrder + bg + 1);
    // Comes after drawOrder is stored, because the callback given in Prepare reads it.
    if (effects != nullptr) effects->SetDrawOrder();
}

// The number of orders the avatar takes up: both effect ranges plus one each for shadow and body.
// Ranges of 3 and 2 give 7. It can change as effects change, so a caller stacking avatars should
// ask again.
int AvatarModelRoot::drawOrderRange() {
    RoomContentEffectPlayer* effects = effectPlayer(false);
    if (effects == nullptr) return 2;
    return effects->GetDrawOrderRange(DRAW_POINT::BACKGROUND) + effects->GetDrawOrderRange(DRAW_POINT::FOREGROUND) + 2;
}

int AvatarModelRoot::GetDrawPointOrder(DRAW_POINT drawPoint) {
    if (drawPoint == DRAW_POINT::BACKGROUND) return drawOrder;
    // During a link action the foreground order comes from the action's owner, not from this
    // avatar's own base; the background order still stays with the avatar.
    if (currentAnimation.linkActionOwner != nullptr)
        return currentAnimation.linkActionOwner->GetDrawPointOrder(DRAW_POINT::FOREGROUND);
    RoomContentEffectPlayer* effects = effectPlayer(false);
    return drawOrder + (effects ? effects->GetDrawOrderRange(DRAW_POINT::BACKGROUND) : 0);
}

// The body and the sprite shadow must share the layer, because sorting orders are compared only
// within one layer.
void AvatarModelRoot::SetSortingLayer(const std::string& name) {
    sortingLayerName = name;
    if (Renderer* r = meshRenderer.Get()) r->SetSortingLayerName(name);
    if (AvatarShadow* s = shadow.Get())
        if (SpriteRenderer* r = s->shadow.Get()) r->SetSortingLayerName(name);
}

void AvatarModelRoot::SetActiveShadow(bool active) {
    // A shadow with no root stays hidden even when asked to show, since Follow could not place it.
    if (AvatarShadow* s = shadow.Get()) s->object()->SetActive(active && s->shadowRoot.Get() != nullptr);
}
