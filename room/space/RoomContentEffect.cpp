/*
 * Plays particle effects in the room, each built from a named template and kept in a pool under
 * that name. The player takes an instance from the pool, places it under a parent and starts it;
 * the effect then refreshes its draw order at each update until its particle systems have died. It
 * then deactivates its own object, and the disable hook tells the player, which drops it from the
 * playing set and puts it back into its pool. Stopping therefore never returns an effect directly.
 */
#include "room/space/RoomContentEffect.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/FieldValue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/template/TemplateRegistry.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomResourcesCache.h"

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Takes the starting object without looking at its active flag, so the search still works on an
// effect that CreateEffect has just deactivated. An inactive child is left out together with
// everything below it.
void CollectActive(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (SceneObject* child : o->children())
        if (child->activeSelf()) CollectActive(child, out);
}

}  // namespace

const FieldTable& RoomContentEffect::Fields() {
    static const auto table =
        FieldTableOf<RoomContentEffect>("RoomContentEffect").Add("drawPoint", &RoomContentEffect::drawPoint);
    return table;
}

// Called once the instance exists and before its first Play. Lists that still hold live entries
// are kept; an empty one is filled from the object's active hierarchy.
void RoomContentEffect::Prepare(std::function<void(RoomContentEffect*)> onInactive, OrderOf onGetDrawPointOrder) {
    onInactive_ = std::move(onInactive);
    onGetDrawPointOrder_ = std::move(onGetDrawPointOrder);
    std::string name = object()->name();
    for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
        name.erase(at, kCloneSuffix.size());
    object()->SetName(name);

    // Dropping dead handles first matters twice: a list of nothing but dead ones counts as empty
    // below, and the sort can dereference every handle unchecked.
    std::erase_if(rendererList, [](const Handle<Renderer>& r) { return r.Get() == nullptr; });
    std::erase_if(particleSystemList, [](const Handle<ParticleSystem>& p) { return p.Get() == nullptr; });
    if (rendererList.empty() || particleSystemList.empty()) {
        std::vector<SceneObject*> objects;
        CollectActive(object(), objects);
        // Decided before the loop, because the lists grow inside it: testing emptiness there would
        // stop collecting after the first object that has a renderer.
        const bool takeRenderers = rendererList.empty(), takeSystems = particleSystemList.empty();
        for (SceneObject* o : objects) {
            if (takeRenderers)
                for (Renderer* r : o->GetComponents<Renderer>()) rendererList.emplace_back(r);
            if (takeSystems)
                for (ParticleSystem* p : o->GetComponents<ParticleSystem>()) particleSystemList.emplace_back(p);
        }
    }
    // From here on a renderer's place in the list is its offset in the draw order. Renderers
    // authored with orders 5, 2, 5 are listed as 2, 5, 5, and the stable sort keeps the two equal
    // ones in the order they were found.
    std::stable_sort(rendererList.begin(), rendererList.end(),
                     [](const Handle<Renderer>& a, const Handle<Renderer>& b) {
                         return a.Get()->sortingOrder() < b.Get()->sortingOrder();
                     });
}

const std::string& RoomContentEffect::effectName() const { return object()->name(); }

void RoomContentEffect::Play() {
    object()->SetActive(true);
    isPlaying_ = true;
    drawOrder_ = 0;
    SetDrawOrder();
    for (auto& p : particleSystemList)
        if (ParticleSystem* system = p.Get()) system->Play(true);
}

// Leaves the object active and in use. OnUpdate retires it once no system is alive any more.
void RoomContentEffect::Stop() {
    for (auto& p : particleSystemList)
        if (ParticleSystem* system = p.Get()) system->Stop(true);
}

// The order comes from the callback for this effect's draw point, or is 0 without one. Renderers
// are written only when it changes: with three renderers and an order of 100 they get 100, 101 and
// 102.
void RoomContentEffect::SetDrawOrder() {
    const int order = onGetDrawPointOrder_ ? onGetDrawPointOrder_(static_cast<DRAW_POINT>(drawPoint)) : 0;
    if (order == drawOrder_) return;
    drawOrder_ = order;
    for (size_t i = 0; i < rendererList.size(); ++i)
        if (Renderer* r = rendererList[i].Get()) r->SetSortingOrder(order + static_cast<int>(i));
}

void RoomContentEffect::SetSortingLayer(const std::string& name) {
    for (auto& r : rendererList)
        if (Renderer* renderer = r.Get()) renderer->SetSortingLayerName(name);
}

// False when the list is empty or every handle is dead, so an effect without particle systems ends
// at its first update.
bool RoomContentEffect::IsAlive() const {
    return std::any_of(particleSystemList.begin(), particleSystemList.end(),
                       [](const Handle<ParticleSystem>& p) { return p.Get() != nullptr && p.Get()->IsAlive(true); });
}

