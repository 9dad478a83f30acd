// The profile and home team panels and the profile change modal, drawn in
// code at the 1200 x 750 base.

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/modal/DrawnParts.h"
#include "net/image/GameImageView.h"
#include "shell/home/HomeViews.h"
#include "shell/profile/ProfilePanels.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

namespace SV = StartupViews;
using SV::Rgb;
using REF = HomeUserProfileParamDataView::REF_PARAM_TYPE;

using HomeViews::Picture;

// Both panels call this before adding anything else, so the picture and its veil lie behind the
// rest. The veil's alpha of 150 out of 255 lets about two fifths of the picture through.
void Backdrop(SceneObject* root) {
    SV::Art("Backdrop", root, "home_bg.png", {0, 0}, {SV::kWidth, SV::kHeight}, Rgb(90, 140, 170));
    SV::FillBoard("Veil", root, Rgb(20, 22, 40, 150));
}

// Positions are centres relative to the parent. Within the row's -350 to 350, the caption spans
// -340 to -180, the text -180 to 240 and the button 255 to 345, so widening one part means moving
// its neighbour.
HomeUserProfileParamDataView* Row(SceneObject* parent, const char* name, const char* caption, REF ref, float y) {
    SceneObject* row = SV::Rect(name, parent, {-170, y}, {700, 72});
    auto* view = row->AddComponent<HomeUserProfileParamDataView>();
    view->refType = ref;
    SV::Board("Back", row, {0, 0}, {700, 72}, Rgb(255, 255, 255, 230));
    SV::Label("Caption", row, caption, 22, Rgb(240, 120, 140), {-260, 0}, {160, 60}, TextAnchor::MiddleLeft);
    view->txtDetail = SV::Label("TxtDetail", row, "", 26, Rgb(40, 40, 60), {30, 0}, {420, 60}, TextAnchor::MiddleLeft);
    // The button has no text of its own, because the two labels added to it below serve as its
    // caption.
    ButtonComponent* edit = SV::Button("BtnEdit", row, "", {300, 0}, {90, 52}, Rgb(80, 110, 190));
    view->objEditIconRename =
        SV::Label("Rename", edit->object(), "変更", 22, Color::white(), {0, 0}, {90, 52})->object();
    view->objEditIconCopy = SV::Label("Copy", edit->object(), "コピー", 22, Color::white(), {0, 0}, {90, 52})->object();
    view->btnEdit = edit;
    // Starts hidden, so a row such as the login days shows no button unless other code activates
    // it.
    edit->object()->SetActive(false);
    return view;
}

SceneObject* BuildProfile(SceneObject* parent) {
    SceneObject* root = SV::Fill("HomeUserProfilePanel", parent);
    auto* ctrl = root->AddComponent<HomeUserProfilePanelController>();
    Backdrop(root);
    SV::Label("Heading", root, "<color=red>プ</color>ロフィール", 34, Color::white(), {-170, 230}, {700, 56});
    // The rows step down by 84 with a height of 72, which leaves 12 between them. They end at x =
    // 180, and the card frame begins at 270.
    ctrl->dataViewUserName = Row(root, "RowName", "名前", REF::NAME, 150);
    ctrl->dataViewUserId = Row(root, "RowId", "ID", REF::ID, 66);
    ctrl->dataViewLogins = Row(root, "RowLogins", "ログイン", REF::LOGINS, -18);
    ctrl->dataViewUserComment = Row(root, "RowComment", "コメント", REF::COMMENT, -102);
    SceneObject* card = SV::Rect("Card", root, {400, 40}, {260, 360});
    SV::Board("Frame", card, {0, 0}, {260, 360}, Rgb(255, 255, 255, 200));
    SV::Label("Caption", card, "ホームデッキ 1", 20, Rgb(40, 40, 60), {0, 160}, {240, 32});
    // The card object already holds the frame and the caption, so code that clears all its
    // children would remove those too.
    ctrl->cardParent = card;
    ctrl->btnExpansion = SV::Button("BtnExpansion", root, "拡大", {400, -170}, {160, 56}, Rgb(80, 110, 190));
    ctrl->btnDeck = SV::Button("BtnDeck", root, "ホームデッキ", {-170, -200}, {260, 64}, Rgb(210, 80, 100));
    return root;
}

