// The quest board in the running client, beside the play-through of
// QuestBoardTest: its picture and indicators, its menu (the settings button
// opens the settings modal, "ゲーム再開" reads the play speed from the options
// again), and a refused start that shows the server's message.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsOption.h"
#include "frame/options/QuestOptions.h"
#include "quest/battle/QuestMenuModal.h"
#include "net/access/SceneAccessModals.h"
#include "net/image/GameImageView.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/effects/QuestBoardIndicators.h"
#include "shell/settings/ConfigModal.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using QUEST_STATE = QuestContext::QUEST_STATE;

// SetUp loads the quest tables and player records, Open asks for the board on a new run, and
// WaitForChoice waits until that run can be played. Opening and waiting are separate because a
// refused start never reaches the choice: that test calls Open alone and waits for a dialog
// instead.
class QuestBoardWiringTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the fetches below would run on a client that failed to start.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FetchMasters({"m_quest", "m_quest_area", "m_quest_spot", "m_quest_map", "m_quest_zone",
                                  "m_quest_treasure", "m_quest_enemy", "m_event", "m_event_quest", "m_chara", "m_card",
                                  "m_card_series", "m_chara_voice"}));
        ASSERT_TRUE(FetchUserTables("user_quest,user_deck,user_card,user_chara"));
    }
    static QuestMainPanelController* Board() {
        PageMonoManager* page = AppMgrs::page();
        return page != nullptr ? page->GetCurrentPanelCtrl<QuestMainPanelController>() : nullptr;
    }
    void Open() {
        AppMgrs::scene()->Next(std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainPanelDisplayOption>(
                                   std::make_shared<QuestContext>(10101, 1, nullptr, -1))),
                               true);
    }
    bool WaitForChoice() {
        // The state alone is not enough: a request may still be in progress when the run reaches
        // SELECT_WAIT, so the wait also asks for no access under way.
        const bool ok = RunUntil([] {
            QuestMainPanelController* b = Board();
            return b != nullptr && b->questContext && b->questContext->questState() == QUEST_STATE::SELECT_WAIT &&
                   !AppMgrs::access()->isAccessProcess();
        });
        Frames(40);
        return ok;
    }
};

TEST_F(QuestBoardWiringTest, SettingsOpenTheSettingsModalAndResumeReadsTheSpeedAgain) {
    // Set before the board opens so that the run starts at speed 1 and the later change to 2 can
    // be told apart from it.
    AppKvsOption::instance().setQuestSpeed(1);
    Open();
    ASSERT_TRUE(WaitForChoice());
    QuestMainPanelController* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->questContext->speed(), 1);

    Touch(board->btnMenu.Get());
    auto* menu = Top<QuestMenuModalController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->BtnCompTable[BTN_TYPE::CANCEL].empty());
    // The menu's way back to the game is its CANCEL button. The pointer is kept and pressed only
    // after the settings modal has come and gone.
    ModalButton* resume = menu->BtnCompTable[BTN_TYPE::CANCEL].front().Get();
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->object()->activeInHierarchy()) << "the board's menu offers its way back";
    Picture("quest-board-menu.png");

    // The settings button opens the settings modal above the menu.
    Touch(menu->btnConfig.Get());
    auto* settings = Top<ConfigModalController>();
    ASSERT_NE(settings, nullptr);
    Picture("quest-board-menu-settings.png");
    // The player picks the double speed there; closing the settings leaves
    // the menu on top.
    AppKvsOption::instance().setQuestSpeed(2);
    settings->HideModal();
    // The same menu object is on top again, not a rebuilt one, so `resume` still points at a live
    // button.
    ASSERT_EQ(Top<QuestMenuModalController>(), menu);

    Touch(resume);
    ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == nullptr; }));
    EXPECT_FLOAT_EQ(board->questContext->speed(), 2) << "the speed is read from the options again";
    // The switch counts from 0 while the speed counts from 1, so speed 2 shows as index 1.
    EXPECT_EQ(board->btnChangePlaySpeed.Get()->currentIndex, 1);
}

TEST_F(QuestBoardWiringTest, TheBoardShowsItsQuestsPictureAndItsIndicatorsFollowTheRun) {
    Open();
    ASSERT_TRUE(WaitForChoice());
    QuestMainPanelController* board = Board();
    ASSERT_NE(board, nullptr);
    GameImageView* bg = board->imgBG.Get();
    ASSERT_NE(bg, nullptr);
    // The picture arrives some frames after the board does, so both its object being active and
    // its texture being present are waited for.
    ASSERT_TRUE(RunUntil([&] {
        return bg->object()->activeSelf() && bg->targetTexture.Get()->texture().Get() != nullptr;
    })) << "the quest's picture is loaded";
    auto* deco = board->effAutoButton.Get();
    auto* danger = board->effDangerUpdate.Get();
    ASSERT_NE(deco, nullptr);
    ASSERT_NE(board->effBossIcon.Get(), nullptr);
    ASSERT_NE(danger, nullptr);
    EXPECT_FALSE(deco->isPlay);
    // Compared with the run's own answer and not with a fixed value, so the check holds whichever
    // kind of zone the run starts in.
    EXPECT_EQ(danger->isPlay, board->questContext->isDangerZone());
    Touch(board->btnAutoPlay.Get());
    EXPECT_TRUE(board->questContext->isAutoPlay);
    EXPECT_TRUE(deco->isPlay) << "the decoration follows the switch";
    Frames(90);
    Picture("quest-board-auto.png");
    // The same button switches both ways, so this second touch has to stop the decoration that the
    // first one started.
    Touch(board->btnAutoPlay.Get());
    EXPECT_FALSE(deco->isPlay);
}

TEST_F(QuestBoardWiringTest, ARefusedStartShowsTheServersMessage) {
    StandinFault refuse;
    refuse.status = 2301;
    refuse.code = "2301";
    refuse.message = "ただいま混み合っています。";
    refuse.remaining = 1;
    // Has to be in place before Open, because opening the board on a new run is what sends this
    // request.
    server_->faults().Set("quest/start", refuse);
    Open();
    ModalController* dialog = nullptr;
    // Waits until the dialog has appeared and finished its animation, since it is answered below.
    ASSERT_TRUE(RunUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog != nullptr && dialog->baseStatus == BASE_STATUS::DID_APPEAR && !dialog->isDoingAnimation();
    })) << "the refusal is answered with the request layer's dialog";
    // Searches within the text because the dialog may put other words around the server's message;
    // the whole text is printed on failure.
    EXPECT_NE(TopMessage().find("ただいま混み合っています。"), std::string::npos) << TopMessage();
    Picture("quest-board-start-refused.png");
    // A refusal without retry takes the request layer's close-only way.
    Answer(BTN_TYPE::CANCEL);
    // Closing the refusal does not leave the player on an empty board: the client goes back to the
    // title.
    ASSERT_TRUE(RunUntil([] { return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::TITLE_TOP; }));
}

}  // namespace
