#pragma once
// The tutorial step at which a new player chooses a nickname: at most ten
// characters, typed through the shared name filter, confirmed in a dialog,
// sent with the tutorial's step update; then the tutorial's next page.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class GameImageView;
class InputField;

namespace NameEditTexts {
constexpr const char* kEmpty = "未入力です。";
std::string ConfirmMessage(const std::string& name);
}  // namespace NameEditTexts

class NameEditTopPanelController : public PanelController, public ITutorial {
public:
    static constexpr int32_t NAME_LIMIT_COUNT = 10;
    static constexpr const char* kBackground = "bg/bg_000500.jpg";

    bool isPushed = false;
    Handle<GameImageView> background;
    Handle<ButtonComponent> btnDecision;
    Handle<InputField> inputNickNameField;

    void OnClickDecision();
    void EditSend(const std::string& nickname);
    void OnBack() override;

    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    void SetUp();
    bool setUp_ = false;
};

void RegisterNameEditTemplates();
