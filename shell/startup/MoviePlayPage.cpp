/*
 * Plays a list of movies while resources download in the background, then moves on to the title,
 * the next tutorial action or the panel before. Preparation fetches the movie files if needed;
 * BackResourceDownLoad then starts the resource download, whose second callback starts playback or
 * its skipped form. Both forms end in WaitBackgroundThenComplete, so the page is not left before
 * the download and the page fade are done. Callbacks that may outlive the page hold a handle to
 * it, and the routines talk to them through isBackgroundLoading, isMovieReady and isPushed.
 */
#include "shell/startup/MoviePlayPage.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/movie/MoviePlayer.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "frame/screen/AppScreenManager.h"
#include "frame/transition/TransitionComponent.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/download/MultiResourceDownload.h"
#include "net/movie/CriManaMovieWraper.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

using LOADER = DEFINE_APP::ACCESS::LOADER_TYPE;

namespace MovieRules {

// When the screen is smaller than the movie both ways, the larger ratio wins and the picture fills
// the screen, running over on one axis: 0.5 and 0.75 give 0.75. Otherwise the smaller ratio wins
// and the whole picture fits: 1.5 and 1.2 give 1.2, and 0.9 and 1.1 give 0.9.
float Scale(float screenWidth, float screenHeight) {
    const float sx = screenWidth / kWidth;
    const float sy = screenHeight / kHeight;
    return sx < 1 && sy < 1 ? std::max(sx, sy) : std::min(sx, sy);
}

}  // namespace MovieRules

namespace {

int32_t StepOf(const char* key) { return FrontMasterTables::instance().GetTutorialStepByKey(key); }

void ShowLoader(LOADER type) {
    if (AccessMonoManager* q = AccessMonoManager::Current()) q->ShowLoader(type);
}
void HideLoader(LOADER type) {
    if (AccessMonoManager* q = AccessMonoManager::Current()) q->HideLoader(type);
}

// Without a scene or a transition component there is no fade to wait for, so the answer is false.
bool PageFading() {
    SceneMonoManager* scene = AppMgrs::scene();
    TransitionComponent* t = scene ? scene->pageTransition.Get() : nullptr;
    return t != nullptr && t->isTween();
}

}  // namespace

int32_t MoviePlayTopPanelController::step() const { return UserDataPack::instance().param().tutorialStep(); }

// Adjusts the option before the common preparation reads it. The skip flags are the ones
// TutorialMovieEnd sets, so coming back to the same tutorial step does not play a finished movie
// again.
void MoviePlayTopPanelController::TutorialViewActionPrep() {
    dispOpt = GetOption<MoviePlayTopPanelDisplayOption>();
    if (dispOpt) {
        ITutorialManager& tutorial = AppMgrs::tutorial();
        const int32_t s = step();
        // The prepare page has already downloaded these movies.
        if (s == StepOf("TUTORIAL_STEP_FIRST_MOVIE")) {
            dispOpt->isDlMovie = false;
            if (tutorial.skipWorldMovie()) dispOpt->isMoviePlay = false;
        } else if (s == StepOf("TUTORIAL_STEP_SECOND_MOVIE")) {
            dispOpt->isDlMovie = false;
            if (tutorial.skipOpeningMovie()) dispOpt->isMoviePlay = false;
        }
    }
    ViewActionPrep();
}

