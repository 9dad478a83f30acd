// The board panel's state machine on the quest test world: the progress
// decision, the choice frame's order, the start's day-change refusal, a
// record that cannot be restored, and a run played through its states with
// a performer the test ends.

#include <gtest/gtest.h>

#include <optional>

#include "battle/view/BattleViewTemplates.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/master/MasterDataPack.h"
#include "frame/options/QuestOptions.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestRunCalls.h"
#include "quest/run/QuestTreasure.h"
#include "quest/run/QuestWaveController.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

using DEFINE_APP::COMMON::GAME_BREAK_TYPE;
using QUEST_STATE = QuestContext::QUEST_STATE;

namespace {

class FakeBoardHost : public QuestMainPanelController::IBoardHost {
public:
    void Send(const QuestRunCalls::Request& request, std::function<void(const AppDataPtr&)> onSuccess,
              std::function<void()> /*onGiveUp*/, std::function<void(int32_t)> onStatusError) override {
        log.push_back("send " + request.path);
        success = std::move(onSuccess);
        statusError = std::move(onStatusError);
    }
    void ShowMessage(const std::string&, const std::string& message, std::function<void()> onClose) override {
        log.push_back("message " + message);
        close = std::move(onClose);
    }
    void ShowQuestion(const std::string&, const std::string& message, std::function<void()> onYes,
                      std::function<void()>) override {
        log.push_back("question " + message);
        yes = std::move(onYes);
    }
    void ShowToast(const std::string& text) override { log.push_back("toast " + text); }
    void ShowExplain(int32_t id, std::function<void()> onClose) override {
        log.push_back("explain " + std::to_string(id));
        if (onClose) onClose();
    }
    void OpenMenu(QuestMainPanelController&) override { log.push_back("menu"); }
    void GoBattle(std::shared_ptr<QuestContext>, bool isBoss) override { log.push_back(isBoss ? "boss" : "battle"); }
    void GoQuestPage(int32_t questId) override { log.push_back("quest page " + std::to_string(questId)); }
    void GoHome() override { log.push_back("home"); }
    void Reboot() override { log.push_back("reboot"); }
    bool isTutorial() override { return tutorial; }

    // Answers the last request with a board tree (JSON of the "action").
    void Answer(const std::string& actionJson) {
        auto s = std::move(success);
        success = nullptr;
        if (s) s(AppDataPtr(TreeData::New(AppJson::Parse(actionJson))));
    }
    bool has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    std::vector<std::string> log;
    std::function<void(const AppDataPtr&)> success;
    std::function<void(int32_t)> statusError;
    std::function<void()> close, yes;
    bool tutorial = false;
};

// Every wave of zone 1 dealt with plain masses, waves 1 to 4.
constexpr const char* kStartAnswer = R"({"result": {"map_data": {"1": {
    "1": [[0, null], [0, null], [0, null], [0, null], [0, null]],
    "2": [[0, null], [0, null], [0, null], [0, null], [0, null]],
    "3": [[0, null], [0, null], [0, null], [0, null], [0, null]],
    "4": [[0, null], [0, null], [0, null], [0, null], [0, null]]}}}})";

