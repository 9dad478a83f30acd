/*
 * Turns a slot's request for a card, chara or card-detail choice into a modal option and hands it
 * to the scene to show. The three openers build their own kind of option and meet in OpenModal.
 * Nothing is returned to the caller: for the two choices the answer comes later through the
 * onSelect given to the option.
 */
#include "teams/deck/DeckEditChoices.h"

#include "cards/CardDetailPanel.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "teams/DeckEditInfo.h"
#include "teams/deck/DeckEditCardSelect.h"
#include "teams/deck/DeckEditCharaSelect.h"

namespace DeckEditChoices {

void OpenCardChoice(int32_t charaId, int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, int32_t eventId,
                    bool isEventEffect, std::function<void(int32_t)> onSelect) {
    // Both branches move the same two arguments, which works because the conditional operator
    // evaluates one branch and leaves the other untouched.
    auto option = charaId > 0 ? DeckEditCardSelectDisplayOption::Make(charaId, editSlotNo, std::move(deckEditInfo),
                                                                      std::move(onSelect), eventId, isEventEffect)
                              : DeckEditCardSelectDisplayOption::Make(editSlotNo, std::move(deckEditInfo),
                                                                      std::move(onSelect), eventId, isEventEffect);
    OpenModal(option);
}

void OpenCharaChoice(int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo,
                     std::function<void(int32_t)> onSelect) {
    auto option = DeckEditCharaSelectModalDisplayOption::Make(editSlotNo, std::move(deckEditInfo), std::move(onSelect));
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    // Runs after CANCEL is placed, so that button is linked to the option as well.
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    OpenModal(option);
}

void OpenCardDetail(int32_t cardId) {
    auto option = CardDetailModalDisplayOption::Make(cardId);
    option->SetValue(ModalController::kTitleKey, std::string("フォトメモ詳細"));
    OpenModal(option);
}

void OpenModal(std::shared_ptr<ModalDisplayOption> option) {
    // Without a scene manager the option is dropped and nothing is shown.
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

}  // namespace DeckEditChoices
