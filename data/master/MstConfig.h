#pragma once
// MST_CONFIG: the typed view of the configuration table "m_config". Each
// property resolves its row on every call: the custom value while the app
// clock lies within the row's window (open_at inclusive, closed_at
// exclusive), else the normal value. Before the table exists every lookup
// answers none (numbers 0, flags false) without reading anything. A table
// file that exists but cannot be read fails the first lookup and answers
// none afterwards, until the master pack is reset.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "data/master/MasterRecords.h"

struct MST_CONFIG {
    static inline bool IS_DEBUG_MODE = false;
    static inline bool IS_NOT_APPLYING = false;
    static void ForceChangeDebugMode(bool isDebugMode) { IS_DEBUG_MODE = isDebugMode; }
    static void SetApplying(bool isApplying) { IS_NOT_APPLYING = !isApplying; }

    static std::shared_ptr<MstConfigData> GetData(const std::string& key);
    static std::optional<std::string> GetValue(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    // The value parsed as JSON (a tree holding null when there is none); none
    // for an empty key.
    static AppDataPtr GetAppData(const std::string& key);

    static int32_t CURE_SECOND_STAMINA() { return GetInt("CURE_SECOND_STAMINA"); }
    static int32_t CURE_SECOND_BP() { return GetInt("CURE_SECOND_BP"); }
    static int32_t PAID_COIN_AMOUNT_EXTENSION_ROOM_STORAGE() {
        return GetInt("PAID_COIN_AMOUNT_EXTENSION_ROOM_STORAGE");
    }
    static int32_t PAID_COIN_AMOUNT_RECOVERY_STAMINA() { return GetInt("PAID_COIN_AMOUNT_RECOVERY_STAMINA"); }
    static int32_t PAID_DRINK_AMOUNT_RECOVERY_STAMINA() { return GetInt("PAID_DRINK_AMOUNT_RECOVERY_STAMINA"); }
    static int32_t INITIAL_AREA_ID() { return GetInt("INITIAL_AREA_ID"); }
    static int32_t EXTRA_QUEST_AREA_ID() { return GetInt("EXTRA_QUEST_AREA_ID"); }
    // At least 1.
    static int32_t REQUESTED_QUEST_WAVE_NUM();
    static int32_t FRIEND_PT_USE_SUPPORT() { return GetInt("FRIEND_PT_USE_SUPPORT"); }
    static int32_t MAX_FRIEND_PT() { return GetInt("MAX_FRIEND_PT"); }
    static int32_t PAID_COIN_AMOUNT_EXTENSION_FAVORITE_ROOM() {
        return GetInt("PAID_COIN_AMOUNT_EXTENSION_FAVORITE_ROOM");
    }
    static int32_t PURCHASE_LIMIT_UNDER_14() { return GetInt("PURCHASE_LIMIT_UNDER_14"); }
    static int32_t PURCHASE_LIMIT_UNDER_18() { return GetInt("PURCHASE_LIMIT_UNDER_18"); }
    static int32_t PURCHASE_LIMIT_UNDER_20() { return GetInt("PURCHASE_LIMIT_UNDER_20"); }
    static int32_t PAID_COIN_AMOUNT_EXTENSION_ROOM() { return GetInt("PAID_COIN_AMOUNT_EXTENSION_ROOM"); }
    static int32_t ROOM_STORAGE_EXTENSION_MAX_COUNT() { return GetInt("ROOM_STORAGE_EXTENSION_MAX_COUNT"); }
    static int32_t MAX_ROOM_WIDTH() { return GetInt("MAX_ROOM_WIDTH"); }
    static int32_t MAX_ROOM_DEPTH() { return GetInt("MAX_ROOM_DEPTH"); }
    static int32_t MAX_ROOM_HEIGHT() { return GetInt("MAX_ROOM_HEIGHT"); }
    static int32_t MIN_ROOM_WIDTH() { return GetInt("MIN_ROOM_WIDTH"); }
    static int32_t MIN_ROOM_DEPTH() { return GetInt("MIN_ROOM_DEPTH"); }
    static int32_t MIN_ROOM_HEIGHT() { return GetInt("MIN_ROOM_HEIGHT"); }
    static int32_t ROOM_STORAGE_NEW_ITEM_COUNT() { return GetInt("ROOM_STORAGE_NEW_ITEM_COUNT"); }
    static int32_t ROOM_STORAGE_EXTENSION_AMOUNT() { return GetInt("ROOM_STORAGE_EXTENSION_AMOUNT"); }
    static int32_t ROOM_STORAGE_INIT_COUNT() { return GetInt("ROOM_STORAGE_INIT_COUNT"); }
    static int32_t RESET_DATE_TIMESTAMP() { return GetInt("RESET_DATE_TIMESTAMP"); }
    // Today's midnight plus the reset seconds, or a day later once passed.
    static DateTime NEXT_RESET_DAY();
    // The next weekday named by "RESET_DAY_OF_WEEK" at the daily reset time.
    static DateTime NEXT_RESET_DATE_OF_WEEK();
    static std::optional<std::string> DUMMY_USER_ID() { return GetValue("DUMMY_USER_ID"); }
    static bool IS_ENABLE_LOW_SPEC_MODE() { return GetInt("IS_ENABLE_LOW_SPEC_MODE") == 1; }
    // 0.2 when 0 or less.
    static float STORY_AUTO_PLAY_INTERVAL();
    // std::invalid_argument for an element that is no integer.
    static std::vector<int32_t> ALERT_GACHA_ITEM_ID();
    static float ROOM_TALK_POPUP_APPEAR_RATE() { return GetFloat("ROOM_TALK_POPUP_APPEAR_RATE"); }
    static float RECEPTION_TOKEN_EXPIRE() { return static_cast<float>(GetInt("RECEPTION_TOKEN_EXPIRE")); }
    static bool IS_DISPLAY_CLOSE_DATE_OF_BANNER_AND_GACHA() {
        return GetInt("IS_DISPLAY_CLOSE_DATE_OF_BANNER_AND_GACHA") == 1;
    }
    static std::optional<std::string> TITLE_BG_IMAGE_PATH() { return GetValue("TITLE_BG_IMAGE_PATH"); }
    static std::shared_ptr<MstConfigData> TITLE_BG_IMAGE_PATH_DATA() { return GetData("TITLE_BG_IMAGE_PATH"); }
    static int32_t OPENING_MOVIE_MULTIPLE() { return GetInt("OPENING_MOVIE_MULTIPLE"); }
    static bool IS_ENABLE_EPISODE_RELEASE_KEY() { return GetInt("IS_ENABLE_EPISODE_RELEASE_KEY") == 1; }
    static int32_t COMINGSOON_MAIN_EPISODE_PART_ID() { return GetInt("COMINGSOON_MAIN_EPISODE_PART_ID"); }
    static int32_t CARD_ENHANCE_BASE_GAME_COIN() { return GetInt("CARD_ENHANCE_BASE_GAME_COIN"); }

    static constexpr uint32_t IGNORE_CONFIRM_DL_SIZE = 2097152;
    static constexpr uint32_t IGNORE_CONFIRM_DL_SIZE_OPTION = 20971520;
};
