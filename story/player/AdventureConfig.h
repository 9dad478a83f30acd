#pragma once
// The story settings modal: the message speed (five toggles) and the music,
// effect and voice volumes with their mutes, each heard at once. It works on
// a copy; only confirming hands the copy to the viewer, which stores it.
// Cancelling puts the live channels back to the stored volumes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "story/player/AdventureViewer.h"

class ButtonComponent;
class Slider;
class Text;
class TemplateRegistry;
class UguiTypewriterAnimation;

class AdventureConfigModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Adventure/AdventureConfigModal";
    using DoneAction = std::function<void(const AdventureViewer::ConfigSettings&)>;

    static std::shared_ptr<AdventureConfigModalDisplayOption> Make(DoneAction done, std::function<void()> cancel);
    DoneAction doneAction;
    std::function<void()> cancelAction;

protected:
    AdventureConfigModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// A volume slider of the story settings: a value 0 … 1 and a mute switch,
// each change copied out and played on its live channel. The least form of
// the shell's sound settings slider, which this modal takes over once the
// shell provides it.
class StoryVolumeSlider : public Component {
public:
    enum class TYPE : int32_t { BGM = 0, SE = 1, VOICE = 2 };
    Handle<Slider> slider;
    Handle<ButtonComponent> btnMute;
    Handle<Text> txtMute;
    TYPE type = TYPE::BGM;
    float volume = 0.5f;
    bool isMute = false;
    std::function<void(float)> onVolume;
    std::function<void(bool)> onMute;

    void Init(TYPE t, float value, bool mute, std::function<void(float)> volumeChanged,
              std::function<void(bool)> muteChanged);
    void SetVolume(float value);
    void SetMute(bool mute);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryVolumeSlider)

private:
    void Refresh();
};

class AdventureConfigModalController : public ModalController {
public:
    static constexpr const char* kSampleSe = "se_main_0139";

    AdventureViewer::ConfigSettings configSettings;
    Handle<UguiTypewriterAnimation> uguiTypewriter;
    std::string strSample = "この速さで文字が表示されます。";
    std::array<Handle<ButtonComponent>, 5> toggles;
    std::array<bool, 5> toggleOn{};
    Handle<StoryVolumeSlider> bgmSlider, seSlider, voiceSlider;
    // Where the previews and the reset go (the viewer's sound unless set).
    IStorySound* sound = nullptr;
    // The voice the voice slider previews (the story page's settings voice).
    std::string sampleVoice;

    void ViewActionPrep() override;
    void OnUpdate() override;
    // The speed toggle `index` (speed index + 1) turned on or off.
    void OnChangeSpeed(int32_t index, bool on);
    // Live channels back to the stored volumes (0 where muted).
    void ResetVolumes();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureConfigModalController)

private:
    void ApplyLive();
    IStorySound& Sound() { return sound ? *sound : ClientStorySound(); }
};