void MoviePlayTopPanelController::ViewActionPrep() {
    // TutorialViewActionPrep may have fetched and changed the option already, so it is only looked
    // up when still empty.
    if (!dispOpt) dispOpt = GetOption<MoviePlayTopPanelDisplayOption>();
    // Nobody touches the screen during a movie, so it must not go dark; ViewDidDisappear restores
    // the system's setting.
    ScreenSleep::SetTimeout(ScreenSleep::NeverSleep);
    if (ButtonComponent* b = btnEnd.Get()) {
        b->BtnInit([this] { OnSkipMovie(); });
        b->object()->SetActive(false);
    }
    AppKvsOption& options = AppKvsOption::instance();
    // Kept for MovieEnd, because PlayMovie turns the music and effects down to 0.
    volumeBgm = options.bgmVolume();
    volumeSe = options.seVolume();
    // The base preparation is put off until the movie files have arrived, which is why this branch
    // returns early. Without a downloader the page carries on at once.
    if (dispOpt && dispOpt->isMoviePlay && dispOpt->isDlMovie && FrameServices::Get().movieDownloader) {
        const auto overlay = static_cast<LOADER>(dispOpt->baseLoaderType());
        ShowLoader(overlay);
        Handle<MoviePlayTopPanelController> self(this);
        FrameServices::Get().movieDownloader(dispOpt->movieFileList, [self, overlay] {
            // The overlay is not part of this page, so it is hidden even if the page has gone.
            // Only the base preparation follows; calling this class's own would begin the download
            // again.
            HideLoader(overlay);
            if (MoviePlayTopPanelController* c = self.Get()) c->PanelController::ViewActionPrep();
        });
        return;
    }
    PanelController::ViewActionPrep();
}

// Sets up the resource download that runs behind the movie. The flag goes up before the start, so
// a finish reported at once is not overwritten.
void MoviePlayTopPanelController::BackResourceDownLoad() {
    isBackgroundLoading = true;
    movieEndLoaderType = LOADER::Normal;
    multiResourceDownload = MultiResourceDownload::Create();
    if (!dispOpt || !dispOpt->isDlSkip) {
        const int32_t s = step();
        const int32_t firstDl = StepOf("TUTORIAL_STEP_FIRST_DL_MOVIE");
        const int32_t secondDl = StepOf("TUTORIAL_STEP_SECOND_DL_MOVIE");
        // The player's step decides what to fetch. If the two steps were 10 and 20, step 10 would
        // take the first download, 11 to 20 the normal one and 21 neither. The overlay shown after
        // the movie changes with it. StartResourceDownload is called even when nothing was added,
        // because playback starts from its callback.
        if (s > firstDl && s <= secondDl) {
            multiResourceDownload->AddNormalDownload(LOADER::Normal, {}, {});
            movieEndLoaderType = LOADER::CHARA;
        } else if (s <= firstDl) {
            multiResourceDownload->AddFirstDownload(LOADER::Normal, {}, {});
            movieEndLoaderType = LOADER::ITEM;
        }
    }
    Handle<MoviePlayTopPanelController> self(this);
    multiResourceDownload->StartResourceDownload(
        [self] {
            if (MoviePlayTopPanelController* c = self.Get()) c->isBackgroundLoading = false;
        },
        [self] {
            if (MoviePlayTopPanelController* c = self.Get()) c->ActionStartDL();
        });
}

void MoviePlayTopPanelController::ActionStartDL() {
    if (dispOpt && dispOpt->isMoviePlay) StartRoutine(PlayMovie());
    else StartRoutine(PlayMovieSkip());
    // The base's appearance step waits until here, after the playing routine has been started.
    PanelController::ViewActionWillAppear();
}

// The picture is built one unit square, so its scale is also its size: movie width and height
// times the factor. Does nothing while the wrapper or the picture is missing.
void MoviePlayTopPanelController::ApplyScale() {
    const Vector2 size = AppScreenManager::instance().manualSize();
    const float scale = MovieRules::Scale(size.x, size.y);
    CriManaMovieWraper* w = criManaMovieWraper.Get();
    SceneObject* movie = w ? w->objMovie.Get() : nullptr;
    if (movie != nullptr)
        movie->transform()->SetLocalScale({MovieRules::kWidth * scale, MovieRules::kHeight * scale, 0});
}

