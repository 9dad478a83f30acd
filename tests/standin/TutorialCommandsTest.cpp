// The tutorial's step command on the stand-in: each call moves the player one
// step on, the team save it carries is stored, and at the gacha step the
// favourite chara brings the tutorial's ten cards (the tenth the one the
// tutorial remembers), granted to the player; a refused save moves nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/tree/AppJson.h"
#include "standin/StandinTestSupport.h"

namespace fs = std::filesystem;
using namespace standin_test;

namespace {

class TutorialCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("standin-tutorial-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* d : {"master", "world"})
            fs::copy(fs::path(Fixtures()) / d, root_ / d, fs::copy_options::recursive);
        // The sample tutorial has no gacha step: one is put before its end.
        std::ofstream(root_ / "master/m_tutorial_step.json") << R"({"list": [
            {"tutorial_step_id": 1001, "tutorial_step_key": "TUTORIAL_START"},
            {"tutorial_step_id": 1002, "tutorial_step_key": "TUTORIAL_STEP_FAVORITE"},
            {"tutorial_step_id": 1020, "tutorial_step_key": "TUTORIAL_STEP_GACHA_TOP"},
            {"tutorial_step_id": 1021, "tutorial_step_key": "TUTORIAL_STEP_DECK_EDIT"},
            {"tutorial_step_id": 9999, "tutorial_step_key": "TUTORIAL_END"}]})";
        StandinServer::Options o;
        o.fixturesDir = root_.string();
        o.secrets = DevSecrets();
        o.encrypted = false;
        o.fixedTime = "2026-12-26 12:00:00";
        o.newPlayerTutorialStep = 1002;
        server_ = std::make_unique<StandinServer>(o);
        http_ = std::make_unique<Http>(server_->Start());
        AppValue login = Send("auth/login", Obj({{"uuid", "device-tutorial"}, {"new_uuid_flg", 1}}));
        key_ = TextAt(*At(login, "action"), "auth_key");
        ASSERT_FALSE(key_.empty());
    }
    void TearDown() override {
        http_.reset();
        server_.reset();
        fs::remove_all(root_);
    }

    AppValue Send(const std::string& command, AppValue params, std::vector<std::string> tables = {}) {
        Envelope e;
        e.command = command;
        e.salt = DevSecrets().signatureSalt;
        e.params = std::move(params);
        e.userTables = std::move(tables);
        httplib::Result r = http_->Call(e, key_);
        EXPECT_TRUE(r);
        return r ? AppJson::Parse(r->body) : AppValue();
    }
    // The member at the path, or null when any step of it is missing.
    static const AppValue* Path(const AppValue& a, std::initializer_list<const char*> keys) {
        const AppValue* v = &a;
        for (const char* k : keys)
            if (v != nullptr) v = At(*v, k);
        return v;
    }
    static int64_t Status(const AppValue& a) {
        const AppValue* common = Path(a, {"common"});
        return common ? IntAt(*common, "status") : -1;
    }
    // The player's step after the call, as the next call reports it.
    int64_t Step() {
        const AppValue a = Send("util/user", AppValue::NewMap());
        const AppValue* param = Path(a, {"common", "user_data", "user_param"});
        return param ? IntAt(*param, "tutorial_step") : -1;
    }

    fs::path root_;
    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<Http> http_;
    std::string key_;
};

TEST_F(TutorialCommandsTest, FavouriteThenTheTenCardDrawThenTheTeamSave) {
    // The favourite's choice carries a chara too, but draws nothing.
    AppValue a = Send("tutorial/step/update", Obj({{"chara_id", 1002}}));
    ASSERT_EQ(Status(a), 200);
    EXPECT_EQ(Step(), 1020);
    EXPECT_EQ(Path(a, {"action", "result"}), nullptr);

    a = Send("tutorial/step/update", Obj({{"chara_id", 1002}}), {"user_card"});
    ASSERT_EQ(Status(a), 200);
    EXPECT_EQ(Step(), 1021);
    const AppValue* cards = Path(a, {"action", "result", "cards"});
    ASSERT_TRUE(cards && cards->list());
    ASSERT_EQ(cards->list()->size(), 10u);
    EXPECT_EQ(IntAt((*cards->list())[9], "item_id"), 10011002);
    EXPECT_EQ(IntAt((*cards->list())[0], "item_type"), 5);
    const AppValue* held = Path(a, {"common", "user_table_data_update", "user_card"});
    ASSERT_TRUE(held && held->list());
    bool granted = false;
    for (const AppValue& c : *held->list()) granted |= IntAt(c, "card_id") == 10011002;
    EXPECT_TRUE(granted);

    // A team with a card the player lacks is refused and the step stays.
    auto team = [](int64_t mainCard) {
        AppValue deck = Obj({{"deck_no", 1}});
        for (int n = 1; n <= 5; ++n)
            for (const char* f : {"chara_id", "main_card_id", "sub_card_id"}) {
                const std::string key = "slot" + std::to_string(n) + "_" + f;
                int64_t v = 0;
                if (n == 1 && std::string(f) == "chara_id") v = 1002;
                if (n == 1 && std::string(f) == "main_card_id") v = mainCard;
                deck.map()->set(key, AppValue(v));
            }
        AppValue list = AppValue::NewList();
        list.list()->push_back(std::move(deck));
        return Obj({{"deck", std::move(list)}});
    };
    a = Send("tutorial/step/update", team(424242));
    EXPECT_EQ(Status(a), 400);
    EXPECT_EQ(Step(), 1021);
    a = Send("tutorial/step/update", team(10011003), {"user_deck"});
    ASSERT_EQ(Status(a), 200);
    EXPECT_EQ(Step(), 9999);
    const AppValue* decks = Path(a, {"common", "user_table_data_update", "user_deck"});
    ASSERT_TRUE(decks && decks->list());
    bool saved = false;
    for (const AppValue& d : *decks->list())
        saved |= IntAt(d, "deck_no") == 1 && IntAt(d, "slot1_main_card_id") == 10011003;
    EXPECT_TRUE(saved);
}

}  // namespace