class QuestMainPanelTest : public quest_test::QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        GivePlayerDeck();
    }

    QuestMainPanelController* MakePanel() {
        SceneObject* o = SceneObject::CreateRect("Board", canvasObject);
        auto* panel = o->AddComponent<QuestMainPanelController>();
        panel->boardHost = &host;
        panel->battleDeck = MakeParty();
        panel->questPerformer = &performer;
        panel->objWaveParent = SceneObject::CreateRect("Rows", o);
        return panel;
    }
    // A new run of quest 100 prepared on the panel; the start is sent.
    QuestMainPanelController* StartRun() {
        QuestMainPanelController* panel = MakePanel();
        auto context = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        context->continueUi = &continueUi;
        QuestMainPanelDisplayOption option(context);
        EXPECT_TRUE(panel->PrepareRun(option));
        return panel;
    }
    // A run of quest 100 over the zones `mapRows` after its progress check at
    // the end of the first zone (four waves).
    QuestContext& CheckFirstZoneEnd(const std::string& mapRows) {
        WriteTable("m_quest_map", mapRows);
        QuestMainPanelController* panel = StartRun();
        QuestContext& ctx = *panel->questContext;
        ctx.nowWave = 4;
        ctx.SetQuestStateDirect(QUEST_STATE::PROGRESS_CHECK);
        panel->Step(0);
        return ctx;
    }
    void Frames(QuestMainPanelController* panel, int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            panel->Step(dt);
            engine.StepFrames(1, dt);
        }
    }

    FakeBoardHost host;
    quest_test::RecordingPerformer performer;
    quest_test::RecordingContinueUi continueUi;
};

// The drawn board at the base screen size: the party's units stand side by
// side on a row above the bottom edge (the empty supporter slot hidden), and
// the treasure counter lies whole on screen.
TEST_F(QuestMainPanelTest, TheBoardShowsThePartyAndTheCounterOnScreen) {
    // The battle's own drawn unit views, as the client shows them.
    engine.templates().Remove(BattleDeck::PLAYER_VIEW_PATH);
    BattleViewTemplates::Register(engine.templates());
    SceneObject* view = QuestMainPanelController::BuildView(
        canvasObject, [](SceneObject* root) { return root->AddComponent<QuestMainPanelController>(); });
    auto* panel = view->GetComponent<QuestMainPanelController>();
    panel->boardHost = &host;
    auto context = std::make_shared<QuestContext>(100, 1, nullptr, -1);
    context->continueUi = &continueUi;
    ASSERT_TRUE(panel->PrepareRun(QuestMainPanelDisplayOption(context)));
    engine.StepFrames(1, 1.0 / 60);

    Vector3 screen[4];
    canvasObject->rect()->GetWorldCorners(screen);
    auto inside = [&](SceneObject* o) {
        Vector3 c[4];
        o->rect()->GetWorldCorners(c);
        return c[0].x >= screen[0].x - 0.5f && c[0].y >= screen[0].y - 0.5f && c[2].x <= screen[2].x + 0.5f &&
               c[2].y <= screen[2].y + 0.5f;
    };
    BattleDeck* deck = panel->battleDeck.Get();
    ASSERT_NE(deck, nullptr);
    ASSERT_GE(deck->slotIds().size(), 3u);  // the two characters, then the empty supporter slot
    std::vector<float> xs;
    for (int32_t id : deck->slotIds()) {
        BattleDeckSlotDataViewBase* unit = deck->GetDataView(id);
        ASSERT_NE(unit, nullptr);
        const bool empty = deck->GetSlotInfo(id)->isEmpty();
        EXPECT_EQ(unit->object()->activeInHierarchy(), !empty) << id;
        if (!empty) xs.push_back(unit->object()->rect()->anchoredPosition().x);
    }
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_GE(xs[1] - xs[0], 180.0f);  // a unit's width apart, in slot order
    // The row has a unit's height (210), so a unit centred on it is on screen.
    EXPECT_GE(deck->parent->rect()->rect().height, 210.0f);
    EXPECT_TRUE(inside(deck->parent));
    ASSERT_NE(panel->questTreasureCounter.Get(), nullptr);
    EXPECT_TRUE(inside(panel->questTreasureCounter->object()));
}

