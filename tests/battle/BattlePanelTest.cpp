// The battle panel base on a stepped clock: the attack and the four skill
// runners (their waits, damage moments and missing parts), the skill-name
// notices and the daily cut-in check.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/replay/BaseBattlePanelController.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/replay/BattleSkillCutInShowChecker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/battle/BattleStoreFixture.h"
#include "tests/battle/BattleTestSupport.h"

namespace battle_test {
namespace {

using ACTION = BattleUtility::ACTION_TYPE;
using Hit = BattleUtility::ActionExecuteInfo;

// Runs single battle actions, skill notices and cut-in questions while the clock moves in fixed
// steps, and compares the moments and end states with exact numbers. Decks builds both sides and
// wires them into the panel; Play then executes one action and samples a text, often EnemyHp, to
// learn on which frame something changed. The notice fixture adds a template and a manager that
// share the same panel context. The checker fixture uses no panel: it moves the wall clock and
// builds new checkers to see what the stored records carry over.
class PanelTest : public BattleStoreFixture {
protected:
    void SetUp() override {
        BattleStoreFixture::SetUp();
        panel = SceneObject::CreateRect("Panel")->AddComponent<BaseBattlePanelController>();
    }
    // Players 1..2 with the skills given to slot 1; enemies 1..3.
    void Decks(std::vector<BattleSkillInfo> passives, std::vector<BattleSkillInfo> actives) {
        // The player side is deck 1 and the enemy side deck 2, the ids that hits and actions refer
        // to. Slots count from 1, so the enemies are slots 1 to 3, while slots 8 and 9 used
        // further down name nobody.
        player->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER,
                     MakeSide(1, {{.hp = 1000, .passives = passives, .actives = actives}, {.hp = 1000}}));
        enemy->Init(DEFINE_APP::BATTLE_DECK_TYPE::ENEMY, MakeSide(2, {{.hp = 500}, {.hp = 500}, {.hp = 500}}));
        // The context receives the decks and the effect before Init, and the deck dictionary is
        // filled before the skill runners are built. Keep this order when adding a step.
        panel->context.playerDeck = player;
        panel->context.enemyDeck = enemy;
        panel->context.screenEffect = effect;
        panel->context.Init(5);
        panel->FillBattleDeckDic();
        panel->BuildSkillRunners();
    }
    // The outer list holds groups of hits that play one after another, the inner list the hits
    // that land together. The acting unit is slot 1 and the skill index 0, so a test for a bad
    // slot or index overwrites the field afterwards.
    static BattleCommandActionData Skill(ACTION type, std::vector<std::vector<Hit>> groups, int32_t deck = 1) {
        BattleCommandActionData a;
        a.deck_id = deck;
        a.slot_id = 1;
        a.actionType = type;
        a.skill_index = 0;
        a.skillExecuteInfos = std::move(groups);
        return a;
    }
    // The hit names deck 2, slot 1 and the damage, so Attack(120) takes the first enemy from 500
    // to 380.
    static BattleCommandActionData Attack(int32_t value) {
        BattleCommandActionData a;
        a.deck_id = 1;
        a.slot_id = 1;
        a.actionType = ACTION::ATTACK;
        a.attackExecuteInfo = Hit(2, 1, value);
        return a;
    }
    // Plays the action on a 1/60 s clock; the seconds at which each watched
    // moment came.
    struct Timeline {
        // Stays -1 when the callback does not come within the limit, which then fails the checks
        // on the time.
        float completed = -1;
        std::vector<std::pair<float, std::string>> moments;
    };
    // The callback writes into locals of this call, so the limit has to outlast the action. The
    // loop does not stop at completion, which lets it record damage that lands after the action
    // has ended.
    Timeline Play(const BattleCommandActionData& action, const std::function<std::string()>& probe, float limit = 3) {
        Timeline t;
        float now = 0;
        std::string last = probe();
        panel->ExecuteAction(action, [&] { t.completed = now; });
        for (; now <= limit; now += 1.0f / 60) {
            // Sampling comes before the step, so a change made inside ExecuteAction itself is
            // recorded at exactly 0. A change during a step is seen one increment later, while
            // completed takes the time before that increment; the tolerance of 0.02 s covers this
            // one frame of about 0.017 s.
            if (const std::string p = probe(); p != last) {
                t.moments.emplace_back(now, p);
                last = p;
            }
            engine.StepFrames(1, 1.0 / 60);
        }
        return t;
    }
    // One text for three units: changes that fall on the same frame give one moment, and changes
    // on different frames give several.
    std::string EnemyHp() {
        std::string s;
        for (int32_t i = 1; i <= 3; ++i) s += std::to_string(enemy->GetSlotInfo(i)->currentHp()) + " ";
        return s;
    }
    CallView* Acting() { return View(player, 1); }

