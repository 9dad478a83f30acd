#include "ui/basic/MenuButtons.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/screen/AppScreenManager.h"
#include "ui/basic/ButtonComponent.h"

void FooterButtonComponent::OnFirstFrame() {
    PrefabBehaviour::OnFirstFrame();
    if (SceneObject* caption = objButtonName.Get())
        caption->SetActive(IsCaptionShown(AppScreenManager::instance().manualSize().x));
}

void TitleMenuButtonComponent::SetMenuButton(const std::string& buttonName, std::function<void()> callback) {
    if (Text* label = buttonLabel.Get()) label->SetText(buttonName);
    if (ButtonComponent* b = btnComponent.Get()) b->BtnInit(std::move(callback));
}
