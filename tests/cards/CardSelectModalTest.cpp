// The card choice modal and the sort-and-filter modal it opens, on the
// booted frame's modal stack.

#include <gtest/gtest.h>

#include "cards/CardDataView.h"
#include "tests/cards/CardModalFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using card_modal_test::CardModalTest;
using Place = DEFINE_APP::SORT_FILTER_SAVE_PLACE;

// Drives the card choice modal and the sort and filter modal above it the way a player would, then
// compares the list on screen with what was saved for place DEFAULT. Shown gives the card ids in
// display order, and IconOf finds the icon to tap. Both modals work on the same sort and filter
// state, so the tests look at three things separately: that state, the visible list and the stored
// choice.
class CardSelectModalTest : public CardModalTest {
protected:
    static std::vector<int32_t> Shown(CardSelectModalController* c) {
        std::vector<int32_t> ids;
        for (const auto& card : c->viewCardList) ids.push_back(card->card_id());
        return ids;
    }
    // Entries without a card icon component are skipped, so null means that no icon currently
    // stands for the card.
    static CardDataView* IconOf(CardSelectModalController* c, int32_t cardId) {
        for (const auto& info : c->listComponent.Get()->contentsInfoList)
            if (auto* icon = dynamic_cast<CardDataView*>(info.prefabComponent); icon && icon->cardId() == cardId)
                return icon;
        return nullptr;
    }
};

TEST_F(CardSelectModalTest, ChoosingACardCallsBackAndCloses) {
    std::vector<int32_t> chosen;
    auto option = CardSelectModalDisplayOption::Make([&chosen](int32_t id) { chosen.push_back(id); });
    auto* modal = Open<CardSelectModalController>(option);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(Shown(modal), (std::vector<int32_t>{101, 102, 103, 201, 202, 203, 301}));
    EXPECT_FALSE(modal->txtAlert.Get()->object()->activeSelf());
    EXPECT_EQ(modal->txtSortName.Get()->text(), "キャラクター");
    // Opening already stored the state of place DEFAULT.
    EXPECT_EQ(AppKvsUser::instance().GetCardSortType(Place::DEFAULT), 5);
    WritePicture("card_select_modal.png");

    CardDataView* icon = IconOf(modal, 202);
    ASSERT_NE(icon, nullptr);
    icon->btnSelect.Get()->Done();
    // Gives the modal time to close before the stack is checked.
    Step(30);
    EXPECT_EQ(chosen, std::vector<int32_t>{202});
    EXPECT_TRUE(AppMgrs::modal()->currentModalCtrl().empty());

    // Closed otherwise: no call.
    auto again = CardSelectModalDisplayOption::Make([&chosen](int32_t id) { chosen.push_back(id); });
    // Press asserts that the opened modal is not null, so the result of Open can be passed
    // straight in.
    Press(BTN_TYPE::CANCEL, Open<CardSelectModalController>(again));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(CardSelectModalTest, SortAndFilterDoneStoresCancelRebuilds) {
    auto* modal = Open<CardSelectModalController>(CardSelectModalDisplayOption::Make([](int32_t) {}));
    ASSERT_NE(modal, nullptr);
    modal->OnClickSort();
    Step(30);
    CardSortFilterModalController* sort = TopSortModal();
    ASSERT_NE(sort, nullptr);
    ASSERT_EQ(sort->charaFilterToggleList.size(), 2u);  // displayed charas only
    EXPECT_TRUE(sort->cardSortToggles[4].Get()->isOn);  // CHARA_ID
    EXPECT_EQ(sort->charaFilterToggleList[0].Get()->txtName.Get()->text(), "春野 ひな");
    // Choose ★3 and ★4, sort by rarity; the list is not touched yet.
    sort->rarityFilterToggles[2].Get()->SetActiveToggle(true);
    sort->rarityFilterToggles[3].Get()->SetActiveToggle(true);
    sort->cardSortToggles[0].Get()->toggle.Get()->SetIsOn(true);
    sort->cardSortToggles[4].Get()->toggle.Get()->SetIsOn(false);  // turning off changes nothing
    // The shared state changes with the toggle, before DONE; the list and the stored choice follow
    // only when DONE is pressed.
    EXPECT_EQ(modal->sortFilterLogic->sortType(), CARD_SORT_TYPE::RARITY);
    WritePicture("card_sort_filter_modal.png");
    Press(BTN_TYPE::DONE, sort);
    // Rarity ascending: 102 and 301 have ★3, 103 has ★4.
    EXPECT_EQ(Shown(modal), (std::vector<int32_t>{102, 301, 103}));
    EXPECT_EQ(modal->txtSortName.Get()->text(), "レアリティ");
    EXPECT_EQ(AppKvsUser::instance().GetCardFilter(Place::DEFAULT, CARD_FILTER_TYPE::RARITY),
              (std::vector<int32_t>{3, 4}));

    // CANCEL (here through the curtain) throws the changes away: the next
    // opening shows the stored choice, the list stays.
    modal->OnClickSort();
    Step(30);
    sort = TopSortModal();
    ASSERT_NE(sort, nullptr);
    // Switches on every character toggle, which gives the cancel below something to throw away.
    sort->OnClickAllChara();
    EXPECT_TRUE(sort->isAllChara);
    EXPECT_TRUE(sort->charaFilterToggleList[1].Get()->isOn);
    Press(BTN_TYPE::CURTAIN, sort);
    EXPECT_EQ(Shown(modal), (std::vector<int32_t>{102, 301, 103}));
    // Cancel has to restore the shared state as well as close; otherwise the abandoned choice
    // would show up at the next opening.
    EXPECT_FALSE(*modal->sortFilterLogic->charaFilterDic().Find(1));
    EXPECT_TRUE(AppKvsUser::instance().GetCardFilter(Place::DEFAULT, CARD_FILTER_TYPE::CHARA_ID).empty());

    // The order button flips the order of the list on screen and stores it.
    modal->btnOrder.Get()->Done();
    // The whole list is reversed, including the two cards of equal rarity: 102, 301, 103 becomes
    // 103, 301, 102.
    EXPECT_EQ(Shown(modal), (std::vector<int32_t>{103, 301, 102}));
    EXPECT_EQ(AppKvsUser::instance().GetCardSortOrder(Place::DEFAULT), 2);
    EXPECT_EQ(modal->txtOrderName.Get()->text(), "▼ 降順");
}

TEST_F(CardSelectModalTest, NoCardsShowsTheNotice) {
    // Drops the cards that SetUp applied; it must come before Open, which builds the list.
    UserDataPack::Reset();
    auto* modal = Open<CardSelectModalController>(CardSelectModalDisplayOption::Make([](int32_t) {}));
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(modal->viewCardList.empty());
    EXPECT_TRUE(modal->txtAlert.Get()->object()->activeSelf());
    EXPECT_EQ(modal->txtAlert.Get()->text(), "条件に一致するフォトメモがありません。");
}

}  // namespace
