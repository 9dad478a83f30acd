// The side menu in a booted frame, driven by injected touches: the speed
// button's states, the skip question (cancel and curtain resume the replay
// where it stood), the wipe's fixed timings, and the tutorial lock.

#include <gtest/gtest.h>

#include "battle/replay/BattlePanelTemplates.h"
#include "battle/replay/BattleSideMenu.h"
#include "battle/replay/BattleSkillCutInNotice.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PanelController.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/effect/FadeImage.h"
#include "tests/battle/BattleStoreFixture.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace battle_test {
namespace {

// Drives the battle side menu with injected touches in a booted scene and watches the replay
// context behind it. SetUp builds the canvas, decks, fade image, notices and menu; Start then
// initialises the context and menu and hangs counters on the command runner. Touch goes through
// input and event system to a button, while Press taps a dialog button directly. The counters and
// the runner's cursor tell whether the replay moved, and the fade's range and horizontal scale
// show the progress of the wipe.
class SideMenuTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        frameServices_->tutorial = &tutorial;
        tweens = std::make_unique<TweenManager>(*engine_);
        scheduler = std::make_unique<ObservableScheduler>(*engine_);
        UIScreen::SetSize(1200, 750);
        Input::Reset();
        BootToScene();
        UIScreen::SetSize(1200, 750);
        root = AppMgrs::scene()->object();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        SceneObject::Create("EventSystem", root)->AddComponent<EventSystem>();
        // The booted placeholder page would take the touches meant for the battle.
        for (auto* panel : root->GetComponentsInChildren<CommonPanelController>(true))
            panel->object()->SetActive(false);
        // Both unit view paths are given a bare rect with a CallView, and this has to happen
        // before the decks are initialised below.
        for (const char* path : {BattleDeck::PLAYER_VIEW_PATH, BattleDeck::ENEMY_VIEW_PATH})
            engine_->templates().Register(path, [](SceneObject* parent) {
                SceneObject* o = SceneObject::CreateRect("UnitView", parent);
                o->AddComponent<CallView>();
                return o;
            });
        // Registers the side menu's template, which the Instantiate call at the end of SetUp looks
        // up by path.
        BattlePanelTemplates::Register(engine_->templates());
        SceneObject* screen = SceneObject::CreateRect("BattleScreen", root);
        screen->rect()->SetSizeDelta({1200, 750});
        player = SceneObject::CreateRect("Player", screen)->AddComponent<BattleDeck>();
        player->parent = SceneObject::CreateRect("Party", screen);
        enemy = SceneObject::CreateRect("Enemy", screen)->AddComponent<BattleDeck>();
        // One pattern with one position is enough, since the enemy side has a single unit.
        enemy->parentPatterns.push_back({{SceneObject::CreateRect("EnemyPos", screen)}});
        player->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER, MakeSide(1, {{.hp = 3000, .atk = 40}}));
        enemy->Init(DEFINE_APP::BATTLE_DECK_TYPE::ENEMY, MakeSide(2, {{.hp = 3000, .atk = 40}}));
        SceneObject* fadeObject = SceneObject::CreateRect("Fade", screen);
        fadeObject->rect()->SetSizeDelta({1200, 750});
        fade = fadeObject->AddComponent<FadeImage>();
        notices = SceneObject::CreateRect("Notices", screen)->AddComponent<BattleSkillCutInNoticeManager>();
        context.playerDeck = player;
        context.enemyDeck = enemy;
        context.fadeImage = fade;
        context.skillCutInNotice = notices;
        menu = engine_->templates().Instantiate<BattleSideMenu>(BattlePanelTemplates::SIDE_MENU_PATH, screen);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the menu without checking it.
        ASSERT_NE(menu, nullptr);
    }
    // The scheduler and the tween manager were built on the engine, so they go before the base
    // class tears down, in reverse order of their creation.
    void TearDown() override {
        Input::Reset();
        scheduler.reset();
        tweens.reset();
        FrameTest::TearDown();
    }
    // The stored speed is written first because initialisation picks it up. Some tests call Start
    // twice and still expect a step of exactly one command, which holds only while context.Init
    // leaves no earlier counters on the runner.
    void Start(float storedSpeed = 1) {
        AppKvsOption::instance().setBattleSpeed(storedSpeed);
        context.Init(30);
        menu->Init(&context, [this] { ++menuOpened; });
        notices->Prepare(&context);
        context.commandRunner()->onStart.Add([this] { ++commands; });
        context.commandRunner()->onAction.Add([this](const BattleCommandActionData&) { ++commands; });
        context.commandRunner()->onRoundIncrement.Add([this](int32_t) { ++commands; });
        context.commandRunner()->onPassiveSkillComplete.Add([this] { ++commands; });
        // Results are counted apart from commands, so a test can tell a finished battle from an
        // ordinary step.
        context.commandRunner()->onResult.Add([this](const BattleCommandResultData&) { ++results; });
        // Without this flag the skip button asks nothing, as the last test shows.
        context.isPlaying = true;
        Step();
    }
    // A finger down and up on the middle of the object.
    void Touch(Component* target) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The world
        // position is used directly as the touch position, so the canvas has to keep the two in
        // the same coordinates.
        Vector3 corners[4];
        target->object()->rect()->GetWorldCorners(corners);
        const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        Input::instance().FingerDown(0, at);
        Step(2);
        Input::instance().FingerUp(0, at);
        // The longer run after the release leaves time for the tap and what it sets off to be
        // processed.
        Step(30);
    }
    // Gives null until the dialog has fully appeared and its animation is over, which makes it
    // usable as the condition of StepUntil.
    ModalController* Question() {
        ModalController* top = AppMgrs::modal()->topModal();
        return top && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation() ? top : nullptr;
    }
    void Press(BTN_TYPE type) {
        ModalController* modal = AppMgrs::modal()->topModal();
        // A failed assertion here only leaves this helper; the calling test goes on.
        ASSERT_NE(modal, nullptr);
        modal->BtnCompTable.at(type).front().Get()->Tap();
    }
    float ScaleX() const { return fade->object()->transform()->localScale().x; }

    SwitchTutorial tutorial;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<ObservableScheduler> scheduler;
    SceneObject* root = nullptr;
    BattleDeck* player = nullptr;
    BattleDeck* enemy = nullptr;
    FadeImage* fade = nullptr;
    BattleSkillCutInNoticeManager* notices = nullptr;
    BattleSideMenu* menu = nullptr;
    BattleContext context;
    int commands = 0, results = 0, menuOpened = 0;
};

