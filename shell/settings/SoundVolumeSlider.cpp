/*
 * Runs one volume row: a slider, its number and a mute button for BGM, SE or voice. A move reaches
 * ValueChange(), which reports the ratio from 0 to 1 to the owner and, unless muted, sets the
 * source and plays a check sound. MuteChange() silences the source or restores it from the stored
 * volume, so the owner's callback has to store each reported volume. Build() draws the row, and
 * Init() must follow to connect it. Sound goes through IVolumeSound, which can be replaced through
 * the sound member.
 */
#include "shell/settings/SoundVolumeSlider.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/sound/AppAudioManager.h"
#include "net/atlas/SpriteAtlas.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// The app's three sources and the option store.
class AppVolumeSound final : public IVolumeSound {
public:
    // The number is a SETTING_TYPE cast to int: 0 is BGM, 1 is SE and anything else is voice.
    // StoredVolume() uses the same mapping, and the two must stay in step with the enum.
    void SetBaseVolume(int32_t type, float volume) override {
        AppAudioManager* audio = AppMgrs::audio();
        if (audio == nullptr) return;
        Handle<AppCriAtomSourse>& source = type == 0   ? audio->sourceBgm
                                           : type == 1 ? audio->sourceSe
                                                       : audio->sourceVoice;
        if (AppCriAtomSourse* s = source.Get()) s->setVolumeBase(volume);
    }
    void StopSe() override {
        if (AppAudioManager* audio = AppMgrs::audio()) audio->StopSe();
    }
    void PlaySe(const std::string& cue) override {
        if (AppAudioManager* audio = AppMgrs::audio()) audio->PlaySe(cue, {}, Cache::CACHE_TYPE::PANEL);
    }
    void PlayVoice(const std::string& cue) override {
        if (AppAudioManager* audio = AppMgrs::audio()) audio->PlayVoice(cue, {}, Cache::CACHE_TYPE::PANEL);
    }
    float StoredVolume(int32_t type) override {
        AppKvsOption& o = AppKvsOption::instance();
        return type == 0 ? o.bgmVolume() : type == 1 ? o.seVolume() : o.voiceVolume();
    }
};

const char* TitleOf(SoundVolumeSlider::SETTING_TYPE type) {
    switch (type) {
        case SoundVolumeSlider::SETTING_TYPE::BGM: return "BGM";
        case SoundVolumeSlider::SETTING_TYPE::SE: return "SE";
        // VOICE leaves the switch for the shared return, which also covers a value outside the
        // enum.
        case SoundVolumeSlider::SETTING_TYPE::VOICE: break;
    }
    return "音声";
}

}  // namespace

IVolumeSound& SoundVolumeSlider::Sound() {
    static AppVolumeSound app;
    return sound != nullptr ? *sound : app;
}

void SoundVolumeSlider::Init(SETTING_TYPE type, float volume, std::function<void(float)> onValueChange, bool mute,
                             std::function<void(bool)> onMuteChange) {
    settingType = type;
    onValueChange_ = std::move(onValueChange);
    onMuteChange_ = std::move(onMuteChange);
    // Set ahead of ValueChange() below, so a row that starts muted plays nothing during setup.
    isMute_ = mute;
    Handle<SoundVolumeSlider> self(this);
    if (ButtonComponent* b = btnMute.Get())
        b->BtnInit([self] {
            if (SoundVolumeSlider* s = self.Get()) s->MuteChange(!s->isMute_);
        });
    Slider* slider = volumeSlider.Get();
    if (slider != nullptr) {
        // The handle is placed without notifying, so the SetValue() inside ValueChange() below
        // asks for a value the slider already has. On a repeated Init() this also keeps the
        // existing listener quiet.
        slider->SetValueWithoutNotify(slider->maxValue() * volume);
        // Init() may run again on the same row; a second listener would handle each move twice.
        if (!listening_) {
            listening_ = true;
            slider->onValueChanged.AddListener([self](float) {
                if (SoundVolumeSlider* s = self.Get()) s->ValueChange(s->valueRatio(), true);
            });
        }
    }
    ValueChange(volume, false);
    // Comes after ValueChange(), whose callback may just have stored the volume that MuteChange()
    // reads back.
    MuteChange(mute);
    if (Text* t = title.Get()) t->SetText(TitleOf(type));
}

