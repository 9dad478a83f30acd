/*
 * Ties the columns of the quest tables to the members of their row classes and answers three
 * questions from them: which reward group a mission has, which masses the waves of a zone hold,
 * and how long a special spot stays open. Each Fields() builds its table once, on the first call.
 * A zone row turns its wave text into a list of mass types right after it is read, and a map row
 * later gathers those lists by zone_id in wave order. The time left for a special spot is worked
 * out from a weekday or a closing date, with date steps capped at the latest date.
 */
#include "model/master/MstQuestData.h"

#include <algorithm>

#include "base/util/UtilSystem.h"
#include "model/master/MasterTables.h"

// ---- MstQuestData ----

const FieldTable& MstQuestData::Fields() {
    using R = MstQuestData;
    // clear_item_group_id and mission_clear_item_group_id are different columns and easy to mix
    // up; GetMissionItemGroupId() reads only the mission ones.
    static const auto table = FieldTableOf<R>("MstQuestData")
                                  .Add("quest_id", &R::quest_id)
                                  .Add("spot_id", &R::spot_id)
                                  .Add("stage_id", &R::stage_id)
                                  .Add("stamina", &R::stamina)
                                  .Add("condition_quest_id", &R::condition_quest_id)
                                  .Add("continue_coin", &R::continue_coin)
                                  .Add("continue_count", &R::continue_count)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("recommend", &R::recommend)
                                  .Add("image_path", &R::image_path)
                                  .Add("visual_type", &R::visual_type)
                                  .Add("clear_game_coin", &R::clear_game_coin)
                                  .Add("clear_exp", &R::clear_exp)
                                  .Add("clear_item_group_id", &R::clear_item_group_id)
                                  .Add("clear_card_exp", &R::clear_card_exp)
                                  .Add("clear_release_story_type", &R::clear_release_story_type)
                                  .Add("clear_release_story_id", &R::clear_release_story_id)
                                  .Add("treasure_id", &R::treasure_id)
                                  .Add("treasure_drop_rate", &R::treasure_drop_rate)
                                  .Add("start_mass", &R::start_mass)
                                  .Add("boss_enemy_id", &R::boss_enemy_id)
                                  .Add("boss_with_enemy_id1", &R::boss_with_enemy_id1)
                                  .Add("boss_with_enemy_id2", &R::boss_with_enemy_id2)
                                  .Add("boss_battle_turn_state1", &R::boss_battle_turn_state1)
                                  .Add("boss_battle_turn_state2", &R::boss_battle_turn_state2)
                                  .Add("mission_clear_item_group_id", &R::mission_clear_item_group_id)
                                  .Add("mission_reward_count", &R::mission_reward_count)
                                  .Add("mission_reward_item_group_id", &R::mission_reward_item_group_id)
                                  .Add("mission_alive_item_group_id", &R::mission_alive_item_group_id)
                                  .Add("boss_battle_bgm_state1", &R::boss_battle_bgm_state1)
                                  .Add("boss_battle_bgm_state2", &R::boss_battle_bgm_state2);
    return table;
}

// Picks the item group column that belongs to the mission type. A type without a case of its own
// gives 0, so callers must be ready for 0 as well as for a real group.
int32_t MstQuestData::GetMissionItemGroupId(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type) const {
    using M = DEFINE_APP::QUEST::QUEST_MISSION_TYPE;
    switch (type) {
        case M::CLEAR: return mission_clear_item_group_id;
        case M::ALIVE: return mission_alive_item_group_id;
        case M::REWARD: return mission_reward_item_group_id;
        default: return 0;
    }
}

// ---- MstQuestMapData ----

const FieldTable& MstQuestMapData::Fields() {
    using R = MstQuestMapData;
    // zone_id is the link to the wave rows: GetZoneWaveData() looks it up in the quest zone table,
    // where several rows can share one zone_id.
    static const auto table = FieldTableOf<R>("MstQuestMapData")
                                  .Add("id", &R::id)
                                  .Add("quest_id", &R::quest_id)
                                  .Add("zone_index", &R::zone_index)
                                  .Add("zone_type", &R::zone_type)
                                  .Add("zone_id", &R::zone_id)
                                  .Add("random_gimmick_id", &R::random_gimmick_id)
                                  .Add("wood_reward_group_id", &R::wood_reward_group_id)
                                  .Add("silver_reward_group_id", &R::silver_reward_group_id)
                                  .Add("gold_reward_group_id", &R::gold_reward_group_id)
                                  .Add("is_wood_view", &R::is_wood_view)
                                  .Add("is_silver_view", &R::is_silver_view)
                                  .Add("is_gold_view", &R::is_gold_view)
                                  .Add("enemy_group_id", &R::enemy_group_id)
                                  .Add("key_drop_rate", &R::key_drop_rate)
                                  .Add("battle_turn", &R::battle_turn)
                                  .Add("is_end_get_key", &R::is_end_get_key)
                                  .Add("zone_bgm", &R::zone_bgm)
                                  .Add("battle_bgm", &R::battle_bgm);
    return table;
}

