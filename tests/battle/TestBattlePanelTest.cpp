// The development battle panel in a booted frame over the card world: its
// parameters, the battles it refuses, and whole battles played on the
// drawn screen by injected touches (notices, cut-ins, a speed change, a
// skip, a continue, a win), with pictures under build/screens/battle/.

#include <gtest/gtest.h>

#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "battle/replay/TestBattlePanelController.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattlePerformers.h"
#include "engine/anim/Animator.h"
#include "engine/input/EventSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/effect/FadeImage.h"
#include "frame/modal/ModalController.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/modal/ModalWidgets.h"
#include "tests/cards/CardModalFixture.h"
#include "tests/frame/nav/NavTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"

namespace battle_test {
namespace {

// Fixture for whole battles on a booted frame. Navigation goes to a fake host that writes its
// calls down, and the timer, particle and animator systems run on the same engine the tests step,
// so effects, cut-ins and tweens advance one Step at a time.
class TestBattlePanelTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        // These three take the engine that the base SetUp makes, so they come after it. TearDown
        // releases them in reverse order before the base class tears its part down.
        scheduler = std::make_unique<ObservableScheduler>(*engine_);
        particles = std::make_unique<ParticleSystemManager>(*engine_);
        animators = std::make_unique<AnimatorSystem>(*engine_);
        frameServices_->navigation = &host;
        WriteTable("m_quest_enemy", mst_test::FixtureText("m_quest_enemy"));
        WriteTable("m_config", mst_test::FixtureText("m_config"));
        // Team 1: slot 1 opens with a passive for the whole team and strikes
        // with an active skill every time it may; slot 2 attacks.
        WriteTable("m_card_skill", R"({"list":[
            {"skill_id":11,"skill_rarity":3,"skill_type":100,"target_type":1,"target_count":0,"effect_value":10,"rate":10000},
            {"skill_id":12,"skill_rarity":1,"skill_type":200,"target_type":2,"target_count":1,"effect_value":120,"rate":10000},
            {"skill_id":13,"skill_rarity":2,"skill_type":202,"target_type":2,"target_count":1,"effect_value":80,"rate":0}]})");
        AppKvsOption::instance().setSkillCut(1);
        SceneObject* es = SceneObject::Create("EventSystem", AppMgrs::scene()->object());
        es->AddComponent<EventSystem>();
        Input::Reset();
        // Open loads the panel by its prefab path, so the template has to be registered before a
        // test calls it.
        TestBattlePanelController::RegisterTemplate(engine_->templates());
        // The booted placeholder page would take the touches meant for the battle.
        for (auto* panel : AppMgrs::scene()->object()->GetComponentsInChildren<CommonPanelController>(true))
            panel->object()->SetActive(false);
    }
    void TearDown() override {
        Input::Reset();
        animators.reset();
        particles.reset();
        scheduler.reset();
        CardModalTest::TearDown();
    }
    // Loads the panel with the parameter text and runs it to its first frame.
    TestBattlePanelController* Open(const std::string& param) {
        auto* panel = PrefabBehaviour::Load<TestBattlePanelController>(TestBattlePanelController::PREFAB_PATH,
                                                                       AppMgrs::scene()->object());
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        // The parameters reach the panel through its display option, so the option must be in
        // place before ViewPrep and ViewWillInstantiate run.
        panel->prefabDispOpt =
            std::make_shared<TestBattlePanelDisplayOption>(AppDisplayOptions::ParamTree(std::string(param)));
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        Step();
        return panel;
    }
    // Presses the middle of the target's rectangle, taken halfway between opposite corners:
    // corners at (100, 50) and (200, 90) give a touch at (150, 70). World corners serve directly
    // as screen positions here. The finger stays down for two frames so that press and release are
    // seen apart.
    void Touch(Component* target) {
        Vector3 corners[4];
        target->object()->rect()->GetWorldCorners(corners);
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Input::instance().FingerDown(0, at);
        Step(2);
        Input::instance().FingerUp(0, at);
        Step(30);  // past the double-tap window
    }
    // Null until the top modal has finished appearing and stands still. Tests poll this, so a
    // button is never tapped while its modal is still moving.
    ModalController* OpenModal() {
        ModalController* top = AppMgrs::modal()->topModal();
        return top && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() ? top : nullptr;
    }
    // Looks through the host's written calls, so it stays true once the home page was asked for. A
    // test that checks several panels has to clear host.calls in between.
    bool WentHome() const {
        return host.Count("sceneNextPage:" + std::to_string(static_cast<int>(DEFINE_APP::PAGE_ID::HOME))) > 0;
    }
    // Steps one more frame before drawing, so the picture is a frame later than the state the test
    // last checked. A picture of the same name is overwritten.
    std::string Picture(const std::string& name) {
        Step();
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(*engine_, &screen);
        const auto dir = std::filesystem::path(APP_BINARY_DIR) / "screens" / "battle";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        ImageCodec::WritePngFile(screen, path);
        return path;
    }

    nav_test::FakeHost host;
    std::unique_ptr<ObservableScheduler> scheduler;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<AnimatorSystem> animators;
};

