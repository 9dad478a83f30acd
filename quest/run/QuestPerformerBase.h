#pragma once
// What the run asks of the quest's presentation performer: to be bound to
// the run, to follow its play speed, and to play an effect by type and
// report its end or the player's choice. The performer with its effects
// derives from this; tests put a recorder in its place.

#include <optional>

#include "engine/reactive/Observable.h"
#include "quest/run/effects/QuestEffectType.h"
#include "shell/performers/IQuestEffect.h"
#include "ui/performer/PerformerBase.h"

class QuestContext;

class QuestPerformerBase : public Performances::PerformerBase {
public:
    using PerformerBase::Initialize;
    virtual void Initialize(QuestContext* context, float speed) = 0;
    // The run's play speed changed (also called once with the current one).
    virtual void SetQuestSpeed(float speed) = 0;

    // The effect's end: one value when it is over.
    virtual Observable<Unit> Run(QuestEffectType effectType, const Performances::QuestEffectArgs& args = {}) = 0;
    // The player's choice in a two-button effect.
    virtual Observable<Performances::TypeOfDirectuon> RunSelected(QuestEffectType effectType,
                                                                  const Performances::QuestEffectArgs& args = {}) = 0;
    // The kept defeat effect's continue and retire endings; none when no
    // defeat effect is showing.
    virtual std::optional<Observable<Unit>> LoseContinue() = 0;
    virtual std::optional<Observable<Unit>> LoseCancel() = 0;
};
