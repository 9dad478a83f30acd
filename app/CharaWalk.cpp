#include "app/CharaWalk.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/StartupWalk.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "net/access/AccessMonoManager.h"
#include "teams/CharaProfilePanel.h"
#include "teams/chara/CharaGift.h"
#include "teams/chara/CharaTopPanel.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "teams/chara/GrowBoard.h"
#include "teams/chara/ReleasedCharaNotice.h"
#include "ui/basic/ButtonComponent.h"

namespace {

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

template <class M>
bool Open(ModalController* top) {
    return dynamic_cast<M*>(top) != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
}

// clang-format off
const std::vector<ScriptedWalk::Move> kMoves = {
    {"chara-top", "BtnOpenedSort"},
    {"chara-top-released", "BtnOpenedSort"},
    {"chara-top", "BtnSort"},
    {"chara-top-power", "BtnSort"},
    {"chara-top", "CharaLongDataView"},
    {"chara-profile", "Tab1"},
    {"chara-profile-profile", "Tab2"},
    {"chara-profile-intro", "Tab0"},
    {"chara-profile", "BtnRewardList"},
    {"chara-reward-list", "BtnClose"},
    {"chara-profile", "BtnGift"},
    {"chara-gift", "BtnMax"},
    {"chara-gift-chosen", "BtnPresent"},
    {"chara-rank-up", "BtnClose"},
    {"chara-released", "BtnCancel"},
    {"chara-profile", "BtnCostumeChange"},
    {"chara-card-change", "BtnOk"},
    {"chara-profile", "BtnGrowBoard"},
    {"chara-growboard", "GrowPanelDataView1"},
    {"chara-growboard-chosen", "BtnExec"},
    {"chara-growboard-confirm", "BtnDone"},
    {"chara-growboard", "Tab1"},
    {"chara-growboard-sheet", "BtnCancel"},
    {"chara-growboard", "BtnBack"},
    {"chara-profile", nullptr},
};
// clang-format on

}  // namespace

// ---- the walker ------------------------------------------------------------

ScriptedWalk::ScriptedWalk(Engine& engine, FrameOutput& output, Options options, std::vector<Move> moves,
                           std::function<std::string()> currentScreen, std::function<void()> open)
    : engine_(engine),
      output_(output),
      options_(std::move(options)),
      moves_(std::move(moves)),
      currentScreen_(std::move(currentScreen)),
      open_(std::move(open)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

void ScriptedWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: went through the %s screens\n", options_.name.c_str());
    else std::printf("walk: %s walk failed: %s\n", options_.name.c_str(), failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void ScriptedWalk::Step() {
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
        std::printf("walk: opening the %s screens\n", options_.name.c_str());
        if (open_) open_();
        return;
    }
    const std::string screen = currentScreen_ ? currentScreen_() : "";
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
            char name[96];
            std::snprintf(name, sizeof name, "%s-%02d-%s.png", options_.name.c_str(), ++shotIndex_, screen_.c_str());
            shotName_ = name;
            shotPending_ = true;
            output_.RequestFrame();
        }
        return;
    }
    if (step_ + 1 < moves_.size() && tapped_ && screen_ == moves_[step_ + 1].screen) {
        ++step_;
        tapped_ = false;
    }
    if (step_ >= moves_.size() || screen_ != moves_[step_].screen) return;
    if (moves_[step_].tap == nullptr) {
        Finish(true, "");
        return;
    }
    // A press the screen ignored (a button not released yet) is tried again.
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    SceneMonoManager* scene = AppMgrs::scene();
    SceneObject* target = FindActive(scene ? scene->object() : nullptr, moves_[step_].tap);
    if (StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) fingerUpFrame_ = frame + 2;
    lastTapFrame_ = frame;
    tapped_ = true;
}

void ScriptedWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}

// ---- the chara walk --------------------------------------------------------

namespace CharaWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::CHARA_TOP: {
            auto* panel = dynamic_cast<CharaTopPanelController*>(page->currentPanelCtrl());
            ButtonComponent* sw = panel ? panel->btnOpenedSort.Get() : nullptr;
            Text* label = sw ? CardViewKit::ButtonLabel(sw) : nullptr;
            if (label == nullptr || top != nullptr) return "";
            if (label->text() != "すべて") return "chara-top-released";
            return panel->sortType == CHARA_SORT_TYPE::POWER ? "chara-top-power" : "chara-top";
        }
        case DEFINE_APP::PANEL_ID::CHARA_PROFILE: {
            auto* panel = dynamic_cast<CharaProfilePanelController*>(page->currentPanelCtrl());
            if (panel == nullptr || panel->isProcess()) return "";
            if (top != nullptr) {
                if (auto* gift = dynamic_cast<CharaGiftModalController*>(top);
                    gift && Open<CharaGiftModalController>(top))
                    return gift->addTotalExp > 0 ? "chara-gift-chosen" : "chara-gift";
                if (Open<UserCharaTrustRankUpModalController>(top)) return "chara-rank-up";
                if (Open<ReleasedCharaNoticeModalController>(top)) return "chara-released";
                if (Open<CharaTrustRewardListModalController>(top)) return "chara-reward-list";
                if (Open<CharaProfileCostumeChangeModalController>(top)) return "chara-card-change";
                return "";
            }
            using TAB = CharaProfilePanelController::TAB_TYPE;
            if (panel->preTab == TAB::PROFILE) return "chara-profile-profile";
            if (panel->preTab == TAB::INTRODUCTION) return "chara-profile-intro";
            return "chara-profile";
        }
        case DEFINE_APP::PANEL_ID::CHARA_GROWBOARD: {
            auto* panel = dynamic_cast<CharaGrowBoardPanelController*>(page->currentPanelCtrl());
            if (panel == nullptr || panel->isProcess()) return "";
            if (top != nullptr) {
                if (Open<CharaGrowBoardSheetReleaseModalController>(top)) return "chara-growboard-sheet";
                return Open<ModalController>(top) ? "chara-growboard-confirm" : "";
            }
            return panel->selectPanelDataView.Get() != nullptr ? "chara-growboard-chosen" : "chara-growboard";
        }
        default: return "";
    }
}

ScriptedWalk Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return ScriptedWalk(engine, output, ScriptedWalk::Options{"chara", screenshotDir}, kMoves, CurrentScreen, [] {
        // The chara page has no door on the home screen yet: the walk opens it.
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<CharaPageDisplayOption>(), true);
    });
}

}  // namespace CharaWalk
