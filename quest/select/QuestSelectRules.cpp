/*
 * Decides what the quest selection offers, focuses and charges, from the masters, the player's
 * records and the quest/list reply. ReadQuestList turns the reply into open events and closing
 * times of extra quests; ListPlayableQuests filters the quest master with those times, and
 * PinSpots, FocusPinIndex and SortedSpotQuests narrow the outcome to an area's pins and a spot's
 * rows. Apart from SwipeTracker nothing is remembered between calls: the functions read the master
 * and user singletons afresh, so those have to be filled before the lists are built.
 */
#include "quest/select/QuestSelectRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/master/MstConfig.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserProgressData.h"

namespace QuestSelectRules {

namespace {

constexpr int32_t TUTORIAL_AREA_ID = 99;

// Gives null for a null map, a value that is not a map or a missing key, so lookups can be chained
// without a test between the steps.
AppDataPtr Member(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

// An absent list counts as 0, which lets the loops over optional parts of the reply simply not
// run.
int32_t ListCount(const AppDataPtr& list) { return list && list->isArray() ? list->Count().value_or(0) : 0; }

// Only the presence of the key counts here; QuestClearStatus reads what the record says.
bool HasQuestRecord(int32_t questId) { return UserDataPack::instance().quest().count(questId) != 0; }

std::shared_ptr<MstQuestSpotData> FindSpot(int32_t spotId) {
    const std::shared_ptr<MstQuestSpotData>* spot = MasterTables::instance().quest().questSpot()->Find(spotId);
    return spot ? *spot : nullptr;
}

}  // namespace

// Tries the sources in order of precision: the requested area if the master knows it, the area of
// the quest's spot, then the tutorial or the initial area.
int32_t SettleAreaId(int32_t questId, int32_t areaId, bool isTutorial) try {
    MasterTables::Quest& quests = MasterTables::instance().quest();
    if (quests.questArea()->ContainsKey(areaId)) return areaId;
    if (const std::shared_ptr<MstQuestData>* quest = quests.quest()->Find(questId)) {
        if (std::shared_ptr<MstQuestSpotData> spot = FindSpot((*quest)->spot_id)) return spot->area_id;
    }
    if (isTutorial) return TUTORIAL_AREA_ID;
    return MST_CONFIG::INITIAL_AREA_ID();
} catch (const std::exception& e) {
    // Without the quest tables the request keeps its area; the panel says
    // what it cannot show.
    AppDebug::LogDropped("the quest area could not be settled", e, AppDebug::LogType::Develop);
    return areaId;
}

QuestListData ReadQuestList(const AppDataPtr& action) {
    QuestListData data;
    const AppDataPtr result = Member(action, "result");
    const AppDataPtr free = Member(result, "free");
    // This list is the one required part, though it may be empty. Without the event part the other
    // fields just stay unfilled.
    if (!free || !free->isArray()) throw std::runtime_error("quest/list: the reply has no \"free\" list");
    for (int32_t i = 0; i < ListCount(free); ++i) {
        const AppDataPtr row = free->Item(i);
        if (!row || !row->isMap()) continue;
        data.extraSpotFreeCount[row->GetInt("spot_id", 0)] = row->GetInt("free_count", 0);
    }
    const AppDataPtr event = Member(result, "event");
    const AppDataPtr open = Member(event, "open");
    auto events = EventMasterTables::instance().event();
    for (int32_t i = 0; i < ListCount(open); ++i) {
        const AppDataPtr row = open->Item(i);
        if (!row || !row->isMap()) continue;
        const int32_t eventId = row->GetInt("event_id", 0);
        const std::shared_ptr<MstEvent>* mst = events->Find(eventId);
        if (mst == nullptr || !*mst) {
            AppDebug::Log("quest/list: event " + std::to_string(eventId) + " is not in the event master; skipped",
                          AppDebug::LogType::Develop);
            continue;
        }
        // Keeps the first event the player has not entered; a row lacking the flag counts as not
        // entered. This comes before the emplace, so an event whose spot is already taken can
        // still be chosen.
        if (!data.noEntryEvent && row->GetInt("is_entry", 0) != 1) data.noEntryEvent = *mst;
        data.openEvent.emplace((*mst)->spot_id, *mst);  // the first event of a spot wins
    }
    const AppDataPtr extra = Member(event, "extra");
    for (int32_t i = 0; i < ListCount(extra); ++i) {
        const AppDataPtr row = extra->Item(i);
        if (!row || !row->isMap()) continue;
        const int32_t questId = row->GetInt("quest_id", 0);
        const std::optional<std::string> time = AppData::ToString(Member(row, "time"));
        const std::optional<DateTime> close = time ? DateTime::TryParse(*time) : std::nullopt;
        // A quest skipped here is missing from extraQuestClose, and ListPlayableQuests then leaves
        // it out as not open.
        if (!close) {
            AppDebug::LogWarning("quest/list: extra quest " + std::to_string(questId) + " has no readable time",
                                 AppDebug::LogType::Develop);
            continue;
        }
        data.extraQuestClose[questId] = *close;
    }
    return data;
}

PlayableQuests ListPlayableQuests(const std::map<int32_t, DateTime>& extraQuestClose) {
    PlayableQuests playable;
    auto eventQuests = EventMasterTables::instance().eventQuest();
    for (const auto& [questId, quest] : *MasterTables::instance().quest().quest()) {
        if (!quest) continue;
        // A quest is listed if it was recorded itself, has no condition (0), or its condition
        // quest was recorded. Quest 12 with condition 11 appears once either 11 or 12 has a
        // record.
        if (!HasQuestRecord(questId) && quest->condition_quest_id != 0 && !HasQuestRecord(quest->condition_quest_id))
            continue;
        // Extra quests also need an entry in the reply, even when already recorded. Only the key
        // is checked; the closing time is not compared with the clock here.
        if (const std::shared_ptr<MstEventQuestData>* eq = eventQuests->Find(questId);
            eq && *eq && (*eq)->is_extra && !extraQuestClose.count(questId))
            continue;
        // A spot enters the result with its first quest, so no spot in it is empty and PinSpots
        // needs no check for that.
        playable.GetOrAdd(quest->spot_id).GetOrAdd(questId) = quest;
    }
    return playable;
}

PlayableQuests ListTutorialQuest() {
    PlayableQuests playable;
    MasterTables::Quest& quests = MasterTables::instance().quest();
    for (const auto& [spotId, spot] : *quests.questSpot()) {
        if (!spot || spot->spot_type != static_cast<int32_t>(DEFINE_APP::QUEST::SPOT_TYPE::TUTORIAL)) continue;
        for (const auto& [questId, quest] : *quests.quest()) {
            if (quest && quest->spot_id == spotId) {
                playable.GetOrAdd(spotId).GetOrAdd(questId) = quest;
                return playable;
            }
        }
        // Only the first tutorial spot found is searched; if it has no quest, the error below is
        // logged and the list returned empty.
        break;
    }
    AppDebug::LogError("チュートリアルクエストがみつかりません。", AppDebug::LogType::Develop);
    return playable;
}

std::vector<std::shared_ptr<MstQuestSpotData>> PinSpots(const PlayableQuests& playable, int32_t areaId,
                                                        const std::map<int32_t, std::shared_ptr<MstEvent>>& openEvent) {
    std::vector<std::shared_ptr<MstQuestSpotData>> pins;
    for (const auto& [spotId, quests] : playable) {
        std::shared_ptr<MstQuestSpotData> spot = FindSpot(spotId);
        if (!spot || spot->area_id != areaId) continue;
        // Playable quests alone do not earn an event spot its pin: the reply must also list an
        // open event for it.
        if (spot->spot_type == static_cast<int32_t>(DEFINE_APP::QUEST::SPOT_TYPE::EVENT) && !openEvent.count(spotId))
            continue;
        pins.push_back(spot);
    }
    return pins;
}

std::vector<std::shared_ptr<MstQuestData>> NewOpenQuests(int32_t questId) {
    std::vector<std::shared_ptr<MstQuestData>> opened;
    // Finds direct followers only, not quests further down the chain. An id of 0 would match every
    // quest that has no condition.
    for (const auto& [id, quest] : *MasterTables::instance().quest().quest())
        if (quest && quest->condition_quest_id == questId) opened.push_back(quest);
    return opened;
}

// Moves the origin from the map's top left corner to its centre and turns y upwards. On a 1000 by
// 800 map the plot (100, 50) becomes (-400, 350).
Vector2 PinPosition(int32_t plotX, int32_t plotY, Vector2 mapSize) {
    return {static_cast<float>(plotX) - mapSize.x * 0.5f, mapSize.y * 0.5f - static_cast<float>(plotY)};
}

// Half of what the map exceeds the screen by, per axis: 1200 against 1000 gives 100. It is
// negative where the map is the smaller one, which CastSafeMapPosition handles.
Vector2 MapMargin(Vector2 mapSize, Vector2 referenceResolution) {
    return {(mapSize.x - referenceResolution.x) * 0.5f, (mapSize.y - referenceResolution.y) * 0.5f};
}

Vector2 CastSafeMapPosition(Vector2 position, Vector2 margin) {
    // An axis with a negative margin stays centred at 0. The test must come before the clamp,
    // whose behaviour is undefined when the lower bound exceeds the upper. With a margin of 100,
    // 130 becomes 100.
    auto axis = [](float v, float m) { return m < 0 ? 0.0f : std::clamp(v, -m, m); };
    return {axis(position.x, margin.x), axis(position.y, margin.y)};
}

void SwipeTracker::Move(Vector2 position) {
    const Vector2 d = position - start_;
    // Judged anew on each move by the straight distance from the start, so a finger that returns
    // near its starting point no longer counts as swiping.
    isSwipe_ = std::sqrt(d.x * d.x + d.y * d.y) > SWIPE_CHECK_DISTANCE;
}

// Preference runs from the requested spot to the spot of the event not yet entered, then the first
// pin in an extra area, and otherwise the highest spot id that is not an event spot. Pins 3, 7 and
// event 9 give the index of 7. The result is -1 only when there are no pins; the pins themselves
// must not be null.
int32_t FocusPinIndex(const std::vector<std::shared_ptr<MstQuestSpotData>>& pins, int32_t spotId,
                      int32_t noEntryEventSpotId, bool isExtraArea) {
    if (pins.empty()) return -1;
    auto indexOf = [&pins](int32_t id) -> int32_t {
        for (size_t i = 0; i < pins.size(); ++i)
            if (pins[i]->spot_id == id) return static_cast<int32_t>(i);
        return -1;
    };
    if (int32_t i = indexOf(spotId); i >= 0) return i;
    if (noEntryEventSpotId > 0)
        if (int32_t i = indexOf(noEntryEventSpotId); i >= 0) return i;
    if (isExtraArea) return 0;
    int32_t best = -1;
    for (size_t i = 0; i < pins.size(); ++i) {
        if (pins[i]->spot_type == static_cast<int32_t>(DEFINE_APP::QUEST::SPOT_TYPE::EVENT)) continue;
        if (best < 0 || pins[i]->spot_id > pins[static_cast<size_t>(best)]->spot_id) best = static_cast<int32_t>(i);
    }
    // An area of event spots alone still gets a focus.
    return best < 0 ? 0 : best;
}

std::vector<std::shared_ptr<MstQuestData>> SortedSpotQuests(const PlayableQuests& playable, int32_t spotId) {
    std::vector<std::shared_ptr<MstQuestData>> sorted;
    if (const auto* quests = playable.Find(spotId))
        for (const auto& [id, quest] : *quests) sorted.push_back(quest);
    // Highest stage first; the stable sort keeps quests of equal stage in the order the playable
    // list gave them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->stage_id > b->stage_id; });
    return sorted;
}

int32_t RowIndexOf(const std::vector<std::shared_ptr<MstQuestData>>& sorted, int32_t questId) {
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->quest_id == questId) return static_cast<int32_t>(i);
    return -1;
}

int32_t ScrollTargetRow(const std::vector<std::shared_ptr<MstQuestData>>& sorted, int32_t selectedQuestId,
                        int32_t step) {
    const int32_t at = RowIndexOf(sorted, selectedQuestId);
    if (at < 0) return -1;
    // The step counts in stage ids, not rows. With stages 3, 2, 1 and stage 2 selected, a step of
    // 1 aims at stage 3, which is row 0, so a positive step moves up the list.
    const int32_t target = sorted[static_cast<size_t>(at)]->stage_id + step;
    if (target <= 0 || target > static_cast<int32_t>(sorted.size())) return -1;
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->stage_id == target) return static_cast<int32_t>(i);
    return -1;
}

