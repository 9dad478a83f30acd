/*
 * Draws the player and enemy units of a battle: gauges, steps forward and back, hits, attack
 * effects, the skill cut-in and the defeat. Init binds the unit and records the resting position
 * or scale that later moves start from and skipping returns to. An attacking view starts an effect
 * on its target and returns it; the view that is hit then subscribes to that effect's shake
 * events. Damage and recovery read the hp from the unit itself, so the unit must be updated before
 * they are called. Delayed callbacks reach views through handles, since a view may be gone by
 * then.
 */
#include "battle/view/BattleDeckUnitViews.h"

#include <string>

#include "battle/sim/BattleDeckSlotInfo.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "battle/view/BattleIconArt.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/BattleResultCharaTrustComponent.h"
#include "battle/view/BattleStatusEffectComponent.h"
#include "battle/view/BattleValueTextEffect.h"
#include "battle/view/IBattleScreenEffectHandler.h"
#include "engine/core/Handle.h"
#include "model/battle/IBattleDeckSlotInfo.h"
#include "model/master/MstCardData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Sequence.h"
#include "ui/color/ParticleManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/core/UtilComponent.h"
#include "model/battle/MstQuestEnemyData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "net/image/GameImageView.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/ImageAccess.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"
#include "base/AppDebug.h"

namespace {
TweenPtr Eased(TweenPtr t, Ease e) {
    t->SetEase(e);
    return t;
}

void PlaySe(const char* cue) { FrameServices::Get().audio->PlaySeName(cue); }

// Maximum hp as the views show it: the unit's hp after its bonus.
int32_t MaxHpOf(const std::shared_ptr<BattleDeckSlotInfo>& unit) { return unit ? unit->hp() : 0; }
// A missing unit reads as 0 hp, which the callers treat like a defeated one: the player's grey-out
// shows and a skipped battle hides the enemy.
int32_t CurrentHpOf(const std::shared_ptr<BattleDeckSlotInfo>& unit) { return unit ? unit->currentHp() : 0; }

// The effect tables below hold bare template names; StartEffect puts this path in front of them.
constexpr const char* kEffectPrefix = "Prefabs/Parts/Battle/";

// Loads an effect template under the target, shows it, colours it and runs
// it at the play speed; it goes when its particles have died (the
// subscription ends with the view that started it).
BattleEffect* StartEffect(const std::string& name, SceneObject* target, Performances::HueColors hue, float speed,
                          Component* owner) {
    // No target or no loadable template gives a null effect, which the receiving views accept as a
    // hit without shake events.
    if (target == nullptr) return nullptr;
    auto* effect = PrefabBehaviour::Load<BattleEffect>(kEffectPrefix + name, target, true);
    if (effect == nullptr) return nullptr;
    UtilComponent::SetActive(effect->object(), true);
    effect->Initialize(hue, speed);
    effect->SetSpeed(speed);
    Handle<SceneObject> made(effect->object());
    // The values are ignored; the effect object is destroyed in the second callback. It goes
    // through a handle because the object may already have been removed together with its target,
    // for instance when the battle is skipped.
    effect->OnComplete().TakeUntilDestroy(owner).Subscribe([](const Unit&) {},
                                                           [made] {
                                                               if (auto* o = made.Get()) o->Destroy();
                                                           });
    return effect;
}

// White stands in for a missing card, a card without a master row and an attribute that the hue
// table lacks, so callers need no check before colouring.
Performances::HueColors HueOf(const std::shared_ptr<UserCardData>& card) {
    const auto& table = BattleUtility::ATTRIBUTE_TO_HUE_COLOR();
    auto mst = card ? card->mstCard() : nullptr;
    if (!mst) return Performances::HueColors::White;
    auto it = table.find(mst->attr);
    return it == table.end() ? Performances::HueColors::White : it->second;
}

// Each shake event of the effect that hits a view shakes (and flashes) it.
template <class View>
void ShakeOnEvents(View* view, BattleEffect* effect) {
    if (effect == nullptr) return;
    Handle<View> self(view);
    // The subscription ends with the view that is hit, not with the attacker. The detail is passed
    // by address and lives only for the callback, so OnHitShake must use it at once and not keep
    // the pointer.
    effect->OnShake().TakeUntilDestroy(view).Subscribe([self](const ShakeDetail& d) {
        if (auto* v = self.Get()) v->OnHitShake(&d);
    });
}

// The speed goes to the number as well, so it can keep pace with the replay. A view template
// without a parent for the numbers shows none.
void LoadValueText(SceneObject* parent, int32_t value, float speed, bool damage) {
    if (parent == nullptr) return;
    auto* text =
        PrefabBehaviour::Load<BattleValueTextEffect>(std::string(BattleValueTextEffect::PREFAB_PATH), parent, true);
    if (text == nullptr) return;
    if (damage) text->InitDamage(value, speed);
    else text->InitRecovery(value, speed);
}
}  // namespace

