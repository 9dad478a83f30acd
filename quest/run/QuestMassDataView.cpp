/*
 * Holds the state of one mass on the board, draws it and carries its choice through to the result.
 * QuestMassDataView keeps opacity, mask and touch as observable values and caches the gimmick
 * objects; QuestMassViewController subscribes to those values and turns them into sprite layers
 * and tweens. A choice runs from the tap through the context's state change and the select
 * animation to ResolveMass, which lets the barrier or the gimmick act, then calls selectCallback
 * and sends the mass back to its place. InitializeMass has to run first, because it sets the
 * context and the subscriptions the rest relies on.
 */
#include "quest/run/QuestMassDataView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tweens.h"
#include "net/atlas/SpriteCellTable.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMassInfo.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestViewParts.h"

namespace Q = DEFINE_APP::QUEST;
using MASS_TYPE = Q::MASS_TYPE;
using MASK_TYPE = Q::MASK_TYPE;
using ACTIVE = QuestMassViewController::CHANGE_SPRITE_ACTIVE_TYPE;

namespace {

// Durations are in seconds and kTilt is in degrees. The mask fade is divided by the quest speed;
// the mask's pulse and the selector's flash keep the same length at any speed.
constexpr float kMaskFade = 0.5f;
constexpr float kPulse = 1.2f;
constexpr float kSelectorFade = 0.8f;
constexpr float kSelectLift = 2.0f;
constexpr float kTilt = -30.0f;
// Sorting orders inside a mass's group; the barrier glow and the selector
// frame above all three faces.
constexpr int kOrderLow = 1, kOrderMid = 2, kOrderHigh = 3, kOrderSelector = 4, kOrderBarrier = 5;
// A mass sprite of the atlas (128 px) is this many world units wide; the
// masses stand 3.75 apart.
constexpr float kPixelsPerUnit = 36.0f;

// A missing renderer counts as fully transparent, so fades can start from it without a check.
float Alpha(const SpriteRenderer* r) { return r != nullptr ? r->color().a : 0.0f; }

void SetOpacity(SpriteRenderer* r, float a) {
    if (r == nullptr) return;
    Color c = r->color();
    c.a = a;
    r->SetColor(c);
}

void SetShown(SpriteRenderer* r, bool shown) {
    if (r != nullptr) r->object()->SetActive(shown);
}

bool Shown(const SpriteRenderer* r) { return r != nullptr && r->object()->activeSelf(); }

// A tween of a renderer's opacity (the renderer is the tween's target).
TweenPtr FadeTo(SpriteRenderer* r, float to, float duration) {
    // The tween holds a handle, not the pointer: once the renderer is destroyed, reads give 0 and
    // writes do nothing. With a null renderer the tween still takes its full duration, so a
    // sequence that joins it keeps its timing.
    Handle<SpriteRenderer> h(r);
    TweenPtr t =
        Tweens::To([h] { return Alpha(h.Get()); }, [h](const float& a) { SetOpacity(h.Get(), a); }, to, duration);
    // The target is what lets AnimMassSelectorFlash stop the tween with Tweens::Kill(r).
    t->SetTarget(r);
    if (r != nullptr) t->SetLink(r->object());
    return t;
}

}  // namespace

// ---- the atlas ----

namespace quest_board {

// At 36 pixels per unit a 128 pixel cell comes out about 3.56 units wide, which leaves a narrow
// gap between masses 3.75 apart.
AssetRef<SpriteAtlasAsset> ReadAtlas(const AssetRef<Texture2D>& texture, const std::string& table) {
    return SpriteCellTable::Read(texture, table, "quest_mass_atlas", kPixelsPerUnit, "[QuestMassAtlas]");
}

// The masses share one atlas. Loading is attempted once: after a failure the empty reference is
// returned again, so the following masses don't repeat the load.
AssetRef<SpriteAtlasAsset> MassAtlas() {
    static AssetRef<SpriteAtlasAsset> atlas;
    static bool tried = false;
    if (atlas.IsAlive() || tried) return atlas;
    tried = true;
    atlas = SpriteCellTable::LoadBuiltin("quest", "quest_mass_atlas", kPixelsPerUnit, "[QuestMassAtlas]");
    return atlas;
}

}  // namespace quest_board

// ---- QuestMassDataView ----

void QuestMassDataView::InitializeMass(QuestContext* context, int32_t pos, const QuestMassInfoData& data,
                                       SelectCallback callback, SceneObject* camera) {
    // The order matters. The context is needed to create gimmick objects, the values are reset
    // before the controller subscribes to them, and the controller is set up before the data
    // arrives, because SetMassInfoData ends by redrawing through it.
    questContext = context;
    massAlpha.SetValue(0.0f);
    isSelectEnable.SetValue(false);
    maskType.SetValue(MASK_TYPE::NONE);
    wavePos = pos;
    if (QuestMassViewController* v = viewController.Get()) v->InitController(this, context);
    SetMassInfoData(data);
    trCamera = Handle<SceneObject>(camera);
    selectCallback = std::move(callback);
}

