// The walk driver in the running client: a screen whose request queue is
// idle still counts as moving while a picture it asked for is loading, so
// the walk's picture waits for it; a load that never ends stalls the walk
// with a message that names it. A long press is pictured while it holds,
// where a held press is waited out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TouchWalk.h"
#include "tests/app/WiredClientFixture.h"

namespace {

// An image load held open until the test ends it: it asks for nothing, so
// it stays in progress on its line.
class HeldLoad : public Access {
public:
    std::string GetWWWUrl() override { return "held-load"; }
    void GetWWW(const std::string&) override {}
    void OnSuccess() override { ended = true; }
    void End() {
        status = Status::Success;
        resultStatus = ResultStatus::Success;
    }
    bool ended = false;
};

class TouchWalkTest : public wired_test::WiredClientTest {
protected:
    void TearDown() override {
        runtime_->output().onScreenDrawn = nullptr;
        walk_.reset();
        wired_test::WiredClientTest::TearDown();
    }

    // A walk of one screen, "probe", which the script calls still: only the
    // driver's own wait for loads can hold its picture and its end.
    TouchWalk& StartWalk(double stallSeconds) {
        TouchWalk::Script script{"probe", "probe done", "probe walk", {{"probe", nullptr}}};
        script.screen = [] { return std::string("probe"); };
        return StartScript(stallSeconds, std::move(script));
    }

    TouchWalk& StartScript(double stallSeconds, TouchWalk::Script script) {
        shots_ = dir_ / "shots";
        script.settled = [] { return true; };
        walk_ = std::make_unique<TouchWalk>(runtime_->engine(), runtime_->output(), shots_.string(), stallSeconds,
                                            std::move(script));
        runtime_->output().onScreenDrawn = [this](const PixelBuffer& frame) { walk_->OnScreenDrawn(frame); };
        return *walk_;
    }

    std::shared_ptr<HeldLoad> Hold() {
        auto load = Access::Make<HeldLoad>();
        AppMgrs::access()->AccessSet(load, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        return load;
    }

    // Engine frames of 1/60 s, the walk stepped after each as the client's
    // update phase steps it.
    void WalkFrames(int n) {
        for (int i = 0; i < n && !walk_->finished(); ++i) {
            runtime_->engine().Step(1.0 / 60);
            walk_->Step();
        }
    }

    bool Pictured(const char* name = "probe-01-probe.png") const { return std::filesystem::exists(shots_ / name); }

    std::filesystem::path shots_;
    std::unique_ptr<TouchWalk> walk_;
};

TEST_F(TouchWalkTest, APictureWaitsForEveryImageLoadRunningOrQueued) {
    TouchWalk& walk = StartWalk(30);
    ASSERT_EQ(TouchWalk::LoadsInFlight(), 0);
    std::vector<std::shared_ptr<HeldLoad>> loads = {Hold(), Hold()};
    EXPECT_EQ(TouchWalk::LoadsInFlight(), 2);  // one running, one waiting behind it
    WalkFrames(120);
    EXPECT_FALSE(Pictured());
    EXPECT_FALSE(walk.finished());

    loads[0]->End();
    WalkFrames(60);
    EXPECT_TRUE(loads[0]->ended);
    EXPECT_EQ(TouchWalk::LoadsInFlight(), 1);
    EXPECT_FALSE(Pictured());
    EXPECT_FALSE(walk.finished());

    loads[1]->End();
    WalkFrames(120);
    EXPECT_EQ(TouchWalk::LoadsInFlight(), 0);
    EXPECT_TRUE(Pictured());
    ASSERT_TRUE(walk.finished());
    EXPECT_TRUE(walk.succeeded()) << walk.failure();
}

TEST_F(TouchWalkTest, ALoadThatNeverEndsStallsTheWalkAndIsNamed) {
    TouchWalk& walk = StartWalk(3);
    std::shared_ptr<HeldLoad> load = Hold();
    WalkFrames(4 * 60);
    ASSERT_TRUE(walk.finished());
    EXPECT_FALSE(walk.succeeded());
    EXPECT_EQ(walk.failure(), "no progress on 'probe' for 3 s (1 image or bundle load still in flight)");
    EXPECT_FALSE(Pictured());
    EXPECT_FALSE(load->ended);
}

// A screen that shows only while the finger is down (a room character
// lifted by a long press) is pictured while it holds; behind a held press,
// which the driver waits out, it never settles for a picture.
TEST_F(TouchWalkTest, ALongPressIsPicturedWhileItHolds) {
    for (const bool longPress : {true, false}) {
        SCOPED_TRACE(longPress ? "long press" : "held press");
        walk_.reset();
        std::filesystem::remove_all(dir_ / "shots");
        TouchWalk::Script script{
            "probe", "probe done", "probe walk", {{"probe", "@hold"}, {"held", "@wait"}, {"probe", nullptr}}};
        script.screen = [this] { return walk_ != nullptr && walk_->fingerDown() ? "held" : "probe"; };
        script.act = [longPress](TouchWalk& walk, std::string_view move) {
            if (move == "@hold" && longPress) walk.LongPressAt({10, 10});
            else if (move == "@hold") walk.PressAt(10, 10, TouchWalk::kLongPressFrames);
            return true;
        };
        TouchWalk& walk = StartScript(30, std::move(script));
        WalkFrames(400);
        EXPECT_EQ(Pictured("probe-02-held.png"), longPress);
        EXPECT_EQ(walk.finished() && walk.succeeded(), longPress) << walk.failure();
    }
}

}  // namespace