// Removes what was added beside the template's "Root" child, such as support banners and recovery
// glows. The child must carry exactly that name, or it is destroyed with the rest.
void BattleKeepOnlyRoot(SceneObject* view) {
    if (view == nullptr) return;
    // The list is copied first because destroying a child can change the parent's own list during
    // the loop.
    const std::vector<SceneObject*> children = view->children();
    for (SceneObject* c : children)
        if (c != nullptr && c->name() != "Root") c->Destroy();
}

// ---- shakes ---------------------------------------------------------------

void BattleViewShakes::Shake(Transform* target, float duration, float strength, int32_t vibrato, bool snapping) {
    if (target == nullptr) return;
    // Completing the old shake puts the target back where it started.
    if (shakeSequence_ && shakeSequence_->IsActive()) shakeSequence_->Kill(true);
    // The start must be read after the old shake is completed. Read earlier, it would be a
    // displaced position, and quick hits in a row would make the target drift away from its place.
    const Vector3 start = target->localPosition();
    Handle<Transform> shaken(target);
    auto shake = Tweens::DoShakePosition(target, duration, strength, vibrato, 90, snapping, true);
    // Puts the target back on the exact start, whatever offset the last shake step left. The
    // transform is held by handle because it can be destroyed while shaking.
    shake->OnComplete([shaken, start] {
        if (auto* t = shaken.Get()) t->SetLocalPosition(start);
    });
    shakeSequence_ = shake;
}

// The stronger of the two fixed shakes: scale 1 gives strength 40 for 0.3 seconds. The duration is
// passed on as it is, not divided by the play speed.
void BattleViewShakes::AttackShakeTarget(Transform* target, float scale) { Shake(target, 0.3f, 40 * scale, 20, false); }

// Half the strength of the attack shake at the same scale, and shorter. The player view falls back
// to it when a hit carries no shake detail.
void BattleViewShakes::DamageShakeTarget(Transform* target, float scale) { Shake(target, 0.2f, 20 * scale, 10, true); }

// Takes its values from the effect's event, but still goes through Shake, so it replaces a running
// shake and restores the position in the same way.
void BattleViewShakes::OverrideAttackShakeTarget(Transform* target, float duration, float strength, int32_t vibrato) {
    Shake(target, duration, strength, vibrato, false);
}

void BattleViewShakes::BlackoutTarget(Graphic* image) {
    if (image == nullptr) return;
    // The old flash can stop halfway, unlike a shake, because the new one ends on plain white
    // whatever tint it starts from.
    if (blackoutSequence_) blackoutSequence_->Kill(false);
    auto seq = Tweens::CreateSequence();
    // Darkens to a quarter brightness in 0.1 seconds, then takes 0.4 seconds to return to white.
    seq->Append(
        Eased(Tweens::DoColor(static_cast<ITweenColor*>(image), Color{0.25f, 0.25f, 0.25f, 1}, 0.1f), Ease::InSine));
    seq->Append(Eased(Tweens::DoColor(static_cast<ITweenColor*>(image), Color::white(), 0.4f), Ease::InCubic));
    blackoutSequence_ = seq;
}

// ---- player ---------------------------------------------------------------

int32_t BattleDeckPlayerDataView::MaxHp() const { return MaxHpOf(deckSlotInfo()); }

namespace {

// Without a unit the icon is left as the template has it.
void ShowAttributeIcon(SpriteAtlasUV* uv, const std::shared_ptr<BattleDeckSlotInfo>& unit) {
    if (uv == nullptr || !unit) return;
    const auto& icons = DEFINE_APP::COMMON::ATTRIBUTE_ICON();
    const auto it = icons.find(unit->attribute());
    BattleIconArt::Show(uv, it != icons.end() ? it->second : std::string());
}

}  // namespace

