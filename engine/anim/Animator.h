#pragma once
// The animator: plays an AnimatorController on its object, in the frame's
// Animators phase (through the AnimatorSystem of the engine).
//
// - At its first update each layer enters its default state.
// - Play(state) is applied at the animator's next update: the current state
//   is left (exit hooks), the named one entered (enter hooks) at the given
//   normalised time.
// - Each update advances the state's time by the delta times the animator's
//   and the state's speeds, samples the state's clip onto the object tree,
//   fires the clip's events that the time passed, then takes at most one
//   transition per layer: any-state transitions first, then the state's own,
//   in order. A transition is taken when all its conditions hold and, with
//   an exit time, the normalised time has reached it. Triggers a taken
//   transition used are reset; other triggers stay set until used or reset.
// - Transitions are immediate (no blending).
// - Events call, in order, the handler set with SetEventHandler for the
//   function name, or else every component of the object that implements
//   IAnimationEventReceiver; an event nobody takes is logged.
// - Disabling the animator stops its updates and keeps its state.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Animator;

struct AnimatorStateInfo {
    std::string fullPath;  // "Base Layer.Start"
    std::string name;      // "Start"
    std::string tag;
    float normalizedTime = 0;  // whole loops count: 1.5 is half way into the second loop
    float length = 0;          // seconds of one loop
    float speed = 1;
    bool loop = false;
    bool valid = false;  // false before the first update or without a controller

    bool IsName(std::string_view nameOrPath) const { return valid && (nameOrPath == name || nameOrPath == fullPath); }
    bool IsTag(std::string_view t) const { return valid && t == tag; }
};

// A hook attached to an animator for one state (or every state): it hears
// each entry and exit.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
};

// A component that takes animation events by function name; answers whether
// it handled the event.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
public:
    ENGINE_COMPONENT_FIELDS(Animator)

public:
    static const FieldTable& Fields();
    Animator();
    ~Animator() override;

    void SetController(AssetRef<AnimatorController> controller);
    const AssetRef<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    // Parameters (unknown names are logged and ignored; reads answer the
    // type's zero).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int32_t value);
    int32_t GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Plays a state by short name or full path at the next update; layer -1
    // finds the layer from the path (else the first layer holding the name).
    // Without a normalised time the state starts from its beginning.
    void Play(const std::string& stateNameOrPath, int32_t layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    int32_t layerCount() const;

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }

    // State hooks; an empty state name hears every state of every layer.
    void AddStateMachineBehaviour(std::shared_ptr<StateMachineBehaviour> hook, std::string stateNameOrPath = {});
    template <class T>
    T* GetBehaviour() const {
        for (const auto& h : hooks_)
            if (auto* t = dynamic_cast<T*>(h.hook.get())) return t;
        return nullptr;
    }

    void SetEventHandler(const std::string& functionName, std::function<void(const AnimationEvent&)> handler);

    // One step (the AnimatorSystem calls it with the frame's times).
    void Step(float scaledDelta, float unscaledDelta);
    // Steps by this many seconds now, whatever the update mode (tests, and
    // jumping an animation on).
    void Advance(float seconds);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct LayerState {
        int32_t state = -1;
        float time = 0;  // seconds in the state
        bool pendingPlay = false;
        int32_t pendingState = -1;
        float pendingNormalized = 0;
    };
    struct Hook {
        std::shared_ptr<StateMachineBehaviour> hook;
        std::string state;
    };
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };

    void Reset();
    Value* FindValue(const std::string& name, AnimatorParameterType type, const char* op);
    const Value* FindValue(const std::string& name) const;
    void Enter(int32_t layer, int32_t state, float normalized);
    void Exit(int32_t layer);
    AnimatorStateInfo Info(int32_t layer) const;
    float StateLength(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void Dispatch(const AnimationEvent& e);
    void StepLayer(int32_t layer, float dt);
    void Sample(int32_t layer);

    AssetRef<AnimatorController> controller_;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<LayerState> layers_;
    std::vector<Hook> hooks_;
    std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> handlers_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

// The legacy player: named clips played one at a time.
class Animation : public Component {
public:
    ENGINE_COMPONENT_FIELDS(Animation)

public:
    static const FieldTable& Fields();
    Animation();
    ~Animation() override;

    void AddClip(AssetRef<AnimationClip> clip, std::string name = {});
    AnimationClip* GetClip(std::string_view name) const;
    // Plays the named clip (or the default one) from its start; false when
    // there is no such clip. The first frame is applied at once.
    bool Play(std::string_view name = {});
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip; setting it past the length jumps to the
    // end (applied at once).
    float time() const { return time_; }
    void SetTime(float seconds);
    const std::string& defaultClip() const { return default_; }
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    bool playAutomatically = true;

    void Step(float scaledDelta);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct NamedClip {
        std::string name;
        AssetRef<AnimationClip> clip;
        static const FieldTable& Fields();
    };
    std::vector<NamedClip> clips_;
    AnimationClip* playing_ = nullptr;
    std::string playingName_;
    std::string default_;
    float time_ = 0;
    bool autoPlayed_ = false;
};

// Drives every enabled animator and legacy player of the engine in the
// Animators phase. Create one beside the engine.
class AnimatorSystem {
public:
    explicit AnimatorSystem(class Engine& engine);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;
    void Update(float scaledDelta, float unscaledDelta);

    static void Add(Component* c);
    static void Remove(Component* c);

private:
    class Engine& engine_;
    uint64_t handler_ = 0;
};
