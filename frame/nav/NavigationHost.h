#pragma once
// Everything the page manager and the panels ask of the rest of the client
// while they navigate: the request queue, the asset-cache levels, the memory
// reset, the page transition and front layer, the header, footer and
// sidebar, music and voices, the local store, the background, the panel
// explanations, and the scene root's navigation and modal facade.
//
// The page manager and the panels call only this interface, so a headless
// run or a test can stand in for any of it. NavigationHost::Current() is the
// registered host; without one the frame's DefaultNavigationHost serves
// (frame/root/DefaultNavigationHost.h), which forwards to the managers that
// exist and does nothing for the screen chrome that is not built yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"

class PrefabBehaviour;
class PageDisplayOption;
class PanelDisplayOption;
class IPreDownload;

enum class NavCacheLevel : int32_t { SCENE = 0, PAGE = 1, PANEL = 2 };

// One explanation of a panel (a row of "m_front_explain_panel").
struct NavExplainRow {
    int32_t front_explain_id = 0;
    std::string release_condition;
};

class INavigationHost {
public:
    virtual ~INavigationHost() = default;

    // Request queue.
    virtual bool isAccessProcess() = 0;
    // Hands the view's pre-download set to the request queue with its
    // option's loader type.
    virtual void StartPreDownload(PrefabBehaviour* view) = 0;

    // Asset caches: SwitchCache gives the level (and the levels below it) a
    // fresh slot; ResetCache frees the previous slot of the level (and below).
    virtual void SwitchCache(NavCacheLevel level) = 0;
    virtual void ResetCache(NavCacheLevel level) = 0;
    // The memory reset at the end of this frame.
    virtual void MemoryReset() = 0;
    virtual void SaveMd5Value() = 0;

    // Page transition and the scene root's front layer.
    virtual bool hasPageTransition() = 0;
    virtual void OpenTransition() = 0;
    virtual void CloseTransition() = 0;
    virtual bool isTransitionMoving() = 0;
    virtual void CheckFrontActive(bool isForceActive) = 0;

    // Screen chrome. SetHeaderActive calls back when its animation is done
    // (at once without a current header).
    virtual void SetHeaderActive(bool active, std::function<void()> done) = 0;
    virtual void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    // The tutorial lifts the footer button of a page above its curtain;
    // false when no footer can.
    virtual bool SetTutorialFotter(DEFINE_APP::PAGE_ID /*page*/) { return false; }
    virtual void UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    virtual void UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) = 0;
    // The scene's background for the panel; false when the scene has no
    // background manager.
    virtual void SetBackground(const std::shared_ptr<PageDisplayOption>& page,
                               const std::shared_ptr<PanelDisplayOption>& panel) = 0;

    // Sound.
    virtual void ChangeSceneAudioVolume() = 0;
    virtual void PlayBgm(const std::string& name) = 0;
    virtual void PlayVoice(const std::string& name) = 0;
    // Unbinds the TEMP cue sheets not named in `keep`.
    virtual void RemoveAcbFileWhiteList(const std::vector<std::string>& keep) = 0;

    // The scene root's facade, for the panels.
    virtual void SceneNextPage(std::shared_ptr<PageDisplayOption> page) = 0;
    virtual void SceneNextPanel(std::shared_ptr<PanelDisplayOption> panel) = 0;
    virtual void SceneBackPanel() = 0;
    virtual void ShowToast(const std::string& text) = 0;
    // A two-button dialog (NORMAL, the curtain closes it); `done` runs for
    // the done button, the cancel button only closes it.
    virtual void ShowTwoBtnModal(const std::string& title, const std::string& message, std::function<void()> done) = 0;
    virtual void Quit() = 0;
    virtual void ChangePanelAnalytics(const std::shared_ptr<PanelDisplayOption>& panel) = 0;

    // Player state.
    virtual bool isLogined() = 0;
    virtual bool isTutorial() = 0;
    virtual int32_t tutorialFavoriteId() = 0;
    virtual bool hasTutorialActionTable() = 0;

    // Panel explanations: released rows of the panel (not yet read unless
    // isIgnoreRead), their files, showing one as a modal, marking it read.
    virtual std::vector<NavExplainRow> GetExplainPanel(DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead) = 0;
    virtual void AddExplainDownload(const NavExplainRow& row, IPreDownload& preDownload) = 0;
    virtual void ShowExplainModal(const NavExplainRow& row, std::function<void()> onShowEnd,
                                  std::function<void()> onClose) = 0;
    virtual void ReadExplainPanel(int32_t frontExplainId) = 0;
};

class NavigationHost {
public:
    // The registered host, else the default one.
    static INavigationHost& Current();
    // (The frame services' navigation slot; null: the default host.)
};
