// The friend panels, the row and the two friend modals, drawn in code at the
// 1200 x 750 base.

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "net/image/GameImageView.h"
#include "shell/friend/FriendPanels.h"
#include "shell/home/HomeViews.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace {

using namespace StartupViews;
using StartupViews::Button;
using StartupViews::Label;
using StartupViews::Rect;

// Dark text for the light surfaces, meaning the rows, the sort and order buttons and the search
// modal. Text placed straight on the dark panel backdrops uses white instead.
const Color kInk = Rgb(50, 40, 70);
const Color kMuted = Rgb(110, 100, 130);
const Color kAccent = Rgb(230, 80, 110);
// Row size, used for both the board and its layout element. Positions inside a row are offsets
// from its centre, so x runs from -500 to 500 and y from -64 to 64. The right-hand buttons at x
// 420, 140 wide, end at 490, so a narrower row would cut into them.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 128;

// Built inactive, so a badge stays invisible until other code activates the returned object.
SceneObject* Badge(SceneObject* parent, Vector2 pos) {
    SceneObject* badge = Board("Badge", parent, pos, {30, 30}, kAccent)->object();
    Label("Mark", badge, "!", 20, Color::white(), {0, 0}, {30, 30});
    badge->SetActive(false);
    return badge;
}

SceneObject* BuildTop(SceneObject* parent) {
    SceneObject* root = Fill("FriendTopPanel", parent);
    auto* ctrl = root->AddComponent<FriendTopPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::FRIEND_TOP;
    FillBoard("Backdrop", root, Rgb(70, 64, 104));
    // The characters' stand and balloon, from their own template.
    Engine* engine = Engine::current();
    // The stand is optional. Without an engine or a registered template the handle keeps its
    // default, so code using standDataBalloonView must cope with it being unset.
    if (engine != nullptr && engine->templates().Contains(ICharaStandBalloon::kPrefabPath)) {
        SceneObject* stand = engine->templates().Instantiate(ICharaStandBalloon::kPrefabPath, root);
        stand->rect()->SetAnchoredPosition({-300, -20});
        ctrl->standDataBalloonView = stand->GetComponent<BaseDataView>();
    } else {
        AppDebug::Log("the character stand's template is not registered: the friend top shows no character",
                      AppDebug::LogType::Develop);
    }
    // Each entry points at the controller's own handles, so the loop below can fill the fields
    // directly. A null badge pointer means the button gets no badge.
    struct Entry {
        Handle<ButtonComponent>* button;
        const char* name;
        const char* caption;
        Handle<SceneObject>* badge;
    };
    const Entry entries[] = {{&ctrl->btnFriendList, "BtnFriendList", "フレンド一覧", &ctrl->newFriendBadge},
                             {&ctrl->btnFriendRequest, "BtnFriendRequest", "申請・承認", &ctrl->friendRequestBadge},
                             {&ctrl->btnFriendSearch, "BtnFriendSearch", "フレンドを探す", nullptr}};
    for (size_t i = 0; i < 3; ++i) {
        // Centres step down by 130: y is 140, 10 and -120. With a height of 100 that leaves a gap
        // of 30 between buttons.
        ButtonComponent* b = Button(entries[i].name, root, entries[i].caption,
                                    {230, 140 - 130.0f * static_cast<float>(i)}, {460, 100}, Rgb(92, 77, 140));
        b->seId = DEFINE_APP::SE_ID::SELECT;
        *entries[i].button = b;
        // The badge is a child of the button, so it moves and hides with it. At {215, 38} on a 460
        // x 100 button it ends flush with the right edge (215 + 15 = 230) and rises 3 above the
        // top (38 + 15 = 53 against 50).
        if (entries[i].badge != nullptr) *entries[i].badge = Badge(b->object(), {215, 38});
    }
    return root;
}

SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root =
        Board("FriendDataView", parent, {0, 0}, {kRowWidth, kRowHeight}, Rgb(255, 255, 255, 235))->object();
    // Gives the row a preferred size that a layout group can read when it stacks the rows.
    auto* e = root->AddComponent<LayoutElement>();
    e->preferredWidth = kRowWidth;
    e->preferredHeight = kRowHeight;
    auto* row = root->AddComponent<FriendDataView>();
    root->AddComponent<LongTapContents>();
    row->imgDataView = HomeViews::Picture("ImgDataView", root, {-430, 0}, {100, 100}, Rgb(220, 214, 232));
    row->txtUserName = Label("TxtUserName", root, "", 26, kInk, {-180, 36}, {360, 40}, TextAnchor::MiddleLeft);
    row->txtLevel = Label("TxtLevel", root, "", 20, kMuted, {70, 36}, {120, 40}, TextAnchor::MiddleLeft);
    row->txtLogin = Label("TxtLogin", root, "", 18, kMuted, {200, 36}, {150, 40}, TextAnchor::MiddleLeft);
    row->txtCharaName = Label("TxtCharaName", root, "", 20, kInk, {-230, 0}, {260, 34}, TextAnchor::MiddleLeft);
    row->txtTrust = Label("TxtTrust", root, "", 18, kMuted, {-40, 0}, {110, 34}, TextAnchor::MiddleLeft);
    row->txtPower = Label("TxtPower", root, "", 20, Rgb(200, 110, 40), {110, 0}, {200, 34}, TextAnchor::MiddleLeft);
    row->txtComment = Label("TxtComment", root, "", 18, kMuted, {-90, -38}, {540, 34}, TextAnchor::MiddleLeft);
    // Action buttons start hidden, so a row shows none of them until its data has decided which
    // apply.
    auto button = [&](const char* name, const char* caption, Vector2 pos, Color color) {
        ButtonComponent* b = Button(name, root, caption, pos, {140, 52}, color);
        b->seId = DEFINE_APP::SE_ID::SELECT;
        b->object()->SetActive(false);
        return b;
    };
    // Left of the lower right button (拒否 on a received request).
    row->btnDetail = button("BtnDetail", "詳細", {270, -30}, Rgb(120, 110, 150));
    // The detail button is the exception to the hidden default: it does not depend on the relation
    // to the player.
    row->btnDetail.Get()->object()->SetActive(true);
    // Release, cancel, approve and apply all sit at {420, 30}, so at most one of them may be
    // active at a time. Reject is on the lower line at y -30 and can stand together with approve:
    // with a height of 52, the two are 8 apart.
    row->btnRelease = button("BtnRelease", "解除", {420, 30}, Rgb(150, 90, 100));
    row->btnApplyCancel = button("BtnApplyCancel", "取り消し", {420, 30}, Rgb(150, 90, 100));
    row->btnApprove = button("BtnApprove", "承認", {420, 30}, Rgb(80, 160, 120));
    row->btnReject = button("BtnReject", "拒否", {420, -30}, Rgb(150, 90, 100));
    row->btnApply = button("BtnApply", "申請", {420, 30}, Rgb(230, 120, 60));
    return root;
}

SceneObject* BuildList(SceneObject* parent) {
    SceneObject* root = Fill("FriendListPanel", parent);
    auto* ctrl = root->AddComponent<FriendListPanelController>();
    ctrl->panelId = DEFINE_APP::PANEL_ID::FRIEND_LIST;
    FillBoard("Backdrop", root, Rgb(70, 64, 104));

    SceneObject* bar = Rect("Bar", root, {0, 230}, {1000, 60});
    ctrl->friendCountTxt =
        Label("FriendCountTxt", bar, "", 24, Color::white(), {-380, 0}, {240, 56}, TextAnchor::MiddleLeft);
    // The tabs and BtnSearch below are both centred at x -60 and overlap. Both are active as
    // built, so the controller has to hide whichever does not belong to the current list. The tabs
    // are grouped under one object so that a single switch covers both.
    SceneObject* tabs = Rect("ApplyButtons", bar, {-60, 0}, {360, 56});
    ctrl->btnApply = Button("BtnApplyTab", tabs, "申請中", {-90, 0}, {170, 52}, Rgb(92, 77, 140));
    ctrl->btnApprove = Button("BtnApproveTab", tabs, "承認待ち", {90, 0}, {170, 52}, Rgb(92, 77, 140));
    ctrl->approveBadge = Badge(ctrl->btnApprove.Get()->object(), {78, 20});
    ctrl->applyButtons = tabs;
    ctrl->btnSearch = Button("BtnSearch", bar, "ID検索", {-60, 0}, {200, 52}, Rgb(230, 120, 60));
    // The button has no caption of its own. The changing text is a separate label kept in sortTxt,
    // so it can be rewritten without touching the button; the order button works the same way.
    ctrl->sortButtonComponent = Button("SortButton", bar, "", {260, 0}, {170, 52}, Rgb(240, 238, 245));
    ctrl->sortTxt = Label("SortTxt", ctrl->sortButtonComponent.Get()->object(), "", 22, kInk, {0, 0}, {166, 50});
    ctrl->orderButtonComponent = Button("OrderButton", bar, "", {420, 0}, {150, 52}, Rgb(240, 238, 245));
    ctrl->orderTxt = Label("OrderTxt", ctrl->orderButtonComponent.Get()->object(), "", 22, kInk, {0, 0}, {146, 50});

    // The returned object is the parent for the rows. The column is 1020 wide against a row's
    // 1000, and its top edge at y 190 (-60 + 250) stays 10 below the bar, which ends at 200.
    ctrl->listParent = MenuViewKit::ScrollColumn("ScrollView", root, {0, -60}, {1020, 500}, 10, nullptr);
    // Shares the list's centre, so it appears in the middle of the empty area. It starts hidden
    // and needs activating when there is something to say.
    ctrl->nonMessageTxt = Label("NonMessageTxt", root, "", 26, Color::white(), {0, -60}, {800, 60});
    ctrl->nonMessageTxt.Get()->object()->SetActive(false);
    return root;
}

