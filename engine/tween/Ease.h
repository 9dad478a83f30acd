#pragma once
// The standard easing curves: Linear and the Sine, Quad, Cubic, Quart,
// Quint, Expo, Circ, Elastic, Back and Bounce families in In, Out and InOut
// forms. `Unset` stands for "the default ease" (TweenSettings::defaultEase,
// OutQuad unless changed).

#include <cstdint>

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

const char* EaseName(Ease ease);
// The ease with this name ("OutCubic"); `Unset` for an unknown name.
Ease EaseFromName(const char* name);

// The eased fraction of normalised time t in [0, 1]. `overshoot` shapes the
// Back family (1.70158 by default); `amplitude` and `period` the Elastic one
// (0 means the standard values).
float EaseEvaluate(Ease ease, float t, float overshoot = 1.70158f, float amplitude = 0, float period = 0);
