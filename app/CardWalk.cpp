#include "app/CardWalk.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

#include "app/ClientRuntime.h"
#include "app/StartupWalk.h"
#include "cards/CardAlbumPanel.h"
#include "cards/CardAwakeningPanel.h"
#include "cards/CardAwakeningPerformerPanel.h"
#include "cards/CardEnhancePanel.h"
#include "cards/CardEnhanceResult.h"
#include "cards/CardFullScreenModal.h"
#include "cards/CardTopPanels.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "net/access/AccessMonoManager.h"

namespace {

using Move = CardWalk::Move;

const std::vector<Move> kMoves = {{"card-top", "BtnCardList"},
                                  {"card-list-all", "CardDataView"},
                                  {"card-detail", "BtnExpansion"},
                                  {"card-full-view", "BtnEnd"},
                                  {"card-detail", "BtnBack"},
                                  {"card-list-all", "BtnBack"},
                                  {"card-top", "BtnCardEnhanceAwakening"},
                                  {"card-list-enhance", "CardDataView"},
                                  {"card-enhance", "BtnAuto"},
                                  {"card-enhance-chosen", "BtnEnhanceExec"},
                                  {"card-enhance-confirm", "BtnDone"},
                                  {"card-enhance-result", "BtnClose"},
                                  {"card-list-enhance", "TabAwakening"},
                                  {"card-list-awakening", "CardDataView"},
                                  {"card-awakening", "BtnExec"},
                                  {"card-awakening-confirm", "BtnAwaken"},
                                  {"card-awakening-show", "Stage"},
                                  {"card-awakening-show-result", "Stage"},
                                  {"card-awakening-result", "BtnClose"},
                                  {"card-awakening", "BtnBack"},
                                  {"card-list-awakening", "BtnBack"},
                                  {"card-top", "BtnCardAlbum"},
                                  {"card-album", "BtnOwnOnly"},
                                  {"card-album-all", nullptr}};

// Whether the object's centre is on the screen (a list scrolled aside keeps
// its cells active).
bool OnScreen(SceneObject* o) {
    if (o->rect() == nullptr) return true;
    Vector3 corners[4];
    o->rect()->GetWorldCorners(corners);
    const float x = (corners[0].x + corners[2].x) / 2, y = (corners[0].y + corners[2].y) / 2;
    return x >= 0 && x <= ClientRuntime::kScreenWidth && y >= 0 && y <= ClientRuntime::kScreenHeight;
}

// The first active object on the screen whose name starts with `prefix`
// (list cells carry a numbered suffix).
SceneObject* FindActive(SceneObject* root, std::string_view prefix) {
    if (root == nullptr || !root->activeInHierarchy()) return nullptr;
    if (root->name().rfind(prefix, 0) == 0 && OnScreen(root)) return root;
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

}  // namespace

CardWalk::CardWalk(Engine& engine, FrameOutput& output, Options options)
    : CardWalk(engine, output, std::move(options),
               Script{kMoves, CurrentScreen, "cards", "went through the card page"}) {}

CardWalk::CardWalk(Engine& engine, FrameOutput& output, Options options, Script script)
    : engine_(engine), output_(output), options_(std::move(options)), script_(std::move(script)) {
    if (!options_.screenshotDir.empty()) std::filesystem::create_directories(options_.screenshotDir);
}

std::string CardWalk::CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::CARD_TOP: return "card-top";
        case DEFINE_APP::PANEL_ID::CARD_DETAIL:
            if (auto* full = dynamic_cast<CardFullScreenModalController*>(top))
                return full->baseStatus == BASE_STATUS::DID_APPEAR && !full->isProcess() ? "card-full-view" : "";
            return top == nullptr ? "card-detail" : "";
        case DEFINE_APP::PANEL_ID::CARD_LIST: {
            auto* list = dynamic_cast<CardListPanelController*>(page->currentPanelCtrl());
            if (list == nullptr) return "";
            switch (list->viewState) {
                case CARD_LIST_VIEW_STATE::VIEW_ALL: return "card-list-all";
                case CARD_LIST_VIEW_STATE::VIEW_ENHANCE: return "card-list-enhance";
                case CARD_LIST_VIEW_STATE::VIEW_AWAKENING: return "card-list-awakening";
                default: return "";
            }
        }
        case DEFINE_APP::PANEL_ID::CARD_ENHANCE: {
            if (auto* result = dynamic_cast<CardEnhanceResultModalController*>(top))
                return result->baseStatus == BASE_STATUS::DID_APPEAR ? "card-enhance-result" : "";
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-enhance-confirm" : "";
            auto* panel = dynamic_cast<CardEnhancePanelController*>(page->currentPanelCtrl());
            if (panel == nullptr) return "";
            return panel->addTotalExp > 0 ? "card-enhance-chosen" : "card-enhance";
        }
        case DEFINE_APP::PANEL_ID::CARD_AWAKENING:
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-awakening-confirm" : "";
            return "card-awakening";
        case DEFINE_APP::PANEL_ID::CARD_AWAKENING_PERFORMER: {
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-awakening-result" : "";
            auto* show = dynamic_cast<CardAwakeningPerformerPlayerPanelController*>(page->currentPanelCtrl());
            auto* evolve = show ? show->cardEvolvePerformer.Get() : nullptr;
            if (evolve == nullptr || !evolve->object()->activeInHierarchy()) return "";
            return evolve->isResultView ? "card-awakening-show-result" : "card-awakening-show";
        }
        case DEFINE_APP::PANEL_ID::CARD_ALBUM: {
            auto* album = dynamic_cast<CardAlbumPanelController*>(page->currentPanelCtrl());
            if (album == nullptr) return "";
            return album->isOwnOnly ? "card-album" : "card-album-all";
        }
        default: return "";
    }
}

