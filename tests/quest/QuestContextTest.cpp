// The run model: the board from out-of-order master rows, the state guards,
// the route, zones, dealt waves and fog, speed and auto play, the reserved
// action, and the party with its tap, speed and voices.

#include <gtest/gtest.h>

#include "base/util/AppRandom.h"
#include "model/user/DeckSlotInfo.h"
#include "quest/run/QuestContext.h"
#include "quest/run/effects/QuestEffectTemplates.h"
#include "quest/run/effects/QuestPerformer.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using S = QuestContext::QUEST_STATE;
using M = DEFINE_APP::QUEST::MASS_TYPE;
using FOG = DEFINE_APP::QUEST::FOG_TYPE;

// Exercises the run model without a played quest: tests build a QuestContext for a quest id,
// initialize it with or without views, then set its state, wave and zone directly and read the
// answers. The board comes from the master tables when InitializeContext runs, so zone, wave and
// fog questions depend on that call. Later tests bind a performer and a party and follow speed
// changes, taps and voices into them, with a recording audio object in place of real sound.
class QuestContextTest : public QuestRunTest {
protected:
    // A run of quest 100 without views. The audio is set before InitializeContext, and the default
    // event id of -1 makes it a run outside any event.
    std::unique_ptr<QuestContext> NewRun(int32_t eventId = -1) {
        auto c = std::make_unique<QuestContext>(100, 1, nullptr, eventId);
        c->questSound.audio = &audio;
        c->InitializeContext(nullptr, nullptr, nullptr, nullptr);
        return c;
    }
};

