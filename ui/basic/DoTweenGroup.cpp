/*
 * Runs show and hide animations by replacing one tween with the next. Each activation kills what
 * is still running, stores the new state and callback, then builds the next tween or sequence. An
 * element activated directly carries on from its present alpha or position, while a group first
 * completes its old sequence. The group gives its elements no callbacks and reports the end
 * itself. Completion either starts the opposite direction, when looping, or uses up the stored
 * callback. The spring works without tweens and moves its rect a step on each update.
 */
#include "ui/basic/DoTweenGroup.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "frame/screen/AppScreenManager.h"

// ---- elements ----

void DoTweenElement::OnCreated() {
    Component::OnCreated();
    // SetActive reads the target, delay and duration at once, so an auto-active element needs its
    // settings in place before it is created.
    if (isAutoActive) SetActive(true, {}, 0, false);
}

TweenCallback DoTweenElement::CompletionHandler() {
    Handle<DoTweenElement> self(this);
    return [self] {
        if (DoTweenElement* e = self.Get()) e->OnCompleate();
    };
}

TweenPtr DoTweenElement::SetActive(bool active, std::function<void()> cb, float delayMax, bool isKillComplete) {
    // The target must be settled before Init, because subclasses collect from it, read it or move
    // it there. Init itself runs on the first activation only.
    if (!target) target = transform();
    if (!isInitialized) Init();
    if (TweenPtr running = std::move(currentTween)) {
        currentTween = nullptr;
        // Killing with completion can still run the old callback, so this comes before the new
        // callback and isShow are stored. The member is emptied first, so nothing called from here
        // finds the dying tween in it.
        running->Kill(isKillComplete);
    }
    callback = std::move(cb);
    isShow = active;
    TweenPtr tween;
    if (active) {
        tween = Show(delay);
    } else {
        // Mirrors the stagger when hiding: with delayMax 0.5, an element shown at 0.1 hides at
        // 0.4, and one shown at 0.5 hides at 0. A direct call with delayMax 0 and a delay of 0.3
        // would give -0.3, so the element's own 0.3 is used.
        const float mirrored = delayMax - delay;
        tween = Hide(mirrored >= 0 ? mirrored : delay);
    }
    currentTween = tween;
    return tween;
}

void DoTweenElement::OnCompleate() {
    if (isLoop) {
        // The callback is passed on to the next round: it is kept but not called while isLoop
        // stays set, and the first completion after isLoop is cleared runs it.
        SetActive(!isShow, callback, 0, false);
        return;
    }
    if (callback) {
        // Moved out before the call, since the callback may call SetActive and store a new one,
        // which clearing afterwards would erase.
        auto cb = std::move(callback);
        callback = nullptr;
        cb();
    }
}

void DoTweenElementAlpha::SetAlpha(float a) {
    // Kept apart from the parts' own colours because the fade reads it back as its start and
    // current value, even when nothing has been collected.
    _alpha = a;
    for (auto& h : graphics) {
        if (Graphic* g = h.Get()) {
            Color c = g->color();
            c.a = a;
            g->SetColor(c);
        }
    }
    for (auto& h : renderers) {
        Renderer* r = h.Get();
        if (!r) continue;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            Color c = sprite->color();
            c.a = a;
            sprite->SetColor(c);
        } else if (Material* m = r->material().Get()) {
            Color c = m->color();
            c.a = a;
            m->setColor(c);
        }
    }
}

// Discards entries set by hand as well. Init calls this once, so children added later are not
// faded until it runs again.
void DoTweenElementAlpha::ResetAutoTarget() {
    graphics.clear();
    renderers.clear();
    Transform* t = target ? target.Get() : transform();
    if (!t) return;
    for (Graphic* g : t->object()->GetComponentsInChildren<Graphic>(true)) graphics.emplace_back(g);
    for (Renderer* r : t->object()->GetComponentsInChildren<Renderer>(true))
        if (!dynamic_cast<Canvas*>(r)) renderers.emplace_back(r);
}

// Each override has to set isInitialized itself; left false, every SetActive would run Init again.
void DoTweenElementAlpha::Init() {
    if (isAutoTarget) ResetAutoTarget();
    isInitialized = true;
}

TweenPtr DoTweenElementAlpha::FadeTo(float to, float d) {
    // Brings all parts to the stored alpha before the delay starts. On the first activation that
    // is 0, so the parts vanish at once and do not wait out the delay at their own alpha. A later
    // fade starts where the last one stopped and still takes the full duration, even from 0.5 to
    // 1.
    SetAlpha(_alpha);
    Handle<DoTweenElementAlpha> self(this);
    auto tween = Tweens::To([self] { return self ? self->alpha() : 0.0f; },
                            [self](const float& v) {
                                if (self) self->SetAlpha(v);
                            },
                            to, duration);
    tween->SetDelay(d).OnComplete(CompletionHandler());
    return tween;
}

