#pragma once
// What the card and team screens need from layers above them, as
// interfaces with borrowed pointers filled at start-up. Each slot starts
// with the least working form this layer can give on its own (it says so in
// its name); tests swap slots for the length of a scope.

#include <cstdint>
#include <memory>
#include <vector>

class MstEvent;

// One event that is open now (its open date has passed, its close date has
// not).
struct ValidEventData {
    int32_t eventId = 0;
    bool isEffectiveEnable = false;  // now is before the event's finish date
    bool inSession = false;          // the same test
    std::shared_ptr<MstEvent> mstEvent;
};

// The open events, in master-table order, built afresh at each call.
class IOpenEventSource {
public:
    virtual ~IOpenEventSource() = default;
    virtual std::vector<ValidEventData> openEventDict() = 0;
};

// The least form of the event manager's open-event table, computed from
// m_event alone until the events layer provides its own. A row whose dates
// do not parse is left out, with a log line.
class MasterOpenEventSource final : public IOpenEventSource {
public:
    std::vector<ValidEventData> openEventDict() override;
    static MasterOpenEventSource& Instance();
};

struct CardsServices {
    IOpenEventSource* openEvents = &MasterOpenEventSource::Instance();

    static CardsServices& Get();
};

// Replaces the whole services struct until the scope ends.
class ScopedCardsServices {
public:
    explicit ScopedCardsServices(CardsServices services);
    ~ScopedCardsServices();
    ScopedCardsServices(const ScopedCardsServices&) = delete;
    ScopedCardsServices& operator=(const ScopedCardsServices&) = delete;

private:
    CardsServices saved_;
};
