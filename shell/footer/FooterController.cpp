/*
 * Runs the footer bar: shows or hides it to suit the panel, sets its badges and handles its six
 * buttons. The performer animates the bar, and work that must follow an animation is hung on its
 * completion through WhenDone. While isProcess() is true the button handlers ignore taps; the
 * first appearance and the no-tap ending hold that state until their animation completes. Setup
 * has to run first, because it binds the handlers that the tutorial's button copies reuse.
 */
#include "shell/footer/FooterController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/CardOptions.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/StoryOptions.h"
#include "model/user/UserDataPack.h"
#include "net/badge/BadgeManager.h"
#include "net/notice/NoticeManager.h"
#include "shell/footer/FooterPerformer.h"
#include "ui/basic/ButtonComponent.h"

std::vector<FooterController::FooterButtonInfo*> FooterController::buttons() {
    return {&btnInfoQuest, &btnInfoStory, &btnInfoGacha, &btnInfoShop, &btnInfoCard, &btnInfoRoom};
}

void FooterController::Setup() {
    // Makes the next showing play the first animation; later ones play the second.
    isFirst_ = true;
    btnInfoQuest.onPushBtn = [this] { OnBtnQuest(); };
    btnInfoStory.onPushBtn = [this] { OnBtnStory(); };
    btnInfoGacha.onPushBtn = [this] { OnBtnGacha(); };
    btnInfoShop.onPushBtn = [this] { OnBtnShop(); };
    btnInfoCard.onPushBtn = [this] { OnBtnCard(); };
    btnInfoRoom.onPushBtn = [this] { OnBtnRoom(); };
    for (FooterButtonInfo* info : buttons()) {
        if (ButtonComponent* b = info->btn.Get()) b->BtnInit(info->onPushBtn);
        // Badges start hidden until UpdateFooterButtonBadge decides on them.
        if (SceneObject* badge = info->objBadge.Get()) badge->SetActive(false);
    }
}

void FooterController::UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) {
    // No panel counts as a panel without a footer, so the bar is hidden.
    const bool show = panel != nullptr && panel->isFooter();
    if (show) UpdateFooterButtonBadge();
    SetFotterActive(show, {});
}

// Runs `action` once, at the next completion, or immediately when there is no performer. Call it
// before starting the animation: a completion that fires during the start would otherwise be
// missed.
void FooterController::WhenDone(std::function<void()> action) {
    Performances::FooterPerformer* p = performer.Get();
    if (p == nullptr) {
        if (action) action();
        return;
    }
    subscriptions_.Add(p->onComplete.AsObservable().First().Subscribe([action = std::move(action)] {
        if (action) action();
    }));
}

void FooterController::SetFotterActive(bool isActive, std::function<void()> callback) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene != nullptr) {
        // Registered before CheckFrontActive, so the front layer already knows its footer when it
        // is checked.
        if (isActive) scene->footerObject = object();
        scene->CheckFrontActive(isActive);
    }
    Performances::FooterPerformer* p = performer.Get();
    Handle<FooterController> self(this);
    // The front layer forgets the footer once it has gone.
    auto hidden = [self, callback] {
        FooterController* f = self.Get();
        if (f == nullptr) return;
        // A header can keep the front layer up: the bar must not stay behind.
        if (SceneObject* bar = f->objBar.Get()) bar->SetActive(false);
        // Cleared only if the scene still points at this footer; another one may have registered
        // itself during the animation.
        if (SceneMonoManager* s = AppMgrs::scene(); s != nullptr && s->footerObject.Get() == f->object()) {
            s->footerObject = nullptr;
            s->CheckFrontActive(false);
        }
        if (callback) callback();
    };
    if (!isActive) {
        // Subscribed before EndAnimation starts. Without a performer the bar is hidden at once.
        WhenDone(hidden);
        if (p != nullptr) p->EndAnimation();
        return;
    }
    if (SceneObject* bar = objBar.Get()) bar->SetActive(true);
    if (p != nullptr) p->InitializeSettings();
    if (isFirst_) {
        // Blocks the buttons during the first appearance. The matching decrement comes after the
        // callback, so taps are still ignored while the callback runs.
        ProcessIncrement();
        WhenDone([self, callback] {
            FooterController* f = self.Get();
            if (f == nullptr) return;
            f->isFirst_ = false;
            if (callback) callback();
            f->ProcessDecrement();
        });
        if (p != nullptr) p->RunFirstAnimation();
        return;
    }
    WhenDone(callback);
    if (p != nullptr) p->RunSecondAnimation();
}

void FooterController::UpdateFooterButtonBadge() {
    // Badges show only for a logged-in player outside the tutorial. Quest and room have no row
    // below, so theirs stay as Setup left them, hidden.
    const bool enabled = UserDataPack::instance().isLogined() && !ITutorialState::IsTutorialRunning();
    const BadgeManager& badges = BadgeManager::instance();
    const std::pair<FooterButtonInfo*, bool> rows[] = {
        {&btnInfoStory, badges.IsBadgeStory()},
        {&btnInfoGacha, badges.IsBadgeGacha()},
        {&btnInfoShop, badges.IsBadgeShop()},
        {&btnInfoCard, badges.IsBadgeCard()},
    };
    for (const auto& [info, on] : rows)
        if (SceneObject* badge = info->objBadge.Get()) badge->SetActive(enabled && on);
}

