/*
 * Runs the title panel from its preparation to the change to the prepare page. Preparation hides
 * the appearing elements and chooses a voice, instantiation wires the buttons and starts the
 * appear animation, and the voice plays once the panel has appeared. A tap goes through PreLogin
 * and StartLogin to GotoNext, with an agreement before the login on a device without a game id, or
 * after it when the player's versions are old. loginAccess marks a login under way, and callbacks
 * that may outlive the panel hold a Handle and test it first.
 */
#include "shell/startup/TitlePage.h"

#include "base/AppDebug.h"
#include "data/master/MasterDataPack.h"
#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/NetServices.h"
#include "net/access/ServerAccess.h"
#include "shell/ShellServices.h"
#include "shell/services/OutsideServices.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "shell/startup/TitleMenuModal.h"
#include "shell/performers/TitlePerformer.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/startup/VoiceCandidates.h"
#include "engine/platform/ScreenSleep.h"
#include "net/file/FileManager.h"
#include "frame/sound/AppVoiceManager.h"
#include "engine/ui/Text.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"
#include "engine/core/Transform.h"

namespace TitleTexts {

std::optional<std::string> UpdatedDocuments(int32_t terms, int32_t currentTerms, int32_t policy,
                                            int32_t currentPolicy) {
    // Each document is judged on its own, and only a lower version counts as old. Terms 3 against
    // 4 with policy 2 against 2 names the terms alone; a player version above the current one asks
    // for nothing.
    const bool termsOld = terms < currentTerms;
    const bool policyOld = policy < currentPolicy;
    if (termsOld && policyOld) return std::string("利用規約\nプライバシーポリシー");
    if (termsOld) return std::string("利用規約");
    if (policyOld) return std::string("プライバシーポリシー");
    return std::nullopt;
}

std::string ReagreementMessage(const std::string& documents) {
    return "規約が更新されました。\nプレイ頂くには再同意が必要となります。\n" + documents +
           "\n\n※本文は「次へ」ボタンを押すと表示されます。";
}

}  // namespace TitleTexts

void TitleTopPanelController::ViewActionPrep() {
    UserDataPack::InitNewUuid();
    ScreenSleep::SetTimeout(ScreenSleep::SystemSetting);
    // AnimLogoPreped switches these elements on again, so hiding them has to come first.
    SetActiveElements(false);
    // The voice is chosen here because ViewActionDidAppear plays whatever voiceCue holds by then,
    // and so that the sheets are in the pre-download set before the base class's step.
    CharaVoiceLoad();
    PanelController::ViewActionPrep();
}

void TitleTopPanelController::CharaVoiceLoad() {
    // Cleared first, so that each early return or failure below leaves the cue empty and the
    // preset voice plays, not one from an earlier visit.
    voiceCue.clear();
    charaId = 0;
    // Nothing downloaded on this device yet: the preset cue plays.
    if (FileManager::instance().versionResource < 0) return;
    // Null when the panel has no display option or no pre-download set. A cue is still picked
    // then, but no sheet is added.
    std::shared_ptr<IPreDownload> set = panelDispOpt() ? panelDispOpt()->preDownload() : nullptr;
    const std::vector<int32_t> ids = StartupVoices::CharaIds();
    if (!ids.empty()) {
        // A throw from the voice lookup is only logged. The members are written after the pick has
        // succeeded, so a failed lookup leaves them cleared.
        try {
            auto line = [](int32_t id) { return AppMgrs::voice().GetTitleVoiceData(id); };
            // Only characters whose voice sheet is already stored are drawn from. The false skips
            // the check for a standing picture, which the title does not show.
            StartupVoices::Candidate pick =
                StartupVoices::Pick(StartupVoices::Candidates(ids, StartupVoices::StoreLookup(line), false));
            // Pick returns a candidate without a voice when no character qualifies.
            if (pick.voice) {
                charaId = pick.charaId;
                voiceCue = pick.voice->cue_name;
                if (set) set->AddAcb(pick.voice->file_name, IPreDownload::BIND_TEMP, true);
            }
        } catch (const std::exception& e) {
            AppDebug::Log(std::string("title: no voice table (") + e.what() + ")", AppDebug::LogType::Develop);
        }
    }
    // This loop runs whether or not a voice was found: the common effect and music sheets are
    // added only if the store lacks them.
    for (std::string_view sheet : {DEFINE_APP::FILE::FILE_NAME::CRI_ACB_SE, DEFINE_APP::FILE::FILE_NAME::CRI_ACB_BGM})
        if (set && !StartupVoices::IsStored(DEFINE_APP::FILE::RESOURCE_TYPE::CRI_ACB, std::string(sheet)))
            set->AddAcb(std::string(sheet), IPreDownload::BIND_TEMP, true);
}

