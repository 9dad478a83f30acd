#pragma once
// The player of the quest's presentation effects. A caller names an effect
// type with its arguments; the performer makes that effect's view from the
// effect table, starts it at the run's play speed and reports its end (Run)
// or the player's choice (RunSelected). The view is destroyed at its first
// value, except the defeat effect's, which stays until LoseContinue or
// LoseCancel plays its ending.
//
// One hot subject serves every Run (and another every RunSelected): a value
// pushed before anyone subscribes is lost, and a caller waiting for the
// first value is released by the next effect that reports. The run plays its
// effects one after another, so each caller hears its own.

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Observable.h"
#include "quest/run/QuestPerformerBase.h"
#include "quest/run/effects/QuestEffectType.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/list/LayoutUtilities.h"

class QuestContext;

namespace Performances {

// The effect table: which view template serves each effect type.
class QuestEffectController : public Component {
public:
    using EffectTable = Serialize::TableBase<QuestEffectType, std::string>;
    EffectTable effectTable;

    // The type's view under `parent`; std::out_of_range for a type the
    // table lacks.
    SceneObject* CreateEffect(SceneObject* parent, QuestEffectType type);
    // A copy of the template at `path` under `parent`, sized 1 x 1 at the
    // parent's origin with scale 1; null when the copy cannot be made.
    SceneObject* CreateEffect(SceneObject* parent, const std::string& path);
};

class QuestPerformer : public QuestPerformerBase {
public:
    ReactiveProperty<float> QuestSpeed{1.0f};
    QuestContext* questContext = nullptr;
    Handle<QuestEffectController> effectController;
    Subject<TypeOfDirectuon> onPushComplete;
    Handle<SceneObject> go;

    using QuestPerformerBase::Initialize;
    void Initialize(QuestContext* context, float initialSpeed) override;
    void SetQuestSpeed(float speed) override { QuestSpeed.SetValue(speed); }

    // std::invalid_argument naming "effectType" for a value outside
    // QuestEffectType; std::out_of_range for a type the table lacks;
    // std::logic_error when the view fulfils no effect contract.
    Observable<Unit> Run(QuestEffectType effectType, const QuestEffectArgs& args = {}) override;
    // As Run; a choice other than Left or Right fails with std::out_of_range
    // naming "x".
    Observable<TypeOfDirectuon> RunSelected(QuestEffectType effectType, const QuestEffectArgs& args = {}) override;
    // The kept defeat effect's continue (retire) ending: one value when it is
    // over; none when no defeat effect is showing. The continue ending
    // pushes, then destroys the view; the retire ending destroys first.
    std::optional<Observable<Unit>> LoseContinue() override;
    std::optional<Observable<Unit>> LoseCancel() override;

private:
    SceneObject* MakeView(QuestEffectType effectType);
    template <class E>
    void FollowSpeedOf(SceneObject* view, E* effect);
    std::optional<Observable<Unit>> LoseEnding(bool retire);
};

}  // namespace Performances
