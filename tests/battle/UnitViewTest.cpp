// The unit views, their gauges and value texts and the screen effect, on a
// stepped clock: timings at play speeds 1 and 2, hits and defeats with their
// sounds, skips, and pictures of the views mid-hit.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "BuildPaths.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotBalloon.h"
#include "battle/view/BattleDeckUnitViews.h"
#include "battle/view/BattleEffect.h"
#include "battle/view/BattlePerformers.h"
#include "battle/view/CanvasFader.h"
#include "battle/view/BattleResultCharaTrustComponent.h"
#include "model/user/UserDataPack.h"
#include "battle/view/BattleStatusEffectComponent.h"
#include "net/atlas/SpriteAtlas.h"
#include "battle/view/BattleHpGaugeComponent.h"
#include "battle/view/BattleScreenEffect.h"
#include "battle/view/BattleValueTextEffect.h"
#include "battle/view/BattleViewTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/render/ImageCodec.h"
#include "engine/platform/AppFile.h"
#include "engine/render/MaterialEffect.h"
#include "model/battle/MstQuestEnemyData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "net/access/DefineAppAccess.h"
#include "net/access/NetServices.h"
#include "net/image/GameImageView.h"
#include "net/image/ImageAccess.h"
#include "engine/tween/Sequence.h"
#include "ui/color/ParticleManager.h"
#include "ui/effect/UiDissolve.h"
#include "engine/render/SceneRenderer.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"

namespace battle_test {
namespace {

using SOURCE = BattleUtility::SOURCE_TYPE;

// A 1200 x 750 battle screen over the sample master tables, with tweens,
// particles and timers on a stepped clock, and the sounds played written down.
class UnitViewTest : public mst_test::MstTableTest {
protected:
    // The order counts. The tables, the audio and the picture queue are in place before a view is
    // made, since a view may ask for all three. The templates are registered before the screen
    // effect is instantiated from them, and the last frame lets the new objects settle.
    void SetUp() override {
        // The views' picture requests read the server settings, which install
        // the product's resource switches once per process; install them
        // first so the plain test tables set below stay in force.
        DEFINE_APP::ACCESS::InstallResourceSwitches();
        MstTableTest::SetUp();
        UseFixtures({"m_card", "m_card_skill", "m_chara", "m_card_exp", "m_card_series", "m_chara_trust_rank"});
        frameServices->audio = &audio;
        // Picture downloads wait here until a test answers them.
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { images.push_back(a); };
        // Screen, canvas and picture buffers share 1200 x 750, so a canvas unit is a pixel: an
        // object at x = -250 is centred on column 600 - 250 = 350, which the picture tests rely
        // on.
        UIScreen::SetSize(1200, 750);
        canvasObject = SceneObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->rect()->SetSizeDelta({1200, 750});
        BattleViewTemplates::Register(engine.templates());
        SceneObject* bg = SceneObject::CreateRect("Background", canvasObject);
        bg->rect()->SetSizeDelta({1200, 750});
        bg->AddComponent<Image>()->SetColor({0.22f, 0.3f, 0.42f, 1});
        effect =
            engine.templates().Instantiate<BattleScreenEffect>(BattleViewTemplates::SCREEN_EFFECT_PATH, canvasObject);
        Frame();
    }
    // One step is 1/60 s, the finest time these tests can tell apart. Most timing checks therefore
    // allow a few frames either way.
    void Frame(int n = 1) { engine.StepFrames(n, 1.0 / 60); }
    // A null parent places the box directly on the canvas.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = SceneObject::CreateRect(name, parent ? parent : canvasObject);
        o->rect()->SetSizeDelta(size);
        o->rect()->SetAnchoredPosition(pos);
        return o;
    }
    // Makes a player's view under the screen effect's field and connects it to that effect, so
    // that its skills can shake the screen. The scene owns the view. The caller keeps changing the
    // unit it passed in, and the view reads the new state from it.
    BattleDeckPlayerDataView* Player(std::shared_ptr<BattleDeckSlotInfo> unit, Vector2 at = {0, -220}) {
        auto* v =
            PrefabBehaviour::Load<BattleDeckPlayerDataView>(std::string(BattleDeck::PLAYER_VIEW_PATH), Field(), true);
        v->object()->rect()->SetAnchoredPosition(at);
        v->Init(unit, std::nullopt);
        v->SetScreenEffectHandler(effect);
        units.push_back(unit);
        return v;
    }
    // Enemy views get no screen effect handler. The option carries a scale and an offset, and
    // without one the view takes its defaults.
    BattleDeckQuestEnemyDataView* Enemy(std::shared_ptr<BattleDeckSlotInfo> unit, Vector2 at = {0, 120},
                                        std::optional<BattleDeckSlotDataViewOption> option = std::nullopt) {
        auto* v = PrefabBehaviour::Load<BattleDeckQuestEnemyDataView>(std::string(BattleDeck::ENEMY_VIEW_PATH), Field(),
                                                                      true);
        v->object()->rect()->SetAnchoredPosition(at);
        v->Init(unit, option);
        units.push_back(unit);
        return v;
    }
    // A negative current value leaves the hit points as the slot sets them from its source; 0
    // makes a unit that has already fallen. Fighter(name, 1000, 0) is therefore a defeated unit
    // with a maximum of 1000.
    static std::shared_ptr<BattleDeckSlotInfo> Fighter(const std::string& name, int32_t hp, int32_t current = -1) {
        auto unit = MakeUnit({.hp = hp, .currentHp = current});
        auto src = std::make_shared<TestSource>();
        src->name = name;
        src->hp = hp;
        auto named = std::make_shared<BattleDeckSlotInfo>(std::shared_ptr<const IBattleDeckSlotInfo>(src));
        if (current >= 0) named->SetCurrentHp(current);
        return named;
    }
    // Steps the clock by `seconds` in frames of 1/60 s.
    void Run(float seconds) { Frame(static_cast<int>(std::lround(seconds * 60))); }
    // Counts since the log was last cleared. Tests that loop over speeds either clear it for each
    // pass or expect the sum of all passes.
    int Sounds(const std::string& cue) const {
        return static_cast<int>(std::count(log.begin(), log.end(), "se:" + cue));
    }
    // Draws the scene without stepping the clock, so the picture shows exactly the frame the test
    // has reached.
    void WritePicture(const std::string& name) {
        PixelBuffer screen(1200, 750, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        const auto dir = std::filesystem::path(APP_BINARY_DIR) / "screens" / "battle";
        std::filesystem::create_directories(dir);
        ImageCodec::WritePngFile(screen, (dir / (name + ".png")).string());
    }

    // Builds the slot from an enemy master row, which brings what a plain Fighter lacks: the
    // weapon effect that picks its attack and the path of its picture. The view asks for that path
    // with "image/" in front.
    static std::shared_ptr<BattleDeckSlotInfo> QuestEnemy(const std::string& name, int32_t hp,
                                                          DEFINE_APP::ENEMY_WEAPON_EFFECT weapon,
                                                          const std::string& imagePath = "") {
        auto row = std::make_shared<MstQuestEnemyData>();
        row->name = name;
        row->hp = hp;
        row->weapon_effect = weapon;
        row->image_path = imagePath;
        return std::make_shared<BattleDeckSlotInfo>(row);
    }
    // A team slot of the sample characters (none: an empty slot).
    static std::shared_ptr<BattleDeckSlotInfo> TeamUnit(int32_t charaId, int32_t cardId, bool follower = false) {
        // With charaId 0 both pointers stay null and the slot record is still made. That is how an
        // empty team slot, or with follower set an empty supporter slot, is described.
        std::shared_ptr<UserCharaData> chara;
        std::shared_ptr<UserCardData> card;
        if (charaId != 0) {
            chara = std::make_shared<UserCharaData>(charaId, cardId, 1, 0, 0, 0, 0, 0, 0, "");
            card = std::make_shared<UserCardData>(cardId, 12, 0, 0, 0, 0, std::nullopt);
        }
        return std::make_shared<BattleDeckSlotInfo>(
            std::make_shared<DeckSlotInfo>(1, 1, chara, card, nullptr, follower));
    }
    // Answers the queued request for `file` with the picture the stand-in
    // server serves; false when nothing asked for it.
    bool Serve(const std::string& file) {
        // Taking the request off the queue means one call answers one view. Two views that ask for
        // the same file need two calls.
        auto request = TakeImage(file);
        if (request == nullptr) return false;
        const auto bytes = AppFile::ReadAllBytes(std::string(APP_SOURCE_DIR) + "/fixtures/resources/" + file);
        // The 2 x 2 size is a placeholder; LoadImage replaces it with the size and pixels of the
        // decoded file.
        AssetRef<Texture2D> picture = Texture2D::Create(2, 2);
        if (!picture.Get()->LoadImage(bytes)) return false;
        request->accessSuccess(request, picture);
        return true;
    }

    // Steps frames until the condition holds; the seconds that took (-1 when
    // it never did within `limit`).
    float TimeUntil(const std::function<bool()>& cond, float limit = 6) {
        // The condition is tested before the first step, so one that already holds gives 0. Time
        // is counted in whole frames, so the answer can be up to a frame late. The -1 for a
        // timeout lies far outside the tolerances of the callers' checks and makes them fail.
        float t = 0;
        while (t <= limit) {
            if (cond()) return t;
            Frame();
            t += 1.0f / 60;
        }
        return -1;
    }
    // The views hang below the effect's root, so a screen shake, which moves the root, carries
    // them along. This relies on the field being the root's first child in the template.
    SceneObject* Field() const { return effect->root->GetChild(0); }
    template <class T>
    T* Performer(const char* path) {
        // Performers are placed on the effect layer, beside the field and not in it.
        return engine.templates().Instantiate<T>(path, effect->parent());
    }

    // Declared first because the systems below are built on it. Members are destroyed in reverse
    // order, so the engine outlives them all.
    Engine engine;
    TweenManager tweens{engine};
    ParticleSystemManager particles{engine};
    AnimatorSystem animators{engine};
    ObservableScheduler scheduler{engine};
    ScopedServices<FrameServices> frameServices;
    // Only the picture queue is swapped: the master tables read through the
    // other net slots as the process set them.
    struct ImageQueueScope {
        // Saved while the fixture is constructed, before SetUp puts its own queue in. The
        // destructor puts the old one back, because the lambda set in SetUp holds this fixture's
        // address and must not be called after it is gone.
        decltype(NetServices::Get().imageQueue) saved = NetServices::Get().imageQueue;
        ~ImageQueueScope() { NetServices::Get().imageQueue = std::move(saved); }
    } imageQueueScope;
    // Requests in the order they were made. Nothing is answered by itself, so a view stays in its
    // downloading state until a test answers or gives up for it.
    std::vector<std::shared_ptr<ImageAccess>> images;
    // The queued picture request for `file`, taken off the queue (null if none).
    std::shared_ptr<ImageAccess> TakeImage(const std::string& file) {
        // Takes the oldest request for the name, so a request from an earlier Init comes out
        // before the one of a later Init.
        auto it = std::find_if(images.begin(), images.end(), [&](const auto& a) { return a->fileName == file; });
        if (it == images.end()) return nullptr;
        auto a = *it;
        images.erase(it);
        return a;
    }
    // Stands before the audio recorder, which is given its address.
    std::vector<std::string> log;
    RecordingAudio audio{&log};
    SceneObject* canvasObject = nullptr;
    BattleScreenEffect* effect = nullptr;
    std::vector<std::shared_ptr<BattleDeckSlotInfo>> units;
};

TEST_F(UnitViewTest, AnEffectShakesAtEachEventLandsAtTheLastAndGoesWhenItsSparksDie) {
    for (float speed : {1.0f, 2.0f}) {
        auto* player = Player(Fighter("ひかり", 1000));
        // The strong slash hits at 0.1 s and 0.3 s.
        auto* hit = PrefabBehaviour::Load<BattleEffect>(
            std::string("Prefabs/Parts/Battle/BattleStrongAttackSlashPerformer"), player->object(), true);
        ASSERT_NE(hit, nullptr);
        // The colour and speed are set before the target receives the effect, so its events are
        // timed at the tested speed from the start.
        hit->Initialize(Performances::HueColors::Red, speed);
        hit->SetSpeed(speed);
        player->OnReceiveAttack(hit);
        std::vector<float> shakes;
        float landed = -1, ended = -1, t = 0;
        hit->OnShake().Subscribe([&](const ShakeDetail&) { shakes.push_back(t); });
        // Damage is reported by the stream's completion and not by a value, so only the completion
        // handler notes the time. The same holds for the end of the effect below.
        hit->OnDamage().Subscribe([](const ::Unit&) {}, [&] { landed = t; });
        hit->OnComplete().Subscribe([](const ::Unit&) {}, [&] { ended = t; });
        const Vector3 rest = player->object()->transform()->localPosition();
        // Time is counted by hand because the subscriptions capture t by reference and note its
        // value when they fire. 120 frames, or 2 s, is the longest this waits for an end.
        for (int i = 0; i < 120 && ended < 0; ++i) {
            Frame();
            t += 1.0f / 60;
        }
        ASSERT_EQ(shakes.size(), 2u) << speed;
        // Event times divide by the speed: the hits at 0.1 s and 0.3 s come at 0.05 s and 0.15 s
        // at speed 2. The tolerance of 1.5 frames covers the rounding to whole steps.
        EXPECT_NEAR(shakes[0], 0.1f / speed, 1.5f / 60) << speed;
        EXPECT_NEAR(shakes[1], 0.3f / speed, 1.5f / 60) << speed;
        EXPECT_NEAR(landed, 0.3f / speed, 1.5f / 60) << speed;
        EXPECT_GT(ended, landed) << speed;
        EXPECT_TRUE(player->imgIconDamage->object()->activeSelf());  // the hit flash
        // Long enough for the flash and the shake to end, after which the view must stand exactly
        // where it stood before the hit.
        Run(0.5f);
        EXPECT_EQ(player->object()->transform()->localPosition(), rest);
        EXPECT_FALSE(player->imgIconDamage->object()->activeSelf());
        player->object()->Destroy();
    }
    // An enemy's attack is loaded from its weapon's table onto the target
    // and destroyed at its end.
    auto* target = Player(Fighter("しずく", 1000));
    auto* enemy = Enemy(QuestEnemy("ノイズ", 800, DEFINE_APP::ENEMY_WEAPON_EFFECT::SCRATCH));
    BattleEffect* scratch = enemy->OnAttack(target->object());
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->object()->name(), "BattleDamageScratchPerformer");
    EXPECT_EQ(scratch->object()->parent(), target->object());
    // A handle gives null once its object is destroyed, so it can be asked after the effect is
    // gone where a plain pointer could not.
    Handle<SceneObject> made(scratch->object());
    Run(2.0f);
    EXPECT_EQ(made.Get(), nullptr);
}

TEST_F(UnitViewTest, OnlyAnAllTargetSkillOfAPlayerShakesTheScreen) {
    auto chara = std::make_shared<UserCharaData>(1001, 10011001, 1, 0, 0, 0, 0, 0, 0, "");
    auto card = std::make_shared<UserCardData>(10011001, 1, 0, 0, 0, 0, std::nullopt);
    std::shared_ptr<DeckSlotInfo> record = std::make_shared<DeckSlotInfo>(1, 1, chara, card, nullptr, false);
    auto* player = Player(std::make_shared<BattleDeckSlotInfo>(record));
    auto* enemy = Enemy(Fighter("ノイズ", 800));
    // A target count below 1 means all targets. Such a skill plays on the effect layer, while a
    // skill with one target plays on that enemy's own object.
    struct Case {
        int32_t targetCount;
        const char* effect;
        bool shakesScreen;
    } cases[] = {{0, "BattleWholeAttackMusicPerformer", true}, {1, "BattleStrongAttackMusicPerformer", false}};
    for (const Case& c : cases) {
        const BattleSkillInfo skill = MakeSkill({.type = SKILL::ACTIVE_MULTIPLE_DAMAGE, .count = c.targetCount});
        BattleEffect* made = player->OnActiveSkill(0, skill, c.targetCount < 1 ? effect->parent() : enemy->object());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->object()->name(), c.effect);
        // The first event comes at 0.1 s and passes its own delay on, so the
        // screen starts shaking at 0.2 s.
        Run(0.25f);
        EXPECT_EQ(effect->root->transform()->localPosition() != (Vector3{0, 0, 0}), c.shakesScreen) << c.effect;
        // Lets the effect and any shake run out, so the next case starts with the screen at rest.
        Run(2.0f);
    }
    // A recovery skill shows its presentation on the effect layer and returns
    // none, so the healing is applied at once.
    const BattleSkillInfo heal = MakeSkill({.type = SKILL::ACTIVE_RECOVERY, .count = 0});
    EXPECT_EQ(player->OnActiveSkill(0, heal, effect->parent()), nullptr);
    ASSERT_EQ(effect->parent()->childCount(), 1u);
    EXPECT_EQ(effect->parent()->GetChild(0)->name(), "RecoveryPerformer");
    effect->DestroyEffect();
    // The destroyed presentation leaves the layer's children with the frame step, so the count is
    // taken after it.
    Frame();
    EXPECT_EQ(effect->parent()->childCount(), 0u);
}

