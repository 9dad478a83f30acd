#include "events/event/GameEvent.h"

#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "engine/core/Component.h"
#include "events/event/EventPanelTransfer.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "model/master/event/MstEventData.h"

GameEventManager& GameEventManager::Shared() {
    static GameEventManager manager;
    return manager;
}

GameEventManager& GameEventManager::instance() {
    GameEventManager& manager = Shared();
    manager.CheckEvent();
    return manager;
}

// The registry's entry is this manager, so every read there rebuilds too.
GameEventManager& AppMgrs::eventCommon() { return GameEventManager::instance(); }

void GameEventManager::CheckEvent() {
    openEventDict_.clear();
    decltype(EventMasterTables::instance().event()) table;
    try {
        table = EventMasterTables::instance().event();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_event could not be read; no event is listed", e);
        return;
    }
    if (!table) return;
    for (const auto& [id, row] : *table) {
        if (!row) continue;
        try {
            // The clock is read afresh for each test, as the checks are made.
            if (AppDateTime::Now() < row->openDate()) continue;
            if (AppDateTime::Now() > row->closeDate()) continue;
            ValidEventData v;
            v.eventId = id;
            v.inSession = AppDateTime::Now() < row->finishDate();
            v.isEffectiveEnable = AppDateTime::Now() < row->finishDate();
            v.mstEvent = row;
            openEventDict_.push_back(std::move(v));
        } catch (const std::exception& e) {
            AppDebug::LogError("event " + std::to_string(id) + " has no valid dates: " + e.what(),
                               AppDebug::LogType::Develop);
        }
    }
}

const ValidEventData* GameEventManager::Find(int32_t eventId) const {
    for (const ValidEventData& e : openEventDict_)
        if (e.eventId == eventId) return &e;
    return nullptr;
}

std::vector<ValidEventData> GameEventManager::openEventDict() {
    CheckEvent();
    return openEventDict_;
}

void EventCommonData::Init(std::shared_ptr<MstEvent> row) {
    mstEvent = std::move(row);
    if (!mstEvent) return;
    eventId = mstEvent->event_id;
    subTutorialId = mstEvent->sub_tutorial_id;
}

IEventPanelTransfer* EventCommonData::eventTransfer() const {
    return dynamic_cast<IEventPanelTransfer*>(transfer_.Get());
}

void EventCommonData::SetEventTransfer(Component* panel) { transfer_ = Handle<Component>(panel); }

std::string EventType01Data::dispPoint() const { return EventTexts::Grouped(point); }
std::string EventType01Data::dispNextRewardPoint() const { return EventTexts::Grouped(nextRewardPoint); }
std::string EventType01Data::dispNextStoryPoint() const { return EventTexts::Grouped(nextStoryPoint); }
std::string EventType01Data::dispCoin() const { return EventTexts::Grouped(coin); }

namespace EventTexts {

std::string Grouped(int64_t value) { return Format("{0:#,0}", value); }
std::string Point(const std::string& value, int32_t size) {
    return Format(DEFINE_APP::Event::POINT_FORMAT, value, size);
}
std::string Place(int64_t place, int32_t size) { return Format(DEFINE_APP::Event::RANKING_FORMAT, place, size); }
std::string NoPlace(int32_t size) { return Format(DEFINE_APP::Event::RANKING_NOJOIN_FORMAT, size); }
std::string NoPoint(int32_t size) { return Format(DEFINE_APP::Event::POINT_END_FORMAT, size); }
std::string Aggregating(int32_t size) { return Format(DEFINE_APP::Event::RANKING_AGGREGATE_TEXT, size); }

}  // namespace EventTexts
