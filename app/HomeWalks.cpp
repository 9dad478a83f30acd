/*
 * Turns a command-line name into a running walk, wrapped by HomeWalk::Of so that the caller can
 * drive walks of different classes through the same four functions. Those functions share
 * ownership of the walk, which lives until the last of them is destroyed.
 */
#include "app/HomeWalks.h"

#include "app/CardWalk.h"
#include "app/CharaWalk.h"
#include "app/EventWalk.h"
#include "app/FirstPlayWalk.h"
#include "app/GachaWalk.h"
#include "app/MenusWalk.h"
#include "app/QuestHarnessWalk.h"
#include "app/QuestSelectWalk.h"
#include "app/QuestStartWalk.h"
#include "app/QuestWalk.h"
#include "app/RewardsWalk.h"
#include "app/RoomWalk.h"
#include "app/SettingsWalk.h"
#include "app/ShopWalk.h"
#include "app/StoryWalk.h"
#include "app/TeamsWalk.h"
#include "app/VersusWalk.h"

namespace HomeWalks {

// Names are compared exactly, case included, and only the walk that matches is built. A new walk
// needs its own line here, or its name falls through to the end.
std::optional<HomeWalk> Make(const std::string& name, Engine& engine, FrameOutput& output, const Settings& s) {
    const std::string& dir = s.screenshotDir;
    // The shop walk also takes the server's address; the first-play walk below likewise takes an
    // extra setting, its list of quests.
    if (name == "shop") return HomeWalk::Of(ShopWalk::Make(engine, output, dir, s.serverUrl));
    if (name == "cards") return HomeWalk::Of(CardWalk::Make(engine, output, dir));
    if (name == "teams") return HomeWalk::Of(TeamsWalk::Make(engine, output, dir));
    if (name == "versus") return HomeWalk::Of(VersusWalk::Make(engine, output, dir));
    if (name == "menus") return HomeWalk::Of(MenusWalk::Make(engine, output, dir));
    if (name == "settings") return HomeWalk::Of(SettingsWalk::Make(engine, output, dir));
    if (name == "chara") return HomeWalk::Of(CharaWalk::Make(engine, output, dir));
    if (name == "quest-select") return HomeWalk::Of(QuestSelectWalk::Make(engine, output, dir));
    if (name == "story") return HomeWalk::Of(StoryWalk::Make(engine, output, dir));
    if (name == "quest") return HomeWalk::Of(QuestWalk::Make(engine, output, dir));
    if (name == "quest-start") return HomeWalk::Of(QuestStartWalk::Make(engine, output, dir));
    if (name == "first-play") return HomeWalk::Of(FirstPlayWalk::Make(engine, output, dir, s.quests));
    if (name == "rewards") return HomeWalk::Of(RewardsWalk::Make(engine, output, dir));
    if (name == "room") return HomeWalk::Of(RoomWalk::Make(engine, output, dir));
    if (name == "event") return HomeWalk::Of(EventWalk::Make(engine, output, dir));
    if (name == "gacha") return HomeWalk::Of(GachaWalk::Make(engine, output, dir));
    if (name == "quest-harness") return HomeWalk::Of(QuestHarnessWalk::Make(engine, output, dir));
    // The caller has to test for this, since names of walks that end at home arrive here as well
    // as misspelt ones.
    return std::nullopt;
}

}  // namespace HomeWalks
