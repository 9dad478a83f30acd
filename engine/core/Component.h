#pragma once
// Components: behaviour attached to a SceneObject, looked up by type.
//
// Hooks (override what you need; the base versions are empty):
//   OnCreated     when the component first finds its object active in the
//                 hierarchy (at once for an active object; for one
//                 instantiated or added inactive, at its first activation)
//   OnEnabled     after OnCreated, and whenever it becomes active and enabled
//   OnFirstFrame  before the first update it takes part in
//   OnUpdate, OnLateUpdate, OnFixedStep   every frame / fixed step while
//                 active and enabled
//   OnDisabled    when it stops being active and enabled
//   OnDestroyed   when destroyed, if OnCreated ran
//   OnFocusChanged, OnPauseChanged, OnQuitting   application notifications
// A subclass that adds its own step calls the base's first.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/EngineObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class SceneObject;
class Transform;
class Engine;
class FieldTable;

class Component : public EngineObject {
public:
    Component();
    ~Component() override;

    SceneObject* object() const { return object_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return enabledDelivered_; }

    // Destroys this component (not its object). The transform cannot be
    // destroyed on its own.
    void Destroy() override;

    // Routines hosted by this component (see engine/routine/RoutineScheduler.h).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The field table of this component's type and the base its fields are
    // addressed from; null for a type without one. Declare them with
    // ENGINE_COMPONENT_FIELDS(Type) in the class and a static Fields().
    virtual const FieldTable* fieldTable() const { return nullptr; }
    virtual void* fieldBase() { return this; }
    // Adds a component of this one's type to `to` (cloning); null when the
    // type does not support it.
    virtual Component* AddSameType(SceneObject* to) const;

protected:
    virtual void OnCreated() {}
    virtual void OnFirstFrame() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnQuitting() {}

    void OnCollect() override;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Transform;
    friend class RoutineScheduler;

    // Lifecycle steps run by the object and the engine.
    void Activate();    // object became active in the hierarchy (or added to one)
    void Deactivate();  // object stopped being active in the hierarchy
    void RunDestroy();  // disable, stop routines, mark, OnDestroyed
    void DeliverEnabled();
    void DeliverDisabled();

    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    int32_t listIndex_ = -1;    // place in the engine's behaviour list
    int32_t routineCount_ = 0;  // running routines hosted here
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledDelivered_ = false;
    bool startQueued_ = false;
    bool isTransform_ = false;
};

// Inside a component class with `static const FieldTable& Fields();`: makes
// the component's fields visible to cloning and to template data. A subclass
// that declares no table of its own still reads its base's fields from
// template data, but cannot be cloned (AddSameType answers null rather than a
// component of the base type).
#define ENGINE_COMPONENT_FIELDS(Type) \
public: \
    const FieldTable* fieldTable() const override { return &Type::Fields(); } \
    void* fieldBase() override { return static_cast<Type*>(this); } \
    Component* AddSameType(SceneObject* to) const override { \
        if (typeid(*this) != typeid(Type)) return nullptr; \
        return to->AddComponent<Type>(); \
    } \
\
private:
