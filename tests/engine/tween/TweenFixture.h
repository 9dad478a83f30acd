#pragma once
// An engine with a tween manager, stepped in frames of 1/8 s so that times
// add up exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

class TweenTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.125;
    void Step(int frames = 1) { engine.StepFrames(frames, kDt); }
    // Engine time in eighths of a second at the moment of the call.
    int Now() const { return static_cast<int>(engine.time().unscaledTime() * 8 + 0.5f); }
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Now())); };
    }

    Engine engine;
    TweenManager tweens{engine};
    std::vector<std::string> log;
};

// A widget stand-in for the fade, colour and fill tweens.
class FakeWidget : public ITweenAlpha, public ITweenColor, public ITweenFill {
public:
    float tweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
    Color tweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    float tweenFillAmount() const override { return fill; }
    void SetTweenFillAmount(float f) override { fill = f; }
    float alpha = 1;
    Color color = Color::white();
    float fill = 0;
};
