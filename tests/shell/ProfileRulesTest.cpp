// What the profile and the home team send and show.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "shell/profile/ProfileRules.h"

namespace {

using Slot = UserFavoriteDeckData::SlotInfo;

// Each row is slot number, card id and background id, where 0 means nothing is set. Every slot
// gets an object of its own.
ProfileRules::Slots Team(std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> rows) {
    ProfileRules::Slots slots;
    for (auto [no, card, bg] : rows) slots[no] = std::make_shared<Slot>(card, bg);
    return slots;
}

// The year 2020 is what lets February 29 pass, while February 30 and April 31 are still refused.
// Text that is empty or not a number gives false and no exception.
TEST(ProfileRules, BirthdayIsADateOfTheLeapYear2020) {
    struct Case {
        const char* month;
        const char* day;
        bool ok;
    } cases[] = {{"2", "29", true},  {"2", "30", false}, {"13", "1", false}, {"a", "1", false},
                 {"12", "31", true}, {"4", "31", false}, {"", "1", false},   {"0", "1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProfileRules::CheckBirthDayString(c.month, c.day), c.ok) << c.month << "/" << c.day;
}

// Even a single change travels as a list with one key and value pair.
TEST(ProfileRules, ChangeSendsOneKeyAndValue) {
    EXPECT_EQ(AppJson::Serialize(ProfileRules::ChangeParams("nickname", "ひかり")),
              R"({"param":[{"key":"nickname","value":"ひかり"}]})");
}

TEST(ProfileRules, CopyMessageShowsTheIdLargeAndRedWithPlayerMarkupInert) {
    EXPECT_EQ(ProfileRules::CopyMessage("123456789"),
              "以下のIDをコピーしました。\n<size=32><color=red><b>123456789</b></color></size>");
    // The message puts its own <b> in front of the id, so a raw "<b>x" would produce "<b><b>". Its
    // absence shows that the player's tag was not passed through as it came.
    EXPECT_EQ(ProfileRules::CopyMessage("<b>x").find("<b><b>"), std::string::npos);
}

// A slot is whole when card and background are both set or both 0. Slot 3 breaks this as {300, 0}
// and as {0, 2}, and either one blocks the whole team.
TEST(ProfileRules, ATeamSavesOnlyWhenEverySlotIsWhole) {
    EXPECT_TRUE(ProfileRules::CanSave(Team({{1, 100, 1}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}})));
    EXPECT_FALSE(ProfileRules::CanSave(Team({{1, 100, 1}, {2, 0, 0}, {3, 300, 0}, {4, 0, 0}, {5, 0, 0}})));
    EXPECT_FALSE(ProfileRules::CanSave(Team({{1, 100, 1}, {2, 0, 0}, {3, 0, 2}, {4, 0, 0}, {5, 0, 0}})));
    EXPECT_TRUE(ProfileRules::CanSave(Team({{1, 100, 1}, {2, 0, 0}, {3, 300, 2}, {4, 0, 0}, {5, 0, 0}})));
}

TEST(ProfileRules, DeckMapInSlotOrderWithOnlySetIds) {
    // Slots 3 to 5 hold only zeros, so they add no keys to the map and are not sent as 0.
    AppValue params = ProfileRules::DeckParams(Team({{1, 100, 1}, {2, 200, 2500}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(AppJson::Serialize(params),
              R"({"deck":{"slot1_card_id":100,"slot1_home_bg_id":1,"slot2_card_id":200,"slot2_home_bg_id":2500}})");
    // The copy to edit is independent of the player's record.
    UserFavoriteDeckData::SlotMap held{{1, std::make_shared<Slot>(100, 1)}};
    ProfileRules::Slots copy = ProfileRules::CopySlots(held);
    // Copying only the map would share the slot objects, and this edit would then change the held
    // card from 100 to 300.
    copy[1]->SetData(300, 2);
    EXPECT_EQ(held[1]->cardId(), 100);
}

}  // namespace
