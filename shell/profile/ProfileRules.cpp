/*
 * Builds the parameters for a profile change and a home team save, checks their input and prepares
 * the copy message. The functions keep no state and work on their arguments alone. An edited team
 * goes from CopySlots through CanSave to DeckParams; DeckParams does not test the pairing itself,
 * so CanSave has to be asked first.
 */
#include "shell/profile/ProfileRules.h"

#include <fmt/format.h>

#include <cctype>

#include "base/text/DateTime.h"

namespace ProfileRules {

AppValue ChangeParams(const std::string& key, const std::string& value) {
    AppValue entry = AppValue::NewMap();
    entry.map()->set("key", AppValue(key));
    entry.map()->set("value", AppValue(value));
    AppValue list = AppValue::NewList();
    list.list()->push_back(entry);
    AppValue params = AppValue::NewMap();
    params.map()->set("param", list);
    return params;
}

namespace {
bool WholeNumber(const std::string& s, int& out) {
    // Four characters at most keep std::stoi far from overflow, and the digit test refuses signs
    // and spaces. "07" gives 7; on failure out stays unchanged.
    if (s.empty() || s.size() > 4) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return true;
}
}  // namespace

bool CheckBirthDayString(const std::string& month, const std::string& day) {
    int m = 0, d = 0;
    if (!WholeNumber(month, m) || !WholeNumber(day, d)) return false;
    // The month is checked first, so DaysInMonth gets only 1 to 12. With "2" and "29" the day
    // passes; "30" does not.
    if (m < 1 || m > 12 || d < 1) return false;
    return d <= DateTime::DaysInMonth(2020, m);
}

std::string EscapeMarkup(const std::string& text) {
    std::string out;
    // Going byte by byte is sound for UTF-8, where "<" never occurs inside a longer character.
    for (char c : text) {
        if (c == '<') out += "<\u200B";  // a zero-width space keeps "<" from opening a tag
        else out += c;
    }
    return out;
}

std::string CopyMessage(const std::string& gameId) {
    return "以下のIDをコピーしました。\n<size=32><color=red><b>" + EscapeMarkup(gameId) + "</b></color></size>";
}

Slots CopySlots(const UserFavoriteDeckData::SlotMap& slots) {
    Slots out;
    for (const auto& [no, slot] : slots)
        if (slot) out[no] = std::make_shared<UserFavoriteDeckData::SlotInfo>(slot->cardId(), slot->homeBgId());
    return out;
}

bool CanSave(const Slots& slots) {
    for (int32_t no = 1; no <= static_cast<int32_t>(slots.size()); ++no) {
        auto it = slots.find(no);
        if (it == slots.end() || !it->second) continue;
        // Card 12 with background 0 gives true and false and refuses the save; 0 with 0 passes.
        const bool card = it->second->cardId() > 0;
        const bool bg = it->second->homeBgId() > 0;
        if (card != bg) return false;
    }
    return true;
}

AppValue DeckParams(const Slots& slots) {
    AppValue deck = AppValue::NewMap();
    for (const auto& [no, slot] : slots) {
        if (!slot) continue;
        // An empty choice leaves its key out instead of sending 0. Slot 2 with card 12 and no
        // background adds only "slot2_card_id".
        if (slot->cardId() > 0) deck.map()->set(fmt::format("slot{}_card_id", no), AppValue(slot->cardId()));
        if (slot->homeBgId() > 0) deck.map()->set(fmt::format("slot{}_home_bg_id", no), AppValue(slot->homeBgId()));
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("deck", deck);
    return params;
}

}  // namespace ProfileRules
