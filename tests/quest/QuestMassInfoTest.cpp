// The gimmicks: the factory, the order of effects and balloons, heal and
// trap targets kept for a resume, the death cut-in, a battle fought before
// the interruption, and the boss key's two answers.

#include <gtest/gtest.h>

#include "base/util/AppRandom.h"
#include "battle/replay/BattleBreakDataManager.h"
#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "data/kvs/AppKvsBreak.h"
#include "quest/run/QuestMassInfo.h"
#include "quest/run/QuestWaveController.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using M = DEFINE_APP::QUEST::MASS_TYPE;
using S = QuestContext::QUEST_STATE;
using E = QuestEffectType;
using DEFINE_APP::QUEST::STATUS_EFFECT;
using GBT = DEFINE_APP::COMMON::GAME_BREAK_TYPE;

// Gives each test a new run of quest 100 with a party of two living members at 100 HP. An effect
// that a gimmick starts stays pending in the performer until the test ends it with FinishAll or
// Choose, so a test can look at the state before and after the effect.
class QuestMassInfoTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        GivePlayerDeck();
        // A fixed seed makes the random target draws repeat from one test run to the next.
        AppRandom::InitState(7);
        run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        run->questSound.audio = &audio;
        party = MakeParty();
        effects = MakeEffects();
        run->InitializeContext(party, nullptr, effects, &performer);
        // The hook is reached through a static call and so outlives the fixture. Here it only
        // notes the enemy ids, and no battle scene is needed.
        QuestMassInfoEnemy::openBattle() = [this](QuestContext&, const std::vector<int32_t>& ids) {
            battles.push_back(ids);
        };
    }
    void TearDown() override {
        // The hook's lambda holds this fixture's pointer, so it has to be cleared before the
        // fixture is destroyed.
        QuestMassInfoEnemy::openBattle() = nullptr;
        QuestRunTest::TearDown();
    }
    // Plays the gimmick of `type` with `param`; answers "success",
    // "failure" or "" while it still runs.
    std::unique_ptr<QuestMassInfoBase> Play(M type, const char* param, std::string& outcome) {
        // The result is used without a null check, so pass only kinds the factory makes; M::TRAP,
        // for example, yields null.
        auto g = QuestMassInfoBase::CreateMassInfo(run.get(), type);
        g->SetMassInfoData(QuestMassInfoData(type, type, param ? user_test::Json(param) : nullptr));
        // Both callbacks write to the caller's string by reference, so it must live until the
        // effects have ended. Play does not clear it: a caller that reuses the string passes
        // `outcome = ""`, which resets it and hands over the same string.
        g->SelectMassAction([&outcome] { outcome = "success"; }, [&outcome] { outcome = "failure"; });
        // Most callers drop the returned gimmick, which destroys it at the end of that statement.
        // What is still pending in the performer then runs without it.
        return g;
    }
    // Lists the HP in slot order and skips empty slots, so the usual party gives two entries.
    std::vector<int32_t> Hp() const {
        std::vector<int32_t> hp;
        for (int32_t id : party->slotIds())
            if (BattleDeckSlotInfo* u = party->GetSlotInfo(id); u && !u->isEmpty()) hp.push_back(u->currentHp());
        return hp;
    }

    std::shared_ptr<QuestContext> run;
    BattleDeck* party = nullptr;
    QuestStatusEffectController* effects = nullptr;
    RecordingPerformer performer;
    // One inner list of enemy ids per battle opened.
    std::vector<std::vector<int32_t>> battles;
};

TEST_F(QuestMassInfoTest, TheFactoryMakesOneClassPerKindAndNoneForTheRest) {
    struct Case {
        M type;
        bool made;
    } cases[] = {{M::NONE, true},
                 {M::NO_INVASION, true},
                 {M::BOSS_KEY, true},
                 {M::TREASURE_BOX, true},
                 {M::TREASURE_BOX_EMPTY, true},
                 {M::TREASURE_BOX_TRAP, false},
                 {M::RECOVER_L_L, true},
                 {M::ENEMY_ENCOUNT_3, true},
                 {M::TRAP, false},
                 {M::TRAP_DAMAGE_M_L, true},
                 {M::TRAP_CONFUSION, true},
                 {M::BARRIER, true},
                 {M::CLAIRVOYANCE, true},
                 {M::RANDOM_INVISIBLE, false},
                 {M::RANDOM, false},
                 {static_cast<M>(77), false}};
    for (const Case& k : cases)
        EXPECT_EQ(QuestMassInfoBase::CreateMassInfo(run.get(), k.type) != nullptr, k.made) << static_cast<int>(k.type);
    // The kind also selects the effect. The cast to a reference throws if the factory made another
    // class, which fails the test.
    auto trap = QuestMassInfoBase::CreateMassInfo(run.get(), M::TRAP_DAMAGE_M_L);
    EXPECT_EQ(dynamic_cast<QuestMassInfoDamage&>(*trap).effectType, E::TRAP_DAMAGED_LARGE);
}