// Puts a tappable copy of one footer button above the tutorial mask. The page id picks the button;
// with no match, or no button component, nothing changes.
void FooterController::SetTutorialFotter(DEFINE_APP::PAGE_ID pageId) {
    FooterButtonInfo* target = nullptr;
    for (FooterButtonInfo* info : buttons())
        if (info->pageId == pageId) {
            target = info;
            break;
        }
    ButtonComponent* btn = target != nullptr ? target->btn.Get() : nullptr;
    if (btn == nullptr) return;
    ITutorialManager& tutorial = AppMgrs::tutorial();
    // The original is enabled just while it is copied and is left disabled afterwards.
    btn->SetEnabled(true);
    Button* copy = tutorial.TutorialCopyButton(btn->object());
    btn->SetEnabled(false);
    if (copy == nullptr) return;
    Handle<SceneObject> copyHandle(copy->object());
    Handle<ButtonComponent> original(btn);
    // The copy leads to the same handler as the real button, so that handler's own checks still
    // apply.
    std::function<void()> action = target->onPushBtn;
    // A tap swaps the copy for the original first; the page change waits for the callback of
    // ApiTutorialBlank.
    copy->onClick.AddListener([copyHandle, original, action] {
        if (SceneObject* c = copyHandle.Get()) c->SetActive(false);
        if (ButtonComponent* b = original.Get()) b->object()->SetActive(true);
        AppMgrs::tutorial().ApiTutorialBlank([action] {
            if (action) action();
        });
    });
    tutorial.AddMaskObject(copy->object(), true);
}

// Switches the whole button objects, not their enabled state. A tap on a tutorial copy brings its
// own original back.
void FooterController::SetTutorialFotterButtonActive(bool active) {
    for (FooterButtonInfo* info : buttons())
        if (ButtonComponent* b = info->btn.Get()) b->object()->SetActive(active);
}

void FooterController::SetFotterDisableNotTap() {
    // Raised before WhenDone, which may run its action at once when there is no performer; the
    // count then returns to where it was.
    ProcessIncrement();
    Handle<FooterController> self(this);
    WhenDone([self] {
        if (FooterController* f = self.Get()) f->ProcessDecrement();
    });
    if (Performances::FooterPerformer* p = performer.Get()) p->EndAnimationNotTap();
}

// The shared way to a page. An active notice stops it before anything changes; otherwise the voice
// stops and the modals close even if no page change follows.
void FooterController::NextPage(std::shared_ptr<PageDisplayOption> page) {
    if (NoticeManager::instance().IsActiveNotice()) return;
    FrameServices::Get().audio->StopVoice();
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return;
    scene->HideModalAll([] {});
    if (PageMonoManager* current = AppMgrs::page(); current != nullptr && page != nullptr) {
        std::shared_ptr<PanelDisplayOption> first = page->firstPnlDispOpt();
        // Already at the target: tapping Quest on the area selection panel only closes the modals.
        // Both page and first panel must match, so another panel of the same page, or a page
        // option without a first panel, still goes on to the change.
        if (current->currentPageId() == page->pageId() && first != nullptr &&
            current->currentPanelId() == first->panelId())
            return;
    }
    scene->NextCheckDate(std::move(page), true);
}

void FooterController::OnBtnQuest() {
    if (isProcess()) return;
    auto page = std::make_shared<QuestPageDisplayOption>();
    // Names the first panel explicitly, which also gives NextPage something to compare with the
    // current one.
    page->_firstPnlDispOpt = std::make_shared<QuestAreaSelectPanelDisplayOption>(-1, -1, false);
    NextPage(page);
}

void FooterController::OnBtnStory() {
    if (isProcess()) return;
    NextPage(std::make_shared<StoryPageDisplayOption>());
}

void FooterController::OnBtnGacha() {
    if (isProcess()) return;
    NextPage(std::make_shared<GachaPageDisplayOption>());
}

// Opens the purchase list instead of a page, so NextPage's notice check, voice stop and closing of
// modals are not run here.
void FooterController::OnBtnShop() {
    if (isProcess() || !canOpenShop) return;
    FrameServices::Get().purchase->ShowPurchaseItemListModal({}, {});
}

void FooterController::OnBtnCard() {
    if (isProcess()) return;
    NextPage(std::make_shared<CardPageDisplayOption>());
}

void FooterController::OnBtnRoom() {
    if (isProcess()) return;
    // Opens the room of the player's own user id.
    NextPage(std::make_shared<RoomPageDisplayOption>(UserDataPack::instance().param().userId()));
}

void FooterController::OnDestroyed() {
    // Ends the pending completions first, so that no animation finishing later runs their actions.
    subscriptions_.Dispose();
    PrefabBehaviour::OnDestroyed();
}
