// The view lifecycle: step routines with their checker, error wrapping,
// completion callbacks, initialisation, loading and the busy guards.

#include <stdexcept>
#include <string>
#include <vector>

#include "base/DefineAppError.h"
#include "frame/core/FrameServices.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/CoroutineChecker.h"
#include "frame/core/ITutorial.h"
#include "frame/core/PrefabBehaviour.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

// A view whose steps finish later (when told), or throw, as configured.
class ScriptedView : public PrefabBehaviour {
public:
    // Sync finishes inside the step itself. Deferred returns with the step still open, and the
    // test then calls the finishing method by hand.
    enum class Mode { Sync, Deferred, ThrowStd, ThrowApp };
    Mode mode = Mode::Sync;
    std::vector<std::string> log;

    // Logs before it throws, so a failing step still shows that it was entered. The finishing
    // method comes as a member pointer, which lets all four steps share this one body.
    void Act(const char* step, void (ScriptedView::*finish)()) {
        log.push_back(step);
        if (mode == Mode::ThrowStd) throw std::runtime_error("broken view");
        if (mode == Mode::ThrowApp) throw AppException(DEFINE_APP::ERROR::FE12201);
        if (mode == Mode::Sync) (this->*finish)();
    }
    void ViewActionPrep() override { Act("prep", &ScriptedView::ViewPreped); }
    void ViewActionInstantiate() override { Act("instantiate", &ScriptedView::ViewInstantiated); }
    void ViewActionWillAppear() override { Act("appear", &ScriptedView::ViewDidAppear); }
    // Ignores the mode, since this action has no finishing call to make.
    void ViewActionDidAppear() override { log.push_back("didAppear"); }
    void ViewActionWillDisappear() override { Act("disappear", &ScriptedView::FinishDisappear); }
    // Gives Act a member of the plain void() form to point at.
    void FinishDisappear() { ViewDidDisappear(); }
};

// Both variants write to the log inherited from ScriptedView, so its entries show which one the
// lifecycle chose.
class TutorialView : public ScriptedView, public ITutorial {
public:
    void TutorialViewActionPrep() override {
        log.push_back("tutorialPrep");
        // The variant replaces the normal step, so it has to finish the preparation itself.
        ViewPreped();
    }
    void TutorialViewActionInstantiate() override {}
    void TutorialViewActionWillAppear() override {}
    void TutorialViewActionDidAppear() override {}
    void TutorialViewActionWillDisappear() override {}
};

class TutorialOn : public ITutorialState {
public:
    bool isTutorial() override { return true; }
};

// The manager that runs step routines and the view it drives.
class LifecycleTest : public FrameTest {
protected:
    void SetUp() override {
        // Comes first because the scene objects below need the engine it creates.
        FrameTest::SetUp();
        host_ = SceneObject::Create("Host")->AddComponent<ContentsBehaviour>();
        view_ = SceneObject::Create("View")->AddComponent<ScriptedView>();
    }
    // Neither pointer owns anything; the components belong to their scene objects and go with the
    // engine.
    ContentsBehaviour* host_ = nullptr;
    ScriptedView* view_ = nullptr;
};

enum class StepKind { Prep, Instantiate, Appear, Disappear };

// Maps a kind to the matching routine so that the tables below can run the four steps in one loop.
// The routine is only created here; the caller starts it.
Routine StartStep(ContentsBehaviour* host, StepKind kind, PrefabBehaviour* view,
                  std::shared_ptr<CoroutineChecker> checker) {
    switch (kind) {
        case StepKind::Prep: return host->PrepPrefab(view, checker);
        case StepKind::Instantiate: return host->InstantiatePrefab(view, checker);
        case StepKind::Appear: return host->AppearPrefab(view, checker);
        case StepKind::Disappear: return host->DisappearPrefab(view, checker);
    }
    // Every listed kind returns inside the switch, so this is reached only for a value outside the
    // enum.
    return host->PrepPrefab(view, checker);
}

TEST_F(LifecycleTest, CheckerWithoutViewClearsWithinTheCall) {
    auto checker = std::make_shared<CoroutineChecker>();
    // An empty handle means there is no step to wait for. No frame is stepped here: StartRoutine
    // runs the routine at once, and the checker has to be clear when it returns.
    host_->StartRoutine(host_->PrepPrefab(Handle<PrefabBehaviour>(), checker));
    EXPECT_FALSE(checker->isDoing);
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
}

