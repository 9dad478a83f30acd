/*
 * Checks the enum name tables and the constant tables built on them: names convert to values and
 * back, lookups hold or lack the expected keys, and format strings fill to exact texts. Several
 * tests walk EnumNames<E>::entries, so a member added to such an enum is tested with no change
 * here. The tests only read the tables, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/text/Format.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefineAppRoom.h"
#include "data/define/DefineAppServerType.h"
#include "data/define/DefineAppSound.h"

namespace {

using namespace DEFINE_APP;

// Each name of a table leads back to its own value (an alias leads to the
// first member with the same value).
template <class E>
void ExpectNamesRoundTrip() {
    for (const auto& e : EnumNames<E>::entries) {
        auto back = EnumFromName<E>(e.name);
        // This has to be an assertion, because the next line dereferences the optional. It returns
        // from this helper only, so the calls for the other enums still run.
        ASSERT_TRUE(back.has_value()) << e.name;
        EXPECT_EQ(*back, e.value) << e.name;
        // Only a non-empty name is asked for: when two names share a value, the lookup by value
        // can give back just one of them.
        EXPECT_FALSE(EnumName(e.value).empty()) << e.name;
    }
}

TEST(DefineAppEnums, NameTablesRoundTrip) {
    ExpectNamesRoundTrip<PAGE_ID>();
    ExpectNamesRoundTrip<PANEL_ID>();
    ExpectNamesRoundTrip<ITEM_TYPE>();
    ExpectNamesRoundTrip<COMMON::ATTRIBUTE>();
    ExpectNamesRoundTrip<VOICE::PLAY_TYPE>();
    ExpectNamesRoundTrip<DEFINE_APP::FILE::RESOURCE_TYPE>();
    ExpectNamesRoundTrip<ACCESS::SERVER_TYPE>();
}

TEST(DefineAppEnums, ConversionFallbacksLandOnTheFirstValue) {
    // NONE is 1 for panels and 0 for pages; both are their enum's first value.
    EXPECT_EQ(EnumFirst<PANEL_ID>(), PANEL_ID::NONE);
    EXPECT_EQ(static_cast<int32_t>(EnumFirst<PANEL_ID>()), 1);
    EXPECT_EQ(EnumFirst<PAGE_ID>(), PAGE_ID::NONE);
    EXPECT_EQ(EnumFirst<ITEM_TYPE>(), ITEM_TYPE::NONE);
    EXPECT_EQ(EnumName(static_cast<ACCESS::SERVER_TYPE>(30)), "PRODUCT_TEST");
    EXPECT_EQ(EnumNames<PANEL_ID>::typeName, "PANEL_ID");
}

TEST(DefineAppEnums, PanelKeyNames) {
    EXPECT_EQ(PanelKeyName(PANEL_ID::HOME_TOP), "HOME_TOP");
    EXPECT_EQ(PanelKeyName(PANEL_ID::NONE), "NONE");
    // A value that no member names comes out as its decimal digits instead of an empty text.
    EXPECT_EQ(PanelKeyName(static_cast<PANEL_ID>(1234)), "1234");
}

TEST(DefineAppEnums, PanelIdsLieInTheHundredOfTheirPage) {
    for (const auto& e : EnumNames<PANEL_ID>::entries) {
        const int32_t id = static_cast<int32_t>(e.value);
        // NONE and the login-bonus panels have no page of their own.
        if (e.value == PANEL_ID::NONE || id == 2400 || id == 2401) continue;
        bool hasPage = false;
        for (const auto& page : EnumNames<PAGE_ID>::entries) {
            const int32_t pid = static_cast<int32_t>(page.value);
            // Integer division drops the last two digits: a panel 1203 falls in hundred 12 and
            // fits a page 1200, but not a page 1210, which lies above it. Leaving out pid 0 keeps
            // the NONE page from claiming panel ids below 100.
            if (pid != 0 && pid / 100 == id / 100 && pid <= id) hasPage = true;
        }
        EXPECT_TRUE(hasPage) << e.name;
    }
}

TEST(DefineAppTables, MissingKeysAreKeyNotFoundFailures) {
    EXPECT_FALSE(SE_CUE_NAME().count(SE_ID::TAB_SELECT));
    EXPECT_FALSE(SE_CUE_NAME().count(SE_ID::NONE));
    // Being a member of SE_ID does not guarantee a cue name. at() throws for such a member, so a
    // caller has to ask count() first or handle the exception.
    EXPECT_THROW(SE_CUE_NAME().at(SE_ID::TAB_SELECT), std::out_of_range);
    EXPECT_EQ(SE_CUE_NAME().at(SE_ID::DONE), ACB_CUE_NAME::DONE);
    EXPECT_EQ(SE_CUE_NAME().at(SE_ID::CANCEL), ACB_CUE_NAME::CANCEL);
    EXPECT_EQ(SE_CUE_NAME().at(SE_ID::SELECT), ACB_CUE_NAME::SELECT);

    using COMMON::PARAMETER_TYPE;
    for (PARAMETER_TYPE p : {PARAMETER_TYPE::NONE, PARAMETER_TYPE::LV, PARAMETER_TYPE::LV_MAX})
        EXPECT_FALSE(COMMON::parameterIconName().count(p)) << EnumName(p);
    for (const auto& e : EnumNames<PARAMETER_TYPE>::entries)
        EXPECT_EQ(COMMON::parameterName().count(e.value), e.value == PARAMETER_TYPE::NONE ? 0u : 1u) << e.name;
}

TEST(DefineAppTables, AttributeAdvantagesMirrorDisadvantages) {
    using COMMON::ATTRIBUTE;
    const auto& adv = COMMON::ATTRIBUTE_ADVANTAGES_TABLE();
    const auto& dis = COMMON::ATTRIBUTE_DISADVANTAGES_TABLE();
    // Passing for each attribute also proves that no two of them beat the same one: if A and B
    // both beat C, dis.at(C) could equal only one of the two.
    for (const auto& e : EnumNames<ATTRIBUTE>::entries) {
        // Whoever an attribute beats is weak against it.
        EXPECT_EQ(dis.at(adv.at(e.value)), e.value) << e.name;
    }
    // YELLOW and PURPLE beat each other, so both tables give the same partner. From RED, following
    // the advantage three times leads back to RED.
    EXPECT_EQ(adv.at(ATTRIBUTE::YELLOW), ATTRIBUTE::PURPLE);
    EXPECT_EQ(dis.at(ATTRIBUTE::YELLOW), ATTRIBUTE::PURPLE);
    EXPECT_EQ(adv.at(adv.at(adv.at(ATTRIBUTE::RED))), ATTRIBUTE::RED);
}

TEST(DefineAppTables, NoticeCategoryColours) {
    const define_types::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Zero, a negative number and 9 have no colour of their own and fall back to white instead of
    // failing.
    const struct {
        int32_t category;
        define_types::Color color;
    } cases[] = {
        {0, white},
        {9, white},
        {-1, white},
        {1, COLOR::infoColorInformation},
        {5, COLOR::infoColorMaintenance},
        {8, COLOR::infoColorImportant},
    };
    for (const auto& c : cases) EXPECT_EQ(INFO::GetCategoryColor(c.category), c.color) << c.category;
    EXPECT_FLOAT_EQ(COLOR::infoColorMaintenance.b, 142.0f / 255.0f);
}

TEST(DefineAppTables, ColoursAreEightBitComponentsScaled) {
    EXPECT_EQ(COLOR::white, (define_types::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    // EXPECT_EQ compares floats exactly, so the expected value is built with the same scaling by
    // 1/255. The result is about 0.502, slightly more than half opaque.
    EXPECT_EQ(COLOR::halfBlack.a, 128.0f * (1.0f / 255.0f));
    EXPECT_EQ(COLOR::customerAttrColors[3], COLOR::allAttrCustomerColor);
}

TEST(DefineAppTables, FormatsOfTheGameTables) {
    EXPECT_EQ(Format(VOICE::VOICE_ACB_FILE_NAME_FORMAT().at(VOICE::PLAY_TYPE_ELEMENT::HOME), 12),
              "HOME_VOICE_0012.acb");
    EXPECT_EQ(Format(CARD_AWAKENING::EVOLVE_ICON_NAME, "r"), "icon_r_kaika");
    // The amount is passed as finished text, so its thousands comma comes from the caller; the
    // format adds the size tag and the unit.
    EXPECT_EQ(Format(Event::POINT_FORMAT, "1,200", Event::EventType01::Top::POINT_UNIT_SIZE),
              "1,200<size=25> PT</size>");
    EXPECT_EQ(Format(Event::EventType01::Top::WINNING_REWARD_URL_FORMAT, "https://e.example/x", "g1", "k9"),
              "https://e.example/x?game_id=g1&unique_keyk9");
}

TEST(DefineAppRoom, AnimationAvatarBundleNames) {
    // The id is text, filled with zeros on the left up to three characters: "7" gives "007" and an
    // empty id gives "000". A longer id such as "1234" is kept whole, not cut.
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"7", "animation/avatar/007"},     {"42", "animation/avatar/042"}, {"123", "animation/avatar/123"},
        {"1234", "animation/avatar/1234"}, {"", "animation/avatar/000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ROOM::ASSET_BUNDLE::GetAnimationAvatar(c.id), c.name) << c.id;
}

TEST(DefineAppSettings, EachSpeedHasAFactor) {
    // The factor is the enum's value plus one, so value 0 gives factor 1. A speed without an entry
    // makes at() throw, which fails the test as well.
    for (const auto& e : EnumNames<SETTING::SPEED>::entries)
        EXPECT_EQ(SETTING::speedDictionary().at(e.value), static_cast<int32_t>(e.value) + 1) << e.name;
}

}  // namespace
