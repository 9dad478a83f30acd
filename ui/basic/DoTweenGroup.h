#pragma once
// Parts that appear and disappear with short tweens. A DoTweenElement moves
// or fades its target; a DoTweenGroup shows or hides all its elements as one
// sequence, staggered by the elements' delays (a hide mirrors them, so the
// element shown last is hidden first), and calls back once at the end.
// Also: DoTweenExtend::DoAlpha and the spring that pulls a rect to a point.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class Graphic;
class Renderer;
class Transform;

class DoTweenElement : public Component {
public:
    bool isAutoActive = false;
    bool isLoop = false;
    Handle<Transform> target;
    float duration = 0.2f;
    float delay = 0;
    Ease ease = Ease::InOutSine;
    std::function<void()> callback;
    bool isInitialized = false;
    bool isShow = false;
    TweenPtr currentTween;

    virtual void Init() { isInitialized = true; }
    virtual void ResetAutoTarget() {}
    virtual TweenPtr SetActive(bool isActive, std::function<void()> cb, float delayMax, bool isKillComplete);
    virtual TweenPtr Show(float delay) = 0;
    virtual TweenPtr Hide(float delay) = 0;

    // The settings every element shares; the running tween and the
    // shown/initialised state are not fields.
    static const FieldTable& Fields();

protected:
    void OnCreated() override;
    void OnCompleate();
    // A completion handler that survives the element's destruction.
    TweenCallback CompletionHandler();
};

class DoTweenElementAlpha : public DoTweenElement {
public:
    bool isAutoTarget = true;
    float showAlpha = 1;
    float hideAlpha = 0;
    std::vector<Handle<Graphic>> graphics;
    // World renderers (sprites take the alpha in their colour, the others in
    // their material's colour); canvases are not among them.
    std::vector<Handle<Renderer>> renderers;

    float alpha() const { return _alpha; }
    // Stores the value and gives every collected graphic and renderer that
    // alpha (their red, green and blue stay).
    void SetAlpha(float a);
    const std::vector<Handle<Graphic>>& getGraphics() const { return graphics; }
    const std::vector<Handle<Renderer>>& getRenderers() const { return renderers; }

    void Init() override;
    void ResetAutoTarget() override;
    TweenPtr Show(float delay) override { return FadeTo(showAlpha, delay); }
    TweenPtr Hide(float delay) override { return FadeTo(hideAlpha, delay); }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DoTweenElementAlpha)

private:
    TweenPtr FadeTo(float to, float delay);
    float _alpha = 0;
};

class DoTweenElementPosition : public DoTweenElement {
public:
    Vector3 showPosition{0, 0, 0};
    Vector3 hidePosition{0, 0, 0};

    void Init() override;
    TweenPtr Show(float delay) override { return MoveTo(showPosition, delay); }
    TweenPtr Hide(float delay) override { return MoveTo(hidePosition, delay); }

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DoTweenElementPosition)

private:
    TweenPtr MoveTo(Vector3 to, float delay);
};

class DoTweenElementScreenPosition : public DoTweenElementPosition {
public:
    enum class APPEAR_TYPE : int32_t { TOP = 2, LEFT = 4, RIGHT = 5, BUTTOM = 8 };
    APPEAR_TYPE appearType = APPEAR_TYPE::TOP;
    float positionRate = 1;

    void Init() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DoTweenElementScreenPosition)
};

class DoTweenGroup : public ContentsBehaviour {
public:
    bool isAutoActive = false;
    bool isLoop = false;
    std::vector<Handle<DoTweenElement>> appearElements;
    std::function<void()> callback;
    SequencePtr currentSequence;
    bool isActive = false;

    // The working list: appearElements in order, or, when none are set, the
    // elements on the group's own object.
    std::vector<Handle<DoTweenElement>>& appearElementList();
    void SetAppearElementList(std::vector<Handle<DoTweenElement>> list) {
        _appearElementList = std::move(list);
        hasList_ = true;
    }

    void SetActive(bool isActive, std::function<void()> cb = {}, float interval = 0);
    float GetDelayMax();

    // "isAutoActive", "isLoop", "appearElements"; the list made from them
    // and the running sequence are not fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DoTweenGroup)

protected:
    void OnFirstFrame() override;
    void Callback();

private:
    std::vector<Handle<DoTweenElement>> _appearElementList;
    bool hasList_ = false;
    // Set while a running sequence is killed by a new SetActive: its
    // completion then runs the pending callback but does not loop.
    bool replacing_ = false;
};

namespace DoTweenExtend {
// Tweens only the alpha of the graphic's colour; null without a graphic.
TweenPtr DoAlpha(Graphic* graphic, float endValue, float duration);
}  // namespace DoTweenExtend

class SpringComponent : public ContentsBehaviour {
public:
    Vector2 target{0, 0};
    float strength = 10;
    std::function<void()> onFinished;

    static SpringComponent* Begin(SceneObject* go, Vector2 pos, float strength);
    virtual void AdvanceTowardsPosition();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(SpringComponent)

protected:
    void OnUpdate() override { AdvanceTowardsPosition(); }
};
