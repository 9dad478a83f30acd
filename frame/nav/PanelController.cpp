/*
 * Gives a panel its default behaviour inside a navigation: filling the download set before it is
 * shown, starting its explanation dialogs once it has appeared, and reacting to the back key and
 * to request errors. Its option supplies the settings, the navigation host carries out the
 * effects, and errors go back to the page manager through SetError. Explanations wait in
 * explainModalLinkedList, where closing one dialog opens the next. Callbacks that may run late
 * hold a handle to the panel, because it can be destroyed before they are called.
 */
#include "frame/nav/PanelController.h"

#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/define/DefineAppFile.h"
#include "engine/frame/Engine.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/ShellOptions.h"

namespace {
// The manager that loaded the panel comes first and the application-wide one is the fallback. The
// result can be null, so callers test it.
PageMonoManager* PageManagerOf(const PanelController& panel) {
    if (PageMonoManager* mine = panel.pageMgr.Get()) return mine;
    return AppMgrs::page();
}
}  // namespace

std::shared_ptr<PanelDisplayOption> PanelController::panelDispOpt() const { return GetOption<PanelDisplayOption>(); }

bool PanelController::canBack() const {
    PageMonoManager* page = PageManagerOf(*this);
    return page != nullptr && page->beforePanelCtrl() != nullptr;
}

void PanelController::Initialize() { isAutoInActive = false; }

void PanelController::ViewPreped() {
    // What is added here lands in the option's own set, the one PageMonoManager::NextPrepIE waits
    // for. Without an option there is nothing to fill, but the base step below still runs.
    if (std::shared_ptr<PanelDisplayOption> option = panelDispOpt()) {
        if (option->isAutoSubTutorial()) PreloadSubTutorial();
        const std::shared_ptr<IPreDownload>& set = option->preDownload();
        if (host().hasTutorialActionTable() && host().isTutorial())
            set->AddAcb(Format("voice_chara_{0:00}.acb", host().tutorialFavoriteId()), IPreDownload::BIND_TEMP, true);
        // Local panels get the fixed list of preset sound files; other panels get the set's own
        // must files.
        if (std::dynamic_pointer_cast<PanelLocalDisplayOption>(option)) {
            for (std::string_view name : DEFINE_APP::FILE::FILE_NAME::CRI_ACB_PRESETS)
                set->AddAcb(std::string(name), IPreDownload::BIND_TEMP, true);
        } else {
            set->AddMustFiles();
        }
        if (Engine* engine = Engine::current()) engine->time().SetTargetFrameRate(option->targetFrameRate());
    }
    PrefabBehaviour::ViewPreped();
}

void PanelController::ViewActionWillAppear() {
    if (IPanelAppearGroup* group = appearGroup()) group->SetActive(true, {});
    PrefabBehaviour::ViewActionWillAppear();
}

void PanelController::ViewActionDidAppear() {
    PrefabBehaviour::ViewActionDidAppear();
    // Before login neither the explanations nor the analytics call is made.
    if (!host().isLogined()) return;
    std::shared_ptr<PanelDisplayOption> option = panelDispOpt();
    if (option && option->isAutoSubTutorial()) CallSubTutorialOnce({});
    host().ChangePanelAnalytics(option);
}

void PanelController::ViewErrorAppear() {
    // The flag makes the running navigation give up at its next isError test.
    if (PageMonoManager* page = PageManagerOf(*this)) page->SetError();
}

void PanelController::ViewActionWillDisappear() {
    IPanelAppearGroup* group = appearGroup();
    if (group == nullptr) {
        PrefabBehaviour::ViewActionWillDisappear();
        return;
    }
    // With an appear group the base step is skipped, so ViewDidDisappear has to be called from
    // here once the group has finished. The handle covers a panel destroyed in the meantime.
    Handle<PanelController> self(this);
    group->SetActive(false, [self] {
        if (PanelController* p = self.Get()) p->ViewDidDisappear();
    });
}

void PanelController::OnBack() {
    if (isProcess()) return;
    std::shared_ptr<PanelDisplayOption> option = panelDispOpt();
    // The order of the tests matters: the two top panels ask about quitting before the back-button
    // setting is looked at, so that setting has no effect on them.
    if (std::dynamic_pointer_cast<HomeTopPanelDisplayOption>(option) ||
        std::dynamic_pointer_cast<TitleTopPanelDisplayOption>(option)) {
        QuitConfirmation();
        return;
    }
    if (!option || !option->isDisplayBackButton()) {
        host().ShowToast("戻るボタンを使用できません。");
        return;
    }
    // With no earlier panel in the history, back leads to the home page.
    if (!canBack()) host().SceneNextPage(std::make_shared<HomePageDisplayOption>());
    else host().SceneBackPanel();
}

