#pragma once
// The room's share button behind the main menu: stores the room picture
// (ScreenShotCapture) and hands the file and a text to the phone's share
// sheet. A failed store shows "シェアに失敗しました" and opens no sheet.
//
// The menu holds its busy count while a share runs: `shareFinished` comes
// when the sheet has been asked (at once), `shareFailed` when the picture
// could not be stored, so the count is released either way.

#include <functional>
#include <memory>
#include <string>

#include "engine/asset/Asset.h"
#include "frame/core/PrefabBehaviour.h"

class Camera;
class ScreenShotCapture;
class Texture2D;

class RoomShare : public PrefabBehaviour {
public:
    static constexpr const char* kShareFailed = "シェアに失敗しました";

    // The camera handed to the capture object (set on the view; may be
    // absent, the room share needs none).
    Camera* screenShotCamera = nullptr;

    // Stores `texture` (the room picture; the capture lets it go) and
    // shares it with `text` and no link.
    void Share(AssetRef<Texture2D> texture, const std::string& text, std::function<void()> shareFinished,
               std::function<void()> shareFailed = {});

    // Whether the path names a regular file (no link, no directory).
    static bool IsRegularFile(const std::string& path);
    static void CaptureError();

private:
    void AfterStore(const std::shared_ptr<ScreenShotCapture>& capture, const std::string& text,
                    const std::function<void()>& shareFinished, const std::function<void()>& shareFailed);
};
