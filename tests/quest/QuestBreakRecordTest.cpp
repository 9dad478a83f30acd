// The suspend record: what a write holds, a round trip into a fresh model
// with its views, the defaults of missing keys, and records that must not
// be restored.

#include <gtest/gtest.h>

#include "data/kvs/AppKvsBreak.h"
#include "data/tree/AppJson.h"
#include "frame/core/ITutorial.h"
#include "quest/run/QuestTreasure.h"
#include "tests/quest/QuestRunFakes.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using S = QuestContext::QUEST_STATE;
using DEFINE_APP::QUEST::STATUS_EFFECT;
using DEFINE_APP::QUEST::TREASURE_BOX_TYPE;
using GBT = DEFINE_APP::COMMON::GAME_BREAK_TYPE;

// Checks how a quest run is suspended to a stored record and rebuilt from it. A run is set up
// through its model and views, CreateQuestBreakData writes the record, and StoredRecord reads it
// back from the key-value store under the "quest_main" key. RestoreQuestContext then fills a
// default-built model from such a record. The remaining tests feed it hand-written JSON, first
// with keys left out, then with values that must be refused. The last one checks that a running
// tutorial keeps the store empty.
AppDataPtr StoredRecord() { return AppKvsBreak::instance().GetGameTemporaryBreakData(GBT::QUEST, "quest_main"); }

class QuestBreakRecordTest : public QuestRunTest {
protected:
    QuestTreasureCounter* MakeCounter() {
        return engine.templates().Instantiate<QuestTreasureCounter>(QuestTreasureCounter::TEMPLATE, canvasObject);
    }
    // A record of a run in zone 2 after a few steps.
    std::string RecordText(const std::string& questData, const std::string& rest = "") const {
        // The rest argument lands after deck_data and before the closing brace, so it has to start
        // with a comma. The fixed select_log reads as zone 2, wave 1, position 3, both keys
        // counted from 1, while now_zone_index and now_wave in the quest data count from 0.
        return R"({"quest_data":)" + questData + R"(,"select_log":{"2":{"1":3}},"status_effect_data":[],)" +
               R"("treasure_data":[],"deck_data":{})" + rest + "}";
    }
};

