// The tutorial manager: rows per action in table order, the step id of a
// request, the page of a step, the command words and the preferences.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tree/AppJson.h"
#include "engine/platform/AppPreferences.h"
#include "frame/options/StoryOptions.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "story/tutorial/TutorialManager.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

using Row = MstFrontTutorialActionData;

// Records what the manager asks of the overlay and of the client.
class FakeWorld : public ITutorialWorld, public ITutorialOverlay {
public:
    struct Sent {
        std::string api;
        std::string params;
        std::function<void()> success;
    };
    std::vector<Sent> sent;
    std::vector<std::string> calls;
    bool panelRow = false;

    void Send(const std::string& api, AppValue params, std::function<void()> success) override {
        sent.push_back({api, params.isNothing() ? "" : AppJson::Serialize(params), std::move(success)});
    }
    void Navigate(const AppDataPtr& page) override { calls.push_back("navigate " + AppJson::Serialize(*page)); }
    void OpenPage(std::shared_ptr<PageDisplayOption> page) override {
        auto adv = std::dynamic_pointer_cast<AdventurePageDisplayOption>(page);
        calls.push_back(adv && adv->storyData ? "adv " + std::to_string(adv->storyData->scene_id) : "page");
        if (adv) advBack = adv->endCallback;
    }
    PanelController* CurrentPanel() override { return nullptr; }
    ITutorialOverlay* Overlay() override { return this; }
    void StartLoginBonus(std::function<void()> done) override {
        calls.push_back("bonus");
        done();
    }
    void GoHome() override { calls.push_back("home"); }

    void UpdateViewer(const std::shared_ptr<const Row>& row) override {
        calls.push_back("row " + std::to_string(row->id));
        panelRow = false;
    }
    void Mask(const Row&) override { panelRow = true; }
    void ShowModal(const Row&) override { panelRow = true; }
    bool usablePanelAction() const override { return panelRow; }
    void ReturnMaskAll() override {}
    void MoveMaskObject(SceneObject*, const AppDataPtr&) override {}
    void MoveMaskObject(SceneObject*, int32_t, Vector2, bool) override {}
    void ShowTutorialExplain(int32_t, int32_t, std::function<void()> cb) override { cb(); }

    std::function<void()> advBack;
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class TutorialManagerTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        AppPreferences::ResetInstance();
        UserDataPack::Reset();
        UserDataPack::instance().authKey = "key";
        WriteTable("m_tutorial_step", R"({"list":[
            {"tutorial_step_id":1301,"tutorial_step_key":"B","page":"{\"page\":{\"id\":1700}}","tutorial_step_increment_api":"gacha/exec"},
            {"tutorial_step_id":1203,"tutorial_step_key":"A","page":"","tutorial_step_increment_api":"quest/start"},
            {"tutorial_step_id":1204,"tutorial_step_key":"A2","page":"{\"page\":{\"id\":99999}}","tutorial_step_increment_api":""},
            {"tutorial_step_id":1500,"tutorial_step_key":"C","page":"{\"page\":{\"id\":1016}}","tutorial_step_increment_api":"tutorial/step/update"}]})");
        WriteTable("m_front_tutorial_action", R"({"list":[
            {"id":5,"front_tutorial_action_id":12,"index":3,"command":"mask","parameter":"target=quest_list"},
            {"id":2,"front_tutorial_action_id":12,"index":1,"command":"talk","parameter":""},
            {"id":9,"front_tutorial_action_id":13,"index":1,"command":"none","parameter":""},
            {"id":7,"front_tutorial_action_id":12,"index":2,"command":"api","parameter":"api=quest/start\nnext_call=next_end"},
            {"id":10,"front_tutorial_action_id":13,"index":2,"command":"adv","parameter":"main=77"},
            {"id":11,"front_tutorial_action_id":13,"index":3,"command":"page_transition_next_step","parameter":""},
            {"id":12,"front_tutorial_action_id":13,"index":4,"command":"api","parameter":"api=../admin\r\nnext_call=next_page"}]})");
        WriteTable("m_story_main", R"({"list":[{"main_story_id":77,"scene_id":4,"story_name":"はじまり"}]})");
        SetStep(1203);
    }
    void TearDown() override {
        UserDataPack::Reset();
        AppPreferences::ResetInstance();
        MstTableTest::TearDown();
    }
    void SetStep(int32_t step) { UserDataPack::instance().param().ForceUpdateTutorialStep(step); }
    // The ids of the rows that ran.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const std::string& c : world.Take())
            if (c.rfind("row ", 0) == 0) rows.push_back(c.substr(4));
        return rows;
    }

    FakeWorld world;
    TutorialManager manager{world};
};

