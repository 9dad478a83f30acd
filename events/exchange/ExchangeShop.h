#pragma once
// The exchange shop: the open shops as a row of banners, the selected shop's
// exchange lines with their reward, cost, remaining count and why a line is
// blocked, the player's holdings of the costs, and the confirmation that
// performs an exchange or sends the player to the paid shop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/shop/MstShopData.h"
#include "engine/render/Sprite.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class Image;
class ItemInfoView;
class SceneObject;
class TemplateRegistry;
class Text;

// One exchange line as the server reports it.
class ExchangeItemData {
public:
    // A line the master table lacks is logged and keeps no master row.
    ExchangeItemData(int32_t exchangeId, std::string closeDateText, int32_t exchangeCountDone);

    int32_t exchangeId = 0;
    std::shared_ptr<MstExchangeData> mstExchangeData;
    int32_t exchangeCount = 0;
    std::string close_date;

    // The left count under a limit; -1 without one.
    int32_t remainingCount() const;
    // The server's close date; the latest date when it gave none.
    DateTime closeDate() const;
    bool IsOpen(DateTime now) const;
    bool IsCanExchange(DateTime now) const;
};

// One shop with its lines (line priority ascending).
class ExchangeShopData {
public:
    ExchangeShopData(int32_t shopId, std::string closeDateText, std::vector<ExchangeItemData> lines);

    int32_t shopId = 0;
    std::shared_ptr<MstExchangeShopData> mstExchangeShopData;
    std::string close_date;
    std::vector<ExchangeItemData> exchangeItemDataList;

    DateTime closeDate() const;
    // The master window is open and, for a START_DASH shop with a server
    // close date, that date is still ahead.
    bool IsOpen(DateTime now) const;
    bool isSerialCode() const { return mstExchangeShopData && mstExchangeShopData->isSerialCode(); }
};

namespace ExchangeShopRules {
// The open shops of an "exchange_result" block, highest shop priority first,
// each with its lines by priority ascending. Shops and lines the master
// tables lack are logged and left out: there is no priority to order them by.
std::vector<ExchangeShopData> BuildShops(const AppDataPtr& exchangeResult, DateTime now);
// An exec reply's lines folded into the shops: each line takes its count and
// close date from the reply; a line or shop the reply lacks closes.
void RefreshLines(std::vector<ExchangeShopData>& shops, const AppDataPtr& exchangeResult);
// The holding counters for the costs of the lines, without repeats: none for
// game coin; the paid family as one paid and one free counter; else (type, id).
std::vector<ItemInfo> NeedItemCounters(const std::vector<ExchangeItemData>& lines);
// The grey-out reason sprite of a line; empty when it is not greyed.
std::string GrayOutReason(const ExchangeItemData& line, bool isSerial, DateTime now);
// What the player holds of a cost; the free and bonus currency count the
// whole crystal total.
int32_t HeldCount(const ItemInfo& cost);
// "name×qty" of the cost; the reward group's title or its first entry's.
std::string CostText(const ExchangeItemData& line);
std::string RewardText(int32_t itemGroupId);
}  // namespace ExchangeShopRules

// The marks of the grey-out reasons ("shop_item_deadline", ...), drawn as
// stand-in art built into the client (builtin/art/exchange/, written by
// scripts/make-event-art) until the content server has the line's atlas.
namespace ExchangeShopArt {
// Empty (logged once when the art is missing) for a name the set lacks.
AssetRef<Sprite> ReasonSprite(const std::string& name);
}  // namespace ExchangeShopArt

// The base of a purchasable line: count block, reward, cost, price, days and
// the grey-out block.
class BuyItemDataView : public BaseDataView {
public:
    Handle<SceneObject> objCountGroup;
    Handle<Text> txtItemCount;
    Handle<Text> txtPrice;
    Handle<ItemInfoView> itemInfoView;
    Handle<ItemInfoView> needInfoView;
    Handle<Text> txtDay;
    Handle<ButtonComponent> btnBuy;
    Handle<SceneObject> grayOutGroup;
    // The reason's mark and, over it, its caption (the marks carry no words).
    Handle<Image> imgGrayOutReason;
    Handle<Text> txtGrayOutReason;

    int32_t targetItemGroupId = -1;
    std::optional<ItemInfo> needItemInfo;
    int32_t needCount = 0;
    int32_t remainingCount = -1;
    std::function<void()> onSelectCallback;
    std::string openDate;
    std::string closeDate;
    bool isDispDays = false;
    std::string grayOutReasonSprite;

