#include "app/FirstPlayWalk.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ClientRuntime.h"
#include "app/WindowEvents.h"
#include "data/master/MstConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "model/master/MasterTables.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestDeckSelectPanel.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "quest/select/QuestTicketConsume.h"
#include "quest/select/StaminaRecovery.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using PANEL_ID = DEFINE_APP::PANEL_ID;
using QUEST_STATE = QuestContext::QUEST_STATE;
using RESULT_STEP = QuestResultPanelController::RESULT_STEP;

// Frames a screen must stay the same and quiet before the walk acts on it,
// and frames a press gets to take effect before the next one.
constexpr int kSettleFrames = 12;
constexpr int64_t kPressGapFrames = 24;
// The picture of a battle: this many frames after it opened, mid-fight.
constexpr int64_t kBattleShotFrames = 150;
// The board and the battles are played at their fastest speed, as a player
// who has seen a few battles sets them; both speeds are kept for the next.
constexpr float kFastest = 3;
constexpr int kMostSpeedPresses = 4;

template <class T>
T* Panel(PageMonoManager* page, PANEL_ID id) {
    if (page == nullptr || page->currentPanelId() != id) return nullptr;
    auto* panel = dynamic_cast<T*>(page->currentPanelCtrl());
    return panel != nullptr && panel->baseStatus == BASE_STATUS::DID_APPEAR ? panel : nullptr;
}

ModalController* TopModal() {
    ModalMonoManager* modals = AppMgrs::modal();
    return modals != nullptr ? modals->topModal() : nullptr;
}

// The first button component of a dialog's button type that a finger can press.
SceneObject* DialogButton(ModalController& modal, BTN_TYPE type) {
    auto it = modal.BtnCompTable.find(type);
    if (it == modal.BtnCompTable.end()) return nullptr;
    for (const Handle<ModalButton>& b : it->second) {
        ModalButton* button = b.Get();
        if (button != nullptr && button->isEnable() && button->object()->activeInHierarchy()) return button->object();
    }
    return nullptr;
}

std::string StateName(QUEST_STATE s) { return std::to_string(static_cast<int>(s)); }

