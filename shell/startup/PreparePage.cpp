/*
 * Runs the preparation as a chain in which each step starts the next from its callback: delete
 * listed files, fetch user tables, perhaps post a tutorial step, then run the first download.
 * ViewActionWillAppear starts the second download, whose end leads to Next. The player's tutorial
 * step is read afresh at each decision, since posting an update can change it. The last part runs
 * on the app manager instead of the panel, because the panel may disappear before the scene is
 * idle.
 */
#include "shell/startup/PreparePage.h"

#include "base/AppDebug.h"
#include "data/kvs/AppKvsBreak.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "frame/root/FrameHosts.h"
#include "frame/transition/TransitionComponent.h"
#include "model/master/front/FrontMasterTables.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/download/MultiResourceDownload.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"
#include "net/resource/ResourceFileData.h"
#include "shell/ShellServices.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"

using LOADER = DEFINE_APP::ACCESS::LOADER_TYPE;

namespace PrepareRules {

// The ids come from the master tables, so those must be loaded before the first call.
Steps Steps::FromMaster() {
    FrontMasterTables& m = FrontMasterTables::instance();
    Steps s;
    s.start = m.GetTutorialStepByKey("TUTORIAL_START");
    s.firstMovie = m.GetTutorialStepByKey("TUTORIAL_STEP_FIRST_MOVIE");
    s.secondMovie = m.GetTutorialStepByKey("TUTORIAL_STEP_SECOND_MOVIE");
    s.firstDlMovie = m.GetTutorialStepByKey("TUTORIAL_STEP_FIRST_DL_MOVIE");
    s.secondDlMovie = m.GetTutorialStepByKey("TUTORIAL_STEP_SECOND_DL_MOVIE");
    return s;
}

// With firstMovie 20 and secondMovie 40, step 20 gives None, 30 gives First, 40 gives None and 50
// gives Normal. Exactly at either movie nothing more is fetched here. If both keys are absent
// (-1), a step of 0 or more falls through to Normal.
SecondStage SecondStageFor(int32_t step, const Steps& steps) {
    if (step <= steps.firstMovie) return SecondStage::None;
    if (step < steps.secondMovie) return SecondStage::First;
    if (step > steps.secondMovie) return SecondStage::Normal;
    return SecondStage::None;
}

// The start step advances regardless of the skip flags. A movie step advances only when its own
// flag is set: skipWorldMovie has no effect at secondMovie, nor skipOpeningMovie at firstMovie.
bool AdvancesBeforeDownload(int32_t step, const Steps& steps, bool skipWorldMovie, bool skipOpeningMovie) {
    if (step == steps.start) return true;
    if (skipWorldMovie && step == steps.firstMovie) return true;
    return skipOpeningMovie && step == steps.secondMovie;
}

}  // namespace PrepareRules

namespace {

int32_t PlayerStep() { return UserDataPack::instance().param().tutorialStep(); }

AccessMonoManager* Queue() { return AccessMonoManager::Current(); }

}  // namespace

void PrepareTopPanelController::SetStatus(const std::string& text) {
    if (Text* t = txtStatus.Get()) t->SetText(text);
}

// The base method is not called here; ViewPreped is called from the callback of the first download
// instead. The downloader must exist before the chain starts, as both download stages use this one
// object.
void PrepareTopPanelController::ViewActionPrep() {
    multiResourceDownload = MultiResourceDownload::Create();
    // The overlay type comes from the display option. It is kept in a local so that HideLoader
    // closes the same overlay that ShowLoader opened.
    const auto overlay = static_cast<LOADER>(GetOption<PreparePanelTopDisplayOption>()->baseLoaderType());
    if (AccessMonoManager* q = Queue()) q->ShowLoader(overlay);
    SetStatus("不要なデータを削除しています");
    RemoveFile();
    if (AccessMonoManager* q = Queue()) q->HideLoader(overlay);
    ResourceDownloadCharaEnd();
}

// Deletes below the temp root by the name given in each row. A missing list means there is nothing
// to remove, and empty rows are skipped.
void PrepareTopPanelController::RemoveFile() {
    const ResourceDataPack::RowList* rows = ResourceDataPack::instance().fileRemoveList();
    if (rows == nullptr) return;
    for (const auto& row : *rows)
        if (row) FileManager::instance().LocalFileDelete(FileManager::TempRoot(), row->file_name, true);
}

std::string PrepareTopPanelController::GetUserTableByTutorialStep() const {
    return AppMgrs::tutorial().isTutorial() ? PrepareRules::kTutorialTables : PrepareRules::kTables;
}

// The user tables are requested before any step is compared, so AfterUserTables works with the
// answer of this call. The chain continues only from the callback.
void PrepareTopPanelController::ResourceDownloadCharaEnd() {
    SetStatus("ユーザーデータを確認しています");
    Handle<PrepareTopPanelController> self(this);
    auto access =
        ApiAccess::Create("util/user", AppValue(), [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            if (auto* p = self.Get()) p->AfterUserTables();
        });
    access->SetUserTableData(GetUserTableByTutorialStep());
    if (AccessMonoManager* q = Queue()) q->AccessSet(access, LOADER::Normal, false);
}

void PrepareTopPanelController::PostStepUpdate(std::function<void()> then) {
    AppMgrs::tutorial().ApiTutorialBlank(std::move(then));
}

