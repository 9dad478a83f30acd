/*
 * Collects content files into one set, asks about the download size and carries the set through to
 * its finish callback. The adders turn names, ids and list rows into accesses and pass them to
 * AddResourceAccess, which drops names already held and files FileManager rules out. Commit then
 * hands the kept accesses to the AccessKeeper base in adding order and sums the bytes still to
 * fetch, so files have to be added before it runs. Finish polls the bindable types once a frame
 * and goes on to the base's Finish when none is still reading. Callbacks stored in the accesses
 * hold the set weakly.
 */
#include "net/download/ResourceDownLoad.h"
#include "net/access/NetServices.h"
#include "net/download/FileSizeModal.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/master/MstConfig.h"
#include "base/util/UtilSystem.h"
#include "engine/frame/Engine.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

namespace {
using DEFINE_APP::FILE::RESOURCE_TYPE;

// Keeps what follows the last slash: "cri_acb/bgm.acb" gives "bgm.acb". A name without a slash
// comes back whole, and one that ends in a slash gives an empty string.
std::string WithoutDirectory(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Swaps the extension of a cue sheet name for that of its wave bank, so "voice.acb" gives
// "voice.awb".
std::string WaveBankName(const std::string& name) {
    auto dot = name.find_last_of('.');
    auto slash = name.find_last_of('/');
    // A dot before the last slash belongs to a directory, not to an extension: "v1.2/bgm" becomes
    // "v1.2/bgm.awb", where cutting at the dot would give "v1.awb".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".awb";
    return name.substr(0, dot) + ".awb";
}
}  // namespace

// ---------------------------------------------------------------- factory

std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::Image(const std::string& fileName) {
    return ResourceAccess::Create(RESOURCE_TYPE::IMAGE, fileName);
}
std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::AudioClip(const std::string& fileName, bool) {
    return ResourceAccess::Create(RESOURCE_TYPE::MUSIC_CLIP, fileName);
}
std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::CueSheet(const std::string& fileName, CRI_FILE_TYPE,
                                                                     CRI_BIND_TYPE) {
    return ResourceAccess::Create(RESOURCE_TYPE::CRI_ACB, fileName);
}
std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::SoundConfig(const std::string& fileName) {
    return ResourceAccess::Create(RESOURCE_TYPE::CRI_ACF, fileName);
}
std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::Archive(const std::string& fileName, CRI_BIND_TYPE) {
    return ResourceAccess::Create(RESOURCE_TYPE::CRI_CPK, fileName);
}
std::shared_ptr<ResourceAccess> PlainResourceAccessFactory::AssetBundle(const std::string& fileName) {
    return ResourceAccess::Create(RESOURCE_TYPE::UNITY_ASSET, fileName);
}

// The installed factory is looked up again at each call, so one put into NetServices later serves
// the next file added. The plain one is a function-local static, which keeps the returned
// reference valid after the call.
IResourceAccessFactory& ResourceDownLoad::factory() {
    static PlainResourceAccessFactory plain;
    IResourceAccessFactory* set = NetServices::Get().accessFactory;
    return set != nullptr ? *set : plain;
}

// ---------------------------------------------------------------- set

ResourceDownLoad::ResourceDownLoad(SetFinish finish, Access::Callback errorCallback, bool isCheckDownloadSize)
    : AccessKeeper({}, std::move(errorCallback), isCheckDownloadSize), setFinish_(std::move(finish)) {}

// Passes an empty error callback, which makes AccessErrorCallback take the reboot path for an
// access that is given up.
std::shared_ptr<ResourceDownLoad> ResourceDownLoad::Create(SetFinish finish, bool isCheckDownloadSize) {
    return Create(std::move(finish), {}, isCheckDownloadSize);
}

std::shared_ptr<ResourceDownLoad> ResourceDownLoad::Create(SetFinish finish, Access::Callback errorCallback,
                                                           bool isCheckDownloadSize) {
    auto set = std::shared_ptr<ResourceDownLoad>(
        new ResourceDownLoad(std::move(finish), std::move(errorCallback), isCheckDownloadSize));
    // The set owns finishCallback, so a shared pointer captured in it would keep the set alive for
    // good. The weak one needs an existing shared_ptr, which is why the callback is installed here
    // and not in the constructor.
    std::weak_ptr<ResourceDownLoad> weak = set;
    set->finishCallback = [weak](const std::shared_ptr<AccessKeeper>&) {
        auto self = weak.lock();
        if (self && self->setFinish_) self->setFinish_(self);
    };
    return set;
}

// Supplies the isOnlyDownLoad flag for the adders. A type not named here answers true, so a new
// type is download-only until it gets a case. AddMaster does not ask and passes true itself.
bool ResourceDownLoad::OnlyDownLoadSetting(RESOURCE_TYPE type) {
    switch (type) {
        case RESOURCE_TYPE::DB:
        case RESOURCE_TYPE::ATLAS_ZIP:
        case RESOURCE_TYPE::MASTER:
        case RESOURCE_TYPE::TEXT: return false;
        default: return true;
    }
}

// The types whose background reads hold back the finish of a set; BackgroundStep checks them in
// this order. A type left out of the list may still be reading when the finish callback runs.
const std::vector<DEFINE_APP::FILE::RESOURCE_TYPE>& ResourceDownLoad::autoBindResourceTypes() {
    static const std::vector<RESOURCE_TYPE> types = {RESOURCE_TYPE::CRI_ACF, RESOURCE_TYPE::CRI_ACB,
                                                     RESOURCE_TYPE::CRI_CPK, RESOURCE_TYPE::UNITY_ASSET};
    return types;
}

void ResourceDownLoad::AccessErrorCallback(const std::shared_ptr<Access>& access) {
    if (errorCallbackBase) errorCallbackBase(access);
    else AccessErrorCallbackReboot(access);
}

// The loader line is cancelled before the reboot. Without a current queue or an access the cancel
// is skipped, and the reboot still goes ahead if an app is registered.
void ResourceDownLoad::AccessErrorCallbackReboot(const std::shared_ptr<Access>& access) {
    if (auto* q = AccessMonoManager::Current(); q && access) q->Cancel(access->loaderType);
    if (auto& app = NetServices::Get().app) app->Reboot();
}

void ResourceDownLoad::AccessErrorCallbackCancel(const std::shared_ptr<Access>& access) {
    if (auto* q = AccessMonoManager::Current(); q && access) q->Cancel(access->loaderType);
}

// The error callback is read when the access gives up, not when the file is added, so a later
// SetCallback also covers files already in the set. If the set is gone by then, the static reboot
// handler steps in, as it needs no set.
Access::Callback ResourceDownLoad::GiveupForward() {
    std::weak_ptr<AccessKeeper> weak = weak_from_this();
    return [weak](const std::shared_ptr<Access>& access) {
        // The keeper behind the weak pointer was made by this class, so the static cast down is
        // valid. An expired pointer casts to null and leads to the else branch.
        if (auto self = std::static_pointer_cast<ResourceDownLoad>(weak.lock())) self->AccessErrorCallback(access);
        else AccessErrorCallbackReboot(access);
    };
}

// Three containers change together here: accessList_ finds an access by name, order_ gives Commit
// the adding order, and resourceTypeList_ gives BackgroundStep the accesses of a type. An entry
// missing from one of them would be left out of that step.
bool ResourceDownLoad::AddResourceAccess(const std::shared_ptr<ResourceAccess>& access, bool isOnlyDownLoad,
                                         bool isReadFileBackground, Access::Callback errorCallback) {
    if (!access) return false;
    // Adding "a.png" a second time returns false and leaves the flags and callbacks of the first
    // access as they were. The test comes before the assignments below, so a dropped access keeps
    // the values it was created with.
    if (accessList_.count(access->fileName) || !FileManager::instance().IsNeedResource(*access)) return false;
    access->isOnlyDownLoad = isOnlyDownLoad;
    access->isReadFileBackground = isReadFileBackground;
    access->errorCallback =
        errorCallback ? std::move(errorCallback) : Access::Callback(&Access::ErrorModalTypeRetryCancel);
    accessList_.emplace(access->fileName, access);
    order_.push_back(access->fileName);
    resourceTypeList_[access->resourceType].push_back(access);
    return true;
}

std::shared_ptr<ResourceAccess> ResourceDownLoad::AddResource(RESOURCE_TYPE type, const std::string& name,
                                                              bool isOnlyDownLoad, bool isReadFileBackground,
                                                              bool isFullName) {
    std::shared_ptr<ResourceAccess> access;
    // SafeRelativeName throws on names it refuses. Turning that into a warning and a null result
    // lets a caller that walks a list go on with its next row.
    try {
        access = ResourceAccess::Create(type, isFullName ? FileManager::SafeRelativeName(name) : name, {},
                                        GiveupForward(), false, isFullName);
        // Names from the lists are confined to the store root.
        FileManager::SafeRelativeName(access->fileName);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("resource refused: ") + e.what(), "File");
        return nullptr;
    }
    // The result is not looked at. After a drop the caller holds an access that is not in the set,
    // and changes to it have no effect on what the set downloads.
    AddResourceAccess(access, isOnlyDownLoad, isReadFileBackground, {});
    return access;
}