DEFINE_APP::QUEST::QUEST_CLEAR_STATUS QuestClearStatus(int32_t questId) {
    const auto& records = UserDataPack::instance().quest();
    auto it = records.find(questId);
    if (it == records.end() || !it->second) return DEFINE_APP::QUEST::QUEST_CLEAR_STATUS::NON;
    try {
        return it->second->GetQuestClearStatus();
    } catch (const std::out_of_range& e) {
        // A record of a quest the master does not describe in full still
        // counts as cleared.
        AppDebug::LogDropped("the clear status of quest " + std::to_string(questId) + " could not be read", e,
                             AppDebug::LogType::Develop);
        return DEFINE_APP::QUEST::QUEST_CLEAR_STATUS::CLEAR;
    }
}

DEFINE_APP::QUEST::QUEST_SPOT_CLEAR_STATUS SpotClearStatus(int32_t spotId) {
    using S = DEFINE_APP::QUEST::QUEST_SPOT_CLEAR_STATUS;
    int32_t count = 0;
    int32_t sum = 0;
    for (const auto& [questId, quest] : *MasterTables::instance().quest().quest()) {
        if (!quest || quest->spot_id != spotId) continue;
        // One unrecorded quest settles the whole spot as NON. The loop covers the master's quests,
        // including those the player cannot play yet.
        if (!HasQuestRecord(questId)) return S::NON;
        ++count;
        sum += static_cast<int32_t>(QuestClearStatus(questId));
    }
    // Must precede the next test, since a spot without quests would pass 0 == 3 * 0 and count as
    // complete.
    if (count == 0) return S::NON;
    // With two quests a status sum of 6 is COMPLETE, 2 to 5 is CLEAR and less than 2 is NON.
    if (sum == 3 * count) return S::COMPLETE;
    return sum >= count ? S::CLEAR : S::NON;
}

