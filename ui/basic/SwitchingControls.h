#pragma once
// Controls built around the button: one that cycles through faces
// (SwitchingButtonComponent) and one that slides open and closed
// (SlideButtonComponent).
//
// The atlas image is reached through ISpriteFace, the least the controls
// need of it (show a sprite by name); the atlas image component implements
// it once it exists.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class RectLayout;

class ISpriteFace {
public:
    virtual ~ISpriteFace() = default;
    virtual void ChangeSprite(const std::string& spriteName) = 0;
};

class SwitchingButtonComponent : public ContentsBehaviour {
public:
    struct SpriteInfo {
        std::string spriteName;
        std::string clickArgs;  // handed to the callback when this face is left
    };

    int32_t currentIndex = 0;
    Handle<ButtonComponent> btnSwitch;
    ISpriteFace* spriteAtlasUv = nullptr;
    std::vector<SpriteInfo> spriteInfos;
    std::function<void(int32_t, const std::string&)> callback;

    void Init(int32_t startIndex, std::function<void(int32_t, const std::string&)> cb);
    void NextIndex();
    void SetEnabled(bool enabled);

private:
    void ShowFace();
};

class SlideButtonComponent : public PrefabBehaviour {
public:
    Handle<ButtonComponent> Btn;
    Vector2 openPosition{0, 0};
    Vector2 closePosition{0, 0};
    Ease easeOpen = Ease::InSine;
    Ease easeClose = Ease::OutSine;
    bool isCloseAndDisable = true;
    Handle<RectLayout> rectTransform;

    void Open(float time, std::function<void()> cb) { Slide(true, time, std::move(cb)); }
    void Close(float time, std::function<void()> cb) { Slide(false, time, std::move(cb)); }

private:
    void Slide(bool open, float time, std::function<void()> cb);
};