TEST_F(QuestMainPanelTest, ProgressCheckDecidesByZoneEndKeyAndDealtWaves) {
    struct Case {
        const char* name;
        int32_t zone, wave;
        QUEST_STATE expected;
        bool key;
    } cases[] = {
        {"inside the zone, every wave ahead dealt", 0, 1, QUEST_STATE::SELECT_WAIT, false},
        {"inside a zone whose waves are not dealt", 1, 1, QUEST_STATE::REQUEST_WAVE_INFO, false},
        {"end of a zone that gives no key", 0, 4, QUEST_STATE::ZONE_CHANGE, false},
        {"end of the last, danger zone", 1, 3, QUEST_STATE::BOSS_ENCOUNT, true},
    };
    for (const Case& c : cases) {
        QuestMainPanelController* panel = StartRun();
        host.Answer(kStartAnswer);
        QuestContext& ctx = *panel->questContext;
        ctx.ChangeZone(c.zone);
        ctx.nowWave = c.wave;
        AppKvsBreak::instance().SetGameTemporaryBreakData(
            GAME_BREAK_TYPE::QUEST, AppDataPtr(TreeData::New(AppValue(std::string("x")))), "quest_select_mass");
        ctx.SetQuestStateDirect(QUEST_STATE::PROGRESS_CHECK);
        panel->Step(0);
        EXPECT_EQ(ctx.questState(), c.expected) << c.name;
        EXPECT_EQ(ctx.haveBossKey, c.key) << c.name;
        EXPECT_FALSE(AppData::ToString(
                         AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "quest_select_mass"))
                         .has_value())
            << c.name;
    }
}

// A zone before the last that gives the key meets the boss with the key held.
TEST_F(QuestMainPanelTest, AZoneEndThatGivesTheKeyMeetsTheBossBeforeTheLastZone) {
    QuestContext& ctx = CheckFirstZoneEnd(R"({"list":[
        {"id":2,"quest_id":100,"zone_index":2,"zone_type":2,"zone_id":20,"zone_bgm":"a","battle_bgm":"b"},
        {"id":1,"quest_id":100,"zone_index":1,"zone_type":1,"zone_id":10,"zone_bgm":"a","battle_bgm":"b",
         "is_end_get_key":true}]})");
    EXPECT_EQ(ctx.questState(), QUEST_STATE::BOSS_ENCOUNT);
    EXPECT_TRUE(ctx.haveBossKey);
}

TEST_F(QuestMainPanelTest, ALastZoneWithoutDangerOrKeyStillEndsInTheBoss) {
    QuestContext& ctx = CheckFirstZoneEnd(R"({"list":[
        {"id":1,"quest_id":100,"zone_index":1,"zone_type":1,"zone_id":10,"zone_bgm":"a","battle_bgm":"b"}]})");
    EXPECT_EQ(ctx.questState(), QUEST_STATE::BOSS_ENCOUNT);
}

