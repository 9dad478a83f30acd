// The friend page end to end against the stand-in's sample players: the top,
// the received requests approved by touches through the confirmation and
// the done dialog, a request sent from the suggestions, its refusal when
// sent twice, the search by an unknown id, and a row's buttons apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/kvs/AppKvsLocal.h"
#include "engine/ui/TextControls.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "model/master/event/MstEventData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "shell/friend/FriendPanels.h"
#include "cards/CardDataView.h"
#include "cards/CharaStandViews.h"
#include "teams/chara/CharaPowerDetail.h"
#include "tests/app/RewardsScreenFixture.h"
#include "tools/standin/FriendCommands.h"

namespace {

class FriendTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // these tables.
        ASSERT_TRUE(FetchMasters({"m_user_rank", "m_chara", "m_card", "m_chara_voice"}));
        // The top's standing character comes from the home team.
        ASSERT_TRUE(FetchUserTables("user_chara,user_favorite_deck"));
    }

    // Returns null when the panel never appears, which is why callers assert on the result before
    // using it. Each call navigates anew, so a list pointer from an earlier call should be
    // replaced by the returned one.
    FriendListPanelController* List(FRIEND_PANEL_TYPE type) {
        AppMgrs::scene()->Next(
            std::static_pointer_cast<PanelDisplayOption>(std::make_shared<FriendListPanelDisplayOption>(type)));
        FriendListPanelController* list = ShownPanel<FriendListPanelController>(DEFINE_APP::PANEL_ID::FRIEND_LIST);
        // Appearing and being filled are separate states: the panel can be on screen before its
        // rows are in, so the listed flag is awaited as well.
        if (list != nullptr) WaitUntil([&] { return list->listed; });
        Frames(10);
        return list;
    }

    // Collects user ids, not display names, in row order, so a comparison with a whole vector
    // checks both content and order.
    static std::vector<std::string> Names(const FriendListPanelController& list) {
        std::vector<std::string> out;
        for (FriendDataView* row : list.rows()) out.push_back(row->friendParamList.supportUserParamData->userId());
        return out;
    }
};

