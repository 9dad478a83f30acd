/*
 * Fills in two kinds of menu button: one shows or hides its caption by the layout width, the other
 * takes its label and click callback from the caller.
 */
#include "ui/basic/MenuButtons.h"

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/screen/AppScreenManager.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/ButtonComponent.h"

// The width is read here only, so a later change of layout does not reach the caption through this
// class. The limit itself is excluded: a width of 1000 hides the caption, 1001 shows it.
void FooterButtonComponent::OnFirstFrame() {
    PrefabBehaviour::OnFirstFrame();
    if (SceneObject* caption = objButtonName.Get())
        caption->SetActive(IsCaptionShown(AppScreenManager::instance().manualSize().x));
}

// Label and button are set independently, so either handle may be empty; without a button the
// callback is dropped.
void TitleMenuButtonComponent::SetMenuButton(const std::string& buttonName, std::function<void()> callback) {
    if (Text* label = buttonLabel.Get()) label->SetText(buttonName);
    if (ButtonComponent* b = btnComponent.Get()) b->BtnInit(std::move(callback));
}

const FieldTable& FooterButtonComponent::Fields() {
    static const FieldTable table = FieldTableOf<FooterButtonComponent>("FooterButtonComponent")
                                        .Add("objButtonName", &FooterButtonComponent::objButtonName)
                                        .Add("spIcon", &FooterButtonComponent::spIcon);
    return table;
}

const FieldTable& TitleMenuButtonComponent::Fields() {
    static const FieldTable table = FieldTableOf<TitleMenuButtonComponent>("TitleMenuButtonComponent")
                                        .Add("buttonLabel", &TitleMenuButtonComponent::buttonLabel)
                                        .Add("btnComponent", &TitleMenuButtonComponent::btnComponent);
    return table;
}