TEST_F(UnitViewTest, StepsOutAndBackFollowThePlaySpeedWhileShakesKeepFixedSeconds) {
    for (float speed : {1.0f, 2.0f}) {
        auto* player = Player(Fighter("ひかり", 1000));
        // The option gives the enemy a base scale of 0.8. Its step forward enlarges that by a
        // tenth to 0.88 and its step back returns to 0.8, not to 1. The player moves 60 units up
        // instead.
        auto* enemy = Enemy(Fighter("スライム", 500), {0, 120}, BattleDeckSlotDataViewOption{0.8f, {0, 0}});
        player->SetAnimationSpeed(speed);
        enemy->SetAnimationSpeed(speed);
        const float baseY = player->baseAnchoredPosition().y;
        EXPECT_FLOAT_EQ(enemy->baseScale().x, 0.8f);

        player->OnForward();
        enemy->OnForward();
        // The two checks close in on the end of the step out. At speed 1 it takes 12 frames and is
        // looked at after 10 and 13; at speed 2 it takes 6 and is looked at after 4 and 7.
        Run(0.2f / speed - 2.0f / 60);
        EXPECT_LT(player->root->rect()->anchoredPosition().y, baseY + 60) << speed;
        Run(3.0f / 60);
        EXPECT_FLOAT_EQ(player->root->rect()->anchoredPosition().y, baseY + 60) << speed;
        EXPECT_FLOAT_EQ(enemy->scaler->transform()->localScale().x, 0.8f * 1.1f) << speed;

        player->OnBackward();
        enemy->OnBackward();
        // The way back is longer, 18 frames at speed 1 and 9 at speed 2, and is checked two frames
        // before and one frame after its end.
        Run(0.3f / speed - 2.0f / 60);
        EXPECT_GT(player->root->rect()->anchoredPosition().y, baseY) << speed;
        Run(3.0f / 60);
        EXPECT_FLOAT_EQ(player->root->rect()->anchoredPosition().y, baseY) << speed;
        EXPECT_FLOAT_EQ(enemy->scaler->transform()->localScale().x, 0.8f) << speed;

        // The hit shake lasts its 0.2 s at any speed; a second one completes
        // the first, so the view comes back to where it stood.
        const Vector3 rest = player->object()->transform()->localPosition();
        player->OnHitShake();
        Run(0.1f);
        EXPECT_NE(player->object()->transform()->localPosition(), rest);
        player->OnHitShake();
        Run(0.2f / speed);  // at speed 2 only half the shake has run
        if (speed > 1) {
            EXPECT_NE(player->object()->transform()->localPosition(), rest);
        }
        // Enough for the remaining half of the shake at speed 2. The view must return to its
        // resting place and not to where the interrupted shake had left it.
        Run(0.25f);
        EXPECT_EQ(player->object()->transform()->localPosition(), rest) << speed;
        player->object()->Destroy();
        enemy->object()->Destroy();
    }
}

