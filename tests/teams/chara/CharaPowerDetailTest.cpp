// The power detail modal over the card world: a team slot's two tabs with
// the card rows, totals and skills in words; another player's profile with
// its favourites and the friend buttons of each list.

#include "teams/chara/CharaPowerDetail.h"

#include <gtest/gtest.h>

#include "cards/CardDataView.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "shell/friend/FriendDataViewParamList.h"
#include "teams/chara/CharaStatusDataView.h"
#include "tests/cards/CardModalFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UtilMainText.h"

namespace {

using TAB = CharaPowerDetailModalDisplayOption::TAB_STATE;

// Opens the detail modal for a team slot or for another player and checks the visible section, the
// texts and the buttons. The option passed to Make decides the form: a slot gives two tabs, a
// player gives three with the profile first. The modal owns the tabs and sections, while its
// CharaPowerDataView holds the texts, card views and friend buttons that the tests read. SetUp
// registers the template before a test opens the modal.
class CharaPowerDetailTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        CharaPowerDetailModalController::RegisterTemplate(engine_->templates());
    }
    CharaPowerDetailModalController* OpenSlot(std::shared_ptr<DeckSlotInfo> slot, TAB first = TAB::TAB_POWER_INFO) {
        return Open<CharaPowerDetailModalController>(
            CharaPowerDetailModalDisplayOption::Make(first, std::move(slot), false, 0));
    }
    static std::shared_ptr<DeckSlotInfo> Slot(int32_t chara, int32_t main, int32_t sub) {
        return std::make_shared<DeckSlotInfo>(1, 1, chara, main, sub);
    }
    static std::string T(const Handle<Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
    static bool Shown(const Handle<SceneObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    // The places stand for the profile, the power section and the skill section, in that order.
    // Exactly one should be true at a time.
    static std::vector<bool> Sections(CharaPowerDetailModalController* m) {
        return {Shown(m->objInfo[0]), Shown(m->objInfo[1]), Shown(m->objInfo[2])};
    }
};

TEST_F(CharaPowerDetailTest, SlotFormShowsCardsTotalsAndSkills) {
    // A support rate stored as 1250 reads 12.5 in both tabs.
    WriteTable("m_card_skill", R"({"list":[{"skill_id":11,"skill_rarity":3,"rate":1250,"description":"守る"},
        {"skill_id":12,"skill_rarity":1,"rate":2000,"description":"斬る"},
        {"skill_id":13,"skill_rarity":2,"rate":1000,"description":"流す"}]})");
    auto slot = Slot(1, 101, 102);
    auto* modal = OpenSlot(slot);
    ASSERT_NE(modal, nullptr);
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    EXPECT_EQ(T(modal->txtModalTitle), UtilMain::ChangeTextFirstCharRed("キャラ戦力詳細"));
    EXPECT_TRUE(modal->twoTabController.Get()->activeSelf());
    EXPECT_FALSE(modal->threeTabController.Get()->activeSelf());
    EXPECT_EQ(Sections(modal), (std::vector<bool>{false, true, false}));

    EXPECT_EQ(T(view->txtMainCardName), "春");
    EXPECT_EQ(T(view->txtMainCardHp), "1,000");
    // Rates are stored in hundredths of a percent: 2000 reads 20%, and 1250 reads 12.5% with no
    // trailing zero.
    EXPECT_EQ(T(view->txtMainCardBattleSkillRate), "20%");
    EXPECT_EQ(T(view->txtMainCardSupportSkillRate), "12.5%");
    EXPECT_EQ(T(view->txtSubCardName), "夏");
    EXPECT_EQ(T(view->txtSubCardBattleSkillRate), "10%");
    EXPECT_EQ(T(view->txtSubCardSupportSkillRate), "");  // 102 has no support skill
    // The expected total is taken from the slot itself, so this checks that the view shows the
    // slot's sum, chara bonus included, and not a sum of the card rows.
    EXPECT_EQ(T(view->txtTotalHp), CharaViews::Grouped(slot->slotHp()));
    EXPECT_EQ(T(view->txtTotalSpd), CharaViews::Grouped(slot->slotSpd()));
    EXPECT_TRUE(view->mainCardDataView.Get()->objMainBadge.Get()->activeSelf());
    EXPECT_TRUE(view->subCardDataView.Get()->objSubBadge.Get()->activeSelf());
    EXPECT_EQ(T(view->charaStatusDataView.Get()->txtActiveRateUnit), "3%");

    EXPECT_EQ(T(view->txtDetailCharaName), "春野 ひな");
    EXPECT_EQ(T(view->txtDetailBattleSkillName1), "一閃");
    EXPECT_EQ(T(view->txtDetailBattleSkillDesc1), "斬る");
    // The skill tab puts the label in front of the rate, while the power tab shows the bare
    // percentage.
    EXPECT_EQ(T(view->txtDetailBattleSkillRate[0]), "発動率 20%");
    EXPECT_EQ(T(view->txtDetailSupportSkillName), "守り");
    EXPECT_EQ(T(view->txtDetailSupportSkillRate), "発動率 12.5%");
    // The second battle skill is the sub card's. Names are numbered from 1 but the rate array from
    // 0, so name 2 belongs with rate index 1.
    EXPECT_EQ(T(view->txtDetailBattleSkillName2), "波");
    EXPECT_EQ(T(view->txtDetailBattleSkillRate[1]), "発動率 10%");
    WritePicture("chara_power_detail_slot.png");

    // Switching tabs changes the visible section and nowTab on the open modal; it is not opened
    // again.
    modal->OnClickTab(TAB::TAB_SKILL_INFO);
    EXPECT_EQ(Sections(modal), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(modal->nowTab, TAB::TAB_SKILL_INFO);
    WritePicture("chara_power_detail_skills.png");
}