// The name is checked before the factory sees it, so an installed factory gets no refused name.
// Null covers an empty name, a refused one and a factory that makes nothing.
std::shared_ptr<ResourceAccess> ResourceDownLoad::AddImage(const std::string& fileName,
                                                           DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    if (fileName.empty()) return nullptr;
    std::shared_ptr<ResourceAccess> access;
    try {
        FileManager::SafeRelativeName(fileName);
        access = factory().Image(fileName);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("image refused: ") + e.what(), "File");
        return nullptr;
    }
    if (!access) return nullptr;
    // The factory methods take no give-up callback, so it is attached afterwards. Without it,
    // giving up on this file would not reach the set's error handling.
    access->giveupCallback = GiveupForward();
    access->SetLoaderType(loaderType);
    AddResourceAccess(access, OnlyDownLoadSetting(RESOURCE_TYPE::IMAGE), true, {});
    return access;
}

// Fills the id into the format text registered for the image type. A type without a format gives
// null and adds nothing; the two overloads below work the same way with a sub id or a text id.
std::shared_ptr<ResourceAccess> ResourceDownLoad::AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, int32_t id,
                                                           DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    auto it = DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().find(type);
    if (it == DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().end()) return nullptr;
    return AddImage(Format(it->second, id), loaderType);
}

