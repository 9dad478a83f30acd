// One row of the shop list, drawn from its template: what it shows for each
// kind of product on the application clock, and that a row the list reuses
// for another product keeps nothing of the one before.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gacha/shop/ShopScreens.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/NetServices.h"
#include "net/image/ImageAccess.h"
#include "tests/model/master/MasterTestSupport.h"
#include "ui/basic/ButtonComponent.h"

namespace {

class ShopRowTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        // A picture request reads the environment table, which installs its
        // own file switches on first use: let it do so now, then read the
        // tables in the clear again.
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        SetNow("2026/03/18 12:00:00");
        WriteTable("m_shop", R"({"list": [
            {"shop_id": 1, "price": 12000, "paid_qty": 6500, "product_id": "p.plain", "name": "星環石", "purchase_limit": 3},
            {"shop_id": 2, "price": 980, "paid_qty": 300, "product_id": "p.pass", "name": "パスポート"},
            {"shop_id": 3, "price": 2400, "product_id": "p.camp", "name": "限定", "is_campaign": 1,
             "image_url": "shop/camp.png", "end_date": "2026/03/18 12:00:30"},
            {"shop_id": 4, "price": 100, "product_id": "p.bare", "name": "単品", "is_campaign": 1, "image_url": "../x.png"},
            {"shop_id": 5, "price": 100, "product_id": "p.timed", "name": "期限付き"}]})");
        WriteTable("m_shop_bonus", R"({"list": [
            {"shop_bonus_id": 1, "product_id": "p.plain", "bonus_type": 0, "item_group_id": 0},
            {"shop_bonus_id": 2, "product_id": "p.pass", "bonus_type": 2, "item_group_id": 7},
            {"shop_bonus_id": 3, "product_id": "p.camp", "bonus_type": 1, "item_group_id": 7},
            {"shop_bonus_id": 5, "product_id": "p.timed", "bonus_type": 1, "item_group_id": 0}]})");
        WriteTable("m_item_group_info",
                   R"({"list": [{"item_group_id": 7, "view_type": 2, "image_path": "shop/pass.png"}]})");
        ShopScreens::RegisterTemplates(engine.templates());
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) {
            pictures.push_back(a->fileName);
        };
        row = engine.templates().Instantiate<ShopItemDataView>(ShopItemDataView::kPath);
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override {
        NetServices::Get().imageQueue = nullptr;
        MstTableTest::TearDown();
    }
    void Fill(int32_t shopId, int32_t count = 0, const std::string& expire = "") {
        row->Init(shopId, {shopId, count, expire}, [this] { ++bought; });
    }
    static bool Shown(const Handle<Text>& t) { return t.Get() && t->object()->activeSelf(); }
    std::string Button() const { return row->txtButton->text(); }

    Engine engine;
    ShopItemDataView* row = nullptr;
    std::vector<std::string> pictures;
    int bought = 0;
};

TEST_F(ShopRowTest, PassportStatesAndAReusedRow) {
    const struct {
        const char* expire;
        const char* button;
        bool enabled;
    } cases[] = {
        {"2026/03/18 22:00:00", "翌5:00から購入可能", false},  // 10 hours ahead
        {"2026/03/21 12:00:00", "あと3日", false},
        {"2026/03/18 11:00:00", "購入", true},  // passed
    };
    for (const auto& c : cases) {
        Fill(2, 0, c.expire);
        EXPECT_EQ(Button(), c.button) << c.expire;
        EXPECT_EQ(row->btnBuy->GetEnabled(), c.enabled) << c.expire;
        row->OnClickBuy();
    }
    EXPECT_EQ(bought, 1) << "only the passed passport buys";
    EXPECT_EQ(pictures.back(), "image/shop/pass.png") << "the group's picture";

    // The same row after a campaign and a running passport, reused for a plain
    // product: enabled, no time label.
    Fill(3);
    ASSERT_TRUE(Shown(row->txtDay));
    Fill(2, 0, "2026/03/18 22:00:00");
    Fill(1, 3);
    EXPECT_EQ(Button(), "購入");
    EXPECT_TRUE(row->btnBuy->GetEnabled());
    EXPECT_FALSE(Shown(row->txtDay));
    EXPECT_FALSE(Shown(row->txtItemCount)) << "limit 3, bought 3";
    EXPECT_EQ(row->txtPrice->text(), "¥12,000 ");
    row->OnClickBuy();
    EXPECT_EQ(bought, 2) << "a used-up count still buys; the server decides";
    Fill(1, 1);
    EXPECT_EQ(row->txtItemCount->text(), "残り2回");
}

TEST_F(ShopRowTest, CampaignPicturesTimesAndRowsWithoutTheirBonus) {
    Fill(3);
    EXPECT_EQ(pictures.back(), "image/shop/camp.png") << "a campaign shows its own picture";
    EXPECT_TRUE(Shown(row->txtDay));
    EXPECT_EQ(row->txtDay->text(), "") << "30 seconds left read nothing";

    // A bonus of type 1 runs until the entry's expire date.
    Fill(5, 0, "2026/03/18 13:59:30");
    EXPECT_TRUE(Shown(row->txtDay));
    EXPECT_EQ(row->txtDay->text(), "あと1時間");
    Fill(5);
    EXPECT_FALSE(Shown(row->txtDay)) << "no expire date: no time";

    // A stored name that climbs out, and a product without its bonus row:
    // no picture is asked for, and the row still sells.
    const size_t asked = pictures.size();
    Fill(4);
    EXPECT_EQ(pictures.size(), asked);
    EXPECT_FALSE(Shown(row->txtDay));
    EXPECT_EQ(Button(), "購入");
}

}  // namespace
