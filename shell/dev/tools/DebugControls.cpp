/*
 * Creates the debug drop-downs and carries a server environment choice from the list to a reboot.
 * Init fills the list, OnChanged passes the picked value to Decide, and a confirmed question runs
 * Apply, which stores the choice and calls Reboot. BuildSettings and Decide only read the
 * configuration; nothing changes before the question is confirmed.
 */
#include "shell/dev/tools/DebugControls.h"

#include <fmt/format.h>

#include "base/AppDebug.h"
#include "data/define/AppConfig.h"
#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/modal/ModalMonoManager.h"
#include "net/file/FileManager.h"

namespace DebugDropDownDetail {

DropdownComponent* Make(SceneObject* parent, const char* path) {
    Engine* engine = Engine::current();
    if (engine == nullptr || parent == nullptr || !engine->templates().Contains(path)) {
        AppDebug::LogWarning(std::string("the debug drop-down template is missing: ") + path);
        return nullptr;
    }
    SceneObject* made = engine->templates().Instantiate(path, parent);
    // The drop-down may sit on a child of the template's root; the result is null when there is
    // none.
    return made != nullptr ? made->GetComponentInChildren<DropdownComponent>() : nullptr;
}

}  // namespace DebugDropDownDetail

void DebugButton::OnCreated() {
    ContentsBehaviour::OnCreated();
    // IsEnable and Init are virtual, so a derived button decides here whether it is set up or
    // hidden.
    if (IsEnable()) Init();
    else object()->SetActive(false);
}

// ---- environment ----

using DEFINE_APP::ACCESS::SERVER_TYPE;

std::vector<std::pair<std::string, SERVER_TYPE>> DebugSelectEnvironment::BuildSettings(int32_t* currentIndex) {
    std::vector<std::pair<std::string, SERVER_TYPE>> out{{kResetLabel, SERVER_TYPE::NONE}};
    if (currentIndex != nullptr) *currentIndex = -1;
    for (const auto& [type, setting] : DEFINE_APP::ACCESS::SERVER_PATH_LIST()) {
        const bool inUse = type == APP_CONFIG::SERVER_TYPE;
        // Taken before the entry is appended, so it equals that entry's position. The reset entry
        // holds 0: if the second environment of the table is in use, the index is 2.
        if (inUse && currentIndex != nullptr) *currentIndex = static_cast<int32_t>(out.size());
        out.emplace_back(inUse ? fmt::format("<color=orange>{0}</color>", setting.serverName) : setting.serverName,
                         type);
    }
    return out;
}

DebugSelectEnvironment::Choice DebugSelectEnvironment::Decide(SERVER_TYPE value) {
    if (value == SERVER_TYPE::NONE) return {true, "環境切り替え", "環境をリセットしますか？"};
    // An empty Choice has ask false, so picking the environment already in use, or one not in the
    // table, does nothing.
    if (value == APP_CONFIG::SERVER_TYPE) return {};
    const auto& list = DEFINE_APP::ACCESS::SERVER_PATH_LIST();
    auto it = list.find(value);
    if (it == list.end()) return {};
    const auto& s = it->second;
    return {true, "環境切り替え",
            fmt::format("下記環境に切り替えますか？\n■環境：{0}\n▼▼▼API▼▼▼\n{1}\n▼▼▼Resource▼▼▼\n{2}\n■暗号化：{3}",
                        s.serverName, s.apiPathBase, s.resourcePahBase, s.isResourceEncrypted ? "True" : "False")};
}

void DebugSelectEnvironment::Apply(SERVER_TYPE value) {
    // The choice is stored before Reboot resets the server path setting.
    if (value == SERVER_TYPE::NONE) DEFINE_APP::ACCESS::DeleteDebugServerType();
    else DEFINE_APP::ACCESS::SetDebugServerType(value);
    Reboot();
}

void DebugSelectEnvironment::Reboot() {
    Cache::ResetAppCache();
    FileManager::ResetFileManager();
    DEFINE_APP::ACCESS::ResetServerPathSetting();
    // Without an app manager only the splash is skipped; the tutorial data and game id are still
    // cleared.
    if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
    AppMgrs::tutorial().DeleteTutorialSaveData();
    UserPrefs::setGameId("");
    UserPrefs::Save();
}

void DebugSelectEnvironment::Init() {
    int32_t current = -1;
    // The settings must be filled before the base Init, which hands their labels to the drop-down;
    // the index is set once those labels are in place.
    settings = BuildSettings(&current);
    DebugDropDown::Init();
    SetIndex(current);
}

void DebugSelectEnvironment::OnChanged(int32_t /*index*/, const std::string& /*label*/, const SERVER_TYPE& value) {
    const Choice choice = Decide(value);
    if (!choice.ask) return;
    // The answer comes later, so the value is captured by copy, and Apply is static and does not
    // need this control to be alive.
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowTwoBtnModal(
            choice.title, choice.message, [value] { Apply(value); }, std::function<void()>());
}
