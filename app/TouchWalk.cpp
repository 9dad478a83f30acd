#include "app/TouchWalk.h"
#include "app/WindowEvents.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/ClientRuntime.h"
#include "app/StartupWalk.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "shell/home/HomeTopPanel.h"
#include "shell/sidebar/SidebarController.h"

namespace {

bool OnScreen(SceneObject* o) {
    if (o->rect() == nullptr) return true;
    Vector3 corners[4];
    o->rect()->GetWorldCorners(corners);
    const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
    return x >= 0 && x <= ClientRuntime::kScreenWidth && y >= 0 && y <= ClientRuntime::kScreenHeight;
}

SceneObject* FindUnderSceneOrModal(std::string_view prefix, bool onScreenOnly) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (SceneObject* hit = TouchWalk::FindActive(scene ? scene->object() : nullptr, prefix, onScreenOnly)) return hit;
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    return top ? TouchWalk::FindActive(top->object(), prefix, onScreenOnly) : nullptr;
}

}  // namespace

TouchWalk::TouchWalk(Engine& engine, FrameOutput& output, std::string screenshotDir, double stallSeconds, Script script)
    : engine_(engine),
      output_(output),
      screenshotDir_(std::move(screenshotDir)),
      stallSeconds_(stallSeconds),
      script_(std::move(script)) {
    if (!screenshotDir_.empty()) std::filesystem::create_directories(screenshotDir_);
    if (!script_.settled) script_.settled = Settled;
    if (!script_.find) script_.find = FindTarget;
}

SceneObject* TouchWalk::FindActive(SceneObject* root, std::string_view prefix, bool onScreenOnly) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name().rfind(prefix, 0) == 0 && (!onScreenOnly || OnScreen(root))) return root;
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, prefix, onScreenOnly)) return hit;
    return nullptr;
}

SceneObject* TouchWalk::FindTarget(std::string_view prefix) { return FindUnderSceneOrModal(prefix, false); }

SceneObject* TouchWalk::FindOnScreen(std::string_view prefix) { return FindUnderSceneOrModal(prefix, true); }

bool TouchWalk::Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    return !(queue && queue->isProcess()) && !app->IsProcess(false, true, true);
}

bool TouchWalk::ScreenBusy() {
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals != nullptr && !modals->currentModalCtrl().empty()) return false;  // the modal's own state decides
    PageMonoManager* page = AppMgrs::page();
    PanelController* panel = page != nullptr ? page->currentPanelCtrl() : nullptr;
    if (panel != nullptr && panel->isProcess()) return true;
    if (auto* home = dynamic_cast<HomeTopPanelController*>(panel); home != nullptr && !home->isEntryEnded())
        return true;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return false;
    for (ContentsBehaviour* part :
         {dynamic_cast<ContentsBehaviour*>(scene->headerCtrl()), dynamic_cast<ContentsBehaviour*>(scene->footerCtrl()),
          dynamic_cast<ContentsBehaviour*>(scene->sidebarCtrl())})
        if (part != nullptr && part->isProcess()) return true;
    return false;
}

int TouchWalk::LoadsInFlight() {
    AccessMonoManager* queue = AppMgrs::access();
    AccessComponent* line = queue ? queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::None) : nullptr;
    if (line == nullptr) return 0;
    size_t loads = 0;
    auto count = [&loads](const std::shared_ptr<AccessKeeper>& keeper) {
        if (keeper) loads += keeper->watingList.size() + (keeper->doingAccess ? 1 : 0);
    };
    count(line->accessKeeper);
    for (const auto& keeper : line->stackKeeper) count(keeper);
    // An access whose keeper was dropped by a cancel still holds the line.
    if (loads == 0 && line->doingAccess) loads = 1;
    return static_cast<int>(loads);
}

std::string TouchWalk::LoadsInFlightNote() {
    const int loads = LoadsInFlight();
    if (loads == 0) return "";
    return " (" + std::to_string(loads) + (loads == 1 ? " image or bundle load" : " image or bundle loads") +
           " still in flight)";
}

std::string TouchWalk::ReadScreen(ScreenReader read, bool waitForModal) {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (waitForModal && top != nullptr && (top->baseStatus != BASE_STATUS::DID_APPEAR || top->isDoingAnimation()))
        return "";
    return read(page, top);
}

