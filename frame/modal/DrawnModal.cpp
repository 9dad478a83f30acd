#include "frame/modal/DrawnModal.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/modal/ReadableInk.h"

namespace {
constexpr Color kVeil(0, 0, 0, 0.6f);
constexpr Color kPanel(0.96f, 0.95f, 0.92f, 1);
constexpr Color kTitleBar(0.27f, 0.33f, 0.52f, 1);
constexpr Color kText(0.15f, 0.15f, 0.18f, 1);
constexpr Color kCancel(0.45f, 0.47f, 0.52f, 1);
constexpr Color kDone(0.86f, 0.36f, 0.30f, 1);
// Above the pages and the loading overlay (500): a dialog raised during a
// download (the retry, the size question) is what the player must answer.
constexpr int kModalSortingOrder = 600;
}  // namespace

namespace DrawnModal {

SceneObject* Root(const char* name, SceneObject* parent) {
    return DrawnParts::Canvas(name, parent, kModalSortingOrder);
}

SceneObject* Fill(ModalController& ctrl, SceneObject* root, bool twoButtons) {
    ctrl.animatorModal = root->AddComponent<ModalAnimator>();
    SceneObject* curtain = DrawnParts::Fill("Curtain", root, kVeil);
    // A click on the veil around the window is the dialog's curtain button;
    // the veil keeps its shade while pressed.
    curtain->AddComponent<Button>();
    ctrl.BtnCompTable[BTN_TYPE::CURTAIN] = {curtain->AddComponent<ModalButton>()};
    SceneObject* window = DrawnParts::Panel("Window", root, 0, 0, 780, 460, kPanel);
    SceneObject* titleBar = DrawnParts::Panel("ImgTitle", window, 0, 190, 780, 80, kTitleBar);
    if (auto* common = dynamic_cast<CommonModalController*>(&ctrl)) common->imgTitle = titleBar;
    ctrl.txtTitle = DrawnParts::Label("TxtTitle", window, 0, 190, 720, 70, 34, Color(1, 1, 1, 1));
    ctrl.txtMessage = DrawnParts::Label("TxtMessage", window, 0, 20, 700, 240, 24, kText);
    // Every dialog's message comes here, some written for a dark plate (a
    // name in white): what cannot be read on this plate takes the title's
    // colour.
    ctrl.txtMessage->object()->AddComponent<ReadableInk>()->Set(kPanel, kTitleBar);
    const float cancelX = twoButtons ? -170.0f : 0.0f;
    ctrl.BtnCompTable[BTN_TYPE::CANCEL] = {DrawnParts::Button("BtnCancel", window, cancelX, -175, 280, 72, kCancel)};
    if (twoButtons)
        ctrl.BtnCompTable[BTN_TYPE::DONE] = {DrawnParts::Button("BtnDone", window, 170, -175, 280, 72, kDone)};
    return window;
}

}  // namespace DrawnModal
