#pragma once
// The screen-size rule. Screens are laid out at a base size (1200 x 750,
// landscape); a screen wider than the base aspect grows the usable content
// in width, a taller one in height, so the base area always shows in full
// and the extra room is on one axis only. The grown size (manualSize) is
// the reference resolution of every canvas.
//
// The screen's pixel size comes from a source that the application sets
// (the window or the headless frame); without one it is the base size.
// Every read of the sizes first follows the screen (UpdateSize).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"

struct ScreenPixels {
    int32_t width = 0;
    int32_t height = 0;
};

class AppScreenManager {
public:
    static AppScreenManager& instance();
    static void Reset();

    using ScreenSizeSource = std::function<ScreenPixels()>;
    static void SetScreenSizeSource(ScreenSizeSource source);
    // The screen's size in pixels now.
    static ScreenPixels ScreenSize();

    Vector2 baseSize() const;
    float baseRatio() const { return baseSize().x / baseSize().y; }

    Vector2 currentSize();
    Vector2 currentRatio();
    Vector2 manualSize();
    Vector2 diffSize();
    bool isFitWidth() const { return isFitWidth_; }
    int32_t beforeScreenWidth() const { return beforeScreenWidth_; }
    int32_t beforeScreenHeight() const { return beforeScreenHeight_; }
    // Screen pixels per content unit.
    float screenUnitSize();
    float GeStatusBarHeight() const { return 0; }

    void UpdateSize();
    // x times the x ratio (isHorizontal), y times the y ratio (isVertical).
    Vector3 GetScaleSize(Vector3 size, bool isHorizontal, bool isVertical);
    // x plus the extra width, y plus the extra height, likewise.
    Vector3 GetExtendSize(Vector3 size, bool isHorizontal, bool isVertical);

    // How many times the sizes were computed (a changed screen).
    int32_t updateCount() const { return updateCount_; }

private:
    AppScreenManager();
    Vector2 currentSize_{0, 0};
    Vector2 currentRatio_{1, 1};
    Vector2 manualSize_;
    Vector2 diffSize_{0, 0};
    bool isFitWidth_ = false;
    int32_t beforeScreenWidth_ = 0;
    int32_t beforeScreenHeight_ = 0;
    int32_t updateCount_ = 0;
};
