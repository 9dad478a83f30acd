/*
 * Keeps the in-memory assets of the current scene, page and panel, and gives static access to the
 * long-lived data stores. The slots live in one State, and lookups go through its cacheList, a
 * remembered list of raw pointers to the three current slots. A switch at any level runs down to
 * the panel, where that list is cleared. The usual cycle is to switch a level first and reset it
 * afterwards, since ResetCache works on the slot that was left, not on the current one.
 */
#include "frame/cache/Cache.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsBreak.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "data/master/MasterDataPack.h"
#include "data/sqlite/MyAppSqlite.h"
#include "base/AppDebug.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/frame/Engine.h"
#include "engine/template/BuiltinResources.h"
#include "frame/core/FrameServices.h"

bool Cache::isOpenedInfo = false;
// ResetAppCache puts this date and the next back to the same starting value.
DateTime Cache::lastLoginDate = DateTime::MinValue;
DateTime Cache::lastCheckLoginBounusDate = DateTime::MinValue;

// Both slots of every level get a store at once, so the previous slot exists even before the first
// switch. It becomes null only when its level is reset.
Cache::State::State() {
    for (Level* level : {&scene, &page, &panel})
        for (auto& slot : *level) slot = std::make_unique<CacheTmp>();
}

// Built on the first call, so it does not depend on the order in which static objects of other
// files are set up.
Cache::State& Cache::S() {
    static State state;
    return state;
}

MasterDataPack& Cache::mst() { return MasterDataPack::instance(); }
SystemDataPack& Cache::sysinfo() { return SystemDataPack::instance(); }
AppKvsOption& Cache::kvsOption() { return AppKvsOption::instance(); }
AppKvsUser& Cache::kvsUser() { return AppKvsUser::instance(); }
AppKvsLocal& Cache::kvsLocal() { return AppKvsLocal::instance(); }
AppKvsBreak& Cache::kvsBreak() { return AppKvsBreak::instance(); }

// State keeps ownership of the returned store. The pointer outlives one switch of the level, as
// the store is then the previous slot, but not the reset of that slot or a second switch, which
// replaces it. Don't hold it across navigation.
CacheTmp* Cache::GetSetCacheTmp(CACHE_TYPE level) {
    State& s = S();
    switch (level) {
        case CACHE_TYPE::SCENE: return s.scene[s.sceneId].get();
        case CACHE_TYPE::PAGE: return s.page[s.pageId].get();
        case CACHE_TYPE::PANEL: return s.panel[s.panelId].get();
    }
    return nullptr;
}

int32_t Cache::currentCacheId(CACHE_TYPE level) {
    State& s = S();
    switch (level) {
        case CACHE_TYPE::SCENE: return s.sceneId;
        case CACHE_TYPE::PAGE: return s.pageId;
        case CACHE_TYPE::PANEL: return s.panelId;
    }
    return -1;
}

CacheTmp* Cache::previousCacheTmp(CACHE_TYPE level) {
    State& s = S();
    switch (level) {
        // 1 - id names the other of the two slots: 0 gives 1 and 1 gives 0.
        case CACHE_TYPE::SCENE: return s.scene[1 - s.sceneId].get();
        case CACHE_TYPE::PAGE: return s.page[1 - s.pageId].get();
        case CACHE_TYPE::PANEL: return s.panel[1 - s.panelId].get();
    }
    return nullptr;
}

const std::vector<CacheTmp*>& Cache::cacheList() {
    State& s = S();
    // An empty list means it has to be built again. Code that replaces a current slot must clear
    // it, otherwise lookups keep reading the slot that was left and follow a freed pointer once
    // that slot is reset. Resetting a previous slot needs no clearing, because that slot is not in
    // the list.
    if (s.cacheList.empty()) {
        s.cacheList = {GetSetCacheTmp(CACHE_TYPE::PANEL), GetSetCacheTmp(CACHE_TYPE::PAGE),
                       GetSetCacheTmp(CACHE_TYPE::SCENE)};
    }
    return s.cacheList;
}

bool Cache::ContainsUnityObject(const std::string& key) {
    // Asking is not free of effects: a slot that holds a dead entry under the key erases it while
    // answering.
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr && slot->ContainsUnityObject(key)) return true;
    return false;
}

void Cache::AddUnityObject(const std::string& key, Handle<EngineObject> object, CACHE_TYPE level) {
    if (CacheTmp* slot = GetSetCacheTmp(level)) slot->AddUnityObject(key, std::move(object));
}