    // A bare price, or a cost item in its place.
    void Init(int32_t itemGroupId, int32_t price, int32_t remaining, std::string open, std::string close, bool dispDays,
              std::function<void()> onSelect);
    void Init(int32_t itemGroupId, const ItemInfo& cost, int32_t remaining, std::string open, std::string close,
              bool dispDays, std::function<void()> onSelect);
    virtual void SetGrayOut();
    void OnClickBuy();

protected:
    void Assign(int32_t itemGroupId, std::optional<ItemInfo> cost, int32_t price, int32_t remaining, std::string open,
                std::string close, bool dispDays, std::function<void()> onSelect);
    void Setup();
    bool IsNotOpen() const;
    void ShowGrayOut(std::string_view sprite);
};

// One exchange line.
class ExchangeItemDataView : public BuyItemDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Home/ExchangeItemDataView";
    Handle<Text> txtPaid;
    std::optional<ExchangeItemData> exchangeItemData;
    bool isSerial = false;

    void Init(const ExchangeItemData& line, bool serial, bool dispDays, std::function<void()> onSelect);
    void SetGrayOut() override;
};

// One holding counter over the lines.
class ExchangeNeedItemCounterDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Home/ExchangeNeedItemCounter";
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtCount;
    Handle<Text> txtFreeOrPaid;

    void Init(const ItemInfo& counter);
};

class GameImageView;

// One shop banner: its picture, with the shop's name over it.
class ExchangeShopDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Home/ExchangeShopDataView";
    Handle<GameImageView> iconImageView;
    Handle<Text> txtName;
    Handle<ButtonComponent> btnSelect;
    Handle<SceneObject> imgSelectFrame;
    Handle<Text> txtLimit;
    Handle<SceneObject> newIcon;
    int32_t shopId = 0;
    bool isSelected = false;

    void Init(const ExchangeShopData& shop, std::function<void(int32_t)> onSelect, bool selected);
    void OnChangeSelectDataView(bool selected);
};

// The selected shop's pane.
class ExchangeShopView : public BaseDataView {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<Text> txtShopTitle;
    Handle<Text> txtShopPeriod;
    Handle<ButtonComponent> btnHelp;
    Handle<SceneObject> trItemCounterParent;
    const ExchangeShopData* exchangeShopData = nullptr;
    std::function<void(const ExchangeItemData&)> execExchangeCallback;

    void Init(const ExchangeShopData& shop, std::function<void(const ExchangeItemData&)> execExchange);
};

class ExchangeConfirmModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Home/ExchangeConfirmModal";
    static std::shared_ptr<ExchangeConfirmModalDisplayOption> Make(
        const ExchangeItemData& line, std::function<void(const ExchangeItemData&)> execExchange, bool isSerialCode);

    std::optional<ExchangeItemData> exchangeItemData;
    std::function<void(const ExchangeItemData&)> execExchange;
    bool isSerialCode = false;

private:
    ExchangeConfirmModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class ExchangeConfirmModalController : public ModalController {
public:
    Handle<Text> txtModalTitle;
    Handle<ItemInfoView> targetItemInfoView;
    Handle<ItemInfoView> needItemInfoView;
    Handle<Text> txtConfirm;
    Handle<Text> txtBeforeNum;
    Handle<Text> txtAfterNum;
    Handle<Text> txtCaution;
    Handle<Text> txtDoneBtn;
    Handle<ButtonComponent> btnDone;
    Handle<ButtonComponent> btnCancel;
    Handle<SceneObject> objPaidCoinText;
    Handle<SceneObject> objOneBtn;
    Handle<SceneObject> objTwoBtn;

    // What the preparation decided, for the done button.
    bool isEnough = false;
    bool isCrystal = false;

    void OnClickDone();

protected:
    void ViewActionPrep() override;
};

class ExchangeShopPanelController : public PanelController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<ExchangeShopView> shopView;
    Handle<Text> txtNoShop;

    std::vector<ExchangeShopData> exchangeShopDataList;
    int32_t selectShopId = -1;
    std::optional<ExchangeItemData> execExchangeItem;

    const ExchangeShopData* selectShopData() const;
    void OnSelectShopDataView(int32_t shopId);
    void OnAccessExecExchange(const ExchangeItemData& line);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    void FillBanners();
    void ShopDataViewUpdate();
    void OnExecReply(const AppDataPtr& action);
    bool built_ = false;
};

namespace ExchangeShopTemplates {
// The panel, its banner, line and counter rows and the confirmation, drawn
// in code.
void Register(TemplateRegistry& templates);
}  // namespace ExchangeShopTemplates
