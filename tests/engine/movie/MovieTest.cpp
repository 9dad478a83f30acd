/*
 * Tests the player's states and frame counting with movies that are short JSON texts giving a
 * frame count and a rate, so no video has to be decoded. The fixture writes them into a directory
 * of its own and moves time on in steps of 1/8 s. Calls on the player are requests: the status and
 * the frame number follow when the engine steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/sound/SoundRuntime.h"

namespace {

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/movietest-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // 0.125 is exact in binary, so sums of steps do not drift and frame boundaries are hit
    // exactly. One step is one frame at a rate of 8.
    void Step(int n = 1) { engine.StepFrames(n, 0.125); }

    std::string dir;
    Engine engine;
    // Built on the engine, so it must be declared after it; it is then also destroyed first.
    SoundRuntime runtime{engine};
};

}  // namespace

TEST_F(MovieTest, ChainPreparesPlaysCountsFramesAndEnds) {
    std::string a =
        Write("a.usm",
              R"({"format": "movie", "version": 1, "frame_count": 4, "frame_rate": 8, "width": 320, "height": 180})");
    std::string b = Write("b.usm", R"({"format": "movie", "version": 1, "frame_count": 2, "frame_rate": 4})");
    MoviePlayer player;
    EXPECT_EQ(player.frameNo(), -1);
    EXPECT_EQ(player.totalFrames(), 0u);
    player.SetFile(a);
    player.AppendFile(b);
    player.Prepare();
    EXPECT_EQ(player.status(), MoviePlayer::Status::Prep);
    Step();
    EXPECT_EQ(player.status(), MoviePlayer::Status::Ready);
    EXPECT_EQ(player.totalFrames(), 6u);
    EXPECT_EQ(player.width(), 320);
    player.Start();
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        Step();
        frames.push_back(player.frameNo());
    }
    // Four frames at 8 per second, then two at 4 per second: one second in all.
    EXPECT_EQ(frames, (std::vector<int>{-1, 1, 2, 3, 4, 4, 5, 5, 5, 5}));
    EXPECT_EQ(player.status(), MoviePlayer::Status::PlayEnd);

    player.SetLoop(true);
    player.Stop();
    player.Start();
    Step(12);
    EXPECT_EQ(player.status(), MoviePlayer::Status::Playing);
    EXPECT_EQ(player.frameNo(), 3);  // 1.375 s: 0.375 s into the second round

    MoviePlayer broken;
    // A rate of 0 gives no frame length. The error text has to name the field at fault.
    broken.SetFile(Write("bad.usm", R"({"format": "movie", "version": 1, "frame_count": 4, "frame_rate": 0})"));
    broken.Start();
    Step();
    EXPECT_EQ(broken.status(), MoviePlayer::Status::Error);
    EXPECT_NE(broken.errorText().find("frame_rate"), std::string::npos);
    MoviePlayer none;
    none.SetFile(dir + "/none.usm");
    none.Prepare();
    Step();
    EXPECT_EQ(none.status(), MoviePlayer::Status::Error);
}

TEST_F(MovieTest, PauseAndTheApplicationsPauseHoldTheFrame) {
    MoviePlayer player;
    player.SetFile(Write("m.usm", R"({"format": "movie", "version": 1, "frame_count": 100, "frame_rate": 8})"));
    player.Start();
    Step(5);
    int at = player.frameNo();
    EXPECT_EQ(at, 4);  // half a second after the frame that started it
    player.Pause(true);
    Step(10);
    EXPECT_EQ(player.frameNo(), at);
    player.Pause(false);
    runtime.SetApplicationPaused(true);
    Step(10);
    EXPECT_EQ(player.frameNo(), at);
    // The 20 steps spent in the two pauses are not caught up: two more steps give two more frames.
    runtime.SetApplicationPaused(false);
    Step(2);
    EXPECT_EQ(player.frameNo(), at + 2);
    // Stop before it plays: nothing to stop, the status is simply Stop.
    MoviePlayer idle;
    idle.Stop();
    EXPECT_EQ(idle.status(), MoviePlayer::Status::Stop);
    EXPECT_EQ(idle.frameNo(), -1);
}
