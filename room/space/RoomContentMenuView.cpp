/*
 * Builds the menu bar's scene objects and runs it from fade-in to its own destruction. Create
 * places the bar, Build makes the fixed parts, and Open, which relies on them, sets the texts and
 * makes a button per item. A press goes from the Button's listener to RoomContentMenuButton, which
 * plays the sound, then to the menu, which runs the item's handler and closes if it answers true.
 * OnUpdate drives both fades from fadeTime_, while isOpen_ drops as soon as Close is called.
 */
#include "room/space/RoomContentMenuView.h"

#include <algorithm>

#include "base/util/EnumTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/text/UGUITextMarquee.h"

namespace {

using TYPE = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

constexpr float kButtonSize = 88;
constexpr float kButtonStep = 100;
// Centred on kBarY, the bar reaches 107 units each way, so its bottom edge is at -293. A taller
// bar needs kBarY raised with it to stay clear of the footer.
constexpr float kBarHeight = 214;
// The bar sits over the lower part of the screen, just above the footer
// (80 units), which the room page shows and which would take the buttons' taps.
constexpr float kBarY = -186;
const Color kBar{0.08f, 0.10f, 0.16f, 0.88f};
const Color kButton{0.22f, 0.55f, 0.86f, 1};
const Color kButtonOff{0.35f, 0.37f, 0.42f, 1};
const Color kCaption{1, 1, 1, 1};
const Color kCaptionOff{0.7f, 0.7f, 0.72f, 1};

// The caption a button shows until the icon atlas stands in for it.
const char* CaptionOf(TYPE type) {
    switch (type) {
        case TYPE::MOVE: return "移動";
        case TYPE::INFORMATION: return "詳細";
        case TYPE::STORAGE: return "収納";
        case TYPE::MULTIPLE_STORAGE: return "まとめて";
        case TYPE::CANCEL: return "戻る";
        case TYPE::ROTATION: return "回転";
        case TYPE::CONFIRM: return "決定";
        case TYPE::SELECT: return "全選択";
        case TYPE::SERIAL_CONFIRM: return "連続";
        case TYPE::ACTION: return "アクション";
    }
    return "";
}

// Anchors and pivot are all central, so x and y run from the parent's centre to the new object's
// centre.
SceneObject* Placed(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    RectLayout* r = o->rect();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta({w, h});
    r->SetAnchoredPosition({x, y});
    return o;
}

Text* Label(const std::string& name, SceneObject* parent, float x, float y, float w, float h, int size) {
    SceneObject* o = Placed(name, parent, x, y, w, h);
    Text* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetColor(kCaption);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetSupportRichText(true);
    return t;
}

// Three buttons need 340 and get the minimum of 420; from four on (440) the bar grows with the
// row.
float BarWidth(size_t buttons) { return std::max(420.0f, 40 + kButtonStep * static_cast<float>(buttons)); }

}  // namespace

// ---------------------------------------------------------------- buttons

void RoomContentMenuButton::Prepare(const RoomContentMenuItem& item,
                                    std::function<void(const RoomContentMenuItem&)> onClick) {
    item_ = item;
    onClick_ = std::move(onClick);
    seCueName_.clear();
    object()->SetName(std::string("MenuItem_") + std::string(EnumName(item.type)));
    const auto& names = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_SPRITE_NAMES();
    auto it = names.find(item.type);
    spriteName_ = it != names.end() ? std::string(it->second) : std::string();
    // Each call adds a listener and removes none, so a button is prepared once, after btnPush is
    // set.
    if (Button* b = btnPush.Get()) b->onClick.AddListener([this] { OnPushButton(); });
}

void RoomContentMenuButton::SetEnabled(bool isEnabled) {
    if (Button* b = btnPush.Get()) b->SetInteractable(isEnabled);
    if (Image* i = icon.Get()) i->SetColor(isEnabled ? kButton : kButtonOff);
    if (Text* caption = object()->GetComponentInChildren<Text>()) caption->SetColor(isEnabled ? kCaption : kCaptionOff);
}

bool RoomContentMenuButton::isEnabled() const {
    const Button* b = btnPush.Get();
    return b && b->interactable();
}

void RoomContentMenuButton::SetClickSe(const std::string& cueName) { seCueName_ = cueName; }

