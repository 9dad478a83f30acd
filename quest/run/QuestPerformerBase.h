#pragma once
// What the run's model asks of the quest's presentation performer: to be
// bound to the run and to follow its play speed. The performer with its
// effects derives from this.

#include "ui/performer/PerformerBase.h"

class QuestContext;

class QuestPerformerBase : public Performances::PerformerBase {
public:
    using PerformerBase::Initialize;
    virtual void Initialize(QuestContext* context, float speed) = 0;
    // The run's play speed changed (also called once with the current one).
    virtual void SetQuestSpeed(float speed) = 0;
};
