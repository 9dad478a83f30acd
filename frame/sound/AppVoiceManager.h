#pragma once
// Voice choice: the voices of given characters for one play type, the home
// and story voices filtered by card, player, time-of-day and date
// conditions, and a random pick that avoids the voice played last. It plays
// nothing; callers download the listed cue sheets and play the cue.
//
// The rows of "m_chara_voice", the card master and the player's data live in
// higher layers; they reach this class through IVoiceSource, which the model
// layer registers (SetSource). "Now" is the server-synchronised clock.

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "base/util/UtilSystem.h"

// One row of "m_chara_voice" as the voice choice reads it.
struct VoiceRecord {
    std::string chara_voice_id;
    int32_t chara_id = 0;
    std::string play_type;
    std::vector<std::string> playTypes;
    std::string action_type;
    std::vector<std::string> actionTypes;
    std::string general_param1, general_param2, general_param3;
    std::string voice_name, voice_words;
    std::string file_name;
    std::string cue_name;
};
using VoiceRecordPtr = std::shared_ptr<const VoiceRecord>;
// Action type -> voices, both in the order added (the order in which action
// types first appear decides the order of later passes over the map).
class VoiceActionMap {
public:
    using value_type = std::pair<std::string, std::vector<VoiceRecordPtr>>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    VoiceActionMap() = default;
    VoiceActionMap(std::initializer_list<value_type> entries) : entries_(entries) {}

    std::vector<VoiceRecordPtr>& operator[](const std::string& action) {
        auto it = find(action);
        if (it != entries_.end()) return it->second;
        entries_.emplace_back(action, std::vector<VoiceRecordPtr>{});
        return entries_.back().second;
    }
    iterator find(const std::string& action) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == action) return it;
        return entries_.end();
    }
    const_iterator find(const std::string& action) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == action) return it;
        return entries_.end();
    }
    size_t count(const std::string& action) const { return find(action) == entries_.end() ? 0 : 1; }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<value_type> entries_;
};
// Character or card id -> its voices.
using VoiceMap = std::map<int32_t, VoiceActionMap>;
using VoiceFileList = std::vector<std::string>;

class IVoiceSource {
public:
    struct Card {
        int32_t chara_id = 0;
        int32_t rarity = 0;
    };
    virtual ~IVoiceSource() = default;
    // The character's rows in table order (empty when it has none).
    virtual std::vector<VoiceRecordPtr> CharaVoices(int32_t charaId) = 0;
    // The card master's row, or none.
    virtual std::optional<Card> FindCard(int32_t cardId) = 0;
    // The player's trust rank of the character; none when not held.
    virtual std::optional<int32_t> TrustRank(int32_t charaId) = 0;
    // The evolve count of the player's card; none when not held.
    virtual std::optional<int32_t> CardEvolveCount(int32_t cardId) = 0;
    virtual int32_t birthdayMonth() = 0;
    virtual int32_t birthdayDay() = 0;
};

