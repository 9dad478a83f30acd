#pragma once
// Fits the engine's canvases to the device: UGUIScreenScaler keeps a canvas
// scaler's reference resolution equal to the current layout size,
// ChildCanvasScaler gives a nested canvas a fixed rectangle, and
// SafeAreaBounds fits a panel into the safe area on very wide screens.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"

class Canvas;
class CanvasScaler;

class UGUIScreenScaler : public ContentsBehaviour {
public:
    Handle<CanvasScaler> canvasScaler;
    void Fit();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(UGUIScreenScaler)

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override { Fit(); }
};

class ChildCanvasScaler : public ContentsBehaviour {
public:
    Handle<Canvas> targetCanvas;
    Vector2 sizeDelta{1200, 750};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    void Apply();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ChildCanvasScaler)

protected:
    void OnCreated() override;
};

class SafeAreaBounds : public ContentsBehaviour {
public:
    enum class BOUNDS_TYPE : int32_t { BASE_16_9 = 0, NATIVE = 1 };
    static const Vector2 BASE_SCREEN_SIZE;

    BOUNDS_TYPE boundsType = BOUNDS_TYPE::BASE_16_9;
    int32_t beforeScreenWidth = 0;
    int32_t beforeScreenHeight = 0;

    // The device's safe area size in pixels; without a source, the whole
    // screen (a device without cut-outs).
    using SafeAreaSource = std::function<Vector2()>;
    static void SetSafeAreaSource(SafeAreaSource source);
    static Vector2 SafeAreaSize();

    void ApplySafeArea();

    // "boundsType"; the last screen size seen is not a field.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SafeAreaBounds)

protected:
    void OnEnabled() override { ApplySafeArea(); }
    void OnUpdate() override { ApplySafeArea(); }
};
