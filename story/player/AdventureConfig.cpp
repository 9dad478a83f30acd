/*
 * Builds the story settings modal in code and runs it while it is open. Opening loads the stored
 * settings into configSettings, ties the toggles and sliders to that copy, and fills in the button
 * options before the base class prepares its part. A slider or mute change goes from the control
 * to StoryVolumeSlider, through its callback into configSettings, and from there to the sound
 * object. Done passes the copy to the option's doneAction; cancel and the curtain reload the
 * stored volumes instead. Callbacks reach views through a checked Handle, so they skip an object
 * that is gone.
 */
#include "story/player/AdventureConfig.h"

#include "cards/CardViewKit.h"
#include "cards/ModalViews.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/sound/AppAudioManager.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/text/UguiTypewriterAnimation.h"

using namespace CardViewKit;

std::shared_ptr<AdventureConfigModalDisplayOption> AdventureConfigModalDisplayOption::Make(
    DoneAction done, std::function<void()> cancel) {
    // The constructor is protected, so std::make_shared cannot call it; a plain new inside this
    // member can.
    std::shared_ptr<AdventureConfigModalDisplayOption> o(new AdventureConfigModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    // Both callbacks wait on the option until ViewActionPrep wraps them in button options. Either
    // may be empty, since each is tested before it is called.
    o->doneAction = std::move(done);
    o->cancelAction = std::move(cancel);
    o->SetValue(ModalController::kTitleKey, std::string("設定"));
    return o;
}

// ---- volume slider ---------------------------------------------------------

void StoryVolumeSlider::Init(TYPE t, float value, bool mute, std::function<void(float)> volumeChanged,
                             std::function<void(bool)> muteChanged) {
    // The slider, button and text handles must be set before this runs, as BuildSlider does; a
    // control whose handle is empty is simply left unwired.
    type = t;
    volume = value;
    isMute = mute;
    onVolume = std::move(volumeChanged);
    onMute = std::move(muteChanged);
    Handle<StoryVolumeSlider> self(this);
    if (Slider* s = slider.Get()) {
        // Set without notifying, so that showing the stored value does not count as a change and
        // trigger onVolume, which would play a preview on opening.
        s->SetValueWithoutNotify(value);
        s->onValueChanged.AddListener([self](float v) {
            if (StoryVolumeSlider* x = self.Get()) x->SetVolume(v);
        });
    }
    if (ButtonComponent* b = btnMute.Get())
        b->BtnInit([self] {
            // The state is read at press time, so each press flips whatever the last one left.
            if (StoryVolumeSlider* x = self.Get()) x->SetMute(!x->isMute);
        });
    Refresh();
}

// Called by the slider's own listener as well as from code. The control is written back without
// notifying because a notifying write would call this method again. The mute flag is left alone,
// so a muted channel can be adjusted while silent.
void StoryVolumeSlider::SetVolume(float value) {
    volume = value;
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
    if (onVolume) onVolume(value);
}

// Changes only the flag and the button text; volume keeps its value, so unmuting brings back the
// earlier level.
void StoryVolumeSlider::SetMute(bool mute) {
    isMute = mute;
    Refresh();
    if (onMute) onMute(mute);
}

void StoryVolumeSlider::Refresh() {
    if (Text* t = txtMute.Get()) t->SetText(isMute ? "ミュート中" : "ミュート");
}

const FieldTable& StoryVolumeSlider::Fields() {
    static const FieldTable table =
        FieldTableOf<StoryVolumeSlider>("StoryVolumeSlider").Add("volume", &StoryVolumeSlider::volume);
    return table;
}

// ---- modal -----------------------------------------------------------------

void AdventureConfigModalController::ViewActionPrep() {
    // Loaded afresh on each preparation, so edits left over from an earlier cancelled run are
    // dropped.
    configSettings = AdventureViewer::ConfigSettings::Load();
    Handle<AdventureConfigModalController> self(this);
    for (int32_t i = 0; i < static_cast<int32_t>(toggles.size()); ++i)
        if (ButtonComponent* b = toggles[static_cast<size_t>(i)].Get())
            b->BtnInit([self, i] {
                // Pressing an unlit toggle selects it. Pressing the lit one passes false, which
                // leaves the lights as they are and stores the same speed again, so one toggle
                // stays lit.
                if (auto* c = self.Get()) c->OnChangeSpeed(i, !c->toggleOn[static_cast<size_t>(i)]);
            });
    // Speeds count from 1 and toggles from 0, so a stored speed of 4 lights toggle 3. This also
    // sets the typewriter's speed before the sample line starts below.
    OnChangeSpeed(configSettings.textSpeed - 1, true);
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get()) t->StartTypewriter(strSample, true);
    // One row per channel: the slider with pointers to the volume and mute members it edits, so a
    // single loop body serves all three.
    struct Wire {
        Handle<StoryVolumeSlider>& slider;
        StoryVolumeSlider::TYPE type;
        float AdventureViewer::ConfigSettings::*volume;
        bool AdventureViewer::ConfigSettings::*mute;
    };
    const Wire wires[] = {
        {bgmSlider, StoryVolumeSlider::TYPE::BGM, &AdventureViewer::ConfigSettings::bgmVolume,
         &AdventureViewer::ConfigSettings::isBgmMute},
        {seSlider, StoryVolumeSlider::TYPE::SE, &AdventureViewer::ConfigSettings::seVolume,
         &AdventureViewer::ConfigSettings::isSeMute},
        {voiceSlider, StoryVolumeSlider::TYPE::VOICE, &AdventureViewer::ConfigSettings::voiceVolume,
         &AdventureViewer::ConfigSettings::isVoiceMute},
    };
    for (const Wire& w : wires) {
        StoryVolumeSlider* s = w.slider.Get();
        // A missing slider skips just its own channel; the other channels are still wired.
        if (s == nullptr) continue;
        // Copied into locals because the lambdas outlive this call, while the wires array and its
        // rows end with it.
        const auto type = w.type;
        const auto volume = w.volume;
        const auto mute = w.mute;
        s->Init(
            type, configSettings.*volume, configSettings.*mute,
            [self, volume, type](float v) {
                auto* c = self.Get();
                if (c == nullptr) return;
                c->configSettings.*volume = v;
                c->ApplyLive();
                // Played after ApplyLive so that the preview is heard at the new volume. Music
                // gets no sample, and the voice slider stays silent when no sampleVoice is set.
                if (type == StoryVolumeSlider::TYPE::SE) c->Sound().PlaySe(kSampleSe);
                if (type == StoryVolumeSlider::TYPE::VOICE && !c->sampleVoice.empty())
                    c->Sound().PlayVoice(c->sampleVoice);
            },
            [self, mute](bool m) {
                if (auto* c = self.Get()) {
                    c->configSettings.*mute = m;
                    c->ApplyLive();
                }
            });
    }
    // With another kind of option, or none, the cast gives null: the sliders and toggles still
    // work, but no button actions are installed here.
    auto option = std::dynamic_pointer_cast<AdventureConfigModalDisplayOption>(modalDispOpt());
    if (option) {
        // One option object serves both the cancel button and the curtain, so tapping beside the
        // window acts exactly like cancelling.
        auto cancel = std::make_shared<ModalBtnOption>(
            "キャンセル", DEFINE_APP::SE_ID::CANCEL,
            [self, cancelAction = option->cancelAction](const std::shared_ptr<ModalDisplayOption>&) {
                // The volumes are put back before cancelAction runs, so the caller's code already
                // finds the stored levels in effect. cancelAction runs even if the controller is
                // gone.
                if (auto* c = self.Get()) c->ResetVolumes();
                if (cancelAction) cancelAction();
            },
            true);
        auto done = std::make_shared<ModalBtnOption>(
            "決定", DEFINE_APP::SE_ID::DONE,
            [self, doneAction = option->doneAction](const std::shared_ptr<ModalDisplayOption>&) {
                auto* c = self.Get();
                // The settings are passed by reference into this controller, so a receiver that
                // needs them after the call must copy them.
                if (c && doneAction) doneAction(c->configSettings);
            },
            true);
        (*option->action)[BTN_TYPE::CANCEL] = cancel;
        (*option->action)[BTN_TYPE::CURTAIN] = cancel;
        (*option->action)[BTN_TYPE::DONE] = done;
        cancel->SetModalDisplayOption(option);
        done->SetModalDisplayOption(option);
    }
    // Runs last, when the button options are already in the action map.
    ModalController::ViewActionPrep();
}