    BaseBattlePanelController* panel = nullptr;
};

// The effect's damage moment is set to 1.0 s, later than the fixed 0.7 s, so completion must come
// first and the hit must still land: 500 - 120 = 380.
TEST_F(PanelTest, AnAttackEndsAtItsFixedTimeAndLateDamageFollows) {
    Decks({}, {});
    Acting()->effectDelay = 1.0f;
    const Timeline t = Play(Attack(120), [&] { return EnemyHp(); });
    EXPECT_NEAR(t.completed, 0.7f, 0.02f);
    ASSERT_EQ(t.moments.size(), 1u);
    EXPECT_NEAR(t.moments[0].first, 1.0f, 0.02f);
    EXPECT_EQ(t.moments[0].second, "380 500 500 ");
    EXPECT_EQ(Acting()->calls.front(), "forward");
    EXPECT_EQ(View(enemy, 1)->calls, (std::vector<std::string>{"hit by effect", "damage 120"}));
    // Twice the speed halves the fixed time.
    panel->context.SetPlaySpeed(2);
    Acting()->effectDelay = -1;
    // The second attack starts from the HP the first one left, 380 - 30 = 350, and 0.7 s at speed
    // 2 becomes 0.35 s.
    const Timeline fast = Play(Attack(30), [&] { return EnemyHp(); });
    EXPECT_NEAR(fast.completed, 0.35f, 0.02f);
    EXPECT_EQ(EnemyHp(), "350 500 500 ");
}

// Two groups of one hit each give two damage moments. With a delay of 0.1 s they fall at 0.1 s and
// 0.1 + 0.49 + 0.1 = 0.69 s, and the action ends the full 0.7 s after the second, at about 1.39 s.
TEST_F(PanelTest, ADoubleAttackWaitsLessBeforeItsSecondHit) {
    Decks({}, {MakeSkill({.type = SKILL::ACTIVE_DOUBLE_ATTACK, .count = 1})});
    Acting()->effectDelay = 0.1f;
    const Timeline t = Play(Skill(ACTION::ACTIVE_SKILL, {{Hit(2, 1, 10)}, {Hit(2, 1, 20)}}), [&] { return EnemyHp(); });
    ASSERT_EQ(t.moments.size(), 2u);
    EXPECT_NEAR(t.moments[0].first, 0.1f, 0.02f);
    // The second effect starts 0.49 s after the first damage moment.
    EXPECT_NEAR(t.moments[1].first, 0.1f + 0.49f + 0.1f, 0.03f);
    EXPECT_NEAR(t.completed, t.moments[1].first + 0.7f, 0.03f);
    EXPECT_EQ(EnemyHp(), "470 500 500 ");
    EXPECT_EQ(Acting()->calls.back(), "backward");
}

// All hits sit in one group and share one effect. The slots come unordered and include 9, which
// does not exist; it must be passed over without stopping slot 2 behind it. The damage equals ten
// times the slot number, so a hit on the wrong unit shows in the final text.
TEST_F(PanelTest, ATargetsAllSkillHitsEveryTargetAtItsOneDamageMoment) {
    Decks({}, {MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE, .count = 0})});
    Acting()->effectDelay = 0.3f;
    std::vector<std::string> order;
    const Timeline t = Play(Skill(ACTION::ACTIVE_SKILL, {{Hit(2, 3, 30), Hit(2, 1, 10), Hit(2, 9, 99), Hit(2, 2, 20)}}),
                            [&] { return EnemyHp(); });
    EXPECT_EQ(std::count(Acting()->calls.begin(), Acting()->calls.end(), "active effect"), 1);
    ASSERT_EQ(t.moments.size(), 1u) << "all three change on one frame";
    EXPECT_NEAR(t.moments[0].first, 0.3f, 0.02f);
    EXPECT_EQ(EnemyHp(), "490 480 470 ");
    // The 0.7 s wait counts from the damage moment, not from the start: 0.3 + 0.7 = 1.0.
    EXPECT_NEAR(t.completed, 1.0f, 0.03f);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(View(enemy, i)->calls.front(), "skill by effect");
}

