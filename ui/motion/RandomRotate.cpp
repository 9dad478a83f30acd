/*
 * Builds one wobble cycle as a tween sequence of a pause, a large turn and a settling turn, whose
 * completion calls Run again with fresh random values. Every draw goes through PerformanceRandom,
 * so fixed sources or a seed make the motion repeatable as long as the order of the draws stays
 * the same.
 */
#include "ui/motion/RandomRotate.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "ui/performer/PerformanceRandom.h"

namespace Performances {

// Integer arguments select the integer overload, so 360 is the largest result.
float RandomRotate::GetRandomAngleRound() { return static_cast<float>(PerformanceRandom::Range(0, 361)); }
float RandomRotate::GetRandomAngleQuarter() { return static_cast<float>(PerformanceRandom::Range(-45, 45)); }
float RandomRotate::GetRandomInterval() { return PerformanceRandom::Range(0.5f, 2.0f); }

void RandomRotate::Run() {
    Transform* t = transform();
    if (!t) return;
    const float a = GetRandomAngleRound();
    float q = GetRandomAngleQuarter();
    // After a turn the resting tilt leans back (between -45 and 0).
    if (a > 0 && q > 0) q = -q;
    changeAngle = DoRotate(a, PerformanceRandom::Range(0.8f, 1.0f), 0, ::Ease::OutElastic);
    autoAngle = DoRotate(q, PerformanceRandom::Range(3.0f, 4.0f), 0, ::Ease::OutCubic);
    // The old cycle goes before the new one is built, so two sequences never turn the object at
    // once.
    KillSequence();

    Handle<RandomRotate> self(this);
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(GetRandomInterval());
    seq->Append(GoLocalRotateZ(t, changeAngle));
    seq->Append(GoLocalRotateZ(t, autoAngle));
    seq->OnComplete([self] {
        if (RandomRotate* r = self.Get()) r->Run();
    });
    mainSequence = seq;
}

const FieldTable& RandomRotate::Fields() {
    static const FieldTable table = FieldTableOf<RandomRotate>("RandomRotate").Add("autoPlay", &RandomRotate::autoPlay);
    return table;
}

void RandomRotate::OnEnabled() {
    PerformerBase::OnEnabled();
    if (autoPlay) Run();
}

void RandomRotate::OnFirstFrame() {
    PerformerBase::OnFirstFrame();
    // When OnEnabled has already started a cycle, this replaces it with a new one.
    if (autoPlay) Run();
}

}  // namespace Performances
