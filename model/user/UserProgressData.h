#pragma once
// The smaller user records: story progress, quests and treasures, grow-board
// sheets, home backgrounds, shop bonus passes, the player's items, and the
// profile of another player. A key absent from a row keeps the field; a
// flag is true when its integer is 1.

#include <cstdint>
#include <memory>
#include <string>

#include "base/text/DateTime.h"
#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "model/master/DefineAppQuest.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/UserParamData.h"
#include "model/user/UserProperty.h"

class UserStoryBaseData {
public:
    enum class STATUS_TYPE : int32_t { LOCK = 0, UNREAD = 1, ALREADY = 2, CLEAR = 3 };
    virtual ~UserStoryBaseData() = default;
    // Reads "status" alone.
    void SetData(const AppDataPtr& row);

    USER_PROPERTY(STATUS_TYPE, status, set_status) = STATUS_TYPE::LOCK;
};

class UserStoryMainData : public UserStoryBaseData {
public:
    explicit UserStoryMainData(const AppDataPtr& row) { SetAppData(row); }
    void SetAppData(const AppDataPtr& row);
    // Silent lookups: null when a row along the way is missing.
    std::shared_ptr<MstStoryMainEpisodeData> mstStoryMainEpisodeData() const;
    std::shared_ptr<MstStoryMainChapterData> mstStoryMainChapterData() const;
    std::shared_ptr<MstStoryMainPartData> mstStoryMainPartData() const;
    USER_PROPERTY(int32_t, main_story_id, set_main_story_id) = 0;
};

class UserStoryCharaData : public UserStoryBaseData {
public:
    explicit UserStoryCharaData(const AppDataPtr& row) { SetAppData(row); }
    void SetAppData(const AppDataPtr& row);
    USER_PROPERTY(int32_t, chara_story_id, set_chara_story_id) = 0;
    USER_PROPERTY(int32_t, chara_id, set_chara_id) = 0;
};

class UserStoryEventData : public UserStoryBaseData {
public:
    explicit UserStoryEventData(const AppDataPtr& row) { SetAppData(row); }
    void SetAppData(const AppDataPtr& row);
    // Silent: null when m_story_event lacks the id.
    std::shared_ptr<MstStoryEvent> MstStoryEventData() const;
    USER_PROPERTY(int32_t, event_story_id, set_event_story_id) = 0;
    USER_PROPERTY(int32_t, event_id, set_event_id) = 0;
};

class UserQuestData {
public:
    explicit UserQuestData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    bool IsQuestMissionClear(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type) const;
    // Needs the quest's m_quest row (std::out_of_range otherwise).
    bool IsAllQuestMissionClear() const;
    // Also consults the player's treasures; needs the quest's m_quest row and
    // m_quest_map entry.
    DEFINE_APP::QUEST::QUEST_CLEAR_STATUS GetQuestClearStatus() const;

    USER_PROPERTY(int32_t, quest_id, set_quest_id) = 0;
    USER_PROPERTY(bool, mission_clear, set_mission_clear) = false;
    USER_PROPERTY(bool, mission_reward, set_mission_reward) = false;
    USER_PROPERTY(bool, mission_alive, set_mission_alive) = false;
    USER_PROPERTY(bool, is_danger_clear, set_is_danger_clear) = false;
};

class UserQuestTreasureData {
public:
    explicit UserQuestTreasureData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    USER_PROPERTY(int32_t, treasure_id, set_treasure_id) = 0;
};

class UserGrowboardSheetData {
public:
    explicit UserGrowboardSheetData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    USER_PROPERTY(int32_t, chara_id, set_chara_id) = 0;
    USER_PROPERTY(int32_t, sheet_index, set_sheet_index) = 0;
    USER_PROPERTY(bool, is_complete, set_is_complete) = false;
};

class UserHomeBgData {
public:
    explicit UserHomeBgData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    USER_PROPERTY(int32_t, id, set_id) = 0;
    USER_PROPERTY(int32_t, user_id, set_user_id) = 0;
    USER_PROPERTY(int32_t, home_bg_id, set_home_bg_id) = 0;
};

class UserPassport {
public:
    // All five keys are required (AppDataKeyNotFound otherwise).
    explicit UserPassport(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    USER_PROPERTY(int64_t, id, set_id) = 0;
    USER_PROPERTY(int64_t, userId, set_userId) = 0;
    USER_PROPERTY(int32_t, shopBonusId, set_shopBonusId) = 0;
    USER_PROPERTY(DateTime, lastReceivedAt, set_lastReceivedAt);
    USER_PROPERTY(DateTime, expiredAt, set_expiredAt);
};

// Another player as profiles show them.
class UserProfileData : public UserParamData {
public:
    UserProfileData() = default;
    explicit UserProfileData(const AppDataPtr& row);
    void SetIsFollow(bool v) { isFollow_ = v; }
    TimeSpan lastLoginSpan() const;
    // "一週間以上前" from 7 days, the clock time under a day, else "N日前".
    std::string lastLoginTxt() const;

    USER_PROPERTY(bool, isFollow, setIsFollow) = false;
    USER_PROPERTY(DateTime, lastLoginAt, setLastLoginAt) = DateTime::MinValue;
};