// The probe watches the speed change of the target, since this passive leaves HP alone. The hit
// carries a positive 10 and the skill type turns it into -10.
TEST_F(PanelTest, WithoutAnEffectHitsLandAtOnceAndThePlainWaitFollows) {
    Decks({MakeSkill({.type = SKILL::PASSIVE_SPD_DOWN, .target = TARGET::ENEMY, .count = 1})}, {});
    const Timeline t = Play(Skill(ACTION::PASSIVE_SKILL, {{Hit(2, 2, 10)}}),
                            [&] { return std::to_string(enemy->GetSlotInfo(2)->upSpd()); });
    ASSERT_EQ(t.moments.size(), 1u);
    EXPECT_EQ(t.moments[0].first, 0) << "changed before the first frame";
    EXPECT_EQ(enemy->GetSlotInfo(2)->upSpd(), -10);
    EXPECT_EQ(View(enemy, 2)->calls, (std::vector<std::string>{"display", "passive"}));
    EXPECT_NEAR(t.completed, 0.7f, 0.02f);
}

// The callback must arrive inside ExecuteAction, since no frame is stepped before the check. An
// action that dropped its callback would leave the caller waiting for the next command.
TEST_F(PanelTest, ActionsThatCannotBeShownCompleteAtOnce) {
    Decks({}, {MakeSkill({.type = SKILL::ACTIVE_RECOVERY, .count = 1})});
    struct Case {
        const char* name;
        BattleCommandActionData action;
    };
    BattleCommandActionData noUnit = Skill(ACTION::ACTIVE_SKILL, {{Hit(1, 2, 5)}});
    noUnit.slot_id = 7;
    // The deck was built without passives, so index 0 is already outside that list.
    BattleCommandActionData noSkill = Skill(ACTION::PASSIVE_SKILL, {{Hit(1, 2, 5)}});
    BattleCommandActionData badIndex = Skill(ACTION::ACTIVE_SKILL, {{Hit(1, 2, 5)}});
    badIndex.skill_index = 3;
    BattleCommandActionData noTarget = Attack(5);
    noTarget.attackExecuteInfo = Hit(2, 8, 5);
    BattleCommandActionData noDeck = Attack(5);
    noDeck.deck_id = 3;
    for (const Case& c : std::vector<Case>{{"no unit", noUnit},
                                           {"no passive skill", noSkill},
                                           {"index outside the list", badIndex},
                                           {"no target", noTarget},
                                           {"no deck", noDeck}}) {
        SCOPED_TRACE(c.name);
        bool done = false;
        panel->ExecuteAction(c.action, [&] { done = true; });
        EXPECT_TRUE(done);
    }
    // A recovery with a missing target heals the one that exists.
    player->GetSlotInfo(2)->SetCurrentHp(900);
    // The constant probe records no moments; Play serves here only to run the clock to completion.
    // Slot 5 is missing and stands first, so the heal of slot 2 from 900 to 950 shows that the
    // rest of the group still runs.
    const Timeline t = Play(Skill(ACTION::ACTIVE_SKILL, {{Hit(1, 5, 50), Hit(1, 2, 50)}}), [] { return ""; });
    EXPECT_EQ(player->GetSlotInfo(2)->currentHp(), 950);
    EXPECT_EQ(View(player, 2)->calls.back(), "skill");
    EXPECT_NEAR(t.completed, 0.7f, 0.02f);
}

TEST_F(PanelTest, RegisteredHandlersReplayTheWholeLog) {
    Decks({}, {});
    bool ended = false;
    panel->context.commandRunner()->onResult.Add([&](const BattleCommandResultData&) { ended = true; });
    bool playedWhileRunning = false;
    // Each action overwrites the flag, so it ends up with the state seen at the last one.
    panel->context.commandRunner()->onAction.Add(
        [&](const BattleCommandActionData&) { playedWhileRunning = panel->context.isPlaying; });
    panel->RegisterCommandEvent();
    // The default handlers show nothing and ask for the next command at once.
    panel->Next();
    // No frame is stepped after Next, so the whole log up to the result has to run within that one
    // call.
    EXPECT_TRUE(playedWhileRunning);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(panel->context.isPlaying);
    EXPECT_EQ(BaseBattlePanelController::RoundText(2, 5), "2/5ターン");
}