// The cut follows the float as stored. 0.8f lies a little above 0.8, so its distance from 1 is
// just short of -20 percent and becomes -19. 1.3f lies a little below 1.3 and becomes 29. Values a
// float holds exactly, such as 1.5 and 0.5, give the full 50 and -50.
TEST_F(TestBattlePanelTest, MultipliersAreWholePercentsCutTowardZero) {
    struct Case {
        float multiplier;
        int32_t percent;
    };
    for (const Case& c : std::vector<Case>{{1.5f, 50}, {2, 100}, {0.8f, -19}, {1.3f, 29}, {1, 0}, {0.5f, -50}})
        EXPECT_EQ(TestBattlePanelController::UpPercent(c.multiplier), c.percent) << c.multiplier;
}

TEST_F(TestBattlePanelTest, TheParametersMakeTheBattle) {
    auto* panel = Open("test_mode=0&enemy_ids=1,3&max_round=5&enemy_up_hp=2&state=2");
    ASSERT_TRUE(panel->problem().empty()) << panel->problem();
    BattleDeck* enemies = panel->context.enemyDeck;
    // Slots are numbered by place in the list, not by enemy id: "1,3" fills slots 1 and 2.
    ASSERT_EQ(enemies->slotIds().size(), 2u);
    // Status 1 whatever "state" says, hit points doubled.
    EXPECT_EQ(enemies->GetSlotInfo(1)->hp(), 1600);
    EXPECT_EQ(enemies->GetSlotInfo(2)->hp(), 3200);
    EXPECT_EQ(enemies->GetSlotInfo(1)->currentHp(), 1600);
    EXPECT_EQ(panel->txtRound->text(), "1/5ターン");
    EXPECT_EQ(panel->context.maxRound(), 5);
    EXPECT_FALSE(panel->context.useBreakData());
    // Team 1 without a supporter: its two members and the empty follower.
    EXPECT_EQ(panel->context.playerDeck->enableSlotCount(), 2);
    EXPECT_NE(panel->context.charaVoice, nullptr);
    EXPECT_NE(panel->context.skillCutInChecker, nullptr);
}

TEST_F(TestBattlePanelTest, ParametersThatMakeNoBattleLeadHome) {
    // The first text has no test_mode, the second names no enemies and the third asks for enemy
    // 99. Each must leave a problem text and no command runner, and send the player home.
    for (const char* param : {"enemy_ids=1&max_round=3", "test_mode=0", "test_mode=0&enemy_ids=99"}) {
        SCOPED_TRACE(param);
        // Without this, the home call of the previous round would satisfy WentHome for this one.
        host.calls.clear();
        auto* panel = Open(param);
        EXPECT_FALSE(panel->problem().empty());
        EXPECT_EQ(panel->context.commandRunner(), nullptr);
        EXPECT_TRUE(WentHome());
        panel->object()->Destroy();
        Step();
    }
}

