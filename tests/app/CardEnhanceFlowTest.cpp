// The card enhancement end to end: the running client opens the panel on the
// card page against the stand-in, picks items with the row buttons, confirms,
// and sends "card/enhance"; the answer opens the result with the card before
// and after, and the panel beneath redraws from the new card, items and
// coins.

#include <gtest/gtest.h>

#include "cards/CardEnhancePanel.h"
#include "cards/CardEnhanceResult.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardExpMeterDataView.h"
#include "engine/ui/Text.h"
#include "cards/CardTopPanels.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/options/CardOptions.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class CardEnhanceFlowTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        FetchGameData("user_chara,user_card,user_item,user_deck");
    }
    CardEnhancePanelController* OpenPanel(int32_t cardId) {
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::CARD, std::nullopt), false);
        auto* top = ShownPanel<CardTopPanelController>(DEFINE_APP::PANEL_ID::CARD_TOP);
        EXPECT_NE(top, nullptr);
        if (top == nullptr) return nullptr;
        CardPanels::Open(top, std::make_shared<CardEnhancePanelDisplayOption>(cardId));
        auto* panel = ShownPanel<CardEnhancePanelController>(DEFINE_APP::PANEL_ID::CARD_ENHANCE);
        EXPECT_NE(panel, nullptr);
        Frames(10);
        return panel;
    }
    static bool On(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->GetEnabled(); }
    static int32_t Held(int32_t itemId) {
        const auto& items = UserDataPack::instance().userItemDic();
        auto it = items.find(itemId);
        return it == items.end() ? 0 : it->second->item_qty;
    }
    static EnhanceItemDataView* RowOf(CardEnhancePanelController* panel, int32_t itemId) {
        for (const auto& h : panel->itemDataViewList)
            if (EnhanceItemDataView* r = h.Get(); r && r->itemInfo && r->itemInfo->item_id == itemId) return r;
        return nullptr;
    }
};

TEST_F(CardEnhanceFlowTest, TheAnswerOpensTheResultAndRedrawsThePanel) {
    constexpr int32_t kCard = 10011001;  // level 5 of 40
    CardEnhancePanelController* panel = OpenPanel(kCard);
    ASSERT_NE(panel, nullptr);
    const auto before = UserDataPack::instance().card().at(kCard);
    const int32_t coins = UserDataPack::instance().param().money();
    const int32_t held = Held(10);
    EnhanceItemDataView* row = RowOf(panel, 10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->addExp, 75);  // the card's attribute is one item 10 favours
    EXPECT_FALSE(On(panel->btnEnhanceExec));
    for (int i = 0; i < 4; ++i) Touch(row->btnPlus.Get());
    ASSERT_EQ(row->nowCount, 4);
    ASSERT_TRUE(On(panel->btnEnhanceExec));
    Picture("card-enhance-chosen.png");

    Touch(panel->btnEnhanceExec.Get());
    ModalController* ask = Top<ModalController>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(TopMessage(), "選択したアイテムを消費して強化します。\nよろしいですか？");
    Touch(ask->BtnCompTable.at(BTN_TYPE::DONE).front().Get());

    auto* result = Top<CardEnhanceResultModalController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->beforeData && result->afterData);
    EXPECT_EQ(result->beforeData->card_id(), kCard);
    EXPECT_EQ(result->beforeData->lv(), 5);  // the record held before the answer
    EXPECT_EQ(result->afterData, UserDataPack::instance().card().at(kCard));
    EXPECT_NE(result->afterData, before);
    EXPECT_GE(result->afterData->exp(), before->exp() + 4 * 75);
    EXPECT_GT(result->afterData->lv(), 5);
    // Levels gained raise the stats; none falls.
    EXPECT_GT(result->afterData->hp(), before->hp());
    EXPECT_GE(result->afterData->atk(), before->atk());
    EXPECT_GE(result->afterData->def(), before->def());
    EXPECT_GE(result->afterData->spd(), before->spd());
    EXPECT_GE(result->successType, 1);
    EXPECT_LE(result->successType, 3);
    Picture("card-enhance-result.png");

    // The panel beneath shows the new card, what is left of the items and
    // the coins, and starts over with nothing chosen.
    EXPECT_EQ(Held(10), held - 4);
    EXPECT_EQ(UserDataPack::instance().param().money(), coins - 4 * 5 * 10);  // items x level x base coin
    EXPECT_EQ(panel->userCardData, result->afterData);
    EXPECT_EQ(panel->maxCoin, coins - 200);
    EnhanceItemDataView* redrawn = RowOf(panel, 10);
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->nowCount, 0);
    EXPECT_EQ(redrawn->maxCount, held - 4);
    EXPECT_FALSE(On(panel->btnEnhanceExec));
    EXPECT_EQ(Label(panel->txtNowCoin),
              ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::GAME_COIN, coins - 200, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY));

    // Below the cap the player stays on the panel once the result closes.
    ASSERT_TRUE(RunUntil([&] { return result->isReleased; }, 1200));
    // The meter runs on to the new level, where the risen stats show.
    const std::string risen = std::to_string(result->afterData->hp());
    EXPECT_TRUE(RunUntil([&] { return Label(result->hp.Get()->txtAfterValue) == risen; }, 600));
    Frames(60);
    Picture("card-enhance-result-end.png");  // the risen stats
    Touch(result->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get());
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr && !AppMgrs::page()->isNavigating(); }));
    EXPECT_EQ(AppMgrs::page()->currentPanelId(), DEFINE_APP::PANEL_ID::CARD_ENHANCE);
    Picture("card-enhance-after.png");
}

}  // namespace