TEST_F(QuestBreakRecordTest, ARunRoundTripsThroughTheRecordWithItsViews) {
    GivePlayerDeck();
    auto run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
    run->questSound.audio = &audio;
    BattleDeck* party = MakeParty();
    QuestTreasureCounter* counter = MakeCounter();
    QuestStatusEffectController* effects = MakeEffects();
    run->InitializeContext(party, counter, effects, nullptr);
    run->ChangeZone(1);
    // The order matters here: ChangeZone puts the wave back to 0, so the wave is set after it, and
    // SetSelectPos files the position under the current zone and wave, so it comes last. Zone
    // index 1 and wave 2 with position 4 give the log entry {"2":{"3":"4"}}.
    run->nowWave = 2;
    run->SetSelectPos(4);
    run->haveBossKey = true;
    run->continueCount = 1;
    // Sets the state without the guards of ChangeState, so the run needn't be played up to this
    // point. It is written as "8".
    run->SetQuestStateDirect(S::PROGRESS_CHECK);
    counter->AddTreasure(TREASURE_BOX_TYPE::BOX_WOOD, 1, 2);
    counter->AddTreasure(TREASURE_BOX_TYPE::BOX_GOLD, 1, 1);
    effects->AddStatusEffect(STATUS_EFFECT::BARRIER, 3);
    // The lowered hit points must come back through deck_data, so the restored party's first slot
    // has to read 40 as well.
    party->GetSlotInfo(party->slotIds().front())->SetCurrentHp(40);
    run->CreateQuestBreakData();

    AppDataPtr record = StoredRecord();
    ASSERT_NE(record, nullptr);
    // The store keeps scalars in their text form; the reader parses them.
    const std::string text = AppJson::Serialize(*record);
    // The text is searched for, not compared whole: it ends after the first deck slot, so later
    // slots aren't pinned. Key order matters, as do the forms "True" and "False" for flags and the
    // enum names for effect and treasure types.
    EXPECT_NE(text.find(R"({"quest_data":{"quest_id":"100","quest_state":"8","have_boss_key":"True","now_wave":"2",)"
                        R"("now_zone_index":"1","continue_count":"1","select_pos":"4","prev_select_pos":"1",)"
                        R"("is_boss_battle":"False","event_id":"-1"},"select_log":{"2":{"3":"4"}},)"
                        R"("status_effect_data":[{"effect_type":"BARRIER","remaining_turn":"3"}],)"
                        R"("treasure_data":[{"treasure_type":"BOX_WOOD","count":"2"},)"
                        R"({"treasure_type":"BOX_GOLD","count":"1"}],)"
                        R"("deck_data":{"deck_no":"1","deck_slot":[{"slot_index":"1","slot_hp":"40"},)"),
              std::string::npos)
        << text;

    auto back = std::make_shared<QuestContext>();
    back->questSound.audio = &audio;
    BattleDeck* party2 = MakeParty();
    QuestTreasureCounter* counter2 = MakeCounter();
    QuestStatusEffectController* effects2 = MakeEffects();
    RecordingPerformer performer;
    // Restoring gets views made for this model, so the counts, the effect and the hit points
    // checked below have to be put into them from the record.
    ASSERT_TRUE(back->RestoreQuestContext(record, party2, counter2, effects2, &performer));
    EXPECT_TRUE(back->isRestored);
    EXPECT_EQ(back->questId, 100);
    EXPECT_EQ(back->questState(), S::PROGRESS_CHECK);
    EXPECT_EQ(back->nowZoneIndex, 1);
    EXPECT_EQ(back->nowWave, 2);
    EXPECT_EQ(back->selectPos, 4);
    EXPECT_EQ(back->prevSelectPos, 1);
    EXPECT_TRUE(back->haveBossKey);
    EXPECT_EQ(back->continueCount, 1);
    EXPECT_EQ(back->selectPosLogs, run->selectPosLogs);
    EXPECT_EQ(counter2->GetTreasureCount(TREASURE_BOX_TYPE::BOX_WOOD), 2);
    // The record has no entry for the silver box, and a type without an entry counts as 0.
    EXPECT_EQ(counter2->GetTreasureCount(TREASURE_BOX_TYPE::BOX_SILVER), 0);
    EXPECT_EQ(counter2->GetTreasureCount(TREASURE_BOX_TYPE::BOX_GOLD), 1);
    EXPECT_TRUE(effects2->IsEnable(STATUS_EFFECT::BARRIER));
    EXPECT_EQ(party2->GetSlotInfo(party2->slotIds().front())->currentHp(), 40);
    // The quest data holds the quest's id but no board, so the two zones have to be built again
    // during the restore.
    EXPECT_EQ(back->zoneCount(), 2);
    EXPECT_EQ(back->questPerformer.Get(), &performer);
}

TEST_F(QuestBreakRecordTest, MissingKeysTakeTheirDefaults) {
    auto run = std::make_shared<QuestContext>();
    // Views may be null: the restore still succeeds and battleDeck stays null. Numbers and flags
    // are plain JSON values here, while a written record holds them as text, so the reader has to
    // take both forms.
    ASSERT_TRUE(run->RestoreQuestContext(
        user_test::Json(RecordText(R"({"quest_id":100,"quest_state":3,"have_boss_key":false,"now_wave":1})")), nullptr,
        nullptr, nullptr, nullptr));
    EXPECT_EQ(run->nowZoneIndex, 0);
    EXPECT_EQ(run->selectPos, 1);  // the quest's start_mass
    EXPECT_EQ(run->prevSelectPos, 1);
    // An event id of -1 stands for a run outside any event, which is why isEvent is false below.
    EXPECT_EQ(run->eventId, -1);
    EXPECT_FALSE(run->isEvent());
    EXPECT_FALSE(run->isBossBattle);
    EXPECT_EQ(run->battleDeck.Get(), nullptr);
}

