#pragma once
// The request layer's dialogs and application steps as the running client
// has them: every dialog is a system modal on the scene's modal stack (the
// retry dialog with its countdown, the size question with its skip box, the
// rest on the common one- and two-button templates), and a reboot, an
// outside address or the maintenance page go to the root object.

#include <map>
#include <memory>
#include <string>

#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "net/access/AccessErrorModal.h"
#include "net/access/NetServices.h"

class ModalLabel;
class TemplateRegistry;

// The option of a dialog the request layer asks for: the key map and buttons
// of its description, shown on the system layer.
class AccessModalOption : public ModalDisplayOption {
public:
    static std::shared_ptr<AccessModalOption> Make(const AccessModalSpec& request);
    AccessModalSpec request;

    // The key map and buttons of a description (the buttons' actions hide
    // their dialog themselves, so none hides automatically).
    static void Fill(ModalDisplayOption& option, const AccessModalSpec& request);

protected:
    explicit AccessModalOption(std::string path) : ModalDisplayOption(std::move(path)) {}
    using ModalDisplayOption::Setup;
    friend class FileSizeModalOption;
};

// The retry dialog's view: the countdown's logic drawn on the template's
// parts. The DONE button is the retry button.
class AccessErrorRetryCancelModalView : public CommonModalController {
public:
    Handle<ModalLabel> txtCountDown;
    Handle<SceneObject> objRetryText;
    AccessErrorRetryCancelModalController logic;

    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Reflect();
    bool started_ = false;
};

class SceneAccessModals : public IAccessModals {
public:
    int32_t Show(const AccessModalSpec& request) override;
    void Hide(int32_t id) override;
    // The options still open, by id (for tests and the start-up check).
    const std::map<int32_t, std::shared_ptr<ModalDisplayOption>>& open() const { return open_; }

private:
    std::map<int32_t, std::shared_ptr<ModalDisplayOption>> open_;
    int32_t nextId_ = 1;
};

class RootAppControl : public IAccessAppControl {
public:
    void Reboot() override;
    void OpenURL(const std::string& url) override;
    void LoadMaintenancePage(const std::string& message) override;
    void MemoryGCCollect() override;
};

namespace AccessModalTemplates {
// The retry dialog's and the size question's templates.
void Register(TemplateRegistry& templates);
}  // namespace AccessModalTemplates
