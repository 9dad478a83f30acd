#pragma once
// The logic of the download layer's small views: the size dialog's note,
// the two clears of the cache-clear dialog, and the progress view's counts,
// percentage and "now loading" dots. The views that show them (templates,
// buttons, check box) are built by the UI layer on top of these.

#include <cstdint>
#include <string>

#include "base/util/CacheClear.h"

class IAccessProgress;

namespace FileSizeModalText {
// "{0}以下のダウンロードの場合は\nダウンロード確認を省略する。" with the size text of
// IGNORE_CONFIRM_DL_SIZE_OPTION.
std::string IgnoreOptionMessage();
inline constexpr const char* TEMPLATE = "Prefabs/Modal/Common/FileSizeModal";
inline constexpr const char* BACK_KEY_TOAST = "戻るボタンを使用できません。";
}  // namespace FileSizeModalText

namespace CacheClearModal {
inline constexpr const char* RESOURCE_TITLE = "リソースクリア";
inline constexpr const char* RESOURCE_MESSAGE = "リソースをクリアしますか？\n\n※画像や音声情報等のリソースが削除されます。";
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

// The progress view of a loader line: counts and percentage only for two or
// more files, and dots that step once a second.
class CustomLoadingProgressView {
public:
    static constexpr const char* TXT_NOW_LOADING = "データロード中";
    int32_t multiAccessMinCount = 2;
    std::string nowLoadingDotTxt;
    std::string txtNowLoading;
    std::string txtCount;
    std::string txtPercent;
    float barValue = 0;
    bool objAccessProgressWrapActive = true;

    void Init(const IAccessProgress* source);
    bool isAccessProgress() const;
    // Once per frame with the seconds since the last call.
    void UpdateView(double deltaSeconds);

private:
    const IAccessProgress* accessProgress_ = nullptr;
    double elapsed_ = 0;
};
