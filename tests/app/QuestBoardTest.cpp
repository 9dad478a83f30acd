// The quest board end to end: the running client opens the sample quest on
// a new run against the stand-in, and injected touches play it: a mass
// chosen through the board's camera, auto play through the first zone's
// waves into the danger zone, a run killed mid-choice and restored from its
// suspend record (the choice replayed), a wipe-out continued from the drawn
// offer, and a retire from the next one.

#include <gtest/gtest.h>

#include <string>

#include "base/util/AppRandom.h"
#include "battle/sim/BattleDeck.h"
#include "battle/sim/BattleDeckSlotInfo.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MasterDataPack.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "quest/run/QuestContinueModal.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestWaveController.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

class QuestBoardTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        // The quest tables and the player's party, as the preparation page
        // would have loaded them.
        ASSERT_TRUE(FetchMasters({"m_quest", "m_quest_area", "m_quest_spot", "m_quest_map", "m_quest_zone",
                                  "m_quest_treasure", "m_quest_enemy", "m_event", "m_event_quest", "m_chara", "m_card",
                                  "m_card_series", "m_chara_voice"}));
        bool answered = false;
        auto call =
            ApiAccess::Create("quest/list", AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData("user_quest,user_deck,user_card,user_chara");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        AppRandom::InitState(2026);
    }

    static QuestMainPanelController* Board() {
        PageMonoManager* page = AppMgrs::page();
        return page != nullptr ? page->GetCurrentPanelCtrl<QuestMainPanelController>() : nullptr;
    }
    // Opens the board as the quest selection (or the resume) does.
    QuestMainPanelController* Open(std::shared_ptr<QuestMainPanelDisplayOption> option) {
        AppMgrs::scene()->Next(std::make_shared<QuestPageDisplayOption>(std::move(option)), true);
        EXPECT_TRUE(WaitFor(QUEST_STATE::SELECT_WAIT));
        return Board();
    }
    // Until the board waits in `state` (and its rows have settled).
    bool WaitFor(QUEST_STATE state, int frames = 4000) {
        const bool ok = RunUntil(
            [state] {
                QuestMainPanelController* b = Board();
                return b != nullptr && b->questContext && b->questContext->questState() == state &&
                       !AppMgrs::access()->isAccessProcess();
            },
            frames);
        Frames(40);
        return ok;
    }
    // A finger on a front-row mass the party may step on that is no
    // battle, where the board's camera shows it; its place in the row.
    int32_t TapMass(QuestMainPanelController* board) {
        Frames(20);
        QuestContext& run = *board->questContext;
        Camera* camera = board->trMapCamera.Get();
        QuestWaveController* front = run.waveControllers[0].Get();
        if (camera == nullptr || front == nullptr) return -1;
        for (const Handle<QuestMassDataView>& h : front->massDataViews) {
            QuestMassDataView* m = h.Get();
            const int32_t kind = m != nullptr ? static_cast<int32_t>(m->gimmickType()) : 0;
            if (m == nullptr || !m->isSelectEnable.Value() || (kind >= 30 && kind <= 33)) continue;
            const Vector3 at = camera->WorldToScreenPoint(m->transform()->position(), camera->targetTexture()->width(),
                                                          camera->targetTexture()->height());
            Input::instance().FingerDown(0, {at.x, at.y});
            Frames(2);
            Input::instance().FingerUp(0, {at.x, at.y});
            Frames(2);
            return m->wavePos;
        }
        return -1;
    }
    void Wipe(QuestMainPanelController* board) {
        BattleDeck* party = board->questContext->battleDeck.Get();
        ASSERT_NE(party, nullptr);
        for (int32_t id : party->slotIds())
            if (BattleDeckSlotInfo* u = party->GetSlotInfo(id); u != nullptr && !u->isEmpty()) u->SetCurrentHp(0);
    }
    QuestContinueModalController* Offer() {
        QuestContinueModalController* offer = Top<QuestContinueModalController>();
        EXPECT_NE(offer, nullptr);
        return offer;
    }
};