void TitleTopPanelController::SetActiveElements(bool active) {
    DoTweenGroup* group = titleAppearTween.Get();
    if (group == nullptr) return;
    for (auto& h : group->appearElementList())
        if (DoTweenElement* e = h.Get()) {
            // An element without a target of its own stands for the node it sits on, so that node
            // is switched instead.
            Transform* target = e->target ? e->target.Get() : e->transform();
            if (target != nullptr) target->object()->SetActive(active);
        }
}

void TitleTopPanelController::AnimLogoPreped() {
    SetUserDataView();
    // The targets become active before the group does, so that the animation has visible nodes to
    // play on.
    SetActiveElements(true);
    if (DoTweenGroup* group = titleAppearTween.Get()) group->SetActive(true);
}

void TitleTopPanelController::ViewActionInstantiate() {
    if (auto* b = btnTitleMenu.Get()) b->BtnInit([this] { OnTitleMenuButton(); });
    if (auto* b = btnTakeOver.Get()) b->BtnInit([this] { OnTakeOverButton(); });
    if (auto* b = btnGoMainScene.Get()) {
        b->BtnInit([this] { PreLogin(); });
        b->seId = DEFINE_APP::SE_ID::NONE;  // the tap plays its own cue
    }
    // The menu button stays hidden while the base class and the animation are set up, and comes
    // back further down.
    if (auto* b = btnTitleMenu.Get()) b->object()->SetActive(false);
    PanelController::ViewActionInstantiate();
    AnimLogoPreped();
    if (auto* b = btnGoMainScene.Get()) b->SetEnabled(true);
    SetUserDataView();
    // SetUserDataView has just hidden this button if there is no game id. This line shows it in
    // either case, so it has to come after that call.
    if (auto* b = btnTitleMenu.Get()) b->object()->SetActive(true);
    if (Performances::TitlePerformer* p = performer.Get()) p->Initialize();
    // Rooms still cached from elsewhere are dropped on the title. The room caches must already be
    // set in ShellServices here; DestroyPreloader runs even when the cache is empty.
    IRoomCaches& room = *ShellServices::Get().roomCaches;
    if (room.Count() > 0) room.UnloadAll();
    room.DestroyPreloader();
}

void TitleTopPanelController::SetUserDataView() {
    const std::string gameId = UserPrefs::gameId();
    if (Text* t = txtVer.Get()) {
        t->SetText("Ver." + NetServices::Get().device.appVersion);
        t->object()->SetActive(true);
    }
    if (Text* t = txtUserID.Get()) {
        // An empty id means that the device has no account. The label is then hidden, not shown as
        // a bare "ID:".
        t->object()->SetActive(!gameId.empty());
        if (!gameId.empty()) t->SetText("ID:" + gameId);
    }
    if (auto* b = btnTitleMenu.Get()) b->object()->SetActive(!gameId.empty());
}

void TitleTopPanelController::ViewActionDidAppear() {
    PlayCharaVoice();
    PanelController::ViewActionDidAppear();
}

void TitleTopPanelController::PlayCharaVoice() {
    // voiceCue is empty whenever CharaVoiceLoad found nothing, so there is a cue to play in either
    // case.
    FrameServices::Get().audio->PlayVoice(voiceCue.empty() ? TitleTexts::kPresetVoice : voiceCue);
}