// A gimmick type for which no info object can be created falls back to NONE, while the visual type
// is kept as given. The mass then acts as an empty one but still looks as the data says. The types
// are set before UpdateTexture, which reads them.
void QuestMassDataView::SetMassInfoData(const QuestMassInfoData& data) {
    massInfoData_ = data;
    gimmickType_ = CheckMassInfo(data.gimmickType) ? data.gimmickType : MASS_TYPE::NONE;
    visualType_ = data.visualType;
    questMassInfo()->SetMassInfoData(data);
    if (QuestMassViewController* v = viewController.Get()) v->UpdateTexture();
}

// Creates the gimmick object for a type on first use and keeps it, so a mass that gets the same
// type in a later wave reuses the object with new data.
bool QuestMassDataView::CheckMassInfo(MASS_TYPE type) {
    if (questMassInfoDic_.count(type) != 0) return true;
    std::unique_ptr<QuestMassInfoBase> info = QuestMassInfoBase::CreateMassInfo(questContext, type);
    if (!info) return false;
    questMassInfoDic_.emplace(type, std::move(info));
    return true;
}

// When the current type has no cached object, each call builds a fresh plain one from the stored
// data. It is not kept, so nothing set on it survives until the next call.
std::shared_ptr<QuestMassInfoBase> QuestMassDataView::questMassInfo() {
    auto it = questMassInfoDic_.find(gimmickType_);
    if (it != questMassInfoDic_.end()) return it->second;
    auto plain = std::make_shared<QuestMassInfoBase>(questContext);
    plain->SetMassInfoData(massInfoData_);
    return plain;
}

// Touch needs both parts: the collider lets the pointer hit the mass, and isSelectEnable drives
// the selector frame and is checked again in OnSelectMass. A NO_INVASION mass stays closed
// whatever is asked. The type is read at the time of the call, so set the data first.
void QuestMassDataView::SetEnableTouch(bool enable) {
    const bool on = enable && gimmickType_ != MASS_TYPE::NO_INVASION;
    isSelectEnable.SetValue(on);
    if (BoxCollider* c = massCollider.Get()) c->SetEnabled(on);
}

// Compares pictures, not types. A TREASURE_BOX_TRAP shown as TREASURE_BOX_GOLD uses
// "treasure_box_sr" on both sides, so the result is false and the mass does not turn over, though
// the types differ.
bool QuestMassDataView::IsMassChange() const {
    return QuestMassViewController::TextureName(gimmickType_) != QuestMassViewController::TextureName(visualType_);
}

// These checks concern the player's tap only. OnSelectMass does not repeat the auto play and
// confusion checks, so code may still choose a mass in those states.
void QuestMassDataView::OnPointerClick(PointerEventData& /*e*/) {
    if (questContext == nullptr) return;
    if (questContext->isAutoPlay || questContext->IsStatusEffect(Q::STATUS_EFFECT::CONFUSION)) return;
    if (questContext->questState() != QuestContext::QUEST_STATE::SELECT_WAIT) return;
    OnSelectMass();
}

void QuestMassDataView::OnSelectMass() {
    if (!isSelectEnable.Value() || questContext == nullptr) return;
    // The state change is the gate: if the context refuses it, nothing has been altered yet. Once
    // it succeeds, OnPointerClick on any mass finds a state other than SELECT_WAIT and ignores the
    // tap.
    if (!questContext->ChangeState(QuestContext::QUEST_STATE::MASS_ACTION)) return;
    SetEnableTouch(false);
    questContext->SetSelectPos(wavePos);
    // Saved with the choice logged: a run interrupted from here on chooses
    // this mass again when it is resumed.
    questContext->CreateQuestBreakData();
    // The mass can be destroyed while the animation plays, so the continuation goes through a
    // handle.
    Handle<QuestMassDataView> self(this);
    auto resolve = [self] {
        if (QuestMassDataView* m = self.Get()) m->ResolveMass();
    };
    // Whether the mass turns over is decided now, from the types it has at this moment. Without a
    // view controller there is nothing to animate and the mass resolves at once.
    if (QuestMassViewController* v = viewController.Get()) v->AnimMassSelect(resolve, IsMassChange());
    else resolve();
}

