/*
 * Runs the exchange screen from the shop list to the finished exchange. The panel requests
 * "exchange/list", keeps the open shops built from the reply and shows them as banners beside a
 * pane for the selected one. A tap on a line opens a confirmation holding a copy of that line; its
 * callback leads back to the panel, which sends "exchange/exec", updates the same shop records
 * from the reply and draws the pane again. Dates, counts and gray-out reasons are worked out in
 * ExchangeShopRules and the records, apart from the views. Callbacks that need a view or panel
 * hold it by Handle, so a late reply finds null instead of a destroyed object.
 */
#include "events/exchange/ExchangeShop.h"

#include <algorithm>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardDetailPanel.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefineMessage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventViewKit.h"
#include "events/EventsApi.h"
#include "events/items/ItemList.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/EventOptions.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "net/atlas/SpriteCellTable.h"
#include "net/image/GameImageView.h"
#include "net/badge/BadgeManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace MSG = DEFINE_MESSAGE::EXCHANGE;
using ITEM_TYPE = DEFINE_APP::ITEM_TYPE;
using SHOP_TYPE = DEFINE_APP::EXCHANGE_SHOP::SHOP_TYPE;
using EventViewKit::SetActive;
using EventViewKit::SetText;

namespace {

// Seconds are cut off, so a close at 23:59:59 reads 23:59.
constexpr std::string_view kDateShown = "yyyy/MM/dd HH:mm";

// Empty and unreadable text both give the fallback. Callers pass MinValue for an opening date and
// MaxValue for a closing one, so a date that cannot be read does not shut a line.
DateTime ParsedOr(const std::string& text, DateTime fallback) {
    if (text.empty()) return fallback;
    return DateTime::TryParse(text).value_or(fallback);
}

// Text that does not parse is shown as it came.
std::string Shown(const std::string& dateText) {
    std::optional<DateTime> d = DateTime::TryParse(dateText);
    return d ? d->ToString(kDateShown) : dateText;
}

std::optional<int32_t> IdOf(const std::string& key) {
    try {
        size_t used = 0;
        const int32_t id = std::stoi(key, &used);
        // stoi stops at the first character that is no digit: "12a" gives 12 with used = 2 of 3
        // characters, and is refused here. A key with no number, or one too large for an int,
        // throws and ends as nullopt as well.
        if (used == key.size()) return id;
    } catch (const std::exception&) {}
    return std::nullopt;
}

// A value without a text form reads as "", which the date checks take as no date set.
std::string TextAt(const AppDataPtr& map, const char* key) {
    AppDataPtr v = EventsApi::Member(map, key);
    return AppData::ToString(v).value_or("");
}

// The cost types that NeedItemCounters folds into one pair of counters.
bool IsPaidFamily(ITEM_TYPE t) {
    return t == ITEM_TYPE::CRYSTAL || t == ITEM_TYPE::PAID_COIN || t == ITEM_TYPE::FREE_PAID_COIN ||
           t == ITEM_TYPE::BONUS_PAID_COIN;
}

std::string ItemName(const ItemInfo& item) { return ITEM::GetItemName(item.item_type, item.item_id).value_or(""); }

// The result points into `holder`, so the caller must keep that vector alive and unchanged while
// using it. An empty group gives null.
const ItemInfo* FirstGroupEntry(int32_t itemGroupId, std::vector<ItemInfo>& holder) {
    holder = ItemGroupDetailModalController::GroupEntries(itemGroupId);
    return holder.empty() ? nullptr : &holder.front();
}

// The earliest representable date as text: a line the exec reply no longer
// lists shows as closed.
const std::string& EarliestText() {
    static const std::string text = DateTime::MinValue.ToString("yyyy/MM/dd HH:mm:ss");
    return text;
}

}  // namespace

// ---- records ----

ExchangeItemData::ExchangeItemData(int32_t id, std::string closeDateText, int32_t done)
    : exchangeId(id), exchangeCount(done), close_date(std::move(closeDateText)) {
    auto table = ShopMasterTables::instance().exchange();
    // Find's result points to the table's own entry, so `table` has to stay in scope until the row
    // is copied. An unknown id leaves mstExchangeData null, and BuildShops drops such a line.
    const std::shared_ptr<MstExchangeData>* row = table ? table->Find(id) : nullptr;
    if (row && *row) mstExchangeData = *row;
    else AppDebug::LogWarning("ExchangeItemData:NotFound exchangeId " + std::to_string(id), AppDebug::LogType::Develop);
}

// Returns -1 for "no limit", which also covers a line without its master row. With a limit of 5, 3
// done leaves 2 and 7 done leaves 0.
int32_t ExchangeItemData::remainingCount() const {
    if (!mstExchangeData || mstExchangeData->exchange_limit_count <= 0) return -1;
    // More done than the limit (a limit lowered on the server) is none left,
    // not the "no limit" mark.
    return std::max(0, mstExchangeData->exchange_limit_count - exchangeCount);
}

DateTime ExchangeItemData::closeDate() const { return ParsedOr(close_date, DateTime::MaxValue); }

bool ExchangeItemData::IsOpen(DateTime now) const {
    if (!mstExchangeData || !mstExchangeData->isOpen()) return false;
    // The closing instant itself is already closed. The date comes from the server's reply and is
    // checked on top of the master row's own isOpen.
    return close_date.empty() || now < closeDate();
}

