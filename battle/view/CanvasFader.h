#pragma once
// A tween element that fades every canvas group under its target between a
// shown and a hidden alpha (the element's own ease is not applied: the
// fade uses the tweens' default one).

#include <vector>

#include "engine/core/Handle.h"
#include "ui/basic/DoTweenGroup.h"

class CanvasGroup;

class CanvasFader : public DoTweenElement {
public:
    bool isAutoTarget = true;
    float showAlpha = 1;
    float hideAlpha = 0;
    std::vector<Handle<CanvasGroup>> canvasGroups;

    float alpha() const { return alpha_; }
    // Every collected group takes the alpha.
    void SetAlpha(float a);

    void Init() override;
    // Collects the groups under the target again, inactive ones included.
    void ResetAutoTarget() override;
    TweenPtr Show(float delay) override { return Fade(alpha_, showAlpha, delay); }
    TweenPtr Hide(float delay) override { return Fade(alpha_, hideAlpha, delay); }

private:
    TweenPtr Fade(float from, float to, float delay);
    float alpha_ = 1;
};
