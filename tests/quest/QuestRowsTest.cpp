// The rows: a move's timing at speed 3, the movement rule (what shows and
// what can be chosen), the end mask, the row that leaves the front, the
// rotation, and the auto-play lottery.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/util/AppRandom.h"
#include "engine/core/Transform.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestWaveController.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using M = DEFINE_APP::QUEST::MASS_TYPE;
using MASK = DEFINE_APP::QUEST::MASK_TYPE;
using E = DEFINE_APP::QUEST::STATUS_EFFECT;
using FOG = DEFINE_APP::QUEST::FOG_TYPE;

// Gives each test a run, its status effects and a parent object for the rows. Engine time moves
// only through Run, so a test can stop in the middle of a move and look.
class QuestRowsTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        effects = MakeEffects();
        run = std::make_unique<QuestContext>(100, 1, nullptr, -1);
        // The effects object is made first because the run receives it here. Tests later add
        // effects to that same object, and the run sees them.
        run->InitializeContext(nullptr, nullptr, effects, nullptr);
        rows = SceneObject::Create("Rows");
    }
    // Makes one row at the given priority under the shared parent. Null data means the wave has
    // not been dealt. The callback adds to finished when the row's opening move ends.
    QuestWaveController* Row(int32_t priority, const QuestContext::MassInfoList* data) {
        auto* row = engine.templates().Instantiate<QuestWaveController>(QuestWaveController::TEMPLATE, rows);
        row->InitializeWave(run.get(), {}, priority, data, nullptr, FOG::NONE, [this] { ++finished; });
        return row;
    }
    // A front row of five masses, each given as {gimmick, visual}, with the
    // party at `pos`; its move is over.
    QuestWaveController* Front(int32_t pos, std::vector<std::pair<M, M>> masses) {
        // Set before the row is made, because the row's offset and the masses that can be chosen
        // both follow from the party's position.
        run->selectPos = pos;
        QuestContext::MassInfoList data;
        for (auto [g, v] : masses) data.emplace_back(g, v, nullptr);
        auto* row = Row(0, &data);
        // The lottery is handed nothing but the run, so the row must be registered as the front
        // one to be found.
        run->waveControllers[0] = Handle<QuestWaveController>(row);
        // 0.6 s outlasts the 0.5 s move, so the masses have become selectable on return.
        Run(0.6f);
        return row;
    }
    static std::vector<float> Alphas(QuestWaveController* row) {
        std::vector<float> a;
        for (auto& m : row->massDataViews) a.push_back(m->massAlpha.Value());
        return a;
    }
    static std::vector<bool> Selectable(QuestWaveController* row) {
        std::vector<bool> s;
        for (auto& m : row->massDataViews) s.push_back(m->isSelectEnable.Value());
        return s;
    }

    QuestStatusEffectController* effects = nullptr;
    std::unique_ptr<QuestContext> run;
    SceneObject* rows = nullptr;
    int finished = 0;
};