TEST_F(FriendTest, TopApproveApplyAndItsRefusal) {
    AppMgrs::scene()->Next(std::make_shared<FriendPageDisplayOption>(), false);
    FriendTopPanelController* top = ShownPanel<FriendTopPanelController>(DEFINE_APP::PANEL_ID::FRIEND_TOP);
    ASSERT_NE(top, nullptr);
    Picture("friend-top.png");
    // A character of the home team stands with its friend line and says it.
    auto* stand = dynamic_cast<CharaStandBalloonDataView*>(top->standDataBalloonView.Get());
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(top->balloon(), stand);
    EXPECT_GT(top->charaStandData.charaId, 0);
    EXPECT_FALSE(top->charaStandData.cueName.empty());
    EXPECT_TRUE(Shown(stand->balloon));
    EXPECT_NE(Label(stand->comment), "");
    // The voice source must hold the same cue that was picked for the standing character, which
    // ties the spoken line to the one chosen for the balloon.
    EXPECT_EQ(AppMgrs::audio()->sourceVoice.Get()->source().cueName(), top->charaStandData.cueName);
    EXPECT_EQ(HeaderSubTitle(), "フレンドを確認しよう");

    // A new player: the default sort is power, ascending; an empty friend
    // list counts against the rank's limit.
    FriendListPanelController* list = List(FRIEND_PANEL_TYPE::LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sortType, DEFINE_APP::FRIEND_SORT::POWER);
    // The limit is looked up by the player's own rank rather than written as a number, so the
    // expected text follows the fetched rank table.
    const int32_t limit =
        (*EventMasterTables::instance().userRank()->Find(UserDataPack::instance().param().rank()))->friend_max;
    EXPECT_EQ(Label(list->friendCountTxt), "フレンド数 0/" + std::to_string(limit));
    EXPECT_TRUE(Shown(list->nonMessageTxt.Get()->object()));
    EXPECT_FALSE(Shown(list->btnSearch));

    // The received requests: approve the first through both dialogs.
    list = List(FRIEND_PANEL_TYPE::APPROVE);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->applyButtons));
    // The exact count matters later: approving one of two must leave one, and that drop is what
    // shows the reload is done.
    ASSERT_EQ(list->rows().size(), 2u);
    FriendDataView* row = list->rows().front();
    EXPECT_TRUE(Shown(row->btnApprove) && Shown(row->btnReject));
    // Negating the whole chain demands that all three are hidden; a single visible one fails the
    // check.
    EXPECT_FALSE(Shown(row->btnRelease) || Shown(row->btnApply) || Shown(row->btnApplyCancel));
    Picture("friend-approve.png");
    // The id is copied before the touch because the approved row leaves the list, and its view
    // should not be read after that.
    const std::string approved = row->friendParamList.supportUserParamData->userId();
    Touch(row->btnApprove.Get());
    EXPECT_NE(TopMessage().find("承認しますか"), std::string::npos) << TopMessage();
    Answer(BTN_TYPE::DONE);
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "フレンド申請を承認しました。"; }));
    Answer(BTN_TYPE::CANCEL);
    // The listed flag alone could still be true from before the reload, so the row count must also
    // have fallen from 2 to 1.
    ASSERT_TRUE(RunUntil([&] { return list->listed && list->rows().size() == 1; }));

    list = List(FRIEND_PANEL_TYPE::LIST);
    ASSERT_NE(list, nullptr);
    // The friend list was empty earlier in this test, so equality with a single id shows that the
    // approval added this player and nobody else.
    EXPECT_EQ(Names(*list), std::vector<std::string>{approved});
    EXPECT_TRUE(Shown(list->rows().front()->btnRelease));

    // A suggestion: apply, and the row then offers the withdrawal.
    list = List(FRIEND_PANEL_TYPE::SEARCH);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(list->btnSearch));
    ASSERT_FALSE(list->rows().empty());
    row = list->rows().front();
    // The player is held apart from the row, since the rows are looked up again after the request
    // and the same player is needed for the second attempt.
    const FriendPlayer player = row->friendParamList.supportUserParamData;
    Touch(row->btnApply.Get());
    Answer(BTN_TYPE::DONE);
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "フレンド申請しました。"; }));
    Answer(BTN_TYPE::CANCEL);
    ASSERT_TRUE(RunUntil([&] { return list->listed; }));
    Frames(10);
    for (FriendDataView* r : list->rows())
        if (r->friendParamList.supportUserParamData->userId() == player->userId()) {
            EXPECT_TRUE(Shown(r->btnApplyCancel));
            EXPECT_FALSE(Shown(r->btnApply));
        }
    Picture("friend-search.png");

    // Sent twice: the server's refusal is shown and the list stays usable.
    list->OnTapApply(player, {});
    // The row now hides its apply button, so the second request starts from the list's handler
    // instead of a touch. It still raises the confirmation, which is accepted here.
    Answer(BTN_TYPE::DONE);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: further text may follow the refusal.
    ASSERT_TRUE(RunUntil([] { return TopMessage().rfind("すでに申請済みです。", 0) == 0; })) << TopMessage();
    Answer(BTN_TYPE::CANCEL);
    // The extra frames give a wrong page change time to show before the same panel is expected to
    // be current and fully appeared.
    Frames(30);
    EXPECT_EQ(AppMgrs::page()->GetCurrentPanelCtrl<FriendListPanelController>(), list);
    EXPECT_EQ(list->baseStatus, BASE_STATUS::DID_APPEAR);

    // An id nobody has: a dialog says so.
    Touch(list->btnSearch.Get());
    auto* search = Top<FriendIdSearchModalController>();
    ASSERT_NE(search, nullptr);
    search->inputField.Get()->SetText("999999999");
    Answer(BTN_TYPE::DONE);
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "該当するプレイヤーが見つかりませんでした。"; })) << TopMessage();
}

