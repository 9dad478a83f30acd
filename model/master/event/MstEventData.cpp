/*
 * Binds the columns of the event, mission and player-rank tables to members of their row classes,
 * and hands out the tables built from those rows. Each Fields() supplies the column list for one
 * class, which the row constructors in the header rely on through MstRowReader::Fill. Each
 * EventMasterTables accessor passes a table name and its own slot to the pack, which builds the
 * lookup by key. The one rule that crosses tables is the open date of an event quest, which can
 * fall back to the row of its event.
 */
#include "model/master/event/MstEventData.h"

// ---- field tables ----

const FieldTable& MstEvent::Fields() {
    using R = MstEvent;
    // Built on the first call and kept for the life of the program, so reading thousands of rows
    // builds the list once and the returned reference stays valid. C++ makes this first
    // initialisation safe when several threads arrive together. A member left out of the chain is
    // not bound to a column and keeps its default from the header, so a new field needs both its
    // declaration and an Add here.
    static const auto table = FieldTableOf<R>("MstEvent")
                                  .Add("event_id", &R::event_id)
                                  .Add("event_type", &R::event_type)
                                  .Add("title", &R::title)
                                  .Add("sub_title", &R::sub_title)
                                  .Add("open_date", &R::open_date)
                                  .Add("finish_date", &R::finish_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("spot_id", &R::spot_id)
                                  .Add("sub_tutorial_id", &R::sub_tutorial_id)
                                  .Add("visual_type", &R::visual_type)
                                  .Add("banner_image_path", &R::banner_image_path)
                                  .Add("item_image_path", &R::item_image_path)
                                  .Add("event_sub_type", &R::event_sub_type)
                                  .Add("bgm_file_path", &R::bgm_file_path)
                                  .Add("se_file_path", &R::se_file_path)
                                  .Add("bgm_cue_name", &R::bgm_cue_name);
    return table;
}

const FieldTable& MstEventQuestData::Fields() {
    using R = MstEventQuestData;
    // The string is the column name in the master data and the member pointer is where its value
    // goes. The two match only by spelling, so renaming a member is harmless while the string
    // stays, but changing the string breaks the link to the column. Numbers, the bool is_extra and
    // the text open_date all go through the same Add, which takes the type from the member.
    static const auto table = FieldTableOf<R>("MstEventQuestData")
                                  .Add("quest_id", &R::quest_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("is_extra", &R::is_extra)
                                  .Add("clear_event_pt", &R::clear_event_pt)
                                  .Add("clear_event_coin", &R::clear_event_coin)
                                  .Add("skip_clear_event_pt_min", &R::skip_clear_event_pt_min)
                                  .Add("skip_clear_event_pt_max", &R::skip_clear_event_pt_max)
                                  .Add("skip_clear_event_coin_min", &R::skip_clear_event_coin_min)
                                  .Add("skip_clear_event_coin_max", &R::skip_clear_event_coin_max)
                                  .Add("open_quest_id", &R::open_quest_id)
                                  .Add("hit_rate", &R::hit_rate)
                                  .Add("stock_rate", &R::stock_rate)
                                  .Add("challenge_min", &R::challenge_min)
                                  .Add("open_date", &R::open_date);
    return table;
}

const FieldTable& MstEventAccumulationReward::Fields() {
    using R = MstEventAccumulationReward;
    static const auto table = FieldTableOf<R>("MstEventAccumulationReward")
                                  .Add("event_accumulation_reward_id", &R::event_accumulation_reward_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("target_pt", &R::target_pt)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("event_story_id", &R::event_story_id);
    return table;
}

const FieldTable& MstEventRankingReward::Fields() {
    using R = MstEventRankingReward;
    // The rank bounds are two separate columns, so one row covers a span of ranks and shares a
    // single item_group_id across it.
    static const auto table = FieldTableOf<R>("MstEventRankingReward")
                                  .Add("event_ranking_reward_id", &R::event_ranking_reward_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("target_rank_from", &R::target_rank_from)
                                  .Add("target_rank_to", &R::target_rank_to)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("image_path", &R::image_path)
                                  .Add("description", &R::description);
    return table;
}

const FieldTable& MstEventCharaVoice::Fields() {
    using R = MstEventCharaVoice;
    static const auto table = FieldTableOf<R>("MstEventCharaVoice")
                                  .Add("event_chara_voice_id", &R::event_chara_voice_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("play_type", &R::play_type)
                                  .Add("action_type", &R::action_type)
                                  .Add("event_id", &R::event_id)
                                  .Add("voice_name", &R::voice_name)
                                  .Add("voice_words", &R::voice_words)
                                  .Add("file_name", &R::file_name)
                                  .Add("cue_name", &R::cue_name)
                                  .Add("chara_detail_display_flg", &R::chara_detail_display_flg);
    return table;
}

const FieldTable& MstEventEffectiveCard::Fields() {
    using R = MstEventEffectiveCard;
    // The five effect values are separate columns, not a list. Another overlimit step would need a
    // new member, a new Add here and a change in the code that picks between them.
    static const auto table = FieldTableOf<R>("MstEventEffectiveCard")
                                  .Add("event_effective_card_id", &R::event_effective_card_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("card_id", &R::card_id)
                                  .Add("effect_value_overlimit0", &R::effect_value_overlimit0)
                                  .Add("effect_value_overlimit1", &R::effect_value_overlimit1)
                                  .Add("effect_value_overlimit2", &R::effect_value_overlimit2)
                                  .Add("effect_value_overlimit3", &R::effect_value_overlimit3)
                                  .Add("effect_value_overlimit4", &R::effect_value_overlimit4);
    return table;
}

const FieldTable& MstEventEffectiveChara::Fields() {
    using R = MstEventEffectiveChara;
    static const auto table = FieldTableOf<R>("MstEventEffectiveChara")
                                  .Add("event_effective_chara_id", &R::event_effective_chara_id)
                                  .Add("event_id", &R::event_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("effect_value", &R::effect_value);
    return table;
}

const FieldTable& MstMissionData::Fields() {
    using R = MstMissionData;
    // mission_type is an enum member, bound in the same way as the plain numbers. Both dates stay
    // text here and are turned into DateTime by startData() and endData().
    static const auto table = FieldTableOf<R>("MstMissionData")
                                  .Add("mission_id", &R::mission_id)
                                  .Add("mission_type", &R::mission_type)
                                  .Add("mission_action_id", &R::mission_action_id)
                                  .Add("target_id", &R::target_id)
                                  .Add("mission_no", &R::mission_no)
                                  .Add("achieve_count", &R::achieve_count)
                                  .Add("title", &R::title)
                                  .Add("reward_item_group_id", &R::reward_item_group_id)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date);
    return table;
}

const FieldTable& MstMissionActionData::Fields() {
    using R = MstMissionActionData;
    static const auto table = FieldTableOf<R>("MstMissionActionData")
                                  .Add("mission_action_id", &R::mission_action_id)
                                  .Add("transition_id", &R::transition_id);
    return table;
}

const FieldTable& MstUserRank::Fields() {
    using R = MstUserRank;
    static const auto table = FieldTableOf<R>("MstUserRank")
                                  .Add("rank", &R::rank)
                                  .Add("exp", &R::exp)
                                  .Add("stamina_max", &R::stamina_max)
                                  .Add("friend_max", &R::friend_max)
                                  .Add("item_group_id", &R::item_group_id);
    return table;
}
// Tries three sources in order. A quest with an empty open_date and event_id 7 takes the open date
// of event 7; if m_event has no row 7, it gets DateTime::MinValue, which puts it before every real
// date, so a check that now is past the opening succeeds.
DateTime MstEventQuestData::openDate() const {
    // A date of its own wins without touching the event table, so such a quest does not depend on
    // its event_id at all.
    if (!open_date.empty()) return StrictDate(open_date);
    // The handle is held in a local because Find returns a pointer into the table; the share keeps
    // that table alive until the date has been read. Calling event() also reads the table if
    // nothing has done so yet.
    auto events = EventMasterTables::instance().event();
    // Find gives null for an unknown event_id, and otherwise a pointer to the stored row handle,
    // hence the double dereference. The event's own openDate() is strict, so its open_date has to
    // be filled in.
    if (const auto* event = events->Find(event_id)) return (*event)->openDate();
    return DateTime::MinValue;
}

// ---- tables ----

EventMasterTables& EventMasterTables::instance() { return MasterDataPack::instance().Extension<EventMasterTables>(); }

// This and the accessors below share one pattern: the slot member is passed along with the table
// name, so the table read by the first call is kept there for later ones. The caller receives a
// share of it, not a copy of the rows.
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEvent>> EventMasterTables::event() {
    // The template arguments must agree with the row class: int32_t is the type of event_id, the
    // single value that primaryKeys() returns. The slot must be the one declared for the same
    // class.
    return pack_.ShapeKV<int32_t, MstEvent>("m_event", event_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEventQuestData>> EventMasterTables::eventQuest() {
    return pack_.ShapeKV<int32_t, MstEventQuestData>("m_event_quest", eventQuest_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEventAccumulationReward>>
EventMasterTables::eventAccumulationReward() {
    return pack_.ShapeKV<int32_t, MstEventAccumulationReward>("m_event_accumulation_reward", eventAccumulationReward_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEventRankingReward>> EventMasterTables::eventRankingReward() {
    return pack_.ShapeKV<int32_t, MstEventRankingReward>("m_event_ranking_reward", eventRankingReward_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEventCharaVoice>> EventMasterTables::eventCharaVoice() {
    return pack_.ShapeKV<int32_t, MstEventCharaVoice>("m_event_chara_voice", eventCharaVoice_);
}
EventMasterTables::Slot<EventMasterTables::KKV<int32_t, int32_t, MstEventEffectiveCard>>
EventMasterTables::eventEffectiveCard() {
    // Two key types are given because primaryKeys() of this row returns two values. The first,
    // event_id, selects the outer group and the second, card_id, the row inside it; swapping the
    // order in either place would make lookups miss.
    return pack_.ShapeKKV<int32_t, int32_t, MstEventEffectiveCard>("m_event_effective_card", eventEffectiveCard_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstEventEffectiveChara>>
EventMasterTables::eventEffectiveChara() {
    return pack_.ShapeKV<int32_t, MstEventEffectiveChara>("m_event_effective_chara", eventEffectiveChara_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstMissionData>> EventMasterTables::mission() {
    return pack_.ShapeKV<int32_t, MstMissionData>("m_mission", mission_);
}
// Looked up with the mission_action_id of a mission row, which is how a mission reaches its
// transition_id.
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstMissionActionData>> EventMasterTables::missionAction() {
    return pack_.ShapeKV<int32_t, MstMissionActionData>("m_mission_action", missionAction_);
}
EventMasterTables::Slot<EventMasterTables::KV<int32_t, MstUserRank>> EventMasterTables::userRank() {
    // Keyed by the rank itself, so the limits for rank 10 come from looking up 10, with no
    // separate id.
    return pack_.ShapeKV<int32_t, MstUserRank>("m_user_rank", userRank_);
}