bool ExchangeItemData::IsCanExchange(DateTime now) const {
    if (!IsOpen(now)) return false;
    const int32_t left = remainingCount();
    // Both tests are needed: -1 means unlimited and must pass, while 0 means used up and must not.
    return left == -1 || left > 0;
}

ExchangeShopData::ExchangeShopData(int32_t id, std::string closeDateText, std::vector<ExchangeItemData> lines)
    : shopId(id), close_date(std::move(closeDateText)), exchangeItemDataList(std::move(lines)) {
    auto table = ShopMasterTables::instance().exchangeShop();
    const std::shared_ptr<MstExchangeShopData>* row = table ? table->Find(id) : nullptr;
    // As with the lines, an unknown shop id leaves the row null and BuildShops leaves the shop
    // out.
    if (row && *row) mstExchangeShopData = *row;
    else AppDebug::LogWarning("ExchangeShopData:NotFound shopId " + std::to_string(id), AppDebug::LogType::Develop);
}

DateTime ExchangeShopData::closeDate() const { return ParsedOr(close_date, DateTime::MaxValue); }

bool ExchangeShopData::IsOpen(DateTime now) const {
    if (!mstExchangeShopData || !mstExchangeShopData->isOpen()) return false;
    // The reply's closing date shuts a START_DASH shop alone. For other types it is shown on the
    // banner and the pane but does not decide whether the shop is open.
    if (mstExchangeShopData->type == static_cast<int32_t>(SHOP_TYPE::START_DASH) && !close_date.empty())
        return now < closeDate();
    return true;
}

// ---- rules ----

