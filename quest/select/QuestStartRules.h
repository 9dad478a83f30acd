#pragma once
// The rules of starting and skipping a quest, apart from the screens: the
// special-spot check, where a skip is sent, what the ticket modal spends
// and says, how supporters are ordered and how long ago they last played.
// The panels and modals call these; tests call them directly.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "model/itemlookup/ItemInfo.h"

class MstEvent;
class SupportUserParamData;

namespace QuestStartRules {

// ---- start and skip checks ----

// A special (EXTRA) spot needs a free play of the day or a special ticket.
bool SpecialSpotBlocked(int32_t spotType, int32_t ticketQuantity, int32_t freeCount);
// The message of the "確認" modal naming the special ticket.
std::string MissingTicketMessage(const std::string& ticketName);
// The quantity of the first special ticket the player holds (0 for none),
// and the name of the first master row of that category ("" for none).
int32_t FirstHeldSpecialTicket();
std::string FirstSpecialTicketName();

// Where a skip goes: "quest/skip", or the event form for the first open
// event on the spot. An event type outside 0..999 gives no request at all:
// it would form a path the server never serves.
struct SkipRequest {
    std::string path;
    int32_t eventId = -1;  // -1: no event applies
};
struct OpenEventOnSpot {
    int32_t eventId = 0;
    int32_t spotId = 0;
    int32_t eventType = 0;
};
std::optional<SkipRequest> SkipRequestFor(int32_t spotId, const std::vector<OpenEventOnSpot>& openEvents);
// The open events of the events layer's table, reduced to what a skip needs.
std::vector<OpenEventOnSpot> OpenEventsNow();

// ---- the ticket consume modal ----

struct TicketPlan {
    ItemInfo skipTicket;   // quantity 0 when none is held
    ItemInfo extraTicket;  // quantity 0 when none is held
    std::string skipTicketName;
    std::string extraTicketName;
    // A kind without any master row is shown as absent.
    bool hasSkipKind = false;
    bool hasExtraKind = false;
    int32_t afterSkipTicket = 0;
    int32_t afterExtraTicket = 0;
    int32_t afterFreeCount = 0;
    std::vector<ItemInfo> useItems;  // special ticket first, then the skip ticket
    std::vector<std::string> useNames;
    std::string question;
    bool showSkipGroup = false;
    bool showExtraGroup = false;
    bool showFreeGroup = false;
    std::string confirmLabel;  // "挑戦" or "実行"
};

// One consume-item master row as the walk reads it.
struct TicketRow {
    int32_t itemId = 0;
    int32_t category = 0;
    std::string name;
};

// `rows` in master order; `held(itemId)` is the player's item or none.
TicketPlan PlanTickets(const std::vector<TicketRow>& rows, const std::function<std::optional<ItemInfo>(int32_t)>& held,
                       bool isExtraSpot, int32_t freeCount, bool isSkip);
// The plan over the live master and the player's holdings.
TicketPlan PlanTicketsNow(bool isExtraSpot, int32_t freeCount, bool isSkip);

// ---- supporters ----

// Friends first, then power high first; equal candidates keep their order.
template <class T, class IsFriend, class Power>
void OrderSupporters(std::vector<T>& list, IsFriend isFriend, Power power) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        if (isFriend(a) != isFriend(b)) return isFriend(a);
        return power(a) > power(b);
    });
}
// The order over the candidates' slot powers.
void SortSupporters(std::vector<std::shared_ptr<SupportUserParamData>>& list);
// How long ago a supporter last played, as the row shows it.
std::string LastLoginText(const std::string& lastLoginedAt, const DateTime& now);

}  // namespace QuestStartRules
