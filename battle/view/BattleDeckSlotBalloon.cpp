/*
 * Shows a unit's speech balloon and hides it again after a delay. A voice line looked up for the
 * player's character ends in the same text call as a plain text, which first moves the balloon to
 * suit the unit's slot and then lets the base show it and time the hide.
 */
#include "battle/view/BattleDeckSlotBalloon.h"

#include "battle/sim/BattleDeckSlotInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/core/UtilComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"
#include "model/user/DeckSlotInfo.h"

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

// Killing the earlier tween keeps its shorter remaining time from cutting the new text off. The
// callback goes through a handle because the balloon may be destroyed before the delay ends.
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

void BattleDeckPlayerBalloon::SetSerifText(const std::string& serif, float duration) {
    const auto& unit = slotInfo();
    // Slot ids start at 1. Slot 2 gives index 1 and x 45, so the arrow faces 1 and the balloon's
    // own x is 0; slot 5 gives x -45, arrow -1 and own x 10. Without a unit, or with a slot past
    // the list, the index fails the range test and the text appears where the balloon already
    // stands.
    const int32_t index = unit ? unit->slotId() - 1 : -1;
    if (index >= 0 && index < static_cast<int32_t>(balloonPositions.size())) {
        const float x = balloonPositions[static_cast<size_t>(index)];
        if (balloonRoot != nullptr) {
            Vector3 p = balloonRoot->transform()->localPosition();
            balloonRoot->transform()->SetLocalPosition({x, p.y, p.z});
        }
        if (balloonArrow != nullptr) {
            Vector3 s = balloonArrow->transform()->localScale();
            balloonArrow->transform()->SetLocalScale({x >= 0 ? 1.0f : -1.0f, s.y, s.z});
        }
        Vector3 own = object()->transform()->localPosition();
        object()->transform()->SetLocalPosition({x >= 0 ? 0.0f : 10.0f, own.y, own.z});
    }
    BattleDeckSlotBalloon::SetSerifText(serif, duration);
}

void BattleDeckPlayerBalloon::SetSerifId(const std::string& voiceId, float duration) {
    const auto& unit = slotInfo();
    if (!unit || !unit->slotInfo()) return;
    auto table = MasterTables::instance().charaVoice();
    const auto* voices = table ? table->Find(unit->slotInfo()->charaId()) : nullptr;
    const auto* row = voices != nullptr ? voices->Find(voiceId) : nullptr;
    // Find answers a pointer to a stored pointer, so both levels are tested.
    if (row == nullptr || !*row) return;
    // Sound and words are independent: a row with only a cue plays without opening the balloon,
    // and one with only words shows them silently.
    if (!(*row)->cue_name.empty()) FrameServices::Get().audio->PlayVoice((*row)->cue_name);
    if (!(*row)->voice_words.empty()) SetSerifText((*row)->voice_words, duration);
}
