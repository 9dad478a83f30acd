/*
 * Fills message formats with sample arguments and compares the whole text, then checks punctuation
 * that is easily lost in editing and the setting texts that belong to enum values.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/text/Format.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineMessage.h"

namespace {

namespace M = DEFINE_MESSAGE;

TEST(DefineMessageFormats, FillTheirPlaceholders) {
    // The formats do their own padding and grouping: 5 becomes 05 and 12000 becomes 12,000.
    // Arguments are taken by position, not by count: the serial text gets two and shows only the
    // second, while the ticket text repeats its single one three times.
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {Format(M::COMMON::LIMIT_DATE_HOUR, 5), "あと05時間"},
        {Format(M::COMMON::LIMIT_DATE_DAY, 12), "あと12日"},
        {Format(M::MODAL::PURCHASE::PURCHASE_CONFIRM, "星環石パック", 12000),
         "星環石パックを <color=#f39800>12,000円</color> で購入します。\nよろしいですか？"},
        {Format(M::AGE::MESSAGE_BIRTHDAY_REGISTER, 2001, 4), "「2001年04月」で登録します。\nよろしいでしょうか？"},
        {Format(M::STORY::FORMAT_CHAPTER_EPISODE_NO, 3, 4), "第3章\xE3\x80\x80第4話"},
        {Format(M::ROOM::STORAGE_FULL_FORMAT, 1234, 5000), "<color=yellow>1,234</color>/5,000"},
        {Format(M::EXCHANGE::SERIAL_CONFIRM_MODAL_MESSAGE, "unused", "ペン"),
         "「<color=#FFFFFF>ペン</color>」を消費して刻印しますか？"},
        {Format(M::QUEST::EXTRA_TICKET_TO_GET_MESSAGE, "券"),
         "券を所持していません。\n\n本日のプレイ回数が無い特別探索をプレイするには\n券が必要です。\n券はショップなどで入手することができます。"},
        {Format(M::ACCESS::RETRY_COUNTDOWN_FORMAT, 30), "あと30秒"},
        {Format(M::GACHA::HEADER_TEXT_RARE, 5, 1.5), "★5フォトメモ（提供割合：1.5％）"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(DefineMessageFormats, TextsKeepTheirExactPunctuation) {
    // One trailing line break, an ideographic space, a leading blank pair.
    EXPECT_EQ(M::CHARA::SHEET_RELEASE_CONDITION_TYPE_SHEET.back(), '\n');
    // The three bytes are U+3000 in UTF-8; written as escapes, they cannot be mistaken for an
    // ordinary space.
    EXPECT_EQ(M::PRESENTBOX::MESSAGE_UNLIMITED, "受け取り期限\xE3\x80\x80なし");
    EXPECT_EQ(M::ACCESS::ERROR_RETRY_ATTENTION_MESSAGE.substr(0, 2), "\n\n");
}

// The dictionaries are keyed by int, so the compiler cannot tie them to the enums; a new SPEED or
// SKILL member without a text fails here.
TEST(DefineMessageConfig, ChoiceTextsCoverEverySetting) {
    for (const auto& e : EnumNames<DEFINE_APP::SETTING::SPEED>::entries)
        EXPECT_TRUE(M::CONFIG::txtSpeedDictionary().count(static_cast<int32_t>(e.value))) << e.name;
    for (const auto& e : EnumNames<DEFINE_APP::SETTING::SKILL>::entries)
        EXPECT_TRUE(M::CONFIG::txtSkillDictionary().count(static_cast<int32_t>(e.value))) << e.name;
    EXPECT_EQ(M::TITLE::MENU_BUTTON_TITLE_LIST().begin()->second, "キャッシュクリア");
}

}  // namespace
