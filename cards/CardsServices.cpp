/*
 * Gives the card screens' borrowed services their starting values: the event slot points at one
 * shared empty source, and the story hook stays unset.
 */
#include "cards/CardsServices.h"

NoOpenEvents& NoOpenEvents::Instance() {
    static NoOpenEvents source;
    return source;
}

void CardsServices::FillDefaults(CardsServices& s) { s.openEvents = &NoOpenEvents::Instance(); }

std::vector<ServiceSlotInfo> CardsServices::Slots() const {
    return {DescribeSlot("cards.openEvents", openEvents),
            DescribeHook("cards.startCharaStory", startCharaStory,
                         "story (the adventure start of a chara story; the card detail says stories cannot play yet)")};
}
