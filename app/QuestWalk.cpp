/*
 * Plays a quest run on the board frame by frame: it taps a mass, turns on auto play, sends the
 * party into a battle and ends once the board is back. BoardWalk keeps the progress, and Make
 * shares one instance between the script's open and drive callbacks. Open comes first, as it
 * creates the run and starts the stall clock that Drive checks. In Drive a running battle goes
 * first, then a picture that is due, then the board itself. The board's steps wait until its state
 * has held for a number of settled frames.
 */
#include "app/QuestWalk.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "battle/view/BattlePerformers.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "net/access/AccessMonoManager.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestWaveController.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "quest/run/QuestRunOptions.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

// Null stands for not being on the board, whether another panel is current, the controller is of
// another type or there is no page manager yet.
QuestMainPanelController* Board() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::QUEST_MAIN) return nullptr;
    return dynamic_cast<QuestMainPanelController*>(page->currentPanelCtrl());
}

QuestBattlePanelController* Battle() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::QUEST_BATTLE) return nullptr;
    return dynamic_cast<QuestBattlePanelController*>(page->currentPanelCtrl());
}

// A missing app manager counts as not settled, while a missing access queue counts as idle.
bool Settled() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr || app->isSceneSwitching()) return false;
    AccessMonoManager* queue = AppMgrs::access();
    return !(queue && queue->isProcess());
}

// Drive passes over a state with an empty name, so these four are the ones that get counted,
// pictured and acted on.
const char* StateName(QUEST_STATE s) {
    switch (s) {
        case QUEST_STATE::SELECT_WAIT: return "select";
        case QUEST_STATE::ENEMY_ENCOUNT: return "encounter";
        case QUEST_STATE::GO_BOSS_BATTLE: return "boss";
        case QUEST_STATE::ZONE_CHANGE: return "zone-change";
        default: return "";
    }
}

// The board walk's own progress: board states and battle moments rather than
// a chain of screens, over the driver's touches and pictures.
class BoardWalk {
public:
    BoardWalk(Engine& engine, int32_t questId) : engine_(engine), questId_(questId) {}

    void Open();
    void Drive(TouchWalk& walk);

private:
    // A touch on a front-row mass the party may step on (not a battle):
    // false when none is in reach.
    bool TapMass(TouchWalk& walk, QuestMainPanelController& board);
    // The battle step; false once it has ended (back on the board).
    bool StepBattle(TouchWalk& walk, double now);

    // Held by reference, so the engine must outlive the callbacks that share this object.
    Engine& engine_;
    int32_t questId_;
    // Shared with the board's display option; holding it here keeps the run alive as long as the
    // walk.
    std::shared_ptr<QuestContext> context_;
    // This flag and the next are set before their touch is tried, so a touch that finds no target
    // is not tried again.
    bool autoTapped_ = false;
    bool massTapped_ = false;
    // The frame from which the lifted mass may be pictured, or -1 when no such picture is due.
    int64_t liftShotFrame_ = -1;
    // 0 not yet, 1 opened, 2 the overlay tapped, 3 back on the board.
    int battleStep_ = 0;
    // Counts frames with the battle panel up, no picture pending and no finger down.
    int64_t battleFrames_ = 0;
    int64_t cutInFrames_ = 0;  // -1 once the cut-in was shot
    // Frames in a row with the treasure modal ready for a touch.
    int64_t modalFrames_ = 0;
    std::string lastKey_;
    // Start of the stall clock: set on opening, on a new board key, when a battle begins and when
    // its overlay is tapped.
    double since_ = 0;
    int64_t settledFrames_ = 0;
};

void BoardWalk::Open() {
    // The quest selection is not part of the walk: it opens the board on a
    // new run itself, as the selection would.
    since_ = engine_.time().realtimeSinceStartup();
    std::printf("walk: opening the quest board\n");
    context_ = std::make_shared<QuestContext>(questId_, 1, nullptr, -1);
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainPanelDisplayOption>(context_)),
                    true);
}

bool BoardWalk::TapMass(TouchWalk& walk, QuestMainPanelController& board) {
    const QuestContext* run = board.questContext.get();
    Camera* camera = board.trMapCamera.Get();
    const QuestWaveController* front = run != nullptr ? run->waveControllers[0].Get() : nullptr;
    // The touch position is worked out from the size of the camera's texture, so without a texture
    // there is nothing to aim with.
    if (camera == nullptr || front == nullptr || !camera->targetTexture()) return false;
    // A mass that turns over when chosen makes the better picture.
    const QuestMassDataView* pick = nullptr;
    for (const Handle<QuestMassDataView>& h : front->massDataViews) {
        const QuestMassDataView* m = h.Get();
        if (m == nullptr || !m->isSelectEnable.Value()) continue;
        const int32_t kind = static_cast<int32_t>(m->gimmickType());
        if (kind >= 30 && kind <= 33) continue;  // a battle: the walk does not fight
        // The first selectable mass is kept unless it does not turn over and a later one does.
        // With a plain mass followed by two that turn over, the second of the three is picked.
        if (pick == nullptr || (m->IsMassChange() && !pick->IsMassChange())) pick = m;
    }
    if (pick == nullptr) return false;
    // The point comes out in pixels of the target texture and is used for the touch as it is, so
    // texture and touch must share one pixel scale.
    const Vector3 at = camera->WorldToScreenPoint(pick->transform()->position(), camera->targetTexture()->width(),
                                                  camera->targetTexture()->height());
    walk.PressAt(at.x, at.y);
    std::printf("walk: tap mass %d of the front row at (%.0f, %.0f)\n", pick->wavePos, at.x, at.y);
    std::fflush(stdout);
    return true;
}

