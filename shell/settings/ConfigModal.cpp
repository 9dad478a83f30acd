/*
 * Builds the settings modal and ties its rows to the option stores. RegisterTemplate() files the
 * drawn template under the path that ConfigModalDisplayOption carries. On opening,
 * ViewActionPrep() picks the voice line for the volume check, then ViewActionWillAppear() loads
 * the stored values into sliders and toggles and hooks up their callbacks. From then on a slider
 * move goes through its callback to AppKvsOption, and a toggle goes through OnValueChange() to
 * ConfigChoices::Store(). ConfigChoices works in choice indexes, so the order of its texts,
 * ReadIndex() and Store() must agree.
 */
#include "shell/settings/ConfigModal.h"

#include <cmath>
#include <utility>

#include "data/kvs/AppKvsLocal.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/DrawnModal.h"
#include "frame/nav/PreDownload.h"
#include "frame/sound/AppCriAtom.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "model/master/MstCardData.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/settings/SoundVolumeSlider.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {
using OPTION_TYPE = DEFINE_APP::OPTION::OPTION_TYPE;
// The skill cut-in values in their declaration order: LIMITED, ON, OFF.
constexpr int32_t kSkills[] = {0, 1, 2};
// Speed choice -> factor.
constexpr float kSpeeds[] = {1, 2, 3};
}  // namespace

namespace ConfigChoices {

// The position of a text is the index that ReadIndex() returns and Store() takes, and the number
// of texts decides how many toggles InitToggle() shows. Reordering a list here changes what a
// press stores.
std::vector<std::string> Texts(OPTION_TYPE type) {
    switch (type) {
        case OPTION_TYPE::GAME_EFFECT_SKILL: return {"1日1回みる", "ON", "OFF"};
        case OPTION_TYPE::QUEST_SPEED:
        case OPTION_TYPE::BATTLE_SPEED: return {"通常", "倍速", "3倍速"};
        default: return {"ON", "OFF"};
    }
}

std::string Title(OPTION_TYPE type) {
    switch (type) {
        case OPTION_TYPE::NOTICE_STAMINA: return "スタミナ回復通知";
        case OPTION_TYPE::GAME_EFFECT_SKILL: return "スキルカットイン";
        case OPTION_TYPE::QUEST_SPEED: return "探索倍速モード";
        case OPTION_TYPE::BATTLE_SPEED: return "バトル倍速モード";
        case OPTION_TYPE::LOW_SPEC_MODE: return "省電力モード";
        case OPTION_TYPE::FILE_SIZE: return "ダウンロード確認省略";
        default: return "";
    }
}

// ON is the first text of the on/off rows, so true maps to 0 and false to 1. A speed maps to its
// whole part less one: 2.0 gives 1, the second choice. A stored speed below 1 or from 4 upwards
// gives an index outside the three choices, and InitToggle() then switches nothing on.
int32_t ReadIndex(OPTION_TYPE type) {
    AppKvsOption& o = AppKvsOption::instance();
    switch (type) {
        case OPTION_TYPE::NOTICE_STAMINA: return o.isNoticeStamina() ? 0 : 1;
        // The stored value serves directly as the index, which holds as long as kSkills maps each
        // index to itself.
        case OPTION_TYPE::GAME_EFFECT_SKILL: return o.skillCut();
        case OPTION_TYPE::QUEST_SPEED: return static_cast<int32_t>(std::floor(o.questSpeed())) - 1;
        case OPTION_TYPE::BATTLE_SPEED: return static_cast<int32_t>(std::floor(o.battleSpeed())) - 1;
        case OPTION_TYPE::LOW_SPEC_MODE: return o.isLowSpecMode() ? 0 : 1;
        // The row offers to skip the download question, so a hidden question reads as ON.
        case OPTION_TYPE::FILE_SIZE: return AppKvsLocal::instance().isFileSizeModalHidden() ? 0 : 1;
        default: return -1;
    }
}

// The inverse of ReadIndex(): QUEST_SPEED with index 2 stores factor 3, which reads back as 2. In
// the on/off rows, any index but 0 means off.
void Store(OPTION_TYPE type, int32_t index) {
    AppKvsOption& o = AppKvsOption::instance();
    const bool first = index == 0;
    switch (type) {
        case OPTION_TYPE::NOTICE_STAMINA: o.setIsNoticeStamina(first); break;
        case OPTION_TYPE::LOW_SPEC_MODE: o.setIsLowSpecMode(first); break;
        case OPTION_TYPE::FILE_SIZE: AppKvsLocal::instance().setIsFileSizeModalHidden(first); break;
        case OPTION_TYPE::GAME_EFFECT_SKILL:
            // The range test guards the table lookup; an index outside it leaves the stored value
            // alone, as in the two speed rows.
            if (index >= 0 && index < 3) o.setSkillCut(kSkills[index]);
            break;
        case OPTION_TYPE::QUEST_SPEED:
            if (index >= 0 && index < 3) o.setQuestSpeed(kSpeeds[index]);
            break;
        case OPTION_TYPE::BATTLE_SPEED:
            if (index >= 0 && index < 3) o.setBattleSpeed(kSpeeds[index]);
            break;
        default: break;
    }
}

}  // namespace ConfigChoices

