/*
 * Advances animators and legacy clip players once per frame, posing their objects and firing the
 * clip events that time passed over. Components put themselves in one shared list when enabled,
 * and the system's update walks that list and steps each active one. An animator steps layer by
 * layer: it applies a requested or default state, moves time, samples the clip, fires events and
 * then tries transitions. Hooks and event handlers run in the middle of this and may swap the
 * controller, play another state or disable components, so the code checks its state again after
 * such calls.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"

namespace {

// Holds plain pointers and owns nothing, so a component must leave the list before it is gone.
// Removal sets a slot to null instead of erasing it, which keeps indices steady while Update is
// walking the list.
std::vector<Component*> g_animated;
bool g_animatedDirty = false;

// Fires the clip's events whose times lie in (from, to] (from included at
// the very start), loop by loop for a looping clip.
template <class F>
void ForEventsPassed(const AnimationClip& clip, float from, float to, F&& fire) {
    // Time that runs backwards fires nothing. A span of 0 to 0 is let through so that events at
    // time 0 can fire before any time has passed.
    if (clip.events.empty() || !(to > from || (from == 0 && to == 0))) return;
    float len = clip.length();
    // The start is normally excluded and the end included, so an event on the border of two steps
    // fires once: with steps 0.1 to 0.25 and 0.25 to 0.5, an event at 0.25 belongs to the first.
    auto window = [&](float a, float b, bool includeA) {
        for (const AnimationEvent& e : clip.events)
            if ((includeA ? e.time >= a : e.time > a) && e.time <= b) fire(e);
    };
    if (!clip.loop() || len <= 0) {
        // The end is capped at the length, so once a clip that does not loop has reached its end,
        // later steps give an empty span and fire nothing more. A clip of no length is not capped.
        float b = len > 0 ? std::min(to, len) : to;
        if (from < b || (from == 0 && b == 0)) window(from, b, from == 0);
        return;
    }
    float a = from;
    bool first = true;
    // Cuts the span at loop borders and checks each piece in the clip's local time. For a length
    // of 1, going from 0.75 to 2.25 gives the pieces 0.75 to 1, 0 to 1 and 0 to 0.25. The second
    // and third include their start, so an event at 0 fires in both.
    while (a < to || (first && a == to && a == 0)) {
        float k = std::floor(a / len);
        float loopStart = k * len;
        float segEnd = std::min(to, loopStart + len);
        float local = a - loopStart;
        window(local, segEnd - loopStart, local == 0 && (first ? from == 0 : true));
        first = false;
        // Stops when a piece makes no progress, as in the 0 to 0 case or when rounding puts the
        // loop's end at or before its start point. Without this the loop might not end.
        if (segEnd <= a) break;
        a = segEnd;
        if (a >= to) break;
    }
}

float SampleTime(const AnimationClip& clip, float time) {
    float len = clip.length();
    if (len <= 0) return 0;
    if (clip.loop()) {
        float t = std::fmod(time, len);
        // fmod keeps the sign of the time, so negative times are shifted up: -0.25 in a clip of
        // length 1 samples at 0.75. A time of exactly one length wraps to 0.
        return t < 0 ? t + len : t;
    }
    return std::clamp(time, 0.0f, len);
}

void DispatchToReceivers(Component* self, const AnimationEvent& e, bool handledAlready) {
    if (handledAlready) return;
    SceneObject* o = self->object();
    bool handled = false;
    if (o)
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            // The call stands before "|| handled" so that it is not short-circuited: every
            // receiver hears the event even after another has taken it.
            if (c && !c->isDestroyed())
                if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) handled = r->OnAnimationEvent(e) || handled;
        }
    if (!handled)
        AppDebug::LogWarning(
            "AnimationEvent '" + e.functionName + "' on '" + (o ? o->name() : std::string()) + "' has no receiver",
            AppDebug::LogType::Develop);
}

}  // namespace

// Animator.

Animator::Animator() = default;
// Covers an animator destroyed while still listed. Removing one that has already left does
// nothing.
Animator::~Animator() { AnimatorSystem::Remove(this); }

void Animator::OnEnabled() { AnimatorSystem::Add(this); }
void Animator::OnDisabled() { AnimatorSystem::Remove(this); }

void Animator::SetController(AssetRef<AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    // Parameters and layer states start afresh, while hooks and event handlers are kept across a
    // change of controller. With no controller both containers stay empty.
    values_.clear();
    layers_.clear();
    const AnimatorController* c = controller_.Get();
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters) {
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_[p.name] = v;
    }
    // Other code indexes this list with the controller's layer numbers, so the two sizes must
    // match. New entries have state -1, which makes the next step enter the default state.
    layers_.resize(c->layers.size());
}

Animator::Value* Animator::FindValue(const std::string& name, AnimatorParameterType type, const char* op) {
    auto it = values_.find(name);
    // Writers must name the exact type; a mismatch is logged and nothing is written.
    if (it == values_.end() || it->second.type != type) {
        AppDebug::LogWarning(std::string("Animator.") + op + ": no parameter '" + name + "' of that type",
                             AppDebug::LogType::Develop);
        return nullptr;
    }
    return &it->second;
}

// The reading variant checks no type and logs nothing. ConditionsHold calls it for each condition
// it tests, on every step.
const Animator::Value* Animator::FindValue(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name) {
    // Triggers share the boolean field and stay set until a taken transition or ResetTrigger
    // clears them.
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = FindValue(name);
    return v && v->b;
}
void Animator::SetInteger(const std::string& name, int32_t value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int32_t Animator::GetInteger(const std::string& name) const {
    const Value* v = FindValue(name);
    return v ? v->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = FindValue(name);
    return v ? v->f : 0;
}

void Animator::Play(const std::string& state, int32_t layer, float normalizedTime) {
    const AnimatorController* c = controller_.Get();
    if (!c) {
        AppDebug::LogWarning("Animator.Play without a controller: " + state, AppDebug::LogType::Develop);
        return;
    }
    for (size_t l = 0; l < c->layers.size(); ++l) {
        // With a negative layer, the first layer that knows the state wins; otherwise only the
        // given layer is searched.
        if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
        int32_t idx = c->layers[l].IndexOf(state);
        if (idx < 0) continue;
        LayerState& ls = layers_[l];
        // Only records the request, which StepLayer applies. A second Play on the same layer
        // before then replaces the first.
        ls.pendingPlay = true;
        ls.pendingState = idx;
        // The default argument is minus infinity, which becomes 0 here, so the state starts from
        // its beginning.
        ls.pendingNormalized = std::isfinite(normalizedTime) ? normalizedTime : 0;
        return;
    }
    AppDebug::LogWarning("Animator.Play: no state '" + state + "'", AppDebug::LogType::Develop);
}

int32_t Animator::layerCount() const { return static_cast<int32_t>(layers_.size()); }

// A state without a clip counts as one second long, so its exit times still work: an exit time of
// 0.5 is reached after half a second.
float Animator::StateLength(const AnimatorState& s) const { return s.clip ? s.clip->length() : 1.0f; }

AnimatorStateInfo Animator::Info(int32_t layer) const {
    AnimatorStateInfo info;
    const AnimatorController* c = controller_.Get();
    if (!c || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    // No state has been entered yet, so the answer keeps valid as false, and Exit relies on that
    // to skip its hooks.
    if (ls.state < 0) return info;
    const AnimatorLayer& L = c->layers[static_cast<size_t>(layer)];
    const AnimatorState& s = L.states[static_cast<size_t>(ls.state)];
    info.valid = true;
    info.name = s.name;
    info.fullPath = L.name + "." + s.name;
    info.tag = s.tag;
    info.length = StateLength(s);
    // Time is not wrapped: 0.75 seconds in a clip of 0.5 gives 1.5. A state of zero length reads
    // as finished.
    info.normalizedTime = info.length > 0 ? ls.time / info.length : 1;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const { return Info(layer); }

void Animator::AddStateMachineBehaviour(std::shared_ptr<StateMachineBehaviour> hook, std::string state) {
    if (hook) hooks_.push_back({std::move(hook), std::move(state)});
}

void Animator::SetEventHandler(const std::string& name, std::function<void(const AnimationEvent&)> handler) {
    // An empty function removes the handler, and events of that name go to the object's receivers
    // again.
    if (handler) handlers_[name] = std::move(handler);
    else handlers_.erase(name);
}

void Animator::Enter(int32_t layer, int32_t state, float normalized) {
    const AnimatorController* c = controller_.Get();
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    ls.state = state;
    const AnimatorState& s = c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // Converts a share of the state into seconds: 0.5 of a two second clip starts at 1. State and
    // time are set before the hooks run, so hooks that query the animator see the new state.
    ls.time = normalized * StateLength(s);
    AnimatorStateInfo info = Info(layer);
    // Works on a copy because a hook may add further hooks, which could reallocate the list during
    // the loop. The copy also keeps each hook alive through its call.
    std::vector<Hook> hooks = hooks_;
    for (const Hook& h : hooks)
        if (h.state.empty() || info.IsName(h.state)) h.hook->OnStateEnter(*this, info, layer);
}

void Animator::Exit(int32_t layer) {
    // The state is left in place, so hooks still see the old one as current; the Enter that
    // follows overwrites it.
    AnimatorStateInfo info = Info(layer);
    if (!info.valid) return;
    std::vector<Hook> hooks = hooks_;
    for (const Hook& h : hooks)
        if (h.state.empty() || info.IsName(h.state)) h.hook->OnStateExit(*this, info, layer);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = FindValue(c.parameter);
        // A condition on an unknown parameter fails the whole transition, while a transition
        // without conditions holds.
        if (!v) return false;
        float num = v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v->b; break;
            case AnimatorConditionMode::IfNot: ok = !v->b; break;
            case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
            case AnimatorConditionMode::Less: ok = num < c.threshold; break;
            // Equality compares integers, with the threshold rounded to the nearest one, so 2.9999
            // matches 3.
            case AnimatorConditionMode::Equals: ok = v->i == static_cast<int32_t>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = v->i != static_cast<int32_t>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(c.parameter);
        // Runs only once a transition is certain to be taken, so a failed attempt does not use up
        // a trigger. Parameters of other types keep their values.
        if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
    }
}

void Animator::Dispatch(const AnimationEvent& e) {
    auto it = handlers_.find(e.functionName);
    if (it != handlers_.end()) {
        auto fn = it->second;  // the handler may replace itself
        fn(e);
        return;
    }
    DispatchToReceivers(this, e, false);
}

void Animator::Sample(int32_t layer) {
    const AnimatorController* c = controller_.Get();
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (!c || ls.state < 0) return;
    const AnimatorState& s = c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    // A state without a clip writes nothing, and the object keeps the pose it had.
    if (const AnimationClip* clip = s.clip.Get()) clip->SampleAnimation(object(), SampleTime(*clip, ls.time));
}

void Animator::StepLayer(int32_t layer, float dt) {
    // This reference keeps the controller, and with it the layer and state references below, alive
    // if a callback swaps it. Comparing it with controller_ afterwards shows whether that
    // happened.
    AssetRef<AnimatorController> hold = controller_;
    const AnimatorController* c = hold.Get();
    const AnimatorLayer& L = c->layers[static_cast<size_t>(layer)];
    LayerState* ls = &layers_[static_cast<size_t>(layer)];
    if (ls->pendingPlay) {
        // Cleared before any hook runs, so a Play made by a hook sets the flag again for the next
        // step.
        ls->pendingPlay = false;
        Exit(layer);
        if (controller_ != hold) return;
        // The exit hooks may have caused the layer list to be rebuilt, so the entry is fetched
        // again.
        ls = &layers_[static_cast<size_t>(layer)];
        Enter(layer, ls->pendingState, ls->pendingNormalized);
    } else if (ls->state < 0) {
        int32_t d = L.defaultIndex();
        // A layer without a default state stays idle until Play names one.
        if (d < 0) return;
        Enter(layer, d, 0);
    }
    if (controller_ != hold) return;
    ls = &layers_[static_cast<size_t>(layer)];
    int32_t stateIndex = ls->state;
    const AnimatorState& s = L.states[static_cast<size_t>(stateIndex)];
    float prev = ls->time;
    // A state entered just above also advances in this step, whereas one entered by a transition
    // below waits for the next. A negative speed moves time back.
    ls->time += dt * s.speed;
    float now = ls->time;
    // Sampling comes before the events, so handlers find the object in its new pose.
    Sample(layer);
    if (const AnimationClip* clip = s.clip.Get()) {
        ForEventsPassed(*clip, prev, now, [this](const AnimationEvent& e) { Dispatch(e); });
        // A handler may have changed the controller or played another state.
        if (controller_ != hold || layers_[static_cast<size_t>(layer)].state != stateIndex ||
            layers_[static_cast<size_t>(layer)].pendingPlay)
            return;
    }
    float len = StateLength(s);
    // Uses the unwrapped time, so on a looping clip an exit time of 0.75 stays met in later loops.
    // Zero length counts as 1.
    float normalized = len > 0 ? now / len : 1;
    auto tryTake = [&](const AnimatorTransition& t, bool anyState) {
        int32_t dest = L.IndexOf(t.destination);
        // An any-state transition to the current state is refused, since it could otherwise
        // restart that state on every step while its conditions hold. A state's own transitions
        // may lead back to itself.
        if (dest < 0 || (anyState && dest == stateIndex)) return false;
        if (t.hasExitTime && normalized < t.exitTime) return false;
        if (!ConditionsHold(t)) return false;
        ConsumeTriggers(t);
        Exit(layer);
        // Returns true although the new state was not entered: the controller is gone, so no
        // further transition of it may be tried.
        if (controller_ != hold) return true;
        Enter(layer, dest, 0);
        if (controller_ != hold) return true;
        // Shows the first frame of the new state at once, over the pose sampled earlier in this
        // step.
        Sample(layer);
        return true;
    };
    for (const AnimatorTransition& t : L.anyStateTransitions)
        if (tryTake(t, true)) return;
    for (const AnimatorTransition& t : s.transitions)
        if (tryTake(t, false)) return;
}

void Animator::Advance(float seconds) {
    const AnimatorController* c = controller_.Get();
    if (!c) return;
    float dt = seconds * speed_;
    AssetRef<AnimatorController> hold = controller_;
    // Layers are applied in order, so a later one overwrites an earlier one where both drive the
    // same property.
    for (size_t l = 0; l < c->layers.size() && l < layers_.size(); ++l) {
        StepLayer(static_cast<int32_t>(l), dt);
        // Once a callback has replaced the controller or destroyed the animator, the remaining
        // layers are left alone; they no longer belong to this run.
        if (controller_ != hold || isDestroyed()) return;
    }
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
}

// Legacy player.

Animation::Animation() = default;
Animation::~Animation() { AnimatorSystem::Remove(this); }

void Animation::OnEnabled() {
    AnimatorSystem::Add(this);
    // Each time the component is enabled, the default clip starts again from 0. With
    // playAutomatically off, a clip that was playing when disabled goes on from where it stood.
    if (playAutomatically && !default_.empty()) Play(default_);
}

void Animation::OnDisabled() { AnimatorSystem::Remove(this); }

void Animation::AddClip(AssetRef<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    // The first clip added becomes the default unless a default name was already set.
    if (default_.empty()) default_ = name;
    for (auto& [n, c] : clips_)
        if (n == name) {
            // A name already in use gets the new clip in its old place, so names stay unique.
            c = std::move(clip);
            return;
        }
    clips_.push_back(NamedClip{std::move(name), std::move(clip)});
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& [n, c] : clips_)
        if (n == name) return c.Get();
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    // Copied because the view may point into playingName_, which is overwritten below.
    std::string n(name.empty() ? std::string_view(default_) : name);
    AnimationClip* clip = GetClip(n);
    if (!clip) {
        AppDebug::LogWarning("Animation.Play: no clip '" + n + "'", AppDebug::LogType::Develop);
        return false;
    }
    // Set before the events fire, so a handler that calls Stop or Play has the last word.
    playing_ = clip;
    playingName_ = n;
    time_ = 0;
    clip->SampleAnimation(object(), 0);
    ForEventsPassed(*clip, 0, 0, [this](const AnimationEvent& e) { DispatchToReceivers(this, e, false); });
    return true;
}

void Animation::Stop() {
    // The object keeps its last pose, and time() still gives the last value.
    playing_ = nullptr;
    playingName_.clear();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }

void Animation::SetTime(float seconds) {
    if (!playing_) return;
    time_ = seconds;
    playing_->SampleAnimation(object(), SampleTime(*playing_, time_));
    // Jumping fires no events for the time skipped. With a clip of 0.5 that does not loop, setting
    // 2 samples the pose at 0.5 and stops, and time() then reads 2.
    if (!playing_->loop() && time_ >= playing_->length()) Stop();
}

void Animation::Step(float dt) {
    AnimationClip* clip = playing_;
    if (!clip || clip->isDestroyed()) {
        playing_ = nullptr;
        return;
    }
    float prev = time_;
    time_ += dt;
    clip->SampleAnimation(object(), SampleTime(*clip, time_));
    ForEventsPassed(*clip, prev, time_, [this](const AnimationEvent& e) { DispatchToReceivers(this, e, false); });
    // An event handler may have started another clip, which must not be stopped because this one
    // has ended.
    if (playing_ == clip && !clip->loop() && time_ >= clip->length()) Stop();
}

// The system.

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
    // The callback captures this, so the destructor has to remove it. The engine must outlive the
    // system, which keeps a reference to it.
    handler_ = engine_.AddPhaseHandler(FramePhase::Animators, "animators", [this] {
        Update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
    });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemovePhaseHandler(handler_); }

void AnimatorSystem::Add(Component* c) {
    // Adding twice leaves one entry, so a component is not stepped twice in a frame.
    if (std::find(g_animated.begin(), g_animated.end(), c) == g_animated.end()) g_animated.push_back(c);
}

void AnimatorSystem::Remove(Component* c) {
    for (Component*& x : g_animated)
        if (x == c) {
            x = nullptr;
            g_animatedDirty = true;
        }
}

void AnimatorSystem::Update(float scaledDelta, float unscaledDelta) {
    // The count is taken up front, so components enabled during this pass are first stepped in the
    // next one.
    const size_t n = g_animated.size();
    for (size_t i = 0; i < n && i < g_animated.size(); ++i) {
        Component* c = g_animated[i];
        // A slot may have been set to null by a callback earlier in this same pass.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animator*>(c)) a->Step(scaledDelta, unscaledDelta);
        else if (auto* l = dynamic_cast<Animation*>(c)) l->Step(scaledDelta);
    }
    if (g_animatedDirty) {
        // Empty slots are dropped only after the walk, when no index into the list is in use.
        g_animated.erase(std::remove(g_animated.begin(), g_animated.end(), nullptr), g_animated.end());
        g_animatedDirty = false;
    }
}
