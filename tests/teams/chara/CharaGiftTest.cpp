// The gift modal over chara 1 (rank 1 with 30 trust, top rank 5 at 1000):
// the rows offered, favourites, the plus stop at the amount held, the max
// count, the top rank switching every plus off, and reading the answer.

#include "teams/chara/CharaGift.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "teams/CharaTrustMeterDataView.h"
#include "tests/cards/CardModalFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Opens the gift modal on a small item table and drives its rows the way a player would, checking
// counts, trust totals and which buttons are enabled. SetUp writes the item master and the held
// amounts before a modal opens, because the rows come from both. Each change to one row also
// affects the others, since they share a single total towards the top rank. The two plain tests
// call the modal's static helpers directly and need no fixture.
class CharaGiftTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        // 50 favours chara 1, 52 favours chara 2 only and gives others
        // nothing, 53 is no gift.
        WriteTable("m_item_consume", R"({"list":[
            {"item_consume_id":50,"item_category":2,"name":"花束","effect_value":10,"special_ids":"3, 1","special_effect_value":40},
            {"item_consume_id":51,"item_category":2,"name":"お菓子","effect_value":100,"special_ids":"","special_effect_value":0},
            {"item_consume_id":52,"item_category":2,"name":"手紙","effect_value":0,"special_ids":"2","special_effect_value":30},
            {"item_consume_id":53,"item_category":7,"name":"写真集","effect_value":500}]})");
        Held(R"([{"item_id":50,"item_qty":5},{"item_id":51,"item_qty":20},{"item_id":52,"item_qty":3},
                 {"item_id":53,"item_qty":9}])");
        CharaGiftModalController::RegisterTemplate(engine_->templates());
    }
    // Replaces the whole list of held items: rows missing from the new list are gone, which lets a
    // later test empty the modal with a second call.
    static void Held(const std::string& rows) {
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data":{"user_item":)" + rows + "}}"), {},
                                             need);
    }
    CharaGiftModalController* Show(int32_t charaId) {
        return Open<CharaGiftModalController>(CharaGiftModalDisplayOption::Make(charaId, nullptr));
    }
    static TrustGiftItemDataView* Row(CharaGiftModalController* m, int32_t itemId) {
        // Finds a row by item id, so the tests do not depend on the order of the list. Returns
        // null when the item is not offered.
        for (const auto& h : m->trustGiftdataViewList)
            if (h.Get() && h.Get()->itemInfo->item_id == itemId) return h.Get();
        return nullptr;
    }
    static bool On(const Handle<ButtonComponent>& b) { return b.Get()->GetEnabled(); }
};

TEST(CharaGiftMaxTest, SmallestCountReachingTheTopWithinHeld) {
    struct Case {
        int64_t need, others;
        int32_t addExp, held, want;
    } cases[] = {
        {970, 0, 100, 20, 10},    // 9.7 rounds up
        {970, 0, 40, 5, 5},       // all held do not reach it
        {970, 900, 40, 5, 2},     // the rest of the way
        {970, 1000, 100, 20, 0},  // the others reach it already
        {0, 0, 100, 20, 0},       // at the top
        {970, 0, 0, 5, 0},        // no trust per item
    };
    // The count is (need - others) / addExp rounded up, then capped at held. With 970 needed, 900
    // from the others and 40 per item, 70 is left, 1.75 items, so 2.
    for (const Case& c : cases)
        EXPECT_EQ(CharaGiftModalController::MaxCount(c.need, c.others, c.addExp, c.held), c.want)
            << c.need << " " << c.others << " " << c.addExp << " " << c.held;
}

TEST(CharaGiftAnswerTest, LastTrustEntryWins) {
    // Both entries are valid, and the result carries the id and values of chara 2, the later one.
    const auto two = CharaGiftModalController::ReadAnswer(user_test::Json(R"({"action":{"result":{"chara_trust":{
        "1":{"before_trust_rank":1,"after_trust_rank":2,"rankup_flg":1},"2":{"after_trust_exp":7}}}}})"));
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->charaId, 2);
    EXPECT_EQ(two->afterTrustExp, 7);
    // No value comes back when chara_trust, the result or the action is missing, nor for an entry
    // under the key "x", which is not a chara id.
    for (const char* none :
         {R"({"action":{"result":{}}})", R"({"action":{}})", "{}", R"({"action":{"result":{"chara_trust":{"x":{}}}}})"})
        EXPECT_FALSE(CharaGiftModalController::ReadAnswer(user_test::Json(none)).has_value()) << none;
}

