/*
 * Looks up configuration rows by key and turns them into numbers, lists, trees and reset times.
 * The typed getters go through GetValue, which chooses between a row's two values by the app
 * clock, and GetValue goes through GetData, which copes with a missing table. No result is kept
 * here between calls, so a moved clock or a new pack shows at the next call.
 */
#include "data/master/MstConfig.h"

#include <algorithm>
#include <cctype>

#include "base/util/UtilSystem.h"
#include "data/kvs/DataClock.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/ScalarText.h"

std::shared_ptr<MstConfigData> MST_CONFIG::GetData(const std::string& key) {
    MasterDataPack& pack = MasterDataPack::instance();
    if (!pack.Exists("m_config")) return nullptr;
    DataPack::Slot<DataPack::KV<std::string, MstConfigData>> table;
    try {
        table = pack.config();
    } catch (const std::runtime_error&) {
        // A damaged file is dropped while it is read: then it is missing.
        if (!pack.Exists("m_config")) return nullptr;
        // The file is still there, so the failure has another cause and goes on to the caller.
        throw;
    }
    if (!table) return nullptr;
    const std::shared_ptr<MstConfigData>* row = table->Find(key);
    return row ? *row : nullptr;
}

std::optional<std::string> MST_CONFIG::GetValue(const std::string& key) {
    std::shared_ptr<MstConfigData> row = GetData(key);
    if (!row) return std::nullopt;
    DateTime now = DataClock::Now();
    if (row->open_at <= now && now < row->closed_at) return row->custom_value;
    return row->config_value;
}

int32_t MST_CONFIG::GetInt(const std::string& key) {
    std::optional<std::string> v = GetValue(key);
    return v ? ScalarText::ParseInt32(*v).value_or(0) : 0;
}

float MST_CONFIG::GetFloat(const std::string& key) {
    std::optional<std::string> v = GetValue(key);
    return v ? ScalarText::ParseFloat(*v).value_or(0.0f) : 0.0f;
}

AppDataPtr MST_CONFIG::GetAppData(const std::string& key) {
    if (key.empty()) return nullptr;
    std::optional<std::string> v = GetValue(key);
    return MiniJsonData::Deserialize(v ? std::optional<std::string_view>(*v) : std::nullopt);
}

int32_t MST_CONFIG::REQUESTED_QUEST_WAVE_NUM() { return std::max(1, GetInt("REQUESTED_QUEST_WAVE_NUM")); }

float MST_CONFIG::STORY_AUTO_PLAY_INTERVAL() {
    float v = GetFloat("STORY_AUTO_PLAY_INTERVAL");
    return v <= 0.0f ? 0.2f : v;
}

std::vector<int32_t> MST_CONFIG::ALERT_GACHA_ITEM_ID() {
    std::optional<std::string> v = GetValue("ALERT_GACHA_ITEM_ID");
    // An empty text means an empty list and is not handed to the integer parser.
    if (!v || v->empty()) return {};
    return UtilSystem::ToIntList(*v, ',');
}

DateTime MST_CONFIG::NEXT_RESET_DAY() {
    DateTime now = DataClock::Now();
    DateTime reset = now.Date().AddSeconds(RESET_DATE_TIMESTAMP());
    // With 14400 reset seconds the reset falls at 04:00: at 03:59 the answer is today's, at 04:00
    // sharp already tomorrow's.
    return reset <= now ? reset.AddDays(1) : reset;
}

DateTime MST_CONFIG::NEXT_RESET_DATE_OF_WEEK() {
    static const char* kDays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    std::string name = GetValue("RESET_DAY_OF_WEEK").value_or("");
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Stays -1 when the configured name matches no weekday; the next daily reset is then the
    // answer.
    int target = -1;
    for (int i = 0; i < 7; ++i)
        if (name == kDays[i]) target = i;
    DateTime now = DataClock::Now();
    DateTime reset = now.Date().AddSeconds(RESET_DATE_TIMESTAMP());
    if (target < 0) return reset <= now ? reset.AddDays(1) : reset;
    int today = static_cast<int>(now.GetDayOfWeek());
    // The 7 keeps the remainder from going negative: from Friday (5) to Monday (1) it is (1 - 5 +
    // 7) % 7 = 3 days. The order of kDays must match the numbers of GetDayOfWeek.
    int ahead = (target - today + 7) % 7;
    DateTime candidate = reset.AddDays(ahead);
    // On the weekday itself ahead is 0, so once the reset time is reached the answer moves on a
    // full week.
    return candidate <= now ? candidate.AddDays(7) : candidate;
}
