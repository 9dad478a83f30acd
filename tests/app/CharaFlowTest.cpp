// The chara screens end to end over the stand-in: the chara list, a
// profile, a gift that reaches rank 2 and brings its rank-up notice and the
// release of the charas not owned yet, and the representative card change
// kept when the current card is confirmed.

#include <gtest/gtest.h>

#include "data/master/MasterDataPack.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/file/FileManager.h"
#include "frame/options/CardOptions.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "teams/CharaLongDataView.h"
#include "teams/CharaProfilePanel.h"
#include "teams/chara/CharaGift.h"
#include "teams/chara/CharaTopPanel.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "teams/chara/GrowBoard.h"
#include "teams/chara/ReleasedCharaNotice.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

// The fixture drives the running client frame by frame. Its helpers wait for a state rather than a
// fixed time, so each test step starts only once the panel, modal or request before it has
// settled. Those that look something up report failure as null or -1, and the tests assert on that
// before going on.
class CharaFlowTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        // The screens and the checks read the player's data from UserDataPack, so these tables are
        // fetched before any page opens.
        FetchGameData("user_chara,user_card,user_item,user_deck,user_growboard_sheet");
    }
    template <class P>
    P* Panel(DEFINE_APP::PANEL_ID id) {
        // Stays null when no panel of this id and type ever turned up, which is why callers assert
        // on the result before using it.
        P* found = nullptr;
        WaitUntil([&] {
            PageMonoManager* page = AppMgrs::page();
            if (page == nullptr || page->currentPanelId() != id) return false;
            found = dynamic_cast<P*>(page->currentPanelCtrl());
            // Being the current panel is not enough: the wait goes on until its appearance has
            // finished and no request is under way, so a touch that follows meets a panel that is
            // ready.
            return found != nullptr && found->baseStatus == BASE_STATUS::DID_APPEAR &&
                   !AppMgrs::access()->isAccessProcess();
        });
        Frames(10);
        return found;
    }
    CharaTopPanelController* OpenCharaPage() {
        AppMgrs::scene()->Next(std::make_shared<CharaPageDisplayOption>(), true);
        return Panel<CharaTopPanelController>(DEFINE_APP::PANEL_ID::CHARA_TOP);
    }
    // Finds the banner by chara id instead of position, so the tests don't depend on the list's
    // order. Null when no banner shows that chara.
    static CharaLongDataView* Banner(CharaTopPanelController* top, int32_t charaId) {
        for (CharaLongDataView* b : top->BannersInOrder())
            if (b->charaId() == charaId) return b;
        return nullptr;
    }
    // The player's request as the screens send it, answered.
    void Send(const char* command, AppValue params, const char* tables) {
        // Set by the callback below. The notices of an answer hold the callback back until they
        // are closed, so simply waiting for this flag would stall.
        bool answered = false;
        auto call = ApiAccess::Create(
            command, std::move(params),
            [&answered](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { answered = true; });
        call->SetUserTableData(tables);
        AppMgrs::access()->AccessSet(call, DEFINE_APP::ACCESS::LOADER_TYPE::None, false);
        // The notices the answer brings come first, closed one by one.
        for (int i = 0; i < 5 && !answered; ++i) {
            // Ends on whichever comes first, the callback or a notice that must be closed.
            WaitUntil([&] { return answered || AppMgrs::modal()->topModal() != nullptr; });
            if (answered) break;
            ModalController* notice = Top<ModalController>();
            // Neither came in time. The assertion after the loop then reports the missing answer.
            if (notice == nullptr) break;
            notice->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
            // Waits until this notice has left the top. Otherwise the next round could find the
            // same one and tap it a second time.
            WaitUntil([&] { return AppMgrs::modal()->topModal() != notice; });
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        ASSERT_TRUE(RunUntil([] { return !AppMgrs::access()->isAccessProcess(); }));
    }
    // Waits until the board is idle again after a release.
    void Settle(CharaGrowBoardPanelController* board) {
        WaitUntil([&] { return !board->isProcess() && !AppMgrs::access()->isAccessProcess(); });
        Frames(10);
    }
    static int32_t Trust(int32_t charaId) {
        const auto& owned = UserDataPack::instance().chara();
        const auto it = owned.find(charaId);
        // -1 tells a chara the player does not own from an owned one with 0 trust.
        return it == owned.end() ? -1 : it->second->trust_exp();
    }
};

TEST_F(CharaFlowTest, AGiftReachesRankTwoWithItsNoticesThenTheCardChanges) {
    CharaTopPanelController* top = OpenCharaPage();
    ASSERT_NE(top, nullptr);
    CharaLongDataView* stranger = Banner(top, 1004);
    ASSERT_NE(stranger, nullptr);
    // 1004 is not owned yet, so its banner carries the lock. The gift below is what releases it.
    EXPECT_TRUE(stranger->objLock.Get()->activeSelf());
    Picture("chara-flow-top.png");

    Touch(Banner(top, 1001)->button.Get());
    auto* profile = Panel<CharaProfilePanelController>(DEFINE_APP::PANEL_ID::CHARA_PROFILE);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->charaId(), 1001);
    Touch(profile->charaProfileDataView.Get()->btnGift.Get());
    auto* gift = Top<CharaGiftModalController>();
    ASSERT_NE(gift, nullptr);
    TrustGiftItemDataView* cookies = nullptr;
    for (const auto& row : gift->trustGiftdataViewList)
        if (row.Get()->itemInfo->item_id == 30) cookies = row.Get();
    ASSERT_NE(cookies, nullptr);
    EXPECT_TRUE(cookies->isFavoriteItem);  // 60 for chara 1001
    Touch(cookies->btnPlus.Get());
    Touch(cookies->btnPlus.Get());
    // Two cookies at 60 each: 2 x 60 = 120.
    EXPECT_EQ(gift->addTotalExp, 120);
    Touch(gift->btnPresent.Get());

    // The gift's effects run, then the stored notices: the rank-up, then the
    // release of 1004.
    auto* rankUp = Top<UserCharaTrustRankUpModalController>();
    ASSERT_NE(rankUp, nullptr);
    // The stored trust equals the gift's whole 120, so this check relies on chara 1001 starting
    // from 0.
    EXPECT_EQ(Trust(1001), 120);
    EXPECT_EQ(Label(rankUp->message), "星野 ひかり 親密度LV2達成報酬");
    ASSERT_FALSE(rankUp->rows.empty());
    EXPECT_TRUE(rankUp->rows.front().Get()->voiceIcon.Get()->activeSelf());  // the voice before the items
    EXPECT_EQ(Label(rankUp->rows.front().Get()->itemName), "うれしい");
    EXPECT_NE(rankUp->avatar, nullptr);  // opened over the profile
    Picture("chara-flow-rank-up.png");
    rankUp->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    // The release notice comes up only after the rank-up modal is closed, so the two have to be
    // fetched and closed in this order.
    auto* released = Top<ReleasedCharaNoticeModalController>();
    ASSERT_NE(released, nullptr);
    ASSERT_EQ(released->rows.size(), 1u);
    EXPECT_EQ(Label(released->rows.front().Get()->txtName), "雪村 あかり");
    Picture("chara-flow-released.png");
    released->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    EXPECT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    // The card change: confirming the current card closes without a request.
    Touch(profile->btnCostumeChange.Get());
    auto* change = Top<CharaProfileCostumeChangeModalController>();
    ASSERT_NE(change, nullptr);
    ASSERT_EQ(change->costumeDataViewList.size(), 1u);  // the player holds one card of 1001
    // The modal opens with the current card already selected, so pressing OK without a choice
    // confirms that same card.
    EXPECT_EQ(change->selectCharaProfileCostumeDataView.Get()->cardId, change->nowCardId);
    Picture("chara-flow-card-change.png");
    Touch(change->btnOk.Get());
    EXPECT_FALSE(AppMgrs::access()->isAccessProcess());
    EXPECT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
}