// The boss at a zone's end, on the real panel: the last zone's end meets it
// with a cut-in and no way around it; an earlier zone that gave the key
// offers the choice, whose sides lead to the boss battle or on to the next
// zone.
TEST_F(QuestMainPanelTest, TheLastZonesEndCutsInToTheBossAndAnEarlierKeyOffersTheChoice) {
    using Performances::TypeOfDirectuon;
    struct Case {
        const char* name;
        int32_t zone, wave;
        QuestEffectType effect;
        std::optional<TypeOfDirectuon> side;  // none: a cut-in, ended by the test
        QUEST_STATE after;
    } cases[] = {
        {"the last zone's end", 1, 3, QuestEffectType::COMMON_CUTIN, std::nullopt, QUEST_STATE::GO_BOSS_BATTLE},
        {"a key zone's end, boss chosen", 0, 4, QuestEffectType::BOSS_APPEARANCE, TypeOfDirectuon::Left,
         QUEST_STATE::GO_BOSS_BATTLE},
        {"a key zone's end, on chosen", 0, 4, QuestEffectType::BOSS_APPEARANCE, TypeOfDirectuon::Right,
         QUEST_STATE::ZONE_CHANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestMainPanelController* panel = StartRun();
        host.Answer(kStartAnswer);
        QuestContext& ctx = *panel->questContext;
        ctx.ChangeZone(c.zone);
        ctx.nowWave = c.wave;
        ctx.haveBossKey = true;
        performer.calls.clear();
        ctx.SetQuestStateDirect(QUEST_STATE::BOSS_ENCOUNT);
        panel->Step(0);
        EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
        ASSERT_EQ(performer.types(), std::vector<QuestEffectType>{c.effect});
        if (c.side) performer.Choose(*c.side);
        else performer.FinishAll();
        EXPECT_EQ(ctx.questState(), c.after);
        performer.FinishAll();
        performer.Choose(TypeOfDirectuon::Right);
    }
}

// The boss battle is entered after its encounter effect, with the run saved
// as a boss battle, so a resume goes straight back to it.
TEST_F(QuestMainPanelTest, TheBossBattleFollowsItsEffectWithTheRunSavedAsABossBattle) {
    QuestMainPanelController* panel = StartRun();
    host.Answer(kStartAnswer);
    QuestContext& ctx = *panel->questContext;
    ctx.ChangeZone(1);
    ctx.nowWave = 3;
    performer.calls.clear();
    ctx.SetQuestStateDirect(QUEST_STATE::GO_BOSS_BATTLE);
    panel->Step(0);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
    EXPECT_EQ(performer.types(), std::vector<QuestEffectType>{QuestEffectType::BOSS_ENCOUNTER});
    EXPECT_FALSE(host.has("boss")) << "not before the effect has ended";
    performer.FinishAll();
    EXPECT_TRUE(host.has("boss"));
    EXPECT_TRUE(ctx.isBossBattle);
    AppDataPtr record = AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "quest_main");
    ASSERT_NE(record, nullptr);
    auto restored = std::make_shared<QuestContext>();
    ASSERT_TRUE(restored->RestoreQuestContext(record, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(restored->isBossBattle);
}

// A wiped-out party: the defeat effect, then the continue offer. Continuing
// (sent and answered) revives the party and checks it again; retiring from
// the offer's confirmation retires the run; a quest without continues
// retires at once.
TEST_F(QuestMainPanelTest, AWipeOutEndsInTheContinueOfferWhoseAnswersReviveOrRetire) {
    enum class Answer { Continue, Retire, NotOffered };
    for (Answer answer : {Answer::Continue, Answer::Retire, Answer::NotOffered}) {
        SCOPED_TRACE(static_cast<int>(answer));
        WriteTable("m_quest", answer == Answer::NotOffered ? R"({"list":[{"quest_id":100,"name":"q","start_mass":1}]})"
                                                           : R"({"list":[{"quest_id":100,"name":"q","start_mass":1,
                                                                 "continue_coin":50,"continue_count":3}]})");
        MasterDataPack::Reset();  // the quest table is read afresh
        QuestMainPanelController* panel = StartRun();
        host.Answer(kStartAnswer);
        QuestContext& ctx = *panel->questContext;
        ctx.paidCurrency = [] { return int64_t{500}; };
        continueUi.log.clear();
        performer.calls.clear();
        ctx.SetQuestStateDirect(QUEST_STATE::GAME_OVER);
        panel->Step(0);
        EXPECT_EQ(performer.types(), std::vector<QuestEffectType>{QuestEffectType::CHARACTER_EXTINCTION});
        EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
        performer.FinishAll();
        EXPECT_EQ(ctx.questState(), QUEST_STATE::CONTINUE);
        panel->Step(0);
        if (answer == Answer::NotOffered) {
            EXPECT_TRUE(continueUi.log.empty());
            EXPECT_EQ(ctx.questState(), QUEST_STATE::RETIRE);
            continue;
        }
        ASSERT_EQ(continueUi.log, std::vector<std::string>{"offer コンティニュー"});
        EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
        if (answer == Answer::Continue) {
            continueUi.done();
            ASSERT_EQ(continueUi.log.size(), 2u);
            EXPECT_EQ(continueUi.log[1].rfind("send ", 0), 0u) << continueUi.log[1];
            EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT) << "not before the answer";
            continueUi.Answer();
            EXPECT_EQ(ctx.questState(), QUEST_STATE::ALIVE_CHECK);
        } else {
            continueUi.cancel();
            EXPECT_EQ(continueUi.log.back(), "confirm");
            continueUi.retire();
            EXPECT_EQ(ctx.questState(), QUEST_STATE::RETIRE);
        }
    }
}

