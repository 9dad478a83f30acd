/*
 * Binds one battle unit to its view and passes the play speed, status display and taps on to the
 * optional parts of the template. The derived views call these methods first and then add their
 * own work.
 */
#include "battle/view/BattleDeckSlotDataViewBase.h"

#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleStatusEffectComponent.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

void BattleDeckSlotDataViewBase::Init(std::shared_ptr<BattleDeckSlotInfo> battleDeckSlotInfo,
                                      std::optional<BattleDeckSlotDataViewOption> /*option*/) {
    deckSlotInfo_ = std::move(battleDeckSlotInfo);
    // This call is virtual, so a derived view's override runs during Init and sets its own parts,
    // such as the hp gauge, to speed 1 too.
    SetAnimationSpeed(1.0f);
    if (btnTap != nullptr) btnTap->SetEnabled(false);
    if (btnLongTap != nullptr) btnLongTap->SetEnabled(false);
    if (slotBalloon != nullptr) slotBalloon->Prepare(deckSlotInfo_);
}

void BattleDeckSlotDataViewBase::SetAnimationSpeed(float speed) {
    animationSpeed_ = speed;
    if (statusEffect != nullptr) statusEffect->SetAnimationSpeed(speed);
}

void BattleDeckSlotDataViewBase::OnSetDisplay(bool /*isImmediate*/) {
    if (statusEffect != nullptr) statusEffect->Set(deckSlotInfo_);
}

// The handler is stored even without a button. The button callback reads the handler and the unit
// when the tap comes, so a later Init or handler change takes effect without binding again.
void BattleDeckSlotDataViewBase::SetTapEvent(SlotAction onTap) {
    onTap_ = std::move(onTap);
    if (btnTap == nullptr) return;
    btnTap->SetEnabled(static_cast<bool>(onTap_));
    if (!onTap_) return;
    InitBtn(btnTap, [](BaseDataView* view) {
        auto* self = static_cast<BattleDeckSlotDataViewBase*>(view);
        if (self->onTap_) self->onTap_(self->deckSlotInfo_);
    });
}

// Works as SetTapEvent does, with its own handler and area, so either can be on without the other.
void BattleDeckSlotDataViewBase::SetLongTapEvent(SlotAction onLongTap) {
    onLongTap_ = std::move(onLongTap);
    if (btnLongTap == nullptr) return;
    btnLongTap->SetEnabled(static_cast<bool>(onLongTap_));
    if (!onLongTap_) return;
    InitBtn(btnLongTap, [](BaseDataView* view) {
        auto* self = static_cast<BattleDeckSlotDataViewBase*>(view);
        if (self->onLongTap_) self->onLongTap_(self->deckSlotInfo_);
    });
}
