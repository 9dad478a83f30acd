/*
 * Holds one fixed description per master table, built on the first call and only read after that.
 * All gives the whole list and Find walks it for one name, so both hand out the same entries. An
 * entry carries the table's name, its key columns from outermost to innermost, its shape and its
 * record class as text; nothing here opens a table or creates a record. MasterTables repeats
 * names, key types and record classes in its own calls, so a change to an entry it also reads has
 * to be made in both places.
 */
#include "model/master/MasterTableList.h"

namespace MasterTableList {

// The list lives in a function rather than at namespace scope, so code that runs during another
// file's static initialisation still finds it filled. Callers get a reference to the one list, not
// a copy.
const std::vector<Table>& All() {
    using S = Shape;
    using T = KeyType;
    // The shape fixes how many keys an entry lists: one for KV, KVList and ColumnList, two for KKV
    // and three for KKKV. Key order is nesting order: m_card_evolve goes by card_id, then
    // evolve_count, then id. A key written without a type is Int, so a text key has to say so, as
    // chara_voice_id does beside the integer chara_id. KVList suits a key that several rows share,
    // such as the quest_id of m_quest_map, where one record per key could not hold them all.
    static const std::vector<Table> tables = {
        {"m_item_consume", {{"item_consume_id", T::IntAsText}}, S::KV, "MstItemConsumeData"},
        {"m_item_group_info", {{"item_group_id"}}, S::KV, "MstItemGroupInfoData"},
        {"m_home_bg", {{"home_bg_id"}}, S::KV, "MstHomeBgData"},
        {"m_item_group", {{"item_group_id"}, {"id"}}, S::KKV, "ItemGroup"},
        {"m_item_group_spend", {{"item_group_spend_id"}, {"id"}}, S::KKV, "ItemInfoGroupSpend"},
        {"m_card", {{"card_id"}}, S::KV, "MstCardData"},
        {"m_card_skill", {{"skill_id"}}, S::KV, "MstCardSkillData"},
        {"m_card_exp", {{"exp_id"}, {"card_lv"}}, S::KKV, "MstCardExpData"},
        {"m_card_evolve", {{"card_id"}, {"evolve_count"}, {"id"}}, S::KKKV, "MstCardEvolveData"},
        {"m_card_awakening", {{"card_id"}}, S::KV, "MstCardAwakeningData"},
        {"m_card_enhance", {{"id"}}, S::KV, "MstCardEnhanceData"},
        {"m_card_series", {{"card_series_id"}}, S::KV, "MstCardSeriesData"},
        {"m_chara", {{"chara_id"}}, S::KV, "MstCharaData"},
        {"m_chara_costume", {{"chara_costume_id"}}, S::KV, "MstCharaCostumeData"},
        {"m_chara_trust_rank", {{"chara_id"}, {"trust_rank"}}, S::KKV, "MstCharaTrustRankData"},
        {"m_chara_voice", {{"chara_id"}, {"chara_voice_id", T::Text}}, S::KKV, "MstCharaVoiceData"},
        {"m_growboard", {{"growboard_id"}}, S::KV, "MstGrowboardData"},
        {"m_growboard_sheet", {{"sheet_id"}}, S::KV, "MstGrowboardSheetData"},
        {"m_growboard_panel", {{"panel_id"}}, S::KV, "MstGrowboardPanelData"},
        {"m_quest", {{"quest_id"}}, S::KV, "MstQuestData"},
        {"m_quest_area", {{"area_id"}}, S::KV, "MstQuestAreaData"},
        {"m_quest_spot", {{"spot_id"}}, S::KV, "MstQuestSpotData"},
        {"m_quest_map", {{"quest_id"}}, S::KVList, "MstQuestMapData"},
        {"m_quest_zone", {{"zone_id"}}, S::KVList, "MstQuestZoneData"},
        {"m_quest_special", {{"id"}}, S::KV, "MstQuestSpecialData"},
        {"m_quest_skip", {{"quest_id"}, {"zone_type"}}, S::KKV, "MstQuestSkipData"},
        {"m_quest_reward", {{"reward_group_id"}}, S::KVList, "MstQuestRewardData"},
        {"m_quest_treasure", {{"treasure_id"}}, S::KV, "MstQuestTreasureData"},
        {"m_quest_campaign", {{"spot_id"}}, S::KVList, "MstQuestCampaignData"},
        {"m_quest_enemy", {{"enemy_id"}, {"state"}}, S::KKV, "MstQuestEnemyData"},
        // keyed by the name of the PANEL_ID member whose value is front_panel_id
        {"m_front_panel", {{"front_panel_id", T::Text}}, S::KV, "MstFrontPanelData"},
        {"m_front_transition", {{"transition_id"}}, S::KV, "MstFrontTransitionData"},
        {"m_banner", {{"banner_id"}}, S::KV, "MstBannerData"},
        {"m_help", {{"help_id"}}, S::KV, "MstHelpData"},
        {"m_help_category", {{"category_id"}}, S::KV, "MstHelpCategoryData"},
        {"m_info_category", {{"category_id"}}, S::KV, "MstInfoCategoryData"},
        {"m_warning", {{"warning_id"}}, S::KV, "MstWarningData"},
        {"m_front_explain", {{"front_explain_id"}}, S::KVList, "MstFrontExplainData"},
        {"m_front_explain_panel", {{"front_panel_name", T::Text}}, S::KVList, "MstFrontExplainPanelData"},
        {"m_front_loading_tips", {{"group_id"}}, S::ColumnList, "MstFrontLoadingTipsData"},
        {"m_front_loading_manga", {{"group_id"}}, S::ColumnList, "MstFrontLoadingMangaData"},
        {"m_tutorial_step", {{"tutorial_step_id"}}, S::KV, "MstTutorialStepData"},
        {"m_front_tutorial_action", {{"id"}}, S::KV, "MstFrontTutorialActionData"},
        {"m_front_tutorial_explain", {{"sec_id"}}, S::KV, "MstFrontTutorialExplainData"},
        {"m_shop", {{"shop_id"}}, S::KV, "MstShopData"},
        {"m_shop_bonus", {{"product_id", T::Text}}, S::KV, "MstShopBonusData"},
        {"m_gacha", {{"gacha_id"}}, S::KV, "MstGachaData"},
        {"m_gacha_shop", {{"gacha_shop_id"}}, S::KV, "MstGachaShopData"},
        {"m_gacha_step", {{"gacha_step_id"}}, S::KV, "MstGachaStepData"},
        {"m_exchange", {{"exchange_id"}}, S::KV, "MstExchangeData"},
        {"m_exchange_shop", {{"exchange_shop_id"}}, S::KV, "MstExchangeShopData"},
        {"m_login_bonus", {{"login_bonus_id"}}, S::KV, "MstLoginBonusData"},
        {"m_login_bonus_item", {{"login_bonus_id"}}, S::KVList, "MstLoginBonusItemData"},
        {"m_event", {{"event_id"}}, S::KV, "MstEvent"},
        {"m_event_quest", {{"quest_id"}}, S::KV, "MstEventQuestData"},
        {"m_event_accumulation_reward", {{"event_accumulation_reward_id"}}, S::KV, "MstEventAccumulationReward"},
        {"m_event_ranking_reward", {{"event_ranking_reward_id"}}, S::KV, "MstEventRankingReward"},
        {"m_event_chara_voice", {{"event_chara_voice_id"}}, S::KV, "MstEventCharaVoice"},
        {"m_event_effective_card", {{"event_id"}, {"card_id"}}, S::KKV, "MstEventEffectiveCard"},
        {"m_event_effective_chara", {{"event_effective_chara_id"}}, S::KV, "MstEventEffectiveChara"},
        {"m_mission", {{"mission_id"}}, S::KV, "MstMissionData"},
        {"m_mission_action", {{"mission_action_id"}}, S::KV, "MstMissionActionData"},
        {"m_user_rank", {{"rank"}}, S::KV, "MstUserRank"},
        {"m_story_main_part", {{"part_id"}}, S::KV, "MstStoryMainPartData"},
        {"m_story_main_chapter", {{"chapter_id"}}, S::KV, "MstStoryMainChapterData"},
        {"m_story_main", {{"main_story_id"}}, S::KV, "MstStoryMainEpisodeData"},
        {"m_story_chara", {{"chara_story_id"}}, S::KV, "MstStoryCharaData"},
        {"m_story_event", {{"event_story_id"}}, S::KV, "MstStoryEvent"},
        {"m_front_tutorial_story", {{"id"}}, S::KV, "MstFrontTutorialStoryData"},
        {"m_story_actor", {{"actor_id"}, {"pose_id"}}, S::KKV, "MstAdventureActorData"},
        {"m_room_item", {{"room_item_id", T::Text}}, S::KV, "MstRoomItemData"},
        {"m_room_sub_item", {{"parent_item_id", T::Text}, {"room_sub_item_id", T::Text}}, S::KKV, "MstRoomSubItemData"},
        {"m_room_item_category", {{"room_item_category_id"}}, S::KV, "MstRoomItemCategoryData"},
        {"m_room_shop_item", {{"room_shop_item_id", T::Text}}, S::KV, "MstRoomShopItemData"},
        {"m_room_size", {{"room_size_id"}}, S::KV, "MstRoomSizeData"},
        {"m_config", {{"config_key", T::Text}}, S::KV, "MstConfigData"},
        {"admin_table_management", {{"table_name", T::Text}}, S::KV, "AdminTableManagement"},
    };
    // The vector is const and never grows, so pointers to its elements stay valid until static
    // objects are destroyed at exit.
    return tables;
}

// Compares whole names, case included, and stops at the first match: "m_card_exp" finds the entry
// keyed by exp_id and card_lv, while "m_item" finds nothing although longer names begin with it.
// The result points into the static list, so the caller must not free it.
const Table* Find(std::string_view name) {
    // The loop variable has to stay a reference: with a copy, &t would point at a local that is
    // gone on return.
    for (const Table& t : All())
        if (t.name == name) return &t;
    // An unknown name is an ordinary answer and not an error, so callers test the pointer before
    // using it.
    return nullptr;
}

}  // namespace MasterTableList
