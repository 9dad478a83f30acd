/*
 * SetUp works in a fixed order: the stores are reset, the preset files are copied in, the view
 * templates are registered, and only then are the decks made and handed to the context. The decks
 * hold no units yet; a test fills them and then drives the context. What the context and runners
 * do comes back as strings in the call order of each unit view, reached through View(). Frames and
 * delays move with the engine member, which the tween manager and the scheduler are built on.
 * TearDown resets the stores again before the base class cleans up.
 */
#pragma once
// A battle over real stores: fresh preset databases, the sample configuration
// table, two decks of recording unit views, a recording screen effect, a
// switchable tutorial state and a context bound to them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/replay/BattleContext.h"
#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleEffect.h"
#include "battle/view/IBattleScreenEffectHandler.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/sqlite/MyAppSqlite.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "tests/data/sqlite/SqliteTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"

namespace battle_test {

// A unit view that writes down the calls of the context and the runners and,
// with an effect delay set, starts a real effect whose damage moment comes
// that many seconds (÷ speed) later.
class CallView : public BattleDeckSlotDataViewBase {
public:
    BattleEffect* OnAttack(SceneObject*) override { return MakeEffect("attack effect"); }
    BattleEffect* OnPassiveSkill(int32_t, const BattleSkillInfo&, SceneObject*) override {
        return MakeEffect("passive effect");
    }
    BattleEffect* OnActiveSkill(int32_t, const BattleSkillInfo&, SceneObject*) override {
        return MakeEffect("active effect");
    }
    // The recorded word tells whether an effect came with the hit, so a test can tell the delayed
    // path from the direct one.
    void OnReceiveAttack(BattleEffect* e) override { calls.push_back(e ? "hit by effect" : "hit"); }
    void OnReceiveActiveSkill(const BattleSkillInfo&, BattleEffect* e) override {
        calls.push_back(e ? "skill by effect" : "skill");
    }
    void OnReceivePassiveSkill(const BattleSkillInfo&, BattleEffect* e) override {
        calls.push_back(e ? "passive by effect" : "passive");
    }
    // The empty optional gives the caller no observable to wait for.
    std::optional<Observable<Unit>> OnBeforeActiveSkill(int32_t, bool isSkipCutIn) override {
        calls.push_back(isSkipCutIn ? "cut-in skipped" : "cut-in");
        return std::nullopt;
    }
    // With a negative delay this returns null and records nothing. A delay of 0 still makes an
    // effect, as only values below 0 mean none.
    BattleEffect* MakeEffect(const std::string& what) {
        if (effectDelay < 0) return nullptr;
        calls.push_back(what);
        // The effect's object hangs under this view's object.
        auto* e = SceneObject::CreateRect("Effect", object())->AddComponent<BattleEffect>();
        e->shakeDetails = {ShakeDetail(effectDelay, 0.2f, 40, 20)};
        e->Initialize(Performances::HueColors::White, animationSpeed());
        e->SetSpeed(animationSpeed());
        return e;
    }
    // Set it before the attack or skill call, because MakeEffect reads it when the effect is made;
    // a later change does not reach an effect already running.
    float effectDelay = -1;
    void OnSetDisplay(bool isImmediate) override { calls.push_back(isImmediate ? "display now" : "display"); }
    void OnSkipBattle() override { calls.push_back("skip"); }
    void OnForward() override { calls.push_back("forward"); }
    void OnBackward() override { calls.push_back("backward"); }
    // The source type is dropped here: a loss of 120 reads "damage 120" whatever caused it.
    void OnDamage(BattleUtility::SOURCE_TYPE, int32_t value) override {
        calls.push_back("damage " + std::to_string(value));
    }
    void OnRecovery(BattleUtility::SOURCE_TYPE, int32_t value) override {
        calls.push_back("recovery " + std::to_string(value));
    }
    std::vector<std::string> calls;
};

class RecordingScreenEffect : public Component, public IBattleScreenEffectHandler {
public:
    SceneObject* parent() const override { return object(); }
    void SetAnimationSpeed(float s) override { speed = s; }
    void DestroyEffect() override { ++destroyed; }
    // The callback runs inside the call, so whatever waits for the text goes on without a frame
    // being stepped. An empty callback is skipped, since calling an empty std::function throws.
    void ShowScreenTextEffect(const std::string&, std::function<void()> callback) override {
        if (callback) callback();
    }
    void ShakeScreen(float, bool) override {}
    void ShakeScreen(float, int32_t, int32_t, float, bool) override {}
    float speed = 0;
    int destroyed = 0;
};

// The flag is read on every query, so a test may flip it in the middle of a battle.
class SwitchTutorial : public ITutorialState {
public:
    bool isTutorial() override { return running; }
    bool running = false;
};

// These instances outlive a single test, so without the reset values written by one test could be
// seen by the next.
inline void ResetBattleStores() {
    AppKvsOption::ResetInstance();
    AppKvsLocal::ResetInstance();
    AppKvsUser::ResetInstance();
    AppKvsBreak::ResetInstance();
    LocalSqlite::instance().ResetDB();
    UserSqlite::instance().ResetDB();
}

class BattleStoreFixture : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        // The reset must stay ahead of the two copies; after them it would act on the databases
        // just put in place.
        ResetBattleStores();
        const std::filesystem::path root = DEFINE_APP::FILE::TEMP_PATH();
        sqlite_test::CopyPreset("local.db", root / "db/local.db");
        sqlite_test::CopyPreset("user.db", root / "db/user.db");
        UseFixture("m_config");
        frameServices->tutorial = &tutorial;
        frameServices->audio = &audio;
        // Both sides share one factory, and it has to be registered before a deck is asked to
        // build its views.
        for (const char* path : {BattleDeck::PLAYER_VIEW_PATH, BattleDeck::ENEMY_VIEW_PATH})
            engine.templates().Register(path, [](SceneObject* parent) {
                SceneObject* o = SceneObject::CreateRect("UnitView", parent);
                o->AddComponent<CallView>();
                return o;
            });
        screen = SceneObject::CreateRect("Screen");
        player = SceneObject::CreateRect("PlayerDeck", screen)->AddComponent<BattleDeck>();
        player->parent = SceneObject::CreateRect("Party", screen);
        enemy = SceneObject::CreateRect("EnemyDeck", screen)->AddComponent<BattleDeck>();
        BattleDeck::ParentPatternInfo pattern;
        for (int i = 0; i < 5; ++i) pattern.parents.push_back(SceneObject::CreateRect("Pos", screen));
        // Five patterns with the same five places: whichever pattern the number of enemies
        // selects, up to five enemies each find a position.
        for (int k = 0; k < 5; ++k) enemy->parentPatterns.push_back(pattern);
        effect = SceneObject::CreateRect("Effects", screen)->AddComponent<RecordingScreenEffect>();
        context.playerDeck = player;
        context.enemyDeck = enemy;
    }
    void TearDown() override {
        ResetBattleStores();
        MstTableTest::TearDown();
    }
    // Null when the slot has no view or its view is not a CallView.
    CallView* View(BattleDeck* deck, int32_t slot) { return dynamic_cast<CallView*>(deck->GetDataView(slot)); }

    ScopedServices<FrameServices> frameServices;
    SwitchTutorial tutorial;
    std::vector<std::string> sounds;
    // Keeps the address of the list above and writes into it.
    RecordingAudio audio{&sounds};
    Engine engine;
    // Must be declared after the engine it is built on: members are made in this order and
    // destroyed in reverse.
    TweenManager tweens{engine};
    ObservableScheduler scheduler{engine};
    SceneObject* screen = nullptr;
    BattleDeck* player = nullptr;
    BattleDeck* enemy = nullptr;
    RecordingScreenEffect* effect = nullptr;
    BattleContext context;
};

}  // namespace battle_test
