#pragma once
// The bar of six page buttons along the bottom of the main screens (quest,
// story, gacha, shop, card, room). A button goes to its page after the date
// check, closes every modal first, and only closes them when its page and
// first panel are already shown; the shop opens the paid shop over the page.
// The first show in a scene plays the long entry, during which the buttons
// do nothing.

#include <functional>
#include <memory>
#include <vector>

#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class PageDisplayOption;

namespace Performances {
class FooterPerformer;
}

class FooterController : public PrefabBehaviour, public IFooterController {
public:
    struct FooterButtonInfo {
        DEFINE_APP::PAGE_ID pageId = DEFINE_APP::PAGE_ID::NONE;
        Handle<ButtonComponent> btn;
        Handle<SceneObject> objBadge;
        std::function<void()> onPushBtn;
    };

    Handle<Performances::FooterPerformer> performer;
    // The bar under the buttons: it goes with them.
    Handle<SceneObject> objBar;
    FooterButtonInfo btnInfoQuest, btnInfoStory, btnInfoGacha, btnInfoShop, btnInfoCard, btnInfoRoom;
    bool canOpenShop = true;

    // The six in bar order.
    std::vector<FooterButtonInfo*> buttons();

    // Binds the buttons and hides their badges (when first made active).
    void Setup();
    void UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) override;
    void SetFotterActive(bool isActive, std::function<void()> callback) override;
    bool isFirst() const override { return isFirst_; }
    void SetCanOpenShop(bool canOpen) override { canOpenShop = canOpen; }
    void UpdateFooterButton() { UpdateFooterButtonBadge(); }
    void UpdateFooterButtonBadge() override;
    void SetTutorialFotter(DEFINE_APP::PAGE_ID pageId);
    void SetTutorialFotterButtonActive(bool active);
    void SetFotterDisableNotTap();

    // The page a button goes to, after the notice and same-page checks.
    void NextPage(std::shared_ptr<PageDisplayOption> page);

    void OnBtnQuest();
    void OnBtnStory();
    void OnBtnGacha();
    void OnBtnShop();
    void OnBtnCard();
    void OnBtnRoom();

protected:
    void OnDestroyed() override;

private:
    void WhenDone(std::function<void()> action);
    bool isFirst_ = true;
    CompositeDisposable subscriptions_;
};

// Registers the footer's drawn template under the scene root's footer path.
void RegisterFooterTemplate();