void QuestMassDataView::ResolveMass() {
    QuestContext* ctx = questContext;
    if (ctx == nullptr) return;
    QuestStatusEffectController* effects = ctx->questStatusEffectController.Get();
    Handle<QuestMassDataView> self(this);
    // Shared end of the barrier and gimmick paths: first selectCallback, then the animation back
    // into place.
    auto finished = [self] {
        QuestMassDataView* m = self.Get();
        if (m == nullptr) return;
        if (m->selectCallback) m->selectCallback(m);
        // The handle is read again because the callback may have destroyed this mass.
        if (QuestMassDataView* still = self.Get())
            if (QuestMassViewController* v = still->viewController.Get()) v->EndMassSelect();
    };
    // The barrier's flag is read before the count-down: its last turn still
    // absorbs the mass.
    const bool barrier = effects != nullptr && effects->IsEnable(Q::STATUS_EFFECT::BARRIER);
    // The barrier replaces the gimmick: SelectMassAction is not called, and only the barrier
    // effect plays before the common ending.
    if (barrier && Q::BarrierEffectiveMassType(gimmickType_)) {
        effects->DecreaseTurns();
        questMassInfo()->RunEffect(QuestEffectType::BAD_GIMMICK_BARRIER, {}, finished);
        return;
    }
    // AnimMassSelect leaves a treasure's faces visible, so their fade starts here, over a slower 1
    // second, alongside the gimmick's action.
    QuestMassViewController* view = viewController.Get();
    if (view != nullptr && view->IsTreasure()) view->CompleteTween(IsMassChange(), 1.0f, Ease::InExpo);
    // Counted down before the gimmick: an effect this mass gives keeps all
    // its turns.
    if (effects != nullptr) effects->DecreaseTurns();
    // The gimmick object stays alive until one of its callbacks has run,
    // even when the row hands this mass a new wave meanwhile.
    std::shared_ptr<QuestMassInfoBase> gimmick = questMassInfo();
    // Both callbacks share this one holder, so whichever runs first releases the gimmick. The
    // reset also breaks the ownership loop that would exist if the gimmick stored its callbacks.
    auto keep = std::make_shared<std::shared_ptr<QuestMassInfoBase>>(gimmick);
    gimmick->SelectMassAction(
        [keep, finished] {
            keep->reset();
            finished();
        },
        [keep, ctx] {
            // This outcome only puts the context back to waiting for a choice; selectCallback and
            // EndMassSelect do not run.
            keep->reset();
            ctx->ChangeState(QuestContext::QUEST_STATE::SELECT_WAIT);
        });
}

void QuestMassDataView::OnDestroyed() {
    // Releases whatever the callback had captured.
    selectCallback = nullptr;
    PrefabBehaviour::OnDestroyed();
}

// ---- QuestMassViewController ----

const std::map<MASS_TYPE, std::string>& QuestMassViewController::TEXTURES() {
    using M = MASS_TYPE;
    // Several types share a picture. For recovery and damage traps the last letter picks it:
    // RECOVER_S_L and RECOVER_L_L both give "recovery_l", while RECOVER_L_S gives "recovery_s".
    // IsMassChange compares these names, so giving a type its own picture can also make its mass
    // start turning over.
    static const std::map<MASS_TYPE, std::string> table = {
        {M::NONE, "empty"},
        {M::NO_INVASION, "no_invasion"},
        {M::BOSS_KEY, "boss_key"},
        {M::TREASURE_BOX, "treasure_box"},
        {M::TREASURE_BOX_WOOD, "treasure_box_n"},
        {M::TREASURE_BOX_EMPTY, "treasure_box_n"},
        {M::TREASURE_BOX_SILVER, "treasure_box_r"},
        {M::TREASURE_BOX_GOLD, "treasure_box_sr"},
        {M::TREASURE_BOX_TRAP, "treasure_box_sr"},
        {M::RECOVER, "recovery"},
        {M::RECOVER_S_S, "recovery_s"},
        {M::RECOVER_M_S, "recovery_s"},
        {M::RECOVER_L_S, "recovery_s"},
        {M::RECOVER_S_M, "recovery_m"},
        {M::RECOVER_M_M, "recovery_m"},
        {M::RECOVER_L_M, "recovery_m"},
        {M::RECOVER_S_L, "recovery_l"},
        {M::RECOVER_M_L, "recovery_l"},
        {M::RECOVER_L_L, "recovery_l"},
        {M::ENEMY_ENCOUNT, "enemy"},
        {M::ENEMY_ENCOUNT_1, "enemy"},
        {M::ENEMY_ENCOUNT_2, "enemy"},
        {M::ENEMY_ENCOUNT_3, "enemy"},
        {M::TRAP, "trap"},
        {M::TRAP_DAMAGE_S_S, "trap_damage_s"},
        {M::TRAP_DAMAGE_M_S, "trap_damage_s"},
        {M::TRAP_DAMAGE_L_S, "trap_damage_s"},
        {M::TRAP_DAMAGE_S_M, "trap_damage_m"},
        {M::TRAP_DAMAGE_M_M, "trap_damage_m"},
        {M::TRAP_DAMAGE_L_M, "trap_damage_m"},
        {M::TRAP_DAMAGE_S_L, "trap_damage_l"},
        {M::TRAP_DAMAGE_M_L, "trap_damage_l"},
        {M::TRAP_DAMAGE_L_L, "trap_damage_l"},
        {M::TRAP_CONFUSION, "trap_confusion"},
        {M::TRAP_DARKNESS, "trap_darkness"},
        {M::BARRIER, "barrier"},
        {M::CLAIRVOYANCE, "clairvoyance"},
        {M::RANDOM_INVISIBLE, "empty"},
        {M::RANDOM, "random"},
    };
    return table;
}