void TitleTopPanelController::PreLogin() {
    // Played before the checks below, so a tap is heard even when it is then ignored. The button's
    // own sound is set to NONE for this reason.
    FrameServices::Get().audio->PlaySeName(TitleTexts::kTapSe);
    AppMonoManager* app = AppMgrs::app();
    // loginAccess is held from the start of a login until its callback, so a second tap in between
    // does not start another one.
    if (loginAccess || (app != nullptr && app->IsProcess(true, true, true))) return;
    if (UserPrefs::gameId().empty()) {
        // The agreement can stay open for a long time. If the panel is gone when the player
        // agrees, the handle yields null and no login starts.
        Handle<TitleTopPanelController> self(this);
        AgreementModalController::Open(false, [self] {
            // The player has only just agreed, so the comparison of versions after the login is
            // left out.
            if (TitleTopPanelController* t = self.Get()) t->StartLogin(false);
        });
        return;
    }
    StartLogin(true);
}

void TitleTopPanelController::StartLogin(bool checkVersions) {
    Handle<TitleTopPanelController> self(this);
    loginAccess = LoginAccess::PreLogin([self, checkVersions](bool ok) {
        TitleTopPanelController* t = self.Get();
        if (t == nullptr) return;
        // Released before the result is looked at, on failure too; otherwise PreLogin would turn
        // away every later tap and the player could not try again.
        t->loginAccess.reset();
        if (!ok) return;
        if (!checkVersions) {
            t->GotoNext();
            return;
        }
        UserParamData& p = UserDataPack::instance().param();
        const MasterDataPack& m = MasterDataPack::instance();
        // Compared only after a successful login. With player terms 3 and current terms 4, docs
        // holds the terms line, and GotoNext waits until the player has agreed; with equal
        // versions docs is empty and the prepare page follows at once.
        auto docs =
            TitleTexts::UpdatedDocuments(p.termsVersion(), m.termsVersion(), p.policyVersion(), m.policyVersion());
        if (!docs) {
            t->GotoNext();
            return;
        }
        // Captures only the handle, so the modal may call it at any later time. The login has
        // already succeeded and is not repeated: agreeing leads straight to GotoNext.
        auto reagree = [self] {
            AgreementModalController::Open(false, [self] {
                if (TitleTopPanelController* tt = self.Get()) tt->GotoNext();
            });
        };
        // Without a modal manager only the notice is dropped; the agreement itself still opens.
        if (ModalMonoManager* modal = AppMgrs::modal())
            modal->ShowOneBtnModal("確認", TitleTexts::ReagreementMessage(*docs), reagree);
        else reagree();
    });
}

void TitleTopPanelController::GotoNext() {
    // Reached only from a successful login, directly or by way of the agreement, which the user id
    // below depends on: it is read from the player data.
    UserPrefs::Init();
    OutsideServices::crashReport().SetUserId(UserDataPack::instance().param().userId());
    OutsideServices::push().SetPermission(true);
    GoNextPanel();
}

void TitleTopPanelController::GoNextPanel() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<PreparePageDisplayOption>(), true);
}

void TitleTopPanelController::OnTitleMenuButton() {
    if (IsProcess(false, true, true)) return;
    TitleMenuModalController::Open();
}

void TitleTopPanelController::OnTakeOverButton() {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return;
    // A device without an account can only take one over; one with an
    // account starts on the top screen, which also issues a transfer id.
    std::shared_ptr<PanelDisplayOption> next;
    if (UserPrefs::gameId().empty()) next = std::make_shared<TransferConnectPanelDisplayOption>(false);
    else next = std::make_shared<TransferTopPanelDisplayOption>(false);
    scene->Next(next);
}

void TitleTopPanelController::ForceRebootModal() {
    Handle<TitleTopPanelController> self(this);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal(
            "再起動", "アプリを再起動してください。",
            [self] {
                // Closing the notice opens it again, so the player cannot get past it while this
                // panel exists. Once the panel is gone the handle is empty and the chain ends.
                if (TitleTopPanelController* t = self.Get()) t->ForceRebootModal();
            },
            ModalMonoManager::ModalType::NORMAL, false);
}