TEST_F(LifecycleTest, SynchronousStepsClearTheCheckerBeforeTheFirstYield) {
    struct Case {
        StepKind kind;
        BASE_STATUS after;
    };
    // The cases share one view and follow its life from preparation to disappearance, so each step
    // starts from the status that the previous one left.
    const Case cases[] = {{StepKind::Prep, BASE_STATUS::READY},
                          {StepKind::Instantiate, BASE_STATUS::DID_INSTANTIATE},
                          {StepKind::Appear, BASE_STATUS::DID_APPEAR},
                          {StepKind::Disappear, BASE_STATUS::DID_DISAPPEARED}};
    for (const Case& c : cases) {
        auto checker = std::make_shared<CoroutineChecker>();
        checker->End();
        // No Step() follows, so both checks see what the routine did within StartRoutine.
        host_->StartRoutine(StartStep(host_, c.kind, view_, checker));
        EXPECT_FALSE(checker->isDoing) << static_cast<int>(c.kind);
        EXPECT_EQ(view_->baseStatus, c.after) << static_cast<int>(c.kind);
    }
}

TEST_F(LifecycleTest, DeferredStepKeepsTheCheckerUntilItsEnd) {
    view_->mode = ScriptedView::Mode::Deferred;
    auto checker = std::make_shared<CoroutineChecker>();
    host_->StartRoutine(host_->PrepPrefab(view_, checker));
    // Frames alone do not finish a step: after three of them the view is still in PREP and the
    // checker is busy.
    Step(3);
    EXPECT_TRUE(checker->isDoing);
    EXPECT_EQ(view_->baseStatus, BASE_STATUS::PREP);
    view_->ViewPreped();
    // The routine notices the finished step when it next runs, so a frame is needed after
    // ViewPreped().
    Step();
    EXPECT_FALSE(checker->isDoing);
    // A step that ends in ERROR releases the checker as well.
    host_->StartRoutine(host_->AppearPrefab(view_, checker));
    Step();
    EXPECT_TRUE(checker->isDoing);
    // Only the status is changed, without a finishing call, which shows that the routine watches
    // the status itself.
    view_->baseStatus = BASE_STATUS::ERROR;
    Step();
    EXPECT_FALSE(checker->isDoing);
}

// A standard exception is wrapped in a code chosen by the step; preparation and instantiation
// share FE31001. The routine ends, yet the checker stays busy, so whoever waits on it does not go
// on as if the step had succeeded.
TEST_F(LifecycleTest, AFailingStepQueuesItsRecordAndLeavesTheCheckerBusy) {
    struct Case {
        StepKind kind;
        const char* code;
    };
    const Case cases[] = {{StepKind::Prep, "FE31001"},
                          {StepKind::Instantiate, "FE31001"},
                          {StepKind::Appear, "FE31002"},
                          {StepKind::Disappear, "FE31003"}};
    view_->mode = ScriptedView::Mode::ThrowStd;
    for (const Case& c : cases) {
        // The queue is compared as a whole, so the record of the previous case has to go first.
        AppException::ResetAppErrorAll();
        auto checker = std::make_shared<CoroutineChecker>();
        RoutineId id = host_->StartRoutine(StartStep(host_, c.kind, view_, checker));
        Step(2);
        EXPECT_TRUE(checker->isDoing) << c.code;
        // Done and busy together: the routine will not run again, so it cannot clear the checker
        // later.
        EXPECT_TRUE(engine_->routines().IsDone(id)) << c.code;
        EXPECT_EQ(QueuedCodes(), std::vector<std::string>{c.code});
    }
}

TEST_F(LifecycleTest, AnAppExceptionInAStepIsSwallowedWithItsOwnRecord) {
    view_->mode = ScriptedView::Mode::ThrowApp;
    auto checker = std::make_shared<CoroutineChecker>();
    RoutineId id = host_->StartRoutine(host_->PrepPrefab(view_, checker));
    // Not wrapped: only the view's own record is queued, and the routine
    // keeps waiting on the step, which never ends.
    EXPECT_EQ(QueuedCodes(), std::vector<std::string>{"FE12201"});
    Step(2);
    // Unlike the wrapped failure above, the routine is still alive after two frames. The step
    // threw before its finishing call, so the status it waits for does not come.
    EXPECT_FALSE(engine_->routines().IsDone(id));
    EXPECT_TRUE(checker->isDoing);
}

