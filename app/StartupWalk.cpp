#include "app/StartupWalk.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/transition/TransitionComponent.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/HomeStandin.h"
#include "model/user/UserDataPack.h"

namespace {

SceneObject* FindActive(SceneObject* root, std::string_view name) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (SceneObject* child : root->children())
        if (SceneObject* hit = FindActive(child, name)) return hit;
    return nullptr;
}

SceneObject* SceneRoot() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene ? scene->object() : nullptr;
}

bool Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return false;
    if (TransitionComponent* t = scene->pageTransition.Get(); t && (t->isTween() || t->alpha() > 1)) return false;
    return !app->IsProcess(false, true, true);
}

// A drawn system dialog on top of the modal stack (the retry question, the
// size question, the reboot notice), which the walk answers as a player
// would; the agreement is a screen of its own.
ModalController* SystemDialog() {
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (top == nullptr || top->object() == nullptr || !top->object()->activeInHierarchy()) return nullptr;
    if (dynamic_cast<AgreementModalController*>(top) != nullptr || top->BtnCompTable.empty()) return nullptr;
    return top;
}

// Go on where the dialog offers it (retry, confirm), waiting out a disabled
// button's countdown; close a dialog that offers nothing else.
ModalButton* DialogAnswer(ModalController* dialog) {
    auto shown = [dialog](BTN_TYPE type) -> ModalButton* {
        auto it = dialog->BtnCompTable.find(type);
        if (it == dialog->BtnCompTable.end()) return nullptr;
        for (auto& handle : it->second)
            if (ModalButton* b = handle.Get(); b && b->object()->activeInHierarchy()) return b;
        return nullptr;
    };
    ModalButton* answer = shown(BTN_TYPE::DONE);
    if (answer == nullptr) answer = shown(BTN_TYPE::CANCEL);
    return answer != nullptr && answer->isEnable() ? answer : nullptr;
}

}  // namespace

StartupWalk::StartupWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

std::string StartupWalk::CurrentScreen() {
    SceneObject* root = SceneRoot();
    if (root == nullptr) return "";
    if (SceneObject* modal = FindActive(root, "AgreementModal")) {
        auto* ctrl = modal->GetComponent<AgreementModalController>();
        return ctrl && ctrl->displayed ? "agreement" : "";
    }
    // The tutorial's explanation and its confirmation lie over the panel.
    if (FindActive(root, "TapScreen")) return "explain";
    if (FindActive(root, "BtnDone") && FindActive(root, "CharaProfileTutorial")) return "confirm";
    if (SystemDialog() != nullptr) return "dialog";
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::MAINTENANCE: return "maintenance";
        case DEFINE_APP::PANEL_ID::SPLASH_TOP: return "splash";
        case DEFINE_APP::PANEL_ID::TITLE_TOP: return "title";
        case DEFINE_APP::PANEL_ID::PREPARE_TOP: return "prepare";
        case DEFINE_APP::PANEL_ID::HOME_TOP: return "home";
        case DEFINE_APP::PANEL_ID::FAVORITE_TOP: return "favorite";
        case DEFINE_APP::PANEL_ID::CHARA_PROFILE: return "profile";
        default: return "";
    }
}

bool StartupWalk::FingerDownOn(SceneObject* target, float& x, float& y) {
    if (target == nullptr || target->rect() == nullptr) return false;
    Vector3 corners[4];
    target->rect()->GetWorldCorners(corners);
    x = (corners[0].x + corners[2].x) / 2;
    y = (corners[0].y + corners[2].y) / 2;
    Input::instance().FingerDown(0, {x, y});
    std::printf("walk: tap %s at (%.0f, %.0f)\n", target->name().c_str(), x, y);
    std::fflush(stdout);
    return true;
}

void StartupWalk::Tap(SceneObject* target) {
    if (!FingerDownOn(target, fingerX_, fingerY_)) return;
    fingerUpFrame_ = engine_.time().frameCount() + 2;
    lastTapFrame_ = engine_.time().frameCount();
}

void StartupWalk::Finish(bool home, std::string failure) {
    finished_ = true;
    reachedHome_ = home;
    failure_ = std::move(failure);
    if (home) std::printf("walk: reached home\n");
    else std::printf("walk: stalled: %s\n", failure_.c_str());
    std::fflush(stdout);
    if (!home || options_.quitAtHome) engine_.RequestQuit();
}

void StartupWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (fingerUpFrame_ >= 0 && frame >= fingerUpFrame_) {
        Input::instance().FingerUp(0, {fingerX_, fingerY_});
        fingerUpFrame_ = -1;
    }
    const std::string screen = CurrentScreen();
    if (screen != screen_ && !screen.empty()) {
        std::printf("walk: on %s\n", screen.c_str());
        std::fflush(stdout);
        screen_ = screen;
        screenSince_ = now;
        framesOnScreen_ = 0;
        shotTaken_ = false;
        agreementStep_ = 0;
    }
    ++framesOnScreen_;
    if (now - screenSince_ > options_.stallSeconds) {
        Finish(false, "no progress on '" + screen_ + "' for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s");
        return;
    }
    const bool settled = Settled() && screen == screen_;
    // The prepare page is never idle: its requests run while it shows; a
    // dialog holds the request that raised it.
    const bool busyScreen = screen_ == "prepare" || screen_ == "dialog";
    const bool readyForShot = settled || (busyScreen && screen == screen_);
    // One picture per screen, once it has settled for a moment.
    const int64_t settleFrames = screen_ == "prepare" ? 2 : 20;
    if (readyForShot && !shotTaken_ && !shotPending_ && framesOnScreen_ > settleFrames) {
        if (options_.screenshotDir.empty()) {
            shotTaken_ = true;
        } else {
            char name[64];
            std::snprintf(name, sizeof name, "%02d-%s.png", ++shotIndex_, screen_.c_str());
            shotName_ = name;
            shotPending_ = true;
            output_.RequestFrame();
        }
        return;
    }
    if (!shotTaken_ || shotPending_ || fingerUpFrame_ >= 0 || frame - lastTapFrame_ < 20) return;

    SceneObject* root = SceneRoot();
    if (screen_ == "home" && settled) {
        // The tutorial walk ends at the home the end of the tutorial opens.
        const bool over = !options_.tutorial || !UserDataPack::instance().param().isTutorial();
        if (HomeStandinPanelController::reached() && over) Finish(true, "");
    } else if (screen_ == "favorite" && settled) {
        Tap(FindActive(root, "Plate"));  // the first character of the row
    } else if (screen_ == "profile" && settled) {
        Tap(FindActive(root, "BtnNext"));
    } else if (screen_ == "confirm" && settled) {
        Tap(FindActive(root, "BtnDone"));
    } else if (screen_ == "explain") {
        // A page takes a tap once its hint shows; each tap turns a page.
        Tap(FindActive(root, "ExplainButton"));
    } else if (screen_ == "maintenance" && settled) {
        Finish(false, "the server is under maintenance");
    } else if (screen_ == "dialog" && screen == screen_) {
        ModalController* dialog = SystemDialog();
        ModalButton* answer = dialog ? DialogAnswer(dialog) : nullptr;
        // The retry button waits out its countdown; a press during the
        // opening animation is dropped, so it is pressed again later.
        if (answer != nullptr && frame - lastTapFrame_ > 60) {
            std::string message = dialog->txtMessage.Get() ? dialog->txtMessage->text() : std::string();
            for (char& ch : message)
                if (ch == '\n') ch = ' ';
            std::printf("walk: dialog \"%s\": pressing %s\n", message.c_str(), answer->label().c_str());
            Tap(answer->object());
        }
    } else if (screen_ == "splash") {
        // Taps only count once the device has started before or the logo shows.
        if (frame - lastTapFrame_ > 30) Tap(FindActive(root, "SplashTopPanel"));
    } else if (screen_ == "title" && settled && !FindActive(root, "AgreementModal")) {
        if (frame - lastTapFrame_ > 90) Tap(FindActive(root, "BtnGoMainScene"));
    } else if (screen_ == "agreement" && settled) {
        static const char* kOrder[] = {"TermToggle", "PolicyToggle", "BtnAgree"};
        if (agreementStep_ < 3) Tap(FindActive(root, kOrder[agreementStep_++]));
    }
}

void StartupWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    shotTaken_ = true;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
