#pragma once
// The full-screen cover of page and scene changes: a dark image (red, green
// and blue 30 of 255) whose alpha follows an easing curve over a fixed time
// of game time. "Open" fades it in until the screen is covered, "Close"
// fades it out and switches it off. One curve serves both directions: before
// each fade it is mirrored when it starts on the wrong side of 0.5.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "frame/core/ContentsBehaviour.h"

// A curve of keys with Hermite segments between them (clamped outside).
struct TransitionCurve {
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };
    std::vector<Key> keys;

    static TransitionCurve Linear(float fromValue, float toValue);
    float Evaluate(float t) const;
    // For every key a key at 1 - t with the same value and negated tangents.
    TransitionCurve Mirrored() const;
};

// The cover's image and the canvas that draws it (the UI layer binds its
// widgets by deriving from these).
class TransitionGraphic : public Component {
public:
    Color color{30.0f / 255.0f, 30.0f / 255.0f, 30.0f / 255.0f, 0.0f};
    bool widgetEnabled = true;
    virtual void SetColor(const Color& c) { color = c; }
    virtual void SetWidgetEnabled(bool e) { widgetEnabled = e; }
};
class TransitionCanvas : public Component {
public:
    bool canvasEnabled = true;
    virtual void SetCanvasEnabled(bool e) { canvasEnabled = e; }
};

class TransitionComponent : public ContentsBehaviour {
public:
    enum class Status : int32_t {
        NONE = 0,
        TWEENING = 1,
        TWEENING_OPEN = 2,
        TWEENING_CLOSE = 3,
        CLOSED = 4,
        OPENED = 5
    };

    TransitionCurve curve = TransitionCurve::Linear(0, 1);
    float duration = 1.0f;
    float divisor = 1.0f;
    bool isAutoFadeOut = false;
    std::function<void()> endCb;
    Handle<TransitionGraphic> sprite;
    Handle<TransitionCanvas> parentPanel;

    void Open(std::function<void()> endCb = {});
    // Nothing (and `endCb` never runs) when the cover's object is inactive.
    void Close(std::function<void()> endCb = {});
    void Pause();
    void ForceSet(bool isOpen);
    bool isTween() const { return status_ == Status::TWEENING_OPEN || status_ == Status::TWEENING_CLOSE; }
    Status status() const { return status_; }
    void SetWidgetEnable(bool enable);
    TransitionCurve FlipCurve() const { return curve.Mirrored(); }
    void SetFlipCurve() { curve = FlipCurve(); }
    // The cover's alpha now, 0 to 1.
    float alpha() const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(TransitionComponent)

protected:
    void OnFirstFrame() override;

public:
    // The routines behind Open and Close, for callers that wait on them.
    Routine OpenIE(std::function<void()> cb);
    Routine CloseIE(std::function<void()> cb);

private:
    Routine Fade(bool opening);
    void SetAlpha(float alpha255);
    Status status_ = Status::NONE;
    uint32_t fadeGeneration_ = 0;
};