SceneObject* BuildTeam(SceneObject* parent) {
    SceneObject* root = SV::Fill("HomeUserFavoriteDeckPanel", parent);
    auto* ctrl = root->AddComponent<HomeUserFavoriteDeckPanel>();
    Backdrop(root);
    SV::Label("Heading", root, "<color=red>ホ</color>ームデッキ", 34, Color::white(), {0, 240}, {700, 56});
    // The loop order is the slot order: view i is pushed at index i and labelled i + 1. Adding or
    // reordering slots here changes which number a view stands for.
    for (int i = 0; i < 5; ++i) {
        // Gives -440, -220, 0, 220 and 440. With a width of 200 the slots are 20 apart, and the
        // outer edges at -540 and 540 stay inside the 1200 base.
        const float x = -440 + 220.0f * i;
        SceneObject* slot = SV::Rect("Slot", root, {x, 20}, {200, 380});
        auto* view = slot->AddComponent<HomeFavoriteDeckSlotDataView>();
        SV::Board("Back", slot, {0, 0}, {200, 380}, Rgb(255, 255, 255, 225));
        SV::Label("No", slot, std::to_string(i + 1), 24, Rgb(240, 120, 140), {0, 165}, {190, 36});
        // From top to bottom the slot holds its number (183 to 147), this text (143 to 113), the
        // card button (105 to -25) and the background button (-45 to -175), within 190 to -190.
        view->txtCard = SV::Label("TxtCard", slot, "", 18, Rgb(40, 40, 60), {0, 128}, {190, 30});
        ButtonComponent* card = SV::Button("BtnCardSelect", slot, "", {0, 40}, {180, 130}, Rgb(200, 200, 215));
        SV::Label("Hint", card->object(), "カード", 20, Rgb(90, 90, 110), {0, 0}, {180, 30});
        // The tint has alpha 0, so the empty picture does not cover the hint beneath it.
        view->charaImageView = Picture("CharaImage", card->object(), {0, 0}, {180, 60}, Rgb(255, 255, 255, 0));
        view->btnCardSelect = card;
        ButtonComponent* bg = SV::Button("BtnBgImageSelect", slot, "", {0, -110}, {180, 130}, Rgb(200, 200, 215));
        SV::Label("Hint", bg->object(), "背景", 20, Rgb(90, 90, 110), {0, 0}, {180, 30});
        // Slightly smaller than its 180 x 130 button, so a rim of 2 at the sides and 10 above and
        // below stays visible around the picture.
        view->bgImageView = Picture("BgImage", bg->object(), {0, 0}, {176, 110}, Rgb(255, 255, 255, 0));
        view->btnBgImageSelect = bg;
        ctrl->favoriteDeckSlotDataView.push_back(view);
    }
    ButtonComponent* confirm = SV::Button("BtnConfirm", root, "保存する", {0, -230}, {280, 64}, Rgb(210, 80, 100));
    ctrl->btnConfirm = confirm;
    // Relies on the button having its Image on the same object; moving that Image to a child would
    // leave this handle without a target.
    ctrl->image = confirm->object()->GetComponent<Image>();
    return root;
}