// The leader card's picture, once loaded, covers its box at the row's left
// untinted: the bare load put it at the box's corner, half out of the row.
TEST_F(FriendTest, ARowsCardPictureStaysInItsBox) {
    FriendListPanelController* list = List(FRIEND_PANEL_TYPE::APPROVE);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows().empty());
    for (FriendDataView* row : list->rows()) {
        GameImageView* image = row->imgDataView.Get();
        ASSERT_NE(image, nullptr);
        // Not being busy is also true before a load has begun, so a texture width above zero is
        // needed to know that the picture has arrived.
        ASSERT_TRUE(RunUntil([&] { return !image->isAccess() && image->textureSize.x > 0; }));
        Frames(2);
        RawImage* raw = image->targetTexture.Get();
        Vector3 box[4], picture[4];
        image->object()->rect()->GetWorldCorners(box);
        raw->rectTransform()->GetWorldCorners(picture);
        // Corners 0 and 2 lie diagonally opposite, so for an upright rectangle these two fix
        // position and size together.
        for (int i : {0, 2}) {
            EXPECT_NEAR(picture[i].x, box[i].x, 0.5f) << "corner " << i;
            EXPECT_NEAR(picture[i].y, box[i].y, 0.5f) << "corner " << i;
        }
        // A tint multiplies the texture's colours, so white leaves them unchanged.
        EXPECT_EQ(raw->color(), Color::white());
    }
    Picture("friend-approve-pictures.png");
}

// Whatever a row's list shows of its buttons, none lies over another.
TEST_F(FriendTest, ARowsButtonsLieApart) {
    // The two lists show different button sets, approve and reject in one and apply in the other,
    // so each layout is measured.
    for (FRIEND_PANEL_TYPE type : {FRIEND_PANEL_TYPE::APPROVE, FRIEND_PANEL_TYPE::SEARCH}) {
        SCOPED_TRACE(static_cast<int>(type));
        FriendListPanelController* list = List(type);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->rows().empty());
        FriendDataView* row = list->rows().front();
        std::vector<Box> shown;
        // Only visible buttons are measured, because hidden ones may share a place with them
        // without harm.
        for (const Handle<ButtonComponent>* b : {&row->btnDetail, &row->btnRelease, &row->btnApplyCancel,
                                                 &row->btnApprove, &row->btnReject, &row->btnApply})
            if (Shown(*b)) shown.push_back(ScreenBox(b->Get()->object()));
        // With fewer than two boxes the loops below would compare nothing and pass, so this keeps
        // the test meaningful.
        EXPECT_GE(shown.size(), 2u);
        // Each pair is compared once: three boxes give 0-1, 0-2 and 1-2.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].Overlaps(shown[j])) << "buttons " << i << " and " << j;
    }
}

// A suggested player's detail asks the stand-in for the favourite cards:
// one place per member, the empty member an empty place.
TEST_F(FriendTest, APlayersDetailReadsTheFavouritesFromTheStandin) {
    AppMgrs::scene()->Next(std::make_shared<FriendPageDisplayOption>(), false);
    ASSERT_NE(ShownPanel<FriendTopPanelController>(DEFINE_APP::PANEL_ID::FRIEND_TOP), nullptr);
    FriendListPanelController* list = List(FRIEND_PANEL_TYPE::SEARCH);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows().empty());
    const FriendPlayer player = list->rows().front()->friendParamList.supportUserParamData;
    // Starting empty shows that the favourites found later were filled in by opening the detail,
    // not by the list's reply.
    ASSERT_TRUE(player->favoriteCardData().empty());
    AppMgrs::scene()->ShowModal(CharaPowerDetailModalDisplayOption::Make(
        CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_PLAYER_INFO, player, nullptr, false, 0));
    auto* modal = Top<CharaPowerDetailModalController>();
    ASSERT_NE(modal, nullptr);
    const auto& favourites = player->favoriteCardData();
    // Places are positional: an unset favourite keeps its slot as null, so two cards still give a
    // size of 3.
    ASSERT_EQ(favourites.size(), 3u);
    ASSERT_NE(favourites[0], nullptr);
    ASSERT_NE(favourites[1], nullptr);
    EXPECT_EQ(favourites[2], nullptr);
    EXPECT_NE(favourites[0]->card_id(), favourites[1]->card_id());
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->favoriteCardDataView[0].Get()->cardDataView.Get()->cardId(), favourites[0]->card_id());
    Picture("friend-player-detail.png");
}

