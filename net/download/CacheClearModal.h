#pragma once
// The cache-clear dialog: two buttons, one deleting the downloaded
// resources, the other the local data (master tables, key-value databases,
// suspend and configuration records, read marks). Each asks first; once
// confirmed, the clear runs to a reboot to the splash page without further
// questions, and the start-up preparation then rebuilds what was deleted.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/util/CacheClear.h"
#include "frame/modal/ModalController.h"

class CacheClearModalController : public ModalController {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Modal/Common/CacheClearModal";
    static constexpr std::string_view RESOURCE_TITLE = "リソースクリア";
    static constexpr std::string_view RESOURCE_MESSAGE =
        "リソースをクリアしますか？\n\n※画像や音声情報等のリソースが削除されます。";
    static constexpr std::string_view LOCAL_DATA_TITLE = "キャッシュクリア";
    static constexpr std::string_view LOCAL_DATA_MESSAGE =
        "キャッシュをクリアしますか？\n\n※マスターデータ及び接客中断情報／コンフィグ情報や\nお知らせ／サブチュートリアルなどの閲覧済み情報が削除されます。";

    Handle<ModalButton> btnClearResource;
    Handle<ModalButton> btnClearLocalData;
    // The caches, folders, file store and reboot the clears act on (the
    // frame's own unless a test puts another in).
    ICacheClearHost* host = nullptr;
    // Shows the confirmation; the scene's modal manager unless replaced.
    std::function<void(const std::string& title, const std::string& message,
                       std::function<void(const std::shared_ptr<ModalDisplayOption>&)> onYes)>
        confirm;

    void ViewActionInstantiate() override;
    void OnClearResource();
    void OnClearLocalData();
    // Hide this dialog, reset the application cache, delete every directory
    // under the store root except the local-data ones (files in the root
    // stay), reset the file store, reboot.
    void ClearResource(const std::shared_ptr<ModalDisplayOption>& option);
    // The same, deleting the local-data directories instead, in list order
    // (a missing one is skipped, a failed one logged).
    void ClearLocalData(const std::shared_ptr<ModalDisplayOption>& option);

    // Registers the dialog's view template (once per engine).
    static void RegisterTemplate();

private:
    ICacheClearHost& Host();
    void Confirm(std::string_view title, std::string_view message,
                 void (CacheClearModalController::*action)(const std::shared_ptr<ModalDisplayOption>&));
};