// Gives one mass list per wave row of this map row's zone, lowest wave first. The position in the
// result is a rank, not the wave number: rows with waves 3 and 1 give wave 1 at index 0 and wave 3
// at index 1.
std::vector<MstQuestMapData::WaveMassList> MstQuestMapData::GetZoneWaveData() const {
    std::vector<WaveMassList> waves;
    auto zones = MasterTables::instance().quest().questZone();
    const auto* rows = zones->Find(zone_id);
    // An unknown zone_id gives an empty result, so callers can loop over it without a separate
    // test.
    if (!rows) return waves;
    // The list found belongs to the zone table, so the sort works on a copy. Only the pointers are
    // copied; the rows themselves stay shared.
    std::vector<std::shared_ptr<MstQuestZoneData>> sorted(*rows);
    // The sort is stable, so rows with the same wave number keep the order they have in the table
    // and the result doesn't vary between calls.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->wave < b->wave; });
    waves.reserve(sorted.size());
    // Each mass list is copied out, so a caller may change the result without touching the table's
    // rows.
    for (const auto& row : sorted) waves.push_back(row->waveMassList);
    return waves;
}

// ---- MstQuestZoneData ----

const FieldTable& MstQuestZoneData::Fields() {
    using R = MstQuestZoneData;
    // wave_data keeps the raw text, while waveMassList is filled only by the step after reading
    // and therefore has no column of its own.
    static const auto table = FieldTableOf<R>("MstQuestZoneData")
                                  .Add("id", &R::id)
                                  .Add("zone_id", &R::zone_id)
                                  .Add("wave", &R::wave)
                                  .Add("wave_data", &R::wave_data)
                                  .AfterRead([](R& r) {
                                      // The loop below appends, so without this a second read into
                                      // the same row would add its masses to the old ones.
                                      r.waveMassList.clear();
                                      // The order in the text is the order of the masses: "2,1,2"
                                      // gives three entries, and repeated values are kept.
                                      for (int32_t v : UtilSystem::ToIntList(r.wave_data, ','))
                                          r.waveMassList.push_back(UtilSystem::ToEnum<DEFINE_APP::QUEST::MASS_TYPE>(v));
                                  });
    return table;
}

// ---- areas, spots, campaigns, skips, rewards, treasures ----

const FieldTable& MstQuestAreaData::Fields() {
    using R = MstQuestAreaData;
    // Spots carry an area_id column too, which places them in one of these areas.
    static const auto table = FieldTableOf<R>("MstQuestAreaData")
                                  .Add("area_id", &R::area_id)
                                  .Add("name", &R::name)
                                  .Add("image_path", &R::image_path)
                                  .Add("description", &R::description);
    return table;
}

const FieldTable& MstQuestSpotData::Fields() {
    using R = MstQuestSpotData;
    // spot_id also appears in the quest, campaign and special tables, so those rows can be matched
    // to a spot.
    static const auto table = FieldTableOf<R>("MstQuestSpotData")
                                  .Add("spot_id", &R::spot_id)
                                  .Add("area_id", &R::area_id)
                                  .Add("name", &R::name)
                                  .Add("name_short", &R::name_short)
                                  .Add("image_path", &R::image_path)
                                  .Add("spot_type", &R::spot_type)
                                  .Add("plot_x", &R::plot_x)
                                  .Add("plot_y", &R::plot_y);
    return table;
}

const FieldTable& MstQuestCampaignData::Fields() {
    using R = MstQuestCampaignData;
    // The row holds its opening and closing dates only as read; nothing here tests whether a
    // campaign is running.
    static const auto table = FieldTableOf<R>("MstQuestCampaignData")
                                  .Add("id", &R::id)
                                  .Add("spot_id", &R::spot_id)
                                  .Add("type", &R::type)
                                  .Add("effect_value", &R::effect_value)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date);
    return table;
}

const FieldTable& MstQuestSkipData::Fields() {
    using R = MstQuestSkipData;
    // Wood, silver and gold each have a reward group and a smallest and largest count. No order
    // between the two counts is enforced on reading, so code that draws a count has to mind it.
    static const auto table = FieldTableOf<R>("MstQuestSkipData")
                                  .Add("quest_id", &R::quest_id)
                                  .Add("zone_type", &R::zone_type)
                                  .Add("wood_reward_group_id", &R::wood_reward_group_id)
                                  .Add("wood_count_min", &R::wood_count_min)
                                  .Add("wood_count_max", &R::wood_count_max)
                                  .Add("silver_reward_group_id", &R::silver_reward_group_id)
                                  .Add("silver_count_min", &R::silver_count_min)
                                  .Add("silver_count_max", &R::silver_count_max)
                                  .Add("gold_reward_group_id", &R::gold_reward_group_id)
                                  .Add("gold_count_min", &R::gold_count_min)
                                  .Add("gold_count_max", &R::gold_count_max);
    return table;
}