namespace ExchangeShopRules {

// Turns the reply, a map from shop id to its data, into the sorted list the panel shows. A missing
// reply or one that is no map gives an empty list, which the panel presents as no open shop.
std::vector<ExchangeShopData> BuildShops(const AppDataPtr& exchangeResult, DateTime now) {
    std::vector<ExchangeShopData> shops;
    if (!exchangeResult || !exchangeResult->isMap()) return shops;
    for (const AppDataItem& entry : exchangeResult) {
        const std::optional<int32_t> shopId = IdOf(entry.key);
        if (!shopId) {
            AppDebug::LogWarning("exchange/list: a shop key that is not a number is skipped: " + entry.key,
                                 AppDebug::LogType::Develop);
            continue;
        }
        std::vector<ExchangeItemData> lines;
        AppDataPtr data = EventsApi::Member(entry.value, "data");
        if (data && data->isMap()) {
            for (const AppDataItem& line : data) {
                const std::optional<int32_t> exchangeId = IdOf(line.key);
                if (!exchangeId) continue;
                AppDataPtr count = EventsApi::Member(line.value, "exchange_count");
                // A line without "exchange_count" counts as not exchanged yet.
                ExchangeItemData item(*exchangeId, TextAt(line.value, "close_date"), count ? AppData::ToInt(count) : 0);
                // Lines without a master row must go before the sort, whose comparison reads the
                // row unchecked.
                if (item.mstExchangeData) lines.push_back(std::move(item));
            }
        }
        // Lines run from low to high priority. The stable sort keeps lines of equal priority in
        // the order of the reply.
        std::stable_sort(lines.begin(), lines.end(), [](const ExchangeItemData& a, const ExchangeItemData& b) {
            return a.mstExchangeData->priority < b.mstExchangeData->priority;
        });
        ExchangeShopData shop(*shopId, TextAt(entry.value, "close_date"), std::move(lines));
        // The row is tested here because the sort below reads it unchecked. A shop whose lines
        // were all dropped still stays in the list.
        if (shop.mstExchangeShopData && shop.IsOpen(now)) shops.push_back(std::move(shop));
    }
    std::stable_sort(shops.begin(), shops.end(), [](const ExchangeShopData& a, const ExchangeShopData& b) {
        // Shops sort the other way round from lines: priorities 1, 3, 2 come out as 3, 2, 1, so
        // the front shop, which the panel opens by default, has the highest.
        return a.mstExchangeShopData->priority > b.mstExchangeShopData->priority;
    });
    return shops;
}

// Updates dates and counts in place and neither adds nor removes a shop or line, so the pane's
// pointer to its shop stays valid. A reply that is no map changes nothing.
void RefreshLines(std::vector<ExchangeShopData>& shops, const AppDataPtr& exchangeResult) {
    if (!exchangeResult || !exchangeResult->isMap()) return;
    for (ExchangeShopData& shop : shops) {
        AppDataPtr entry = EventsApi::Member(exchangeResult, std::to_string(shop.shopId).c_str());
        AppDataPtr data = EventsApi::Member(entry, "data");
        for (ExchangeItemData& line : shop.exchangeItemDataList) {
            AppDataPtr reported = EventsApi::Member(data, std::to_string(line.exchangeId).c_str());
            if (!reported) {
                // An empty date would mean "no limit" and keep the line open, so a real date in
                // the past is needed to close it.
                line.close_date = EarliestText();
                continue;
            }
            line.close_date = TextAt(reported, "close_date");
            AppDataPtr count = EventsApi::Member(reported, "exchange_count");
            line.exchangeCount = count ? AppData::ToInt(count) : 0;
        }
    }
}

// Gives one counter for each distinct cost of the lines, in order of first appearance, with what
// the user holds now. Costs in GAME_COIN get none.
std::vector<ItemInfo> NeedItemCounters(const std::vector<ExchangeItemData>& lines) {
    std::vector<ItemInfo> counters;
    auto has = [&](ITEM_TYPE type, int32_t id) {
        return std::any_of(counters.begin(), counters.end(),
                           [&](const ItemInfo& c) { return c.item_type == type && c.item_id == id; });
    };
    UserParamData& param = UserDataPack::instance().param();
    for (const ExchangeItemData& line : lines) {
        if (!line.mstExchangeData) continue;
        const ItemInfo& cost = line.mstExchangeData->needItemInfo();
        if (cost.item_type == ITEM_TYPE::GAME_COIN) continue;
        if (IsPaidFamily(cost.item_type)) {
            // The two counters are added together, so finding the first proves the second is
            // there. Costs of CRYSTAL, item 7, PAID_COIN and item 7 again give three counters:
            // paid, free, item 7. With 30 free and 20 bonus the free one shows 50.
            if (!has(ITEM_TYPE::PAID_COIN, 0)) {
                counters.emplace_back(ITEM_TYPE::PAID_COIN, 0, param.paidCrystal());
                counters.emplace_back(ITEM_TYPE::FREE_PAID_COIN, 0, param.freePaidCrystal() + param.bonusPaidCrystal());
            }
            continue;
        }
        if (!has(cost.item_type, cost.item_id))
            counters.emplace_back(cost.item_type, cost.item_id,
                                  UserHoldings::GetUserItemCount(cost.item_type, cost.item_id));
    }
    return counters;
}

// Gives the name of the mark to lay over the line, or "" when it can be exchanged. The order
// decides which reason wins: a line both out of its period and used up shows the period.
std::string GrayOutReason(const ExchangeItemData& line, bool isSerial, DateTime now) {
    namespace E = DEFINE_APP::EXCHANGE_SHOP;
    const std::string open = line.mstExchangeData ? line.mstExchangeData->open_date : std::string();
    // The opening instant counts as open. An unreadable opening date falls back to MinValue, which
    // no clock reading lies before.
    const bool notYet = !open.empty() && now < ParsedOr(open, DateTime::MinValue);
    const bool ended = !line.close_date.empty() && !(now < line.closeDate());
    if (notYet || ended) return std::string(E::MASK_REASON_IMG_LIMIT);
    if (line.remainingCount() == 0) return std::string(E::MASK_REASON_IMG_MAX);
    // Ownership matters in a serial shop alone, so for other shops the checks end here.
    if (!isSerial || !line.mstExchangeData) return "";
    const auto& cards = UserDataPack::instance().card();
    // The line's item_id is looked up among the user's cards, and without that card the line is
    // marked as not owned.
    return cards.count(line.mstExchangeData->item_id) ? "" : std::string(E::MASK_REASON_NOT_HAVE);
}

int32_t HeldCount(const ItemInfo& cost) {
    // Free and bonus coins are answered from the user's crystal figure; other types go through the
    // general holdings lookup. The confirmation uses this number to decide whether the user can
    // pay.
    if (cost.item_type == ITEM_TYPE::FREE_PAID_COIN || cost.item_type == ITEM_TYPE::BONUS_PAID_COIN)
        return UserDataPack::instance().param().crystal();
    return UserHoldings::GetUserItemCount(cost.item_type, cost.item_id);
}

std::string CostText(const ExchangeItemData& line) {
    if (!line.mstExchangeData) return "";
    // A quantity of 1200 gives the item's name followed by "×1,200".
    return ItemName(line.mstExchangeData->needItemInfo()) + "×" + Format("{0:#,0}", line.mstExchangeData->item_qty);
}

std::string RewardText(int32_t itemGroupId) {
    auto info = MasterTables::instance().itemGroupInfo();
    const std::shared_ptr<MstItemGroupInfoData>* found = info ? info->Find(itemGroupId) : nullptr;
    // A title set for the group wins. Without one, the group's first entry stands for the whole,
    // and an empty group gives "".
    if (found && *found && !(*found)->title.empty()) return (*found)->title;
    std::vector<ItemInfo> holder;
    const ItemInfo* first = FirstGroupEntry(itemGroupId, holder);
    return first ? ItemName(*first) + "×" + std::to_string(first->item_qty) : "";
}

}  // namespace ExchangeShopRules

// ---- lines ----

void BuyItemDataView::Init(int32_t itemGroupId, int32_t price, int32_t remaining, std::string open, std::string close,
                           bool dispDays, std::function<void()> onSelect) {
    // Without a cost item, Setup leaves the reward, price and cost views alone and handles the
    // button, count, day text and gray-out.
    Assign(itemGroupId, std::nullopt, price, remaining, std::move(open), std::move(close), dispDays,
           std::move(onSelect));
}

void BuyItemDataView::Init(int32_t itemGroupId, const ItemInfo& cost, int32_t remaining, std::string open,
                           std::string close, bool dispDays, std::function<void()> onSelect) {
    // The price shown is the quantity inside the cost item, so the two cannot differ.
    Assign(itemGroupId, cost, cost.item_qty, remaining, std::move(open), std::move(close), dispDays,
           std::move(onSelect));
}

void BuyItemDataView::Assign(int32_t itemGroupId, std::optional<ItemInfo> cost, int32_t price, int32_t remaining,
                             std::string open, std::string close, bool dispDays, std::function<void()> onSelect) {
    targetItemGroupId = itemGroupId;
    needItemInfo = std::move(cost);
    needCount = price;
    remainingCount = remaining;
    openDate = std::move(open);
    closeDate = std::move(close);
    isDispDays = dispDays;
    onSelectCallback = std::move(onSelect);
    // Setup works from the fields alone, so it must run after they are all stored.
    Setup();
}