TEST_F(QuestContextTest, TheBoardComesFromTheZonesInIndexOrderAndTheWavesInWaveOrder) {
    auto c = NewRun();
    ASSERT_EQ(c->zoneCount(), 2);
    EXPECT_EQ(c->mstQuestMapDataList[0]->zone_id, 10);
    // Waves per zone: zone index 0 has waves 0 to 3 and zone index 1 has waves 0 to 2. The fog and
    // zone-end checks further down rest on these lengths.
    EXPECT_EQ(c->waveLengthInZone, (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(c->massNumInWave, 5);
    // Rows are as wide as massNumInWave, here 5. This one has three masses of its own, and the
    // last two places read NONE.
    EXPECT_EQ(c->mstMapMassType[0][0],
              (std::vector<M>{M::TREASURE_BOX_WOOD, M::NO_INVASION, M::ENEMY_ENCOUNT, M::NONE, M::NONE}));
    EXPECT_EQ(c->mstMapMassType[0][1][1], M::RANDOM);
    EXPECT_EQ(c->GetMstMassType(0, 9, 0), M::NONE);  // outside the board
    EXPECT_EQ(c->selectPos, 1);
    EXPECT_EQ(c->prevSelectPos, 1);
    EXPECT_EQ(c->questState(), S::WAIT);
    EXPECT_EQ(c->questSound.acbFileNameList.back(), "bgm_general.acb");
}

TEST_F(QuestContextTest, AQuestWithoutZonesGivesAnEmptyBoard) {
    QuestContext c(404, 1, nullptr, -1);
    c.InitializeContext(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c.zoneCount(), 0);
    EXPECT_EQ(c.massNumInWave, 0);
    // With no zones the wave is 0 and so is the length, yet this must not count as the end of a
    // zone. ChangeZone(0) is refused too, since even index 0 doesn't exist.
    EXPECT_FALSE(c.isZoneEnd());
    EXPECT_EQ(c.GetFogType(0, 0), FOG::NONE);
    EXPECT_FALSE(c.ChangeZone(0));
    EXPECT_GE(TakeLines("has no zones"), 1);
}

TEST_F(QuestContextTest, StateGuards) {
    auto c = NewRun();
    // Tries all sixteen states, 0 to 15, as the starting point for three targets.
    for (int from = 0; from <= 15; ++from) {
        for (S to : {S::MASS_ACTION, S::ALIVE_CHECK, S::RETIRE}) {
            // Set again for every target, because an accepted change has already moved the state
            // on.
            c->SetQuestStateDirect(static_cast<S>(from));
            // MASS_ACTION is reached from SELECT_WAIT alone, ALIVE_CHECK from anything but
            // ENEMY_ENCOUNT, and RETIRE from everywhere. A refused change must leave the old state
            // in place.
            const bool expected = to == S::MASS_ACTION   ? from == static_cast<int>(S::SELECT_WAIT)
                                  : to == S::ALIVE_CHECK ? from != static_cast<int>(S::ENEMY_ENCOUNT)
                                                         : true;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(static_cast<int>(to)));
            EXPECT_EQ(c->ChangeState(to), expected);
            EXPECT_EQ(c->questState(), expected ? to : static_cast<S>(from));
        }
    }
    // Two taps in one frame: only the first mass is taken.
    c->SetQuestStateDirect(S::SELECT_WAIT);
    EXPECT_TRUE(c->ChangeState(S::MASS_ACTION));
    // The first call has already left SELECT_WAIT, so the same guard turns the second one away.
    EXPECT_FALSE(c->ChangeState(S::MASS_ACTION));
}

TEST_F(QuestContextTest, RouteZonesAndTheReservedAction) {
    auto c = NewRun();
    c->SetSelectPos(2);
    c->SetSelectPos(0);  // the same wave again: one entry, the second position
    // Log keys count from 1: zone index 0 and wave 0 become [1][1]. The positions themselves count
    // from 0, so the second call replaces 2 with 0, and prevSelectPos keeps the 2.
    EXPECT_EQ(c->selectPosLogs, (std::map<int32_t, std::map<int32_t, int32_t>>{{1, {{1, 0}}}}));
    EXPECT_EQ(c->prevSelectPos, 2);

    c->nowWave = 3;
    int runs = 0;
    c->ReserveProcess([&] { ++runs; });
    // Quest 100 has two zones, so index 2 is one too far. A refused change must keep the wave, the
    // zone and the reserved action together.
    EXPECT_FALSE(c->ChangeZone(2));  // past the last zone: nothing changes
    EXPECT_EQ(c->nowWave, 3);
    EXPECT_EQ(c->nowZoneIndex, 0);
    EXPECT_TRUE(c->reservedProcess);
    EXPECT_TRUE(c->ChangeZone(1));
    EXPECT_EQ(c->nowWave, 0);
    EXPECT_EQ(c->nowZoneIndex, 1);
    // A successful change drops the reserved action without running it. The final count of 1
    // confirms that: had it run, the count would be 2.
    EXPECT_FALSE(c->reservedProcess);
    c->SetSelectPos(1);
    EXPECT_EQ(c->selectPosLogs[2][1], 1);

    // One action per call; one reserved while it runs is lost.
    c->ReserveProcess([&] {
        ++runs;
        // Reserved from inside the running action, this must not survive it. The next call finds
        // nothing and returns false, and runs stays at 1 instead of reaching 101.
        c->ReserveProcess([&] { runs += 100; });
    });
    EXPECT_TRUE(c->ExecutionReservedProcess());
    EXPECT_FALSE(c->ExecutionReservedProcess());
    EXPECT_EQ(runs, 1);
}

TEST_F(QuestContextTest, DealtWavesAndFog) {
    auto c = NewRun();
    c->SetWaveData({{M::TRAP, M::NONE, nullptr}}, 0, 0);  // shorter than the board: the rest reads NONE
    // A zone of -1 means the current one, as does leaving the argument out.
    const auto* wave = c->GetMassInfoDataList(0, -1);
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->size(), 5u);
    EXPECT_EQ((*wave)[0].gimmickType, M::TRAP);
    EXPECT_EQ((*wave)[4].gimmickType, M::NONE);
    // Dealing a wave again replaces its masses: place 0 turns from TRAP into RECOVER.
    c->SetWaveData({{M::RECOVER, M::NONE, nullptr}, {M::BOSS_KEY, M::NONE, nullptr}}, 0, 0);
    EXPECT_EQ((*c->GetMassInfoDataList(0))[0].gimmickType, M::RECOVER);
    EXPECT_EQ(c->GetMassInfoDataList(1), nullptr);  // not dealt yet
    // Compares addresses, not contents: the pointer taken before the second deal must still be the
    // one returned for wave 0.
    EXPECT_EQ(c->GetMassInfoDataList(0, 1), wave);  // a zone not dealt reads as the current one

    // Clears earlier log lines so that the count of 2 belongs to the two refused calls below.
    ClearLines();
    c->SetWaveData({{M::TRAP, M::NONE, nullptr}}, 0, 4);  // zone 0 has waves 0 to 3
    c->SetWaveData({{M::TRAP, M::NONE, nullptr}}, 2, 0);  // there is no zone 2
    EXPECT_EQ(TakeLines("outside the board"), 2);
    // Refused waves must leave no trace: the map still holds zone 0 alone, with no empty entry for
    // zone 2.
    EXPECT_EQ(c->questMap.size(), 1u);

    const struct {
        int zone, wave;
        // The end fog belongs to the wave just past the last one: wave 4 in a zone of four, wave 3
        // in a zone of three. Wave 3 of zone 0 is still a played wave and has none, and a zone
        // that doesn't exist has none either.
        FOG fog;
    } fogs[] = {{0, 4, FOG::NORMAL_ZONE_END},
                {1, 3, FOG::DANGER_ZONE_END},
                {0, 3, FOG::NONE},
                {1, 0, FOG::NONE},
                {2, 0, FOG::NONE}};
    for (const auto& f : fogs) EXPECT_EQ(c->GetFogType(f.zone, f.wave), f.fog) << f.zone << "/" << f.wave;

    // The wave equals the zone's length here, which is what marks the end of the zone.
    c->nowWave = 4;
    EXPECT_TRUE(c->isZoneEnd());
    EXPECT_FALSE(c->isDangerBossEncount());  // a normal zone
    ASSERT_TRUE(c->ChangeZone(1));
    // ChangeZone has put the wave back to 0, so it is set to the end of this three-wave zone by
    // hand.
    c->nowWave = 3;
    EXPECT_TRUE(c->isDangerBossEncount());
}

