// The development board on quest 1101's built-in board: it plays without a
// request or a party, an enemy mass is won without a battle, the zone's end
// meets the boss and starts the zone again, and the forced first masses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BuildPaths.h"

#include "base/util/AppRandom.h"
#include "data/define/DefinePrefab.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/tree/AppJson.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "quest/run/QuestWaveController.h"
#include "quest/run/TestQuestMainPanel.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using MASS_TYPE = DEFINE_APP::QUEST::MASS_TYPE;
using QUEST_STATE = QuestContext::QUEST_STATE;

namespace {

// Quest 1101's rows as the stand-in server publishes them.
std::string Quest1101Rows(const std::string& table) {
    std::ifstream in(std::string(APP_SOURCE_DIR) + "/fixtures/master/" + table + ".d/quest_1101.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every way out of the board is recorded; the harness should use none.
class RecordingHost : public QuestMainPanelController::IBoardHost {
public:
    void Send(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)>, std::function<void()>,
              std::function<void(int32_t)>) override {
        log.push_back("send " + request.path);
    }
    void ShowMessage(const std::string&, const std::string& message, std::function<void()>) override {
        log.push_back("message " + message);
    }
    void ShowQuestion(const std::string&, const std::string& message, std::function<void()>,
                      std::function<void()>) override {
        log.push_back("question " + message);
    }
    void ShowToast(const std::string& text) override { log.push_back("toast " + text); }
    void ShowExplain(int32_t id, std::function<void()> onClose) override {
        log.push_back("explain " + std::to_string(id));
        if (onClose) onClose();
    }
    void OpenMenu(QuestMainPanelController&) override { log.push_back("menu"); }
    void GoBattle(std::shared_ptr<QuestContext>, bool isBoss) override { log.push_back(isBoss ? "boss" : "battle"); }
    void GoQuestPage(int32_t) override { log.push_back("quest page"); }
    void GoHome() override { log.push_back("home"); }
    void Reboot() override { log.push_back("reboot"); }
    bool isTutorial() override { return false; }
    std::vector<std::string> log;
};

class TestQuestMainPanelTest : public quest_test::QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        for (const char* table : {"m_quest", "m_quest_map", "m_quest_zone"}) WriteTable(table, Quest1101Rows(table));
        AppRandom::InitState(11);
        TestQuestMainPanelController::RegisterTemplate(engine.templates());
    }

    // The harness from its template, effects ended by the test.
    TestQuestMainPanelController* MakeHarness() {
        auto* panel = engine.templates().Instantiate<TestQuestMainPanelController>(
            DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_MAIN_TEST), canvasObject);
        panel->boardHost = &host;
        panel->questPerformer = &performer;
        return panel;
    }
    // Frames with every effect ended and every boss choice answered "先に進む".
    void Play(TestQuestMainPanelController* panel, int frames, const std::function<bool()>& until = nullptr) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFrames(1, 1.0 / 60);  // the panel steps itself each frame
            performer.FinishAll();
            performer.Choose(Performances::TypeOfDirectuon::Right);
            states.push_back(panel->questContext ? panel->questContext->questState() : QUEST_STATE::WAIT);
            if (until && until()) return;
        }
    }
    // The board as drawn, written when APP_TEST_SHOTS names a directory.
    void Shoot(const std::string& name) {
        PixelBuffer screen(1200, 750, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        if (const char* dir = std::getenv("APP_TEST_SHOTS"))
            ImageCodec::WritePngFile(screen, std::string(dir) + "/" + name);
    }
    bool Visited(QUEST_STATE s) const { return std::find(states.begin(), states.end(), s) != states.end(); }

    RecordingHost host;
    quest_test::RecordingPerformer performer;
    std::vector<QUEST_STATE> states;
};