const std::map<MASS_TYPE, std::string>& QuestMassViewController::EFFECT_TEXTURES() {
    using M = MASS_TYPE;
    // Pictures for the clairvoyance mask. Types missing here fall back to their plain picture in
    // EffectTextureName: TREASURE_BOX_TRAP, for one, gives "treasure_box_sr".
    static const std::map<MASS_TYPE, std::string> table = {
        {M::NONE, "effect_empty"},
        {M::BOSS_KEY, "effect_boss_key"},
        {M::TREASURE_BOX_WOOD, "effect_treasure_box_n"},
        {M::TREASURE_BOX_SILVER, "effect_treasure_box_r"},
        {M::TREASURE_BOX_GOLD, "effect_treasure_box_sr"},
        {M::RECOVER_S_S, "effect_recovery_s"},
        {M::RECOVER_M_S, "effect_recovery_s"},
        {M::RECOVER_L_S, "effect_recovery_s"},
        {M::RECOVER_S_M, "effect_recovery_m"},
        {M::RECOVER_M_M, "effect_recovery_m"},
        {M::RECOVER_L_M, "effect_recovery_m"},
        {M::RECOVER_S_L, "effect_recovery_l"},
        {M::RECOVER_M_L, "effect_recovery_l"},
        {M::RECOVER_L_L, "effect_recovery_l"},
        {M::ENEMY_ENCOUNT, "effect_enemy"},
        {M::ENEMY_ENCOUNT_1, "effect_enemy"},
        {M::ENEMY_ENCOUNT_2, "effect_enemy"},
        {M::ENEMY_ENCOUNT_3, "effect_enemy"},
        {M::TRAP_DAMAGE_S_S, "effect_trap_damage_s"},
        {M::TRAP_DAMAGE_M_S, "effect_trap_damage_s"},
        {M::TRAP_DAMAGE_L_S, "effect_trap_damage_s"},
        {M::TRAP_DAMAGE_S_M, "effect_trap_damage_m"},
        {M::TRAP_DAMAGE_M_M, "effect_trap_damage_m"},
        {M::TRAP_DAMAGE_L_M, "effect_trap_damage_m"},
        {M::TRAP_DAMAGE_S_L, "effect_trap_damage_l"},
        {M::TRAP_DAMAGE_M_L, "effect_trap_damage_l"},
        {M::TRAP_DAMAGE_L_L, "effect_trap_damage_l"},
        {M::TRAP_CONFUSION, "effect_trap_confusion"},
        {M::TRAP_DARKNESS, "effect_trap_darkness"},
        {M::BARRIER, "effect_barrier"},
        {M::CLAIRVOYANCE, "effect_clairvoyance"},
    };
    return table;
}

// An unlisted type is drawn as an empty mass.
std::string QuestMassViewController::TextureName(MASS_TYPE type) {
    auto it = TEXTURES().find(type);
    return it != TEXTURES().end() ? it->second : "empty";
}

std::string QuestMassViewController::EffectTextureName(MASS_TYPE type) {
    auto it = EFFECT_TEXTURES().find(type);
    return it != EFFECT_TEXTURES().end() ? it->second : TextureName(type);
}

// TREASURE_BOX, TREASURE_BOX_EMPTY and TREASURE_BOX_TRAP are left out, so they fade right after
// the select animation like ordinary masses.
bool QuestMassViewController::IsTreasureType(MASS_TYPE type) {
    return type == MASS_TYPE::TREASURE_BOX_WOOD || type == MASS_TYPE::TREASURE_BOX_SILVER ||
           type == MASS_TYPE::TREASURE_BOX_GOLD;
}

float QuestMassViewController::speed() const {
    return questContext != nullptr ? std::max(1.0f, questContext->speed()) : 1.0f;
}

void QuestMassViewController::InitController(QuestMassDataView* view, QuestContext* context) {
    // A mass can be initialized again, so the earlier subscriptions are dropped first; otherwise
    // each change would be handled twice. The view is dereferenced below and must not be null.
    links_.Clear();
    questMassDataView = Handle<QuestMassDataView>(view);
    questContext = context;
    if (!sprAtlasUvMass) sprAtlasUvMass = quest_board::MassAtlas();
    Handle<QuestMassViewController> self(this);
    // Turns a member function into a subscriber that does nothing once the controller is gone.
    auto on = [self](auto method) {
        return [self, method](const auto& v) {
            if (QuestMassViewController* c = self.Get()) (c->*method)(v);
        };
    };
    if (context != nullptr) links_.Add(context->questSpeed.Subscribe(on(&QuestMassViewController::SetSpeed)));
    links_.Add(view->isSelectEnable.Subscribe(on(&QuestMassViewController::AnimMassSelectorFlash)));
    links_.Add(view->massAlpha.Subscribe(on(&QuestMassViewController::SetAlpha)));
    if (SortingGroup* g = sortingGroup.Get()) g->SetSortingOrder(0);
    // The first value only redraws; the removal fade below is for later changes.
    links_.Add(view->maskType.Subscribe(on(&QuestMassViewController::ChangeMaskType)));
    ChangeMaskType(MASK_TYPE::NONE);
    SetAlpha(view->massAlpha.Value());
    QuestStatusEffectController* effects = context != nullptr ? context->questStatusEffectController.Get() : nullptr;
    const size_t barrier = static_cast<size_t>(Q::STATUS_EFFECT::BARRIER);
    if (effects != nullptr)
        links_.Add(effects->isEnableStatueEffect[barrier].Subscribe([self](const bool& shown) {
            if (QuestMassViewController* c = self.Get()) c->SetBarrierShown(shown);
        }));
    else SetBarrierShown(false);
    // The barrier glow follows the mask's opacity, except while the select animation forces its
    // own value on it.
    links_.Add(maskAlpha.Subscribe([self](const float& a) {
        QuestMassViewController* c = self.Get();
        if (c != nullptr && !c->isForceBarrierAlpha) SetOpacity(c->sprBarrier.Get(), a);
    }));
}

