/*
 * Chooses a character and a voice line while the page is prepared, then fills in the message,
 * picture and sound when it is instantiated. charaId and charaVoiceData carry the choice between
 * the two stages. If there is no candidate they stay empty, and the page falls back to a default
 * picture and a preset line, so it can be shown without any voice data.
 */
#include "shell/startup/MaintenancePage.h"

#include "base/AppDebug.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/options/ShellOptions.h"
#include "shell/ShellServices.h"
#include "shell/services/LinkUtilities.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "shell/startup/VoiceCandidates.h"
#include "ui/basic/ButtonComponent.h"

void MaintenanceTopPanelController::ViewActionPrep() {
    // Cleared first, so a second preparation that finds no candidate does not keep the previous
    // character.
    charaId = 0;
    charaVoiceData = nullptr;
    const std::vector<int32_t> ids = StartupVoices::CharaIds();
    std::vector<StartupVoices::Candidate> candidates;
    if (!ids.empty()) {
        // A voice lookup that throws must not stop the maintenance page from opening. The
        // exception is logged and `candidates` stays empty, which leads to the fallbacks.
        try {
            auto line = [](int32_t id) { return AppMgrs::voice().GetMaintenanceVoiceData(id); };
            candidates = StartupVoices::Candidates(ids, StartupVoices::StoreLookup(line), true);
        } catch (const std::exception& e) {
            AppDebug::Log(std::string("maintenance: no voice table (") + e.what() + ")", AppDebug::LogType::Develop);
        }
    }
    if (!candidates.empty()) {
        // Both values come from the same pick, so the picture and the spoken line belong to one
        // character.
        StartupVoices::Candidate pick = StartupVoices::Pick(candidates);
        charaId = pick.charaId;
        charaVoiceData = pick.voice;
        // The voice's file is added to the option's download list before the base preparation runs
        // below.
        if (auto option = panelDispOpt())
            option->preDownload()->AddAcb(charaVoiceData->file_name, IPreDownload::BIND_TEMP, true);
    }
    PanelController::ViewActionPrep();
}

void MaintenanceTopPanelController::ViewActionInstantiate() {
    if (auto* b = btnOfficialWebSite.Get()) b->BtnInit([this] { OnOfficialWebSiteClick(); });
    if (auto* b = btnReboot.Get()) b->BtnInit([this] { OnRebootClick(); });
    SetMessage();
    ShowChara();
    PlayCharaVoice();
    PanelController::ViewActionInstantiate();
}

void MaintenanceTopPanelController::SetMessage() {
    SceneObject* prefab = messagePrefab.Get();
    SceneObject* under = parent.Get();
    if (prefab == nullptr || under == nullptr) return;
    // messagePrefab is an inactive template, so the copy has to be switched on. Each call adds
    // another block under `parent`; ViewActionInstantiate calls this once.
    SceneObject* block = ObjectCloner::Clone(prefab, under);
    block->SetActive(true);
    if (Text* text = block->GetComponentInChildren<Text>(true)) {
        // The server's words as they are: no markup is read from them.
        text->SetSupportRichText(false);
        text->SetText(GetOption<MaintenanceTopPanelDisplayOption>()->msg);
    }
}

void MaintenanceTopPanelController::ShowChara() {
    SceneObject* at = charaStandParent.Get();
    // The last two arguments are alternatives: a character id with no card, or, when nobody was
    // picked, the default card with character 0.
    if (charaId != 0) ShellServices::Get().standing->Show(at, charaId, 0);
    else ShellServices::Get().standing->Show(at, 0, DEFINE_APP::MAINTENANCE::DEFAULT_IMAGE_CARD_ID);
}

void MaintenanceTopPanelController::PlayCharaVoice() {
    // charaVoiceData is null exactly when ViewActionPrep picked nobody, so the preset line goes
    // with the default picture.
    const std::string cue = charaVoiceData ? charaVoiceData->cue_name : MaintenanceRules::kPresetVoice;
    // Without an audio manager the cue goes to the frame's audio service, which is given the cue
    // name alone.
    if (AppAudioManager* audio = AppMgrs::audio()) audio->PlayVoice(cue, {}, Cache::CACHE_TYPE::PANEL);
    else FrameServices::Get().audio->PlayVoice(cue);
}

void MaintenanceTopPanelController::OnOfficialWebSiteClick() { UtilMain::OpenOfficialUrl(); }

void MaintenanceTopPanelController::OnRebootClick() {
    // Without an app manager the button does nothing.
    if (AppMonoManager* app = AppMgrs::app()) app->Reboot();
}

namespace {

using namespace StartupViews;

SceneObject* BuildMaintenancePanel(SceneObject* parentNode) {
    SceneObject* root = Fill("MaintenanceTopPanel", parentNode);
    auto* ctrl = root->AddComponent<MaintenanceTopPanelController>();
    Art("Background", root, "loading_bg.png", {0, 0}, {kWidth, kHeight}, Rgb(30, 40, 70));
    ctrl->charaStandParent = StartupViews::Rect("CharaStand", root, {-330, -20}, {420, 560});
    Board("Window", root, {230, 40}, {640, 470}, Rgb(250, 248, 240, 235));
    Board("TitleBar", root, {230, 245}, {640, 60}, Rgb(41, 58, 142));
    Label("Title", root, "メンテナンスのお知らせ", 30, Color::white(), {230, 245}, {600, 50});
    SceneObject* area = StartupViews::Rect("MessageArea", root, {230, 20}, {580, 340});
    ctrl->parent = area;
    SceneObject* prefab = Fill("MessageBlock", area);
    Label("Text", prefab, "", 24, Rgb(50, 50, 60), {0, 0}, {580, 340}, TextAnchor::UpperLeft);
    // Kept inactive because it shares the message area with its copy; left on, the empty template
    // would lie there as well.
    prefab->SetActive(false);
    ctrl->messagePrefab = prefab;
    ctrl->btnOfficialWebSite =
        Button("BtnOfficialWebSite", root, "公式サイト", {80, -270}, {280, 70}, Rgb(70, 90, 140));
    ctrl->btnReboot = Button("BtnReboot", root, "タイトルへ", {380, -270}, {280, 70}, Rgb(200, 90, 80));
    return root;
}

}  // namespace

void RegisterMaintenanceTemplates() {
    StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::MAINTENANCE, BuildMaintenancePanel);
}