TEST_F(UnitViewTest, TheDamageFrameHoldsAtLeastATenthOfASecond) {
    // The time at full alpha is 0.2 s for the 0.5 s shake and 0.1 s for the 0.2 s one, whatever
    // the speed. The fades around it do follow the speed: full alpha is reached after 0.1 s at
    // speed 1 and after 0.05 s at speed 2.
    struct Case {
        float speed, duration;
        float fullFrom, fullTo;  // while the frame stands at alpha 1
    } cases[] = {
        {1, 0.5f, 0.1f, 0.3f},
        {1, 0.2f, 0.1f, 0.2f},
        {2, 0.5f, 0.05f, 0.25f},
        {2, 0.2f, 0.05f, 0.15f},
    };
    for (const Case& c : cases) {
        effect->SetAnimationSpeed(c.speed);
        effect->ShakeScreen(c.duration, true);
        Image* frame = effect->imgDamageFrame;
        // The samples lie just inside the full stretch. For the first case that stretch runs from
        // frame 6 to frame 18, and the checks come at frames 8 and 17.
        Run(c.fullFrom + 2.0f / 60);
        EXPECT_FLOAT_EQ(frame->color().a, 1) << c.speed << " " << c.duration;
        Run(c.fullTo - c.fullFrom - 3.0f / 60);
        EXPECT_FLOAT_EQ(frame->color().a, 1) << c.speed << " " << c.duration;
        // The fade out takes 0.2 s at speed 1 and 0.1 s at speed 2. The three extra frames step
        // past its end, when the frame is switched off.
        Run(0.2f / c.speed + 3.0f / 60);
        EXPECT_FALSE(frame->object()->activeSelf()) << c.speed << " " << c.duration;
        Run(0.3f);  // the shake itself runs its fixed seconds
        EXPECT_EQ(effect->root->transform()->localPosition(), (Vector3{0, 0, 0}));
    }
    // A second shake during the first: the screen shake restarts after the
    // first completes, the frame restarts from alpha 0.
    effect->SetAnimationSpeed(1);
    effect->ShakeScreen(0.5f, true);
    Run(0.2f);
    effect->ShakeScreen(0.5f, true);
    Run(1.0f / 60);
    // The first shake's frame stood at full alpha at this point. A low value one frame later shows
    // that the fade in began anew.
    EXPECT_LT(effect->imgDamageFrame->color().a, 0.5f);
    Run(0.6f);
    EXPECT_EQ(effect->root->transform()->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(UnitViewTest, ValueTextsScaleByDamageAndGoAwayInTime) {
    auto* player = Player(Fighter("ひかり", 100000, 50000));
    // The values sit on both sides of the two steps in size: 99 keeps scale 1, 100 to 999 give
    // 1.2, and 1000 and more give 1.5. Thousands are written with a comma.
    struct Case {
        int32_t value;
        float scale;
        const char* text;
    } cases[] = {{99, 1, "99"}, {100, 1.2f, "100"}, {999, 1.2f, "999"}, {1000, 1.5f, "1,000"}, {12345, 1.5f, "12,345"}};
    for (float speed : {1.0f, 2.0f}) {
        player->SetAnimationSpeed(speed);
        for (const Case& c : cases) {
            player->OnDamage(SOURCE::BATTLE, c.value);
            Frame();
            auto* text = player->valueTextEffectParent->GetComponentInChildren<BattleValueTextEffect>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->txtValue->text(), c.text);
            EXPECT_FLOAT_EQ(text->root->transform()->localScale().x, c.scale);
            // A damage text lives 1 s divided by the speed. With the frame stepped above, speed 1
            // is looked at after 58 frames, when the text must still be there, and after 62, when
            // it must be gone.
            Run(1.0f / speed - 3.0f / 60);
            EXPECT_EQ(player->valueTextEffectParent->childCount(), 1u) << c.value << " at " << speed;
            Run(4.0f / 60);
            EXPECT_EQ(player->valueTextEffectParent->childCount(), 0u) << c.value << " at " << speed;
        }
        // Recovery texts stay longer, 1.8 s divided by the speed, which is 108 frames at speed 1
        // and 54 at speed 2.
        player->OnRecovery(SOURCE::BATTLE, 250);
        Run(1.8f / speed - 3.0f / 60);
        EXPECT_EQ(player->valueTextEffectParent->childCount(), 1u) << speed;
        Run(4.0f / 60);
        EXPECT_EQ(player->valueTextEffectParent->childCount(), 0u) << speed;
    }
}

TEST_F(UnitViewTest, DefeatsShowTheCoverAndSoundOnlyInBattle) {
    auto fallen = Fighter("しずく", 1000, 0);
    auto* inBattle = Player(fallen, {-200, -220});
    inBattle->OnDamage(SOURCE::BATTLE, 300);
    EXPECT_TRUE(inBattle->objGrayOut->activeSelf());
    EXPECT_EQ(Sounds("se_main_0154"), 1);

    auto* onBoard = Player(Fighter("こまち", 1000, 0), {200, -220});
    // Damage from a board gimmick covers the fallen unit too, but the defeat sound belongs to
    // battles, so the count stays at the 1 of the first view.
    onBoard->OnDamage(SOURCE::QUEST_GIMMICK, 300);
    EXPECT_TRUE(onBoard->objGrayOut->activeSelf());
    EXPECT_EQ(Sounds("se_main_0154"), 1);

    // A continue refills hp and redraws: the cover goes.
    fallen->SetCurrentHp(1000);
    // The view shares the unit and reads its hit points when it redraws. Changing the unit alone
    // would leave the cover standing.
    inBattle->OnSetDisplay(true);
    EXPECT_FALSE(inBattle->objGrayOut->activeSelf());
}

TEST_F(UnitViewTest, AnEnemyFadesGreysAndBurnsAwayAtItsDefeat) {
    for (float speed : {1.0f, 2.0f}) {
        log.clear();
        auto unit = Fighter("スライム", 500, 200);
        auto* enemy = Enemy(unit);
        enemy->targetTexture->SetMaterial(Material::Create());
        enemy->Init(unit, std::nullopt);  // the copy is made when a material is there
        enemy->SetAnimationSpeed(speed);
        ASSERT_NE(enemy->materialInstance(), nullptr);

        // The unit still has 200 hit points, so this is an ordinary hit with the hit sound.
        enemy->OnDamage(SOURCE::BATTLE, 100);
        EXPECT_EQ(Sounds("se_main_0281"), 1);
        // The view does not subtract the damage; it learns of the defeat from the unit. The hit
        // points must therefore be 0 before OnDamage is called.
        unit->SetCurrentHp(0);
        enemy->OnDamage(SOURCE::BATTLE, 100);
        Material* m = enemy->materialInstance();
        // At speed 1 the wait and the fade end at frame 60. The checks come at frames 58 and 61,
        // so both the defeat sound and alpha 0 must fall between them.
        Run(1.0f / speed - 2.0f / 60);  // the wait and the fade
        EXPECT_EQ(Sounds("se_main_0282"), 0) << speed;
        EXPECT_GT(enemy->canvasGroup->alpha(), 0) << speed;
        Run(3.0f / 60);
        EXPECT_EQ(Sounds("se_main_0282"), 1) << speed;
        EXPECT_FLOAT_EQ(enemy->canvasGroup->alpha(), 0) << speed;
        // Now the grey is complete and the burn has barely begun. Grey comes first and burn after
        // it; they do not run together.
        Run(1.0f / speed);
        EXPECT_NEAR(m->GetFloat(BattleDeckQuestEnemyDataView::GRAY_SCALE_PROPERTY), 1, 1e-5) << speed;
        EXPECT_LT(m->GetFloat(BattleDeckQuestEnemyDataView::BURN_PROPERTY), 0.2f) << speed;
        Run(1.0f / speed + 2.0f / 60);
        EXPECT_NEAR(m->GetFloat(BattleDeckQuestEnemyDataView::BURN_PROPERTY), 1, 1e-5) << speed;
        // The hit that defeats the enemy plays the defeat sound in place of the hit sound, so the
        // count is still the 1 of the first hit.
        EXPECT_EQ(Sounds("se_main_0281"), 1);

        // After a skip the fallen enemy is hidden and left-overs are gone.
        SceneObject::CreateRect("Banner", enemy->object());
        enemy->OnSkipBattle();
        Frame();
        ASSERT_EQ(enemy->object()->childCount(), 1u);
        EXPECT_EQ(enemy->object()->GetChild(0)->name(), "Root");
        EXPECT_FALSE(enemy->object()->activeSelf());
        enemy->object()->Destroy();
    }
}

TEST_F(UnitViewTest, ADefeatGreysThenBurnsOnlyTheFallenEnemysOwnPicture) {
    const std::string file = "image/enemy/enemy_001.png";
    auto fallen = QuestEnemy("ノイズ", 500, DEFINE_APP::ENEMY_WEAPON_EFFECT::SLASH, "enemy/enemy_001.png");
    // Two enemies with the same picture stand side by side. The second takes no damage and serves
    // as the measure for what must not change.
    auto* left = Enemy(fallen, {-250, 120});
    auto* right =
        Enemy(QuestEnemy("ノイズ", 500, DEFINE_APP::ENEMY_WEAPON_EFFECT::SLASH, "enemy/enemy_001.png"), {250, 120});
    ASSERT_TRUE(Serve(file));
    ASSERT_TRUE(Serve(file));
    ASSERT_NE(left->materialInstance(), nullptr);
    // Each view owns a copy of the material. With a shared one, the grey and burn values of the
    // fallen enemy would also show on its neighbour.
    EXPECT_NE(left->materialInstance(), right->materialInstance());
    EXPECT_EQ(left->materialInstance()->effectName(), MaterialEffects::kGrayScaleBurn);

    // The two pictures' squares on the screen (rows counted from the top;
    // the buffer's run bottom-up), and what is in them.
    constexpr int kCentreY = 257;
    // Turns a row counted from the top into the buffer's row: row 20 of a 750 high picture is row
    // 749 - 20 = 729.
    auto at = [](const PixelBuffer& screen, int x, int y) { return screen.at(x, screen.height - 1 - y); };
    struct Census {
        int clear = 0, grey = 0, colour = 0, ember = 0;
    };
    auto census = [&](const PixelBuffer& screen, int centreX) {
        Census c;
        // Sampled near the top middle of the screen, away from both enemies, so it is the plain
        // background colour that a burnt-through pixel must match.
        const Color32 backdrop = at(screen, 600, 20);
        // Counts a square of 200 x 200 pixels and puts each pixel into exactly one class, so the
        // four counts add up to 40000.
        for (int y = kCentreY - 100; y < kCentreY + 100; ++y)
            for (int x = centreX - 100; x < centreX + 100; ++x) {
                const Color32 p = at(screen, x, y);
                // The gap between the strongest and the weakest channel: (120, 118, 125) has 7 and
                // counts as grey, while (200, 90, 30) is caught before that as ember. The backdrop
                // test has to come first, because the background is bluish and would otherwise be
                // counted as colour.
                const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
                if (p.r == backdrop.r && p.g == backdrop.g && p.b == backdrop.b) ++c.clear;
                else if (p.r >= p.g && p.r > p.b + 60) ++c.ember;  // warm: the glowing edge
                else if (spread < 12) ++c.grey;
                else ++c.colour;
            }
        return c;
    };
    // Draws the current frame, writes it to disk for a look by eye and returns the pixels for
    // counting. It does not step the clock.
    auto render = [&](const std::string& name) {
        PixelBuffer screen(1200, 750, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        const auto dir = std::filesystem::path(APP_BINARY_DIR) / "screens" / "battle";
        std::filesystem::create_directories(dir);
        ImageCodec::WritePngFile(screen, (dir / (name + ".png")).string());
        return screen;
    };
    const PixelBuffer before = render("enemy_defeat_before");
    // The enemies at x = -250 and 250 have their centres on columns 350 and 850.
    const Census standing = census(before, 350), intact = census(before, 850);
    EXPECT_GT(standing.colour, 10000);
    EXPECT_EQ(standing.colour, intact.colour);

    fallen->SetCurrentHp(0);
    left->OnDamage(SOURCE::BATTLE, 500);
    Run(0.5f + 0.5f + 0.5f);  // the wait, the fade, half the grey
    const PixelBuffer midGrey = render("enemy_defeat_mid_grey");
    const Census halfGrey = census(midGrey, 350);
    EXPECT_EQ(census(midGrey, 850).colour, intact.colour);  // the other enemy keeps its colours
    EXPECT_EQ(halfGrey.clear, intact.clear);                // nothing burnt yet
    // Half way the colours are muted, not gone: a pixel's spread shrinks by
    // the grey written so far.
    const float fade = left->materialInstance()->GetFloat(BattleDeckQuestEnemyDataView::GRAY_SCALE_PROPERTY);
    // Loose bounds on purpose: they prove that the grey is under way and unfinished, without
    // fixing the shape of its easing.
    EXPECT_GT(fade, 0.3f);
    EXPECT_LT(fade, 0.9f);
    // The same point on the body in both pictures. Rows count from the top, so it lies 30 pixels
    // below the centre of the square.
    const Color32 bodyBefore = at(before, 350, kCentreY + 30), bodyHalf = at(midGrey, 350, kCentreY + 30);
    const int spreadBefore =
        std::max({bodyBefore.r, bodyBefore.g, bodyBefore.b}) - std::min({bodyBefore.r, bodyBefore.g, bodyBefore.b});
    const int spreadHalf =
        std::max({bodyHalf.r, bodyHalf.g, bodyHalf.b}) - std::min({bodyHalf.r, bodyHalf.g, bodyHalf.b});
    // A pixel with little colour would make the comparison below meaningless, so the chosen point
    // must start out clearly coloured.
    EXPECT_GT(spreadBefore, 60);
    // Mixing a colour toward its grey by the share f leaves 1 - f of the gap between its channels.
    // A gap of 100 at f = 0.6 becomes 40; the 3 allows for rounding to whole channel values.
    EXPECT_NEAR(spreadHalf, spreadBefore * (1 - fade), 3);

    Run(0.5f + 0.3f);  // the rest of the grey, then the burn about half way (its ease is fast early)
    const float burnt = left->materialInstance()->GetFloat(BattleDeckQuestEnemyDataView::BURN_PROPERTY);
    EXPECT_GT(burnt, 0.35f);
    EXPECT_LT(burnt, 0.65f);
    const PixelBuffer midBurn = render("enemy_defeat_mid_burn");
    const Census halfBurnt = census(midBurn, 350);
    EXPECT_GT(halfBurnt.clear, intact.clear + 3000);  // patches burnt through to the backdrop
    EXPECT_GT(halfBurnt.grey, 3000);                  // the rest grey
    EXPECT_GT(halfBurnt.ember, 100);                  // with glowing edges between
    EXPECT_LT(halfBurnt.colour, halfBurnt.grey / 4);
    EXPECT_EQ(census(midBurn, 850).colour, intact.colour);

    // The rest of the one-second burn with two frames to spare. After it the whole square must
    // show the backdrop, down to the last pixel.
    Run(0.7f + 2.0f / 60);
    const Census gone = census(render("enemy_defeat_burnt"), 350);
    EXPECT_EQ(gone.clear, 200 * 200);
}

TEST_F(UnitViewTest, SlotFramesFollowTheSlotAndAFailedPictureStaysEmpty) {
    // Covers a filled and an empty slot, each once as a team member and once as the supporter. The
    // follower flag chooses which of the two frame pictures is used, and the other must be off.
    struct Case {
        int32_t chara, card;
        bool follower;
        const char* frame;  // on bgUv, or on bgFollowerUv for the supporter
        const char* icon;   // the deck icon asked for, none for an empty slot
    } cases[] = {
        {1001, 10011001, false, "deck_icon", "image/card/card_10011001_deck_icon.png"},
        {0, 0, false, "deck_icon_empty", nullptr},
        {1002, 10011002, true, "deck_friend_icon_bg", "image/card/card_10011002_deck_icon.png"},
        {0, 0, true, "deck_friend_empty", nullptr},
    };
    for (const Case& c : cases) {
        // Drops requests left from earlier cases, so that the search for a deck icon sees what
        // this view asked for.
        images.clear();
        auto* view = Player(TeamUnit(c.chara, c.card, c.follower));
        SpriteAtlasUV* shown = c.follower ? view->bgFollowerUv : view->bgUv;
        SpriteAtlasUV* hidden = c.follower ? view->bgUv : view->bgFollowerUv;
        EXPECT_TRUE(shown->object()->activeSelf()) << c.frame;
        EXPECT_FALSE(hidden->object()->activeSelf()) << c.frame;
        EXPECT_EQ(*shown->spriteName(), c.frame);
        EXPECT_TRUE(shown->sprite() && shown->image()->enabled()) << c.frame;
        EXPECT_EQ(view->activations[0]->activeSelf(), c.icon != nullptr) << c.frame;
        if (c.icon == nullptr) {
            EXPECT_TRUE(std::none_of(images.begin(), images.end(),
                                     [](const auto& a) { return a->fileName.find("deck_icon") != std::string::npos; }));
            continue;
        }
        // The picture's object is switched off while the request is open and on again with the
        // answer, so no blank plate shows in the meantime.
        SceneObject* face = view->imageView->targetObject();
        EXPECT_FALSE(face->activeSelf()) << "hidden while it downloads";
        EXPECT_TRUE(Serve(c.icon));
        EXPECT_TRUE(face->activeSelf());
        EXPECT_TRUE(view->imageView->targetTexture.Get()->texture());
    }
    // A picture that cannot be had leaves its place empty, not a blank plate.
    auto* enemy =
        Enemy(QuestEnemy("ノイズ", 500, DEFINE_APP::ENEMY_WEAPON_EFFECT::SLASH, "enemy/enemy_009.png"), {0, 120});
    auto missing = TakeImage("image/enemy/enemy_009.png");
    ASSERT_NE(missing, nullptr);
    // Plays the downloader giving up. The place must then stay switched off as it was during the
    // download.
    missing->giveupCallback(missing);
    EXPECT_FALSE(enemy->imageView->targetObject()->activeSelf());
}

TEST_F(UnitViewTest, TheGaugeCountsDownAndRecoloursByRatio) {
    auto unit = Fighter("ひかり", 1000);
    auto* player = Player(unit);
    BattleHpGaugeComponent* gauge = player->hpGauge;
    EXPECT_EQ(gauge->txtHp->text(), "1,000");
    unit->SetCurrentHp(400);
    // With false as the last argument the number runs to its new value over time; with true, as
    // further down, it is there at once. After 0.25 s it must be between 1,000 and 400, and after
    // 0.55 s it has arrived.
    gauge->Set(400, 1000, false);
    Run(0.25f);
    const std::string midway = gauge->txtHp->text();
    EXPECT_NE(midway, "1,000");
    EXPECT_NE(midway, "400");
    Run(0.3f);
    EXPECT_EQ(gauge->txtHp->text(), "400");
    EXPECT_EQ(gauge->imgGauge->color(), gauge->gaugeColors[1].color);  // below half
    // A ratio right at a threshold takes that entry's colour.
    gauge->Set(500, 1000, true);
    EXPECT_EQ(gauge->imgGauge->color(), gauge->gaugeColors[0].color);
    // 100 of 1000 is a ratio of 0.1 and takes the third colour, as 0.5 just took the first and 0.4
    // the second.
    gauge->Set(100, 1000, true);
    EXPECT_EQ(gauge->imgGauge->color(), gauge->gaugeColors[2].color);
    // An empty slot's 0 of 0 keeps the colour and reads 0.
    gauge->Set(0, 0, true);
    EXPECT_EQ(gauge->txtHp->text(), "0");
    EXPECT_EQ(gauge->imgGauge->color(), gauge->gaugeColors[2].color);

    // The enemy gauge draws an empty bar for a maximum of 0 (not a NaN fill).
    SceneObject* bar = Box("EnemyGauge", nullptr, {0, 0}, {200, 20});
    auto* enemyGauge = bar->AddComponent<BattleEnemyHpGauge>();
    enemyGauge->imgGauge = bar->AddComponent<Image>();
    enemyGauge->txtHp = Box("txt", bar, {0, 0}, {200, 20})->AddComponent<Text>();
    // 0 of 0 has no ratio, so the gauge must settle on an empty fill without dividing.
    enemyGauge->Init(0, 0);
    EXPECT_EQ(enemyGauge->imgGauge->fillAmount(), 0);
    enemyGauge->Init(5000, 5000);
    // 1250 of 5000 is a quarter, which the fill reaches by the end of the count.
    enemyGauge->Set(1250, 5000, false);
    Run(0.55f);
    EXPECT_FLOAT_EQ(enemyGauge->imgGauge->fillAmount(), 0.25f);
    EXPECT_EQ(enemyGauge->txtHp->text(), "1,250");
}

// The hp number reads on each colour of its bar: its white strokes stay
// white, not eaten by a dark edging (a number of this size has well over
// forty pixels of them).
TEST_F(UnitViewTest, TheHpNumberReadsOnEveryColourOfItsBar) {
    // With a maximum of 1000 these give the ratios 1, 0.4 and 0.1, one for each of the gauge's
    // three colours.
    for (int32_t hp : {1000, 400, 100}) {
        SCOPED_TRACE(hp);
        auto* player = Player(Fighter("ひかり", 1000, hp));
        Frame();
        PixelBuffer screen(1200, 750, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        // Corner 0 is the lower left and corner 2 the upper right. World y grows upward as the
        // buffer's rows do, so here no row has to be turned round.
        Vector3 c[4];
        player->hpGauge->txtHp->rectTransform()->GetWorldCorners(c);
        // The bar's fill at its left end, its empty back at its right end.
        const Color32 fill = screen.at(static_cast<int>(c[0].x) + 3, static_cast<int>(c[0].y) + 3);
        const Color32 back = screen.at(static_cast<int>(c[2].x) - 3, static_cast<int>(c[0].y) + 3);
        auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
        int light = 0;
        for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
                const Color32 p = screen.at(x, y);
                // Pixels of the bar itself are left out, so a pale bar colour cannot pass for
                // strokes of the number.
                if (same(p, fill) || same(p, back)) continue;
                // White means that even the weakest channel is bright; looking at the strongest
                // one would let a saturated bar colour count.
                if (std::min({p.r, p.g, p.b}) >= 200) ++light;
            }
        EXPECT_GT(light, 40);
        // The next unit is drawn in the same place, so this one must be gone before the next
        // picture is rendered.
        player->object()->Destroy();
        Frame();
    }
}

TEST_F(UnitViewTest, PicturesOfBothViewsMidHit) {
    auto hero = TeamUnit(1001, 10011001);
    // A quarter of the hit points brings the low gauge into the picture, and one raised and one
    // lowered stat fill both icon rows.
    hero->SetCurrentHp(hero->hp() / 4);
    hero->UpAtk(10);
    hero->UpDef(-10);
    auto* player = Player(hero, {-300, -220});
    player->OnSetDisplay(true);
    auto* plain = Player(TeamUnit(1002, 10011002), {-100, -220});
    plain->OnSetDisplay(true);
    auto fallen = TeamUnit(1003, 10011003);
    fallen->SetCurrentHp(0);
    Player(fallen, {100, -220})->OnSetDisplay(true);
    // The empty supporter slot asks for no picture, which is why four files are served for five
    // units.
    Player(TeamUnit(0, 0, true), {300, -220});
    auto king = std::make_shared<MstQuestEnemyData>();
    king->name = "ノイズキング";
    king->hp = 5000;
    king->attr = DEFINE_APP::COMMON::ATTRIBUTE::RED;
    king->image_path = "enemy/enemy_002.png";
    auto foe = std::make_shared<BattleDeckSlotInfo>(king);
    foe->SetCurrentHp(1800);
    auto* enemy = Enemy(foe, {0, 120});
    EXPECT_EQ(plain->nameLabel->text(), "月城 しずく");
    for (const char* file : {"image/card/card_10011001_deck_icon.png", "image/card/card_10011002_deck_icon.png",
                             "image/card/card_10011003_deck_icon.png", "image/enemy/enemy_002.png"})
        EXPECT_TRUE(Serve(file)) << file;
    // The template's icon rows and attribute icons draw from the stand-in
    // atlas; a unit without stat changes shows no icons.
    auto drawn = [](SpriteAtlasUV* uv) { return uv->sprite() && uv->image()->enabled(); };
    ASSERT_NE(player->statusEffect, nullptr);
    EXPECT_TRUE(drawn(player->statusEffect->upIconUvList[0]));
    EXPECT_EQ(*player->statusEffect->downIconUvList[0]->spriteName(), "debuff_defense");
    EXPECT_TRUE(drawn(player->statusEffect->downIconUvList[0]));
    EXPECT_FALSE(drawn(plain->statusEffect->upIconUvList[0]));
    EXPECT_FALSE(drawn(plain->statusEffect->downIconUvList[0]));
    EXPECT_TRUE(drawn(player->attributeIconUv));
    EXPECT_EQ(*enemy->attributeIconUv->spriteName(), "common_property_red");
    EXPECT_TRUE(drawn(enemy->attributeIconUv));
    // The step forward is over before the hits start, so the player is drawn standing out.
    player->OnForward();
    Run(0.3f);
    player->OnDamage(SOURCE::BATTLE, 1234);
    player->OnHitShake();
    enemy->OnDamage(SOURCE::BATTLE, 12345);
    enemy->OnHitShake();
    // The shakes last 0.2 s and the damage texts 1 s, so at 0.12 s the picture catches both.
    Run(0.12f);
    WritePicture("unit_views_mid_hit");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(APP_BINARY_DIR) / "screens" / "battle" /
                                        "unit_views_mid_hit.png"));
}

