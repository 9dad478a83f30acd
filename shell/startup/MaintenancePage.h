#pragma once
// Shown while the game server is under maintenance: the server's message as
// plain text, one character's standing picture and spoken line (only a
// character whose voice bank and picture are both stored, since the server
// cannot be asked), a button to the official web site and one that restarts
// at the title.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"
#include "frame/sound/AppVoiceManager.h"

class ButtonComponent;
class SceneObject;

namespace MaintenanceRules {
constexpr const char* kPresetVoice = "preset_general_007";
// A character with its maintenance line and the card of its picture.
struct Candidate {
    int32_t charaId = 0;
    VoiceRecordPtr voice;
};
struct Lookup {
    std::function<VoiceRecordPtr(int32_t charaId)> voice;    // the maintenance line, or none
    std::function<int32_t(int32_t charaId)> pictureCard;     // the default card of the picture, 0: none
    std::function<bool(const std::string& relPath)> stored;  // a file of the local store
};
// Of `charaIds` in order, those whose line's cue sheet and standing picture
// are both stored.
std::vector<Candidate> Candidates(const std::vector<int32_t>& charaIds, const Lookup& lookup);
// The lookup over the voice table, the character master and the store.
Lookup StoreLookup();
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

    // Every character id of the master (none when it is not loaded).
    static std::vector<int32_t> GetCharaIds();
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
