// The quest's presentation effects played through the quest performer on a
// stepped clock: when each kind reports at speeds 1 and 2 and what it plays,
// the boss choice, the defeat endings, the performer's errors and its shared
// completion subject.

#include <optional>
#include <stdexcept>

#include "cards/CharaStandDataView.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserCardData.h"
#include "net/atlas/SpriteAtlas.h"
#include "quest/run/effects/QuestEffectCutIn.h"
#include "quest/run/effects/QuestEffectEncounter.h"
#include "quest/run/effects/QuestEffectFrame.h"
#include "quest/run/effects/QuestEffectGeneric.h"
#include "quest/run/effects/QuestEffectMass.h"
#include "ui/color/ParticleManager.h"
#include "tests/quest/QuestEffectsTestSupport.h"

namespace quest_fx_test {
namespace {

using namespace Performances;
using QET = QuestEffectType;

// Plays the quest effects on a clock stepped by hand and checks when they report, what they show
// and which sounds they start. Some tests go through the performer, which makes the view from a
// template and holds it in go. Others instantiate the template and call Initialize themselves, so
// that fields can be changed first or the view read after its end. Time moves only when a test
// steps frames, so a subscription must be in place before the frame in which the effect ends.
// PerformerTableTest swaps the effect table for effects the tests end by hand.
std::shared_ptr<UserCharaData> Chara(int32_t charaId, int32_t cardId) {
    return std::make_shared<UserCharaData>(charaId, cardId, 1, 0, 0, 0, 0, 0, 0, "2026-01-01 00:00:00");
}

// Only the cue and the words are filled in. The recorder logs the cue with a "voice:" prefix, so
// "boss_10" is looked up as "voice:boss_10".
std::shared_ptr<MstCharaVoiceData> Voice(const std::string& cue, const std::string& words) {
    auto v = std::make_shared<MstCharaVoiceData>();
    v->cue_name = cue;
    v->voice_words = words;
    return v;
}

TEST_F(QuestEffectsTest, EachEffectReportsOnceAtItsTimeAndFollowsTheSpeedOfItsMainTimeline) {
    struct Case {
        const char* what;
        QET type;
        QuestEffectArgs args;
        // Expected seconds from Run to the report. An effect that reports on its main timeline
        // takes half as long at speed 2, as 2.5 becomes 1.25; equal values mark an end that the
        // speed does not reach.
        float atSpeed1, atSpeed2;
        const char* sound;         // played at the start unless soundAt says otherwise
        float soundAt = 0;         // seconds at speed 1
        bool soundOnMain = false;  // placed on the main timeline: sped up too
    };
    const std::vector<Case> cases = {
        // The opening and the clear end on their group timeline.
        {"start", QET::QUEST_START, {}, 3.1f, 3.1f, nullptr},
        {"clear", QET::QUEST_COMPLETED, {}, 3.0f, 3.0f, "se:se_main_0019"},
        {"enemy", QET::ENEMY_ENCOUNTER, {EnemyType::ENEMY}, 2.5f, 1.25f, "se:se_main_0009"},
        {"boss", QET::BOSS_ENCOUNTER, {EnemyType::BOSS}, 2.9f, 1.45f, "se:se_main_0198"},
        {"danger boss", QET::BOSS_ENCOUNTER, {EnemyType::DANGER_BOSS}, 2.9f, 1.45f, "se:se_main_0198"},
        {"danger zone", QET::DANGER_ZONE_START, {}, 4.25f, 2.125f, nullptr},
        {"cut-in", QET::COMMON_CUTIN, {Chara(10, 10011001)}, 3.5f, 1.75f, "se:se_main_0269", 0.5f, true},
        // Two bites of x = 0.2 with pauses of 0.1, the last one shaking the
        // board camera; the sound keeps real time.
        {"trap", QET::TRAP_DAMAGED_MEDIUM, {int32_t{3}}, 3.1f, 1.55f, "se:se_main_0013", 0.5f},
        {"recovery", QET::HP_RECOVERY, {SizeType::SMALL}, 2.0f, 1.0f, "se:se_main_0151"},
        {"treasure", QET::TREASURE_GET, {}, 1.0f, 0.5f, "se:se_main_0145"},
        {"banner", QET::TRAP_CONFUSED, {}, 1.0f, 0.5f, nullptr},
        {"barrier", QET::BARRIER, {}, 1.8f, 0.9f, "se:se_main_0150"},
        {"defeat", QET::CHARACTER_EXTINCTION, {}, 3.0f, 1.5f, "se:se_main_0007"},
        // The animator is not sped up; its end event reports.
        {"clairvoyance", QET::RANDOM_MASS_VISIBLE, {}, 1.6f, 1.6f, nullptr},
    };
    // The last bite of the trap shakes the camera on the object of this name, so it has to exist
    // before that case runs.
    SceneObject::Create("MassCamera")->AddComponent<Camera>();
    for (float speed : {1.0f, 2.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at speed " + std::to_string(speed));
            // The recorder is emptied and its clock set back to zero for each case, so PlayedAt
            // gives seconds since this Run and cannot find a sound of an earlier case.
            audio.log.clear();
            audio.at.clear();
            audio.now = 0;
            performer->SetQuestSpeed(speed);
            int ends = 0;
            Disposable sub = performer->Run(c.type, c.args).Subscribe([&](const Unit&) { ++ends; });
            // The handle is taken now because the view may be destroyed at its end; a handle can
            // still be asked whether its object is alive, which a plain pointer cannot.
            Handle<SceneObject> view = performer->go;
            ASSERT_TRUE(view.IsAlive());
            EXPECT_TRUE(view.Get()->activeSelf());
            const float took = TimeUntil([&] { return ends > 0; });
            // The tolerance of two and a half frames is about 0.04 s. An effect that does not
            // report within the 8 s limit makes TimeUntil return -1, which fails here instead of
            // looping for ever.
            EXPECT_NEAR(took, speed == 1 ? c.atSpeed1 : c.atSpeed2, 2.5f * kFrame);
            // Another half second gives a second report the chance to show up in the count.
            Run(0.5f);
            EXPECT_EQ(ends, 1);
            // The defeat alone stays on show after its report, waiting for one of its endings; the
            // other views are gone by now.
            EXPECT_EQ(view.IsAlive(), c.type == QET::CHARACTER_EXTINCTION);
            if (c.sound != nullptr) {
                // The cut-in's sound sits on the main timeline, so 0.5 s becomes 0.25 s at speed
                // 2. The trap's sound is expected at 0.5 s at both speeds.
                EXPECT_NEAR(PlayedAt(c.sound), c.soundOnMain ? c.soundAt / speed : c.soundAt, 1.5f * kFrame);
            }
            sub->Dispose();
            if (SceneObject* v = view.Get()) v->Destroy();
            Frame();
        }
    }
}

TEST_F(QuestEffectsTest, TheTitleImagesFollowTheLastPieceHome) {
    // One piece: its move ends at 0.6 s, and the images fade in from there.
    SceneObject* root = engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::QUEST_START), canvasObject);
    auto* fx = root->GetComponent<QuestEffectStart>();
    // Both lists are cut before Initialize starts the run. With a single piece there is no later
    // one to wait for, which fixes the start of the fade at a known time.
    fx->textRoots.resize(1);
    fx->textImages.resize(1);
    fx->Initialize(QuestEffectArgs{});
    Run(0.6f);
    EXPECT_NEAR(fx->textImages[0]->alpha(), 0, 0.04f);
    Run(0.25f);
    // The clock now stands at 0.85 s, 0.25 s into the fade, where the image is half visible; the
    // piece itself must already rest at x = 0.
    EXPECT_NEAR(fx->textImages[0]->alpha(), 0.5f, 0.04f);
    EXPECT_NEAR(fx->textRoots[0]->object()->transform()->localPosition().x, 0, 1e-3);
}