void AdventureConfigModalController::OnUpdate() {
    ModalController::OnUpdate();
    // Restarts the sample line each time it has finished, so the chosen speed stays visible for as
    // long as the modal is open.
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get(); t && t->isEnd()) t->StartTypewriter(strSample, true);
}

// An index outside the toggles falls back to 2, the middle one: a stored speed of 0 arrives as -1
// and ends up as speed 3. The lights change only when `on` is true, but the speed is stored and
// given to the typewriter either way.
void AdventureConfigModalController::OnChangeSpeed(int32_t index, bool on) {
    if (index < 0 || index >= static_cast<int32_t>(toggles.size())) index = 2;
    if (on) {
        for (size_t i = 0; i < toggles.size(); ++i) {
            // Rewrites every flag, so selecting one toggle clears the others.
            toggleOn[i] = static_cast<int32_t>(i) == index;
            if (ButtonComponent* b = toggles[i].Get())
                if (Image* plate = b->object()->GetComponent<Image>())
                    plate->SetColor(toggleOn[i] ? kAccent : Color{0.55f, 0.55f, 0.6f, 1});
        }
        if (AppAudioManager* a = AppMgrs::audio()) a->PlaySe(DEFINE_APP::SE_ID::SELECT, {});
    }
    configSettings.textSpeed = index + 1;
    if (UguiTypewriterAnimation* t = uguiTypewriter.Get()) t->textSpeed = configSettings.typewriterSpeed();
}

