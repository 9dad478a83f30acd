// The tutorial's demo battle in a booted frame: its timeline from the first
// active frame to the step request, the gauges, the enemy's spread damage,
// and back outside the tutorial; pictures under build/screens/tutorial/.

#include <gtest/gtest.h>

#include <random>

#include "base/util/AppRandom.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/ui/Text.h"
#include "frame/core/ITutorial.h"
#include "frame/options/StoryOptions.h"
#include "story/tutorial/AnimeBattleTopPanelController.h"
#include "tests/cards/CardModalFixture.h"
#include "tests/frame/nav/NavTestSupport.h"

namespace {

// Takes the place of the tutorial manager and finishes each request at once, so the demo's end
// runs through without a server or a dialog. The step request and the page change are recorded;
// explanations are only completed.
class RecordingTutorial : public ITutorialManager {
public:
    bool isTutorial() override { return running; }
    void ApiTutorialBlank(std::function<void()> done, AppValue) override {
        calls.push_back("tutorial/step/update");
        // Called after the entry is written, so anything done in the callback is recorded behind
        // the request.
        if (done) done();
    }
    void NextPage() override { calls.push_back("next page"); }
    void ShowTutorialExplain(int32_t, std::function<void()> done) override {
        if (done) done();
    }
    bool running = true;
    std::vector<std::string> calls;
};

// Adds to the card modal world what the demo needs to run: timers, particles, animators, a
// recording tutorial and a repeatable source of random numbers.
class AnimeBattleTest : public card_modal_test::CardModalTest {
protected:
    void SetUp() override {
        CardModalTest::SetUp();
        // These three are built on engine_, so the base SetUp has to come first.
        scheduler = std::make_unique<ObservableScheduler>(*engine_);
        particles = std::make_unique<ParticleSystemManager>(*engine_);
        animators = std::make_unique<AnimatorSystem>(*engine_);
        frameServices_->navigation = &host;
        frameServices_->tutorial = &tutorial;
        AppMgrs::SetTutorial(&tutorial);
        // A fixed seed gives the same rolls on each run. The source captures the fixture, which is
        // why TearDown takes it out again.
        AppRandom::SetSource([this] { return static_cast<uint32_t>(random()); });
        // The demo's two cut-in cards, beside the card world's.
        std::string cards = card_world::kMstCard;
        // Inserts before the last closing bracket, so the rows join the existing list. The leading
        // comma relies on that list not being empty.
        cards.insert(cards.rfind(']'), R"(,
 {"card_id":50101001,"name":"一番星","chara_id":1,"rarity":4,"attr":4,"exp_id":1,"max_lv":4},
 {"card_id":50101002,"name":"青い波","chara_id":2,"rarity":4,"attr":2,"exp_id":1,"max_lv":4})");
        WriteTable("m_card", cards);
        // The demo's pictures are not served here: the views keep their
        // placeholders and the cut-ins play without standing pictures.
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) {
            requested.push_back(a->fileName);
        };
        AnimeBattleTopPanelController::RegisterTemplate(engine_->templates());
    }
    // The global hooks are cleared while the objects they point to still exist, and the three
    // systems go before the base fixture.
    void TearDown() override {
        AppRandom::SetSource(nullptr);
        AppMgrs::SetTutorial(nullptr);
        animators.reset();
        particles.reset();
        scheduler.reset();
        CardModalTest::TearDown();
    }
    // Calls the panel's preparation steps by hand, with the display option set beforehand. With
    // active false the panel is switched off before them, so the demo cannot begin early.
    AnimeBattleTopPanelController* Open(bool active = true) {
        auto* panel = PrefabBehaviour::Load<AnimeBattleTopPanelController>(AnimeBattleTopPanelController::PREFAB_PATH,
                                                                           AppMgrs::scene()->object());
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        panel->prefabDispOpt = std::make_shared<AnimeBattleTopPanelDisplayOption>();
        if (!active) panel->object()->SetActive(false);
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        return panel;
    }
    // Runs a frame of its own before drawing, so a picture taken in mid-demo moves the demo on.
    void Picture(const std::string& name) {
        Step();
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(*engine_, &screen);
        const auto dir = std::filesystem::path(APP_BINARY_DIR) / "screens" / "tutorial";
        std::filesystem::create_directories(dir);
        ImageCodec::WritePngFile(screen, (dir / (name + ".png")).string());
    }