void QuestMassViewController::SetBarrierShown(bool shown) { SetShown(sprBarrier.Get(), shown); }

// The mass sprite carries the visible type and the gimmick sprite the real one. The mask is looked
// up again as well, because its clairvoyance picture depends on both types.
void QuestMassViewController::UpdateTexture() {
    SpriteAtlasAsset* atlas = sprAtlasUvMass.Get();
    if (atlas == nullptr) return;
    if (SpriteRenderer* r = sprMass.Get()) r->SetSprite(atlas->GetSprite(getVisualTextureName()));
    if (SpriteRenderer* r = sprGimmick.Get()) r->SetSprite(atlas->GetSprite(getGimmickTextureName()));
    const MASK_TYPE mask = questMassDataView ? questMassDataView->maskType.Value() : MASK_TYPE::NONE;
    if (SpriteRenderer* r = sprMask.Get()) r->SetSprite(atlas->GetSprite(GetMaskTextureName(mask)));
}

std::string QuestMassViewController::getGimmickTextureName() const {
    return TextureName(questMassDataView ? questMassDataView->gimmickType() : MASS_TYPE::NONE);
}

std::string QuestMassViewController::getVisualTextureName() const {
    return TextureName(questMassDataView ? questMassDataView->visualType() : MASS_TYPE::NONE);
}

std::string QuestMassViewController::getEffectGimmickTextureName() const {
    return EffectTextureName(questMassDataView ? questMassDataView->gimmickType() : MASS_TYPE::NONE);
}

std::string QuestMassViewController::GetMaskTextureName(MASK_TYPE mask) const {
    switch (mask) {
        case MASK_TYPE::DARKNESS: return DARKNESS_TEXTURE;
        // Clairvoyance reveals a difference: a TRAP_DAMAGE_S_L that looks empty gives
        // "effect_trap_damage_l". When both names match, there is nothing to reveal and the
        // ordinary picture is used.
        case MASK_TYPE::CLAIRVOYANCE:
            return getGimmickTextureName() == getVisualTextureName() ? getVisualTextureName()
                                                                     : getEffectGimmickTextureName();
        default: return "";
    }
}

// Darkness hides the mass behind a steady mask, clairvoyance lays a pulsing mask over the visible
// mass, and any other value removes the mask. Without a mask renderer or an atlas nothing changes.
void QuestMassViewController::ChangeMaskType(MASK_TYPE mask) {
    SpriteRenderer* r = sprMask.Get();
    SpriteAtlasAsset* atlas = sprAtlasUvMass.Get();
    if (r == nullptr || atlas == nullptr) return;
    switch (mask) {
        case MASK_TYPE::DARKNESS:
            SetMassMaskFlash(false);
            r->SetSprite(atlas->GetSprite(DARKNESS_TEXTURE));
            ChangeSpriteActive(ACTIVE::MASK_ONLY_ACTIVE);
            break;
        case MASK_TYPE::CLAIRVOYANCE:
            SetMassMaskFlash(true);
            r->SetSprite(atlas->GetSprite(GetMaskTextureName(MASK_TYPE::CLAIRVOYANCE)));
            ChangeSpriteActive(ACTIVE::MASS_MASK_ACTIVE);
            break;
        default: {
            // Stopping the pulse ties the mask's opacity to maskAlpha again, which is the value
            // the removal fade drives.
            SetMassMaskFlash(false);
            Handle<QuestMassViewController> self(this);
            // Only the removal of a mask is faded.
            MaskEnableAnim(false, [self] {
                QuestMassViewController* c = self.Get();
                if (c == nullptr) return;
                // The sprite is cleared only at the end, so the old picture stays visible during
                // the fade. If the mask was already hidden, this callback runs at once.
                if (SpriteRenderer* m = c->sprMask.Get()) m->SetSprite({});
                c->ChangeSpriteActive(ACTIVE::MASS_ONLY_ACTIVE);
            });
            break;
        }
    }
}