TEST_F(QuestContextTest, SpeedAndAutoPlayComeFromTheOptionsAndAreStored) {
    EXPECT_EQ(NewRun()->speed(), 1.0f);  // nothing stored yet
    AppKvsOption::instance().setQuestSpeed(0.5f);
    EXPECT_EQ(NewRun()->speed(), 1.0f);  // never slower than normal
    auto c = NewRun();
    c->ChangeSpeed(3.0f);
    c->ChangeAutoPlay(true);
    // Drops the option object in memory, so the next run has to read the speed and auto play from
    // what was stored.
    AppKvsOption::ResetInstance();
    auto next = NewRun();
    EXPECT_EQ(next->speed(), 3.0f);
    EXPECT_TRUE(next->isAutoPlay);
}

TEST_F(QuestContextTest, TheBoundPerformerHoldsTheRunAndFollowsItsSpeed) {
    auto* performer = engine.templates().Instantiate<Performances::QuestPerformer>(QuestEffectTemplates::PERFORMER_PATH,
                                                                                   canvasObject);
    QuestContext c(100, 1, nullptr, 0);
    // Set before the performer is bound, so the binding itself has to pass on the 2. Waiting for
    // the next change would leave the performer behind.
    c.ChangeSpeed(2.0f);
    c.InitializeContext(nullptr, nullptr, nullptr, performer);
    EXPECT_EQ(performer->questContext, &c);
    EXPECT_EQ(performer->QuestSpeed.Value(), 2.0f);  // the current speed at once
    c.ChangeSpeed(3.0f);
    EXPECT_EQ(performer->QuestSpeed.Value(), 3.0f);
}

TEST_F(QuestContextTest, AMissingEventRowIsLoggedAndTheRunIsNoEventRun) {
    ClearLines();
    // Event 7 has a master row and event 8 has none. An event id alone is therefore not enough to
    // make an event run.
    EXPECT_TRUE(QuestContext(100, 1, nullptr, 7).isEvent());
    EXPECT_EQ(TakeLines("イベントマスタがありません"), 0);
    QuestContext c(100, 1, nullptr, 8);
    EXPECT_FALSE(c.isEvent());
    EXPECT_EQ(TakeLines("イベントマスタがありません"), 1);
}