void BuyItemDataView::Setup() {
    // The button keeps the callback for later taps, by which time the line may be destroyed.
    Handle<BuyItemDataView> self(this);
    if (ButtonComponent* b = btnBuy.Get())
        b->BtnInit([self] {
            if (BuyItemDataView* v = self.Get()) v->OnClickBuy();
        });
    // -1 is the "no limit" mark, not a number to show, so the count group is hidden.
    SetActive(objCountGroup, remainingCount != -1);
    SetText(txtItemCount, Format(DEFINE_MESSAGE::SHOP::REMAINING_COUNT, remainingCount));
    if (needItemInfo) {
        if (ItemInfoView* reward = itemInfoView.Get()) {
            // A reward that cannot be shown is logged and skipped, so the price, cost and gray-out
            // below are still filled in.
            try {
                reward->Init(targetItemGroupId, false);
                std::vector<ItemInfo> holder;
                const ItemInfo* first = FirstGroupEntry(targetItemGroupId, holder);
                if (first && first->isCard()) {
                    // The id is copied because `first` points into `holder`, which is gone by the
                    // time the card is tapped.
                    const int32_t cardId = first->item_id;
                    reward->SetCallBackCardSelectBtn([cardId](BaseDataView*) {
                        if (SceneMonoManager* scene = AppMgrs::scene())
                            scene->ShowModal(CardDetailModalDisplayOption::Make(cardId, false));
                    });
                }
            } catch (const std::exception& e) {
                AppDebug::LogDropped("exchange line reward " + std::to_string(targetItemGroupId) + " is not shown", e,
                                     AppDebug::LogType::Develop);
            }
        }
        SetText(txtPrice, Format("{0:#,0}", needCount));
        // Passes the address of the cost kept in this view, not of a temporary.
        if (ItemInfoView* cost = needInfoView.Get()) cost->Init(&*needItemInfo, false);
    }
    SetActive(txtDay.Get() ? txtDay.Get()->object() : nullptr, isDispDays);
    SetGrayOut();
}

AssetRef<Sprite> ExchangeShopArt::ReasonSprite(const std::string& name) {
    // Missing art gives an empty set, which stays: the miss is logged once.
    static AssetRef<SpriteAtlasAsset> marks;
    // The atlas is shared by all lines, loaded when the first mark is needed and loaded again if
    // the asset is no longer alive.
    if (!marks.IsAlive())
        marks = SpriteCellTable::LoadBuiltin("exchange", "exchange_reason_atlas", 100.0f, "[ExchangeShop]");
    return marks.IsAlive() ? marks->GetSprite(name) : AssetRef<Sprite>();
}

void BuyItemDataView::OnClickBuy() {
    if (IsProcess(false, true, true)) return;
    if (onSelectCallback) onSelectCallback();
}

// Opening is inclusive and closing exclusive: for 10:00 to 12:00 the line is open at 10:00 sharp
// and closed at 12:00 sharp. An empty or unreadable date sets no bound on its side.
bool BuyItemDataView::IsNotOpen() const {
    const DateTime now = AppDateTime::Now();
    if (!openDate.empty() && now < ParsedOr(openDate, DateTime::MinValue)) return true;
    return !closeDate.empty() && !(now < ParsedOr(closeDate, DateTime::MaxValue));
}

// An empty name takes the gray-out away: the group is hidden, the picture cleared and the caption
// blank.
void BuyItemDataView::ShowGrayOut(std::string_view sprite) {
    grayOutReasonSprite = std::string(sprite);
    SetActive(grayOutGroup, !sprite.empty());
    if (Image* mark = imgGrayOutReason.Get()) {
        AssetRef<Sprite> picture =
            sprite.empty() ? AssetRef<Sprite>() : ExchangeShopArt::ReasonSprite(grayOutReasonSprite);
        mark->SetSprite(picture);
        // A reason without its mark shows the caption alone, not a white plate.
        mark->SetEnabled(static_cast<bool>(picture));
    }
    namespace E = DEFINE_APP::EXCHANGE_SHOP;
    // The mark's name also picks the caption. A name not in this list gets no caption, though the
    // gray-out itself still shows.
    const char* caption = sprite == E::MASK_REASON_IMG_LIMIT     ? "期間外"
                          : sprite == E::MASK_REASON_IMG_MAX     ? "交換上限"
                          : sprite == E::MASK_REASON_IMG_BUY_MAX ? "購入上限"
                          : sprite == E::MASK_REASON_NOT_HAVE    ? "未所持"
                                                                 : "";
    SetText(txtGrayOutReason, caption);
}

void BuyItemDataView::SetGrayOut() {
    namespace E = DEFINE_APP::EXCHANGE_SHOP;
    // The period comes before the count, the same order as in GrayOutReason.
    if (IsNotOpen()) ShowGrayOut(E::MASK_REASON_IMG_LIMIT);
    else if (remainingCount == 0) ShowGrayOut(E::MASK_REASON_IMG_MAX);
    else ShowGrayOut("");
}

