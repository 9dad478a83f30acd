#pragma once
// The view of one battle unit, as the deck and the replay drive it. This base
// binds the unit, keeps the play speed, the screen-effect owner, the tap
// handlers and the balloon, and reacts to nothing else: the player and enemy
// views derive from it and animate.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/sim/BattleUtility.h"
#include "battle/view/BattleDeckSlotDataViewOptionComponent.h"
#include "engine/reactive/Observable.h"
#include "ui/list/BaseDataView.h"

class BattleDeckSlotInfo;
class BattleDeckSlotBalloon;
class BattleEffect;
class BattleStatusEffectComponent;
class BattleSkillInfo;
class SceneObject;
class IBattleScreenEffectHandler;
class ButtonComponent;
class LongTapContents;

class BattleDeckSlotDataViewBase : public BaseDataView {
public:
    using SlotAction = std::function<void(const std::shared_ptr<BattleDeckSlotInfo>&)>;

    // Binds the unit: speed 1, the tap areas off, the balloon prepared. The
    // option matters to enemy views only.
    virtual void Init(std::shared_ptr<BattleDeckSlotInfo> battleDeckSlotInfo,
                      std::optional<BattleDeckSlotDataViewOption> option);
    virtual void SetAnimationSpeed(float speed);
    // Redraws from the unit (immediately or animated).
    virtual void OnSetDisplay(bool isImmediate);
    virtual void OnSkipBattle() {}
    virtual void OnForward() {}
    virtual void OnBackward() {}
    // The cut-in before an active skill: its end signal, or none when no
    // cut-in plays (the skill then goes on at once).
    virtual std::optional<Observable<Unit>> OnBeforeActiveSkill(int32_t /*skillIndex*/, bool /*isSkipCutIn*/) {
        return std::nullopt;
    }
    // Start the unit's effect on the target and return it, or none.
    virtual BattleEffect* OnAttack(SceneObject* /*target*/) { return nullptr; }
    virtual BattleEffect* OnPassiveSkill(int32_t /*skillIndex*/, const BattleSkillInfo& /*skillInfo*/,
                                         SceneObject* /*target*/) {
        return nullptr;
    }
    virtual BattleEffect* OnActiveSkill(int32_t /*skillIndex*/, const BattleSkillInfo& /*skillInfo*/,
                                        SceneObject* /*target*/) {
        return nullptr;
    }
    // On each target, with the effect that hits it (may be none).
    virtual void OnReceiveAttack(BattleEffect* /*effect*/) {}
    virtual void OnReceivePassiveSkill(const BattleSkillInfo& /*skillInfo*/, BattleEffect* /*effect*/) {}
    virtual void OnReceiveActiveSkill(const BattleSkillInfo& /*skillInfo*/, BattleEffect* /*effect*/) {}
    // After the unit's hp changed.
    virtual void OnDamage(BattleUtility::SOURCE_TYPE /*sourceType*/, int32_t /*value*/) {}
    virtual void OnRecovery(BattleUtility::SOURCE_TYPE /*sourceType*/, int32_t /*value*/) {}

    void SetScreenEffectHandler(IBattleScreenEffectHandler* handler) { screenEffect_ = handler; }
    // A tap (long tap) on the view calls the handler with the unit; an empty
    // handler switches the area off.
    virtual void SetTapEvent(SlotAction onTap);
    virtual void SetLongTapEvent(SlotAction onLongTap);
    float GetDuration(float duration) const { return duration / animationSpeed_; }

    const std::shared_ptr<BattleDeckSlotInfo>& deckSlotInfo() const { return deckSlotInfo_; }
    float animationSpeed() const { return animationSpeed_; }
    IBattleScreenEffectHandler* screenEffect() const { return screenEffect_; }
    BattleDeckSlotBalloon* balloon() const { return slotBalloon; }
    const SlotAction& onTap() const { return onTap_; }
    const SlotAction& onLongTap() const { return onLongTap_; }

    // Set on the view template; any may be absent.
    ButtonComponent* btnTap = nullptr;
    LongTapContents* btnLongTap = nullptr;
    BattleDeckSlotBalloon* slotBalloon = nullptr;
    BattleStatusEffectComponent* statusEffect = nullptr;

private:
    std::shared_ptr<BattleDeckSlotInfo> deckSlotInfo_;
    float animationSpeed_ = 1.0f;
    IBattleScreenEffectHandler* screenEffect_ = nullptr;
    SlotAction onTap_;
    SlotAction onLongTap_;
};