using namespace Performances;
constexpr float kFrame = 1.0f / 60;

TEST_F(UnitViewTest, TheStartFollowsTheSpeedOnlyInItsMainSequence) {
    // Doubling the speed halves the times of both slashes, 1.45 s to 0.725 s and 1.9 s to 0.95 s.
    // The signal comes 1.2 s after the top slash in both cases, since the closing part keeps its
    // own pace.
    struct Case {
        bool boss;
        float speed, bottom, top, signal;
        const char* sound;
    } cases[] = {{false, 1, 1.45f, 1.9f, 3.1f, "se_main_0013"}, {true, 2, 0.725f, 0.95f, 2.15f, "se_main_0014"}};
    for (const Case& c : cases) {
        log.clear();
        auto* start = Performer<BattleStartPerformer>(BattleStartPerformer::PREFAB_PATH);
        bool signalled = false;
        start->Initialize(c.boss).Subscribe([&](const ::Unit&) { signalled = true; });
        start->SetSpeed(c.speed);
        // The sound is due before the first frame is stepped, and the log was cleared for this
        // case, so it must be the one entry.
        EXPECT_EQ(log, (std::vector<std::string>{std::string("se:") + c.sound}));
        EXPECT_EQ(start->bossSmoke->activeSelf(), c.boss);
        EXPECT_EQ(start->enemySmoke->activeSelf(), !c.boss);
        Frame();
        const float bottom = TimeUntil([&] { return start->particleSlashBottom->activeSelf(); });
        // The picture costs one pass 0.1 s of clock time, which the calculation of the top slash's
        // time adds back.
        if (!c.boss) {
            Run(0.1f);
            WritePicture("battle_start");
        }
        const float top =
            bottom + (c.boss ? 0 : 0.1f) + TimeUntil([&] { return start->particleSlashTop->activeSelf(); });
        const float signal = top + TimeUntil([&] { return signalled; });
        // TimeUntil starts counting after the single frame stepped above, so that frame is added
        // to each measured time.
        EXPECT_NEAR(bottom + kFrame, c.bottom, 1.5f * kFrame) << c.speed;
        EXPECT_NEAR(top + kFrame, c.top, 1.5f * kFrame) << c.speed;
        EXPECT_NEAR(signal + kFrame, c.signal, 2.5f * kFrame) << c.speed;
        EXPECT_FLOAT_EQ(start->group->alpha(), 0);
        start->object()->Destroy();
    }
}

