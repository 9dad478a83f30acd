#include "app/MenusWalk.h"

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
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "shell/help/HelpPanels.h"
#include "shell/menu/MenuModal.h"
#include "shell/settings/ConfigModal.h"
#include "shell/sidebar/SidebarController.h"

namespace {

struct Move {
    const char* screen;  // what must be on top
    const char* tap;     // the object tapped there (its name, or the start of it); null: the end
};

const Move kMoves[] = {{"home", "BtnSidebarOpen"},
                       {"home-sidebar", "BtnMenu"},
                       {"menu", "BtnConfig"},
                       {"config-sound", "TabPush"},
                       {"config-push", "TabSystem"},
                       {"config-system", "BtnClose"},
                       {"menu", "BtnTitle"},
                       {"title-question", "BtnCancel"},
                       {"menu", "BtnDownload"},
                       {"download-question", "BtnCancel"},
                       {"menu", "BtnModalClose"},
                       {"home-sidebar", "BtnSidebarClose"},
                       {"home", "BtnSidebarOpen"},
                       {"home-sidebar", "BtnMenu"},
                       {"menu", "BtnHelp"},
                       {"help-top", "HelpCategoryDataView"},
                       {"help-category", "HelpCategoryDataView"},
                       {"help-detail", "BtnClose"},
                       {"help-category", "BtnBack"},
                       {"help-top", "BtnBack"},
                       {"home", nullptr}};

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
    if (queue && queue->isProcess()) return false;
    if (app->IsProcess(false, true, true)) return false;
    SceneMonoManager* scene = AppMgrs::scene();
    auto* sidebar = scene ? dynamic_cast<SidebarController*>(scene->sidebarCtrl()) : nullptr;
    return sidebar == nullptr || !sidebar->isProcess();
}

}  // namespace

MenusWalk::MenusWalk(Engine& engine, FrameOutput& output, Options options)
    : engine_(engine), output_(output), options_(std::move(options)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

std::string MenusWalk::CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (top != nullptr && (top->baseStatus != BASE_STATUS::DID_APPEAR || top->isDoingAnimation())) return "";
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::MENU_HELP_TOP: return top == nullptr ? "help-top" : "";
        case DEFINE_APP::PANEL_ID::MENU_HELP_SUB:
            if (top == nullptr) return "help-category";
            return dynamic_cast<HelpDetailModalController*>(top) ? "help-detail" : "";
        case DEFINE_APP::PANEL_ID::HOME_TOP: break;
        default: return "";
    }
    if (top != nullptr) {
        if (dynamic_cast<MenuModalController*>(top)) return "menu";
        if (auto* config = dynamic_cast<ConfigModalController*>(top)) {
            switch (config->nowTab) {
                case ConfigModalController::TAB::SOUND: return "config-sound";
                case ConfigModalController::TAB::PUSH: return "config-push";
                default: return "config-system";
            }
        }
        // The title is decorated; the message tells the two questions apart.
        const ModalLabel* message = top->txtMessage.Get();
        const std::string text = message ? message->text() : "";
        if (text == "タイトルに戻りますか？") return "title-question";
        if (text.rfind("データを一括ダウンロードします。", 0) == 0) return "download-question";
        return "";
    }
    SceneMonoManager* scene = AppMgrs::scene();
    auto* sidebar = scene ? dynamic_cast<SidebarController*>(scene->sidebarCtrl()) : nullptr;
    if (sidebar == nullptr || !sidebar->object()->activeSelf()) return "";
    return sidebar->isOpen() ? "home-sidebar" : "home";
}

void MenusWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: went through the sidebar and the main menu\n");
    else std::printf("walk: menus walk failed: %s\n", failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void MenusWalk::Step() {
    if (finished_) return;
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (screenSince_ == 0) screenSince_ = now;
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
        shotTaken_ = false;
        settledFrames_ = 0;
    }
    if (now - screenSince_ > options_.stallSeconds) {
        Finish(false, "no progress on '" + screen_ + "' for " +
                          std::to_string(static_cast<int>(options_.stallSeconds)) + " s");
        return;
    }
    settledFrames_ = screen == screen_ && Settled() ? settledFrames_ + 1 : 0;
    if (shotPending_ || fingerUpFrame_ >= 0 || settledFrames_ < 45) return;
    if (!shotTaken_) {
        shotTaken_ = true;
        if (!options_.screenshotDir.empty()) {
            char name[80];
            std::snprintf(name, sizeof name, "menus-%02d-%s.png", ++shotIndex_, screen_.c_str());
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
    // A press the screen ignored (a button not released yet) is tried again.
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    SceneMonoManager* scene = AppMgrs::scene();
    SceneObject* target = FindActive(scene ? scene->object() : nullptr, kMoves[step_].tap);
    if (StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) fingerUpFrame_ = frame + 2;
    lastTapFrame_ = frame;
    tapped_ = true;
}

void MenusWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
