#pragma once
// Continuous rotation at a set speed about the object's own axes or the
// world axes, in game time or (ignoreTimescale) in real time, between Run
// and End. The gacha and evolution effects speed it up in steps through
// SetSpeed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Disposable.h"

namespace Performances {

class AutoRotate : public Component {
public:
    enum class Space : int32_t { World = 0, Self = 1 };

    struct Vector3andSpace {
        Vector3 value{0, 0, 0};  // degrees per second about x, y, z
        Space space = Space::Self;
        // Multiplies the speed; repeated calls compound.
        void SetSpeed(float factor) { value = value * factor; }

        // "value" (a vector) and "space".
        static const FieldTable& Fields();
    };

    Vector3andSpace rotateDegreesPerSecond;
    bool ignoreTimescale = false;
    bool autoPlay = false;
    float lastRealTime = 0;
    Disposable mover;

    // Starts rotating. A rotation already running is replaced, so one End
    // always stops it.
    void Run();
    // Stops where it stands.
    void End();
    // Stops and sets the world rotation to these Euler angles.
    void End(Vector3 eulerAngles);
    bool isRunning() const { return mover && !mover->isDisposed(); }

    // "rotateDegreesPerSecond", "ignoreTimescale", "autoPlay".
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AutoRotate)

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void Step();
};

}  // namespace Performances
