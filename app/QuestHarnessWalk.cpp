#include "app/QuestHarnessWalk.h"

#include <vector>

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "quest/run/TestQuestMainPanel.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"harness", "BtnAutoPlay"},
    {"harness-auto", nullptr},
};
// clang-format on

}  // namespace

namespace QuestHarnessWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->isNavigating()) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals != nullptr && modals->topModal() != nullptr) return "";
    auto* board = page->GetCurrentPanelCtrl<TestQuestMainPanelController>();
    if (board == nullptr || !board->isInit || board->questContext->questState() != QUEST_STATE::SELECT_WAIT) return "";
    const QuestContext& ctx = *board->questContext;
    if (!ctx.isAutoPlay) return "harness";
    return ctx.nowWave >= 2 ? "harness-auto" : "";
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    return std::make_unique<TouchWalk>(
        // Auto play fights its way through two waves before the second
        // picture: a sanitizer build on a busy machine needs its time.
        engine, output, screenshotDir, 180,
        TouchWalk::Script{"quest-harness",
                          "went over the development board",
                          "development board walk",
                          kMoves,
                          CurrentScreen,
                          {},
                          [] {
                              if (SceneMonoManager* scene = AppMgrs::scene())
                                  scene->Next(std::make_shared<QuestPageDisplayOption>(
                                      std::make_shared<QuestMainTestPanelDisplayOption>()));
                          }});
}

}  // namespace QuestHarnessWalk
