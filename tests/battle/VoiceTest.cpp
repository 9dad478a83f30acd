// Battle voices: which line a moment picks, the thinning of attack voices,
// hurt lines chosen before the hit, and silence where nobody should speak.

#include <gtest/gtest.h>

#include "battle/replay/BattleCharaVoiceManager.h"
#include "battle/replay/BattleCommandRunner.h"
#include "battle/sim/BattleDeck.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "frame/core/FrameServices.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"

namespace battle_test {
namespace {

using ACTION = AppVoiceManager::BATTLE::ACTION_TYPE;

// One voice per battle action for each character, with the cue named after
// character and action so a test reads who said what.
class FakeVoices : public IVoiceSource {
public:
    // Rows are built afresh on each call for whatever id is asked. Character 1001 gets eight
    // battle rows, such as the cue "1001:attack", plus one home row that the manager has to leave
    // out.
    std::vector<VoiceRecordPtr> CharaVoices(int32_t charaId) override {
        std::vector<VoiceRecordPtr> rows;
        for (const char* action :
             {ACTION::ATTACK, ACTION::SUPPORT_SKILL, ACTION::BATTLE_SKILL_ATTACK, ACTION::DAMAGE_SMALL,
              ACTION::DAMAGE_LARGE, ACTION::DEPTH, ACTION::GAME_OVER, ACTION::LOSE_NORMAL}) {
            auto v = std::make_shared<VoiceRecord>();
            v->chara_id = charaId;
            v->chara_voice_id = std::to_string(charaId) + action;
            v->play_type = "battle&home";
            // The joined text and the split list are both filled by hand, because nothing in this
            // fake derives one from the other.
            v->playTypes = {"battle", "home"};
            v->action_type = action;
            v->actionTypes = {action};
            // All eight battle rows of a character name the same sheet, so a list of sheets
            // without repeats has to drop duplicates even for a single slot.
            v->file_name = "chara_" + std::to_string(charaId) + ".acb";
            v->cue_name = std::to_string(charaId) + ":" + action;
            rows.push_back(v);
        }
        // A decoy with its own sheet and action: if it slipped through, "home_only.acb" would
        // appear in the file list and "tap" in the voice dictionary.
        auto home = std::make_shared<VoiceRecord>();
        home->chara_id = charaId;
        home->playTypes = {"home"};
        home->action_type = "tap";
        home->actionTypes = {"tap"};
        home->file_name = "home_only.acb";
        home->cue_name = "home";
        rows.push_back(home);
        return rows;
    }
    // The remaining lookups hold no data, and month 0 with day 0 is no calendar date, so no test
    // here gets card, trust or birthday facts from this source.
    std::optional<Card> FindCard(int32_t) override { return std::nullopt; }
    std::optional<int32_t> TrustRank(int32_t) override { return std::nullopt; }
    std::optional<int32_t> CardEvolveCount(int32_t) override { return std::nullopt; }
    int32_t birthdayMonth() override { return 0; }
    int32_t birthdayDay() override { return 0; }
};

class VoiceAudio : public RecordingAudio {
public:
    // The vector is shared with the base and not owned, so it must outlive this object. Voice cues
    // land in it unprefixed and in playing order.
    explicit VoiceAudio(std::vector<std::string>* log) : RecordingAudio(log), log_(log) {}
    void PlayVoice(const std::string& cue) override { log_->push_back(cue); }

private:
    std::vector<std::string>* log_;
};

// A team slot whose maximum hp is a round number.
class HundredHpSlot : public DeckSlotInfo {
public:
    using DeckSlotInfo::DeckSlotInfo;
    // With a base of 100, current hp reads directly as a percentage, which keeps the threshold
    // cases easy to follow.
    int32_t baseHp() const override { return 100; }
};

class BattleVoiceTest : public mst_test::MstTableTest {
protected:
    // The fakes are installed before any test calls Team, since frameServices is the only way the
    // manager can reach them.
    void SetUp() override {
        MstTableTest::SetUp();
        UseFixtures({"m_card", "m_card_skill", "m_chara", "m_card_exp", "m_card_series", "m_chara_trust_rank"});
        frameServices->voiceSource = &voices;
        frameServices->audio = &audio;
        deck = SceneObject::CreateRect("Party")->AddComponent<BattleDeck>();
    }
    void TearDown() override {
        // The user data pack is a singleton that outlives the test, so records written by one test
        // are cleared here before they can change who speaks in the next.
        UserDataPack::instance().SetUserCharaData(MiniJsonData::Deserialize("[]"), true);
        MstTableTest::TearDown();
    }
    // Units 1..n of characters 1001.., 100 hp each at the given current hp;
    // an id of 0 leaves the slot empty.
    void Team(const std::vector<std::pair<int32_t, int32_t>>& charaAndHp) {
        // Slots are numbered from 1 in list order. A further call runs Init and Initialize again
        // on the same deck and manager, which is how the hurt cases get fresh hp.
        BattleSlotInfoDic units;
        int32_t slot = 1;
        for (const auto& [charaId, hp] : charaAndHp) {
            // For id 0 both pointers stay null, but the slot record and its unit are still made.
            // The empty entry therefore takes a number: in {1001, 0, 1001, 1002} the last
            // character stands in slot 4.
            std::shared_ptr<UserCharaData> chara;
            std::shared_ptr<UserCardData> card;
            if (charaId != 0) {
                chara = std::make_shared<UserCharaData>(charaId, 10011001, 1, 0, 0, 0, 0, 0, 0, "");
                card = std::make_shared<UserCardData>(10011001, 1, 0, 0, 0, 0, std::nullopt);
            }
            std::shared_ptr<DeckSlotInfo> record =
                std::make_shared<HundredHpSlot>(1, slot, chara, card, nullptr, false);
            auto unit = std::make_shared<BattleDeckSlotInfo>(record);
            unit->SetCurrentHp(hp);
            units[slot++] = unit;
        }
        // The deck must hold its units before Initialize, which takes the list of sheets from
        // them.
        deck->Init(DEFINE_APP::BATTLE_DECK_TYPE::PLAYER, units);
        files = manager.Initialize(deck);
    }
    // Deck 2 acts and deck 1, the player's, is the target; the execute info takes target deck,
    // slot and damage in that order.
    static BattleCommandActionData EnemyAttack(int32_t slot, int32_t damage) {
        BattleCommandActionData a;
        a.deck_id = 2;
        a.actionType = BattleUtility::ACTION_TYPE::ATTACK;
        a.attackExecuteInfo = BattleUtility::ActionExecuteInfo(1, slot, damage);
        return a;
    }
    // The outer list holds groups and each group holds hits, so one unit may be struck in several
    // groups of the same skill.
    static BattleCommandActionData EnemySkill(std::vector<std::vector<BattleUtility::ActionExecuteInfo>> groups) {
        BattleCommandActionData a;
        a.deck_id = 2;
        a.actionType = BattleUtility::ACTION_TYPE::ACTIVE_SKILL;
        a.skillExecuteInfos = std::move(groups);
        return a;
    }
    // Turns the optional into one comparable string, such as "1 damage_large". The "(silent)"
    // suffix marks a chosen speaker without a voice row, so that case cannot pass for a spoken
    // line.
    std::string Said(const std::optional<BattleCharaVoiceManager::PlayData>& d) {
        if (!d) return "none";
        return std::to_string(d->slotId) + " " + d->actionType + (d->mstCharaVoice ? "" : " (silent)");
    }