SceneObject* BuildSearch(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("FriendIdSearchModal", parent);
    auto* ctrl = root->AddComponent<FriendIdSearchModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 720, 380, "ID検索", false);
    Label("Guide", w, "プレイヤーIDを入力してください", 24, kInk, {0, 70}, {640, 44});
    Image* field = Board("InputField", w, {0, 0}, {560, 64}, Color::white());
    // The input component sits on this image's object, so the image has to receive pointer hits
    // for a tap on the field to reach it.
    field->SetRaycastTarget(true);
    Text* text = Label("Text", field->object(), "", 26, kInk, {0, 0}, {540, 60}, TextAnchor::MiddleLeft);
    auto* input = field->object()->AddComponent<InputField>();
    // Links the input to the label that displays the typed text; the label is a child of the field
    // and is not found by name here.
    input->textComponent = text;
    ctrl->inputField = input;
    // Buttons are filed by type rather than in named fields, so whatever handles the modal's
    // buttons finds them through CANCEL and DONE.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {
        DrawnParts::Button("BtnCancel", w, -150, -120, 240, 60, Color(0.45f, 0.47f, 0.52f, 1))};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {
        DrawnParts::Button("BtnDone", w, 150, -120, 240, 60, Color(0.9f, 0.47f, 0.24f, 1))};
    return root;
}

SceneObject* BuildRequest(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("FriendRequestModal", parent);
    auto* ctrl = root->AddComponent<FriendRequestModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 760, 440, "フレンド申請", false);
    // An empty slot, filled later with the supporter's view. It spans y 10 to 130, and the message
    // below ends at 5, so content taller than 120 would run into the text.
    ctrl->trQuestSupportDataViewParent = Rect("QuestSupportDataViewParent", w, {0, 70}, {680, 120});
    ctrl->txtMessage = DrawnParts::Label("TxtMessage", w, 0, -40, 680, 90, 24, Color(0.2f, 0.16f, 0.27f, 1));
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {
        DrawnParts::Button("BtnCancel", w, -150, -160, 240, 60, Color(0.45f, 0.47f, 0.52f, 1))};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {
        DrawnParts::Button("BtnDone", w, 150, -160, 240, 60, Color(0.9f, 0.47f, 0.24f, 1))};
    return root;
}

}  // namespace

namespace FriendViews {

// Nothing is built here; only the builder functions are handed over. This must run before either
// panel or any of the templates is asked for. The template keys are the same kPrefabPath constants
// the row and modal option classes expose, so changing a path there keeps both sides matched.
void Register() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::FRIEND_TOP, BuildTop);
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::FRIEND_LIST, BuildList);
    StartupPages::RegisterTemplate(FriendDataView::kPrefabPath, BuildRow);
    StartupPages::RegisterTemplate(FriendIdSearchModalDisplayOption::kPrefabPath, BuildSearch);
    StartupPages::RegisterTemplate(FriendRequestModalDisplayOption::kPrefabPath, BuildRequest);
}

}  // namespace FriendViews