TEST_F(CharaPowerDetailTest, SkillTabFirstAndASlotWithoutSubCard) {
    // A sub card id of 0 means the slot has no sub card.
    auto slot = Slot(2, 202, 0);
    auto* modal = OpenSlot(slot, TAB::TAB_SKILL_INFO);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Sections(modal), (std::vector<bool>{false, false, true}));
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    // The sub texts stay as drawn; the totals are the slot's sums.
    EXPECT_EQ(T(view->txtSubCardName), "");
    // With no sub card there is no second battle skill, so its name and rate stay empty and no 0%
    // is shown.
    EXPECT_EQ(T(view->txtDetailBattleSkillName2), "");
    EXPECT_EQ(T(view->txtDetailBattleSkillRate[1]), "");
    EXPECT_EQ(T(view->txtTotalHp), CharaViews::Grouped(slot->slotHp()));
    EXPECT_EQ(T(view->txtMainCardName), "朝");
}

// Adds what the player form needs: a rank table that covers the player's rank 42, and a player
// built from JSON in the shape of an answer. The player lends main card 203 and sub card 101, so
// the power tab has a slot to show as well.
class PlayerDetailTest : public CharaPowerDetailTest {
protected:
    void SetUp() override {
        CharaPowerDetailTest::SetUp();
        WriteTable("m_user_rank", R"({"list":[{"rank":1,"exp":0},{"rank":42,"exp":100}]})");
    }
    std::shared_ptr<SupportUserParamData> Player(int32_t friendStatus) {
        // Only the friend status varies between tests, so it is spliced into otherwise fixed JSON.
        // The string has to stay valid JSON on both sides of the number.
        auto p = std::make_shared<SupportUserParamData>(user_test::Json(
            R"({"user_id":"77","rank":42,"nickname":"友だち","comment":"よろしく","my_game_id":"123456789",
            "login_count":15,"friend_status":)" +
            std::to_string(friendStatus) +
            R"(,"leader_deck_no":1,"leader_chara_id":2,"leader_main_card_id":203,"leader_main_card_lv":3,
            "leader_sub_card_id":101,"leader_sub_card_lv":1})"));
        return p;
    }
};

