/*
 * Canvases and panels are adapted here to the current screen size. The canvas scaler and the safe
 * area panel compare sizes on every update and write only on a difference, so a resize needs no
 * event. The nested canvas gets its rectangle at creation and again only when Apply is called. The
 * safe area source is one slot shared by all panels.
 */
#include "ui/basic/ScreenFitting.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "frame/screen/AppScreenManager.h"
#include "ui/basic/TransformExtension.h"

void UGUIScreenScaler::OnCreated() {
    ContentsBehaviour::OnCreated();
    // A scaler that is already wired wins; the one on the same object is only the fallback.
    if (!canvasScaler && object()) canvasScaler = object()->GetComponent<CanvasScaler>();
    if (CanvasScaler* s = canvasScaler.Get()) {
        s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        s->matchWidthOrHeight = 1;
    }
    Fit();
}

void UGUIScreenScaler::OnEnabled() {
    ContentsBehaviour::OnEnabled();
    Fit();
}

void UGUIScreenScaler::Fit() {
    CanvasScaler* s = canvasScaler.Get();
    if (!s) return;
    const Vector2 size = AppScreenManager::instance().manualSize();
    if (s->referenceResolution.x != size.x || s->referenceResolution.y != size.y) s->referenceResolution = size;
}

void ChildCanvasScaler::OnCreated() {
    ContentsBehaviour::OnCreated();
    Apply();
}

// Changes the rectangle of the canvas's object, not of this component's own; without a canvas or a
// rectangle nothing happens.
void ChildCanvasScaler::Apply() {
    Canvas* c = targetCanvas.Get();
    RectLayout* r = c && c->object() ? c->object()->rect() : nullptr;
    if (!r) return;
    r->SetSizeDelta(sizeDelta);
    r->SetPivot(pivot);
    r->SetAnchorMin(anchorMin);
    r->SetAnchorMax(anchorMax);
    r->SetAnchoredPosition(anchoredPosition);
}

const Vector2 SafeAreaBounds::BASE_SCREEN_SIZE{1334, 750};

namespace {
// Created on first use, so a source can be set before this file's other statics exist.
SafeAreaBounds::SafeAreaSource& SafeSlot() {
    static SafeAreaBounds::SafeAreaSource source;
    return source;
}
}  // namespace

void SafeAreaBounds::SetSafeAreaSource(SafeAreaSource source) { SafeSlot() = std::move(source); }

Vector2 SafeAreaBounds::SafeAreaSize() {
    if (SafeSlot()) return SafeSlot()();
    const ScreenPixels px = AppScreenManager::ScreenSize();
    return {static_cast<float>(px.width), static_cast<float>(px.height)};
}

void SafeAreaBounds::ApplySafeArea() {
    const ScreenPixels px = AppScreenManager::ScreenSize();
    // Only a new pixel size leads to a refit. A source or boundsType set later takes effect at the
    // next size change.
    if (px.width == beforeScreenWidth && px.height == beforeScreenHeight) return;
    beforeScreenWidth = px.width;
    beforeScreenHeight = px.height;
    RectLayout* r = object() ? object()->rect() : nullptr;
    if (!r || px.width <= 0 || px.height <= 0) return;

    // Reset before the branch, so that a change from a wide to a narrower screen also undoes the
    // earlier ratio scale.
    r->SetAnchoredPosition({0, 0});
    transform()->SetLocalRotation(Quaternion::identity());
    TransformExtension::SetLocalScale(transform(), 1, 1, 1);

    const float w = static_cast<float>(px.width);
    const float h = static_cast<float>(px.height);
    // 1920x1080 gives 1.78 and fills the parent. 2400x1080 gives 2.22 and is fitted: with a safe
    // area of 2200x1026 the ratios are 0.917 and 0.95, so NATIVE takes 0.917 of the layout width,
    // BASE_16_9 keeps 1334, and both are scaled by 0.95.
    if (w / h >= 1.8055556f) {
        const Vector2 safe = SafeAreaSize();
        const Vector2 ratio{safe.x / w, safe.y / h};
        const float width = boundsType == BOUNDS_TYPE::BASE_16_9
                                ? BASE_SCREEN_SIZE.x
                                : AppScreenManager::instance().manualSize().x * ratio.x;
        // Pivot and anchors share the top centre, so the scale below shrinks the panel towards the
        // top edge.
        r->SetPivot({0.5f, 1});
        r->SetAnchorMin({0.5f, 1});
        r->SetAnchorMax({0.5f, 1});
        r->SetSizeDelta({width, BASE_SCREEN_SIZE.y});
        r->SetAnchoredPosition({0, 0});
        TransformExtension::SetLocalScale(transform(), ratio.y, ratio.y, 1);
    } else {
        // Zero offsets with anchors in opposite corners stretch the panel over its whole parent.
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({1, 1});
    }
}

const FieldTable& UGUIScreenScaler::Fields() {
    static const FieldTable table =
        FieldTableOf<UGUIScreenScaler>("UGUIScreenScaler").Add("canvasScaler", &UGUIScreenScaler::canvasScaler);
    return table;
}

const FieldTable& ChildCanvasScaler::Fields() {
    using C = ChildCanvasScaler;
    static const FieldTable table = FieldTableOf<C>("ChildCanvasScaler")
                                        .Add("targetCanvas", &C::targetCanvas)
                                        .Add("sizeDelta", &C::sizeDelta)
                                        .Add("pivot", &C::pivot)
                                        .Add("anchorMin", &C::anchorMin)
                                        .Add("anchorMax", &C::anchorMax)
                                        .Add("anchoredPosition", &C::anchoredPosition);
    return table;
}

const FieldTable& SafeAreaBounds::Fields() {
    static const FieldTable table =
        FieldTableOf<SafeAreaBounds>("SafeAreaBounds").Add("boundsType", &SafeAreaBounds::boundsType);
    return table;
}
