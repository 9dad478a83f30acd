/*
 * Builds the tutorial's nickname panel and carries the typed name from the input field to the
 * server. Text is filtered while it is typed and cut into shape when editing ends; the decision
 * button then reads the field, asks for confirmation and passes the name to EditSend. The tutorial
 * moves on only from the callback of that request. Callbacks that touch the panel or its parts
 * hold a Handle and test it first, because they can run after the object has gone.
 */
#include "shell/startup/NameEditPage.h"

#include "data/tree/AppValue.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextControls.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UtilMainText.h"

namespace NameEditTexts {
std::string ConfirmMessage(const std::string& name) { return name + "\nでよろしいですか？"; }
}  // namespace NameEditTexts

namespace {

// countModal says whether an open dialog counts as busy. Without an app manager nothing is busy.
bool SceneBusy(bool countModal) {
    AppMonoManager* app = AppMgrs::app();
    return app != nullptr && app->IsProcess(countModal, true, true);
}

}  // namespace

// Both ViewActionPrep and ViewActionInstantiate call this, so it works whichever comes first. The
// flag keeps a second call from adding another end-of-edit listener and from clearing a name
// already typed.
void NameEditTopPanelController::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (ButtonComponent* b = btnDecision.Get()) b->BtnInit([this] { OnClickDecision(); });
    InputField* field = inputNickNameField.Get();
    if (field == nullptr) return;
    field->SetTextWithoutNotify("");
    // Runs for each added character; the length limit is applied separately, when editing ends.
    field->onValidateInput = [](const std::string& text, int index, char16_t added) {
        return UtilMain::ValidateInputField(text, index, added);
    };
    Handle<InputField> handle(field);
    field->onEndEdit.AddListener([handle](const std::string& text) {
        // Writes the checked text back without notifying, so the correction does not itself count
        // as a change of the field.
        if (InputField* f = handle.Get()) f->SetTextWithoutNotify(UtilMain::OnEndEditCheck(text, NAME_LIMIT_COUNT));
    });
}

void NameEditTopPanelController::ViewActionPrep() {
    SetUp();
    if (GameImageView* bg = background.Get()) {
        // The stand-in artwork shows until the picture is there.
        Handle<GameImageView> view(bg);
        bg->LoadImageName(kBackground, [view](bool ok) {
            if (GameImageView* v = view.Get(); ok && v != nullptr)
                if (RawImage* raw = v->targetTexture.Get()) raw->SetColor(Color::white());
        });
    }
    PanelController::ViewActionPrep();
}

void NameEditTopPanelController::ViewActionInstantiate() {
    SetUp();
    PanelController::ViewActionInstantiate();
}

// A press is ignored while the scene is busy, an open dialog included, so a second press cannot
// stack another confirmation. An empty name, or a field that is gone, ends in a notice and sends
// nothing.
void NameEditTopPanelController::OnClickDecision() {
    if (SceneBusy(true)) return;
    ModalMonoManager* modal = AppMgrs::modal();
    if (modal == nullptr) return;
    InputField* field = inputNickNameField.Get();
    const std::string name = field ? field->text() : std::string();
    if (name.empty()) {
        modal->ShowOneBtnModal("確認", NameEditTexts::kEmpty, std::function<void()>{});
        return;
    }
    Handle<NameEditTopPanelController> self(this);
    auto done = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE,
        [self, name](const std::shared_ptr<ModalDisplayOption>&) {
            // The dialog itself is open: it does not count as busy here.
            if (SceneBusy(false)) return;
            if (NameEditTopPanelController* c = self.Get()) c->EditSend(name);
        },
        true);
    // The empty action means that cancelling sends nothing and leaves the typed name in the field.
    auto cancel =
        std::make_shared<ModalBtnOption>("キャンセル", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction{}, true);
    modal->ShowTwoBtnModal("確認", NameEditTexts::ConfirmMessage(name), done, cancel);
}

void NameEditTopPanelController::EditSend(const std::string& nickname) {
    AppValue params = AppValue::NewMap();
    params.map()->set("nickname", nickname);
    isPushed = true;
    // The callback captures nothing from the panel, so the next page is reached even if the panel
    // has gone by then.
    AppMgrs::tutorial().ApiTutorialBlank([] { AppMgrs::tutorial().NextPage(); }, params);
}

void NameEditTopPanelController::OnBack() {
    if (AppMgrs::tutorial().isTutorial()) PanelController::OnBack();
}

namespace {

using namespace StartupViews;

SceneObject* BuildNameEditPanel(SceneObject* parent) {
    SceneObject* root = Fill("NameEditTopPanel", parent);
    auto* ctrl = root->AddComponent<NameEditTopPanelController>();
    SceneObject* bg = Art("Background", root, "home_bg.png", {0, 0}, {kWidth, kHeight}, Rgb(60, 110, 90))->object();
    SceneObject* picture = Fill("Picture", bg);
    auto* view = picture->AddComponent<GameImageView>();
    auto* raw = picture->AddComponent<RawImage>();
    raw->SetRaycastTarget(false);
    // Alpha 0 keeps the empty picture invisible over the artwork; ViewActionPrep sets it to opaque
    // white only after a successful load, so a failed one leaves the artwork showing.
    raw->SetColor(Color(1, 1, 1, 0));
    view->targetTexture = Handle<RawImage>(raw);
    ctrl->background = view;
    Board("Window", root, {0, 20}, {760, 360}, Rgb(250, 248, 240, 240));
    Label("Title", root, "名前を入力してください", 32, Rgb(40, 40, 60), {0, 150}, {700, 60});
    Label("Note", root, "10文字まで入力できます", 22, Rgb(100, 100, 110), {0, 100}, {700, 40});
    SceneObject* box = Board("InputBox", root, {0, 20}, {560, 80}, Color::white())->object();
    box->GetComponent<Image>()->SetRaycastTarget(true);
    auto* field = box->AddComponent<InputField>();
    Text* text = Label("Text", box, "", 32, Rgb(40, 40, 60), {0, 0}, {520, 70});
    // Typed markup must appear as plain characters, not change the look of the name.
    text->SetSupportRichText(false);
    field->textComponent = text;
    field->placeholder = Label("Placeholder", box, "ニックネーム", 32, Rgb(170, 170, 180), {0, 0}, {520, 70});
    ctrl->inputNickNameField = field;
    ctrl->btnDecision = StartupViews::Button("BtnDecision", root, "決定", {0, -100}, {280, 70}, Rgb(210, 80, 100));
    return root;
}

}  // namespace

void RegisterNameEditTemplates() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::NAME_EDIT_TOP, BuildNameEditPanel);
}
