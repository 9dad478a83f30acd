#pragma once
// The four-finger screen capture: exactly four fingers on the screen, one of
// them new this frame, writes the screen to "capture/" under the local
// store's temporary root, named after the page and panel (or the topmost
// modal) and the device time. Nothing in this application makes it.
// Development builds only.

#include <optional>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "engine/input/Input.h"
#include "frame/core/ContentsBehaviour.h"

class FrameOutput;

namespace Corvane {

class DebugCaptureScreenShot : public ContentsBehaviour {
public:
    static inline bool isAction = false;

    // Makes the capture object "CaptureScreenShot" (kept across scenes)
    // drawing from `output`, unless one exists.
    static DebugCaptureScreenShot* Create(FrameOutput& output);
    static void Reset();
    static DebugCaptureScreenShot* instance();

    // Exactly four touches, any of them begun this frame.
    static bool IsDue(const std::vector<Touch>& touches);
    // "page_{0}_panel_{1}" or the top modal's object name, then the time.
    static std::string CaptureName(const std::string& pageName, const std::string& panelName,
                                   const std::optional<std::string>& topModal, DateTime time);
    // The picture's path under `tempRoot`; none for a name holding "/" or "..".
    static std::optional<std::string> CapturePath(const std::string& tempRoot, const std::string& name);
    // The name for what is on screen now.
    static std::string CurrentName(DateTime time);

protected:
    void OnUpdate() override;

private:
    FrameOutput* output_ = nullptr;
};

}  // namespace Corvane