std::shared_ptr<ResourceAccess> ResourceDownLoad::AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, int32_t id, int32_t subId,
                                                           DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    auto it = DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().find(type);
    if (it == DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().end()) return nullptr;
    return AddImage(Format(it->second, id, subId), loaderType);
}

std::shared_ptr<ResourceAccess> ResourceDownLoad::AddImage(DEFINE_APP::FILE::IMAGE_TYPE type, const std::string& idText,
                                                           DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    auto it = DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().find(type);
    if (it == DEFINE_APP::FILE::FORMAT_IMAGE_NAMES().end()) return nullptr;
    return AddImage(Format(it->second, idText), loaderType);
}

void ResourceDownLoad::AddAudioClip(const std::string& name, bool isStreaming) {
    auto access = factory().AudioClip(name, isStreaming);
    if (!access) return;
    access->giveupCallback = GiveupForward();
    AddResourceAccess(access, OnlyDownLoadSetting(RESOURCE_TYPE::MUSIC_CLIP), true, {});
}

void ResourceDownLoad::AddUnityAsset(const std::string& name) {
    AddResource(RESOURCE_TYPE::UNITY_ASSET, name, OnlyDownLoadSetting(RESOURCE_TYPE::UNITY_ASSET), true, false);
}

void ResourceDownLoad::AddUnityAsset(const std::vector<std::string>& names) {
    for (const auto& n : names) AddUnityAsset(n);
}

void ResourceDownLoad::AddMusicJson(int32_t musicId, int32_t elementScoreIndex) {
    AddMusicJson(Format(DEFINE_APP::FILE::FORMAT_MUSIC_SCORE_NAME, musicId, elementScoreIndex));
}