std::shared_ptr<ConfigModalDisplayOption> ConfigModalDisplayOption::Make() {
    // The constructor is private, so std::make_shared could not call it; the object is created
    // here and handed straight to the shared_ptr.
    std::shared_ptr<ConfigModalDisplayOption> option(new ConfigModalDisplayOption());
    option->Setup(nullptr, nullptr);
    return option;
}

// ---- ConfigToggleDataView ----

void ConfigToggleDataView::InitToggle(const std::string& title, int32_t selected, OPTION_TYPE type) {
    if (Text* t = txtName.Get()) t->SetText(title);
    myType = type;
    const std::vector<std::string> texts = ConfigChoices::Texts(type);
    // The listeners hold a handle instead of a bare pointer and look the view up at each event, so
    // an event after the view is gone does nothing.
    Handle<ConfigToggleDataView> self(this);
    for (size_t i = 0; i < toggle.size(); ++i) {
        Toggle* t = toggle[i].Get();
        if (t == nullptr) continue;
        // A two-choice row hides its third toggle, which selectedIndex() then skips.
        const bool used = i < texts.size();
        t->object()->SetActive(used);
        if (!used) continue;
        if (Text* label = txtToggle[i].Get()) label->SetText(texts[i]);
        // Listeners are added on the first call alone; adding them again on a later one would run
        // OnValueChange() several times per press.
        if (!listening_) {
            const auto index = static_cast<int32_t>(i);
            t->onValueChanged.AddListener([self, index](bool on) {
                if (ConfigToggleDataView* v = self.Get()) v->OnValueChange(index, on);
            });
        }
    }
    listening_ = true;
    // The listeners are already in place at this point, so switching the choice on can clear the
    // others through OnValueChange(). An index out of range, such as the -1 of ReadIndex(), leaves
    // the toggles as they are.
    if (selected >= 0 && selected < static_cast<int32_t>(texts.size()))
        if (Toggle* t = toggle[static_cast<size_t>(selected)].Get()) t->SetIsOn(true);
}

void ConfigToggleDataView::OnValueChange(int32_t index, bool on) {
    // Only a switch-on picks a choice; a switch-off event stores nothing.
    if (!on) return;
    // The other toggles are cleared without notifying, so this method is not entered again for
    // each of them. On a speed row, index 1 clears toggles 0 and 2 and then stores factor 2.
    for (size_t i = 0; i < toggle.size(); ++i)
        if (Toggle* t = toggle[i].Get(); t != nullptr && static_cast<int32_t>(i) != index)
            t->SetIsOnWithoutNotify(false);
    ConfigChoices::Store(myType, index);
}

int32_t ConfigToggleDataView::selectedIndex() const {
    for (size_t i = 0; i < toggle.size(); ++i)
        if (const Toggle* t = toggle[i].Get(); t != nullptr && t->object()->activeSelf() && t->isOn())
            return static_cast<int32_t>(i);
    return -1;
}