void RoomContentEffect::OnUpdate() {
    if (!IsAlive()) {
        // Deactivating is what leads to OnDisabled and so back to the pool. Nothing may be done
        // with the effect after it, hence the return.
        object()->SetActive(false);
        return;
    }
    SetDrawOrder();
}

void RoomContentEffect::OnDisabled() {
    if (!isPlaying_) return;
    // Cleared before the callback, so that a further disable caused by it cannot hand the same
    // effect back twice.
    isPlaying_ = false;
    if (onInactive_) onInactive_(this);
}

// The player.

void RoomContentEffectPlayer::Prepare(Transform* defaultParent, RoomContentEffect::OrderOf onGetDrawPointOrder) {
    defaultParent_ = defaultParent;
    onGetDrawPointOrder_ = std::move(onGetDrawPointOrder);
    effectPoolDic_.clear();
    sortingLayerName_.clear();
    // A source set beforehand is kept. The default one answers null both for a missing asset and
    // for a template that fails to build, so PlayAt handles the two alike.
    if (!templateSource) {
        templateSource = [this](const std::string& assetName, SceneObject* parent) -> SceneObject* {
            RoomResourcesCache& from = cache ? *cache : RoomResourcesCache::instance();
            auto data = from.Get<DataAsset>(EFFECT_BUNDLE, assetName);
            if (!data) return nullptr;
            try {
                return RoomFurnitureRendering::BuildTemplate(from, EFFECT_BUNDLE, data->json(), parent);
            } catch (const std::exception& e) {
                AppDebug::LogError("[RoomContentEffectPlayer] " + assetName + ": " + e.what(),
                                   AppDebug::LogType::Develop);
                return nullptr;
            }
        };
    }
}

// The widest draw order range among the effects played so far at this point, 0 before the first.
// PlayAt raises it and never lowers it: ranges 3, 5, 2 played in turn give 3, 5, 5.
int RoomContentEffectPlayer::GetDrawOrderRange(DRAW_POINT drawPoint) {
    if (drawOrderRangeHash_.empty()) {
        drawOrderRangeHash_[DRAW_POINT::FOREGROUND] = 0;
        drawOrderRangeHash_[DRAW_POINT::BACKGROUND] = 0;
    }
    return drawOrderRangeHash_[drawPoint];
}

const Pool<RoomContentEffect*>* RoomContentEffectPlayer::pool(const std::string& effectName) const {
    auto it = effectPoolDic_.find(effectName);
    return it == effectPoolDic_.end() ? nullptr : it->second.get();
}

// The name may come with or without the template extension. Null when the template cannot be had
// or carries no effect component; in the latter case the built object is destroyed here.
RoomContentEffect* RoomContentEffectPlayer::CreateEffect(const std::string& effectName) {
    std::string assetName = effectName;
    const std::string_view ext = AssetBundleFiles::TEMPLATE_EXTENSION;
    if (!(assetName.size() >= ext.size() && assetName.compare(assetName.size() - ext.size(), ext.size(), ext) == 0))
        assetName += ext;
    SceneObject* made = templateSource ? templateSource(assetName, object()) : nullptr;
    if (!made) return nullptr;
    auto* effect = made->GetComponent<RoomContentEffect>();
    if (!effect) {
        made->Destroy();
        return nullptr;
    }
    made->SetActive(false);
    effect->Prepare(
        [this, effectName](RoomContentEffect* e) {
            // Leaves the playing set first, since the pool may delete the effect it is given. The
            // captured name is the requested one, so the effect returns to the pool it came from.
            playing_.erase(e);
            PoolOf(effectName).Restore(e);
        },
        onGetDrawPointOrder_);
    return effect;
}

Pool<RoomContentEffect*>& RoomContentEffectPlayer::PoolOf(const std::string& effectName) {
    auto& slot = effectPoolDic_[effectName];
    if (!slot) {
        slot = std::make_unique<Pool<RoomContentEffect*>>(EFFECT_POOL_COUNT);
        slot->SetDelegateOfCreate([this, effectName](int) { return CreateEffect(effectName); });
        // Destroyed objects are collected at the end of the frame, so an
        // effect leaving its pool from its own disable goes a frame later.
        slot->SetDelegateOfDelete([](RoomContentEffect* e) {
            if (e) e->object()->Destroy();
        });
    }
    return *slot;
}

