/*
 * Binds the columns of the shop, gacha, exchange and login-bonus tables to typed members and
 * prepares what the plain columns do not give directly. Login bonuses are finished while they are
 * read: a bonus pulls in its day rows, and each day row pulls in its item group, so loading one
 * table leads to the next. Exchange rows work the other way and find their shop and price only
 * when asked. ShopMasterTables is the common entry point for all of these lookups.
 */
#include "model/master/shop/MstShopData.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/Format.h"

namespace {

// Text that cannot be parsed gives DateTime::MinValue instead of an exception, so a bad date does
// not stop the table from loading.
DateTime ParsedOrEarliest(const std::string& text) { return DateTime::TryParse(text).value_or(DateTime::MinValue); }

// Runs as the AfterRead hook of a bonus row, when its columns are filled. As a free function it
// stores its results through the row's setters. It reads the day table from within the load of the
// bonus table, so nothing done while day rows are read may ask for loginBonus() in turn.
void LoginBonusAfterRead(MstLoginBonusData& r) {
    // The days are read with the bonus; a bonus without days fails its table.
    auto days = ShopMasterTables::instance().loginBonusItem();
    // Taken by value on purpose: sorting works on this copy and leaves the order in the shared day
    // table alone. Only the pointers are copied, so both lists refer to the same day rows.
    std::vector<std::shared_ptr<MstLoginBonusItemData>> list = days->at(r.login_bonus_id);
    // Orders the days by their number, whatever their order in the table: 3, 1, 2 becomes 1, 2, 3.
    // Rows with the same number keep their table order, and numbers that are left out are not
    // filled in, so an index into the list is not necessarily login_bonus_no - 1.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->login_bonus_no < b->login_bonus_no; });
    r.set_itemDatas(std::move(list));
    r.set_loginBonusCategory(static_cast<DEFINE_APP::LOGIN_BONUS::CATEGORY>(r.category));
    r.set_loginBonusType(static_cast<DEFINE_APP::LOGIN_BONUS::TYPE>(r.type));
    // Has to come before set_checkTimeStamp, which reads the parsed opening time back from the
    // row.
    r.set_openDateTime(ParsedOrEarliest(r.open_date));
    r.set_closeDateTime(ParsedOrEarliest(r.close_date));
    // Seconds since midnight of the opening time, without its date: an opening at 05:30:00 gives 5
    // * 3600 + 30 * 60 = 19800. The value is at most 86399 and fits the cast; an opening date that
    // could not be parsed gives 0.
    r.set_checkTimeStamp(static_cast<int32_t>(r.openDateTime().TimeOfDay().Ticks() / TimeSpan::TicksPerSecond));
}

// Hook of a single day row: turns the number columns into the vectors used for placing the day and
// picks the item that stands for it. It reads the item group table, which makes that table a
// requirement for loading any login bonus.
void LoginBonusItemAfterRead(MstLoginBonusItemData& r) {
    r.set_position(Vector2(static_cast<float>(r.pos_x), static_cast<float>(r.pos_y)));
    // One scale column serves all three axes, so the proportions are kept.
    r.set_itemScale(Vector3(r.scale, r.scale, r.scale));
    auto groups = ItemGroupTables::instance().itemGroup();
    // A reference into the item group table, which the local groups gives access to; the group is
    // not copied.
    const auto& group = groups->at(r.item_group_id);
    // An existing but empty group has no first entry, and begin()->second below would then be
    // undefined. The thrown message names the group id, which the row alone would not make
    // obvious.
    if (group.empty())
        throw std::out_of_range("item group " + std::to_string(r.item_group_id) + " of a login bonus day is empty");
    // Only the first entry in the group's own iteration order is taken; further items of the group
    // do not show up in itemInfo.
    r.set_itemInfo(group.begin()->second);
}

}  // namespace

// Column names are paired with members once, in a static that later calls reuse. The text given to
// FieldTableOf names the row class, not the table; the table name appears in the accessor at the
// end.
const FieldTable& MstShopData::Fields() {
    using R = MstShopData;
    static const auto table = FieldTableOf<R>("MstShopData")
                                  .Add("shop_id", &R::shop_id)
                                  .Add("price", &R::price)
                                  .Add("free_qty", &R::free_qty)
                                  .Add("paid_qty", &R::paid_qty)
                                  .Add("os_type", &R::os_type)
                                  .Add("product_id", &R::product_id)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("priority", &R::priority)
                                  .Add("purchase_limit", &R::purchase_limit)
                                  .Add("startdash_period", &R::startdash_period)
                                  .Add("start_date", &R::start_date)
                                  .Add("end_date", &R::end_date)
                                  .Add("image_url", &R::image_url)
                                  .Add("is_campaign", &R::is_campaign)
                                  .Add("event_token", &R::event_token);
    return table;
}

// The key of this table is text, unlike the number keys of the other keyed shop tables, as
// shopBonus() shows.
const FieldTable& MstShopBonusData::Fields() {
    using R = MstShopBonusData;
    static const auto table = FieldTableOf<R>("MstShopBonusData")
                                  .Add("shop_bonus_id", &R::shop_bonus_id)
                                  .Add("product_id", &R::product_id)
                                  .Add("bonus_type", &R::bonus_type)
                                  .Add("bonus_period", &R::bonus_period)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("start_date", &R::start_date)
                                  .Add("end_date", &R::end_date);
    return table;
}