// Either path ends in ResourceDownloadPrep exactly once: directly, or after the step update has
// been answered. Starting the download alongside the update would let it run with the old step.
void PrepareTopPanelController::AfterUserTables() {
    Handle<PrepareTopPanelController> self(this);
    auto start = [self] {
        if (auto* p = self.Get()) p->ResourceDownloadPrep();
    };
    ITutorialManager& tutorial = AppMgrs::tutorial();
    if (tutorial.isTutorial() &&
        PrepareRules::AdvancesBeforeDownload(PlayerStep(), PrepareRules::Steps::FromMaster(), tutorial.skipWorldMovie(),
                                             tutorial.skipOpeningMovie())) {
        PostStepUpdate(start);
        return;
    }
    start();
}

// First stage: its completion marks the view as prepared, while the second stage waits for
// ViewActionWillAppear.
void PrepareTopPanelController::ResourceDownloadPrep() {
    SetStatus("データをダウンロードしています");
    multiResourceDownload->AddStartDownload(LOADER::Normal, {}, {});
    Handle<PrepareTopPanelController> self(this);
    multiResourceDownload->StartResourceDownload(
        [self] {
            if (auto* p = self.Get()) p->ViewPreped();
        },
        {});
}

void PrepareTopPanelController::ViewActionWillAppear() {
    PanelController::ViewActionWillAppear();
    ResourceDownloadAllStart();
}

// The stage depends on the step as it stands now, after any update posted before the first
// download. For None nothing is added, yet the download is still started, because its callback is
// the way on to ResourceDownloadAllEnd.
void PrepareTopPanelController::ResourceDownloadAllStart() {
    switch (PrepareRules::SecondStageFor(PlayerStep(), PrepareRules::Steps::FromMaster())) {
        case PrepareRules::SecondStage::First: multiResourceDownload->AddFirstDownload(LOADER::ITEM, {}, {}); break;
        case PrepareRules::SecondStage::Normal: multiResourceDownload->AddNormalDownload(LOADER::CHARA, {}, {}); break;
        case PrepareRules::SecondStage::None: break;
    }
    Handle<PrepareTopPanelController> self(this);
    multiResourceDownload->StartResourceDownload(
        [self] {
            if (auto* p = self.Get()) p->ResourceDownloadAllEnd();
        },
        {});
}

// At either of the two download movie steps the step is posted first and Next waits for the
// answer; at other steps Next runs at once.
void PrepareTopPanelController::ResourceDownloadAllEnd() {
    const PrepareRules::Steps steps = PrepareRules::Steps::FromMaster();
    const int32_t s = PlayerStep();
    Handle<PrepareTopPanelController> self(this);
    auto next = [self] {
        if (auto* p = self.Get()) p->Next();
    };
    if (s == steps.firstDlMovie || s == steps.secondDlMovie) {
        PostStepUpdate(next);
        return;
    }
    next();
}

namespace {

// Outlives the prepare panel: it runs on the root object.
Routine WaitProcessAndNext() {
    auto busy = [] {
        AppMonoManager* app = AppMgrs::app();
        return app != nullptr && app->IsProcess(true, true, true);
    };
    // Waits until no process is left, open dialogs included, so that the page change does not cut
    // into one.
    co_await WaitWhile(busy);
    if (UserDataPack::instance().param().isTutorial()) {
        // The page transition is paused before the tutorial takes over, so this has to come ahead
        // of NextPage.
        if (SceneMonoManager* scene = AppMgrs::scene())
            if (TransitionComponent* t = scene->pageTransition.Get()) t->Pause();
        AppMgrs::tutorial().NextPage();
        co_return;
    }
    // CheckRestore is static, so the login bonus can call it without needing the prepare panel.
    FrameDateTimeContext::instance().StartLoginBonus([] { PrepareTopPanelController::CheckRestore(); });
}

}  // namespace

void PrepareTopPanelController::Next() {
    SetStatus("準備ができました");
    ViewPreped();
    // The routine belongs to the app manager: started on this panel, it would depend on the
    // panel's lifetime.
    if (AppMonoManager* app = AppMgrs::app()) app->StartRoutine(WaitProcessAndNext());
}

void PrepareTopPanelController::CheckRestore() { GoNext(); }

// A stored quest record takes precedence over the home page: the resume view opens and no page
// change is requested here. A missing or null record goes straight home.
void PrepareTopPanelController::GoNext() {
    AppDataPtr record =
        AppKvsBreak::instance().GetGameTemporaryBreakData(AppKvsBreak::GAME_BREAK_TYPE::QUEST, "quest_main");
    if (record && !record->isNull()) {
        ShellServices::Get().resume->Show();
        return;
    }
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
}

namespace {

using namespace StartupViews;

SceneObject* BuildPreparePanel(SceneObject* parent) {
    SceneObject* root = Fill("PrepareTopPanel", parent);
    auto* ctrl = root->AddComponent<PrepareTopPanelController>();
    Art("Background", root, "loading_bg.png", {0, 0}, {kWidth, kHeight}, Rgb(24, 30, 48));
    Label("Heading", root, "ゲームの準備をしています", 36, Color::white(), {0, 40}, {900, 60});
    ctrl->txtStatus = Label("TxtStatus", root, "", 24, Rgb(200, 210, 230), {0, -30}, {900, 50});
    return root;
}

}  // namespace

void RegisterPrepareTemplates() { StartupPages::RegisterPanel(DEFINE_APP::PANEL_ID::PREPARE_TOP, BuildPreparePanel); }
