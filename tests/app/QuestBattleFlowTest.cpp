// Quest battles end to end: the running client on a new run of the sample
// quest over loopback, a seeded random source, the party meeting an enemy
// as an enemy mass sends it; a won battle reported, its trust overlay
// tapped away and the run back on the board; a lost battle continued
// through the offer's button and won.

#include <gtest/gtest.h>

#include "base/util/AppRandom.h"
#include "battle/replay/BattleBreakDataManager.h"
#include "battle/sim/BattleDeck.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MasterDataPack.h"
#include "frame/modal/ModalController.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "quest/battle/QuestBattleCalls.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/battle/QuestBattleResult.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestRunOptions.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

// Both battle tests go through the same path. OpenBoard seeds the random source, loads tables and
// player records, and leaves `run` on the board waiting for a choice. Meet then moves that run
// into a battle, and FinishWin brings it back to the board. OpenBoard has to come first because it
// creates `run`, which the other two use.
class QuestBattleFlowTest : public wired_test::RewardsScreenTest {
protected:
    void OpenBoard() {
        AppRandom::InitState(20261227);
        bool fetched = false;
        // The callback captures the local `fetched` by reference, so the wait below has to finish
        // before this function goes on.
        auto tables =
            ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { fetched = true; }, false);
        for (const char* t :
             {"m_quest", "m_quest_area", "m_quest_spot", "m_quest_map", "m_quest_zone", "m_quest_treasure",
              "m_quest_enemy", "m_chara_trust_rank", "m_card_skill", "m_chara_voice"})
            tables->AddMaster(t);
        AppMgrs::access()->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(tables),
                                           DEFINE_APP::ACCESS::LOADER_TYPE::None, false, nullptr);
        ASSERT_TRUE(RunUntil([&] { return fetched; }));
        // Done only after the fetch has reported back; a reset before that would come ahead of the
        // new tables.
        MasterDataPack::Reset();
        // The player's team, as the home screen has it loaded.
        bool answered = false;
        auto call = ApiAccess::Create(
            "util/user", AppValue(), [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        // The tables wanted with the answer are named in one comma-separated string, set before
        // the call is handed over for sending.
        call->SetUserTableData("user_deck,user_card,user_chara");
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        run = std::make_shared<QuestContext>(10101, 1, nullptr, -1);
        AppMgrs::scene()->Next(
            std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainPanelDisplayOption>(run)), true);
        // Board() is null until the quest panel is current, so it is tested before the run's
        // state. The limit is in frames: 60 * 60 is 3600.
        ASSERT_TRUE(
            RunUntil([&] { return Board() != nullptr && run->questState() == QUEST_STATE::SELECT_WAIT; }, 60 * 60));
    }
    // Null without a page, while another panel is current, or if the panel is of another type, so
    // it can be polled during a page change.
    static QuestMainPanelController* Board() {
        PageMonoManager* page = AppMgrs::page();
        return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::QUEST_MAIN
                   ? dynamic_cast<QuestMainPanelController*>(page->currentPanelCtrl())
                   : nullptr;
    }
    static QuestBattlePanelController* Battle() {
        PageMonoManager* page = AppMgrs::page();
        return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::QUEST_BATTLE
                   ? dynamic_cast<QuestBattlePanelController*>(page->currentPanelCtrl())
                   : nullptr;
    }
    // What an enemy mass does once its encounter effect has played.
    QuestBattlePanelController* Meet(std::vector<int32_t> enemies) {
        // FinishWin waits for the run to leave this state, so it has to be set before the battle
        // opens.
        run->SetQuestStateDirect(QUEST_STATE::ENEMY_ENCOUNT);
        AppMgrs::scene()->Next(std::make_shared<QuestBattlePanelDisplayOption>(run.get(), std::move(enemies), false));
        QuestBattlePanelController* battle = nullptr;
        // The lambda stores the panel as it tests for it. If 600 frames pass without one, null is
        // returned after the failed expectation, which is why the callers assert on the result.
        EXPECT_TRUE(RunUntil([&] { return (battle = Battle()) != nullptr; }, 600));
        return battle;
    }
    // Waits for the trust overlay, taps it away and waits for the board.
    void FinishWin(QuestBattlePanelController* battle) {
        // The overlay handle is empty while the battle is still being fought, and the button
        // counts only once it is enabled. The limit of 10800 frames has to cover the whole battle
        // as well as the overlay's entry.
        ASSERT_TRUE(RunUntil(
            [&] {
                QuestBattleResult* overlay = battle->battleResult.Get();
                return overlay && overlay->btnScreen.Get()->GetEnabled();
            },
            60 * 180));
        Touch(battle->battleResult.Get()->btnScreen.Get());
        // A treasure the answer grants is shown and closed on the way.
        ASSERT_TRUE(RunUntil(
            [&] {
                // Runs on every poll, so several modals in a row are closed one after another. A
                // modal is tapped only when it has appeared and stopped moving, and the key is
                // checked before at() is called on the table.
                if (auto* top = dynamic_cast<ModalController*>(AppMgrs::modal()->topModal());
                    top && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() &&
                    top->BtnCompTable.count(BTN_TYPE::CANCEL))
                    top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get()->Tap();
                // Both halves are needed: the board is the current panel again, and the run has
                // left the state that Meet gave it.
                return Board() != nullptr && run->questState() != QUEST_STATE::ENEMY_ENCOUNT;
            },
            60 * 60));
    }
    // Builds a new manager and loads the record on each call, so the tests compare the stored step
    // and not one held by the battle panel. An empty optional equals no step, so a missing one
    // fails the comparison.
    static std::optional<BattleUtility::BREAK_STEP> Step() {
        return BattleBreakDataManager::ReadStep(
            BattleBreakDataManager(DEFINE_APP::COMMON::GAME_BREAK_TYPE::QUEST).Load());
    }

    // The battle option receives this as a raw pointer, so the fixture's share keeps the run alive
    // across page changes.
    std::shared_ptr<QuestContext> run;
};