class AppVoiceManager {
public:
    struct HOME {
        static constexpr const char* PLAY_TYPE = "home";
        struct PARAM1 {
            static constexpr const char* RARE = "rare";
            static constexpr const char* TRUST = "trust";
            static constexpr const char* EVOLVED = "evolved";
            static constexpr const char* TIME_ZONE = "time_zone";
            static constexpr const char* EVENT_DAY = "event_day";
            static constexpr const char* CARD = "card";
        };
        struct PARAM2_TIME_ZONE {
            static constexpr const char* MORNING = "morning";
            static constexpr const char* NOON = "noon";
            static constexpr const char* NIGHT = "night";
            static constexpr const char* MIDNIGHT = "midnight";
        };
        struct PARAM2_EVENT_DAY {
            static constexpr const char* BIRTHDAY = "birthday";
        };
        struct TIME {
            static constexpr int32_t MORNING_START = 18000, MORNING_END = 39600;
            static constexpr int32_t NOON_START = 39600, NOON_END = 61200;
            static constexpr int32_t NIGHT_START = 61200, NIGHT_END = 82800;
            static constexpr int32_t MIDNIGHT_START = 82800, MIDNIGHT_END = 18000;
        };
    };
    struct TITLE {
        static constexpr const char* PLAY_TYPE = "title";
        static constexpr const char* ACTION_TYPE = "in";
    };
    struct Config {
        static constexpr const char* PLAY_TYPE = "option";
        static constexpr const char* ACTION_TYPE = "volume_check";
    };
    struct QUEST {
        static constexpr const char* PLAY_TYPE = "quest";
        struct ACTION_TYPE {
            static constexpr const char* BOSS_APPEARANCE = "start_boss";
            static constexpr const char* DANGER_BOSS_APPEARANCE = "start_danger_boss";
            static constexpr const char* BOSS_APPEARANCE_CONFIRM = "choice_danger";
            static constexpr const char* CHARA_DEATH = "death";
            static constexpr const char* START = "start";
            static constexpr const char* MASS_EMPTY = "normal_mass";
            static constexpr const char* MASS_TREASURE = "treasure_mass";
            static constexpr const char* MASS_ENEMY = "enemy_mass";
            static constexpr const char* MASS_DAMAGE = "damage_mass_small";
            static constexpr const char* MASS_DAMAGE_BAD = "damage_mass_large";
            static constexpr const char* MASS_CONFUSION = "confusion_mass";
            static constexpr const char* MASS_DARKNESS = "darkness_mass";
            static constexpr const char* MASS_RECOVERY = "recovery_mass";
            static constexpr const char* MASS_BARRIER = "barrier_mass";
            static constexpr const char* MASS_CLAIRVOYANCE = "xray_mass";
            static constexpr const char* BOSS_BUTTON = "boss_button";
            static constexpr const char* START_DANGER = "start_danger";
            static constexpr const char* COLLECTION_GET = "collection_get";
            static constexpr const char* RESULT = "result";
            static constexpr const char* CARD_LV_UP = "card_lvup";
            static constexpr const char* GAME_OVER = "gameover";
        };
    };
    struct BATTLE {
        static constexpr const char* PLAY_TYPE = "battle";
        struct ACTION_TYPE {
            static constexpr const char* START_NORMAL = "start_normal";
            static constexpr const char* WIN_NORMAL = "win_normal";
            static constexpr const char* LOSE_NORMAL = "lose_normal";
            static constexpr const char* START_BOSS = "start_boss";
            static constexpr const char* WIN_BOSS = "win_boss";
            static constexpr const char* LOSE_BOSS = "lose_boss";
            static constexpr const char* SUPPORT_SKILL = "support_skill";
            static constexpr const char* BATTLE_SKILL_ATTACK = "battle_skill_attack";
            static constexpr const char* BATTLE_SKILL_RECOVERY = "battle_skill_recovery";
            static constexpr const char* ATTACK = "attack";
            static constexpr const char* DAMAGE_SMALL = "damage_small";
            static constexpr const char* DAMAGE_LARGE = "damage_large";
            static constexpr const char* DEPTH = "death";
            static constexpr const char* GAME_OVER = "gameover";
        };
    };
    struct LOGIN_BONUS {
        static constexpr const char* PLAY_TYPE = "login_bonus";
        static constexpr const char* ACTION_TYPE = "in";
    };
    struct MAINTENANCE {
        static constexpr const char* PLAY_TYPE = "title";
        static constexpr const char* ACTION_TYPE = "maintenance";
    };
    struct ROOM {
        static constexpr const char* PLAY_TYPE = "avatar";
        static constexpr const char* PLAY_TYPE_VISIT = "avatar_visit";
        struct ACTION_TYPE {
            static constexpr const char* TAP = "tap";
            static constexpr const char* UP = "up";
            static constexpr const char* DOWN = "down";
            static constexpr const char* TWEET = "tweet";
            static constexpr const char* IN = "in";
            static constexpr const char* OUT = "out";
        };
    };
    struct STORY {
        static constexpr const char* PLAY_TYPE = "story";
        struct ACTION_TYPE {
            static constexpr const char* IN = "in";
            static constexpr const char* CHARA_STORY_IN = "chara_story_in";
        };
    };

    static AppVoiceManager& instance();
    static void Reset();

    // The rows and the player's data come from the frame services'
    // voiceSource (null: nothing found).
    // The uniform draw of Random (null: an unseeded engine-wide generator).
    static void SetRandom(RandomRange random);

    void GetAvailable(const std::vector<int32_t>& charaIds, const std::string& playType, VoiceFileList& fileList,
                      VoiceMap& voiceMap);
    void Add(const VoiceRecordPtr& voice, VoiceFileList& fileList, VoiceMap& voiceMap, int32_t key = -1);
    void GetHomeVoice(const std::vector<int32_t>& cardIds, VoiceFileList& fileList, VoiceMap& voiceMap,
                      bool isCheckUserData = true);
    void GetQuestVoice(const std::vector<int32_t>& charaIds, VoiceFileList& fileList, VoiceMap& voiceMap,
                       bool isCheckUserData = true);
    void GetStoryTopVoice(int32_t cardId, VoiceFileList& fileList, VoiceMap& voiceMap);

    VoiceRecordPtr GetTitleVoiceData(int32_t charaId);
    VoiceRecordPtr GetConfigVoiceData(int32_t charaId);
    VoiceRecordPtr GetLoginBonusVoiceData(int32_t charaId);
    VoiceRecordPtr GetMaintenanceVoiceData(int32_t charaId);

    static std::string GetNowTimeZone();
    static std::string GetNowTimeZone(DateTime dateTime);
    static bool IsEventDay(int32_t month, int32_t day);

    // A uniform pick among the voices whose chara_voice_id differs from the
    // one to avoid; a single voice, or a list in which every voice is the
    // avoided one, gives one of them rather than nothing. Null for none.
    static VoiceRecordPtr Random(const VoiceActionMap* voices, const std::string& actionType,
                                 const VoiceRecordPtr& avoid);
    static VoiceRecordPtr Random(const std::vector<VoiceRecordPtr>* voices, const VoiceRecordPtr& avoid);

private:
    VoiceRecordPtr FirstVoice(int32_t charaId, const char* playType, const char* actionType);
    bool PassesHomeCondition(const VoiceRecord& voice, int32_t cardId, const IVoiceSource::Card& card,
                             const std::string& timeZone);
};