TEST_F(QuestMassInfoTest, StatusMassesAddTheirTurnsAroundTheirEffects) {
    std::string outcome;
    Play(M::BARRIER, "3", outcome);
    EXPECT_TRUE(effects->IsEnable(STATUS_EFFECT::BARRIER));  // before the effect
    EXPECT_EQ(outcome, "");
    performer.FinishAll();
    EXPECT_EQ(outcome, "success");

    Play(M::TRAP_DARKNESS, nullptr, outcome = "");  // no turns: added but not active
    performer.FinishAll();
    EXPECT_FALSE(effects->IsEnable(STATUS_EFFECT::DARKNESS));
    // Fails inside Play with no effect to wait for, which is why the list below holds only the two
    // status effects.
    Play(M::NO_INVASION, nullptr, outcome = "");
    EXPECT_EQ(outcome, "failure");
    EXPECT_EQ(performer.types(), (std::vector<E>{E::BARRIER, E::TRAP_INVISIBLE}));
}

TEST_F(QuestMassInfoTest, HealTargetsAreDrawnOnceAndReusedOnTheSameWave) {
    // Half HP leaves room for the heal, which a full member could not show.
    for (int32_t id : party->slotIds())
        if (BattleDeckSlotInfo* u = party->GetSlotInfo(id); u && !u->isEmpty()) u->SetCurrentHp(50);
    std::string outcome;
    Play(M::RECOVER_S_M, "[1, 30]", outcome);
    performer.FinishAll();
    EXPECT_EQ(outcome, "success");
    const std::vector<int32_t> once = Hp();
    // The pair is target count and percent of the maximum: one member goes from 50 to 80, the
    // other stays at 50, together 130.
    EXPECT_EQ(once[0] + once[1], 130);  // one of the two gained 30 %

    AppDataPtr stored = AppKvsBreak::instance().GetGameTemporaryBreakData(GBT::QUEST, "quest_select_mass");
    ASSERT_NE(stored, nullptr);
    // The record keeps the slot ids of the drawn targets under "action"; with one target, the
    // first item is the healed member.
    const int32_t healed = stored->Item("action")->Item(0)->Int();
    // The replay after a resume hits the same member, whatever the draw.
    for (int32_t i = 0; i < 8; ++i) {
        // A new seed each round could pick the other member, so a steady 80 shows that the stored
        // target is used and not a new draw.
        AppRandom::InitState(100 + static_cast<uint32_t>(i));
        party->GetSlotInfo(healed)->SetCurrentHp(50);
        Play(M::RECOVER_S_M, "[1, 30]", outcome);
        performer.FinishAll();
        EXPECT_EQ(party->GetSlotInfo(healed)->currentHp(), 80);
    }
    // Another wave draws anew; a stored slot the party lacks is dropped.
    run->nowWave = 1;
    // The record was written on wave 0, so on wave 1 it no longer counts and null comes back.
    EXPECT_EQ(QuestMassInfoBase(run.get()).GetMassActionBreakData(), nullptr);
    QuestMassInfoBase(run.get()).CreateMassActionBreakData(user_test::Json("[42]"));
    Play(M::RECOVER_S_M, "[1, 30]", outcome = "");
    performer.FinishAll();
    EXPECT_EQ(outcome, "success");
}

TEST_F(QuestMassInfoTest, HealAndTrapWithoutTheirPairTouchNobody) {
    // No parameter, a count without a percent, a bare number, and a count that is not a number.
    // Each must still report success, or the run would wait on this mass for good.
    for (const char* param : {static_cast<const char*>(nullptr), "[2]", "7", "[\"a\", 10]"}) {
        std::string outcome;
        Play(M::TRAP_DAMAGE_L_L, param, outcome);
        performer.FinishAll();
        EXPECT_EQ(outcome, "success") << (param ? param : "none");
        EXPECT_EQ(Hp(), (std::vector<int32_t>{100, 100}));
    }
}

TEST_F(QuestMassInfoTest, ATrapThatKillsShowsTheDeathCutInAfterItsDelay) {
    std::string outcome;
    // Ten targets are asked of a party of two, and 100 % of the maximum takes both from 100 to 0.
    Play(M::TRAP_DAMAGE_S_L, "[10, 100]", outcome);  // n is cut to the party
    performer.FinishAll();
    EXPECT_EQ(Hp(), (std::vector<int32_t>{0, 0}));
    ASSERT_NE(run->lastDieCharaData, nullptr);
    EXPECT_EQ(performer.types().back(), E::TRAP_DAMAGED_LARGE);
    // The two waits put the cut-in's start after 0.3 s and no later than 0.5 s.
    Run(0.3f);
    EXPECT_EQ(performer.types().back(), E::TRAP_DAMAGED_LARGE);
    Run(0.2f);
    EXPECT_EQ(performer.types().back(), E::COMMON_CUTIN);
    EXPECT_EQ(performer.calls.back().args.Last<Performances::FacialType>(), Performances::FacialType::SURPRISE);
    EXPECT_NE(std::find(audio.calls.begin(), audio.calls.end(), "se se_main_0154 2"), audio.calls.end());
    // Success waits for the cut-in as well, so a second FinishAll is needed.
    EXPECT_EQ(outcome, "");
    performer.FinishAll();
    EXPECT_EQ(outcome, "success");
}