TEST_F(TutorialManagerTest, RowsRunInTableOrderAcrossStepsOfOneHundred) {
    using V = std::vector<std::string>;
    manager.NextCommand();
    EXPECT_EQ(Rows(), V{"5"});  // table order, the index column plays no part
    SetStep(1204);              // same hundred: the position is kept
    manager.NextCommand();
    EXPECT_EQ(Rows(), V{"2"});
    manager.NextCommand();
    manager.NextCommand();  // all of action 12 has run: it starts again
    EXPECT_EQ(Rows(), (V{"7", "5"}));
    SetStep(1301);  // another hundred starts at its first row
    manager.NextCommand();
    // "none" goes on at once, and the position then stands two rows on.
    EXPECT_EQ(Rows(), (V{"9", "10"}));
    EXPECT_EQ(manager.index(), 3);
    // A new process starts the server step's action at its first row.
    TutorialManager restarted(world);
    restarted.NextCommand();
    EXPECT_EQ(Rows(), (V{"9", "10"}));
    SetStep(1400);  // no rows for the action: nothing runs
    manager.NextCommand();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TutorialManagerTest, StepIdOfARequest) {
    struct Case {
        const char* api;
        int32_t step, player, expected;
    };
    const Case cases[] = {
        {"quest/start", 1203, 1203, 1204},           // completes the step: the next sorted id
        {"gacha/list", 1203, 1203, 1203},            // any other path: the current step
        {"QUEST/START", 1203, 1203, 1203},           // exact match only
        {"", 1204, 1204, 1204},                      // an empty increment api never matches
        {"tutorial/step/update", 1500, 1500, 1500},  // the last id of the table
        {"quest/start", 1111, 1111, -1},             // not in the table
        {"quest/start", 1203, 9999, -1},             // the tutorial is over
    };
    for (const Case& c : cases) {
        SetStep(c.player);
        EXPECT_EQ(manager.accessHook().GetNextTutorialStep(c.api, c.step), c.expected) << c.api << " " << c.step;
    }
}

TEST_F(TutorialManagerTest, NextPageNavigatesToKnownPagesOnly) {
    SetStep(1301);
    EXPECT_TRUE(manager.TryNextPage());
    EXPECT_EQ(world.Take(), std::vector<std::string>{R"(navigate {"page":{"id":1700}})"});
    SetStep(1203);  // no page: true, nowhere
    EXPECT_TRUE(manager.TryNextPage());
    SetStep(1204);  // a page id the client does not know: logged, nowhere
    EXPECT_TRUE(manager.TryNextPage());
    EXPECT_TRUE(world.Take().empty());
    EXPECT_EQ(TakeLines("names no known page"), 1);
    SetStep(1111);
    EXPECT_FALSE(manager.TryNextPage());
    SetStep(9999);
    EXPECT_FALSE(manager.TryNextPage());
}

TEST_F(TutorialManagerTest, ApiRowsAndTheEnd) {
    manager.SetFavoriteId(7);
    manager.NextCommand();  // row 5
    manager.NextCommand();  // row 2
    manager.NextCommand();  // row 7: api=quest/start, next_call=next_end
    ASSERT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(world.sent[0].api, "quest/start");
    world.Take();
    world.sent[0].success();
    EXPECT_EQ(world.Take(), (std::vector<std::string>{"bonus", "home"}));
    EXPECT_FALSE(AppPreferences::instance().HasKey("tutorialCharaId"));

    // A path the client does not send is refused; "adv" opens the episode
    // and its end sends the step update, then the step's page.
    world.sent.clear();
    SetStep(1301);
    manager.NextCommand();  // 9 and 10 (none, adv)
    EXPECT_EQ(world.Take(), (std::vector<std::string>{"row 9", "row 10", "adv 4"}));
    ASSERT_TRUE(world.advBack);
    world.advBack();
    ASSERT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(world.sent[0].api, "tutorial/step/update");
    world.sent[0].success();
    EXPECT_EQ(world.Take(), std::vector<std::string>{R"(navigate {"page":{"id":1700}})"});
    manager.NextCommand();  // row 12 ("none" left the position two rows on): "../admin"
    EXPECT_EQ(Rows(), std::vector<std::string>{"12"});
    EXPECT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(TakeLines("is not a client request"), 1);
}