namespace {

using namespace StartupViews;

SceneObject* BuildTitlePanel(SceneObject* parent) {
    SceneObject* root = Fill("TitleTopPanel", parent);
    auto* ctrl = root->AddComponent<TitleTopPanelController>();
    Art("Background", root, "title_bg.png", {0, 0}, {kWidth, kHeight}, Rgb(40, 60, 110));
    // The tap target covers the whole screen, below the two small buttons.
    auto* tap = Button("BtnGoMainScene", root, "", {0, 0}, {kWidth, kHeight}, Rgb(0, 0, 0, 0));
    ctrl->btnGoMainScene = tap;
    // Art and Label leave raycasting off, so a tap on the logo or on the call to tap still reaches
    // the full-screen button beneath.
    SceneObject* logo = Art("Logo", root, "title_logo.png", {0, 120}, {640, 300}, Rgb(230, 200, 90))->object();
    Label("LogoName", logo, "<b>TROUPE</b>", 80, Rgb(120, 50, 60), {0, 30}, {620, 160});
    Label("LogoSub", logo, "旅する一座の物語", 30, Rgb(120, 50, 60), {0, -70}, {600, 50});
    SceneObject* touch =
        Label("TouchStart", root, "タップしてスタート", 34, Color::white(), {0, -200}, {600, 60})->object();
    // The logo fades in, the call to tap follows it.
    auto* appear = root->AddComponent<DoTweenGroup>();
    std::vector<Handle<DoTweenElement>> elements;
    // The fades overlap: the logo runs from 0 to 0.5 seconds, the call to tap from 0.2 to 0.7. No
    // target is assigned, and SetActiveElements falls back on the element's own node in that case.
    for (auto [node, delay] : {std::pair{logo, 0.0f}, std::pair{touch, 0.2f}}) {
        auto* fade = node->AddComponent<DoTweenElementAlpha>();
        fade->duration = 0.5f;
        fade->delay = delay;
        fade->ease = Ease::OutCubic;
        elements.emplace_back(fade);
    }
    // SetActiveElements works from this list, so a node left out of it is neither hidden during
    // preparation nor shown again afterwards.
    appear->appearElements = elements;
    ctrl->titleAppearTween = appear;
    // Version and id mirror each other along the bottom edge: centred at -345 and 40 high, they
    // cover -365 to -325, just above the lower border at -375.
    ctrl->txtVer = Label("TxtVer", root, "", 20, Color::white(), {-420, -345}, {300, 40}, TextAnchor::MiddleLeft);
    ctrl->txtUserID = Label("TxtUserID", root, "", 20, Color::white(), {420, -345}, {300, 40}, TextAnchor::MiddleRight);
    ctrl->btnTitleMenu = Button("BtnTitleMenu", root, "メニュー", {500, 330}, {160, 56}, Rgb(70, 90, 140));
    ctrl->btnTakeOver = Button("BtnTakeOver", root, "データ引き継ぎ", {300, 330}, {220, 56}, Rgb(70, 90, 140));
    // The two particle effects the performer starts afresh on every appear.
    auto* performer = root->AddComponent<Performances::TitlePerformer>();
    auto particles = [](const char* name, SceneObject* parent, Vector2 pos, float radius, float rate) {
        SceneObject* node = StartupViews::Rect(name, parent, pos, {10, 10});
        auto* ps = node->AddComponent<ParticleSystem>();
        // Lifetime times rate gives the number of particles alive at once: about 24 for the
        // background at a rate of 8, about 12 for the logo at 4.
        ps->main.startLifetime = 3;
        ps->main.startSpeed = 20;
        ps->main.startSize = 6;
        ps->main.startColor = Rgb(255, 250, 230, 200);
        ps->emission.rateOverTime = rate;
        ps->shape.radius = radius;
        ps->shape.angle = 180;
        node->SetActive(false);
        return node;
    };
    performer->bgParticle = particles("BgParticle", root, {0, 0}, 600, 8);
    performer->logoParticle = particles("LogoParticle", root, {0, 120}, 300, 4);
    ctrl->performer = performer;
    return root;
}

}  // namespace

// Has to run before the title panel is first asked for, since its template is found by the panel
// id.
void RegisterTitleTemplates() { StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::TITLE_TOP, BuildTitlePanel); }