SceneObject* BuildChangeModal(SceneObject* parent) {
    SceneObject* root = SV::Fill("UserProfileChangeModal", parent);
    // Gives the modal a canvas of its own, with the same order value as the birthday modal.
    SV::MakeCanvas(root, StartupPages::kModalOrder);
    auto* ctrl = root->AddComponent<UserProfileChangeModalController>();
    // As a raycast target the backdrop takes the taps beside the window, which would otherwise
    // reach the page underneath.
    SV::FillBoard("Backdrop", root, Rgb(0, 0, 0, 150))->SetRaycastTarget(true);
    SceneObject* window = SV::Board("Window", root, {0, 0}, {760, 380}, Rgb(250, 248, 240))->object();
    ctrl->txtTitle = SV::Label("TxtTitle", window, "", 30, Rgb(40, 40, 60), {0, 140}, {700, 56});
    // Builds the name group, then the comment group, at the same position. Neither is hidden here,
    // so the controller has to pick the one to show.
    for (bool isName : {true, false}) {
        SceneObject* group = SV::Rect(isName ? "NameChange" : "CommentChange", window, {0, 20}, {680, 150});
        // The name gets a single line, 64 high and centred vertically; the comment gets 130 and
        // starts at the top, which leaves room for several lines.
        Image* field = SV::Board("Field", group, {0, 0}, {640, isName ? 64.0f : 130.0f}, Color::white());
        field->SetRaycastTarget(true);
        Text* text = SV::Label("Text", field->object(), "", 26, Rgb(40, 40, 60), {0, 0}, {620, isName ? 60.0f : 124.0f},
                               isName ? TextAnchor::MiddleLeft : TextAnchor::UpperLeft);
        auto* input = field->object()->AddComponent<InputField>();
        // The input field shows what is typed through this label, so the two must be linked before
        // the field is used.
        input->textComponent = text;
        (isName ? ctrl->objNameChange : ctrl->objCommentChange) = group;
        (isName ? ctrl->inputFieldNameChange : ctrl->inputFieldCommentChange) = input;
    }
    ctrl->btnClose = SV::Button("BtnClose", window, "閉じる", {-150, -140}, {240, 60}, Rgb(120, 120, 130));
    ctrl->btnDone = SV::Button("BtnDone", window, "決定", {150, -140}, {240, 60}, Rgb(210, 80, 100));
    return root;
}

SceneObject* BuildBirthDayModal(SceneObject* parent) {
    SceneObject* root = SV::Fill("ProfileBirthDayInputModal", parent);
    SV::MakeCanvas(root, StartupPages::kModalOrder);
    auto* ctrl = root->AddComponent<ProfileBirthDayInputModalController>();
    SV::FillBoard("Backdrop", root, Rgb(0, 0, 0, 150))->SetRaycastTarget(true);
    SceneObject* window = SV::Board("Window", root, {0, 0}, {760, 380}, Rgb(250, 248, 240))->object();
    SV::Label("TxtTitle", window, "誕生日入力", 30, Rgb(40, 40, 60), {0, 140}, {700, 56});
    // Month, then day, each a two-digit field with its unit after it.
    for (bool isMonth : {true, false}) {
        // The unit follows its field at x + 110. The month field spans -225 to -75 with its unit
        // from -70 to -10; the day field spans 35 to 185 with its unit from 190 to 250.
        const float x = isMonth ? -150.0f : 110.0f;
        Image* field = SV::Board(isMonth ? "InputMonth" : "InputDay", window, {x, 20}, {150, 72}, Color::white());
        field->SetRaycastTarget(true);
        Text* text = SV::Label("Text", field->object(), "", 34, Rgb(40, 40, 60), {0, 0}, {130, 66});
        auto* input = field->object()->AddComponent<InputField>();
        input->textComponent = text;
        // Two characters are enough for 12 and 31. The date check itself accepts texts of up to
        // four digits, so this is the tighter limit.
        input->characterLimit = 2;
        (isMonth ? ctrl->inputFieldMonth : ctrl->inputFieldDay) = input;
        SV::Label(isMonth ? "UnitMonth" : "UnitDay", window, isMonth ? "月" : "日", 30, Rgb(40, 40, 60), {x + 110, 20},
                  {60, 60});
    }
    // This controller declares no button handles, so the button goes into the table under DONE,
    // replacing any list already there. DrawnParts takes colours as fractions: 0.82, 0.31 and 0.39
    // are about 210, 80 and 100 of 255, the red used for the other main buttons.
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {
        DrawnParts::Button("BtnDone", window, 0, -130, 280, 64, Color{0.82f, 0.31f, 0.39f, 1})};
    return root;
}

}  // namespace

// Panels are registered by id and modals by prefab path. The builders are passed as functions and
// not called here, so this has to run before one of these pages is requested.
void RegisterProfileTemplates() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::HOME_USER_PROFILE, BuildProfile);
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::HOME_USER_FAVORITE_DECK, BuildTeam);
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::MODAL::HOME::USER_PROFILE_CHANGE_MODAL),
                                   BuildChangeModal);
    StartupPages::RegisterTemplate(ProfileBirthDayInputModalDisplayOption::kPrefabPath, BuildBirthDayModal);
}
