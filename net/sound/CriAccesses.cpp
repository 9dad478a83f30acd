/*
 * Connects stored sound files to the audio side: cue sheets and the configuration go to the
 * AppCriAtom binder, archives to the CriFileManager. Each access binds its file from
 * SetResultVirtual or from ReadFileBackground, and isInLocal tells Bind whether an older binding
 * must be dropped first. Sheets and configuration are bound within the call, whereas an archive
 * mount answers later through callbacks. SoundAccessFactory hands these accesses to the download
 * sets and passes the other kinds on to the factory it wraps. CriSoundBinding finds the binders
 * for all of them.
 */
#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/AppDebug.h"
#include "frame/core/FrameServices.h"
#include "data/define/DefineAppFile.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppFile.h"
#include "engine/sound/SoundRuntime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtomSourse.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "net/sound/CriAcbAccess.h"
#include "net/sound/CriAcfAccess.h"
#include "net/sound/CriCpkAccess.h"
#include "net/sound/CriSoundBinding.h"

using RT = DEFINE_APP::FILE::RESOURCE_TYPE;

// ---- where the binders are ----

AppCriAtom* CriSoundBinding::atom() {
    // A binder set in the services goes before the one in the registry. Neither need exist, so
    // callers must allow for null; it is asked for at each use and not kept.
    AppCriAtom* set = NetServices::Get().criAtom;
    return set != nullptr ? set : AppMgrs::criAtom();
}
CriFileManager* CriSoundBinding::fileManager() {
    CriFileManager* set = NetServices::Get().criFiles;
    return set != nullptr ? set : AppMgrs::fileCri();
}

// ---- cue sheets ----

CriAcbAccess::CriAcbAccess(const std::string& name, SuccessCallback success, Callback giveup, AppCriAtom::FILE_TYPE ft,
                           AppCriAtom::BIND_TYPE bt)
    : ResourceAccess(RT::CRI_ACB, name, std::move(success), std::move(giveup), false, false),
      bindType(bt),
      fileType(ft),
      baseName(name) {}

std::shared_ptr<CriAcbAccess> CriAcbAccess::Create(const std::string& fileName, SuccessCallback success,
                                                   Callback giveup, AppCriAtom::FILE_TYPE fileType,
                                                   AppCriAtom::BIND_TYPE bindType) {
    return Access::Make<CriAcbAccess>(fileName, std::move(success), std::move(giveup), fileType, bindType);
}

void CriAcbAccess::Bind(std::function<void(bool)> callback) {
    if (bindType != AppCriAtom::BIND_TYPE::NONE && fileType == AppCriAtom::FILE_TYPE::ACB) {
        if (AppCriAtom* a = CriSoundBinding::atom()) {
            // A sheet already recorded under its name is not offered again.
            const std::vector<std::string>& recorded = a->names(bindType);
            // Worked out before the calls below, because they may change the recorded names. A
            // fresh download counts as offered even if its name is recorded, since its contents
            // may differ.
            const bool offered = !isInLocal || std::find(recorded.begin(), recorded.end(), baseName) == recorded.end();
            if (!isInLocal) a->RemoveAcbFile(baseName, bindType);
            a->AddAcbFile(baseName, bindType);
            if (offered) ForgetRefusedSheet();
            // Comes after the sheet was added, so that waiting cues can find it.
            AppCriAtomSourse::RePlays();
        } else {
            AppDebug::LogWarning("no cue-sheet binder: not bound: " + baseName, AppDebug::LogType::File);
        }
    }
    // Reports true on every path, also for a wave bank or without a binder: a sheet that could not
    // be bound does not fail its access.
    if (callback) callback(true);
}

void CriAcbAccess::ForgetRefusedSheet() {
    // A stored sheet the runtime refuses stays silent at every start unless
    // it leaves the store: both its files are fetched again by the next
    // access. Only a sheet needed now, with both files stored, was offered.
    SoundRuntime* rt = SoundRuntime::current();
    // Being known to the runtime means the sheet was accepted. Without a runtime nothing can be
    // concluded, so the files stay.
    if (rt == nullptr || rt->GetCueSheet(baseName) != nullptr || !AppCriAtom::IsNeedAcb(baseName)) return;
    const std::string acb = DEFINE_APP::FILE::GetTempPathCriAcb(baseName);
    // The wave bank shares the sheet's path apart from the extension: "voice.acb" goes with
    // "voice.awb". If either file is absent, the refusal may only mean an incomplete pair, and
    // nothing is dropped.
    const std::string awb = std::filesystem::path(acb).replace_extension("awb").string();
    if (!AppFile::FileExists(acb) || !AppFile::FileExists(awb)) return;
    const std::string dir(DEFINE_APP::FILE::GetResourceDir(RT::CRI_ACB));
    // The store is asked by names that include the resource directory, while baseName comes
    // without it.
    const std::string sheetName = dir + baseName;
    const std::string bankName = dir + std::filesystem::path(baseName).replace_extension("awb").string();
    FileManager& store = FileManager::instance();
    // Both files go together, so that the next fetch brings a matching pair.
    store.ForgetDamagedFile(DEFINE_APP::FILE::TEMP_PATH(), sheetName, "is refused by the sound runtime");
    store.ForgetDamagedFile(DEFINE_APP::FILE::TEMP_PATH(), bankName, "belongs to a refused cue sheet");
}