void ResourceDownLoad::AddMusicJson(const std::string& name) {
    AddResource(RESOURCE_TYPE::MUSIC_JSON, name, OnlyDownLoadSetting(RESOURCE_TYPE::MUSIC_JSON), true, false);
}

// Tables are added as download-only and without background reading. An empty name is ignored, and
// a name MasterAccess refuses by throwing is logged and skipped.
void ResourceDownLoad::AddMaster(const std::string& table) {
    if (table.empty()) return;
    std::shared_ptr<MasterAccess> access;
    try {
        access = MasterAccess::Create(table, GiveupForward());
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string(e.what()), "File");
        return;
    }
    AddResourceAccess(access, true, false, {});
}

// One cue sheet name adds up to two files: "voice.acb" asks for "voice.awb" and then for itself.
// Each of them can be dropped on its own, for instance when the set already holds the wave bank.
void ResourceDownLoad::AddAcb(const std::string& name, CRI_BIND_TYPE bindType, bool isReadFileBackground) {
    if (name.empty()) return;
    try {
        FileManager::SafeRelativeName(name);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("cue sheet refused: ") + e.what(), "File");
        return;
    }
    bool only = OnlyDownLoadSetting(RESOURCE_TYPE::CRI_ACB);
    // The wave bank first, so that it is stored when the cue sheet binds.
    if (auto awb = factory().CueSheet(WaveBankName(name), CRI_FILE_TYPE::AWB, bindType)) {
        awb->giveupCallback = GiveupForward();
        AddResourceAccess(awb, only, isReadFileBackground, {});
    }
    if (auto acb = factory().CueSheet(name, CRI_FILE_TYPE::ACB, bindType)) {
        acb->giveupCallback = GiveupForward();
        // The name is noted when the set kept the sheet, so Commit does not list a repeated one
        // twice. A sheet first added with NONE stays unlisted even if it is added again with TEMP,
        // because the second add is dropped.
        if (AddResourceAccess(acb, only, isReadFileBackground, {}) && bindType != CRI_BIND_TYPE::NONE)
            boundAcb_[acb->fileName] = true;
    }
}

void ResourceDownLoad::AddAcb(const std::vector<std::string>& names, CRI_BIND_TYPE bindType,
                              bool isReadFileBackground) {
    for (const auto& n : names)
        if (!n.empty()) AddAcb(n, bindType, isReadFileBackground);
}

// An empty name is not filtered beforehand as in AddAcb; SafeRelativeName throws on it, so it
// leaves a warning in the log.
void ResourceDownLoad::AddCpk(const std::string& name, CRI_BIND_TYPE bindType, bool isReadFileBackground) {
    try {
        FileManager::SafeRelativeName(name);
    } catch (const std::exception& e) {
        AppDebug::LogWarning(std::string("archive refused: ") + e.what(), "File");
        return;
    }
    if (auto a = factory().Archive(name, bindType)) {
        a->giveupCallback = GiveupForward();
        AddResourceAccess(a, OnlyDownLoadSetting(RESOURCE_TYPE::CRI_CPK), isReadFileBackground, {});
    }
}

std::shared_ptr<ResourceAccess> ResourceDownLoad::AddUsm(const std::string& name) {
    return AddResource(RESOURCE_TYPE::CRI_USM, name, OnlyDownLoadSetting(RESOURCE_TYPE::CRI_USM), true, false);
}

// Setting the loader type after the add works because the set shares the access object. When the
// name was already held, the access in the set keeps its own loader type.
std::shared_ptr<ResourceAccess> ResourceDownLoad::AddUsm(const std::string& name,
                                                         DEFINE_APP::ACCESS::LOADER_TYPE loaderType) {
    auto a = AddUsm(name);
    if (a) a->SetLoaderType(loaderType);
    return a;
}

void ResourceDownLoad::AddDevPatch(const std::string& name, bool isFullName) {
    AddResource(RESOURCE_TYPE::DEV_PATCH, name, OnlyDownLoadSetting(RESOURCE_TYPE::DEV_PATCH), true, isFullName);
}

