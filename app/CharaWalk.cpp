/*
 * Drives a touch script through the chara list, profile and grow board, and names the screen on
 * top for it. Screen goes by the panel id first, then by the modal or the panel's own state, and
 * gives an empty name while something is busy or still moving. The names it returns are the keys
 * of kMoves, so the two must stay in step. Make puts both into a script together with a step that
 * opens the chara page.
 */
#include "app/CharaWalk.h"

#include <cstdio>

#include "cards/CardViewKit.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "teams/CharaProfilePanel.h"
#include "teams/chara/CharaGift.h"
#include "teams/chara/CharaTopPanel.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "teams/chara/GrowBoard.h"
#include "teams/chara/ReleasedCharaNotice.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// True when the top modal is an M that has fully appeared and is not animating. A null top fails
// the cast and gives false before anything is read through it.
template <class M>
bool Open(ModalController* top) {
    return dynamic_cast<M*>(top) != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
}

// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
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

namespace CharaWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::CHARA_TOP: {
            auto* panel = dynamic_cast<CharaTopPanelController*>(page->currentPanelCtrl());
            // Each step passes a null on, so the single label test below covers a missing panel,
            // button or label, and panel is known to be non-null after it.
            ButtonComponent* sw = panel ? panel->btnOpenedSort.Get() : nullptr;
            Text* label = sw ? CardViewKit::ButtonLabel(sw) : nullptr;
            if (label == nullptr || top != nullptr) return "";
            // The released-only state is read from the button's text: "すべて" (all) means the full
            // list, and any other wording counts as released only. A changed label text would
            // therefore change the screen name. The sort type matters only for the full list.
            if (label->text() != "すべて") return "chara-top-released";
            return panel->sortType == CHARA_SORT_TYPE::POWER ? "chara-top-power" : "chara-top";
        }
        case DEFINE_APP::PANEL_ID::CHARA_PROFILE: {
            auto* panel = dynamic_cast<CharaProfilePanelController*>(page->currentPanelCtrl());
            if (panel == nullptr || panel->isProcess()) return "";
            if (top != nullptr) {
                // The typed pointer is needed to read addTotalExp, and Open checks that the modal
                // is ready. A gift modal still appearing matches none of the tests here and ends
                // at the empty name. Once BtnMax has raised the total above 0, the name changes to
                // chara-gift-chosen.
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
            // The tab decides the name only when no modal is up. In kMoves, Tab1 leads to the
            // PROFILE name and Tab2 to the INTRODUCTION one; every other value, as after Tab0, is
            // plain chara-profile.
            if (panel->preTab == TAB::PROFILE) return "chara-profile-profile";
            if (panel->preTab == TAB::INTRODUCTION) return "chara-profile-intro";
            return "chara-profile";
        }
        case DEFINE_APP::PANEL_ID::CHARA_GROWBOARD: {
            auto* panel = dynamic_cast<CharaGrowBoardPanelController*>(page->currentPanelCtrl());
            if (panel == nullptr || panel->isProcess()) return "";
            if (top != nullptr) {
                // The sheet's modal has to be tested first: the next line accepts any modal that
                // is ready and would name it chara-growboard-confirm.
                if (Open<CharaGrowBoardSheetReleaseModalController>(top)) return "chara-growboard-sheet";
                return Open<ModalController>(top) ? "chara-growboard-confirm" : "";
            }
            // A selected grow panel makes the difference between touching GrowPanelDataView1 and
            // touching BtnExec.
            return panel->selectPanelDataView.Get() != nullptr ? "chara-growboard-chosen" : "chara-growboard";
        }
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // The script's members are given by position, so the empty braces hold a place and let the
    // opening lambda land in its own. Unlike MakeOverLists of the card walk, this does not set
    // script.find to FindOnScreen.
    return std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{"chara", "went through the chara screens", "chara walk", kMoves, CurrentScreen, {}, [] {
                              // Printed before the scene manager is looked up, so the line appears
                              // even when there is none and no page is opened.
                              std::printf("walk: opening the chara screens\n");
                              // The chara page has no door on the home screen yet: the walk opens it.
                              if (SceneMonoManager* scene = AppMgrs::scene())
                                  scene->Next(std::make_shared<CharaPageDisplayOption>(), true);
                          }});
}

}  // namespace CharaWalk
