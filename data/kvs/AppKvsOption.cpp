/*
 * Supplies the default settings and the single option store that keeps the player's choices
 * through LocalSqlite. The default tables fill the store's default document and also serve as
 * fallbacks when a stored choice is out of range. Volumes are limited when written, whereas the
 * text speed level and the music indexes are stored as given and checked when read.
 */
#include "data/kvs/AppKvsOption.h"

#include "data/master/MstConfig.h"
#include "data/sqlite/MyAppSqlite.h"

namespace DEFINE_APP::OPTION {

const std::map<OPTION_TYPE_BOOL, bool>& DEFAULT_BOOL() {
    static const std::map<OPTION_TYPE_BOOL, bool> m = {
        {OPTION_TYPE_BOOL::MAIN_BGM_MUTE, false},   {OPTION_TYPE_BOOL::MAIN_SE_MUTE, false},
        {OPTION_TYPE_BOOL::MAIN_VOICE_MUTE, false}, {OPTION_TYPE_BOOL::NOTICE_STAMINA, true},
        {OPTION_TYPE_BOOL::GAME_EFFECT, true},      {OPTION_TYPE_BOOL::QUEST_AUTO_PLAY, false},
        {OPTION_TYPE_BOOL::LOW_SPEC_MODE, false},   {OPTION_TYPE_BOOL::CHECKSUM_RESOURCES, true},
    };
    return m;
}

const std::map<OPTION_TYPE_FLOAT, float>& DEFAULT_FLOAT() {
    static const std::map<OPTION_TYPE_FLOAT, float> m = {
        {OPTION_TYPE_FLOAT::MAIN_BGM_VOLUME, 0.5f},   {OPTION_TYPE_FLOAT::MAIN_SE_VOLUME, 0.5f},
        {OPTION_TYPE_FLOAT::MAIN_VOICE_VOLUME, 0.5f}, {OPTION_TYPE_FLOAT::QUEST_SPEED, 1.0f},
        {OPTION_TYPE_FLOAT::BATTLE_SPEED, 1.0f},
    };
    return m;
}

const std::map<OPTION_TYPE_INT, int32_t>& DEFAULT_INT() {
    static const std::map<OPTION_TYPE_INT, int32_t> m = {
        {OPTION_TYPE_INT::MAIN_BGM, 5},
        {OPTION_TYPE_INT::ROOM_BGM, 0},
        {OPTION_TYPE_INT::TEXT_SPEED, 3},
        {OPTION_TYPE_INT::GAME_EFFECT_SKILL, 1},
    };
    return m;
}

// Level n lasts 1/(6n) seconds per character: level 3 gives 1/18, about 0.0556.
const std::map<int32_t, float>& TEXT_SPEED_DIC() {
    static const std::map<int32_t, float> m = {
        {1, 0.16666667f}, {2, 0.083333336f}, {3, 0.055555552f}, {4, 0.041666668f}, {5, 0.033333335f},
    };
    return m;
}

}  // namespace DEFINE_APP::OPTION

using namespace DEFINE_APP::OPTION;

std::unique_ptr<AppKvsOption>& AppKvsOption::_instance() {
    static std::unique_ptr<AppKvsOption> p;
    return p;
}

AppKvsOption& AppKvsOption::instance() {
    auto& p = _instance();
    if (!p) p = std::make_unique<AppKvsOption>();
    return *p;
}

void AppKvsOption::ResetInstance() {
    auto& p = _instance();
    // Without a store there is nothing to drop, and the database handle is left alone too.
    if (!p) return;
    LocalSqlite::instance().ResetDB();
    p.reset();
}

// Loading is deferred to Init() in the body because a virtual call made from the base constructor
// would not reach this class's GetDefaultData.
AppKvsOption::AppKvsOption() : AppKvsBase(LocalSqlite::instance(), OPTION_CULUMN_NAME, "", DeferLoad{}) { Init(); }

TreeDataPtr AppKvsOption::GetDefaultKvsData() {
    TreeDataPtr d = TreeData::Map();
    // Booleans are stored as the integers 1 and 0. The enum names must match the literal keys used
    // by the properties, such as "MAIN_BGM_MUTE", or a default would not be found.
    for (const auto& [k, v] : DEFAULT_BOOL()) d->SetItem(EnumName(k), AppValue(int32_t(v ? 1 : 0)));
    for (const auto& [k, v] : DEFAULT_INT()) d->SetItem(EnumName(k), AppValue(v));
    for (const auto& [k, v] : DEFAULT_FLOAT()) d->SetItem(EnumName(k), AppValue(v));
    return d;
}

TreeDataPtr AppKvsOption::GetDefaultData() { return GetDefaultKvsData(); }

float AppKvsOption::GetFloatOption(OPTION_TYPE_FLOAT option) { return GetFloat(EnumName(option), ABSENT_FLOAT); }

bool AppKvsOption::SetVolume(std::string_view key, float value, bool isAutoSave) {
    // For example, -0.2 becomes 0 and 1.5 becomes 1 before storing.
    if (value <= 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    return SetFloat(key, value, isAutoSave);
}

bool AppKvsOption::isLowSpecMode() {
    // The configuration wins over the player's choice, but the stored choice is not changed and
    // counts again once the mode is enabled.
    if (!MST_CONFIG::IS_ENABLE_LOW_SPEC_MODE()) return false;
    return GetBool("LOW_SPEC_MODE", false);
}

float AppKvsOption::TextSpeedValue() {
    auto it = TEXT_SPEED_DIC().find(textSpeed());
    // The default level must itself be a key of the dictionary, because this second lookup is
    // dereferenced unchecked.
    if (it == TEXT_SPEED_DIC().end()) it = TEXT_SPEED_DIC().find(DEFAULT_INT().at(OPTION_TYPE_INT::TEXT_SPEED));
    return it->second;
}

static std::string CueAt(int32_t index, int32_t fallback) {
    const auto& list = DEFINE_APP::OPTION::BGM_LIST();
    // The fallback is not range-checked, so BGM_LIST must hold at least six entries for the main
    // default 5. An index of -1 for the main music thus becomes 5.
    if (index < 0 || index >= static_cast<int32_t>(list.size())) index = fallback;
    return std::string(list[static_cast<size_t>(index)].cueName);
}

std::string AppKvsOption::mainBgmCueName() {
    return CueAt(GetInt("MAIN_BGM", ABSENT_INT), DEFAULT_INT().at(OPTION_TYPE_INT::MAIN_BGM));
}

std::string AppKvsOption::roomBgmCueName() {
    return CueAt(GetInt("ROOM_BGM", ABSENT_INT), DEFAULT_INT().at(OPTION_TYPE_INT::ROOM_BGM));
}