Vector2 CentreOf(SceneObject* o) {
    Vector3 c[4];
    o->rect()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

bool Within(SceneObject* o, const SceneObject* root) {
    for (; o != nullptr; o = o->parent())
        if (o == root) return true;
    return false;
}

class FirstPlay {
public:
    FirstPlay(Engine& engine, std::vector<int32_t> wanted) : engine_(engine), wanted_(std::move(wanted)) {}
    void Drive(TouchWalk& walk);

private:
    std::string Situation() const;
    void Act(TouchWalk& walk, const std::string& situation);
    void OnMap(TouchWalk& walk, QuestAreaPanelController& map);
    void OnModal(TouchWalk& walk, ModalController& modal);
    void ListOffered(const QuestAreaPanelController& map);
    bool PressObject(TouchWalk& walk, SceneObject* target, const char* what);
    // A finger put on the map picture and moved by `by`; false when no free
    // spot of the picture is under a finger.
    bool DragMap(TouchWalk& walk, QuestAreaPanelController& map, Vector2 by);
    std::string Tag() const {
        std::string tag = std::to_string(chosen_);
        return tag.insert(0, 1, 'q');
    }

    Engine& engine_;
    std::vector<int32_t> wanted_;  // the quests asked for (empty: every offered one)
    std::vector<int32_t> quests_;  // the quests to play, in play order
    bool listed_ = false;
    size_t next_ = 0;
    int32_t chosen_ = 0;    // the quest whose row was chosen last
    bool started_ = false;  // it left the map for its supporter, until the map shows again
    bool sawResult_ = false;
    bool sentToEvent_ = false;          // the pin opened its event's page instead of the list
    std::vector<int32_t> eventQuests_;  // quests whose pin opened their event's page twice
    int32_t eventPageOf_ = 0;           // the quest whose pin opened its event's page once
    bool boardShot_ = false;
    bool battleShot_ = false;
    bool resultShot_ = false;
    bool eventResultShot_ = false;
    int64_t battleFrames_ = 0;
    int boardSpeedPresses_ = 0;
    RESULT_STEP skippedStep_ = RESULT_STEP::NONE;
    int battleSpeedPresses_ = 0;
    std::set<std::string> dialogsShot_;
    std::string situation_;
    double since_ = 0;
    TouchWalk::QuietSpell quiet_;
    int64_t pressedFrame_ = -1000;
    // A drag of the map: its frames of moving, then of holding still.
    static constexpr int kDragFrames = 16;
    static constexpr int kDragStillFrames = 4;
    int drags_ = 0;  // for the current pin
};

bool FirstPlay::DragMap(TouchWalk& walk, QuestAreaPanelController& map, Vector2 by) {
    ButtonComponent* picture = map.btnMap.Get();
    if (picture == nullptr) return false;
    // A grid point on the picture itself (not on a pin or a button) from
    // which the whole move stays on the screen.
    for (float y = 150; y <= 600; y += 50)
        for (float x = 100; x <= 1100; x += 50) {
            const Vector2 from{x, y}, to{x + by.x, y + by.y};
            if (to.x < 20 || to.x > ClientRuntime::kScreenWidth - 20 || to.y < 20 ||
                to.y > ClientRuntime::kScreenHeight - 20)
                continue;
            if (WindowEvents::FirstHitAt(from) != picture->object()) continue;
            std::printf("walk: drag the map from (%.0f, %.0f) by (%.0f, %.0f)\n", from.x, from.y, by.x, by.y);
            std::fflush(stdout);
            // Held still a few frames at the end, so the map keeps no speed.
            walk.Drag(from, by, kDragFrames, kDragStillFrames);
            // The next press waits from the lift on.
            pressedFrame_ = engine_.time().frameCount() + kDragFrames + kDragStillFrames + 1;
            return true;
        }
    return false;
}

std::string FirstPlay::Situation() const {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr) return "";
    if (ModalController* top = TopModal()) {
        if (top->baseStatus != BASE_STATUS::DID_APPEAR || top->isDoingAnimation()) return "dialog-moving";
        return "dialog:" + top->object()->name();
    }
    if (page->isNavigating()) return "switching";
    if (page->currentPanelId() == PANEL_ID::HOME_TOP) return "home";
    if (auto* map = Panel<QuestAreaPanelController>(page, PANEL_ID::QUEST_AREA)) {
        std::string s = "map:" + std::to_string(map->mstQuestAreaData ? map->mstQuestAreaData->area_id : 0);
        if (map->isQuestSelectOpen) {
            const QuestSpot* spot = map->selectQuestSpotData.Get();
            s += ":list:" + std::to_string(spot && spot->mstQuestSpotData ? spot->mstQuestSpotData->spot_id : 0) + ":" +
                 std::to_string(map->selectQuestId);
        }
        if (map->isMoving) s += ":moving";
        if (map->isNewClear) s += ":opening";
        return s;
    }
    if (auto* s = Panel<QuestSupportSelectPanelController>(page, PANEL_ID::QUEST_SUPPORT_SELECT))
        return s->rows.empty() ? "supporter-empty" : "supporter";
    if (Panel<QuestDeckSelectPanelController>(page, PANEL_ID::QUEST_DECK_SELECT)) return "team";
    if (auto* board = Panel<QuestMainPanelController>(page, PANEL_ID::QUEST_MAIN)) {
        const QuestContext* run = board->questContext.get();
        if (run == nullptr) return "board";
        return "board:" + StateName(run->questState()) + ":z" + std::to_string(run->nowZoneIndex) + ":w" +
               std::to_string(run->nowWave) + (run->isAutoPlay ? ":auto" : "");
    }
    if (auto* battle = Panel<QuestBattlePanelController>(page, PANEL_ID::QUEST_BATTLE)) {
        const QuestBattleResult* overlay = battle->battleResult.Get();
        const ButtonComponent* screen = overlay != nullptr ? overlay->btnScreen.Get() : nullptr;
        return screen != nullptr && screen->GetEnabled() && screen->object()->activeInHierarchy() ? "battle:won"
                                                                                                  : "battle";
    }
    if (auto* result = Panel<QuestResultPanelController>(page, PANEL_ID::QUEST_RESULT))
        return std::string("result:") + QuestResultPanelController::StepName(result->resultStep);
    return "panel:" + std::to_string(static_cast<int>(page->currentPanelId()));
}

