#pragma once
// The master tables of the game data model, kept in the master-data pack:
// each property reads its table file on first use, shapes it by the
// record's primary keys and keeps it until MasterDataPack::Reset drops the
// pack (and these tables with it).
//
//   MasterTables& mst = MasterTables::instance();
//   auto card = mst.card()->at(10011001);            // plain lookup (throws)
//   auto enemy = mst.questEnemy()->Find(2);          // null when missing
//   auto zones = mst.quest().questMap()->at(101);
//
// Failures are the pack's: a missing or unreadable table file fails the
// first read (std::runtime_error) and later reads answer the empty table
// until Reset; so does a duplicate key (std::invalid_argument), a key that
// is no integer in an integer-keyed table, or a cell that does not fit its
// column (FieldError), keeping the rows read before it.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/master/MasterDataPack.h"
#include "model/battle/MstQuestEnemyData.h"
#include "model/master/LevelLadder.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/master/MstItemData.h"
#include "model/master/MstQuestData.h"

class MasterTables : public MasterTableGroup {
public:
    // The quest tables, a group of their own that ResetQuest drops.
    class Quest {
    public:
        explicit Quest(MasterDataPack& pack) : pack_(pack) {}

        Slot<KV<int32_t, MstQuestData>> quest();
        Slot<KV<int32_t, MstQuestAreaData>> questArea();
        Slot<KV<int32_t, MstQuestSpotData>> questSpot();
        // quest_id -> the quest's zones in table order
        Slot<KVList<int32_t, MstQuestMapData>> questMap();
        // zone_id -> the zone's waves in table order
        Slot<KVList<int32_t, MstQuestZoneData>> questZone();
        Slot<KV<int32_t, MstQuestSpecialData>> questSpecial();
        // quest_id -> zone_type -> row
        Slot<KKV<int32_t, int32_t, MstQuestSkipData>> questSkip();
        // reward_group_id -> rows in table order
        Slot<KVList<int32_t, MstQuestRewardData>> questReward();
        Slot<KV<int32_t, MstQuestTreasureData>> questTreasure();
        // spot_id -> rows in table order
        Slot<KVList<int32_t, MstQuestCampaignData>> questCampaign();

    private:
        MasterDataPack& pack_;
        Slot<KV<int32_t, MstQuestData>> quest_;
        Slot<KV<int32_t, MstQuestAreaData>> questArea_;
        Slot<KV<int32_t, MstQuestSpotData>> questSpot_;
        Slot<KVList<int32_t, MstQuestMapData>> questMap_;
        Slot<KVList<int32_t, MstQuestZoneData>> questZone_;
        Slot<KV<int32_t, MstQuestSpecialData>> questSpecial_;
        Slot<KKV<int32_t, int32_t, MstQuestSkipData>> questSkip_;
        Slot<KVList<int32_t, MstQuestRewardData>> questReward_;
        Slot<KV<int32_t, MstQuestTreasureData>> questTreasure_;
        Slot<KVList<int32_t, MstQuestCampaignData>> questCampaign_;
    };

    explicit MasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    // The tables of the current master-data pack.
    static MasterTables& instance();

    // ---- items ----
    Slot<KV<int32_t, MstItemConsumeData>> item();
    Slot<KV<int32_t, MstItemGroupInfoData>> itemGroupInfo();
    Slot<KV<int32_t, MstHomeBgData>> homeBg();

    // ---- characters ----
    Slot<KV<int32_t, MstCharaData>> chara();
    Slot<KV<int32_t, MstCharaCostumeData>> charaCostume();
    // chara_id -> trust_rank -> row, in table order
    Slot<KKV<int32_t, int32_t, MstCharaTrustRankData>> charaTrustRank();
    // chara_id -> chara_voice_id (text) -> row
    Slot<KKV<int32_t, std::string, MstCharaVoiceData>> charaVoice();
    Slot<KV<int32_t, MstCardSeriesData>> CardSeries();
    // The trust-rank row, null when either key is missing.
    std::shared_ptr<MstCharaTrustRankData> GetCharaTrust(int32_t charaId, int32_t rank);
    // The characters that can be chosen in the tutorial, in table order;
    // built once.
    const std::vector<std::shared_ptr<MstCharaData>>& tutorialMember();

    // ---- cards ----
    Slot<KV<int32_t, MstCardData>> card();
    Slot<KV<int32_t, MstCardSkillData>> cardSkill();
    // exp_id -> card_lv -> row
    Slot<KKV<int32_t, int32_t, MstCardExpData>> cardExp();
    // card_id -> evolve_count -> id -> row
    Slot<KKKV<int32_t, int32_t, int32_t, MstCardEvolveData>> cardEvolve();
    Slot<KV<int32_t, MstCardAwakeningData>> cardAwakening();
    Slot<KV<int32_t, MstCardEnhanceData>> cardEnhance();
    // chara_id -> card_id -> card, in table order; built once.
    Slot<KKV<int32_t, int32_t, MstCardData>> charaCard();
    // The experience curve of the card's exp_id as a ladder (built once for
    // every curve); null when the card or its curve is missing.
    const LevelLadder* cardExpLadder(int32_t cardId);

    // ---- quests ----
    Quest& quest();
    void ResetQuest() { quest_.reset(); }
    // enemy_id -> state -> row
    Slot<KKV<int32_t, int32_t, MstQuestEnemyData>> questEnemy();

private:
    Slot<KV<int32_t, MstItemConsumeData>> item_;
    Slot<KV<int32_t, MstItemGroupInfoData>> itemGroupInfo_;
    Slot<KV<int32_t, MstHomeBgData>> homeBg_;
    Slot<KV<int32_t, MstCharaData>> chara_;
    Slot<KV<int32_t, MstCharaCostumeData>> charaCostume_;
    Slot<KKV<int32_t, int32_t, MstCharaTrustRankData>> charaTrustRank_;
    Slot<KKV<int32_t, std::string, MstCharaVoiceData>> charaVoice_;
    Slot<KV<int32_t, MstCardSeriesData>> cardSeries_;
    std::unique_ptr<std::vector<std::shared_ptr<MstCharaData>>> tutorialMember_;
    Slot<KV<int32_t, MstCardData>> card_;
    Slot<KV<int32_t, MstCardSkillData>> cardSkill_;
    Slot<KKV<int32_t, int32_t, MstCardExpData>> cardExp_;
    Slot<KKKV<int32_t, int32_t, int32_t, MstCardEvolveData>> cardEvolve_;
    Slot<KV<int32_t, MstCardAwakeningData>> cardAwakening_;
    Slot<KV<int32_t, MstCardEnhanceData>> cardEnhance_;
    Slot<KKV<int32_t, int32_t, MstCardData>> charaCard_;
    std::unique_ptr<MasterDict<int32_t, LevelLadder>> cardExpLadders_;
    std::unique_ptr<Quest> quest_;
    Slot<KKV<int32_t, int32_t, MstQuestEnemyData>> questEnemy_;
};