Routine MoviePlayTopPanelController::PlayMovie() {
    HideLoader(dispOpt ? static_cast<LOADER>(dispOpt->baseLoaderType()) : LOADER::Normal);
    // Music and effects are silenced for the movie; the voice volume stays as the player set it.
    FrameServices::Get().audio->SetSourceVolumes(0, 0, AppKvsOption::instance().voiceVolume());
    ApplyScale();
    // Lowered before the wrapper starts, since the callback below raises it and the wait further
    // down depends on it.
    isMovieReady = false;
    if (CriManaMovieWraper* w = criManaMovieWraper.Get()) {
        Handle<MoviePlayTopPanelController> self(this);
        w->Init(dispOpt ? dispOpt->movieFileList : std::vector<std::string>{}, IS_MOVIE_PLAY_STREAMING,
                [self](bool stalled) {
                    if (MoviePlayTopPanelController* c = self.Get()) c->UpdateStreaming(stalled);
                });
        w->PlayMovie([self] {
            MoviePlayTopPanelController* c = self.Get();
            if (c == nullptr) return;
            // The black background goes only once the movie is ready, so there is no gap before
            // the first picture.
            if (SceneObject* bg = c->objBackground.Get()) bg->SetActive(false);
            c->isMovieReady = true;
        });
    }
    auto notReady = [this] {
        CriManaMovieWraper* w = criManaMovieWraper.Get();
        MoviePlayer* p = w ? w->criMovieCtrl() : nullptr;
        // A movie that cannot be read never becomes ready: it counts as ended.
        return !isMovieReady && p != nullptr && p->status() != MoviePlayer::Status::Error;
    };
    co_await WaitWhile(notReady);
    // Reads the screen size again, so a change during the wait is taken into account.
    ApplyScale();
    // The wrapper and player are looked up anew each frame, as either may vanish during the wait.
    // A missing player, the end, an error and a skip all leave by the same door.
    while (true) {
        CriManaMovieWraper* w = criManaMovieWraper.Get();
        MoviePlayer* p = w ? w->criMovieCtrl() : nullptr;
        if (p == nullptr || p->status() == MoviePlayer::Status::PlayEnd || p->status() == MoviePlayer::Status::Error)
            break;
        if (Text* info = txtMovieInfo.Get())
            info->SetText("ムービー再生中 " + std::to_string(std::max(p->frameNo(), 0)) + " / " +
                          std::to_string(p->totalFrames()));
        // A back key pressed during the download is dropped, not remembered: the flag is cleared
        // every frame until loading ends. Only then does the skip button appear.
        if (isBackgroundLoading) {
            isPushed = false;  // skipping waits for the download
        } else {
            if (ButtonComponent* b = btnEnd.Get(); b && !b->object()->activeSelf()) b->object()->SetActive(true);
            if (isPushed) break;
        }
        co_await NextFrame{};
    }
    Routine rest = WaitBackgroundThenComplete();
    co_await std::move(rest);
}

Routine MoviePlayTopPanelController::PlayMovieSkip() {
    Routine rest = WaitBackgroundThenComplete();
    co_await std::move(rest);
}

// MovieEnd, the overlay until the background download is done, the page
// fade, then the hand-over.
Routine MoviePlayTopPanelController::WaitBackgroundThenComplete() {
    // Sound and picture are put in order first, so the movie is already gone if the overlay has to
    // stay up for the download.
    MovieEnd();
    if (isBackgroundLoading) {
        // Copied, so that the overlay hidden after the wait is surely the one that was shown.
        const LOADER overlay = movieEndLoaderType;
        ShowLoader(overlay);
        auto loading = [this] { return isBackgroundLoading; };
        co_await WaitWhile(loading);
        HideLoader(overlay);
    }
    auto fading = [] { return PageFading(); };
    // Complete may change the page, so a page transition still running is allowed to finish first.
    co_await WaitWhile(fading);
    Complete();
}

// The wrapper calls this through the callback given in PlayMovie: true shows the overlay while the
// stream stalls, false takes it away.
void MoviePlayTopPanelController::UpdateStreaming(bool flag) {
    if (flag) ShowLoader(LOADER::Normal);
    else HideLoader(LOADER::Normal);
}

// Runs for skipped movies too, so the tutorial flags are set whether or not anything was played.
void MoviePlayTopPanelController::MovieEnd() {
    FrameServices::Get().audio->SetSourceVolumes(volumeBgm, volumeSe, AppKvsOption::instance().voiceVolume());
    if (SceneObject* movies = objMovies.Get()) movies->SetActive(false);
    if (AppMgrs::tutorial().isTutorial()) TutorialMovieEnd();
}

