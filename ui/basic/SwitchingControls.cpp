#include "ui/basic/SwitchingControls.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/basic/ButtonComponent.h"

void SwitchingButtonComponent::Init(int32_t startIndex, std::function<void(int32_t, const std::string&)> cb) {
    callback = std::move(cb);
    const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(spriteInfos.size()) - 1);
    currentIndex = std::clamp(startIndex, 0, last);
    ShowFace();
    if (ButtonComponent* b = btnSwitch.Get()) {
        Handle<SwitchingButtonComponent> self(this);
        b->BtnInit([self] {
            if (auto* s = self.Get()) s->NextIndex();
        });
    }
}

void SwitchingButtonComponent::NextIndex() {
    if (spriteInfos.empty()) return;
    const std::string args = spriteInfos[static_cast<size_t>(currentIndex)].clickArgs;
    currentIndex = (currentIndex + 1) % static_cast<int32_t>(spriteInfos.size());
    ShowFace();
    if (auto cb = callback) cb(currentIndex, args);
}

void SwitchingButtonComponent::SetEnabled(bool enabled) {
    if (ButtonComponent* b = btnSwitch.Get()) b->SetEnabled(enabled);
}

void SwitchingButtonComponent::ShowFace() {
    if (!spriteAtlasUv || spriteInfos.empty()) return;
    spriteAtlasUv->ChangeSprite(spriteInfos[static_cast<size_t>(currentIndex)].spriteName);
}

void SlideButtonComponent::Slide(bool open, float time, std::function<void()> cb) {
    const Vector2 from = open ? closePosition : openPosition;
    const Vector2 to = open ? openPosition : closePosition;
    ProcessIncrement();
    if (ButtonComponent* b = Btn.Get()) b->object()->SetActive(true);
    Handle<SlideButtonComponent> self(this);
    Handle<RectLayout> rect = rectTransform;
    auto tween = Tweens::Float(0, 1, time, [rect, from, to](float f) {
        if (RectLayout* r = rect.Get()) r->SetAnchoredPosition(from + (to - from) * f);
    });
    tween->SetEase(open ? easeOpen : easeClose);
    tween->OnComplete([self, open, cb = std::move(cb)] {
        SlideButtonComponent* s = self.Get();
        if (!s) return;
        if (!open && s->isCloseAndDisable)
            if (ButtonComponent* b = s->Btn.Get()) b->object()->SetActive(false);
        s->ProcessDecrement();
        if (cb) cb();
    });
}
