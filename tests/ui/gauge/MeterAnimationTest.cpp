/*
 * Drives a meter with two fill images frame by frame and checks the order of its callbacks, the
 * fills at that moment and the final state. The fixture wires the images to the component and logs
 * events, fills and updates in shared vectors, so a test that runs several meters clears what it
 * compares in between. A meter is set up by Init and stands still until MeterAnimationPlay. It
 * ends by stepping or SequenceKill, which deliver the outstanding callbacks, or by another Init or
 * the loss of its object, which drop them.
 */
#include "ui/gauge/MeterAnimationComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/ui/basic/BasicFixture.h"

namespace {

class GaugeMeterTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        SceneObject* o = Box("Meter", nullptr, {0, 0}, {200, 20});
        meter = o->AddComponent<MeterAnimationComponent>();
        // The time for one full gauge in seconds; a segment covering 0.6 of a gauge takes 0.3.
        meter->duration = 0.5f;
        now = ImageAt("Now", o, {0, 0}, {200, 20});
        add = ImageAt("Add", o, {0, 0}, {200, 20});
        meter->imgNowExpValue = now;
        meter->imgAddExpValue = add;
    }
    // Each callback logs its name with the two fills at that moment.
    MeterAnimationComponent::Callback Rec(const std::string& name) {
        return [this, name] {
            events.push_back(name);
            fillsAtEvent.push_back({now->fillAmount(), add->fillAmount()});
        };
    }
    void Init(float from, float to, bool isMAX, bool repeat) {
        meter->Init(
            from, to, isMAX, Rec("max"), Rec("end"), [this](float v) { updates.push_back(v); }, repeat);
    }
    // Steps until the end callback (at most `limit` frames); answers the frames.
    int RunToEnd(int limit = 1000) {
        int n = 0;
        // The limit keeps a meter that never ends from hanging the test.
        while (std::find(events.begin(), events.end(), "end") == events.end() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    MeterAnimationComponent* meter = nullptr;
    Image* now = nullptr;
    Image* add = nullptr;
    std::vector<std::string> events;
    // Filled together with events, so index i in both belongs to the same callback; first is the
    // settled layer, second the moving one.
    std::vector<std::pair<float, float>> fillsAtEvent;
    std::vector<float> updates;
};

TEST_F(GaugeMeterTest, SegmentPlansRunTheirCallbacksAndSettle) {
    struct Case {
        float from, to;
        bool isMAX, repeat;
        float gauges;  // totalDuration / duration
        std::vector<std::string> events;
        float nowAtEnd;
    };
    // The fifth row, 0.4 to 3.5 with repeat, runs 0.4 to 1, twice 0 to 1, then 0 to 0.5: 0.6 + 1 +
    // 1 + 0.5 = 3.1 gauges and three max callbacks. Without repeat, 0.4 to 2.5 is cut to 0.6 + 0.5
    // = 1.1 gauges and one max.
    const Case cases[] = {
        {0.2f, 0.7f, false, false, 0.5f, {"end"}, 0.7f},
        {0.4f, 2.0f, false, false, 0.6f, {"max", "end"}, 0.0f},  // ends on a whole gauge: emptied
        {0.4f, 2.0f, true, false, 0.6f, {"max", "end"}, 1.0f},   // ... or held full
        {0.4f, 2.5f, false, false, 1.1f, {"max", "end"}, 0.5f},  // wraps once only
        {0.4f, 3.5f, false, true, 3.1f, {"max", "max", "max", "end"}, 0.5f},
        {0.4f, 3.0f, false, true, 2.6f, {"max", "max", "max", "end"}, 0.0f},
        {0.4f, 3.0f, true, true, 2.6f, {"max", "max", "max", "end"}, 1.0f},
        {0.4f, 1.0f, false, true, 0.6f, {"max", "end"}, 0.0f},  // exactly one: ends empty
        // Segments without length still run their callbacks, in order.
        {1.0f, 1.5f, false, false, 0.5f, {"max", "end"}, 0.5f},
        {0.3f, 0.3f, false, false, 0.0f, {"end"}, 0.3f},
        {1.0f, 1.0f, false, true, 0.0f, {"max", "end"}, 0.0f},
        {1.0f, 2.0f, true, true, 1.0f, {"max", "max", "end"}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (c.repeat ? " repeat" : "")
                                        << (c.isMAX ? " max" : ""));
        events.clear();
        fillsAtEvent.clear();
        updates.clear();
        Init(c.from, c.to, c.isMAX, c.repeat);
        EXPECT_NEAR(meter->totalDuration(), c.gauges * 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(now->fillAmount(), c.from);
        EXPECT_FLOAT_EQ(add->fillAmount(), c.from);
        meter->MeterAnimationPlay();
        const int frames = RunToEnd();
        // Three frames of slack, since the end can be seen only on a whole frame.
        EXPECT_NEAR(frames / 60.0f, meter->totalDuration(), 3.0f / 60);
        // Runs past the end so that a late or repeated callback would show in events.
        Step(5);
        EXPECT_EQ(events, c.events);
        EXPECT_FLOAT_EQ(now->fillAmount(), c.nowAtEnd);
        EXPECT_FLOAT_EQ(add->fillAmount(), 0.0f);
        // Each gauge-max callback sees the settled layer full and the moving one empty.
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == "max") {
                EXPECT_FLOAT_EQ(fillsAtEvent[i].first, 1.0f);
                EXPECT_FLOAT_EQ(fillsAtEvent[i].second, 0.0f);
            }
        ASSERT_FALSE(updates.empty());
        EXPECT_LE(updates.back(), 1.0f);
    }
}

TEST_F(GaugeMeterTest, TheMovingLayerRisesWithinEachSegment) {
    Init(0.4f, 2.5f, false, false);
    meter->MeterAnimationPlay();
    RunToEnd();
    // Updates rise to 1, then start again from 0 and rise to 0.5.
    size_t wraps = 0;
    for (size_t i = 1; i < updates.size(); ++i) {
        // A drop in the value marks a new segment; the value before it must be full, so no segment
        // stops short of its end.
        if (updates[i] < updates[i - 1]) {
            ++wraps;
            EXPECT_FLOAT_EQ(updates[i - 1], 1.0f);
        }
    }
    EXPECT_EQ(wraps, 1u);
    EXPECT_GE(updates.front(), 0.4f);
    EXPECT_FLOAT_EQ(updates.back(), 0.5f);
    // Half a gauge at 0.5 seconds per gauge.
    EXPECT_FLOAT_EQ(meter->GetDuration(0.5f), 0.25f);
}

TEST_F(GaugeMeterTest, NothingMovesBeforePlay) {
    Init(0.2f, 1.5f, false, false);
    Step(120);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(now->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(add->fillAmount(), 0.2f);
    meter->MeterAnimationPlay();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::string>{"max", "end"}));
}

