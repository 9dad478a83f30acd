// The run's menu: the quest's name, one mission row per mission the quest
// has (with its achieved mark, its reward and the got mark), and the retire
// confirmation that runs the retire action once or leaves the run alone.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "quest/battle/QuestMenuModal.h"
#include "quest/run/QuestRunOptions.h"
#include "quest/select/QuestSelectViews.h"
#include "ui/item/ItemInfoView.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

class QuestMenuModalTest : public QuestRunTest {
protected:
    QuestMenuModalController* Open(std::shared_ptr<QuestContext> run, std::function<void()> onRetire) {
        QuestMenuModalController::RegisterTemplate(engine.templates());
        option = QuestMenuModalDisplayOption::Make(
            run.get(), [this] { ++settings; }, std::move(onRetire));
        auto* menu = engine.templates().Instantiate<QuestMenuModalController>(QuestMenuModalDisplayOption::kPrefabPath,
                                                                              canvasObject);
        menu->prefabDispOpt = option;
        menu->ViewPrep();
        menu->ViewWillAppear();
        return menu;
    }
    std::shared_ptr<QuestMenuModalDisplayOption> option;
    int settings = 0;
};

TEST_F(QuestMenuModalTest, OnlyTheQuestsMissionsShowWithTheirMarksAndTheRetireAsksFirst) {
    // Only the clear and the reward missions (reward count 5); the player
    // achieved the reward one. The clear mission's reward group is in the
    // master, the reward mission's is not.
    WriteTable("m_item_group", R"({"list":[{"id":1,"item_group_id":3,"item_type":6,"item_id":2,"item_qty":1}]})");
    WriteTable("m_item_group_info", R"({"list":[]})");
    WriteTable("m_item_consume", R"({"list":[{"item_consume_id":2,"name":"スタミナドリンク","item_unit":"個"}]})");
    WriteTable("m_quest", R"({"list":[{"quest_id":100,"name":"影の探索","mission_clear_item_group_id":3,
        "mission_reward_item_group_id":4,"mission_reward_count":5,"mission_alive_item_group_id":0}]})");
    std::vector<std::string> need;
    UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data":{"user_quest":[
        {"quest_id":100,"mission_clear":0,"mission_reward":1,"mission_alive":0,"is_danger_clear":0}]}})"),
                                         {}, need);
    auto run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
    run->InitializeContext(nullptr, nullptr, nullptr, nullptr);
    int retired = 0;
    QuestMenuModalController* menu = Open(run, [&] { ++retired; });

    EXPECT_EQ(menu->txtHeaderTitle.Get()->text(), "影の探索");
    EXPECT_EQ(menu->txtMissionTitle.Get()->text(), "探索目標");
    using T = DEFINE_APP::QUEST::QUEST_MISSION_TYPE;
    auto row = [&](T t) { return menu->questMissionInfoDataViews[static_cast<size_t>(t)].Get(); };
    EXPECT_TRUE(row(T::CLEAR)->object()->activeSelf());
    EXPECT_FALSE(row(T::CLEAR)->objClear.Get()->activeSelf());
    EXPECT_TRUE(row(T::REWARD)->object()->activeSelf());
    EXPECT_NE(row(T::REWARD)->txtMission.Get()->text().find("5個以上"), std::string::npos);
    EXPECT_TRUE(row(T::REWARD)->objClear.Get()->activeSelf());
    EXPECT_FALSE(row(T::ALIVE)->object()->activeSelf());
    // The rewards: the known group's item, none for the unknown one; the got
    // mark with the achieved mission only.
    ItemInfoView* clearReward = row(T::CLEAR)->itemInfoView.Get();
    ASSERT_NE(clearReward, nullptr);
    EXPECT_TRUE(clearReward->object()->activeSelf());
    EXPECT_FALSE(row(T::REWARD)->itemInfoView.Get()->object()->activeSelf());
    EXPECT_FALSE(row(T::CLEAR)->imgGetIcon.Get()->activeSelf());
    EXPECT_TRUE(row(T::REWARD)->imgGetIcon.Get()->activeSelf());

    std::function<void()> confirm;
    menu->showGiveUpConfirm = [&](std::function<void()> onDone) { confirm = std::move(onDone); };
    menu->OnGiveUp();
    EXPECT_EQ(retired, 0);  // nothing until the confirmation's "リタイア"
    confirm();
    EXPECT_EQ(retired, 1);
    menu->OnConfig();
    EXPECT_EQ(settings, 1);
}

TEST_F(QuestMenuModalTest, TheCompactPanelShowsTheMissionsWithTheirOwnMarks) {
    // Quest 100 has the clear and alive missions; the player achieved only
    // the alive one. Quest 200 was never played; quest 300 is not in the master.
    WriteTable("m_quest", R"({"list":[
        {"quest_id":100,"name":"影の探索","mission_clear_item_group_id":3,"mission_reward_item_group_id":0,
         "mission_reward_count":5,"mission_alive_item_group_id":6},
        {"quest_id":200,"name":"光の探索","mission_clear_item_group_id":3,"mission_reward_item_group_id":4,
         "mission_reward_count":7,"mission_alive_item_group_id":6}]})");
    std::vector<std::string> need;
    UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data":{"user_quest":[
        {"quest_id":100,"mission_clear":0,"mission_reward":0,"mission_alive":1,"is_danger_clear":0}]}})"),
                                         {}, need);
    QuestMission::RegisterTemplate(engine.templates());
    auto* panel = engine.templates().Instantiate<QuestMission>(QuestMission::PREFAB_PATH, canvasObject);
    ASSERT_NE(panel, nullptr);
    auto shown = [](const Handle<SceneObject>& o) { return o.Get()->activeSelf(); };

    panel->Init(100);
    EXPECT_EQ(panel->questId, 100);
    EXPECT_TRUE(shown(panel->objClear));
    EXPECT_FALSE(shown(panel->objReward));
    EXPECT_TRUE(shown(panel->objAlive));
    EXPECT_FALSE(shown(panel->imgAchieveClear));
    EXPECT_FALSE(shown(panel->imgAchieveReward));
    EXPECT_TRUE(shown(panel->imgAchieveAlive));
    EXPECT_EQ(panel->txtMissionClear.Get()->text(), "探索をクリア");
    EXPECT_EQ(panel->txtMissionAlive.Get()->text(), "全員生存して探索をクリア");

    panel->Init(200);
    EXPECT_TRUE(shown(panel->objReward));
    EXPECT_EQ(panel->txtMissionReward.Get()->text(), "トレジャーBOXを\n7個以上獲得してクリア");
    for (const Handle<SceneObject>* mark : {&panel->imgAchieveClear, &panel->imgAchieveReward, &panel->imgAchieveAlive})
        EXPECT_FALSE(shown(*mark));

    panel->Init(300);
    for (const Handle<SceneObject>* line : {&panel->objClear, &panel->objReward, &panel->objAlive})
        EXPECT_FALSE(shown(*line));
}

}  // namespace
}  // namespace quest_test
