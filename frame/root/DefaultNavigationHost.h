#pragma once
// The navigation host that serves while nothing else is registered: it
// forwards to the managers that the frame has (request queue, caches, root
// object, scene root, modal manager, background, player services) and
// hands the header, footer and sidebar steps to the scene's chrome
// controllers (without them SetHeaderActive calls back at once); no
// explanations (the shell's host adds them). The page transition is the scene root's cover.

#include "frame/nav/NavigationHost.h"

class DefaultNavigationHost : public INavigationHost {
public:
    bool isAccessProcess() override;
    void StartPreDownload(PrefabBehaviour* view) override;
    void SwitchCache(NavCacheLevel level) override;
    void ResetCache(NavCacheLevel level) override;
    void MemoryReset() override;
    void SaveMd5Value() override;
    bool hasPageTransition() override;
    void OpenTransition() override;
    void CloseTransition() override;
    bool isTransitionMoving() override;
    void CheckFrontActive(bool isForceActive) override;
    void SetHeaderActive(bool active, std::function<void()> done) override;
    void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) override;
    void UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) override;
    void UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) override;
    void SetBackground(const std::shared_ptr<PageDisplayOption>& page,
                       const std::shared_ptr<PanelDisplayOption>& panel) override;
    void ChangeSceneAudioVolume() override;
    // A panel's music through the root's audio manager; TEMP cue sheets the
    // new view does not name are released from the binder.
    void PlayBgm(const std::string& name) override;
    void PlayVoice(const std::string& name) override;
    void RemoveAcbFileWhiteList(const std::vector<std::string>& keep) override;
    void SceneNextPage(std::shared_ptr<PageDisplayOption> page) override;
    void SceneNextPanel(std::shared_ptr<PanelDisplayOption> panel) override;
    void SceneBackPanel() override;
    void ShowToast(const std::string& text) override;
    void ShowTwoBtnModal(const std::string& title, const std::string& message, std::function<void()> done) override;
    void Quit() override;
    void ChangePanelAnalytics(const std::shared_ptr<PanelDisplayOption>&) override {}
    bool isLogined() override;
    bool isTutorial() override;
    int32_t tutorialFavoriteId() override;
    bool hasTutorialActionTable() override;
    std::vector<NavExplainRow> GetExplainPanel(DEFINE_APP::PANEL_ID, bool) override { return {}; }
    void AddExplainDownload(const NavExplainRow&, IPreDownload&) override {}
    void ShowExplainModal(const NavExplainRow&, std::function<void()>, std::function<void()> onClose) override;
    void ReadExplainPanel(int32_t) override {}
};
