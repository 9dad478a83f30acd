#pragma once
// The small developer tools placed on debug scenes and views: the debug
// start scene, the label fixer for buttons, the layout guide overlay, and the
// switched-off shells (debug data, the debug settings asset, the debug sound
// player, the debug performers) that answer nothing and do nothing.
// Development builds only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineApp.h"
#include "data/tree/AppData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"
#include "net/access/DefineAppAccess.h"

class ButtonComponent;
class PageDisplayOption;
class SceneMonoManager;

class DebugCreateScene : public Component {
public:
    enum class TYPE : int32_t {
        NONE = 0,
        UGUI_H_DEFAULT = 1,
        UGUI_H_SUB = 2,
        UGUI_H_NONE = 3,
        FREE_H_DEFAULT = 4,
        FREE_H_SUB = 5,
        FREE_H_NONE = 6
    };
    struct DebugPlayOption {
        bool isEnabled = false;
        bool isLoginAndPrepare = false;
        std::vector<std::string> needUserTables;
        Handle<SceneObject> objActivation;
        std::string panelParam;
    };

    DebugPlayOption debugPlayOption;
    TYPE changeType = TYPE::NONE;
    DEFINE_APP::PAGE_ID firstPageId = DEFINE_APP::PAGE_ID::NONE;
    std::string firstPageParam;
    Handle<SceneMonoManager> sceneMgr;
    Handle<SceneObject> objHeader1, objHeader2, objFooter, objBg;
    bool isHeader1 = false, isHeader2 = false, isFooter = false, isBg = false;

    static inline DEFINE_APP::PAGE_ID firstPageIdSave = DEFINE_APP::PAGE_ID::NONE;
    static inline std::string firstPageParamSave;
    static inline bool isDebugPlay = false;

    // None for NONE; else the id factory's option for the saved page and its
    // "&"-separated parameters.
    static std::shared_ptr<PageDisplayOption> GetFirstPageDisplayOption();
    static std::shared_ptr<PageDisplayOption> GetFirstPageDisplayOptionCustom() { return nullptr; }

protected:
    // Saves the first page and loads the start-up scene.
    void OnCreated() override;
};

class DebugButtonInitializer : public Component {
public:
    Handle<ButtonComponent> btn;
    std::string btnText;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void OnClick();
};

class LayoutChecker : public ContentsBehaviour {
public:
    static constexpr const char* kOverlay = "LayoutCheck/LayoutCheck_Flame";
    Handle<SceneObject> flameObject;
    bool useDrawFlame = false;

    static LayoutChecker* Create();
    static void Reset();
    static LayoutChecker* instance();

protected:
    void OnUpdate() override;
};

struct DebugData {
    static inline bool checkedData = false;
    static inline AppDataPtr _appData;
    static AppDataPtr appData() { return nullptr; }
    static std::string uuid() { return {}; }
    static std::string startPage() { return {}; }
    static std::string startPanel() { return {}; }
    static void Reset() {
        checkedData = false;
        _appData = nullptr;
    }
};

struct DebugDataSettingsScriptableObject {
    DEFINE_APP::ACCESS::SERVER_TYPE serverType = DEFINE_APP::ACCESS::SERVER_TYPE::NONE;
    std::string uuid, feememo;

    AppDataPtr GetData() const { return nullptr; }
    std::string GetUUID() const { return {}; }
    void SetUUID(const std::string& /*value*/) {}
    void DeloateUUID() { SetUUID(""); }
    int32_t GetServerType() const { return -1; }
    void SetServerType(int32_t /*type*/) {}
    void DeleteServerType() { SetServerType(-1); }
};

class DebugAudio : public ContentsBehaviour {
public:
    Handle<SceneObject> sourceBgm, sourceSe;
    static DebugAudio* instance() { return GetInstance(); }
    // Made on first use as "DebugAudio", kept across scenes.
    static DebugAudio* GetInstance();
    void PlayBgm(const std::string& /*path*/) {}
    void StopBgm() {}
    void PauseBgm(bool /*pause*/) {}
    void PlaySe(const std::string& /*path*/, float /*volumeScale*/) {}
};

namespace Performances {
class DebugBattleSkillCutin : public Component {};
class DebugTutorialBattleSceneController : public Component {};
}  // namespace Performances