// Sends all three channels together, with 0 for a muted one. With a music volume of 0.8 and mute
// on, 0 is sent while configSettings keeps 0.8 for unmuting.
void AdventureConfigModalController::ApplyLive() {
    const auto& c = configSettings;
    Sound().SetVolumes(c.isBgmMute ? 0 : c.bgmVolume, c.isSeMute ? 0 : c.seVolume, c.isVoiceMute ? 0 : c.voiceVolume);
}

// Reads the stored settings again rather than using configSettings, which holds the edits by now.
// It touches neither that copy nor the sliders on screen.
void AdventureConfigModalController::ResetVolumes() {
    const AdventureViewer::ConfigSettings stored = AdventureViewer::ConfigSettings::Load();
    Sound().SetVolumes(stored.isBgmMute ? 0 : stored.bgmVolume, stored.isSeMute ? 0 : stored.seVolume,
                       stored.isVoiceMute ? 0 : stored.voiceVolume);
}

namespace {

// Lays out one row centred at height y in its parent: caption on the left, track in the middle,
// mute button on the right. The returned view has its handles set but no callbacks; those come
// with Init.
StoryVolumeSlider* BuildSlider(SceneObject* parent, const std::string& name, const std::string& caption, float y) {
    SceneObject* row = Box(name, parent, 0, y, 720, 60);
    Label("Caption", row, -290, 0, 140, 50, caption, 24, kInk, TextAnchor::MiddleLeft);
    auto* view = row->AddComponent<StoryVolumeSlider>();
    SceneObject* track = Box("Slider", row, 0, 0, 360, 24);
    Image* back = track->AddComponent<Image>();
    back->SetColor(kBarBack);
    back->SetRaycastTarget(true);
    auto* slider = track->AddComponent<Slider>();
    SceneObject* area = Box("FillArea", track, 0, 0, 0, 0);
    // Anchors from 0 to 1 with zero size stretch the area over the whole track, so the fill is
    // measured against the track's full width.
    area->rect()->SetAnchorMin({0, 0});
    area->rect()->SetAnchorMax({1, 1});
    SceneObject* fill = Box("Fill", area, 0, 0, 0, 0);
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->SetColor(kBarNow);
    // The fill ignores pointer hits, leaving them to the track image behind it.
    fillImage->SetRaycastTarget(false);
    slider->fillRect = fill->rect();
    view->slider = Handle<Slider>(slider);
    ButtonComponent* mute = FlatButton("BtnMute", row, 290, 0, 130, 46, "ミュート", Color{0.45f, 0.45f, 0.52f, 1}, 18);
    view->btnMute = Handle<ButtonComponent>(mute);
    view->txtMute = Handle<Text>(ButtonLabel(mute));
    return view;
}

SceneObject* BuildModal(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("AdventureConfigModal", parent);
    ModalCanvas(root);
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<AdventureConfigModalController>();
    // Created before the window, so it lies behind it and catches the taps that miss the window.
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->button.Get()->isAutoTweenScale = false;
    curtain->greyWhenDisabled = false;
    SceneObject* w = Panel("Window", root, 0, 0, 860, 620, kPaper, true)->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 270, 800, 60, "設定", 30, kInk);
    ctrl->txtTitle = title;
    Label("SpeedCaption", w, -290, 190, 200, 40, "文字送り速度", 22, kInk, TextAnchor::MiddleLeft);
    for (size_t i = 0; i < ctrl->toggles.size(); ++i)
        ctrl->toggles[i] = FlatButton("Toggle" + std::to_string(i + 1), w, -140 + 90.0f * static_cast<float>(i), 190,
                                      80, 48, std::to_string(i + 1), Color{0.55f, 0.55f, 0.6f, 1}, 22);
    SceneObject* sample = Panel("Sample", w, 0, 110, 720, 70, Color{1, 1, 1, 1})->object();
    Text* sampleText = Label("SampleText", sample, 0, 0, 690, 60, "", 22, kInk, TextAnchor::MiddleLeft);
    auto* typer = sample->AddComponent<UguiTypewriterAnimation>();
    typer->attachUguiText = Handle<Text>(sampleText);
    ctrl->uguiTypewriter = Handle<UguiTypewriterAnimation>(typer);
    ctrl->bgmSlider = BuildSlider(w, "BgmSlider", "BGM", 20);
    ctrl->seSlider = BuildSlider(w, "SeSlider", "SE", -60);
    ctrl->voiceSlider = BuildSlider(w, "VoiceSlider", "ボイス", -140);
    PressModalButton* cancel =
        PressModalButton::Build("BtnCancel", w, -160, -250, 240, 60, "キャンセル", Color{0.45f, 0.45f, 0.52f, 1});
    PressModalButton* done = PressModalButton::Build("BtnDone", w, 160, -250, 240, 60, "決定", kAccent);
    // These keys match the ones ViewActionPrep uses in the action map, which is how each button
    // meets its option.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {cancel};
    ctrl->BtnCompTable[BTN_TYPE::DONE] = {done};
    return root;
}

}  // namespace

void AdventureConfigModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The check makes repeated calls harmless. The path is the one the display option hands to its
    // base class, so both sides must keep using the same constant.
    if (!templates.Contains(AdventureConfigModalDisplayOption::kPrefabPath))
        templates.Register(AdventureConfigModalDisplayOption::kPrefabPath, BuildModal);
}

const FieldTable& AdventureConfigModalController::Fields() {
    static const FieldTable table = FieldTableOf<AdventureConfigModalController>("AdventureConfigModalController")
                                        .Add("strSample", &AdventureConfigModalController::strSample);
    return table;
}