void ExchangeItemDataView::Init(const ExchangeItemData& line, bool serial, bool dispDays,
                                std::function<void()> onSelect) {
    // The record and the serial flag are stored before the base Init, since this class's
    // SetGrayOut works from them.
    exchangeItemData = line;
    isSerial = serial;
    if (!line.mstExchangeData) return;
    const MstExchangeData& mst = *line.mstExchangeData;
    // Set in both cases, so a view filled a second time does not keep the mark of its earlier
    // line.
    SetText(txtPaid, mst.item_type == static_cast<int32_t>(ITEM_TYPE::PAID_COIN) ? "有償" : "");
    BuyItemDataView::Init(mst.item_group_id, mst.needItemInfo(), line.remainingCount(), mst.open_date, line.close_date,
                          dispDays, std::move(onSelect));
}

void ExchangeItemDataView::SetGrayOut() {
    // Without a record there is nothing to judge by GrayOutReason, so the base rule on dates and
    // count applies.
    if (!exchangeItemData) return BuyItemDataView::SetGrayOut();
    ShowGrayOut(ExchangeShopRules::GrayOutReason(*exchangeItemData, isSerial, AppDateTime::Now()));
}

void ExchangeNeedItemCounterDataView::Init(const ItemInfo& counter) {
    EventViewKit::ShowItemIcon(itemInfoView, static_cast<int32_t>(counter.item_type), counter.item_id, 0, false);
    SetText(txtCount, Format("{0:#,0}", counter.item_qty));
    // NeedItemCounters puts free and bonus coins into a single FREE_PAID_COIN counter, which gets
    // the "free" mark; ordinary items get none.
    const char* mark =
        counter.item_type == ITEM_TYPE::PAID_COIN                                                           ? "有償"
        : counter.item_type == ITEM_TYPE::FREE_PAID_COIN || counter.item_type == ITEM_TYPE::BONUS_PAID_COIN ? "無償"
                                                                                                            : "";
    SetText(txtFreeOrPaid, mark);
}

// ---- banners and the pane ----

void ExchangeShopDataView::Init(const ExchangeShopData& shop, std::function<void(int32_t)> onSelect, bool selected) {
    shopId = shop.shopId;
    // A copy for the button callback, which then needs neither this view nor the shop record.
    const int32_t id = shopId;
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([onSelect, id] {
            if (onSelect) onSelect(id);
        });
    SetText(txtName, shop.mstExchangeShopData ? shop.mstExchangeShopData->name : "");
    if (GameImageView* icon = iconImageView.Get()) {
        // The plain plate shows until the picture is in (a texture-less raw
        // image would draw white); without one the plate and name stay.
        Handle<RawImage> raw = icon->targetTexture;
        // The handle is kept by value because the picture may arrive after the banner is
        // destroyed.
        if (RawImage* r = raw.Get()) r->object()->SetActive(false);
        const std::string path = shop.mstExchangeShopData ? shop.mstExchangeShopData->image_path : "";
        if (!path.empty())
            icon->LoadImageName(path, [raw](bool ok) {
                if (RawImage* r = raw.Get()) r->object()->SetActive(ok);
            });
    }
    SetActive(txtLimit.Get() ? txtLimit.Get()->object() : nullptr, !shop.close_date.empty());
    if (!shop.close_date.empty())
        SetText(txtLimit, Format(DEFINE_MESSAGE::SHOP::EXCHANGE_SHOP_LIMIT, Shown(shop.close_date)));
    isSelected = selected;
    SetActive(imgSelectFrame, selected);
    // Marked as read before the question below, so a selected banner appears without its new icon.
    if (selected) BadgeManager::instance().ReadBadgeExchangeShop(shopId);
    SetActive(newIcon, BadgeManager::instance().IsBadgeExchangeShop(shopId));
}

void ExchangeShopDataView::OnChangeSelectDataView(bool selected) {
    // Without a change there is nothing to redraw, and the badge is not marked as read again.
    if (selected == isSelected) return;
    isSelected = selected;
    SetActive(imgSelectFrame, selected);
    if (selected) BadgeManager::instance().ReadBadgeExchangeShop(shopId);
    SetActive(newIcon, BadgeManager::instance().IsBadgeExchangeShop(shopId));
}