// Indexes 0, 1 and 2 stand for speeds 1, 2 and 3, so a stored 3 starts at index 2 and the next
// touch wraps round to 1.
TEST_F(SideMenuTest, TheSpeedButtonStartsAtTheStoredSpeedAndCyclesThroughItsStates) {
    Start(3);
    EXPECT_EQ(menu->btnChangePlaySpeed->currentIndex, 2);
    EXPECT_EQ(menu->txtPlaySpeed->text(), "×3");
    EXPECT_FLOAT_EQ(player->animationSpeed(), 3);
    context.SetPlaySpeed(2);
    EXPECT_FLOAT_EQ(player->animationSpeed(), 2);
    // Puts back the speed that matches the button, whose index the direct call above is not meant
    // to move.
    context.SetPlaySpeed(3);
    Touch(menu->btnChangePlaySpeed);
    EXPECT_FLOAT_EQ(context.playSpeedValue(), 1);
    EXPECT_EQ(menu->txtPlaySpeed->text(), "×1");
    Touch(menu->btnChangePlaySpeed);
    EXPECT_FLOAT_EQ(context.playSpeedValue(), 2);
    EXPECT_FLOAT_EQ(player->animationSpeed(), 2);
    // A touch also writes the chosen speed to the stored option, so the next Start value would be
    // 2.
    EXPECT_FLOAT_EQ(AppKvsOption::instance().battleSpeed(), 2);
    Touch(menu->btnOpenMenu);
    EXPECT_EQ(menuOpened, 1);

    struct Case {
        const char* text;
        std::optional<float> speed;
    };
    // Numbers of zero or below read as speed 1. Text with trailing letters, or a value that is not
    // finite, gives no speed at all, which differs from falling back to 1.
    for (const Case& c : std::vector<Case>{{"2", 2.0f},
                                           {"3", 3.0f},
                                           {"1.5", 1.5f},
                                           {"0", 1.0f},
                                           {"-4", 1.0f},
                                           {"", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"2x", std::nullopt},
                                           {"nan", std::nullopt},
                                           {"inf", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BattleSideMenu::SpeedOf(c.text), c.speed);
    }
    menu->OnChangePlaySpeed(0, "fast");
    EXPECT_FLOAT_EQ(context.playSpeedValue(), 2) << "a text that is no number changes nothing";
}

// Both ways of declining must act alike: the button and a tap on the curtain. The handlers added
// by Start only count and do not ask for more, so the replay moves only when the test calls Next
// or when the pause is lifted.
TEST_F(SideMenuTest, CancellingTheSkipResumesTheReplayWhereItStood) {
    for (BTN_TYPE answer : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Start();
        context.commandRunner()->Next();  // start
        const int before = commands;
        const int32_t cursor = context.commandRunner()->cursor();
        Touch(menu->btnBattleSkip);
        ASSERT_TRUE(StepUntil([&] { return Question() != nullptr; }));
        // The title's first letter is decorated by the dialog.
        EXPECT_NE(Question()->txtTitle.Get()->text().find("トルスキップ"), std::string::npos);
        EXPECT_EQ(Question()->txtMessage.Get()->text(), "バトルをスキップしますか？");
        EXPECT_EQ(Question()->BtnCompTable.at(BTN_TYPE::DONE).front().Get()->label(), "スキップ");
        EXPECT_EQ(Question()->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get()->label(), "キャンセル");
        EXPECT_TRUE(context.commandRunner()->isPause());
        // A presentation that ends while the question stands is held back.
        context.commandRunner()->Next();
        EXPECT_EQ(commands, before);
        Press(answer);
        // The pause is checked only after the dialog has left the modal list.
        ASSERT_TRUE(StepUntil([] { return AppMgrs::modal()->currentModalCtrl().empty(); }));
        EXPECT_FALSE(context.commandRunner()->isPause());
        EXPECT_EQ(commands, before + 1) << "exactly the held command ran";
        EXPECT_EQ(context.commandRunner()->cursor(), cursor + 1);
        EXPECT_FALSE(context.isBattleSkip());
        EXPECT_EQ(results, 0);
        commands = 0;
    }
}

// Speed 3 would cut the cover to about 0.13 s if the wipe followed the play speed. The expected
// times are 0.4 s to the skip and 0.4 + 0.3 = 0.7 s to the end.
TEST_F(SideMenuTest, AConfirmedSkipWipesInFixedTimesFromTheMirroredSide) {
    Start(3);
    context.commandRunner()->Next();
    // Puts a notice on screen so that the skip has one to remove.
    notices->SetActiveSkill("大技", true);
    Touch(menu->btnBattleSkip);
    ASSERT_TRUE(StepUntil([&] { return Question() != nullptr; }));
    Press(BTN_TYPE::DONE);
    ASSERT_TRUE(StepUntil([&] { return menu->isWiping(); }));
    // At speed 3 the cover still takes 0.4 s and the uncovering 0.3 s.
    float t = 0;
    float covered = 0, skippedAt = -1, uncovered = -1;
    // The limit of 2 s ends the loop if the wipe hangs; the check on 0.7 s then fails.
    while (menu->isWiping() && t < 2) {
        // Taken before the skip is looked for, so the frame on which the skip first shows still
        // counts towards the greatest cover.
        if (skippedAt < 0) covered = std::max(covered, fade->Range());
        if (skippedAt < 0 && context.isBattleSkip()) {
            skippedAt = t;
            // The scale flips on the same frame as the skip, while the screen is covered, so the
            // mirroring itself is not seen. It is back at 1 when the wipe ends.
            EXPECT_FLOAT_EQ(ScaleX(), -1);
            EXPECT_EQ(results, 1);
        }
        if (skippedAt < 0) {
            EXPECT_FLOAT_EQ(ScaleX(), 1);
        }
        Step();
        t += static_cast<float>(frame_test::kDt);
    }
    uncovered = t;
    EXPECT_GT(covered, 0.95f) << "covered before the skip";
    EXPECT_NEAR(skippedAt, 0.4f, 0.05f);
    EXPECT_NEAR(uncovered, 0.7f, 0.06f);
    EXPECT_FLOAT_EQ(fade->Range(), 0);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_TRUE(context.commandRunner()->isPause()) << "the replay stays paused after the skip";
    Step();
    EXPECT_TRUE(notices->object()->GetComponentsInChildren<BattleSkillCutInNotice>(true).empty());
    // The skipped commands were not played one by one, so the shown unit has to take its HP from
    // the final result.
    EXPECT_EQ(player->GetSlotInfo(1)->currentHp(), context.commandRunner()->result()->deck->GetSlotInfo(1, 1)->hp);
}

// Two separate locks. First the battle is not playing; then the second Start sets it playing
// again, so only the tutorial can hold the buttons back.
TEST_F(SideMenuTest, NothingAsksWhileNotPlayingOrInTheTutorial) {
    Start();
    context.isPlaying = false;
    Touch(menu->btnBattleSkip);
    Step(30);
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
    EXPECT_FALSE(context.commandRunner()->isPause());

    // Set before Start so that the menu's Init finds the tutorial already running.
    tutorial.running = true;
    Start();
    EXPECT_FALSE(menu->btnBattleSkip->GetEnabled());
    EXPECT_FALSE(menu->btnOpenMenu->GetEnabled());
    // The speed control is locked through the button inside it.
    EXPECT_FALSE(menu->btnChangePlaySpeed->btnSwitch.Get()->GetEnabled());
    Touch(menu->btnBattleSkip);
    Touch(menu->btnOpenMenu);
    Touch(menu->btnChangePlaySpeed);
    Step(30);
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
    EXPECT_EQ(menuOpened, 0);
    // Still the default speed that Start stored, so the touch on the speed button did not get
    // through.
    EXPECT_FLOAT_EQ(context.playSpeedValue(), 1);
}

}  // namespace
}  // namespace battle_test
