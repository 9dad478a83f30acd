// The news modal, its row, its detail and the banner strip, drawn in code at
// the 1200 x 750 base.

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "net/image/GameImageView.h"
#include "shell/banner/BannerDataListView.h"
#include "shell/home/HomeViews.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/news/InfoModal.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace StartupViews;
using StartupViews::Button;
using StartupViews::Label;
using StartupViews::Rect;

// Rows and the detail page share this width, so both sit alike in their scroll columns. Both
// columns are 1040 wide, which leaves 20 free on each side when the content is centred.
constexpr float kListWidth = 1000;
constexpr float kRowHeight = 84;
const Color kInk = Rgb(50, 40, 70);
const Color kMuted = Rgb(110, 100, 130);

// The layout groups here size a child by its LayoutElement, not by the rect it was built with, so
// a part placed in a column needs both. The element is returned for callers that must change the
// size later.
LayoutElement* Sized(SceneObject* o, float width, float height) {
    auto* e = o->AddComponent<LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    return e;
}

// The button's own object is the root of the row, so the whole row is the click target and not
// just the arrow. The texts start empty and the tag white because the template is built without an
// entry; whatever depends on the entry is reached later through the handles stored here.
SceneObject* BuildRow(SceneObject* parent) {
    ButtonComponent* btn =
        Button("InfoCategoryDataView", parent, "", {0, 0}, {kListWidth, kRowHeight}, Rgb(255, 255, 255, 235));
    btn->seId = DEFINE_APP::SE_ID::SELECT;
    SceneObject* root = btn->object();
    Sized(root, kListWidth, kRowHeight);
    auto* row = root->AddComponent<InfoModalDataView>();
    row->btnSelect = btn;
    row->tagImg = Board("TagImg", root, {-420, 14}, {130, 36}, Color::white());
    row->tagTxt = Label("TagTxt", row->tagImg.Get()->object(), "", 18, Color::white(), {0, 0}, {126, 34});
    // Offsets count from the row's centre. The date spans -36 to -8 in height and the tag above it
    // -4 to 32, so the two share the left end without touching, inside the half height of 42.
    row->dayTxt = Label("DayTxt", root, "", 18, kMuted, {-420, -22}, {150, 28});
    row->titleTxt = Label("TitleTxt", root, "", 26, kInk, {90, 0}, {800, 70}, TextAnchor::MiddleLeft);
    Label("Arrow", root, "▶", 22, Rgb(240, 120, 150), {470, 0}, {40, 60});
    return root;
}

SceneObject* BuildDetail(SceneObject* parent) {
    SceneObject* root = Rect("InfoDetailDataView", parent, {0, 0}, {kListWidth, 10});
    auto* view = root->AddComponent<InfoModalDetailDataView>();
    // The column gives each child its preferred size and stretches none to fill the space. The
    // order in which the children are created below is their order on the page, so moving a block
    // in the code moves it on the screen.
    auto* column = root->AddComponent<VerticalLayoutGroup>();
    column->spacing = 12;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    Sized(root, kListWidth, -1);

    SceneObject* head = Rect("Head", root, {0, 0}, {kListWidth, 110});
    Sized(head, kListWidth, 110);
    head->AddComponent<Image>()->SetColor(Rgb(255, 255, 255, 235));
    ButtonComponent* back = Button("BtnDetailBack", head, "戻る", {-430, 24}, {120, 48}, Rgb(120, 110, 150));
    back->seId = DEFINE_APP::SE_ID::CANCEL;
    view->btnBack = back;
    view->tagImg = Board("TagImg", head, {-430, -30}, {120, 34}, Color::white());
    view->tagTxt = Label("TagTxt", view->tagImg.Get()->object(), "", 18, Color::white(), {0, 0}, {116, 32});
    view->titleTxt_1 = Label("TitleTxt_1", head, "", 28, kInk, {70, 22}, {820, 50}, TextAnchor::MiddleLeft);
    view->dayTxt = Label("DayTxt", head, "", 18, kMuted, {70, -28}, {820, 30}, TextAnchor::MiddleLeft);

    // Replaces the class default of 860 with the width of the picture blocks below. The two must
    // stay equal: with a larger limit a wide picture would stick out of its block.
    view->imageWidth = 900;
    // Pictures and texts alternate, the banner first.
    for (size_t i = 0; i < 5; ++i) {
        SceneObject* block = Rect("ImgObj", root, {0, 0}, {900, 180});
        // 180 is just the starting height. The element is kept in the view because the column
        // reads the height from it, so fitting a block to its picture has to go through this
        // handle.
        view->layoutElement[i] = Sized(block, 900, 180);
        view->imgObj[i] = block;
        GameImageView* image = HomeViews::Picture("GameImageView", block, {0, 0}, {900, 180}, Rgb(230, 225, 240));
        view->gameImageView[i] = image;
        // There are five pictures but four texts, so the last picture has no text after it.
        // Without the check, index 4 would write past the end of the two text arrays.
        if (i < 4) {
            Text* text = Label("DiscriptTxt", root, "", 22, kInk, {0, 0}, {900, 40}, TextAnchor::UpperLeft);
            // Just the width is fixed. The height is left to the text itself, so a long
            // description can take as many lines as it needs.
            text->object()->AddComponent<LayoutElement>()->preferredWidth = 900;
            // The object is kept beside its text so that an entry with fewer texts can switch the
            // whole block off, which also takes it and its spacing out of the column.
            view->discriptObj[i] = text->object();
            view->discriptTxt[i] = text;
        }
    }
    // The second title closes the page.
    view->titleTxt_2 = Label("TitleTxt_2", root, "", 20, kMuted, {0, 0}, {900, 40});
    Sized(view->titleTxt_2.Get()->object(), 900, 40);
    return root;
}

