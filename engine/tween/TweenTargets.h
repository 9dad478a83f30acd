#pragma once
// What the fade, colour and fill tweens drive. Widgets (images, texts,
// canvas groups) implement these; a tween of a target that is also an
// EngineObject stops when that object is destroyed.

#include "engine/render/Color.h"

// One opacity shared by a group of widgets (a canvas group).
class ITweenAlpha {
public:
    virtual ~ITweenAlpha() = default;
    virtual float tweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

// A graphic with a colour (an image, a text); fading it changes the alpha
// channel only.
class ITweenColor {
public:
    virtual ~ITweenColor() = default;
    virtual Color tweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

// An image's fill fraction, 0 to 1.
class ITweenFill {
public:
    virtual ~ITweenFill() = default;
    virtual float tweenFillAmount() const = 0;
    virtual void SetTweenFillAmount(float amount) = 0;
};