void Cache::AddUnityObjects(const CacheTmp::ObjectMap& objects, CACHE_TYPE level) {
    for (const auto& [key, object] : objects) AddUnityObject(key, object, level);
}

Handle<EngineObject> Cache::GetUnityObject(const std::string& path, const std::function<Handle<EngineObject>()>& load) {
    for (CacheTmp* slot : cacheList()) {
        if (slot == nullptr) continue;
        if (Handle<EngineObject> found = slot->GetUnityObject(path); found.Get() != nullptr) return found;
    }
    if (!load) return {};
    // The result is kept at PANEL even when nothing was found: the empty
    // entry answers no lookup (the next Contains sweeps it), so a file that
    // appears later is still found.
    Handle<EngineObject> made = load();
    // The panel slot is looked up after load has returned, so if load switches the panel, the
    // object lands in the new slot.
    AddUnityObject(path, made, CACHE_TYPE::PANEL);
    return made;
}

Handle<EngineObject> Cache::GetUnityObject(const std::string& path, const std::string& builtinType) {
    // The captures are references, which is fine because the call below runs the function before
    // returning and does not store it.
    auto load = [&path, &builtinType]() -> Handle<EngineObject> {
        Engine* engine = Engine::current();
        if (engine == nullptr) return {};
        try {
            return engine->builtin().Load(path, builtinType);
        } catch (const std::exception& e) {
            // A refused path, an unknown type or a broken file: nothing.
            AppDebug::LogError("built-in " + builtinType + " \"" + path + "\": " + e.what(),
                               AppDebug::LogType::Develop);
            return {};
        }
    };
    return GetUnityObject(path, load);
}

bool Cache::ContainsPreLoadAssetBundle(const std::string& fileName) {
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr && slot->ContainsPreLoadAssetBundle(fileName)) return true;
    return false;
}

void Cache::AddPreLoadAssetBundle(const std::string& fileName, Handle<AssetBundle> bundle, CACHE_TYPE level) {
    if (CacheTmp* slot = GetSetCacheTmp(level)) slot->AddPreLoadAssetBundle(fileName, std::move(bundle));
}

Handle<AssetBundle> Cache::GetPreLoadAssetBundle(const std::string& fileName) {
    for (CacheTmp* slot : cacheList()) {
        if (slot == nullptr) continue;
        // The slot may hand back a handle whose bundle is already gone; testing Get() lets the
        // search go on to the next level.
        if (Handle<AssetBundle> b = slot->GetPreLoadAssetBundle(fileName); b.Get() != nullptr) return b;
    }
    return {};
}

void Cache::RemovePreLoadAssetBundle(const std::string& fileName) {
    // Does not stop at the first hit, since several levels may hold the same file name. The
    // previous slots are not touched.
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr) slot->RemovePreLoadAssetBundle(fileName);
}

void Cache::RemoveAllPreLoadAssetBundle() {
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr) slot->RemoveAllPreLoadAssetBundle();
}

// Looks at stored clips only. GetPreLoadAudioClip can still deliver a clip after this returned
// false, because it also tries the built-in resources.
bool Cache::ContainsPreLoadAudioClip(const std::string& name, bool isShortMusic) {
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr && slot->ContainsPreLoadAudioClip(name, isShortMusic)) return true;
    return false;
}

Handle<Asset> Cache::GetPreLoadAudioClip(const std::string& name, bool isShortMusic) {
    // The panel slot's own fallback load from the built-in resources comes
    // first, so a built-in clip is answered (and kept) at PANEL.
    for (CacheTmp* slot : cacheList()) {
        if (slot == nullptr) continue;
        if (Handle<Asset> clip = slot->GetPreLoadAudioClip(name, isShortMusic); clip.Get() != nullptr) return clip;
    }
    return {};
}

void Cache::AddPreLoadAudioClip(const std::string& name, Handle<Asset> clip, bool isShortMusic, CACHE_TYPE level) {
    if (CacheTmp* slot = GetSetCacheTmp(level)) slot->AddPreLoadAudioClip(name, std::move(clip), isShortMusic);
}

void Cache::AddPreLoadResource(const std::string& name, CacheTmp::Bytes bytes, CACHE_TYPE level) {
    if (CacheTmp* slot = GetSetCacheTmp(level)) slot->AddPreLoadResource(name, std::move(bytes));
}

bool Cache::ContainsPreLoadResource(const std::string& name) {
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr && slot->ContainsPreLoadResource(name)) return true;
    return false;
}