TEST_F(QuestBreakRecordTest, AnUnsoundRecordRestoresNothing) {
    // Shared start of the quest data, without braces, state or wave, so that a case can add its
    // own. It puts the run in zone index 1, which has three waves of five masses: wave 4 lies past
    // the zone, and position 5 lies past the row, whose positions run from 0 to 4.
    const std::string good = R"("quest_id":100,"have_boss_key":false,"now_zone_index":1)";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"no deck section", R"({"quest_data":{"quest_id":100,"quest_state":3,"now_wave":1},"select_log":{},)"
                            R"("status_effect_data":[],"treasure_data":[]})"},
        {"quest data no map", RecordText("[1,2]")},
        {"unknown quest", RecordText(R"({"quest_id":555,"quest_state":3,"now_wave":1})")},
        {"state 16", RecordText("{" + good + R"(,"quest_state":16,"now_wave":1})")},
        {"state no number", RecordText("{" + good + R"(,"quest_state":"x","now_wave":1})")},
        {"wave past the zone", RecordText("{" + good + R"(,"quest_state":3,"now_wave":4})")},
        {"zone past the board", RecordText(R"({"quest_id":100,"quest_state":3,"now_wave":0,"now_zone_index":2})")},
        {"position past the row", RecordText("{" + good + R"(,"quest_state":3,"now_wave":1,"select_pos":5})")},
        {"route past the board", R"({"quest_data":{)" + good +
                                     R"(,"quest_state":3,"now_wave":1},"select_log":{"2":{"9":1}},)"
                                     R"("status_effect_data":[],"treasure_data":[],"deck_data":{}})"},
        {"turns 100", R"({"quest_data":{)" + good +
                          R"(,"quest_state":3,"now_wave":1},"select_log":{},)"
                          R"("status_effect_data":[{"effect_type":"BARRIER","remaining_turn":100}],)"
                          R"("treasure_data":[],"deck_data":{}})"},
        {"negative hit points",
         RecordText("{" + good + R"(,"quest_state":3,"now_wave":1})",
                    R"(,"deck_data":{"deck_no":1,"deck_slot":[{"slot_index":"1","slot_hp":-5}]})")},
    };
    for (const Case& k : cases) {
        // A new model for every case, so that nothing left by an earlier record can hide a partial
        // restore.
        auto run = std::make_shared<QuestContext>();
        AppDataPtr record = user_test::Json(k.text);
        EXPECT_FALSE(run->RestoreQuestContext(record, nullptr, nullptr, nullptr, nullptr)) << k.what;
        // Refusal must leave the model as it was built: the id is still -1 and isRestored is
        // false, even where the record names quest 100 and fails on a later field such as the
        // effect's turns.
        EXPECT_EQ(run->questId, -1) << k.what;
        EXPECT_FALSE(run->isRestored) << k.what;
    }
}

// Stands in for the tutorial state and reports a tutorial in progress for as long as it is
// installed.
class TutorialOn : public ITutorialState {
public:
    bool isTutorial() override { return true; }
};

TEST_F(QuestBreakRecordTest, NothingIsWrittenDuringTheTutorial) {
    TutorialOn tutorial;
    // Installed before the run is built, so the run sees the tutorial from its start. The pointer
    // refers to a local object, valid until the test returns.
    frameServices->tutorial = &tutorial;
    auto run = std::make_shared<QuestContext>(100, 1, nullptr, -1);
    run->InitializeContext(nullptr, nullptr, nullptr, nullptr);
    run->CreateQuestBreakData();
    // A null record means that nothing was stored under the key, not that an empty record was
    // written.
    EXPECT_EQ(StoredRecord(), nullptr);
}

}  // namespace
}  // namespace quest_test