bool IsCampaignOpen(const MstQuestCampaignData& campaign, DateTime now) {
    // The opening moment belongs to the period and the closing moment does not, so two campaigns
    // that meet at one instant never overlap.
    return campaign.openData() <= now && now < campaign.closeData();
}

std::vector<std::shared_ptr<MstQuestCampaignData>> OpenCampaigns(int32_t spotId, DateTime now) {
    std::vector<std::shared_ptr<MstQuestCampaignData>> open;
    if (const auto* rows = MasterTables::instance().quest().questCampaign()->Find(spotId)) {
        for (const auto& c : *rows) {
            // The try sits inside the loop so that a campaign with unreadable dates is left out
            // alone and the others still count.
            try {
                if (c && IsCampaignOpen(*c, now)) open.push_back(c);
            } catch (const std::exception& e) {
                AppDebug::LogDropped("campaign " + std::to_string(c->id) + " has unreadable dates", e,
                                     AppDebug::LogType::Develop);
            }
        }
    }
    return open;
}

int32_t QuestCost(int32_t baseStamina, const std::vector<std::shared_ptr<MstQuestCampaignData>>& open) {
    using T = DEFINE_APP::QUEST::QUEST_CAMPAIGN_TYPE;
    // A pass of its own lets a fixed cost win over a halving one wherever they stand in the list;
    // within a type the first one counts.
    for (const auto& c : open)
        if (c->type == T::STAMINA_FIXED) return static_cast<int32_t>(c->effect_value);
    for (const auto& c : open) {
        if (c->type != T::STAMINA_HALVE) continue;
        const float s = static_cast<float>(baseStamina);
        // Rounds down but charges at least 1 and no more than the base: at a factor of 0.5, 15
        // costs 7 and 1 costs 1. The inner max keeps the bounds in order for a base of 0.
        const float cost = std::clamp(std::floor(c->effect_value * s), 1.0f, std::max(1.0f, s));
        return static_cast<int32_t>(cost);
    }
    return baseStamina;
}

