/*
 * Declares one class per table row, plus the group that owns the tables built from them. A row is
 * filled from raw data in its constructor, using the column list from Fields(), and primaryKeys()
 * then tells under which key or keys it is stored. Rows refer to each other by plain ids, such as
 * event_id or mission_action_id, which callers resolve through the accessors of EventMasterTables.
 * Dates are stored as text and converted on request by the date methods.
 */
#pragma once
// Events (m_event) with their quests, point and ranking rewards, voice lines
// and bonus cards and characters; missions (m_mission, m_mission_action) and
// the player-rank table (m_user_rank).

#include <cstdint>
#include <string>
#include <vector>

#include "model/master/MasterTableGroup.h"
#include "data/define/DefineAppGame.h"
#include "data/master/MasterDataPack.h"
#include "model/master/MstBaseData.h"

// m_event, keyed by event_id. Every row needs valid dates: the event layer
// evaluates all of them.
class MstEvent : public MstBaseData {
public:
    MstEvent() = default;
    // Fill runs in the body of the concrete class, after the member initialisers. Called from the
    // base constructor it would be undone, since the defaults below would then overwrite the
    // values just read. The same holds for the other row classes.
    explicit MstEvent(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    // Static, so the column list belongs to the class and can be had before any row exists.
    static const FieldTable& Fields();
    // Must return as many values, in the same order, as the table shape has keys: one for KV, two
    // for KKV.
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_id)}; }

    // All three dates use StrictDate, with no fallback for empty text, unlike the mission dates
    // below. Each call converts the text again, so code that compares a date many times does
    // better to keep the result.
    DateTime openDate() const { return StrictDate(open_date); }
    DateTime finishDate() const { return StrictDate(finish_date); }
    DateTime closeDate() const { return StrictDate(close_date); }

    int32_t event_id = 0;
    // The braces give the enum the value zero until the row is read; without them a
    // default-constructed row would hold an indeterminate value.
    DEFINE_APP::Event::EVENT_TYPE event_type{};
    std::string title;
    std::string sub_title;
    std::string open_date;
    std::string finish_date;
    std::string close_date;
    int32_t spot_id = 0;
    int32_t sub_tutorial_id = 0;
    std::string visual_type;
    std::string banner_image_path;
    std::string item_image_path;
    int32_t event_sub_type = 0;
    std::string bgm_file_path;
    std::string se_file_path;
    std::string bgm_cue_name;
};

// m_event_quest, keyed by quest_id.
class MstEventQuestData : public MstBaseData {
public:
    MstEventQuestData() = default;
    explicit MstEventQuestData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(quest_id)}; }

    // Its own open date when set; else the event's; else the earliest date.
    DateTime openDate() const;

    int32_t quest_id = 0;
    // Joins to m_event. openDate() uses it only when open_date is empty, and tolerates an id that
    // has no event.
    int32_t event_id = 0;
    bool is_extra = false;
    int32_t clear_event_pt = 0;
    int32_t clear_event_coin = 0;
    int32_t skip_clear_event_pt_min = 0;
    int32_t skip_clear_event_pt_max = 0;
    int32_t skip_clear_event_coin_min = 0;
    int32_t skip_clear_event_coin_max = 0;
    int32_t open_quest_id = 0;
    int32_t hit_rate = 0;
    int32_t stock_rate = 0;
    int32_t challenge_min = 0;
    // May be empty, which means the quest opens with its event. There is no close date here; the
    // end has to come from the event row.
    std::string open_date;
};

// m_event_accumulation_reward, keyed by event_accumulation_reward_id.
class MstEventAccumulationReward : public MstBaseData {
public:
    MstEventAccumulationReward() = default;
    explicit MstEventAccumulationReward(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    // The key is the reward's own id, so finding the rewards of one event means walking the table
    // and comparing event_id. Ranking rewards, voice lines and bonus characters are keyed in the
    // same way.
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_accumulation_reward_id)}; }

    int32_t event_accumulation_reward_id = 0;
    int32_t event_id = 0;
    int32_t target_pt = 0;
    int32_t item_group_id = 0;
    // The event story the reward unlocks; 0 for none.
    int32_t event_story_id = 0;
};

// m_event_ranking_reward, keyed by event_ranking_reward_id.
class MstEventRankingReward : public MstBaseData {
public:
    MstEventRankingReward() = default;
    explicit MstEventRankingReward(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_ranking_reward_id)}; }

    int32_t event_ranking_reward_id = 0;
    int32_t event_id = 0;
    // Together with target_rank_to this bounds the ranks that get item_group_id. A single rank has
    // the same number in both.
    int32_t target_rank_from = 0;
    int32_t target_rank_to = 0;
    int32_t item_group_id = 0;
    std::string image_path;
    std::string description;
};

// m_event_chara_voice, keyed by event_chara_voice_id.
class MstEventCharaVoice : public MstBaseData {
public:
    MstEventCharaVoice() = default;
    explicit MstEventCharaVoice(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_chara_voice_id)}; }

    int32_t event_chara_voice_id = 0;
    int32_t chara_id = 0;
    std::string play_type;
    std::string action_type;
    int32_t event_id = 0;
    std::string voice_name;
    std::string voice_words;
    std::string file_name;
    std::string cue_name;
    // Kept as a number, unlike is_extra of the event quest, which is a bool.
    int32_t chara_detail_display_flg = 0;
};