// Must run after PlayAt has set the scale: the default inversion overwrites x only and leaves y
// and z as chosen there.
void RoomContentEffectPlayer::SetTransform(RoomContentEffect& effect, Vector3 localPosition) {
    Transform* t = effect.transform();
    t->SetLocalPosition(localPosition);
    t->SetRotation(Quaternion{});
    switch (invertType_) {
        case INVERT_TYPE::DEFAULT: {
            Vector3 s = t->localScale();
            s.x = -1;
            t->SetLocalScale(s);
            break;
        }
        case INVERT_TYPE::POSITION: {
            // From the template's own child positions at every play, so a
            // pooled instance played again does not flip back.
            const auto& authored = authoredChildX_[&effect];
            // Children are matched to their saved x by index, so their order must stay as it was
            // at the first play.
            for (size_t i = 0; i < effect.object()->childCount(); ++i) {
                Transform* child = effect.object()->GetChild(i)->transform();
                Vector3 p = child->localPosition();
                p.x = -(i < authored.size() ? authored[i] : p.x);
                child->SetLocalPosition(p);
            }
            break;
        }
        case INVERT_TYPE::NONE: break;
    }
}

RoomContentEffect* RoomContentEffectPlayer::PlayAt(const std::string& effectName, Transform* parent,
                                                   Vector3 localPosition, bool isTrace) {
    Pool<RoomContentEffect*>& pool = PoolOf(effectName);
    RoomContentEffect* effect = pool.Get();
    if (!effect) {
        pool.Restore(nullptr);
        AppDebug::LogError("[RoomContentEffectPlayer] エフェクトプレハブが見つかりません。（" + effectName + "）",
                           AppDebug::LogType::Develop);
        return nullptr;
    }
    if (!parent) return nullptr;
    // Saved at the instance's first play, before SetTransform can mirror the children.
    auto authored = authoredChildX_.find(effect);
    if (authored == authoredChildX_.end()) {
        std::vector<float> xs;
        for (SceneObject* child : effect->object()->children()) xs.push_back(child->transform()->localPosition().x);
        authoredChildX_[effect] = std::move(xs);
    }
    effect->object()->SetParent(parent->object(), false);
    // A reused instance may still carry the mirrored scale of its last play.
    effect->transform()->SetLocalScale({1, 1, 1});
    // A traced effect takes only the signs of the scale of the target's parent, not its size: (-2,
    // 1, 0.5) gives (-1, 1, 1).
    if (isTrace) {
        const Transform* above = parent->parent();
        const Vector3 s = above ? above->localScale() : Vector3{1, 1, 1};
        effect->transform()->SetLocalScale({s.x < 0 ? -1.0f : 1.0f, s.y < 0 ? -1.0f : 1.0f, s.z < 0 ? -1.0f : 1.0f});
    }
    SetTransform(*effect, localPosition);
    if (effect->object()->layer() != object()->layer()) effect->object()->SetLayerRecursively(object()->layer());
    if (!sortingLayerName_.empty()) effect->SetSortingLayer(sortingLayerName_);
    effect->Play();
    playing_[effect] = 1;
    const auto point = static_cast<DRAW_POINT>(effect->drawPoint);
    if (GetDrawOrderRange(point) < effect->drawOrderRange()) drawOrderRangeHash_[point] = effect->drawOrderRange();
    return effect;
}

RoomContentEffect* RoomContentEffectPlayer::Play(const std::string& effectName) {
    return PlayAt(effectName, defaultParent_, {0, 0, 0}, false);
}

RoomContentEffect* RoomContentEffectPlayer::Play(const std::string& effectName, Vector3 worldPosition) {
    const Vector3 local = defaultParent_ ? defaultParent_->InverseTransformPoint(worldPosition) : worldPosition;
    return PlayAt(effectName, defaultParent_, local, false);
}

RoomContentEffect* RoomContentEffectPlayer::PlayTrace(const std::string& effectName, Transform* target) {
    return PlayAt(effectName, target, {0, 0, 0}, true);
}

void RoomContentEffectPlayer::Stop() {
    for (auto& [name, pool] : effectPoolDic_)
        for (RoomContentEffect* e : pool->GetUsingElements())
            if (e) e->Stop();
}

// Looks the pool up instead of calling PoolOf, so stopping a name that was never played creates
// nothing.
void RoomContentEffectPlayer::Stop(const std::string& effectName) {
    auto it = effectPoolDic_.find(effectName);
    if (it == effectPoolDic_.end()) return;
    for (RoomContentEffect* e : it->second->GetUsingElements())
        if (e && e->effectName() == effectName) e->Stop();
}

void RoomContentEffectPlayer::SetDrawOrder() {
    // Works on a copy, because an effect that becomes inactive erases itself from the playing set.
    std::vector<RoomContentEffect*> now;
    for (auto& [e, _] : playing_) now.push_back(e);
    for (RoomContentEffect* e : now) e->SetDrawOrder();
}

void RegisterRoomSpaceTypes() { ComponentTypes::Register<RoomContentEffect>("RoomContentEffect"); }
