/*
 * Decides what starting or skipping a quest costs and how the confirmation reads. The functions
 * ending in "Now" copy what they need from the live master tables, the player's items and the open
 * events, while PlanTickets and SkipRequestFor work on their arguments alone, so PlanTicketsNow
 * merely joins the two sides. No state is kept between calls: a plan is a snapshot and must be
 * built again once the player's items change.
 */
#include "quest/select/QuestStartRules.h"

#include <cstdio>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardsServices.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "shell/friend/FriendPanels.h"

namespace QuestStartRules {

namespace {

// Compared with a spot's type number. QuestTicketConsume.cpp holds a constant of the same name and
// value, and the two must stay equal.
constexpr int32_t kExtraSpot = 2;
constexpr int32_t kExtraTicket = static_cast<int32_t>(DEFINE_APP::ITEM_CONSUME_CATEGORY::EXTRA_QUEST_TICKET);
constexpr int32_t kSkipTicket = static_cast<int32_t>(DEFINE_APP::ITEM_CONSUME_CATEGORY::QUEST_SKIP_TICKET);

// Copies the rows of every category, in the table's own order; filtering is left to the callers.
// That order matters, as both FirstSpecialTicketName and PlanTickets let a row's position decide
// between tickets of one kind. An absent table gives an empty list and null rows are passed over.
std::vector<TicketRow> TicketRowsNow() {
    std::vector<TicketRow> rows;
    const auto items = MasterTables::instance().item();
    if (!items) return rows;
    for (const auto& [id, row] : *items)
        if (row) rows.push_back({row->item_consume_id, static_cast<int32_t>(row->item_category), row->name});
    return rows;
}

// An entry that is missing or null counts as not held, but an entry with quantity 0 still counts
// as held. The result is a copy, so a plan can keep it without pointing into the player's data.
std::optional<ItemInfo> HeldNow(int32_t itemId) {
    const auto& held = UserDataPack::instance().userItemDic();
    auto it = held.find(itemId);
    if (it == held.end() || !it->second) return std::nullopt;
    return *it->second;
}

}  // namespace

// A spot of another type is never blocked. For a special one, 0 tickets with 0 free plays blocks,
// while 0 tickets with 1 free play does not.
bool SpecialSpotBlocked(int32_t spotType, int32_t ticketQuantity, int32_t freeCount) {
    return spotType == kExtraSpot && ticketQuantity < 1 && freeCount < 1;
}

std::string MissingTicketMessage(const std::string& ticketName) {
    // The one argument fills all three {0} places.
    return Format(
        "{0}を所持していません。\n\n本日のプレイ回数が無い特別探索をプレイするには\n{0}が必要です。\n"
        "{0}はショップなどで入手することができます。",
        ticketName);
}

// The walk ends at the first match in the player's item dictionary, so the quantities of several
// special tickets are not added up.
int32_t FirstHeldSpecialTicket() {
    for (const auto& [id, item] : UserDataPack::instance().userItemDic()) {
        // The type is tested before the lookup because item_id is looked up in the consume-item
        // table, which only fits entries of type ITEM.
        if (!item || item->item_type != DEFINE_APP::ITEM_TYPE::ITEM) continue;
        const auto* row = MasterTables::instance().item()->Find(item->item_id);
        if (row && *row && (*row)->item_category == DEFINE_APP::ITEM_CONSUME_CATEGORY::EXTRA_QUEST_TICKET)
            return item->item_qty;
    }
    return 0;
}

std::string FirstSpecialTicketName() {
    for (const TicketRow& row : TicketRowsNow())
        if (row.category == kExtraTicket) return row.name;
    return {};
}

// The first event listed for the spot settles the answer, even when its type is refused; later
// events on the same spot are not tried. Event 41 of type 7 gives "event/007/quest/skip" with
// event id 41.
std::optional<SkipRequest> SkipRequestFor(int32_t spotId, const std::vector<OpenEventOnSpot>& openEvents) {
    for (const OpenEventOnSpot& e : openEvents) {
        if (e.spotId != spotId) continue;
        // The range keeps %03d at exactly three digits, so the path is 20 characters long and fits
        // the 32-byte buffer with its terminator.
        if (e.eventType < 0 || e.eventType > 999) {
            AppDebug::LogError("event " + std::to_string(e.eventId) + " has event type " + std::to_string(e.eventType) +
                                   ", which forms no skip path",
                               AppDebug::LogType::Develop);
            return std::nullopt;
        }
        char path[32];
        std::snprintf(path, sizeof path, "event/%03d/quest/skip", e.eventType);
        return SkipRequest{path, e.eventId};
    }
    return SkipRequest{"quest/skip", -1};
}

// With no event source the list is empty, which SkipRequestFor takes as "no event here" and
// answers with the plain skip path. Events without a master row are left out, since spot and type
// come from that row.
std::vector<OpenEventOnSpot> OpenEventsNow() {
    std::vector<OpenEventOnSpot> open;
    IOpenEventSource* source = CardsServices::Get().openEvents;
    if (source == nullptr) return open;
    for (const ValidEventData& e : source->openEventDict())
        if (e.mstEvent) open.push_back({e.eventId, e.mstEvent->spot_id, static_cast<int32_t>(e.mstEvent->event_type)});
    return open;
}

// Works in stages: pick the held ticket of each kind, fall back to a master row where none is
// held, count what remains, then word the question. useItems and useNames are always extended
// together, because the modal reads both with the same index. An empty `held` function means
// nothing is held.
TicketPlan PlanTickets(const std::vector<TicketRow>& rows, const std::function<std::optional<ItemInfo>(int32_t)>& held,
                       bool isExtraSpot, int32_t freeCount, bool isSkip) {
    TicketPlan plan;
    std::optional<ItemInfo> skip;
    std::optional<ItemInfo> extra;
    // A later held row of a kind replaces an earlier one until both kinds
    // are found.
    for (const TicketRow& row : rows) {
        // With held rows skip 1, skip 2, extra 3 the skip ticket is 2. In the order skip 1, extra
        // 3, skip 2 the walk ends before the last row and keeps 1.
        if (skip && extra) break;
        if (row.category != kSkipTicket && row.category != kExtraTicket) continue;
        std::optional<ItemInfo> item = held ? held(row.itemId) : std::nullopt;
        if (!item) continue;
        (row.category == kSkipTicket ? skip : extra) = item;
    }
    // Stands in for a kind the player does not hold, using its first master row so that the ticket
    // still has an id and a name. `has` turns false only when the master has no row of the kind at
    // all.
    auto placeholder = [&rows](int32_t category, bool& has) {
        for (const TicketRow& row : rows)
            if (row.category == category) {
                has = true;
                ItemInfo item;
                item.item_type = DEFINE_APP::ITEM_TYPE::ITEM;
                item.item_id = row.itemId;
                return item;
            }
        has = false;
        return ItemInfo();
    };
    if (skip) {
        plan.skipTicket = *skip;
        plan.hasSkipKind = true;
    } else {
        plan.skipTicket = placeholder(kSkipTicket, plan.hasSkipKind);
    }
    if (extra) {
        plan.extraTicket = *extra;
        plan.hasExtraKind = true;
    } else {
        plan.extraTicket = placeholder(kExtraTicket, plan.hasExtraKind);
    }
    // The "after" counts start equal to the "before" counts; the branches below take one off what
    // this run spends.
    plan.afterSkipTicket = plan.skipTicket.item_qty;
    plan.afterExtraTicket = plan.extraTicket.item_qty;
    plan.afterFreeCount = freeCount;
    std::vector<std::string>& names = plan.useNames;
    auto nameOf = [&rows](const ItemInfo& item) {
        for (const TicketRow& row : rows)
            if (row.itemId == item.item_id) return row.name;
        return std::string();
    };
    plan.skipTicketName = plan.hasSkipKind ? nameOf(plan.skipTicket) : std::string();
    plan.extraTicketName = plan.hasExtraKind ? nameOf(plan.extraTicket) : std::string();
    if (isExtraSpot) {
        // A free play is used up before any ticket. With 2 free plays and 3 tickets the plan ends
        // at 1 and 3; with 0 free plays and 3 tickets it ends at 0 and 2.
        if (freeCount < 1) {
            --plan.afterExtraTicket;
            if (plan.hasExtraKind) {
                plan.useItems.push_back(plan.extraTicket);
                names.push_back(nameOf(plan.extraTicket));
            }
        } else {
            --plan.afterFreeCount;
        }
    }
    // Skipping costs its own ticket on top of the entry cost above, so a skip on a special spot
    // without free plays lists two items, the special ticket first.
    if (isSkip) {
        --plan.afterSkipTicket;
        if (plan.hasSkipKind) {
            plan.useItems.push_back(plan.skipTicket);
            names.push_back(nameOf(plan.skipTicket));
        }
    }
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += "と";
        joined += "<color=white>" + names[i] + "</color>";
    }
    // The free-play wording replaces `joined` instead of adding to it; nothing is lost, as a run
    // that is no skip and has a free play has put no name in the list.
    if (isSkip) joined += "と<color=white>スタミナ</color>を消費して\n簡易探索を実行しますか？";
    else if (freeCount >= 1) joined = "この探索に挑戦しますか？";
    else joined += "と<color=white>スタミナ</color>を消費して\n特別探索に挑戦しますか？";
    plan.question = joined;
    // The special-ticket group and the free-play group exclude each other through freeCount, which
    // lets the modal draw both in the same place.
    plan.showSkipGroup = isSkip && plan.hasSkipKind;
    plan.showExtraGroup = isExtraSpot && freeCount < 1 && plan.hasExtraKind;
    plan.showFreeGroup = isExtraSpot && freeCount >= 1;
    plan.confirmLabel = isExtraSpot && !isSkip ? "挑戦" : "実行";
    return plan;
}

TicketPlan PlanTicketsNow(bool isExtraSpot, int32_t freeCount, bool isSkip) {
    return PlanTickets(TicketRowsNow(), HeldNow, isExtraSpot, freeCount, isSkip);
}

// A null entry counts as no friend with power 0, and a supporter without slot information also has
// power 0. A friend of 500, a stranger of 9000 and a friend of 800 come out as 800, 500, 9000.
void SortSupporters(std::vector<std::shared_ptr<SupportUserParamData>>& list) {
    OrderSupporters(
        list, [](const std::shared_ptr<SupportUserParamData>& s) { return s && s->isFriend(); },
        [](const std::shared_ptr<SupportUserParamData>& s) {
            return s && s->slotInfo() ? s->slotInfo()->slotPower() : 0;
        });
}

std::string LastLoginText(const std::string& lastLoginedAt, const DateTime& now) {
    // The supporter rows tell the time since a player's last login as the
    // friend list does.
    return FriendRules::LastLoginText(lastLoginedAt, now);
}

}  // namespace QuestStartRules
