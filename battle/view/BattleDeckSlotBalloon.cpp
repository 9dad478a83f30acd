#include "battle/view/BattleDeckSlotBalloon.h"

#include "battle/sim/BattleDeckSlotInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"

void BattleDeckSlotBalloon::Prepare(std::shared_ptr<BattleDeckSlotInfo> slotInfo) {
    slotInfo_ = std::move(slotInfo);
    Hide();
}

void BattleDeckSlotBalloon::SetSerifText(const std::string& serif, float duration) {
    if (txtSerif != nullptr) txtSerif->SetText(serif);
    UtilComponent::SetActive(object(), true);
    if (duration > 0) ScheduleHide(duration);
}

void BattleDeckSlotBalloon::SetSerifId(const std::string& /*voiceId*/, float /*duration*/) {}

void BattleDeckSlotBalloon::ScheduleHide(float duration) {
    if (delayTween_) delayTween_->Kill(false);
    Handle<BattleDeckSlotBalloon> self(this);
    delayTween_ = Tweens::DelayedCall(
        duration,
        [self] {
            if (BattleDeckSlotBalloon* b = self.Get()) b->Hide();
        },
        true);
}

void BattleDeckSlotBalloon::Hide() {
    delayTween_.reset();
    UtilComponent::SetActive(object(), false);
}