bool FirstPlay::PressObject(TouchWalk& walk, SceneObject* target, const char* what) {
    if (target == nullptr || !walk.Press(target)) {
        walk.Finish(false, std::string("nothing to press for ") + what + " on '" + situation_ + "'");
        return false;
    }
    std::printf("walk: press %s\n", what);
    std::fflush(stdout);
    pressedFrame_ = engine_.time().frameCount();
    return true;
}

void FirstPlay::ListOffered(const QuestAreaPanelController& map) {
    listed_ = true;
    // The map's own list: the playable quests of every spot that has a pin in
    // the first or the extra area, in pin order and then as the list shows
    // them (the highest stage first).
    for (int32_t area : {MST_CONFIG::INITIAL_AREA_ID(), MST_CONFIG::EXTRA_QUEST_AREA_ID()}) {
        for (const auto& spot : QuestSelectRules::PinSpots(map.playableQuestData, area, map.listData.openEvent))
            for (const auto& quest : QuestSelectRules::SortedSpotQuests(map.playableQuestData, spot->spot_id))
                quests_.push_back(quest->quest_id);
    }
    std::string names;
    for (int32_t id : quests_) {
        names += ' ';
        names += std::to_string(id);
    }
    std::printf("walk: the map offers %zu quests:%s\n", quests_.size(), names.c_str());
    std::fflush(stdout);
    if (wanted_.empty()) return;
    for (int32_t id : wanted_)
        if (std::find(quests_.begin(), quests_.end(), id) == quests_.end()) {
            quests_.clear();
            std::printf("walk: quest %d was asked for but is not offered\n", id);
            return;
        }
    quests_ = wanted_;
}

void FirstPlay::Drive(TouchWalk& walk) {
    if (walk.shotPending() || walk.fingerDown()) return;
    const double now = engine_.time().realtimeSinceStartup();
    const std::string situation = Situation();
    if (situation.rfind("battle", 0) == 0) ++battleFrames_;
    if (situation.rfind("result", 0) == 0) sawResult_ = true;
    if (situation.rfind("supporter", 0) == 0) started_ = true;
    if (situation != situation_) {
        if (situation.rfind("board", 0) != 0 || situation_.rfind("board", 0) != 0) {
            std::printf("walk: on %s\n", situation.c_str());
            std::fflush(stdout);
        }
        situation_ = situation;
        since_ = now;
        quiet_.Reset();
        return;
    }
    if (now - since_ > walk.stallSeconds()) {
        walk.Finish(false, "no progress on '" + situation_ + "' for " +
                               std::to_string(static_cast<int>(walk.stallSeconds())) + " s" +
                               TouchWalk::LoadsInFlightNote());
        return;
    }
    // The fight is pictured mid-way, whatever moves on the screen.
    if (!battleShot_ && situation_ == "battle" && battleFrames_ >= kBattleShotFrames) {
        battleShot_ = true;
        walk.Shot(Tag() + "-battle");
        return;
    }
    // The battle's speed switch, pressed while the fight plays.
    if (situation_ == "battle" && battleFrames_ > 60 && battleSpeedPresses_ < kMostSpeedPresses &&
        engine_.time().frameCount() - pressedFrame_ >= kPressGapFrames) {
        auto* battle = Panel<QuestBattlePanelController>(AppMgrs::page(), PANEL_ID::QUEST_BATTLE);
        SceneObject* speed =
            battle != nullptr ? TouchWalk::FindActive(battle->object(), "btnChangePlaySpeed", true) : nullptr;
        if (speed != nullptr && battle->context.playSpeedValue() < kFastest) {
            ++battleSpeedPresses_;
            PressObject(walk, speed, "the battle's speed switch");
            return;
        }
    }
    quiet_.Step(TouchWalk::Settled(), now);
    // Auto play, kept on from the quest before, waits at a choice for less
    // than a second.
    const bool settled = quiet_.Lasted(kSettleFrames, 0.3, now);
    if (!settled || engine_.time().frameCount() - pressedFrame_ < kPressGapFrames) return;
    Act(walk, situation_);
}

