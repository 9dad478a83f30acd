#pragma once
// The error dialogs: once per frame the oldest queued error record is shown
// in a system-layer one-button dialog, one at a time (the busy counter is
// held while a dialog of its own is open). The record's behaviour type
// decides what closing does: RebootModal reboots to the title; Reboot,
// ResumeModal, Resume (and any value above AppDataKvs) close and show the
// next queued error at once; AppDataKvs offers two buttons that reboot.
// Every button releases the busy counter before it acts, so later errors
// and modal hides are never blocked after a reboot.
//
// The queue lives in AppException and survives reboots: while the root
// object switches scenes no record is taken, so a record queued behind a
// rebooting dialog is shown in the new scene rather than in the one being
// torn down. A dialog that disappears without its button (its scene was
// replaced, or its template failed to load) releases the manager at the
// next step.

#include <memory>

#include "base/AppError.h"
#include "frame/core/ContentsBehaviour.h"

class ModalDisplayOption;

class AppErrorMonoManager : public ContentsBehaviour {
public:
    static constexpr const char* kDialogPrefab = "Prefabs/Modal/Common/OneBtnModal";
    static constexpr const char* kCloseLabel = "閉じる";
    static constexpr const char* kDoneLabel = "決定";

    // The per-frame step: unless busy, show the first queued record and take
    // it off the queue.
    void ErrorHandler();
    // Shows one record's dialog at once, without the queue.
    void ErrorHandler(const AppError& error);
    // The option ErrorHandler(error) shows (for tests and callers that show
    // it their own way). Does not touch the busy counter.
    std::shared_ptr<ModalDisplayOption> BuildErrorOption(const AppError& error);
    void DeleteAppDataKVSError();

protected:
    void OnUpdate() override { ErrorHandler(); }

private:
    std::shared_ptr<ModalDisplayOption> shownOption_;
};
