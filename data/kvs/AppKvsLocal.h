/*
 * Declares two key-value stores, each a single shared instance built on AppKvsBase, that give
 * typed access to values kept under text keys. The plain properties pass straight to the base
 * class getters and setters, with the value to answer while nothing is stored. The MD5 and
 * revision maps work differently: they are changed one entry at a time and then saved as a whole,
 * so a caller that needs a change to survive a restart must follow it with the matching save call.
 * The user store builds some of its keys from patterns, giving each card screen its own sort,
 * order and filters.
 */
#pragma once
// The local store (document "local" in local.db): facts about the
// installation and its files. The MD5 map and the table-revision map live in
// memory and reach the database only at their save points
// (SaveMd5Value, SaveTableVersion).
//
// The user store (document "user" in user.db): the player's screen choices.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/util/EnumTable.h"
#include "data/define/DefineAppGame.h"
#include "data/kvs/AppKvsBase.h"

class AppKvsLocal : public AppKvsBase {
public:
    // These texts are the names under which values sit in the stored document. Changing one, even
    // to mend a spelling such as FIRST_PROTCOL, cuts existing installations off from the value
    // they already hold.
    struct KEY {
        static constexpr const char* SIGNUPED = "SIGNUPED";
        static constexpr const char* MD5_VALUE = "MD5_VALUE";
        static constexpr const char* TABLE_VERSION = "TABLE_VERSION";
        static constexpr const char* RADIO_CHARA_ID = "RADIO_CHARA_ID";
        static constexpr const char* FIRST_PROTCOL = "FIRST_PROTCOL";
        static constexpr const char* DL_CHECK = "DL_CHECK";
        static constexpr const char* INFO = "INFO";
        static constexpr const char* EXCHANGE_SHOP = "EXCHANGE_SHOP";
        static constexpr const char* EXPLAIN_PANEL = "EXPLAIN_PANEL";
        static constexpr const char* ROOM_RECENT_ORDER = "ROOM_RECENT_ORDER";
        static constexpr const char* DL_MODAL_CHECK = "DL_MODAL_CHECK";
    };

    static AppKvsLocal& instance();
    static bool hasInstance();
    static void ResetInstance();

    AppKvsLocal();
    TreeDataPtr GetDefaultData() override;

    // The second argument is the answer while nothing is stored, so a caller that must know
    // whether a value exists compares with ABSENT_INT.
    int32_t signuped() { return GetInt(KEY::SIGNUPED, ABSENT_INT); }
    void setSignuped(int32_t v) { SetInt(KEY::SIGNUPED, v); }
    int32_t radioCharaId() { return GetInt(KEY::RADIO_CHARA_ID, ABSENT_INT); }
    void setRadioCharaId(int32_t v) { SetInt(KEY::RADIO_CHARA_ID, v); }
    int32_t infoVersion() { return GetInt(KEY::INFO, ABSENT_INT); }
    void setInfoVersion(int32_t v) { SetInt(KEY::INFO, v); }
    // The value is 64-bit, so getter and setter must both stay on the Long calls and the absent
    // marker is ABSENT_LONG.
    int64_t recentOrder() { return GetLong(KEY::ROOM_RECENT_ORDER, ABSENT_LONG); }
    void setRecentOrder(int64_t v) { SetLong(KEY::ROOM_RECENT_ORDER, v); }
    // Unset and stored false read the same here; code that must tell them apart has to look for
    // the key itself, as AppKvsUser::isOwnOnly does.
    bool isFirstProtcol() { return GetBool(KEY::FIRST_PROTCOL, false); }
    void setIsFirstProtcol(bool v) { SetBool(KEY::FIRST_PROTCOL, v); }
    bool isDLCheck() { return GetBool(KEY::DL_CHECK, false); }
    void setIsDLCheck(bool v) { SetBool(KEY::DL_CHECK, v); }
    bool isFileSizeModalHidden() { return GetBool(KEY::DL_MODAL_CHECK, false); }
    void setIsFileSizeModalHidden(bool v) { SetBool(KEY::DL_MODAL_CHECK, v); }

