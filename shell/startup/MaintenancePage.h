#pragma once
// Shown while the game server is under maintenance: the server's message as
// plain text, one character's standing picture and spoken line (only a
// character whose voice bank and picture are both stored, since the server
// cannot be asked), a button to the official web site and one that restarts
// at the title.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"
#include "frame/sound/AppVoiceManager.h"

class ButtonComponent;
class SceneObject;

namespace MaintenanceRules {
constexpr const char* kPresetVoice = "preset_general_007";
}  // namespace MaintenanceRules

class MaintenanceTopPanelController : public PanelController {
public:
    Handle<SceneObject> charaStandParent;
    Handle<SceneObject> messagePrefab;
    Handle<SceneObject> parent;
    Handle<ButtonComponent> btnOfficialWebSite;
    Handle<ButtonComponent> btnReboot;
    int32_t charaId = 0;
    VoiceRecordPtr charaVoiceData;

    void SetMessage();
    void ShowChara();
    void PlayCharaVoice();
    void OnOfficialWebSiteClick();
    void OnRebootClick();

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
};

void RegisterMaintenanceTemplates();
