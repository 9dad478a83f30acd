// The movie wrapper: a chain set on the player in order, hidden until ready,
// the buffering indicator after 11 unchanged checks and off at the first
// change, callbacks only on changes, and stopping.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/sound/SoundRuntime.h"
#include "net/movie/CriManaMovieWraper.h"
#include "tests/net/file/StoreFixture.h"

namespace {

class MovieWrapperTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Host();
        sound = std::make_unique<SoundRuntime>(*engine);
        SceneObject* o = SceneObject::Create("movie");
        movieObj = SceneObject::Create("picture", o);
        loaderObj = SceneObject::Create("loader", o);
        w = o->AddComponent<CriManaMovieWraper>();
        w->objMovie = movieObj;
        w->objLoader = loaderObj;
    }
    void TearDown() override {
        sound.reset();
        StoreFixture::TearDown();
    }
    void PutMovie(const std::string& name, int frames) {
        Put("cri_usm/" + name, R"({"format": "movie", "version": 1, "frame_count": )" + std::to_string(frames) +
                                   R"(, "frame_rate": 60, "width": 640, "height": 360})");
    }
    void Init(const std::vector<std::string>& names) {
        w->Init(names, false, [this](bool on) { states.push_back(on); });
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Step(1.0 / 60);
    }
    float scale() const { return movieObj->transform()->localScale().x; }

    std::unique_ptr<SoundRuntime> sound;
    SceneObject* movieObj = nullptr;
    SceneObject* loaderObj = nullptr;
    CriManaMovieWraper* w = nullptr;
    std::vector<bool> states;
};

TEST_F(MovieWrapperTest, AChainIsSetInOrderAndShownWhenReady) {
    for (const char* n : {"a.usm", "b.usm", "c.usm"}) PutMovie(n, 30);
    Init({"a.usm", "b.usm", "c.usm"});
    const auto& files = w->criMovieCtrl()->files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM, "a.usm"));
    EXPECT_EQ(files[2], DEFINE_APP::FILE::GetTempPath(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_USM, "c.usm"));
    EXPECT_EQ(states, std::vector<bool>{true});
    EXPECT_TRUE(loaderObj->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);

    int ready = 0;
    w->PlayMovie([&] { ++ready; });
    ASSERT_TRUE(RunUntil([&] { return ready == 1; }, 10));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Step();
    EXPECT_EQ(w->criMovieCtrl()->status(), MoviePlayer::Status::Playing);
    EXPECT_EQ(w->totalFrames(), 90u);
    // Playing advances the picture: the indicator goes off and stays off.
    Step(20);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(loaderObj->activeSelf());
}

TEST_F(MovieWrapperTest, TheIndicatorComesOnAfterElevenUnchangedChecksAndOffAtTheFirstChange) {
    PutMovie("a.usm", 6000);
    Init({"a.usm"});
    bool ready = false;
    w->PlayMovie([&] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }, 10));
    Step(5);
    ASSERT_EQ(states, (std::vector<bool>{true, false}));

    // A stall: the picture stops advancing.
    w->criMovieCtrl()->Pause(true);
    Step(1);  // the first check that sees the stopped frame counts 1
    for (int check = 2; check <= 10; ++check) {
        Step();
        EXPECT_EQ(states.size(), 2u) << "check " << check;
    }
    Step();  // the 11th unchanged check
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(loaderObj->activeSelf());
    Step(30);
    EXPECT_EQ(states.size(), 3u);  // only changes are reported

    w->criMovieCtrl()->Pause(false);
    Step(2);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(MovieWrapperTest, StopBeforeTheStartTurnsTheIndicatorOffAndLeavesThePlayer) {
    PutMovie("a.usm", 60);
    Init({"a.usm"});
    Step();
    ASSERT_EQ(w->criMovieCtrl()->status(), MoviePlayer::Status::Ready);
    w->StopMovie();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(w->criMovieCtrl()->status(), MoviePlayer::Status::Ready);

    // While playing, StopMovie stops the player and the watch routine.
    int ready = 0;
    w->PlayMovie([&] { ++ready; });
    ASSERT_TRUE(RunUntil([&] { return ready == 1; }, 10));
    // Stopped in the ready callback's frame, before the player reports
    // Playing: it must not start a frame later.
    w->StopMovie();
    EXPECT_EQ(w->criMovieCtrl()->status(), MoviePlayer::Status::Stop);
    Step(2);
    EXPECT_EQ(w->criMovieCtrl()->status(), MoviePlayer::Status::Stop);
    const size_t reported = states.size();
    Step(30);
    EXPECT_EQ(states.size(), reported);
    EXPECT_FALSE(w->isStreaming);
}

TEST_F(MovieWrapperTest, NoPlayerYetReadsAsNoFrame) {
    EXPECT_EQ(w->frameNo(), -1);
    EXPECT_EQ(w->totalFrames(), 0u);
}

TEST_F(MovieWrapperTest, DestroyingTheWrapperDuringPlayStopsTheMovie) {
    PutMovie("a.usm", 600);
    Init({"a.usm"});
    bool ready = false;
    w->PlayMovie([&] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }, 10));
    MoviePlayer* player = w->criMovieCtrl();
    Step();
    ASSERT_EQ(player->status(), MoviePlayer::Status::Playing);
    w->Destroy();
    EXPECT_EQ(player->status(), MoviePlayer::Status::Stop);
    Step(2);
}

}  // namespace
