#pragma once
// The title: version and game id, the title music and one character's voice,
// a tap anywhere starts the login (the terms agreement first on a device
// without an account), re-agreement when the server's terms or policy are
// newer than the player's, then the prepare page.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class DoTweenGroup;
namespace Performances {
class TitlePerformer;
}
class LoginAccess;
class Text;

namespace TitleTexts {
constexpr const char* kTapSe = "se_main_0309";
constexpr const char* kPresetVoice = "preset_general_006";
// The documents to agree to again: "利用規約", "プライバシーポリシー", both on two
// lines, or none when the player's versions are current.
std::optional<std::string> UpdatedDocuments(int32_t terms, int32_t currentTerms, int32_t policy, int32_t currentPolicy);
std::string ReagreementMessage(const std::string& documents);
}  // namespace TitleTexts

class TitleTopPanelController : public PanelController {
public:
    Handle<Text> txtUserID;
    Handle<Text> txtVer;
    Handle<ButtonComponent> btnTitleMenu;
    Handle<ButtonComponent> btnGoMainScene;
    Handle<ButtonComponent> btnTakeOver;
    Handle<Performances::TitlePerformer> performer;
    // The title's appear animation; its elements' targets stay hidden until
    // it plays.
    Handle<DoTweenGroup> titleAppearTween;
    int32_t charaId = 0;
    std::string voiceCue;  // empty: the preset cue
    std::shared_ptr<LoginAccess> loginAccess;

    void CharaVoiceLoad();
    void SetActiveElements(bool active);
    void AnimLogoPreped();
    void SetUserDataView();
    void PlayCharaVoice();
    void PreLogin();
    void GotoNext();
    void GoNextPanel();
    void OnTitleMenuButton();
    void OnTakeOverButton();
    void ForceRebootModal();

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionDidAppear() override;

private:
    void StartLogin(bool checkVersions);
};

void RegisterTitleTemplates();
