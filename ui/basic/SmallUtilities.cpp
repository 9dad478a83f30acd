#include "ui/basic/SmallUtilities.h"

#include "base/AppDebug.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/core/FrameServices.h"

namespace {
std::function<void(const std::string&)>& ToastSlot() {
    static std::function<void(const std::string&)> f;
    return f;
}
std::function<void(const std::string&)>& ClipboardSlot() {
    static std::function<void(const std::string&)> f;
    return f;
}
}  // namespace

void AndroidToast::CreateToast(const std::string& text) {
    if (ToastSlot()) {
        ToastSlot()(text);
        return;
    }
    AppDebug::Log("toast stand-in (no device toast on this platform): " + text);
}

IAppToast& AndroidToast::frameToast() {
    struct Toast final : IAppToast {
        void ShowToast(const std::string& text) override { CreateToast(text); }
    };
    static Toast toast;
    return toast;
}

void AndroidToast::SetPlatformToast(std::function<void(const std::string&)> toast) { ToastSlot() = std::move(toast); }

void CopyToClipboard::SetCopyToClipboard(const std::string& copyText) {
    if (ClipboardSlot()) {
        ClipboardSlot()(copyText);
        return;
    }
    AppDebug::Log(std::string("clipboard stand-in (no device clipboard on this platform): text dropped"));
}

void CopyToClipboard::SetPlatformClipboard(std::function<void(const std::string&)> copy) {
    ClipboardSlot() = std::move(copy);
}

void CommonLoaderComponent::OnFixedStep() {
    Transform* t = trLoading.Get();
    if (!t || !object() || !object()->activeInHierarchy()) return;
    Vector3 e = t->localEulerAngles();
    e.z += ROTATE_VALUE;
    t->SetLocalEulerAngles(e);
}

void AwakeActivation::OnCreated() {
    ContentsBehaviour::OnCreated();
    for (auto& h : activateObject)
        if (SceneObject* o = h.Get()) o->SetActive(true);
}

const FieldTable& CommonLoaderComponent::Fields() {
    static const FieldTable table = FieldTableOf<CommonLoaderComponent>("CommonLoaderComponent")
                                        .Add("trLoading", &CommonLoaderComponent::trLoading);
    return table;
}

const FieldTable& AwakeActivation::Fields() {
    static const FieldTable table =
        FieldTableOf<AwakeActivation>("AwakeActivation").Add("activateObject", &AwakeActivation::activateObject);
    return table;
}
