/*
 * Short messages and copied text go out through replaceable platform functions, and a few scene
 * objects are turned or shown. Each platform function sits in a static slot: when it is set it
 * gets the text, and when it is empty the fallback runs. For toasts the fallback is DrawnToast,
 * which builds its own canvas, is remembered in one shared handle, and counts down and destroys
 * itself in OnUpdate.
 */
#include "ui/basic/SmallUtilities.h"

#include <algorithm>

#include "base/AppDebug.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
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
    AppDebug::Log("toast (drawn; no device toast on this platform): " + text);
    DrawnToast::Show(text);
}

namespace {
Handle<DrawnToast>& CurrentToast() {
    static Handle<DrawnToast> h;
    return h;
}
}  // namespace

DrawnToast* DrawnToast::Current() { return CurrentToast().Get(); }

void DrawnToast::Show(const std::string& text) {
    if (Engine::current() == nullptr) return;  // nothing runs frames: the log line is all
    // A new message replaces the current one; messages do not queue.
    if (DrawnToast* old = Current()) old->object()->Destroy();
    SceneObject* root = SceneObject::CreateRect(kObjectName, nullptr);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(32000);  // over every layer, as the device's own toast
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1200, 750};
    scaler->matchWidthOrHeight = 1;
    // Together with the raycast targets switched off below, this lets touches reach the screen
    // under the toast.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    SceneObject* plate = SceneObject::CreateRect("Plate", root);
    plate->rect()->SetAnchorMin({0.5f, 0});
    plate->rect()->SetAnchorMax({0.5f, 0});
    plate->rect()->SetAnchoredPosition({0, 110});
    auto* image = plate->AddComponent<Image>();
    image->SetColor({0.12f, 0.12f, 0.14f, 0.88f});
    image->SetRaycastTarget(false);
    SceneObject* label = SceneObject::CreateRect("Text", plate);
    auto* t = label->AddComponent<Text>();
    t->SetFontSize(24);
    t->SetColor(Color::white());
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    t->SetText(text);
    // Measured after the font size and text are set, because the width depends on both. A text 300
    // wide gives a plate of 364 and a label of 332; a text 2000 wide is held to 1000 and 968.
    const float width = std::min(1000.0f, t->preferredWidth() + 64);
    plate->rect()->SetSizeDelta({width, 56});
    label->rect()->SetSizeDelta({width - 32, 56});
    auto* toast = root->AddComponent<DrawnToast>();
    toast->text = text;
    // A handle rather than a pointer, so Current() gives null once the toast has been destroyed.
    CurrentToast() = Handle<DrawnToast>(toast);
}

void DrawnToast::OnUpdate() {
    // Unscaled time keeps the toast running out while the game time is slowed or stopped.
    shown_ += Engine::currentTime().unscaledDeltaTime();
    if (shown_ >= kShowSeconds) {
        object()->Destroy();
        return;
    }
    // Fully visible until 1.7 seconds, then fading: at 1.85 seconds 0.15 is left, so the alpha is
    // 0.5.
    const float left = kShowSeconds - shown_;
    if (auto* group = object()->GetComponent<CanvasGroup>())
        group->SetAlpha(left < kFadeSeconds ? left / kFadeSeconds : 1);
}

const FieldTable& DrawnToast::Fields() {
    static const FieldTable table = FieldTableOf<DrawnToast>("DrawnToast").Add("text", &DrawnToast::text);
    return table;
}

// The one static object lives until the program ends, so callers may keep the reference. It looks
// up the slot on each call, so a platform toast set later is used as well.
IAppToast& AndroidToast::frameToast() {
    struct Toast final : IAppToast {
        void ShowToast(const std::string& text) override { CreateToast(text); }
    };
    static Toast toast;
    return toast;
}

// An empty function brings back the drawn toast.
void AndroidToast::SetPlatformToast(std::function<void(const std::string&)> toast) { ToastSlot() = std::move(toast); }

void CopyToClipboard::SetCopyToClipboard(const std::string& copyText) {
    if (ClipboardSlot()) {
        ClipboardSlot()(copyText);
        return;
    }
    // The line reports the drop without writing out the copied text.
    AppDebug::Log(std::string("clipboard stand-in (no device clipboard on this platform): text dropped"));
}

void CopyToClipboard::SetPlatformClipboard(std::function<void(const std::string&)> copy) {
    ClipboardSlot() = std::move(copy);
}

// Turns by ROTATE_VALUE per fixed step, so 24 steps make a full turn whatever the frame rate. A
// hidden mark is not turned.
void CommonLoaderComponent::OnFixedStep() {
    Transform* t = trLoading.Get();
    if (!t || !object() || !object()->activeInHierarchy()) return;
    Vector3 e = t->localEulerAngles();
    e.z += ROTATE_VALUE;
    t->SetLocalEulerAngles(e);
}

// Runs at creation only, so an object hidden later stays hidden. Empty handles are skipped.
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
