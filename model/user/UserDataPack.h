#pragma once
// The player's state as the game server last reported it: the parameters,
// twenty user tables merged from every answer by per-table rules, the login
// key and the device id.
//
// The request layer applies each accepted answer with ApplyCommon (or the
// single steps), then fetches whole, through "util/user", the tables that
// needTableList names before the screen's callback runs:
//
//   std::vector<std::string> need;
//   UserDataPack::instance().ApplyCommon(common, requestedUserTables, need);
//   for (const auto& t : UserDataPack::UniqueTableNames(need)) ...
//
// Merge rules: a whole block ("user_table_data") empties a table first; a
// partial block ("user_table_data_insert"/"_update") for a table never
// loaded is dropped and its name put on the fetch list. Characters, cards
// and furniture are replaced by an updated copy (screens holding the old
// record keep it); every other record is updated in place. A row without
// its key column fails the merge (the exception propagates; tables earlier
// in the order stay merged).
//
// The device id ("uuid" in the owner-only preferences file) is the whole
// login secret: it is never logged.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/master/DataPack.h"
#include "data/tree/AppData.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDeckData.h"
#include "model/user/UserParamData.h"
#include "model/user/UserProgressData.h"
#include "model/user/UserRoomData.h"

class AppSqlite;

class UserDataPack : public DataPack {
public:
    template <class T>
    using Table = std::map<int32_t, std::shared_ptr<T>>;
    using TableMerge = std::function<void(const AppDataPtr& rows, bool isClear)>;

    static constexpr size_t TABLE_COUNT = 20;
    static const std::array<const char*, TABLE_COUNT> updateTableNames;

    // The five room tables and the furniture indexes.
    class Room {
    public:
        explicit Room(UserDataPack&) {}

        void SetUserRoomData(const AppDataPtr& rows, bool isClear);
        void SetUserRoomDeckData(const AppDataPtr& rows, bool isClear);
        void SetUserRoomItemData(const AppDataPtr& rows, bool isClear);
        void SetUserRoomStatusData(const AppDataPtr& rows, bool isClear);
        void SetUserRoomFavoriteData(const AppDataPtr& rows, bool isClear);
        // Rebuilds storageItem alone (the room editor moves pieces in place).
        void UpdateStorageItemData();
        // Removes pieces sold on the server; unknown ids are skipped.
        void SellItem(const std::vector<std::string>& sellUserItemIds);

        const Table<UserRoomData>& userRoomData() const { return userRoomData_; }
        const std::shared_ptr<UserRoomStatusData>& userRoomStatusData() const { return userRoomStatusData_; }
        void setUserRoomStatusData(std::shared_ptr<UserRoomStatusData> v) { userRoomStatusData_ = std::move(v); }
        const Table<UserRoomDeckData>& roomDeckData() const { return roomDeckData_; }
        const std::map<int32_t, std::shared_ptr<std::array<int32_t, 5>>>& userRoomDeckData() const {
            return userRoomDeckData_;
        }
        const Table<UserRoomFavoriteData>& favoriteData() const { return favoriteData_; }
        const std::map<std::string, std::shared_ptr<UserRoomItemData>>& item() const { return item_; }
        const std::map<std::string, int32_t>& itemCount() const { return itemCount_; }
        const std::map<std::string, std::vector<std::shared_ptr<UserRoomItemData>>>& storageItem() const {
            return storageItem_;
        }

    private:
        Table<UserRoomData> userRoomData_;
        std::shared_ptr<UserRoomStatusData> userRoomStatusData_;
        Table<UserRoomDeckData> roomDeckData_;
        std::map<int32_t, std::shared_ptr<std::array<int32_t, 5>>> userRoomDeckData_;
        Table<UserRoomFavoriteData> favoriteData_;
        std::map<std::string, std::shared_ptr<UserRoomItemData>> item_;
        std::map<std::string, int32_t> itemCount_;
        std::map<std::string, std::vector<std::shared_ptr<UserRoomItemData>>> storageItem_;
    };

    UserDataPack();
    static UserDataPack& instance();
    // Drops the pack: no login key, no table loaded, empty parameters.
    static void Reset();

    AppSqlite& db();
    bool isLogined() const { return !authKey.empty(); }

    // ---- the answer side ----
    // Steps of one accepted answer: parameters, the requested tables marked
    // loaded, the whole block, then the two partial blocks; names of tables
    // to fetch whole are appended to needTableList.
    void ApplyCommon(const AppDataPtr& common, const std::vector<std::string>& requestedTables,
                     std::vector<std::string>& needTableList);
    void UpdateUserData(const AppDataPtr& userData, bool isApplyUserParams);
    void UpdateUserTableData(const AppDataPtr& userData, bool isClear, std::vector<std::string>* needTableList);
    void UpdateUserTableDic(const std::string& updateTableName) { userTableDic[updateTableName] = true; }
    bool IsNeedUserTable(const std::string& tableName) const;
    // Empty for a name outside the twenty.
    TableMerge GetUpdateTableDelgate(const std::string& tableName);
    void UpdateEntryEventId(const AppDataPtr&) {}
    // The fetch list with duplicates collapsed, first mention first.
    static std::vector<std::string> UniqueTableNames(const std::vector<std::string>& names);