    // File name (relative path in the file store) -> MD5 text.
    const std::map<std::string, std::string>& md5Value();
    // Changes one entry in memory, so many files can be recorded before a single SaveMd5Value.
    void SetMd5(const std::string& fileName, const std::string& md5Value);
    // An empty optional means no entry, which is distinct from an entry whose text is empty.
    std::optional<std::string> GetMd5Value(const std::string& fileName);
    // The name must be the same relative path the entry was set with. DataPack builds it with
    // GetFilePath when it discards a damaged table.
    void RemoveMd5(const std::string& fileName);
    bool SaveMd5Value();
    bool isChangeMd5Value = false;

    // Table name -> revision.
    const std::map<std::string, int32_t>& tableVersion();
    // DataPack sets -1 to have a table fetched again and calls SaveTableVersion right after,
    // because the set alone would be lost on exit.
    void SetTableVersion(const std::string& tableName, int32_t version);
    // The result is a plain number, so there is no separate "absent" answer; -1 is the revision of
    // a table never fetched.
    int32_t GetTableVersion(const std::string& tableName);
    bool SaveTableVersion();
    bool isChangeTableVersion = false;

    const std::vector<int32_t>& readExchangeShopIds();
    bool ReadExchangeShop(int32_t shopId);
    // Info ids are 64-bit while shop ids are 32-bit, so the two lists cannot share a helper that
    // narrows to int32_t.
    const std::vector<int64_t>& readExplainPanelIds();
    bool ReadExplainPanel(int64_t infoId);

private:
    // The owning pointer is handed out by reference so that it can be filled or emptied in place.
    // A reference taken from instance() dangles once the owner is emptied, so fetch it anew
    // instead of keeping it.
    static std::unique_ptr<AppKvsLocal>& _instance();
    // This and the next three members are optional so that "no value held" stays distinct from an
    // empty map or list.
    std::optional<std::map<std::string, std::string>> _md5Value;
    std::optional<std::map<std::string, int32_t>> _tableVersion;
    std::optional<std::vector<int32_t>> _readExchangeShopIds;
    std::optional<std::vector<int64_t>> _readExplainPanelIds;
};

class AppKvsUser : public AppKvsBase {
public:
    // Keys with {0} or {1} are patterns to be filled in before use. CARD_FILTER needs two parts,
    // matching the panel and filter type name that GetCardFilter takes.
    struct KEY {
        static constexpr const char* CARD_SORT = "CARD_SORT_{0}";
        static constexpr const char* CARD_ORDER = "CARD_ORDER_{0}";
        static constexpr const char* CARD_FILTER = "CARD_FILTER_{0}_{1}";
        static constexpr const char* CARD_ALBUM_OWN_ONLY = "CARD_ALBUM_OWN_ONLY";
        static constexpr const char* CARD_ALBUM_DROPDOWN_INDEX = "CARD_ALBUM_DROPDOWN_INDEX";
        static constexpr const char* FRIEND_SORT = "FRIEND_SORT";
        static constexpr const char* FRIEND_ORDER = "FRIEND_ORDER";
        static constexpr const char* MAIN_DECK_ID = "MAIN_DECK_ID";
        static constexpr const char* IS_START_UP = "IS_START_UP";
        static constexpr const char* SKILL_CUT_IN_SAW_DATE = "SKILL_CUT_IN_SAW_DATE";
        static constexpr const char* SAW_SKILL_IDS = "SAW_SKILL_IDS";
    };
    using SAVE_PLACE = DEFINE_APP::SORT_FILTER_SAVE_PLACE;

    static AppKvsUser& instance();
    static void ResetInstance();

    AppKvsUser();