TouchWalk::Sidebar TouchWalk::HomeSidebar() {
    SceneMonoManager* scene = AppMgrs::scene();
    auto* sidebar = scene ? dynamic_cast<SidebarController*>(scene->sidebarCtrl()) : nullptr;
    if (sidebar == nullptr || !sidebar->object()->activeSelf()) return Sidebar::None;
    return sidebar->isOpen() ? Sidebar::Open : Sidebar::Closed;
}

void TouchWalk::Finish(bool ok, std::string failure) {
    if (finished_) return;
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: %s\n", script_.successLine.c_str());
    else std::printf("walk: %s failed: %s\n", script_.name.c_str(), failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

bool TouchWalk::Press(SceneObject* target, int holdFrames) {
    if (!StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) return false;
    fingerUpFrame_ = engine_.time().frameCount() + holdFrames;
    return true;
}

void TouchWalk::PressAt(float x, float y, int holdFrames) {
    fingerX_ = x;
    fingerY_ = y;
    WindowEvents::MouseDown({fingerX_, fingerY_});
    fingerUpFrame_ = engine_.time().frameCount() + holdFrames;
}

void TouchWalk::Shot(const std::string& screen) {
    if (screenshotDir_.empty()) return;
    char index[16];
    std::snprintf(index, sizeof index, "%02d", ++shotIndex_);
    shotName_ = script_.shotPrefix + "-" + index + "-" + screen + ".png";
    shotPending_ = true;
    output_.RequestFrame();
}

void TouchWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (screenSince_ < 0) screenSince_ = now;
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        WindowEvents::MouseUp({fingerX_, fingerY_});
        fingerUpFrame_ = -1;
    }
    if (!opened_) {
        opened_ = true;
        if (script_.open) {
            script_.open();
            return;
        }
    }
    if (script_.drive) script_.drive(*this);
    else StepMoves(frame, now);
}

void TouchWalk::StepMoves(int64_t frame, double now) {
    const std::string screen = script_.screen ? script_.screen() : "";
    if (screen != screen_ && !screen.empty()) {
        std::printf("walk: on %s\n", screen.c_str());
        std::fflush(stdout);
        screen_ = screen;
        screenSince_ = now;
        shotTaken_ = false;
        settledFrames_ = 0;
    }
    if (now - screenSince_ > stallSeconds_) {
        Finish(false, "no progress on '" + screen_ + "' for " + std::to_string(static_cast<int>(stallSeconds_)) + " s" +
                          LoadsInFlightNote());
        return;
    }
    const bool quiet = screen == screen_ && script_.settled() && LoadsInFlight() == 0 && !ScreenBusy();
    if (quiet && settledFrames_ == 0) settledSince_ = now;
    settledFrames_ = quiet ? settledFrames_ + 1 : 0;
    // A third of a second without change, and a few frames at the least: a
    // slow machine draws fewer frames, and a screen that waits on its own
    // clock (auto play waits two seconds at a choice) must still be caught.
    const bool settled = settledFrames_ >= 20 || (settledFrames_ >= 4 && now - settledSince_ >= 1.0 / 3.0);
    // Nothing is pictured before the walk knows which screen it is on.
    if (shotPending_ || fingerUpFrame_ >= 0 || !settled || screen_.empty()) return;
    if (!shotTaken_) {
        shotTaken_ = true;
        Shot(screen_);
        return;
    }
    const std::vector<Move>& moves = script_.moves;
    if (step_ + 1 < moves.size() && tapped_ && screen_ == moves[step_ + 1].screen) {
        ++step_;
        tapped_ = false;
    }
    if (step_ >= moves.size() || screen_ != moves[step_].screen) return;
    if (moves[step_].tap == nullptr) {
        Finish(true, "");
        return;
    }
    // A press the screen ignored (a button not released yet) is tried again.
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    Press(script_.find(moves[step_].tap), moves[step_].hold ? 90 : StartupWalk::kTapHoldFrames);
    lastTapFrame_ = frame;
    tapped_ = true;
}

void TouchWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(screenshotDir_) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