// The speed is set to 2 to show that the flash ignores it. A sped-up flash would reach its middle
// at 0.25 s and already show the group at the first check at 0.4 s; on real time the middle comes
// at 0.5 s, between the two checks.
TEST_F(QuestEffectsTest, TheBossKindsFlashAndZoomOnTheirOwnClock) {
    performer->SetQuestSpeed(2);
    performer->Run(QET::BOSS_ENCOUNTER, {EnemyType::BOSS});
    auto* fx = performer->go.Get()->GetComponent<QuestEffectEnemyEncounter>();
    Run(0.4f);
    EXPECT_FLOAT_EQ(fx->group->alpha(), 0);  // the black flash still covers it
    EXPECT_GT(fx->blackMask->alpha(), 0.3f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(fx->group->alpha(), 1);  // shown half way through the 1 s flash
    const float scale = fx->group->object()->transform()->localScale().x;
    EXPECT_GT(scale, 0.5f);
    // At 0.6 s the zoom is still under way, so the scale must have left its start without coming
    // near 0.7.
    EXPECT_LT(scale, 0.7f - 0.02f);  // the zoom to 0.7 takes 2.5 s
}

TEST_F(QuestEffectsTest, TheLastEnemyKindRunsWhileABossColourStays) {
    // Arguments are taken in order and the empty one in the middle is passed over. The later ENEMY
    // replaces the pictures and the sound chosen by BOSS, but sets no colour of its own, so the
    // red stays.
    performer->Run(QET::ENEMY_ENCOUNTER, {EnemyType::BOSS, QuestEffectArg{}, EnemyType::ENEMY});
    auto* fx = performer->go.Get()->GetComponent<QuestEffectEnemyEncounter>();
    EXPECT_EQ(fx->enemyTypeBgAtlas->spriteName(), std::optional<std::string>("quest_enemy_normal_bg"));
    EXPECT_EQ(fx->enemyTypeEyeAtlases[0]->spriteName(), std::optional<std::string>("quest_enemy_normal_eye"));
    EXPECT_EQ(fx->coloredItems[0]->color(), (Color{1, 0, 0, 1}));
    // The condition is false when first asked and true after one frame, so the sound starts with
    // the first step of the clock and not inside Run.
    EXPECT_EQ(TimeUntil([&] { return PlayedAt("se:se_main_0009") >= 0; }), kFrame);
    EXPECT_EQ(Plays("se:se_main_0198"), 0);

    // A kind outside the enum's three must throw instead of falling back to one of them.
    EXPECT_THROW(performer->Run(QET::ENEMY_ENCOUNTER, {static_cast<EnemyType>(3)}), std::out_of_range);
}

TEST_F(QuestEffectsTest, EachEnemyKindShowsItsPicturesColourAndBackdropParticles) {
    struct Case {
        EnemyType kind;
        const char* backdrop;
        const char* eyes;
        Color tint;            // the coloured items and (boss kinds) the particles' start colour
        bool backgroundPlays;  // the backdrop particles play for the boss kinds only
    };
    const Case cases[] = {
        {EnemyType::ENEMY, "quest_enemy_normal_bg", "quest_enemy_normal_eye", Color::white(), false},
        {EnemyType::BOSS, "quest_enemy_boss_bg", "quest_enemy_boss_eye", Color{1, 0, 0, 1}, true},
        {EnemyType::DANGER_BOSS, "quest_enemy_danger_boss_bg", "quest_enemy_danger_boss_eye", Color{1, 0, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SceneObject* root =
            engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::ENEMY_ENCOUNTER), canvasObject);
        auto* fx = root->GetComponent<QuestEffectEnemyEncounter>();
        // The particles' colours are read before Initialize, since the boss kinds overwrite them;
        // the enemy case is compared with these saved values.
        const Color mainColour = fx->mainParticle->particle.Get()->main.startColor;
        const Color backColour = fx->backgroundParticle->particle.Get()->main.startColor;
        fx->Initialize(QuestEffectArgs{c.kind});
        Frame(2);
        EXPECT_EQ(fx->enemyTypeBgAtlas->spriteName(), std::optional<std::string>(c.backdrop));
        for (SpriteAtlasUV* eye : fx->enemyTypeEyeAtlases)
            EXPECT_EQ(eye->spriteName(), std::optional<std::string>(c.eyes));
        for (Graphic* item : fx->coloredItems) EXPECT_EQ(item->color(), c.tint);
        // The enemy leaves the particles their own colour.
        const bool enemy = c.kind == EnemyType::ENEMY;
        EXPECT_EQ(fx->mainParticle->particle.Get()->main.startColor, enemy ? mainColour : c.tint);
        EXPECT_EQ(fx->backgroundParticle->particle.Get()->main.startColor, enemy ? backColour : c.tint);
        EXPECT_EQ(fx->backgroundParticle->particle.Get()->isPlaying(), c.backgroundPlays);
        EXPECT_TRUE(fx->mainParticle->particle.Get()->isPlaying());
        // The boss kinds hide the group under their black flash; the enemy shows it at once.
        EXPECT_FLOAT_EQ(fx->group->alpha(), enemy ? 1.0f : 0.0f);
        root->Destroy();
        Frame();
    }
}

TEST_F(QuestEffectsTest, EachHealSizeShowsItsOwnParticlesAndSound) {
    struct Case {
        // With nullopt the argument list stays empty, which is how a heal without a size is asked
        // for.
        std::optional<SizeType> size;
        int shown;  // 0 small, 1 medium, 2 large, -1 none
        const char* sound;
    };
    const Case cases[] = {
        {SizeType::SMALL, 0, "se:se_main_0151"},
        {SizeType::MEDIUM, 1, "se:se_main_0214"},
        {SizeType::LARGE, 2, "se:se_main_0215"},
        {std::nullopt, -1, nullptr},  // only the backdrop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        audio.log.clear();
        audio.at.clear();
        SceneObject* root =
            engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::HP_RECOVERY), canvasObject);
        auto* fx = root->GetComponent<QuestEffectHpRecovery>();
        QuestEffectArgs args;
        if (c.size) args.Add(*c.size);
        bool done = false;
        Disposable sub = fx->Initialize(args).Subscribe([&](const Unit&) { done = true; });
        Run(0.25f);
        SceneObject* nodes[] = {fx->particleSmall, fx->particleMedium, fx->particleLarge};
        // The index matches the order of nodes, so exactly one node is active for a given size,
        // and none for -1.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(nodes[i]->activeSelf(), i == c.shown) << i;
        EXPECT_GT(fx->background->alpha(), 0.0f);
        if (c.sound != nullptr) {
            // The whole log is compared, so a second sound in the first quarter second fails too.
            EXPECT_EQ(audio.log, std::vector<std::string>{c.sound});
        } else {
            EXPECT_TRUE(audio.log.empty());
        }
        // With a particle the backdrop stays for the pause; without, it fades straight out.
        EXPECT_NEAR(TimeUntil([&] { return done; }) + 0.25f, c.size ? 2.0f : 1.0f, 2.5f * kFrame);
        sub->Dispose();
        root->Destroy();
        Frame();
    }
    SceneObject* root = engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::HP_RECOVERY), canvasObject);
    EXPECT_THROW(root->GetComponent<QuestEffectHpRecovery>()->Initialize({static_cast<SizeType>(3)}),
                 std::out_of_range);
}

