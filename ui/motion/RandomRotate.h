#pragma once
// A restless wobble about z: after a random pause the object snaps round to
// a random angle with an elastic overshoot, settles slowly to a slight tilt,
// and starts over, for as long as it stays enabled.

#include "engine/core/SceneObject.h"
#include "ui/performer/PerformerBase.h"

namespace Performances {

class RandomRotate : public PerformerBase {
public:
    bool autoPlay = true;
    DoRotate changeAngle;
    DoRotate autoAngle;

    // Starts a new cycle, dropping the one running (not completed).
    void Run();

    // A uniform integer in [0, 361), as a float.
    static float GetRandomAngleRound();
    // A uniform integer in [-45, 45), as a float.
    static float GetRandomAngleQuarter();
    // A uniform float in [0.5, 2], both ends included.
    static float GetRandomInterval();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RandomRotate)

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
};

}  // namespace Performances