void BoardWalk::Drive(TouchWalk& walk) {
    // Frames time the pictures and touches, real seconds time the stall, so a slow frame rate does
    // not cut the first short.
    const int64_t frame = engine_.time().frameCount();
    const double now = engine_.time().realtimeSinceStartup();
    if (battleStep_ == 0 && Battle() != nullptr) {
        // An enemy mass on the board opened the battle itself.
        battleStep_ = 1;
        battleFrames_ = 0;
        since_ = now;
        std::printf("walk: the party met a battle on the board\n");
        std::fflush(stdout);
    }
    if (battleStep_ > 0 && battleStep_ < 3) {
        // Steps 1 and 2 keep the board code from running. Once StepBattle returns false the step
        // is 3, and the same frame goes on to the board checks.
        if (StepBattle(walk, now)) return;
    }
    QuestMainPanelController* board = Board();
    const QuestContext* run = board != nullptr ? board->questContext.get() : nullptr;
    // Comes before the test for an empty name, as the chosen mass may already have put the run in
    // a state without one.
    if (liftShotFrame_ >= 0 && frame >= liftShotFrame_ && !walk.shotPending()) {
        liftShotFrame_ = -1;
        walk.Shot("mass-chosen");
        return;
    }
    const std::string name = run != nullptr ? StateName(run->questState()) : "";
    // In the first zone's second wave, waiting for a choice, the key is "select0-1". A change of
    // state, zone or wave makes a new key.
    const std::string key =
        run != nullptr ? name + std::to_string(run->nowZoneIndex) + "-" + std::to_string(run->nowWave) : "";
    // Tested before the return for unnamed states, so a board that never appears or hangs in such
    // a state still ends the walk. The message then gives the last key that had a name.
    if (now - since_ > walk.stallSeconds()) {
        walk.Finish(false, "the board stayed at '" + lastKey_ + "' for " +
                               std::to_string(static_cast<int>(walk.stallSeconds())) + " s");
        return;
    }
    // These frames leave settledFrames_ as it is: they neither add to the count nor reset it.
    if (name.empty() || walk.shotPending() || walk.fingerDown()) return;
    // One frame with a scene switch or a busy access queue puts the count back to 0, even when the
    // key is unchanged.
    settledFrames_ = key == lastKey_ && Settled() ? settledFrames_ + 1 : 0;
    if (key != lastKey_) {
        lastKey_ = key;
        since_ = now;
        return;
    }
    // The mass is tapped at count 10, so reaching 40 means thirty more settled frames in the same
    // state, zone and wave. If TapMass found no mass, autoTapped_ was set in that same frame and
    // this test does not apply.
    if (settledFrames_ == 40 && massTapped_ && !autoTapped_ && run->questState() == QUEST_STATE::SELECT_WAIT) {
        walk.Finish(false, "the board did not take the touch on a mass");
        return;
    }
    // The switch is also touched at count 10 and has the same thirty frames to react. The exact
    // match with 40 gives one press for an unbroken count.
    if (settledFrames_ == 40 && autoTapped_ && run->questState() == QUEST_STATE::SELECT_WAIT && !run->isAutoPlay) {
        std::printf("walk: the auto switch did not take the touch; pressing it through its action\n");
        if (SwitchingButtonComponent* autoPlay = board->btnAutoPlay.Get()) autoPlay->NextIndex();
        return;
    }
    // An exact match, so what follows runs once for an unbroken count. A count that was reset can
    // reach 10 again, which is why the touches have flags of their own.
    if (settledFrames_ != 10) return;
    std::printf("walk: board %s zone %d wave %d\n", name.c_str(), run->nowZoneIndex + 1, run->nowWave + 1);
    std::fflush(stdout);
    // The indexes start at 0 and the picture names at 1: zone index 0 and wave 1 in select give
    // "z1-w2-select".
    walk.Shot("z" + std::to_string(run->nowZoneIndex + 1) + "-w" + std::to_string(run->nowWave + 1) + "-" + name);
    if (run->questState() == QUEST_STATE::SELECT_WAIT && !massTapped_) {
        massTapped_ = true;
        if (TapMass(walk, *board)) {
            // Mid-way through the lift.
            liftShotFrame_ = frame + 24;
            return;
        }
        std::printf("walk: no mass in reach to tap; going on with auto play\n");
    }
    if (run->questState() == QUEST_STATE::SELECT_WAIT && !autoTapped_) {
        autoTapped_ = true;
        // The touch is injected first; a board that did not take it (the
        // walk reports it) is switched by the button's own action.
        SwitchingButtonComponent* autoPlay = board->btnAutoPlay.Get();
        if (autoPlay != nullptr) walk.Press(autoPlay->object());
        return;
    }
    // A choice in the first zone is left to auto play. Any other named state, or a later zone,
    // leads on to the battle, or to the end of the walk if the battle is already over.
    if (run->questState() != QUEST_STATE::SELECT_WAIT || run->nowZoneIndex > 0) {
        if (battleStep_ == 3) {
            walk.Finish(true, "");
            return;
        }
        // The battle step: the party meets the sample's first enemy as an
        // enemy mass would send it, and the board waits for the outcome.
        battleStep_ = 1;
        battleFrames_ = 0;
        since_ = now;
        std::printf("walk: a battle against enemy 1\n");
        std::fflush(stdout);
        QuestContext* live = board->questContext.get();
        // Set before the panel change is asked for, so the run already stands in an encounter when
        // the battle is opened on it.
        live->SetQuestStateDirect(QUEST_STATE::ENEMY_ENCOUNT);
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->Next(std::make_shared<QuestBattlePanelDisplayOption>(live, std::vector<int32_t>{1}, false));
    }
}

