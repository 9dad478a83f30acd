// Tap feedback: the per-frame tap stream, the pulsing tap prompt and the
// short-lived tap view.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/TapView.h"

namespace {

using Performances::ObservableGestureTrigger::TapAsObservable;

class GestureTapFeedbackTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        scheduler = std::make_unique<ObservableScheduler>(engine);
    }
    void TearDown() override {
        scheduler.reset();
        BasicFixture::TearDown();
    }
    std::unique_ptr<ObservableScheduler> scheduler;
};

TEST_F(GestureTapFeedbackTest, TapStreamCountsFramesInWhichThePrimaryPointerWentDown) {
    struct Case {
        const char* name;
        std::function<void(GestureTapFeedbackTest&)> act;  // inject, then the stream's frame runs
        int want;
    };
    const Case cases[] = {
        {"nothing", [](GestureTapFeedbackTest&) {}, 0},
        {"first finger lands",
         [](GestureTapFeedbackTest& t) {
             t.Press({10, 10}, 0);
         },
         1},
        {"mouse button",
         [](GestureTapFeedbackTest&) {
             Input::instance().MouseButton(0, true, {5, 5});
         },
         1},
        {"right mouse button",
         [](GestureTapFeedbackTest&) {
             Input::instance().MouseButton(1, true, {5, 5});
         },
         0},
        {"two fingers in one frame are one tap",
         [](GestureTapFeedbackTest& t) {
             t.Press({10, 10}, 0);
             t.Press({50, 10}, 1);
         },
         1},
    };
    for (const Case& c : cases) {
        Input::Reset();
        SceneObject* o = SceneObject::Create("Skip");
        auto* host = o->AddComponent<Component>();
        int values = 0;
        Disposable d = TapAsObservable(host).Subscribe([&](const Unit&) { ++values; });
        Step();
        c.act(*this);
        Step();
        Step();  // a held finger is no new tap
        EXPECT_EQ(values, c.want) << c.name;
        d->Dispose();
        o->Destroy();
    }

    // A finger landing while the first is held is not the primary pointer.
    Input::Reset();
    auto* host = SceneObject::Create("Skip")->AddComponent<Component>();
    int values = 0;
    bool completed = false;
    TapAsObservable(host).Subscribe([&](const Unit&) { ++values; }, [&] { completed = true; });
    Press({10, 10}, 0);
    Step();
    Press({50, 10}, 1);
    Step();
    EXPECT_EQ(values, 1);
    host->SetEnabled(false);  // quiet while disabled
    Release({10, 10}, 0);
    Release({50, 10}, 1);
    Step();
    Press({10, 10}, 0);
    Step();
    EXPECT_EQ(values, 1);
    host->object()->Destroy();
    Step();
    EXPECT_TRUE(completed);
}

TEST_F(GestureTapFeedbackTest, TapStreamOfAMissingComponentCompletesEmpty) {
    Handle<Component> destroyed = SceneObject::Create("Gone")->AddComponent<Component>();  // held: storage stays
    destroyed.Peek()->object()->Destroy();
    for (Component* c : {static_cast<Component*>(nullptr), destroyed.Peek()}) {
        int values = 0;
        bool completed = false;
        TapAsObservable(c).Subscribe([&](const Unit&) { ++values; }, [&] { completed = true; });
        EXPECT_TRUE(completed);
        Press({10, 10}, 0);
        Step();
        Release({10, 10}, 0);
        Step();
        EXPECT_EQ(values, 0);
    }
}

class GestureTapPromptTest : public GestureTapFeedbackTest {
protected:
    Performances::TapScreenAnimation* Make(bool visible) {
        SceneObject* o = SceneObject::CreateRect("Prompt", canvasObject);
        main = o->AddComponent<CanvasGroup>();
        text = SceneObject::CreateRect("Text", o)->AddComponent<CanvasGroup>();
        o->SetActive(false);
        auto* p = o->AddComponent<Performances::TapScreenAnimation>();
        p->mainCanvasGroup = main;
        p->textCanvasGroup = text;
        p->isVisibleAndPlaying = visible;
        o->SetActive(true);
        return p;
    }
    // Seconds in frames of 1/20 s.
    void Seconds(float s) { Step(static_cast<int>(s * 20 + 0.5f), 0.05); }
    CanvasGroup* main = nullptr;
    CanvasGroup* text = nullptr;
};