// ---------------------------------------------------------------- lists

void ResourceDownLoad::AddMustFiles() { AddResourceFileList(ResourceDataPack::instance().fileMustList()); }

// Sound files go through their own adders or the factory, which take names relative to the type's
// directory, so "cri_acb/x.acb" is passed as "x.acb". Other types keep the row's path and are
// added by full name. A null list or a null row is skipped.
void ResourceDownLoad::AddResourceFileList(const std::vector<std::shared_ptr<ResourceFileData>>* rows) {
    if (!rows) return;
    for (const auto& row : *rows) {
        if (!row) continue;
        std::string name = WithoutDirectory(row->file_name);
        RESOURCE_TYPE type = row->resourceType();
        bool only = OnlyDownLoadSetting(type);
        switch (type) {
            // TEMP instead of NONE makes Commit put the kept sheet on the neetAcbFiles list.
            case RESOURCE_TYPE::CRI_ACB: AddAcb(name, CRI_BIND_TYPE::TEMP, true); break;
            case RESOURCE_TYPE::CRI_ACF:
                if (auto a = factory().SoundConfig(name)) {
                    a->giveupCallback = GiveupForward();
                    AddResourceAccess(a, only, true, {});
                }
                break;
            case RESOURCE_TYPE::CRI_CPK: AddCpk(name, CRI_BIND_TYPE::TEMP, true); break;
            default: AddResource(type, row->file_name, only, true, true); break;
        }
    }
}

// Adds the rows whose file the store cannot supply, and tests this before an access is made. A
// refused name skips its row and the loop goes on.
void ResourceDownLoad::AddFileList(const std::vector<std::shared_ptr<ResourceFileData>>* rows, bool isPreDownload) {
    if (!rows) return;
    FileManager& fm = FileManager::instance();
    std::string root = DEFINE_APP::FILE::TEMP_PATH();
    for (const auto& row : *rows) {
        if (!row) continue;
        std::string name;
        try {
            name = FileManager::SafeRelativeName(row->file_name);
        } catch (const std::exception& e) {
            AppDebug::LogWarning(std::string("resource refused: ") + e.what(), "File");
            continue;
        }
        // Existence alone does not pass: LocalFileIsIn also compares the MD5 with the resource
        // list, so an outdated file is added and fetched again.
        if (fm.LocalFileIsIn(root, name, false)) continue;
        auto a = AddResource(row->resourceType(), name, OnlyDownLoadSetting(row->resourceType()), false, true);
        if (!a) continue;
        a->isMemoryCash = false;
        // This has to follow AddResource, which installs the retry-or-cancel handler on an access
        // it keeps and would overwrite a callback set earlier.
        if (isPreDownload) a->errorCallback = [](const std::shared_ptr<Access>& x) { x->AccessCancel(true); };
    }
}

void ResourceDownLoad::AddCharaLoading() {
    for (int32_t id = 1; id <= 8; ++id)
        AddImage(DEFINE_APP::FILE::IMAGE_TYPE::CHARA_DOWNLOAD, id, DEFINE_APP::ACCESS::LOADER_TYPE::None);
}

// The movies take the set's own loaderType as it stands at this call, so set it first;
// AddOpeningMovie does the same.
void ResourceDownLoad::AddWorkMovie() {
    auto it = DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH().find(DEFINE_APP::FILE::MOVIE_TYPE::WORLD);
    if (it == DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH().end()) return;
    for (const auto& n : it->second) AddUsm(n, loaderType);
}

void ResourceDownLoad::AddOpeningMovie() {
    auto it = DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH().find(DEFINE_APP::FILE::MOVIE_TYPE::OPENING);
    if (it == DEFINE_APP::FILE::FILE_NAME::CRI_USM_HASH().end()) return;
    for (const auto& n : it->second) AddUsm(n, loaderType);
}

// ---------------------------------------------------------------- running