bool BoardWalk::StepBattle(TouchWalk& walk, double now) {
    QuestBattlePanelController* battle = Battle();
    // since_ starts afresh when the overlay is tapped, so the fight and the way back to the board
    // each have the full time.
    if (now - since_ > walk.stallSeconds()) {
        walk.Finish(false, "the battle stayed at step " + std::to_string(battleStep_) + " for " +
                               std::to_string(static_cast<int>(walk.stallSeconds())) + " s");
        return true;
    }
    if (walk.shotPending() || walk.fingerDown()) return true;
    if (battle == nullptr) {
        // With no battle panel at step 1 the battle is still on its way in. At step 2 it has
        // closed, and the board must be current and settled before the walk goes on.
        if (battleStep_ == 2 && Board() != nullptr && Settled()) {
            battleStep_ = 3;
            // The board may return with the key it had before. Clearing the last one makes it
            // count as new, which restarts the stall clock and the settled count.
            lastKey_.clear();
            std::printf("walk: back on the board after the battle\n");
            std::fflush(stdout);
            walk.Shot("after-battle");
            return false;
        }
        return true;
    }
    ++battleFrames_;
    if (battleStep_ == 2) {
        // The treasure the battle granted: its modal is closed by a touch.
        ModalController* top = AppMgrs::modal() != nullptr ? AppMgrs::modal()->topModal() : nullptr;
        // The button table is asked for the key before at(), which throws when the key is missing.
        if (top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() &&
            top->BtnCompTable.count(BTN_TYPE::CANCEL) != 0 && !top->BtnCompTable.at(BTN_TYPE::CANCEL).empty()) {
            ModalButton* close = top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get();
            // The picture comes at 30 and the touch at 40. If the modal is still ready at 120,
            // eighty frames after the touch, the button's own action closes it.
            if (++modalFrames_ == 30) walk.Shot("battle-treasure");
            if (modalFrames_ == 40 && close != nullptr) walk.Press(close->object());
            if (modalFrames_ == 120) {
                std::printf("walk: the treasure modal's close button missed the touch; closed through its action\n");
                std::fflush(stdout);
                if (close != nullptr) close->Tap();
            }
            return true;
        }
        // A modal that comes up later starts its count from the beginning.
        modalFrames_ = 0;
    }
    if (battleFrames_ == 90) walk.Shot("battle-start");
    if (battleFrames_ == 300) walk.Shot("battle-fight");
    // The first skill cut-in, once its standing picture has slid in.
    if (cutInFrames_ >= 0 && battle->object()->GetComponentInChildren<Performances::BattleSkillCutinPerformer>()) {
        // The count is not reset between cut-ins, so several short ones can add up to 30. At -1
        // the test above stays false for the rest of the walk.
        if (++cutInFrames_ == 30) {
            cutInFrames_ = -1;
            walk.Shot("battle-cut-in");
        }
    }
    QuestBattleResult* overlay = battle->battleResult.Get();
    ButtonComponent* screen = overlay != nullptr ? overlay->btnScreen.Get() : nullptr;
    // An enabled overlay button is taken as the sign that the battle is over. Asking for step 1
    // keeps the tap to one, even if the button stays enabled afterwards.
    if (battleStep_ == 1 && screen != nullptr && screen->GetEnabled()) {
        std::printf("walk: battle won, the trust overlay is tapped\n");
        std::fflush(stdout);
        walk.Shot("battle-trust");
        battleStep_ = 2;
        since_ = now;
        walk.Press(screen->object());
    }
    return true;
}

}  // namespace

namespace QuestWalk {

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                int32_t questId) {
    // Both callbacks hold this object, so it lives as long as either of them. The script gets no
    // table of moves, since Drive decides each step itself.
    auto board = std::make_shared<BoardWalk>(engine, questId);
    TouchWalk::Script script{"quest", "went over the quest board", "quest walk"};
    script.open = [board] { board->Open(); };
    script.drive = [board](TouchWalk& walk) { board->Drive(walk); };
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
}

}  // namespace QuestWalk