TEST_F(QuestBattleFlowTest, AWonBattleIsReportedAndTheRunGoesOnOnTheBoard) {
    OpenBoard();
    BattleDeck* party = run->battleDeck.Get();
    ASSERT_NE(party, nullptr);
    QuestBattlePanelController* battle = Meet({1});
    ASSERT_NE(battle, nullptr);
    // This compares pointers: the battle fights with the run's own slot objects and not with
    // copies.
    EXPECT_EQ(battle->context.playerDeck->GetSlotInfo(1), party->GetSlotInfo(1));
    FinishWin(battle);
    EXPECT_EQ(Step(), BattleUtility::BREAK_STEP::RESULT);
    EXPECT_EQ(QuestRunCalls::StoredToken(QuestBattleCalls::BATTLE_TOKEN_KEY), "");
    // The trust the stand-in granted reached the player's records.
    const auto& charas = UserDataPack::instance().chara();
    ASSERT_TRUE(charas.count(1001));
    EXPECT_GT(charas.at(1001)->trust_exp(), 0);
    Picture("quest_battle_after_win.png");
}

TEST_F(QuestBattleFlowTest, ALostBattleIsContinuedThroughTheOfferAndWon) {
    OpenBoard();
    BattleDeck* party = run->battleDeck.Get();
    ASSERT_NE(party, nullptr);
    // The battle uses these same slot objects, so the party enters it with 1 HP per unit. Empty
    // slots are passed over.
    for (int32_t id : party->slotIds())
        if (BattleDeckSlotInfo* unit = party->GetSlotInfo(id); unit && !unit->isEmpty()) unit->SetCurrentHp(1);
    QuestBattlePanelController* battle = Meet({2});
    ASSERT_NE(battle, nullptr);
    ModalController* offer = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            offer = dynamic_cast<ModalController*>(AppMgrs::modal()->topModal());
            return offer && offer->baseStatus == BASE_STATUS::DID_APPEAR && !offer->isDoingAnimation();
        },
        60 * 180));
    // The loss is already stored while the offer is still open, before the player has answered it.
    EXPECT_EQ(Step(), BattleUtility::BREAK_STEP::LOSE);
    Picture("quest_battle_continue_offer.png");
    Touch(offer->BtnCompTable.at(BTN_TYPE::DONE).front().Get());
    ASSERT_TRUE(RunUntil([&] { return run->continueCount == 1; }, 60 * 30));
    // The battle goes on in the same panel after the continue, so the pointer from Meet is still
    // the one to follow.
    FinishWin(battle);
    EXPECT_EQ(Step(), BattleUtility::BREAK_STEP::RESULT);
}

}  // namespace