TEST_F(TestQuestMainPanelTest, TheBuiltInBoardIsWalkedToTheBossAndStartsAgainWithoutServerOrBattle) {
    TestQuestMainPanelController* panel = MakeHarness();
    panel->Step(0);  // before the run is made nothing runs
    ASSERT_TRUE(panel->StartBuiltInRun());
    QuestContext& ctx = *panel->questContext;
    EXPECT_TRUE(panel->isInit);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::OPENING);
    EXPECT_TRUE(ctx.haveBossKey);
    ASSERT_EQ(panel->dummyObject.size(), 1u);
    EXPECT_FALSE(panel->dummyObject[0].Get()->activeSelf());  // the party's row: there is no party
    // Seven dealt waves, gimmick from the built-in answer, look from the master board.
    for (int32_t w = 0; w < 7; ++w) ASSERT_NE(ctx.GetMassInfoDataList(w), nullptr) << w;
    const QuestMassInfoData& enemy = (*ctx.GetMassInfoDataList(0))[1];
    EXPECT_EQ(enemy.gimmickType, MASS_TYPE::ENEMY_ENCOUNT_1);
    EXPECT_EQ(enemy.visualType, MASS_TYPE::RANDOM);
    EXPECT_EQ((*ctx.GetMassInfoDataList(1))[1].visualType, MASS_TYPE::NO_INVASION);

    // The player steps on the enemy mass beside the start: no battle, the
    // party moves on to the next wave.
    auto enemyMassSelectable = [&] {
        QuestWaveController* front = ctx.waveControllers[0].Get();
        QuestMassDataView* mass = front != nullptr ? front->massDataViews[1].Get() : nullptr;
        return ctx.questState() == QUEST_STATE::SELECT_WAIT && mass != nullptr && mass->isSelectEnable.Value();
    };
    Play(panel, 300, enemyMassSelectable);
    ASSERT_TRUE(enemyMassSelectable());
    Shoot("dev_board_start.png");
    panel->SelectFrontMass(1);
    Play(panel, 600, [&] { return ctx.nowWave == 1 && ctx.questState() == QUEST_STATE::SELECT_WAIT; });
    EXPECT_EQ(ctx.nowWave, 1);
    EXPECT_FALSE(Visited(QUEST_STATE::ENEMY_ENCOUNT));

    // Auto play over the remaining waves: the zone's end meets the boss, and
    // instead of the battle the zone starts again at its first wave.
    ctx.ChangeAutoPlay(true);
    Play(panel, 60 * 120,
         [&] { return Visited(QUEST_STATE::GO_BOSS_BATTLE) && ctx.questState() == QUEST_STATE::SELECT_WAIT; });
    EXPECT_TRUE(Visited(QUEST_STATE::BOSS_ENCOUNT));
    EXPECT_EQ(ctx.questState(), QUEST_STATE::SELECT_WAIT);
    EXPECT_EQ(ctx.nowWave, 0);
    ctx.ChangeAutoPlay(false);
    Play(panel, 60);  // the rows settle in their places
    Shoot("dev_board_restarted.png");
    const auto types = performer.types();
    EXPECT_NE(std::find(types.begin(), types.end(), QuestEffectType::BOSS_ENCOUNTER), types.end());
    for (int32_t p = 0; p < 4; ++p) {
        QuestWaveController* row = ctx.waveControllers[static_cast<size_t>(p)].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->wavePriority, p) << p;
    }
    EXPECT_FALSE(Visited(QUEST_STATE::GAME_OVER));
    EXPECT_TRUE(host.log.empty()) << host.log.front();
    // Nothing of the local run is left to be offered as an interrupted quest.
    EXPECT_EQ(AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "quest_main"), nullptr);
}

TEST_F(TestQuestMainPanelTest, TheBossIsMetOnlyAtTheLastZonesEndAndItsButtonGoesAtOnce) {
    TestQuestMainPanelController* panel = MakeHarness();
    ASSERT_TRUE(panel->StartBuiltInRun());
    QuestContext& ctx = *panel->questContext;
    ctx.nowWave = 3;
    ctx.SetQuestStateDirect(QUEST_STATE::BOSS_ENCOUNT);
    panel->Step(0);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
    EXPECT_TRUE(performer.calls.empty() || performer.types().back() != QuestEffectType::COMMON_CUTIN);

    // Even under confusion the boss button needs no confirmation.
    ctx.SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
    panel->OnSelectBossBattle();
    EXPECT_EQ(ctx.questState(), QUEST_STATE::GO_BOSS_BATTLE);
}