TEST_F(GaugeMeterTest, SequenceKillCompletesAtOnce) {
    for (bool played : {true, false}) {
        events.clear();
        Init(0.4f, 2.5f, false, false);
        if (played) {
            meter->MeterAnimationPlay();
            Step(3);
        }
        // Killing jumps to the end state and runs the outstanding callbacks inside the call,
        // whether play had started or not: a target of 2.5 leaves the settled layer at 0.5.
        meter->SequenceKill();
        EXPECT_EQ(events, (std::vector<std::string>{"max", "end"})) << played;
        EXPECT_FLOAT_EQ(now->fillAmount(), 0.5f);
        EXPECT_FLOAT_EQ(add->fillAmount(), 0.0f);
        EXPECT_EQ(meter->sequence, nullptr);
        Step(60);
        EXPECT_EQ(events.size(), 2u);
        meter->SequenceKill();  // nothing left to kill
        EXPECT_EQ(events.size(), 2u);
    }
}

TEST_F(GaugeMeterTest, ANewInitDropsTheOldMeterWithoutItsCallbacks) {
    for (bool played : {true, false}) {
        events.clear();
        meter->Init(0.1f, 2.5f, false, Rec("old-max"), Rec("old-end"), {}, false);
        if (played) {
            meter->MeterAnimationPlay();
            Step(5);
        }
        // Held here because Init replaces meter->sequence, and the old one must still be asked
        // whether it is active.
        SequencePtr old = meter->sequence;
        Init(0.0f, 0.6f, false, false);
        EXPECT_FALSE(old->IsActive());
        meter->MeterAnimationPlay();
        RunToEnd();
        Step(120);
        // 0 to 0.6 fills no whole gauge, so a single end is expected; a callback of the old meter
        // would show under its "old-" name.
        EXPECT_EQ(events, (std::vector<std::string>{"end"})) << played;
        EXPECT_FLOAT_EQ(now->fillAmount(), 0.6f);
    }
}

TEST_F(GaugeMeterTest, CompleteEventListenersRunOnlyForSegmentsWithoutACallback) {
    int outside = 0;
    // A listener added before Init is cleared by it.
    meter->onCompleteEvent.AddListener([&] { ++outside; });
    Init(0.5f, 1.0f, true, false);
    meter->onCompleteEvent.AddListener([&] { ++outside; });  // runs after max, end
    meter->MeterAnimationPlay();
    RunToEnd();
    // An early listener that survived Init would make this 2.
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"max", "end"}));

    outside = 0;
    events.clear();
    Init(0.2f, 0.4f, false, false);
    meter->onCompleteEvent.AddListener([&] { ++outside; });
    meter->MeterAnimationPlay();
    RunToEnd();
    EXPECT_EQ(outside, 0);  // the segment had its own end callback
}

TEST_F(GaugeMeterTest, RatiosWithoutBoundStillEndOnce) {
    struct Case {
        float to;
        bool repeat;
    };
    // Infinity and 1e30 with repeat ask for more gauges than could be run one by one, so the
    // number of max callbacks is left open; the end must still come last and once.
    for (const Case& c : {Case{std::numeric_limits<float>::infinity(), true},
                          Case{std::numeric_limits<float>::quiet_NaN(), false}, Case{1e30f, true}}) {
        events.clear();
        Init(0.25f, c.to, false, c.repeat);
        meter->SequenceKill();
        ASSERT_FALSE(events.empty()) << c.to;
        EXPECT_EQ(events.back(), "end") << c.to;
        EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1) << c.to;
    }
}

TEST_F(GaugeMeterTest, ADestroyedMeterCallsNoOneBack) {
    Init(0.1f, 0.9f, false, false);
    meter->MeterAnimationPlay();
    Step(3);
    meter->object()->Destroy();
    // 0.8 of a gauge takes 0.4 seconds, or 24 frames, so 120 frames would reach the end if the
    // meter still ran.
    Step(120);
    EXPECT_TRUE(events.empty());
}

}  // namespace
