// Quest start and skip end to end: from the area map's detail pane through
// the supporter selection and the team selection onto the quest board, and
// a skip through the ticket modal and the stand-in's "quest/skip", against
// the stand-in's supporters, teams and tickets, by injected touches.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "net/access/DefineAppApi.h"
#include "frame/modal/ModalWidgets.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/select/QuestDeckSelectPanel.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "engine/ui/Graphic.h"
#include "model/itemlookup/ItemLookup.h"
#include "net/image/GameImageView.h"
#include "ui/item/ItemInfoView.h"
#include "quest/select/QuestTicketConsume.h"
#include "quest/select/StaminaRecovery.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"
#include "teams/deck/DeckViews.h"
#include "tools/standin/FaultBoard.h"
#include "tests/app/QuestMapFixture.h"

namespace {

// Each test opens the quest map, goes on from the detail pane of the selected quest and follows
// the page manager from panel to panel. Page changes take several frames, so a panel pointer is
// fetched again after each change and asserted non-null before it is read.
class QuestStartTest : public wired_test::QuestMapTest {
protected:
    // Polls the page manager until a panel of type P is current, has finished appearing and no
    // server request is running, then lets 20 more frames pass. The pointer is refreshed on each
    // poll, so null comes back when the last poll found no current panel of type P. Use it before
    // touching a panel; a test that must see a panel's first moments polls for it directly
    // instead.
    template <class P>
    P* WaitPanel() {
        P* panel = nullptr;
        WaitUntil([&] {
            PageMonoManager* p = AppMgrs::page();
            panel = p ? p->GetCurrentPanelCtrl<P>() : nullptr;
            return panel != nullptr && panel->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !AppMgrs::access()->isAccessProcess();
        });
        Frames(20);
        return panel;
    }
    QuestStageDetailDataView* Pane(QuestAreaPanelController* map) { return map->stageDetail.Get(); }
    // Counts the player's holding of one item from the local user data. An item without an entry,
    // or with a null entry, counts as 0, so callers can compare counts before and after a request
    // without checking for the entry first.
    static int32_t Held(int32_t itemId) {
        const auto& items = UserDataPack::instance().userItemDic();
        auto it = items.find(itemId);
        return it == items.end() || !it->second ? 0 : it->second->item_qty;
    }
};

TEST_F(QuestStartTest, StaminaShortShowsTheShortageModal) {
    QuestAreaPanelController* map = OpenMap(10102);
    ASSERT_NE(map, nullptr);
    Slide();
    ASSERT_EQ(map->selectQuestId, 10102);
    // The precondition of this test: without a stamina below the quest's cost, the tap would lead
    // on to the supporter list instead of the modal.
    ASSERT_LT(UserDataPack::instance().param().stamina(), map->consumeStamina);
    Touch(Pane(map)->btnQuestStart.Get());
    EXPECT_NE(Top<ShortageStaminaModalController>(), nullptr);
    // The shortage modal opens over the map; the page itself must not have changed.
    EXPECT_EQ(AppMgrs::page()->GetCurrentPanelCtrl<QuestAreaPanelController>(), map);
}

TEST_F(QuestStartTest, StartGoesThroughSupporterAndTeamToTheBoard) {
    // Assigned before OpenMap, as in the other tests that use this hook. The start needs enough
    // stamina for the quest, or the tap ends in the shortage modal of the test above.
    onRecords = FreshStamina();
    QuestAreaPanelController* map = OpenMap(10102);
    ASSERT_NE(map, nullptr);
    Slide();
    ASSERT_EQ(map->selectQuestId, 10102);
    Touch(Pane(map)->btnQuestStart.Get());
    auto* support = WaitPanel<QuestSupportSelectPanelController>();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->questId, 10102);
    EXPECT_EQ(support->eventId, -1);
    // Friends first, then the strongest; every row's texts.
    ASSERT_EQ(support->rows.size(), 5u);
    std::vector<std::string> names;
    std::vector<bool> friends;
    std::vector<std::string> logins;
    int32_t lastPower = 0;
    bool lastFriend = true;
    // Collects names, friend marks and login texts in parallel, so that index i means the same row
    // in each vector, and checks the power order on the way.
    for (const auto& h : support->rows) {
        QuestSupportDataView* row = h.Get();
        ASSERT_NE(row, nullptr);
        names.push_back(Label(row->txtUserName));
        friends.push_back(Shown(row->objImgFriend));
        logins.push_back(Label(row->txtLastLogin));
        const int32_t power = row->supportUserData->slotInfo()->slotPower();
        // Power must not rise from one row to the next, but only within the same group. The first
        // row has nothing to compare with, since names then holds one entry. At the step from the
        // second row to the third the friend flag changes, so a stronger non-friend may follow a
        // weaker friend.
        if (row->supportUserData->isFriend() == lastFriend && !names.empty() && names.size() > 1) {
            EXPECT_LE(power, lastPower) << names.back();
        }
        lastPower = power;
        lastFriend = row->supportUserData->isFriend();
        EXPECT_EQ(Label(row->txtPower), FormatValue(power, "#,0"));
    }
    EXPECT_EQ(friends, (std::vector<bool>{true, true, false, false, false}));
    const std::map<std::string, std::string> ago{{"さくら", "３時間前"},
                                                 {"あおい", "１分以内"},
                                                 {"みなと", "２０分前"},
                                                 {"ゆうき", "１ヶ月以上前"},
                                                 {"れん", "5日前"}};
    // The login text is looked up by name, so this check does not fix the order of the rows. A
    // name outside the table makes at() throw, which fails the test.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(logins[i], ago.at(names[i])) << names[i];
    EXPECT_NE(Label(support->friendPointMessage).find("フレンドポイントを"), std::string::npos);
    // The friend-point counter: the item picture of friend points, drawn,
    // and the player's count beside it.
    ItemInfoView* counter = support->friendPointItemInfoView.Get();
    ASSERT_NE(counter, nullptr);
    GameImageView* picture = counter->externalItemImageView.Get();
    ASSERT_NE(picture, nullptr);
    // The picture loads asynchronously; its file name, error flag and texture are read only after
    // the access has ended.
    ASSERT_TRUE(RunUntil([&] { return !picture->isAccess(); }));
    EXPECT_EQ(picture->currentFileName.value_or(""), "item/item_10_0.png");
    EXPECT_FALSE(picture->isError);
    ASSERT_NE(picture->targetTexture.Get(), nullptr);
    EXPECT_TRUE(picture->targetTexture.Get()->texture()) << "the stand-in art has a friend-point icon";
    EXPECT_TRUE(picture->object()->activeInHierarchy());
    const int32_t friendPt = UserDataPack::instance().param().friendPt();
    EXPECT_EQ(Label(counter->txtItemQuantity),
              ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::FRIEND_PT, 0, friendPt, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));
    Picture("quest-start-supporter.png");

    // A long press shows the candidate's power detail, without event badges.
    support->OnLongTap(support->rows[1].Get()->supportUserData);
    // Taken as the base modal type, because the kind of modal is proved by the cast of its display
    // option below. If the cast fails, the message prints the prefab path and text of whatever
    // modal did open.
    auto* detail = Top<ModalController>();
    ASSERT_NE(detail, nullptr);
    auto detailOption = std::dynamic_pointer_cast<CharaPowerDetailModalDisplayOption>(detail->modalDispOpt());
    ASSERT_TRUE(detailOption) << (detail->modalDispOpt() ? detail->modalDispOpt()->prefabPath() : std::string("none"))
                              << " " << (detail->txtMessage.Get() ? detail->txtMessage.Get()->text() : "");
    EXPECT_EQ(detailOption->deckSlotInfo, support->rows[1].Get()->supportUserData->slotInfo());
    EXPECT_EQ(detailOption->firstView, CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO);
    EXPECT_FALSE(detailOption->enableEventEffectBadge);
    AppMgrs::modal()->HideModalAll([] {});
    // The next tap is aimed at the list under the modal, so the modal has to be gone first.
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    // A tap on the first row: the team selection with that supporter.
    const std::shared_ptr<SupportUserParamData> chosen = support->rows[0].Get()->supportUserData;
    Touch(support->rows[0].Get()->btnTap.Get());
    auto* team = WaitPanel<QuestDeckSelectPanelController>();
    ASSERT_NE(team, nullptr);
    // Compares the pointers: the team page must hold the very same supporter object, not an equal
    // copy.
    EXPECT_EQ(team->supportData, chosen);
    ASSERT_FALSE(team->deckDataViewList.empty());
    EXPECT_EQ(team->selectDeckId, 1);
    const auto& deck = UserDataPack::instance().deck().at(1);
    // The total is the team's own status plus the supporter's power, with thousands grouped: a
    // team of 4,000 and a supporter of 1,200 would read "5,200". Without a supporter, further
    // down, the team's status stands alone.
    EXPECT_EQ(Label(team->txtTotalStatus), FormatValue(deck->totalStatus() + chosen->slotInfo()->slotPower(), "#,0"));
    EXPECT_EQ(Label(team->txtDeckName), deck->name());
    EXPECT_TRUE(team->btnQuestStart.Get()->GetEnabled());
    Picture("quest-start-team.png");

    // Back: the supporter list as it was, without a new request.
    team->OnBack();
    // Fetched again rather than reusing the earlier pointer, which belongs to the panel shown
    // before the team page.
    support = WaitPanel<QuestSupportSelectPanelController>();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->supportUserParamList.size(), 5u);
    EXPECT_EQ(support->rows.size(), 5u);

    // No supporter this time, then start: the board with the run's model.
    Touch(support->btnNotSelectSupport.Get());
    team = WaitPanel<QuestDeckSelectPanelController>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->supportData, nullptr);
    EXPECT_EQ(Label(team->txtTotalStatus), FormatValue(deck->totalStatus(), "#,0"));
    // Read before the start, so that the comparison at the end shows whether starting changed the
    // stored team.
    const int32_t storedMain = AppKvsUser::instance().mainDeckId();
    Touch(team->btnQuestStart.Get());
    QuestMainPanelController* board = nullptr;
    // Waits only until the board is the current panel, not until it has appeared, since the run's
    // model is all that is checked.
    ASSERT_TRUE(RunUntil([&] {
        board = AppMgrs::page()->GetCurrentPanelCtrl<QuestMainPanelController>();
        return board != nullptr;
    }));
    ASSERT_TRUE(board->questContext);
    EXPECT_EQ(board->questContext->questId, 10102);
    EXPECT_EQ(board->questContext->deckNo, 1);
    EXPECT_EQ(board->questContext->supportUserParam, nullptr);
    EXPECT_EQ(AppKvsUser::instance().mainDeckId(), storedMain);  // the centred team is never stored
}

