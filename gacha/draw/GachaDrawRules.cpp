/*
 * Holds the decisions behind the gacha screens apart from their widgets: answers and master rows
 * go in, and plain lists, plans and texts come out. The shop list is joined first; selections,
 * distinct costs, holdings and row plans are then worked out from its entries. Master and holdings
 * lookups for the join go through a set of functions, so the join can run on other data. Most
 * readers treat missing fields as zero or empty, but the rates reader throws when its main
 * sections are absent.
 */
#include "gacha/draw/GachaDrawRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "gacha/shop/ShopListInfo.h"
#include "model/master/shop/MstShopData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserHoldings.h"
#include "data/define/DefineAppFile.h"
#include "net/resource/ResourceDataPack.h"

namespace GachaDraw {

using T = DEFINE_APP::ITEM_TYPE;

namespace {

// Numbers of an answer arrive as integers, floats or texts alike.
int32_t IntOf(const AppDataPtr& row, const char* key) {
    // A missing key, or a row that is no map, reads as 0, so callers that must tell absent from
    // zero ask Has as well.
    return row && row->isMap() && row->ContainsKey(key) ? row->GetInt(key, 0) : 0;
}
// Null, empty, unparsable and out-of-range text all give 0. std::stod reads a leading number, so
// "1.5x" gives 1.5.
double NumberOf(const AppDataPtr& node) {
    const std::optional<std::string> text = AppData::ToString(node);
    if (!text || text->empty()) return 0;
    try {
        return std::stod(*text);
    } catch (const std::exception&) {
        return 0;
    }
}
bool Has(const AppDataPtr& row, const char* key) { return row && row->isMap() && row->ContainsKey(key); }

// These costs lead to the purchase route when short; other costs lead to the quests.
bool IsCrystalCost(T type) { return type == T::PAID_COIN || type == T::FREE_PAID_COIN || type == T::CRYSTAL; }

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), which gives code points:
    // "あと3回" is 10 bytes but counts as 4.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

// Find answers a pointer to the stored shared pointer, or null for an unknown id; the lambdas turn
// both cases into one nullable row.
ListSources LiveSources() {
    ListSources s;
    s.shopRow = [](int32_t id) -> std::shared_ptr<MstGachaShopData> {
        const auto* row = ShopMasterTables::instance().gachaShop()->Find(id);
        return row ? *row : nullptr;
    };
    s.gachaRow = [](int32_t id) -> std::shared_ptr<MstGachaData> {
        const auto* row = ShopMasterTables::instance().gacha()->Find(id);
        return row ? *row : nullptr;
    };
    s.isOpen = [](const MstGachaData& g) { return g.isOpen(); };
    s.held = [](T type, int32_t id) { return UserHoldings::GetUserItemCount(type, id); };
    return s;
}

// Joins each answered row with its shop and gacha masters, drops what cannot be offered, resolves
// entries that share a place, and sorts the rest. Anything but an array gives an empty list.
GachaList JoinShopList(const AppDataPtr& rows, const ListSources& sources) {
    GachaList list;
    if (!rows || !rows->isArray()) return list;
    for (const AppDataItem& item : *rows) {
        const AppDataPtr& row = item.value;
        auto entry = std::make_shared<GachaShopData>();
        const int32_t shopId = IntOf(row, "gacha_shop_id");
        entry->gachaShopMaster = sources.shopRow(shopId);
        if (!entry->gachaShopMaster) {
            AppDebug::Log("m_gacha_shop has no gacha_shop_id " + std::to_string(shopId) + "; the entry is left out",
                          AppDebug::LogType::Develop);
            continue;
        }
        entry->gachaMaster = sources.gachaRow(entry->gachaShopMaster->gacha_id);
        if (!entry->gachaMaster) {
            AppDebug::Log("m_gacha has no gacha_id " + std::to_string(entry->gachaShopMaster->gacha_id) +
                              "; the entry is left out",
                          AppDebug::LogType::Develop);
            continue;
        }
        // Presence is kept beside the count because an absent count means no limit is shown, while
        // a present 0 for the day grays the button out.
        entry->containTotalRollCount = Has(row, "total_roll_count");
        entry->totalRollCount = IntOf(row, "total_roll_count");
        entry->containDayRollCount = Has(row, "day_roll_count");
        entry->dayRollCount = IntOf(row, "day_roll_count");
        if (!sources.isOpen(*entry->gachaMaster)) continue;
        const MstGachaShopData& shop = *entry->gachaShopMaster;
        // An item-paid entry is listed only when the holdings cover it: with 3 tickets held and a
        // cost of 5 it is left out.
        if (entry->isItemCost() && sources.held(shop.consume_item_type, shop.consume_item_id) < shop.consume_item_qty)
            continue;
        // Two entries of one gacha with the same sort_index compete for the same place.
        auto twin = std::find_if(list.entries.begin(), list.entries.end(), [&](const GachaShopDataPtr& e) {
            return e->gachaShopMaster->gacha_id == shop.gacha_id && e->gachaShopMaster->sort_index == shop.sort_index;
        });
        if (twin != list.entries.end()) {
            // The newcomer remembers the entry it meets. If only the newcomer is item-paid, it
            // replaces the other, and PlanHoldings can still find the replaced cost through this
            // link. If neither is item-paid, both stay.
            entry->sortIndexEqualData = *twin;
            if ((*twin)->isItemCost()) continue;  // of two item-paid entries the first stays
            if (entry->isItemCost()) list.entries.erase(twin);
        }
        list.entries.push_back(entry);
        // A gacha enters the open list once, with its first surviving entry, so a gacha whose
        // entries were all dropped gets no place.
        const bool known = std::any_of(list.openGachaList.begin(), list.openGachaList.end(),
                                       [&](const auto& g) { return g->gacha_id == shop.gacha_id; });
        if (!known) list.openGachaList.push_back(entry->gachaMaster);
    }
    // The stable sorts keep the answer's order among equal indexes.
    std::stable_sort(list.openGachaList.begin(), list.openGachaList.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const GachaShopDataPtr& a, const GachaShopDataPtr& b) {
                         // Entries follow their gacha's index first, then sort_index within it,
                         // matching the order of the open list.
                         if (a->gachaMaster->index != b->gachaMaster->index)
                             return a->gachaMaster->index < b->gachaMaster->index;
                         return a->gachaShopMaster->sort_index < b->gachaShopMaster->sort_index;
                     });
    return list;
}

