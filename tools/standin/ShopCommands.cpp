/*
 * Serves the paid shop's transaction commands and the birthday registration from handlers that
 * Install puts into a StandinServer. Each transaction handler loads the product rows afresh and
 * then reads or changes the player inside WithUser. A purchase is expected to go through the check
 * first and the finish afterwards: the check only reads, while the finish verifies the receipt,
 * grants the currency and writes the rows that later checks and lists read. The finish also keeps
 * the order ids it has handled in a State shared by its calls.
 */
#include "tools/standin/ShopCommands.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "base/text/DateTime.h"
#include "data/tree/AppJson.h"
#include "engine/platform/StoreBilling.h"
#include "tools/standin/StandinRows.h"
#include "tools/standin/StandinServer.h"

namespace StandinShopCommands {

namespace {

constexpr int kCodeAlreadyFinished = 2410;
constexpr int kCodeForged = 2411;
constexpr int kCodeCannotBuy = 2412;

using StandinRows::NumberField;
using StandinRows::Rows;
using StandinRows::TextOf;

// A refusal the client handles itself: the warning status with its code.
StandinAnswer Refuse(int code, const std::string& message) {
    // HandleApi passes a code on only when the status is not 200 and the code is not empty, so
    // both must be set for the client to see it.
    StandinAnswer a;
    a.status = 500;
    a.code = std::to_string(code);
    a.message = message;
    return a;
}

// The m_shop and m_shop_bonus rows as the world publishes them.
struct Catalogue {
    // Both members stay lists, even when a table is missing, because the lookups below dereference
    // list() without a check.
    AppValue shop = AppValue::NewList();
    AppValue bonus = AppValue::NewList();
    // The returned pointer leads into this catalogue's own rows, so the Catalogue must outlive its
    // use. When a product id appears twice, the first row wins.
    const AppValue* Shop(const std::string& productId) const {
        for (const AppValue& row : *shop.list())
            if (TextOf(row, "product_id") == productId) return &row;
        return nullptr;
    }
    const AppValue* Bonus(const std::string& productId) const {
        for (const AppValue& row : *bonus.list())
            if (TextOf(row, "product_id") == productId) return &row;
        return nullptr;
    }
};

// Reads the tables through the world, which takes its lock. The handlers therefore call this
// before WithUser, whose callback must not call back into the world.
Catalogue Load(SampleWorld& world) {
    Catalogue c;
    auto list = [&](const char* table) {
        std::optional<std::string> text = world.MasterText(table);
        if (!text) return AppValue::NewList();
        AppValue doc = AppJson::Parse(*text);
        const AppMap* m = doc.map();
        const AppValue* rows = m ? m->find("list") : nullptr;
        return rows && rows->list() ? *rows : AppValue::NewList();
    };
    c.shop = list("m_shop");
    c.bonus = list("m_shop_bonus");
    return c;
}

// Rows adds an empty table when the player has none, so a new player counts 0 here instead of
// failing.
int64_t PurchaseCount(StandinUser& user, int64_t shopId) {
    for (const AppValue& row : *Rows(user, "user_purchase"))
        if (NumberField(row, "shop_id") == shopId) return NumberField(row, "purchase_count").value_or(0);
    return 0;
}

std::string PassportExpiry(StandinUser& user, int64_t shopId) {
    for (const AppValue& row : *Rows(user, "user_passport"))
        if (NumberField(row, "shop_id") == shopId) return TextOf(row, "expire_date");
    return "";
}

// Why the product cannot be bought now; empty when it can.
std::string CannotBuy(StandinUser& user, const Catalogue& c, const std::string& productId, DateTime now) {
    const AppValue* shop = c.Shop(productId);
    if (!shop) return "この商品は販売されていません。";
    const int64_t shopId = NumberField(*shop, "shop_id").value_or(0);
    // A limit of 0, or a missing one, means unlimited. With a limit of 3, a count of 2 may still
    // buy and a count of 3 is refused.
    const int64_t limit = NumberField(*shop, "purchase_limit").value_or(0);
    if (limit > 0 && PurchaseCount(user, shopId) >= limit) return "購入上限に達しています。";
    const AppValue* bonus = c.Bonus(productId);
    // Only a bonus row of type 2 has a running period. An expiry that does not parse as a date
    // does not block, and a purchase at the exact moment of expiry is allowed, since the
    // comparison is strict.
    if (bonus && NumberField(*bonus, "bonus_type") == 2) {
        std::optional<DateTime> until = DateTime::TryParse(PassportExpiry(user, shopId));
        if (until && *until > now) return "パスポートの有効期間中は購入できません。";
    }
    return "";
}

// The mutex guards finishedOrders. The key is set once in Install, before a handler can read it,
// and is not changed afterwards, so it is read without the lock.
struct State {
    std::mutex mutex;
    std::set<std::string> finishedOrders;
    std::string key;
};

}  // namespace

void Install(StandinServer& server, std::string receiptKey) {
    // HandleApi runs a copy of the stored handler for each request. Holding the state through a
    // shared pointer makes all those copies see the same set of finished orders.
    auto state = std::make_shared<State>();
    state->key = std::move(receiptKey);
    StandinServer* srv = &server;

    server.SetCommandHandler("shop/transaction/list", [srv](StandinCommand& cmd) {
        const Catalogue c = Load(*cmd.world);
        StandinAnswer answer;
        AppValue products = AppValue::NewList();
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            for (const AppValue& row : *c.shop.list()) {
                const int64_t shopId = NumberField(row, "shop_id").value_or(0);
                AppValue entry = AppValue::NewMap();
                entry.map()->set("shop_id", AppValue(shopId));
                entry.map()->set("purchase_count", AppValue(PurchaseCount(user, shopId)));
                const std::string expiry = PassportExpiry(user, shopId);
                // The date is sent for products with a passport row, also when it has already run
                // out; the other entries have no expire_date at all.
                if (!expiry.empty()) entry.map()->set("expire_date", AppValue(expiry));
                products.list()->push_back(std::move(entry));
            }
        });
        (void)srv;
        answer.action.map()->set("product_list", std::move(products));
        return answer;
    });

    server.SetCommandHandler("shop/transaction/check", [srv](StandinCommand& cmd) {
        const std::string productId = TextOf(cmd.action, "product_id");
        const Catalogue c = Load(*cmd.world);
        const DateTime now = DateTime::Parse(srv->ServerDateTime());
        // CannotBuy overwrites this text when the player is found. If WithUser does not know the
        // key, the callback is not run and the text remains as the reason for the refusal.
        std::string reason = "unknown auth key";
        cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) { reason = CannotBuy(user, c, productId, now); });
        if (!reason.empty()) return Refuse(kCodeCannotBuy, reason);
        return StandinAnswer{};
    });

    server.SetCommandHandler("shop/transaction/finish", [srv, state](StandinCommand& cmd) {
        const std::string productId = TextOf(cmd.action, "product_id");
        const std::string orderId = TextOf(cmd.action, "order_id");
        const std::string signedData = TextOf(cmd.action, "signed_data");
        const std::string signature = TextOf(cmd.action, "signature");
        // The signed data must be the store's, and name what was sent.
        bool genuine = !productId.empty() && !orderId.empty() && !signedData.empty() && !state->key.empty() &&
                       LocalStoreBilling::Sign(state->key, signedData) == signature;
        // A matching signature vouches only for the text itself. Comparing the product and order
        // inside it with the request ties the receipt to this purchase, and signed text that is
        // not JSON counts as not genuine.
        if (genuine) {
            try {
                AppValue data = AppJson::Parse(signedData);
                genuine = TextOf(data, "productId") == productId && TextOf(data, "orderId") == orderId;
            } catch (const std::exception&) {
                genuine = false;
            }
        }
        if (!genuine) return Refuse(kCodeForged, "購入情報の検証に失敗しました。");
        const Catalogue c = Load(*cmd.world);
        const AppValue* shop = c.Shop(productId);
        if (!shop) return Refuse(kCodeForged, "この商品は販売されていません。");
        // Held from the lookup of the order until its insertion, so two simultaneous finishes of
        // one order cannot both grant the currency. The world's lock is taken inside this one;
        // code that needs both must keep that order.
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->finishedOrders.count(orderId)) return Refuse(kCodeAlreadyFinished, "この購入は処理済みです。");
        const DateTime now = DateTime::Parse(srv->ServerDateTime());
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            AppMap* p = user.param.map();
            auto add = [&](const char* key, int64_t qty) {
                // A missing or non-numeric balance counts as 0. A player with 100 paid_coin who
                // buys a product with a paid_qty of 60 ends up with 160.
                p->set(key, AppValue(NumberField(user.param, key).value_or(0) + qty));
            };
            add("paid_coin", NumberField(*shop, "paid_qty").value_or(0));
            add("bonus_paid_coin", NumberField(*shop, "free_qty").value_or(0));
            const int64_t shopId = NumberField(*shop, "shop_id").value_or(0);
            AppList* purchases = Rows(user, "user_purchase");
            bool counted = false;
            for (AppValue& row : *purchases)
                if (NumberField(row, "shop_id") == shopId) {
                    row.map()->set("purchase_count", AppValue(NumberField(row, "purchase_count").value_or(0) + 1));
                    counted = true;
                }
            // The first purchase of a product has no row to raise, so one is added with a count of
            // 1. PurchaseCount reads it for the limit and the product list.
            if (!counted) {
                AppValue row = AppValue::NewMap();
                row.map()->set("shop_id", AppValue(shopId));
                row.map()->set("purchase_count", AppValue(int64_t{1}));
                purchases->push_back(std::move(row));
            }
            const AppValue* bonus = c.Bonus(productId);
            if (bonus && NumberField(*bonus, "bonus_type") == 2) {
                // The period runs from the server's time now, not from the old expiry: 7 days
                // bought on the 1st at 12:00 end on the 8th at 12:00.
                const int64_t days = NumberField(*bonus, "bonus_period").value_or(0);
                AppList* passports = Rows(user, "user_passport");
                AppValue row = AppValue::NewMap();
                row.map()->set("shop_id", AppValue(shopId));
                row.map()->set("expire_date",
                               AppValue(now.AddDays(static_cast<double>(days)).ToString("yyyy-MM-dd HH:mm:ss")));
                // Old rows of this product go before the new one is added. PassportExpiry returns
                // the first match, so a row left behind would hide the new date.
                std::erase_if(*passports, [&](const AppValue& r) { return NumberField(r, "shop_id") == shopId; });
                passports->push_back(std::move(row));
            }
        });
        if (!known) return Refuse(kCodeForged, "unknown auth key");
        // Recorded only once the player was found and credited. A finish with an unknown key
        // leaves the order open for another attempt.
        state->finishedOrders.insert(orderId);
        return StandinAnswer{};
    });

    server.SetCommandHandler("shop/birthday/update", [](StandinCommand& cmd) {
        const std::string digits = TextOf(cmd.action, "birthday");
        int32_t year = 0, month = 0;
        // The digit test comes before std::stoi, which would otherwise throw on letters or accept
        // a sign.
        const bool shaped = digits.size() == 6 && digits.find_first_not_of("0123456789") == std::string::npos;
        if (shaped) {
            // "199905" gives the year 1999 and the month 5, which are stored below as 1999 * 10000
            // + 5 * 100 + 1 = 19990501.
            year = std::stoi(digits.substr(0, 4));
            month = std::stoi(digits.substr(4, 2));
        }
        if (!shaped || month < 1 || month > 12 || year < 1) {
            StandinAnswer a;
            a.status = 400;
            a.message = "birthday must be six digits of year and month";
            return a;
        }
        StandinAnswer answer;
        bool already = false;
        const bool known = cmd.world->WithUser(cmd.authKey, [&](StandinUser& user) {
            // The birthday can be set once: any value other than 0 is kept and the request is
            // refused. Testing and setting in one callback keeps both under the world's lock.
            if (NumberField(user.param, "birthday").value_or(0) != 0) {
                already = true;
                return;
            }
            // Stored as a date of eight digits, the first of the month.
            user.param.map()->set("birthday", AppValue(year * 10000 + month * 100 + 1));
        });
        if (!known || already) {
            answer.status = 400;
            answer.message = known ? "the birthday is registered already" : "unknown auth key";
        }
        return answer;
    });
}

}  // namespace StandinShopCommands