TEST_F(TestQuestMainPanelTest, TheForcedFirstMassesReplaceOnlyThoseBesideTheStart) {
    struct Case {
        const char* name;
        int32_t start;
        // gimmick per position of the first wave after the change
        std::vector<MASS_TYPE> gimmicks;
    } cases[] = {
        {"start in the middle",
         2,
         {MASS_TYPE::TRAP_DAMAGE_M_S, MASS_TYPE::BARRIER, MASS_TYPE::TREASURE_BOX_GOLD, MASS_TYPE::BOSS_KEY,
          MASS_TYPE::ENEMY_ENCOUNT_3}},
        {"start at the left edge: no mass left of it",
         0,
         {MASS_TYPE::TREASURE_BOX_GOLD, MASS_TYPE::BOSS_KEY, MASS_TYPE::CLAIRVOYANCE, MASS_TYPE::RECOVER_M_M,
          MASS_TYPE::ENEMY_ENCOUNT_3}},
    };
    for (const Case& c : cases) {
        TestQuestMainPanelController* panel = MakeHarness();
        panel->isDebugFirstMassChange = true;
        panel->debugLeftData = {MASS_TYPE::BARRIER, MASS_TYPE::BARRIER, "3"};
        panel->debugCenterData = {MASS_TYPE::TREASURE_BOX, MASS_TYPE::TREASURE_BOX_GOLD, ""};
        panel->debugRightData = {MASS_TYPE::NONE, MASS_TYPE::BOSS_KEY, "{not json"};
        ASSERT_TRUE(panel->StartBuiltInRun()) << c.name;
        QuestContext& ctx = *panel->questContext;
        ctx.selectPos = c.start;
        AppDataPtr answer(TreeData::New(AppJson::Parse(TestQuestMainPanelController::BuiltInMapAnswer())));
        panel->CreateMassInfoData(answer->Item("action")->Item("result")->Item("map_data"));
        const QuestContext::MassInfoList& wave = *ctx.GetMassInfoDataList(0);
        for (size_t i = 0; i < c.gimmicks.size(); ++i) EXPECT_EQ(wave[i].gimmickType, c.gimmicks[i]) << c.name << i;
        const QuestMassInfoData& centre = wave[static_cast<size_t>(c.start)];
        EXPECT_EQ(centre.visualType, MASS_TYPE::TREASURE_BOX) << c.name;
        EXPECT_EQ(centre.param, nullptr) << c.name;                                  // empty text: no parameter
        EXPECT_EQ(wave[static_cast<size_t>(c.start + 1)].param, nullptr) << c.name;  // not JSON: none, logged
        if (c.start > 0) {
            const AppDataPtr& left = wave[static_cast<size_t>(c.start - 1)].param;
            ASSERT_NE(left, nullptr) << c.name;
            EXPECT_EQ(AppJson::Serialize(*left), "3") << c.name;
        }
        // Later waves keep what was dealt.
        EXPECT_EQ((*ctx.GetMassInfoDataList(1))[2].gimmickType, MASS_TYPE::TRAP_DAMAGE_L_M) << c.name;
    }
}

TEST_F(TestQuestMainPanelTest, WithoutQuest1101InTheMasterDataThereIsNoRun) {
    WriteTable("m_quest", R"({"list":[]})");
    TestQuestMainPanelController* panel = MakeHarness();
    EXPECT_FALSE(panel->StartBuiltInRun());
    EXPECT_FALSE(panel->isInit);
    panel->Step(1.0f / 60);  // stays off
}

}  // namespace
