#pragma once
// The suspend-record store: per suspend kind one record (a JSON document of
// named entries) in the row ("break", kind number) of user.db, so a running
// quest can resume after the application was closed. Every put rewrites the
// whole record and stamps "common" / "create_date"; reads always read the
// row anew. Statements bind the key name and the kind number.

#include <memory>
#include <optional>
#include <string>

#include "data/define/DefineAppGame.h"
#include "data/kvs/AppKvsBase.h"

class AppKvsBreak {
public:
    using GAME_BREAK_TYPE = DEFINE_APP::COMMON::GAME_BREAK_TYPE;
    static constexpr const char* sqliteKeyName = "break";

    static AppKvsBreak& instance();
    static void ResetInstance();

    AppKvsBreak();
    AppSqlite& sqlite();

    bool IsGameTemporaryBreakData(GAME_BREAK_TYPE breakType);
    bool IsGameTemporaryBreakData();
    GAME_BREAK_TYPE GetGameTemporaryBreakDataTag();
    // An empty key is refused with an error line; a none entry stays as null.
    void SetGameTemporaryBreakData(GAME_BREAK_TYPE breakType, const AppDataPtr& breakData,
                                   const std::optional<std::string>& key);
    AppDataPtr GetGameTemporaryBreakData(GAME_BREAK_TYPE breakType, const std::string& key);
    AppDataPtr GetGameTemporaryBreakCommonData(GAME_BREAK_TYPE breakType) {
        return GetGameTemporaryBreakData(breakType, "common");
    }
    void ClearTemporaryBreakData(GAME_BREAK_TYPE breakType);

    // Kind name -> that kind's record, as last written or loaded.
    TreeDataPtr rootData;

private:
    static std::unique_ptr<AppKvsBreak>& _instance();
};