CacheTmp::Bytes Cache::GetPreLoadResource(const std::string& name) {
    for (CacheTmp* slot : cacheList()) {
        if (slot == nullptr) continue;
        // The first slot with bytes under the name wins, so a panel entry hides one of the page or
        // scene.
        if (CacheTmp::Bytes b = slot->GetPreLoadResource(name)) return b;
    }
    return nullptr;
}

void Cache::RemovePreLoadResource(const std::string& name) {
    for (CacheTmp* slot : cacheList())
        if (slot != nullptr) slot->RemovePreLoadResource(name);
}

void Cache::SwitchCache(CACHE_TYPE level) {
    switch (level) {
        case CACHE_TYPE::SCENE: SwitchSceneCache(); break;
        case CACHE_TYPE::PAGE: SwitchPageCache(); break;
        case CACHE_TYPE::PANEL: SwitchPanelCache(); break;
    }
}

// The fresh store replaces the new current slot's old one without a reset:
// that one's entries are dropped (handles let go), not destroyed.
void Cache::SwitchSceneCache() {
    State& s = S();
    // Starting from slot 0 on all levels, a scene switch leaves scene, page and panel on slot 1,
    // and slot 0 of each is then its previous slot.
    s.sceneId = 1 - s.sceneId;
    s.scene[s.sceneId] = std::make_unique<CacheTmp>();
    // The cascade has to reach SwitchPanelCache, which clears the lookup list for all three
    // levels.
    SwitchPageCache();
}

void Cache::SwitchPageCache() {
    State& s = S();
    s.pageId = 1 - s.pageId;
    s.page[s.pageId] = std::make_unique<CacheTmp>();
    SwitchPanelCache();
}

void Cache::SwitchPanelCache() {
    State& s = S();
    s.panelId = 1 - s.panelId;
    s.panel[s.panelId] = std::make_unique<CacheTmp>();
    s.cacheList.clear();
}

// Releases the slot left by the last switch, then goes on to the levels below. The current slots
// keep their content.
void Cache::ResetCache(CACHE_TYPE level) {
    switch (level) {
        case CACHE_TYPE::SCENE: ResetCacheScene(); break;
        case CACHE_TYPE::PAGE: ResetCachePage(); break;
        case CACHE_TYPE::PANEL: ResetCachePanel(); break;
    }
}

void Cache::ResetCacheScene() {
    State& s = S();
    auto& previous = s.scene[1 - s.sceneId];
    // A level whose previous slot is already empty ends the cascade, so the levels below are then
    // left as they are.
    if (!previous) return;
    // Must come before the store is deleted: deleting alone would just let the handles go, while
    // this destroys textures and unloads bundles.
    previous->ResetCache();
    previous.reset();
    ResetCachePage();
}

void Cache::ResetCachePage() {
    State& s = S();
    auto& previous = s.page[1 - s.pageId];
    if (!previous) return;
    previous->ResetCache();
    previous.reset();
    ResetCachePanel();
}

void Cache::ResetCachePanel() {
    State& s = S();
    auto& previous = s.panel[1 - s.panelId];
    if (!previous) return;
    previous->ResetCache();
    previous.reset();
}

// Empties both slots, the current one included, but keeps the stores themselves, so the level can
// be filled again without a switch.
void Cache::ResetLevel(Level& level, int32_t) {
    for (auto& slot : level)
        if (slot) slot->ResetCache();
}

void Cache::ResetCacheAll() {
    State& s = S();
    ResetLevel(s.scene, s.sceneId);
    ResetLevel(s.page, s.pageId);
    ResetLevel(s.panel, s.panelId);
    s.cacheList.clear();
}

// The order matters at the start: the MD5 values are saved while the local store still exists, and
// its instance is dropped further down.
void Cache::ResetAppCache() {
    std::error_code ec;
    const std::string root = DEFINE_APP::FILE::TEMP_PATH();
    // With the error code the check does not throw on a file system error; it counts as not found
    // and the save is skipped.
    if (!root.empty() && std::filesystem::exists(std::filesystem::path(root) / "db" / "local.db", ec))
        AppKvsLocal::instance().SaveMd5Value();
    lastLoginDate = DateTime::MinValue;
    lastCheckLoginBounusDate = DateTime::MinValue;
    MasterSqlite::instance().ResetDB();
    ResourceSqlite::instance().ResetDB();
    MasterDataPack::Reset();
    SystemDataPack::Reset();
    FrameServices::Get().player->Reset();
    AppKvsOption::ResetInstance();
    AppKvsUser::ResetInstance();
    AppKvsBreak::ResetInstance();
    AppKvsLocal::ResetInstance();
    FrameServices::Get().notices->Reset();
    ResetCacheAll();
    FrameServices::Get().purchase->Reset();
}