// bg_image_name matters beyond its plain value: isImage() judges it by its ending and assetPath()
// builds a path from it.
const FieldTable& MstGachaData::Fields() {
    using R = MstGachaData;
    static const auto table = FieldTableOf<R>("MstGachaData")
                                  .Add("gacha_id", &R::gacha_id)
                                  .Add("index", &R::index)
                                  .Add("gacha_type", &R::gacha_type)
                                  .Add("gacha_campaign_id", &R::gacha_campaign_id)
                                  .Add("gacha_step_id", &R::gacha_step_id)
                                  .Add("gacha_step_count", &R::gacha_step_count)
                                  .Add("name", &R::name)
                                  .Add("icon_image_name", &R::icon_image_name)
                                  .Add("bg_image_name", &R::bg_image_name)
                                  .Add("description_title", &R::description_title)
                                  .Add("description_body", &R::description_body)
                                  .Add("description_image", &R::description_image)
                                  .Add("notice", &R::notice)
                                  .Add("gacha_lot_id", &R::gacha_lot_id)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("is_once", &R::is_once);
    return table;
}

// gacha_id is the link to a gacha row. The price of an offer is spread over the type, id and
// quantity columns of the consumed item.
const FieldTable& MstGachaShopData::Fields() {
    using R = MstGachaShopData;
    static const auto table = FieldTableOf<R>("MstGachaShopData")
                                  .Add("gacha_shop_id", &R::gacha_shop_id)
                                  .Add("gacha_id", &R::gacha_id)
                                  .Add("sort_index", &R::sort_index)
                                  .Add("consume_item_type", &R::consume_item_type)
                                  .Add("consume_item_id", &R::consume_item_id)
                                  .Add("consume_item_qty", &R::consume_item_qty)
                                  .Add("exec_count", &R::exec_count)
                                  .Add("limited_count", &R::limited_count)
                                  .Add("sales_text", &R::sales_text)
                                  .Add("sales_balloon_text", &R::sales_balloon_text)
                                  .Add("day_roll_max", &R::day_roll_max)
                                  .Add("is_guaranteed", &R::is_guaranteed)
                                  .Add("is_exclusive", &R::is_exclusive);
    return table;
}

const FieldTable& MstGachaStepData::Fields() {
    using R = MstGachaStepData;
    static const auto table = FieldTableOf<R>("MstGachaStepData")
                                  .Add("gacha_step_id", &R::gacha_step_id)
                                  .Add("max_step_count", &R::max_step_count)
                                  .Add("name", &R::name);
    return table;
}

// key_item_consume_id is used by MstExchangeData::needItemInfo() as the price item of serial-code
// shops, so a change to it affects every exchange in such a shop.
const FieldTable& MstExchangeShopData::Fields() {
    using R = MstExchangeShopData;
    static const auto table = FieldTableOf<R>("MstExchangeShopData")
                                  .Add("exchange_shop_id", &R::exchange_shop_id)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("image_path", &R::image_path)
                                  .Add("priority", &R::priority)
                                  .Add("type", &R::type)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("open_days", &R::open_days)
                                  .Add("key_item_consume_id", &R::key_item_consume_id);
    return table;
}

// item_type, item_id and item_qty form one item together and are read as such by needItemInfo(),
// which ignores them for an exchange in a serial-code shop.
const FieldTable& MstExchangeData::Fields() {
    using R = MstExchangeData;
    static const auto table = FieldTableOf<R>("MstExchangeData")
                                  .Add("exchange_id", &R::exchange_id)
                                  .Add("exchange_shop_id", &R::exchange_shop_id)
                                  .Add("item_type", &R::item_type)
                                  .Add("item_id", &R::item_id)
                                  .Add("item_qty", &R::item_qty)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("priority", &R::priority)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("exchange_limit_count", &R::exchange_limit_count);
    return table;
}

const FieldTable& MstLoginBonusData::Fields() {
    using R = MstLoginBonusData;
    // type, category and both dates are read in raw form first; the hook then derives the enum and
    // DateTime values from them. A new derived value belongs in the hook, after the column it
    // depends on has its Add here.
    static const auto table = FieldTableOf<R>("MstLoginBonusData")
                                  .Add("login_bonus_id", &R::login_bonus_id)
                                  .Add("type", &R::type)
                                  .Add("category", &R::category)
                                  .Add("is_realtime", &R::is_realtime)
                                  .Add("is_repeat", &R::is_repeat)
                                  .Add("asset_bundle_name", &R::asset_bundle_name)
                                  .Add("grid_total_count", &R::grid_total_count)
                                  .Add("bg_image_name", &R::bg_image_name)
                                  .Add("voice_audio_path", &R::voice_audio_path)
                                  .Add("voice_cue_name", &R::voice_cue_name)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("message", &R::message)
                                  .Add("priority", &R::priority)
                                  .AfterRead([](R& r) { LoginBonusAfterRead(r); });
    return table;
}

