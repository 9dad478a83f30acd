/*
 * Selects voice records for characters and cards and collects the sound files they need.
 * GetAvailable filters a character's rows by play type, and Add files each row under its actions.
 * The home, quest and story calls gather into scratch maps first, then pass the rows that fit
 * through Add again into the caller's containers, which are extended and never cleared. Random
 * picks one voice from such a result. All rows come from the frame services' voice source; without
 * one, nothing is added.
 */
#include "frame/sound/AppVoiceManager.h"
#include "frame/core/FrameServices.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>

#include "base/util/AppRandom.h"
#include "frame/clock/AppDateTime.h"

namespace {
IVoiceSource*& Source() { return FrameServices::Get().voiceSource; }
RandomRange& RandomHook() {
    static RandomRange random;
    return random;
}
std::unique_ptr<AppVoiceManager>& Instance() {
    static std::unique_ptr<AppVoiceManager> instance;
    return instance;
}

// An installed hook takes the place of AppRandom. Random passes hi as one past the last usable
// index.
int32_t Draw(int32_t lo, int32_t hi) {
    if (const RandomRange& r = RandomHook()) return r(lo, hi);
    return AppRandom::Range(lo, hi);
}

std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text and a value
    // beyond int32_t give nothing. from_chars also rejects a leading space or plus sign.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

// Both ids must match, so rows of two characters that share a voice id stay apart.
bool SameRow(const VoiceRecord& a, const VoiceRecord& b) {
    return a.chara_id == b.chara_id && a.chara_voice_id == b.chara_voice_id;
}
}  // namespace

AppVoiceManager& AppVoiceManager::instance() {
    auto& p = Instance();
    if (!p) p = std::make_unique<AppVoiceManager>();
    return *p;
}

// References from instance() dangle after this; the next call builds a new manager. The random
// hook is a separate static and survives.
void AppVoiceManager::Reset() { Instance().reset(); }

void AppVoiceManager::SetRandom(RandomRange random) { RandomHook() = std::move(random); }

void AppVoiceManager::GetAvailable(const std::vector<int32_t>& charaIds, const std::string& playType,
                                   VoiceFileList& fileList, VoiceMap& voiceMap) {
    IVoiceSource* src = Source();
    if (src == nullptr) return;
    for (int32_t charaId : charaIds) {
        std::vector<VoiceRecordPtr> rows = src->CharaVoices(charaId);
        for (const VoiceRecordPtr& row : rows) {
            if (!row) continue;
            // An empty play type matches every row.
            bool match = playType.empty() ||
                         std::find(row->playTypes.begin(), row->playTypes.end(), playType) != row->playTypes.end();
            if (match) Add(row, fileList, voiceMap, -1);
        }
    }
}

void AppVoiceManager::Add(const VoiceRecordPtr& voice, VoiceFileList& fileList, VoiceMap& voiceMap, int32_t key) {
    if (!voice || voice->action_type.empty()) return;
    // A key of 1 or more replaces the character id; callers pass a card id this way, and -1 to
    // keep the character. The entry is created before any action is looked at, so a key can exist
    // without voices.
    VoiceActionMap& byAction = voiceMap[key >= 1 ? key : voice->chara_id];
    for (const std::string& action : voice->actionTypes) {
        // The first empty action ends the list: with {"a", "", "b"} the voice is filed under "a"
        // only.
        if (action.empty()) break;
        std::vector<VoiceRecordPtr>& list = byAction[action];
        // Rows are compared by their ids and not by pointer, so repeating a character or card id
        // files nothing twice.
        bool held =
            std::any_of(list.begin(), list.end(), [&](const VoiceRecordPtr& v) { return v && SameRow(*v, *voice); });
        if (held) continue;
        list.push_back(voice);
        // A voice filed under several actions still has its file listed once.
        if (!voice->file_name.empty() &&
            std::find(fileList.begin(), fileList.end(), voice->file_name) == fileList.end())
            fileList.push_back(voice->file_name);
    }
}

std::string AppVoiceManager::GetNowTimeZone() { return GetNowTimeZone(AppDateTime::Now()); }

std::string AppVoiceManager::GetNowTimeZone(DateTime dateTime) {
    // Whole seconds since midnight. The tests rely on ascending bounds, and each bound belongs to
    // the zone it opens. MIDNIGHT is returned at both ends because that zone spans the change of
    // day.
    const int64_t seconds = dateTime.TimeOfDay().Ticks() / TimeSpan::TicksPerSecond;
    if (seconds < HOME::TIME::MORNING_START) return HOME::PARAM2_TIME_ZONE::MIDNIGHT;
    if (seconds < HOME::TIME::NOON_START) return HOME::PARAM2_TIME_ZONE::MORNING;
    if (seconds < HOME::TIME::NIGHT_START) return HOME::PARAM2_TIME_ZONE::NOON;
    if (seconds < HOME::TIME::MIDNIGHT_START) return HOME::PARAM2_TIME_ZONE::NIGHT;
    return HOME::PARAM2_TIME_ZONE::MIDNIGHT;
}

