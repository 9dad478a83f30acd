// The exchange shop end to end: the running client opens the panel through
// the id factory against the stand-in's shops of the three types, and
// injected touches select shops, confirm exchanges and engrave a card. The
// listing, grey-out and holding rules run on the fixture's master.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/CardDataView.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppData.h"
#include "engine/ui/Text.h"
#include "events/exchange/ExchangeShop.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/modal/ReadableInk.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/EventOptions.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using ITEM_TYPE = DEFINE_APP::ITEM_TYPE;

std::vector<int32_t> ShopIds(const std::vector<ExchangeShopData>& shops) {
    std::vector<int32_t> ids;
    for (const ExchangeShopData& s : shops) ids.push_back(s.shopId);
    return ids;
}

std::vector<int32_t> LineIds(const ExchangeShopData& shop) {
    std::vector<int32_t> ids;
    for (const ExchangeItemData& l : shop.exchangeItemDataList) ids.push_back(l.exchangeId);
    return ids;
}

class ExchangeShopTest : public wired_test::RewardsScreenTest {
protected:
    // The shops are read from master tables the preparation page fetches
    // before the home screen: fetched here through a download set too.
    void SetUp() override {
        RewardsScreenTest::SetUp();
        ASSERT_TRUE(FetchMasters(
            {"m_exchange", "m_exchange_shop", "m_item_group", "m_item_group_info", "m_item_consume", "m_card"}));
    }
    // A modal title without its first-letter decoration.
    static std::string Plain(std::string text) {
        for (size_t open; (open = text.find('<')) != std::string::npos;) {
            const size_t close = text.find('>', open);
            if (close == std::string::npos) break;
            text.erase(open, close - open + 1);
        }
        return text;
    }
    ExchangeShopPanelController* Open(int32_t selectShopId = -1) {
        auto option = std::make_shared<ExchangeShopPanelDisplayOption>();
        option->selectShopId = selectShopId;
        AppMgrs::page()->Next(std::static_pointer_cast<PanelDisplayOption>(option));
        ExchangeShopPanelController* panel = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            panel = AppMgrs::page()->GetCurrentPanelCtrl<ExchangeShopPanelController>();
            return panel != nullptr && !AppMgrs::page()->isNavigating() && panel->baseStatus == BASE_STATUS::DID_APPEAR;
        }));
        WaitUntil([] { return !AppMgrs::access()->isAccessProcess(); });
        Frames(10);
        return panel;
    }
    static ExchangeItemDataView* Line(ExchangeShopPanelController* panel, int32_t exchangeId) {
        for (auto* row : panel->shopView.Get()->object()->GetComponentsInChildren<ExchangeItemDataView>())
            if (row->exchangeItemData && row->exchangeItemData->exchangeId == exchangeId) return row;
        return nullptr;
    }
    // "<sprite> <caption>" of a greyed-out line's reason as drawn; "" when
    // the line is not greyed out.
    static std::string ReasonShown(ExchangeItemDataView* line) {
        if (line == nullptr || !Shown(line->grayOutGroup)) return "";
        const Image* mark = line->imgGrayOutReason.Get();
        const Sprite* sprite = mark != nullptr && mark->enabled() ? mark->sprite().Peek() : nullptr;
        return (sprite ? sprite->name() : "<no mark>") + " " + Label(line->txtGrayOutReason);
    }
    static ExchangeShopDataView* Banner(ExchangeShopPanelController* panel, int32_t shopId) {
        for (auto* b : panel->listComponent.Get()->object()->GetComponentsInChildren<ExchangeShopDataView>())
            if (b->shopId == shopId) return b;
        return nullptr;
    }
    // The one-button result modal's title and message once it has opened.
    std::pair<std::string, std::string> ResultModal() {
        ModalController* top = nullptr;
        WaitUntil([&] {
            top = AppMgrs::modal()->topModal();
            return top != nullptr && dynamic_cast<ExchangeConfirmModalController*>(top) == nullptr &&
                   top->baseStatus == BASE_STATUS::DID_APPEAR && !AppMgrs::access()->isAccessProcess();
        });
        if (top == nullptr) return {};
        return {top->txtTitle.Get() ? Plain(top->txtTitle->text()) : "",
                top->txtMessage.Get() ? top->txtMessage->text() : ""};
    }
    // The lowest contrast of the top modal's message glyphs, as drawn,
    // against the dialog's plate; 0 when nothing is drawn.
    static float LeastMessageContrast() {
        ModalController* top = AppMgrs::modal()->topModal();
        if (top == nullptr || top->txtMessage.Get() == nullptr) return 0;
        SceneObject* window = top->object()->FindChild("Window");
        Text* text = top->txtMessage->object()->GetComponent<Text>();
        if (window == nullptr || text == nullptr || text->GetMesh().empty()) return 0;
        const Color plate = window->GetComponent<Image>()->color();
        float least = 21;
        for (const UIVertex& v : text->GetMesh())
            least = std::min(least, ReadableInk::ContrastRatio(Color::FromColor32(v.color), plate));
        return least;
    }
    void CloseTop() {
        ModalController* top = AppMgrs::modal()->topModal();
        ASSERT_NE(top, nullptr);
        Handle<ModalController> closing(top);
        top->HideModal();
        WaitUntil([&] { return !closing.IsAlive() || AppMgrs::modal()->topModal() != closing.Get(); });
        Frames(10);
    }
};