void ResourceDownLoad::Commit() {
    // Walks order_ and not the map, whose iteration order is unspecified. The wave bank has to
    // stay ahead of its cue sheet.
    for (const std::string& name : order_) {
        auto it = accessList_.find(name);
        if (it == accessList_.end()) continue;
        const auto& access = it->second;
        AddAccess(access);
        if (isCheckDownloadSize) {
            // AddAccess has already looked for an only-download file.
            bool inLocal = access->isOnlyDownLoad ? access->isInLocal : access->IsInLocal();
            // A negative size counts as 0; cast directly, -1 would become the largest uint64_t
            // value. Missing files of 500, -1 and 300 bytes add 800 to the total.
            if (!inLocal) totalFileSize += static_cast<uint64_t>(std::max<int64_t>(0, access->fileSize()));
        }
        if (boundAcb_.count(name)) neetAcbFiles.push_back(WithoutDirectory(name));
    }
}

// The comparison is strict, so a total equal to the limit starts without a question. With the
// dialog hidden and at least one file, the second limit has to be exceeded as well: with limits of
// 10 and 100, a total of 50 asks normally but not when hidden, and 150 asks in both cases.
bool ResourceDownLoad::IsAskFileSize(uint64_t totalFileSize, int32_t totalCount, bool isHidden) {
    bool ask = totalFileSize > static_cast<uint64_t>(MST_CONFIG::IGNORE_CONFIRM_DL_SIZE);
    if (ask && totalCount > 0 && isHidden)
        ask = totalFileSize > static_cast<uint64_t>(MST_CONFIG::IGNORE_CONFIRM_DL_SIZE_OPTION);
    return ask;
}

void ResourceDownLoad::ChcksFileSizeModal(std::function<void()> callback, bool) {
    // Commit comes first because it sums the total compared below. The unnamed second parameter
    // has no influence on the result.
    Commit();
    auto& svc = NetServices::Get();
    bool hidden = svc.isFileSizeModalHidden && svc.isFileSizeModalHidden();
    if (isCheckDownloadSize && IsAskFileSize(totalFileSize, totalCount(), hidden)) {
        ShowFileSizeModal(std::move(callback));
        return;
    }
    if (callback) callback();
}

void ResourceDownLoad::ShowFileSizeModal(std::function<void()> callback) {
    ShowFileSizeQuestion(totalFileSize, std::move(callback));
}

// The first check runs within this call, so a set with nothing left to wait for finishes at once
// and not a frame later.
void ResourceDownLoad::Finish() {
    isBackgroundDoing = true;
    BackgroundStep();
}

// One poll of the wait, entered from Finish and then from the Update phase for as long as the
// handler is registered.
void ResourceDownLoad::BackgroundStep() {
    bool busy = false;
    for (RESOURCE_TYPE type : autoBindResourceTypes()) {
        auto it = resourceTypeList_.find(type);
        if (it == resourceTypeList_.end()) continue;
        for (const auto& a : it->second)
            if (a->IsReadFileBackgroundDoing()) {
                busy = true;
                break;
            }
        if (busy) break;
    }
    Engine* engine = Engine::current();
    if (busy && engine) {
        // Registered on the first busy poll; later ones find the handler set and just return. It
        // captures a shared pointer, so the set survives the wait even if its owner lets go of it.
        if (bgHandler_ == 0) {
            auto self = std::static_pointer_cast<ResourceDownLoad>(shared_from_this());
            bgHandler_ = engine->AddPhaseHandler(FramePhase::Update, "download-set-background",
                                                 [self] { self->BackgroundStep(); });
        }
        return;
    }
    // With no engine there is no later frame to poll in, so the set finishes although a read is
    // still running.
    if (busy) AppDebug::LogWarning("download set finishes without a frame loop to wait on", "Async");
    // The handler has to go before the base finishes, or the next frame would poll again and
    // finish the set a second time.
    if (bgHandler_ != 0 && engine) {
        engine->RemovePhaseHandler(bgHandler_);
    }
    bgHandler_ = 0;
    // Lowered before the base's Finish, so the finish callback already sees the background phase
    // as over.
    isBackgroundDoing = false;
    AccessKeeper::Finish();
}