TEST_F(QuestContextTest, ThePartyAnswersTapsFollowsTheSpeedAndSpeaks) {
    GivePlayerDeck();
    BattleDeck* deck = MakeParty();
    QuestContext c(100, 1, nullptr, 7);
    c.questSound.audio = &audio;
    std::vector<std::shared_ptr<ModalDisplayOption>> shown;
    c.showModal = [&](std::shared_ptr<ModalDisplayOption> o) { shown.push_back(o); };
    c.ChangeSpeed(2.0f);
    c.InitializeContext(deck, nullptr, nullptr, nullptr);
    ASSERT_EQ(c.battleDeck.Get(), deck);
    EXPECT_EQ(deck->slotIds().size(), 6u);  // five team slots and the supporter's
    EXPECT_EQ(deck->animationSpeed(), 2.0f);
    c.ChangeSpeed(3.0f);
    EXPECT_EQ(deck->animationSpeed(), 3.0f);

    // A tap only reserves the modal; it opens when the board runs the action.
    BattleDeckSlotDataViewBase* view = deck->GetDataView(1);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->onTap());
    // onTap() returns the stored handler, and the second pair of brackets calls it with the slot's
    // own data, as a tap would.
    view->onTap()(view->deckSlotInfo());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(c.ExecutionReservedProcess());
    ASSERT_EQ(shown.size(), 1u);
    auto option = std::dynamic_pointer_cast<CharaPowerDetailModalDisplayOption>(shown[0]);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->firstView, CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO);
    ASSERT_NE(option->deckSlotInfo, nullptr);
    EXPECT_EQ(option->deckSlotInfo->charaId(), 10);
    EXPECT_TRUE(option->enableEventEffectBadge);
    EXPECT_EQ(option->eventId, 7);

    // The two characters' lines and cue sheets, then the music's.
    EXPECT_EQ(c.questSound.acbFileNameList,
              (std::vector<std::string>{"chara_10.acb", "chara_20.acb", "bgm_general.acb"}));
    EXPECT_EQ(c.questSound.availableVoice.size(), 2u);
    c.questSound.PlayVoice("start", UserDataPack::instance().chara().at(10));
    // The nocta card's character says "・・・" and plays nothing, whatever lines it has.
    VoiceRecordPtr silent = c.questSound.GetVoiceData("start", UserDataPack::instance().chara().at(20));
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->voice_words, "・・・");
    EXPECT_TRUE(silent->cue_name.empty());
    bool ended = false;
    c.questSound.PlayVoice("start", UserDataPack::instance().chara().at(20), [&] { ended = true; });
    // The end callback has to run even for a silent line, before PlayVoice returns. A caller
    // waiting for it would otherwise hang.
    EXPECT_TRUE(ended);
    c.questSound.PlayVoice("start", 20);  // by id the line is found and played
    c.questSound.PlayVoice("no_such_action", 10, [&] { ended = false; });
    // An action without a line also calls back, which is what sets ended to false again.
    EXPECT_FALSE(ended);
    // Two calls from four requests: the silent line and the unknown action play nothing. Asking
    // for character 20 by id skips the silence, so start_20 is there.
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"voice start_10 2", "voice start_20 2"}));

    // A random living member speaks; the nocta member's turns stay silent.
    audio.calls.clear();
    // A fixed seed repeats the same picks on every run. Among 20 picks both members must turn up,
    // so the number of sounds lies strictly between 0 and 20, and character 10 makes all of them.
    AppRandom::InitState(7);
    for (int i = 0; i < 20; ++i) c.questSound.PlayVoiceByAlive("normal_mass");
    EXPECT_GT(audio.calls.size(), 0u);
    EXPECT_LT(audio.calls.size(), 20u);
    for (const std::string& call : audio.calls) EXPECT_EQ(call, "voice normal_mass_10 2");
}

TEST_F(QuestContextTest, MusicByPhase) {
    QuestContext c(100, 1, nullptr, -1);
    c.questSound.audio = &audio;
    c.questSound.PlayBGM(QuestSound::BGM_PLAY_TYPE::QUEST);  // before Init: nothing
    EXPECT_TRUE(audio.calls.empty());
    c.InitializeContext(nullptr, nullptr, nullptr, nullptr);
    using B = QuestSound::BGM_PLAY_TYPE;
    c.questSound.PlayBGM(B::QUEST);
    c.questSound.PlayBGM(B::BATTLE);
    // Quest music follows the zone, so the same QUEST request plays bgm_zone_a before this change
    // and bgm_zone_b after it.
    ASSERT_TRUE(c.ChangeZone(1));
    c.questSound.PlayBGM(B::QUEST);
    c.questSound.PlayBGM(B::NORMAL_BOSS_BATTLE);
    c.questSound.PlayBGM(B::DANGER_BOSS_BATTLE);
    c.questSound.PlayBGM(B::RESULT);
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"bgm bgm_zone_a 0", "bgm bgm_battle_a 0", "bgm bgm_zone_b 0",
                                        "bgm bgm_boss_n 0", "bgm bgm_boss_d 0", "bgm bgm_general_0031 0"}));
    try {
        c.questSound.PlayBGM(static_cast<B>(5));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
    // A party without members (none here) says nothing.
    c.questSound.PlayVoiceByAlive("start");
    // Still the six calls listed above: neither the unknown type nor the speech without a party
    // reached the audio.
    EXPECT_EQ(audio.calls.size(), 6u);
}

}  // namespace
}  // namespace quest_test
