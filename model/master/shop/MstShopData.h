#pragma once
// What the player can buy, draw or trade, and the daily gifts: paid-currency
// products (m_shop) and their bonuses (m_shop_bonus), gachas (m_gacha), their
// payments (m_gacha_shop) and step counters (m_gacha_step), exchange shops
// (m_exchange_shop) and lines (m_exchange), login bonuses (m_login_bonus)
// and their days (m_login_bonus_item).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppGame.h"
#include "engine/core/Math.h"
#include "data/master/MasterDataPack.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MstBaseData.h"

// m_shop, keyed by shop_id: a product of the paid-currency shop.
class MstShopData : public MstBaseData {
public:
    MstShopData() = default;
    explicit MstShopData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(shop_id)}; }

    DateTime startData() const { return OpenOrEarliest(start_date); }
    DateTime endData() const { return CloseOrLatest(end_date); }
    bool isCampaign() const { return is_campaign == 1; }

    int32_t shop_id = 0;
    int32_t price = 0;
    int32_t free_qty = 0;
    int32_t paid_qty = 0;
    DEFINE_APP::OS_TYPE os_type{};
    std::string product_id;
    std::string name;
    std::string description;
    int32_t priority = 0;
    int32_t purchase_limit = 0;
    int32_t startdash_period = 0;
    std::string start_date;
    std::string end_date;
    std::string image_url;
    int32_t is_campaign = 0;
    std::string event_token;
};

// m_shop_bonus, keyed by product_id (text).
class MstShopBonusData : public MstBaseData {
public:
    MstShopBonusData() = default;
    explicit MstShopBonusData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(product_id)}; }

    DateTime startData() const { return OpenOrEarliest(start_date); }
    DateTime endData() const { return CloseOrLatest(end_date); }
    bool isOpen() const { return IsWithIn(startData(), endData()); }

    int32_t shop_bonus_id = 0;
    std::string product_id;
    int32_t bonus_type = 0;
    int32_t bonus_period = 0;
    int32_t item_group_id = 0;
    std::string start_date;
    std::string end_date;
};

// m_gacha, keyed by gacha_id.
class MstGachaData : public MstBaseData {
public:
    MstGachaData() = default;
    explicit MstGachaData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(gacha_id)}; }

    // Only for set dates (std::invalid_argument otherwise).
    DateTime openData() const { return StrictDate(open_date); }
    DateTime closeData() const { return StrictDate(close_date); }
    // Both ends inclusive; an empty date is no limit.
    bool isOpen() const { return IsOpenWindow(open_date, close_date); }
    // The banner is a picture (".png", ".jpg", ".jpeg", exact case) rather
    // than a presentation bundle.
    bool isImage() const;
    // "gacha/" followed by bg_image_name.
    std::string assetPath() const;

    int32_t gacha_id = 0;
    int32_t index = 0;
    int32_t gacha_type = 0;
    int32_t gacha_campaign_id = 0;
    int32_t gacha_step_id = 0;
    int32_t gacha_step_count = 0;
    std::string name;
    std::string icon_image_name;
    std::string bg_image_name;
    std::string description_title;
    std::string description_body;
    std::string description_image;
    std::string notice;
    int32_t gacha_lot_id = 0;
    std::string open_date;
    std::string close_date;
    int32_t is_once = 0;
};

// m_gacha_shop, keyed by gacha_shop_id: one way to pay for a draw.
class MstGachaShopData : public MstBaseData {
public:
    MstGachaShopData() = default;
    explicit MstGachaShopData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(gacha_shop_id)}; }

    int32_t gacha_shop_id = 0;
    int32_t gacha_id = 0;
    int32_t sort_index = 0;
    // FREE_PAID_COIN stands for the paid currency as a whole.
    DEFINE_APP::ITEM_TYPE consume_item_type{};
    int32_t consume_item_id = 0;
    int32_t consume_item_qty = 0;
    int32_t exec_count = 0;
    int32_t limited_count = 0;
    std::string sales_text;
    std::string sales_balloon_text;
    int32_t day_roll_max = 0;
    int32_t is_guaranteed = 0;
    int32_t is_exclusive = 0;
};