// Marks the current step's movie as finished; TutorialViewActionPrep reads the mark if the page
// opens again at that step. Other steps leave both flags alone.
void MoviePlayTopPanelController::TutorialMovieEnd() {
    ITutorialManager& tutorial = AppMgrs::tutorial();
    const int32_t s = step();
    if (s == StepOf("TUTORIAL_STEP_FIRST_MOVIE")) tutorial.SetSkipWorldMovie(true);
    else if (s == StepOf("TUTORIAL_STEP_SECOND_MOVIE")) tutorial.SetSkipOpeningMovie(true);
}

void MoviePlayTopPanelController::Complete() {
    SceneMonoManager* scene = AppMgrs::scene();
    // Outside the tutorial the way on is always the title page, whatever the option says.
    if (!AppMgrs::tutorial().isTutorial()) {
        if (scene) scene->Next(std::make_shared<TitlePageDisplayOption>(), true);
        return;
    }
    const int32_t s = step();
    // The two movie steps belong to the tutorial's own sequence, which decides what follows. At
    // any other step the page was opened on the side and goes back to the panel before.
    if (s == StepOf("TUTORIAL_STEP_FIRST_MOVIE") || s == StepOf("TUTORIAL_STEP_SECOND_MOVIE")) {
        AppMgrs::tutorial().NextAction();
    } else if (!dispOpt || dispOpt->charaId < 1) {
        if (scene) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
    } else {
        // The tutorial's character profile comes with the tutorial.
        AppDebug::LogWarning("tutorial character profile not built yet: chara " + std::to_string(dispOpt->charaId));
        if (scene) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
    }
}

// Sets a flag instead of leaving directly, so the playing routine still restores the sound and
// waits for the download. During the tutorial the base class handles the key.
void MoviePlayTopPanelController::OnBack() {
    if (AppMgrs::tutorial().isTutorial()) PanelController::OnBack();
    else isPushed = true;  // the back key skips the movie
}

void MoviePlayTopPanelController::ViewDidDisappear() {
    ScreenSleep::SetTimeout(ScreenSleep::SystemSetting);
    // Stops a movie that is still running when the page is left by some other way than its end.
    if (CriManaMovieWraper* w = criManaMovieWraper.Get()) w->StopMovie();
    PanelController::ViewDidDisappear();
}

namespace {

using namespace StartupViews;

SceneObject* BuildMoviePanel(SceneObject* parent) {
    SceneObject* root = Fill("MoviePlayTopPanel", parent);
    auto* ctrl = root->AddComponent<MoviePlayTopPanelController>();
    ctrl->objBackground = FillBoard("Background", root, Rgb(0, 0, 0))->object();
    // The picture and the frame counter share this node, so MovieEnd hides both by switching it
    // off.
    SceneObject* movies = Fill("Movies", root);
    ctrl->objMovies = movies;
    auto* wrapper = movies->AddComponent<CriManaMovieWraper>();
    // The movie's picture, on a raw image the wrapper gives the player's
    // texture to; dark until then (and for a movie without pictures).
    SceneObject* picture = StartupViews::Rect("MovieController", movies, {0, 0}, {1, 1});
    auto* raw = picture->AddComponent<RawImage>();
    raw->SetColor(Rgb(12, 12, 18));
    raw->SetRaycastTarget(false);
    // ApplyScale finds the picture through this handle; without it the movie would stay one unit
    // in size.
    wrapper->objMovie = picture;
    ctrl->txtMovieInfo = Label("MovieInfo", movies, "", 26, Rgb(200, 200, 210), {0, 0}, {800, 50});
    ctrl->criManaMovieWraper = wrapper;
    ctrl->btnEnd = StartupViews::Button("BtnEnd", root, "スキップ", {500, 320}, {160, 56}, Rgb(60, 60, 70, 200));
    return root;
}

}  // namespace

void RegisterMoviePlayTemplates() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::MOVIE_PLAY_TOP, BuildMoviePanel);
}