// A row's detail button opens the player detail on the profile; its apply
// button sends the request through the list's dialogs and closes the detail.
TEST_F(FriendTest, TheRowsDetailOpensThePlayerDetailWithTheListsAction) {
    AppMgrs::scene()->Next(std::make_shared<FriendPageDisplayOption>(), false);
    ASSERT_NE(ShownPanel<FriendTopPanelController>(DEFINE_APP::PANEL_ID::FRIEND_TOP), nullptr);
    FriendListPanelController* list = List(FRIEND_PANEL_TYPE::SEARCH);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows().empty());
    FriendDataView* row = list->rows().front();
    const FriendPlayer player = row->friendParamList.supportUserParamData;
    Touch(row->btnDetail.Get());
    auto* modal = Top<CharaPowerDetailModalController>();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->nowTab, CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_PLAYER_INFO);
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(view->txtUserName), player->userName());
    EXPECT_FALSE(view->btnFriendLeft.Get()->object()->activeSelf());
    EXPECT_EQ(Label(view->txtButtonRight), "申請する");
    Picture("friend-row-player-detail.png");

    Touch(view->btnFriendRight.Get());
    EXPECT_NE(TopMessage().find("申請しますか"), std::string::npos) << TopMessage();
    Answer(BTN_TYPE::DONE);
    ASSERT_TRUE(RunUntil([] { return TopMessage() == "フレンド申請しました。"; }));
    Answer(BTN_TYPE::CANCEL);
    // The detail lies beneath the result dialog, so having no modal at all means that both have
    // closed.
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return list->listed; }));
    list = List(FRIEND_PANEL_TYPE::APPLY);
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> sent = Names(*list);
    // Membership is enough here, as the list of sent requests may hold other players too.
    EXPECT_NE(std::find(sent.begin(), sent.end(), player->userId()), sent.end());
}

TEST_F(FriendTest, TheSortKeyAndOrderAreKept) {
    AppMgrs::scene()->Next(std::make_shared<FriendPageDisplayOption>(), false);
    ASSERT_NE(ShownPanel<FriendTopPanelController>(DEFINE_APP::PANEL_ID::FRIEND_TOP), nullptr);
    FriendListPanelController* list = List(FRIEND_PANEL_TYPE::SEARCH);
    ASSERT_NE(list, nullptr);
    // One touch moves the key from the default power to rank, and the next turns ascending into
    // descending.
    Touch(list->sortButtonComponent.Get());
    Touch(list->orderButtonComponent.Get());
    EXPECT_EQ(Label(list->sortTxt), "レベル");
    EXPECT_EQ(Label(list->orderTxt), "▼ 降順");
    std::vector<int32_t> ranks;
    for (FriendDataView* row : list->rows()) ranks.push_back(row->friendParamList.supportUserParamData->rank());
    // Ascending order read from the back is descending order from the front: 30, 20, 20, 5 reads
    // backwards as 5, 20, 20, 30 and passes, equal ranks included.
    EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));
    // The choice is stored as plain integers, so the enum values are cast for the comparison;
    // renumbering those enums would change what a stored choice means.
    EXPECT_EQ(AppKvsUser::instance().friendSortType(), static_cast<int32_t>(DEFINE_APP::FRIEND_SORT::RANK));
    EXPECT_EQ(AppKvsUser::instance().friendOrderType(), static_cast<int32_t>(DEFINE_APP::COMMON::SORT_ORDER::DESCEND));

    // Another list reads the kept choice.
    list = List(FRIEND_PANEL_TYPE::APPROVE);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sortType, DEFINE_APP::FRIEND_SORT::RANK);
    EXPECT_EQ(Label(list->sortTxt), "レベル");
}

}  // namespace
