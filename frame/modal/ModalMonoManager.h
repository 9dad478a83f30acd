#pragma once
// The open modals of a scene: a stack in the order they were shown (the last
// is the top modal, whatever its layer), three layers with their parents,
// the backdrops, the show routine, the hides, the back key and the common
// one- and two-button message dialogs.
//
// Callers show a modal through SceneMonoManager::ShowModal, which runs the
// show routine here while holding the scene root's busy counter.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/ContentsBehaviour.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ModalMonoManager : public ContentsBehaviour {
public:
    static constexpr const char* kOneBtnModal = "Prefabs/Modal/Common/OneBtnModal";
    static constexpr const char* kTwoBtnModal = "Prefabs/Modal/Common/TwoBtnModal";

    Handle<SceneObject> trModal, trMenuModal, trSysModal;
    Handle<SceneObject> wrapNormalModal, wrapSystemModal;

    std::list<Handle<ModalController>>& currentModalCtrl() { return currentModalCtrl_; }
    const std::list<Handle<ModalController>>& currentModalCtrl() const { return currentModalCtrl_; }
    ModalController* topModal() const;

    // The show routine (see the .cpp); start it on a host that waits for it.
    Routine ShowModal(std::shared_ptr<ModalDisplayOption> modalDispOpt);
    void HideModal(ModalController* modalCtrl, std::function<void()> cb = {});
    void HideModalAll(std::function<void()> cb = {});
    bool BackModal();
    void CheckModalWrap();
    void CurrentModalDispForeground(ModalController*) {}

    using ModalType = ModalDisplayOption::MODAL_TYPE;
    void ShowOneBtnModal(const std::string& title, const std::string& message, std::function<void()> callback,
                         ModalType modalType = ModalType::NORMAL, bool isEnableCurtainCancel = true);
    void ShowOneBtnModal(const std::string& title, const std::string& message,
                         std::shared_ptr<ModalBtnOption> btnOption, ModalType modalType = ModalType::NORMAL,
                         bool isEnableCurtainCancel = true);
    void ShowTwoBtnModal(const std::string& title, const std::string& message, std::function<void()> doneCallback,
                         std::function<void()> cancelCallback, ModalType modalType = ModalType::NORMAL,
                         bool isEnableCurtainCancel = true);
    void ShowTwoBtnModal(const std::string& title, const std::string& message,
                         std::shared_ptr<ModalBtnOption> doneBtnOption, std::shared_ptr<ModalBtnOption> cancelBtnOption,
                         ModalType modalType = ModalType::NORMAL, bool isEnableCurtainCancel = true);

    // The option the shortcuts build, before it is shown (for callers that
    // show it their own way).
    static std::shared_ptr<ModalDisplayOption> BuildMessageOption(const std::string& prefab, const std::string& title,
                                                                  const std::string& message, ModalType modalType,
                                                                  std::shared_ptr<ModalBtnOption> cancel,
                                                                  std::shared_ptr<ModalBtnOption> done,
                                                                  std::shared_ptr<ModalBtnOption> curtain);

private:
    void Remove(ModalController* ctrl);
    bool Contains(ModalController* ctrl) const;
    std::list<Handle<ModalController>> currentModalCtrl_;
};

// Queued modal options shown one after another.
class ModalHandler {
public:
    ModalHandler(std::function<void()> callback, bool isSystemModal) : callback(std::move(callback)) {
        (void)isSystemModal;
    }
    std::function<void()> callback;
    std::vector<std::shared_ptr<ModalDisplayOption>> modalOptionList;

    void NextModal();
};