// One battle from the start to the home page, at the speeds and through
// the skip a developer would use.
TEST_F(TestBattlePanelTest, ABattlePlaysThroughNoticesCutInsASpeedChangeAndASkipToTheWin) {
    // Three copies of one enemy at 0.3 times their hit points and attack, which lets the player's
    // team win well inside the 20 rounds.
    auto* panel = Open("test_mode=0&enemy_ids=1,1,1&max_round=20&enemy_up_hp=0.3&enemy_up_atk=0.3");
    ASSERT_TRUE(panel->problem().empty()) << panel->problem();
    std::vector<std::string> notices;
    int actions = 0;
    // Counts the replayed actions, which later shows that the battle still moves after the speed
    // change.
    panel->context.commandRunner()->onAction.Add([&](const BattleCommandActionData&) { ++actions; });
    // The start effect, then the passives' notices.
    ASSERT_TRUE(StepUntil([&] { return panel->context.isPlaying; }, 600));
    EXPECT_TRUE(panel->isCompleteStartEffect);
    Step(10);
    auto shown = panel->context.skillCutInNotice->object()->GetComponentsInChildren<BattleSkillCutInNotice>(true);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()->txtSkillName->text(), "守り");
    Picture("test_battle_start");
    // The first active skill's cut-in.
    ASSERT_TRUE(StepUntil(
        [&] {
            return !AppMgrs::scene()
                        ->object()
                        ->GetComponentsInChildren<Performances::BattleSkillCutinPerformer>(false)
                        .empty();
        },
        1200));
    // Gives the cut-in time to come into view before its picture is taken.
    Step(40);
    Picture("test_battle_cut_in");
    // Three times as fast.
    Touch(panel->sideMenu->btnChangePlaySpeed);
    // Two touches bring the speed to 3. The pause at the end of Touch keeps them from being read
    // as one double tap.
    Touch(panel->sideMenu->btnChangePlaySpeed);
    EXPECT_FLOAT_EQ(panel->context.playSpeedValue(), 3);
    // The deck holds an animation speed of its own, so the change has to reach it as well as the
    // context.
    EXPECT_FLOAT_EQ(panel->context.playerDeck->animationSpeed(), 3);
    const int actionsBefore = actions;
    EXPECT_TRUE(StepUntil([&] { return actions > actionsBefore; }, 900));
    // The skip.
    ASSERT_TRUE(StepUntil([&] { return panel->context.isPlaying; }));
    Touch(panel->sideMenu->btnBattleSkip);
    ASSERT_TRUE(StepUntil([&] { return OpenModal() != nullptr; }));
    // Answers the skip's question by tapping its confirm button directly rather than through an
    // injected touch.
    OpenModal()->BtnCompTable.at(BTN_TYPE::DONE).front().Get()->Tap();
    // The wipe covers the screen and then clears. The picture is wanted while it is more than half
    // closed, and the checks on the final state wait until it has gone.
    ASSERT_TRUE(StepUntil([&] { return panel->context.fadeImage->Range() > 0.5f; }));
    Picture("test_battle_skip_wipe");
    ASSERT_TRUE(StepUntil([&] { return !panel->sideMenu->isWiping(); }));
    EXPECT_TRUE(panel->context.isBattleSkip());
    EXPECT_FALSE(panel->context.isPlaying);
    const auto& result = *panel->context.commandRunner()->result();
    ASSERT_EQ(result.win_deck_id, 1);
    EXPECT_EQ(panel->txtRound->text(), std::to_string(result.round_count) + "/20ターン");
    // A skip must leave the decks as the replay's end has them: after a win each enemy slot stands
    // at 0, though the remaining actions were never shown.
    for (int32_t slot : panel->context.enemyDeck->slotIds())
        EXPECT_EQ(panel->context.enemyDeck->GetSlotInfo(slot)->currentHp(), 0);
    // The win after 0.5 s ÷ 3, its end, then home.
    ASSERT_TRUE(StepUntil([&] { return panel->winPerformer.Get() != nullptr; }, 120));
    Step(12);
    Picture("test_battle_result");
    // The win is still on screen here, so the page change must not have been asked for yet.
    EXPECT_FALSE(WentHome());
    ASSERT_TRUE(StepUntil([&] { return WentHome(); }, 900));
}

