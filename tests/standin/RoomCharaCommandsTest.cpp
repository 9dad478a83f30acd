// The room's character commands on the stand-in: the slots written in
// order, the refusals that change nothing, and the costume change of an
// owned costume only (the sample player's second costume comes from a
// player file of its own).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/standin/StandinCommandTest.h"

using namespace standin_test;

namespace {

// Logs one device in through the in-process server, calls room/status once, and then sends room
// commands with the key kept in key_. Call signs and sends a command, Status reads the outcome
// from the answer's common block, and Deck asks util/user for the stored slots. The tests thus
// compare what a command answered with what the player's table holds afterwards. The login and the
// room/status call must succeed first, or gtest skips the test body.
class RoomCharaCommandsTest : public StandinCommandTest {
protected:
    void SetUp() override {
        StandinCommandTest::SetUp();
        AppValue login = Send(Request("auth/login", Obj({{"uuid", "room-chara"}, {"new_uuid_flg", 1}})), "");
        key_ = TextAt(*At(login, "action"), "auth_key");
        ASSERT_EQ(Status(Call("room/status", AppValue::NewMap())), 200);
    }
    AppValue Call(const std::string& command, AppValue params, std::vector<std::string> tables = {}) {
        return Send(Request(command, std::move(params), std::move(tables)), key_);
    }
    static int64_t Status(const AppValue& answer) { return IntAt(*At(answer, "common"), "status"); }
    static AppValue Slots(const std::vector<std::string>& ids) {
        AppValue m = AppValue::NewMap();
        // The keys are texts counted from 1, so Slots({"1002", ""}) gives "1" the text "1002" and
        // "2" an empty text. A shorter vector simply leaves out the last slots, which the refusal
        // cases use.
        for (size_t i = 0; i < ids.size(); ++i) m.map()->set(std::to_string(i + 1), AppValue(ids[i]));
        return m;
    }
    // The room's slots as the player's table holds them.
    std::vector<int64_t> Deck() {
        AppValue a = Call("util/user", AppValue::NewMap(), {"user_room_deck"});
        const AppValue* rows = At(*At(*At(a, "common"), "user_table_data"), "user_room_deck");
        std::vector<int64_t> out;
        // An absent table or room 1 without a row gives an empty vector, which no five-slot
        // expectation matches. Two rows for room 1 would give ten numbers and fail as well.
        if (rows && rows->list())
            for (const AppValue& row : *rows->list())
                if (IntAt(row, "room_id") == 1)
                    for (int n = 1; n <= 5; ++n) out.push_back(IntAt(row, ("slot_no" + std::to_string(n)).c_str()));
        return out;
    }

    std::string key_;
};

TEST_F(RoomCharaCommandsTest, WritesTheSlotsInOrderAndRefusesABadChoiceWhole) {
    ASSERT_EQ(Deck(), (std::vector<int64_t>{1001, 1002, 1003, 0, 0}));
    AppValue ok =
        Call("room/status/change_chara", Obj({{"room_id", 1}, {"chara_ids", Slots({"1002", "", "", "1003", ""})}}));
    ASSERT_EQ(Status(ok), 200);
    EXPECT_NE(At(*At(*At(ok, "common"), "user_table_data_update"), "user_room_deck"), nullptr);
    // An empty text is stored as 0 and the characters keep their positions: 1003 stays in slot 4
    // and does not move up behind 1002.
    EXPECT_EQ(Deck(), (std::vector<int64_t>{1002, 0, 0, 1003, 0}));

    struct Case {
        const char* what;
        AppValue params;
    };
    // Several cases start with the valid 1001 in slot 1. Had a refused command written slot by
    // slot before finding the fault, the last Deck() would show 1001 where 1002 belongs.
    const Case refused[] = {
        {"no character", Obj({{"room_id", 1}, {"chara_ids", Slots({"", "", "", "", ""})}})},
        {"twice the same", Obj({{"room_id", 1}, {"chara_ids", Slots({"1001", "1001", "", "", ""})}})},
        {"not owned", Obj({{"room_id", 1}, {"chara_ids", Slots({"1001", "9999", "", "", ""})}})},
        {"not decimal", Obj({{"room_id", 1}, {"chara_ids", Slots({"1001", "1002x", "", "", ""})}})},
        {"a number, not a text",
         Obj({{"room_id", 1}, {"chara_ids", Obj({{"1", 1001}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}})}})},
        {"a slot missing", Obj({{"room_id", 1}, {"chara_ids", Slots({"1001", "", "", ""})}})},
        {"another player's room", Obj({{"room_id", 7}, {"chara_ids", Slots({"1001", "", "", "", ""})}})},
    };
    for (const Case& c : refused) EXPECT_EQ(Status(Call("room/status/change_chara", c.params)), 400) << c.what;
    EXPECT_EQ(Deck(), (std::vector<int64_t>{1002, 0, 0, 1003, 0})) << "nothing changed";
}

TEST_F(RoomCharaCommandsTest, DressesACharacterOnlyInACostumeItOwns) {
    EXPECT_EQ(Status(Call("room/status/change_chara_costume", Obj({{"chara_id", 1002}, {"costume_id", 100102}}))), 400)
        << "another character's costume";
    EXPECT_EQ(Status(Call("room/status/change_chara_costume", Obj({{"chara_id", 1001}}))), 400);
    AppValue ok = Call("room/status/change_chara_costume", Obj({{"chara_id", 1001}, {"costume_id", 100102}}));
    ASSERT_EQ(Status(ok), 200) << "the second costume of the sample player";
    const AppValue* charas = At(*At(*At(ok, "common"), "user_table_data_update"), "user_chara");
    ASSERT_NE(charas, nullptr);
    // The flag is kept by "or", so rows of other characters in the same update cannot clear it
    // again.
    bool dressed = false;
    for (const AppValue& row : *charas->list())
        dressed = dressed || (IntAt(row, "chara_id") == 1001 && IntAt(row, "chara_costume_id") == 100102);
    EXPECT_TRUE(dressed);
}

}  // namespace