// m_gacha_step, keyed by gacha_step_id.
class MstGachaStepData : public MstBaseData {
public:
    MstGachaStepData() = default;
    explicit MstGachaStepData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(gacha_step_id)}; }

    int32_t gacha_step_id = 0;
    int32_t max_step_count = 0;
    std::string name;
};

// m_exchange_shop, keyed by exchange_shop_id.
class MstExchangeShopData : public MstBaseData {
public:
    MstExchangeShopData() = default;
    explicit MstExchangeShopData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(exchange_shop_id)}; }

    DateTime openDate() const { return OpenOrEarliest(open_date); }
    DateTime closeDate() const { return CloseOrLatest(close_date); }
    bool isOpen() const { return IsOpenWindow(open_date, close_date); }
    bool isSerialCode() const { return type == 3; }

    int32_t exchange_shop_id = 0;
    std::string name;
    std::string description;
    std::string image_path;
    int32_t priority = 0;
    int32_t type = 0;
    std::string open_date;
    std::string close_date;
    int32_t open_days = 0;
    // For a SERIAL_CODE shop: one unit of this consumable pays for any line.
    int32_t key_item_consume_id = 0;
};

// m_exchange, keyed by exchange_id: one exchange line.
class MstExchangeData : public MstBaseData {
public:
    MstExchangeData() = default;
    explicit MstExchangeData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(exchange_id)}; }

    DateTime openDate() const { return OpenOrEarliest(open_date); }
    DateTime closeDate() const { return CloseOrLatest(close_date); }
    // Open up to and including the close instant.
    bool isOpen() const { return IsOpenWindow(open_date, close_date); }
    // Plain lookup: std::out_of_range when the shop row is missing.
    std::shared_ptr<MstExchangeShopData> mstExchangeShopData() const;
    // The price: one unit of the shop's key item in a SERIAL_CODE shop,
    // else the line's own columns. Built once.
    const ItemInfo& needItemInfo() const;

    int32_t exchange_id = 0;
    int32_t exchange_shop_id = 0;
    int32_t item_type = 0;
    int32_t item_id = 0;
    int32_t item_qty = 0;
    int32_t item_group_id = 0;
    int32_t priority = 0;
    std::string open_date;
    std::string close_date;
    int32_t exchange_limit_count = 0;

private:
    mutable std::unique_ptr<ItemInfo> needItemInfo_;
};

class MstLoginBonusItemData;

// m_login_bonus, keyed by login_bonus_id. Reading a row reads its days
// (m_login_bonus_item), which must exist.
class MstLoginBonusData : public MstBaseData {
public:
    MstLoginBonusData() = default;
    explicit MstLoginBonusData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(login_bonus_id)}; }

    DEFINE_APP::LOGIN_BONUS::TYPE loginBonusType() const { return loginBonusType_; }
    void set_loginBonusType(DEFINE_APP::LOGIN_BONUS::TYPE v) { loginBonusType_ = v; }
    DEFINE_APP::LOGIN_BONUS::CATEGORY loginBonusCategory() const { return loginBonusCategory_; }
    void set_loginBonusCategory(DEFINE_APP::LOGIN_BONUS::CATEGORY v) { loginBonusCategory_ = v; }
    // The parsed dates; the earliest date for a text that does not parse.
    DateTime openDateTime() const { return openDateTime_; }
    void set_openDateTime(DateTime v) { openDateTime_ = v; }
    DateTime closeDateTime() const { return closeDateTime_; }
    void set_closeDateTime(DateTime v) { closeDateTime_ = v; }
    // Seconds after midnight of openDateTime: when the bonus's day changes.
    int32_t checkTimeStamp() const { return checkTimeStamp_; }
    void set_checkTimeStamp(int32_t v) { checkTimeStamp_ = v; }
    // The days, by login_bonus_no (equal numbers keep their table order).
    const std::vector<std::shared_ptr<MstLoginBonusItemData>>& itemDatas() const { return itemDatas_; }
    void set_itemDatas(std::vector<std::shared_ptr<MstLoginBonusItemData>> v) { itemDatas_ = std::move(v); }

    int32_t login_bonus_id = 0;
    int32_t type = 0;
    int32_t category = 0;
    int32_t is_realtime = 0;
    int32_t is_repeat = 0;
    std::string asset_bundle_name;
    int32_t grid_total_count = 0;
    std::string bg_image_name;
    std::string voice_audio_path;
    std::string voice_cue_name;
    std::string open_date;
    std::string close_date;
    std::string message;
    int32_t priority = 0;