// Plays one grow board through: releases the first sheet's panels with growth points, raises the
// trust rank with a gift, releases the second sheet, then goes back to the first.
TEST_F(CharaFlowTest, PanelsOfASheetThenTheNextSheet) {
    using VIEW = GrowPanelInfo::VIEW_TYPE;
    CharaTopPanelController* top = OpenCharaPage();
    ASSERT_NE(top, nullptr);
    Touch(Banner(top, 1001)->button.Get());
    auto* profile = Panel<CharaProfilePanelController>(DEFINE_APP::PANEL_ID::CHARA_PROFILE);
    ASSERT_NE(profile, nullptr);
    Touch(profile->charaProfileDataView.Get()->btnGrowBoard.Get());
    auto* board = Panel<CharaGrowBoardPanelController>(DEFINE_APP::PANEL_ID::CHARA_GROWBOARD);
    ASSERT_NE(board, nullptr);
    // Sheets count from 1 but tabs from 0: only sheet 1 can be viewed here, and tabs[1] stands for
    // sheet 2.
    EXPECT_EQ(board->maxViewSheetIndex, 1);
    ASSERT_EQ(board->tabs.size(), 2u);
    EXPECT_EQ(Label(board->txtGrowthPt), "600");
    Picture("chara-flow-growboard.png");

    // Release the open panels one by one until the sheet is complete.
    GrowBoardDataView* cells = board->growBoardDataView.Get();
    for (int round = 0; round < 6; ++round) {
        GrowPanelDataView* open = nullptr;
        // Searched anew each round, because a release changes the view types. The first open entry
        // wins, and its index picks the matching cell view.
        for (const GrowPanelInfo& p : board->prepGrowPanelInfo)
            if (p.viewType == VIEW::OPEN && open == nullptr) open = cells->panelDataView[p.index].Get();
        ASSERT_NE(open, nullptr) << round;
        Touch(open->btnComponent.Get());
        Touch(board->btnExec.Get());
        auto* confirm = Top<ModalController>();
        ASSERT_NE(confirm, nullptr);
        if (round == 0) Picture("chara-flow-growboard-confirm.png");
        confirm->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
        const int32_t released = open->index;
        // The cell is looked up again by index on every poll, and the round ends only when it
        // shows as done and the board has finished its own process.
        EXPECT_TRUE(RunUntil([&] {
            return cells->panelDataView[released].Get()->viewType == VIEW::DONE && !board->isProcess();
        })) << round;
        Settle(board);
    }
    EXPECT_EQ(Label(board->txtGrowthPt), "170");  // 600 - 430
    // Asserted first because at() on the next line throws for a missing key. The outer key is the
    // chara, the inner one the sheet.
    ASSERT_TRUE(UserDataPack::instance().growboardSheet().count(1001));
    EXPECT_TRUE(UserDataPack::instance().growboardSheet().at(1001).at(1)->is_complete());

    // The next sheet wants trust rank 2: a gift brings it; then the sheet's
    // modal releases it, paying coins and lesson notes.
    AppValue items = AppValue::NewMap();
    // Item id as a string key, quantity as the value: two of item 30, the same gift that reaches
    // rank 2 in the test above.
    items.map()->set("30", AppValue(2));
    AppValue gift = AppValue::NewMap();
    gift.map()->set("chara_id", AppValue(1001));
    gift.map()->set("item_ids", std::move(items));
    // Sent directly instead of through the gift modal, so the board stays open. The named tables
    // bring the new trust and item counts.
    Send("chara/gift", std::move(gift), "user_chara,user_item");
    Touch(board->tabs[1].Get());
    auto* sheet = Top<CharaGrowBoardSheetReleaseModalController>();
    ASSERT_NE(sheet, nullptr);
    // The conditions show as met only because the gift has already raised the rank.
    EXPECT_TRUE(sheet->conditions.enabled());
    EXPECT_TRUE(sheet->objMoney.Get()->activeSelf());
    Picture("chara-flow-growboard-sheet.png");
    sheet->BtnCompTable.at(BTN_TYPE::DONE).front()->Tap();
    EXPECT_TRUE(RunUntil([&] { return board->maxViewSheetIndex == 2 && !board->isProcess(); }));
    Settle(board);
    EXPECT_EQ(board->maxViewSheetIndex, 2);
    EXPECT_EQ(board->sheetIndex, 2);
    // The coins left once the sheet has been paid for.
    EXPECT_EQ(UserDataPack::instance().param().viewMoney(), 9000);

    // The completed first sheet is drawn without a request.
    Touch(board->tabs[0].Get());
    EXPECT_FALSE(AppMgrs::access()->isAccessProcess());
    // Six cells, as many as the rounds above released. Their indices are not consecutive, so they
    // are listed one by one.
    for (int32_t i : {1, 2, 3, 7, 8, 9}) EXPECT_EQ(cells->panelDataView[i].Get()->viewType, VIEW::DONE) << i;
}

}  // namespace
