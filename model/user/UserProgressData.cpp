/*
 * Holds the player's progress records for stories, quests, growth boards, home backgrounds and the
 * passport, and another player's profile. Most SetData methods merge: a key the row lacks keeps
 * the current value, so a partial row can update a record. The story and quest records store ids
 * and look up their master rows on each call. Story lookups answer null for an unknown id, while
 * the quest checks use at() and need a known quest.
 */
#include "model/user/UserProgressData.h"

#include "frame/clock/AppDateTime.h"
#include "model/master/MasterTables.h"
#include "model/user/UserDataPack.h"

namespace {

// The current flag is passed as the default, so an absent key changes nothing; a present one is
// true only for 1.
bool Flag(const AppData& r, const char* key, bool current) { return r.GetInt(key, current ? 1 : 0) == 1; }

// A null row and an absent key throw the same exception, so the caller needs no null check of its
// own.
AppDataPtr Required(const AppDataPtr& row, const char* key) {
    if (!row || !row->ContainsKey(key)) throw AppDataKeyNotFound(std::string("row lacks ") + key);
    return row->Item(key);
}

}  // namespace

void UserStoryBaseData::SetData(const AppDataPtr& row) {
    if (!row) return;
    status_ = static_cast<STATUS_TYPE>(row->GetInt("status", static_cast<int32_t>(status_)));
}

void UserStoryMainData::SetAppData(const AppDataPtr& row) {
    SetData(row);
    // SetData accepts a null row by itself; this line needs its own test.
    if (row) main_story_id_ = row->GetInt("main_story_id", main_story_id_);
}

namespace {
// T is named by the caller because it cannot be deduced from the arguments. An unloaded table and
// a missing row both give null, so lookups can be chained.
template <class T, class Slot, class K>
std::shared_ptr<T> Silent(const Slot& table, K key) {
    if (!table) return nullptr;
    const auto* row = table->Find(key);
    return row ? *row : nullptr;
}
}  // namespace

std::shared_ptr<MstStoryMainEpisodeData> UserStoryMainData::mstStoryMainEpisodeData() const {
    return Silent<MstStoryMainEpisodeData>(StoryMasterTables::instance().storyMain(), main_story_id_);
}

// The record stores only the episode id; the chapter is reached through the episode and the part
// through the chapter. A gap at one level makes the later ones null.
std::shared_ptr<MstStoryMainChapterData> UserStoryMainData::mstStoryMainChapterData() const {
    auto episode = mstStoryMainEpisodeData();
    return episode
               ? Silent<MstStoryMainChapterData>(StoryMasterTables::instance().storyMainChapter(), episode->chapter_id)
               : nullptr;
}

std::shared_ptr<MstStoryMainPartData> UserStoryMainData::mstStoryMainPartData() const {
    auto chapter = mstStoryMainChapterData();
    return chapter ? Silent<MstStoryMainPartData>(StoryMasterTables::instance().storyMainPart(), chapter->part_id)
                   : nullptr;
}

std::shared_ptr<MstStoryEvent> UserStoryEventData::MstStoryEventData() const {
    return Silent<MstStoryEvent>(StoryMasterTables::instance().storyEvent(), event_story_id_);
}

void UserStoryCharaData::SetAppData(const AppDataPtr& row) {
    SetData(row);
    if (!row) return;
    chara_story_id_ = row->GetInt("chara_story_id", chara_story_id_);
    chara_id_ = row->GetInt("chara_id", chara_id_);
}

void UserStoryEventData::SetAppData(const AppDataPtr& row) {
    SetData(row);
    if (!row) return;
    event_story_id_ = row->GetInt("event_story_id", event_story_id_);
    event_id_ = row->GetInt("event_id", event_id_);
}

void UserQuestData::SetData(const AppDataPtr& row) {
    if (!row) return;
    const AppData& r = *row;
    quest_id_ = r.GetInt("quest_id", quest_id_);
    mission_clear_ = Flag(r, "mission_clear", mission_clear_);
    mission_reward_ = Flag(r, "mission_reward", mission_reward_);
    mission_alive_ = Flag(r, "mission_alive", mission_alive_);
    is_danger_clear_ = Flag(r, "is_danger_clear", is_danger_clear_);
}

bool UserQuestData::IsQuestMissionClear(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type) const {
    using T = DEFINE_APP::QUEST::QUEST_MISSION_TYPE;
    switch (type) {
        case T::CLEAR: return mission_clear_;
        case T::ALIVE: return mission_alive_;
        case T::REWARD: return mission_reward_;
        default: return false;
    }
}

