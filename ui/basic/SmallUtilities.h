#pragma once
// Small pieces many screens share: the short toast, copying a text to the
// system clipboard, the rotating loading mark and the component that shows
// objects when it is created.
//
// The toast and the clipboard reach the device through a platform hook.
// This build has no Android UI thread: without a hook the toast is written
// to the log and the clipboard text is dropped (both say so in the log).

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