TEST_F(PlayerDetailTest, KnownFavouritesOpenAtOnceOnTheProfile) {
    auto player = Player(0);
    // An entry without a card leaves its view as drawn.
    player->SetFavoriteCardData({std::make_shared<UserCardData>(203, 1, 0, 0, 0, 0, std::string("A0001")), nullptr,
                                 std::make_shared<UserCardData>(102, 1, 0, 0, 0, 0, std::nullopt)});
    // The null argument is the friend list. Without one there are no approve or reject actions to
    // offer, so both friend buttons are hidden further down.
    auto* modal = Open<CharaPowerDetailModalController>(
        CharaPowerDetailModalDisplayOption::Make(TAB::TAB_PLAYER_INFO, player, nullptr, true, 0));
    ASSERT_NE(modal, nullptr);
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    EXPECT_EQ(T(modal->txtModalTitle), UtilMain::ChangeTextFirstCharRed("プレイヤー詳細"));
    EXPECT_FALSE(modal->twoTabController.Get()->activeSelf());
    EXPECT_TRUE(modal->threeTabController.Get()->activeSelf());
    // All three tabs exist for a player, but only the section of the tab asked for is shown.
    EXPECT_EQ(Sections(modal), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(T(view->txtUserName), "友だち");
    EXPECT_EQ(T(view->txtUserLv), "42");
    EXPECT_EQ(T(view->txtUserId), "123456789");
    EXPECT_EQ(T(view->txtTotalLoginDay), "15日");
    EXPECT_EQ(T(view->txtUserComment), "よろしく");
    EXPECT_FALSE(view->btnFriendLeft.Get()->object()->activeSelf());
    EXPECT_FALSE(view->btnFriendRight.Get()->object()->activeSelf());

    auto* first = view->favoriteCardDataView[0].Get();
    // The null entry keeps its place, so the card after it still lands in the third view and does
    // not move up.
    auto* empty = view->favoriteCardDataView[1].Get();
    auto* third = view->favoriteCardDataView[2].Get();
    EXPECT_EQ(first->cardDataView.Get()->cardId(), 203);
    // The first favourite is selected from the start, before anything is pressed.
    EXPECT_TRUE(first->objSelectFrame.Get()->activeSelf());
    EXPECT_EQ(empty->userCardData, nullptr);
    EXPECT_EQ(empty->cardDataView.Get()->cardId(), 0);
    // Choosing another favourite moves the frame and the large picture.
    third->btnComponent.Get()->Done();
    Step(2);
    EXPECT_FALSE(first->objSelectFrame.Get()->activeSelf());
    EXPECT_TRUE(third->objSelectFrame.Get()->activeSelf());
    // Pressing the empty place must leave the selection alone, so the frame stays on the third
    // card.
    empty->btnComponent.Get()->Done();  // no action was set for it
    Step(2);
    EXPECT_TRUE(third->objSelectFrame.Get()->activeSelf());
    // The power tab shows the player's lent slot.
    EXPECT_EQ(T(view->txtMainCardName), "夜");
    WritePicture("chara_power_detail_player.png");
}

TEST_F(PlayerDetailTest, FriendButtonsFollowTheListAndTheStatus) {
    // One row for each list and friend status, with the texts wanted on the left and right button.
    // An empty text means that side offers nothing.
    struct Case {
        FRIEND_PANEL_TYPE type;
        int32_t status;
        const char *left, *right;
    };
    const Case cases[] = {
        {FRIEND_PANEL_TYPE::LIST, 0, "", ""},
        {FRIEND_PANEL_TYPE::LIST, 2, "", ""},
        {FRIEND_PANEL_TYPE::APPLY, 1, "", "申請取り消し"},
        {FRIEND_PANEL_TYPE::SEARCH, 0, "", "申請する"},
        {FRIEND_PANEL_TYPE::SEARCH, 2, "", ""},
        {FRIEND_PANEL_TYPE::APPROVE, 0, "承認", "拒否"},
    };
    for (const Case& c : cases) {
        // The status matters within the search list: 0 offers a request, 2 offers nothing. The
        // requests received are the only list here with a left button.
        const auto got = CharaPowerDataView::FriendButtonsFor(static_cast<int32_t>(c.type), c.status);
        EXPECT_EQ(got.left, c.left) << static_cast<int>(c.type) << "/" << c.status;
        EXPECT_EQ(got.right, c.right) << static_cast<int>(c.type) << "/" << c.status;
    }

    // From the requests received: approve passes the player and a hide that
    // closes the modal.
    auto player = Player(0);
    // The favourites are set beforehand so that the modal can open at once, as in the profile
    // test.
    player->SetFavoriteCardData({std::make_shared<UserCardData>(201, 1, 0, 0, 0, 0, std::nullopt)});
    auto list = std::make_shared<FriendDataViewParamList>();
    list->supportUserParamData = player;
    list->panelType = FRIEND_PANEL_TYPE::APPROVE;
    std::vector<std::string> calls;
    // The callbacks capture calls by reference, so the vector has to outlive the modal that may
    // run them.
    list->onApprove = [&](const std::shared_ptr<SupportUserParamData>& p, FriendDataViewParamList::HideAction hide) {
        calls.push_back("approve " + p->userName());
        // The hide action is checked before the call, since an empty function would throw when
        // invoked.
        if (hide) hide();
    };
    list->onReject = [&](const std::shared_ptr<SupportUserParamData>&, FriendDataViewParamList::HideAction) {
        calls.push_back("reject");
    };
    // The option is kept in a variable because its handle to the modal is what shows the closing
    // later on.
    auto option = CharaPowerDetailModalDisplayOption::Make(TAB::TAB_POWER_INFO, player, list, false, 0);
    auto* modal = Open<CharaPowerDetailModalController>(option);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Sections(modal), (std::vector<bool>{false, true, false}));
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    EXPECT_EQ(T(view->txtButtonLeft), "承認");
    EXPECT_EQ(T(view->txtButtonRight), "拒否");
    view->btnFriendLeft.Get()->Done();
    // The close takes some steps to finish. Once the handle reads null, modal and view point to
    // destroyed objects and must not be used again.
    EXPECT_TRUE(StepUntil([&] { return option->modalCtrl.Get() == nullptr; }));
    // Comparing the whole list proves that approve ran exactly once, with this player, and that
    // reject did not run.
    EXPECT_EQ(calls, (std::vector<std::string>{"approve 友だち"}));
}

