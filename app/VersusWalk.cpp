/*
 * Describes the tour of the versus page as a TouchWalk script and tells the driver which versus
 * screen is on top. Screen turns the panel id and the top modal into a name, CurrentScreen wraps
 * it for the driver, and the driver compares that name with the one in the current move. The names
 * in Make must therefore match those in Screen letter for letter, or the walk waits until it
 * stalls.
 */
#include "app/VersusWalk.h"

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "shell/versus/VersusPanels.h"

namespace VersusWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    using P = DEFINE_APP::PANEL_ID;
    switch (page->currentPanelId()) {
        case P::PVP_TOP:
            // Tested before the general dialog case, which would otherwise take the reward modal
            // for the points dialog. With no modal the cast gives null and the next line decides.
            if (dynamic_cast<PvpResultRewardListModalController*>(top) != nullptr) return "pvp-reward-modal";
            return top != nullptr ? "pvp-points-dialog" : "pvp-top";
        // A modal over the list has no move of its own, so it reads as a switch and the walk waits
        // for it to go.
        case P::PVP_REWARD_LIST: return top != nullptr ? "" : "pvp-reward-list";
        case P::PVP_MATCHING: return top != nullptr ? "pvp-matching-confirm" : "pvp-matching";
        case P::PVP_BATTLE: return top != nullptr ? "pvp-battle-dialog" : "pvp-battle";
        case P::PVP_RESULT: return top != nullptr ? "pvp-result-dialog" : "pvp-result";
        default: return "";
    }
}

}  // namespace

// Passing true holds a dialog's name back until it has finished opening, so its buttons are not
// pressed halfway.
std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen, true); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // The script's fields are filled by position: the empty braces after CurrentScreen stand for
    // `settled`, and the lambda lands in `open`. Screen names may repeat in the moves because the
    // driver compares only the current move and the one after it.
    return CardWalk::MakeOverLists(
        engine, output, screenshotDir,
        TouchWalk::Script{"versus",
                          "went through the versus page",
                          "versus walk",
                          {{"pvp-top", "BtnMatching"},
                           {"pvp-matching", "BtnNextPanel"},
                           {"pvp-matching-confirm", "BtnCancel"},  // stays on matching
                           {"pvp-matching", "BtnNextPanel"},
                           {"pvp-matching-confirm", "BtnDone"},
                           {"pvp-battle", "BtnNextPanel"},
                           {"pvp-battle-dialog", "BtnCancel"},
                           {"pvp-result", "BtnNextPanel"},
                           {"pvp-result-dialog", "BtnCancel"},
                           {"pvp-points-dialog", "BtnCancel"},
                           {"pvp-reward-modal", "BtnCancel"},
                           {"pvp-top", "BtnReward"},
                           {"pvp-reward-list", "BtnBack"},  // the header's: back to the same top, no greeting
                           {"pvp-top", nullptr}},
                          CurrentScreen,
                          {},
                          [] {
                              // By its id, as a link or the developer start scene would.
                              if (SceneMonoManager* scene = AppMgrs::scene())
                                  scene->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::PVP,
                                                                                      std::optional<std::string>()),
                                              true);
                          }});
}

}  // namespace VersusWalk