// Fades the mask in or out and then calls the continuation. If the mask is missing, already in the
// wanted state or without a data view, the continuation runs immediately and no tween starts.
void QuestMassViewController::MaskEnableAnim(bool enable, std::function<void()> then) {
    SpriteRenderer* mask = sprMask.Get();
    if (mask == nullptr || Shown(mask) == enable || !questMassDataView) {
        if (then) then();
        return;
    }
    ChangeSpriteActive(ACTIVE::MASS_MASK_ACTIVE);
    const float a = questMassDataView->massAlpha.Value();
    if (maskSequence) maskSequence->Kill();
    Handle<QuestMassViewController> self(this);
    // The setter needs the tween it belongs to, which does not exist yet, so an empty holder is
    // captured and filled afterwards. The weak pointer keeps the tween from owning itself.
    auto fade = std::make_shared<std::weak_ptr<Tween>>();
    TweenPtr t = Tweens::Float(Alpha(mask), enable ? a : 0.0f, kMaskFade / speed(), [self, a, fade](float v) {
        QuestMassViewController* c = self.Get();
        if (c == nullptr || !c->questMassDataView) return;
        // The row changed the mass's opacity meanwhile: the fade gives way.
        if (std::fabs(c->questMassDataView->massAlpha.Value() - a) > 1e-4f) {
            if (TweenPtr running = fade->lock()) running->Complete();
            return;
        }
        c->maskAlpha.SetValue(v);
    });
    *fade = t;
    t->OnComplete([then] {
        if (then) then();
    });
    t->SetLink(object());
    maskSequence = t;
}

// The mask's opacity has one driver at a time: the pulse while flashing, a subscription to
// maskAlpha otherwise. Each branch removes the other driver before starting its own, or the two
// would overwrite each other.
void QuestMassViewController::SetMassMaskFlash(bool on) {
    SpriteRenderer* mask = sprMask.Get();
    if (on) {
        if (maskDisposable) maskDisposable->Dispose();
        maskDisposable = nullptr;
        // A running pulse is left alone, so asking again does not restart it.
        if (maskFlashSequence && maskFlashSequence->IsActive()) return;
        Handle<QuestMassViewController> self(this);
        TweenPtr pulse = Tweens::Float(0.0f, 1.0f, kPulse, [self](float v) {
            QuestMassViewController* c = self.Get();
            if (c == nullptr) return;
            const float a = c->maskAlpha.Value();
            // The pulse never exceeds the mass's own opacity: with maskAlpha 0.4 and a pulse of
            // 0.7 the mask gets 0.4. During a selection maskAlpha is used directly, so the
            // fade-out is not disturbed by the pulse.
            SetOpacity(c->sprMask.Get(), c->isSelectAnim ? a : std::min(a, v));
        });
        pulse->SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo).SetLink(object());
        maskFlashSequence = pulse;
        return;
    }
    if (maskFlashSequence) maskFlashSequence->Kill();
    maskFlashSequence = nullptr;
    SetOpacity(mask, maskAlpha.Value());
    if (maskDisposable) maskDisposable->Dispose();
    Handle<QuestMassViewController> self(this);
    maskDisposable = maskAlpha.Subscribe([self](const float& a) {
        if (QuestMassViewController* c = self.Get()) SetOpacity(c->sprMask.Get(), a);
    });
}

// The mask is set through maskAlpha rather than directly, so the pulse and the barrier glow take
// the new opacity into account.
void QuestMassViewController::SetAlpha(float alpha) {
    SetOpacity(sprMass.Get(), alpha);
    SetOpacity(sprGimmick.Get(), alpha);
    SetOpacity(sprSelector.Get(), alpha);
    maskAlpha.SetValue(alpha);
}

// The gimmick face shows only with ALL_ACTIVE, the stage of the turn-over. That mode shows the
// mask only if one is set, so an unmasked mass gains none when chosen.
void QuestMassViewController::ChangeSpriteActive(CHANGE_SPRITE_ACTIVE_TYPE type) {
    const bool masked = questMassDataView && questMassDataView->maskType.Value() != MASK_TYPE::NONE;
    SetShown(sprMask.Get(), type == ACTIVE::MASS_MASK_ACTIVE || type == ACTIVE::MASK_ONLY_ACTIVE ||
                                (type == ACTIVE::ALL_ACTIVE && masked));
    SetShown(sprMass.Get(), type != ACTIVE::MASK_ONLY_ACTIVE);
    SetShown(sprGimmick.Get(), type == ACTIVE::ALL_ACTIVE);
}

// The glow stops following maskAlpha until ResetBarrierAlpha is called, so each selection must end
// with that reset.
void QuestMassViewController::ForceSetBarrierAlpha(float alpha) {
    isForceBarrierAlpha = true;
    SetOpacity(sprBarrier.Get(), alpha);
}

void QuestMassViewController::ResetBarrierAlpha() {
    isForceBarrierAlpha = false;
    SetOpacity(sprBarrier.Get(), maskAlpha.Value());
}

// Sorting order, not depth, decides which face is in front. Reversed, the gimmick goes from 1 to 3
// and the mask from 3 to 1, with the mass at 2 in both cases.
void QuestMassViewController::ChangeSpriteSortingOder(bool reverse) {
    if (SpriteRenderer* r = sprMask.Get()) r->SetSortingOrder(reverse ? kOrderLow : kOrderHigh);
    if (SpriteRenderer* r = sprMass.Get()) r->SetSortingOrder(kOrderMid);
    if (SpriteRenderer* r = sprGimmick.Get()) r->SetSortingOrder(reverse ? kOrderHigh : kOrderLow);
}