void CardWalk::Finish(bool ok, std::string failure) {
    finished_ = true;
    succeeded_ = ok;
    failure_ = std::move(failure);
    if (ok) std::printf("walk: %s\n", script_.doneText.c_str());
    else std::printf("walk: %s walk failed: %s\n", script_.shotPrefix.c_str(), failure_.c_str());
    std::fflush(stdout);
    engine_.RequestQuit();
}

void CardWalk::Step() {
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
        std::printf("walk: opening the %s walk's first screen\n", script_.shotPrefix.c_str());
        if (script_.open) script_.open();
        else if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<CardPageDisplayOption>(), true);
        return;
    }
    const std::string screen = script_.screen ? script_.screen() : std::string();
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
            std::snprintf(name, sizeof name, "%s-%02d-%s.png", script_.shotPrefix.c_str(), ++shotIndex_,
                          screen_.c_str());
            shotName_ = name;
            shotPending_ = true;
            output_.RequestFrame();
        }
        return;
    }
    const auto& moves = script_.moves;
    const int count = static_cast<int>(moves.size());
    if (step_ + 1 < count && tapped_ && screen_ == moves[step_ + 1].screen) {
        ++step_;
        tapped_ = false;
    }
    if (step_ >= count || screen_ != moves[step_].screen) return;
    if (moves[step_].tap == nullptr) {
        Finish(true, "");
        return;
    }
    // A press the screen ignored (a button not released yet) is tried again.
    if (tapped_ && frame - lastTapFrame_ < 60) return;
    SceneMonoManager* scene = AppMgrs::scene();
    SceneObject* target = FindActive(scene ? scene->object() : nullptr, moves[step_].tap);
    // A long press stays down past the long-tap time (one second).
    if (StartupWalk::FingerDownOn(target, fingerX_, fingerY_)) fingerUpFrame_ = frame + (moves[step_].hold ? 90 : 2);
    lastTapFrame_ = frame;
    tapped_ = true;
}

void CardWalk::OnScreenDrawn(const PixelBuffer& frame) {
    if (!shotPending_) return;
    shotPending_ = false;
    const std::string path = (std::filesystem::path(options_.screenshotDir) / shotName_).string();
    WriteScreenshot(frame, path);
    std::printf("walk: screenshot %s\n", path.c_str());
    std::fflush(stdout);
}
