#pragma once
// What the card and team screens need from layers above them: borrowed
// pointers to interfaces, filled by the start-up wiring. Each slot starts
// with the least working form this layer can give on its own, which says
// what replaces it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/LayerServices.h"

class MstEvent;

// One event listed now (from its open time to its close time).
struct ValidEventData {
    int32_t eventId = 0;
    bool isEffectiveEnable = false;  // now is before the event's finish date
    bool inSession = false;          // the same test
    std::shared_ptr<MstEvent> mstEvent;
};

// The event `eventId` in a list of events that holds each at most once;
// null when it is not there.
inline const ValidEventData* FindEvent(const std::vector<ValidEventData>& events, int32_t eventId) {
    for (const ValidEventData& e : events)
        if (e.eventId == eventId) return &e;
    return nullptr;
}

// The open events, in master-table order and each at most once, as of the
// call. The list stays valid until the next call: a badge reads it without
// a copy.
class IOpenEventSource {
public:
    virtual ~IOpenEventSource() = default;
    virtual const std::vector<ValidEventData>& openEventDict() = 0;
    // The open event `eventId` as of the call (what a card's badge asks);
    // null when it is not open.
    const ValidEventData* FindOpen(int32_t eventId) { return FindEvent(openEventDict(), eventId); }
};

// Lists no event: the card and story screens without the events layer.
class NoOpenEvents final : public IOpenEventSource, public IStandin {
public:
    const std::vector<ValidEventData>& openEventDict() override { return none_; }
    std::string_view standinReplacedBy() const override { return "events (GameEventManager)"; }
    static NoOpenEvents& Instance();

private:
    const std::vector<ValidEventData> none_;
};

struct CardsServices : LayerServices<CardsServices> {
    IOpenEventSource* openEvents = nullptr;
    // Plays a chara story (the story player's adventure start with the chara
    // story type); empty until the story layer fills it, and the card detail
    // then says that stories cannot be played yet.
    std::function<void(int32_t charaStoryId)> startCharaStory;

    static void FillDefaults(CardsServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
