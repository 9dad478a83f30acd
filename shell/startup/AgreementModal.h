#pragma once
// The terms of use and privacy policy, fetched from the server, with the
// player's agreement: two tabs with a check box each before the first login
// and after an update; three tabs without check boxes when read from the
// menu.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class Image;
class SceneObject;
class Text;

namespace AgreementTexts {
enum class AGREEMENT_TYPE : int32_t { TERMS = 0, POLICY = 1, TRANSACTION = 2, PAYMENT = 3 };
const char* Title(AGREEMENT_TYPE type);
const char* KeyName(AGREEMENT_TYPE type);
// The text of the last entry whose key contains `keyName`; empty when none.
std::string GetStringData(const AppDataPtr& textData, const std::string& keyName);
// Lines in blocks of ten, named "txtLog (i-j)".
std::vector<std::pair<std::string, std::string>> Blocks(const std::string& text);
// The tab title with its first character enlarged to `size` and red.
std::string FirstCharLargeRed(const std::string& text, int size);
}  // namespace AgreementTexts

class AgreementModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPath = "Prefabs/Modal/Agreement/AgreementModal";
    static std::shared_ptr<AgreementModalDisplayOption> Create(std::function<void()> agree, bool isMenu);
    bool isMenu = false;
    std::function<void()> agreeCallBack;

private:
    AgreementModalDisplayOption() : ModalDisplayOption(kPath) {}
};

class AgreementModalController : public ModalController {
public:
    Handle<SceneObject> parentObject;
    Handle<SceneObject> wrapFirst;
    Handle<SceneObject> wrapNormal;
    Handle<SceneObject> toggleObject;
    Handle<SceneObject> scrollPanel;  // the scrolled area, sized by the mode
    Handle<SceneObject> tabParent;
    Handle<Text> txtHeading;
    Handle<ButtonComponent> btnAgree;
    Handle<ButtonComponent> btnNoAgree;
    Handle<ButtonComponent> btnClose;
    Handle<ButtonComponent> termToggle;
    Handle<ButtonComponent> policyToggle;
    Handle<Text> termMark;
    Handle<Text> policyMark;
    Handle<SceneObject> termBadge;
    Handle<SceneObject> policyBadge;
    bool isMenu = false;
    bool termOn = false;
    bool policyOn = false;
    AppDataPtr textData;
    std::function<void()> agreeCallBack;
    std::vector<Handle<ButtonComponent>> tabs;

    // Opens the modal on the current scene.
    static void Open(bool isMenu, std::function<void()> agree);

    void ApiAccessSuccess(const AppDataPtr& answer);
    void ProcessCommonTabButton(AgreementTexts::AGREEMENT_TYPE type);
    void SetToggles(bool terms, bool policy);
    void OnRegisterApiAccess();
    void OnNoAgree();
    void OnApiError();
    // The server answered with an error status: its dialog's give-up.
    void OnApiError_2();

    // The scrolled area: taller when there is nothing to agree to.
    static constexpr float kScrollWidth = 1084, kScrollHeightFirst = 277, kScrollHeightMenu = 460;

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    void RefreshAgree();
};

void RegisterAgreementTemplates();
