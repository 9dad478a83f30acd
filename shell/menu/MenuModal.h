#pragma once
// The main menu: a modal of fifteen buttons for everything the footer does
// not reach (items, friends, settings, help, account transfer, support, the
// terms, back to the title, the bulk download, two outside links, the
// present box, missions and news). The sidebar's menu button opens it.
//
// The bulk download empties the resource directories of the local store
// (the databases and the other kept directories stay), copies the preset
// files again, downloads every file of the resource list and restarts from
// the splash; a failed file restarts from the title.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"

class Access;
class ButtonComponent;
class PageDisplayOption;
class PanelDisplayOption;
class SceneObject;

namespace MenuBulkDownload {
// Deletes every directory directly under `root` whose name is not one of
// the kept local-data names, with everything in it. Files in the root and
// links stay (a link is never followed). Answers the names deleted.
std::vector<std::string> DeleteResourceDirectories(const std::filesystem::path& root);
// The total size of every file of the resource list.
uint64_t TotalFileSize();
// The confirmation text for `total` bytes.
std::string ConfirmMessage(uint64_t total);
}  // namespace MenuBulkDownload

class MenuModalController : public ModalController {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Menu/MenuModal";

    struct MenuModalButtonParam {
        Handle<SceneObject> objBadge;
        Handle<ButtonComponent> btn;
        std::function<void()> onPushBtn;
    };

    MenuModalButtonParam btnParamItem, btnParamFriend, btnParamConfig, btnParamHelp, btnParamTakeOver, btnParamSupport,
        btnParamProtocol, btnParamTitle, btnParamDownload, btnParamOfficialTwitter, btnParamOfficialHomePage,
        btnParamModalClose, btnParamMission, btnParamPresentBox, btnParamInfoModal;
    // The music that played when the bulk download began.
    std::string playingBgm;

    // The fifteen in their order.
    std::array<MenuModalButtonParam*, 15> buttons();

    void ViewActionPrep() override;
    void UpdateButtonBadge();
    // The badge hook: redraws `modal` when it is a main menu.
    static bool UpdateBadgeOf(ModalController* modal);

    // Shows or hides the footer when the current panel has none of its own.
    void FotterActive(bool isActive, std::function<void()> callback);

    void NextPage(std::shared_ptr<PanelDisplayOption> panel);
    void NextPage(std::shared_ptr<PageDisplayOption> page);

    void OnItem();
    void OnFriend();
    void OnConfig();
    void OnHelp();
    void OnTakeOver();
    void OnSupport();
    void OnProtocol();
    void OnTitle();
    void OnDownload();
    void OnOfficialTwitter();
    void OnOfficialHomePage();
    void OnModalClose();
    void OnMission();
    void OnPresentBox();
    void OnInfoModal();

    // The bulk download after its confirmation.
    void StartBulkDownload();
    // Notes the versions, resets the caches, deletes the resource
    // directories, resets the file manager and gives the versions back.
    static void GraphicClear();

    static void RegisterTemplate();

private:
    bool Refused() const;
    void BulkFirstDownload();
    void BulkSecondDownload();
    void BulkDone();
    void BulkFailed(const std::shared_ptr<Access>& access);
};
