/*
 * Runs the sidebar's folding, badges and button taps. A panel change enters through UpdateSidebar,
 * which resets the menu pair, then hides the whole object or refreshes the badges and places the
 * buttons at once. A tap passes Blocked first, then either folds through SetSidebarOpenClose and
 * Move, or navigates or opens the menu through the scene manager. Setup has to run before the
 * first fold, because the positions it records are the end points of the moves. modalDisplayOption
 * decides which of the two menu buttons an unfold brings out.
 */
#include "shell/sidebar/SidebarController.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "frame/options/CardOptions.h"
#include "frame/options/EventOptions.h"
#include "model/user/UserDataPack.h"
#include "net/badge/BadgeManager.h"
#include "net/notice/NoticeManager.h"
#include "ui/basic/ButtonComponent.h"

SidebarController::SidebarButtonParam* SidebarController::menuGroup(size_t i) {
    SidebarButtonParam* group[] = {&btnParamExchange, &btnParamChara, &btnParamMenu, &btnParamMenuClose};
    return i < 4 ? group[i] : nullptr;
}

// Has to see the roots where they sit unfolded: a fold moves them onto the toggle, and a position
// recorded then would make the button unfold to the wrong place.
void SidebarController::Setup() {
    btnParamOpen.onPushBtn = [this] { OnOpen(); };
    btnParamClose.onPushBtn = [this] { OnClose(); };
    btnParamExchange.onPushBtn = [this] { OnExchange(); };
    btnParamChara.onPushBtn = [this] { OnChara(); };
    btnParamMenu.onPushBtn = [this] { OnMenu(); };
    btnParamMenuClose.onPushBtn = [this] { OnMenuClose(); };
    for (SidebarButtonParam* p :
         {&btnParamOpen, &btnParamClose, &btnParamExchange, &btnParamChara, &btnParamMenu, &btnParamMenuClose}) {
        if (ButtonComponent* b = p->btn.Get()) b->BtnInit(p->onPushBtn);
        if (SceneObject* root = p->objRoot.Get()) p->openPosition = root->rect()->anchoredPosition();
    }
}

// A null panel counts as type NONE and hides the sidebar. Otherwise any type but OPEN leaves the
// buttons folded, and the 0 seconds make the change without a tween.
void SidebarController::UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) {
    if (SceneObject* o = btnParamMenu.objRoot.Get()) o->SetActive(true);
    if (SceneObject* o = btnParamMenuClose.objRoot.Get()) o->SetActive(false);
    using Type = PanelDisplayOption::sidebarTypeEnum;
    const Type type = panel != nullptr ? panel->sidebarType() : Type::NONE;
    if (type == Type::NONE) {
        SetSidebarActive(false, {});
        return;
    }
    UpdateButtonBadge();
    SetSidebarActive(true, {});
    SetSidebarOpenClose(type == Type::OPEN, 0);
}

// The callback runs before this returns, also when there is no scene manager. Hiding clears the
// scene's sidebarObject only if it is this object, so another sidebar registered in the meantime
// keeps its place.
void SidebarController::SetSidebarActive(bool isActive, std::function<void()> callback) {
    // The front layer shows while the sidebar does.
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene != nullptr) {
        if (isActive) scene->sidebarObject = object();
        else if (scene->sidebarObject.Get() == object()) scene->sidebarObject = nullptr;
    }
    object()->SetActive(isActive);
    if (scene != nullptr) scene->CheckFrontActive(isActive);
    if (callback) callback();
}