// Callbacks are stored by the status of the running step, so a second ViewPrep overwrites the
// entry of the first. The callback sees READY, not PREP, because the status changes before it is
// called.
TEST_F(LifecycleTest, OneCallbackPerStatusReplacedByTheLaterEntry) {
    view_->mode = ScriptedView::Mode::Deferred;
    std::vector<std::string> calls;
    view_->ViewPrep([&calls](PrefabBehaviour*) { calls.push_back("first"); });
    view_->ViewPrep(
        [&calls](PrefabBehaviour* v) { calls.push_back(std::string("second:") + BaseStatusName(v->baseStatus)); });
    view_->ViewPreped();
    view_->ViewPreped();  // completed already: nothing stored any more
    EXPECT_EQ(calls, (std::vector<std::string>{"second:READY"}));

    // A stored null callback is removed without a call.
    view_->ViewPrep(nullptr);
    // The entry exists although it holds null, so completion has to test the function before
    // calling it and still remove the entry.
    EXPECT_EQ(view_->callbackDic.count(BASE_STATUS::PREP), 1u);
    view_->ViewPreped();
    EXPECT_EQ(view_->callbackDic.count(BASE_STATUS::PREP), 0u);
}

TEST_F(LifecycleTest, TheAppearCallbackRunsBeforeTheDidAppearAction) {
    // The view is in Sync mode, so the whole sequence runs inside this one call. The callback
    // writes to the view's own log to make its place between the two actions visible.
    view_->ViewWillAppear([this](PrefabBehaviour*) { view_->log.push_back("callback"); });
    EXPECT_EQ(view_->log, (std::vector<std::string>{"appear", "callback", "didAppear"}));
    EXPECT_TRUE(view_->displayed);
}

// Two conditions decide: the tutorial state must answer true and the view must implement
// ITutorial. With no state set, even a tutorial view takes the normal step.
TEST_F(LifecycleTest, TutorialVariantsRunOnlyWhileTheTutorialRuns) {
    auto* tutorial = SceneObject::Create("Tutorial")->AddComponent<TutorialView>();
    tutorial->ViewPrep();
    EXPECT_EQ(tutorial->log, std::vector<std::string>{"prep"});
    TutorialOn on;
    // This pointer is global; TearDown sets it back to null so that later tests start without a
    // tutorial.
    FrameServices::Get().tutorial = &on;
    // Run on both views with the tutorial on: the first adds "tutorialPrep" and no second "prep",
    // while the plain view logs its normal step.
    tutorial->ViewPrep();
    view_->ViewPrep();
    EXPECT_EQ(tutorial->log, (std::vector<std::string>{"prep", "tutorialPrep"}));
    EXPECT_EQ(view_->log, std::vector<std::string>{"prep"});  // not tutorial-aware
}

TEST_F(LifecycleTest, InitializeNamesActivatesAndResets) {
    struct Case {
        const char* suffix;
        const char* name;
    };
    // An empty suffix leaves the name alone; any other is joined with an underscore, so "Row" and
    // "3" give "Row_3".
    for (const Case& c : {Case{"", "Row"}, Case{"3", "Row_3"}}) {
        auto* v = SceneObject::Create("Row")->AddComponent<ScriptedView>();
        // Both flags start out true so that the check below proves they were reset, not merely
        // left at their defaults.
        v->displayed = true;
        v->isDestory = true;
        v->Initialize(nullptr, nullptr, c.suffix, false);
        EXPECT_EQ(v->object()->name(), c.name);
        EXPECT_FALSE(v->object()->activeSelf());
        EXPECT_FALSE(v->displayed || v->isDestory || v->isAutoInActive);
    }
}

// The last argument of Initialize decides whether the object is active at once. Disappearing hides
// the object but keeps it, whereas ViewWillDestroy also marks it as destroyed.
TEST_F(LifecycleTest, ForcedViewsDeactivateOnDisappearUnlessDestroyed) {
    view_->Initialize(nullptr, nullptr, "", true);
    EXPECT_TRUE(view_->object()->activeSelf());
    view_->ViewWillDisappear();
    EXPECT_FALSE(view_->object()->activeSelf());
    EXPECT_FALSE(view_->object()->isDestroyed());

    // Hidden, not destroyed: it can be shown again.
    view_->ViewWillAppear();
    EXPECT_TRUE(view_->object()->activeSelf());
    EXPECT_EQ(view_->baseStatus, BASE_STATUS::DID_APPEAR);

    auto* other = SceneObject::Create("Other")->AddComponent<ScriptedView>();
    other->Initialize(nullptr, nullptr, "", false);
    EXPECT_FALSE(other->object()->activeSelf());
    // A view initialised as inactive does not need activating by the caller; appearing does it.
    other->ViewWillAppear();
    EXPECT_TRUE(other->object()->activeSelf());
    other->ViewWillDestroy();
    EXPECT_TRUE(other->object()->isDestroyed());
    // Destroying passes through the normal disappearance first, so the view ends in the same
    // status as a hidden one. The component can still be read here because no frame has been
    // stepped since.
    EXPECT_EQ(other->baseStatus, BASE_STATUS::DID_DISAPPEARED);
}