// Notices on a notice template of fixed size (background 320 wide).
class NoticeTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The template must be registered under this path before a notice is requested. Its width
        // of 320 is the distance a notice slides in from, and its height of 56 fits the 60 unit
        // spacing of the stack.
        engine.templates().Register(BattleSkillCutInNotice::PREFAB_PATH, [](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect("BattleSkillCutInNotice", parent);
            auto* n = o->AddComponent<BattleSkillCutInNotice>();
            n->canvasGroup = o->AddComponent<CanvasGroup>();
            SceneObject* bg = SceneObject::CreateRect("Bg", o);
            bg->rect()->SetSizeDelta({320, 56});
            n->bgSpriteUv = bg->AddComponent<Image>();
            SceneObject* name = SceneObject::CreateRect("txtSkillName", o);
            n->txtSkillName = name->AddComponent<Text>();
            n->skillNameOutline = name->AddComponent<Outline>();
            n->outlineColorEnemy = Color{1, 0, 0, 1};
            return o;
        });
        manager = SceneObject::CreateRect("Notices")->AddComponent<BattleSkillCutInNoticeManager>();
        Decks({}, {});
        manager->Prepare(&panel->context);
    }
    // Collects the notice objects under the manager, which can outnumber noticeList: notices that
    // are leaving are off the list but still exist.
    std::vector<BattleSkillCutInNotice*> Notices() {
        return manager->object()->GetComponentsInChildren<BattleSkillCutInNotice>(true);
    }
    BattleSkillCutInNoticeManager* manager = nullptr;
};