TEST_F(UnitViewTest, WinSignalsAfterItsSequenceAndEndsInAFixedFifthOfASecond) {
    for (float speed : {1.0f, 2.0f}) {
        auto* win = Performer<BattleWinPerformer>(BattleWinPerformer::PREFAB_PATH);
        bool stood = false, gone = false;
        win->Initialize().Subscribe([&](const ::Unit&) { stood = true; });
        win->SetSpeed(speed);
        // The sequence follows the speed, 1.25 s or 0.625 s, while the closing started by End
        // takes 0.2 s at both.
        EXPECT_NEAR(TimeUntil([&] { return stood; }), 1.25f / speed, 2.5f * kFrame) << speed;
        EXPECT_FLOAT_EQ(win->winText->alpha(), 1);
        win->End().Subscribe([&](const ::Unit&) { gone = true; });
        EXPECT_NEAR(TimeUntil([&] { return gone; }), 0.2f, 2.5f * kFrame) << speed;
        EXPECT_FLOAT_EQ(win->bg->alpha(), 0);
        win->object()->Destroy();
    }
    // One win sound for each of the two passes; the log is not cleared between them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "se:se_main_0015"), 2);
}

TEST_F(UnitViewTest, LoseStandsThenClosesByContinuingOrGivingUp) {
    for (bool giveUp : {false, true}) {
        // The shaking draws random numbers, so they are scripted to make its reach and pace the
        // same on each run.
        ScriptedRandom jitter;
        jitter.FloatHigh().FloatLow();  // reach 50, pace 0.01 s
        auto* lose = Performer<BattleLosePerformer>(BattleLosePerformer::PREFAB_PATH);
        bool stood = false, closed = false, valueAfterClose = false;
        lose->Initialize().Subscribe([&](const ::Unit&) { stood = stood || true; });
        lose->SetSpeed(2);
        EXPECT_NEAR(TimeUntil([&] { return stood; }), 1.5f, 2.5f * kFrame);
        // A loop keeps the standing picture moving until Next or End closes it. It must be gone
        // once the closing has completed, or it would go on moving a finished view.
        EXPECT_TRUE(lose->loopSequence() && lose->loopSequence()->IsActive());
        Observable<::Unit> closing = giveUp ? lose->End() : lose->Next();
        // The closing streams complete without giving a value, so a caller has to wait for
        // completion. One that waits for a value would never go on.
        closing.Subscribe([&](const ::Unit&) { valueAfterClose = true; }, [&] { closed = true; });
        EXPECT_NEAR(TimeUntil([&] { return closed; }), 2.0f, 2.5f * kFrame) << giveUp;
        EXPECT_FALSE(valueAfterClose);
        EXPECT_FALSE(lose->loopSequence());
        EXPECT_FLOAT_EQ(lose->image->alpha(), 0);
        // The two ways out leave different pictures behind. Giving up ends with the front layer
        // fully shown and the particle at twice its size; continuing fades the back layer away.
        if (giveUp) {
            EXPECT_FLOAT_EQ(lose->frontGroup->alpha(), 1);
            EXPECT_FLOAT_EQ(lose->particle->object()->transform()->localScale().x, 2);
        } else {
            EXPECT_FLOAT_EQ(lose->backGroup->alpha(), 0);
        }
        lose->object()->Destroy();
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "se:se_main_0305"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "se:se_main_0304"), 1);
}