    int32_t GetCardSortType(SAVE_PLACE panelId);
    void SaveCardSortType(SAVE_PLACE panelId, int32_t id);
    int32_t GetCardSortOrder(SAVE_PLACE panelId);
    void SaveCardSortOrder(SAVE_PLACE panelId, int32_t id);
    // The filter type is named by its enumeration member (RARITY, ATTRIBUTE,
    // CHARA_ID); the template form takes any enum with a name table.
    std::vector<int32_t> GetCardFilter(SAVE_PLACE panelId, std::string_view filterTypeName);
    void SaveCardFilter(SAVE_PLACE panelId, std::string_view filterTypeName, const std::vector<int32_t>& ids);
    // The enum constraint keeps this overload from matching a text name, so the inner call goes to
    // the string_view form and does not recurse. The enum member's name becomes part of the key,
    // so renaming a member loses the filters saved under the old name.
    template <class E>
    requires std::is_enum_v<E> std::vector<int32_t> GetCardFilter(SAVE_PLACE panelId, E filterType) {
        return GetCardFilter(panelId, EnumName(filterType));
    }
    template <class E>
    requires std::is_enum_v<E>
    void SaveCardFilter(SAVE_PLACE panelId, E filterType, const std::vector<int32_t>& ids) {
        SaveCardFilter(panelId, EnumName(filterType), ids);
    }

    // Presence is checked first because the wanted default is true, while GetBool is given false.
    bool isOwnOnly() { return GetAppData(KEY::CARD_ALBUM_OWN_ONLY) ? GetBool(KEY::CARD_ALBUM_OWN_ONLY, false) : true; }
    // The property reads true while unset, so false must be written even
    // though it equals the plain boolean default.
    void setIsOwnOnly(bool v) {
        // While unset, setting true writes nothing, since the property already reads true; setting
        // false sees true != false and stores 0, which then reads back as false.
        if (isOwnOnly() != v) SetInt(KEY::CARD_ALBUM_OWN_ONLY, v ? 1 : 0);
    }
    int32_t seriesIndex() { return GetInt(KEY::CARD_ALBUM_DROPDOWN_INDEX, ABSENT_INT); }
    void setSeriesIndex(int32_t v) { SetInt(KEY::CARD_ALBUM_DROPDOWN_INDEX, v); }
    // Sort and order answer 1 while unset, so a caller cannot tell an unset choice from a stored
    // 1.
    int32_t friendSortType() { return GetInt(KEY::FRIEND_SORT, 1); }
    void setFriendSortType(int32_t v) { SetInt(KEY::FRIEND_SORT, v); }
    int32_t friendOrderType() { return GetInt(KEY::FRIEND_ORDER, 1); }
    void setFriendOrderType(int32_t v) { SetInt(KEY::FRIEND_ORDER, v); }
    int32_t mainDeckId() { return GetInt(KEY::MAIN_DECK_ID, ABSENT_INT); }
    void setMainDeckId(int32_t v) { SetInt(KEY::MAIN_DECK_ID, v); }
    bool isStartUp() { return GetBool(KEY::IS_START_UP, false); }
    void setIsStartUp(bool v) { SetBool(KEY::IS_START_UP, v); }
    // The date is passed through as text; its format is neither parsed nor checked here.
    std::optional<std::string> skillCutInSawDate() { return GetString(KEY::SKILL_CUT_IN_SAW_DATE, std::nullopt); }
    void setSkillCutInSawDate(std::optional<std::string> v) { SetString(KEY::SKILL_CUT_IN_SAW_DATE, std::move(v)); }
    // The ids come back as one text, so joining and splitting them is up to the caller.
    std::optional<std::string> sawSkillCutInIds() { return GetString(KEY::SAW_SKILL_IDS, std::nullopt); }
    void setSawSkillCutInIds(std::optional<std::string> v) { SetString(KEY::SAW_SKILL_IDS, std::move(v)); }

private:
    static std::unique_ptr<AppKvsUser>& _instance();
};
