#pragma once
// One volume row of the settings: a title, a slider, the volume as a number
// and a mute button. Every move of the slider (a drag or code) reports the
// new volume and, unless muted, lets the player hear it: the music source
// takes the volume, effects play "se_main_0139" and the voice plays the
// volume-check line the owner handed in. A mute silences the type's source
// and unmuting gives it back the stored volume.
//
// The story player's own settings reuse this widget.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/PrefabBehaviour.h"

class ButtonComponent;
class Image;
class SceneObject;
class Slider;
class SpriteAtlasUV;
class Text;

// Where a volume row's sound goes: the base volume of a type's source and
// the check sound. The default plays on the app's audio manager; tests hand
// in a recorder.
class IVolumeSound {
public:
    virtual ~IVolumeSound() = default;
    // 0 BGM, 1 SE, 2 VOICE.
    virtual void SetBaseVolume(int32_t settingType, float volume) = 0;
    virtual void StopSe() = 0;
    virtual void PlaySe(const std::string& cueName) = 0;
    virtual void PlayVoice(const std::string& cueName) = 0;
    // The stored (unmuted) volume of the type.
    virtual float StoredVolume(int32_t settingType) = 0;
};

class SoundVolumeSlider : public PrefabBehaviour {
public:
    enum class SETTING_TYPE : int32_t { BGM = 0, SE = 1, VOICE = 2 };
    static constexpr const char* SPRITE_NAME_SOUND_ON = "common_option_sound_on";
    static constexpr const char* SPRITE_NAME_SOUND_OFF = "common_option_sound_off";
    static constexpr const char* SE_CHECK_CUE = "se_main_0139";

    Handle<Text> title;
    Handle<Slider> volumeSlider;
    Handle<Text> txtVolumeNumber;
    Handle<ButtonComponent> btnMute;
    Handle<Image> muteImage;
    Handle<SpriteAtlasUV> muteSpriteAtlasUv;
    SETTING_TYPE settingType = SETTING_TYPE::BGM;
    // The volume-check voice cue; empty: the voice row plays nothing.
    std::string voiceCueName;
    // Null: the app's audio manager and option store.
    IVolumeSound* sound = nullptr;

    void Init(SETTING_TYPE type, float volume, std::function<void(float)> onValueChange, bool mute,
              std::function<void(bool)> onMuteChange);
    void ValueChange(float volume, bool isCheckSound);
    void MuteChange(bool mute);
    float valueRatio() const;
    bool isMute() const { return isMute_; }
    // The sprite the mute button shows.
    const char* muteSpriteName() const { return isMute_ ? SPRITE_NAME_SOUND_OFF : SPRITE_NAME_SOUND_ON; }

    // A row drawn in code (title, track, number and mute button), `width`
    // wide, centred at `pos` under `parent`.
    static SoundVolumeSlider* Build(SceneObject* parent, Vector2 pos, float width);

private:
    IVolumeSound& Sound();
    std::function<void(float)> onValueChange_;
    std::function<void(bool)> onMuteChange_;
    bool isMute_ = false;
    bool listening_ = false;
};
