// "loginbonus/check" over a real socket: each login moves every bonus on by
// one day and puts that day's rewards in the present box; a second check of
// the same login grants nothing; a bonus that does not repeat ends.

#include <gtest/gtest.h>

#include "model/user/UserDataPack.h"
#include "standin/StandinWorldTest.h"

using namespace standin_test;

namespace {

class LoginBonusStandinTest : public StandinWorldTest {
protected:
    std::string Login() {
        AppDataPtr login =
            Call("auth/login", Obj({{"uuid", UserDataPack::GetUuid()}, {"new_uuid_flg", UserDataPack::newUuidFlg()}}),
                 {}, "");
        EXPECT_TRUE(login);
        return login ? login->Item("action")->GetString("auth_key", "").value_or("") : "";
    }
    // (bonus id, day) of each granted entry.
    std::vector<std::pair<int32_t, int32_t>> Check(const std::string& key) {
        AppDataPtr answer = Call("loginbonus/check", AppValue::NewMap(), {}, key);
        std::vector<std::pair<int32_t, int32_t>> out;
        if (!answer) return out;
        EXPECT_EQ(answer->Item("common")->GetInt("status", -1), 200);
        AppDataPtr list = answer->Item("action")->Item("login_bonus_data");
        if (!list) return out;
        for (const AppDataItem& e : list)
            out.emplace_back(e.value->GetInt("login_bonus_id", -1), e.value->GetInt("login_bonus_no", -1));
        return out;
    }
    using Days = std::vector<std::pair<int32_t, int32_t>>;
};

TEST_F(LoginBonusStandinTest, EachLoginMovesTheBonusesOnByADay) {
    std::string key = Login();
    EXPECT_EQ(Check(key), (Days{{1, 1}, {2, 1}}));
    EXPECT_EQ(Check(key), Days{});  // the same login: nothing more
    for (int day = 2; day <= 5; ++day) {
        key = Login();
        EXPECT_EQ(Check(key), (Days{{1, day}, {2, day}})) << day;
    }
    // The event bonus has five days and does not repeat; the daily one does.
    Login();
    key = Login();
    EXPECT_EQ(Check(key), (Days{{1, 6}}));
    // The daily one is a month of 28 days.
    for (int day = 7; day <= 28; ++day) {
        key = Login();
        EXPECT_EQ(Check(key), (Days{{1, day}})) << day;
    }
    key = Login();
    EXPECT_EQ(Check(key), (Days{{1, 1}}));
    EXPECT_TRUE(Call("loginbonus/check", AppValue::NewMap(), {}, "no-such-key"));
}

}  // namespace
