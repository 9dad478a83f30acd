#include "app/QuestSelectWalk.h"
#include "app/WindowEvents.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

#include "app/StartupWalk.h"
#include "app/TouchWalk.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/StaminaRecovery.h"
#include "ui/basic/ButtonComponent.h"

namespace {

enum class Act { Tap, Drag, End };

struct Move {
    const char* screen;  // what must be on top before the move
    Act act;
    const char* target;  // the object's name, or the start of it
    const char* shot;    // the picture's name
    // When nothing can be pressed by that name, the walk skips this many
    // moves instead of failing (a full stamina switches every use off).
    int skipWhenMissing = 0;
};

const Move kMoves[] = {{"home", Act::Tap, "BtnQuest", "home"},
                       {"quest-map", Act::Drag, "MapImage", "map"},
                       {"quest-map", Act::Tap, "QuestSpot", "map-dragged"},
                       {"quest-list", Act::Tap, "BtnDown", "list"},
                       {"quest-list", Act::Tap, "BtnAppearItemList", "list-stage-down"},
                       {"quest-appear-items", Act::Tap, "BtnCancel", "appear-items"},
                       {"quest-list", Act::Tap, "BtnBack", "list-again"},
                       {"quest-map", Act::Tap, "BtnSwitch", "map-closed"},
                       {"quest-map", Act::Tap, "BtnStaminaRecovery", "extra-area"},
                       {"stamina-select", Act::Tap, "BtnUseItem", "stamina-select", 2},
                       {"stamina-confirm", Act::Tap, "BtnDone", "stamina-confirm"},
                       {"quest-map", Act::Tap, "BtnStaminaRecovery", "recovered"},
                       {"stamina-select", Act::Tap, "BtnCancel", "stamina-select-again"},
                       {"quest-map", Act::End, nullptr, "done"}};

// The first active object whose name starts with `prefix` and that a player
// could press (a switched-off button is passed over).
SceneObject* FindActive(SceneObject* root, std::string_view prefix) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name().rfind(prefix, 0) == 0) {
        const auto* button = root->GetComponent<ButtonComponent>();
        if (button == nullptr || button->GetEnabled()) return root;
    }
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, prefix)) return hit;
    return nullptr;
}

// The object to touch: inside the top modal when one is open, else on the
// page (the header and footer included).
SceneObject* Target(const char* name) {
    ModalMonoManager* modals = AppMgrs::modal();
    if (ModalController* top = modals ? modals->topModal() : nullptr)
        if (SceneObject* hit = FindActive(top->object(), name)) return hit;
    SceneMonoManager* scene = AppMgrs::scene();
    return FindActive(scene ? scene->object() : nullptr, name);
}

bool Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    if (queue && queue->isProcess()) return false;
    PageMonoManager* page = AppMgrs::page();
    if (auto* map = page ? page->GetCurrentPanelCtrl<QuestAreaPanelController>() : nullptr)
        if (map->isMoving) return false;
    return !app->IsProcess(false, true, true) && TouchWalk::LoadsInFlight() == 0;
}

}  // namespace

QuestSelectWalk::QuestSelectWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

std::string QuestSelectWalk::CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (top != nullptr) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        if (dynamic_cast<QuestAppearItemListModalController*>(top)) return "quest-appear-items";
        if (dynamic_cast<StaminaRecoverySelectModalController*>(top)) return "stamina-select";
        if (dynamic_cast<StaminaRecoveryConfirmationModalController*>(top)) return "stamina-confirm";
        return "";
    }
    if (page->currentPanelId() == DEFINE_APP::PANEL_ID::HOME_TOP) return "home";
    auto* map = page->GetCurrentPanelCtrl<QuestAreaPanelController>();
    if (map == nullptr || map->baseStatus != BASE_STATUS::DID_APPEAR) return "";
    return map->isQuestSelectOpen ? "quest-list" : "quest-map";
}

void QuestSelectWalk::Finish(bool ok, const std::string& failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = failure;
    if (ok) std::printf("walk: went through the quest selection\n");
    else std::printf("walk: quest selection walk failed: %s\n", failure.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void QuestSelectWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (stepSince_ == 0) stepSince_ = now;
    if (dragLeft_ > 0) {
        // A drag: the finger moves a little every frame, then lifts.
        fingerX_ += 12;
        fingerY_ -= 4;
        WindowEvents::MouseMove({fingerX_, fingerY_});
        if (--dragLeft_ == 0) fingerUpFrame_ = frame + 1;
        return;
    }
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        WindowEvents::MouseUp({fingerX_, fingerY_});
        fingerUpFrame_ = -1;
        actedFrame_ = frame;
        return;
    }
    if (step_ >= std::size(kMoves)) return;
    const Move& move = kMoves[step_];
    if (now - stepSince_ > options_.stallSeconds) {
        Finish(false, std::string("no progress waiting for '") + move.screen + "' (on '" + CurrentScreen() + "')" +
                          TouchWalk::LoadsInFlightNote());
        return;
    }
    // After an act the screen gets time to react before the next check.
    if (frame - actedFrame_ < 40 || shotPending_) return;
    settledFrames_ = CurrentScreen() == move.screen && Settled() ? settledFrames_ + 1 : 0;
    if (settledFrames_ < 20) return;
    if (!shotTaken_) {
        shotTaken_ = true;
        if (!options_.screenshotDir.empty()) {
            char name[96];
            std::snprintf(name, sizeof name, "quest-select-%02d-%s.png", ++shotIndex_, move.shot);
            shotName_ = name;
            shotPending_ = true;
            output_.RequestFrame();
        }
        return;
    }
    if (move.act == Act::End) {
        Finish(true, "");
        return;
    }
    SceneObject* target = Target(move.target);
    if (target == nullptr && move.skipWhenMissing > 0) {
        std::printf("walk: nothing to press named %s; %d moves skipped\n", move.target, move.skipWhenMissing);
        step_ += 1 + static_cast<size_t>(move.skipWhenMissing);
        stepSince_ = now;
        shotTaken_ = false;
        settledFrames_ = 0;
        return;
    }
    if (target == nullptr) {
        Finish(false, std::string("nothing named '") + move.target + "' on '" + move.screen + "'");
        return;
    }
    if (!StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) return;
    if (move.act == Act::Drag) dragLeft_ = 12;
    else fingerUpFrame_ = frame + 2;
    actedFrame_ = frame;
    ++step_;
    stepSince_ = now;
    shotTaken_ = false;
    settledFrames_ = 0;
}

void QuestSelectWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
