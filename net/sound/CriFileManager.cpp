/*
 * Mounts archives by name and reads files out of them, using coroutines that check an asynchronous
 * request once per frame. bindIdDic holds the one mount id of each mounted name, and bindList
 * groups the names by bind type for later removal. Creating or dropping the binder changes
 * binderGeneration_, which is how a waiting routine learns that its request belongs to a binder no
 * longer in use. Each single bind or read that passes ProcessIncrement calls ProcessDecrement on
 * its way out.
 */
#include "net/sound/CriFileManager.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineAppFile.h"

void CriFileManager::OnCreated() {
    ContentsBehaviour::OnCreated();
    Init();
}

void CriFileManager::OnDisabled() {
    // Unmounts before the base class shuts down; routines still waiting see the new generation and
    // report an error.
    ResetBinder();
    ContentsBehaviour::OnDisabled();
}

void CriFileManager::Init() {
    // An existing binder is unmounted first, as its ids mean nothing to the new one.
    ResetBinder();
    binder = std::make_unique<ArchiveBinder>();
    ++binderGeneration_;
}

void CriFileManager::ResetBinder() {
    if (!binder) return;
    // The ids are released while the binder still exists. bindList is left as it is, so its names
    // can outlast their mounts.
    for (const auto& [name, id] : bindIdDic) binder->Unmount(id);
    bindIdDic.clear();
    binder.reset();
    ++binderGeneration_;
}

void CriFileManager::BindCpk(const std::string& cpkFileName, Callback success, Callback error, BIND_TYPE bindType) {
    StartRoutine(BindRoutine(cpkFileName, std::move(success), std::move(error), bindType));
}

void CriFileManager::BindCpk(const std::vector<std::string>& names, Callback success, Callback error,
                             BIND_TYPE bindType) {
    StartRoutine(BindManyRoutine(names, std::move(success), std::move(error), bindType));
}

// Parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle at the first wait.
Routine CriFileManager::BindRoutine(std::string cpkFileName, Callback success, Callback error, BIND_TYPE bindType) {
    // NONE asks for no mount, which counts as success.
    if (bindType == BIND_TYPE::NONE) {
        if (success) success();
        co_return;
    }
    ProcessIncrement();
    // One mount per name: a second request succeeds at once and stays listed under the type that
    // mounted it first.
    if (bindIdDic.count(cpkFileName) != 0) {
        if (success) success();
        ProcessDecrement();
        co_return;
    }
    if (!binder) Init();
    // Read after Init, which changes the number itself; taken earlier, it would make this routine
    // see a reset that never concerned it.
    const uint32_t generation = binderGeneration_;
    std::shared_ptr<const ArchiveMountRequest> request =
        binder->MountAsync(DEFINE_APP::FILE::GetTempPathCriCpk(cpkFileName));
    while (!request->isDone && generation == binderGeneration_) co_await NextFrame{};
    // Tested before the request's result, since an id from the dropped binder must not be
    // recorded.
    if (generation != binderGeneration_) {
        if (error) error();
        AppDebug::LogError(Format("error!! cpk bind::cpkFileName:{0}\n{1}", cpkFileName, "the binder was reset"),
                           AppDebug::LogType::File);
        ProcessDecrement();
        co_return;
    }
    if (bindIdDic.count(cpkFileName) != 0) {
        // Another routine mounted it meanwhile: its id stays the one kept, and
        // this second mount is let go rather than left mounted unrecorded.
        if (request->error.empty() && binder) binder->Unmount(request->bindId);
        if (success) success();
        ProcessDecrement();
        co_return;
    }
    if (!request->error.empty()) {
        if (error) error();
        AppDebug::LogError(Format("error!! cpk bind::cpkFileName:{0}\n{1}", cpkFileName, request->error),
                           AppDebug::LogType::File);
        ProcessDecrement();
        co_return;
    }
    bindIdDic[cpkFileName] = request->bindId;
    AppDebug::Log(Format("cpk bind::cpkFileName:{0}, bindId:{1}", cpkFileName, static_cast<int64_t>(request->bindId)),
                  AppDebug::LogType::File);
    std::vector<std::string>& list = bindList[bindType];
    // The name can still be listed from before a reset, so it is added only if absent.
    if (std::find(list.begin(), list.end(), cpkFileName) == list.end()) list.push_back(cpkFileName);
    if (success) success();
    ProcessDecrement();
}