    // ---- merges, one per table ----
    void SetUserCharaData(const AppDataPtr& rows, bool isClear);
    void SetUserGrowboardSheetData(const AppDataPtr& rows, bool isClear);
    void SetUserCardData(const AppDataPtr& rows, bool isClear);
    void SetUserStoryMainData(const AppDataPtr& rows, bool isClear);
    void SetUserStoryCharaData(const AppDataPtr& rows, bool isClear);
    void SetUserStoryEventData(const AppDataPtr& rows, bool isClear);
    void SetUserDeckData(const AppDataPtr& rows, bool isClear);
    void SetLeaderParamData(const AppDataPtr& rows, bool isClear);
    void SetUserItemDictionary(const AppDataPtr& rows, bool isClear);
    void SetUserCharaCostume(const AppDataPtr& rows, bool isClear);
    void SetUserPassport(const AppDataPtr& rows, bool isClear);
    void SetUserFavoriteDeckData(const AppDataPtr& rows, bool isClear);
    void SetUserHomeBg(const AppDataPtr& rows, bool isClear);
    void SetUserQuestData(const AppDataPtr& rows, bool isClear);
    void SetUserQuestTreasureData(const AppDataPtr& rows, bool isClear);
    // Every team rebuilt from its last row against the current records.
    void UpdateDeck();

    // ---- tables ----
    UserParamData& param() { return param_; }
    const Table<UserCharaData>& chara() const { return chara_; }
    const std::map<int32_t, Table<UserGrowboardSheetData>>& growboardSheet() const { return growboardSheet_; }
    const Table<UserCardData>& card() const { return card_; }
    const std::map<int32_t, Table<UserCardData>>& charaCard() const { return charaCard_; }
    const Table<UserStoryMainData>& storyMain() const { return storyMain_; }
    const Table<UserStoryCharaData>& storyChara() const { return storyChara_; }
    const Table<UserStoryEventData>& storyEvent() const { return storyEvent_; }
    const Table<UserDeckData>& deck() const { return deck_; }
    const std::shared_ptr<LeaderCardData>& leaderCardPram() const { return leaderCardPram_; }
    const Table<ItemInfo>& userItemDic() const { return userItemDic_; }
    void setUserItemDic(Table<ItemInfo> v) { userItemDic_ = std::move(v); }
    const std::map<int32_t, std::vector<std::shared_ptr<UserCharaCostumeData>>>& charaCostume() const {
        return charaCostume_;
    }
    const Table<UserPassport>& passport() const { return passport_; }
    void setPassport(Table<UserPassport> v) { passport_ = std::move(v); }
    const std::shared_ptr<UserFavoriteDeckData>& favoriteDeck() const { return favoriteDeck_; }
    const Table<UserHomeBgData>& homeBg() const { return homeBg_; }
    void setHomeBg(Table<UserHomeBgData> v) { homeBg_ = std::move(v); }
    const Table<UserQuestData>& quest() const { return quest_; }
    const Table<UserQuestTreasureData>& questTreasure() const { return questTreasure_; }
    Room& room();
    void ResetRoom() { room_.reset(); }

    // ---- device id ----
    // The stored id, or a new one stored first (newUuidFlg then 1).
    static std::string GetUuid();
    // 128 upper-case hex digits: a SHA-512 digest over the clock and a random
    // GUID. std::runtime_error when the random source or the digest fails.
    static std::string GetNewUUID();
    static void SetUuid(const std::string& uuid);
    static int32_t newUuidFlg() { return newUuidFlg_; }
    static void InitNewUuid() { newUuidFlg_ = 0; }
    // The analytics wrapper's hook for a newly created user.
    static inline std::function<void()> onCreateUser;

    std::string authKey;
    std::map<std::string, bool> userTableDic;

private:
    static inline int32_t newUuidFlg_ = 0;

    UserParamData param_;
    Table<UserCharaData> chara_;
    std::map<int32_t, Table<UserGrowboardSheetData>> growboardSheet_;
    Table<UserCardData> card_;
    std::map<int32_t, Table<UserCardData>> charaCard_;
    Table<UserStoryMainData> storyMain_;
    Table<UserStoryCharaData> storyChara_;
    Table<UserStoryEventData> storyEvent_;
    Table<UserDeckData> deck_;
    std::shared_ptr<LeaderCardData> leaderCardPram_;
    Table<ItemInfo> userItemDic_;
    std::map<int32_t, std::vector<std::shared_ptr<UserCharaCostumeData>>> charaCostume_;
    Table<UserCharaCostumeData> costumeById_;
    Table<UserPassport> passport_;
    std::shared_ptr<UserFavoriteDeckData> favoriteDeck_;
    Table<UserHomeBgData> homeBg_;
    Table<UserQuestData> quest_;
    Table<UserQuestTreasureData> questTreasure_;
    std::unique_ptr<Room> room_;
};
