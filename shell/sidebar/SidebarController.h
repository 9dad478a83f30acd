#pragma once
// The fold-out menu at the screen's edge: an open/close toggle and the
// exchange, character and menu buttons that slide out of it. Each panel
// says whether it shows and whether it starts unfolded; a panel change
// applies that at once, a tap on the toggle moves the buttons over 0.125 s.
// The menu button opens the main menu and swaps itself for the menu-close
// button until the menu is gone. Open modals do not block these buttons
// (the menu-close button works while the menu is shown).

#include <functional>
#include <memory>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class ModalDisplayOption;
class PageDisplayOption;

class SidebarController : public PrefabBehaviour, public ISidebarController {
public:
    static constexpr const char* kMenuModalPrefab = "Prefabs/Modal/Menu/MenuModal";
    static constexpr float kToggleSeconds = 0.125f;

    struct SidebarButtonParam {
        DEFINE_APP::PAGE_ID pageId = DEFINE_APP::PAGE_ID::NONE;
        Handle<SceneObject> objRoot;
        Handle<SceneObject> objBadge;
        Handle<ButtonComponent> btn;
        // Where the root sits unfolded, recorded at set-up.
        Vector2 openPosition{};
        std::function<void()> onPushBtn;
        TweenPtr move;
    };

    SidebarButtonParam btnParamOpen, btnParamClose;
    SidebarButtonParam btnParamExchange, btnParamChara, btnParamMenu, btnParamMenuClose;
    // The main menu's option while the menu is open from here.
    std::shared_ptr<ModalDisplayOption> modalDisplayOption;

    // Binds the buttons and records their unfolded positions.
    void Setup();

    void UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) override;
    void SetSidebarActive(bool isActive, std::function<void()> callback) override;
    void SetSidebarOpenClose(bool isOpen, float seconds) override;
    void UpdateButton() { UpdateButtonBadge(); }
    void UpdateButtonBadge() override;

    // Goes to the page unless a notice shows or it is already shown; no
    // date check.
    void NextPage(std::shared_ptr<PageDisplayOption> page);

    void OnOpen();
    void OnClose();
    void OnExchange();
    void OnChara();
    void OnMenu();
    void OnMenuClose();

    // The menu group in its order.
    SidebarButtonParam* menuGroup(size_t i);
    bool isOpen() const { return isOpen_; }

protected:
    void OnDestroyed() override;

private:
    bool Blocked() const;
    void Move(SidebarButtonParam& param, Vector2 from, Vector2 to, bool unfold, float seconds);
    void RestoreMenuButton();
    bool isOpen_ = false;
};

// Registers the sidebar's drawn template under the scene root's sidebar path.
void RegisterSidebarTemplate();