TEST_F(QuestStartTest, SkipSpendsATicketAndShowsTheResultThenTheMap) {
    onRecords = FreshStamina();
    QuestAreaPanelController* map = OpenMap(10102);
    ASSERT_NE(map, nullptr);
    Slide();
    ASSERT_EQ(map->selectQuestId, 10102);
    ASSERT_TRUE(Shown(Pane(map)->btnQuestSkip));
    const int32_t before = Held(22);
    // The skip costs one ticket, so the player must hold at least one for the counts below to make
    // sense.
    ASSERT_GE(before, 1);
    Touch(Pane(map)->btnQuestSkip.Get());
    auto* modal = Top<QuestTicketConsumeModalController>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Label(modal->txtSkipTicketBefore), std::to_string(before));
    EXPECT_EQ(Label(modal->txtSkipTicketAfter), std::to_string(before - 1));
    EXPECT_TRUE(Shown(modal->objQuestSkipTicket));
    EXPECT_FALSE(Shown(modal->objExtraQuestTicket));
    EXPECT_FALSE(Shown(modal->objExtraQuestFreeCount));
    EXPECT_EQ(modal->itemRows.size(), 1u);
    EXPECT_EQ(
        modal->strConsumeDescription,
        "<color=white>スキップチケット</color>と<color=white>スタミナ</color>を消費して\n簡易探索を実行しますか？");
    // Read while the modal is still open, before the skip is confirmed. A stamina of 50 would be
    // shown as 40 afterwards.
    const int32_t stamina = UserDataPack::instance().param().stamina();
    EXPECT_EQ(Label(modal->txtStaminaAfter), std::to_string(stamina - 10));  // the base cost
    Picture("quest-skip-ticket.png");
    ASSERT_FALSE(modal->BtnCompTable[BTN_TYPE::DONE].empty());
    modal->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    // Waits for both the new ticket count and the end of the request. The count must fall by
    // exactly one; any other change leaves the condition unmet and fails the test.
    ASSERT_TRUE(RunUntil([&] { return Held(22) == before - 1 && !AppMgrs::access()->isAccessProcess(); }));

    // The result of a skip: its title, the experience, then the boxes; no
    // card or objective step.
    QuestResultPanelController* result = nullptr;
    // Returns as soon as the result panel is current. Waiting for it to finish appearing could let
    // the first step pass before the recording below begins.
    ASSERT_TRUE(RunUntil([&] {
        result = AppMgrs::page()->GetCurrentPanelCtrl<QuestResultPanelController>();
        return result != nullptr;
    }));
    EXPECT_TRUE(result->isUseSkipTicket);
    ASSERT_TRUE(result->questContext);
    EXPECT_EQ(result->questContext->questId, 10102);
    EXPECT_EQ(result->questContext->deckNo, -1);
    EXPECT_EQ(result->questContext->eventId, -1);
    EXPECT_EQ(result->questResultTitleView.Get()->resultTitleType, QuestResultTitleView::ResultTitleType::SKIP);
    std::vector<std::string> steps;
    // Records the step name on each poll and drops repeats, so RESULT_TITLE, RESULT_TITLE,
    // USER_EXP gives two entries. The name is stored before the end condition is tested, which is
    // why ITEM_GET_WAIT is itself the last entry. A card or objective step seen in between would
    // make the list differ.
    ASSERT_TRUE(RunUntil([&] {
        if (steps.empty() || steps.back() != result->resultStepName) steps.push_back(result->resultStepName);
        return result->resultStep == QuestResultPanelController::RESULT_STEP::ITEM_GET_WAIT;
    }));
    EXPECT_EQ(steps, (std::vector<std::string>{"RESULT_TITLE", "USER_EXP", "ITEM_GET", "ITEM_GET_WAIT"}));
    EXPECT_FALSE(result->questResultCardView.Get()->object()->activeSelf());
    EXPECT_EQ(result->questResultItemView.Get()->resultItemList.size(), 4u);  // one gold, one silver, two wooden
    Picture("quest-skip-result.png");
    // The result now waits for a tap, and a tap on the screen leads back to the map.
    Touch(result->btnScreenTap.Get());
    QuestAreaPanelController* back = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        back = AppMgrs::page()->GetCurrentPanelCtrl<QuestAreaPanelController>();
        return back != nullptr && back->baseStatus == BASE_STATUS::DID_APPEAR;
    }));
    // The returning map is given the skipped quest, and not as a new clear.
    auto option = back->GetOption<QuestAreaSelectPanelDisplayOption>();
    ASSERT_TRUE(option);
    EXPECT_EQ(option->questId, 10102);
    EXPECT_FALSE(option->isNewClear);
}