void ExchangeShopView::Init(const ExchangeShopData& shop, std::function<void(const ExchangeItemData&)> execExchange) {
    // Keeps a pointer to the caller's record, not a copy, so the panel's shop list must not be
    // rebuilt or resized while this pane uses it.
    exchangeShopData = &shop;
    execExchangeCallback = std::move(execExchange);
    SetActive(txtShopPeriod.Get() ? txtShopPeriod.Get()->object() : nullptr, !shop.close_date.empty());
    if (!shop.close_date.empty()) SetText(txtShopPeriod, Format(MSG::PERIOD, Shown(shop.close_date)));
    const std::string description = shop.mstExchangeShopData ? shop.mstExchangeShopData->description : "";
    SetText(txtShopTitle, shop.mstExchangeShopData ? shop.mstExchangeShopData->name : "");
    if (ButtonComponent* help = btnHelp.Get())
        help->BtnInit([description] {
            if (ModalMonoManager* modals = AppMgrs::modal())
                modals->ShowOneBtnModal(std::string(MSG::HELP_MODAL_TITLE), description, std::function<void()>());
        });

    const bool serial = shop.isSerialCode();
    // The list keeps the row builder beyond this call, so the flag and the callback go in as
    // copies rather than through `this`.
    auto exec = execExchangeCallback;
    if (DataViewListComponent* list = listComponent.Get()) {
        list->InitSetting(ExchangeItemDataView::kPrefabPath, [serial, exec](BaseDataView* view, const std::any& data) {
            auto* row = dynamic_cast<ExchangeItemDataView*>(view);
            // The pointer form of any_cast gives null on another type instead of throwing. It
            // matches the exact type, so the element type given to InitData below must stay
            // ExchangeItemData.
            const auto* line = std::any_cast<ExchangeItemData>(&data);
            if (row == nullptr || line == nullptr) return;
            // `data` is good for this call alone, while the tap comes later, so the callback takes
            // its own copy of the line.
            const ExchangeItemData copy = *line;
            row->Init(*line, serial, false, [copy, exec, serial] {
                if (SceneMonoManager* scene = AppMgrs::scene())
                    scene->ShowModal(ExchangeConfirmModalDisplayOption::Make(copy, exec, serial));
            });
            row->object()->SetActive(true);
        });
        list->InitData(shop.exchangeItemDataList);
        // Returns the list to its first line, which also happens after each exchange because the
        // panel calls Init again.
        if (!shop.exchangeItemDataList.empty()) list->SetCenter(0);
    }

    SceneObject* parent = trItemCounterParent.Get();
    if (parent == nullptr) return;
    // Walks a copy of the child list, since destroying a child may change the original during the
    // loop.
    for (SceneObject* old : std::vector<SceneObject*>(parent->children())) old->Destroy();
    // Worked out anew on each Init, so the counters follow the holdings after an exchange.
    const std::vector<ItemInfo> counters = ExchangeShopRules::NeedItemCounters(shop.exchangeItemDataList);
    for (size_t i = 0; i < counters.size(); ++i) {
        auto* counter = PrefabBehaviour::Load<ExchangeNeedItemCounterDataView>(
            ExchangeNeedItemCounterDataView::kPrefabPath, parent, true, std::to_string(i));
        if (counter == nullptr) continue;
        // Counters stand 175 apart from the left: x is -260, -85, 90 and so on.
        counter->object()->rect()->SetAnchoredPosition(Vector2{-260.0f + 175.0f * static_cast<float>(i), 0});
        counter->Init(counters[i]);
    }
}

// ---- confirmation ----

std::shared_ptr<ExchangeConfirmModalDisplayOption> ExchangeConfirmModalDisplayOption::Make(
    const ExchangeItemData& line, std::function<void(const ExchangeItemData&)> execExchange, bool isSerialCode) {
    auto o = std::shared_ptr<ExchangeConfirmModalDisplayOption>(new ExchangeConfirmModalDisplayOption());
    o->Setup(nullptr, nullptr);
    auto cancel = std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, nullptr, true);
    cancel->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    // The modal gets its own copy of the line, so a refresh of the panel's list does not change an
    // open confirmation.
    o->exchangeItemData = line;
    o->execExchange = std::move(execExchange);
    o->isSerialCode = isSerialCode;
    return o;
}

void ExchangeConfirmModalController::ViewActionPrep() {
    auto option = GetOption<ExchangeConfirmModalDisplayOption>();
    // With no line to show, the base step still runs so that the modal's own sequence goes on.
    if (!option || !option->exchangeItemData || !option->exchangeItemData->mstExchangeData) {
        ModalController::ViewActionPrep();
        return;
    }
    const ExchangeItemData& line = *option->exchangeItemData;
    const MstExchangeData& mst = *line.mstExchangeData;
    const ItemInfo& cost = mst.needItemInfo();
    // A reward that cannot be drawn costs its picture alone; the texts and buttons below are still
    // set.
    try {
        if (ItemInfoView* reward = targetItemInfoView.Get()) reward->Init(mst.item_group_id, false);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("exchange reward " + std::to_string(mst.item_group_id) + " is not shown", e,
                             AppDebug::LogType::Develop);
    }
    if (ItemInfoView* need = needItemInfoView.Get()) need->Init(&cost, false);

    const std::string costText = ExchangeShopRules::CostText(line);
    const std::string rewardText = ExchangeShopRules::RewardText(mst.item_group_id);
    SetText(txtConfirm,
            Format(option->isSerialCode ? MSG::SERIAL_CONFIRM_MODAL_MESSAGE : MSG::EXCHANGE_CONFIRM_MODAL_MESSAGE,
                   costText, rewardText));
    const int32_t held = ExchangeShopRules::HeldCount(cost);
    SetText(txtBeforeNum, Format("{0:#,0}", held));
    SetText(txtAfterNum, Format("{0:#,0}", held - mst.item_qty));
    // Decided once while the modal is prepared and read again by OnClickDone. Holding 500 with a
    // cost of 120 shows 500 and 380 and counts as enough; holding exactly 120 also does.
    isEnough = held >= mst.item_qty;
    // Tells the two kinds of shortage apart: missing crystal or coins can be bought, so the
    // purchase list is offered, while other missing items cannot.
    isCrystal = mst.item_type == static_cast<int32_t>(ITEM_TYPE::CRYSTAL) || cost.item_type == ITEM_TYPE::PAID_COIN ||
                cost.item_type == ITEM_TYPE::FREE_PAID_COIN || cost.item_type == ITEM_TYPE::BONUS_PAID_COIN;
    SetActive(objPaidCoinText, cost.item_type == ITEM_TYPE::PAID_COIN);
    SetText(txtModalTitle,
            std::string(option->isSerialCode ? MSG::SERIAL_CONFIRM_MODAL_TITLE : MSG::EXCHANGE_CONFIRM_MODAL_TITLE));
    // A shortage is tested first, so the purchase title replaces the serial title as well.
    SetText(txtDoneBtn, std::string(!isEnough              ? MSG::BUY_BTN_TITLE
                                    : option->isSerialCode ? MSG::SERIAL_BTN_TITLE
                                                           : MSG::EXCHANGE_BTN_TITLE));
    const std::string costName = ItemName(cost);
    // When the user can pay, a caution appears for crystal costs other than PAID_COIN; otherwise
    // the text is cleared. When short, the message names the missing item.
    if (isEnough)
        SetText(txtCaution, isCrystal && cost.item_type != ITEM_TYPE::PAID_COIN
                                ? std::string(MSG::CONFIRM_MODAL_USE_CRYSTAL_CAUTION)
                                : std::string());
    else
        SetText(
            txtCaution,
            Format(isCrystal ? MSG::CONFIRM_MODAL_CRYSTAL_NOT_ENOUGH : MSG::CONFIRM_MODAL_ITEM_NOT_ENOUGH, costName));
    // Enough, or short of crystal, leaves a choice and shows the two-button group. Short of an
    // ordinary item, the one-button group shows instead.
    const bool two = isEnough || isCrystal;
    SetActive(objTwoBtn, two);
    SetActive(objOneBtn, !two);
    Handle<ExchangeConfirmModalController> self(this);
    if (ButtonComponent* done = btnDone.Get())
        done->BtnInit([self] {
            if (ExchangeConfirmModalController* c = self.Get()) c->OnClickDone();
        });
    // The base step comes last, when the texts and button groups are already set.
    ModalController::ViewActionPrep();
}