TEST_F(ExchangeShopTest, ListingOrdersShopsAndLinesAndLeavesOutClosedAndUnknownOnes) {
    // 4 is START_DASH: its server date decides; 5 opens in 2099; 99 and the
    // line 9999 are not in the master; "x" is not a shop id.
    AppDataPtr reply = MiniJsonData::Deserialize(std::string_view(
        R"({"1":{"close_date":"","data":{"1002":{"close_date":"","exchange_count":0},"1001":{"exchange_count":1}}},)"
        R"("2":{"close_date":"2026/01/01 00:00:00","data":{"2004":{},"2001":{},"2002":{},"2003":{},"9999":{}}},)"
        R"("3":{"close_date":"","data":{}},)"
        R"("4":{"close_date":"2026/02/28 00:00:00","data":{}},)"
        R"("5":{"close_date":"","data":{}},"99":{"data":{}},"x":{}})"));
    const DateTime now(2026, 3, 1, 12, 0, 0);
    std::vector<ExchangeShopData> shops = ExchangeShopRules::BuildShops(reply, now);
    // A NORMAL shop ignores its server date for listing.
    EXPECT_EQ(ShopIds(shops), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(LineIds(shops[0]), (std::vector<int32_t>{2001, 2003, 2002, 2004}));
    EXPECT_EQ(LineIds(shops[1]), (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(ShopIds(ExchangeShopRules::BuildShops(
                  MiniJsonData::Deserialize(std::string_view(R"({"4":{"close_date":"2026/03/02 00:00:00"}})")), now)),
              (std::vector<int32_t>{4}));
    EXPECT_TRUE(ExchangeShopRules::BuildShops(nullptr, now).empty());

    // The exec reply lacks 2002 and the whole shop 1: those lines close.
    ExchangeShopRules::RefreshLines(
        shops, MiniJsonData::Deserialize(std::string_view(
                   R"({"2":{"data":{"2001":{"close_date":"","exchange_count":2},"2003":{},"2004":{}}}})")));
    EXPECT_EQ(shops[0].exchangeItemDataList[0].exchangeCount, 2);
    EXPECT_EQ(shops[0].exchangeItemDataList[0].remainingCount(), 3);
    EXPECT_FALSE(shops[0].exchangeItemDataList[2].IsOpen(now));
    EXPECT_EQ(ExchangeShopRules::GrayOutReason(shops[0].exchangeItemDataList[2], false, now), "shop_item_deadline");
    for (const ExchangeItemData& l : shops[1].exchangeItemDataList) EXPECT_FALSE(l.IsOpen(now)) << l.exchangeId;
}

TEST_F(ExchangeShopTest, GreyOutRulesHoldingsAndCountersFollowTheTable) {
    const DateTime now(2026, 3, 1, 12, 0, 0);
    UserDataPack::instance().SetUserCardData(
        MiniJsonData::Deserialize(std::string_view(R"([{"card_id":10011001,"chara_id":1001}])")), true);
    struct Case {
        int32_t id;
        const char* close;
        int32_t done;
        bool serial;
        const char* reason;
    };
    const Case cases[] = {
        {2002, "", 7, false, ""},                                       // no limit: never full
        {2004, "", 3, false, "shop_item_max"},                          // 3 of 3 done
        {2004, "", 5, false, "shop_item_max"},                          // more done than the limit
        {2005, "", 0, false, "shop_item_deadline"},                     // opens in 2099
        {2001, "2026/03/01 11:59:59", 0, false, "shop_item_deadline"},  // the server closed it
        {2001, "2026/03/01 12:00:01", 0, false, ""},
        {3001, "", 0, true, ""},                    // the player owns 10011001
        {3002, "", 0, true, "shop_item_not_have"},  // and not 10011002
    };
    for (const Case& c : cases) {
        const ExchangeItemData line(c.id, c.close, c.done);
        EXPECT_EQ(ExchangeShopRules::GrayOutReason(line, c.serial, now), c.reason) << c.id << " " << c.close;
    }
    EXPECT_EQ(ExchangeItemData(2002, "", 0).remainingCount(), -1);
    EXPECT_FALSE(ExchangeItemData(12345, "", 0).mstExchangeData);

    UserParamData& param = UserDataPack::instance().param();
    param.setPaidCrystal(200);
    param.setFreePaidCrystal(300);
    param.setBonusPaidCrystal(0);
    EXPECT_EQ(ExchangeShopRules::HeldCount(ItemInfo(ITEM_TYPE::FREE_PAID_COIN, 0, 300)), 500);
    EXPECT_EQ(ExchangeShopRules::HeldCount(ItemInfo(ITEM_TYPE::PAID_COIN, 0, 500)), 200);
    // The currency family gives one paid and one free counter; an item once.
    const std::vector<ItemInfo> counters =
        ExchangeShopRules::NeedItemCounters({ExchangeItemData(1001, "", 0), ExchangeItemData(1002, "", 0),
                                             ExchangeItemData(2001, "", 0), ExchangeItemData(2002, "", 0)});
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters[0].item_type, ITEM_TYPE::PAID_COIN);
    EXPECT_EQ(counters[0].item_qty, 200);
    EXPECT_EQ(counters[1].item_type, ITEM_TYPE::FREE_PAID_COIN);
    EXPECT_EQ(counters[1].item_qty, 300);
    EXPECT_EQ(counters[2].item_id, 50);
    EXPECT_EQ(ExchangeShopRules::CostText(ExchangeItemData(2003, "", 0)), "交換メダル×500");
    EXPECT_EQ(ExchangeShopRules::RewardText(201), "レッスンノート×5");
    EXPECT_EQ(ExchangeShopRules::RewardText(206), "ぬいぐるみセット");  // the group's own title
}

TEST_F(ExchangeShopTest, ExchangesAShortCostAndAnEngravingByTouches) {
    ExchangeShopPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The START_DASH shop closed yesterday on the stand-in; 5 is not open.
    EXPECT_EQ(ShopIds(panel->exchangeShopDataList), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(panel->selectShopId, 2);
    ExchangeShopDataView* medals = Banner(panel, 2);
    ASSERT_NE(medals, nullptr);
    EXPECT_TRUE(Shown(medals->imgSelectFrame));
    EXPECT_NE(Label(medals->txtLimit).find("まで"), std::string::npos);
    EXPECT_EQ(Label(panel->shopView.Get()->txtShopTitle), "メダル交換所");
    ExchangeItemDataView* notes = Line(panel, 2001);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Label(notes->txtItemCount), "残り5回");
    EXPECT_EQ(Label(notes->txtPrice), "30");
    EXPECT_FALSE(Shown(notes->grayOutGroup));
    ExchangeItemDataView* full = Line(panel, 2005);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(Shown(full->grayOutGroup));
    EXPECT_FALSE(Shown(Line(panel, 2002)->objCountGroup));
    // Each banner shows its shop's picture; a card reward shows the card's
    // own icon, not an empty picture.
    for (int32_t shopId : {2, 1, 3}) {
        GameImageView* icon = Banner(panel, shopId)->iconImageView.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(RunUntil([&] { return icon->targetTexture.Get()->object()->activeInHierarchy(); })) << shopId;
        EXPECT_GT(icon->textureSize.x, 0) << shopId;
    }
    ItemInfoView* card = Line(panel, 2003)->itemInfoView.Get();
    auto* face = dynamic_cast<CardDataView*>(card->cardDataView.Get());
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->object()->activeInHierarchy());
    EXPECT_EQ(face->cardId(), 10011005);
    EXPECT_FALSE(card->externalItemImageView.Get()->object()->activeSelf());
    Picture("exchange-medals.png");

    Touch(notes->btnBuy.Get());
    auto* confirm = Top<ExchangeConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtModalTitle), "交換確認");
    EXPECT_EQ(Label(confirm->txtConfirm),
              "「<color=#FFFFFF>交換メダル×30</color>」を消費して\n「レッスンノート×5」に交換しますか？");
    EXPECT_EQ(Label(confirm->txtBeforeNum), "120");
    EXPECT_EQ(Label(confirm->txtAfterNum), "90");
    EXPECT_EQ(Label(confirm->txtDoneBtn), "交換");
    EXPECT_TRUE(Shown(confirm->objTwoBtn));
    Picture("exchange-confirm.png");
    const int32_t notesBefore = UserHoldings::GetUserItemCount(ITEM_TYPE::ITEM, 1);
    Touch(confirm->btnDone.Get());
    auto [title, message] = ResultModal();
    EXPECT_EQ(title, "交換結果");
    EXPECT_EQ(message, "「<color=#FFFFFF>レッスンノート×5</color>」と\n「交換メダル×30」を交換しました。");
    // The name is marked white for a dark plate; on the result dialog's
    // plate it must still be read.
    EXPECT_GE(LeastMessageContrast(), ReadableInk::kMinContrast);
    EXPECT_EQ(UserHoldings::GetUserItemCount(ITEM_TYPE::ITEM, 50), 90);
    EXPECT_EQ(UserHoldings::GetUserItemCount(ITEM_TYPE::ITEM, 1), notesBefore + 5);
    CloseTop();
    EXPECT_EQ(Label(Line(panel, 2001)->txtItemCount), "残り4回");

    // 500 medals are more than the 90 left: one button, nothing sent.
    Touch(Line(panel, 2003)->btnBuy.Get());
    confirm = Top<ExchangeConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtCaution), "交換メダルが不足しています。");
    EXPECT_FALSE(Shown(confirm->objTwoBtn));
    EXPECT_TRUE(Shown(confirm->objOneBtn));
    EXPECT_EQ(Label(confirm->txtAfterNum), "-410");
    CloseTop();

    // The engraving shop: the pen is the cost and the card must be owned.
    Touch(Banner(panel, 3)->btnSelect.Get());
    EXPECT_EQ(panel->selectShopId, 3);
    EXPECT_FALSE(Shown(Banner(panel, 2)->imgSelectFrame));
    EXPECT_TRUE(Shown(Line(panel, 3002)->grayOutGroup));
    EXPECT_EQ(Line(panel, 3002)->grayOutReasonSprite, "shop_item_not_have");
    EXPECT_EQ(ReasonShown(Line(panel, 3002)), "shop_item_not_have 未所持");
    EXPECT_EQ(ReasonShown(Line(panel, 3001)), "");
    Touch(Line(panel, 3001)->btnBuy.Get());
    confirm = Top<ExchangeConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtModalTitle), "刻印確認");
    EXPECT_EQ(Label(confirm->txtDoneBtn), "刻印");
    Touch(confirm->btnDone.Get());
    std::tie(title, message) = ResultModal();
    EXPECT_EQ(title, "刻印結果");
    EXPECT_EQ(message, "刻印しました。");
    EXPECT_EQ(UserHoldings::GetUserItemCount(ITEM_TYPE::ITEM, 51), 0);
    CloseTop();
    EXPECT_EQ(Line(panel, 3001)->grayOutReasonSprite, "shop_item_max");
    EXPECT_EQ(ReasonShown(Line(panel, 3001)), "shop_item_max 交換上限");
    Picture("exchange-grey-out.png");
}

