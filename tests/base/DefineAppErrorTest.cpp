/*
 * Pins the table of predefined AppError records: the form and uniqueness of the codes, the
 * behaviour types, selected texts, and the dialog text built from a record. A record added,
 * removed or given another behaviour changes the counts here, which then have to be adjusted with
 * it.
 */
#include "base/DefineAppError.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace {

namespace E = DEFINE_APP::ERROR;

TEST(ErrorTable, EveryRecordIsWellFormedAndUnique) {
    const auto& all = E::All();
    EXPECT_EQ(all.size(), 44u);
    std::set<std::string> codes;
    const std::regex code("FE[0-9]{5}");
    for (const AppError* e : all) {
        EXPECT_TRUE(std::regex_match(e->code, code)) << e->code;
        // insert reports false in second when the code is already in the set.
        EXPECT_TRUE(codes.insert(e->code).second) << "duplicate " << e->code;
        EXPECT_FALSE(e->title.empty()) << e->code;
        EXPECT_FALSE(e->message.empty()) << e->code;
        EXPECT_TRUE(e->kvsTagNames.empty()) << e->code;
    }
}

TEST(ErrorTable, BehaviourTypesOfTheResumingRecords) {
    using T = AppError::Type;
    for (const AppError* e : {&E::FE21105, &E::FE21106, &E::FE21110}) EXPECT_EQ(e->behavior, T::ResumeModal) << e->code;
    for (const AppError* e :
         {&E::FE71001, &E::FE71002, &E::FE71003, &E::FE71004, &E::FE71005, &E::FE71006, &E::FE71007, &E::FE71008})
        EXPECT_EQ(e->behavior, T::Resume) << e->code;
    int rebooting = 0;
    for (const AppError* e : E::All()) rebooting += e->behavior == T::RebootModal;
    // The three ResumeModal and eight Resume records above make eleven; the remaining 33 must all
    // be RebootModal.
    EXPECT_EQ(rebooting, 44 - 11);
    EXPECT_EQ(E::FE21111.behavior, T::RebootModal);
}

TEST(ErrorTable, TextsThatDifferOnlyInDetail) {
    const std::string stem =
        "初期化に失敗しました。\nエラーが続く場合、\nお手数ですが空き容量をご確認の上、\n再インストールを試みてください。";
    // The stem already ends in a full stop, so FE12101 ends in two and FE31111 in one. The two
    // texts must not be merged.
    EXPECT_EQ(E::FE12101.message, stem + "。");
    EXPECT_EQ(E::FE31111.message, stem);
    EXPECT_EQ(E::FE31101.message, "システムエラーが発生しました。");
    EXPECT_EQ(E::FE31110.message, "画面表示時にエラーが発生しました。");
    EXPECT_EQ(E::FE21103.title, "通信エラー");
    EXPECT_EQ(E::FE21104.title, "エラー");
    EXPECT_EQ(E::FE12201.title, "確認");
}

TEST(ErrorTable, DialogTextHasMessageCodeLineAndFootnote) {
    EXPECT_EQ(E::FE21105.DialogMessage(),
              "ファイルダウンロードに失敗しました。\n（エラーコード：FE21105）\n※タップでゲーム画面に戻ります。");
    // A Resume record has no footnote, yet the newline after the code line stays.
    EXPECT_EQ(E::FE71001.DialogMessage(), "選択された商品の購入処理に失敗しました。\n（エラーコード：FE71001）\n");
    EXPECT_EQ(E::FE31001.DialogMessage(),
              "画面表示時にエラーが発生しました。\n（エラーコード：FE31001）\n※タップでゲームを再起動します。");
    EXPECT_EQ(AppError::GetFootnote(AppError::Type::Reboot), "");
    EXPECT_EQ(AppError::GetFootnote(AppError::Type::AppDataKvs), "エラーが続く場合、中断情報を削除して下さい");
    // A raw number cast to the type yields an empty footnote instead of an error.
    EXPECT_EQ(AppError::GetFootnote(static_cast<AppError::Type>(7)), "");
}

}  // namespace