// A zone's end without the boss: the curtain closes, the next zone is
// entered and its waves are asked for; the answer opens the curtain on the
// next zone, a danger zone with its effect before the choice.
TEST_F(QuestMainPanelTest, AZoneChangeEntersTheNextZoneAndAsksForItsWaves) {
    QuestMainPanelController* panel = StartRun();
    host.Answer(kStartAnswer);
    QuestContext& ctx = *panel->questContext;
    ctx.nowWave = 4;
    ctx.SetQuestStateDirect(QUEST_STATE::ZONE_CHANGE);
    panel->Step(0);
    EXPECT_EQ(ctx.nowZoneIndex, 1);
    EXPECT_EQ(ctx.nowWave, 0);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::REQUEST_WAVE_INFO);
    host.log.clear();
    panel->Step(0);
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0].rfind("send ", 0), 0u) << host.log[0];
    host.Answer(R"({"result": {"map_data": {"2": {
        "1": [[0, null], [0, null], [0, null], [0, null], [0, null]],
        "2": [[0, null], [0, null], [0, null], [0, null], [0, null]],
        "3": [[0, null], [0, null], [0, null], [0, null], [0, null]]}}}})");
    EXPECT_EQ(ctx.questState(), QUEST_STATE::AFTER_ZONE_CHANGE);
    performer.calls.clear();
    panel->Step(0);
    EXPECT_EQ(performer.types(), std::vector<QuestEffectType>{QuestEffectType::DANGER_ZONE_START});
    performer.FinishAll();
    EXPECT_EQ(ctx.questState(), QUEST_STATE::SELECT_WAIT);

    // Past the last zone there is none to enter: the boss instead.
    ctx.nowWave = 3;
    ctx.SetQuestStateDirect(QUEST_STATE::ZONE_CHANGE);
    panel->Step(0);
    EXPECT_EQ(ctx.nowZoneIndex, 1);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::BOSS_ENCOUNT);
}

TEST_F(QuestMainPanelTest, ChoiceFrameRunsTheReservedActionFirstThenAutoPlayAfterItsWait) {
    QuestMainPanelController* panel = StartRun();
    host.Answer(kStartAnswer);
    Run(1);  // the rows reach their places
    QuestContext& ctx = *panel->questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
    ctx.ChangeAutoPlay(true);
    ctx.ChangeSpeed(2);
    int reserved = 0;
    ctx.ReserveProcess([&] { ++reserved; });
    panel->Step(0.5f);
    EXPECT_EQ(reserved, 1);
    EXPECT_FLOAT_EQ(panel->autoPlayWaitCounter, 0);  // nothing else in that frame
    // 2.0 / speed 2: the choice comes once a little more than 1 s has passed.
    for (int i = 0; i < 10; ++i) panel->Step(0.1f);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::SELECT_WAIT);
    panel->Step(0.1f);
    panel->Step(0.1f);
    EXPECT_NE(ctx.questState(), QUEST_STATE::SELECT_WAIT);
    EXPECT_GE(ctx.selectPos, 0);
}