const FieldTable& MstLoginBonusItemData::Fields() {
    using R = MstLoginBonusItemData;
    // The hook is wrapped in a lambda here, while its body stays with the other helpers at the
    // top, outside the class.
    static const auto table = FieldTableOf<R>("MstLoginBonusItemData")
                                  .Add("login_bonus_id", &R::login_bonus_id)
                                  .Add("login_bonus_no", &R::login_bonus_no)
                                  .Add("pos_x", &R::pos_x)
                                  .Add("pos_y", &R::pos_y)
                                  .Add("scale", &R::scale)
                                  .Add("frame_type", &R::frame_type)
                                  .Add("item_group_id", &R::item_group_id)
                                  .AfterRead([](R& r) { LoginBonusItemAfterRead(r); });
    return table;
}
// ---- gachas ----

bool MstGachaData::isImage() const {
    // Searches from the end, so only the last dot counts: "bg.v2.png" has the ending ".png" and is
    // an image. A name without a dot is not an image, and the early return also keeps substr from
    // being called with npos, which would throw.
    const size_t dot = bg_image_name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = bg_image_name.substr(dot);
    // The comparison is exact and case-sensitive, so "bg.PNG" gives false. A new image format has
    // to be added here.
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Puts the name into the path pattern as it stands and does not ask isImage(); choosing between
// the two kinds of background is up to the caller.
std::string MstGachaData::assetPath() const { return Format(DEFINE_APP::Gacha::ASSET_PATH, bg_image_name); }

// ---- exchange ----

std::shared_ptr<MstExchangeShopData> MstExchangeData::mstExchangeShopData() const {
    // Looked up on each call; an exchange whose shop row is missing fails here with an exception,
    // and needItemInfo() passes that on.
    return ShopMasterTables::instance().exchangeShop()->at(exchange_shop_id);
}

// Gives what an exchange costs. In a serial-code shop that is exactly one of the shop's key item,
// in other shops the item and quantity of the exchange row. With item_qty = 5 an ordinary shop
// asks for 5 pieces, a serial-code shop still for 1.
const ItemInfo& MstExchangeData::needItemInfo() const {
    // The choice is made once and kept in the row, so the shop lookup is not repeated. If that
    // lookup throws, nothing is stored and the next call tries again. The returned reference stays
    // tied to this row.
    if (!needItemInfo_) {
        auto shop = mstExchangeShopData();
        needItemInfo_ =
            shop->isSerialCode()
                ? std::make_unique<ItemInfo>(DEFINE_APP::ITEM_TYPE::ITEM, shop->key_item_consume_id, 1)
                : std::make_unique<ItemInfo>(static_cast<DEFINE_APP::ITEM_TYPE>(item_type), item_id, item_qty);
    }
    return *needItemInfo_;
}

// ---- tables ----

ShopMasterTables& ShopMasterTables::instance() { return MasterDataPack::instance().Extension<ShopMasterTables>(); }

// The accessors from here on differ only in table name, types and slot member; each must pass the
// slot that matches its own return type.
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstShopData>> ShopMasterTables::shop() {
    return pack_.ShapeKV<int32_t, MstShopData>("m_shop", shop_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<std::string, MstShopBonusData>> ShopMasterTables::shopBonus() {
    return pack_.ShapeKV<std::string, MstShopBonusData>("m_shop_bonus", shopBonus_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstGachaData>> ShopMasterTables::gacha() {
    return pack_.ShapeKV<int32_t, MstGachaData>("m_gacha", gacha_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstGachaShopData>> ShopMasterTables::gachaShop() {
    return pack_.ShapeKV<int32_t, MstGachaShopData>("m_gacha_shop", gachaShop_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstGachaStepData>> ShopMasterTables::gachaStep() {
    return pack_.ShapeKV<int32_t, MstGachaStepData>("m_gacha_step", gachaStep_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstExchangeData>> ShopMasterTables::exchange() {
    return pack_.ShapeKV<int32_t, MstExchangeData>("m_exchange", exchange_);
}
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstExchangeShopData>> ShopMasterTables::exchangeShop() {
    return pack_.ShapeKV<int32_t, MstExchangeShopData>("m_exchange_shop", exchangeShop_);
}
// The first load of this table also loads loginBonusItem() through the AfterRead hook, so an error
// in a day row can surface here.
ShopMasterTables::Slot<ShopMasterTables::KV<int32_t, MstLoginBonusData>> ShopMasterTables::loginBonus() {
    return pack_.ShapeKV<int32_t, MstLoginBonusData>("m_login_bonus", loginBonus_);
}
// A list for each login_bonus_id, since one bonus has several day rows under the same key. The
// lists are not sorted by day here; LoginBonusAfterRead does that on its own copy.
ShopMasterTables::Slot<ShopMasterTables::KVList<int32_t, MstLoginBonusItemData>> ShopMasterTables::loginBonusItem() {
    return pack_.ShapeKVList<int32_t, MstLoginBonusItemData>("m_login_bonus_item", loginBonusItem_);
}