// The news's banner strip: one banner at a time between inside arrows.
SceneObject* BuildNormalBanner(SceneObject* parent) {
    // Fills its holder: a loaded view takes its parent's rect.
    SceneObject* root = Fill("NormalBanner", parent);
    auto* strip = root->AddComponent<BannerDataListView>();
    strip->parentBanner = Rect("Banners", root, {0, 0}, {300, 100});
    // The viewport is the banner holder's own rect, so the holder has to be assigned before this
    // line reads it.
    strip->rcMaskViewPort = strip->parentBanner.Get()->rect();
    strip->pageInterval = 5;
    for (int side = 0; side < 2; ++side) {
        SceneObject* arrow = Rect(side == 0 ? "AllowLeft" : "AllowRight", root, {0, 0}, {40, 60});
        RectLayout* r = arrow->rect();
        // Equal minimum and maximum anchors pin the arrow to one point: the middle of the left
        // edge for side 0, of the right edge for side 1. The arrows thus follow the holder's
        // width, whatever it is.
        r->SetAnchorMin({side == 0 ? 0.0f : 1.0f, 0.5f});
        r->SetAnchorMax({side == 0 ? 0.0f : 1.0f, 0.5f});
        Label("Mark", arrow, side == 0 ? "◀" : "▶", 28, Rgb(240, 120, 150), {0, 0}, {40, 60});
        (side == 0 ? strip->AllowLeft : strip->AllowRight) = arrow;
    }
    return root;
}

// The controller is added before the frame because ModalFrame takes it as an argument. The rest of
// the function fills the handles that the controller works with, and the parts hang under the
// window that ModalFrame returns.
SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("InfoModal", parent);
    auto* ctrl = root->AddComponent<InfoModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 1080, 690, "お知らせ", false);

    const char* tabs[] = {"お知らせ", "不具合"};
    // The index doubles as the INFO_TAB value, 0 for NORMAL and 1 for DEFECT, so captions, buttons
    // and faces must keep the order of the enum. The tabs stand at x = -380 and -150; at a width
    // of 210 that leaves a gap of 20.
    for (size_t i = 0; i < 2; ++i) {
        ButtonComponent* tab = Button(i == 0 ? "TabNormal" : "TabDefect", w, tabs[i],
                                      {-380 + 230.0f * static_cast<float>(i), 245}, {210, 56}, Rgb(92, 77, 140));
        tab->seId = DEFINE_APP::SE_ID::SELECT;
        ctrl->tabButtons[i] = tab;
        ctrl->tabFaces[i] = tab->object()->GetComponent<Image>();
    }

    SceneObject* list = Rect("InfoObj", w, {0, -25}, {1040, 440});
    ctrl->infoObj = list;
    // The two scroll slots do not stand for the two tabs: slot 0 is the list, which both tabs
    // share, and slot 1 is the detail.
    ctrl->infoParent =
        MenuViewKit::ScrollColumn("ScrollView", list, {0, 0}, {1040, 440}, 10, &ctrl->scrollRectComponent[0]);

    // The detail has the same place and size as the list and is created after it, so it lies on
    // top. Its board keeps the list from showing through.
    SceneObject* detail = Rect("DetailObj", w, {0, -25}, {1040, 440});
    FillBoard("Back", detail, Rgb(240, 238, 245));
    ctrl->detailObj = detail;
    ctrl->detailParent =
        MenuViewKit::ScrollColumn("ScrollView", detail, {0, 0}, {1040, 440}, 10, &ctrl->scrollRectComponent[1]);

    // Close alone, or close and the jump.
    SceneObject* one = Rect("ObjOneButton", w, {0, -295}, {1040, 70});
    ModalButton* closeOne = DrawnParts::Button("BtnCancel", one, 0, 0, 260, 64, Color(0.45f, 0.47f, 0.52f, 1));
    SceneObject* two = Rect("ObjTwoButton", w, {0, -295}, {1040, 70});
    ModalButton* closeTwo = DrawnParts::Button("BtnCancel", two, -170, 0, 260, 64, Color(0.45f, 0.47f, 0.52f, 1));
    // The button's own caption stays empty; the text comes from the separate label below, whose
    // handle lets the controller set it for each entry.
    ButtonComponent* jump = Button("BtnTransition", two, "", {170, 0}, {260, 64}, Rgb(230, 120, 60));
    jump->seId = DEFINE_APP::SE_ID::DONE;
    ctrl->btnTransition = jump;
    ctrl->txtTransition = Label("TxtTransition", jump->object(), "", 24, Color::white(), {0, 0}, {250, 60});
    ctrl->objOneButton = one;
    ctrl->objTwoButton = two;
    // Both close buttons are entered under CANCEL, so closing works the same way whichever footer
    // is shown. A button left out of this table would be drawn but not tied to that action.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {closeOne, closeTwo};
    return root;
}

}  // namespace

namespace InfoViews {

// Ties each path to its builder, so this has to run before one of these paths is asked for. The
// modal, row and detail paths come from the classes themselves, which keeps the key here and the
// one used for opening the same.
void Register() {
    StartupPages::RegisterTemplate(InfoModalDisplayOption::kPrefabPath, BuildModal);
    StartupPages::RegisterTemplate(InfoModalDataView::kPrefabPath, BuildRow);
    StartupPages::RegisterTemplate(InfoModalDetailDataView::kPrefabPath, BuildDetail);
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::PARTS::BANNER::NORMAL_BANNER), BuildNormalBanner);
}

}  // namespace InfoViews