// Follows one group from entry to removal. The three names enter together, each 60 below the one
// before, and stay for as long as the group is open.
TEST_F(NoticeTest, PassiveNoticesStackAndLeaveInACascade) {
    manager->BeginPassiveSkill();
    for (const char* name : {"攻撃アップ", "防御アップ", "素早さアップ"}) manager->SetPassiveSkill(name, true);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se:se_main_0157"), 3);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vector2 at = notices[i]->object()->rect()->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 320);
        EXPECT_FLOAT_EQ(at.y, -60.0f * static_cast<float>(i));
    }
    engine.StepFrames(15, 1.0 / 60);  // the 0.25 s entry
    EXPECT_NEAR(notices[2]->object()->rect()->anchoredPosition().x, 0, 0.5f);
    EXPECT_NEAR(notices[2]->canvasGroup->alpha(), 1, 1e-3);
    engine.StepFrames(180, 1.0 / 60);  // held while the group runs
    EXPECT_NEAR(notices[0]->canvasGroup->alpha(), 1, 1e-3);
    // The play speed does not shorten the cascade: exits 0, 0.1 and 0.2 s apart.
    panel->context.SetPlaySpeed(3);
    manager->EndPassiveSkill();
    EXPECT_TRUE(manager->noticeList().empty());
    // Three frames are 0.05 s: the first notice fades, the second waits for 0.1 s. Were the
    // cascade divided by the speed of 3, the second would already have started at 0.033 s.
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_LT(notices[0]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(notices[1]->canvasGroup->alpha(), 1);
    engine.StepFrames(6, 1.0 / 60);  // 0.15 s
    EXPECT_LT(notices[1]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(notices[2]->canvasGroup->alpha(), 1);
    engine.StepFrames(30, 1.0 / 60);
    for (auto* n : notices) {
        EXPECT_FLOAT_EQ(n->canvasGroup->alpha(), 0);
        // Notices from all three rows finish at the same height of 25.
        EXPECT_FLOAT_EQ(n->object()->rect()->anchoredPosition().y, 25);
    }
    EXPECT_EQ(Notices().size(), 3u) << "left notices stay until destroyed";
    // The pointers in the local list must not be used after this call.
    manager->DestroyNotices();
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_TRUE(Notices().empty());
}

// An active notice is not put on the list and needs no closing call; its own timing takes it away.
TEST_F(NoticeTest, AnActiveNoticeShowsItsSideAndLeavesByItself) {
    manager->SetActiveSkill("大技", false);
    auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    BattleSkillCutInNotice* n = notices[0];
    EXPECT_FALSE(n->isPlayer());
    EXPECT_EQ(n->spriteName(), n->bgEnemySpriteName);
    EXPECT_EQ(n->skillNameOutline->effectColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(n->txtSkillName->text(), "大技");
    EXPECT_TRUE(manager->noticeList().empty());
    // 120 frames are 2.0 s, the last instant at full alpha; 20 more, a third of a second, cover
    // the exit.
    engine.StepFrames(120, 1.0 / 60);  // entry 0.25 + hold 1.75
    EXPECT_NEAR(n->canvasGroup->alpha(), 1, 1e-3);
    engine.StepFrames(20, 1.0 / 60);
    EXPECT_FLOAT_EQ(n->canvasGroup->alpha(), 0);
}

class CheckerTest : public BattleStoreFixture {
protected:
    bool Ask(int32_t id) { return checker->IsShowSkillCutIn(id); }
    // Has to be called before Ask, as the pointer starts empty. Replacing the checker drops what
    // the old object held, so an id that still counts as seen was read back from the stored
    // records.
    void Fresh() { checker = std::make_unique<BattleSkillCutInShowChecker>(); }
    std::unique_ptr<BattleSkillCutInShowChecker> checker;
};

// Setting 0 is the limited mode. The day runs from 04:00 to 04:00, so 03:59 on the 16th still
// belongs to the 15th, and 04:00 sharp opens a new day.
TEST_F(CheckerTest, LimitedShowsEachSkillOnceADayFromTheResetTime) {
    AppKvsOption::instance().setSkillCut(0);
    SetNow("2026/06/15 12:00:00");
    Fresh();
    EXPECT_TRUE(Ask(11));
    EXPECT_FALSE(Ask(11));
    EXPECT_TRUE(Ask(12));
    EXPECT_EQ(AppKvsUser::instance().sawSkillCutInIds(), "11,12");
    // The stored date is written month first, unlike the year-first text given to SetNow.
    EXPECT_EQ(AppKvsUser::instance().skillCutInSawDate(), "06/15/2026 12:00:00");
    // Past midnight but before the 04:00 reset: the same day.
    SetNow("2026/06/16 03:59:00");
    Fresh();
    EXPECT_FALSE(Ask(11));
    SetNow("2026/06/16 04:00:00");
    Fresh();
    EXPECT_TRUE(Ask(12));
    // The new day starts a new list, so 11 is dropped instead of 12 being appended.
    EXPECT_EQ(AppKvsUser::instance().sawSkillCutInIds(), "12");
    EXPECT_FALSE(Ask(12));
}

TEST_F(CheckerTest, SettingsAndUnreadableRecords) {
    struct Case {
        std::optional<int32_t> setting;
        bool first, second;
        std::optional<std::string> recorded;
    };
    // Setting 1 shows each time yet records the id once, and 2 shows nothing but still records it.
    // Values outside the known range show without recording.
    for (const Case& c : std::vector<Case>{{1, true, true, "7"},
                                           {2, false, false, "7"},
                                           {std::nullopt, true, true, "7"},  // unset reads as ON
                                           {5, true, true, std::nullopt},
                                           {-1, true, true, std::nullopt}}) {
        SCOPED_TRACE(c.setting ? std::to_string(*c.setting) : "unset");
        // Each row needs its own empty store: the last two expect no recorded ids at all, and the
        // unset row expects no setting left by the row before.
        AppKvsUser::ResetInstance();
        AppKvsOption::ResetInstance();
        UserSqlite::instance().ResetDB();
        LocalSqlite::instance().ResetDB();
        const std::filesystem::path root = DEFINE_APP::FILE::TEMP_PATH();
        sqlite_test::CopyPreset("local.db", root / "db/local.db");
        sqlite_test::CopyPreset("user.db", root / "db/user.db");
        if (c.setting) AppKvsOption::instance().setSkillCut(*c.setting);
        Fresh();
        EXPECT_EQ(Ask(7), c.first);
        EXPECT_EQ(Ask(7), c.second);
        EXPECT_EQ(AppKvsUser::instance().sawSkillCutInIds(), c.recorded);
    }
    // A stored date that does not read counts as the earliest date: a new day.
    AppKvsOption::instance().setSkillCut(0);
    AppKvsUser::instance().setSawSkillCutInIds(std::string("7"));
    // These fail to read for reasons such as the wrong field order, a month of 13 or a missing
    // time. Ids and date are both written again in each pass because the previous Ask replaced
    // them.
    for (const char* bad : {"2026/06/15 12:00:00", "13/01/2026 00:00:00", "06/15/2026", ""}) {
        SCOPED_TRACE(bad);
        AppKvsUser::instance().setSkillCutInSawDate(std::string(bad));
        AppKvsUser::instance().setSawSkillCutInIds(std::string("7"));
        Fresh();
        EXPECT_TRUE(Ask(7));
    }
    EXPECT_EQ(BattleSkillCutInShowChecker::ParseSawDate("02/29/2024 23:59:59"), DateTime(2024, 2, 29, 23, 59, 59));
    // 2026 is no leap year, so the 29th of February is refused and not rolled over into March.
    EXPECT_FALSE(BattleSkillCutInShowChecker::ParseSawDate("02/29/2026 10:00:00"));
}

}  // namespace
}  // namespace battle_test
