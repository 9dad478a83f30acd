/*
 * Builds sequences out of tweens, callbacks and intervals, steps the fixture's engine and compares
 * what happened with an expected log. Mark writes a name and the frame it ran in, so an item
 * placed at time s shows up as frame 8 * s, rounded up, and an item at time 0 as frame 1. A
 * sequence is filled before its first Step, because once started it takes no more items. Most
 * checks therefore read as a timeline: build, step a known number of frames, then compare order
 * and frame together.
 */
#include "TweenFixture.h"

namespace {
// A float tween of nothing that logs when it starts.
TweenPtr Probe(float duration, std::function<void()> onStart) {
    // The null setter means no value is written anywhere, so a probe contributes only its length
    // and its start action.
    auto t = Tweens::Float(0, 1, duration, nullptr);
    t->SetEase(Ease::Linear).OnStart(std::move(onStart));
    return t;
}
}  // namespace

// Each Join starts from the delayed start of the item before it, not from the start of X: 0 +
// 0.25, then 0.25 + 0.5, then 0.75 + 0.75. C ends last at 1.75, so D runs to 2.25, which is frame
// 18.
TEST_F(TweenTest, JoinsChainTheirDelaysFromTheInsertionPoint) {
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Probe(1, Mark("X")));
    TweenPtr a = Probe(0.25f, Mark("A"));
    a->SetDelay(0.25f);
    TweenPtr b = Probe(0.25f, Mark("B"));
    b->SetDelay(0.5f);
    TweenPtr c = Probe(0.25f, Mark("C"));
    c->SetDelay(0.75f);
    seq->Join(a).Join(b).Join(c);
    seq->Append(Probe(0.5f, Mark("D")));
    seq->OnStart(Mark("start")).OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(seq->duration(), 2.25f);
    Step(20);
    // Frames of 1/8 s: A at 0.25, B at 0.75, C at 1.5, D at the end of C (1.75).
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "X@1", "A@2", "B@6", "C@12", "D@14", "complete@18"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, IntervalsCallbacksAndInsertPlaceItems) {
    SequencePtr seq = Tweens::CreateSequence();
    // PrependInterval moves what is already there: "a" goes from 0 to 0.5 (frame 4) and "b" from 1
    // to 1.5 (frame 12). The Insert below comes after the shift, so its 0.25 is final and lands in
    // frame 2.
    seq->AppendCallback(Mark("a")).AppendInterval(1).AppendCallback(Mark("b")).PrependInterval(0.5f);
    seq->Insert(0.25f, Probe(0.25f, Mark("inserted")));
    // The interval's insertion point is the end before the pause.
    TweenPtr joined = Probe(0.125f, Mark("joined"));
    seq->AppendInterval(0.5f).Join(joined);
    seq->OnStart(Mark("start")).OnComplete(Mark("complete"));
    Step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "inserted@2", "a@4", "b@12", "joined@12", "complete@16"}));
}

// The inner callback sits at 0.5 in a sequence placed at 0.25, so it is due at 0.75, the same
// moment as the outer one. The log also fixes their order: the nested sequence's items run before
// the item appended after it.
TEST_F(TweenTest, NestedSequenceKeepsItsItemsRelativeToItsPlace) {
    SequencePtr inner = Tweens::CreateSequence();
    inner->AppendInterval(0.5f).AppendCallback(Mark("inner"));
    SequencePtr outer = Tweens::CreateSequence();
    outer->AppendInterval(0.25f).Append(inner).AppendCallback(Mark("outer"));
    Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@6", "outer@6"}));
    EXPECT_FALSE(inner->IsActive());  // killed with its parent at the end
}

