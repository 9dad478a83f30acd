/*
 * Keeps a list of cue-sheet names per bind type and mirrors it onto the sound runtime, if there is
 * one. The list records what was asked for; a sheet reaches the runtime only when it is needed and
 * its files are stored. Removal works from the same lists, and ResetBind empties them before it
 * drops the configuration.
 */
#include "frame/sound/AppCriAtom.h"
#include "frame/core/FrameServices.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "engine/sound/SoundRuntime.h"

namespace {
AppCriAtom::NeedAcb& NeedHook() { return FrameServices::Get().isNeedAcb; }
bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

bool AppCriAtom::IsNeedAcb(const std::string& name) {
    const NeedAcb& hook = NeedHook();
    return hook ? hook(name) : true;
}

const std::vector<std::string>& AppCriAtom::names(BIND_TYPE bindType) const {
    // A shared empty list allows a reference to be returned for an absent type without adding a
    // map entry.
    static const std::vector<std::string> none;
    auto it = bindList.find(bindType);
    return it == bindList.end() ? none : it->second;
}

void AppCriAtom::Initialize(const std::string& acfFilePath) {
    audioBinder_ = true;
    AddAcfFile(acfFilePath);
}

void AppCriAtom::AddAcfFile(const std::string& path) {
    SoundRuntime* rt = SoundRuntime::current();
    // The previous configuration has to leave before the new path is recorded and registered; an
    // empty path means none was recorded.
    if (!criAtom.acfFile.empty() && rt != nullptr) rt->UnregisterConfig();
    criAtom.acfFile = path;
    if (rt == nullptr) {
        AppDebug::LogWarning("no sound runtime: configuration not registered: " + path, AppDebug::LogType::File);
        return;
    }
    rt->RegisterConfig(path);
}

void AppCriAtom::RemoveAcfFile() {
    criAtom.acfFile.clear();
    if (SoundRuntime* rt = SoundRuntime::current()) rt->UnregisterConfig();
}

void AppCriAtom::AddAcbFile(const std::string& name, BIND_TYPE bindType) {
    if (bindType == BIND_TYPE::NONE) return;
    std::vector<std::string>& list = bindList[bindType];
    // Duplicates are looked for within this bind type only, so one name can be listed under both
    // MAIN_SCENE and TEMP.
    if (Contains(list, name)) return;
    list.push_back(name);
    if (!IsNeedAcb(name)) return;
    std::string acb = DEFINE_APP::FILE::GetTempPathCriAcb(name);
    std::string awb = std::filesystem::path(acb).replace_extension("awb").string();
    // With an error_code, exists reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(acb, ec) || !std::filesystem::exists(awb, ec)) return;
    SoundRuntime* rt = SoundRuntime::current();
    if (rt == nullptr) {
        AppDebug::LogWarning("no sound runtime: cue sheet not added: " + name, AppDebug::LogType::File);
        return;
    }
    rt->AddCueSheet(name, acb, awb);
}

void AppCriAtom::AddAcbFile(const std::vector<std::string>& list, BIND_TYPE bindType) {
    for (const std::string& n : list) AddAcbFile(n, bindType);
}

void AppCriAtom::RemoveAcbFile(const std::string& name, BIND_TYPE bindType) {
    auto it = bindList.find(bindType);
    if (it == bindList.end()) return;
    auto pos = std::find(it->second.begin(), it->second.end(), name);
    if (pos == it->second.end()) return;
    // The name leaves the list even without a runtime. This is what allows a sheet recorded
    // without its files to be tried again by a later add.
    it->second.erase(pos);
    if (SoundRuntime* rt = SoundRuntime::current()) rt->RemoveCueSheet(name);
}

void AppCriAtom::RemoveAcbFile(BIND_TYPE bindType) {
    // names() refers to the very list that RemoveAcbFile erases from, so the loop needs its own
    // copy.
    std::vector<std::string> copy = names(bindType);
    for (const std::string& n : copy) RemoveAcbFile(n, bindType);
}

void AppCriAtom::RemoveAcbFileWhiteList(const std::vector<std::string>& ignoreFileList, BIND_TYPE bindType) {
    // Over a copy, so that removing one name never skips its neighbour.
    std::vector<std::string> copy = names(bindType);
    for (const std::string& n : copy)
        if (!Contains(ignoreFileList, n)) RemoveAcbFile(n, bindType);
}

void AppCriAtom::ResetBind() {
    // Does nothing before Initialize, even if sheets were added. The flag stays set, so a later
    // reset works again.
    if (!audioBinder_) return;
    std::vector<BIND_TYPE> types;
    for (const auto& [type, list] : bindList) types.push_back(type);
    for (BIND_TYPE t : types) RemoveAcbFile(t);
    if (SoundRuntime* rt = SoundRuntime::current()) rt->UnregisterConfig();
}
