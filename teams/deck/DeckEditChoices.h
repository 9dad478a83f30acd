#pragma once
// The choices a slot view opens: a card for the main or sub place, a chara,
// and a card's detail. Each hands its answer to the callback (0 takes the
// slot's card or chara off).

#include <cstdint>
#include <functional>
#include <memory>

class DeckEditInfo;
class ModalDisplayOption;

namespace DeckEditChoices {

// charaId ≥ 1: a main card of that chara; 0: a sub card of any chara.
void OpenCardChoice(int32_t charaId, int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, int32_t eventId,
                    bool isEventEffect, std::function<void(int32_t)> onSelect);
void OpenCharaChoice(int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo,
                     std::function<void(int32_t)> onSelect);
void OpenCardDetail(int32_t cardId);
// Shows the modal over the scene.
void OpenModal(std::shared_ptr<ModalDisplayOption> option);

}  // namespace DeckEditChoices
