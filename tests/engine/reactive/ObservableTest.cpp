#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"

TEST(Subject, IsHotCompletesLateSubscribersAndIgnoresValuesAfterCompletion) {
    Subject<int> s;
    std::vector<std::string> log;
    s.OnNext(1);  // nobody listens: lost
    Disposable a =
        s.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); }, [&] { log.push_back("a done"); });
    s.OnNext(2);
    Disposable b = s.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    s.OnNext(3);
    b->Dispose();
    s.OnNext(4);
    s.OnCompleted();
    s.OnNext(5);
    bool lateDone = false;
    s.Subscribe([&](const int&) { log.push_back("late value"); }, [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
    EXPECT_TRUE(s.isCompleted());
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "a3", "b3", "a4", "a done"}));
}

TEST(Subject, SubscribingAndDisposingDuringADelivery) {
    Subject<Unit> s;
    int first = 0, added = 0;
    Disposable self;
    self = s.Subscribe([&] {
        ++first;
        self->Dispose();
        s.Subscribe([&] { ++added; });
    });
    s.OnNext(Unit{});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);  // joined during the delivery: hears the next one
    s.OnNext(Unit{});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(ReactivePropertyTest, ReplaysTheCurrentValueAndSkipsRepeats) {
    ReactiveProperty<float> speed(1.0f);
    std::vector<float> seen;
    Disposable d = speed.Subscribe([&](const float& v) { seen.push_back(v); });
    speed.SetValue(1.0f);
    speed.SetValue(2.0f);
    speed.SetValue(2.0f);
    speed.SetValueAndForceNotify(2.0f);
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 2}));
    // First true, then let go (the caller's "first-true-then-dispose").
    ReactiveProperty<bool> ready(false);
    int fired = 0;
    ready.AsObservable().Where([](const bool& v) { return v; }).First().Subscribe([&](const bool&) { ++fired; });
    ready.SetValue(true);
    ready.SetValue(false);
    ready.SetValue(true);
    EXPECT_EQ(fired, 1);
    // A property that already holds the value completes the take at once.
    ReactiveProperty<bool> already(true);
    bool done = false;
    already.AsObservable().First().Subscribe([](const bool&) {}, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST(Operators, TakeWhereSelectAndMerge) {
    Subject<int> a, b;
    std::vector<std::string> log;
    a.AsObservable().Take(2).Subscribe([&](const int& v) { log.push_back("take " + std::to_string(v)); },
                                       [&] { log.push_back("take done"); });
    a.AsObservable()
        .Where([](const int& v) { return v % 2 == 0; })
        .Select([](const int& v) { return std::to_string(v * 10); })
        .Subscribe([&](const std::string& v) { log.push_back("even " + v); });
    Merge(a.AsObservable(), b.AsObservable())
        .Subscribe([&](const int& v) { log.push_back("merged " + std::to_string(v)); },
                   [&] { log.push_back("merged done"); });
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(4);
    a.OnNext(6);
    a.OnCompleted();
    EXPECT_FALSE(a.hasObservers());
    b.OnCompleted();
    EXPECT_EQ(log, (std::vector<std::string>{"take 1", "merged 1", "merged 2", "take 4", "take done", "even 40",
                                             "merged 4", "even 60", "merged 6", "merged done"}));
}

TEST(CompositeDisposableTest, DisposesEverythingAndLateAdditionsAtOnce) {
    CompositeDisposable bag;
    int ended = 0;
    bag.Add(MakeDisposable([&] { ++ended; }));
    Disposable second = MakeDisposable([&] { ++ended; });
    bag.Add(second);
    EXPECT_TRUE(bag.Remove(second));
    EXPECT_EQ(ended, 1);
    bag.Clear();
    EXPECT_EQ(ended, 2);
    bag.Add(MakeDisposable([&] { ++ended; }));  // Clear leaves the bag open
    EXPECT_EQ(ended, 2);
    bag.Dispose();
    EXPECT_EQ(ended, 3);
    bag.Add(MakeDisposable([&] { ++ended; }));
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(bag.count(), 0u);
    bag.Dispose();  // twice is nothing
    EXPECT_EQ(ended, 4);
}

class SchedulerTest : public ::testing::Test {
protected:
    void Step(int n = 1) { engine.StepFrames(n, 0.25); }
    Engine engine;
    ObservableScheduler scheduler{engine};
};

TEST_F(SchedulerTest, TimersFireAtOnceOrAfterTheirDueTime) {
    std::vector<int64_t> atOnce, interval, single;
    bool singleDone = false;
    Disposable d1 = ObservableScheduler::Timer(0, 1).Subscribe([&](const int64_t& v) { atOnce.push_back(v); });
    EXPECT_EQ(atOnce, (std::vector<int64_t>{0}));  // inside Subscribe
    Disposable d2 = ObservableScheduler::Interval(0.5).Subscribe([&](const int64_t& v) { interval.push_back(v); });
    ObservableScheduler::Timer(0.75).Subscribe([&](const int64_t& v) { single.push_back(v); },
                                               [&] { singleDone = true; });
    Step(4);  // one second
    EXPECT_EQ(atOnce, (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(interval, (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(single, (std::vector<int64_t>{0}));
    EXPECT_TRUE(singleDone);
    d1->Dispose();
    Step(4);
    EXPECT_EQ(atOnce.size(), 2u);
    EXPECT_EQ(interval.size(), 4u);
    // A long step delivers every value it passed.
    engine.time().SetMaximumDeltaTime(2);
    engine.Step(1.0);
    EXPECT_EQ(interval.size(), 6u);
}

TEST_F(SchedulerTest, ScaledAndUnscaledTimers) {
    engine.time().SetTimeScale(0);
    int scaled = 0, unscaled = 0;
    ObservableScheduler::Timer(0.5).Subscribe([&](const int64_t&) { ++scaled; });
    ObservableScheduler::Timer(0.5, -1, true).Subscribe([&](const int64_t&) { ++unscaled; });
    Step(4);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(SchedulerTest, StreamsAndSubscriptionsBoundToAComponentsLife) {
    SceneObject* o = SceneObject::Create("view");
    auto* c = o->AddComponent<Component>();
    Handle<Component> held(c);
    int updates = 0, everyFrame = 0, bound = 0;
    bool completed = false;
    ObservableScheduler::UpdateAsObservable(c).Subscribe([&](const Unit&) { ++updates; }, [&] { completed = true; });
    Subject<int> clicks;
    AddTo(clicks.Subscribe([&](const int&) { ++bound; }), c);
    Disposable frames = ObservableScheduler::EveryUpdate().Subscribe([&](const int64_t&) { ++everyFrame; });
    Step(2);
    c->SetEnabled(false);
    Step(2);  // a disabled component's stream is quiet
    c->SetEnabled(true);
    clicks.OnNext(1);
    o->Destroy();
    Step();
    clicks.OnNext(2);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(everyFrame, 5);
    frames->Dispose();
    Step();
    EXPECT_EQ(scheduler.entryCount(), 0u);
    // A bound subscription ended by its owner is let go at the next pass.
    SceneObject* keep = SceneObject::Create("kept");
    Disposable owned = AddTo(clicks.Subscribe([](const int&) {}), keep->AddComponent<Component>());
    Step();
    EXPECT_EQ(scheduler.entryCount(), 1u);
    owned->Dispose();
    Step();
    EXPECT_EQ(scheduler.entryCount(), 0u);
    // Binding to a component already gone disposes at once.
    Disposable late = clicks.Subscribe([&](const int&) { ++bound; });
    AddTo(late, held.Get());
    clicks.OnNext(3);
    EXPECT_EQ(bound, 1);
}

TEST_F(SchedulerTest, TakeUntilDestroyStopsAtTheFirstValueAfterDestruction) {
    SceneObject* o = SceneObject::Create("view");
    auto* c = o->AddComponent<Component>();
    Subject<int> s;
    int got = 0;
    bool done = false;
    s.AsObservable().TakeUntilDestroy(c).Subscribe([&](const int&) { ++got; }, [&] { done = true; });
    s.OnNext(1);
    o->Destroy();
    s.OnNext(2);
    EXPECT_EQ(got, 1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.hasObservers());
}