// The year is ignored, so an event day recurs every year.
bool AppVoiceManager::IsEventDay(int32_t month, int32_t day) {
    DateTime now = AppDateTime::Now();
    return now.Month() == month && now.Day() == day;
}

// general_param1 names the condition and general_param2 holds its argument. Where a number or date
// is expected, text that does not parse fails the voice. A general_param1 that matches none of the
// kinds, an empty one included, lets it pass.
bool AppVoiceManager::PassesHomeCondition(const VoiceRecord& voice, int32_t cardId, const IVoiceSource::Card& card,
                                          const std::string& timeZone) {
    // Dereferenced without a test: the caller, GetHomeVoice, has already returned if there is no
    // source.
    IVoiceSource& src = *Source();
    const std::string& p1 = voice.general_param1;
    const std::string& p2 = voice.general_param2;
    if (p1 == HOME::PARAM1::RARE) {
        std::optional<int32_t> need = ParseInt(p2);
        return need && card.rarity >= *need;
    }
    if (p1 == HOME::PARAM1::TRUST) {
        std::optional<int32_t> need = ParseInt(p2);
        std::optional<int32_t> rank = src.TrustRank(card.chara_id);
        return need && rank && *rank >= *need;
    }
    if (p1 == HOME::PARAM1::EVOLVED) {
        const int32_t evolvedCard = ParseInt(p2).value_or(0);
        // The two defaults work in opposite ways. A missing count becomes -1, so an evolve count
        // of 0 passes, while a missing card id becomes 0 and fails the next test. The card tested
        // is the one named by the voice, not the one being shown.
        const int32_t count = ParseInt(voice.general_param3).value_or(-1);
        if (evolvedCard < 1) return false;
        std::optional<int32_t> have = src.CardEvolveCount(evolvedCard);
        return have && *have >= count;
    }
    if (p1 == HOME::PARAM1::TIME_ZONE) return timeZone == p2;
    if (p1 == HOME::PARAM1::EVENT_DAY) {
        if (p2 == HOME::PARAM2_EVENT_DAY::BIRTHDAY) return IsEventDay(src.birthdayMonth(), src.birthdayDay());
        std::optional<DateTime> date = DateTime::TryParse(p2);
        return date && IsEventDay(date->Month(), date->Day());
    }
    if (p1 == HOME::PARAM1::CARD) {
        std::optional<int32_t> want = ParseInt(p2);
        return want && *want == cardId;
    }
    return true;
}

void AppVoiceManager::GetHomeVoice(const std::vector<int32_t>& cardIds, VoiceFileList& fileList, VoiceMap& voiceMap,
                                   bool /*isCheckUserData*/) {
    IVoiceSource* src = Source();
    if (src == nullptr) return;
    std::vector<int32_t> charaIds;
    for (int32_t cardId : cardIds) {
        std::optional<IVoiceSource::Card> card = src->FindCard(cardId);
        // Cards of the same character share its rows, so each character is queried once.
        if (card && std::find(charaIds.begin(), charaIds.end(), card->chara_id) == charaIds.end())
            charaIds.push_back(card->chara_id);
    }
    // Keyed by character, while the caller's map is keyed by card: two cards of one character can
    // differ in rarity and so get different voices.
    VoiceMap scratch;
    VoiceFileList scratchFiles;
    GetAvailable(charaIds, HOME::PLAY_TYPE, scratchFiles, scratch);
    // Read once, so that all cards are judged against the same time zone even if a bound passes
    // during the loop.
    const std::string timeZone = GetNowTimeZone();
    for (int32_t cardId : cardIds) {
        std::optional<IVoiceSource::Card> card = src->FindCard(cardId);
        if (!card) continue;
        auto it = scratch.find(card->chara_id);
        if (it == scratch.end()) continue;
        for (const auto& [action, voices] : it->second)
            for (const VoiceRecordPtr& v : voices)
                if (PassesHomeCondition(*v, cardId, *card, timeZone)) Add(v, fileList, voiceMap, cardId);
    }
}

