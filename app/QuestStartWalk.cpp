/*
 * Builds a TouchWalk that takes one quest through its skip and then through its start. Make hands
 * the driver a table of moves, a reader for the name of the screen on top, and an opening action
 * that sends the scene straight to the quest page. The reader works from the current panel and the
 * top modal, and gives an empty string for a state it has no name for. The names in the table must
 * match those the reader returns.
 */
#include "app/QuestStartWalk.h"

#include <cstdio>

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestDeckSelectPanel.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "quest/select/QuestTicketConsume.h"

namespace {

// quest-list stands here twice, with the skip on the first visit and the start on the second, so
// the order of the rows matters and not the name alone. The last row has no target, as nothing is
// touched on the board.
const std::vector<TouchWalk::Move> kMoves = {{"quest-list", "BtnQuestSkip"},
                                             {"quest-ticket", "BtnDone"},
                                             {"quest-result-wait", "BtnScreenTap"},
                                             {"quest-list", "BtnQuestStart"},
                                             {"quest-supporter", "QuestSupportDataView"},
                                             {"quest-team", "BtnQuestStart"},
                                             {"quest-board", nullptr}};

std::string MapScreen(PageMonoManager* page, ModalController* top) {
    auto* map = page->GetCurrentPanelCtrl<QuestAreaPanelController>();
    if (map == nullptr || map->baseStatus != BASE_STATUS::DID_APPEAR) return "";
    // A modal over the map decides the name by itself; the map's own state is read when none is
    // up. A modal other than the ticket one reads as empty.
    if (top != nullptr) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR) return "";
        return dynamic_cast<QuestTicketConsumeModalController*>(top) ? "quest-ticket" : "";
    }
    // An open list is not enough: the map must have stopped moving and have kQuestId selected,
    // otherwise the skip or start could go to another quest.
    if (map->isMoving || !map->isQuestSelectOpen || map->selectQuestId != QuestStartWalk::kQuestId) return "";
    return "quest-list";
}

}  // namespace

namespace QuestStartWalk {

namespace {

// The screen on top, given the page manager (never null) and the top modal.
std::string Screen(PageMonoManager* page, ModalController* top) {
    PanelController* panel = page->currentPanelCtrl();
    // Tested once here for whichever panel is current, so the cases below can rely on a panel that
    // has finished appearing.
    if (panel == nullptr || panel->baseStatus != BASE_STATUS::DID_APPEAR) return "";
    using P = DEFINE_APP::PANEL_ID;
    switch (page->currentPanelId()) {
        case P::QUEST_AREA: return MapScreen(page, top);
        case P::QUEST_SUPPORT_SELECT: {
            auto* s = dynamic_cast<QuestSupportSelectPanelController*>(panel);
            // The move on this screen aims at a supporter's row, so the name is held back until
            // there are rows.
            return top == nullptr && s && !s->rows.empty() ? "quest-supporter" : "";
        }
        case P::QUEST_DECK_SELECT: return top ? "" : "quest-team";
        case P::QUEST_MAIN: return "quest-board";
        case P::QUEST_RESULT: {
            auto* r = dynamic_cast<QuestResultPanelController*>(panel);
            using S = QuestResultPanelController::RESULT_STEP;
            // Both waits give the same name, so the reader does not tell the item step from the
            // mission step; the other steps read as empty.
            const bool waiting = r && (r->resultStep == S::ITEM_GET_WAIT || r->resultStep == S::MISSION_CLEAR_WAIT);
            return top == nullptr && waiting ? "quest-result-wait" : "";
        }
        default: return "";
    }
}

}  // namespace

std::string CurrentScreen() { return TouchWalk::ReadScreen(Screen); }

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return std::make_unique<TouchWalk>(
        engine, output, screenshotDir, 60,
        TouchWalk::Script{"quest-start",
                          "skipped a quest to its result and started it onto the board",
                          "quest-start walk",
                          kMoves,
                          CurrentScreen,
                          {},
                          [] {
                              std::printf("walk: opening the quest page on quest %d\n", kQuestId);
                              if (SceneMonoManager* scene = AppMgrs::scene()) {
                                  auto page = std::make_shared<QuestPageDisplayOption>();
                                  // The area map's options travel inside the page's, which brings
                                  // kQuestId to the first panel within a single scene change.
                                  page->_firstPnlDispOpt =
                                      std::make_shared<QuestAreaSelectPanelDisplayOption>(kQuestId, -1, false);
                                  scene->Next(page, true);
                              }
                          }});
}

}  // namespace QuestStartWalk
