#pragma once
// Small helpers the quest selection's views share: showing and filling
// parts that may be absent, colours of the quest tables, the server clock,
// safe picture loads and a few lookups of the player's holdings.

#include <functional>
#include <string>

#include "base/text/DateTime.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefineTypes.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

class ButtonComponent;
class GameImageView;
class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;

namespace QuestSelectKit {

void Show(const Handle<SceneObject>& o, bool shown);
using CardViewKit::SetText;  // a missing part is skipped
void Enable(ButtonComponent* b, bool enabled);
Color ToColor(const define_types::Color& c);
// The server-corrected time.
DateTime Now();
// Loads a picture name only when it is a strict relative name (logged and
// skipped otherwise); the callback gets whether it loaded.
void LoadPicture(const Handle<GameImageView>& view, const std::string& path, std::function<void(bool)> done = {});
bool IsExtraEventQuest(int32_t questId);
// The items of a consume category the player holds, all ids together.
int32_t HeldOfCategory(DEFINE_APP::ITEM_CONSUME_CATEGORY category);
std::string AttributeName(DEFINE_APP::COMMON::ATTRIBUTE attr);
using CardViewKit::ItemIcon;  // an item icon of `size` centred at (x, y)
// A flat button with a white caption.
ButtonComponent* PushButton(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                            const std::string& caption, Color color, int fontSize = 22);
using CardViewKit::RegisterOnce;

}  // namespace QuestSelectKit