bool HasOpenCampaignOfType(const PlayableQuests& playable, DEFINE_APP::QUEST::SPOT_TYPE spotType, DateTime now) {
    if (MasterTables::instance().quest().questCampaign()->empty()) return false;
    for (const auto& [spotId, quests] : playable) {
        std::shared_ptr<MstQuestSpotData> spot = FindSpot(spotId);
        if (spot && spot->spot_type == static_cast<int32_t>(spotType) && !OpenCampaigns(spotId, now).empty())
            return true;
    }
    return false;
}

std::string CampaignMessage(const MstQuestCampaignData& campaign) {
    using T = DEFINE_APP::QUEST::QUEST_CAMPAIGN_TYPE;
    const auto& table = DEFINE_APP::QUEST::QUEST_CAMPAIGN_MESSAGE();
    auto it = table.find(campaign.type);
    if (it == table.end()) return {};
    // The stamina messages are used as they stand; the others get the effect value filled in. A
    // type without a message gives an empty text.
    if (campaign.type == T::STAMINA_HALVE || campaign.type == T::STAMINA_FIXED) return it->second;
    return Format(it->second, campaign.effect_value);
}

// Shows only the largest whole unit and drops the rest: 1 day 23 hours reads as 1 day, 1 hour 59
// minutes as 1 hour.
std::string LimitTimeText(TimeSpan left) {
    if (left.Days() >= 1) return Format("あと{0:00}日", left.Days());
    if (left.Hours() < 1 && left.Minutes() < 1) return "あと1分以内";
    if (left.Hours() < 1) return Format("あと{0:00}分", left.Minutes());
    return Format("あと{0:00}時間", left.Hours());
}