// The entries keep the sorted order of the list; an unknown gacha gives an empty result.
std::vector<GachaShopDataPtr> EntriesOf(const GachaList& list, int32_t gachaId) {
    std::vector<GachaShopDataPtr> out;
    for (const GachaShopDataPtr& e : list.entries)
        if (e->gachaShopMaster->gacha_id == gachaId) out.push_back(e);
    return out;
}

// Keeps the first entry for each pair of cost type and item id, so two rows paid with the same
// ticket yield one cost even when their quantities differ.
std::vector<GachaShopDataPtr> DistinctCosts(const std::vector<GachaShopDataPtr>& entries) {
    std::vector<GachaShopDataPtr> out;
    for (const GachaShopDataPtr& e : entries) {
        const bool seen = std::any_of(out.begin(), out.end(), [&](const GachaShopDataPtr& o) {
            return o->costType() == e->costType() &&
                   o->gachaShopMaster->consume_item_id == e->gachaShopMaster->consume_item_id;
        });
        if (!seen) out.push_back(e);
    }
    return out;
}

// An id of 0 takes the first gacha, and an id not in the list falls back to it too. An empty list
// also answers 0, so the caller must check the size before indexing.
size_t FirstSelection(const GachaList& list, int32_t firstGachaId) {
    for (size_t i = 0; i < list.openGachaList.size(); ++i)
        if (firstGachaId == 0 || list.openGachaList[i]->gacha_id == firstGachaId) return i;
    return 0;
}

// Stepping past an end lands on the opposite end, without carrying the excess: with 5 entries,
// index 3 plus 3 gives 0, not 1.
int32_t StepIndex(int32_t index, int32_t add, int32_t count) {
    if (count <= 0) return 0;
    const int32_t next = index + add;
    if (next >= count) return 0;
    if (next < 0) return count - 1;
    return next;
}

// Position 1 is the first entry and 0 the last: of 5 entries, index 1 gives 0.75. Below two
// entries there is nothing to scroll, and the division by count - 1 would fail for one.
std::optional<float> StepScroll(int32_t index, int32_t count) {
    if (count < 2) return std::nullopt;
    return 1.0f - static_cast<float>(index) / static_cast<float>(count - 1);
}

