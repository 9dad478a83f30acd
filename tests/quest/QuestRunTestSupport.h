/*
 * Builds the surroundings a quest run needs and tears them down after each test. SetUp clears
 * stores and user data, lays out the canvas, registers templates and writes the master tables; the
 * player's deck, the party and the effect area come only when a test calls GivePlayerDeck,
 * MakeParty or MakeEffects. Time stands still until Run steps the engine. Sounds end up as text
 * lines in one recorder, which the effect area shares with the test.
 */
#pragma once
// A quest run's world for tests: small master tables (a quest of two zones
// whose rows come out of order, a danger zone, a treasure, two cards of
// which one is a nocta card), a player with a deck of two characters, an
// engine with tweens and a 1200 x 750 canvas, the quest templates, a sound
// recorder and a voice source with one "quest" line per action.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/sim/BattleDeck.h"
#include "battle/view/BattleDeckSlotDataViewBase.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "frame/core/FrameServices.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/DefineAppAccess.h"
#include "quest/run/QuestAudio.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestRunTemplates.h"
#include "quest/run/QuestStatusEffect.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "tests/data/sqlite/SqliteTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/model/user/UserTestSupport.h"

namespace quest_test {

// Writes each sound as "<kind> <cue> <level>", the cache level as its number. All three kinds
// share one list, so the order between music, effects and voices can be checked too.
class RecordingQuestAudio : public IQuestAudio {
public:
    void PlayBgm(const std::string& cue, Cache::CACHE_TYPE level) override {
        calls.push_back("bgm " + cue + " " + std::to_string(static_cast<int>(level)));
    }
    void PlaySe(const std::string& cue, Cache::CACHE_TYPE level) override {
        calls.push_back("se " + cue + " " + std::to_string(static_cast<int>(level)));
    }
    void PlayVoice(const std::string& cue, std::function<void()> onEnd, Cache::CACHE_TYPE level) override {
        calls.push_back("voice " + cue + " " + std::to_string(static_cast<int>(level)));
        // The voice ends at once, inside PlayVoice, so code waiting for it goes on without any
        // frames. Its line is already in the list by then, and whatever onEnd plays is listed
        // after it.
        if (onEnd) onEnd();
    }
    std::vector<std::string> calls;
};

// One "quest" line per (character, action); the cue is "<action>_<chara>".
class FakeVoices : public IVoiceSource {
public:
    std::vector<VoiceRecordPtr> CharaVoices(int32_t charaId) override {
        std::vector<VoiceRecordPtr> rows;
        // Character 10 gets four rows; the first has the id "start10", the cue "start_10" and the
        // file "chara_10.acb".
        for (const char* action : {"start", "normal_mass", "damage_mass_small", "damage_mass_large"}) {
            auto v = std::make_shared<VoiceRecord>();
            v->chara_id = charaId;
            v->chara_voice_id = std::string(action) + std::to_string(charaId);
            v->play_type = "quest";
            // The rows are built by hand, so the plain text and the split list are both filled
            // here and must agree; the same goes for the action below.
            v->playTypes = {"quest"};
            v->action_type = action;
            v->actionTypes = {action};
            v->voice_words = "line";
            v->file_name = "chara_" + std::to_string(charaId) + ".acb";
            v->cue_name = std::string(action) + "_" + std::to_string(charaId);
            rows.push_back(v);
        }
        return rows;
    }
    // No card, no trust rank and no evolve count are known, and a birthday of month 0, day 0
    // matches no calendar date.
    std::optional<Card> FindCard(int32_t) override { return std::nullopt; }
    std::optional<int32_t> TrustRank(int32_t) override { return std::nullopt; }
    std::optional<int32_t> CardEvolveCount(int32_t) override { return std::nullopt; }
    int32_t birthdayMonth() override { return 0; }
    int32_t birthdayDay() override { return 0; }
};

// A unit view that ignores display changes. The template registered in SetUp puts it on a bare
// rect, so a party can be built without the real view's child objects.
class PlainUnitView : public BattleDeckSlotDataViewBase {
public:
    void OnSetDisplay(bool) override {}
};

class QuestRunTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        // A unit view's picture request reads the server settings, which
        // install the product's resource switches once per process; install
        // them first so that the plain test tables below stay readable.
        DEFINE_APP::ACCESS::InstallResourceSwitches();
        MstTableTest::SetUp();
        // The stores are emptied first, then the preset databases are copied under the temp path,
        // so a test does not start from what the one before it wrote.
        kvs_test::ResetStores();
        sqlite_test::CopyPreset("local.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/local.db");
        sqlite_test::CopyPreset("user.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/user.db");
        UserDataPack::Reset();
        UIScreen::SetSize(1200, 750);
        // MakeParty and MakeEffects hang their objects below this one, so both may only be called
        // after SetUp has got this far.
        canvasObject = SceneObject::CreateRect("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        QuestRunTemplates::Register();
        engine.templates().Register(BattleDeck::PLAYER_VIEW_PATH, [](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect("UnitView", parent);
            o->AddComponent<PlainUnitView>();
            return o;
        });
        WriteTable("m_quest", R"({"list":[
            {"quest_id":100,"name":"q","start_mass":1,"boss_battle_bgm_state1":"bgm_boss_n","boss_battle_bgm_state2":"bgm_boss_d"}]})");
        // The second zone's row stands first. Code that took the rows as they come, without
        // sorting by zone_index, would start in zone 20 instead of zone 10.
        WriteTable("m_quest_map", R"({"list":[
            {"id":2,"quest_id":100,"zone_index":2,"zone_type":2,"zone_id":20,"zone_bgm":"bgm_zone_b","battle_bgm":"bgm_battle_b"},
            {"id":1,"quest_id":100,"zone_index":1,"zone_type":1,"zone_id":10,"zone_bgm":"bgm_zone_a","battle_bgm":"bgm_battle_a"}]})");
        // Zone 10's waves come as 3, 1, 2, 4 and must be sorted by wave. It has four waves and
        // zone 20 three, so a mix-up of the two zones shows in the count.
        WriteTable("m_quest_zone", R"({"list":[
            {"id":3,"zone_id":10,"wave":3,"wave_data":"0,0,0,0,0"},
            {"id":1,"zone_id":10,"wave":1,"wave_data":"11,1,30,0,0"},
            {"id":2,"zone_id":10,"wave":2,"wave_data":"0,91,0,0,0"},
            {"id":4,"zone_id":10,"wave":4,"wave_data":"0,0,0,0,0"},
            {"id":5,"zone_id":20,"wave":1,"wave_data":"0,0,0,0,0"},
            {"id":6,"zone_id":20,"wave":2,"wave_data":"0,0,0,0,0"},
            {"id":7,"zone_id":20,"wave":3,"wave_data":"0,0,0,0,0"}]})");
        WriteTable("m_quest_treasure", R"({"list":[
            {"treasure_id":5,"name":"銀の髪飾り","description":"d","image_path":"quest/treasure_5.png"}]})");
        WriteTable("m_event", R"({"list":[{"event_id":7,"event_type":1,"name":"e"}]})");
        // The nocta flag sits on the series, not on the card: card 2 points to series 2, which has
        // is_nocta true, while card 1 points to series 1, which has it false.
        WriteTable("m_card_series", R"({"list":[{"card_series_id":1,"name":"a","is_nocta":false},
            {"card_series_id":2,"name":"b","is_nocta":true}]})");
        WriteTable(
            "m_chara",
            R"({"list":[{"chara_id":10,"chara_sei":"a","chara_mei":"b"},{"chara_id":20,"chara_sei":"c","chara_mei":"d"}]})");
        // Least and greatest hp are both 100, the same figure the player's cards carry in
        // GivePlayerDeck.
        WriteTable("m_card", R"({"list":[{"card_id":1,"chara_id":10,"card_series_id":1,"min_hp":100,"max_hp":100},
            {"card_id":2,"chara_id":20,"card_series_id":2,"min_hp":100,"max_hp":100}]})");
        // Only the address is handed over; the fixture keeps the object.
        frameServices->voiceSource = &voices;
    }
    void TearDown() override {
        // User data and stores outlive a single fixture, so they are cleared here as well as in
        // SetUp, before the base class takes its tables down.
        UserDataPack::Reset();
        kvs_test::ResetStores();
        MstTableTest::TearDown();
    }

    // Deck 1 holds characters 10 (card 1) and 20 (the nocta card 2).
    void GivePlayerDeck() {
        // The call needs this list, but nothing here reads it afterwards. SetUp leaves the user
        // data empty, so a test that skips this method runs with a player who has no deck.
        std::vector<std::string> need;
        UserDataPack::instance().ApplyCommon(user_test::Json(R"({"user_table_data":{
            "user_chara":[{"chara_id":10,"image_card_id":1},{"chara_id":20,"image_card_id":2}],
            "user_card":[{"card_id":1,"chara_id":10,"lv":1,"hp":100},{"card_id":2,"chara_id":20,"lv":1,"hp":100}],
            "user_deck":[{"deck_no":1,"name":"A","slot1_chara_id":10,"slot1_main_card_id":1,
                          "slot2_chara_id":20,"slot2_main_card_id":2}]}})"),
                                             {}, need);
    }
    // Gives back an empty BattleDeck whose units go below a "Units" object of its own. The deck is
    // not filled here, not even after GivePlayerDeck.
    BattleDeck* MakeParty() {
        SceneObject* o = SceneObject::CreateRect("Party", canvasObject);
        auto* deck = o->AddComponent<BattleDeck>();
        deck->parent = SceneObject::CreateRect("Units", o);
        return deck;
    }
    // The board's status-effect area, playing into the recorder.
    QuestStatusEffectController* MakeEffects() {
        // The template must be registered already, which SetUp does. The recorder is a member of
        // the fixture, so the controller must not play anything after the fixture is gone.
        auto* effects = engine.templates().Instantiate<QuestStatusEffectController>(
            "Prefabs/Parts/Quest/QuestStatusEffectController", canvasObject);
        effects->audio = &audio;
        return effects;
    }
    // Steps whole frames of 1/60 s, and the added half rounds to the nearest count: 0.25 s gives
    // 15 frames, 0.01 s gives 1 and 0.005 s gives none. Without it, a product just below a whole
    // number would lose a frame.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60); }

    ScopedServices<FrameServices> frameServices;
    Engine engine;
    // Built from engine, so it has to be declared after it; members are destroyed in reverse,
    // which ends the tweens before the engine.
    TweenManager tweens{engine};
    SceneObject* canvasObject = nullptr;
    FakeVoices voices;
    RecordingQuestAudio audio;
};

}  // namespace quest_test