TEST_F(CharaGiftTest, RowsFavouritesAndCounts) {
    CharaGiftModalController* gift = Show(1);
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->trustGiftdataViewList.size(), 2u);  // 52 gives chara 1 nothing, 53 is no gift
    TrustGiftItemDataView* flowers = Row(gift, 50);
    TrustGiftItemDataView* sweets = Row(gift, 51);
    ASSERT_TRUE(flowers && sweets);
    EXPECT_TRUE(flowers->isFavoriteItem);
    EXPECT_TRUE(flowers->objFavoriteIcon.Get()->activeSelf());
    // The special value 40 replaces the ordinary 10, because chara 1 is in "3, 1". The space after
    // the comma must not stop the match.
    EXPECT_EQ(flowers->addExp, 40);
    EXPECT_FALSE(sweets->isFavoriteItem);
    EXPECT_EQ(sweets->addExp, 100);
    EXPECT_FALSE(gift->txtAlert.Get()->object()->activeSelf());
    EXPECT_FALSE(On(gift->btnPresent));
    EXPECT_FALSE(On(flowers->btnMinus));

    for (int i = 0; i < 7; ++i) flowers->OnPlus();  // stops at the 5 held
    EXPECT_EQ(flowers->nowCount, 5);
    EXPECT_EQ(flowers->txtNum.Get()->text(), "5");
    EXPECT_FALSE(On(flowers->btnPlus));
    EXPECT_FALSE(On(flowers->btnMax));
    EXPECT_TRUE(On(flowers->btnReset));
    // Five flowers at 40 each make 200.
    EXPECT_EQ(gift->addTotalExp, 200);
    EXPECT_TRUE(On(gift->btnPresent));

    gift->OnClickMaxBtn(sweets);  // (970 - 200) / 100 rounds up to 8
    EXPECT_EQ(sweets->nowCount, 8);
    // Eight sweets add 800 to the flowers' 200. The total may pass the 970 needed, since only
    // whole items can be given.
    EXPECT_EQ(gift->addTotalExp, 1000);
    EXPECT_EQ(gift->trustMeter.Get()->txtRankValue.Get()->text(), "5");
    EXPECT_FALSE(On(sweets->btnPlus));  // the top is reached: every plus off
    EXPECT_FALSE(On(sweets->btnMax));

    // Ten sweets give 1000 on their own, more than the 970 needed, so nothing is left for the
    // flowers to add.
    sweets->SetValue(10);
    // Max sets the count afresh instead of only raising it, so the flowers drop from 5 to 0.
    gift->OnClickMaxBtn(flowers);  // the others reach the top alone
    EXPECT_EQ(flowers->nowCount, 0);
    EXPECT_FALSE(On(flowers->btnMinus));
    EXPECT_FALSE(On(flowers->btnReset));
    sweets->OnMinus();
    sweets->OnMinus();
    // Minus must keep working at the top rank, or the player could not back out. Seven sweets are
    // left, and the flowers' plus comes back on although that row was not touched.
    sweets->OnMinus();  // 700 + 30: below the top again
    EXPECT_TRUE(On(flowers->btnPlus));
    gift->OnClickResetBtn(sweets);
    EXPECT_EQ(gift->addTotalExp, 0);
    EXPECT_FALSE(On(gift->btnPresent));
}

TEST_F(CharaGiftTest, FavouriteOfAnotherCharaAndNothingHeld) {
    CharaGiftModalController* forTwo = Show(2);
    ASSERT_NE(forTwo, nullptr);
    // Chara 2 also gets the letter, item 52, as it is a favourite there. Item 53 stays out because
    // of its category.
    ASSERT_EQ(forTwo->trustGiftdataViewList.size(), 3u);
    EXPECT_EQ(Row(forTwo, 50)->addExp, 10);
    EXPECT_FALSE(Row(forTwo, 50)->isFavoriteItem);
    EXPECT_EQ(Row(forTwo, 52)->addExp, 30);
    forTwo->HideModal();
    // Gives the first modal time to close before the next one is opened.
    Step(60);

    // A gift held zero times is not offered, and item 53 is held but is no gift, so no row
    // remains.
    Held(R"([{"item_id":53,"item_qty":9},{"item_id":50,"item_qty":0}])");
    CharaGiftModalController* none = Show(1);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->trustGiftdataViewList.empty());
    EXPECT_TRUE(none->txtAlert.Get()->object()->activeSelf());
    EXPECT_EQ(none->txtAlert.Get()->text(), "使用できるアイテムを所持していません。");
    EXPECT_FALSE(On(none->btnPresent));
}

TEST_F(CharaGiftTest, TopRankOpensWithEveryPlusOff) {
    std::vector<std::string> need;
    UserDataPack::instance().ApplyCommon(
        user_test::Json(
            R"({"user_table_data_update":{"user_chara":[{"chara_id":1,"trust_rank":5,"trust_exp":1000}]}})"),
        {}, need);
    CharaGiftModalController* gift = Show(1);
    ASSERT_NE(gift, nullptr);
    for (const auto& h : gift->trustGiftdataViewList) {
        // Nothing is left to reach, so plus and max are off even though the items are held.
        EXPECT_FALSE(On(h.Get()->btnPlus));
        EXPECT_FALSE(On(h.Get()->btnMax));
    }
}

}  // namespace
