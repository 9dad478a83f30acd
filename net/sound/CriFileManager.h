#pragma once
// Mounted packed archives (AppMgrs::fileCri()): mounts archives from the
// store into one middleware binder, remembers their bind ids by name and by
// bind type, and reads files out of them. Mounts and reads are routines
// hosted here, each counted in the busy counter while it runs.
//
// The binder is made when the manager is created and torn down (everything
// unmounted) when it is disabled; a later mount makes a new one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/PackedArchive.h"
#include "frame/core/ContentsBehaviour.h"

class CriFileManager : public ContentsBehaviour {
public:
    enum class BIND_TYPE : int32_t { NONE = 0, MAIN_SCENE = 1, TEMP = 2 };
    using Callback = std::function<void()>;
    using BytesCallback = std::function<void(const std::vector<uint8_t>&)>;
    using BytesMapCallback = std::function<void(const std::map<std::string, std::vector<uint8_t>>&)>;

    std::unique_ptr<ArchiveBinder> binder;
    std::map<std::string, uint32_t> bindIdDic;
    std::map<BIND_TYPE, std::vector<std::string>> bindList;

    void Init();
    void ResetBinder();

    void BindCpk(const std::string& cpkFileName, Callback success, Callback error, BIND_TYPE bindType);
    void BindCpk(const std::vector<std::string>& cpkFileNames, Callback success, Callback error, BIND_TYPE bindType);
    void Unbind(const std::string& cpkFileName, BIND_TYPE bindType);
    void Unbind(const std::vector<std::string>& cpkFileNames, BIND_TYPE bindType);
    void RemoveCpkFile(BIND_TYPE bindType);

    void GetBinary(const std::string& fileName, BytesCallback success, Callback error);
    void GetBinary(const std::vector<std::string>& fileNames, BytesMapCallback success, Callback error);

    static constexpr uint32_t READ_UNIT = 1048576;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    Routine BindRoutine(std::string cpkFileName, Callback success, Callback error, BIND_TYPE bindType);
    Routine BindManyRoutine(std::vector<std::string> names, Callback success, Callback error, BIND_TYPE bindType);
    Routine ReadRoutine(std::string fileName, BytesCallback success, Callback error);
    Routine ReadManyRoutine(std::vector<std::string> fileNames, BytesMapCallback success, Callback error);

    // Moves on whenever the binder is replaced, so a mount or read waiting
    // on a binder that was torn down ends instead of waiting for ever.
    uint32_t binderGeneration_ = 0;
};
