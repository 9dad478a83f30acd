#pragma once
// The debug store (document "debug" in local.db): the developer's server
// choice and three switches, each with a mark telling whether it was ever
// chosen. Writing a value saves the mark (true) first, then the value.
//
// The badge store (document "badge" in user.db) is kept for completeness:
// nothing fills its server dates, so IsBadge always answers false.

#include <memory>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "data/define/DefineAppServerType.h"
#include "data/kvs/AppKvsBase.h"

class AppKvsDebug : public AppKvsBase {
public:
    struct KEY {
        static constexpr const char* SERVER_TYPE = "SERVER_TYPE";
        static constexpr const char* SERVER_TYPE_IS_SET = "SERVER_TYPE_IS_SET";
        static constexpr const char* LOG_FILE_FLG = "LOG_FILE_FLG";
        static constexpr const char* LOG_FILE_FLG_IS_SET = "LOG_FILE_FLG_IS_SET";
        static constexpr const char* LOG_ALL_FLG = "LOG_ALL_FLG";
        static constexpr const char* LOG_ALL_FLG_IS_SET = "LOG_ALL_FLG_IS_SET";
        static constexpr const char* USE_THREAD_FLG = "USE_THREAD_FLG";
        static constexpr const char* USE_THREAD_FLG_IS_SET = "USE_THREAD_FLG_IS_SET";
    };

    static AppKvsDebug& instance();
    static void ResetInstance();

    AppKvsDebug();
    TreeDataPtr GetDefaultData() override;

    // ABSENT_INT (as the enum's underlying value) when never set.
    DEFINE_APP::ACCESS::SERVER_TYPE serverType() {
        return static_cast<DEFINE_APP::ACCESS::SERVER_TYPE>(GetInt(KEY::SERVER_TYPE, ABSENT_INT));
    }
    void setServerType(DEFINE_APP::ACCESS::SERVER_TYPE v);
    bool isLogFile() { return GetBool(KEY::LOG_FILE_FLG, false); }
    void setIsLogFile(bool v);
    bool isLogAll() { return GetBool(KEY::LOG_ALL_FLG, false); }
    void setIsLogAll(bool v);
    bool isUseThread() { return GetBool(KEY::USE_THREAD_FLG, false); }
    void setIsUseThread(bool v);

    bool serverTypeIsSet() { return GetBool(KEY::SERVER_TYPE_IS_SET, false); }
    void setServerTypeIsSet(bool v) { SetBool(KEY::SERVER_TYPE_IS_SET, v); }
    bool isLogFileIsSet() { return GetBool(KEY::LOG_FILE_FLG_IS_SET, false); }
    void setIsLogFileIsSet(bool v) { SetBool(KEY::LOG_FILE_FLG_IS_SET, v); }
    bool isLogAllIsSet() { return GetBool(KEY::LOG_ALL_FLG_IS_SET, false); }
    void setIsLogAllIsSet(bool v) { SetBool(KEY::LOG_ALL_FLG_IS_SET, v); }
    bool isUseThreadIsSet() { return GetBool(KEY::USE_THREAD_FLG_IS_SET, false); }
    void setIsUseThreadIsSet(bool v) { SetBool(KEY::USE_THREAD_FLG_IS_SET, v); }

private:
    static std::unique_ptr<AppKvsDebug>& _instance();
};

class AppKvsBadge : public AppKvsBase {
public:
    struct KEY {
        static constexpr const char* HOME = "HOME";
    };
    AppKvsBadge();

    AppDataPtr serverBadgedate;

    bool isBadgeHome() { return IsBadge(KEY::HOME); }
    bool IsBadge(const std::string& key);
    // The stored date; the smallest date for unreadable text, the largest when absent.
    DateTime GetDate(const std::string& key);
    void SetBadgeOff(const std::string& key) { SetDateNow(key); }
    void SetDateNow(const std::string& key);
    void UpdateServerBadgeDate(const AppDataPtr&) {}
};