// The two failures differ: a path without a template throws and queues a record, while a template
// without the asked view answers null and queues nothing. Callers therefore have to test the
// result for null even when nothing was thrown.
TEST_F(LifecycleTest, LoadingRaisesForAMissingTemplateAndAnswersNullWithoutAView) {
    // Caught by hand because the code inside the exception is checked, not just its type.
    try {
        PrefabBehaviour::Load<ScriptedView>("Prefabs/Nowhere/Missing", nullptr);
        FAIL() << "no exception";
    } catch (const AppException& e) {
        EXPECT_EQ(e.appError().code, "FE12201");
    }
    EXPECT_EQ(QueuedCodes(), std::vector<std::string>{"FE12201"});

    engine_->templates().Register("Prefabs/Test/Plain",
                                  [](SceneObject* parent) { return SceneObject::Create("Plain", parent); });
    engine_->templates().Register("Prefabs/Test/View", [](SceneObject* parent) {
        SceneObject* o = SceneObject::Create("ViewRoot", parent);
        o->AddComponent<ScriptedView>();
        return o;
    });
    // Clears the record of the missing template so that the empty queue at the end speaks for the
    // two loads below.
    AppException::ResetAppErrorAll();
    EXPECT_EQ(PrefabBehaviour::Load<ScriptedView>("Prefabs/Test/Plain", nullptr), nullptr);
    ScriptedView* loaded = PrefabBehaviour::Load<ScriptedView>("Prefabs/Test/View", nullptr, false, "7");
    ASSERT_NE(loaded, nullptr);
    // The suffix is added to the name of the template's root object, not to the last part of the
    // path.
    EXPECT_EQ(loaded->object()->name(), "ViewRoot_7");
    // No option was passed in, so Load made one from the path; code that reads the option later
    // can rely on it.
    ASSERT_NE(loaded->prefabDispOpt, nullptr);
    EXPECT_EQ(loaded->prefabDispOpt->prefabPath(), "Prefabs/Test/View");
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
    // Loaded once: the template is cached at PANEL.
    EXPECT_TRUE(Cache::ContainsUnityObject("Prefabs/Test/View"));
}

// With all three arguments false, only the view's own counter is tested, and it reads as busy
// above 0.
TEST_F(LifecycleTest, IsProcessTestsOnlyTheAskedGuards) {
    EXPECT_FALSE(view_->IsProcess(false, false, false));
    view_->ProcessDecrement();
    EXPECT_FALSE(view_->IsProcess(false, false, false));  // below 0 reads as not busy
    // Without this reset the counter would go from -1 to 0 on the increment, and the view would
    // still read as not busy.
    view_->ProcessReset();
    view_->ProcessIncrement();
    EXPECT_TRUE(view_->IsProcess(false, false, false));
    // Puts the counter back to 0, so that a busy answer below could only come from the other
    // guards.
    view_->ProcessReset();
    // No scene root: the other guards have nothing to report.
    EXPECT_FALSE(view_->IsProcess(true, true, true));
}

// A wait of 0 frames runs the callback within the call, but a wait of 0 seconds still takes until
// the next frame. Two frames means the second step from now.
TEST_F(LifecycleTest, DelayedCallbacksByFramesAndSeconds) {
    int frames0 = 0, frames2 = 0, seconds0 = 0, seconds = 0;
    host_->CallbackWaitForFrame([&] { ++frames0; }, 0);
    host_->CallbackWaitForFrame([&] { ++frames2; }, 2);
    host_->CallbackWaitForSeconds([&] { ++seconds0; }, 0.0f);
    host_->CallbackWaitForSeconds([&] { ++seconds; }, 0.1f);
    EXPECT_EQ(frames0, 1);
    EXPECT_EQ(seconds0, 0);
    Step();
    EXPECT_EQ(frames2, 0);
    EXPECT_EQ(seconds0, 1);
    Step();
    EXPECT_EQ(frames2, 1);
    // Two frames are about 0.033 s, still short of 0.1 s.
    EXPECT_EQ(seconds, 0);
    // Makes 8 frames in all, about 0.133 s. That is past the sixth frame, where rounding could
    // decide whether 0.1 s is reached.
    Step(6);
    EXPECT_EQ(seconds, 1);
    // One call each, so none of the earlier callbacks ran again during the further frames.
    EXPECT_EQ(frames0 + frames2 + seconds0, 3);
}

}  // namespace
