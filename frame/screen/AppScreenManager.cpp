/*
 * Derives the content size from the screen's pixel size and caches it in one shared instance. The
 * getters for the current, manual and difference sizes call UpdateSize first, which recomputes
 * only after the pixel size has changed. isFitWidth and updateCount just return what the last
 * update left.
 */
#include "frame/screen/AppScreenManager.h"

#include <utility>

#include "data/define/DefineApp.h"

namespace {
std::unique_ptr<AppScreenManager>& InstanceSlot() {
    static std::unique_ptr<AppScreenManager> slot;
    return slot;
}
AppScreenManager::ScreenSizeSource& SourceSlot() {
    static AppScreenManager::ScreenSizeSource source;
    return source;
}
Vector2 ContentMin() { return {DEFINE_APP::SCREEN::CONTENT_MIN.x, DEFINE_APP::SCREEN::CONTENT_MIN.y}; }
}  // namespace

AppScreenManager& AppScreenManager::instance() {
    std::unique_ptr<AppScreenManager>& slot = InstanceSlot();
    if (!slot) slot.reset(new AppScreenManager());
    return *slot;
}

// Destroys the instance, so references obtained earlier become invalid and the next instance call
// starts afresh. The size source lives in its own slot and survives.
void AppScreenManager::Reset() { InstanceSlot().reset(); }

void AppScreenManager::SetScreenSizeSource(ScreenSizeSource source) { SourceSlot() = std::move(source); }

ScreenPixels AppScreenManager::ScreenSize() {
    if (const ScreenSizeSource& source = SourceSlot()) return source();
    Vector2 base = ContentMin();
    return {static_cast<int32_t>(base.x), static_cast<int32_t>(base.y)};
}

// Starting from the base size keeps the division in screenUnitSize valid before a usable screen
// size has been seen.
AppScreenManager::AppScreenManager() : manualSize_(ContentMin()) {}

Vector2 AppScreenManager::baseSize() const { return ContentMin(); }

Vector2 AppScreenManager::currentSize() {
    UpdateSize();
    return currentSize_;
}
Vector2 AppScreenManager::currentRatio() {
    UpdateSize();
    return currentRatio_;
}
Vector2 AppScreenManager::manualSize() {
    UpdateSize();
    return manualSize_;
}
Vector2 AppScreenManager::diffSize() {
    UpdateSize();
    return diffSize_;
}

float AppScreenManager::screenUnitSize() {
    UpdateSize();
    return currentSize_.x / manualSize_.x;
}

void AppScreenManager::UpdateSize() {
    ScreenPixels screen = ScreenSize();
    if (screen.width == beforeScreenWidth_ && screen.height == beforeScreenHeight_) return;
    beforeScreenWidth_ = screen.width;
    beforeScreenHeight_ = screen.height;
    Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (size.x == currentSize_.x && size.y == currentSize_.y) return;
    // Stored before the zero test, so currentSize can report a zero screen while the ratios still
    // describe the last usable one.
    currentSize_ = size;
    // A zero-sized screen (a minimised window) keeps the last ratios.
    if (screen.width <= 0 || screen.height <= 0) return;
    ++updateCount_;
    Vector2 base = baseSize();
    float a = size.x / size.y;
    float b = base.x / base.y;
    // The base ratio is 1200 / 750 = 1.6. A 1500 x 750 screen has a = 2, ratio (1.25, 1), manual
    // size 1500 x 750 and difference (300, 0). A 1024 x 768 screen has a = 1.333, ratio (1, 1.2),
    // manual size 1200 x 900 and difference (0, 150).
    isFitWidth_ = a > b;
    currentRatio_ = isFitWidth_ ? Vector2{a / b, 1} : Vector2{1, b / a};
    manualSize_ = {base.x * currentRatio_.x, base.y * currentRatio_.y};
    diffSize_ = manualSize_ - base;
}

Vector3 AppScreenManager::GetScaleSize(Vector3 size, bool isHorizontal, bool isVertical) {
    Vector2 ratio = currentRatio();
    if (isHorizontal) size.x *= ratio.x;
    if (isVertical) size.y *= ratio.y;
    return size;
}

Vector3 AppScreenManager::GetExtendSize(Vector3 size, bool isHorizontal, bool isVertical) {
    Vector2 diff = diffSize();
    if (isHorizontal) size.x += diff.x;
    if (isVertical) size.y += diff.y;
    return size;
}