// Acts on what ViewActionPrep decided: exchange when there is enough, open the purchase list when
// crystal is short, do nothing when another item is short.
void ExchangeConfirmModalController::OnClickDone() {
    auto option = GetOption<ExchangeConfirmModalDisplayOption>();
    if (!option || !option->exchangeItemData) return;
    if (isEnough && option->execExchange) {
        option->execExchange(*option->exchangeItemData);
        HideModal();
        return;
    }
    if (!isCrystal) return;
    HideModal();
    // The same confirmation comes back once the shop closes, its counts
    // worked out again.
    const ExchangeItemData line = *option->exchangeItemData;
    auto exec = option->execExchange;
    const bool serial = option->isSerialCode;
    auto reopen = [line, exec, serial] {
        if (SceneMonoManager* scene = AppMgrs::scene())
            scene->ShowModal(ExchangeConfirmModalDisplayOption::Make(line, exec, serial));
    };
    // The same callback is passed for both of the list's outcomes. Without a purchase service the
    // modal just closes.
    if (IAppPurchase* shop = FrameServices::Get().purchase) shop->ShowPurchaseItemListModal(reopen, reopen);
}

// ---- the panel ----

const ExchangeShopData* ExchangeShopPanelController::selectShopData() const {
    // Looked up by id on each call instead of keeping a pointer, which a rebuilt list would leave
    // dangling. Null when no shop is selected or the id is not listed.
    for (const ExchangeShopData& s : exchangeShopDataList)
        if (s.shopId == selectShopId) return &s;
    return nullptr;
}

void ExchangeShopPanelController::ViewActionPrep() {
    // A panel already displayed keeps its list and goes straight on without a new request.
    if (displayed) {
        PanelController::ViewActionPrep();
        return;
    }
    Handle<ExchangeShopPanelController> self(this);
    EventsApi::Send(
        "exchange/list", AppValue(),
        [self](const AppDataPtr& action) {
            ExchangeShopPanelController* c = self.Get();
            if (c == nullptr) return;
            try {
                c->exchangeShopDataList =
                    ExchangeShopRules::BuildShops(EventsApi::Member(action, "exchange_result"), AppDateTime::Now());
            } catch (const std::exception& e) {
                // Unreadable shop tables: the panel shows that no shop is open.
                AppDebug::LogDropped("exchange/list: no shop is shown", e, AppDebug::LogType::Develop);
                c->exchangeShopDataList.clear();
            }
            // The base step waits for the reply, so the panel goes on when its list is ready. It
            // also runs after a failed build, then with an empty list.
            c->PanelController::ViewActionPrep();
        },
        [self] {
            if (ExchangeShopPanelController* c = self.Get()) c->ViewErrorAppear();
        },
        {"user_card", "user_item"});
}

void ExchangeShopPanelController::ViewActionInstantiate() {
    // The content is built once; later calls run the base step alone.
    if (!built_) {
        built_ = true;
        if (!exchangeShopDataList.empty()) {
            auto option = GetOption<ExchangeShopPanelDisplayOption>();
            const int32_t wanted = option ? option->selectShopId : -1;
            int32_t chosen = -1;
            if (wanted != -1) {
                for (const ExchangeShopData& s : exchangeShopDataList)
                    if (s.shopId == wanted) chosen = wanted;
            } else {
                // -1 means the opener asked for no particular shop. The front one is then taken,
                // which BuildShops has sorted to be the highest priority.
                chosen = exchangeShopDataList.front().shopId;
            }
            FillBanners();
            // Comes after FillBanners because selecting a shop also updates the banners, which
            // have to exist by then.
            if (chosen != -1) OnSelectShopDataView(chosen);
        }
        SetActive(txtNoShop.Get() ? txtNoShop.Get()->object() : nullptr, exchangeShopDataList.empty());
        SetActive(shopView.Get() ? shopView.Get()->object() : nullptr, selectShopData() != nullptr);
    }
    PanelController::ViewActionInstantiate();
}

