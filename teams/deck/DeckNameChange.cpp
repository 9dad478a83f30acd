/*
 * Builds the team name modal in two halves: the option carries the title, the two buttons and the
 * name, and the controller ties an input field to that option. Make fills the option;
 * ViewActionPrep later puts its deckName into the field and listens for edits. RefreshDone copies
 * the field's text into the option after each change, so the done button can pass on inputName
 * without reaching for the controller or its widgets. BuildModal lays out the widgets and runs
 * through the template registered under the option's prefab path.
 */
#include "teams/deck/DeckNameChange.h"

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UtilMainText.h"

std::shared_ptr<DeckNameChangeModalDisplayOption> DeckNameChangeModalDisplayOption::Make(
    std::string deckName, std::function<void(const std::string&)> onCallBack) {
    // The constructor is protected, so std::make_shared cannot reach it; a static member can call
    // new directly.
    std::shared_ptr<DeckNameChangeModalDisplayOption> o(new DeckNameChangeModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->ModalDisplayOption::Setup(nullptr, nullptr);
    o->SetValue(ModalController::kTitleKey, std::string("チーム名変更"));
    // inputName starts as the present name, so it holds a value before the first edit. It must be
    // copied before the next line moves deckName away.
    o->inputName = deckName;
    o->deckName = std::move(deckName);
    o->onCallBack = std::move(onCallBack);
    // "決定" closes and hands the name over.
    (*o->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
        "決定", DEFINE_APP::SE_ID::DONE, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*o->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    for (auto& [type, button] : *o->action) button->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::DONE]->modalAct = [](const std::shared_ptr<ModalDisplayOption>& option) {
        // The option comes in as the argument. Capturing o instead would store a shared pointer to
        // the option inside its own action table and keep it alive.
        auto self = std::dynamic_pointer_cast<DeckNameChangeModalDisplayOption>(option);
        if (self && self->onCallBack) self->onCallBack(self->inputName);
    };
    return o;
}

void DeckNameChangeModalController::ViewActionPrep() {
    // The listeners are added once, however often preparation runs; a second round would fire each
    // of them twice per edit.
    if (!prepared_) {
        prepared_ = true;
        auto option = std::dynamic_pointer_cast<DeckNameChangeModalDisplayOption>(modalDispOpt());
        if (InputField* field = inputField.Get()) {
            // Setting the text without notifying fires no change event, so the button state relies
            // on the RefreshDone at the end of this method.
            field->SetTextWithoutNotify(option ? option->deckName : std::string());
            field->onValidateInput = [](const std::string& text, int index, char16_t added) {
                return UtilMain::ValidateInputField(text, index, added);
            };
            Handle<DeckNameChangeModalController> self(this);
            field->onValueChanged.AddListener([self](const std::string&) {
                if (auto* c = self.Get()) c->RefreshDone();
            });
            Handle<InputField> handle(field);
            field->onEndEdit.AddListener([handle, self](const std::string& text) {
                // The checked text is also written back without an event. RefreshDone has to
                // follow, or the option would keep the text from before the check.
                if (InputField* f = handle.Get()) f->SetTextWithoutNotify(UtilMain::OnEndEditCheck(text, kNameLimit));
                if (auto* c = self.Get()) c->RefreshDone();
            });
        }
    }
    ModalController::ViewActionPrep();
    RefreshDone();
}

// Keeps the option and the done button in step with the field. An empty text disables the button
// and a single character enables it; with no field the button is disabled and the option keeps the
// name it had.
void DeckNameChangeModalController::RefreshDone() {
    InputField* field = inputField.Get();
    if (auto option = std::dynamic_pointer_cast<DeckNameChangeModalDisplayOption>(modalDispOpt()); option && field)
        option->inputName = field->text();
    SetEnableButton(BTN_TYPE::DONE, field != nullptr && !field->text().empty());
}

const FieldTable& DeckNameChangeModalController::Fields() {
    using C = DeckNameChangeModalController;
    static const FieldTable table = FieldTableOf<C>("DeckNameChangeModalController")
                                        .Add("inputField", &C::inputField)
                                        .Add("doneButton", &C::doneButton);
    return table;
}

namespace {

using namespace CardViewKit;

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("DeckNameChangeModal", parent);
    ModalCanvas(root);
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<DeckNameChangeModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    // The curtain spans the modal's whole backdrop, so press scaling and greying are turned off to
    // keep it a still, even shade.
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 720, 400, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 150, 640, 60, "", 30, kInk);
    ctrl->txtTitle = title;
    Label("Note", w, 0, 90, 640, 36, "8文字まで入力できます", 20, Color{0.4f, 0.4f, 0.45f, 1});
    Image* box = Panel("InputBox", w, 0, 20, 520, 76, Color::white(), true);
    auto* field = box->object()->AddComponent<InputField>();
    Text* text = Label("Text", box->object(), 0, 0, 500, 70, "", 30, kInk);
    // With rich text off, a name that contains markup tags is shown letter by letter.
    text->SetSupportRichText(false);
    field->textComponent = text;
    field->placeholder =
        Label("Placeholder", box->object(), 0, 0, 500, 70, "チーム名", 30, Color{0.7f, 0.7f, 0.72f, 1});
    ctrl->inputField = field;
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -150, -120, 240, 60, "", Color{0.55f, 0.55f, 0.6f, 1});
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 150, -120, 240, 60, "", kAccent);
    ctrl->doneButton = done;
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    // RefreshDone enables and disables the button through this DONE key.
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

void DeckNameChangeModalController::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(DeckNameChangeModalDisplayOption::kPrefabPath))
        templates.Register(DeckNameChangeModalDisplayOption::kPrefabPath, BuildModal);
}