void CriAcbAccess::SetResultVirtual() {
    // Binding comes before the base class's step, so the sheet has been offered by the time that
    // step runs.
    Bind();
    ResourceAccess::SetResultVirtual();
}

void CriAcbAccess::ReadFileBackground() { Bind(); }

// ---- sound configuration ----

CriAcfAccess::CriAcfAccess(const std::string& name, SuccessCallback success, Callback giveup)
    : ResourceAccess(RT::CRI_ACF, name, std::move(success), std::move(giveup), false, false) {}

std::shared_ptr<CriAcfAccess> CriAcfAccess::Create(const std::string& fileName, SuccessCallback success,
                                                   Callback giveup) {
    return Access::Make<CriAcfAccess>(fileName, std::move(success), std::move(giveup));
}

void CriAcfAccess::Bind(std::function<void(bool)> callback) {
    if (AppCriAtom* a = CriSoundBinding::atom()) {
        // Only a fresh download has an older registration to replace; a file met in the store is
        // simply initialized from its path.
        if (!isInLocal) a->RemoveAcfFile();
        a->Initialize(DEFINE_APP::FILE::GetTempPathCriAcf());
    } else {
        AppDebug::LogWarning("no cue-sheet binder: configuration not registered", AppDebug::LogType::File);
    }
    // True even without a binder, as for cue sheets: sound that cannot be set up does not fail the
    // access.
    if (callback) callback(true);
}

void CriAcfAccess::SetResultVirtual() {
    Bind();
    ResourceAccess::SetResultVirtual();
}

void CriAcfAccess::ReadFileBackground() {
    Bind();
    ResourceAccess::ReadFileBackground();
}

// ---- archives ----

CriCpkAccess::CriCpkAccess(const std::string& name, SuccessCallback success, Callback giveup,
                           CriFileManager::BIND_TYPE bt)
    : ResourceAccess(RT::CRI_CPK, name, std::move(success), std::move(giveup), false, false), bindType(bt) {}

std::shared_ptr<CriCpkAccess> CriCpkAccess::Create(const std::string& fileName, SuccessCallback success,
                                                   Callback giveup, CriFileManager::BIND_TYPE bindType) {
    return Access::Make<CriCpkAccess>(fileName, std::move(success), std::move(giveup), bindType);
}

std::string CriCpkAccess::cpkFileName() const {
    // The prefix is cut only where it stands at the start: with the directory "cri_cpk/",
    // "cri_cpk/voice.cpk" becomes "voice.cpk", and a bare "voice.cpk" is returned unchanged.
    const std::string_view dir = DEFINE_APP::FILE::GetResourceDir(RT::CRI_CPK);
    if (fileName.compare(0, dir.size(), dir) == 0) return fileName.substr(dir.size());
    return fileName;
}

void CriCpkAccess::Bind(std::function<void(bool)> callback) {
    CriFileManager* m = CriSoundBinding::fileManager();
    if (m == nullptr) {
        AppDebug::LogError("no archive manager: not mounted: " + fileName, AppDebug::LogType::File);
        // Unlike the other two kinds, a missing manager is a failure here, and it is reported
        // before Bind returns.
        if (callback) callback(false);
        return;
    }
    const std::string name = cpkFileName();
    if (!isInLocal) m->Unbind(name, bindType);
    std::function<void(bool)> ok = callback, failed = callback;
    // The mount can answer after this access is gone, so the callbacks hold copies of what they
    // need and not the access itself.
    const std::string stored = fileName, directory = localPath;
    m->BindCpk(
        name,
        [ok] {
            if (ok) ok(true);
        },
        [failed, stored, directory] {
            // A stored archive that does not mount failed every retry while
            // its MD5 entry vouched for it: it is fetched again instead.
            FileManager::instance().ForgetDamagedFile(directory, stored, "cannot be mounted as an archive");
            if (failed) failed(false);
        },
        CriFileManager::BIND_TYPE::TEMP);
}