// A balloon that keeps the voice lines it was asked to show.
class RecordingBalloon : public BattleDeckSlotBalloon {
public:
    void SetSerifId(const std::string& voiceId, float) override { lines.push_back(voiceId); }
    std::vector<std::string> lines;
};

// A trap that leaves its member at 30 % of the maximum or below counts it as
// weakened; just above, the member only grumbles.
TEST_F(QuestMassInfoTest, ATrapsMemberAtThirtyPercentSpeaksOfTheHeavyHit) {
    std::vector<RecordingBalloon*> balloons;
    for (int32_t id : party->slotIds())
        if (BattleDeckSlotDataViewBase* view = party->GetDataView(id)) {
            auto* b = view->object()->AddComponent<RecordingBalloon>();
            // Replaces the view's own balloon, so the lines the gimmick asks for land in the
            // recorder.
            view->slotBalloon = b;
            balloons.push_back(b);
        }
    ASSERT_FALSE(balloons.empty());
    // From 100 HP, a 70 % hit leaves 30, which is still the heavy line; 69 % leaves 31 and gives
    // the light one.
    const std::pair<const char*, const char*> cases[] = {{"[2, 70]", "damage_mass_large"},
                                                         {"[2, 69]", "damage_mass_small"}};
    for (auto [param, action] : cases) {
        // Without the refill the second case would start from 30 HP and not from 100.
        for (int32_t id : party->slotIds())
            if (BattleDeckSlotInfo* u = party->GetSlotInfo(id); u && !u->isEmpty()) u->SetCurrentHp(100);
        for (RecordingBalloon* b : balloons) b->lines.clear();
        std::string outcome;
        Play(M::TRAP_DAMAGE_S_M, param, outcome);
        performer.FinishAll();
        Run(0.5f);
        EXPECT_EQ(outcome, "success") << param;
        std::vector<std::string> said;
        for (RecordingBalloon* b : balloons) said.insert(said.end(), b->lines.begin(), b->lines.end());
        // Both members are hit, yet only one of them speaks.
        ASSERT_EQ(said.size(), 1u) << param;
        // Only the start is compared, since the voice id may go on after the action name.
        EXPECT_EQ(said[0].rfind(action, 0), 0u) << param << ": " << said[0];
    }
}

TEST_F(QuestMassInfoTest, ABattleMassOpensTheBattleUnlessItWasFoughtToItsResult) {
    std::string outcome;
    run->SetQuestStateDirect(S::MASS_ACTION);
    // The entry "x" is not a number and is left out, so the battle opens with 3 and 1.
    Play(M::ENEMY_ENCOUNT, "[3, 1, \"x\"]", outcome);
    EXPECT_EQ(run->questState(), S::ENEMY_ENCOUNT);
    performer.FinishAll();
    EXPECT_EQ(battles, (std::vector<std::vector<int32_t>>{{3, 1}}));
    EXPECT_EQ(outcome, "success");

    // Stands for a battle that had reached its result before the interruption. The mass then
    // succeeds inside Play, with no effect to finish and no second battle.
    BattleBreakDataManager(GBT::QUEST).Save(BattleBreakDataManager::BREAK_STEP::RESULT);
    Play(M::ENEMY_ENCOUNT, "[3]", outcome = "");
    EXPECT_EQ(outcome, "success");
    EXPECT_EQ(battles.size(), 1u);
}

TEST_F(QuestMassInfoTest, TheBossKeysChallengeCallsNoCallback) {
    std::string outcome;
    Play(M::BOSS_KEY, nullptr, outcome);
    ASSERT_EQ(performer.types().back(), E::BOSS_APPEARANCE);
    auto texts = performer.calls.back().args.Last<std::vector<std::string>>();
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[2], "ボスに挑む");
    performer.Choose(Performances::TypeOfDirectuon::Left);
    EXPECT_EQ(run->questState(), S::GO_BOSS_BATTLE);
    // Choosing the boss moves the run by its state alone; a success here would also carry on the
    // normal move to the next wave.
    EXPECT_EQ(outcome, "");
    EXPECT_FALSE(run->haveBossKey);

    Play(M::BOSS_KEY, nullptr, outcome);
    performer.Choose(Performances::TypeOfDirectuon::Right);
    // Going on keeps the key for later and ends the mass as a success.
    EXPECT_TRUE(run->haveBossKey);
    EXPECT_EQ(outcome, "success");
}

}  // namespace
}  // namespace quest_test