// Called by the slider's listener with the check sound on, and by setup and reset with it off. The
// nested call from the listener sets the value the slider already holds, so the chain ends only if
// the slider does not report an unchanged value.
void SoundVolumeSlider::ValueChange(float volume, bool isCheckSound) {
    if (Slider* slider = volumeSlider.Get()) {
        // Moving the slider runs its listener, which reports the move again
        // with the check sound on; that is how a reset lets the player hear
        // the new volume.
        slider->SetValue(slider->maxValue() * volume);
        if (Text* t = txtVolumeNumber.Get()) t->SetText(fmt::format("{}", slider->value()));
    }
    // Reported even while muted, so a volume chosen in silence is the one that unmuting restores.
    if (onValueChange_) onValueChange_(volume);
    // Going on while muted would give the source a volume again and undo the mute.
    if (isMute_ || !isCheckSound) return;
    IVolumeSound& s = Sound();
    const auto type = static_cast<int32_t>(settingType);
    switch (settingType) {
        case SETTING_TYPE::VOICE:
            s.SetBaseVolume(type, volume);
            // A character without a volume-check line stays silent.
            if (!voiceCueName.empty()) s.PlayVoice(voiceCueName);
            break;
        case SETTING_TYPE::SE:
            // The volume is set first so that the cue sounds at the new level, and the previous
            // cue is stopped so that checks do not pile up during a drag.
            s.SetBaseVolume(type, volume);
            s.StopSe();
            s.PlaySe(SE_CHECK_CUE);
            break;
        case SETTING_TYPE::BGM: s.SetBaseVolume(type, volume); break;
    }
}

void SoundVolumeSlider::MuteChange(bool mute) {
    isMute_ = mute;
    if (SpriteAtlasUV* uv = muteSpriteAtlasUv.Get()) uv->setSpriteName(muteSpriteName());
    if (Image* img = muteImage.Get())
        img->SetColor(mute ? StartupViews::Rgb(120, 120, 130) : StartupViews::Rgb(90, 180, 120));
    IVolumeSound& s = Sound();
    const auto type = static_cast<int32_t>(settingType);
    // Muting changes the source alone and leaves the stored volume as it is: with 0.3 stored,
    // muting sets 0 and unmuting sets 0.3 again.
    s.SetBaseVolume(type, mute ? 0.0f : s.StoredVolume(type));
    if (onMuteChange_) onMuteChange_(mute);
}

float SoundVolumeSlider::valueRatio() const {
    const Slider* slider = volumeSlider.Get();
    // A missing slider or a maximum of 0 gives 0 instead of a division by zero.
    if (slider == nullptr || slider->maxValue() == 0) return 0;
    return slider->value() / slider->maxValue();
}

SoundVolumeSlider* SoundVolumeSlider::Build(SceneObject* parent, Vector2 pos, float width) {
    using namespace StartupViews;
    SceneObject* root = StartupViews::Rect("SoundVolumeSlider", parent, pos, {width, 70});
    auto* view = root->AddComponent<SoundVolumeSlider>();
    Board("Back", root, {0, 0}, {width, 70}, Rgb(255, 255, 255, 210));
    view->title = Label("Title", root, "", 24, Rgb(60, 50, 80), {-width / 2 + 70, 0}, {120, 50});
    // The 380 left over holds the title, number and mute button. At width 880 the track is 500
    // wide and runs from -270 to 230, with the number centred at 290 and the button at 380.
    const float trackW = width - 380;
    Image* track = Board("Slider", root, {-20, 0}, {trackW, 16}, Rgb(200, 200, 215));
    track->SetRaycastTarget(true);  // a press on the track or the handle moves the value
    auto* slider = track->object()->AddComponent<Slider>();
    // Whole steps up to 100 make the reported volume move in hundredths.
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    SceneObject* fillArea = Fill("Fill Area", track->object());
    Image* fill = FillBoard("Fill", fillArea, Rgb(240, 130, 150));
    // The fill lies over the track and must let presses through to it.
    fill->SetRaycastTarget(false);
    slider->fillRect = fill->object()->rect();
    SceneObject* handleArea = Fill("Handle Area", track->object());
    Image* handle = Board("Handle", handleArea, {0, 0}, {26, 36}, Rgb(90, 70, 120));
    handle->SetRaycastTarget(true);
    slider->handleRect = handle->object()->rect();
    view->volumeSlider = slider;
    view->txtVolumeNumber = Label("TxtVolumeNumber", root, "", 24, Rgb(60, 50, 80), {width / 2 - 150, 0}, {80, 50});
    ButtonComponent* mute =
        StartupViews::Button("BtnMute", root, "♪", {width / 2 - 60, 0}, {80, 52}, Rgb(90, 180, 120));
    view->btnMute = mute;
    // This is the button's own image, which MuteChange() recolours; the green it is built with is
    // the unmuted colour.
    view->muteImage = mute->object()->GetComponent<Image>();
    auto* uv = mute->object()->AddComponent<SpriteAtlasUV>();
    view->muteSpriteAtlasUv = uv;
    return view;
}
