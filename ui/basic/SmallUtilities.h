#pragma once
// Small pieces many screens share: the short toast, copying a text to the
// system clipboard, the rotating loading mark and the component that shows
// objects when it is created.
//
// The toast and the clipboard reach the device through a platform hook.
// This build has no Android UI thread: without a hook the toast is drawn
// by the client itself (a dark plate low on the screen, over everything,
// for DrawnToast::kShowSeconds; a newer toast takes its place) and logged,
// and the clipboard text is dropped (which the log says).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/FrameServices.h"

class SceneObject;
class Transform;

class AndroidToast {
public:
    // Shows a short toast; returns at once.
    static void CreateToast(const std::string& text);
    // CreateToast as the frame's toast slot (FrameServices::toast).
    static IAppToast& frameToast();
    // The device's toast; null for the logging stand-in.
    static void SetPlatformToast(std::function<void(const std::string&)> toast);
};

// The drawn toast of a build without a device toast.
class DrawnToast : public ContentsBehaviour {
public:
    static constexpr float kShowSeconds = 2.0f;  // a short device toast
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kObjectName = "DrawnToast";
    // The toast on screen now (null when none).
    static DrawnToast* Current();
    static void Show(const std::string& text);
    std::string text;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DrawnToast)

protected:
    void OnUpdate() override;

private:
    float shown_ = 0;
};

class CopyToClipboard {
public:
    static void SetCopyToClipboard(const std::string& copyText);
    // Reading the clipboard is not supported.
    static std::string GetClipboard() { return {}; }
    static void SetPlatformClipboard(std::function<void(const std::string&)> copy);
};

class CommonLoaderComponent : public ContentsBehaviour {
public:
    static constexpr float ROTATE_VALUE = -15.0f;
    Handle<Transform> trLoading;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CommonLoaderComponent)

protected:
    void OnFixedStep() override;
};

class AwakeActivation : public ContentsBehaviour {
public:
    std::vector<Handle<SceneObject>> activateObject;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AwakeActivation)

protected:
    void OnCreated() override;
};
