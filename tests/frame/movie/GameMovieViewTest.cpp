// The movie view: download, then play through the wrapper; the start and end
// actions; a looping movie and a missing end action start no watcher; Stop
// before ready; destroying the view cancels the watch.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "frame/core/FrameServices.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/sound/SoundRuntime.h"
#include "engine/ui/Graphic.h"
#include "frame/movie/GameMovieView.h"
#include "frame/movie/IMovieWrapper.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

// A wrapper over the engine's movie player, reading the movie headers from
// the test directory; it reports ready the frame after the player is.
class FakeWrapper : public ContentsBehaviour, public IMovieWrapper {
public:
    std::string dir;
    std::vector<std::string> inits;
    int stops = 0;
    // The player is held by value and handed out as a plain pointer, which stays valid only as
    // long as this component lives.
    MoviePlayer player;
    // The first name replaces the player's file and the others are appended, so they play as one
    // chain. Prepare comes last, when the whole chain is known. The list must hold at least one
    // name, because front() is read without a check.
    void Init(const std::vector<std::string>& names, bool, std::function<void(bool)>) override {
        inits = names;
        player.SetFile(dir + "/" + names.front());
        for (size_t i = 1; i < names.size(); ++i) player.AppendFile(dir + "/" + names[i]);
        player.Prepare();
    }
    // Returns at once; ready is called from a later frame of the routine, and never if the player
    // does not get ready.
    void PlayMovie(std::function<void()> ready) override { StartRoutine(Wait(std::move(ready))); }
    void StopMovie() override { ++stops; }
    MoviePlayer* criMovieCtrl() override { return &player; }

private:
    // Looks at the player once per frame. Start comes before the callback, so code that runs on
    // ready finds the movie already started.
    Routine Wait(std::function<void()> ready) {
        while (player.status() != MoviePlayer::Status::Ready) co_await NextFrame{};
        player.Start();
        ready();
    }
};

class GameMovieViewTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        sound_ = std::make_unique<SoundRuntime>(*engine_);
        SceneObject* o = SceneObject::CreateRect("movieView");
        view = o->AddComponent<GameMovieView>();
        wrapper = o->AddComponent<FakeWrapper>();
        wrapper->dir = dir_.string();
        view->criManaMovieWraper = Handle<Component>(wrapper);
        SceneObject* g = SceneObject::CreateRect("surface", o);
        image = g->AddComponent<Image>();
        view->targetGraphic = Handle<Graphic>(image);
        FrameServices::Get().movieDownloader = [this](const std::vector<std::string>& files,
                                                      GameMovieView::Callback done) {
            downloads.push_back(files);
            pending = std::move(done);
        };
        WriteMovie("a.usm", 30);
        WriteMovie("b.usm", 30);
    }
    // The downloader holds this fixture and is cleared first. The view is then destroyed, unless a
    // test has done so and set the pointer to null, and one frame is stepped. The sound runtime
    // was built on the engine, so it goes before the base fixture is torn down.
    void TearDown() override {
        FrameServices::Get().movieDownloader = nullptr;
        if (view != nullptr && view->object() != nullptr) view->object()->Destroy();
        Step();
        sound_.reset();
        FrameTest::TearDown();
    }
    void WriteMovie(const std::string& name, int frames) {
        std::ofstream(dir_ / name) << R"({"format": "movie", "version": 1, "frame_count": )" << frames
                                   << R"(, "frame_rate": 60, "width": 320, "height": 180})";
    }
    void FinishDownload() {
        // The callback is moved out and the member emptied before the call, so a new download
        // started from inside it can store its own callback without being overwritten.
        auto done = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(done);
        done();
    }

    std::unique_ptr<SoundRuntime> sound_;
    GameMovieView* view = nullptr;
    FakeWrapper* wrapper = nullptr;
    Image* image = nullptr;
    std::vector<std::vector<std::string>> downloads;
    GameMovieView::Callback pending;
};