const FieldTable& MstQuestRewardData::Fields() {
    using R = MstQuestRewardData;
    // Several rows can carry the same reward_group_id, each with its own item group and weight.
    // The weights aren't summed or scaled here.
    static const auto table = FieldTableOf<R>("MstQuestRewardData")
                                  .Add("id", &R::id)
                                  .Add("reward_group_id", &R::reward_group_id)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("weight", &R::weight);
    return table;
}

const FieldTable& MstQuestTreasureData::Fields() {
    using R = MstQuestTreasureData;
    // treasure_id is also a column of the quest table, which pairs it with treasure_drop_rate.
    static const auto table = FieldTableOf<R>("MstQuestTreasureData")
                                  .Add("treasure_id", &R::treasure_id)
                                  .Add("name", &R::name)
                                  .Add("description", &R::description)
                                  .Add("image_path", &R::image_path);
    return table;
}

// ---- MstQuestSpecialData ----

const FieldTable& MstQuestSpecialData::Fields() {
    using R = MstQuestSpecialData;
    // dow and close_date drive spotOpenLimit(): a dow from 1 to 7 decides alone, and close_date
    // counts only for other values. open_date and free_count play no part in that calculation.
    static const auto table = FieldTableOf<R>("MstQuestSpecialData")
                                  .Add("id", &R::id)
                                  .Add("spot_id", &R::spot_id)
                                  .Add("dow", &R::dow)
                                  .Add("open_date", &R::open_date)
                                  .Add("close_date", &R::close_date)
                                  .Add("free_count", &R::free_count);
    return table;
}

namespace {
// One day later; the latest date stays the latest.
DateTime NextDay(DateTime d) {
    // Tests by subtracting from the maximum, so the addition below can't pass MaxTicks. A date
    // exactly one day before the maximum still takes the normal path and lands on it.
    if (d.Ticks() > DateTime::MaxTicks - TimeSpan::TicksPerDay) return DateTime::MaxValue;
    return d.Add(TimeSpan(TimeSpan::TicksPerDay));
}
}  // namespace

// The closing day itself still counts as open, so the limit is one day after the parsed date: a
// date on the 14th at midnight gives the 15th at midnight.
DateTime MstQuestSpecialData::closeDate() const {
    // With no closing date the earliest date is returned, which spotOpenLimit() turns into no time
    // left, not into an open end.
    if (close_date.empty()) return DateTime::MinValue;
    return NextDay(DateTime::Parse(close_date));
}

// Takes the time once and passes it on, so the weekday, the date and the final difference all rest
// on the same moment.
TimeSpan MstQuestSpecialData::spotOpenLimit() const { return spotOpenLimit(Now()); }

// Time from now until the spot closes, never below zero. It doesn't tell whether the spot is open:
// on Monday at 12:00 with dow 3 the limit is Thursday 05:00, so the result is 2 days and 17 hours
// although Wednesday hasn't begun.
TimeSpan MstQuestSpecialData::spotOpenLimit(DateTime now) const {
    DateTime limit;
    // A dow outside 1 to 7, such as 0, names no weekday, so the closing date decides instead.
    if (dow < 1 || dow > 7) {
        limit = closeDate();
    } else {
        // The next day (today included) whose weekday dow names, Sunday
        // being 7 here and 0 in the calendar; the spot closes at 05:00 on
        // the day after it.
        const int target = dow % 7;
        // The cast relies on the calendar numbering Sunday as 0 up to Saturday as 6, which is why
        // dow 7 was reduced to 0 above.
        const int today = static_cast<int>(now.GetDayOfWeek());
        // Adding 7 keeps the difference from going negative before the remainder is taken. Target
        // 1 on a Wednesday gives (1 - 3 + 7) % 7 = 5 days, and the same weekday gives 0.
        const int days = (target - today + 7) % 7;
        // Dropping the time of day makes the steps below land on midnight, so that the five hours
        // added later mean 05:00.
        DateTime targetDate = now.Date();
        // Goes day by day through NextDay() so that the cap at the latest date applies to each
        // step.
        for (int i = 0; i < days; ++i) targetDate = NextDay(targetDate);
        limit = NextDay(targetDate);
        // The five hours are added only if they fit below the maximum; otherwise the limit stays
        // as it is.
        if (limit.Ticks() <= DateTime::MaxTicks - 5 * TimeSpan::TicksPerHour) limit = limit.Add(TimeSpan(5, 0, 0));
    }
    // Only the closing date branch can give a limit before now, when the date has passed or is
    // empty; the weekday branch ends after today or at the latest date. The last line turns such a
    // negative span into zero.
    const TimeSpan span = limit - now;
    return span < TimeSpan() ? TimeSpan() : span;
}