    Engine engine;
    ScopedServices<FrameServices> frameServices;
    FakeVoices voices;
    std::vector<std::string> log;
    // Takes the address of log, which is declared above it so that it is built earlier and
    // destroyed later.
    VoiceAudio audio{&log};
    BattleDeck* deck = nullptr;
    BattleCharaVoiceManager manager;
    std::vector<std::string> files;
};

TEST_F(BattleVoiceTest, InitializeListsTheBattleSheetsOfSetSlotsOnce) {
    // Character 1001 fills two slots and slot 2 is empty, so four slots yield two sheets and two
    // dictionary keys.
    Team({{1001, 100}, {0, 0}, {1001, 100}, {1002, 100}});
    EXPECT_EQ(files, (std::vector<std::string>{"chara_1001.acb", "chara_1002.acb"}));
    EXPECT_EQ(manager.voiceDic().size(), 2u);
    EXPECT_EQ(manager.voiceDic().at(1001).count("tap"), 0u);
    EXPECT_EQ(manager.playProbability(), 100);
    EXPECT_TRUE(manager.IsPlay(1));
    EXPECT_FALSE(manager.IsPlay(2));
}

TEST_F(BattleVoiceTest, AttackVoicesAreThinnedAndSkillVoicesResetTheChance) {
    Team({{1001, 100}});
    ScriptedRandom rolls;
    // One scripted roll out of 100 per attack. A roll of 99 loses to any chance below 100, while
    // 30 wins at 50 but would lose at 25. Each attack first adds 25 to the chance, and a played
    // line drops it to 0.
    for (uint32_t r : {99u, 99u, 30u, 99u, 99u}) rolls.Int(r, 100);
    std::vector<int32_t> chances;
    for (int i = 0; i < 5; ++i) {
        manager.Play(1, ACTION::ATTACK);
        chances.push_back(manager.playProbability());
    }
    // Plays at 125 (then 0), fails at 25, plays at 50, fails at 25 and 50.
    EXPECT_EQ(chances, (std::vector<int32_t>{0, 25, 0, 25, 50}));
    EXPECT_EQ(log, (std::vector<std::string>{"1001:attack", "1001:attack"}));

    // The chance stands at 50 after the loop, so reading 0 afterwards shows that the skill voice
    // itself reset it.
    manager.Play(1, ACTION::SUPPORT_SKILL);
    EXPECT_EQ(manager.playProbability(), 0);
    manager.Play(1, ACTION::DAMAGE_SMALL);  // plays without touching the chance
    EXPECT_EQ(manager.playProbability(), 0);
    EXPECT_EQ(log.back(), "1001:damage_small");
    EXPECT_EQ(rolls.left(), 0u);
}

TEST_F(BattleVoiceTest, SilenceForMonsterCardsMissingSlotsAndFallenTeams) {
    Team({{1001, 100}, {1002, 0}});
    // Only 1001 has a record, and its image card differs from the equipped 10011001, so the
    // silence follows the card on show.
    UserDataPack::instance().SetUserCharaData(
        MiniJsonData::Deserialize(R"([{"chara_id":1001,"image_card_id":10011002}])"), true);
    EXPECT_EQ(manager.GetPlayVoice(1, ACTION::ATTACK), nullptr);  // shown as a monster-state card
    // Slot 2 has 0 hp and still gets a voice: asking for a named slot does not check whether the
    // unit lives, unlike Play without a slot.
    ASSERT_NE(manager.GetPlayVoice(2, ACTION::ATTACK), nullptr);  // no record: card -1, voice as usual
    EXPECT_EQ(manager.GetPlayVoice(9, ACTION::ATTACK), nullptr);
    EXPECT_EQ(manager.GetPlayVoice(2, "no_such_action"), nullptr);

    // Clearing the record first leaves hp as the only reason for the silence that follows.
    UserDataPack::instance().SetUserCharaData(MiniJsonData::Deserialize("[]"), true);
    deck->GetSlotInfo(1)->SetCurrentHp(0);
    manager.Play(ACTION::LOSE_NORMAL);  // nobody lives: no draw, no line
    EXPECT_TRUE(log.empty());
    // With a single living unit the choice of speaker is forced, so the expected line does not
    // depend on chance.
    deck->GetSlotInfo(2)->SetCurrentHp(5);
    manager.Play(ACTION::LOSE_NORMAL);
    EXPECT_EQ(log, (std::vector<std::string>{"1002:lose_normal"}));
}

TEST_F(BattleVoiceTest, HurtLinesOfAnEnemyAttack) {
    struct Case {
        // otherHp separates the last two cases: the same fatal hit of 10 on 10 hp is "death" while
        // the teammate stands at 100 and "gameover" when the teammate is already at 0.
        int32_t hp, damage, otherHp;
        const char* said;
    } cases[] = {
        {100, 75, 100, "1 damage_large"},  // 25 left, below 30
        {100, 70, 100, "1 damage_small"},  // 30 left, not below 30
        {10, 10, 100, "1 death"},
        {10, 10, 0, "1 gameover"},
    };
    for (const Case& c : cases) {
        Team({{1001, c.hp}, {1002, c.otherHp}});
        EXPECT_EQ(Said(manager.GetAttackDamageVoice(EnemyAttack(1, c.damage))), c.said) << c.hp << "-" << c.damage;
        EXPECT_EQ(deck->GetSlotInfo(1)->currentHp(), c.hp);  // chosen before the hit
    }
    BattleCommandActionData own = EnemyAttack(1, 10);
    // The enemy still acts but now strikes its own deck, so no player unit is hurt and nobody
    // speaks.
    own.attackExecuteInfo->targetDeckId = 2;
    EXPECT_EQ(Said(manager.GetAttackDamageVoice(own)), "none");
}

TEST_F(BattleVoiceTest, AnEnemySkillSumsDamageOverGroupsAndTheFallenOneSpeaks) {
    Team({{1001, 40}, {1002, 40}, {1003, 100}});
    using Hit = BattleUtility::ActionExecuteInfo;
    // Two units are hurt, so both results of the two-way draw are run; the fallen unit must speak
    // whichever way the order turns out. Neither hit on unit 2 is fatal alone: 40 - 30 leaves 10
    // and 40 - 20 leaves 20, but together they take 50.
    for (uint32_t swap : {0u, 1u}) {
        ScriptedRandom shuffle;
        shuffle.Int(swap, 2);
        // Unit 2 takes 30 + 20 over two groups and falls; unit 1 takes 5.
        EXPECT_EQ(Said(manager.GetActiveSkillDamageVoice(EnemySkill({{Hit(1, 1, 5), Hit(1, 2, 30)}, {Hit(1, 2, 20)}}))),
                  "2 death");
    }
    // A recovery on the enemies' own side, or the player's own skill: silent.
    EXPECT_EQ(Said(manager.GetActiveSkillDamageVoice(EnemySkill({{Hit(2, 1, 50)}}))), "none");
    // The same hit on deck 2, this time dealt by the player's side.
    BattleCommandActionData mine = EnemySkill({{Hit(2, 1, 50)}});
    mine.deck_id = 1;
    EXPECT_EQ(Said(manager.GetActiveSkillDamageVoice(mine)), "none");
}

}  // namespace
}  // namespace battle_test