TEST_F(PlayerDetailTest, FavouritesReadFromTheAnswerInMemberOrder) {
    const auto cards = CharaPowerDetailModalController::ReadFavoriteCards(user_test::Json(
        R"({"action":{"result":[{"card_id":203,"illust_type":1,"serial_code":"A7"},{"user_id":"77"},
        {"card_id":999},{"card_id":101,"serial_code":""}]}})"));
    // Every entry of the answer keeps its position, with null where no card could be made. The
    // views are filled by index, so dropping an entry would shift the later cards.
    ASSERT_EQ(cards.size(), 4u);
    ASSERT_NE(cards[0], nullptr);
    EXPECT_EQ(cards[0]->card_id(), 203);
    // The answer gives no level, so the card gets level 1.
    EXPECT_EQ(cards[0]->lv(), 1);
    EXPECT_EQ(cards[0]->illust_type(), 1);
    EXPECT_EQ(cards[0]->serial_code(), std::optional<std::string>("A7"));
    EXPECT_EQ(cards[1], nullptr);
    EXPECT_EQ(cards[2], nullptr);  // not in the master
    ASSERT_NE(cards[3], nullptr);
    // An empty serial code is treated as none, so callers only need to test whether a value is
    // present.
    EXPECT_FALSE(cards[3]->serial_code().has_value());
}

TEST(CharaPowerDetailAnswer, FavouritesOfAFriendDetailAnswer) {
    // Needs no master rows: an entry without a card stays empty, and a card
    // the master lacks is dropped to an empty place.
    const auto none = CharaPowerDetailModalController::ReadFavoriteCards(
        user_test::Json(R"({"action":{"result":[{"card_id":null},{}]}})"));
    // A null card_id and a missing one both give an empty place, and the list still has one place
    // for each entry.
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0], nullptr);
    EXPECT_EQ(none[1], nullptr);
    // Without a result list there are no places at all, so the answer is an empty vector and not
    // one of nulls.
    EXPECT_TRUE(CharaPowerDetailModalController::ReadFavoriteCards(user_test::Json(R"({"action":{}})")).empty());
}

}  // namespace
