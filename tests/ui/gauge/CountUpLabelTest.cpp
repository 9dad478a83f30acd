/*
 * Checks a counter that runs a number from a start to an end value and writes it into a text
 * label. InitCountUp arms the count; frames then use up the delay, advance the time and write the
 * value. A frame past the end, or SkipCountUp, writes the exact end value, makes the counter
 * inactive and runs the end action once. The tests set the timing and format fields before they
 * start a count, and share the label, the counter and the tally of end actions.
 */
#include "ui/gauge/CountUpLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

class GaugeCountUpTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        SceneObject* o = Box("Count", nullptr, {0, 0}, {200, 40});
        label = o->AddComponent<Text>();
        // No count in these tests produces this text, so it shows whether the label has been
        // written at all.
        label->SetText("-");
        count = o->AddComponent<CountUpLabel>();
        count->countUpLabel = label;
    }
    // The label after each of `frames` frames of `dt`.
    std::vector<std::string> Run(int frames, double dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            shown.push_back(label->text());
        }
        return shown;
    }

    Text* label = nullptr;
    CountUpLabel* count = nullptr;
    int ends = 0;
};

TEST_F(GaugeCountUpTest, WaitsForTheDelayThenCountsAndEndsExactlyOnTheValue) {
    count->time = 1;
    count->delayTime = 0.5f;
    // Steps of 0.25 s are exact in binary, so the texts can be compared exactly. The second frame
    // uses up the 0.5 s delay without counting, and the third shows 25.
    count->InitCountUp(0, 100, [this] { ++ends; });
    EXPECT_TRUE(count->isActive());
    // Two frames of delay leave the label alone; at 1 s the count shows 100
    // but ends only when the time is past.
    EXPECT_EQ(Run(6, 0.25), (std::vector<std::string>{"-", "-", "25", "50", "75", "100"}));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(count->isActive());
    // The time would now be 1.25 s of 1 s; the value is held at 100.
    EXPECT_EQ(Run(1, 0.25), (std::vector<std::string>{"100"}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(count->isActive());
    Run(4, 0.25);
    EXPECT_EQ(ends, 1);
}

TEST_F(GaugeCountUpTest, UnevenFramesStillEndOnTheValue) {
    struct Case {
        int32_t from, to;
        float time;
    };
    // Covers counting up, down, from below zero and between equal values. The last still runs its
    // full 0.5 s.
    for (const Case& c : {Case{0, 7, 1}, Case{100, 0, 0.7f}, Case{-50, 1234567, 1.3f}, Case{5, 5, 0.5f}}) {
        ends = 0;
        count->time = c.time;
        count->InitCountUp(c.from, c.to, [this] { ++ends; });
        int64_t last = c.from;
        int frames = 0;
        // The longest case takes about 78 frames, so the limit only stops a count that never ends.
        while (count->isActive() && frames < 500) {
            Step(1, 1.0 / 60);
            ++frames;
            const int64_t v = std::stoll(label->text());
            // Never past the end, never backwards.
            if (c.to >= c.from) {
                EXPECT_GE(v, last);
                EXPECT_LE(v, c.to);
            } else {
                EXPECT_LE(v, last);
                EXPECT_GE(v, c.to);
            }
            last = v;
        }
        EXPECT_EQ(label->text(), std::to_string(c.to)) << c.from << " -> " << c.to;
        EXPECT_EQ(ends, 1);
        // Two frames of slack: the count ends only once the time is past, and the summed frame
        // times are rounded.
        EXPECT_NEAR(frames / 60.0f, c.time, 2.0f / 60);
    }
}

TEST_F(GaugeCountUpTest, SkipShowsTheEndAtOnceAndRunsTheActionOnce) {
    count->delayTime = 0.3f;
    count->InitCountUp(10, 90, [this] { ++ends; });
    Step(2);
    count->SkipCountUp();
    EXPECT_EQ(label->text(), "90");
    EXPECT_FLOAT_EQ(count->now, count->time);
    EXPECT_FALSE(count->isActive());
    EXPECT_EQ(ends, 1);
    // The action was used up by the first skip, so neither a second skip nor a direct end may run
    // it again.
    count->SkipCountUp();
    count->EndCountUp();
    EXPECT_EQ(ends, 1);

    // An end action may start the next count; that count keeps its own action.
    int second = 0;
    count->InitCountUp(0, 5, [this, &second] {
        ++ends;
        // This call arrives while the first count is still ending. The finished count must let go
        // of its action before running it, or it would wipe the new one.
        count->InitCountUp(5, 10, [&second] { ++second; });
    });
    count->SkipCountUp();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(count->isActive());
    count->SkipCountUp();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(GaugeCountUpTest, LabelFormats) {
    struct Case {
        bool padded;
        std::string format;
        int32_t value;
        std::string shown;
    };
    const Case cases[] = {
        {true, "{0}", 1234, "000,001,234"},  {true, "{0}", 0, "000,000,000"}, {false, "{0}", 12345, "12345"},
        {false, "{0:#,0}", 12345, "12,345"}, {false, "x{0}", 7, "x7"},
    };
    for (const Case& c : cases) {
        count->useLeadingAndSeparatFormat = c.padded;
        count->countUpFormat = c.format;
        // An empty end action is accepted. The format fields are set before the skip writes the
        // label.
        count->InitCountUp(0, c.value, {});
        count->SkipCountUp();
        EXPECT_EQ(label->text(), c.shown);
    }
    // A broken template format leaves the label as it was.
    count->useLeadingAndSeparatFormat = false;
    count->countUpFormat = "{1}";
    count->InitCountUp(0, 3, {});
    count->SkipCountUp();
    // "x7" is left from the last entry of the table, so that entry has to stay last.
    EXPECT_EQ(label->text(), "x7");
}

TEST_F(GaugeCountUpTest, ACountWithoutLengthEndsOnTheFirstFrame) {
    count->time = 0;
    count->InitCountUp(0, 40, [this] { ++ends; });
    // Starting a count does not write the label, even when there is no time to wait for.
    EXPECT_EQ(label->text(), "-");
    Step();
    EXPECT_EQ(label->text(), "40");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(count->isActive());
}

}  // namespace