// The margins of 0.01 absorb positions that stop just short of an end. At value 1 the result is
// false, true; in the middle both are true.
std::pair<bool, bool> ArrowsFor(bool scrollbarActive, float value) {
    if (!scrollbarActive) return {false, false};
    return {value<0.99f, value> 0.01f};
}

// Assigns a currency to each holdings view; views left over stay NONE. Coin costs take the first
// two views and push items to the third onward, while without coins the costs fill the views in
// order.
HoldingsPlan PlanHoldings(const std::vector<GachaShopDataPtr>& costs, size_t viewCount, bool closeDateEmpty) {
    HoldingsPlan plan;
    plan.views.assign(viewCount, {T::NONE, 0});
    // The linked entries are searched as well, since a coin cost replaced by an item-paid entry
    // survives only there.
    bool paid = false, freePaid = false;
    for (const GachaShopDataPtr& e : costs)
        for (const GachaShopData* d : {e.get(), e->sortIndexEqualData.get()}) {
            if (d == nullptr) continue;
            paid |= d->costType() == T::PAID_COIN;
            freePaid |= d->costType() == T::FREE_PAID_COIN;
        }
    if (paid || freePaid) {
        if (freePaid) {
            if (viewCount > 0) plan.views[0] = {T::FREE_PAID_COIN, 0};
            if (viewCount > 1) plan.views[1] = {T::PAID_COIN, 0};
        } else if (viewCount > 0) {
            plan.views[0] = {T::PAID_COIN, 0};
        }
        // Items start at the third view even if the second stayed empty. With 4 views, a paid-coin
        // cost and one linked ticket, the views are paid coin, NONE, ticket, NONE.
        size_t next = 2;
        bool filled = false;
        for (const GachaShopDataPtr& e : costs) {
            // Only entries that met another at the same place are shown here, and those beyond the
            // last view are skipped.
            if (!e->sortIndexEqualData || next >= viewCount) continue;
            plan.views[next++] = {e->costType(), e->gachaShopMaster->consume_item_id};
            filled = true;
        }
        plan.secondBackground = filled;
    } else {
        plan.secondBackground = costs.size() >= 3;
        for (size_t k = 0; k < viewCount && k < costs.size(); ++k)
            plan.views[k] = {costs[k]->costType(), costs[k]->gachaShopMaster->consume_item_id};
    }
    plan.friendPointMessage = closeDateEmpty && std::any_of(costs.begin(), costs.end(), [](const GachaShopDataPtr& e) {
                                  return e->costType() == T::FRIEND_PT;
                              });
    return plan;
}

int32_t HoldingsCount(T type, int32_t itemId) {
    // The free view shows free and bonus crystals added together; other types use the plain
    // holdings count.
    if (type == T::FREE_PAID_COIN) {
        UserParamData& p = UserDataPack::instance().param();
        return p.freePaidCrystal() + p.bonusPaidCrystal();
    }
    return UserHoldings::GetUserItemCount(type, itemId);
}

std::string CoinTypeText(T type) {
    if (type == T::FREE_PAID_COIN) return "無償";
    if (type == T::PAID_COIN) return "有償";
    return "";
}

