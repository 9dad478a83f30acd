#pragma once
// The strip at the top of the main screens: the panel's title, the player's
// parameters with the buy and stamina buttons, the back button and, on the
// home page, the profile button. One controller per scene picks the header
// kind each panel asks for (none, default, simple) and shows it with its
// appear animation, which counts as busy while it runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class CanvasGroup;
class PanelDisplayOption;
class ParticleSystem;
class Text;
class UserParamDataView;

class HeaderComponent : public ContentsBehaviour {
public:
    // Shows and hides the header by a fade and a slide; optional.
    Handle<CanvasGroup> appearTweenGroup;
    Handle<ButtonComponent> btnPurchase, btnStaminaRecovery;
    Handle<Text> txtPanelTile, txtSubPanelTile, txtDateTime;
    Handle<UserParamDataView> userParamDataView;
    Handle<SceneObject> coinPlace;
    std::vector<Handle<ParticleSystem>> coinParticles;
    float timeLeft = 0;
    bool canOpenShop = true;
    bool canOpenStaminaRecoveryModal = true;

    // Binds the buttons and fills the parameter block (at creation).
    virtual void Setup();
    virtual void UpdateParSec() {}
    virtual void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel);
    virtual void UpdateHeader(const std::string& title, const std::string& subTitle);
    void SetHeaderActive(bool isActive, std::function<void()> callback);
    void PlayCoinAnimation();
    void SetPurchaseActive(bool active);
    void SetCanOpenShop(bool v) { canOpenShop = v; }
    void SetCanOpenStaminaRecoveryModal(bool v) { canOpenStaminaRecoveryModal = v; }
    SceneObject* trCoinPlace() const { return coinPlace.Get(); }

    void OnBuy();
    void OnStaminaRecovery();

protected:
    void OnUpdate() override;
};

class HeaderDefaultComponent : public HeaderComponent {
public:
    Handle<SceneObject> objTitleParent;
    Handle<ButtonComponent> btnProfile;
    Handle<SceneObject> objExpDetail;
    Handle<Text> txtExp;

    void Setup() override;
    void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) override;
    using HeaderComponent::UpdateHeader;
    void OnProfile();
};

class HeaderSimpleComponent : public HeaderComponent {
public:
    Handle<ButtonComponent> btnHome;
    Handle<UserParamDataView> userParamView;

    void Setup() override;
    void SetEnabledHomeButton(bool enabled);
    bool GetEnabledHomeButton() const;
    void OnHome();
};

class HeaderController : public PrefabBehaviour, public IHeaderController {
public:
    Handle<HeaderComponent> headerDefualt;
    Handle<HeaderComponent> headerSimple;
    Handle<ButtonComponent> btnBack;
    Handle<HeaderComponent> currentHeaderHandle;

    HeaderComponent* currentHeader() const { return currentHeaderHandle.Get(); }

    // Binds the back button and sets both headers up (at creation).
    void Setup();
    void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) override;
    // The scene's shown header takes a panel's own title and sub-title.
    static void UpdateCurrent(const std::string& title, const std::string& subTitle);
    void SetHeaderActive(bool isActive, std::function<void()> done) override;
    bool isProcess() const override;
    void SetActiveBackButton(bool active);
    void SetEnabledBackButton(bool enabled);
    bool GetEnabledBackButton() const;
    void SetPurchaseActive(bool active);
    void OnBack();

protected:
    void OnUpdate() override;
};

// Registers the header's drawn template under the scene root's header path.
void RegisterHeaderTemplate();