// For each side, a tap at 0.9 s must do nothing, a tap about a second later must choose, and a
// third tap during the closing must not add a second choice. The view has to be gone at the end in
// spite of the two closings.
TEST_F(QuestEffectsTest, TheBossChoiceArmsAtItsArrivalAndTheFirstPressDecides) {
    for (TypeOfDirectuon side : {TypeOfDirectuon::Left, TypeOfDirectuon::Right}) {
        SCOPED_TRACE(side == TypeOfDirectuon::Left ? "left" : "right");
        audio.log.clear();
        std::vector<TypeOfDirectuon> choices;
        Disposable sub = performer
                             ->RunSelected(QET::BOSS_APPEARANCE,
                                           {Chara(10, 10011001),
                                            std::vector<std::string>{"ボス", "先に進むか？", "ボスに挑む", "先に進む"},
                                            Voice("boss_10", "強そうな気配…！"), FacialType::NORMAL})
                             .Subscribe([&](const TypeOfDirectuon& d) { choices.push_back(d); });
        Handle<SceneObject> view = performer->go;
        auto* fx = view.Get()->GetComponent<QuestEffectBossAppearance>();
        // The strings fill the name, the body, the left button and the right button, in that
        // order.
        EXPECT_EQ(fx->textName->text(), "ボス");
        EXPECT_EQ(fx->textBody->text(), "強そうな気配…！");  // the voice line wins over the text
        EXPECT_EQ(fx->textLeft->text(), "ボスに挑む");
        EXPECT_EQ(fx->textRight->text(), "先に進む");
        // Canvas points are measured from the centre. Tap adds half the screen, so the left button
        // is pressed at (670, 175) and the right one at (990, 175).
        const Vector2 at = side == TypeOfDirectuon::Left ? Vector2{70, -200} : Vector2{390, -200};
        Run(0.9f);
        Tap(at);  // before the buttons are armed
        Run(1.0f);
        EXPECT_TRUE(choices.empty());
        EXPECT_EQ(Plays("voice:boss_10"), 1);
        Tap(at);
        Run(0.3f);  // past the double-click window, inside the closing
        Tap(at);    // a second closing runs beside the first
        Run(0.7f);
        // The list holds the pressed side once, which covers both the early tap that was ignored
        // and the later one that came too late.
        EXPECT_EQ(choices, std::vector<TypeOfDirectuon>{side});
        EXPECT_FALSE(view.IsAlive());
        sub->Dispose();
    }
}

