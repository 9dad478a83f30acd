// The two login-bonus panels (the normal calendar and the placed one of an
// event bonus) and the day cell, drawn in code at the 1200 x 750 base.

#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/template/TemplateRegistry.h"
#include "events/EventViewKit.h"
#include "events/loginbonus/LoginBonus.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemIconTemplate.h"
#include "ui/item/ItemInfoView.h"

namespace {

using namespace CardViewKit;
using EventViewKit::PushButton;

// The alpha of 0.92 lets a little of the day's item show through the seal.
constexpr Color kStamp{0.88f, 0.22f, 0.28f, 0.92f};
constexpr Color kGold{0.96f, 0.78f, 0.3f, 1};

// Builds one calendar cell and fills the view's handles as the parts are made. Positions are
// relative to the cell's centre, and the stamp comes last so that it lies over the item icon and
// the number.
SceneObject* BuildDay(SceneObject* parent) {
    SceneObject* root = Box("LoginBonusItemDataView", parent, 0, 0, 120, 140);
    auto* view = root->AddComponent<LoginBonusItemDataView>();
    view->sprBase = Panel("SprBase", root, 0, 0, 116, 136, Color{0.2f, 0.2f, 0.28f, 1});
    Image* frame = Panel("NumberSprite", root, 0, 52, 110, 28, kGold);
    view->numberSprite = frame;
    view->numberLabel = Label("NumberLabel", root, 0, 52, 110, 28, "", 18, Color::white());
    view->itemInfoView = ItemIcon(root, 0, -10, 84);
    ItemIconTemplate::AddQuantity(view->itemInfoView.Get());
    // The stamp: a round red seal with its word over the day.
    SceneObject* stamp = Box("ObjStamp", root, 0, -10, 96, 96);
    Panel("Seal", stamp, 0, 0, 96, 96, kStamp);
    Label("Word", stamp, 0, 0, 96, 96, "GET", 28, Color::white());
    view->objStamp = stamp;
    return root;
}

// The parts both panels share: background picture, character, voice line,
// the calendar root, the popup, the tap prompt, the full-screen tap buttons
// and the skip button.
LoginBonusPanelController* BuildPanel(SceneObject* parent, const char* name, const char* title, Color back) {
    SceneObject* root = Fill(name, parent);
    auto* ctrl = root->AddComponent<LoginBonusPanelController>();
    // The plain backdrop lies beneath the picture, so the panel has a colour even where no
    // background image is shown.
    Panel("Backdrop", root, 0, 0, 1200, 750, back);
    ctrl->bgImage = Picture("BgImage", root, 0, 0, 1200, 750);
    ctrl->charaDataView = Picture("CharaStand", root, 420, -40, 360, 520);
    Label("Title", root, -230, 320, 700, 60, title, 38, Color::white());
    SceneObject* balloon = Panel("VoiceBalloon", root, 420, 270, 340, 110, Color{1, 1, 1, 0.92f})->object();
    ctrl->objVoiceBalloon = balloon;
    ctrl->txtCharaName = Label("TxtCharaName", balloon, 0, 30, 320, 36, "", 22, kInk, TextAnchor::MiddleLeft);
    ctrl->txtVoice = Label("TxtVoice", balloon, 0, -14, 320, 50, "", 20, kInk, TextAnchor::MiddleLeft);
    // A full-screen touch area under the calendar takes the taps.
    Image* tapArea = Panel("BtnLoginBonusModal", root, 0, 0, 1200, 750, Color{0, 0, 0, 0.004f}, true);
    // The touch area's alpha of 0.004 is about one step out of 255, so it can't be seen although
    // it is not fully transparent.
    ctrl->btnLoginBonusModal = tapArea->object()->AddComponent<ButtonComponent>();
    ctrl->trnItemRoot = Box("TrnItemRoot", root, -150, 20, 900, 520);
    // The popup's box sits 170 left of centre, and its parts are placed 170 to the right to make
    // up for it: -170 + 170 = 0, so veil, window and icon are centred on the screen. Moving the
    // box means changing the offset of every part in it.
    SceneObject* popup = Box("Popup", root, -170, 0, 1200, 750);
    Panel("Veil", popup, 170, 0, 1200, 750, Color{0, 0, 0, 0.55f});
    Panel("Window", popup, 170, 0, 520, 320, kPaper);
    Label("PopupTitle", popup, 170, 110, 480, 50, "本日のログインボーナス", 28, kInk);
    ctrl->popupItemInfoView = ItemIcon(popup, 170, -10, 120);
    ItemIconTemplate::AddQuantity(ctrl->popupItemInfoView.Get());
    // Made after the window and the icon, so it covers them and a tap anywhere on the open popup
    // reaches this button.
    Image* getArea = Panel("BtnGetItemModal", popup, 170, 0, 1200, 750, Color{0, 0, 0, 0.004f}, true);
    ctrl->btnGetItemModal = getArea->object()->AddComponent<ButtonComponent>();
    ctrl->popupObject = popup;
    SceneObject* prompt = Box("ObjTapScreenItem", root, 0, -330, 600, 50);
    Label("TapText", prompt, 0, 0, 600, 50, "画面をタップしてください", 24, Color::white());
    ctrl->objTapScreenItem = prompt;
    // Made last, so the skip button stays above the popup's full-screen touch area and can still
    // be pressed while the popup is open.
    ctrl->btnSkip = PushButton("BtnSkip", root, 520, -330, 140, 54, "スキップ", Color{0.3f, 0.3f, 0.38f, 1});
    return ctrl;
}

// Differs from the event panel in name, title and backdrop colour alone; a layout change in
// BuildPanel reaches both.
SceneObject* BuildNormal(SceneObject* parent) {
    return BuildPanel(parent, "LoginBonusNormalPanel", "ログインボーナス", Color{0.42f, 0.32f, 0.6f, 1})->object();
}

SceneObject* BuildSub(SceneObject* parent) {
    return BuildPanel(parent, "LoginBonusSubPanel", "イベントログインボーナス", Color{0.2f, 0.46f, 0.52f, 1})->object();
}

}  // namespace

// The path strings are static, so the pointers from c_str() stay valid after this function
// returns, whatever the registry keeps of them.
void LoginBonusTemplates::Register(TemplateRegistry& templates) {
    static const std::string normal = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL);
    static const std::string sub = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB);
    RegisterOnce(templates, normal.c_str(), BuildNormal);
    RegisterOnce(templates, sub.c_str(), BuildSub);
    RegisterOnce(templates, LoginBonusItemDataView::kPrefabPath, BuildDay);
}