// m_event_effective_card, keyed by event_id then card_id.
class MstEventEffectiveCard : public MstBaseData {
public:
    MstEventEffectiveCard() = default;
    explicit MstEventEffectiveCard(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    // The row's own event_effective_card_id is not part of the key. A card can therefore have a
    // different bonus in each event, and a lookup needs both the event and the card.
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_id), AppValue(card_id)}; }

    int32_t event_effective_card_id = 0;
    int32_t event_id = 0;
    int32_t card_id = 0;
    // One value for each overlimit step from 0 to 4; a caller picks the member that matches the
    // step, as there is no index access.
    int32_t effect_value_overlimit0 = 0;
    int32_t effect_value_overlimit1 = 0;
    int32_t effect_value_overlimit2 = 0;
    int32_t effect_value_overlimit3 = 0;
    int32_t effect_value_overlimit4 = 0;
};

// m_event_effective_chara, keyed by event_effective_chara_id.
class MstEventEffectiveChara : public MstBaseData {
public:
    MstEventEffectiveChara() = default;
    explicit MstEventEffectiveChara(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(event_effective_chara_id)}; }

    int32_t event_effective_chara_id = 0;
    int32_t event_id = 0;
    int32_t chara_id = 0;
    int32_t effect_value = 0;
};

// m_mission, keyed by mission_id.
class MstMissionData : public MstBaseData {
public:
    MstMissionData() = default;
    explicit MstMissionData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(mission_id)}; }

    // An empty open_date counts as the earliest date and an empty close_date as the latest, so a
    // mission with neither has no time limit.
    DateTime startData() const { return OpenOrEarliest(open_date); }
    DateTime endData() const { return CloseOrLatest(close_date); }

    int32_t mission_id = 0;
    DEFINE_APP::MISSION::TYPE mission_type{};
    // Joins to MstMissionActionData, whose transition_id then names the destination; several
    // missions can share one action.
    int32_t mission_action_id = 0;
    int32_t target_id = 0;
    int32_t mission_no = 0;
    int32_t achieve_count = 0;
    std::string title;
    int32_t reward_item_group_id = 0;
    std::string open_date;
    std::string close_date;
};

// m_mission_action, keyed by mission_action_id.
class MstMissionActionData : public MstBaseData {
public:
    MstMissionActionData() = default;
    explicit MstMissionActionData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(mission_action_id)}; }

    int32_t mission_action_id = 0;
    // The destination in m_front_transition.
    int32_t transition_id = 0;
};

// m_user_rank, keyed by rank.
class MstUserRank : public MstBaseData {
public:
    MstUserRank() = default;
    explicit MstUserRank(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(rank)}; }

    int32_t rank = 0;
    int32_t exp = 0;
    int32_t stamina_max = 0;
    int32_t friend_max = 0;
    int32_t item_group_id = 0;
};

// The event, mission and rank tables in the master-data pack.
class EventMasterTables : public MasterTableGroup {
public:
    // The pack is passed to the base class, and the accessors reach it there as pack_. Code
    // normally goes through instance(), which takes the group from the master-data pack, so that
    // everyone shares the same slots.
    explicit EventMasterTables(MasterDataPack& pack) : MasterTableGroup(pack) {}
    static EventMasterTables& instance();

    Slot<KV<int32_t, MstEvent>> event();
    // The event table once event() has read it, without taking a share of
    // it (a check that is made once per badge); null before.
    const KV<int32_t, MstEvent>* eventIfRead() const { return event_.get(); }
    Slot<KV<int32_t, MstEventQuestData>> eventQuest();
    Slot<KV<int32_t, MstEventAccumulationReward>> eventAccumulationReward();
    Slot<KV<int32_t, MstEventRankingReward>> eventRankingReward();
    Slot<KV<int32_t, MstEventCharaVoice>> eventCharaVoice();
    // event_id -> card_id -> row
    Slot<KKV<int32_t, int32_t, MstEventEffectiveCard>> eventEffectiveCard();
    Slot<KV<int32_t, MstEventEffectiveChara>> eventEffectiveChara();
    Slot<KV<int32_t, MstMissionData>> mission();
    Slot<KV<int32_t, MstMissionActionData>> missionAction();
    Slot<KV<int32_t, MstUserRank>> userRank();

private:
    // Empty until event() is first called. eventIfRead() looks at this slot without filling it,
    // and the raw pointer it returns is good only while the table is still held, so it should not
    // be stored.
    Slot<KV<int32_t, MstEvent>> event_;
    Slot<KV<int32_t, MstEventQuestData>> eventQuest_;
    Slot<KV<int32_t, MstEventAccumulationReward>> eventAccumulationReward_;
    Slot<KV<int32_t, MstEventRankingReward>> eventRankingReward_;
    Slot<KV<int32_t, MstEventCharaVoice>> eventCharaVoice_;
    Slot<KKV<int32_t, int32_t, MstEventEffectiveCard>> eventEffectiveCard_;
    Slot<KV<int32_t, MstEventEffectiveChara>> eventEffectiveChara_;
    Slot<KV<int32_t, MstMissionData>> mission_;
    Slot<KV<int32_t, MstMissionActionData>> missionAction_;
    Slot<KV<int32_t, MstUserRank>> userRank_;
};