std::vector<ItemInfo> RecoveryChoices() {
    std::vector<ItemInfo> choices;
    const auto& held = UserDataPack::instance().userItemDic();
    // Walks the master rather than the holdings, so recovery items the player lacks are offered
    // too, with a count of 0. The crystal choice always comes last.
    for (const auto& [id, row] : *MasterTables::instance().item()) {
        if (!row || row->item_category != DEFINE_APP::ITEM_CONSUME_CATEGORY::STAMINA) continue;
        auto it = held.find(row->item_consume_id);
        if (it != held.end() && it->second) choices.push_back(*it->second);
        else choices.emplace_back(row->itemType(), row->item_consume_id, 0);
    }
    choices.emplace_back(DEFINE_APP::ITEM_TYPE::CRYSTAL, 0, UserDataPack::instance().param().crystal());
    return choices;
}

int32_t StaminaAfterRecovery(float share, int32_t staminaMax, int32_t count, int32_t stamina) {
    const float product = share * static_cast<float>(staminaMax) * static_cast<float>(count);
    // Rounds up once, after multiplying by the count: a share of 0.5 of 25 gives 13 for one item
    // but 25 for two. The sum is not capped at the maximum.
    return static_cast<int32_t>(std::ceil(product)) + stamina;
}

int32_t AllNeededCount(int32_t staminaMax, int32_t stamina, int32_t effectValue, int32_t held) {
    // The effect is a percentage here, whereas StaminaAfterRecovery takes a fraction.
    const float perItem = static_cast<float>(effectValue) / 100.0f * static_cast<float>(staminaMax);
    // An item that restores nothing would divide by zero; one at a time is
    // what the player can still choose.
    if (perItem <= 0) return 1;
    // With a maximum of 50, stamina 20 and an effect of 50, each item restores 25 and the missing
    // 30 need 2. Holding one lowers that to 1, and the result stays 1 even when nothing is missing
    // or held.
    const int32_t needed = static_cast<int32_t>(std::ceil(static_cast<float>(staminaMax - stamina) / perItem));
    return std::clamp(needed, 1, std::max(1, held));
}

// Positive when the player is short; zero or less means the held crystals cover the price.
int32_t MissingCrystal(int32_t held) { return MST_CONFIG::PAID_COIN_AMOUNT_RECOVERY_STAMINA() - held; }

bool IsSafePicturePath(const std::string& path) {
    bool safe = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos;
    // Read as unsigned char so that bytes of multibyte text, negative in a signed char, are not
    // taken for control characters.
    for (unsigned char c : path) safe = safe && c >= 0x20 && c != 0x7f;
    size_t start = 0;
    // Runs with start equal to the size as well, so a trailing slash yields an empty last piece
    // and the name is refused. In "a/../b" the second piece ends the loop.
    while (safe && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string piece = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        safe = !piece.empty() && piece != "." && piece != ".." && piece.find(':') == std::string::npos;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // An empty name is refused too, but without a warning.
    if (!safe && !path.empty())
        AppDebug::LogWarning("a quest picture name is not a plain relative name and is not loaded",
                             AppDebug::LogType::Develop);
    return safe;
}

}  // namespace QuestSelectRules