private:
    DEFINE_APP::LOGIN_BONUS::TYPE loginBonusType_{};
    DEFINE_APP::LOGIN_BONUS::CATEGORY loginBonusCategory_{};
    DateTime openDateTime_ = DateTime::MinValue;
    DateTime closeDateTime_ = DateTime::MinValue;
    int32_t checkTimeStamp_ = 0;
    std::vector<std::shared_ptr<MstLoginBonusItemData>> itemDatas_;
};

// m_login_bonus_item, rows grouped by login_bonus_id: one day of a bonus.
// Reading a row reads its reward group (m_item_group), which must exist
// and hold an entry.
class MstLoginBonusItemData : public MstBaseData {
public:
    MstLoginBonusItemData() = default;
    explicit MstLoginBonusItemData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(login_bonus_id)}; }

    Vector2 position() const { return position_; }
    void set_position(Vector2 v) { position_ = v; }
    Vector3 itemScale() const { return itemScale_; }
    void set_itemScale(Vector3 v) { itemScale_ = v; }
    // The first entry of the day's reward group.
    const std::shared_ptr<ItemInfo>& itemInfo() const { return itemInfo_; }
    void set_itemInfo(std::shared_ptr<ItemInfo> v) { itemInfo_ = std::move(v); }

    int32_t login_bonus_id = 0;
    int32_t login_bonus_no = 0;
    int32_t pos_x = 0;
    int32_t pos_y = 0;
    float scale = 0.0f;
    // The cell shows its special frame when not 0.
    int32_t frame_type = 0;
    int32_t item_group_id = 0;

private:
    Vector2 position_;
    Vector3 itemScale_;
    std::shared_ptr<ItemInfo> itemInfo_;
};

// The shop, gacha, exchange and login-bonus tables in the master-data pack.
class ShopMasterTables : public MasterTableGroup {
public:
    explicit ShopMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static ShopMasterTables& instance();

    Slot<KV<int32_t, MstShopData>> shop();
    Slot<KV<std::string, MstShopBonusData>> shopBonus();
    Slot<KV<int32_t, MstGachaData>> gacha();
    Slot<KV<int32_t, MstGachaShopData>> gachaShop();
    Slot<KV<int32_t, MstGachaStepData>> gachaStep();
    Slot<KV<int32_t, MstExchangeData>> exchange();
    Slot<KV<int32_t, MstExchangeShopData>> exchangeShop();
    Slot<KV<int32_t, MstLoginBonusData>> loginBonus();
    // login_bonus_id -> days in table order
    Slot<KVList<int32_t, MstLoginBonusItemData>> loginBonusItem();

private:
    Slot<KV<int32_t, MstShopData>> shop_;
    Slot<KV<std::string, MstShopBonusData>> shopBonus_;
    Slot<KV<int32_t, MstGachaData>> gacha_;
    Slot<KV<int32_t, MstGachaShopData>> gachaShop_;
    Slot<KV<int32_t, MstGachaStepData>> gachaStep_;
    Slot<KV<int32_t, MstExchangeData>> exchange_;
    Slot<KV<int32_t, MstExchangeShopData>> exchangeShop_;
    Slot<KV<int32_t, MstLoginBonusData>> loginBonus_;
    Slot<KVList<int32_t, MstLoginBonusItemData>> loginBonusItem_;
};
