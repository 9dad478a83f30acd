#include "app/StoryWalk.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

#include "app/StartupWalk.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/StoryOptions.h"
#include "net/access/AccessMonoManager.h"
#include "story/player/AdventureConfig.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureTopPanel.h"
#include "story/player/AdventureViewer.h"

namespace {

struct Move {
    const char* screen;  // what must be on top
    const char* tap;     // the object tapped there (its name, or the start of it); null: the end
};

const Move kMoves[] = {
    {"story-menu", "BtnMainStory"},  {"story-chapters", "Row1"},  // chapter 1 (the list is high first)
    {"story-episodes", "Row0"},                                   // its newest episode
    {"story-viewer", "BtnOpen"},     {"story-viewer-menu", "BtnAuto"}, {"story-viewer-auto", "BtnOpen"},
    {"story-viewer-menu", "BtnLog"}, {"story-viewer-log", "BtnBack"},  {"story-viewer-menu", "BtnConfig"},
    {"story-config", "BtnCancel"},   {"story-viewer-menu", "BtnSkip"}, {"story-skip", "BtnDone"},
    {"story-episodes", nullptr}};

SceneObject* FindActive(SceneObject* root, std::string_view prefix) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name().rfind(prefix, 0) == 0) return root;
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, prefix)) return hit;
    return nullptr;
}

bool Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    return !(queue && queue->isProcess()) && !app->IsProcess(false, true, true);
}

std::string ViewerScreen(PageMonoManager* page, ModalController* top) {
    auto* panel = dynamic_cast<AdventureTopPanelController*>(page->currentPanelCtrl());
    AdventureViewer* viewer = panel ? panel->adventureViewer.Get() : nullptr;
    if (viewer == nullptr || viewer->isEnded) return "";
    if (top != nullptr) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        return dynamic_cast<AdventureConfigModalController*>(top) ? "story-config" : "story-skip";
    }
    // The title must have played: the first message is on screen.
    if (viewer->logListView.Get() == nullptr || viewer->logListView.Get()->logDataList.empty()) return "";
    if (viewer->isLogShowing()) return "story-viewer-log";
    if (viewer->buttonSettings.size() > 1) {
        SceneObject* close = viewer->button(AdventureViewer::SIDE_MENU_BUTTON_TYPE::CLOSE).rtRoot.Get();
        if (close && close->activeSelf()) return "story-viewer-menu";
    }
    return viewer->messagePlayMode == AdventureViewer::MESSAGE_PLAY_MODE::AUTO ? "story-viewer-auto" : "story-viewer";
}

}  // namespace

StoryWalk::StoryWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

std::string StoryWalk::CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    using P = DEFINE_APP::PANEL_ID;
    switch (page->currentPanelId()) {
        case P::STORY_SELECT: return top ? "" : "story-menu";
        case P::STORY_MAIN_STORY_CHAPTER_SELECT: return top ? "" : "story-chapters";
        case P::STORY_MAIN_STORY_EPISODE_SELECT: return top ? "" : "story-episodes";
        case P::ADVENTURE_TOP: return ViewerScreen(page, top);
        default: return "";
    }
}

void StoryWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: read an episode and came back to its list\n");
    else std::printf("walk: story walk failed: %s\n", failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void StoryWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        Input::instance().FingerUp(0, {fingerX_, fingerY_});
        fingerUpFrame_ = -1;
    }
    if (!opened_) {
        opened_ = true;
        screenSince_ = now;
        std::printf("walk: opening the story page\n");
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<StoryPageDisplayOption>(), true);
        return;
    }
    const std::string screen = CurrentScreen();
    if (screen != screen_ && !screen.empty()) {
        std::printf("walk: on %s\n", screen.c_str());
        std::fflush(stdout);
        screen_ = screen;
        screenSince_ = now;
        shotTaken_ = false;
        settledFrames_ = 0;
    }
    if (now - screenSince_ > options_.stallSeconds) {
        Finish(false, "no progress on '" + screen_ + "' for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s");
        return;
    }
    settledFrames_ = screen == screen_ && Settled() ? settledFrames_ + 1 : 0;
    if (shotPending_ || fingerUpFrame_ >= 0 || settledFrames_ < 20) return;
    if (!shotTaken_) {
        shotTaken_ = true;
        if (!options_.screenshotDir.empty()) {
            char name[80];
            std::snprintf(name, sizeof name, "story-%02d-%s.png", ++shotIndex_, screen_.c_str());
            shotName_ = name;
            shotPending_ = true;
            output_.RequestFrame();
        }
        return;
    }
    const int count = static_cast<int>(std::size(kMoves));
    if (step_ + 1 < count && tapped_ && screen_ == kMoves[step_ + 1].screen) {
        ++step_;
        tapped_ = false;
    }
    if (step_ >= count || screen_ != kMoves[step_].screen) return;
    if (kMoves[step_].tap == nullptr) {
        Finish(true, "");
        return;
    }
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    SceneMonoManager* scene = AppMgrs::scene();
    SceneObject* target = FindActive(scene ? scene->object() : nullptr, kMoves[step_].tap);
    if (target == nullptr)
        if (ModalMonoManager* modals = AppMgrs::modal())
            if (ModalController* top = modals->topModal()) target = FindActive(top->object(), kMoves[step_].tap);
    if (StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) fingerUpFrame_ = frame + 2;
    lastTapFrame_ = frame;
    tapped_ = true;
}

void StoryWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