    std::vector<std::string> requested;
    std::mt19937 random{42};
    RecordingTutorial tutorial;
    nav_test::FakeHost host;
    std::unique_ptr<ObservableScheduler> scheduler;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<AnimatorSystem> animators;
};

TEST_F(AnimeBattleTest, TheDemoPlaysFromItsFirstActiveFrameToTheStepRequest) {
    auto* panel = Open(false);
    ASSERT_NE(panel, nullptr);
    // Despite its name, hpPlayer is the enemy's health: SetEnemyDamage lowers it and hpGaugeEnemy
    // shows it. The party's six values are in hpPlayers.
    EXPECT_EQ(panel->hpPlayer, 100);
    EXPECT_EQ(panel->hpPlayers, std::vector<int32_t>(6, 100));
    Step(30);
    EXPECT_FALSE(panel->isDemoStarted()) << "not while the panel is inactive";
    panel->object()->SetActive(true);
    Picture("demo_start");
    Step();
    ASSERT_TRUE(panel->isDemoStarted());

    // Each cut-in takes 10 off the enemy at 7 s into its 8 s; the intro
    // takes 2 s.
    std::vector<std::pair<float, int32_t>> enemyHp;
    int32_t last = panel->hpPlayer;
    bool cutInShot = false;
    float t = 0;
    // Ends at the first tutorial call; the 30 s limit keeps a stuck demo from looping for ever.
    while (t < 30 && tutorial.calls.empty()) {
        Step();
        // Frames run inside Picture() are not added, so t falls a few frames behind the demo. The
        // tolerances below allow for it.
        t += static_cast<float>(frame_test::kDt);
        // The assignment inside the call records the new value and makes it the one to compare
        // with next.
        if (panel->hpPlayer != last) enemyHp.emplace_back(t, last = panel->hpPlayer);
        if (!cutInShot && t > 2.7f) {
            Picture("demo_cut_in");
            cutInShot = true;
        }
        if (t > 19.45f && t < 19.45f + frame_test::kDt) Picture("demo_enemy_attack");
        if (t > 22.6f && t < 22.6f + frame_test::kDt) Picture("demo_end");
    }
    ASSERT_EQ(enemyHp.size(), 2u);
    EXPECT_EQ(enemyHp[0].second, 90);
    EXPECT_NEAR(enemyHp[0].first, 2.0f + 7.0f, 0.1f);
    EXPECT_EQ(enemyHp[1].second, 80);
    EXPECT_NEAR(enemyHp[1].first, 2.0f + 8.0f + 7.0f, 0.1f);
    // The enemy's attack of 30 hit everyone with 20 to 39.
    for (int32_t hp : panel->hpPlayers) {
        EXPECT_GE(hp, 100 - 39);
        EXPECT_LE(hp, 100 - 20);
    }
    EXPECT_EQ(panel->hpGaugeEnemy->txtHp->text(), "80");
    // Intro 2 + cut-ins 8 + 8 + attack 3 + end 3.
    EXPECT_NEAR(t, 24.0f, 0.2f);
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"tutorial/step/update", "next page"}));
}

// Damage beyond what is left stops at 0, and an index past the six members is ignored. Reaching 0
// has no further effect: after 60 frames neither the tutorial nor the navigation has been called.
TEST_F(AnimeBattleTest, GaugesStopAtZeroAndNothingFollows) {
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetEnemyDamage(500);
    panel->SetPlayerDamage(2, 150);
    panel->SetPlayerDamage(9, 10);  // no such member
    EXPECT_EQ(panel->hpPlayer, 0);
    EXPECT_EQ(panel->hpPlayers[2], 0);
    EXPECT_EQ(panel->hpPlayers[1], 100);
    Step(60);
    EXPECT_EQ(panel->hpGaugePlayers[2]->txtHp->text(), "0");
    EXPECT_TRUE(tutorial.calls.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AnimeBattleTest, BackOutsideTheTutorialOnlyMarksThePress) {
    tutorial.running = false;
    auto* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Opening the panel may already have left entries, so the list is emptied to show only what
    // OnBack() does.
    host.calls.clear();
    panel->OnBack();
    EXPECT_TRUE(panel->isPushed);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(AnimeBattleResource::PreDownloadImages().size(), 16u);
}

}  // namespace