void ExchangeShopPanelController::FillBanners() {
    DataViewListComponent* list = listComponent.Get();
    if (list == nullptr) return;
    Handle<ExchangeShopPanelController> self(this);
    list->InitSetting(ExchangeShopDataView::kPrefabPath, [self](BaseDataView* view, const std::any& data) {
        auto* banner = dynamic_cast<ExchangeShopDataView*>(view);
        // The list is fed plain int32_t ids, and any_cast needs exactly that type.
        const auto* shopId = std::any_cast<int32_t>(&data);
        ExchangeShopPanelController* c = self.Get();
        if (banner == nullptr || shopId == nullptr || c == nullptr) return;
        // The record is found by id when the banner is built, so the list component holds no
        // pointers into the panel's shops.
        for (const ExchangeShopData& s : c->exchangeShopDataList) {
            if (s.shopId != *shopId) continue;
            // With none selected yet, the first banner built takes it.
            if (c->selectShopId == -1) c->selectShopId = s.shopId;
            banner->Init(
                s,
                [self](int32_t id) {
                    if (ExchangeShopPanelController* p = self.Get()) p->OnSelectShopDataView(id);
                },
                s.shopId == c->selectShopId);
        }
        banner->object()->SetActive(true);
    });
    // Same order as the shop list, so the banners follow its priority.
    std::vector<int32_t> ids;
    for (const ExchangeShopData& s : exchangeShopDataList) ids.push_back(s.shopId);
    list->InitData(ids);
    list->SetCenter(0);
}

// Passes the selection to the banners already built. Those whose state has not changed return at
// once.
void ExchangeShopPanelController::ShopDataViewUpdate() {
    DataViewListComponent* list = listComponent.Get();
    if (list == nullptr) return;
    // The panel may still be inactive while it is built.
    for (ExchangeShopDataView* banner : list->object()->GetComponentsInChildren<ExchangeShopDataView>(true))
        banner->OnChangeSelectDataView(banner->shopId == selectShopId);
}

void ExchangeShopPanelController::OnSelectShopDataView(int32_t shopId) {
    // Set first, because both the banner update and selectShopData read it.
    selectShopId = shopId;
    ShopDataViewUpdate();
    const ExchangeShopData* shop = selectShopData();
    ExchangeShopView* pane = shopView.Get();
    if (shop == nullptr || pane == nullptr) return;
    pane->object()->SetActive(true);
    Handle<ExchangeShopPanelController> self(this);
    // Hands over the panel's own record, which the pane keeps pointing to. OnExecReply comes
    // through here too, with the same id, to draw new counts.
    pane->Init(*shop, [self](const ExchangeItemData& line) {
        if (ExchangeShopPanelController* c = self.Get()) c->OnAccessExecExchange(line);
    });
}

void ExchangeShopPanelController::OnAccessExecExchange(const ExchangeItemData& line) {
    // Remembered for the completion message, which OnExecReply writes from this line.
    execExchangeItem = line;
    AppValue params = AppValue::NewMap();
    params.map()->set("exchange_id", AppValue(line.exchangeId));
    params.map()->set("num", AppValue(1));
    Handle<ExchangeShopPanelController> self(this);
    EventsApi::Send(
        "exchange/exec", std::move(params),
        [self](const AppDataPtr& action) {
            if (ExchangeShopPanelController* c = self.Get()) c->OnExecReply(action);
        },
        [self] {
            if (ExchangeShopPanelController* c = self.Get()) c->ViewErrorAppear();
        },
        {"user_card", "user_item"});
}

void ExchangeShopPanelController::OnExecReply(const AppDataPtr& action) {
    // The records must be updated before the pane is drawn, or it would show the old counts and
    // gray-out.
    ExchangeShopRules::RefreshLines(exchangeShopDataList, EventsApi::Member(action, "exchange_result"));
    if (selectShopData() != nullptr) OnSelectShopDataView(selectShopId);
    // Without the remembered line or its master row there is no text for a completion message, but
    // the pane has been refreshed by now.
    if (!execExchangeItem || !execExchangeItem->mstExchangeData) return;
    const ExchangeItemData& line = *execExchangeItem;
    const bool serial = [&] {
        const ExchangeShopData* shop = selectShopData();
        return shop != nullptr && shop->isSerialCode();
    }();
    ModalMonoManager* modals = AppMgrs::modal();
    if (modals == nullptr) return;
    // A serial exchange has its own fixed message and returns before the item names and the sound.
    if (serial) {
        modals->ShowOneBtnModal(std::string(MSG::SERIAL_COMP_MODAL_TITLE), std::string(MSG::SERIAL_COMP_MESSAGE),
                                std::function<void()>());
        return;
    }
    modals->ShowOneBtnModal(
        std::string(MSG::EXCHANGE_COMP_MODAL_TITLE),
        Format(MSG::EXCHANGE_COMP_MESSAGE, ExchangeShopRules::RewardText(line.mstExchangeData->item_group_id),
               ExchangeShopRules::CostText(line)),
        std::function<void()>());
    FrameServices::Get().audio->PlaySeName("se_main_0221");
}