// The start action sets 100 before the tween reads its start value. One frame is an eighth of the
// way from 100 to 0, hence 87.5; reading the start too early would give 0.
TEST_F(TweenTest, SequenceOnStartRunsBeforeTheFirstItemReadsItsStart) {
    float value = 0;
    SequencePtr seq = Tweens::CreateSequence();
    auto move = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 0.0f, 1);
    move->SetEase(Ease::Linear);
    seq->Append(move).OnStart([&] { value = 100; });
    Step();
    EXPECT_FLOAT_EQ(value, 87.5f);
    EXPECT_FLOAT_EQ(move->startValue(), 100);
}

// The delay holds back the start action as well as the items, so both land in frame 4 instead of
// frame 1.
TEST_F(TweenTest, SequenceDelayPostponesItsStart) {
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendCallback(Mark("first")).SetDelay(0.5f);
    seq->OnStart(Mark("start"));
    Step(6);
    EXPECT_EQ(log, (std::vector<std::string>{"start@4", "first@4"}));
}

TEST_F(TweenTest, AddingToAStartedOrKilledSequenceLetsTheTweenPlayAlone) {
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(2);
    Step();
    float value = 0;
    auto late = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.25f);
    late->SetEase(Ease::Linear);
    // A refused tween is not lost: it stays a root tween, the sequence keeps its length of 2, and
    // the tween reaches its end in its own two frames.
    seq->Append(late);
    EXPECT_FALSE(late->IsNested());
    EXPECT_FLOAT_EQ(seq->duration(), 2);
    Step(2);
    EXPECT_FLOAT_EQ(value, 1);

    SequencePtr killed = Tweens::CreateSequence();
    killed->Kill();
    auto other = Tweens::Float(0, 1, 0.125f, nullptr);
    killed->Join(other);
    Step();
    EXPECT_TRUE(other->IsComplete());
    // A tween cannot go into two sequences.
    SequencePtr s1 = Tweens::CreateSequence(), s2 = Tweens::CreateSequence();
    auto shared = Tweens::Float(0, 1, 1, nullptr);
    s1->Append(shared);
    // The first sequence keeps the tween; the second Append changes nothing.
    s2->Append(shared);
    EXPECT_EQ(s1->itemCount(), 1u);
    EXPECT_EQ(s2->itemCount(), 0u);
}

// The kill comes at 0.25, where "after" and the joined tween are due as well. Neither may run
// although their time has come, and the frames that follow must add nothing, not even a
// completion.
TEST_F(TweenTest, KillingASequenceFromItsOwnCallbackStopsEverythingAfter) {
    float value = 0;
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(0.25f);
    seq->AppendCallback([&] { seq->Kill(); });
    seq->AppendCallback(Mark("after"));
    seq->Join(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5f));
    seq->OnComplete(Mark("complete")).OnKill(Mark("kill"));
    Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"kill@2"}));
    EXPECT_EQ(value, 0);
    seq.reset();  // no cycle keeps the sequence: its actions were dropped
}

// Start, update and complete must each fire once even though no time passes inside the tween. An
// empty sequence likewise starts and completes in its first update. The log order follows the
// order in which the three root tweens were made.
TEST_F(TweenTest, ZeroDurationItemsAllRunInTheFirstUpdate) {
    float value = 0;
    auto zero = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 5.0f, 0);
    zero->OnStart(Mark("start")).OnUpdate(Mark("update")).OnComplete(Mark("complete"));
    SequencePtr empty = Tweens::CreateSequence();
    empty->OnStart(Mark("empty-start")).OnComplete(Mark("empty-complete"));
    SequencePtr seq = Tweens::CreateSequence();
    float inner = 0;
    seq->Append(Tweens::To([&] { return inner; }, [&](const float& v) { inner = v; }, 3.0f, 0))
        .AppendCallback(Mark("call"));
    Step();
    EXPECT_EQ(value, 5);
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "update@1", "complete@1", "empty-start@1", "empty-complete@1",
                                             "call@1"}));
}