void RoomContentMenuButton::OnPushButton() {
    if (!onClick_ || !item_) return;
    // Exactly one sound: the replacement cue, or else the button's own.
    if (playSe) playSe(seCueName_.empty() ? std::string(DEFINE_APP::SE_CUE_NAME().at(defaultSeId)) : seCueName_);
    onClick_(*item_);
}

// ---------------------------------------------------------------- the menu

RoomContentMenu* RoomContentMenu::Create(SceneObject* canvasStatic, std::vector<RoomContentMenuItem> items,
                                         const std::string& menuTitle, bool isMarquee) {
    // The width is read from the item count before the items are moved into Open, and is not
    // recomputed later. The scene owns the menu: the returned pointer dies with the object at the
    // end of the fade-out.
    SceneObject* o = Placed("ContentMenu", canvasStatic, 0, kBarY, BarWidth(items.size()), kBarHeight);
    auto* menu = o->AddComponent<RoomContentMenu>();
    menu->Build();
    menu->Open(std::move(items), menuTitle, isMarquee);
    return menu;
}

void RoomContentMenu::Build() {
    SceneObject* o = object();
    o->AddComponent<Image>()->SetColor(kBar);
    canvasGroup = o->AddComponent<CanvasGroup>();
    const float width = o->rect()->sizeDelta().x;
    contentNameMask = Placed("ContentNameMask", o, 0, 78, width - 40, 44);
    contentNameMask->AddComponent<Image>();
    Mask* mask = contentNameMask->AddComponent<Mask>();
    // The image only gives the mask its shape; it is not drawn itself.
    mask->showMaskGraphic = false;
    Text* title = Label("ContentName", contentNameMask, 0, 0, width - 40, 44, 30);
    contentNameText = title;
    UGUITextMarquee* marquee = title->object()->AddComponent<UGUITextMarquee>();
    marquee->text = title;
    marquee->mask = mask;
    contentNameMarquee = marquee;
    Text* detail = Label("ContentDetail", o, 0, 28, width - 40, 56, 20);
    detail->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);  // two lines at most
    contentDetailText = detail;
    menuItemsParent = Placed("MenuItems", o, 0, -52, width - 20, kButtonSize);
}

