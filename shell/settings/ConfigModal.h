#pragma once
// The settings modal: the three volumes with their mutes (sound tab), the
// stamina-recovery notification (push tab) and five game options (system
// tab). Every choice is written at once to the option store, or for the
// download question to the local store; closing needs no saving.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/kvs/DefineAppOption.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/sound/AppVoiceManager.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class SceneObject;
class SoundVolumeSlider;
class Text;
class Toggle;

// How each option row maps its choices to what is stored.
namespace ConfigChoices {
using OPTION_TYPE = DEFINE_APP::OPTION::OPTION_TYPE;
// The row's choice texts (two for the on/off rows).
std::vector<std::string> Texts(OPTION_TYPE type);
// The choice the stores hold now.
int32_t ReadIndex(OPTION_TYPE type);
// Stores choice `index`.
void Store(OPTION_TYPE type, int32_t index);
// The row title.
std::string Title(OPTION_TYPE type);
}  // namespace ConfigChoices

class ConfigModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Config/ConfigModal";
    static std::shared_ptr<ConfigModalDisplayOption> Make();

private:
    ConfigModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One option row: a title and two or three choice toggles, exactly one on.
class ConfigToggleDataView : public BaseDataView {
public:
    Handle<Text> txtName;
    std::array<Handle<Toggle>, 3> toggle;
    std::array<Handle<Text>, 3> txtToggle;
    DEFINE_APP::OPTION::OPTION_TYPE myType = DEFINE_APP::OPTION::OPTION_TYPE::NOTICE_STAMINA;

    void InitToggle(const std::string& title, int32_t selected, DEFINE_APP::OPTION::OPTION_TYPE type);
    void OnValueChange(int32_t index, bool on);
    // The choice switched on (-1: none).
    int32_t selectedIndex() const;

private:
    bool listening_ = false;
};

class ConfigModalController : public ModalController {
public:
    enum class TAB : int32_t { SOUND = 0, PUSH = 1, SYSTEM = 2, MAX = 3 };
    static constexpr float DEFAULT_SOUND_VALUE = 0.5f;

    TAB nowTab = TAB::SOUND;
    std::array<Handle<ButtonComponent>, 3> tabButtons;
    Handle<SceneObject> soundObj, pushObj, systemObj;
    Handle<ButtonComponent> btnDefault;
    Handle<SoundVolumeSlider> bgmSlider, seSlider, voiceSlider;
    float bgmVolume = 0, seVolume = 0, voiceVolume = 0;
    Handle<ConfigToggleDataView> noticeStaminaToggle, skillToggle, questToggle, battleToggle, lowSpecToggle,
        fileSizeToggle;

    // The volume-check line of the favourite team's first character, or of
    // character 1 (null: none found).
    static VoiceRecordPtr VolumeCheckVoice();

    void OnClickTab(TAB tab);
    void OnDefault();

    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

    static void RegisterTemplate();

private:
    std::string voiceCue_;
};
