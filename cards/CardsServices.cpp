#include "cards/CardsServices.h"

#include <exception>
#include <string>

#include "base/AppDebug.h"
#include "frame/clock/AppDateTime.h"
#include "model/master/event/MstEventData.h"

std::vector<ValidEventData> MasterOpenEventSource::openEventDict() {
    std::vector<ValidEventData> open;
    // A world without m_event (or one that cannot be read) has no open event.
    decltype(EventMasterTables::instance().event()) events;
    try {
        events = EventMasterTables::instance().event();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_event could not be read; no event is open", e);
        return open;
    }
    if (!events) return open;
    for (const auto& [id, row] : *events) {
        if (!row) continue;
        try {
            if (!AppDateTime::IsWithIn(row->openDate(), row->closeDate())) continue;
            ValidEventData v;
            v.eventId = id;
            v.isEffectiveEnable = !AppDateTime::IsPast(row->finishDate());
            v.inSession = v.isEffectiveEnable;
            v.mstEvent = row;
            open.push_back(std::move(v));
        } catch (const std::exception& e) {
            AppDebug::LogError(
                "[MasterOpenEventSource] event " + std::to_string(id) + " has no valid dates: " + e.what(), "Develop");
        }
    }
    return open;
}

MasterOpenEventSource& MasterOpenEventSource::Instance() {
    static MasterOpenEventSource source;
    return source;
}

void CardsServices::FillDefaults(CardsServices& s) { s.openEvents = &MasterOpenEventSource::Instance(); }

std::vector<ServiceSlotInfo> CardsServices::Slots() const {
    return {DescribeSlot("cards.openEvents", openEvents),
            DescribeHook("cards.startCharaStory", startCharaStory,
                         "story (the adventure start of a chara story; the card detail says stories cannot play yet)")};
}