TEST_F(UnitViewTest, BannersRiseOrSinkAndGlowsPulse) {
    // The buff banner climbs from 60 over 75 to 85, and the debuff banner sinks from 85 over 70 to
    // 60. Both are driven through their common base type.
    struct Case {
        const char* path;
        float start, peak, end;
    } cases[] = {{BattleSupportBuffPerformer::PREFAB_PATH, 60, 75, 85},
                 {BattleSupportDebuffPerformer::PREFAB_PATH, 85, 70, 60}};
    for (const Case& c : cases) {
        auto* banner = Performer<BattleSupportBannerPerformer>(c.path);
        bool done = false;
        banner->Initialize("passive_buff_atk").Subscribe([&](const ::Unit&) { done = true; });
        banner->SetSpeed(2);
        Frame();  // placed at its start and one frame on
        // One frame of movement has already happened, hence the wide tolerance of 8 around the
        // start.
        EXPECT_NEAR(banner->groupImgText->object()->transform()->localPosition().y, c.start, 8) << c.path;
        // The peak lies at 0.2 s of sequence time, which speed 2 reaches after 0.1 s on the clock.
        Run(0.2f / 2);
        EXPECT_NEAR(banner->groupImgText->object()->transform()->localPosition().y, c.peak, 0.5f) << c.path;
        // 0.7 s of sequence time in all, here at speed 2.
        EXPECT_NEAR(kFrame + 0.1f + TimeUntil([&] { return done; }), 0.7f / 2, 2.5f * kFrame) << c.path;
        EXPECT_FLOAT_EQ(banner->groupImgText->object()->transform()->localPosition().y, c.end);
    }

    auto* glow = Performer<BattleSupportDebuffIconPerformer>(BattleViewTemplates::DEBUFF_ICON_PATH);
    glow->Initialize();
    Frame();
    // One pulse is followed on the clock: the dissolve runs from nearly 1 at the start to 0 at 0.6
    // s, while the front alpha peaks at 0.3 s and is back at 0 by 0.92 s.
    EXPECT_GT(glow->uiDissolve->effectFactor(), 0.9f);
    Run(0.3f - kFrame);
    EXPECT_NEAR(glow->iconCanvasGroupFront->alpha(), 1, 0.05f);
    EXPECT_GT(glow->uiDissolve->effectFactor(), 0);
    Run(0.3f);
    EXPECT_FLOAT_EQ(glow->uiDissolve->effectFactor(), 0);
    Run(0.32f);
    EXPECT_FLOAT_EQ(glow->iconCanvasGroupFront->alpha(), 0);
    glow->Stop();
    EXPECT_FLOAT_EQ(glow->iconCanvasGroup->alpha(), 0);
}

TEST_F(UnitViewTest, TheConfusionEffectSignalsWhenItsParticleHasRun) {
    auto* confused = Performer<BattleDeckEffectConfusedPerformer>(BattleViewTemplates::CONFUSED_PATH);
    // Driven through the interface, so the test covers the calls as a user of any quest effect
    // makes them.
    IQuestEffect& effectApi = *confused;
    bool done = false;
    effectApi.Initialize({}).Subscribe([&](const ::Unit&) { done = true; });
    effectApi.SetSpeed(1);
    EXPECT_NEAR(TimeUntil([&] { return done; }), 1.0f, 3 * kFrame);
    EXPECT_EQ(log.back(), "se:se_main_0237");
}

// Icon rows of two units that were set at different moments switch on the
// same ticks, in bit order, and only buffs bring the glow.
TEST_F(UnitViewTest, StatusIconRowsTickTogetherAcrossUnits) {
    auto row = [&](const std::string& name, SceneObject* parent) {
        SceneObject* o = Box(name, parent, {0, 0}, {30, 30});
        o->AddComponent<Image>();
        return o->AddComponent<SpriteAtlasUV>();
    };
    auto icons = [&](const std::string& name, bool glow) {
        // Wired while inactive, as a template is, so creation sees the glow.
        SceneObject* o = Box(name, nullptr, {0, 0}, {100, 40});
        o->SetActive(false);
        auto* c = o->AddComponent<BattleStatusEffectComponent>();
        c->upIconUvList = {row("up", o)};
        // Time each icon stays before the row moves to its next one. The animation speed divides
        // it.
        c->downIconUvList = {row("down", o)};
        c->switchingDuration = 1.5f;
        if (glow)
            c->buffIconPerformer =
                engine.templates().Instantiate<BattleSupportBuffIconPerformer>(BattleViewTemplates::BUFF_ICON_PATH, o);
        o->SetActive(true);
        return c;
    };
    auto a = Fighter("ひかり", 100);
    // Attack and speed go up and defence goes down, so this unit has two icons to alternate in its
    // upper row and a single one in the lower.
    a->UpAtk(10);
    a->UpSpd(10);
    a->UpDef(-10);
    auto b = Fighter("しずく", 100);
    b->UpDef(-10);
    BattleStatusEffectComponent* first = icons("first", true);
    BattleStatusEffectComponent* second = icons("second", true);
    Frame();
    first->SetAnimationSpeed(2);
    second->SetAnimationSpeed(2);
    first->Set(a);
    // Puts 0.4 s between the two calls to Set. If each row counted from its own start, their ticks
    // would stay that far apart.
    Run(0.4f);
    second->Set(b);
    EXPECT_EQ(first->upIconNameList(), (std::vector<std::string>{"buff_attack", "buff_speed"}));
    EXPECT_EQ(first->downIconNameList(), (std::vector<std::string>{"debuff_defense"}));
    EXPECT_EQ(*first->upIconUvList[0]->spriteName(), "buff_attack");
    Frame();
    EXPECT_TRUE(first->buffIconPerformer->object()->activeSelf());
    EXPECT_FALSE(second->buffIconPerformer->object()->activeSelf());  // debuffs only: no glow
    // Ticks every 0.75 s of real time (1.5 s at speed 2).
    std::vector<int> firstTicks;
    int lastFirst = first->upIconIndex();
    // 200 frames are about 3.3 s. With a tick every 0.75 s, or 45 frames, at least three changes
    // must fall into them.
    for (int f = 0; f < 200; ++f) {
        Frame();
        if (first->upIconIndex() != lastFirst) firstTicks.push_back(f);
        lastFirst = first->upIconIndex();
    }
    ASSERT_GE(firstTicks.size(), 3u);
    EXPECT_NEAR(firstTicks[1] - firstTicks[0], 45, 1);
    EXPECT_EQ(*first->downIconUvList[0]->spriteName(), "debuff_defense");
    EXPECT_EQ(*second->downIconUvList[0]->spriteName(), "debuff_defense");
    // A continue resets a living unit's changes: its icons and glow go. A
    // fallen unit keeps its last icons under its cover.
    a->ResetStatus();
    first->Set(a);
    b->SetCurrentHp(0);
    second->Set(b);
    // More than two ticks at this speed, enough for the rows to take up the changes that Set was
    // given.
    for (int f = 0; f < 100; ++f) Frame();
    EXPECT_EQ(first->upIconUvList[0]->spriteName().value_or(""), "");
    EXPECT_EQ(first->downIconUvList[0]->spriteName().value_or(""), "");
    EXPECT_FALSE(first->buffIconPerformer->object()->activeSelf());
    EXPECT_EQ(*second->downIconUvList[0]->spriteName(), "debuff_defense");

    // Two units with two buffs each, set apart, show the same index after
    // every tick.
    auto c = Fighter("こまち", 100);
    c->UpAtk(5);
    c->UpDef(5);
    auto d = Fighter("つばさ", 100);
    d->UpAtk(5);
    d->UpDef(5);
    // Without a glow wired, the component must work with its icon rows alone.
    BattleStatusEffectComponent* third = icons("third", false);
    BattleStatusEffectComponent* fourth = icons("fourth", false);
    third->Set(c);
    Run(0.3f);
    fourth->Set(d);
    Run(0.2f);
    // The second was set later, so it starts one step behind; from the first
    // shared tick on they switch on the same frames.
    int together = 0;
    // Two seconds, longer than the 1.5 s between ticks, so at least one shared switch falls into
    // the loop. Each frame checks that either both rows switch or neither does.
    for (int f = 0; f < 120; ++f) {
        const int before3 = third->upIconIndex(), before4 = fourth->upIconIndex();
        Frame();
        const bool t3 = third->upIconIndex() != before3, t4 = fourth->upIconIndex() != before4;
        EXPECT_EQ(t3, t4) << f;
        together += t3 && t4;
    }
    EXPECT_GE(together, 1);

    // Stopping empties the list of icon names and switches the glow off.
    first->Stop();
    EXPECT_FALSE(first->buffIconPerformer->object()->activeSelf());
    EXPECT_TRUE(first->upIconNameList().empty());
}

