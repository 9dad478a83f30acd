#include "engine/core/Component.h"

#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/routine/RoutineScheduler.h"

Component::Component() = default;

Component::~Component() {
    if (engine_ != nullptr) {
        engine_->UnregisterBehaviour(this);
        if (routineCount_ != 0) engine_->routines().StopAll(this);
    }
}

Transform* Component::transform() const { return object_ != nullptr ? object_->transform() : nullptr; }

Component* Component::AddSameType(SceneObject*) const { return nullptr; }

void Component::SetEnabled(bool enabled) {
    if (!CheckAlive("SetEnabled")) return;
    if (isTransform_ || enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ == nullptr || !object_->activeInHierarchy() || !created_) return;
    if (enabled) {
        DeliverEnabled();
    } else {
        DeliverDisabled();
    }
}

void Component::Activate() {
    if (isTransform_ || isDestroyed()) return;
    if (!created_) {
        created_ = true;
        if (engine_ != nullptr) engine_->RegisterBehaviour(this);
        OnCreated();
        if (isDestroyed() || object_ == nullptr || !object_->activeInHierarchy()) return;
    }
    if (enabled_) DeliverEnabled();
}

void Component::Deactivate() {
    if (isTransform_) return;
    if (enabledDelivered_) DeliverDisabled();
    if (engine_ != nullptr && routineCount_ != 0) engine_->routines().StopAll(this);
}

void Component::DeliverEnabled() {
    if (enabledDelivered_) return;
    enabledDelivered_ = true;
    if (!started_ && !startQueued_ && engine_ != nullptr) engine_->QueueFirstFrame(this);
    OnEnabled();
}

void Component::DeliverDisabled() {
    if (!enabledDelivered_) return;
    enabledDelivered_ = false;
    OnDisabled();
}

void Component::Destroy() {
    if (isDestroyed()) return;
    if (isTransform_) {
        EngineLog::Warning("Destroy of the transform of '" + (object_ ? object_->name() : std::string()) +
                           "' ignored: destroy its object instead");
        return;
    }
    RunDestroy();
}

void Component::RunDestroy() {
    Deactivate();
    MarkDestroyed();
    if (engine_ != nullptr) engine_->UnregisterBehaviour(this);
    if (created_) {
        created_ = false;
        OnDestroyed();
    }
}

void Component::OnCollect() {
    // Destroyed on its own (its object lives on): leave the object's list.
    if (object_ != nullptr && !object_->isDestroyed()) object_->RemoveComponent(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!CheckAlive("StartRoutine")) return {};
    if (engine_ == nullptr) {
        EngineLog::Warning("StartRoutine on a component without an engine refused");
        return {};
    }
    return engine_->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (engine_ != nullptr) engine_->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (engine_ != nullptr) engine_->routines().StopAll(this);
}