// Slides a button's root between two points, showing it before an unfold or hiding it after a
// fold. With t at 0.5, a fold from (-540, 96) to (-540, 180) has the root at (-540, 138). Zero or
// negative seconds jump straight to the end state and take no process count.
void SidebarController::Move(SidebarButtonParam& param, Vector2 from, Vector2 to, bool unfold, float seconds) {
    SceneObject* root = param.objRoot.Get();
    if (param.move) {
        // A move still running gives way to the new one.
        param.move->Kill();
        param.move.reset();
        // Gives back the count taken when the stopped tween was started.
        ProcessDecrement();
    }
    if (root == nullptr) return;
    if (unfold) root->SetActive(true);
    if (seconds <= 0) {
        root->rect()->SetAnchoredPosition(to);
        if (!unfold) root->SetActive(false);
        return;
    }
    ProcessIncrement();
    Handle<SceneObject> target(root);
    Handle<SidebarController> self(this);
    root->rect()->SetAnchoredPosition(from);
    TweenPtr tween = Tweens::Float(0, 1, seconds, [target, from, to](float t) {
        if (SceneObject* o = target.Get()) o->rect()->SetAnchoredPosition(from + (to - from) * t);
    });
    tween->SetEase(unfold ? Ease::InSine : Ease::OutSine);
    SidebarButtonParam* p = &param;
    // The controller is checked first because p points into it; the root has its own handle, as it
    // can be gone while the controller lives.
    tween->OnComplete([self, p, target, unfold] {
        SidebarController* s = self.Get();
        if (s == nullptr) return;
        if (!unfold)
            if (SceneObject* o = target.Get()) o->SetActive(false);
        p->move.reset();
        s->ProcessDecrement();
    });
    param.move = tween;
}

// Folding sends the four group buttons to the open toggle's place and hides them; unfolding starts
// them from the close toggle's place. The toggles themselves only swap visibility.
void SidebarController::SetSidebarOpenClose(bool isOpen, float seconds) {
    isOpen_ = isOpen;
    if (SceneObject* o = btnParamOpen.objRoot.Get()) o->SetActive(!isOpen);
    if (SceneObject* o = btnParamClose.objRoot.Get()) o->SetActive(isOpen);
    for (size_t i = 0; i < 4; ++i) {
        SidebarButtonParam& p = *menuGroup(i);
        if (!isOpen) {
            Move(p, p.openPosition, btnParamOpen.openPosition, false, seconds);
            continue;
        }
        // The menu and menu-close buttons share a place: only the one that
        // fits the menu's state comes out.
        const bool menuOpen = modalDisplayOption != nullptr;
        if ((&p == &btnParamMenu && menuOpen) || (&p == &btnParamMenuClose && !menuOpen)) {
            if (SceneObject* o = p.objRoot.Get()) {
                o->SetActive(false);
                o->rect()->SetAnchoredPosition(p.openPosition);
            }
            continue;
        }
        Move(p, btnParamClose.openPosition, p.openPosition, true, seconds);
    }
}

// The toggles sum up the groups, so a badge stays visible while folded: with only the character
// badge set, btnParamChara, btnParamOpen and btnParamClose light up. Without a login, or during
// the tutorial, all five dots are switched off.
void SidebarController::UpdateButtonBadge() {
    const bool enabled = UserDataPack::instance().isLogined() && !ITutorialState::IsTutorialRunning();
    const BadgeManager& b = BadgeManager::instance();
    const bool menu = enabled && (b.IsBadgeFriend() || b.IsBadgeMission() || b.IsBadgePresentBox() || b.IsBadgeInfo());
    const bool exchange = enabled && b.IsBadgeExchange();
    const bool chara = enabled && b.IsBadgeChara();
    const bool any = menu || exchange || chara;
    const std::pair<SidebarButtonParam*, bool> rows[] = {
        {&btnParamMenu, menu}, {&btnParamExchange, exchange}, {&btnParamChara, chara},
        {&btnParamOpen, any},  {&btnParamClose, any},
    };
    for (const auto& [param, on] : rows)
        if (SceneObject* badge = param->objBadge.Get()) badge->SetActive(on);
}

bool SidebarController::Blocked() const {
    if (IsProcess(false, true, true)) return true;
    PageMonoManager* page = AppMgrs::page();
    PanelController* panel = page != nullptr ? page->currentPanelCtrl() : nullptr;
    return panel != nullptr && panel->isProcess();
}

