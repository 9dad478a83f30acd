#pragma once
// The sound configuration ("cri_acf/morvel_sound.acf"): once stored, it is
// registered again from its stored path (a fresh download unregisters the
// old one first).

#include <functional>
#include <memory>
#include <string>

#include "net/resource/ResourceAccess.h"

class CriAcfAccess : public ResourceAccess {
public:
    static std::shared_ptr<CriAcfAccess> Create(const std::string& fileName, SuccessCallback success = {},
                                                Callback giveup = {});

    void Bind(std::function<void(bool)> callback = {});
    void SetResultVirtual() override;
    void ReadFileBackground() override;

protected:
    CriAcfAccess(const std::string& fileName, SuccessCallback success, Callback giveup);
    friend class Access;
};