void BattleDeckPlayerDataView::Init(std::shared_ptr<BattleDeckSlotInfo> info,
                                    std::optional<BattleDeckSlotDataViewOption> option) {
    // The pointer is moved into the base here, so everything below reads the unit through
    // deckSlotInfo().
    BattleDeckSlotDataViewBase::Init(std::move(info), option);
    const auto& unit = deckSlotInfo();
    // A slot can have a unit object and still be empty. Such a slot gets no picture, gauge or
    // name, and its activation objects are switched off.
    const bool filled = unit && !unit->isEmpty();
    if (filled) {
        const auto& chara = unit->slotInfo() ? unit->slotInfo()->chara() : nullptr;
        if (imageView != nullptr)
            imageView->LoadImageNameOrHide(
                chara ? GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::CARD_DECK_ICON,
                                                        chara->image_card_id())
                      : std::string());
        if (hpGauge != nullptr) hpGauge->Init(unit->currentHp(), MaxHp());
    }
    if (nameLabel != nullptr) nameLabel->SetText(filled ? unit->contentName() : std::string());
    ShowAttributeIcon(attributeIconUv, unit);
    for (SceneObject* o : activations) UtilComponent::SetActive(o, filled);
    const auto& slot = unit ? unit->slotInfo() : nullptr;
    // Whether the slot is a follower decides which of the two backgrounds is visible; whether it
    // is set decides between the filled and the empty sprite.
    const bool follower = slot && slot->isFollower(), set = slot && slot->isSet();
    if (bgUv != nullptr) {
        UtilComponent::SetActive(bgUv->object(), !follower);
        BattleIconArt::Show(bgUv, set ? "deck_icon" : "deck_icon_empty");
    }
    if (bgFollowerUv != nullptr) {
        UtilComponent::SetActive(bgFollowerUv->object(), follower);
        BattleIconArt::Show(bgFollowerUv, set ? "deck_friend_icon_bg" : "deck_friend_empty");
    }
    if (objGrayOut != nullptr) UtilComponent::SetActive(objGrayOut, CurrentHpOf(unit) < 1);
    // This becomes the resting place for OnForward, OnBackward and OnSkipBattle, so Init has to
    // run while the root stands there. During a step forward, the raised position would be
    // recorded instead.
    if (root != nullptr && root->rect() != nullptr) baseAnchoredPosition_ = root->rect()->anchoredPosition();
    // The old picture is dropped and the request number raised even when the new unit has no
    // character. Otherwise a late answer for the previous unit could put its picture into this
    // unit's cut-in.
    cutInTexture = {};
    ++standRequest_;
    const auto& chara = unit && unit->slotInfo() ? unit->slotInfo()->chara() : nullptr;
    if (chara) RequestStandPicture(chara->image_card_id());
}

// The cut-in's standing picture downloads in the background; a cut-in that
// starts before it arrives (or after it gave up) plays without it. Only the
// latest Init's answer is kept.
void BattleDeckPlayerDataView::RequestStandPicture(int32_t imageCardId) {
    const std::string file =
        GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, imageCardId);
    Handle<BattleDeckPlayerDataView> self(this);
    // The number is copied into the callback. If Init runs again while request 1 is loading,
    // standRequest_ is 2 when the first answer arrives, the two differ and the picture is ignored.
    const uint64_t request = standRequest_;
    auto access = ImageAccess::Create(
        file,
        [self, request](const std::shared_ptr<ImageAccess>&, const AssetRef<Texture2D>& texture) {
            BattleDeckPlayerDataView* v = self.Get();
            if (v != nullptr && v->standRequest_ == request) v->cutInTexture.stand = texture;
        },
        [file](const std::shared_ptr<Access>&) {
            // The file name is captured by value, so the message does not need the view to be
            // alive still.
            AppDebug::LogWarning(
                "[BattleDeckPlayerDataView] no standing picture " + file + "; the cut-in plays without it",
                AppDebug::LogType::Develop);
        });
    // An image queue set in the net services takes the request first; without one it goes to the
    // current access manager. With neither, the request is dropped with a log entry and the cut-in
    // has no picture.
    if (const auto& queue = NetServices::Get().imageQueue) queue(access);
    else if (AccessMonoManager* accessQueue = AccessMonoManager::Current())
        accessQueue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("[BattleDeckPlayerDataView] no request queue for " + file, AppDebug::LogType::Develop);
}

void BattleDeckPlayerDataView::SetAnimationSpeed(float speed) {
    BattleDeckSlotDataViewBase::SetAnimationSpeed(speed);
    // The gauge animates on its own, so it needs the speed separately from the base view.
    if (hpGauge != nullptr) hpGauge->SetAnimationSpeed(speed);
}

void BattleDeckPlayerDataView::OnSetDisplay(bool isImmediate) {
    BattleDeckSlotDataViewBase::OnSetDisplay(isImmediate);
    if (hpGauge != nullptr)
        hpGauge->Set(static_cast<float>(CurrentHpOf(deckSlotInfo())), static_cast<float>(MaxHp()), isImmediate);
    // The grey-out is switched both ways here, while OnDamage just turns it on. A unit that has hp
    // again gets its normal look back through this call.
    if (objGrayOut != nullptr) UtilComponent::SetActive(objGrayOut, CurrentHpOf(deckSlotInfo()) < 1);
}

void BattleDeckPlayerDataView::OnSkipBattle() {
    BattleKeepOnlyRoot(object());
    // The step must be stopped before the position is set, or the running tween would move the
    // root away again. It is killed without completing, since the next line gives the final place.
    if (moveTween_) moveTween_->Kill(false);
    if (root != nullptr && root->rect() != nullptr) root->rect()->SetAnchoredPosition(baseAnchoredPosition_);
}

// The goal is measured from the resting place and not from the current one, so repeated calls do
// not add up: with a base y of 10 the root goes to 70 each time. At play speed 2 the 0.2 seconds
// become 0.1.
void BattleDeckPlayerDataView::OnForward() {
    if (root == nullptr || root->rect() == nullptr) return;
    if (moveTween_) moveTween_->Kill(false);
    moveTween_ =
        Eased(Tweens::DoAnchorPosY(root->rect(), baseAnchoredPosition_.y + 60, GetDuration(0.2f)), Ease::InExpo);
}