TEST_F(ExchangeShopTest, ACurrencyCostShortOffersThePaidShopAndAPreselectedShopOpensFirst) {
    ExchangeShopPanelController* panel = Open(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->selectShopId, 1);
    EXPECT_TRUE(Shown(Banner(panel, 1)->imgSelectFrame));
    EXPECT_FALSE(Shown(Banner(panel, 2)->imgSelectFrame));
    // 100 paid held against 500: "購入" leads to the paid shop.
    Touch(Line(panel, 1002)->btnBuy.Get());
    auto* confirm = Top<ExchangeConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtDoneBtn), "購入");
    EXPECT_EQ(Label(confirm->txtCaution), "星環石(有償)が不足しています。購入しますか？");
    EXPECT_TRUE(Shown(confirm->objTwoBtn));
    EXPECT_TRUE(Shown(confirm->objPaidCoinText));
    // The free-first currency cost is enough with 350 held: the caution says so.
    CloseTop();
    Touch(Line(panel, 1001)->btnBuy.Get());
    confirm = Top<ExchangeConfirmModalController>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Label(confirm->txtBeforeNum), "350");
    EXPECT_EQ(Label(confirm->txtCaution), "無償星環石から先に消費されます。");
    EXPECT_FALSE(Shown(confirm->objPaidCoinText));
    Picture("exchange-crystal-confirm.png");
}

}  // namespace
