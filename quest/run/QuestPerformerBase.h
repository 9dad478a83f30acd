#pragma once
// What the run's model asks of the quest's presentation performer: to be
// bound to the run and to follow its play speed. The performer with its
// effects derives from this.

#include "frame/core/PrefabBehaviour.h"

class QuestContext;

class QuestPerformerBase : public PrefabBehaviour {
public:
    virtual void Initialize(QuestContext* context, float speed) = 0;
    // The run's play speed changed (also called once with the current one).
    virtual void QuestSpeed(float speed) = 0;
};
