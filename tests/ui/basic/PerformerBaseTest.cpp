#include "ui/performer/PerformerBase.h"

#include "engine/core/ObjectCloner.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/TweenAlpha.h"

using Performances::PerformerBase;
using Performances::TweenAlpha;

class PerformerTest : public BasicFixture {};

TEST_F(PerformerTest, TweenAlphaPulsesThroughBothFadesAndBack) {
    SceneObject* o = Box("Pulse", nullptr, {0, 0}, {10, 10});
    CanvasGroup* g = o->AddComponent<CanvasGroup>();
    g->SetAlpha(0.8f);
    auto* p = o->AddComponent<TweenAlpha>();
    p->group = g;
    // Frames of 0.15 s: four per fade. The first frame starts it from 0.
    Step(1, 0.15);
    EXPECT_NEAR(g->alpha(), 0.25f, 1e-4);
    Step(3, 0.15);
    EXPECT_NEAR(g->alpha(), 1, 1e-4);
    const float expected[] = {0.5f, 1, 0, 1, 0.5f};
    for (float want : expected) {
        Step(4, 0.15);
        EXPECT_NEAR(g->alpha(), want, 1e-4);
    }
}

TEST_F(PerformerTest, SpeedScalesTheMainTimelineAndKillingPushesNothing) {
    SceneObject* o = SceneObject::Create("Performer");
    auto* p = o->AddComponent<PerformerBase>();
    int completed = 0;
    auto sub = p->Initialize().Subscribe([&] { ++completed; });
    SceneObject* moved = SceneObject::Create("Moved");
    p->mainSequence = Tweens::CreateSequence();
    p->mainSequence->Append(PerformerBase::GoLocalMoveX(moved->transform(), {10, 1.0f, 0, Ease::Linear}));
    p->mainSequence->OnComplete([p] { p->onComplete.OnNext(Unit{}); });
    p->SetSpeed(2);
    Step(1, 0.25);
    EXPECT_NEAR(moved->transform()->localPosition().x, 5, 1e-4);  // 0.25 s at speed 2
    EXPECT_EQ(completed, 0);
    Step(1, 0.25);
    EXPECT_EQ(completed, 1);

    p->mainSequence = Tweens::CreateSequence();
    p->mainSequence->Append(PerformerBase::GoLocalMoveX(moved->transform(), {0, 1.0f, 0, Ease::Linear}));
    p->mainSequence->OnComplete([p] { p->onComplete.OnNext(Unit{}); });
    Step(1, 0.25);
    o->SetActive(false);  // the end step kills without completing
    EXPECT_EQ(p->mainSequence, nullptr);
    Step(8, 0.25);
    EXPECT_EQ(completed, 1);
}

TEST_F(PerformerTest, WaitRunsAtOnceForNoTimeElseAfterIt) {
    int runs = 0;
    PerformerBase::Wait(0, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    PerformerBase::Wait(0.5f, [&] { ++runs; });
    Step(2, 0.2);
    EXPECT_EQ(runs, 1);
    Step(2, 0.2);
    EXPECT_EQ(runs, 2);
}

TEST_F(PerformerTest, GroupFadesAndRecords) {
    PerformerBase p;
    EXPECT_FLOAT_EQ(p.groupStartFade.Value, 1);
    EXPECT_FLOAT_EQ(p.groupStartFade.Duration, 0.5f);
    EXPECT_EQ(p.groupStartFade.Ease, Ease::OutCubic);
    EXPECT_FLOAT_EQ(p.groupEndFade.Value, 0);
    EXPECT_EQ(p.groupEndFade.Ease, Ease::InCubic);
    EXPECT_FLOAT_EQ(p.groupFixedFade.Value, 0);

    SceneObject* o = SceneObject::Create("Rot");
    o->transform()->SetLocalEulerAngles({0, 30, 0});
    auto t = PerformerBase::GoLocalRotateZ(o->transform(), {90, 0.5f, 0.1f, Ease::Linear});
    EXPECT_FLOAT_EQ(t->delay(), 0.1f);
    Step(10, 0.1);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 30, 1e-3);  // other axes read at build time
    EXPECT_NEAR(o->transform()->localEulerAngles().z, 90, 1e-3);
}

TEST_F(PerformerTest, ACopiedTweenAlphaKeepsItsFadesAndFadesItsOwnGroup) {
    SceneObject* o = SceneObject::CreateRect("Fader", canvasObject);
    auto* group = o->AddComponent<CanvasGroup>();
    auto* p = o->AddComponent<TweenAlpha>();
    p->group = group;
    p->fadeIn = {0.8f, 0.25f, 0.1f, ::Ease::OutCubic};
    SceneObject* copy = ObjectCloner::Clone(o, canvasObject);
    auto* twin = copy->GetComponent<TweenAlpha>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->group.Get(), copy->GetComponent<CanvasGroup>());
    EXPECT_FLOAT_EQ(twin->fadeIn.Value, 0.8f);
    EXPECT_FLOAT_EQ(twin->fadeIn.Duration, 0.25f);
    EXPECT_FLOAT_EQ(twin->fadeIn.Delay, 0.1f);
    EXPECT_EQ(twin->fadeIn.Ease, ::Ease::OutCubic);
    EXPECT_FLOAT_EQ(twin->fadeOut.Value, p->fadeOut.Value);
}