TEST_F(QuestStartTest, SkipRefusedLeavesThePanelInItsErrorState) {
    onRecords = FreshStamina();
    QuestAreaPanelController* map = OpenMap(10102);
    ASSERT_NE(map, nullptr);
    Slide();
    StandinFault fault;
    fault.status = 500;
    fault.code = "1300";
    fault.message = "スキップできません";
    // Set before the confirmation, so that the request sent by the modal's button is the one
    // refused.
    server_->faults().Set("quest/skip", fault);
    const int32_t before = Held(22);
    Touch(Pane(map)->btnQuestSkip.Get());
    auto* modal = Top<QuestTicketConsumeModalController>();
    ASSERT_NE(modal, nullptr);
    modal->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
    ModalController* error = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        error = AppMgrs::modal()->topModal();
        // The ticket modal may still be on top during the first polls, so it is excluded by
        // pointer; the error dialog is read and closed only once it has appeared.
        return error != nullptr && error != modal && error->baseStatus == BASE_STATUS::DID_APPEAR;
    }));
    // Position 0 means the dialog's text begins with the server's message; more text may follow
    // it.
    EXPECT_EQ(error->txtMessage.Get()->text().find("スキップできません"), 0u);
    Close(error);
    EXPECT_TRUE(RunUntil([&] { return map->baseStatus == BASE_STATUS::ERROR; }));
    // A refused skip must not cost a ticket.
    EXPECT_EQ(Held(22), before);
}

}  // namespace
