#pragma once
// Three performers the quest board drives itself, outside the effect table
// and the play speed: the auto-play button's decoration (a twinkle that
// orbits the button and a pulsing overlay, switched on and off by Run), the
// announcement that the boss button is available, and the danger zone's
// particles on the board.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class Image;
class ParticleSystem;

namespace Performances {

class QuestEffectAutoButtonPerformer : public PerformerBase {
public:
    Color INIT_COLOR{1, 1, 1, 0};
    float fadeTime = 1;
    float moveTime = 1;
    ParticleSystem* particleTwincleChild = nullptr;
    SceneObject* rootRect = nullptr;
    Image* imgDummyAutoButton = nullptr;
    Vector3 initPos{0, 50, 0};
    std::vector<Vector3> targetPath{{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
    TweenPtr tweenerTwincle;
    TweenPtr tweenerDummyAutoButton;
    bool isPlay = false;
    SequencePtr seqMove;

    // Switches the decoration: off when it is on, else on.
    void Run();

private:
    void Idle();
    void End();
    void StartOrbit();
};

class BossIconPerformer : public PerformerBase {
public:
    CanvasGroup* imgIconCanvasGroup = nullptr;
    CanvasGroup* imgAddIconCanvasGroup = nullptr;
    ParticleSystem* particle = nullptr;
    float fadeTime = 1;
    float delayTime = 1;

    // Runs one announcement (beside any still running) and answers the
    // completion observable, which gets one value per announcement.
    Observable<Unit> Initialize() override;
};

class QuestEffectDangerZoneUpdatePerformer : public PerformerBase {
public:
    ParticleSystem* rootParticle = nullptr;
    bool isPlay = false;

    // Plays or stops the particles.
    void Run(bool play);
};

}  // namespace Performances
