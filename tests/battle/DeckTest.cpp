/*
 * Exercises the deck from its three sources of units: a user team with a supporter, a ready map of
 * shared units, and enemy ids looked up in the master table. The template factory gives each unit
 * a recording view with a balloon, so a test can compare the state of a unit with what its view
 * was told. Delayed calls arrive only when a test steps the engine, which separates what happens
 * at once from what is shown later. Random draws are either scripted one by one or seeded, so
 * results repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/sim/BattleDeck.h"
#include "battle/sim/BattleLogCheck.h"
#include "battle/sim/BattleSimulator.h"
#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleDeckSlotDataViewOptionComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "model/user/UserDeckData.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"

namespace battle_test {
namespace {

// A unit view that writes down what the deck asks of it.
class RecordingView : public BattleDeckSlotDataViewBase {
public:
    // The option is passed on by value and also kept, as it shows which position the deck picked.
    // The parameter hides the member, hence the explicit "this".
    void Init(std::shared_ptr<BattleDeckSlotInfo> info, std::optional<BattleDeckSlotDataViewOption> option) override {
        BattleDeckSlotDataViewBase::Init(std::move(info), option);
        this->option = option;
    }
    void OnSetDisplay(bool isImmediate) override { calls.push_back(isImmediate ? "display now" : "display"); }
    // The source type goes in as its number: "damage 0 1200" is source type 0 and an amount of
    // 1200.
    void OnDamage(BattleUtility::SOURCE_TYPE type, int32_t value) override {
        calls.push_back("damage " + std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
    }
    void OnRecovery(BattleUtility::SOURCE_TYPE type, int32_t value) override {
        calls.push_back("recovery " + std::to_string(static_cast<int>(type)) + " " + std::to_string(value));
    }
    std::optional<BattleDeckSlotDataViewOption> option;
    std::vector<std::string> calls;
};

class BattleDeckTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        for (const char* path : {BattleDeck::PLAYER_VIEW_PATH, BattleDeck::ENEMY_VIEW_PATH})
            engine.templates().Register(path, [](SceneObject* parent) {
                SceneObject* o = SceneObject::CreateRect("UnitView", parent);
                auto* view = o->AddComponent<RecordingView>();
                // SetSerifText shows its line through this balloon, so the factory supplies one
                // with each view.
                view->slotBalloon = SceneObject::CreateRect("Balloon", o)->AddComponent<BattleDeckSlotBalloon>();
                return o;
            });
        SceneObject* screen = SceneObject::CreateRect("Screen");
        deck = screen->AddComponent<BattleDeck>();
        deck->parent = SceneObject::CreateRect("Party", screen);
        // Pattern k sits at index k - 1 and has k places, each with scale k. The scale a view
        // receives therefore names the pattern it came from: 3.0 means index 2.
        for (int k = 1; k <= 3; ++k) {
            BattleDeck::ParentPatternInfo pattern;
            for (int i = 0; i < k; ++i) {
                SceneObject* pos = SceneObject::CreateRect("Pos" + std::to_string(k) + std::to_string(i), screen);
                pos->AddComponent<BattleDeckSlotDataViewOptionComponent>()->option.scale = static_cast<float>(k);
                pattern.parents.push_back(pos);
            }
            deck->parentPatterns.push_back(pattern);
        }
    }
    RecordingView* View(int32_t slot) { return dynamic_cast<RecordingView*>(deck->GetDataView(slot)); }

    Engine engine;
    // Built on the engine, so it has to follow it in the declaration order.
    TweenManager tweens{engine};
    BattleDeck* deck = nullptr;
};

TEST_F(BattleDeckTest, ThePlayerDeckAddsTheSupporterUnderTheNextSlot) {
    UserDeckData team;
    UserDeckData::SlotMap slots;
    // Without a character and a card each of the five slots counts as empty.
    for (int32_t i = 1; i <= 5; ++i) slots[i] = std::make_shared<DeckSlotInfo>(1, i, nullptr, nullptr, nullptr, false);
    team.set_slotInfoDic(slots);
    // No supporter is given, yet the deck still adds a unit for one: five team slots, so it lands
    // on slot 6.
    deck->Init(team, nullptr);
    EXPECT_EQ(deck->slotIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    BattleDeckSlotInfo* supporter = deck->GetSlotInfo(6);
    ASSERT_NE(supporter, nullptr);
    EXPECT_TRUE(supporter->isEmpty());
    EXPECT_TRUE(supporter->slotInfo()->isFollower());
    EXPECT_EQ(supporter->deckId(), 1);
    EXPECT_EQ(supporter->slotId(), 6);
    EXPECT_EQ(deck->enableSlotCount(), 0);
    // With nobody alive the index query answers -1 and the random pick null, so callers have to
    // check for both.
    EXPECT_EQ(deck->GetAliveSlotIndex(), -1);
    EXPECT_EQ(deck->GetRandomAliveCharaData(), nullptr);
    // Empty units get a view but no tap handler.
    ASSERT_NE(View(6), nullptr);
    deck->SetTapEvent([](const std::shared_ptr<BattleDeckSlotInfo>&) {});
    EXPECT_FALSE(View(6)->onTap());
    EXPECT_EQ(deck->parent->childCount(), 6u);
}

TEST_F(BattleDeckTest, SharedUnitsTapsGimmicksAndContinue) {
    // Slot 2 starts wounded at 100 of 500 and slot 3 is empty; the deck id 0 is only a placeholder
    // that Init replaces.
    auto units = MakeSide(0, {{.hp = 1000}, {.hp = 500, .currentHp = 100}, {.empty = true}, {.hp = 800}});
    deck->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER, units);
    // The deck works on these same objects, which is why later checks can read hp straight from
    // the map.
    EXPECT_EQ(units[2]->deckId(), 1);  // the caller's own units
    EXPECT_EQ(deck->enableSlotCount(), 3);
    EXPECT_EQ(deck->aliveCount(), 3);

    int taps = 0;
    // Adding up slot ids shows who was tapped as well as how often: 2 means slot 2, once.
    deck->SetTapEvent([&](const std::shared_ptr<BattleDeckSlotInfo>& u) { taps += u->slotId(); });
    ASSERT_TRUE(View(2)->onTap());
    View(2)->onTap()(View(2)->deckSlotInfo());
    EXPECT_EQ(taps, 2);
    EXPECT_FALSE(View(3)->onTap());

    // Matches up to the count come back in slot order, without a draw.
    {
        // An empty script makes any draw a test failure, which proves that no shuffle takes place.
        ScriptedRandom none;
        EXPECT_EQ(deck->GetAliveSlotIndexes(3), (std::vector<int32_t>{1, 2, 4}));
        // Five are asked for but only slot 2 is below its maximum, so one comes back.
        EXPECT_EQ(deck->GetSlotIndexes([](const BattleDeckSlotInfo& u) { return !u.isCurrentHpMax(); }, 5),
                  (std::vector<int32_t>{2}));
    }

    std::vector<int32_t> targets{1, 2, 4};
    {
        ScriptedRandom random;
        // The shuffle works from the back. The first draw, 0 of 3, swaps the last place with the
        // first: 1, 2, 4 becomes 4, 2, 1. The second, 1 of 2, swaps the middle with itself and
        // changes nothing.
        random.Int(0, 3).Int(1, 2);  // shuffled to 4, 2, 1
        deck->SetGimmickDamage(150.0f, targets);
    }
    // The caller's own vector is reordered, and the views are told in this new order.
    EXPECT_EQ(targets, (std::vector<int32_t>{4, 2, 1}));
    EXPECT_EQ(units[1]->currentHp(), 0);  // at once, and 150 % kills
    EXPECT_EQ(deck->aliveCount(), 0);
    // The hp is already gone, but the view hears of it only once a frame runs.
    EXPECT_TRUE(View(4)->calls.empty());
    engine.StepFrames(1, 0.01);
    EXPECT_EQ(View(4)->calls, (std::vector<std::string>{"damage 0 1200"}));
    EXPECT_TRUE(View(1)->calls.empty());  // 0.06 s later
    engine.StepFrames(10, 0.01);
    // The amount comes from the maximum hp, 500 × 1.5 = 750, although the unit had only 100 left.
    EXPECT_EQ(View(2)->calls, (std::vector<std::string>{"damage 0 750"}));
    EXPECT_EQ(View(1)->calls, (std::vector<std::string>{"damage 0 1500"}));

    // Nothing happens to a deck without a living unit.
    deck->SetGimmickRecovery(50.0f, targets);
    EXPECT_EQ(units[4]->currentHp(), 0);

    // A continue refills the fallen and clears the hp, attack, defence and
    // speed bonuses and their bits, but not the recovery and skill-rate ones.
    units[4]->UpHp(-50);
    units[4]->UpAtk(20);
    units[4]->UpSpd(-10);
    units[4]->UpRecoveryRate(30);
    units[4]->UpActiveSkillRate(500);
    deck->Continue(true, true, true);
    EXPECT_EQ(units[2]->currentHp(), 500);
    EXPECT_EQ(units[4]->currentHp(), 800);
    EXPECT_EQ(std::vector<int32_t>({units[4]->upHp(), units[4]->upAtk(), units[4]->upSpd(),
                                    static_cast<int32_t>(units[4]->statusEffectFlag())}),
              std::vector<int32_t>({0, 0, 0, 0}));
    EXPECT_EQ(units[4]->upRecoveryRate(), 30);
    EXPECT_EQ(units[4]->upActiveSkillRate(), 500);
    // The view of the empty unit is refreshed too, and this is the first call it gets.
    EXPECT_EQ(View(3)->calls, (std::vector<std::string>{"display now"}));
    // The amount shown is the computed one, also past the maximum.
    units[2]->SetCurrentHp(450);
    // 30 % of 500 is 150, and 450 + 150 stops at 500. No frame is stepped before the check: here
    // the view has its call as soon as the method returns.
    deck->SetGimmickRecovery(30.0f, {2});
    EXPECT_EQ(units[2]->currentHp(), 500);
    EXPECT_EQ(View(2)->calls.back(), "recovery 0 150");

    deck->SetSerifText(1, "がんばろう", 1.5f);
    EXPECT_TRUE(View(1)->balloon()->object()->activeSelf());
    // 200 frames of 0.01 s make 2 s, enough to pass the 1.5 s the balloon stays.
    engine.StepFrames(200, 0.01);
    EXPECT_FALSE(View(1)->balloon()->object()->activeSelf());
    deck->SetSerifText(9, "nobody", 1.0f);  // no view: nothing
}

TEST_F(BattleDeckTest, EnemiesComeFromTheMasterTableAndTakeTheirPattern) {
    UseFixtures({"m_quest_enemy", "m_card_skill"});
    // The sample world's boss wave: the boss and its two companions.
    deck->Init(std::vector<int32_t>{2, 3, 4}, 2);
    EXPECT_EQ(deck->deckType(), DEFINE_APP::BATTLE_DECK_TYPE::ENEMY);
    EXPECT_EQ(deck->slotIds(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(deck->GetSlotInfo(1)->baseHp(), 8000);
    EXPECT_EQ(deck->GetSlotInfo(1)->activeSkillInfos().size(), 2u);
    EXPECT_EQ(deck->GetSlotInfo(3)->deckId(), 2);
    EXPECT_EQ(deck->GetSlotInfo(3)->mstQuestEnemy()->enemy_id, 4);
    ASSERT_NE(View(3), nullptr);
    // Three enemies select the pattern with three places.
    EXPECT_EQ(View(3)->option->scale, 3.0f);  // pattern 3
    // The view hangs directly under its place: slot 3 takes index 2.
    EXPECT_EQ(View(3)->object()->parent(), deck->parentPatterns[2].parents[2]);

    // More enemies than patterns: the last pattern; the enemy beyond its
    // places fights without a view.
    deck->Init(std::vector<int32_t>{1, 1, 1, 1}, 1);
    EXPECT_EQ(deck->slotIds().size(), 4u);
    EXPECT_EQ(View(1)->option->scale, 3.0f);
    EXPECT_EQ(deck->GetDataView(4), nullptr);
    // TakeLines counts the matching log lines and removes them, so later checks start without
    // them.
    EXPECT_EQ(TakeLines("no view position for enemy slot 4"), 1);

    // A missing id (or state) is logged, throws, and leaves the deck whole.
    EXPECT_THROW(deck->Init(std::vector<int32_t>{1, 42}, 1), std::out_of_range);
    EXPECT_EQ(TakeLines("[BattleDeckInfo] m_quest_enemyに存在しないキー enemy_id -> 42"), 1);
    EXPECT_THROW(deck->Init(std::vector<int32_t>{2}, 9), std::out_of_range);
    EXPECT_EQ(TakeLines("m_quest_enemy"), 0);
    EXPECT_EQ(deck->slotIds().size(), 4u);
}

TEST_F(BattleDeckTest, TheSupportersPowerAndEveryBaseHpReachTheStatistics) {
    UseFixtures(
        {"m_card", "m_card_skill", "m_chara", "m_card_exp", "m_card_series", "m_chara_trust_rank", "m_quest_enemy"});
    auto chara = std::make_shared<UserCharaData>(1001, 10011001, 1, 10, 10, 10, 10, 0, 0, "");
    auto card = std::make_shared<UserCardData>(10011001, 20, 0, 0, 0, 0, std::nullopt);
    UserDeckData team;
    UserDeckData::SlotMap slots;
    // Only slot 1 holds a fighter; slot 2 is empty but still takes up a number, which puts the
    // supporter on slot 3.
    slots[1] = std::make_shared<DeckSlotInfo>(1, 1, chara, card, nullptr, false);
    slots[2] = std::make_shared<DeckSlotInfo>(1, 2, nullptr, nullptr, nullptr, false);
    team.set_slotInfoDic(slots);
    // The same character and card as slot 1, so both have the same base hp.
    auto supporter = std::make_shared<DeckSlotInfo>(chara, card, nullptr, true);
    // With a power of 0 the comparison of the statistics below would prove nothing.
    ASSERT_GT(supporter->slotPower(), 0);
    deck->Init(team, supporter);
    EXPECT_EQ(deck->enableSlotCount(), 2);
    EXPECT_EQ(deck->GetSlotInfo(3)->slotInfo(), supporter);

    SceneObject* other = SceneObject::CreateRect("Enemies");
    auto* enemies = other->AddComponent<BattleDeck>();
    enemies->Init(std::vector<int32_t>{2, 3, 4}, 1);
    // A fixed seed keeps the draws of the simulation the same in every run.
    AppRandom::InitState(17);
    BattleSimulator sim;
    sim.SetDeck(1, deck->slotInfoDic());
    sim.SetDeck(2, enemies->slotInfoDic());
    auto log = sim.Simulate(1, 10, 0);
    EXPECT_EQ(log->Item("log")->Item("support_val")->Int(), supporter->slotPower());
    // Slot 1 and the supporter share one base hp, hence twice the value; the empty slot 2 adds
    // nothing.
    EXPECT_EQ(log->Item("log")->Item("my_hp_sum")->Int(), 2 * supporter->baseHp());
    // State 1 gives the boss 5000 hp instead of the 8000 of state 2; with the companions the sum
    // is 7800.
    EXPECT_EQ(log->Item("log")->Item("enemy_hp_sum")->Int(), 5000 + 1600 + 1200);
    EXPECT_TRUE(BattleLogCheck::IsReadable(log));
}

// Walks the enum rather than a fixed list, so a new skill type without a row in the sample table
// fails here and is named in the message.
TEST_F(BattleDeckTest, TheSampleWorldHasASkillOfEveryType) {
    UseFixtures({"m_card_skill"});
    std::set<int32_t> types;
    for (const auto& [id, row] : *mst().cardSkill()) types.insert(static_cast<int32_t>(row->skill_type));
    for (const auto& e : EnumNames<DEFINE_APP::CARD_SKILL_TYPE>::entries) {
        if (e.value != DEFINE_APP::CARD_SKILL_TYPE::NONE) {
            EXPECT_TRUE(types.count(static_cast<int32_t>(e.value))) << e.name;
        }
    }
}

}  // namespace
}  // namespace battle_test