void RoomContentMenu::Open(std::vector<RoomContentMenuItem> items, const std::string& menuTitle, bool isMarquee) {
    // itemList_ holds plain pointers into the scene, so it is emptied together with the objects it
    // points to.
    for (auto* b : itemList_) b->object()->Destroy();
    itemList_.clear();
    object()->SetName("ContentMenu");
    SetTitleText(menuTitle, isMarquee);
    SetDetailText("");
    // The sorted list lives only as long as this loop; each button keeps its own copy of its item.
    for (const RoomContentMenuItem& item : SortMenuItems(std::move(items))) {
        SceneObject* b = Placed("MenuItem", menuItemsParent, 0, 0, kButtonSize, kButtonSize);
        auto* image = b->AddComponent<Image>();
        image->SetColor(kButton);
        auto* button = b->AddComponent<Button>();
        button->SetTargetGraphic(image);
        // ACTION has the longest caption: five full-width characters at size 20 would take about
        // 100 units of an 88-unit button, at 16 about 80.
        Label("Caption", b, 0, 0, kButtonSize, kButtonSize, item.type == TYPE::ACTION ? 16 : 20);
        auto* view = b->AddComponent<RoomContentMenuButton>();
        // Prepare hooks its listener onto btnPush, so the handles have to be set first.
        view->btnPush = button;
        view->icon = image;
        // Reads the menu's playSe at the time of the press, so a callback assigned after Create
        // still reaches these buttons.
        view->playSe = [this](const std::string& cue) {
            if (playSe) playSe(cue);
        };
        view->Prepare(item, [this](const RoomContentMenuItem& pushed) { OnPushMenuButton(pushed); });
        if (Text* caption = b->GetComponentInChildren<Text>()) caption->SetText(CaptionOf(item.type));
        itemList_.push_back(view);
    }
    LayoutRow();
    // Buttons answer from here on, even while the bar is still fading in from zero alpha.
    isOpen_ = true;
    isFadingIn_ = true;
    isFadingOut_ = false;
    fadeTime_ = 0;
    if (CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(0);
}

void RoomContentMenu::LayoutRow() {
    // Centres the row on its parent: three buttons stand at -100, 0 and 100, four at -150, -50, 50
    // and 150. With no buttons the loop does nothing.
    const float first = -(static_cast<float>(itemList_.size()) - 1) * kButtonStep / 2;
    for (size_t i = 0; i < itemList_.size(); ++i)
        itemList_[i]->object()->rect()->SetAnchoredPosition({first + kButtonStep * static_cast<float>(i), 0});
}

void RoomContentMenu::SetTitleText(const std::string& title, bool isMarquee) {
    Text* text = contentNameText.Get();
    if (!text) return;
    text->SetText(title);
    contentNameMask->SetActive(!title.empty());
    const float area = contentNameMask->rect()->sizeDelta().x;
    // Measured after SetText, since the width must be that of the new title. In a 420-wide bar the
    // area is 380, so a 500-wide title scrolls if asked to, and a 300-wide one stays centred.
    const bool scrolls = isMarquee && text->preferredWidth() > area;
    if (UGUITextMarquee* marquee = contentNameMarquee.Get()) marquee->SetEnabled(scrolls);
    if (scrolls) {
        // Left-aligned and as wide as the text, so the whole line can pass.
        text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
        text->SetAlignment(TextAnchor::MiddleLeft);
    } else {
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
}

std::string RoomContentMenu::GetTitleText() const {
    const Text* t = contentNameText.Get();
    return t ? t->text() : std::string();
}

void RoomContentMenu::SetDetailText(const std::string& text) {
    Text* t = contentDetailText.Get();
    if (!t) return;
    t->SetText(text);
    t->object()->SetActive(!text.empty());
}

void RoomContentMenu::SetEnabledItem(TYPE type, bool isEnabled) {
    for (auto* b : itemList_)
        if (b->item().type == type) b->SetEnabled(isEnabled);
}

void RoomContentMenu::SetButtonSe(TYPE type, const std::string& cueName) {
    for (auto* b : itemList_)
        if (b->item().type == type) b->SetClickSe(cueName);
}

// Takes out only the first button of the type, whereas SetEnabledItem and SetButtonSe reach every
// match. The remaining buttons are centred again, but the bar keeps its width.
void RoomContentMenu::RemoveItem(TYPE type) {
    auto it = std::find_if(itemList_.begin(), itemList_.end(), [&](auto* b) { return b->item().type == type; });
    if (it == itemList_.end()) return;
    (*it)->object()->Destroy();
    itemList_.erase(it);
    LayoutRow();
}

void RoomContentMenu::OnPushMenuButton(const RoomContentMenuItem& item) {
    // An item without a handler does nothing and leaves the menu open.
    if (!isOpen_ || !item.onClick) return;
    if (item.onClick()) Close();
}

void RoomContentMenu::Close() {
    // A handler may call Close itself and still answer true: the second call stops here and
    // doesn't restart the fade.
    if (!isOpen_) return;
    isOpen_ = false;
    isFadingIn_ = false;
    isFadingOut_ = true;
    fadeTime_ = 0;
    // Closing during the fade-in starts from the alpha reached so far, which avoids a jump to
    // full. From 0.5 it is at 0.25 after 0.15 seconds; the fade still takes the whole
    // ANIMATION_TIME.
    fadeFrom_ = alpha();
}

float RoomContentMenu::alpha() const {
    const CanvasGroup* g = canvasGroup.Get();
    return g ? g->alpha() : 0;
}

bool RoomContentMenu::isTitleShown() const { return contentNameMask && contentNameMask->activeSelf(); }

bool RoomContentMenu::isDetailShown() const {
    const Text* t = contentDetailText.Get();
    return t && t->object()->activeSelf();
}

bool RoomContentMenu::isMarqueeRunning() const {
    const UGUITextMarquee* m = contentNameMarquee.Get();
    return m && m->enabled();
}

void RoomContentMenu::OnUpdate() {
    CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    const float dt = object()->engine() ? object()->engine()->time().deltaTime() : 0.0f;
    if (isFadingIn_) {
        fadeTime_ += dt;
        g->SetAlpha(std::min(1.0f, fadeTime_ / ANIMATION_TIME));
        if (fadeTime_ >= ANIMATION_TIME) isFadingIn_ = false;
    } else if (isFadingOut_) {
        fadeTime_ += dt;
        g->SetAlpha(fadeFrom_ - fadeFrom_ / ANIMATION_TIME * fadeTime_);
        if (fadeTime_ >= ANIMATION_TIME) {
            isFadingOut_ = false;
            // The last step usually overshoots ANIMATION_TIME and would leave a negative alpha, so
            // it is set to exactly 0.
            g->SetAlpha(0);
            object()->Destroy();
        }
    }
}