void BattleDeckPlayerDataView::OnBackward() {
    if (root == nullptr || root->rect() == nullptr) return;
    // A step still under way stops where it is, and the return starts from there without a jump.
    if (moveTween_) moveTween_->Kill(false);
    moveTween_ = Eased(Tweens::DoAnchorPosY(root->rect(), baseAnchoredPosition_.y, GetDuration(0.3f)), Ease::OutExpo);
}

// With a detail the effect sets duration, strength and vibrato; a null detail uses the fixed
// damage shake. The damage flash plays in both cases.
void BattleDeckPlayerDataView::OnHitShake(const ShakeDetail* detail) {
    if (detail != nullptr)
        shakes_.OverrideAttackShakeTarget(object()->transform(), detail->Duration, static_cast<float>(detail->Strength),
                                          detail->Vibrato);
    else shakes_.DamageShakeTarget(object()->transform(), 1);
    ReceiveDamageEffect();
}

void BattleDeckPlayerDataView::ReceiveDamageEffect() {
    if (imgIconDamage == nullptr) return;
    // A new hit stops the old flash without completing it, and the fade-in below goes on from the
    // opacity reached so far.
    if (receiveDamageEffectSequence_) receiveDamageEffectSequence_->Kill(false);
    UtilComponent::SetActive(imgIconDamage->object(), true);
    Handle<BattleDeckPlayerDataView> self(this);
    auto seq = Tweens::CreateSequence();
    // The rise and fall take 0.1 and 0.4 seconds at speed 1, half a second in all, or a quarter of
    // a second at speed 2.
    seq->Append(Eased(Tweens::DoFade(static_cast<ITweenColor*>(imgIconDamage), 0.4f, GetDuration(0.1f)), Ease::InSine));
    seq->Append(
        Eased(Tweens::DoFade(static_cast<ITweenColor*>(imgIconDamage), 0.0f, GetDuration(0.4f)), Ease::InCubic));
    // Once faded out, the icon is switched off and the finished sequence is released. The view and
    // its icon are checked again because both may have changed while the flash ran.
    seq->AppendCallback([self] {
        if (auto* v = self.Get()) {
            if (v->imgIconDamage != nullptr) UtilComponent::SetActive(v->imgIconDamage->object(), false);
            v->receiveDamageEffectSequence_.reset();
        }
    });
    receiveDamageEffectSequence_ = seq;
}

