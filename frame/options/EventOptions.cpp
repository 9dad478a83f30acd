/*
 * Forwards event lookups to one replaceable function; until SetLookup stores one, Find returns
 * null.
 */
#include "frame/options/EventOptions.h"

#include <utility>

namespace {
EventType01Data::Lookup& LookupSlot() {
    // Built on first use, so registration may precede main.
    static EventType01Data::Lookup lookup;
    return lookup;
}
}  // namespace

void EventType01Data::SetLookup(Lookup lookup) { LookupSlot() = std::move(lookup); }

std::shared_ptr<EventType01Data> EventType01Data::Find(int32_t eventId) {
    if (const Lookup& lookup = LookupSlot()) return lookup(eventId);
    return nullptr;
}
