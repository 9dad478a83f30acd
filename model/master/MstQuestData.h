#pragma once
// The quest tables: quests (m_quest), their zones (m_quest_map), the waves
// of each zone (m_quest_zone), areas, spots, campaigns per spot, skip
// rewards, treasure-box reward groups, treasures and day-of-week quests. The
// quest enemy, which is also a battle unit, is model/battle/MstQuestEnemyData.h.

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "model/master/DefineAppQuest.h"
#include "model/master/MstBaseData.h"

// m_quest, keyed by quest_id.
class MstQuestData : public MstBaseData {
public:
    MstQuestData() = default;
    explicit MstQuestData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(quest_id)}; }

    // The reward bundle of a quest mission; 0 for any other value.
    int32_t GetMissionItemGroupId(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type) const;

    int32_t quest_id = 0;
    int32_t spot_id = 0;
    int32_t stage_id = 0;
    int32_t stamina = 0;
    int32_t condition_quest_id = 0;
    int32_t continue_coin = 0;
    int32_t continue_count = 0;
    std::string name;
    std::string description;
    int32_t recommend = 0;
    std::string image_path;
    std::string visual_type;
    int32_t clear_game_coin = 0;
    int32_t clear_exp = 0;
    int32_t clear_item_group_id = 0;
    int32_t clear_card_exp = 0;
    int32_t clear_release_story_type = 0;
    int32_t clear_release_story_id = 0;
    int32_t treasure_id = 0;
    int32_t treasure_drop_rate = 0;
    int32_t start_mass = 0;
    int32_t boss_enemy_id = 0;
    int32_t boss_with_enemy_id1 = 0;
    int32_t boss_with_enemy_id2 = 0;
    // Turn limit of the boss battle in the danger state.
    int32_t boss_battle_turn_state1 = 0;
    // Turn limit of the boss battle otherwise.
    int32_t boss_battle_turn_state2 = 0;
    int32_t mission_clear_item_group_id = 0;
    int32_t mission_reward_count = 0;
    int32_t mission_reward_item_group_id = 0;
    int32_t mission_alive_item_group_id = 0;
    std::string boss_battle_bgm_state1;
    std::string boss_battle_bgm_state2;
};

// m_quest_map, grouped by quest_id: one zone of a quest.
class MstQuestMapData : public MstBaseData {
public:
    using WaveMassList = std::vector<DEFINE_APP::QUEST::MASS_TYPE>;

    MstQuestMapData() = default;
    explicit MstQuestMapData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(quest_id)}; }

    // The zone's waves in ascending wave order, each as its mass types;
    // empty when m_quest_zone has no rows for zone_id.
    std::vector<WaveMassList> GetZoneWaveData() const;

    int32_t id = 0;
    int32_t quest_id = 0;
    int32_t zone_index = 0;
    DEFINE_APP::QUEST::ZONE_TYPE zone_type{};
    int32_t zone_id = 0;
    int32_t random_gimmick_id = 0;
    int32_t wood_reward_group_id = 0;
    int32_t silver_reward_group_id = 0;
    int32_t gold_reward_group_id = 0;
    bool is_wood_view = false;
    bool is_silver_view = false;
    bool is_gold_view = false;
    int32_t enemy_group_id = 0;
    int32_t key_drop_rate = 0;
    int32_t battle_turn = 0;
    bool is_end_get_key = false;
    std::string zone_bgm;
    std::string battle_bgm;
};

// m_quest_zone, grouped by zone_id: one wave of a zone.
class MstQuestZoneData : public MstBaseData {
public:
    MstQuestZoneData() = default;
    explicit MstQuestZoneData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(zone_id)}; }

    int32_t id = 0;
    int32_t zone_id = 0;
    int32_t wave = 0;
    // Comma-separated mass types.
    std::string wave_data;

    // wave_data as mass types, set once the row is read: a number that is no
    // mass type becomes NONE (logged); a part that is no integer fails the
    // table's load.
    std::vector<DEFINE_APP::QUEST::MASS_TYPE> waveMassList;
};

// m_quest_area, keyed by area_id.
class MstQuestAreaData : public MstBaseData {
public:
    MstQuestAreaData() = default;
    explicit MstQuestAreaData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(area_id)}; }

    int32_t area_id = 0;
    std::string name;
    std::string image_path;
    std::string description;
};

// m_quest_spot, keyed by spot_id.
class MstQuestSpotData : public MstBaseData {
public:
    MstQuestSpotData() = default;
    explicit MstQuestSpotData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(spot_id)}; }

    int32_t spot_id = 0;
    int32_t area_id = 0;
    std::string name;
    std::string name_short;
    std::string image_path;
    // A SPOT_TYPE value.
    int32_t spot_type = 0;
    int32_t plot_x = 0;
    int32_t plot_y = 0;
};

// m_quest_campaign, grouped by spot_id.
class MstQuestCampaignData : public MstBaseData {
public:
    MstQuestCampaignData() = default;
    explicit MstQuestCampaignData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(spot_id)}; }

    DateTime openData() const { return OpenOrEarliest(open_date); }
    DateTime closeData() const { return CloseOrLatest(close_date); }

    int32_t id = 0;
    int32_t spot_id = 0;
    DEFINE_APP::QUEST::QUEST_CAMPAIGN_TYPE type{};
    float effect_value = 0;
    std::string open_date;
    std::string close_date;
};

// m_quest_skip, keyed by quest_id then zone_type.
class MstQuestSkipData : public MstBaseData {
public:
    MstQuestSkipData() = default;
    explicit MstQuestSkipData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(quest_id), AppValue(zone_type)}; }

    int32_t quest_id = 0;
    int32_t zone_type = 0;
    int32_t wood_reward_group_id = 0, wood_count_min = 0, wood_count_max = 0;
    int32_t silver_reward_group_id = 0, silver_count_min = 0, silver_count_max = 0;
    int32_t gold_reward_group_id = 0, gold_count_min = 0, gold_count_max = 0;
};

// m_quest_reward, grouped by reward_group_id.
class MstQuestRewardData : public MstBaseData {
public:
    MstQuestRewardData() = default;
    explicit MstQuestRewardData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(reward_group_id)}; }

    int32_t id = 0;
    int32_t reward_group_id = 0;
    int32_t item_group_id = 0;
    int32_t weight = 0;
};

// m_quest_treasure, keyed by treasure_id.
class MstQuestTreasureData : public MstBaseData {
public:
    MstQuestTreasureData() = default;
    explicit MstQuestTreasureData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(treasure_id)}; }

    int32_t treasure_id = 0;
    std::string name;
    std::string description;
    std::string image_path;
};

// m_quest_special, keyed by id: a spot that opens on a day of the week or
// for a dated period.
class MstQuestSpecialData : public MstBaseData {
public:
    MstQuestSpecialData() = default;
    explicit MstQuestSpecialData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(id)}; }

    DateTime openDate() const { return OpenOrEarliest(open_date); }
    // The day after close_date (its last day); the earliest date when empty.
    DateTime closeDate() const;
    // The time left until the spot closes, never negative. For dow 1 to 7
    // (7 is Sunday) the spot closes at 05:00 after the next day of that
    // weekday (today when it is that weekday); otherwise at closeDate.
    TimeSpan spotOpenLimit() const;
    TimeSpan spotOpenLimit(DateTime now) const;

    int32_t id = 0;
    int32_t spot_id = 0;
    int32_t dow = 0;
    std::string open_date;
    std::string close_date;
    int32_t free_count = 0;
};
