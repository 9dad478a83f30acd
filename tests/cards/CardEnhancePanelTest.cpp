// The enhancement panel's rows and preview: experience by attribute, the 999
// cap, the level cap switching plus and max off, the coin check and the two
// choices over real rows.

#include <gtest/gtest.h>

#include "cards/CardEnhancePanel.h"
#include "cards/CardExpMeterDataView.h"
#include "frame/modal/ReadableInk.h"
#include "frame/options/CardOptions.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class CardEnhancePanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        WriteTable("m_config", R"({"list":[
            {"config_key":"CARD_ENHANCE_BASE_GAME_COIN","config_value":"100","custom_value":"","open_at":"","closed_at":""}]})");
        // 40 favours attribute 1 (card 101's); 41 favours none.
        WriteTable("m_item_consume", R"({"list":[
            {"item_consume_id":40,"item_category":7,"name":"写真集","effect_value":100,"special_ids":"3, 1","special_effect_value":150},
            {"item_consume_id":41,"item_category":7,"name":"切り抜き","effect_value":30,"special_ids":"","special_effect_value":99},
            {"item_consume_id":42,"item_category":1,"name":"ノート","effect_value":500}]})");
        Apply(R"({"user_table_data":{"user_item":[{"item_id":41,"item_qty":1500},{"item_id":40,"item_qty":3},
            {"item_id":42,"item_qty":9}]}})");
        pack().param().setViewMoney(10000);
        CardEnhancePanelController::RegisterTemplate(engine.templates());
        panel = Make<CardEnhancePanelController>("Prefabs/Pages/Card/CardEnhancePanel");
        ASSERT_NE(panel, nullptr);
        panel->prefabDispOpt = std::make_shared<CardEnhancePanelDisplayOption>(101);
        panel->cardId = 101;  // card 101: level 2 of 4, 180 experience, 270 to the cap
        panel->Redraw();
        rows = {};
        for (const auto& h : panel->itemDataViewList) rows.push_back(h.Get());
        ASSERT_EQ(rows.size(), 2u);  // item 42 is no enhancement item
    }
    static bool On(const Handle<ButtonComponent>& b) { return b.Get() && b.Get()->GetEnabled(); }
    CardEnhancePanelController* panel = nullptr;
    std::vector<EnhanceItemDataView*> rows;  // automatic-choice order: highest experience first
};

TEST_F(CardEnhancePanelTest, RowsAddByAttributeAndStopAt999) {
    EXPECT_EQ(rows[0]->itemInfo->item_id, 40);
    EXPECT_EQ(rows[0]->addExp, 150);  // special: the card's attribute is listed
    EXPECT_EQ(rows[1]->addExp, 30);   // empty special_ids: the plain value
    EXPECT_EQ(rows[1]->maxCount, 999);
    EXPECT_LT(rows[0]->object()->rect()->anchoredPosition().y, 1);  // on screen by item id: 40 first
    EXPECT_GT(rows[0]->object()->rect()->anchoredPosition().y, rows[1]->object()->rect()->anchoredPosition().y);
    rows[1]->SetValue(2000);
    EXPECT_EQ(rows[1]->nowCount, 999);
    EXPECT_FALSE(On(panel->btnEnhanceExec));  // 999 x 2 x 100 coins is more than 10,000
    EXPECT_TRUE(panel->txtCostAlert.Get()->object()->activeSelf());
    EXPECT_TRUE(On(panel->btnReset));
}

TEST_F(CardEnhancePanelTest, ReachingTheCapSwitchesEveryPlusOff) {
    rows[0]->OnPlus();
    EXPECT_TRUE(On(rows[1]->btnPlus));
    rows[0]->OnPlus();  // 300 of the 270 needed
    EXPECT_EQ(panel->addTotalExp, 300);
    for (EnhanceItemDataView* r : rows) {
        EXPECT_FALSE(On(r->btnPlus)) << r->itemInfo->item_id;
        EXPECT_FALSE(On(r->btnMax)) << r->itemInfo->item_id;
    }
    EXPECT_TRUE(On(rows[0]->btnMinus));
    EXPECT_EQ(TextOf(panel->txtConsumedCoin), "9,600");  // 2 items x level 2 x 100
    // Spent coins turn the count red; it still reads on its plate.
    Text* left = panel->txtConsumedCoin.Get();
    const Color plate = left->object()->parent()->FindChild("CoinPlate")->GetComponent<Image>()->color();
    EXPECT_GE(ReadableInk::ContrastRatio(left->color(), plate), 3.0f);
    EXPECT_TRUE(On(panel->btnEnhanceExec));
    // The other rows reach the need already: max sets this one to 0.
    panel->OnClickMaxBtn(rows[1]);
    EXPECT_EQ(rows[1]->nowCount, 0);
    EXPECT_FALSE(On(rows[1]->btnMinus));
    WritePicture("card_enhance_panel.png");
}

TEST_F(CardEnhancePanelTest, ChoicesFillTheNeedWithinTheCoins) {
    panel->OnClickMaxBtn(rows[1]);
    EXPECT_EQ(rows[1]->nowCount, 9);  // 9 x 30 = 270
    panel->OnClickAuto();
    EXPECT_EQ(rows[0]->nowCount, 2);  // 300 from the best row
    EXPECT_EQ(rows[1]->nowCount, 0);
    pack().param().setViewMoney(200);  // one item's worth
    panel->Redraw();
    rows = {panel->itemDataViewList[0].Get(), panel->itemDataViewList[1].Get()};
    panel->OnClickAuto();
    EXPECT_EQ(rows[0]->nowCount + rows[1]->nowCount, 1);
    panel->OnClickReset();
    EXPECT_EQ(rows[0]->nowCount, 0);
    EXPECT_FALSE(On(panel->btnEnhanceExec));
}

}  // namespace
