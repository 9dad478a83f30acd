#pragma once
// What the quest selection's views share beyond the card kit's helpers: the
// server clock, safe picture loads and a few lookups of the masters and the
// player's holdings.

#include <functional>
#include <memory>
#include <string>

#include "base/text/DateTime.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalDisplayOption.h"

class GameImageView;

namespace QuestSelectKit {

// The server-corrected time.
DateTime Now();
// Loads a picture name only when it is a strict relative name (logged and
// skipped otherwise); the callback gets whether it loaded.
void LoadPicture(const Handle<GameImageView>& view, const std::string& path, std::function<void(bool)> done = {});
bool IsExtraEventQuest(int32_t questId);
// The items of a consume category the player holds, all ids together.
int32_t HeldOfCategory(DEFINE_APP::ITEM_CONSUME_CATEGORY category);
std::string AttributeName(DEFINE_APP::COMMON::ATTRIBUTE attr);
// A button of a modal option: its caption and sound; the action runs after
// the modal has closed when `hide` is set.
void SetModalButton(const std::shared_ptr<ModalDisplayOption>& option, BTN_TYPE type, const std::string& caption,
                    DEFINE_APP::SE_ID se, std::function<void()> action, bool hide);
// Shows a modal on the scene's stack.
void ShowModal(const std::shared_ptr<ModalDisplayOption>& option);

}  // namespace QuestSelectKit