TEST_F(QuestEffectsTest, CutInsShowTheVoiceLineOrTheGivenTextAndTheAskedPicture) {
    struct Case {
        QuestEffectArgs args;
        const char* text;
        const char* picture;
        int voices;
    };
    const std::vector<Case> cases = {
        {{Chara(10, 10011002), std::string("なんだぁ。空っぽか・・・"), FacialType::NORMAL},
         "なんだぁ。空っぽか・・・",
         "image/card/card_10011002_stand_1.png",
         0},
        {{Chara(10, 10011003), Voice("death_10", "うっ…"), FacialType::SURPRISE},
         "うっ…",
         "image/card/card_10011003_stand_2.png",
         1},
        // Without a member there is no picture: no empty plate stands in its place.
        {{std::string("ボスの気配がする…"), FacialType::NORMAL}, "ボスの気配がする…", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        audio.log.clear();
        // The requests of the previous case are dropped, so the list below holds just the pictures
        // this cut-in asked for.
        requested.clear();
        performer->Run(QET::COMMON_CUTIN, c.args);
        auto* fx = performer->go.Get()->GetComponent<QuestEffectCommonCutIn>();
        Frame();
        EXPECT_EQ(fx->messageText->text(), c.text);
        // The file name joins the card id and the face: card 10011003 with SURPRISE asks for
        // stand_2, and NORMAL asks for stand_1. A cut-in without a member must request nothing.
        EXPECT_EQ(requested, c.picture ? std::vector<std::string>{c.picture} : std::vector<std::string>{});
        // Voices are counted by their prefix, because the cut-in's own sound effect goes into the
        // same log.
        EXPECT_EQ(static_cast<int>(std::count_if(audio.log.begin(), audio.log.end(),
                                                 [](const std::string& s) { return s.rfind("voice:", 0) == 0; })),
                  c.voices);
        EXPECT_EQ(fx->charaStandDataView->object()->activeSelf(), c.picture != nullptr);
        EXPECT_FALSE(fx->charaStandDebugView->object()->activeSelf());
        // A cut-in lasts 3.5 s at speed 1, so 4 s see it out before the next case begins.
        Run(4);
    }
    EXPECT_THROW(performer->Run(QET::COMMON_CUTIN, {static_cast<FacialType>(2)}), std::out_of_range);
}

TEST_F(QuestEffectsTest, TheDefeatStaysUntilItsEndingWhichRunsAtSpeedOneAndCompletes) {
    // Without a defeat on show there is no ending to ask for.
    performer->Run(QET::QUEST_START);
    // The opening is on show here, and after 3.5 s it has ended. In both states the performer
    // returns an empty optional instead of an observable.
    EXPECT_FALSE(performer->LoseContinue().has_value());
    Run(3.5f);
    EXPECT_FALSE(performer->LoseCancel().has_value());

    for (bool retire : {false, true}) {
        SCOPED_TRACE(retire ? "retire" : "continue");
        performer->SetQuestSpeed(2);
        int ends = 0;
        Disposable sub = performer->Run(QET::CHARACTER_EXTINCTION).Subscribe([&](const Unit&) { ++ends; });
        Handle<SceneObject> view = performer->go;
        // At speed 2 the defeat reports at 1.5 s, so by 1.6 s the count is 1 and the view is
        // waiting.
        Run(1.6f);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(view.IsAlive());
        auto* lose = view.Get()->GetComponent<QuestEffectLose>();
        std::vector<std::string> order;
        auto ending = retire ? performer->LoseCancel() : performer->LoseContinue();
        ASSERT_TRUE(ending.has_value());
        // The callback notes whether the view still exists at the moment of the report. Continuing
        // reports while the view is alive and retiring reports after it is gone, so the order of
        // report and removal differs between the two.
        Disposable endSub = ending->Subscribe([&](const Unit&) { order.push_back(view.IsAlive() ? "alive" : "gone"); });
        EXPECT_EQ(Plays(retire ? "se:se_main_0304" : "se:se_main_0305"), 1);
        // At the defeat's speed of 2 a scaled ending would be over after 1 s, so silence at 1.9 s
        // and one report by 2.1 s show that the ending runs at speed 1.
        Run(1.9f);  // the ending takes 2 s even at speed 2
        EXPECT_TRUE(order.empty());
        Run(0.2f);
        EXPECT_EQ(order, std::vector<std::string>{retire ? "gone" : "alive"});
        EXPECT_FALSE(view.IsAlive());
        // A late subscriber to the completed end observable hears the end at once.
        bool completed = false;
        lose->onComplete.AsObservable().Subscribe([](const Unit&) {}, [&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(ends, 1);
        sub->Dispose();
        endSub->Dispose();
        performer->SetQuestSpeed(1);
    }
}

// The defeat would report at 3 s. The ending is asked for at 1 s and takes 2 s, so by 3.2 s it is
// done, and the defeat's own report must not arrive then or in the 2 s that follow.
TEST_F(QuestEffectsTest, AnEndingBeforeTheDefeatHasReportedReplacesIt) {
    int ends = 0;
    Disposable sub = performer->Run(QET::CHARACTER_EXTINCTION).Subscribe([&](const Unit&) { ++ends; });
    Run(1);
    bool done = false;
    Disposable endSub = performer->LoseContinue()->Subscribe([&](const Unit&) { done = true; });
    Run(2.2f);
    EXPECT_TRUE(done);
    EXPECT_EQ(ends, 0);
    Run(2);
    EXPECT_EQ(ends, 0);
}

// ---- the performer with stand-in effects ----

// An effect the test ends by hand; it writes down the speeds it was told.
class FakeEffect : public PerformerBase, public IQuestEffect {
public:
    // The values in the order received, so a repeated or missing call shows up in a comparison.
    std::vector<float> speeds;
    using PerformerBase::Initialize;
    // Hands out onComplete itself, so the test decides the moment of the end by pushing a value
    // into it.
    Observable<Unit> Initialize(const QuestEffectArgs&) override { return onComplete.AsObservable(); }
    void SetSpeed(float speed) override {
        speeds.push_back(speed);
        PerformerBase::SetSpeed(speed);
    }
};

class SelectedFake : public PerformerBase, public IQuestEffectSelected {
public:
    // The test pushes choices through this subject, including values outside the enum.
    Subject<TypeOfDirectuon> choice;
    using PerformerBase::Initialize;
    Observable<TypeOfDirectuon> Initialize(const QuestEffectArgs&) override { return choice.AsObservable(); }
    void SetSpeed(float speed) override { PerformerBase::SetSpeed(speed); }
};

// Keeps the real performer but points its table at small templates, so its handling of speeds,
// ends and errors can be tested without timelines.
class PerformerTableTest : public QuestEffectsTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since it creates the performer whose table is replaced
        // below.
        QuestEffectsTest::SetUp();
        engine.templates().Register("Test/Fake", [](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect("Fake", parent);
            o->AddComponent<FakeEffect>();
            return o;
        });
        engine.templates().Register("Test/Selected", [](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect("Selected", parent);
            o->AddComponent<SelectedFake>();
            return o;
        });
        engine.templates().Register("Test/Plain",
                                    [](SceneObject* parent) { return SceneObject::CreateRect("Plain", parent); });
        // Taken by reference, so the assignments change the table the performer reads.
        auto& table = performer->effectController->effectTable;
        table = {};
        // Three types are left: one that ends plainly, one that reports a choice, and one whose
        // view carries no effect component. Any other type, such as BARRIER, is now absent.
        table.list = {{QET::KEY_GET, "Test/Fake"}, {QET::TRAP_DAMAGED, "Test/Selected"}, {QET::DEFAULT, "Test/Plain"}};
    }
};

TEST_F(PerformerTableTest, SpeedsReachTheEffectOnceEachAndTheSharedSubjectDropsEarlyValues) {
    performer->SetQuestSpeed(1.5f);
    int ends = 0;
    // The observable is kept without subscribing, so that the first end can pass with nobody
    // listening.
    Observable<Unit> run = performer->Run(QET::KEY_GET);
    auto* fx = performer->go.Get()->GetComponent<FakeEffect>();
    EXPECT_EQ(fx->speeds, std::vector<float>{1.5f});  // the current speed at once
    // Setting the speed it already has is not passed on to the effect, so the list gains only the
    // 3.
    performer->SetQuestSpeed(1.5f);
    performer->SetQuestSpeed(3);
    EXPECT_EQ(fx->speeds, (std::vector<float>{1.5f, 3}));
    // A value pushed before anyone listens is lost: the subject keeps none.
    Handle<SceneObject> first = performer->go;
    fx->onComplete.OnNext(Unit{});
    EXPECT_FALSE(first.IsAlive());
    Disposable late = run.Subscribe([&](const Unit&) { ++ends; });
    EXPECT_EQ(ends, 0);
    // The next effect's end releases that caller.
    performer->Run(QET::KEY_GET);
    // The subscription made through the first Run is still waiting, and the second effect's end
    // reaches it because both runs share one subject.
    performer->go.Get()->GetComponent<FakeEffect>()->onComplete.OnNext(Unit{});
    EXPECT_EQ(ends, 1);
}

TEST_F(PerformerTableTest, BadTypesTemplatesAndChoicesFailClearly) {
    try {
        performer->Run(static_cast<QET>(77));
        // Reached only when Run did not throw; without it the test would pass in silence.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message must name the bad parameter. EXPECT_THROW checks only the type, hence the
        // try block.
        EXPECT_NE(std::string(e.what()).find("effectType"), std::string::npos);
    }
    EXPECT_EQ(performer->go.Get(), nullptr);                        // nothing was made
    EXPECT_THROW(performer->Run(QET::BARRIER), std::out_of_range);  // not in this table
    EXPECT_THROW(performer->Run(QET::DEFAULT), std::logic_error);   // a view without an effect

    std::vector<TypeOfDirectuon> got;
    Disposable sub =
        performer->RunSelected(QET::TRAP_DAMAGED).Subscribe([&](const TypeOfDirectuon& d) { got.push_back(d); });
    auto* fx = performer->go.Get()->GetComponent<SelectedFake>();
    try {
        // The error comes back through OnNext to whoever pushed the value, so it is caught here
        // and not in the subscriber.
        fx->choice.OnNext(static_cast<TypeOfDirectuon>(5));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with x.
        EXPECT_EQ(std::string(e.what()).rfind("x", 0), 0u);
    }
    EXPECT_TRUE(got.empty());
    // The rejected value has not ended the run: a valid choice still reaches the subscriber, and
    // then the view is removed.
    fx->choice.OnNext(TypeOfDirectuon::Right);
    EXPECT_EQ(got, std::vector<TypeOfDirectuon>{TypeOfDirectuon::Right});
    EXPECT_EQ(performer->go.Get(), nullptr);
}

TEST_F(QuestEffectsTest, GenericEffectsWithoutABackdropOrParticleShortenTheirRun) {
    struct Case {
        bool background, particle;
        float end;
    };
    // The full run of 1.8 s is the sum of the two shortened ones: 0.8 s is left without the
    // backdrop and 1.0 s without the particle.
    for (const Case& c : {Case{true, true, 1.8f}, Case{false, true, 0.8f}, Case{true, false, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.background) + std::to_string(c.particle));
        SceneObject* root = engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::BARRIER), canvasObject);
        auto* fx = root->GetComponent<QuestEffectBase>();
        // Saved before the field may be cleared, and before Initialize, which is where the effect
        // reads what it has.
        SceneObject* particle = fx->particle;
        if (!c.background) fx->background = nullptr;
        if (!c.particle) fx->particle = nullptr;
        bool done = false;
        Disposable sub = fx->Initialize(QuestEffectArgs{}).Subscribe([&](const Unit&) { done = true; });
        Frame();
        if (c.particle) {
            EXPECT_TRUE(particle->activeSelf());  // the particle shows at once
        }
        // The single frame stepped above is added back to the measured time.
        EXPECT_NEAR(TimeUntil([&] { return done; }) + kFrame, c.end, 2.5f * kFrame);
        root->Destroy();
    }
}

