/*
 * Defines the shared error records and a list of pointers to them. Each record pairs a code with
 * the dialog's title and message and with the behaviour type that selects the footnote. Many
 * records share the same text, so the code is what tells such failures apart, both for a reader of
 * the dialog and for AppError's comparison. The header's extern declarations give these const
 * objects external linkage, so a new record needs a line there, a definition here and an entry in
 * All().
 */
#include "base/DefineAppError.h"

namespace DEFINE_APP {
namespace ERROR {

namespace {
// Short names for the three behaviours the table uses. Being constexpr, they have their values
// before any record is constructed.
constexpr AppError::Type RebootModal = AppError::Type::RebootModal;
constexpr AppError::Type ResumeModal = AppError::Type::ResumeModal;
constexpr AppError::Type Resume = AppError::Type::Resume;
}  // namespace

// Down to FE11207 the records differ in code only. AppError's operator== compares the code too, so
// taking one of them off the pending queue does not match another.
const AppError FE11101("FE11101", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11102("FE11102", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11103("FE11103", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11104("FE11104", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11105("FE11105", "システムエラー", "システムエラーが発生しました。", RebootModal);
// AppError has static members named FE11201 to FE11205 as well. Those are separate objects, so the
// qualification decides which record is raised.
const AppError FE11201("FE11201", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11202("FE11202", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11203("FE11203", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11204("FE11204", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11205("FE11205", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11206("FE11206", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE11207("FE11207", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE12101(
    "FE12101", "システムエラー",
    "初期化に失敗しました。\nエラーが続く場合、\nお手数ですが空き容量をご確認の上、\n再インストールを試みてください。。",
    RebootModal);
const AppError FE12201("FE12201", "確認", "データの取得に失敗しました。", RebootModal);
// The message itself holds a line break, so DialogMessage puts the code on the third line and the
// footnote on the fourth.
const AppError FE21101("FE21101", "確認", "データの取得に失敗しました。\n通信状況の良い場所で再度お試し下さい。",
                       RebootModal);
const AppError FE21102("FE21102", "確認", "データの取得に失敗しました。\n通信状況の良い場所で再度お試し下さい。",
                       RebootModal);
const AppError FE21103("FE21103", "通信エラー",
                       "予期せぬエラーが発生しました。\n通信状況の良い場所で再度お試し下さい。", RebootModal);
const AppError FE21104("FE21104", "エラー", "ユーザー情報が不正です。", RebootModal);
const AppError FE21105("FE21105", "ダウンロードエラー", "ファイルダウンロードに失敗しました。", ResumeModal);
const AppError FE21106("FE21106", "ダウンロードエラー", "ファイルダウンロードに失敗しました。", ResumeModal);
// Same title and message as FE21111 below; besides the code, only the behaviour differs,
// ResumeModal here and RebootModal there.
const AppError FE21110("FE21110", "確認", "データの取得に失敗しました。", ResumeModal);
const AppError FE21111("FE21111", "確認", "データの取得に失敗しました。", RebootModal);
// The eight purchase failures are the only records with the plain Resume behaviour.
const AppError FE71001("FE71001", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71002("FE71002", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71003("FE71003", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71004("FE71004", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71005("FE71005", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71006("FE71006", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71007("FE71007", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE71008("FE71008", "確認", "選択された商品の購入処理に失敗しました。", Resume);
const AppError FE31001("FE31001", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31002("FE31002", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31003("FE31003", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31101("FE31101", "システムエラー", "システムエラーが発生しました。", RebootModal);
const AppError FE31102("FE31102", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31103("FE31103", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31104("FE31104", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31105("FE31105", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31106("FE31106", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31107("FE31107", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31108("FE31108", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31109("FE31109", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31110("FE31110", "システムエラー", "画面表示時にエラーが発生しました。", RebootModal);
const AppError FE31111(
    "FE31111", "システムエラー",
    "初期化に失敗しました。\nエラーが続く場合、\nお手数ですが空き容量をご確認の上、\n再インストールを試みてください。",
    RebootModal);

// The list is built on the first call and holds addresses, not copies, so an entry is the same
// object as the named record. It is kept by hand: a record left out here still works when raised
// but is missed by code that walks the table.
const std::vector<const AppError*>& All() {
    static const std::vector<const AppError*> all = {
        &FE11101, &FE11102, &FE11103, &FE11104, &FE11105, &FE11201, &FE11202, &FE11203, &FE11204, &FE11205, &FE11206,
        &FE11207, &FE12101, &FE12201, &FE21101, &FE21102, &FE21103, &FE21104, &FE21105, &FE21106, &FE21110, &FE21111,
        &FE71001, &FE71002, &FE71003, &FE71004, &FE71005, &FE71006, &FE71007, &FE71008, &FE31001, &FE31002, &FE31003,
        &FE31101, &FE31102, &FE31103, &FE31104, &FE31105, &FE31106, &FE31107, &FE31108, &FE31109, &FE31110, &FE31111,
    };
    return all;
}

}  // namespace ERROR
}  // namespace DEFINE_APP