void QuestMassViewController::AnimMassSelectorFlash(bool enable) {
    SpriteRenderer* r = sprSelector.Get();
    if (r == nullptr) return;
    SetShown(r, enable);
    // The old flash is stopped before the opacity is written, or it would overwrite the value, and
    // repeated enabling would stack endless tweens.
    Tweens::Kill(r);
    if (!enable) {
        SetOpacity(r, 0.0f);
        return;
    }
    SetOpacity(r, 0.2f);
    FadeTo(r, 1.0f, kSelectorFade)->SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
}

// Lifts the chosen mass forward and, if its real picture differs, turns it over before the
// continuation runs. At speed 1 this takes 0.5 seconds, or 1.5 with the turn; at speed 3 the turn
// version takes 0.5.
void QuestMassViewController::AnimMassSelect(std::function<void()> then, bool isMassChange) {
    isSelectAnim = true;
    ChangeSpriteActive(ACTIVE::ALL_ACTIVE);
    if (maskSequence) maskSequence->Kill();
    Handle<QuestMassViewController> self(this);
    QuestContext* ctx = questContext;
    // The mask and every mass's barrier glow fade out together.
    maskSequence = Tweens::Float(Alpha(sprMask.Get()), 0.0f, kMaskFade / speed(), [self, ctx](float v) {
        if (QuestMassViewController* c = self.Get()) c->maskAlpha.SetValue(v);
        if (ctx == nullptr) return;
        ctx->SendActionMassDataViews([v](QuestMassDataView* m) {
            // Taking the smaller value keeps a faint mass from lighting up: with its maskAlpha at
            // 0.3 and the fade at 0.8, its glow gets 0.3.
            if (QuestMassViewController* c = m->viewController.Get())
                c->ForceSetBarrierAlpha(std::min(c->maskAlpha.Value(), v));
        });
    });
    maskSequence->SetEase(Ease::OutCubic).SetLink(object());
    if (ctx != nullptr) ctx->questSound.audio->PlaySe(SE_SELECT, Cache::CACHE_TYPE::PANEL);
    // Puts the whole mass above its neighbours, whose groups stay at 0, while it moves across
    // them. EndMassSelect restores it.
    if (SortingGroup* g = sortingGroup.Get()) g->SetSortingOrder(1);

    Transform* t = transform();
    // The mass slides to the column of prevSelectPos: column 2 means an x of twice the mass width.
    // Without a context it goes to column 0.
    const float front = static_cast<float>(ctx != nullptr ? ctx->prevSelectPos : 0) * Q::MASS_DATA_VIEW_WIDTH;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Join(Tweens::DoLocalRotate(t, {kTilt, 0, 0}, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
    seq->Join(Tweens::DoLocalMoveX(t, front, 0.3f)->SetEase(Ease::OutSine).shared_from_this());
    seq->Join(Tweens::DoLocalMoveY(t, kSelectLift, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
    if (isMassChange) {
        // The mass turns over and shows what it really is.
        seq->Append(Tweens::DoLocalRotate(t, {kTilt, 0, -90}, 0.5f)->SetEase(Ease::InCubic).shared_from_this());
        // The faces swap at the quarter turn, between the two halves of the rotation.
        seq->AppendCallback([self, ctx] {
            if (ctx != nullptr) ctx->questSound.audio->PlaySe(SE_FLIP, Cache::CACHE_TYPE::PANEL);
            if (QuestMassViewController* c = self.Get()) c->ChangeSpriteSortingOder(true);
        });
        seq->Append(Tweens::DoLocalRotate(t, {kTilt, 0, -180}, 0.5f)->SetEase(Ease::OutBack).shared_from_this());
    }
    // A treasure is not faded here; ResolveMass does that later. If the controller has been
    // destroyed, the continuation is dropped as well.
    seq->OnComplete([self, then, isMassChange] {
        QuestMassViewController* c = self.Get();
        if (c == nullptr) return;
        if (!c->IsTreasure()) c->CompleteTween(isMassChange, 0.3f, Ease::OutCubic);
        if (then) then();
    });
    seq->SetTimeScale(speed());
    seq->SetLink(object());
    sequence = seq;
}

void QuestMassViewController::CompleteTween(bool isMassChange, float duration, Ease ease) {
    // The face that shows fades over the duration, the hidden one at once.
    SequencePtr seq = Tweens::CreateSequence();
    // With a turn-over the gimmick face is the visible one, so it takes the full duration and the
    // mass face 0.1 seconds; without one it is the reverse.
    seq->Join(FadeTo(sprMass.Get(), 0.0f, isMassChange ? 0.1f : duration)->SetEase(ease).shared_from_this());
    seq->Join(FadeTo(sprGimmick.Get(), 0.0f, isMassChange ? duration : 0.1f)->SetEase(ease).shared_from_this());
    Handle<QuestMassViewController> self(this);
    seq->Join(Tweens::Float(Alpha(sprMask.Get()), 0.0f, kMaskFade / speed(), [self](float v) {
        if (QuestMassViewController* c = self.Get()) c->maskAlpha.SetValue(v);
    }));
    seq->SetEase(Ease::OutCubic);
    // The mass ends at opacity 0 and stays invisible until massAlpha is raised again. The select
    // flag is cleared here, so the pulse limit applies once more.
    seq->OnComplete([self] {
        QuestMassViewController* c = self.Get();
        if (c == nullptr) return;
        c->isSelectAnim = false;
        if (QuestMassDataView* m = c->questMassDataView.Get()) m->massAlpha.SetValue(0.0f);
    });
    seq->SetTimeScale(speed());
    seq->SetLink(object());
    sequence = seq;
}

// Undoes AnimMassSelect: the barrier glows are released on the masses of the whole board, and this
// mass returns to the column of its wavePos, flat and at height 0.
void QuestMassViewController::EndMassSelect(std::function<void()> then) {
    if (questContext != nullptr)
        questContext->SendActionMassDataViews([](QuestMassDataView* m) {
            if (QuestMassViewController* c = m->viewController.Get()) c->ResetBarrierAlpha();
        });
    Transform* t = transform();
    const float home = static_cast<float>(questMassDataView ? questMassDataView->wavePos : 0) * Q::MASS_DATA_VIEW_WIDTH;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Join(Tweens::DoLocalRotate(t, {0, 0, 0}, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
    seq->Join(Tweens::DoLocalMoveX(t, home, 0.5f)->SetEase(Ease::OutSine).shared_from_this());
    seq->Join(Tweens::DoLocalMoveY(t, 0.0f, 0.5f)->SetEase(Ease::OutCubic).shared_from_this());
    Handle<QuestMassViewController> self(this);
    seq->OnComplete([self, then] {
        if (QuestMassViewController* c = self.Get()) {
            // The sorting is restored only on arrival, so the mass stays in front of its
            // neighbours on the way back.
            if (SortingGroup* g = c->sortingGroup.Get()) g->SetSortingOrder(0);
            c->ChangeSpriteSortingOder(false);
        }
        if (then) then();
    });
    seq->SetTimeScale(speed());
    seq->SetLink(object());
    sequence = seq;
}

// Judged by the real type, so a treasure that looks like something else counts too.
bool QuestMassViewController::IsTreasure() const {
    return questMassDataView && IsTreasureType(questMassDataView->gimmickType());
}

void QuestMassViewController::SetSpeed(float s) {
    // Reaches only the sequence stored last. Mask fades already running keep the length they were
    // given at the start.
    if (sequence) sequence->SetTimeScale(s);
}

float QuestMassViewController::maskOpacity() const { return Alpha(sprMask.Get()); }

void QuestMassViewController::OnDestroyed() {
    links_.Dispose();
    // Kept apart from links_ because SetMassMaskFlash replaces this subscription at each mask
    // change.
    if (maskDisposable) maskDisposable->Dispose();
    PrefabBehaviour::OnDestroyed();
}

// ---- the view template ----

namespace {

SpriteRenderer* Face(SceneObject* root, const char* name, int order) {
    SceneObject* o = SceneObject::Create(name, root);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSortingOrder(order);
    return r;
}

SceneObject* BuildMassView(SceneObject* parent) {
    SceneObject* root = SceneObject::Create("QuestMassDataView", parent);
    auto* data = root->AddComponent<QuestMassDataView>();
    auto* view = root->AddComponent<QuestMassViewController>();
    view->sortingGroup = root->AddComponent<SortingGroup>();
    auto* collider = root->AddComponent<BoxCollider>();
    // Slightly narrower than the 3.75 spacing, so neighbouring colliders leave a 0.25 gap and
    // don't overlap. The collider starts disabled, and SetEnableTouch opens it.
    collider->size = {3.5f, 3.5f, 0.2f};
    collider->SetEnabled(false);
    data->massCollider = collider;
    data->viewController = view;
    view->questMassDataView = data;
    view->sprGimmick = Face(root, "SprGimmick", kOrderLow);
    // The back face: upright once the mass has turned over.
    view->sprGimmick->transform()->SetLocalEulerAngles({0, 0, 180});
    view->sprMass = Face(root, "SprMass", kOrderMid);
    view->sprMask = Face(root, "SprMask", kOrderHigh);
    view->sprSelector = Face(root, "SprSelector", kOrderSelector);
    view->sprBarrier = Face(root, "SprBarrier", kOrderBarrier);
    view->sprAtlasUvMass = quest_board::MassAtlas();
    if (SpriteAtlasAsset* atlas = view->sprAtlasUvMass.Get()) {
        view->sprSelector->SetSprite(atlas->GetSprite("selector"));
        view->sprBarrier->SetSprite(atlas->GetSprite("barrier_glow"));
    }
    // A new mass shows only its front face; the other layers are switched on by mask, selection
    // and status changes.
    for (SpriteRenderer* r : {view->sprGimmick.Get(), view->sprMask.Get(), view->sprSelector.Get()})
        r->object()->SetActive(false);
    view->sprBarrier->object()->SetActive(false);
    // Done after the faces exist so that they get the layer too. The board's camera and its
    // raycaster accept only this layer, so a face left out would not be drawn.
    root->SetLayerRecursively(quest_board::LAYER);
    return root;
}

}  // namespace

void QuestMassDataView::RegisterTemplate() { quest_parts::RegisterOnce(TEMPLATE, BuildMassView); }