Routine CriFileManager::BindManyRoutine(std::vector<std::string> names, Callback success, Callback error,
                                        BIND_TYPE bindType) {
    bool failed = false;
    // Archives are mounted one after another, and a failure does not stop the rest: of three names
    // with a bad second one, the third is still mounted and error is called once at the end. An
    // empty list succeeds.
    for (const std::string& name : names) {
        // The reference to failed holds because the child is awaited before this routine can end.
        Callback markFailed = [&failed] { failed = true; };
        RoutineId child = StartRoutine(BindRoutine(name, {}, markFailed, bindType));
        co_await child;
    }
    if (failed) {
        if (error) error();
    } else if (success) {
        success();
    }
}

void CriFileManager::Unbind(const std::string& cpkFileName, BIND_TYPE bindType) {
    auto list = bindList.find(bindType);
    if (list == bindList.end()) return;
    auto pos = std::find(list->second.begin(), list->second.end(), cpkFileName);
    auto id = bindIdDic.find(cpkFileName);
    // Name, type and id must all be known, otherwise nothing changes: a name listed under another
    // type stays mounted.
    if (pos == list->second.end() || id == bindIdDic.end()) return;
    if (binder) binder->Unmount(id->second);
    list->second.erase(pos);
    bindIdDic.erase(id);
}

void CriFileManager::Unbind(const std::vector<std::string>& names, BIND_TYPE bindType) {
    for (const std::string& n : names) Unbind(n, bindType);
}

void CriFileManager::RemoveCpkFile(BIND_TYPE bindType) {
    auto list = bindList.find(bindType);
    if (list == bindList.end()) return;
    // Unbind erases from the very list being walked, so the names are copied first.
    std::vector<std::string> copy = list->second;
    Unbind(copy, bindType);
}

void CriFileManager::GetBinary(const std::string& fileName, BytesCallback success, Callback error) {
    StartRoutine(ReadRoutine(fileName, std::move(success), std::move(error)));
}

void CriFileManager::GetBinary(const std::vector<std::string>& fileNames, BytesMapCallback success, Callback error) {
    StartRoutine(ReadManyRoutine(fileNames, std::move(success), std::move(error)));
}

Routine CriFileManager::ReadRoutine(std::string fileName, BytesCallback success, Callback error) {
    ProcessIncrement();
    // Every failure ends up in this text, so all outcomes share one exit with its log, callback
    // and ProcessDecrement.
    std::string failure;
    std::vector<uint8_t> bytes;
    if (!binder) {
        failure = "no archive is mounted";
    } else {
        // Remembered for the wait below: a reset meanwhile ends it, and the bytes are then not
        // taken even if the request has finished.
        const uint32_t generation = binderGeneration_;
        std::shared_ptr<const ArchiveReadRequest> request = binder->ReadAsync(fileName, READ_UNIT);
        while (!request->isDone && generation == binderGeneration_) co_await NextFrame{};
        if (generation != binderGeneration_) failure = "the binder was reset";
        else if (!request->error.empty()) failure = request->error;
        else bytes = request->bytes;
    }
    if (!failure.empty()) {
        AppDebug::LogError(Format("error!! cpk getBinary::fileName:{0}\n{1}", fileName, failure),
                           AppDebug::LogType::File);
        if (error) error();
    } else {
        AppDebug::Log(Format("cpk getBinary::fileName:{0}", fileName), AppDebug::LogType::File);
        if (success) success(bytes);
    }
    ProcessDecrement();
}

Routine CriFileManager::ReadManyRoutine(std::vector<std::string> fileNames, BytesMapCallback success, Callback error) {
    bool failed = false;
    std::map<std::string, std::vector<uint8_t>> result;
    for (const std::string& name : fileNames) {
        // result lives in this routine, which awaits each child before going on, so the reference
        // stays valid. A name given twice is read twice and kept once.
        BytesCallback keep = [&result, name](const std::vector<uint8_t>& b) { result[name] = b; };
        Callback markFailed = [&failed] { failed = true; };
        RoutineId child = StartRoutine(ReadRoutine(name, keep, markFailed));
        co_await child;
    }
    if (failed && error) error();
    if (success) success(result);
}
