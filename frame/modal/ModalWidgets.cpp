/*
 * Runs a modal's controls on their own state, which labels and buttons copy to a drawn Text or
 * Button if there is one. A tap passes through the button's bound option. The animator steps
 * through idle, open, active and close in its updates, reading the flag that SetInteger stored and
 * telling the ModalController when an opening or closing has run its time.
 */
#include "frame/modal/ModalWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

void ModalLabel::SetText(const std::string& text) {
    text_ = text;
    if (Text* drawn = object()->GetComponent<Text>()) drawn->SetText(text);
}

void ModalButton::BtnInit(std::shared_ptr<BtnOption> option) {
    option_ = std::move(option);
    // An option without a name leaves the caption the template (or an
    // earlier option) gave the button.
    const bool renamed = option_ && !option_->name.empty();
    if (renamed) label_ = option_->name;
    if (Button* drawn = object()->GetComponent<Button>()) {
        // Dropping the old listeners keeps a rebound button at one Tap per click. The handle lets
        // a click that comes after this component is gone do nothing.
        drawn->onClick.RemoveAllListeners();
        Handle<ModalButton> self(this);
        drawn->onClick.AddListener([self] {
            if (ModalButton* b = self.Get()) b->Tap();
        });
    }
    // A button may open hidden (a footer layout shown later) and still wears its caption.
    if (Text* caption = object()->GetComponentInChildren<Text>(true); caption != nullptr && renamed)
        caption->SetText(label_);
}

void ModalButton::SetEnable(bool isEnable) {
    enable_ = isEnable;
    if (Button* drawn = object()->GetComponent<Button>()) drawn->SetInteractable(isEnable);
}

void ModalButton::Tap() {
    if (!enable_ || !option_) return;
    // Keep the option alive through its own action (it may rebind this button).
    std::shared_ptr<BtnOption> option = option_;
    option->Done();
    if (option->seId != DEFINE_APP::SE_ID::NONE) FrameServices::Get().audio->PlaySe(option->seId);
}

const FieldTable& ModalAnimator::Fields() {
    static const FieldTable table = FieldTableOf<ModalAnimator>("ModalAnimator")
                                        .Add("openSeconds", &ModalAnimator::openSeconds)
                                        .Add("closeSeconds", &ModalAnimator::closeSeconds);
    return table;
}

void ModalAnimator::SetInteger(const std::string& name, int32_t value) { ints_[name] = value; }

int32_t ModalAnimator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

std::string ModalAnimator::currentStateName(int32_t /*layer*/) const { return state_; }

void ModalAnimator::Enter(const char* state) {
    state_ = state;
    entered_ = Engine::currentTime().time();
}

void ModalAnimator::OnUpdate() {
    const double now = Engine::currentTime().time();
    const int32_t flag = GetInteger("ModalFlg");
    if (state_ == kStateIdle || state_ == kStateActive) {
        if (flag == 1 && state_ == kStateIdle) Enter(kStateOpen);
        else if (flag == 2) Enter(kStateClose);
        return;
    }
    if (state_ == kStateOpen) {
        // Tested before the time, so a close asked for during the opening wins and OnOpened is not
        // called for that opening.
        if (flag == 2) {
            Enter(kStateClose);
        } else if (now - entered_ >= openSeconds) {
            Enter(kStateActive);
            // Leaving the open state.
            if (auto* ctrl = object()->GetComponent<ModalController>()) ctrl->OnOpened();
        }
        return;
    }
    if (state_ == kStateClose && now - entered_ >= closeSeconds) {
        // The state changes before the call, so the controller already finds idle in
        // currentStateName.
        Enter(kStateIdle);
        // Leaving the close state.
        if (auto* ctrl = object()->GetComponent<ModalController>()) ctrl->AnimExitCloseState();
    }
}
