/*
 * Drives a touch script through the card page and names the screen it stands on. Screen turns the
 * current panel, its controller and the top modal into a name, or an empty one when it recognises
 * none or sees a change still going on. kMoves pairs such names with the object to touch there, so
 * a name changed in one must change in the other. Make bundles both into a script for
 * MakeOverLists, which sets the object finder and the opening step, also for walks that bring
 * scripts of their own.
 */
#include "app/CardWalk.h"

#include <cstdio>
#include <utility>

#include "cards/CardAlbumPanel.h"
#include "cards/CardAwakeningPanel.h"
#include "cards/CardAwakeningPerformerPanel.h"
#include "cards/CardEnhancePanel.h"
#include "cards/CardEnhanceResult.h"
#include "cards/CardFullScreenModal.h"
#include "cards/CardTopPanels.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"

namespace {

// Screens recur with different objects, card-top three times, so the order of the rows carries the
// route. After the enhancement result is closed the next row already expects card-list-enhance,
// with no BtnBack row between them, so the enhance panel has to leave by itself; the awakening
// panel is left by its own BtnBack row. The last row has no object to touch.
const std::vector<TouchWalk::Move> kMoves = {{"card-top", "BtnCardList"},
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

}  // namespace

namespace CardWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::CARD_TOP: return "card-top";
        case DEFINE_APP::PANEL_ID::CARD_DETAIL:
            // The full view is a modal over the detail panel, so both have one panel id and the
            // modal's type tells them apart. While it is still appearing or busy the name is
            // empty, or the covered panel would be taken for the screen on top.
            if (auto* full = dynamic_cast<CardFullScreenModalController*>(top))
                return full->baseStatus == BASE_STATUS::DID_APPEAR && !full->isProcess() ? "card-full-view" : "";
            return top == nullptr ? "card-detail" : "";
        case DEFINE_APP::PANEL_ID::CARD_LIST: {
            auto* list = dynamic_cast<CardListPanelController*>(page->currentPanelCtrl());
            if (list == nullptr) return "";
            // All cards, enhancement and awakening share one list panel, so its view state decides
            // the name, not the panel id.
            switch (list->viewState) {
                case CARD_LIST_VIEW_STATE::VIEW_ALL: return "card-list-all";
                case CARD_LIST_VIEW_STATE::VIEW_ENHANCE: return "card-list-enhance";
                case CARD_LIST_VIEW_STATE::VIEW_AWAKENING: return "card-list-awakening";
                default: return "";
            }
        }
        case DEFINE_APP::PANEL_ID::CARD_ENHANCE: {
            // The result is tested before the general modal case below, which would otherwise name
            // it card-enhance-confirm.
            if (auto* result = dynamic_cast<CardEnhanceResultModalController*>(top))
                return result->baseStatus == BASE_STATUS::DID_APPEAR ? "card-enhance-result" : "";
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-enhance-confirm" : "";
            auto* panel = dynamic_cast<CardEnhancePanelController*>(page->currentPanelCtrl());
            if (panel == nullptr) return "";
            // Added experience is the sign that something was chosen: at 0 the script touches
            // BtnAuto, above 0 it goes on to BtnEnhanceExec.
            return panel->addTotalExp > 0 ? "card-enhance-chosen" : "card-enhance";
        }
        case DEFINE_APP::PANEL_ID::CARD_AWAKENING:
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-awakening-confirm" : "";
            return "card-awakening";
        case DEFINE_APP::PANEL_ID::CARD_AWAKENING_PERFORMER: {
            // Here a modal means the result, while on the awakening panel above it means the
            // confirmation; the panel id alone tells the two apart.
            if (top != nullptr) return top->baseStatus == BASE_STATUS::DID_APPEAR ? "card-awakening-result" : "";
            auto* show = dynamic_cast<CardAwakeningPerformerPlayerPanelController*>(page->currentPanelCtrl());
            // A failed cast leaves show null and so evolve null, which the next test turns into an
            // empty name.
            auto* evolve = show ? show->cardEvolvePerformer.Get() : nullptr;
            if (evolve == nullptr || !evolve->object()->activeInHierarchy()) return "";
            return evolve->isResultView ? "card-awakening-show-result" : "card-awakening-show";
        }
        case DEFINE_APP::PANEL_ID::CARD_ALBUM: {
            auto* album = dynamic_cast<CardAlbumPanelController*>(page->currentPanelCtrl());
            if (album == nullptr) return "";
            // The route meets the switch on: card-album is the owned-only view, and touching
            // BtnOwnOnly there leads to card-album-all, the last row.
            return album->isOwnOnly ? "card-album" : "card-album-all";
        }
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen); }

std::unique_ptr<TouchWalk> MakeOverLists(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                         TouchWalk::Script script) {
    // A finder already in the caller's script is overwritten here.
    script.find = TouchWalk::FindOnScreen;
    // The caller's opener is moved out first, because script.open is about to be replaced by a
    // lambda that calls it.
    std::function<void()> open = std::move(script.open);
    // The prefix is copied, not moved, since script still carries its own into TouchWalk below.
    script.open = [prefix = script.shotPrefix, open = std::move(open)] {
        std::printf("walk: opening the %s walk's first screen\n", prefix.c_str());
        // An empty opener, as in Make's script, falls back to the card page; without a scene
        // manager nothing is opened.
        if (open) open();
        else if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<CardPageDisplayOption>(), true);
    };
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return MakeOverLists(engine, output, screenshotDir,
                         TouchWalk::Script{"cards", "went through the card page", "cards walk", kMoves, CurrentScreen});
}

}  // namespace CardWalk