void FirstPlay::Act(TouchWalk& walk, const std::string& situation) {
    PageMonoManager* page = AppMgrs::page();
    if (situation.empty() || situation == "switching" || situation == "dialog-moving") return;
    if (ModalController* top = TopModal()) {
        OnModal(walk, *top);
        return;
    }
    if (page->currentPanelId() == PANEL_ID::EVENT_01_TOP && !started_ && !sentToEvent_) {
        // A pin of an event the player has not entered leads to the event's
        // page; the walk goes back to the map.
        sentToEvent_ = true;
        walk.Shot("event-page");
        return;
    }
    if (page->currentPanelId() == PANEL_ID::EVENT_01_TOP && sentToEvent_) {
        PressObject(walk, TouchWalk::FindTarget("BtnBack"), "the header's back to the map");
        return;
    }
    if (situation == "home") {
        // Home first, and again after an event's page (its back leads home).
        if (listed_ && !sentToEvent_) {
            walk.Finish(false, "back home after quest " + std::to_string(chosen_));
            return;
        }
        PressObject(walk, TouchWalk::FindTarget("BtnQuest"), "the footer's quest button");
        return;
    }
    if (auto* map = Panel<QuestAreaPanelController>(page, PANEL_ID::QUEST_AREA)) {
        OnMap(walk, *map);
        return;
    }
    if (auto* s = Panel<QuestSupportSelectPanelController>(page, PANEL_ID::QUEST_SUPPORT_SELECT)) {
        if (s->rows.empty() || s->rows.front().Get() == nullptr) {
            walk.Finish(false, "no supporter to choose");
            return;
        }
        PressObject(walk, s->rows.front().Get()->object(), "the first supporter");
        return;
    }
    if (auto* team = Panel<QuestDeckSelectPanelController>(page, PANEL_ID::QUEST_DECK_SELECT)) {
        ButtonComponent* start = team->btnQuestStart.Get();
        PressObject(walk, start != nullptr ? start->object() : nullptr, "the team's start");
        return;
    }
    if (auto* board = Panel<QuestMainPanelController>(page, PANEL_ID::QUEST_MAIN)) {
        const QuestContext* run = board->questContext.get();
        if (run == nullptr) return;
        // The board is pictured before its first move, even when the boss's
        // choice stands on it from the start.
        SceneObject* boss = TouchWalk::FindActive(board->object(), "ButtonLeft", true);
        if (!boardShot_ && (boss != nullptr || run->questState() == QUEST_STATE::SELECT_WAIT)) {
            boardShot_ = true;
            walk.Shot(Tag() + "-board");
            return;
        }
        // The boss's choice between fighting now and going on: now.
        if (boss != nullptr) {
            PressObject(walk, boss, "the boss choice's fight");
            return;
        }
        if (run->questState() != QUEST_STATE::SELECT_WAIT) return;
        SwitchingButtonComponent* speed = board->btnChangePlaySpeed.Get();
        if (speed != nullptr && run->speed() < kFastest && boardSpeedPresses_ < kMostSpeedPresses) {
            ++boardSpeedPresses_;
            PressObject(walk, speed->object(), "the board's speed switch");
            return;
        }
        if (!run->isAutoPlay) {
            SwitchingButtonComponent* autoPlay = board->btnAutoPlay.Get();
            PressObject(walk, autoPlay != nullptr ? autoPlay->object() : nullptr, "the board's auto switch");
        }
        return;
    }
    if (auto* battle = Panel<QuestBattlePanelController>(page, PANEL_ID::QUEST_BATTLE)) {
        if (situation != "battle:won") return;
        PressObject(walk, battle->battleResult.Get()->btnScreen.Get()->object(), "the battle's overlay");
        return;
    }
    if (auto* result = Panel<QuestResultPanelController>(page, PANEL_ID::QUEST_RESULT)) {
        ButtonComponent* tap = result->btnScreenTap.Get();
        if (result->resultStep == RESULT_STEP::EVENT_RESULT) {
            // The event's view counts its points on its own, then waits for
            // a tap of its own; the screen's tap button comes back after it.
            if (tap != nullptr && tap->object()->activeInHierarchy()) {
                PressObject(walk, tap->object(), "the result's screen");
                return;
            }
            QuestResultViewBase* view = result->eventQuestResultView.Get();
            SceneObject* viewTap =
                view != nullptr ? TouchWalk::FindActive(view->object(), "BtnScreenTap", true) : nullptr;
            if (viewTap == nullptr) return;
            if (!eventResultShot_) {
                eventResultShot_ = true;
                walk.Shot(Tag() + "-event-result");
                return;
            }
            PressObject(walk, viewTap, "the event result's screen");
            return;
        }
        const bool waiting =
            result->resultStep == RESULT_STEP::ITEM_GET_WAIT || result->resultStep == RESULT_STEP::MISSION_CLEAR_WAIT;
        if (!waiting) {
            // The result's counting is hurried on by its skip, as a player taps it.
            ButtonComponent* skip = result->btnAnimSkip.Get();
            if (skip != nullptr && skip->object()->activeInHierarchy() && result->resultStep != skippedStep_) {
                skippedStep_ = result->resultStep;
                PressObject(walk, skip->object(), "the result's skip");
            }
            return;
        }
        if (!resultShot_) {
            resultShot_ = true;
            walk.Shot(Tag() + "-result");
            return;
        }
        PressObject(walk, tap != nullptr ? tap->object() : nullptr, "the result's screen");
        return;
    }
}

