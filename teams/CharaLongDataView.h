#pragma once
// A tall entry of one character for horizontal rows (the tutorial's
// favourite row and the character lists): the character's picture over its
// name, tapped as a whole. Its least form: picture, name, tap and the new
// mark.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"

class Button;
class GameImageView;
class SceneObject;
class TemplateRegistry;
class Text;

class CharaLongDataView : public ContentsBehaviour {
public:
    static constexpr float kWidth = 150;
    static constexpr float kHeight = 300;

    // Shows the character; `onTap` gets this view.
    void Init(int32_t charaId, std::function<void(CharaLongDataView&)> onTap, bool isNew);
    int32_t charaId() const { return charaId_; }

    Handle<GameImageView> picture;
    Handle<Text> txtName;
    Handle<SceneObject> objNew;
    Handle<Button> button;

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    int32_t charaId_ = 0;
};