TEST_F(GameMovieViewTest, DownloadsThenPlaysTheChainAndReportsStartAndEnd) {
    // With this set the target graphic takes the movie's size, 320 by 180 from the header files,
    // which is checked once the movie has started.
    view->isFitSize = true;
    int started = 0, ended = 0;
    view->Play(
        std::vector<std::string>{"a.usm", "b.usm"}, [&] { ++started; }, [&] { ++ended; });
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0], (std::vector<std::string>{"a.usm", "b.usm"}));
    Step(5);
    EXPECT_TRUE(wrapper->inits.empty());  // nothing before the download ends
    FinishDownload();
    EXPECT_EQ(wrapper->inits, (std::vector<std::string>{"a.usm", "b.usm"}));
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 10));
    EXPECT_TRUE(view->isPlayed());
    EXPECT_EQ(image->rectTransform()->sizeDelta().x, 320);
    EXPECT_EQ(image->rectTransform()->sizeDelta().y, 180);
    EXPECT_TRUE(view->isWatchingEnd());
    // Each file has 30 frames, so the chain of two lasts 60 frames, or one second. An end reported
    // halfway would mean that only the first file was watched.
    Step(30);
    EXPECT_EQ(ended, 0);  // 60 frames at 60 per second
    ASSERT_TRUE(StepUntil([&] { return ended == 1; }, 60));
    EXPECT_FALSE(view->isWatchingEnd());
    Step(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(GameMovieViewTest, NoWatcherForALoopingMovieOrWithoutAnEndAction) {
    struct Case {
        bool loop;
        bool withEnd;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        // The loop flag is set on the player before Play, since the view decides from it whether
        // an end can come at all.
        wrapper->player.SetLoop(c.loop);
        int started = 0, ended = 0;
        GameMovieView::Callback end;
        if (c.withEnd) end = [&] { ++ended; };
        view->Play(
            "a.usm", [&] { ++started; }, end);
        FinishDownload();
        ASSERT_TRUE(StepUntil([&] { return started == 1; }, 10));
        EXPECT_FALSE(view->isWatchingEnd()) << c.loop;
        // 120 frames are several times the length of the 30-frame movie, so a watcher started by
        // mistake would have reported by now.
        Step(120);
        EXPECT_EQ(ended, 0);
        view->Stop();
        // The player is shared by both cases and is stopped here so that the next one does not
        // begin with a running movie.
        wrapper->player.Stop();
    }
}

TEST_F(GameMovieViewTest, StopBeforeReadyDoesNothingAndTheMovieStillStarts) {
    int started = 0;
    view->Play("a.usm", [&] { ++started; }, {});
    // The download is still open, so there is nothing to stop yet. The request is not remembered
    // either: the movie starts later all the same.
    view->Stop();
    view->Pause(true);
    EXPECT_FALSE(wrapper->player.IsPaused());
    FinishDownload();
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 10));
    view->Pause(true);
    EXPECT_TRUE(wrapper->player.IsPaused());
    view->Stop();
    EXPECT_FALSE(view->isPlayed());
    EXPECT_EQ(wrapper->player.status(), MoviePlayer::Status::Stop);
}

TEST_F(GameMovieViewTest, StopCancelsTheEndWatcher) {
    int started = 0, ended = 0;
    view->Play(
        "a.usm", [&] { ++started; }, [&] { ++ended; });
    FinishDownload();
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 10));
    view->Stop();
    EXPECT_FALSE(view->isWatchingEnd());
    // Steps well past the movie's length, so that a watcher left running would have had time to
    // call the end action.
    Step(120);
    EXPECT_EQ(ended, 0);
}

TEST_F(GameMovieViewTest, DestroyingTheViewCancelsTheEndAction) {
    int started = 0, ended = 0;
    view->Play(
        "a.usm", [&] { ++started; }, [&] { ++ended; });
    FinishDownload();
    ASSERT_TRUE(StepUntil([&] { return started == 1; }, 10));
    view->object()->Destroy();
    // Tells TearDown that the object is already gone, so that it does not follow a dead pointer.
    view = nullptr;
    Step(120);
    EXPECT_EQ(ended, 0);
}

TEST_F(GameMovieViewTest, ADownloadEndingAfterANewPlayIsIgnored) {
    int firstStarted = 0, secondStarted = 0;
    view->Play("a.usm", [&] { ++firstStarted; }, {});
    // Keeps the first download's callback before the second Play replaces the pending one, so that
    // the two can finish in the order the test wants.
    auto stale = std::move(pending);
    view->Play("b.usm", [&] { ++secondStarted; }, {});
    stale();
    // The late callback belongs to a play that has been replaced, so it must not hand its file to
    // the wrapper.
    EXPECT_TRUE(wrapper->inits.empty());
    FinishDownload();
    ASSERT_TRUE(StepUntil([&] { return secondStarted == 1; }, 10));
    EXPECT_EQ(wrapper->inits, std::vector<std::string>{"b.usm"});
    EXPECT_EQ(firstStarted, 0);
}

}  // namespace
