// The battle context over real stores: the interrupted-battle record at
// every step (found, reused, refused), continues, skips and play speeds.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/replay/BattleContext.h"
#include "battle/sim/BattleDeck.h"
#include "battle/sim/BattleSimulator.h"
#include "battle/view/IBattleScreenEffectHandler.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/tree/AppJson.h"
#include "data/util/UtilAppData.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/battle/BattleStoreFixture.h"

namespace battle_test {
namespace {

using STEP = BattleUtility::BREAK_STEP;
using BREAK = DEFINE_APP::COMMON::GAME_BREAK_TYPE;

// Adds decks, stored records and readers for them to the store fixture. Both decks are filled
// before each test, so a test can call Init on the context at once or refill them with other hit
// points first.
class ContextTest : public BattleStoreFixture {
protected:
    void SetUp() override {
        BattleStoreFixture::SetUp();
        MakeDecks();
    }
    // Two players (1000 hp, the first hurt to 600) against two enemies.
    void MakeDecks(int32_t playerHp = 600) {
        // Fills the existing deck objects again instead of making new ones, so contexts that
        // already point to them see the new units.
        player->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER,
                     MakeSide(1, {{.hp = 1000, .atk = 150, .currentHp = playerHp}, {.hp = 800, .atk = 120}}));
        enemy->Init(DEFINE_APP::BATTLE_DECK_TYPE::ENEMY,
                    MakeSide(2, {{.hp = 700, .atk = 90, .spd = 5}, {.hp = 500, .atk = 80, .spd = 4}}));
    }
    // A log over copies of the decks as they stand now.
    AppDataPtr LogOfDecks(int32_t maxRound = 10) {
        // The simulator gets the current slot data, so the log starts from whatever hit points the
        // decks hold at this moment; the order of MakeDecks and this call matters.
        BattleSimulator sim;
        sim.SetDeck(1, player->slotInfoDic());
        sim.SetDeck(2, enemy->slotInfoDic());
        return sim.Simulate(1, maxRound, 0);
    }
    // Plants a record directly in the store, as an earlier run would have left it. The step is a
    // generic value so that tests can also store texts and numbers outside the known steps.
    void StoreRecord(AppValue step, const std::string& simulation) {
        TreeDataPtr record = TreeData::Map();
        record->SetItem("step", std::move(step));
        record->SetItem("simulation", AppValue(simulation));
        AppKvsBreak::instance().SetGameTemporaryBreakData(BREAK::QUEST, record, std::string("battle"));
    }
    AppDataPtr Record() { return AppKvsBreak::instance().GetGameTemporaryBreakData(BREAK::QUEST, "battle"); }
    // None without a record; the store keeps an empty text as null, so an
    // empty log reads back as none too.
    std::optional<std::string> RecordText() {
        AppDataPtr r = Record();
        return r ? r->GetString("simulation") : std::nullopt;
    }
    int32_t RecordStep() {
        AppDataPtr r = Record();
        // Gives -1 both when there is no record and when it has no step, so a comparison with a
        // real step fails in either case.
        return r ? r->GetInt("step", -1) : -1;
    }
    void InitWithRecord(int32_t maxRound = 10) {
        // The manager must be in place before Init, which is where the record is looked up and
        // written. A context without one leaves the store alone.
        context.breakData = std::make_unique<BattleBreakDataManager>(BREAK::QUEST);
        context.Init(maxRound);
    }
    // The text form of stored documents: every number a quoted text.
    static std::string Json(const AppDataPtr& doc) { return AppJson::Serialize(AppDataDump::GetObject(doc)); }
    int32_t Hp(BattleDeck* deck, int32_t slot) { return deck->GetSlotInfo(slot)->currentHp(); }
};

// With nothing stored, Init simulates the battle and saves its log at once under START, so an
// interruption right afterwards can already resume the same battle.
TEST_F(ContextTest, WithoutARecordTheBattleIsSimulatedAndStoredAtStart) {
    InitWithRecord();
    ASSERT_NE(context.commandRunner(), nullptr);
    EXPECT_FALSE(context.breakData->isRestore());
    EXPECT_EQ(context.breakData->restoreStep(), STEP::NONE);
    EXPECT_EQ(RecordStep(), static_cast<int32_t>(STEP::START));
    // The stored text reads back as the very document the runner replays.
    ASSERT_TRUE(RecordText());
    EXPECT_EQ(Json(TreeData::New(AppJson::Parse(*RecordText()))), Json(context.commandRunner()->simulationData()));
    // The text itself is compared too, not just its parsed content, so the stored form must be
    // exactly what the serializer gives.
    EXPECT_EQ(*RecordText(), Json(context.commandRunner()->simulationData()));
    // The quote after the colon shows that the number was written as text.
    EXPECT_NE(RecordText()->find(R"("total_command":")"), std::string::npos) << *RecordText();
    EXPECT_EQ(Hp(player, 1), 600);
}

// The record as the quest run may have left it, one row per step found.
TEST_F(ContextTest, ARecordResumesAtEveryStep) {
    // The stored log starts at 400 hit points while the decks are later rebuilt with 1000, so the
    // hit points after Init reveal whether the log was used.
    MakeDecks(400);
    const AppDataPtr stored = LogOfDecks();
    // Leading blanks: a rewrite of the record would drop them.
    const std::string storedText = "  " + Json(stored);
    struct Case {
        AppValue step;
        STEP restoreStep;
        bool isRestore;
        bool reusesLog;    // the stored commands replay, from the stored hit points
        bool writesStart;  // a new log is stored at START
        bool skipsAtOnce;  // the panel goes straight to the result
    };
    // Steps 2, 3, 4, 6 and 7 replay the stored log, and a step stored as the text 2 works like the
    // number. PREPARE counts as a restore but simulates and stores a new log. RESULT simulates
    // anew yet leaves the record untouched. Values that match no step are treated as if nothing
    // had been stored, and START is written over them.
    const std::vector<Case> cases = {
        {AppValue(1), STEP::PREPARE, true, false, true, false},
        {AppValue(2), STEP::START, true, true, false, false},
        {AppValue("2"), STEP::START, true, true, false, false},
        {AppValue(3), STEP::WIN, true, true, false, true},
        {AppValue(4), STEP::LOSE, true, true, false, true},
        {AppValue(5), STEP::RESULT, false, false, false, false},
        {AppValue(6), STEP::CONTINUE, true, true, false, true},
        {AppValue(7), STEP::GIVE_UP, true, true, false, true},
        {AppValue(9), STEP::NONE, false, false, true, false},
        {AppValue(-1), STEP::NONE, false, false, true, false},
        {AppValue("two"), STEP::NONE, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AppJson::Serialize(c.step));
        // A new context for each row keeps the state of one restore out of the next; only the
        // decks and the store are shared, and both are set again below.
        BattleContext fresh;
        fresh.playerDeck = player;
        fresh.enemyDeck = enemy;
        MakeDecks(1000);  // the units as the resumed quest rebuilt them: full hp
        StoreRecord(c.step, storedText);
        fresh.breakData = std::make_unique<BattleBreakDataManager>(BREAK::QUEST);
        fresh.Init(10);
        EXPECT_EQ(fresh.breakData->restoreStep(), c.restoreStep);
        EXPECT_EQ(fresh.breakData->isRestore(), c.isRestore);
        EXPECT_EQ(fresh.isResumedPastBattle(), c.skipsAtOnce);
        // Compares whether the documents match with whether they should, so rows with a new
        // simulation must also differ from the stored log.
        EXPECT_EQ(Json(fresh.commandRunner()->simulationData()) == Json(stored), c.reusesLog);
        EXPECT_EQ(Hp(player, 1), c.reusesLog ? 400 : 1000);
        if (c.writesStart) {
            EXPECT_EQ(RecordStep(), static_cast<int32_t>(STEP::START));
            EXPECT_EQ(RecordText(), Json(fresh.commandRunner()->simulationData()));
        } else {
            // The leading blanks make this strict: saving the same log again would produce a text
            // without them.
            EXPECT_EQ(RecordText(), storedText) << "the record was rewritten";
        }
        // The reused log's text is what the quest run will store at its next step.
        EXPECT_EQ(fresh.breakData->simulationDataText(), Json(fresh.commandRunner()->simulationData()));
        if (c.skipsAtOnce) {
            bool result = false;
            // The handler is added before Skip because the result is reported during that call,
            // not in a later frame.
            fresh.commandRunner()->onResult.Add([&](const BattleCommandResultData&) { result = true; });
            fresh.Skip();
            EXPECT_TRUE(fresh.isBattleSkip());
            EXPECT_TRUE(result);
        }
    }
}

// A stored log that cannot be trusted is never replayed: the battle is
// simulated anew from the units as they are, and START is not written again.
TEST_F(ContextTest, AStoredLogThatDoesNotFitTheDecksIsSimulatedAnew) {
    const AppDataPtr good = LogOfDecks();
    // Parses a new copy of the good log for every edit, so the damage of one case does not carry
    // over to the next.
    auto edited = [&](const std::function<void(AppValue&)>& edit) {
        AppValue doc = AppJson::Parse(Json(good));
        edit(doc);
        return AppJson::Serialize(doc);
    };
    // Walks down nested maps by key and returns the value in place, so that it can be overwritten.
    // Every key on the path must exist, since the result of each lookup is used without a check.
    auto at = [](AppValue& v, std::initializer_list<const char*> path) -> AppValue& {
        AppValue* p = &v;
        for (const char* k : path) p = p->map()->find(k);
        return *p;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"no JSON", "{\"info\": "},
        {"no result", edited([](AppValue& d) { d.map()->erase("result"); })},
        {"a gap in the commands", edited([&](AppValue& d) { at(d, {"command"}).map()->erase("2"); })},
        {"hp above the maximum", edited([&](AppValue& d) {
             // The second player has 800 hit points at most, so 801 is the smallest value that
             // breaks the limit.
             at(d, {"info", "deck", "1", "2", "hp"}) = AppValue(801);
         })},
        {"negative final hp", edited([&](AppValue& d) {
             at(d, {"result", "deck", "2", "1", "hp"}) = AppValue(-5);
         })},
        {"a unit the decks lack", edited([&](AppValue& d) {
             // Copies unit 1 to slot 9. The log stays well-formed and fails only because the enemy
             // deck has no such slot.
             at(d, {"info", "deck", "2"}).map()->set("9", at(d, {"info", "deck", "2", "1"}));
         })},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Decks and record are set again for each case, because Init changes the units and might
        // have changed the record.
        MakeDecks(600);
        StoreRecord(AppValue(2), text);
        BattleContext fresh;
        fresh.playerDeck = player;
        fresh.enemyDeck = enemy;
        fresh.breakData = std::make_unique<BattleBreakDataManager>(BREAK::QUEST);
        fresh.Init(10);
        EXPECT_NE(Json(fresh.commandRunner()->simulationData()), text);
        EXPECT_EQ(Hp(player, 1), 600);
        // An empty log reads back from the store as none, so that case needs a different expected
        // value.
        const std::optional<std::string> unchanged = text.empty() ? std::nullopt : std::optional(text);
        EXPECT_EQ(RecordText(), unchanged) << "START was written again";
        // Refusing a stored log must leave at least one message, so the switch to a new simulation
        // can be traced.
        EXPECT_GE(TakeLines("[BattleContext]"), 1);
    }
}

TEST_F(ContextTest, TheTutorialWritesNoRecordButStillReadsOne) {
    // While the tutorial runs, Init simulates the battle but stores nothing.
    tutorial.running = true;
    InitWithRecord();
    EXPECT_FALSE(AppKvsBreak::instance().IsGameTemporaryBreakData(BREAK::QUEST));

    MakeDecks(300);
    const std::string text = Json(LogOfDecks());
    // The flag is off just while the record is planted, then on again for the part under test.
    tutorial.running = false;
    StoreRecord(AppValue(2), text);
    tutorial.running = true;
    MakeDecks(1000);
    BattleContext resumed;
    resumed.playerDeck = player;
    resumed.enemyDeck = enemy;
    resumed.breakData = std::make_unique<BattleBreakDataManager>(BREAK::QUEST);
    resumed.Init(10);
    // The log was made with 300 hit points and the decks hold 1000, so 300 proves that the record
    // was read and used.
    EXPECT_EQ(Hp(player, 1), 300);
    resumed.breakData->SetContinue();
    // The continue step is not written during the tutorial, so the planted START stays.
    EXPECT_EQ(RecordStep(), static_cast<int32_t>(STEP::START));
}

TEST_F(ContextTest, TwoContinuesCountOnFromTheLostRound) {
    // One weak player against a strong enemy: lost in round 1 or later.
    player->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER, MakeSide(1, {{.hp = 50, .atk = 1}}));
    enemy->Init(DEFINE_APP::BATTLE_DECK_TYPE::ENEMY, MakeSide(2, {{.hp = 100000, .atk = 500}}));
    InitWithRecord(10);
    // The second pass starts from the log made by the first continue, which checks that the
    // counters build on each other instead of starting over.
    for (int32_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const auto& lost = *context.commandRunner()->result();
        ASSERT_EQ(lost.win_deck_id, 2);
        // The round and the next count are taken as plain values before Continue, which puts a new
        // log in the runner.
        const int32_t round = lost.round_count;
        const int32_t count = context.commandRunner()->info()->continue_count + 1;
        // Puts the unit in the defeated state, so the 50 hit points seen later can only come from
        // a refill.
        player->GetSlotInfo(1)->SetCurrentHp(0);
        // Skipping first sets the skip flag, which Continue has to clear so that the new battle is
        // played normally.
        context.Skip();
        context.Continue(round, count);
        EXPECT_FALSE(context.isBattleSkip());
        EXPECT_EQ(Hp(player, 1), 50) << "refilled before the new simulation";
        const auto& info = *context.commandRunner()->info();
        EXPECT_EQ(info.continue_count, n);
        // The new log starts at the round that was lost, not at the one after it.
        EXPECT_EQ(info.start_round_count, round);
        EXPECT_EQ(RecordStep(), static_cast<int32_t>(STEP::START));
        EXPECT_EQ(RecordText(), Json(context.commandRunner()->simulationData()));
    }
}