TEST_F(QuestEffectsTest, ATreasureWithoutATargetFliesToTheCounterCorner) {
    for (bool given : {false, true}) {
        SceneObject* root =
            engine.templates().Instantiate(QuestEffectTemplates::PathOf(QET::TREASURE_GET), canvasObject);
        auto* fx = root->GetComponent<QuestEffectTreasureGet>();
        QuestEffectArgs args;
        if (given) args.Add(Vector3{100, -50, 0});
        fx->Initialize(args);
        // The flight is over at 1.0 s. No performer removes the view here, so its resting place
        // can still be read at 1.1 s.
        Run(1.1f);
        const Vector3 want = given ? Vector3{100, -50, 0} : Vector3{-464.5f, 349, 0};
        const Vector3 at = fx->group->object()->transform()->position();
        EXPECT_NEAR(at.x, want.x, 1e-3);
        EXPECT_NEAR(at.y, want.y, 1e-3);
        root->Destroy();
    }
}

TEST_F(QuestEffectsTest, ATrapBitesByItsTemplateAndShakesTheBoardCameraOnTheLastBite) {
    SceneObject* cameraObject = SceneObject::Create("MassCamera");
    cameraObject->AddComponent<Camera>();
    performer->Run(QET::TRAP_DAMAGED_MEDIUM, {int32_t{1}});
    auto* fx = performer->go.Get()->GetComponent<QuestEffectTrapDamaged>();
    // The bite's duration must be the one carried by the template, since the times checked below
    // depend on it.
    EXPECT_FLOAT_EQ(fx->rotateInL.Duration, 0.2f);
    Run(1.2f);  // bite 1 closing: 1.0 to 1.2
    // Euler angles read back between 0 and 360, so a left jaw turned by -75 degrees gives 285.
    EXPECT_NEAR(fx->footholdTrapL->transform()->localEulerAngles().z, 360 - 75, 1);
    // The first bite must leave the board camera where it was; only the last one may move it.
    EXPECT_EQ(cameraObject->transform()->localPosition(), (Vector3{0, 0, 0}));
    Run(0.5f);  // into bite 2: the flash and the shake from 1.6
    EXPECT_GT(fx->damageRed->alpha(), 0.9f);
    EXPECT_NE(cameraObject->transform()->localPosition(), (Vector3{0, 0, 0}));
    // The clock reaches 2.1 s, by when the shake that began at 1.6 s must have put the camera back
    // exactly at its origin.
    Run(0.4f);  // the shake ends where it began
    EXPECT_EQ(cameraObject->transform()->localPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace quest_fx_test