void FirstPlay::OnModal(TouchWalk& walk, ModalController& modal) {
    const std::string name = modal.object()->name();
    // Short of stamina: the recovery, with the first item offered.
    if (dynamic_cast<ShortageStaminaModalController*>(&modal) != nullptr) {
        PressObject(walk, DialogButton(modal, BTN_TYPE::DONE), "the shortage dialog's recovery");
        return;
    }
    if (dynamic_cast<StaminaRecoverySelectModalController*>(&modal) != nullptr) {
        PressObject(walk, TouchWalk::FindActive(modal.object(), "BtnUseItem", true), "a recovery item");
        return;
    }
    // The extra quests' question before a start that spends a free play.
    if (dynamic_cast<QuestTicketConsumeModalController*>(&modal) != nullptr) {
        PressObject(walk, DialogButton(modal, BTN_TYPE::DONE), "the challenge's confirmation");
        return;
    }
    if (dynamic_cast<StaminaRecoveryConfirmationModalController*>(&modal) != nullptr) {
        PressObject(walk, DialogButton(modal, BTN_TYPE::DONE), "the recovery's confirmation");
        return;
    }
    if (dialogsShot_.insert(name).second) {
        walk.Shot("dialog-" + name);
        return;
    }
    // Any other dialog is closed, as a player reads and dismisses it.
    SceneObject* close = DialogButton(modal, BTN_TYPE::CANCEL);
    if (close == nullptr) close = DialogButton(modal, BTN_TYPE::DONE);
    PressObject(walk, close, ("the close of " + name).c_str());
}