TEST_F(QuestMainPanelTest, AFrontRowWithoutAnEnterableMassOffersToRetire) {
    QuestMainPanelController* panel = StartRun();
    host.Answer(R"({"result": {"map_data": {"1": {
        "1": [[1, null], [1, null], [1, null], [0, null], [0, null]]}}}})");
    QuestContext& ctx = *panel->questContext;
    ctx.SetQuestStateDirect(QUEST_STATE::SELECT_WAIT);
    panel->Step(0.1f);
    panel->Step(0.1f);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "question 進めるマスがありません。\nリタイアしますか？"), 1);
    ASSERT_TRUE(host.yes);
    host.yes();
    EXPECT_EQ(ctx.questState(), QUEST_STATE::RETIRE);
    EXPECT_TRUE(ctx.isSelectRetire);
}

TEST_F(QuestMainPanelTest, DayChangedStartLeavesNoRecordAndReboots) {
    StartRun();
    EXPECT_TRUE(host.has("send quest/start"));
    EXPECT_FALSE(QuestRunCalls::StoredToken("quest_start_api").empty());
    host.statusError(2325);
    EXPECT_TRUE(QuestRunCalls::StoredToken("quest_start_api").empty());
    EXPECT_FALSE(AppKvsBreak::instance().GetGameTemporaryBreakData(GAME_BREAK_TYPE::QUEST, "quest_main"));
    ASSERT_TRUE(host.close);
    host.close();
    EXPECT_TRUE(host.has("reboot"));
}

TEST_F(QuestMainPanelTest, ARecordThatCannotBeRestoredIsClearedThePlayerToldAndSentHome) {
    QuestRunCalls::StoreToken("quest_start_api", std::string(64, 'a'));
    QuestMainPanelController* panel = MakePanel();
    QuestMainPanelDisplayOption option(
        AppDataPtr(TreeData::New(AppJson::Parse(R"({"quest_data": {"quest_id": 100}})"))));
    EXPECT_FALSE(panel->PrepareRun(option));
    EXPECT_TRUE(QuestRunCalls::StoredToken("quest_start_api").empty());
    ASSERT_TRUE(host.close);
    host.close();
    EXPECT_TRUE(host.has("home"));
    EXPECT_FALSE(host.has("send quest/start"));
}

TEST_F(QuestMainPanelTest, ARunOpensMovesAWaveAndRetiresFromTheMenu) {
    QuestMainPanelController* panel = StartRun();
    host.Answer(kStartAnswer);
    QuestContext& ctx = *panel->questContext;
    EXPECT_EQ(ctx.questState(), QUEST_STATE::OPENING);
    EXPECT_TRUE(QuestRunCalls::StoredToken("quest_start_api").empty());
    panel->Step(0);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::WAIT);
    panel->Step(0);  // WAIT: the opening runs once
    EXPECT_EQ(performer.types(), std::vector<QuestEffectType>{QuestEffectType::QUEST_START});
    performer.FinishAll();
    EXPECT_EQ(ctx.questState(), QUEST_STATE::SELECT_WAIT);

    engine.StepFrames(40, 1.0 / 60);  // the rows come to their places
    panel->SelectFrontMass(ctx.selectPos);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::MASS_ACTION);
    // The mass lifts and turns over for 1.5 s (it looks like a wall but is
    // plain), its gimmick succeeds at once, and the rows move one wave on.
    Frames(panel, 140);
    EXPECT_EQ(ctx.nowWave, 1);
    EXPECT_EQ(ctx.questState(), QUEST_STATE::SELECT_WAIT);

    // Pressed while the board is busy: kept for the next choice frame, not lost.
    panel->ProcessIncrement();
    panel->OnSelectMenu();
    panel->Step(0);
    EXPECT_FALSE(host.has("menu"));  // reserved until the next choice frame
    panel->ProcessDecrement();
    panel->Step(0);
    EXPECT_TRUE(host.has("menu"));
    panel->OnMenuQuestRetire();
    panel->Step(0);
    EXPECT_EQ(continueUi.log.back(), "send quest/retire");
    EXPECT_EQ(*continueUi.last().map()->find("reason_id")->int32(), 4);
    continueUi.Answer();
    EXPECT_TRUE(host.has("quest page 100"));
}

}  // namespace