void AppVoiceManager::GetQuestVoice(const std::vector<int32_t>& charaIds, VoiceFileList& fileList, VoiceMap& voiceMap,
                                    bool /*isCheckUserData*/) {
    VoiceMap scratch;
    VoiceFileList scratchFiles;
    GetAvailable(charaIds, QUEST::PLAY_TYPE, scratchFiles, scratch);
    // No source check is needed: GetAvailable then leaves the scratch map empty and each lookup
    // fails.
    for (int32_t charaId : charaIds) {
        auto it = scratch.find(charaId);
        if (it == scratch.end()) continue;
        for (const auto& [action, voices] : it->second)
            for (const VoiceRecordPtr& v : voices) Add(v, fileList, voiceMap, -1);
    }
}

void AppVoiceManager::GetStoryTopVoice(int32_t cardId, VoiceFileList& fileList, VoiceMap& voiceMap) {
    IVoiceSource* src = Source();
    if (src == nullptr) return;
    std::optional<IVoiceSource::Card> card = src->FindCard(cardId);
    if (!card) return;
    VoiceMap scratch;
    VoiceFileList scratchFiles;
    GetAvailable({card->chara_id}, STORY::PLAY_TYPE, scratchFiles, scratch);
    auto it = scratch.find(card->chara_id);
    if (it == scratch.end()) return;
    const std::string timeZone = GetNowTimeZone();
    for (const auto& [action, voices] : it->second)
        for (const VoiceRecordPtr& v : voices) {
            if (v->action_type == STORY::ACTION_TYPE::CHARA_STORY_IN) continue;
            // Only the time zone condition is applied here; voices with another general_param1 are
            // added without a test.
            if (v->general_param1 == HOME::PARAM1::TIME_ZONE && v->general_param2 != timeZone) continue;
            Add(v, fileList, voiceMap, cardId);
        }
}

// Add appends in the source's row order, so this is the earliest matching row. Null when the
// character has no voice for the play type and action.
VoiceRecordPtr AppVoiceManager::FirstVoice(int32_t charaId, const char* playType, const char* actionType) {
    VoiceMap map;
    VoiceFileList files;
    GetAvailable({charaId}, playType, files, map);
    auto it = map.find(charaId);
    if (it == map.end()) return nullptr;
    auto a = it->second.find(actionType);
    if (a == it->second.end() || a->second.empty()) return nullptr;
    return a->second.front();
}

VoiceRecordPtr AppVoiceManager::GetTitleVoiceData(int32_t charaId) {
    return FirstVoice(charaId, TITLE::PLAY_TYPE, TITLE::ACTION_TYPE);
}
VoiceRecordPtr AppVoiceManager::GetConfigVoiceData(int32_t charaId) {
    return FirstVoice(charaId, Config::PLAY_TYPE, Config::ACTION_TYPE);
}
VoiceRecordPtr AppVoiceManager::GetLoginBonusVoiceData(int32_t charaId) {
    return FirstVoice(charaId, LOGIN_BONUS::PLAY_TYPE, LOGIN_BONUS::ACTION_TYPE);
}
VoiceRecordPtr AppVoiceManager::GetMaintenanceVoiceData(int32_t charaId) {
    return FirstVoice(charaId, MAINTENANCE::PLAY_TYPE, MAINTENANCE::ACTION_TYPE);
}

VoiceRecordPtr AppVoiceManager::Random(const VoiceActionMap* voices, const std::string& actionType,
                                       const VoiceRecordPtr& avoid) {
    // Null is accepted, so a caller can pass on the result of a failed lookup.
    if (voices == nullptr) return nullptr;
    auto it = voices->find(actionType);
    if (it == voices->end()) return nullptr;
    return Random(&it->second, avoid);
}

VoiceRecordPtr AppVoiceManager::Random(const std::vector<VoiceRecordPtr>* voices, const VoiceRecordPtr& avoid) {
    if (voices == nullptr || voices->empty()) return nullptr;
    // A lone voice is returned even if it is the one to avoid.
    if (voices->size() == 1) return voices->front();
    // One draw among the voices that differ from the avoided one; redrawing
    // until one differs would never end when all of them are the same line.
    std::vector<const VoiceRecordPtr*> candidates;
    // With voice ids 1, 2 and 3 and 2 avoided, the candidates are 1 and 3 and the draw is over 0
    // and 1. Only chara_voice_id is compared here, and a null entry counts as different.
    for (const VoiceRecordPtr& v : *voices)
        if (!avoid || !v || v->chara_voice_id != avoid->chara_voice_id) candidates.push_back(&v);
    // When every entry is the avoided line, it is repeated rather than returning nothing.
    if (candidates.empty())
        for (const VoiceRecordPtr& v : *voices) candidates.push_back(&v);
    const int32_t n = static_cast<int32_t>(candidates.size());
    int32_t i = Draw(0, n);
    // An installed hook may return a value outside the range; the first candidate is used then.
    if (i < 0 || i >= n) i = 0;
    return *candidates[static_cast<size_t>(i)];
}
