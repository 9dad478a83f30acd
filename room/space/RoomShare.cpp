/*
 * Stores the room picture through a capture object, waits until the write has ended, then hands
 * the file to the social service. Share starts the store and builds one continuation, which runs
 * at once when nothing is left to save and otherwise from a routine that checks each frame. The
 * continuation ends in AfterStore, where either the failure callback runs or the share sheet is
 * asked.
 */
#include "room/space/RoomShare.h"

#include <sys/stat.h>

#include <utility>

#include "base/AppDebug.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Routine.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "room/space/ScreenShotCapture.h"

namespace {

// Both parameters are taken by value, because the routine goes on after Share has returned and
// needs its own copies.
Routine WaitWhileSaving(std::shared_ptr<ScreenShotCapture> capture, std::function<void()> then) {
    while (capture->isSaving()) co_await NextFrame{};
    then();
}

}  // namespace

// lstat does not follow links, so a symbolic link is refused even when it points at a regular
// file. An empty path or a failed lookup gives false.
bool RoomShare::IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RoomShare::CaptureError() {
    auto option = ModalDisplayOption::Make("Prefabs/Modal/Common/OneBtnModal");
    option->SetValue(ModalController::kMessageKey, std::string(kShareFailed));
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
    else AppDebug::LogError(std::string("no scene to show: ") + kShareFailed);
}

void RoomShare::Share(AssetRef<Texture2D> texture, const std::string& text, std::function<void()> shareFinished,
                      std::function<void()> shareFailed) {
    auto capture = std::make_shared<ScreenShotCapture>(this, screenShotCamera);
    capture->SetErrorAction(&RoomShare::CaptureError);
    capture->SaveCameraViewTexture(std::move(texture));
    // The component may be gone when a later frame ends the store; the handle then yields null and
    // shareFailed still runs, so the caller is not left waiting.
    Handle<RoomShare> self(this);
    std::function<void()> then = [self, capture, text, shareFinished = std::move(shareFinished),
                                  shareFailed = std::move(shareFailed)] {
        if (RoomShare* share = self.Get()) share->AfterStore(capture, text, shareFinished, shareFailed);
        else if (shareFailed) shareFailed();
    };
    // A store that ended within the call (a synchronous write) shares in the
    // same frame.
    if (!capture->isSaving()) then();
    else StartRoutine(WaitWhileSaving(capture, std::move(then)));
}

void RoomShare::AfterStore(const std::shared_ptr<ScreenShotCapture>& capture, const std::string& text,
                           const std::function<void()>& shareFinished, const std::function<void()>& shareFailed) {
    AppDebug::Log(std::string(ScreenShotCapture::IMAGE_NAME) + " , " + capture->imagePath());
    // The message was given to the capture as its error action, so only the callback runs here;
    // the file check below has to show it itself.
    if (capture->isError()) {
        if (shareFailed) shareFailed();
        return;
    }
    if (!IsRegularFile(capture->imagePath())) {
        AppDebug::LogError("the stored room picture is not a regular file: " + capture->imagePath());
        CaptureError();
        if (shareFailed) shareFailed();
        return;
    }
    // An empty shareFinished is replaced by a function that does nothing, so the service gets
    // something it can call.
    AppMgrs::social().Share(
        shareFinished ? shareFinished : [] {}, capture->imagePath(), text, "");
}
