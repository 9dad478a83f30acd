/*
 * Watches the touches every frame and, when the gesture is due, names the current screen, redraws
 * it and writes it to a file. CurrentName collects the live page, panel and modal, while IsDue,
 * CaptureName and CapturePath work on their arguments alone. One object, held in gCapture, does
 * the polling, and nothing is captured until Create has made it.
 */
#include "shell/dev/tools/DebugCaptureScreenShot.h"

#include <filesystem>

#include <fmt/format.h>

#include "base/AppDebug.h"
#include "base/util/EnumTable.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameOutput.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"

namespace Corvane {

namespace {
Handle<DebugCaptureScreenShot> gCapture;

// An id without a name in the enum table is written as its number, so the file name still tells
// screens apart.
template <class E>
std::string IdName(E id) {
    std::string_view name = EnumName(id);
    return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}
}  // namespace

DebugCaptureScreenShot* DebugCaptureScreenShot::instance() { return gCapture.Get(); }

DebugCaptureScreenShot* DebugCaptureScreenShot::Create(FrameOutput& output) {
    // A second call returns the existing object and ignores its output argument.
    if (DebugCaptureScreenShot* c = gCapture.Get()) return c;
    SceneObject* node = SceneObject::Create("CaptureScreenShot");
    node->SetKeepAcrossScenes(true);
    DebugCaptureScreenShot* c = node->AddComponent<DebugCaptureScreenShot>();
    // The output is borrowed, not owned, so it must outlive this object or Reset must come first.
    c->output_ = &output;
    gCapture = c;
    return c;
}

void DebugCaptureScreenShot::Reset() {
    if (DebugCaptureScreenShot* c = gCapture.Get()) c->object()->Destroy();
    // Clearing the handle makes instance() answer null at once and lets the next Create build a
    // new object.
    gCapture = Handle<DebugCaptureScreenShot>();
}

bool DebugCaptureScreenShot::IsDue(const std::vector<Touch>& touches) {
    // Three resting fingers and a fourth landing is due; on the next frame none is in Began, so
    // holding them does not capture again.
    if (touches.size() != 4) return false;
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

std::string DebugCaptureScreenShot::CaptureName(const std::string& pageName, const std::string& panelName,
                                                const std::optional<std::string>& topModal, DateTime time) {
    std::string name = topModal ? *topModal : fmt::format("page_{0}_panel_{1}", pageName, panelName);
    // Numbers are not padded, so month 3 gives "_3". The finest unit is the second: two captures
    // of one screen within a second get the same name.
    return name + fmt::format("_{0}_{1}_{2}_{3}_{4}_{5}", time.Year(), time.Month(), time.Day(), time.Hour(),
                              time.Minute(), time.Second());
}

std::optional<std::string> DebugCaptureScreenShot::CapturePath(const std::string& tempRoot, const std::string& name) {
    // The name must be a single path component, since a separator would move the file out of the
    // capture folder. An empty name is refused too, as the path would then be the folder itself.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return std::nullopt;
    return (std::filesystem::path(tempRoot) / "capture" / name).string();
}

std::string DebugCaptureScreenShot::CurrentName(DateTime time) {
    std::optional<std::string> modalName;
    if (ModalMonoManager* modals = AppMgrs::modal())
        if (ModalController* top = modals->topModal()) modalName = top->object()->name();
    PageMonoManager* page = AppMgrs::page();
    const std::string pageName = page ? IdName(page->currentPageId()) : "NONE";
    const std::string panelName = page ? IdName(page->currentPanelId()) : "NONE";
    return CaptureName(pageName, panelName, modalName, time);
}

void DebugCaptureScreenShot::OnUpdate() {
    const Input& input = Input::instance();
    std::vector<Touch> touches;
    for (int32_t i = 0; i < input.touchCount(); ++i) touches.push_back(input.GetTouch(i));
    // Rewritten every frame, so the shared flag is true just for the frame of the gesture, even
    // when there is no output to draw from.
    isAction = IsDue(touches);
    if (!isAction || output_ == nullptr) return;
    std::optional<std::string> path = CapturePath(DEFINE_APP::FILE::TEMP_PATH(), CurrentName(DateTime::Now()));
    if (!path) {
        AppDebug::LogWarning("capture: the screen's name cannot be a file name");
        return;
    }
    try {
        // An existing folder is no error here; a real failure throws and is logged below, so the
        // frame goes on.
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path());
        output_->RenderNow(true);
        WriteScreenshot(output_->screen(), *path);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("capture: the screen could not be written", e);
    }
}

}  // namespace Corvane
