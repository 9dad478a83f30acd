/*
 * Holds debug switches and badge dates as two key-value stores on top of AppKvsBase. A debug
 * setter saves a mark besides the value, so a reader can tell a chosen false from one never
 * chosen. A badge is judged by comparing a server date with the stored one.
 */
#include "data/kvs/AppKvsDebug.h"

#include "data/kvs/DataClock.h"
#include "data/sqlite/MyAppSqlite.h"

std::unique_ptr<AppKvsDebug>& AppKvsDebug::_instance() {
    static std::unique_ptr<AppKvsDebug> p;
    return p;
}

AppKvsDebug& AppKvsDebug::instance() {
    auto& p = _instance();
    if (!p) p = std::make_unique<AppKvsDebug>();
    return *p;
}

void AppKvsDebug::ResetInstance() {
    auto& p = _instance();
    if (!p) return;
    LocalSqlite::instance().ResetDB();
    p.reset();
}

// Init runs here, after the base part is built, so that it reaches this class's GetDefaultData.
AppKvsDebug::AppKvsDebug() : AppKvsBase(LocalSqlite::instance(), "debug", "", DeferLoad{}) { Init(); }

TreeDataPtr AppKvsDebug::GetDefaultData() {
    TreeDataPtr d = TreeData::Map();
    for (const char* mark :
         {KEY::SERVER_TYPE_IS_SET, KEY::LOG_FILE_FLG_IS_SET, KEY::LOG_ALL_FLG_IS_SET, KEY::USE_THREAD_FLG_IS_SET})
        d->SetItem(mark, AppValue(int32_t(0)));
    return d;
}

void AppKvsDebug::setServerType(DEFINE_APP::ACCESS::SERVER_TYPE v) {
    setServerTypeIsSet(true);
    SetInt(KEY::SERVER_TYPE, static_cast<int32_t>(v));
}

void AppKvsDebug::setIsLogFile(bool v) {
    // On a fresh store, false writes just the mark: SetBool already reads the missing switch as
    // false and skips the write.
    setIsLogFileIsSet(true);
    SetBool(KEY::LOG_FILE_FLG, v);
}

void AppKvsDebug::setIsLogAll(bool v) {
    setIsLogAllIsSet(true);
    SetBool(KEY::LOG_ALL_FLG, v);
}

void AppKvsDebug::setIsUseThread(bool v) {
    setIsUseThreadIsSet(true);
    SetBool(KEY::USE_THREAD_FLG, v);
}

AppKvsBadge::AppKvsBadge() : AppKvsBase(UserSqlite::instance(), "badge", "") {}

bool AppKvsBadge::IsBadge(const std::string& key) {
    if (!serverBadgedate || !serverBadgedate->ContainsKey(key)) return false;
    if (!GetAppData(key)) return true;
    std::optional<DateTime> server = DateTime::TryParse(serverBadgedate->Item(key)->String().value_or(""));
    // An unreadable server date counts as the smallest one, which is later than nothing, so it
    // gives no badge.
    return server.value_or(DateTime::MinValue) > GetDate(key);
}

DateTime AppKvsBadge::GetDate(const std::string& key) {
    TreeDataPtr node = GetAppData(key);
    if (!node) return DateTime::MaxValue;
    return DateTime::TryParse(NodeString(node).value_or("")).value_or(DateTime::MinValue);
}

void AppKvsBadge::SetDateNow(const std::string& key) { SetString(key, DataClock::Now().ToString(), true); }