// A mission whose item group id is below 1 counts as met. With groups 10, 0 and 12 for clear,
// reward and alive, the clear and alive flags are enough.
bool UserQuestData::IsAllQuestMissionClear() const {
    const auto& q = MasterTables::instance().quest().quest()->at(quest_id_);
    return (q->mission_clear_item_group_id < 1 || mission_clear_) &&
           (q->mission_reward_item_group_id < 1 || mission_reward_) &&
           (q->mission_alive_item_group_id < 1 || mission_alive_);
}

// Without a danger zone the missions alone decide between CLEAR and COMPLETE. With one, the danger
// clear comes first, then the missions, then the treasure. A danger clear with all missions met
// but no treasure is therefore DANGER_CLEAR.
DEFINE_APP::QUEST::QUEST_CLEAR_STATUS UserQuestData::GetQuestClearStatus() const {
    using S = DEFINE_APP::QUEST::QUEST_CLEAR_STATUS;
    MasterTables::Quest& quests = MasterTables::instance().quest();
    const auto& zones = quests.questMap()->at(quest_id_);
    bool hasDanger = false;
    for (const auto& z : zones) {
        if (z && z->zone_type == DEFINE_APP::QUEST::ZONE_TYPE::DANGER) hasDanger = true;
    }
    if (!hasDanger) return IsAllQuestMissionClear() ? S::COMPLETE : S::CLEAR;
    if (!is_danger_clear_) return S::CLEAR;
    if (!IsAllQuestMissionClear()) return S::DANGER_CLEAR;
    const int32_t treasure = quests.quest()->at(quest_id_)->treasure_id;
    // The treasure is looked up among the player's own records, so the status can rise without a
    // change to this quest record.
    return UserDataPack::instance().questTreasure().count(treasure) ? S::COMPLETE : S::DANGER_CLEAR;
}

void UserQuestTreasureData::SetData(const AppDataPtr& row) {
    if (row) treasure_id_ = row->GetInt("treasure_id", treasure_id_);
}

void UserGrowboardSheetData::SetData(const AppDataPtr& row) {
    if (!row) return;
    chara_id_ = row->GetInt("chara_id", chara_id_);
    sheet_index_ = row->GetInt("sheet_index", sheet_index_);
    is_complete_ = Flag(*row, "is_complete", is_complete_);
}

void UserHomeBgData::SetData(const AppDataPtr& row) {
    if (!row) return;
    id_ = row->GetInt("id", id_);
    user_id_ = row->GetInt("user_id", user_id_);
    home_bg_id_ = row->GetInt("home_bg_id", home_bg_id_);
}

// Unlike the merging records, the passport needs all five keys and throws at the first one
// missing.
void UserPassport::SetData(const AppDataPtr& row) {
    id_ = AppData::ToInt(Required(row, "id"));
    userId_ = AppData::ToInt(Required(row, "user_id"));
    shopBonusId_ = AppData::ToInt(Required(row, "shop_bonus_id"));
    lastReceivedAt_ = AppData::ToDate(Required(row, "last_received_at"));
    expiredAt_ = AppData::ToDate(Required(row, "expired_at"));
}

// The base constructor reads the shared parameters first and only logs a null row, so the test
// here is still needed.
UserProfileData::UserProfileData(const AppDataPtr& row) : UserParamData(row) {
    if (!row) return;
    if (row->ContainsKey("is_follow")) isFollow_ = row->GetInt("is_follow", 0) == 1;
    // Without a usable date the earliest one is stored, which lastLoginTxt then shows as more than
    // a week ago.
    lastLoginAt_ = row->IsDate("updated_at") ? row->GetDate("updated_at", DateTime::MinValue) : DateTime::MinValue;
}

TimeSpan UserProfileData::lastLoginSpan() const { return AppDateTime::Now() - lastLoginAt_; }

std::string UserProfileData::lastLoginTxt() const {
    // Whole days of elapsed time, not calendar days: 23 hours ago still shows the clock time, 3
    // days and 5 hours gives "3日前", and from 7 days on the text is fixed.
    const int32_t d = lastLoginSpan().Days();
    if (d >= 7) return "一週間以上前";
    if (d < 1) return lastLoginAt_.ToString("HH:mm");
    return std::to_string(d) + "日前";
}