TEST_F(QuestBoardTest, AQuestPlaysByTouchesSurvivesAnInterruptionAndIsContinuedThenRetired) {
    QuestMainPanelController* board =
        Open(std::make_shared<QuestMainPanelDisplayOption>(std::make_shared<QuestContext>(10101, 1, nullptr, -1)));
    ASSERT_NE(board, nullptr);
    QuestContext* run = board->questContext.get();

    // A mass chosen by a touch through the board's camera: the party steps on.
    const int32_t chosen = TapMass(board);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(run->questState(), QUEST_STATE::MASS_ACTION);
    ASSERT_TRUE(WaitFor(QUEST_STATE::SELECT_WAIT));
    EXPECT_EQ(run->nowWave, 1);
    EXPECT_EQ(run->selectPosLogs[1][1], chosen);
    Picture("quest-board-wave-2.png");

    // Auto play by its switch: the waves go by and the zone changes.
    Touch(board->btnAutoPlay.Get());
    EXPECT_TRUE(run->isAutoPlay);
    ASSERT_TRUE(
        RunUntil([&] { return run->nowZoneIndex == 1 && run->questState() == QUEST_STATE::SELECT_WAIT; }, 12000));
    // Off again by a touch: the zone's curtain, once open, takes no touches.
    Touch(board->btnAutoPlay.Get());
    ASSERT_FALSE(run->isAutoPlay);
    ASSERT_TRUE(WaitFor(QUEST_STATE::SELECT_WAIT));
    Picture("quest-board-danger-zone.png");

    // Killed mid-choice: the record saved before the animation brings the
    // run back at the same place, and the choice is played again.
    const int32_t wave = run->nowWave;
    const int32_t again = TapMass(board);
    ASSERT_GE(again, 0);
    ASSERT_EQ(run->questState(), QUEST_STATE::MASS_ACTION);
    AppDataPtr record =
        AppKvsBreak::instance().GetGameTemporaryBreakData(DEFINE_APP::COMMON::GAME_BREAK_TYPE::QUEST, "quest_main");
    ASSERT_TRUE(record);
    auto restore = std::make_shared<QuestMainPanelDisplayOption>(record);
    AppMgrs::scene()->Next(std::make_shared<QuestPageDisplayOption>(restore), true);
    ASSERT_TRUE(RunUntil(
        [&] {
            QuestMainPanelController* b = Board();
            return b != nullptr && b != board && b->questContext && b->questContext->nowZoneIndex == 1 &&
                   b->questContext->nowWave == wave + 1 && b->questContext->questState() == QUEST_STATE::SELECT_WAIT;
        },
        6000));
    board = Board();
    run = board->questContext.get();
    EXPECT_EQ(run->selectPosLogs[2][wave + 1], again);

    // Wiped out: the drawn offer, and "コンティニュー" brings the party back.
    Wipe(board);
    ASSERT_GE(TapMass(board), 0);
    QuestContinueModalController* offer = Offer();
    ASSERT_NE(offer, nullptr);
    Picture("quest-board-continue.png");
    ASSERT_FALSE(offer->BtnCompTable[BTN_TYPE::DONE].empty());
    Touch(offer->BtnCompTable[BTN_TYPE::DONE][0].Get());
    ASSERT_TRUE(WaitFor(QUEST_STATE::SELECT_WAIT));
    EXPECT_EQ(run->continueCount, 1);
    EXPECT_GT(run->battleDeck->aliveCount(), 0);

    // Wiped out again, and retired from the offer: the quest page opens and
    // the suspend record is gone.
    Wipe(board);
    ASSERT_GE(TapMass(board), 0);
    offer = Offer();
    ASSERT_NE(offer, nullptr);
    Touch(offer->BtnCompTable[BTN_TYPE::CANCEL][0].Get());
    ModalController* question = Top<ModalController>();
    ASSERT_NE(question, nullptr);
    ASSERT_FALSE(question->BtnCompTable[BTN_TYPE::DONE].empty());
    Touch(question->BtnCompTable[BTN_TYPE::DONE][0].Get());
    ASSERT_TRUE(RunUntil([] { return Board() == nullptr && !AppMgrs::access()->isAccessProcess(); }, 6000));
    EXPECT_FALSE(
        AppKvsBreak::instance().GetGameTemporaryBreakData(DEFINE_APP::COMMON::GAME_BREAK_TYPE::QUEST, "quest_main"));
}

}  // namespace