TEST_F(ContextTest, SkipAppliesTheFinalStateAtOnce) {
    context.screenEffect = effect;
    InitWithRecord();
    // A copy of the final state, taken before Skip, serves as the expected value for all four
    // units.
    const auto finalHp = *context.commandRunner()->result()->deck;
    context.Skip();
    for (int32_t slot : {1, 2}) {
        EXPECT_EQ(Hp(player, slot), finalHp.GetSlotInfo(1, slot)->hp);
        EXPECT_EQ(Hp(enemy, slot), finalHp.GetSlotInfo(2, slot)->hp);
        EXPECT_EQ(View(player, slot)->calls.back(), "skip");
        EXPECT_EQ(View(enemy, slot)->calls.back(), "skip");
        // The entry before the last: each enemy view is told to display at once before it is told
        // to skip.
        EXPECT_EQ(View(enemy, slot)->calls.end()[-2], "display now");
    }
    EXPECT_EQ(effect->destroyed, 1);
    // The cursor has moved past the last command, so nothing is left to replay.
    EXPECT_GT(context.commandRunner()->cursor(), context.commandRunner()->info()->total_command);
}

// Stored speeds that are absent, zero, negative or NaN become 1, and speeds above 3 become 3. A
// zero must not get through because durations are divided by the speed. NaN compares false with
// every number, so a simple range check does not catch it.
TEST_F(ContextTest, PlaySpeedsAreBoundAndStoredAndUnsafeOnesClamped) {
    context.screenEffect = effect;
    struct Case {
        std::optional<float> stored;
        float speed;
    };
    for (const Case& c : std::vector<Case>{{2.0f, 2.0f},
                                           {3.0f, 3.0f},
                                           {0.0f, 1.0f},
                                           {std::nullopt, 1.0f},
                                           {-2.0f, 1.0f},
                                           {7.0f, 3.0f},
                                           {NAN, 1.0f}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Clears the speed stored by the previous row; otherwise the absent row would read an old
        // value.
        AppKvsOption::ResetInstance();
        if (c.stored) AppKvsOption::instance().setBattleSpeed(*c.stored);
        BattleContext fresh;
        fresh.playerDeck = player;
        fresh.enemyDeck = enemy;
        fresh.screenEffect = effect;
        fresh.Init(5);
        // The speed reaches four places that must agree: the durations, both decks and the screen
        // effect.
        EXPECT_FLOAT_EQ(fresh.GetDuration(0.7f), 0.7f / c.speed);
        EXPECT_FLOAT_EQ(player->animationSpeed(), c.speed);
        EXPECT_FLOAT_EQ(enemy->animationSpeed(), c.speed);
        EXPECT_FLOAT_EQ(effect->speed, c.speed);
    }
    context.Init(5);
    context.SetPlaySpeed(2);
    // Changing the speed during a battle takes effect at once: 0.7 / 2 = 0.35. It is also saved
    // for later battles.
    EXPECT_NEAR(context.GetDuration(0.7f), 0.35f, 1e-6);
    EXPECT_FLOAT_EQ(player->animationSpeed(), 2);
    EXPECT_FLOAT_EQ(effect->speed, 2);
    EXPECT_FLOAT_EQ(AppKvsOption::instance().battleSpeed(), 2);
    // A destroyed deck is no longer driven.
    enemy->object()->Destroy();
    // One frame passes between destroying the enemy deck and the next speed change, which then has
    // to reach the player deck without the enemy.
    engine.StepFrames(1, 1.0 / 60);
    context.SetPlaySpeed(3);
    EXPECT_NEAR(context.GetDuration(0.7f), 0.2333333f, 1e-6);
    EXPECT_FLOAT_EQ(player->animationSpeed(), 3);
}

// No break data manager is set here, so neither Init nor Continue may leave a record behind.
TEST_F(ContextTest, ABattleWithoutARecordTouchesNoStore) {
    context.Init(5);
    context.Continue(1, 1);
    EXPECT_FALSE(AppKvsBreak::instance().IsGameTemporaryBreakData(BREAK::QUEST));
}

}  // namespace
}  // namespace battle_test