void DoTweenElementPosition::Init() {
    isInitialized = true;
    // Places the target at its hidden end, so the first Show has a way to travel. A second run
    // would make a visible target jump.
    if (target) target->SetLocalPosition(hidePosition);
}

TweenPtr DoTweenElementPosition::MoveTo(Vector3 to, float d) {
    TweenPtr tween = Tweens::DoLocalMove(target.Get(), to, duration);
    tween->SetDelay(d).SetEase(ease).OnComplete(CompletionHandler());
    return tween;
}

// Takes the target's place in the layout as the shown position and derives the hidden one,
// overwriting whatever both fields held. The base Init comes last because it moves the target;
// reading the position after that would take the hidden place for the shown one.
void DoTweenElementScreenPosition::Init() {
    const Vector3 p = target ? target->localPosition() : Vector3{};
    const Vector2 size = AppScreenManager::instance().manualSize();
    showPosition = hidePosition = p;
    // Offsets are a share of the screen size: LEFT with x = 100, a width of 960 and positionRate
    // 0.5 gives 100 - 480 = -380. A value outside the four cases leaves both positions equal, so
    // nothing moves.
    switch (appearType) {
        case APPEAR_TYPE::TOP: hidePosition.y = p.y + size.y * positionRate; break;
        case APPEAR_TYPE::LEFT: hidePosition.x = p.x - size.x * positionRate; break;
        case APPEAR_TYPE::RIGHT: hidePosition.x = p.x + size.x * positionRate; break;
        case APPEAR_TYPE::BUTTOM: hidePosition.y = p.y - size.y * positionRate; break;
    }
    DoTweenElementPosition::Init();
}

// ---- group ----

std::vector<Handle<DoTweenElement>>& DoTweenGroup::appearElementList() {
    // The list is made once; later changes to appearElements have no effect on it. Elements found
    // on the object are also written into appearElements.
    if (hasList_) return _appearElementList;
    if (appearElements.empty() && object()) {
        for (size_t i = 0; i < object()->componentCount(); ++i)
            if (auto* e = dynamic_cast<DoTweenElement*>(object()->GetComponentAt(i))) appearElements.emplace_back(e);
    }
    _appearElementList = appearElements;
    hasList_ = true;
    return _appearElementList;
}

float DoTweenGroup::GetDelayMax() {
    // Starting from 0 keeps the result at 0 or above for an empty list or negative delays.
    float m = 0;
    for (auto& h : appearElementList())
        if (DoTweenElement* e = h.Get()) m = std::max(m, e->delay);
    return m;
}

void DoTweenGroup::SetActive(bool active, std::function<void()> cb, float interval) {
    if (SequencePtr running = std::move(currentSequence)) {
        currentSequence = nullptr;
        replacing_ = true;
        // Completing the old sequence runs its pending callback, so this must happen before
        // isActive and callback are overwritten.
        running->Kill(true);
        replacing_ = false;
    }
    isActive = active;
    callback = std::move(cb);
    // Layout is settled before the elements start, as a screen-position element reads its target's
    // position on its first activation.
    if (object()) LayoutRebuilder::RebuildTree(object()->root());
    const float delayMax = GetDelayMax();
    SequencePtr seq = Tweens::CreateSequence();
    if (interval > 0) seq->PrependInterval(interval);
    for (auto& h : appearElementList()) {
        if (DoTweenElement* e = h.Get()) {
            // Every tween is inserted at time 0; the stagger comes from the delay each tween
            // carries itself.
            if (TweenPtr t = e->SetActive(active, {}, delayMax, false)) seq->Insert(0, t);
        }
    }
    Handle<DoTweenGroup> self(this);
    seq->OnComplete([self] {
        if (DoTweenGroup* g = self.Get()) g->Callback();
    });
    currentSequence = seq;
}

void DoTweenGroup::Callback() {
    currentSequence = nullptr;
    if (isLoop && !replacing_) {
        SetActive(!isActive, {}, 0);
        return;
    }
    if (callback) {
        auto cb = std::move(callback);
        callback = nullptr;
        cb();
    }
}

// Waits for the first frame, unlike a single element, which starts when it is created.
void DoTweenGroup::OnFirstFrame() {
    ContentsBehaviour::OnFirstFrame();
    if (isAutoActive) SetActive(true, {}, 0);
}

