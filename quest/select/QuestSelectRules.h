#pragma once
// The quest selection's rules, apart from its views: which area a request
// opens, what a "quest/list" reply says, which quests and pins the player
// sees, where the map may be dragged, which pin gets the focus, what a
// quest costs under the spot's campaigns, how its time texts read and what
// a stamina recovery gives. The views and the panel call these; tests call
// them directly.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text/DateTime.h"
#include "data/master/MasterDict.h"
#include "data/tree/AppData.h"
#include "engine/core/Math.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/master/MstQuestData.h"

class MstEvent;

namespace QuestSelectRules {

// ---- the area ----

// The area a request opens: `areaId` when the area master has it, else the
// area of the quest's spot, else 99 in the tutorial, else the configured
// initial area.
int32_t SettleAreaId(int32_t questId, int32_t areaId, bool isTutorial);

// ---- the "quest/list" reply ----

struct QuestListData {
    std::map<int32_t, int32_t> extraSpotFreeCount;  // spot id -> free plays left today
    // spot id -> the first open event of that spot
    std::map<int32_t, std::shared_ptr<MstEvent>> openEvent;
    std::shared_ptr<MstEvent> noEntryEvent;       // the first open event not entered, or none
    std::map<int32_t, DateTime> extraQuestClose;  // extra event quest -> its closing time
};

// Reads the reply's action "result". "free" must be a list (std::runtime_error
// otherwise); event ids outside the event master are skipped with a log line,
// as are extra quests whose time does not parse.
QuestListData ReadQuestList(const AppDataPtr& action);

// ---- listing ----

// spot id -> quest id -> quest, both in first-occurrence (master) order.
using PlayableQuests = MasterDict<int32_t, MasterDict<int32_t, std::shared_ptr<MstQuestData>>>;

// Outside the tutorial: every master quest the player has a record of, has
// no condition, or whose condition quest has a record; an extra event quest
// only while the latest reply names it.
PlayableQuests ListPlayableQuests(const std::map<int32_t, DateTime>& extraQuestClose);
// In the tutorial: the first quest of the first tutorial spot; none (with
// the log line) when there is none.
PlayableQuests ListTutorialQuest();

// The spots that get a pin on the map of `areaId`, in pin order.
std::vector<std::shared_ptr<MstQuestSpotData>> PinSpots(const PlayableQuests& playable, int32_t areaId,
                                                        const std::map<int32_t, std::shared_ptr<MstEvent>>& openEvent);

// The quests whose condition quest is `questId` (opened by its first clear).
std::vector<std::shared_ptr<MstQuestData>> NewOpenQuests(int32_t questId);

// ---- the map ----

// A pin's place under the map: plot offsets count from the map's top-left
// corner with y growing downwards.
Vector2 PinPosition(int32_t plotX, int32_t plotY, Vector2 mapSize);
// Half of what the map exceeds the reference resolution by, per axis.
Vector2 MapMargin(Vector2 mapSize, Vector2 referenceResolution);
// Clamps a map position into [-margin, margin]; an axis whose margin is
// negative (the map is smaller than the screen) stays at 0.
Vector2 CastSafeMapPosition(Vector2 position, Vector2 margin);

// Tells a tap from a drag: a touch counts as a swipe while it is more than
// 10 px from where it began, so a finger that comes back clears it.
class SwipeTracker {
public:
    static constexpr float SWIPE_CHECK_DISTANCE = 10.0f;
    void Begin(Vector2 position) {
        start_ = position;
        isSwipe_ = false;
    }
    void Move(Vector2 position);
    bool isSwipe() const { return isSwipe_; }

private:
    Vector2 start_{};
    bool isSwipe_ = false;
};

// The pin the map settles on for `spotId`: that spot's pin; else the pin of
// the spot of the event waiting for entry; else the newest non-event spot
// (highest id) outside the extra area, the first pin inside it. -1 when the
// area has no pin.
int32_t FocusPinIndex(const std::vector<std::shared_ptr<MstQuestSpotData>>& pins, int32_t spotId,
                      int32_t noEntryEventSpotId, bool isExtraArea);

// The quests of a spot's list, newest stage first.
std::vector<std::shared_ptr<MstQuestData>> SortedSpotQuests(const PlayableQuests& playable, int32_t spotId);
// The row index of a quest in the sorted list, -1 when absent.
int32_t RowIndexOf(const std::vector<std::shared_ptr<MstQuestData>>& sorted, int32_t questId);
// The row the scroll buttons move to from the quest `selectedQuestId` by
// `step` stages (+1 is the next higher stage, the row above); -1 when there
// is no such stage in the list.
int32_t ScrollTargetRow(const std::vector<std::shared_ptr<MstQuestData>>& sorted, int32_t selectedQuestId,
                        int32_t step);

// ---- spots and rows ----

// From the spot's master quests, listed or not: NON when one has no record;
// COMPLETE when all are; CLEAR when the statuses sum to at least the count.
DEFINE_APP::QUEST::QUEST_SPOT_CLEAR_STATUS SpotClearStatus(int32_t spotId);
// The quest's status from the player's record; NON without one.
DEFINE_APP::QUEST::QUEST_CLEAR_STATUS QuestClearStatus(int32_t questId);

// ---- stamina cost ----

// opening <= now < closing; empty dates are open-ended.
bool IsCampaignOpen(const MstQuestCampaignData& campaign, DateTime now);
// The spot's open campaigns in master order.
std::vector<std::shared_ptr<MstQuestCampaignData>> OpenCampaigns(int32_t spotId, DateTime now);
// The first fixed campaign wins; else the first halving one gives
// floor(v x s) kept within [1, s]; else the base cost.
int32_t QuestCost(int32_t baseStamina, const std::vector<std::shared_ptr<MstQuestCampaignData>>& open);
// Whether a spot of `spotType` among the listed ones has an open campaign
// (the area switch's badge).
bool HasOpenCampaignOfType(const PlayableQuests& playable, DEFINE_APP::QUEST::SPOT_TYPE spotType, DateTime now);
// The campaign's line: types 1 and 2 as they stand, others with the factor
// in its shortest form.
std::string CampaignMessage(const MstQuestCampaignData& campaign);
// "あと{0:00}日", "あと1分以内", "あと{0:00}分" or "あと{0:00}時間".
std::string LimitTimeText(TimeSpan left);

// ---- stamina recovery ----

// The choices of the recovery modal: each stamina item in master order, as
// held or with quantity 0, then the paid currency with what the player holds.
std::vector<ItemInfo> RecoveryChoices();
// ceil(x * max * count) + stamina, in single precision, unclamped.
int32_t StaminaAfterRecovery(float share, int32_t staminaMax, int32_t count, int32_t stamina);
// How many items of `effectValue` percent fill the stamina, within [1, held];
// 1 when an item restores nothing or there is no maximum.
int32_t AllNeededCount(int32_t staminaMax, int32_t stamina, int32_t effectValue, int32_t held);
// The paid currency still missing for one recovery.
int32_t MissingCrystal(int32_t held);

// ---- pictures ----

// Only a strict relative name reaches the file store: no absolute path, no
// "..", no empty piece, no backslash or control character. Others are
// logged and skipped.
bool IsSafePicturePath(const std::string& path);

}  // namespace QuestSelectRules