TEST_F(TutorialManagerTest, StepUpdateWithoutCallbackRunsTheNextRow) {
    manager.ApiTutorialBlank(nullptr, [] {
        AppValue p = AppValue::NewMap();
        p.map()->set("chara_id", 3);
        return p;
    }());
    ASSERT_EQ(world.sent.size(), 1u);
    EXPECT_EQ(world.sent[0].api, "tutorial/step/update");
    EXPECT_EQ(world.sent[0].params, R"({"chara_id":3})");
    world.sent[0].success();
    EXPECT_EQ(Rows(), std::vector<std::string>{"5"});
}

TEST_F(TutorialManagerTest, PreferencesKeepTheTutorialChoices) {
    AppPreferences& p = AppPreferences::instance();
    EXPECT_EQ(manager.favoriteId(), 1);  // absent: 1, and stored
    EXPECT_EQ(p.GetInt("tutorialCharaId", 0), 1);
    EXPECT_EQ(manager.cardId(), 40081001);  // absent: the default, not stored
    EXPECT_FALSE(p.HasKey("tutorialCardId"));
    EXPECT_FALSE(manager.skipWorldMovie());
    manager.SetSkipWorldMovie(true);
    manager.SetSkipOpeningMovie(false);
    EXPECT_EQ(p.GetInt("skipWorldMovie", -1), 1);
    EXPECT_EQ(p.GetInt("skipOpeningMovie", -1), 0);
    EXPECT_TRUE(manager.skipWorldMovie());
    p.SetInt("skipOpeningMovie", 2);  // only 1 reads true
    EXPECT_FALSE(manager.skipOpeningMovie());

    EXPECT_EQ(manager.supportUserParamData(), nullptr);
    for (const char* table : {"m_user_rank", "m_card", "m_chara"}) UseFixture(table);
    auto user = std::make_shared<SupportUserParamData>(
        MiniJsonData::Deserialize(R"({"user_id":"0000000042","rank":2,"nickname":"友","comment":"c","exp":120,
        "bonus_paid_coin":4,"is_friend":1,"friend_status":3,"friend_created_at":"2026-01-01 00:00:00",
        "last_logined_at":"2026-11-30 10:00:00","main_deck_no":1,"leader_deck_no":2,"leader_chara_id":1001,
        "leader_chara_trust_rank":2,"leader_chara_up_hp":5,"leader_chara_up_active_skill_rate":100,
        "leader_main_card_id":10011001,"leader_main_card_lv":50,"leader_main_card_overlimit_count":1,
        "leader_main_card_serial_code":"SER","leader_sub_card_id":10011002,"leader_sub_card_lv":1})"));
    manager.SetSupportUserParamData(user);
    auto back = manager.supportUserParamData();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->userId(), "0000000042");
    p.SetString("tutorialSupportUser", "{broken");  // a damaged record reads as none
    EXPECT_EQ(manager.supportUserParamData(), nullptr);
    manager.SetSupportUserParamData(nullptr);  // writing none keeps what is stored
    EXPECT_EQ(p.GetString("tutorialSupportUser"), "{broken");

    // Everything is written to the file at once.
    AppPreferences::ResetInstance();
    EXPECT_EQ(AppPreferences::instance().GetInt("skipWorldMovie", 0), 1);
    TutorialManager::DeleteSaveData();
    AppPreferences::ResetInstance();
    for (const char* key : {"tutorialCharaId", "skipWorldMovie", "skipOpeningMovie", "tutorialSupportUser"})
        EXPECT_FALSE(AppPreferences::instance().HasKey(key)) << key;
}

}  // namespace
