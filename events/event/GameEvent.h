#pragma once
// Which events the client lists now, and the records that carry one event
// from panel to panel on the event page.
//
// The manager answers from "m_event" and the server clock on every access:
// an event is listed from its open time to its close time (both inclusive)
// and runs, with its effects, strictly before its finish time. A card list
// asks once per badge, so the list is kept for the rest of the clock second
// it was built in, as long as the table is the same and no event's open,
// finish or close time falls inside that second (then every access
// rebuilds): the answers are the ones a rebuild would give.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardsServices.h"
#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"

class Component;
class IEventPanelTransfer;
class MstEvent;

// The event's period as the server reports it.
enum class EventOpenType : int32_t {
    CLOSE_END = 0,        // closed: the top changes none of its buttons
    OPEN = 1,             // running
    CLOSE_AGGREGATE = 2,  // play has ended, the ranking is being counted
    CLOSE_RESULT = 3,     // the ranking result is out
};

class GameEventManager final : public IOpenEventSource {
public:
    // The one manager, its list rebuilt on each call.
    static GameEventManager& instance();
    // The same manager without a rebuild (for wiring it into a slot before
    // any table is loaded).
    static GameEventManager& Shared();

    // Brings the list up to the event table and the clock (rebuilt unless
    // the kept list is still the answer, see above). No table (or one that
    // cannot be read) lists nothing; a row whose dates do not parse is left
    // out with a log line.
    void CheckEvent();
    // The events listed at the last rebuild, in table order.
    const std::vector<ValidEventData>& listed() const { return openEventDict_; }
    // One listed event; null when it is not listed.
    const ValidEventData* Find(int32_t eventId) const;

    // The card and story screens' view: rebuilt, then copied.
    const std::vector<ValidEventData>& openEventDict() override;

private:
    std::vector<ValidEventData> openEventDict_;
    // What the kept list was built from: the table, and the clock second
    // throughout which its answers hold (none when some time fell inside).
    std::shared_ptr<const void> keptTable_;
    std::optional<int64_t> keptSecond_;
};

// The state of one event that the event panels share. Whoever makes a
// record calls Init with the event's row.
class EventCommonData {
public:
    EventCommonData() = default;
    explicit EventCommonData(std::shared_ptr<MstEvent> /*row*/) {}
    virtual ~EventCommonData() = default;

    int32_t eventId = 0;
    DEFINE_APP::PANEL_ID prevPanelId = DEFINE_APP::PANEL_ID::NONE;
    int32_t subTutorialId = 0;
    int32_t openStatus = 0;
    bool isFirst = false;
    std::shared_ptr<MstEvent> mstEvent;

    EventOpenType openStatusType() const { return static_cast<EventOpenType>(openStatus); }
    void Init(std::shared_ptr<MstEvent> row);

    // The panel showing the record (held weakly: a destroyed panel reads as
    // none); buttons inside the panels navigate through it.
    IEventPanelTransfer* eventTransfer() const;
    void SetEventTransfer(Component* panel);

private:
    Handle<Component> transfer_;
};

// Event type 01: points, a ranking and rewards.
class EventType01Data : public EventCommonData {
public:
    using EventCommonData::EventCommonData;

    int64_t point = 0;
    int64_t nextRewardPoint = 0;
    int64_t nextStoryPoint = 0;
    // The ranking place; -1 without one, 0 when the server's text is no number.
    int32_t rank = 0;
    int32_t coin = 0;
    bool isExtra = false;
    bool isReward = false;
    bool isMissionBadge = false;
    bool isStoryBadge = false;
    std::string url;
    std::string unique_code;

    std::string dispPoint() const;
    std::string dispNextRewardPoint() const;
    std::string dispNextStoryPoint() const;
    std::string dispCoin() const;
    // The winners' page can be offered.
    bool isWinningReward() const { return !url.empty() && !unique_code.empty(); }
};

// The release condition of an event screen's explanation: {"event_id": n}.
struct TutorialConditionData {
    int32_t event_id = 0;
};

namespace EventTexts {
// A number with thousands grouped by commas ("{0:#,0}").
std::string Grouped(int64_t value);
// "{0}<size={1}> PT</size>" and its kin.
std::string Point(const std::string& value, int32_t size);
std::string Place(int64_t place, int32_t size);
std::string NoPlace(int32_t size);
std::string NoPoint(int32_t size);
std::string Aggregating(int32_t size);
}  // namespace EventTexts