// ---- ConfigModalController ----

VoiceRecordPtr ConfigModalController::VolumeCheckVoice() {
    // Character 1 is the starting value and stays in place when there is no favourite deck, when
    // slot 1 is missing or empty, or when its card has no master data.
    int32_t charaId = 1;
    if (const auto& deck = UserDataPack::instance().favoriteDeck()) {
        const auto& slots = deck->slotInfoDic();
        auto it = slots.find(1);
        if (it != slots.end() && it->second != nullptr && it->second->cardId() > 0) {
            try {
                if (auto card = it->second->mstCardData()) charaId = card->chara_id;
            } catch (const std::exception&) {
                // A card missing from the master table: character 1 speaks.
            }
        }
    }
    return AppVoiceManager::instance().GetConfigVoiceData(charaId);
}

void ConfigModalController::ViewActionPrep() {
    // A character without a volume-check line leaves the voice row silent.
    VoiceRecordPtr voice = VolumeCheckVoice();
    // Kept in a member because the sliders receive the cue later, in ViewActionWillAppear().
    voiceCue_ = voice != nullptr ? voice->cue_name : std::string();
    // The voice file joins the modal's pre-download before the base method runs. Without a file
    // name or a pre-download object this step is skipped.
    if (voice != nullptr && !voice->file_name.empty())
        if (auto option = modalDispOpt())
            if (const auto& pre = option->preDownload())
                pre->AddAcb(voice->file_name, static_cast<int32_t>(AppCriAtom::BIND_TYPE::TEMP), true);
    ModalController::ViewActionPrep();
}

void ConfigModalController::ViewActionWillAppear() {
    Handle<ConfigModalController> self(this);
    // The position of a button is cast to its TAB value, so tabButtons must follow the order of
    // the enum.
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (ButtonComponent* b = tabButtons[i].Get())
            b->BtnInit([self, i] {
                if (ConfigModalController* c = self.Get()) c->OnClickTab(static_cast<TAB>(i));
            });
    if (ButtonComponent* b = btnDefault.Get())
        b->BtnInit([self] {
            if (ConfigModalController* c = self.Get()) c->OnDefault();
        });

    AppKvsOption& o = AppKvsOption::instance();
    bgmVolume = o.bgmVolume();
    seVolume = o.seVolume();
    voiceVolume = o.voiceVolume();
    using Type = SoundVolumeSlider::SETTING_TYPE;
    // Each row refers to the member handle and pairs it with the volume and mute read from the
    // store, so one loop can set up all three sliders.
    struct Row {
        Handle<SoundVolumeSlider>& slider;
        Type type;
        float volume;
        bool mute;
    } rows[] = {{bgmSlider, Type::BGM, bgmVolume, o.isBgmMute()},
                {seSlider, Type::SE, seVolume, o.isSeMute()},
                {voiceSlider, Type::VOICE, voiceVolume, o.isVoiceMute()}};
    for (Row& r : rows) {
        SoundVolumeSlider* s = r.slider.Get();
        if (s == nullptr) continue;
        // Set before Init() on all three sliders, though only the VOICE one plays it.
        s->voiceCueName = voiceCue_;
        const Type type = r.type;
        // Init() itself runs both callbacks once, so opening the modal writes the volume and mute
        // just read back to the store.
        s->Init(
            type, r.volume,
            [self, type](float v) {
                ConfigModalController* c = self.Get();
                if (c == nullptr) return;
                AppKvsOption& store = AppKvsOption::instance();
                // The comma joins both assignments into one statement, which keeps them together
                // under their branch.
                if (type == Type::BGM) store.setBgmVolume(v), c->bgmVolume = v;
                else if (type == Type::SE) store.setSeVolume(v), c->seVolume = v;
                else store.setVoiceVolume(v), c->voiceVolume = v;
            },
            r.mute,
            [type](bool mute) {
                // The slider has already set its source's volume.
                AppKvsOption& store = AppKvsOption::instance();
                if (type == Type::BGM) store.setIsBgmMute(mute);
                else if (type == Type::SE) store.setIsSeMute(mute);
                else store.setIsVoiceMute(mute);
            });
    }

    struct ToggleRow {
        Handle<ConfigToggleDataView>& view;
        OPTION_TYPE type;
    } toggles[] = {{noticeStaminaToggle, OPTION_TYPE::NOTICE_STAMINA},
                   {skillToggle, OPTION_TYPE::GAME_EFFECT_SKILL},
                   {questToggle, OPTION_TYPE::QUEST_SPEED},
                   {battleToggle, OPTION_TYPE::BATTLE_SPEED},
                   {lowSpecToggle, OPTION_TYPE::LOW_SPEC_MODE},
                   {fileSizeToggle, OPTION_TYPE::FILE_SIZE}};
    for (ToggleRow& t : toggles)
        if (ConfigToggleDataView* v = t.view.Get())
            v->InitToggle(ConfigChoices::Title(t.type), ConfigChoices::ReadIndex(t.type), t.type);
    // The modal opens on the sound tab by the same path as a press, including the IsProcess()
    // test.
    OnClickTab(TAB::SOUND);
    ModalController::ViewActionWillAppear();
}

