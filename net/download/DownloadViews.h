#pragma once
// The logic of the download layer's small views: the size dialog's note and
// the two clears of the cache-clear dialog. The views that show them
// (templates, buttons, check box) and the loader's progress view are built by
// the UI layer.

#include <cstdint>
#include <string>

#include "base/util/CacheClear.h"

namespace FileSizeModalText {
// "{0}以下のダウンロードの場合は\nダウンロード確認を省略する。" with the size text of
// IGNORE_CONFIRM_DL_SIZE_OPTION.
std::string IgnoreOptionMessage();
inline constexpr const char* TEMPLATE = "Prefabs/Modal/Common/FileSizeModal";
inline constexpr const char* BACK_KEY_TOAST = "戻るボタンを使用できません。";
}  // namespace FileSizeModalText

namespace CacheClearModal {
inline constexpr const char* RESOURCE_TITLE = "リソースクリア";
inline constexpr const char* RESOURCE_MESSAGE =
    "リソースをクリアしますか？\n\n※画像や音声情報等のリソースが削除されます。";
inline constexpr const char* LOCAL_TITLE = "キャッシュクリア";
inline constexpr const char* LOCAL_MESSAGE =
    "キャッシュをクリアしますか？\n\n※マスターデータ及び接客中断情報／コンフィグ情報や\nお知らせ／サブチュートリアルなどの閲覧済み情報が削除されます。";
// Resets the application cache, deletes every directory directly under the
// store root except the local-data ones (files in the root stay), replaces
// the file store and reboots to the splash page.
void ClearResource(ICacheClearHost& host);
// The same with the local-data directories deleted instead (in order; a
// failure is logged and the next is tried).
void ClearLocalData(ICacheClearHost& host);
}  // namespace CacheClearModal