TEST_F(QuestRowsTest, AFrontRowMoveAtSpeedThreeAndTheMovementRule) {
    // Has to come before the row is made, so that its opening move already runs at triple speed:
    // 0.5 / 3 is about 0.167 s, which lies between the two steps of 0.1 s below.
    run->questSpeed.SetValue(3.0f);
    run->selectPos = 2;
    QuestContext::MassInfoList data{{M::NONE, M::NONE, nullptr},
                                    {M::NO_INVASION, M::NONE, nullptr},
                                    {M::TRAP, M::NONE, nullptr},
                                    {M::NONE, M::NONE, nullptr},
                                    {M::NONE, M::NONE, nullptr}};
    QuestWaveController* row = Row(0, &data);
    ASSERT_EQ(row->massDataViews.size(), 5u);
    // Mass 4 at 15 means a spacing of 3.75. With the party at position 2 the row shifts by 2 *
    // 3.75 = 7.5 to the left.
    EXPECT_FLOAT_EQ(row->massDataViews[4]->object()->transform()->localPosition().x, 15.0f);
    EXPECT_FLOAT_EQ(row->object()->transform()->localPosition().x, -7.5f);  // the party's mass at x = 0
    Run(0.1f);                                                              // 0.5 / 3 s: not over yet
    EXPECT_EQ(finished, 0);
    // Nothing can be chosen while the row is still moving.
    EXPECT_EQ(Selectable(row), std::vector<bool>(5, false));
    Run(0.1f);
    EXPECT_EQ(finished, 1);
    // The front row shows the party's place and one to either side, here 1 to 3. The blocked mass
    // 1 is shown although it cannot be chosen.
    EXPECT_EQ(Alphas(row), (std::vector<float>{0, 1, 1, 1, 0}));
    // One place to either side, never onto a mass that cannot be entered.
    EXPECT_EQ(Selectable(row), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(row->massDataViews[2]->maskType.Value(), MASK::NONE);
}

// Covers rows that are not in front: what they show, which mask wins, and how a row is sent to the
// back.
TEST_F(QuestRowsTest, RowsBehindShowFartherAndTheMaskFollowsTheEffects) {
    run->selectPos = 2;
    QuestContext::MassInfoList data(5, QuestMassInfoData());
    effects->AddStatusEffect(E::CLAIRVOYANCE, 2);
    effects->AddStatusEffect(E::DARKNESS, 2);  // darkness wins over clairvoyance
    QuestWaveController* second = Row(1, &data);
    // Null data makes a row that exists and keeps its place but is not visible, with all five
    // masses at alpha 0.
    QuestWaveController* unseen = Row(2, nullptr);  // not dealt yet
    Run(0.6f);
    // One row behind the front shows all five masses, against three in front, but none of them can
    // be chosen.
    EXPECT_EQ(Alphas(second), (std::vector<float>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Selectable(second), std::vector<bool>(5, false));
    EXPECT_EQ(second->massDataViews[0]->maskType.Value(), MASK::DARKNESS);
    EXPECT_FALSE(unseen->isVisible);
    EXPECT_EQ(Alphas(unseen), std::vector<float>(5, 0.0f));

    // The front row leaves forwards, fading, then jumps to the hidden back place.
    second->SetWavePriority(3, {});
    EXPECT_EQ(second->wavePriority, -1);
    Run(0.3f);
    EXPECT_LT(second->object()->transform()->localPosition().z, 0.0f);  // in front of the front row
    Run(0.3f);
    EXPECT_EQ(second->wavePriority, 3);
    // Priority 3 lies three row spacings back: 3 * 3.75 = 11.25.
    EXPECT_FLOAT_EQ(second->object()->transform()->localPosition().z, 11.25f);
    EXPECT_EQ(Alphas(second), std::vector<float>(5, 0.0f));
    // Sets the mask directly on the whole row, replacing the darkness mask it had from the
    // effects.
    second->SetMassIconMask(MASK::CLAIRVOYANCE);
    EXPECT_EQ(second->massDataViews[4]->maskType.Value(), MASK::CLAIRVOYANCE);
}

TEST_F(QuestRowsTest, TheRotationMovesEveryRowAndThenChecksProgress) {
    // Deals waves 0 to 3 of zone 0 and leaves wave 4 out, so the row that ends up at the back has
    // nothing to show.
    for (int w = 0; w < 4; ++w) run->SetWaveData(QuestContext::MassInfoList(5, QuestMassInfoData()), 0, w);
    // Keeps the rows in their first order, so the test can tell which object has moved to which
    // slot.
    std::array<QuestWaveController*, 4> before{};
    for (int slot = 0; slot < 4; ++slot) {
        before[static_cast<size_t>(slot)] = Row(slot, run->GetMassInfoDataList(slot));
        run->waveControllers[static_cast<size_t>(slot)] =
            Handle<QuestWaveController>(before[static_cast<size_t>(slot)]);
    }
    Run(0.6f);
    run->SetQuestStateDirect(QuestContext::QUEST_STATE::MASS_MOVE);
    bool done = false;
    QuestWaveController::MovingWave(*run, [&] { done = true; });
    // The wave number advances at once, while the callback waits until the rows have finished
    // moving.
    EXPECT_EQ(run->nowWave, 1);
    EXPECT_FALSE(done);
    Run(0.6f);
    EXPECT_TRUE(done);
    EXPECT_EQ(run->questState(), QuestContext::QUEST_STATE::PROGRESS_CHECK);
    // The handles shift one slot forward and the old front row is reused at the back: 1 becomes 0
    // and 0 becomes 3.
    EXPECT_EQ(run->waveControllers[0].Get(), before[1]);
    EXPECT_EQ(run->waveControllers[3].Get(), before[0]);
    EXPECT_EQ(before[1]->wavePriority, 0);
    // The old front row now waits at the back for wave 4, which is not dealt.
    EXPECT_EQ(before[0]->wavePriority, 3);
    EXPECT_FALSE(before[0]->isVisible);
}

// Each case names the party's position, the five masses and the one expected pick. Only the
// party's place and its neighbours are candidates, so in the first case the box at 2 is out of
// reach from 0. There the plain mass 1 beats the random mass 0.
TEST_F(QuestRowsTest, TheLottery) {
    using P = std::pair<M, M>;
    // Pairs are {gimmick, visual}. The wall looks like a box but cannot be entered, which tests
    // that the look does not make it a candidate.
    const P none{M::NONE, M::NONE}, box{M::TREASURE_BOX, M::TREASURE_BOX}, wall{M::NO_INVASION, M::TREASURE_BOX};
    const struct {
        const char* name;
        int32_t pos;
        std::vector<P> masses;
        std::optional<E> effect;
        std::optional<int32_t> expected;
    } cases[] = {
        {"first position: 0 and 1 only", 0, {{M::RANDOM, M::RANDOM}, none, box, none, none}, {}, 1},
        {"last position: 3 and 4 only", 4, {none, none, box, {M::RECOVER, M::NONE}, {M::RECOVER, M::RECOVER}}, {}, 4},
        {"a wall shown as a box is no candidate", 2, {none, wall, none, {M::RANDOM, M::RANDOM}, none}, {}, 2},
        {"by look: a random mass over a trap",
         2,
         {none, {M::TRAP_DAMAGE_S_S, M::RANDOM}, {M::ENEMY_ENCOUNT, M::NONE}, {M::TREASURE_BOX_WOOD, M::TRAP}, none},
         {},
         2},
        {"clairvoyance: by what the masses really are",
         2,
         {none, {M::TRAP_DAMAGE_S_S, M::RANDOM}, {M::ENEMY_ENCOUNT, M::NONE}, {M::TREASURE_BOX_WOOD, M::TRAP}, none},
         E::CLAIRVOYANCE,
         3},
        {"no mass can be chosen", 2, {none, wall, wall, wall, none}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand so that effects and rows of one case do not reach the next.
        // The calls stay paired with those the framework makes around the test.
        TearDown();
        SetUp();
        // With clairvoyance the same board changes its answer. By look, 1 is random, 2 plain and 3
        // a trap, so 2 wins. By content, 1 is a trap, 2 an enemy and 3 a box, so 3 wins.
        if (c.effect) effects->AddStatusEffect(*c.effect, 3);
        Front(c.pos, c.masses);
        EXPECT_EQ(AutoPlayLottery(*run), c.expected);
    }
}

TEST_F(QuestRowsTest, TheLotteryDrawsUniformlyFromTheBestAndAtRandomWhenConfused) {
    using P = std::pair<M, M>;
    const P box{M::TREASURE_BOX, M::TREASURE_BOX}, none{M::NONE, M::NONE};
    // Two equal boxes flank a plain mass, so the best score is shared by 1 and 3 and the draw has
    // to split between them.
    Front(2, {none, box, none, box, none});
    // A fixed seed makes the counts repeatable. For 2000 even draws the standard deviation is
    // about 22, so the margin of 100 is wide.
    AppRandom::InitState(12345);
    std::map<int32_t, int> picks;
    // An empty result is counted under -1, which would show up as an extra key.
    for (int i = 0; i < 2000; ++i) ++picks[AutoPlayLottery(*run).value_or(-1)];
    // Checked before the counts are read, because operator[] on a missing key would add it and
    // change the size.
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_NEAR(picks[1], 1000, 100);
    EXPECT_NEAR(picks[3], 1000, 100);

    // Confusion ignores the ranking, so the plain mass 2 is drawn as well. The reach stays the
    // same: 0 and 4 never appear in 300 draws.
    effects->AddStatusEffect(E::CONFUSION, 1);
    std::set<int32_t> confused;
    for (int i = 0; i < 300; ++i) confused.insert(AutoPlayLottery(*run).value_or(-1));
    EXPECT_EQ(confused, (std::set<int32_t>{1, 2, 3}));
    // The generator is shared, so it is seeded again and later tests do not continue from this
    // sequence.
    AppRandom::InitState(0);
}

}  // namespace
}  // namespace quest_test