// Works out what one draw button shows. Without heldItem an item row keeps the master's counts,
// and without stepMax no step balloon is made.
RowPlan PlanRow(const GachaShopData& entry, std::optional<int32_t> heldItem, std::optional<int32_t> stepMax) {
    const MstGachaShopData& shop = *entry.gachaShopMaster;
    RowPlan plan;
    plan.execCount = shop.exec_count;
    plan.consumeItemNum = shop.consume_item_qty;
    switch (shop.consume_item_type) {
        case T::PAID_COIN: plan.cost = RowPlan::Cost::PaidStone; break;
        case T::FREE_PAID_COIN:
        case T::CRYSTAL: plan.cost = RowPlan::Cost::Stone; break;
        default:
            plan.cost = RowPlan::Cost::Item;
            // An exec_count of 0 marks a row whose number of draws follows the holdings. At 5 per
            // draw, 23 held gives 4 draws for 20, 80 held is capped at 10 draws for 50, and 3 held
            // still shows 1 draw for 5.
            if (shop.exec_count == 0 && heldItem) {
                // As many draws as the held items pay for, one to ten.
                const int32_t perDraw = shop.consume_item_qty;
                // A cost of zero or less would break the division, so it counts as one draw.
                const int32_t affordable = perDraw > 0 ? *heldItem / perDraw : 1;
                plan.execCount = std::min(10, std::max(1, affordable));
                plan.consumeItemNum = plan.execCount * perDraw;
            }
    }
    // Ten draws take precedence: a ten-draw row limited to once a day is yellow, not purple.
    plan.buttonSprite = shop.exec_count == 10    ? "gacha_button_yellow"
                        : shop.day_roll_max == 1 ? "gacha_button_purple"
                                                 : "gacha_button_blue";
    plan.grayOut = entry.containDayRollCount && entry.dayRollCount == 0;
    // The step text wins over the remaining count, which wins over the master's own text.
    if (stepMax) plan.balloon = Format("STEP {0}/{1}", entry.gachaMaster->gacha_step_count, *stepMax);
    else if (entry.containTotalRollCount) plan.balloon = Format("あと{0}回", entry.totalRollCount);
    else plan.balloon = shop.sales_balloon_text;
    return plan;
}

float BalloonWidth(int32_t fontSize, const std::string& text) {
    // Each code point is taken as one font size wide, plus 22 of padding, never under 144. At size
    // 20, 6 characters make 142 and become 144, while 7 make 162.
    return std::max(static_cast<float>(fontSize) * static_cast<float>(Utf8Length(text)) + 22.0f, 144.0f);
}

std::string GroupedNumber(int64_t n) { return Format("{0:#,0}", n); }

int32_t ConfirmHeld(const MstGachaShopData& row) {
    return UserHoldings::GetGachaPriceCount(static_cast<int32_t>(row.consume_item_type), row.consume_item_id);
}

// Holding exactly the cost is enough: 300 held for a cost of 300 leaves 0 and keeps the draw. With
// 250 held, after is -50 and the route changes.
ConfirmPlan PlanConfirm(const MstGachaShopData& row, int32_t held, const std::string& costName) {
    ConfirmPlan plan;
    plan.held = held;
    plan.after = held - row.consume_item_qty;
    plan.message = Format("{0}を使用してガチャを引きますか？", costName);
    plan.button = "ガチャを引く";
    if (plan.after >= 0) return plan;
    // A crystal shortage keeps the question as the message and adds the caution; an item shortage
    // replaces the message and leaves the caution alone.
    if (IsCrystalCost(row.consume_item_type)) {
        plan.caution = true;
        plan.button = "購入する";
        plan.route = ConfirmPlan::Route::Shop;
    } else {
        plan.message = Format("{0}が不足しています。", costName);
        plan.button = "クエストへ";
        plan.route = ConfirmPlan::Route::Quest;
    }
    return plan;
}