void CriCpkAccess::SetResultVirtual() {
    // The status stays SetResult, which the queue polls, until the mount answers.
    std::weak_ptr<Access> weak = weak_from_this();
    Bind([weak](bool success) {
        std::shared_ptr<Access> self = weak.lock();
        // An answer that arrives after the access has left SetResult is ignored, so it cannot
        // overwrite a later status.
        if (!self || self->status != Status::SetResult) return;
        // The qualified name bypasses virtual dispatch; a plain call would come back to this
        // override and start another mount.
        if (success) self->Access::SetResultVirtual();
        else self->SetErrorResultStatus(ResultStatus::ErrorResult, "cpk bind error");
    });
}

void CriCpkAccess::ReadFileBackground() {
    // Set before Bind, because without a manager the callback runs inside that call; set
    // afterwards, the flag would never be cleared.
    isReadFileBackgroundDoing = true;
    std::weak_ptr<Access> weak = weak_from_this();
    // Success and failure both end the background work, so the result is not looked at.
    Bind([weak](bool) {
        if (std::shared_ptr<Access> self = weak.lock()) self->isReadFileBackgroundDoing = false;
    });
    ResourceAccess::ReadFileBackground();
}

// ---- the download sets' factory ----

namespace {
// The number is carried over unchanged here and in ToFiles, so the enums must keep equal values
// for equal meanings.
AppCriAtom::BIND_TYPE ToAtom(CRI_BIND_TYPE t) { return static_cast<AppCriAtom::BIND_TYPE>(static_cast<int32_t>(t)); }
CriFileManager::BIND_TYPE ToFiles(CRI_BIND_TYPE t) {
    return static_cast<CriFileManager::BIND_TYPE>(static_cast<int32_t>(t));
}

// Decorates another factory: cue sheets, configuration and archives are made here, the rest by
// others_.
class SoundAccessFactory final : public IResourceAccessFactory {
public:
    explicit SoundAccessFactory(std::shared_ptr<IResourceAccessFactory> others)
        : others_(others ? std::move(others) : std::make_shared<PlainResourceAccessFactory>()) {}
    std::shared_ptr<ResourceAccess> Image(const std::string& f) override { return others_->Image(f); }
    std::shared_ptr<ResourceAccess> AudioClip(const std::string& f, bool s) override {
        return others_->AudioClip(f, s);
    }
    std::shared_ptr<ResourceAccess> AssetBundle(const std::string& f) override { return others_->AssetBundle(f); }
    // The success and give-up callbacks are left empty; binding does not depend on them, as it
    // happens in the access's own overrides.
    std::shared_ptr<ResourceAccess> CueSheet(const std::string& f, CRI_FILE_TYPE ft, CRI_BIND_TYPE bt) override {
        return CriAcbAccess::Create(f, {}, {}, static_cast<AppCriAtom::FILE_TYPE>(static_cast<int32_t>(ft)),
                                    ToAtom(bt));
    }
    std::shared_ptr<ResourceAccess> SoundConfig(const std::string& f) override { return CriAcfAccess::Create(f); }
    std::shared_ptr<ResourceAccess> Archive(const std::string& f, CRI_BIND_TYPE bt) override {
        return CriCpkAccess::Create(f, {}, {}, ToFiles(bt));
    }

private:
    std::shared_ptr<IResourceAccessFactory> others_;
};
}  // namespace

std::shared_ptr<IResourceAccessFactory> CriSoundBinding::MakeAccessFactory(
    std::shared_ptr<IResourceAccessFactory> others) {
    return std::make_shared<SoundAccessFactory>(std::move(others));
}

bool CriSoundBinding::IsNeedAcb(const std::string& name) {
    // The file manager's check takes the name with its resource directory, so it is put in front
    // here.
    return FileManager::IsNeedAcb(std::string(DEFINE_APP::FILE::GetResourceDir(RT::CRI_ACB)) + name);
}

void CriSoundBinding::InitAudio(const std::string& acfPath) {
    // The configuration is registered before the volumes are set; either step is skipped if its
    // object does not exist.
    if (AppCriAtom* a = atom()) a->Initialize(acfPath);
    if (AppAudioManager* m = AppMgrs::audio()) m->InitValume();
}

void CriSoundBinding::ResetBind() {
    if (AppCriAtom* a = atom()) a->ResetBind();
}

CriFileManager* CriSoundBinding::CreateFileManager(SceneObject* parent, AppMonoManager* root) {
    SceneObject* o = SceneObject::Create("CriFileManager", parent);
    auto* m = o->AddComponent<CriFileManager>();
    // This handle is what AppMgrs::fileCri reads. Without a root the new manager is reachable only
    // through the returned pointer or a services setting.
    if (root != nullptr) root->criFileMgr = Handle<Component>(m);
    return m;
}
