// The drawn masses: the atlas holds every look, taps only while the player
// plays, the select animation (lift, turn-over, fades), the masks, barrier
// absorption and the play speed on a running animation.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/util/AppRandom.h"
#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingGroup.h"
#include "quest/run/QuestMassDataView.h"
#include "quest/run/QuestMassInfo.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestWaveController.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using M = DEFINE_APP::QUEST::MASS_TYPE;
using MASK = DEFINE_APP::QUEST::MASK_TYPE;
using S = QuestContext::QUEST_STATE;
using STATUS = DEFINE_APP::QUEST::STATUS_EFFECT;
using QET = QuestEffectType;

class QuestMassViewTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        GivePlayerDeck();
        AppRandom::InitState(3);
        run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
        run->questSound.audio = &audio;
        effects = MakeEffects();
        run->InitializeContext(MakeParty(), nullptr, effects, &performer);
        QuestMassInfoEnemy::openBattle() = [this](QuestContext&, const std::vector<int32_t>&) { ++battles; };
        rows = SceneObject::Create("Rows");
    }
    void TearDown() override {
        QuestMassInfoEnemy::openBattle() = nullptr;
        QuestRunTest::TearDown();
    }
    // A front row with the party at 2; mass 2 is {gimmick, visual}, the
    // others plain. The row's move is over and the run waits for a choice.
    QuestMassDataView* Mass(M gimmick, M visual, const char* param = nullptr) {
        run->selectPos = 2;
        QuestContext::MassInfoList data(5, QuestMassInfoData(M::NONE, M::NONE, nullptr));
        data[2] = QuestMassInfoData(gimmick, visual, param != nullptr ? user_test::Json(param) : nullptr);
        auto* row = engine.templates().Instantiate<QuestWaveController>(QuestWaveController::TEMPLATE, rows);
        row->InitializeWave(run.get(), [this](QuestMassDataView*) { ++callbacks; }, 0, &data, nullptr,
                            DEFINE_APP::QUEST::FOG_TYPE::NONE, {});
        run->waveControllers[0] = Handle<QuestWaveController>(row);
        Run(0.6f);
        run->SetQuestStateDirect(S::SELECT_WAIT);
        return row->massDataViews[2].Get();
    }
    static QuestMassViewController& View(QuestMassDataView* m) { return *m->viewController.Get(); }
    static std::string SpriteName(const Handle<SpriteRenderer>& r) {
        const Sprite* s = r.Get() != nullptr ? r->sprite().Get() : nullptr;
        return s != nullptr ? s->name() : "";
    }
    static bool Shown(const Handle<SpriteRenderer>& r) { return r->object()->activeSelf(); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(audio.calls.begin(), audio.calls.end(), line));
    }
    // Seconds until the mass's fade-out is over (its opacity 0), at most `limit`.
    float TimeToFadeOut(QuestMassDataView* m, float limit) {
        float t = 0;
        while (m->massAlpha.Value() > 0 && t < limit) {
            Run(1.0f / 60);
            t += 1.0f / 60;
        }
        return t;
    }

    std::shared_ptr<QuestContext> run;
    QuestStatusEffectController* effects = nullptr;
    RecordingPerformer performer;
    SceneObject* rows = nullptr;
    int callbacks = 0;
    int battles = 0;
};

TEST(QuestMassAtlasTest, TheAtlasHoldsEveryLookAndSkipsBadCells) {
    AssetRef<SpriteAtlasAsset> atlas = quest_board::MassAtlas();
    ASSERT_TRUE(atlas);
    for (const auto* table : {&QuestMassViewController::TEXTURES(), &QuestMassViewController::EFFECT_TEXTURES()})
        for (const auto& [type, name] : *table) EXPECT_TRUE(atlas->GetSprite(name)) << name;
    for (const char* name : {"darkness", "selector", "barrier_glow"}) EXPECT_TRUE(atlas->GetSprite(name)) << name;

    // A cell table with damaged lines keeps only the sound cells; rows count
    // from the top of the picture.
    AssetRef<Texture2D> texture = Texture2D::Create(64, 32);
    AssetRef<SpriteAtlasAsset> read = quest_board::ReadAtlas(texture,
                                                             "# comment\n"
                                                             "top 0 0 32 16\n"
                                                             "short 0 0 32\n"
                                                             "outside 48 0 32 16\n"
                                                             "negative -1 0 8 8\n"
                                                             "extra 0 0 8 8 9\n"
                                                             "\n"
                                                             "bottom 32 16 32 16\n");
    ASSERT_EQ(read->spriteCount(), 2);
    EXPECT_EQ(read->GetSprite("top")->rect().y, 16);
    EXPECT_EQ(read->GetSprite("bottom")->rect().y, 0);
    EXPECT_FALSE(read->GetSprite("outside"));
}

