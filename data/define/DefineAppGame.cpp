/*
 * Supplies the fixed lookup tables that turn game enums into display texts, sprite names, opposing
 * attributes and voice file formats, and picks the colour of a notice category. Each table is a
 * static inside its function, built once on the first call and then shared by const reference, so
 * callers can keep the reference but cannot alter it. The maps have no fallback entry: for a key
 * that is not listed, at() throws and find() returns end(). Several tables share the same keys and
 * have to be extended together.
 */
#include "data/define/DefineAppGame.h"

#include "data/define/DefineAppSound.h"

namespace DEFINE_APP {

namespace COMMON {

// Holds the same four keys as AGREEMENT_KEY_NAME, which gives the ASCII identifier for each title;
// a new agreement needs a row in both.
const std::map<AGREEMENT_TYPE, std::string>& AGREEMENT_TITLE() {
    static const std::map<AGREEMENT_TYPE, std::string> table = {
        {AGREEMENT_TYPE::TERMS, "利用規約"},
        {AGREEMENT_TYPE::POLICY, "プライバシーポリシー"},
        {AGREEMENT_TYPE::TRANSACTION, "特定商取引法"},
        {AGREEMENT_TYPE::PAYMENT, "資金決済法に基づく表示"},
    };
    return table;
}

const std::map<AGREEMENT_TYPE, std::string>& AGREEMENT_KEY_NAME() {
    static const std::map<AGREEMENT_TYPE, std::string> table = {
        {AGREEMENT_TYPE::TERMS, "terms"},
        {AGREEMENT_TYPE::POLICY, "policy"},
        {AGREEMENT_TYPE::TRANSACTION, "transaction_law"},
        {AGREEMENT_TYPE::PAYMENT, "payment_law"},
    };
    return table;
}

// These are sprite names for the same five attributes that ATTRIBUTE_NAME labels with text.
const std::map<ATTRIBUTE, std::string>& ATTRIBUTE_ICON() {
    static const std::map<ATTRIBUTE, std::string> table = {
        {ATTRIBUTE::RED, "common_property_red"},       {ATTRIBUTE::BLUE, "common_property_blue"},
        {ATTRIBUTE::GREEN, "common_property_green"},   {ATTRIBUTE::YELLOW, "common_property_yellow"},
        {ATTRIBUTE::PURPLE, "common_property_purple"},
    };
    return table;
}

const std::map<ATTRIBUTE, std::string>& ATTRIBUTE_NAME() {
    static const std::map<ATTRIBUTE, std::string> table = {
        {ATTRIBUTE::RED, "紅"},    {ATTRIBUTE::BLUE, "蒼"},   {ATTRIBUTE::GREEN, "翠"},
        {ATTRIBUTE::YELLOW, "黄"}, {ATTRIBUTE::PURPLE, "紫"},
    };
    return table;
}

// RED, GREEN and BLUE form a ring: RED points to GREEN, GREEN to BLUE and BLUE back to RED. YELLOW
// and PURPLE stand apart and point at each other.
const std::map<ATTRIBUTE, ATTRIBUTE>& ATTRIBUTE_ADVANTAGES_TABLE() {
    static const std::map<ATTRIBUTE, ATTRIBUTE> table = {
        {ATTRIBUTE::RED, ATTRIBUTE::GREEN},     {ATTRIBUTE::BLUE, ATTRIBUTE::RED},
        {ATTRIBUTE::GREEN, ATTRIBUTE::BLUE},    {ATTRIBUTE::YELLOW, ATTRIBUTE::PURPLE},
        {ATTRIBUTE::PURPLE, ATTRIBUTE::YELLOW},
    };
    return table;
}

// The exact inverse of ATTRIBUTE_ADVANTAGES_TABLE: RED to GREEN there is GREEN to RED here. Change
// both together, or the two directions of a match-up will disagree. YELLOW and PURPLE read the
// same in both tables, so each has the advantage and the disadvantage against the other.
const std::map<ATTRIBUTE, ATTRIBUTE>& ATTRIBUTE_DISADVANTAGES_TABLE() {
    static const std::map<ATTRIBUTE, ATTRIBUTE> table = {
        {ATTRIBUTE::RED, ATTRIBUTE::BLUE},      {ATTRIBUTE::BLUE, ATTRIBUTE::GREEN},
        {ATTRIBUTE::GREEN, ATTRIBUTE::RED},     {ATTRIBUTE::YELLOW, ATTRIBUTE::PURPLE},
        {ATTRIBUTE::PURPLE, ATTRIBUTE::YELLOW},
    };
    return table;
}

// The star count rises by one per step, from RARITY_N with 1 to RARITY_ZR with 6.
const std::map<CARD_RARITY, std::string>& RARITY_NAME() {
    static const std::map<CARD_RARITY, std::string> table = {
        {CARD_RARITY::RARITY_N, "★1"},   {CARD_RARITY::RARITY_R, "★2"},  {CARD_RARITY::RARITY_SR, "★3"},
        {CARD_RARITY::RARITY_SSR, "★4"}, {CARD_RARITY::RARITY_UR, "★5"}, {CARD_RARITY::RARITY_ZR, "★6"},
    };
    return table;
}

// The arrow is part of the label text; SORT_ORDER_SPRITE gives the picture for the same two keys.
const std::map<SORT_ORDER, std::string>& SORT_ORDER_NAME() {
    static const std::map<SORT_ORDER, std::string> table = {
        {SORT_ORDER::ASCEND, "▲ 昇順"},
        {SORT_ORDER::DESCEND, "▼ 降順"},
    };
    return table;
}

const std::map<SORT_ORDER, std::string>& SORT_ORDER_SPRITE() {
    static const std::map<SORT_ORDER, std::string> table = {
        {SORT_ORDER::ASCEND, "icon_sort_up"},
        {SORT_ORDER::DESCEND, "icon_sort_down"},
    };
    return table;
}

// Covers six parameters, while parameterName also lists LV and LV_MAX. Code that walks the names
// must not expect an icon for those two.
const std::map<PARAMETER_TYPE, std::string>& parameterIconName() {
    static const std::map<PARAMETER_TYPE, std::string> table = {
        {PARAMETER_TYPE::HP, "common_status_heart"},        {PARAMETER_TYPE::ATTACK, "common_status_attack"},
        {PARAMETER_TYPE::DEFENCE, "common_status_guard"},   {PARAMETER_TYPE::SPEED, "common_status_speed"},
        {PARAMETER_TYPE::PASSIVE, "common_status_support"}, {PARAMETER_TYPE::ACTIVE, "common_status_battle"},
    };
    return table;
}

// Besides the numeric stats this names the two skill kinds: PASSIVE is shown as the support skill
// and ACTIVE as the battle skill, in line with their icons above.
const std::map<PARAMETER_TYPE, std::string>& parameterName() {
    static const std::map<PARAMETER_TYPE, std::string> table = {
        {PARAMETER_TYPE::HP, "体力"},
        {PARAMETER_TYPE::ATTACK, "攻撃力"},
        {PARAMETER_TYPE::DEFENCE, "防御力"},
        {PARAMETER_TYPE::SPEED, "速さ"},
        {PARAMETER_TYPE::PASSIVE, "サポートスキル"},
        {PARAMETER_TYPE::ACTIVE, "バトルスキル"},
        {PARAMETER_TYPE::LV, "LV"},
        {PARAMETER_TYPE::LV_MAX, "LV上限"},
    };
    return table;
}

}  // namespace COMMON

namespace CARD_AWAKENING {
const std::map<TYPE, std::string>& CARD_AWAKENING_NAME() {
    static const std::map<TYPE, std::string> table = {
        {TYPE::EVOLVE, "開花"},
        {TYPE::OVERLIMIT, "昇華"},
    };
    return table;
}
}  // namespace CARD_AWAKENING

namespace INFO {
define_types::Color GetCategoryColor(int32_t category) {
    // The raw number is cast without a range check, and a value that matches no case leaves the
    // switch for the return below. Having no default label lets a compiler with that warning
    // enabled point out a CATEGORY that was added but not handled.
    switch (static_cast<CATEGORY>(category)) {
        case CATEGORY::INFOMATION: return COLOR::infoColorInformation;
        case CATEGORY::GACHA: return COLOR::infoColorGacha;
        case CATEGORY::EVENT: return COLOR::infoColorEvent;
        case CATEGORY::BUG: return COLOR::infoColorBug;
        case CATEGORY::MAINTENANCE: return COLOR::infoColorMaintenance;
        case CATEGORY::UPDATE: return COLOR::infoColorUpdate;
        case CATEGORY::CAMPAIGN: return COLOR::infoColorCampaign;
        case CATEGORY::IMPORTANT: return COLOR::infoColorImportant;
    }
    // White at full opacity, the answer for an unlisted category, so a caller gets a usable colour
    // instead of an exception.
    return define_types::Color{1.0f, 1.0f, 1.0f, 1.0f};
}
}  // namespace INFO

namespace GACHA {
const std::map<INFO_TAB, std::string>& GACHA_INFO_TITLE() {
    static const std::map<INFO_TAB, std::string> table = {
        {INFO_TAB::PICKUP, "ピックアップ"},
        {INFO_TAB::LIST, "提供割合"},
        {INFO_TAB::ATTENTION, "注意事項"},
    };
    return table;
}
}  // namespace GACHA

namespace Event::EventType01 {
// The keys cover area titles, backgrounds and buttons of one event panel. The values are bare
// names with neither directory nor extension, so the caller has to know where to look them up.
const std::map<EventInfo01Resources, std::string>& panelResourceFileName() {
    using R = EventInfo01Resources;
    static const std::map<R, std::string> table = {
        {R::POINT_AREA_TITLE, "text_point"},
        {R::RANKING_AREA_TITLE, "text_ranking"},
        {R::RANKING_AREA_BG, "panel_ranking_620_130"},
        {R::POINT_AREA_BG, "panel_point_620_170"},
        {R::POINT_STORY_BG, "panel_story_620_100"},
        {R::RANKING_AREA_BUTTON, "event_button_ranking"},
        {R::POINT_AREA_BUTTON, "event_button_present"},
        {R::POINT_STORY_BUTTON, "event_button_story"},
        {R::QUEST_BUTTON, "event_button_search"},
        {R::GACHA_BUTTON, "event_button_gacha"},
        {R::MISSION_BUTTON, "event_button_mission"},
        {R::EXCHANGE_BUTTON, "event_button_shop"},
    };
    return table;
}
}  // namespace Event::EventType01

namespace VOICE {
// The HOME, LIVE_START and LIVE_RESULT entries are formats that need one number, padded to four
// digits: HOME with 12 gives "HOME_VOICE_0012.acb". LOGIN_BOUNS and ETC are finished file names
// without a placeholder. No entry includes the "cri_acb/" directory, which GetTempPathCriAcb would
// put in front.
const std::map<PLAY_TYPE_ELEMENT, std::string>& VOICE_ACB_FILE_NAME_FORMAT() {
    using E = PLAY_TYPE_ELEMENT;
    static const std::map<E, std::string> table = {
        {E::NONE, ""},
        {E::LOGIN_BOUNS, "LOGINBONUS_VOICE.acb"},
        {E::HOME, "HOME_VOICE_{0:D4}.acb"},
        {E::LIVE_START, "LIVE_START_VOICE_{0:D4}.acb"},
        {E::LIVE_RESULT, "LIVE_RESULT_VOICE_{0:D4}.acb"},
        {E::ETC, "ETC_VOICE.acb"},
    };
    return table;
}
}  // namespace VOICE

}  // namespace DEFINE_APP
