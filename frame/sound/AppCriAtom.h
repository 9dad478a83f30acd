#pragma once
// The cue-sheet binder: registers the sound configuration file and loads
// and unloads cue sheets by bind type on the sound runtime.
//
// A cue sheet joins its bind type's list first and is loaded only when the
// file store needs it now and both its files (name.acb and name.awb under
// the cue-sheet directory) are stored. A name recorded while its files were
// missing stays recorded: adding it again does nothing until it is removed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/core/ContentsBehaviour.h"

class AppCriAtom : public ContentsBehaviour {
public:
    enum class BIND_TYPE : int32_t { NONE = 0, MAIN_SCENE = 1, TEMP = 2 };
    enum class FILE_TYPE : int32_t { ACF = 0, ACB = 1, AWB = 2 };

    // The registered configuration, as the middleware's global component
    // records it.
    struct CriAtomState {
        std::string acfFile;
    } criAtom;
    std::map<BIND_TYPE, std::vector<std::string>> bindList;

    void Initialize(const std::string& acfFilePath);
    void AddAcfFile(const std::string& path);
    void RemoveAcfFile();
    void AddAcbFile(const std::string& name, BIND_TYPE bindType);
    void AddAcbFile(const std::vector<std::string>& names, BIND_TYPE bindType);
    void RemoveAcbFile(const std::string& name, BIND_TYPE bindType);
    void RemoveAcbFile(BIND_TYPE bindType);
    void RemoveAcbFileWhiteList(const std::vector<std::string>& ignoreFileList, BIND_TYPE bindType);
    void ResetBind();

    bool hasBinder() const { return audioBinder_; }
    // The names recorded under a bind type (empty when none).
    const std::vector<std::string>& names(BIND_TYPE bindType) const;

    // Whether a cue sheet is needed now: the file store's rule (a story
    // voice sheet only while voice playback is on), the frame services'
    // isNeedAcb; without it every sheet is needed.
    using NeedAcb = std::function<bool(const std::string& name)>;
    static bool IsNeedAcb(const std::string& name);

private:
    bool audioBinder_ = false;
};
