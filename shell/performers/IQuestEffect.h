#pragma once
// A presentation the quest run's effect player starts on the board: it runs
// once and signals its end; the run hands it the quest speed.

#include <string>
#include <vector>

#include "engine/reactive/Observable.h"

namespace Performances {

class IQuestEffect {
public:
    virtual ~IQuestEffect() = default;
    virtual Observable<Unit> Initialize(const std::vector<std::string>& args) = 0;
    virtual void SetSpeed(float speed) = 0;
};

}  // namespace Performances