TEST_F(GestureTapPromptTest, VisiblePromptFadesInAndPulsesItsText) {
    auto* p = Make(true);
    // The fades use the tween library's default ease (out-quad): half-way in
    // time is three quarters of the way.
    auto eased = [](float from, float to, float t) { return from + (to - from) * (1 - (1 - t) * (1 - t)); };
    Step(1, 0.05);  // start: alphas to 0, then the fades begin at the tween update
    EXPECT_FLOAT_EQ(main->alpha(), eased(0, 1, 0.05f));
    Seconds(0.95f);
    EXPECT_NEAR(main->alpha(), 1, 1e-4);
    EXPECT_NEAR(text->alpha(), 1, 1e-4);  // up from 0.7 over the first second
    Seconds(0.5f);
    EXPECT_NEAR(text->alpha(), eased(1, 0.7f, 0.5f), 1e-3);
    Seconds(0.5f);
    EXPECT_NEAR(text->alpha(), 0.7f, 1e-3);
    Seconds(3.5f);  // for ever: one and a half cycles on
    EXPECT_NEAR(text->alpha(), eased(1, 0.7f, 0.5f), 1e-3);

    p->SetIsVisibleAndPlaying(false);
    EXPECT_FALSE(p->isVisibleAndPlaying);
    EXPECT_NEAR(text->alpha(), 0.7f, 1e-3);  // completed to the end of its loop, then stopped
    EXPECT_EQ(p->textAnimSequence, nullptr);
    Seconds(1.0f);
    EXPECT_NEAR(main->alpha(), 0, 1e-4);
    EXPECT_NEAR(text->alpha(), 0.7f, 1e-3);

    p->SetIsVisibleAndPlaying(true);
    Seconds(0.5f);
    EXPECT_NEAR(main->alpha(), eased(0, 1, 0.5f), 1e-3);
    EXPECT_NEAR(text->alpha(), eased(0.7f, 1, 0.5f), 1e-3);
}

TEST_F(GestureTapPromptTest, HiddenPromptStaysOut) {
    auto* p = Make(false);
    Seconds(2);
    EXPECT_FLOAT_EQ(main->alpha(), 0);
    EXPECT_FLOAT_EQ(text->alpha(), 0);
    EXPECT_EQ(p->textAnimSequence, nullptr);
}

TEST_F(GestureTapFeedbackTest, TapViewRemovesItselfUnlessADragHoldsIt) {
    auto make = [] {
        SceneObject* o = SceneObject::Create("TapView");
        auto* v = o->AddComponent<TapViewController>();
        v->particle = SceneObject::Create("Particle", o)->AddComponent<ParticleSystem>();
        return v;
    };
    // Frames of 1/8 s; the timer starts at the first update.
    TapViewController* v = make();
    Handle<SceneObject> plain = v->object();
    Step(6, 0.125);  // 0.625 s since the first reading
    EXPECT_FALSE(plain.Peek()->isDestroyed());
    Step(1, 0.125);  // 0.75 s: more than 0.7
    EXPECT_TRUE(plain.Peek()->isDestroyed());

    v = make();
    Handle<SceneObject> dragged = v->object();
    Step(5, 0.125);
    v->DragStart();
    Step(20, 0.125);
    EXPECT_FALSE(dragged.Peek()->isDestroyed());
    EXPECT_TRUE(v->particle.Get()->main.loop);
    v->DragEnd();
    EXPECT_FALSE(v->particle.Get()->main.loop);
    EXPECT_FALSE(v->draggingFlg);
    Step(6, 0.125);  // the reset timer starts again at the next reading
    EXPECT_FALSE(dragged.Peek()->isDestroyed());
    Step(1, 0.125);
    EXPECT_TRUE(dragged.Peek()->isDestroyed());
}

}  // namespace
