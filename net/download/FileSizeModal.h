#pragma once
// The download-size question: a system modal on its own template with a
// check box that lets the player skip the question for downloads up to the
// larger limit. The choice is stored at the moment of the tick (the local
// key-value store), so it survives a cancel and a restart.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ModalLabel;
class Toggle;
struct AccessModalSpec;

// Shows the size question for `totalFileSize` bytes through the request
// layer's dialogs. Confirming closes it and runs `onDone`; cancelling closes
// it and reboots to the title (a download cannot be skipped).
void ShowFileSizeQuestion(uint64_t totalFileSize, std::function<void()> onDone);

class FileSizeModalOption : public ModalDisplayOption {
public:
    static std::shared_ptr<FileSizeModalOption> Make(std::function<void()> onCancel);
    std::function<void()> onCancel;

private:
    FileSizeModalOption();
};

class FileSizeModalController : public ModalController {
public:
    Handle<Toggle> toggle;
    Handle<ModalLabel> txtIgnoreOptionMessage;
    std::shared_ptr<FileSizeModalOption> option() const { return GetOption<FileSizeModalOption>(); }

    void ViewActionWillAppear() override;
    // Stores the player's choice at once.
    void OnToggleClick(bool isOn);
};