TEST_F(QuestMassViewTest, ATapChoosesOnlyWhileThePlayerPlays) {
    struct Case {
        const char* name;
        bool autoPlay, confused;
        S state;
        bool chosen;
    } cases[] = {
        {"the player's choice", false, false, S::SELECT_WAIT, true},
        {"auto play", true, false, S::SELECT_WAIT, false},
        {"confusion", false, true, S::SELECT_WAIT, false},
        {"not waiting for a choice", false, false, S::MASS_MOVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestMassDataView* m = Mass(M::NONE, M::NONE);
        run->isAutoPlay = c.autoPlay;
        if (c.confused) effects->AddStatusEffect(STATUS::CONFUSION, 3);
        run->SetQuestStateDirect(c.state);
        PointerEventData tap;
        m->OnPointerClick(tap);
        EXPECT_EQ(run->questState() == S::MASS_ACTION, c.chosen);
        if (c.chosen) {
            // A second tap during the animation is refused: the collider is
            // off and the run is no longer waiting.
            EXPECT_FALSE(m->massCollider->isActiveAndEnabled());
            m->OnPointerClick(tap);
            Run(2.0f);
            EXPECT_EQ(callbacks, 1);
        }
        Run(2.0f);
        if (c.confused) effects->DecreaseTurns(), effects->DecreaseTurns(), effects->DecreaseTurns();
        run->isAutoPlay = false;
        callbacks = 0;
    }
}

TEST_F(QuestMassViewTest, TheColliderFollowsSelectabilityAndANoInvasionMassIsNeverSelectable) {
    QuestMassDataView* m = Mass(M::NONE, M::NONE);
    const Vector3 at = m->transform()->position();
    auto hit = [&] {
        RaycastHit h;
        return Physics::Raycast(at + Vector3{0, 0, -5}, {0, 0, 1}, h) && h.collider == m->massCollider.Get();
    };
    EXPECT_TRUE(m->isSelectEnable.Value());
    EXPECT_TRUE(hit());
    m->SetEnableTouch(false);
    EXPECT_FALSE(hit());
    QuestMassDataView* wall = Mass(M::NO_INVASION, M::NO_INVASION);
    wall->SetEnableTouch(true);
    EXPECT_FALSE(wall->isSelectEnable.Value());
    EXPECT_FALSE(wall->massCollider->isActiveAndEnabled());
}

TEST_F(QuestMassViewTest, TheSelectAnimationTurnsOverWhatLooksDifferentAndFadesTreasureSlowly) {
    struct Case {
        const char* name;
        M gimmick, visual;
        bool flips;
        float fadedBy;  // seconds from the choice
    } cases[] = {
        // 0.5 s lift, 1 s turn-over, then the treasure's own 1 s fade.
        {"a random-looking wood box", M::TREASURE_BOX_WOOD, M::RANDOM, true, 2.5f},
        {"a wood box that looks like one", M::TREASURE_BOX_WOOD, M::TREASURE_BOX_WOOD, false, 1.5f},
        // Not a treasure for the fade: the faces go within 0.3 s, the
        // mask's 0.5 s fade ends it.
        {"the plain box 10", M::TREASURE_BOX, M::TREASURE_BOX, false, 1.0f},
        // 15 has no gimmick class: it plays as NONE, drawn "empty".
        {"a gimmick without a class", M::TREASURE_BOX_TRAP, M::RECOVER_S_S, true, 2.0f},
        {"the same without a class under an empty look", M::TREASURE_BOX_TRAP, M::NONE, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.calls.clear();
        QuestMassDataView* m = Mass(c.gimmick, c.visual);
        EXPECT_EQ(m->IsMassChange(), c.flips);
        m->OnSelectMass();
        ASSERT_EQ(run->questState(), S::MASS_ACTION);
        EXPECT_EQ(run->selectPosLogs[1][1], 2);  // logged and saved before the animation
        EXPECT_EQ(View(m).sortingGroup->sortingOrder(), 1);
        Run(0.45f);
        EXPECT_NEAR(m->transform()->localPosition().y, 2.0f, 0.1f);
        const float t = 0.45f + TimeToFadeOut(m, 4.0f);
        EXPECT_NEAR(t, c.fadedBy, 0.1f);
        EXPECT_EQ(Count("se se_main_0207 " + std::to_string(static_cast<int>(Cache::CACHE_TYPE::PANEL))), 1);
        EXPECT_EQ(Count("se se_main_0272 " + std::to_string(static_cast<int>(Cache::CACHE_TYPE::PANEL))),
                  c.flips ? 1 : 0);
        if (c.gimmick == M::TREASURE_BOX_TRAP) {
            EXPECT_EQ(m->gimmickType(), M::NONE);
            EXPECT_EQ(SpriteName(View(m).sprGimmick), "empty");
        }
        performer.FinishAll();  // the treasure's effect
        Run(1.0f);
        // Back in its place, unraised, faces in their normal order.
        EXPECT_NEAR(m->transform()->localPosition().y, 0.0f, 1e-3f);
        EXPECT_NEAR(m->transform()->localPosition().x, 2 * DEFINE_APP::QUEST::MASS_DATA_VIEW_WIDTH, 1e-3f);
        EXPECT_EQ(View(m).sortingGroup->sortingOrder(), 0);
        EXPECT_GT(View(m).sprMass->sortingOrder(), View(m).sprGimmick->sortingOrder());
        EXPECT_EQ(callbacks, 1);
        callbacks = 0;
    }
}

TEST_F(QuestMassViewTest, MasksShowDarknessAtOnceRevealUnderClairvoyanceAndFadeOnRemoval) {
    QuestMassDataView* m = Mass(M::ENEMY_ENCOUNT, M::RANDOM);
    QuestMassViewController& v = View(m);
    m->maskType.SetValue(MASK::DARKNESS);
    EXPECT_EQ(SpriteName(v.sprMask), "darkness");
    EXPECT_TRUE(Shown(v.sprMask));
    EXPECT_FALSE(Shown(v.sprMass));
    EXPECT_FLOAT_EQ(v.maskOpacity(), 1.0f);

    m->maskType.SetValue(MASK::CLAIRVOYANCE);
    EXPECT_EQ(SpriteName(v.sprMask), "effect_enemy");
    EXPECT_TRUE(Shown(v.sprMass));
    float low = 1, high = 0;
    for (int i = 0; i < 90; ++i) {
        Run(1.0f / 30);
        low = std::min(low, v.maskOpacity());
        high = std::max(high, v.maskOpacity());
    }
    EXPECT_LT(low, 0.2f);  // it pulses
    EXPECT_GT(high, 0.8f);

    run->questSpeed.SetValue(2.0f);
    m->maskType.SetValue(MASK::NONE);
    EXPECT_TRUE(Shown(v.sprMask));  // fading, over 0.5 s at speed 1
    Run(0.3f);
    EXPECT_FALSE(Shown(v.sprMask));
    EXPECT_EQ(SpriteName(v.sprMask), "");

    // A look that is what it shows reveals its own sprite.
    QuestMassDataView* plain = Mass(M::ENEMY_ENCOUNT, M::ENEMY_ENCOUNT);
    plain->maskType.SetValue(MASK::CLAIRVOYANCE);
    EXPECT_EQ(SpriteName(View(plain).sprMask), "enemy");
}

// The row changes the mass's opacity while a removed mask still fades out:
// the fade gives way by completing itself from its own step, once.
TEST_F(QuestMassViewTest, AMaskFadeGivesWayToANewOpacityAtOnce) {
    QuestMassDataView* m = Mass(M::ENEMY_ENCOUNT, M::RANDOM);
    QuestMassViewController& v = View(m);
    m->maskType.SetValue(MASK::DARKNESS);
    m->maskType.SetValue(MASK::NONE);
    Run(0.1f);
    EXPECT_TRUE(Shown(v.sprMask));  // still fading
    const float alpha = m->massAlpha.Value();
    m->massAlpha.SetValue(alpha > 0.5f ? alpha - 0.3f : alpha + 0.3f);
    Run(1.0f / 30);
    EXPECT_FALSE(Shown(v.sprMask));
    EXPECT_EQ(SpriteName(v.sprMask), "");
    EXPECT_TRUE(Shown(v.sprMass));
}

TEST_F(QuestMassViewTest, TheBarrierAbsorbsBadMassesAndStatusEffectsCountDownBeforeTheGimmick) {
    // The barrier's last turn still absorbs: no battle, its effect, the run goes on.
    effects->AddStatusEffect(STATUS::BARRIER, 1);
    QuestMassDataView* enemy = Mass(M::ENEMY_ENCOUNT_1, M::ENEMY_ENCOUNT_1);
    EXPECT_TRUE(Shown(View(enemy).sprBarrier));
    enemy->OnSelectMass();
    Run(1.0f);
    EXPECT_EQ(performer.types(), std::vector<QET>{QET::BAD_GIMMICK_BARRIER});
    EXPECT_FALSE(run->IsStatusEffect(STATUS::BARRIER));
    EXPECT_EQ(callbacks, 0);
    performer.FinishAll();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(battles, 0);
    EXPECT_FALSE(Shown(View(enemy).sprBarrier));

    // A confusion trap taken now keeps all its turns.
    performer.calls.clear();
    callbacks = 0;
    QuestMassDataView* trap = Mass(M::TRAP_CONFUSION, M::TRAP_CONFUSION, "3");
    trap->OnSelectMass();
    Run(1.0f);
    performer.FinishAll();
    Run(0.1f);
    performer.FinishAll();
    EXPECT_TRUE(run->IsStatusEffect(STATUS::CONFUSION));
    const std::vector<QuestStatusEffectDataView*> list = effects->GetEnableStatusEffectList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->turns(), 3);
}

TEST_F(QuestMassViewTest, DoublingTheSpeedDuringTheAnimationSpeedsItUpAtOnce) {
    QuestMassDataView* m = Mass(M::NONE, M::RANDOM);  // 1.5 s of animation, then 0.3 s fade
    m->OnSelectMass();
    Run(0.5f);
    run->questSpeed.SetValue(2.0f);
    // One second of animation left runs in half a second.
    Run(0.55f);
    EXPECT_EQ(View(m).sequence->timeScale(), 2.0f);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace quest_test
