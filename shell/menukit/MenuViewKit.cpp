#include "shell/menukit/MenuViewKit.h"

#include "engine/core/SceneObject.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalWidgets.h"

namespace MenuViewKit {

SceneObject* ModalFrame(ModalController& ctrl, SceneObject* root, float width, float height, const std::string& title,
                        bool closeButton) {
    ctrl.animatorModal = root->AddComponent<ModalAnimator>();
    SceneObject* curtain = DrawnParts::Fill("Curtain", root, Color(0, 0, 0, 0.6f));
    ctrl.BtnCompTable[BTN_TYPE::CURTAIN] = {curtain->AddComponent<ModalButton>()};
    SceneObject* window = DrawnParts::Panel("Window", root, 0, 0, width, height, Color(0.96f, 0.95f, 0.97f, 1));
    DrawnParts::Panel("TitleBar", window, 0, height / 2 - 36, width, 72, Color(0.3f, 0.27f, 0.45f, 1));
    ModalLabel* label =
        DrawnParts::Label("TxtTitle", window, 0, height / 2 - 36, width - 40, 64, 30, Color(1, 1, 1, 1));
    // Without a title of its own the modal shows the option's.
    if (title.empty()) ctrl.txtTitle = label;
    else label->SetText(title);
    if (closeButton)
        ctrl.BtnCompTable[BTN_TYPE::CANCEL] = {
            DrawnParts::Button("BtnClose", window, 0, -height / 2 - 46, 260, 64, Color(0.45f, 0.47f, 0.52f, 1))};
    return window;
}

}  // namespace MenuViewKit