// ---- helpers ----

TweenPtr DoTweenExtend::DoAlpha(Graphic* graphic, float endValue, float duration) {
    // Callers have to check for null before chaining. If the graphic dies during the tween, reads
    // give 0 and writes do nothing.
    if (!graphic) return nullptr;
    Handle<Graphic> h(graphic);
    return Tweens::To([h] { return h ? h->color().a : 0.0f; },
                      [h](const float& a) {
                          if (!h) return;
                          Color c = h->color();
                          c.a = a;
                          h->SetColor(c);
                      },
                      endValue, duration);
}

SpringComponent* SpringComponent::Begin(SceneObject* go, Vector2 pos, float strength) {
    if (!go) return nullptr;
    SpringComponent* sp = go->GetOrAddComponent<SpringComponent>();
    sp->target = pos;
    sp->strength = strength;
    // Begin reuses the object's one spring and clears its old handler, so onFinished has to be
    // assigned after this call, each time.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringComponent::AdvanceTowardsPosition() {
    RectLayout* r = object() ? object()->rect() : nullptr;
    if (!r) return;
    const float dt = Engine::currentTime().unscaledDeltaTime();
    // Covers a share of the remaining way: at strength 10 and 0.016 s the step is 16%, so from 0
    // to 100 it goes to 16, then 29.44. A 0.2 s frame would give 2, and the clamp to 1 lands on
    // the target instead of overshooting. Unscaled time keeps it moving while game time is
    // stopped.
    const float k = std::clamp(dt * strength, 0.0f, 1.0f);
    const Vector2 from = r->anchoredPosition();
    const Vector2 p = from + (target - from) * k;
    const Vector2 d = p - target;
    // The squared distance is compared, so the spring ends within 0.1 units and snaps to the
    // target.
    if (d.x * d.x + d.y * d.y < 0.01f) {
        SetEnabled(false);
        r->SetAnchoredPosition(target);
        // Runs after disabling, so a handler that calls Begin leaves the spring enabled. The copy
        // keeps the function alive when Begin clears onFinished.
        if (auto f = onFinished) f();
        return;
    }
    r->SetAnchoredPosition(p);
}

// ---- field tables ----

const FieldTable& DoTweenElement::Fields() {
    using C = DoTweenElement;
    static const FieldTable table = FieldTableOf<C>("DoTweenElement")
                                        .Add("isAutoActive", &C::isAutoActive)
                                        .Add("isLoop", &C::isLoop)
                                        .Add("target", &C::target)
                                        .Add("duration", &C::duration)
                                        .Add("delay", &C::delay)
                                        .Add("ease", &C::ease);
    return table;
}

const FieldTable& DoTweenElementAlpha::Fields() {
    using C = DoTweenElementAlpha;
    static const FieldTable table = FieldTableOf<C>("DoTweenElementAlpha")
                                        .AddBase<DoTweenElement>()
                                        .Add("isAutoTarget", &C::isAutoTarget)
                                        .Add("showAlpha", &C::showAlpha)
                                        .Add("hideAlpha", &C::hideAlpha)
                                        .Add("graphics", &C::graphics)
                                        .Add("renderers", &C::renderers);
    return table;
}

const FieldTable& DoTweenElementPosition::Fields() {
    using C = DoTweenElementPosition;
    static const FieldTable table = FieldTableOf<C>("DoTweenElementPosition")
                                        .AddBase<DoTweenElement>()
                                        .Add("showPosition", &C::showPosition)
                                        .Add("hidePosition", &C::hidePosition);
    return table;
}

const FieldTable& DoTweenElementScreenPosition::Fields() {
    using C = DoTweenElementScreenPosition;
    // The inherited showPosition and hidePosition appear here too, but Init replaces them.
    static const FieldTable table = FieldTableOf<C>("DoTweenElementScreenPosition")
                                        .AddBase<DoTweenElementPosition>()
                                        .Add("appearType", &C::appearType)
                                        .Add("positionRate", &C::positionRate);
    return table;
}

const FieldTable& DoTweenGroup::Fields() {
    using C = DoTweenGroup;
    static const FieldTable table = FieldTableOf<C>("DoTweenGroup")
                                        .Add("isAutoActive", &C::isAutoActive)
                                        .Add("isLoop", &C::isLoop)
                                        .Add("appearElements", &C::appearElements);
    return table;
}

const FieldTable& SpringComponent::Fields() {
    static const FieldTable table = FieldTableOf<SpringComponent>("SpringComponent")
                                        .Add("target", &SpringComponent::target)
                                        .Add("strength", &SpringComponent::strength);
    return table;
}