TEST_F(TweenTest, YoyoSequenceEndsWhereItBegan) {
    float value = 0;
    SequencePtr seq = Tweens::CreateSequence();
    // SetEase returns a reference to the tween, so shared_from_this turns it back into the pointer
    // Append takes. The temporary pointer from To keeps the tween alive until the statement ends.
    seq->Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 0.5f)
                    ->SetEase(Ease::Linear)
                    .shared_from_this());
    seq->AppendCallback(Mark("end"));
    seq->SetLoops(2, LoopType::Yoyo);
    Step(6);
    // Six frames are 0.75 s: one forward loop of 0.5 s and half of the backward one, so 10 has
    // come down to 5.
    EXPECT_FLOAT_EQ(value, 5);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(log.size(), 1u);  // the call at the turning point runs once
}

TEST_F(TweenTest, RestartLoopsOfASequenceRewindItsItems) {
    float value = 0;
    int calls = 0;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 8.0f, 0.5f)
                    ->SetEase(Ease::Linear)
                    .shared_from_this());
    seq->AppendCallback([&] { ++calls; });
    seq->SetLoops(3, LoopType::Restart);
    Step(5);  // 0.125 into the second loop
    // The second loop begins again from 0, so a quarter of it gives 8 * 0.25 = 2. The callback at
    // the end of the loop runs once per loop, three times in all.
    EXPECT_FLOAT_EQ(value, 2);
    Step(20);
    EXPECT_FLOAT_EQ(value, 8);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, TimeScaleOfARunningSequenceActsOnTheRestAtOnce) {
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(2).AppendCallback(Mark("end"));
    Step(4);
    seq->SetTimeScale(2);
    Step(10);
    // Four frames use up 0.5 s of the 2. The other 1.5 s pass at double speed in 0.75 s, or six
    // frames, which gives frame 10.
    EXPECT_EQ(log, (std::vector<std::string>{"end@10"}));
}

// Complete is called while the first callback is still running. It must not run that callback
// again, yet it has to carry out what is left: the tween jumps to 4 and the second callback fires.
// That makes two calls and one completion, and the later frames add none.
TEST_F(TweenTest, CompletingASequenceFromItsOwnCallbackRunsEachActionOnce) {
    float value = 0;
    int calls = 0, completes = 0;
    SequencePtr seq = Tweens::CreateSequence();
    seq->AppendInterval(0.25f);
    seq->AppendCallback([&] {
        ++calls;
        seq->Complete();
    });
    seq->Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 4.0f, 1));
    seq->AppendCallback([&] { ++calls; });
    seq->OnComplete([&] { ++completes; });
    Step(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceEaseShapesItsWholeTimeline) {
    float value = 0;
    SequencePtr seq = Tweens::CreateSequence();
    seq->Append(Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 8.0f, 1)
                    ->SetEase(Ease::Linear)
                    .shared_from_this());
    seq->SetEase(Ease::InQuad);
    Step(4);
    EXPECT_FLOAT_EQ(value, 2);  // half the time, a quarter of the way
    Step(4);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, EveryCallbackAtOneMomentRunsAndNestedSequencesEndWithTheirParent) {
    SequencePtr seq = Tweens::CreateSequence();
    // Nothing has length yet, so AppendCallback also places "c" at 0, and equal times keep the
    // order of adding.
    seq->InsertCallback(0, Mark("a")).InsertCallback(0, Mark("b")).AppendCallback(Mark("c"));
    // Sequences placed end to end whose float sums do not add up exactly:
    // the last one must still reach its end when the parent does.
    for (float d : {0.3f, 0.5f, 0.5f}) {
        SequencePtr inner = Tweens::CreateSequence();
        inner->Append(Probe(d, [] {}));
        inner->OnComplete(Mark("inner"));
        seq->Append(inner);
    }
    seq->OnComplete(Mark("complete"));
    Step(14);
    // The inner sequences end at 0.3, 0.8 and 1.3 s. The first frames at or past those times are 3
    // (0.375), 7 (0.875) and 11 (1.375).
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "c@1", "inner@3", "inner@7", "inner@11", "complete@11"}));
}