void ConfigModalController::OnClickTab(TAB tab) {
    if (IsProcess(false, true, true)) return;
    nowTab = tab;
    // OnDefault() has no branch for the system tab, so the reset button is hidden there.
    if (ButtonComponent* b = btnDefault.Get()) b->object()->SetActive(tab != TAB::SYSTEM);
    if (SceneObject* o = soundObj.Get()) o->SetActive(tab == TAB::SOUND);
    if (SceneObject* o = pushObj.Get()) o->SetActive(tab == TAB::PUSH);
    if (SceneObject* o = systemObj.Get()) o->SetActive(tab == TAB::SYSTEM);
    // The chosen tab's button turns pink and the others grey-violet; a button without an Image is
    // passed over.
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (ButtonComponent* b = tabButtons[i].Get())
            if (auto* img = b->object()->GetComponent<Image>())
                img->SetColor(static_cast<size_t>(tab) == i ? StartupViews::Rgb(240, 120, 150)
                                                            : StartupViews::Rgb(150, 140, 170));
}

void ConfigModalController::OnDefault() {
    if (IsProcess(false, true, true)) return;
    AppKvsOption& o = AppKvsOption::instance();
    if (nowTab == TAB::SOUND) {
        // The volumes are stored before the sliders are touched, because MuteChange(false) reads
        // the stored volume to restore its source. It also resets a volume whose slider is
        // missing.
        o.setBgmVolume(DEFAULT_SOUND_VALUE);
        o.setSeVolume(DEFAULT_SOUND_VALUE);
        o.setVoiceVolume(DEFAULT_SOUND_VALUE);
        for (Handle<SoundVolumeSlider>* h : {&bgmSlider, &seSlider, &voiceSlider})
            if (SoundVolumeSlider* s = h->Get()) {
                // With a slider maximum of 100 this puts the handle at 50. The mute is lifted
                // afterwards, so a slider that was muted moves silently and gets its source volume
                // back from MuteChange().
                s->ValueChange(DEFAULT_SOUND_VALUE, false);
                s->MuteChange(false);
            }
        o.setIsBgmMute(false);
        o.setIsSeMute(false);
        o.setIsVoiceMute(false);
    } else if (nowTab == TAB::PUSH) {
        // Stored directly as well, so the reset does not depend on the toggle being there or
        // reporting a change. Toggle 0 is the ON choice.
        o.setIsNoticeStamina(true);
        if (ConfigToggleDataView* v = noticeStaminaToggle.Get())
            if (Toggle* t = v->toggle[0].Get()) t->SetIsOn(true);
    }
}

// ---- the drawn template ----