std::string FormatF2(double value) {
    char buf[64];
    // Always two decimals, so 3 becomes "3.00"; snprintf cuts a longer text to fit the buffer.
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// Throws std::runtime_error without both sections. Rarity, group and card keys go through
// std::stoi, which throws on a key that does not start with a number.
RatesData ReadRates(const AppDataPtr& result) {
    if (!result || !result->isMap() || !result->ContainsKey("rarities") || !result->ContainsKey("items"))
        throw std::runtime_error("the gacha detail answer has no \"rarities\" or \"items\"");
    RatesData rates;
    const AppDataPtr rarities = result->Item("rarities");
    if (rarities && rarities->isMap())
        for (const AppDataItem& r : *rarities)
            rates.rarities.emplace_back(std::stoi(r.key), FormatF2(NumberOf(r.value)));
    const AppDataPtr items = result->Item("items");
    // Only the cards under "5" are read; when that key is missing, the rarities are still returned
    // with no cards.
    const AppDataPtr cards = items && items->isMap() && items->ContainsKey("5") ? items->Item("5") : nullptr;
    if (cards && cards->isMap())
        for (const AppDataItem& r : *cards) {
            // The sequence mixes group keys and card ids: group 1 holding cards 101 and 102 gives
            // 1, 101, 102. The key is added before its value is checked, so a group without a map
            // still leaves its number.
            rates.sequence.push_back(std::stoi(r.key));
            if (!r.value || !r.value->isMap()) continue;
            for (const AppDataItem& c : *r.value) {
                const int32_t cardId = std::stoi(c.key);
                const float weight = c.value && c.value->isMap() && c.value->ContainsKey("weight")
                                         ? static_cast<float>(NumberOf(c.value->Item("weight")))
                                         : 0.0f;
                const bool pickup = IntOf(c.value, "is_pickup") == 1;
                if (pickup) rates.pickups.push_back(cardId);
                rates.sequence.push_back(cardId);
                // A card listed in two groups appears twice in the sequence, but the later weight
                // and pickup flag overwrite the earlier ones.
                rates.cards[cardId] = {weight, pickup};
            }
        }
    return rates;
}

std::string RatesSummary(const RatesData& rates) {
    std::string text;
    for (const auto& [rarity, rate] : rates.rarities) text += Format("★{0}：{1}％ \n", rarity, rate);
    return text;
}

std::string RateHeader(int32_t rarity, const std::string& rate) {
    return Format("★{0}フォトメモ（提供割合：{1}％）", rarity, rate);
}

std::string CardWeightText(float weight) { return FormatF2(weight) + "％"; }

std::string PackageBundleName(int32_t gachaId) {
    char buf[48];
    // The id is padded to eight digits: 123 gives "gacha/ga00000123.unity3d". PackageTemplateName
    // pads the same way, so both names carry the same digits.
    std::snprintf(buf, sizeof buf, "gacha/ga%08d.unity3d", gachaId);
    return buf;
}

std::string PackageTemplateName(int32_t gachaId) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "ga%08d.prefab", gachaId);
    return buf;
}

// A missing result or card list gives an empty vector, and rows without item_id are skipped. The
// costume flag records only that the new_costume_id key is present, whatever its value.
std::vector<DrawnCard> ReadDrawnCards(const AppDataPtr& action) {
    std::vector<DrawnCard> out;
    if (!action || !action->isMap() || !action->ContainsKey("result")) return out;
    const AppDataPtr result = action->Item("result");
    const AppDataPtr rows = Has(result, "cards") ? result->Item("cards") : nullptr;
    if (!rows || !rows->isArray()) return out;
    for (const AppDataItem& r : *rows) {
        if (!Has(r.value, "item_id")) continue;
        out.push_back({IntOf(r.value, "item_id"), IntOf(r.value, "convert_coin"), Has(r.value, "new_costume_id")});
    }
    return out;
}

std::vector<DrawnItem> ReadDrawnItems(const AppDataPtr& action) {
    std::vector<DrawnItem> out;
    if (!action || !action->isMap() || !action->ContainsKey("result")) return out;
    const AppDataPtr result = action->Item("result");
    const AppDataPtr rows = Has(result, "items") ? result->Item("items") : nullptr;
    if (!rows || !rows->isArray()) return out;
    for (const AppDataItem& r : *rows) {
        // A row needs item_id to count; a missing item_type is read as 0.
        if (!Has(r.value, "item_id")) continue;
        out.push_back({IntOf(r.value, "item_type"), IntOf(r.value, "item_id")});
    }
    return out;
}

int32_t ShowRarity(int32_t rarity) { return std::clamp(rarity, 1, 5); }

Performances::TypeOfAttribute ShowAttribute(int32_t attr) {
    // Attributes count from 1 in the data and from 0 in the enum, so 1 becomes 0 and 5 becomes 4;
    // values outside are clamped to the nearest end.
    return static_cast<Performances::TypeOfAttribute>(std::clamp(attr - 1, 0, 4));
}

bool IsSafeName(const std::string& name) { return !name.empty() && ShopTexts::IsStoredRelativeName(name); }

bool IsListedBundle(const std::string& bundleName) {
    // The name is checked before it is joined to the resource directory, so a refused name never
    // reaches the lookup.
    if (!IsSafeName(bundleName)) return false;
    const std::string file =
        std::string(DEFINE_APP::FILE::GetResourceDir(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET)) + bundleName;
    try {
        return ResourceDataPack::instance().GetResourceFileOne(file) != nullptr;
    } catch (const std::exception& e) {
        // A resource list that fails to read is logged and answered as not listed, so callers see
        // only true or false.
        AppDebug::LogDropped("the resource list could not be read", e, AppDebug::LogType::Develop);
        return false;
    }
}

}  // namespace GachaDraw
