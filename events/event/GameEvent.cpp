/*
 * Answers which events are listed at this moment and holds the records and texts the event panels
 * use. Access through instance() first runs CheckEvent, which finds the kept list still true or
 * rebuilds it from the event table. The list, its table and the clock second it holds for are one
 * state and change together. Find reads that state as it stands, while openEventDict checks it
 * first.
 */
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

namespace {

// Whether "now < t" has one answer for every instant of the second starting
// at `from` (ticks [from, from + 1 s)).
bool BeforeIsSteady(const DateTime& t, int64_t from) {
    // With t one tick after `from`, the answer is true at `from` and false for the rest of the
    // second, so it is not steady.
    return t.Ticks() <= from || t.Ticks() >= from + TimeSpan::TicksPerSecond;
}
// The same for "now > t".
bool AfterIsSteady(const DateTime& t, int64_t from) {
    // The bounds sit one tick lower than above: a t equal to `from` is not yet passed at `from`
    // but is one tick later, while a t on the second's last tick is passed by none of its
    // instants.
    return t.Ticks() < from || t.Ticks() >= from + TimeSpan::TicksPerSecond - 1;
}

}  // namespace

void GameEventManager::CheckEvent() {
    // The kept list still answers when the table it was built from is the
    // one read and the clock is in the same second: checked without taking
    // a share of the table, since every badge asks.
    std::optional<DateTime> readNow;
    // keptTable_ holds a share of the table, so no newer table can have the same address and
    // comparing bare pointers is enough.
    if (keptSecond_ && keptTable_ && EventMasterTables::instance().eventIfRead() == keptTable_.get()) {
        readNow = AppDateTime::Now();
        const int64_t ticks = readNow->Ticks();
        if (ticks - ticks % TimeSpan::TicksPerSecond == *keptSecond_) return;
    }
    decltype(EventMasterTables::instance().event()) table;
    try {
        table = EventMasterTables::instance().event();
    } catch (const std::exception& e) {
        // Forgetting the table and the second too makes the next call try the read again.
        openEventDict_.clear();
        keptTable_.reset();
        keptSecond_.reset();
        AppDebug::LogDropped("m_event could not be read; no event is listed", e);
        return;
    }
    // One reading for the whole list: every test sees the same instant.
    const DateTime now = readNow ? *readNow : AppDateTime::Now();
    const int64_t ticks = now.Ticks();
    const int64_t second = ticks - ticks % TimeSpan::TicksPerSecond;
    if (table && keptSecond_ && *keptSecond_ == second && keptTable_ == table) return;
    openEventDict_.clear();
    keptTable_ = table;
    // Stays empty until the loop is through, so an early return leaves no second for which the
    // list counts as good.
    keptSecond_.reset();
    if (!table) return;
    bool steady = true;
    for (const auto& [id, row] : *table) {
        if (!row) continue;
        try {
            const DateTime open = row->openDate();
            steady = steady && BeforeIsSteady(open, second);
            // The later dates need no look: either open is steady and the row stays out for the
            // whole second, or the list is already marked for a rebuild.
            if (now < open) continue;
            const DateTime close = row->closeDate();
            steady = steady && AfterIsSteady(close, second);
            if (now > close) continue;
            const DateTime finish = row->finishDate();
            steady = steady && BeforeIsSteady(finish, second);
            ValidEventData v;
            v.eventId = id;
            // With open 10:00, finish 12:00 and close 13:00, the event at 12:00 sharp is listed
            // with inSession false; at 13:00 sharp it is still listed, one tick later it is not.
            v.inSession = now < finish;
            v.isEffectiveEnable = v.inSession;
            v.mstEvent = row;
            openEventDict_.push_back(std::move(v));
        } catch (const std::exception& e) {
            AppDebug::LogError("event " + std::to_string(id) + " has no valid dates: " + e.what(),
                               AppDebug::LogType::Develop);
        }
    }
    if (steady) keptSecond_ = second;
}

const ValidEventData* GameEventManager::Find(int32_t eventId) const { return FindEvent(openEventDict_, eventId); }

const std::vector<ValidEventData>& GameEventManager::openEventDict() {
    CheckEvent();
    // This is the manager's own list, which a later instance() or CheckEvent call may clear and
    // refill, so a loop over it must not make such a call.
    return openEventDict_;
}

void EventCommonData::Init(std::shared_ptr<MstEvent> row) {
    mstEvent = std::move(row);
    if (!mstEvent) return;
    eventId = mstEvent->event_id;
    subTutorialId = mstEvent->sub_tutorial_id;
}

// Null both when no live panel is set and when the panel does not implement the interface.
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