namespace {

using namespace StartupViews;

// Draws one row with blank texts and all toggles off; InitToggle() later supplies title, choices
// and selection. The boxes sit at x = 20, 170 and 320, which leaves 10 between boxes 140 wide.
ConfigToggleDataView* ToggleRowView(SceneObject* parent, float y) {
    SceneObject* root = StartupViews::Rect("ConfigToggleDataView", parent, {0, y}, {880, 76});
    auto* view = root->AddComponent<ConfigToggleDataView>();
    Board("Back", root, {0, 0}, {880, 76}, Rgb(255, 255, 255, 210));
    view->txtName = Label("TxtName", root, "", 24, Rgb(60, 50, 80), {-270, 0}, {320, 60}, TextAnchor::MiddleLeft);
    for (size_t i = 0; i < 3; ++i) {
        const float x = 20 + 150.0f * static_cast<float>(i);
        Image* box = Board("Toggle", root, {x, 0}, {140, 56}, Rgb(225, 220, 235));
        box->SetRaycastTarget(true);  // the box is what the player presses
        auto* t = box->object()->AddComponent<Toggle>();
        Image* mark = Board("Checkmark", box->object(), {0, 0}, {140, 56}, Rgb(240, 120, 150));
        // The mark covers the whole box, so it must not take the press meant for the toggle
        // beneath it.
        mark->SetRaycastTarget(false);
        t->SetGraphic(mark);
        t->SetIsOnWithoutNotify(false);
        view->toggle[i] = t;
        view->txtToggle[i] = Label("TxtToggle", box->object(), "", 22, Rgb(40, 30, 60), {0, 0}, {136, 52});
    }
    return view;
}

SceneObject* BuildConfigModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("ConfigModal", parent);
    auto* ctrl = root->AddComponent<ConfigModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 1000, 600, "設定");
    const char* tabs[] = {"サウンド", "プッシュ通知", "システム"};
    const char* kTabNames[] = {"TabSound", "TabPush", "TabSystem"};
    // The buttons stand at x = -300, -80 and 140, in the order of TAB.
    for (size_t i = 0; i < 3; ++i)
        ctrl->tabButtons[i] = StartupViews::Button(
            kTabNames[i], w, tabs[i], {-300 + 220.0f * static_cast<float>(i), 185}, {200, 54}, Rgb(150, 140, 170));
    ctrl->btnDefault = StartupViews::Button("BtnDefault", w, "初期値に戻す", {380, 185}, {180, 54}, Rgb(90, 150, 120));
    if (Text* t = ctrl->btnDefault.Get()->txtName.Get()) t->SetFontSize(20);

    // The three panels occupy the same rectangle; OnClickTab() shows one at a time.
    SceneObject* sound = StartupViews::Rect("SoundObj", w, {0, -60}, {1000, 420});
    ctrl->bgmSlider = SoundVolumeSlider::Build(sound, {0, 110}, 880);
    ctrl->seSlider = SoundVolumeSlider::Build(sound, {0, 20}, 880);
    ctrl->voiceSlider = SoundVolumeSlider::Build(sound, {0, -70}, 880);
    ctrl->soundObj = sound;

    SceneObject* push = StartupViews::Rect("PushObj", w, {0, -60}, {1000, 420});
    ctrl->noticeStaminaToggle = ToggleRowView(push, 110);
    ctrl->pushObj = push;

    SceneObject* system = StartupViews::Rect("SystemObj", w, {0, -60}, {1000, 420});
    // Rows 76 high are placed 84 apart, leaving 8 between them. Their option types are assigned in
    // ViewActionWillAppear(), not here.
    ctrl->skillToggle = ToggleRowView(system, 150);
    ctrl->questToggle = ToggleRowView(system, 66);
    ctrl->battleToggle = ToggleRowView(system, -18);
    ctrl->lowSpecToggle = ToggleRowView(system, -102);
    ctrl->fileSizeToggle = ToggleRowView(system, -186);
    ctrl->systemObj = system;
    return root;
}

}  // namespace

// Uses the same path constant as the display option, which is what links the option to this drawn
// template.
void ConfigModalController::RegisterTemplate() {
    StartupPages::RegisterTemplate(ConfigModalDisplayOption::kPrefabPath, BuildConfigModal);
}