TEST_F(UnitViewTest, BalloonsLeanToTheMiddleAndSpeakVoiceLines) {
    UseFixtures({"m_chara_voice"});
    // The plain recorder does not keep voices in a form this test can compare, so this one
    // collects their cues in a list of its own.
    class VoiceLog : public RecordingAudio {
    public:
        using RecordingAudio::RecordingAudio;
        void PlayVoice(const std::string& cue) override { voices.push_back(cue); }
        std::vector<std::string> voices;
    } voiceAudio{&log};
    frameServices->audio = &voiceAudio;
    auto chara = std::make_shared<UserCharaData>(1001, 10011001, 1, 0, 0, 0, 0, 0, 0, "");
    auto card = std::make_shared<UserCardData>(10011001, 1, 0, 0, 0, 0, std::nullopt);
    // The slots on the left lean their balloon to the right and those on the right lean it to the
    // left, with the arrow mirrored by a scale of -1 and the balloon itself moved 10. Slots 3 and
    // 4 need no lean.
    struct Case {
        int32_t slot;
        float x, arrow, own;
    } cases[] = {{1, 90, 1, 0}, {2, 45, 1, 0}, {3, 0, 1, 0}, {4, 0, 1, 0}, {5, -45, -1, 10}, {6, -90, -1, 10}};
    for (const Case& c : cases) {
        std::shared_ptr<DeckSlotInfo> record = std::make_shared<DeckSlotInfo>(1, c.slot, chara, card, nullptr, false);
        auto unit = std::make_shared<BattleDeckSlotInfo>(record);
        unit->SetSlotId(c.slot);
        // Sets the six views 150 apart, from -300 for slot 1 to 450 for slot 6.
        auto* view = Player(unit, {-450.0f + 150 * c.slot, -220});
        auto* balloon = dynamic_cast<BattleDeckPlayerBalloon*>(view->balloon());
        ASSERT_NE(balloon, nullptr);
        EXPECT_FALSE(balloon->object()->activeSelf());  // hidden once prepared
        balloon->SetSerifText("がんばろう！", 1.5f);
        EXPECT_TRUE(balloon->object()->activeSelf());
        EXPECT_FLOAT_EQ(balloon->balloonRoot->transform()->localPosition().x, c.x);
        EXPECT_FLOAT_EQ(balloon->balloonArrow->transform()->localScale().x, c.arrow);
        EXPECT_FLOAT_EQ(balloon->object()->transform()->localPosition().x, c.own);
        if (c.slot == 5) WritePicture("party_balloon");
        // The text was given 1.5 s; two more frames step past the moment it hides.
        Run(1.5f + 2 * kFrame);
        EXPECT_FALSE(balloon->object()->activeSelf()) << c.slot;

        balloon->SetSerifId("002", 0);  // no hide is scheduled for a duration of 0
        EXPECT_EQ(balloon->txtSerif->text(), "いつもありがとう。");
        Run(3);
        EXPECT_TRUE(balloon->object()->activeSelf());
        balloon->Hide();
        // An unknown voice id must leave the balloon hidden, and it must play nothing, which the
        // count of voices at the end confirms.
        balloon->SetSerifId("999", 1);  // the character has no such voice
        EXPECT_FALSE(balloon->object()->activeSelf());
    }
    // One line for each slot: the text set directly plays no voice, and id "999" adds none.
    EXPECT_EQ(voiceAudio.voices, std::vector<std::string>(std::size(cases), "chara_1001_002"));
    // The recorder with the voice list is a local of this test, so the fixture's own one is put
    // back before the local is destroyed.
    frameServices->audio = &audio;
}

TEST_F(UnitViewTest, BuffBannersRecoveryGlowsAndASkipThatKeepsOnlyRoot) {
    auto unit = Fighter("ひかり", 1000, 500);
    auto* view = Player(unit);
    // The single child is Root, which holds the view's fixed parts. Effects are added beside it,
    // so the child count tells whether one was made.
    view->OnReceivePassiveSkill(MakeSkill({.type = SKILL::PASSIVE_ATK_DOWN}), nullptr);
    EXPECT_EQ(view->object()->childCount(), 1u);  // debuffs show no banner
    view->OnReceivePassiveSkill(MakeSkill({.type = SKILL::PASSIVE_ATK_UP}), nullptr);
    ASSERT_EQ(view->object()->childCount(), 2u);
    EXPECT_EQ(view->object()->GetChild(1)->name(), "BattleSupportBuffPerformer");
    EXPECT_EQ(log.back(), "se:se_main_0217");
    // The banner is the buff's picture alone: every image it draws has one.
    auto* banner = view->object()->GetChild(1)->GetComponent<Performances::BattleSupportBuffPerformer>();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->spriteAtlasUVs, nullptr);
    EXPECT_EQ(banner->spriteAtlasUVs->spriteName().value_or(""), "passive_buff_atk");
    for (Image* image : banner->object()->GetComponentsInChildren<Image>(false))
        EXPECT_TRUE(static_cast<bool>(image->sprite()))
            << image->object()->name() << " draws a plate without a picture";

    // The unit is healed first and the view told afterwards. The gauge takes its 700 from the
    // unit, and the 200 is the amount that was recovered.
    unit->SetCurrentHp(700);
    view->OnRecovery(SOURCE::BATTLE, 200);
    EXPECT_EQ(view->object()->childCount(), 3u);  // the recovery glow
    Run(1.0f);
    EXPECT_EQ(view->object()->childCount(), 2u);
    EXPECT_EQ(view->hpGauge->txtHp->text(), "700");

    // The skip arrives in the middle of a step forward, so it has to put the root back in its base
    // position as well as remove the effects.
    view->OnForward();
    Run(0.1f);
    view->OnSkipBattle();
    Frame();
    std::vector<std::string> left;
    for (SceneObject* c : view->object()->children()) left.push_back(c->name());
    EXPECT_EQ(left, (std::vector<std::string>{"Root"}));
    EXPECT_EQ(view->root->rect()->anchoredPosition(), view->baseAnchoredPosition());
    EXPECT_NE(view->balloon(), nullptr);  // it lives under Root
}

