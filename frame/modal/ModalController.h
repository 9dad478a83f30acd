#pragma once
// The root component of every modal's view. When the modal appears it
// fills its title and message from the option's keys, starts its open
// animation ("ModalFlg" 1) and binds its template's buttons to the option's
// button options; when it is hidden it plays its close animation ("ModalFlg"
// 2) and then finishes its disappear step, which destroys it. Auto-hide
// buttons and the back key act only outside the animations.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/PrefabBehaviour.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/modal/ModalWidgets.h"

class ModalController : public PrefabBehaviour {
public:
    static constexpr const char* kTitleKey = "title";
    static constexpr const char* kMessageKey = "message";
    static constexpr const char* kFontSizeKey = "fontSize";
    static constexpr const char* kVoiceNameKey = "voice_name";
    static constexpr const char* kMessageColorKey = "message_color";
    static constexpr const char* kIgnoreBackKey = "is_ignore_android_callback";
    static constexpr const char* kBackRefusedToast = "戻るボタンを使用できません。";

    Handle<ModalAnimator> animatorModal;      // may be absent: no animation
    Handle<ModalLabel> txtTitle, txtMessage;  // may be absent
    std::map<BTN_TYPE, std::vector<Handle<ModalButton>>> BtnCompTable;
    bool waitApearOneFrame = true;
    std::function<void()> onBackCallback;
    bool isIgnoreOnBackCallback = false;

    std::shared_ptr<ModalDisplayOption> modalDispOpt() const { return GetOption<ModalDisplayOption>(); }
    void SetOnBackCallback(std::function<void()> cb) { onBackCallback = std::move(cb); }
    void SetIgnoreOnBackCallback(bool ignore) { isIgnoreOnBackCallback = ignore; }

    // True exactly when there is an animator and its layer-0 state is not
    // "ModalActive".
    bool isDoingAnimation() const;

    // The device back key (sent to the top modal by the modal manager).
    void OnBack();
    // Hides the modal through the modal manager, in any state.
    void HideModal();
    // The same, but only outside the animations; `cb` is dropped otherwise.
    void HideModal(std::function<void()> cb);
    // Press the DONE or CANCEL button of the option, when it has one.
    void CallDoneAction();
    void CallCancelAction();
    void SetEnableButton(BTN_TYPE btnType, bool isEnable);
    void AnimEventHideModal() {}

    virtual bool isCallTutorialAction() const { return false; }
    virtual void CallTutorialAction() {}
    virtual void OnOpened() {}
    // The close state was left: the flag back to 0, and one frame later the
    // disappear step ends.
    virtual void AnimExitCloseState();

    // The title as shown: the first character enlarged and red, then the rest.
    static std::string DecorateTitle(const std::string& title);
    // Every backslash-n pair of the text becomes a line break.
    static std::string ReplaceLineBreaks(const std::string& text);

    void Initialize() override;
    void ViewActionWillAppear() override;
    void ViewActionWillDisappear() override;

protected:
    void OnCreated() override;

private:
    void PressButton(BTN_TYPE type);
    void OpenAnimation();
    void FinishClose();
};

// The common message modal: hides the decoration of the title when the
// title is empty.
class CommonModalController : public ModalController {
public:
    Handle<SceneObject> imgTitle;
    void CallFromButtonComponent() { ModalController::HideModal(); }
    void ViewActionWillAppear() override;
};
