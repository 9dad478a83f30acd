#pragma once
// The gacha screens' decisions apart from their views: joining the list
// answer into entries, the holdings header, what a row button shows and how
// many draws it makes, the confirm modal's texts and route, stepping through
// the icons, the rates answer, package file names and the draw answer. The
// views call these; tests call them on small tables.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "gacha/draw/GachaModel.h"
#include "model/master/shop/MstShopData.h"

namespace GachaDraw {

namespace GachaType {
inline constexpr int32_t Item = 1;
inline constexpr int32_t Purchase = 2;
inline constexpr int32_t Tutorial = 99;
}  // namespace GachaType

// A draw of cards (with the 3D-style show) rather than of items.
inline bool IsCardGacha(int32_t gachaType) {
    return gachaType == GachaType::Purchase || gachaType == GachaType::Tutorial;
}

// One way to draw from an open gacha, from one row of the list answer.
struct GachaShopData {
    std::shared_ptr<MstGachaShopData> gachaShopMaster;
    std::shared_ptr<MstGachaData> gachaMaster;
    bool containTotalRollCount = false;
    int32_t totalRollCount = 0;
    bool containDayRollCount = false;
    int32_t dayRollCount = 0;
    // The entry of the same gacha and sort index that was listed before
    // this one (an item-paid entry replaces a crystal entry and keeps it here).
    std::shared_ptr<GachaShopData> sortIndexEqualData;

    DEFINE_APP::ITEM_TYPE costType() const { return gachaShopMaster->consume_item_type; }
    bool isItemCost() const { return costType() == DEFINE_APP::ITEM_TYPE::ITEM; }
};
using GachaShopDataPtr = std::shared_ptr<GachaShopData>;

// What the join reads besides the answer, so tests can hand in their own.
struct ListSources {
    std::function<std::shared_ptr<MstGachaShopData>(int32_t gachaShopId)> shopRow;
    std::function<std::shared_ptr<MstGachaData>(int32_t gachaId)> gachaRow;
    std::function<bool(const MstGachaData&)> isOpen;
    // The amount held of a cost (type, id).
    std::function<int32_t(DEFINE_APP::ITEM_TYPE, int32_t)> held;
};
// The master tables, the application clock and the player's holdings.
ListSources LiveSources();

struct GachaList {
    std::vector<std::shared_ptr<MstGachaData>> openGachaList;  // each gacha once, by index
    std::vector<GachaShopDataPtr> entries;                     // by gacha index, then sort_index
};
// The rows of "action"."result". A row whose shop or gacha row the master
// lacks is logged and dropped.
GachaList JoinShopList(const AppDataPtr& rows, const ListSources& sources);
// The entries of one gacha, in list order.
std::vector<GachaShopDataPtr> EntriesOf(const GachaList& list, int32_t gachaId);
// The entries of a gacha with distinct costs (type and id), first kept.
std::vector<GachaShopDataPtr> DistinctCosts(const std::vector<GachaShopDataPtr>& entries);

// The icon to select first: the preselected gacha when it is open, else the first.
size_t FirstSelection(const GachaList& list, int32_t firstGachaId);
// Stepping from `index` by `add` over `count` icons, wrapping both ways.
int32_t StepIndex(int32_t index, int32_t add, int32_t count);
// The icon list's vertical scroll position that shows `index`; none for a
// single icon (the scroll stays where it is).
std::optional<float> StepScroll(int32_t index, int32_t count);
// The arrows of the icon list: (top shown, bottom shown).
std::pair<bool, bool> ArrowsFor(bool scrollbarActive, float value);

// The holdings header: which cost each view shows, in view order (a type of
// NONE leaves the view hidden), and whether its second background shows.
struct HoldingsPlan {
    std::vector<std::pair<DEFINE_APP::ITEM_TYPE, int32_t>> views;
    bool secondBackground = false;
    bool friendPointMessage = false;
};
HoldingsPlan PlanHoldings(const std::vector<GachaShopDataPtr>& distinctCosts, size_t viewCount, bool closeDateEmpty);
// The amount a holdings view shows: free plus bonus crystals for
// FREE_PAID_COIN, the held count otherwise.
int32_t HoldingsCount(DEFINE_APP::ITEM_TYPE type, int32_t itemId);
// "無償", "有償" or nothing.
std::string CoinTypeText(DEFINE_APP::ITEM_TYPE type);

// What a row button shows.
struct RowPlan {
    enum class Cost { PaidStone, Stone, Item };
    Cost cost = Cost::Item;
    int32_t execCount = 0;       // draws per press
    int32_t consumeItemNum = 0;  // the cost shown
    std::string buttonSprite;
    bool grayOut = false;
    std::string balloon;  // empty hides the balloon
};
// `heldItem` is the player's quantity of an item cost, none when the item
// table lacks it; `stepMax` the step row's max_step_count when the gacha has one.
RowPlan PlanRow(const GachaShopData& entry, std::optional<int32_t> heldItem, std::optional<int32_t> stepMax);
float BalloonWidth(int32_t fontSize, const std::string& text);
// "{0:#,0}".
std::string GroupedNumber(int64_t n);

// The confirm modal.
struct ConfirmPlan {
    enum class Route { Draw, Shop, Quest };
    int32_t held = 0;
    int32_t after = 0;  // held − consume_item_qty, once, whatever the press draws
    std::string message;
    std::string button;
    bool caution = false;
    Route route = Route::Draw;
};
ConfirmPlan PlanConfirm(const MstGachaShopData& row, int32_t held, const std::string& costName);
// The held amount of a draw's cost: the crystal total for FREE_PAID_COIN.
int32_t ConfirmHeld(const MstGachaShopData& row);

// The rates answer ("action"."result").
struct RatesData {
    std::vector<std::pair<int32_t, std::string>> rarities;  // rarity → "f2" rate, in answer order
    std::vector<int32_t> sequence;                          // below 100: a rarity header, else a card id
    std::map<int32_t, std::pair<float, bool>> cards;        // card id → (weight, pick-up)
    std::vector<int32_t> pickups;
};
// std::runtime_error for an answer without the two maps.
RatesData ReadRates(const AppDataPtr& result);
std::string RatesSummary(const RatesData& rates);
std::string RateHeader(int32_t rarity, const std::string& rate);
std::string CardWeightText(float weight);
std::string FormatF2(double value);

// "gacha/ga00000123.unity3d" and "ga00000123.prefab".
std::string PackageBundleName(int32_t gachaId);
std::string PackageTemplateName(int32_t gachaId);

// One drawn card or item as the draw answer gives it.
struct DrawnCard {
    int32_t cardId = 0;
    int32_t convertCoin = 0;
    bool isCostume = false;
};
struct DrawnItem {
    int32_t itemType = 0;
    int32_t itemId = 0;
};
// The rows with "item_id" of "action"."result"."cards" / "items", in order.
std::vector<DrawnCard> ReadDrawnCards(const AppDataPtr& action);
std::vector<DrawnItem> ReadDrawnItems(const AppDataPtr& action);
// The show takes rarities 1 to 5 and the five attributes; the master's
// values are kept within them.
int32_t ShowRarity(int32_t rarity);
Performances::TypeOfAttribute ShowAttribute(int32_t attr);

// A master picture name the file store may be asked for.
bool IsSafeName(const std::string& name);
// A bundle (by its name under the bundle directory) that the resource list
// holds: only those are fetched, so a gacha without a package file never
// stops the list with a download error.
bool IsListedBundle(const std::string& bundleName);

}  // namespace GachaDraw