TEST_F(UnitViewTest, TrustOverlaysAnimateSoundAndFinish) {
    auto chara = std::make_shared<UserCharaData>(1001, 10011001, 1, 0, 0, 0, 0, 0, 0, "");
    auto card = std::make_shared<UserCardData>(10011001, 1, 0, 0, 0, 0, std::nullopt);
    std::shared_ptr<DeckSlotInfo> record = std::make_shared<DeckSlotInfo>(1, 1, chara, card, nullptr, false);
    auto* view = Player(std::make_shared<BattleDeckSlotInfo>(record));
    auto reply = [](int32_t beforeExp, int32_t beforeRank, int32_t afterExp, int32_t afterRank, bool rankUp) {
        CharaTrustResponseData r;
        r.charaId = 1001;
        r.beforeTrustExp = beforeExp;
        r.beforeTrustRank = beforeRank;
        r.afterTrustExp = afterExp;
        r.afterTrustRank = afterRank;
        r.rankupFlg = rankUp;
        return r;
    };
    // The record's rank and the reply are set apart on purpose. In the first case the reply
    // reports a rise from 4 to 5, but the record already stands at 5, so the overlay finishes
    // without meter, sound or icon.
    struct Case {
        int32_t rankInRecord;
        CharaTrustResponseData reply;
        bool atOnce;
        int expSound, rankUpSound;
        bool rankUpIcon, maxShown;
    } cases[] = {
        {5, reply(990, 4, 1000, 5, true), true, 0, 0, false, false},   // already at the top: done, silent
        {2, reply(150, 2, 150, 2, false), false, 0, 0, false, false},  // no change: no meter sound
        {2, reply(90, 1, 150, 2, true), false, 1, 1, true, false},     // a rank gained
    };
    for (const Case& c : cases) {
        log.clear();
        UserDataPack::instance().SetUserCharaData(
            MiniJsonData::Deserialize(R"([{"chara_id":1001,"trust_rank":)" + std::to_string(c.rankInRecord) + "}]"),
            true);
        bool done = false;
        view->OnQuestResult(c.reply, [&] { done = true; });
        EXPECT_TRUE(view->resultCharaTrust->object()->activeSelf());
        // Checked before any frame is stepped: a unit at the top must call back inside
        // OnQuestResult, while the others call back only after their animation.
        EXPECT_EQ(done, c.atOnce) << c.rankInRecord;
        Run(2);
        EXPECT_TRUE(done);
        EXPECT_EQ(Sounds("se_main_0143"), c.expSound) << c.reply.beforeTrustExp;
        EXPECT_EQ(Sounds("se_main_0159"), c.rankUpSound) << c.reply.beforeTrustExp;
        EXPECT_EQ(view->resultCharaTrust->objTrustRankUpIcon->activeSelf(), c.rankUpIcon);
        EXPECT_EQ(view->resultCharaTrust->objTrustRankMax->activeSelf(), c.maxShown);
    }
    // The overlay and its meter stay within the unit's slot, so the party's
    // overlays stand side by side as their slots do instead of overlapping.
    Vector3 slot[4];
    view->root->rect()->GetWorldCorners(slot);
    std::vector<SceneObject*> parts{view->resultCharaTrust->object()};
    // Walks the whole tree by adding each part's children to the list being read. The loop uses an
    // index because push_back may move the list's storage. Parts without a rectangle are not
    // measured, but their children still are.
    for (size_t i = 0; i < parts.size(); ++i) {
        SceneObject* part = parts[i];
        for (SceneObject* child : part->children()) parts.push_back(child);
        if (part->rect() == nullptr) continue;
        Vector3 box[4];
        part->rect()->GetWorldCorners(box);
        // Compares the horizontal edges alone, with half a unit of slack; the overlay may be
        // taller than the slot.
        EXPECT_GE(box[0].x, slot[0].x - 0.5f) << part->name();
        EXPECT_LE(box[2].x, slot[2].x + 0.5f) << part->name();
    }
    EXPECT_GT(parts.size(), 10u);  // the meter's parts were looked at too
    // The user data is shared by the whole process, so the characters set here are cleared for the
    // tests that follow.
    UserDataPack::instance().SetUserCharaData(MiniJsonData::Deserialize("[]"), true);
}

TEST_F(UnitViewTest, TheCutInPlaysItsAnimationAndGoesASecondAfterItsSignal) {
    auto chara = std::make_shared<UserCharaData>(1001, 10011001, 1, 0, 0, 0, 0, 0, 0, "");
    auto card = std::make_shared<UserCardData>(10011001, 12, 0, 0, 0, 0, std::nullopt);
    std::shared_ptr<DeckSlotInfo> record = std::make_shared<DeckSlotInfo>(1, 1, chara, card, nullptr, false);
    auto* view = Player(std::make_shared<BattleDeckSlotInfo>(record));
    // Init asks for the standing picture once; the answer of an earlier Init
    // is ignored, and a give-up leaves the cut-in without a picture.
    const std::string standFile = "image/card/card_10011001_stand_1.png";
    auto stale = TakeImage(standFile);
    ASSERT_NE(stale, nullptr);
    // A second take finds nothing, which proves that one Init makes one request.
    EXPECT_EQ(TakeImage(standFile), nullptr);
    // A new Init replaces the request of the first, whose answer is kept back so that it can
    // arrive late.
    view->Init(view->deckSlotInfo(), std::nullopt);
    auto gaveUp = TakeImage(standFile);
    ASSERT_NE(gaveUp, nullptr);
    // The late answer must not be stored, or a picture from an earlier setup could turn up in the
    // cut-in.
    stale->accessSuccess(stale, Texture2D::Create(2, 2));
    EXPECT_FALSE(view->cutInTexture.stand);
    gaveUp->giveupCallback(gaveUp);
    EXPECT_FALSE(view->cutInTexture.stand);
    view->Init(view->deckSlotInfo(), std::nullopt);
    auto request = TakeImage(standFile);
    ASSERT_NE(request, nullptr);
    // The standing picture as the stand-in server serves it.
    const auto bytes = AppFile::ReadAllBytes(std::string(APP_SOURCE_DIR) + "/fixtures/resources/" + standFile);
    AssetRef<Texture2D> stand = Texture2D::Create(2, 2);
    ASSERT_TRUE(stand.Get()->LoadImage(bytes));
    request->accessSuccess(request, stand);
    EXPECT_EQ(view->cutInTexture.stand.Get(), stand.Get());
    // With true as the second argument no cut-in is played and no signal is returned, so the
    // caller has nothing to wait for.
    EXPECT_FALSE(view->OnBeforeActiveSkill(0, true).has_value());
    for (float speed : {1.0f, 2.0f}) {
        view->SetAnimationSpeed(speed);
        auto signal = view->OnBeforeActiveSkill(0, false);
        ASSERT_TRUE(signal.has_value());
        bool done = false;
        signal->Subscribe([&](const ::Unit&) { done = true; });
        ASSERT_EQ(effect->parent()->childCount(), 1u);
        SceneObject* cutIn = effect->parent()->GetChild(0);
        auto* performer = cutIn->GetComponent<BattleSkillCutinPerformer>();
        EXPECT_EQ(performer->charCardData(), card);
        if (speed == 1) {
            Run(0.6f);
            WritePicture("skill_cut_in");
            // The signal comes after 1.4 s at speed 1 and 0.7 s at speed 2. The 0.6 s spent on the
            // picture are added back here.
            EXPECT_NEAR(TimeUntil([&] { return done; }) + 0.6f, 1.4f, 3 * kFrame);
        } else {
            EXPECT_NEAR(TimeUntil([&] { return done; }), 0.7f, 3 * kFrame);
        }
        Handle<SceneObject> made(cutIn);
        // The cut-in stays for one second after its signal, and that second does not follow the
        // speed. It must still exist two frames before the second is over and be gone one frame
        // after it.
        Run(1.0f - 2 * kFrame);
        EXPECT_NE(made.Get(), nullptr);
        Run(3 * kFrame);
        EXPECT_EQ(made.Get(), nullptr) << speed;
    }
    // The sub card's skill without a sub card plays a placeholder card.
    ClearLines();
    // Index 1 asks for the sub card, which this slot does not have. The cut-in still plays and
    // still signals, so the battle can go on, and one line in the log reports the lack.
    auto signal = view->OnBeforeActiveSkill(1, false);
    ASSERT_TRUE(signal.has_value());
    EXPECT_EQ(TakeLines("UserCardData が含まれていません"), 1);
    auto* placeholder = effect->parent()->GetChild(0)->GetComponent<BattleSkillCutinPerformer>();
    EXPECT_EQ(placeholder->charCardData()->card_id(), 10011001);
}

TEST_F(UnitViewTest, ACanvasFaderLoopsBetweenItsAlphasUntilSetAgain) {
    SceneObject* panel = Box("Panel", nullptr, {0, 0}, {100, 100});
    auto* outer = panel->AddComponent<CanvasGroup>();
    SceneObject* hidden = Box("Hidden", panel, {0, 0}, {50, 50});
    auto* inner = hidden->AddComponent<CanvasGroup>();
    // Switched off before the fader is added, to show that the fader also gathers groups on
    // inactive objects.
    hidden->SetActive(false);
    auto* fader = panel->AddComponent<CanvasFader>();
    fader->isLoop = true;
    fader->duration = 0.2f;
    fader->hideAlpha = 0.25f;
    fader->SetActive(false, nullptr, 0, false);
    EXPECT_EQ(fader->canvasGroups.size(), 2u);  // the inactive group too
    // Over a second and a half it reaches both ends several times.
    int lows = 0, highs = 0;
    // The group begins at full alpha, so it counts as high already. Otherwise the starting state
    // would be taken for the first return to the top.
    bool wasLow = false, wasHigh = true;
    // Each way takes 0.2 s, so a full swing takes 0.4 s and the 1.5 s hold more than three. Two of
    // each end are asked for, which leaves room for the steps.
    for (int f = 0; f < 90; ++f) {
        Frame();
        // The lower limit lies just above the hide alpha of 0.25 and the upper one just below 1,
        // so a frame that lands slightly beside an end still counts.
        const bool low = outer->alpha()<0.26f, high = outer->alpha()> 0.99f;
        lows += low && !wasLow;
        highs += high && !wasHigh;
        wasLow = low;
        wasHigh = high;
    }
    EXPECT_GE(lows, 2);
    EXPECT_GE(highs, 2);
    EXPECT_EQ(inner->alpha(), outer->alpha());
    // The loop is turned off before the fader is set again, so this fade runs once, calls back and
    // stays where it ends.
    fader->isLoop = false;
    bool shown = false;
    fader->SetActive(
        true, [&] { shown = true; }, 0, true);
    Run(0.25f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(outer->alpha(), 1);
    // Longer than a full swing: had the old loop survived, the alpha would have moved away from 1
    // in this time.
    Run(0.5f);
    EXPECT_FLOAT_EQ(outer->alpha(), 1);
}

}  // namespace
}  // namespace battle_test