void SidebarController::NextPage(std::shared_ptr<PageDisplayOption> page) {
    if (NoticeManager::instance().IsActiveNotice()) return;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr || page == nullptr) return;
    // Modals close before the comparison, so choosing the page already shown still brings it into
    // view.
    scene->HideModalAll([] {});
    if (PageMonoManager* current = AppMgrs::page()) {
        std::shared_ptr<PanelDisplayOption> first = page->firstPnlDispOpt();
        // Only the same page on its first panel counts as already shown; from another panel of
        // that page the navigation goes ahead. So it does for a page option without a first panel.
        if (current->currentPageId() == page->pageId() && first != nullptr &&
            current->currentPanelId() == first->panelId())
            return;
    }
    scene->Next(std::move(page), true);
}

void SidebarController::OnOpen() {
    if (Blocked()) return;
    SetSidebarOpenClose(true, kToggleSeconds);
}

void SidebarController::OnClose() {
    if (Blocked()) return;
    SetSidebarOpenClose(false, kToggleSeconds);
}

void SidebarController::OnExchange() {
    if (Blocked()) return;
    PageMonoManager* page = AppMgrs::page();
    // Compared by panel id, not page id, and before the modals are hidden: a tap while the shop is
    // shown changes nothing.
    if (page != nullptr && page->currentPanelId() == DEFINE_APP::PANEL_ID::EXCHANGE_SHOP) return;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return;
    scene->HideModalAll([] {});
    scene->Next(std::static_pointer_cast<PanelDisplayOption>(std::make_shared<ExchangeShopPanelDisplayOption>()));
}

void SidebarController::OnChara() {
    if (Blocked()) return;
    NextPage(std::make_shared<CharaPageDisplayOption>());
}

void SidebarController::RestoreMenuButton() {
    if (SceneObject* o = btnParamMenu.objRoot.Get()) o->SetActive(true);
    if (SceneObject* o = btnParamMenuClose.objRoot.Get()) o->SetActive(false);
    // The member is emptied before HideModal, so a call that comes back in here finds null and
    // hides nothing twice, and a later unfold picks the menu button.
    std::shared_ptr<ModalDisplayOption> option = std::move(modalDisplayOption);
    modalDisplayOption.reset();
    if (option != nullptr) option->HideModal();
}

void SidebarController::OnMenu() {
    if (Blocked()) return;
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return;
    if (SceneObject* o = btnParamMenu.objRoot.Get()) o->SetActive(false);
    if (SceneObject* o = btnParamMenuClose.objRoot.Get()) {
        // A fold may have left this button at the toggle's place, so it is put back before it
        // shows.
        o->rect()->SetAnchoredPosition(btnParamMenuClose.openPosition);
        o->SetActive(true);
    }
    Handle<SidebarController> self(this);
    auto actions = std::make_shared<ModalBtnMap>();
    (*actions)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [self](const std::shared_ptr<ModalDisplayOption>&) {
            if (SidebarController* s = self.Get()) s->RestoreMenuButton();
        },
        true);
    // Kept as the mark that the menu is open: SetSidebarOpenClose and OnMenuClose test it for
    // null.
    modalDisplayOption =
        ModalDisplayOption::Make(kMenuModalPrefab, nullptr, actions, ModalDisplayOption::MODAL_TYPE::MENU);
    scene->ShowModal(modalDisplayOption);
}

void SidebarController::OnMenuClose() {
    if (Blocked() || modalDisplayOption == nullptr) return;
    RestoreMenuButton();
}

// Move is only called for the menu group, so the two toggles have no tween to stop.
void SidebarController::OnDestroyed() {
    for (SidebarButtonParam* p : {&btnParamExchange, &btnParamChara, &btnParamMenu, &btnParamMenuClose})
        if (p->move) {
            p->move->Kill();
            p->move.reset();
        }
    PrefabBehaviour::OnDestroyed();
}