TEST_F(TestBattlePanelTest, ADefeatAsksToContinueAndTheNewReplayStartsAtTheLostRound) {
    // Twenty times the attack and fifty times the hit points make the player's team lose again
    // even after it was refilled by a continue.
    auto* panel = Open("test_mode=0&enemy_ids=2&max_round=30&enemy_up_atk=20&enemy_up_hp=50");
    ASSERT_TRUE(panel->problem().empty()) << panel->problem();
    AppKvsOption::instance().setBattleSpeed(3);
    panel->context.SetPlaySpeed(3);
    // The first defeat is answered with a continue, the second with a refusal that ends at home.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(StepUntil([&] { return OpenModal() != nullptr; }, 60 * 60));
        EXPECT_NE(OpenModal()->txtTitle.Get()->text().find("ンテニュー"), std::string::npos);
        EXPECT_EQ(OpenModal()->txtMessage.Get()->text(), "コンテニューしますか？");
        // Copied by value, since the runner moves on to a new replay after the continue while the
        // lost round is still needed for comparison.
        const auto lost = *panel->context.commandRunner()->result();
        ASSERT_EQ(lost.win_deck_id, 2);
        const int32_t continues = panel->context.commandRunner()->info()->continue_count;
        if (n == 1) Picture("test_battle_continue");
        if (n == 2) {
            OpenModal()->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get()->Tap();
            ASSERT_TRUE(StepUntil([&] { return WentHome(); }, 600));
            break;
        }
        OpenModal()->BtnCompTable.at(BTN_TYPE::DONE).front().Get()->Tap();
        // The raised continue count marks the moment the new replay has taken over, so the checks
        // below must wait for it.
        ASSERT_TRUE(
            StepUntil([&] { return panel->context.commandRunner()->info()->continue_count == continues + 1; }, 600));
        EXPECT_EQ(panel->context.commandRunner()->info()->start_round_count, lost.round_count);
        // A continue refills every filled slot of the team to its maximum. Empty slots have
        // nothing to refill and are passed over.
        for (int32_t slot : panel->context.playerDeck->slotIds()) {
            const BattleDeckSlotInfo* unit = panel->context.playerDeck->GetSlotInfo(slot);
            if (!unit->isEmpty()) {
                EXPECT_EQ(unit->currentHp(), unit->hp());
            }
        }
        EXPECT_FALSE(WentHome());
    }
}

TEST_F(TestBattlePanelTest, ABattleWithoutAWinnerEndsHomeWithoutAsking) {
    // One round against 100 times the hit points and a hundredth of the attack is too short for
    // either side to fall. The result then names no deck (-1), and the lose effect plays without
    // the continue question.
    auto* panel = Open("test_mode=0&enemy_ids=2&max_round=1&enemy_up_hp=100&enemy_up_atk=0.01");
    ASSERT_TRUE(panel->problem().empty()) << panel->problem();
    panel->context.SetPlaySpeed(3);
    ASSERT_TRUE(StepUntil([&] { return WentHome(); }, 60 * 60));
    EXPECT_EQ(panel->context.commandRunner()->result()->win_deck_id, -1);
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
    EXPECT_NE(panel->losePerformer.Get(), nullptr);
}

}  // namespace
}  // namespace battle_test