void BattleDeckPlayerDataView::OnQuestResult(const CharaTrustResponseData& resultData,
                                             std::function<void()> onComplete) {
    // Without the trust display there is nothing to wait for, so the completion is called at once;
    // a caller that waits for it would otherwise never go on.
    if (resultCharaTrust == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    // From here the trust display owns the completion callback.
    resultCharaTrust->Init(resultData, std::move(onComplete));
}

void BattleDeckPlayerDataView::OnDamage(BattleUtility::SOURCE_TYPE sourceType, int32_t value) {
    const auto& unit = deckSlotInfo();
    // The gauge moves to the unit's present hp; value is used just for the number text, so the two
    // agree only if the hp was lowered first.
    if (hpGauge != nullptr) hpGauge->Set(static_cast<float>(CurrentHpOf(unit)), static_cast<float>(MaxHp()), false);
    // In a battle the shakes come from the effect's shake events instead.
    if (sourceType == BattleUtility::SOURCE_TYPE::QUEST_GIMMICK) {
        shakes_.AttackShakeTarget(object()->transform(), 1);
        ReceiveDamageEffect();
    }
    LoadValueText(valueTextEffectParent, value, animationSpeed(), true);
    if (screenEffect() != nullptr) screenEffect()->ShakeScreen(0.5f, true);
    // The rest is for a unit whose hp has run out.
    if (CurrentHpOf(unit) > 0) return;
    if (objGrayOut != nullptr) UtilComponent::SetActive(objGrayOut, true);
    if (statusEffect != nullptr) statusEffect->Stop();
    // The defeat sound belongs to battles; a unit brought down by a quest gimmick gets the
    // grey-out without it.
    if (sourceType == BattleUtility::SOURCE_TYPE::BATTLE) PlaySe("se_main_0154");
}

void BattleDeckPlayerDataView::OnReceivePassiveSkill(const BattleSkillInfo& skillInfo, BattleEffect* /*effect*/) {
    // Debuffs show no banner.
    if (!BattleUtility::IsPassiveSkillBuff(skillInfo) || !skillInfo.mstSkill) return;
    const auto& sprites = BattleUtility::PASSIVE_EFFECT_SPRITE_NAME_DIC();
    // The sprite is looked up by skill type. A buff type without a row in that table shows no
    // banner.
    auto sprite = sprites.find(skillInfo.mstSkill->skill_type);
    if (sprite == sprites.end()) return;
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    // The banner is created directly under the view, beside the root, so skipping the battle
    // removes it along with the other additions.
    auto* banner = engine->templates().Instantiate<Performances::BattleSupportBuffPerformer>(
        Performances::BattleSupportBuffPerformer::PREFAB_PATH, object());
    if (banner == nullptr) return;
    banner->Initialize(sprite->second);
    banner->SetSpeed(animationSpeed());
}

// A recovery updates the gauge, plays a glow and shows the healed amount. It leaves the grey-out
// as it is.
void BattleDeckPlayerDataView::OnRecovery(BattleUtility::SOURCE_TYPE /*sourceType*/, int32_t value) {
    if (hpGauge != nullptr)
        hpGauge->Set(static_cast<float>(CurrentHpOf(deckSlotInfo())), static_cast<float>(MaxHp()), false);
    auto* glow =
        PrefabBehaviour::Load<Performances::ParticleManager>(std::string(RECOVERY_EFFECT_PATH), object(), true);
    // The glow is watched only if its template loaded with a particle system, since the signal
    // comes from there.
    if (glow != nullptr && glow->particle.Get() != nullptr) {
        Handle<SceneObject> made(glow->object());
        // The first signal removes the glow. No tie to the view is needed, because the callback
        // touches nothing but the handle, which is empty if a skip has already destroyed the
        // object.
        glow->PlayParticleAsObservable().Take(1).Subscribe([made](const Unit&) {
            if (auto* o = made.Get()) o->Destroy();
        });
    }
    LoadValueText(valueTextEffectParent, value, animationSpeed(), false);
}

// Used for normal attacks. This table and the next two share the same seven weapon kinds; a new
// kind needs a row in all three, because an attack without a row starts no effect.
const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& BattleDeckPlayerDataView::NORMAL_ATTACK_EFFECTS() {
    using W = DEFINE_APP::CARD_WEAPON_EFFECT;
    static const std::map<W, std::string> table = {
        {W::SLASH, "BattleAttackSlashPerformer"},      {W::POKE, "BattleAttackPokePerformer"},
        {W::HIT, "BattleAttackHitPerformer"},          {W::GUN, "BattleAttackGunPerformer"},
        {W::GUN_SHOT, "BattleAttackGunShotPerformer"}, {W::GUN_MACHINE, "BattleAttackGunMachinePerformer"},
        {W::MUSIC, "BattleAttackMusicPerformer"}};
    return table;
}

// Used for active skills that do not target the whole side.
const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& BattleDeckPlayerDataView::STRONG_ATTACK_EFFECTS() {
    using W = DEFINE_APP::CARD_WEAPON_EFFECT;
    static const std::map<W, std::string> table = {
        {W::SLASH, "BattleStrongAttackSlashPerformer"},      {W::POKE, "BattleStrongAttackPokePerformer"},
        {W::HIT, "BattleStrongAttackHitPerformer"},          {W::GUN, "BattleStrongAttackGunPerformer"},
        {W::GUN_SHOT, "BattleStrongAttackGunShotPerformer"}, {W::GUN_MACHINE, "BattleStrongAttackGunMachinePerformer"},
        {W::MUSIC, "BattleStrongAttackMusicPerformer"}};
    return table;
}

// Used for active skills whose master row targets all.
const std::map<DEFINE_APP::CARD_WEAPON_EFFECT, std::string>& BattleDeckPlayerDataView::WHOLE_ATTACK_EFFECTS() {
    using W = DEFINE_APP::CARD_WEAPON_EFFECT;
    static const std::map<W, std::string> table = {
        {W::SLASH, "BattleWholeAttackSlashPerformer"},      {W::POKE, "BattleWholeAttackPokePerformer"},
        {W::HIT, "BattleWholeAttackHitPerformer"},          {W::GUN, "BattleWholeAttackGunPerformer"},
        {W::GUN_SHOT, "BattleWholeAttackGunShotPerformer"}, {W::GUN_MACHINE, "BattleWholeAttackGunMachinePerformer"},
        {W::MUSIC, "BattleWholeAttackMusicPerformer"}};
    return table;
}

// Index 0 and below, including -1, mean the main card; 1 and above mean the sub card. Callers must
// allow for a null card.
std::shared_ptr<UserCardData> BattleDeckPlayerDataView::SkillCard(int32_t skillIndex) const {
    const auto& unit = deckSlotInfo();
    if (!unit || !unit->slotInfo()) return nullptr;
    return skillIndex < 1 ? unit->slotInfo()->main() : unit->slotInfo()->sub();
}

std::optional<Observable<Unit>> BattleDeckPlayerDataView::OnBeforeActiveSkill(int32_t skillIndex, bool isSkipCutIn) {
    // The cut-in is placed on the screen effect layer, so without a handler or a layer there is
    // none, and the skill goes on as if it had been skipped.
    if (isSkipCutIn || screenEffect() == nullptr || screenEffect()->parent() == nullptr) return std::nullopt;
    auto card = SkillCard(skillIndex);
    Engine* engine = Engine::current();
    if (engine == nullptr) return std::nullopt;
    auto* cutIn = engine->templates().Instantiate<Performances::BattleSkillCutinPerformer>(
        Performances::BattleSkillCutinPerformer::PREFAB_PATH, screenEffect()->parent());
    if (cutIn == nullptr) return std::nullopt;
    // The card may be null here; HueOf then gives white.
    Observable<Unit> signal = cutIn->Initialize(cutInTexture.stand, card, HueOf(card), animationSpeed());
    // The cut-in stays a second after its end so its last frame is seen.
    Handle<SceneObject> made(cutIn->object());
    // Ending the subscription with the cut-in covers the case where the screen layer is cleared
    // before the cut-in has finished.
    signal.Take(1).TakeUntilDestroy(cutIn).Subscribe([made](const Unit&) {
        // This extra second is not divided by the play speed.
        Tweens::DelayedCall(
            1.0f,
            [made] {
                if (auto* o = made.Get()) o->Destroy();
            },
            true);
    });
    // The caller gets the end signal itself, so the skill goes on when the animation ends and does
    // not wait for the object to be removed.
    return signal;
}

BattleEffect* BattleDeckPlayerDataView::OnAttack(SceneObject* target) {
    // Normal attacks take weapon and colour from the main card. Without a master row there is no
    // weapon kind to look up, so no effect starts.
    auto card = SkillCard(0);
    auto mst = card ? card->mstCard() : nullptr;
    if (!mst) return nullptr;
    auto it = NORMAL_ATTACK_EFFECTS().find(mst->weapon_effect);
    if (it == NORMAL_ATTACK_EFFECTS().end()) return nullptr;
    return StartEffect(it->second, target, HueOf(card), animationSpeed(), this);
}

BattleEffect* BattleDeckPlayerDataView::OnActiveSkill(int32_t skillIndex, const BattleSkillInfo& skillInfo,
                                                      SceneObject* target) {
    // A skill without a master row counts as single-target.
    const bool all = skillInfo.mstSkill && skillInfo.mstSkill->isTargetAll();
    if (BattleUtility::IsActiveSkillRecovery(skillInfo)) {
        // Shown as it is and left on the effect layer, which the screen
        // clears; the healing itself is applied at once.
        SceneObject* layer = screenEffect() != nullptr ? screenEffect()->parent() : nullptr;
        if (layer != nullptr)
            PrefabBehaviour::Load<PrefabBehaviour>(std::string(all ? WHOLE_RECOVERY_PATH : STRONG_RECOVERY_PATH), layer,
                                                   true);
        // With no effect returned, the targets of a recovery have no shake events to follow.
        return nullptr;
    }
    auto card = SkillCard(skillIndex);
    auto mst = card ? card->mstCard() : nullptr;
    if (!mst) return nullptr;
    // The target range picks the table and the card's weapon kind picks the row, so the same card
    // can look different in a single-target and a whole-side skill.
    const auto& table = all ? WHOLE_ATTACK_EFFECTS() : STRONG_ATTACK_EFFECTS();
    auto it = table.find(mst->weapon_effect);
    if (it == table.end()) return nullptr;
    BattleEffect* effect = StartEffect(it->second, target, HueOf(card), animationSpeed(), this);
    // For a whole-side attack the effect's shake events also move the screen. This is separate
    // from the subscriptions made by the targets, which shake their own views.
    if (effect != nullptr && all && screenEffect() != nullptr) {
        Handle<BattleDeckPlayerDataView> self(this);
        effect->OnShake().TakeUntilDestroy(this).Subscribe([self](const ShakeDetail& d) {
            // The handler is read again at each event, because it can be replaced or cleared while
            // the effect is still running.
            if (auto* v = self.Get(); v && v->screenEffect())
                v->screenEffect()->ShakeScreen(d.Duration, d.Strength, d.Vibrato, d.Delay, false);
        });
    }
    return effect;
}

// Shaking starts with the effect's events and not with this call, so the view moves at the moments
// the effect sets.
void BattleDeckPlayerDataView::OnReceiveAttack(BattleEffect* effect) { ShakeOnEvents(this, effect); }

// A skill hit reacts just like a normal attack; the skill itself makes no difference here.
void BattleDeckPlayerDataView::OnReceiveActiveSkill(const BattleSkillInfo& /*skillInfo*/, BattleEffect* effect) {
    OnReceiveAttack(effect);
}

// ---- enemy ----------------------------------------------------------------

int32_t BattleDeckQuestEnemyDataView::MaxHp() const { return MaxHpOf(deckSlotInfo()); }

void BattleDeckQuestEnemyDataView::Init(std::shared_ptr<BattleDeckSlotInfo> info,
                                        std::optional<BattleDeckSlotDataViewOption> option) {
    // As in the player view, the unit is moved into the base first and read back from there.
    BattleDeckSlotDataViewBase::Init(std::move(info), option);
    const auto& unit = deckSlotInfo();
    if (option && scaler != nullptr) {
        // The option multiplies the scale already on the scaler: 1.2 with an option of 0.5 gives
        // 0.6. Init therefore expects the scaler at its template scale.
        Vector3 s = scaler->transform()->localScale();
        scaler->transform()->SetLocalScale({s.x * option->scale, s.y * option->scale, s.z * option->scale});
    }
    if (option && imageRoot != nullptr && imageRoot->rect() != nullptr)
        imageRoot->rect()->SetAnchoredPosition(option->enemyImageOffset);
    // Without a file, or when the download fails, the picture stays empty
    // rather than a blank plate.
    if (imageView != nullptr)
        imageView->LoadImageNameOrHide(unit && unit->mstQuestEnemy() ? unit->mstQuestEnemy()->image_path
                                                                     : std::string());
    if (hpGauge != nullptr) hpGauge->Init(CurrentHpOf(unit), MaxHp());
    if (txtName != nullptr && unit) txtName->SetText(unit->contentName());
    ShowAttributeIcon(attributeIconUv, unit);
    // Has to come after the option is applied. Recorded earlier, the base would lack the option's
    // factor, and the first step back would resize the enemy.
    if (scaler != nullptr) baseScale_ = scaler->transform()->localScale();
    // The image view's own texture takes precedence over the one set on the template, so the flash
    // and the defeat act on the picture that is really shown.
    if (imageView != nullptr && imageView->targetTexture.Get() != nullptr)
        targetTexture = imageView->targetTexture.Get();
    // The defeat greys and burns this picture only: its material is a copy.
    materialInstance_ = {};
    if (targetTexture != nullptr && targetTexture->material()) {
        // Changes to a shared material would show on every picture that uses it, so the copy must
        // be assigned before its properties are written.
        materialInstance_ = targetTexture->material().Get()->Clone();
        targetTexture->SetMaterial(materialInstance_);
    }
    // Both values are reset because the source may not be fresh: on a second Init it is the
    // earlier copy, which a defeat can have left at 1.
    if (Material* m = materialInstance_.Get()) {
        m->SetFloat(GRAY_SCALE_PROPERTY, 0);
        m->SetFloat(BURN_PROPERTY, 0);
    }
}

void BattleDeckQuestEnemyDataView::SetAnimationSpeed(float speed) {
    BattleDeckSlotDataViewBase::SetAnimationSpeed(speed);
    if (hpGauge != nullptr) hpGauge->SetAnimationSpeed(speed);
}

void BattleDeckQuestEnemyDataView::OnSetDisplay(bool isImmediate) {
    BattleDeckSlotDataViewBase::OnSetDisplay(isImmediate);
    // Unlike the player view there is no grey-out to switch here, just the gauge.
    if (hpGauge != nullptr)
        hpGauge->Set(static_cast<float>(CurrentHpOf(deckSlotInfo())), static_cast<float>(MaxHp()), isImmediate);
}

void BattleDeckQuestEnemyDataView::OnSkipBattle() {
    BattleKeepOnlyRoot(object());
    // The tween is stopped before the scale is set, for the same reason as in the player view: it
    // would otherwise overwrite the value.
    if (scaleTween_) scaleTween_->Kill(false);
    if (scaler != nullptr) scaler->transform()->SetLocalScale(baseScale_);
    // Jumps straight to the outcome: living enemies stay, while one at 0 hp disappears without the
    // defeat animation.
    UtilComponent::SetActive(object(), CurrentHpOf(deckSlotInfo()) > 0);
}

void BattleDeckQuestEnemyDataView::OnForward() {
    if (scaler == nullptr) return;
    if (scaleTween_) scaleTween_->Kill(false);
    scaleTween_ = Eased(Tweens::DoScale(scaler->transform(), baseScale_ * 1.1f, GetDuration(0.2f)), Ease::InExpo);
}

void BattleDeckQuestEnemyDataView::OnBackward() {
    if (scaler == nullptr) return;
    if (scaleTween_) scaleTween_->Kill(false);
    // Returns to the base scale from whatever size the stopped tween had reached.
    scaleTween_ = Eased(Tweens::DoScale(scaler->transform(), baseScale_, GetDuration(0.3f)), Ease::OutExpo);
}

// A hit without a detail uses the stronger attack shake, where the player view uses the damage
// shake.
void BattleDeckQuestEnemyDataView::OnHitShake(const ShakeDetail* detail) {
    if (detail != nullptr)
        shakes_.OverrideAttackShakeTarget(object()->transform(), detail->Duration, static_cast<float>(detail->Strength),
                                          detail->Vibrato);
    else shakes_.AttackShakeTarget(object()->transform(), 1);
    // The picture darkens with each shake event. Without a texture the flash does nothing and the
    // shake still plays.
    shakes_.BlackoutTarget(targetTexture);
}

// Enemies have their own weapon kinds, with fang and scratch beyond the player's seven, and so
// their own table.
const std::map<DEFINE_APP::ENEMY_WEAPON_EFFECT, std::string>& BattleDeckQuestEnemyDataView::ATTACK_EFFECTS() {
    using W = DEFINE_APP::ENEMY_WEAPON_EFFECT;
    static const std::map<W, std::string> table = {
        {W::SLASH, "BattleDamageSlashPerformer"},      {W::POKE, "BattleDamagePokePerformer"},
        {W::HIT, "BattleDamageHitPerformer"},          {W::GUN, "BattleDamageGunPerformer"},
        {W::GUN_SHOT, "BattleDamageGunShotPerformer"}, {W::GUN_MACHINE, "BattleDamageGunMachinePerformer"},
        {W::MUSIC, "BattleDamageMusicPerformer"},      {W::FANG, "BattleDamageFangPerformer"},
        {W::SCRATCH, "BattleDamageScratchPerformer"}};
    return table;
}

BattleEffect* BattleDeckQuestEnemyDataView::OnAttack(SceneObject* target) {
    const auto& unit = deckSlotInfo();
    // The weapon kind comes from the enemy's master row, so a unit without one attacks with no
    // effect.
    if (!unit || !unit->mstQuestEnemy()) return nullptr;
    auto it = ATTACK_EFFECTS().find(unit->mstQuestEnemy()->weapon_effect);
    if (it == ATTACK_EFFECTS().end()) return nullptr;
    // Enemies have no card colour: each attack draws one.
    return StartEffect(it->second, target, Performances::ColorDefine::RandomColor(), animationSpeed(), this);
}

void BattleDeckQuestEnemyDataView::OnReceiveAttack(BattleEffect* effect) { ShakeOnEvents(this, effect); }

void BattleDeckQuestEnemyDataView::OnReceiveActiveSkill(const BattleSkillInfo& /*skillInfo*/, BattleEffect* effect) {
    OnReceiveAttack(effect);
}

void BattleDeckQuestEnemyDataView::OnDamage(BattleUtility::SOURCE_TYPE /*sourceType*/, int32_t value) {
    if (hpGauge != nullptr)
        hpGauge->Set(static_cast<float>(CurrentHpOf(deckSlotInfo())), static_cast<float>(MaxHp()), false);
    LoadValueText(valueTextEffectParent, value, animationSpeed(), true);
    // The hp left after the hit picks the branch: an enemy still standing plays the hit sound, one
    // at 0 or below starts the defeat.
    if (CurrentHpOf(deckSlotInfo()) > 0) {
        PlaySe("se_main_0281");
        return;
    }
    Defeat();
}

// Runs as a chain: wait 0.5 seconds, fade the canvas group for 0.5, turn grey for 1, burn for 1.
// That is 3 seconds at speed 1 and 1.5 at speed 2. The steps capture one another by value, because
// this method has returned long before they run.
void BattleDeckQuestEnemyDataView::Defeat() {
    Handle<BattleDeckQuestEnemyDataView> self(this);
    // The material copy is written only while this view (which holds it) lives.
    auto write = [self](const char* property) {
        return [self, property](float v) {
            if (auto* e = self.Get(); e && e->materialInstance_.Get())
                e->materialInstance_.Get()->SetFloat(property, v);
        };
    };
    auto burn = [self, write] {
        // The last step of the chain. Its length, like that of the other steps, is worked out when
        // it starts, so a speed change during the defeat applies from the next step on.
        if (auto* e = self.Get()) Tweens::Float(0, 1, e->GetDuration(1.0f), write(BURN_PROPERTY));
    };
    auto grey = [self, write, burn] {
        auto* e = self.Get();
        if (e == nullptr) return;
        // The defeat sound starts with the greying, after the wait and the fade, and not with the
        // final hit.
        PlaySe("se_main_0282");
        Tweens::Float(0, 1, e->GetDuration(1.0f), write(GRAY_SCALE_PROPERTY))->OnComplete(burn);
    };
    Tweens::DelayedCall(
        GetDuration(0.5f),
        [self, grey] {
            auto* e = self.Get();
            if (e == nullptr) return;
            // Without a canvas group there is nothing to fade, so the greying follows the wait
            // directly and the chain is half a second shorter.
            if (e->canvasGroup == nullptr) {
                grey();
                return;
            }
            Eased(Tweens::DoFade(static_cast<ITweenAlpha*>(e->canvasGroup), 0, e->GetDuration(0.5f)), Ease::InSine)
                ->OnComplete(grey);
        },
        true);
}

// An enemy's recovery shows in the gauge and the number alone, without the glow of the player
// view.
void BattleDeckQuestEnemyDataView::OnRecovery(BattleUtility::SOURCE_TYPE /*sourceType*/, int32_t value) {
    if (hpGauge != nullptr)
        hpGauge->Set(static_cast<float>(CurrentHpOf(deckSlotInfo())), static_cast<float>(MaxHp()), false);
    LoadValueText(valueTextEffectParent, value, animationSpeed(), false);
}
