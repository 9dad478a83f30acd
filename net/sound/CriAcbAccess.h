#pragma once
// A cue sheet or its wave bank ("cri_acb/"). Once a cue sheet is stored (or
// met already stored), it is bound: a fresh download first replaces the
// sheet bound under its name, then it is added under its bind type and the
// looping cues that waited for it start. A wave bank binds nothing (the
// download set fetches it ahead of its sheet); NONE only downloads.

#include <functional>
#include <memory>
#include <string>

#include "frame/sound/AppCriAtom.h"
#include "net/resource/ResourceAccess.h"

class CriAcbAccess : public ResourceAccess {
public:
    static std::shared_ptr<CriAcbAccess> Create(const std::string& fileName, SuccessCallback success, Callback giveup,
                                                AppCriAtom::FILE_TYPE fileType, AppCriAtom::BIND_TYPE bindType);

    AppCriAtom::BIND_TYPE bindType = AppCriAtom::BIND_TYPE::NONE;
    AppCriAtom::FILE_TYPE fileType = AppCriAtom::FILE_TYPE::ACB;
    std::string baseName;

    void Bind(std::function<void(bool)> callback = {});
    void SetResultVirtual() override;
    void ReadFileBackground() override;

protected:
    // After a stored sheet was offered to the runtime: when the runtime
    // refused it, both its files leave the store (logged).
    void ForgetRefusedSheet();
    CriAcbAccess(const std::string& fileName, SuccessCallback success, Callback giveup, AppCriAtom::FILE_TYPE fileType,
                 AppCriAtom::BIND_TYPE bindType);
    friend class Access;
};