void FirstPlay::OnMap(TouchWalk& walk, QuestAreaPanelController& map) {
    if (!listed_) ListOffered(map);
    if (quests_.empty()) {
        walk.Finish(false, "the map offers none of the quests asked for");
        return;
    }
    if (started_) {
        if (!sawResult_) {
            walk.Finish(false, "quest " + std::to_string(chosen_) + " came back to the map without its result");
            return;
        }
        std::printf("walk: played quest %d to its result\n", chosen_);
        std::fflush(stdout);
        started_ = false;
        ++next_;
    }
    if (sentToEvent_) {
        // The event's page entered the player in the event, so its pin
        // leads to the quest list now; a second visit to the page means it
        // did not, and the quest is left.
        sentToEvent_ = false;
        if (eventPageOf_ == quests_[next_]) {
            std::printf("walk: the pin of quest %d opened its event's page again, not its list\n", quests_[next_]);
            eventQuests_.push_back(quests_[next_]);
            ++next_;
        } else {
            std::printf("walk: the pin of quest %d opened its event's page first; the pin again\n", quests_[next_]);
            eventPageOf_ = quests_[next_];
        }
        std::fflush(stdout);
    }
    if (map.isMoving || map.isNewClear) return;
    if (next_ >= quests_.size()) {
        std::string unplayed;
        for (int32_t id : eventQuests_) {
            unplayed += ' ';
            unplayed += std::to_string(id);
        }
        std::printf("walk: played %zu of the %zu quests; not entered from the map:%s\n",
                    quests_.size() - eventQuests_.size(), quests_.size(),
                    unplayed.empty() ? " none" : unplayed.c_str());
        walk.Finish(true, "");
        return;
    }
    const int32_t questId = quests_[next_];
    MasterTables::Quest& tables = MasterTables::instance().quest();
    const std::shared_ptr<MstQuestData>* quest = tables.quest()->Find(questId);
    const std::shared_ptr<MstQuestSpotData>* spot = quest ? tables.questSpot()->Find((*quest)->spot_id) : nullptr;
    if (spot == nullptr || !*spot) {
        walk.Finish(false, "quest " + std::to_string(questId) + " has no spot");
        return;
    }
    const int32_t spotId = (*spot)->spot_id;
    const int32_t area = map.mstQuestAreaData ? map.mstQuestAreaData->area_id : 0;
    const QuestSpot* open = map.selectQuestSpotData.Get();
    const bool rightList =
        map.isQuestSelectOpen && open != nullptr && open->mstQuestSpotData && open->mstQuestSpotData->spot_id == spotId;
    if (map.isQuestSelectOpen && !rightList) {
        // Another spot's list: back to the map first.
        PressObject(walk, TouchWalk::FindTarget("BtnBack"), "the header's back");
        return;
    }
    if (area != (*spot)->area_id) {
        ButtonComponent* change = map.btnSwitch.Get();
        PressObject(walk, change != nullptr ? change->object() : nullptr, "the area switch");
        return;
    }
    if (!map.isQuestSelectOpen) {
        for (const Handle<QuestSpot>& h : map.areaQuestSpotList) {
            QuestSpot* pin = h.Get();
            if (pin == nullptr || !pin->mstQuestSpotData || pin->mstQuestSpotData->spot_id != spotId) continue;
            ButtonComponent* landmark = pin->btnLandmark.Get();
            SceneObject* target = landmark != nullptr ? landmark->object() : pin->object();
            const Vector2 at = CentreOf(target);
            if (Within(WindowEvents::FirstHitAt(at), pin->object())) {
                drags_ = 0;
                PressObject(walk, target, ("the pin of " + (*spot)->name).c_str());
                return;
            }
            // Off the screen or under the header, the footer or a button:
            // the map is dragged to bring the pin towards the middle.
            if (++drags_ > 3 || !DragMap(walk, map, {600 - at.x, 400 - at.y}))
                walk.Finish(false, "the pin of " + (*spot)->name + " stays out of a finger's reach");
            return;
        }
        walk.Finish(false, "no pin for spot " + std::to_string(spotId) + " on the map");
        return;
    }
    if (map.selectQuestId != questId) {
        for (const Handle<QuestSelectDataView>& h : map.questSelectDataViewList) {
            QuestSelectDataView* row = h.Get();
            if (row == nullptr || !row->mstQuestData || row->mstQuestData->quest_id != questId) continue;
            ButtonComponent* select = row->btnSelect.Get();
            PressObject(walk, select != nullptr ? select->object() : row->object(),
                        ("the row of " + (*quest)->name).c_str());
            return;
        }
        walk.Finish(false, "no row for quest " + std::to_string(questId) + " in the list");
        return;
    }
    if (chosen_ != questId) {
        chosen_ = questId;
        sawResult_ = boardShot_ = battleShot_ = resultShot_ = eventResultShot_ = false;
        battleFrames_ = 0;
        std::printf("walk: starting quest %d %s\n", questId, (*quest)->name.c_str());
        walk.Shot(Tag() + "-list");
        return;
    }
    QuestStageDetailDataView* pane = map.stageDetail.Get();
    ButtonComponent* start = pane != nullptr ? pane->btnQuestStart.Get() : nullptr;
    PressObject(walk, start != nullptr ? start->object() : nullptr, "the quest's start");
}

}  // namespace

namespace FirstPlayWalk {

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir,
                                std::vector<int32_t> quests) {
    auto play = std::make_shared<FirstPlay>(engine, std::move(quests));
    TouchWalk::Script script{"first-play", "went through every offered quest", "first-play walk"};
    script.drive = [play](TouchWalk& walk) { play->Drive(walk); };
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 120, std::move(script));
}

}  // namespace FirstPlayWalk