void PanelController::OnBeforeTransition(std::function<void(bool)> answer) {
    // The default answer is yes and is given inside the call, so a navigation is not held up. A
    // panel that answers later keeps the navigation pending until it does.
    if (answer) answer(true);
}

void PanelController::NextPanel(std::shared_ptr<PanelDisplayOption> panel) {
    if (isProcess()) return;
    host().SceneNextPanel(std::move(panel));
}

void PanelController::QuitConfirmation() {
    host().ShowTwoBtnModal("終了確認", "アプリを終了します。\nよろしいですか？",
                           [] { NavigationHost::Current().Quit(); });
}

void PanelController::ApiErrorViewAppear() {
    // The status is set first, so it already reads as an error while ViewErrorAppear runs.
    baseStatus = BASE_STATUS::ERROR;
    ViewErrorAppear();
}

void PanelController::ApiErrorStatusViewAppear(const std::shared_ptr<ServerAccess>& access,
                                               const std::shared_ptr<AppData>& /*answer*/) {
    Handle<PanelController> self(this);
    auto afterClose = [self] {
        if (PanelController* p = self.Get()) p->ApiErrorViewAppear();
    };
    // Without a dialog nobody would call afterClose, so it is called directly and the panel still
    // reaches its error view.
    const auto& dialog = FrameServices::Get().statusErrorDialog;
    if (!dialog) {
        AppDebug::Log(std::string("no request error dialog is wired: the panel shows its error view at once"),
                      AppDebug::LogType::Develop);
        afterClose();
        return;
    }
    dialog(access, std::move(afterClose));
}

void PanelController::CallSubTutorial(bool isIgnoreRead, std::function<void()> callback) {
    std::vector<NavExplainRow> rows = host().GetExplainPanel(panelId, isIgnoreRead);
    if (rows.empty()) {
        if (callback) callback();
        return;
    }
    // Entries left from an earlier call would otherwise be shown ahead of the new ones.
    explainModalLinkedList.clear();
    Handle<PanelController> self(this);
    for (const NavExplainRow& row : rows) {
        if (!IsExplainReleased(row.release_condition)) continue;
        // Copied by value because the dialog's callbacks run after this loop has ended.
        int32_t id = row.front_explain_id;
        explainModalLinkedList.push_back({row, [id] { NavigationHost::Current().ReadExplainPanel(id); },
                                          [self, callback] {
                                              // Closing a dialog asks for the next one, and an
                                              // empty list ends the chain with the callback. With
                                              // three rows of which the second is not released,
                                              // the first is shown, then the third, then the
                                              // callback runs. If the panel is gone, the callback
                                              // runs at once.
                                              if (PanelController* p = self.Get()) p->ShowExplainNext(callback);
                                              else if (callback) callback();
                                          }});
    }
    ShowExplainNext(std::move(callback));
}

void PanelController::CallSubTutorialOnce(std::function<void()> callback) {
    if (!host().isTutorial()) {
        CallSubTutorial(false, std::move(callback));
        return;
    }
    // During the tutorial no explanation is shown, but the callback still runs so that the caller
    // can go on.
    if (callback) callback();
}

void PanelController::PreloadSubTutorial() {
    if (host().isTutorial()) return;
    std::shared_ptr<PanelDisplayOption> option = panelDispOpt();
    if (!option) return;
    // Uses the same rows and release test as CallSubTutorialOnce, so what is queued for download
    // matches what will be shown.
    for (const NavExplainRow& row : host().GetExplainPanel(panelId, false))
        if (IsExplainReleased(row.release_condition)) host().AddExplainDownload(row, *option->preDownload());
}

void PanelController::ShowExplainNext(std::function<void()> callback) {
    if (explainModalLinkedList.empty()) {
        if (callback) callback();
        return;
    }
    // Taken out of the list before the dialog opens: pop_front destroys the entry, and the close
    // callback must find the following one at the front.
    ExplainRequest next = std::move(explainModalLinkedList.front());
    explainModalLinkedList.pop_front();
    host().ShowExplainModal(next.row, std::move(next.onShowEnd), std::move(next.onClose));
}
