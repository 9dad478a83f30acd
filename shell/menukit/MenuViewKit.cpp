/*
 * Draws the frame and the scroll column that menu modals share. ModalFrame also writes into the
 * controller it is given: its animator, its curtain and cancel buttons and, without a fixed title,
 * its title label. ScrollColumn is independent of any controller and answers the object to which
 * rows are added.
 */
#include "shell/menukit/MenuViewKit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalWidgets.h"

namespace MenuViewKit {

SceneObject* ModalFrame(ModalController& ctrl, SceneObject* root, float width, float height, const std::string& title,
                        bool closeButton) {
    ctrl.animatorModal = root->AddComponent<ModalAnimator>();
    SceneObject* curtain = DrawnParts::Fill("Curtain", root, Color(0, 0, 0, 0.6f));
    // Putting the button in the table under CURTAIN is what lets the controller give it the
    // option's action; the object alone would do nothing.
    ctrl.BtnCompTable[BTN_TYPE::CURTAIN] = {curtain->AddComponent<ModalButton>()};
    SceneObject* window = DrawnParts::Panel("Window", root, 0, 0, width, height, Color(0.96f, 0.95f, 0.97f, 1));
    DrawnParts::Panel("TitleBar", window, 0, height / 2 - 36, width, 72, Color(0.3f, 0.27f, 0.45f, 1));
    ModalLabel* label =
        DrawnParts::Label("TxtTitle", window, 0, height / 2 - 36, width - 40, 64, 30, Color(1, 1, 1, 1));
    // Without a title of its own the modal shows the option's.
    if (title.empty()) ctrl.txtTitle = label;
    else label->SetText(title);
    if (closeButton) {
        ctrl.BtnCompTable[BTN_TYPE::CANCEL] = {
            DrawnParts::Button("BtnClose", window, 0, -height / 2 - 46, 260, 64, Color(0.45f, 0.47f, 0.52f, 1))};
        // The close button hangs under the window: a tall window moves up so
        // the button stays whole above the screen's lower edge (the 750 base).
        constexpr float kHalfScreen = 375, kMargin = 8;
        // 46 is the distance from the window's edge to the button's centre, 32 half the button's
        // height. A height of 640 gives 320 + 46 + 32 + 8 - 375 = 31, so the window moves up by
        // 31. At 700 the overhang is 61, but only 375 - 350 = 25 is free above, and the move stops
        // there.
        const float overhang = height / 2 + 46 + 32 + kMargin - kHalfScreen;
        if (overhang > 0)
            window->rect()->SetAnchoredPosition({0, std::min(overhang, std::max(0.0f, kHalfScreen - height / 2))});
    }
    return window;
}

SceneObject* ScrollColumn(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, float spacing,
                          Handle<ScrollRect>* scrollOut) {
    auto centred = [](const char* n, SceneObject* p, Vector2 at, Vector2 sz) {
        SceneObject* o = SceneObject::CreateRect(n, p);
        RectLayout* r = o->rect();
        r->SetAnchorMin({0.5f, 0.5f});
        r->SetAnchorMax({0.5f, 0.5f});
        r->SetSizeDelta(sz);
        r->SetAnchoredPosition(at);
        return o;
    };
    SceneObject* area = centred(name, parent, pos, size);
    area->AddComponent<RectMask2D>();
    // Invisible, but it takes touches, so a drag that starts between the rows still reaches the
    // scroll view.
    Image* hit = area->AddComponent<Image>();
    hit->SetColor(Color(0, 0, 0, 0));
    hit->SetRaycastTarget(true);
    SceneObject* content = centred("Content", area, {0, 0}, {size.x, 10});
    RectLayout* r = content->rect();
    // Anchors and pivot move to the top edge, so added rows extend the content downwards and the
    // first row keeps its place.
    r->SetAnchorMin({0.5f, 1});
    r->SetAnchorMax({0.5f, 1});
    r->SetPivot({0.5f, 1});
    r->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->padding = {0, 0, 6, 6};
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Replaces the starting height of 10 with the height the column needs; without it there would
    // be nothing to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = area->AddComponent<ScrollRect>();
    scroll->content = r;
    scroll->horizontal = false;
    if (scrollOut != nullptr) *scrollOut = scroll;
    return content;
}

}  // namespace MenuViewKit
