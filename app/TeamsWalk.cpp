/*
 * Names the state of the team editor as a string and supplies the table of moves keyed on those
 * strings. The name is built from the edited deck's number plus a suffix for the modal, the
 * lending list, unsaved edits or the lent state, so the order of the checks decides which one wins
 * when several hold. The table follows one route: from the card page to deck 1, on to deck 2, and
 * through its dialogs back to the lent state.
 */
#include "app/TeamsWalk.h"

#include "cards/CardDetailPanel.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "teams/chara/CharaPowerDetail.h"
#include "teams/deck/DeckAutoModals.h"
#include "teams/deck/DeckEditCardSelect.h"
#include "teams/deck/DeckEditCharaSelect.h"
#include "teams/deck/DeckEditPanel.h"

namespace TeamsWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals ? modals->topModal() : nullptr;
    if (page->currentPanelId() == DEFINE_APP::PANEL_ID::CARD_TOP) return top == nullptr ? "card-top" : "";
    if (page->currentPanelId() != DEFINE_APP::PANEL_ID::DECK_EDIT) return "";
    auto* editor = dynamic_cast<DeckEditPanelController*>(page->currentPanelCtrl());
    if (editor == nullptr || editor->baseStatus != BASE_STATUS::DID_APPEAR) return "";
    // The deck number is part of each editor name: editDeckId 2 gives "team-2", and with the
    // auto-set modal on top "team-2-auto-set". The script's rows therefore fit only decks 1 and 2.
    const std::string team = "team-" + std::to_string(editor->editDeckId);
    if (top != nullptr) {
        // While a modal is not fully shown there is no name, even though the editor beneath is
        // ready; falling through would report the editor as if it could be pressed.
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        if (dynamic_cast<DeckEditAutoDetailModalController*>(top)) return team + "-auto-detail";
        if (dynamic_cast<DeckEditAutoSetModalController*>(top)) return team + "-auto-set";
        if (dynamic_cast<DeckEditCharaSelectModalController*>(top)) return team + "-chara-select";
        if (dynamic_cast<DeckEditCardSelectModalController*>(top)) return team + "-card-choice";
        if (dynamic_cast<CardDetailModalController*>(top)) return team + "-card-detail";
        // Each tab other than the skill one shares the plain name, so pressing TwoTab1 must change
        // nowTab before the next row can match.
        if (auto* power = dynamic_cast<CharaPowerDetailModalController*>(top))
            return team + (power->nowTab == CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_SKILL_INFO
                               ? "-power-detail-skills"
                               : "-power-detail");
        // The saved notice has no type of its own to test here, so it is told apart by an exact
        // match of its text; a modal with any other message yields no name.
        ModalLabel* message = top->txtMessage.Get();
        if (message && message->text() == DeckEditPanelController::kSavedMessage) return team + "-saved";
        return "";
    }
    if (editor->objLendingFilter.Get() && editor->objLendingFilter.Get()->activeSelf()) return team + "-lending";
    // Unsaved edits hide the lent state, so the plain name after the saved notice depends on
    // IsEdited() having turned false.
    if (editor->IsEdited()) return team + "-edited";
    const auto& leader = UserDataPack::instance().leaderCardPram();
    // Both halves are needed: with deck 2 open and a lending selected, leaderDeckNo 2 gives
    // "team-2-lent", but leaderDeckNo 1 gives plain "team-2", as does absent leader data.
    if (editor->selectLending.Get() && leader && leader->leaderDeckNo() == editor->editDeckId) return team + "-lent";
    return team;
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // A row's third value changes what its target leads to: TapChara with true is followed by the
    // power detail, and without it by the character selection.
    return CardWalk::MakeOverLists(engine, output, screenshotDir,
                                   TouchWalk::Script{"teams",
                                                     "went through the team editor",
                                                     "teams walk",
                                                     {{"card-top", "BtnDeckEdit"},
                                                      {"team-1", "BtnDeckNext"},
                                                      {"team-2", "BtnAutoEdit"},
                                                      {"team-2-auto-set", "BtnDetail"},
                                                      {"team-2-auto-detail", "並び順1"},
                                                      {"team-2-auto-detail", "BtnDetailDone"},
                                                      {"team-2-auto-set", "CharaSetToggle"},
                                                      {"team-2-auto-set", "BtnDone"},
                                                      {"team-2-edited", "BtnConfirm"},
                                                      {"team-2-saved", "BtnCancel"},
                                                      {"team-2", "BtnChangeLending"},
                                                      {"team-2-lending", "BtnLending"},
                                                      {"team-2-lent", "TapChara", true},
                                                      {"team-2-power-detail", "TwoTab1"},
                                                      {"team-2-power-detail-skills", "BtnClose"},
                                                      {"team-2-lent", "MainCard", true},
                                                      {"team-2-card-detail", "BtnClose"},
                                                      {"team-2-lent", "SubCard"},
                                                      {"team-2-card-choice", "BtnClose"},
                                                      {"team-2-lent", "TapChara"},
                                                      {"team-2-chara-select", "BtnClose"},
                                                      {"team-2-lent", nullptr}},
                                                     CurrentScreen});
}

}  // namespace TeamsWalk
