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
// Auto play may enter the boss key's mass, whose question waits for the
// player: the walk goes on ahead, keeping the key.
const std::vector<TouchWalk::Move> kAnytime = {
    {"harness-boss-choice", "ButtonRight"},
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
    if (board == nullptr || !board->isInit) return "";
    if (TouchWalk::FindActive(board->object(), "ButtonRight", true) != nullptr) return "harness-boss-choice";
    if (board->questContext->questState() != QUEST_STATE::SELECT_WAIT) return "";
    const QuestContext& ctx = *board->questContext;
    if (!ctx.isAutoPlay) return "harness";
    return ctx.nowWave >= 3 ? "harness-auto" : "";
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    TouchWalk::Script script{
        "quest-harness", "went over the development board", "development board walk", kMoves, CurrentScreen, {}, [] {
            if (SceneMonoManager* scene = AppMgrs::scene())
                scene->Next(
                    std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainTestPanelDisplayOption>()));
        }};
    script.anytime = kAnytime;
    // Auto play fights its way through three waves before the second
    // picture: a sanitizer build on a busy machine needs its time.
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 180, std::move(script));
}

}  // namespace QuestHarnessWalk
