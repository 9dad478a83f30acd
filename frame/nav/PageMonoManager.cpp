/*
 * Runs page and panel changes as chains of coroutines over one shared history, currentPageInfo.
 * The Next overloads turn their arguments into a page option and a panel list and start
 * NextCoroutine, which asks the visible panel, raises the busy counter and picks NextPageIE,
 * NextPanelIE or CreateMultiIE. Those three and BackPanelIE find the target view, then run
 * NextPrepIE and, if isError stayed false, NextAppearIE; the order matters because the first opens
 * the transition that the second closes. Views are kept in handles across waits, since they may be
 * destroyed while a coroutine is suspended.
 */
#include "frame/nav/PageMonoManager.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "base/util/EnumTable.h"
#include "frame/core/CoroutineChecker.h"
#include "frame/nav/AppDisplayOptions.h"

namespace {
// An id without an enum name is written as its number, so a value 57 with no name gives "57" and
// the page view still gets a name.
std::string PageIdName(DEFINE_APP::PAGE_ID id) {
    std::string_view name = EnumName(id);
    return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}

std::string PanelName(const Handle<PanelController>& panel) {
    PanelController* p = panel.Peek();
    return p != nullptr ? DEFINE_APP::PanelKeyName(p->panelId) : "null";
}
}  // namespace

// A null panel is not stored, so the history may start empty; code that reads its last entry has
// to check for that first.
PageMonoManager::PageInfo::PageInfo(PageController* page, PanelController* firstPanel) : pageCtrl(page) {
    if (firstPanel != nullptr) panelCtrlList.emplace_back(firstPanel);
}

// ---- queries ----

PageController* PageMonoManager::currentPageCtrl() const {
    return currentPageInfo ? currentPageInfo->pageCtrl.Get() : nullptr;
}

// The page queries build on each other: no page info gives a null page, that gives a null option,
// and that gives PAGE_ID::NONE, so callers need to test just the value they asked for.
std::shared_ptr<PageDisplayOption> PageMonoManager::currentPageDispOpt() const {
    PageController* page = currentPageCtrl();
    return page != nullptr ? page->pageDispOpt() : nullptr;
}

DEFINE_APP::PAGE_ID PageMonoManager::currentPageId() const {
    std::shared_ptr<PageDisplayOption> option = currentPageDispOpt();
    return option ? option->pageId() : DEFINE_APP::PAGE_ID::NONE;
}

std::vector<PanelController*> PageMonoManager::panelCtrlList() const {
    std::vector<PanelController*> panels;
    if (!currentPageInfo) return panels;
    // Entries whose view is gone are skipped, so the result can be shorter than the stored
    // history.
    for (const Handle<PanelController>& h : currentPageInfo->panelCtrlList)
        if (PanelController* p = h.Get()) panels.push_back(p);
    return panels;
}

PanelController* PageMonoManager::currentPanelCtrl() const {
    // back() on an empty list is undefined, so this test has to come first. The result can still
    // be null when the last handle no longer leads to a view.
    if (!currentPageInfo || currentPageInfo->panelCtrlList.empty()) return nullptr;
    return currentPageInfo->panelCtrlList.back().Get();
}

std::shared_ptr<PanelDisplayOption> PageMonoManager::currentPanelOpt() const {
    PanelController* panel = currentPanelCtrl();
    return panel != nullptr ? panel->panelDispOpt() : nullptr;
}

DEFINE_APP::PANEL_ID PageMonoManager::currentPanelId() const {
    PanelController* panel = currentPanelCtrl();
    return panel != nullptr ? panel->panelId : DEFINE_APP::PANEL_ID::NONE;
}

PanelController* PageMonoManager::beforePanelCtrl() const {
    // Stepping two back from end() needs two entries. With a history of A, B, C this gives B; with
    // A alone it gives null, which PanelController::canBack reads as nothing to go back to.
    if (!currentPageInfo || currentPageInfo->panelCtrlList.size() < 2) return nullptr;
    return std::prev(currentPageInfo->panelCtrlList.end(), 2)->Get();
}

std::shared_ptr<PanelDisplayOption> PageMonoManager::beforePanelOpt() const {
    PanelController* panel = beforePanelCtrl();
    return panel != nullptr ? panel->panelDispOpt() : nullptr;
}

// ---- requests ----

bool PageMonoManager::IsNavigationBlocked() const {
    // Pending is tested beside busy because the busy counter is still down while a leave check
    // waits for its answer.
    if (isProcess() || isNavigationPending()) return true;
    if (NavigationHost::Current().isAccessProcess()) return true;
    PanelController* panel = currentPanelCtrl();
    return panel != nullptr && panel->isProcess();
}

// With no visible panel the answer is yes at once and nothing is marked pending. Otherwise the
// panel must call back at some time: until it does, navigationPending_ stays up and later Next and
// BackPanel requests are dropped.
void PageMonoManager::CheckCurrentPanelLeave(std::function<void(bool)> answer) {
    PanelController* panel = currentPanelCtrl();
    if (panel == nullptr) {
        if (answer) answer(true);
        return;
    }
    // Page requests are dropped until the panel has answered; the answer
    // counts once even if the panel gives it twice.
    ++navigationPending_;
    // The answer may come after this manager is gone, so the counter is reached through a handle;
    // the caller still gets its answer in that case.
    Handle<PageMonoManager> self(this);
    auto answered = std::make_shared<bool>(false);
    panel->OnBeforeTransition([self, answered, answer](bool mayLeave) {
        if (*answered) return;
        *answered = true;
        if (PageMonoManager* m = self.Get()) --m->navigationPending_;
        if (answer) answer(mayLeave);
    });
}

void PageMonoManager::Next(std::shared_ptr<PageDisplayOption> page, bool isTransition) {
    PanelList panels;
    // The panel list is read from the page before the page is moved into the coroutine below. A
    // list of first panels wins over the single one, and a null page leaves the list empty, which
    // NextCoroutine refuses.
    if (page) {
        if (page->firstPnlDispOpts()) panels = *page->firstPnlDispOpts();
        else panels.push_back(page->firstPnlDispOpt());
    }
    StartRoutine(NextCoroutine(std::move(page), std::move(panels), isTransition));
}

void PageMonoManager::Next(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
                           bool isTransition) {
    // A null panel is allowed here: NextCoroutine drops it and falls back on the page's own first
    // panel.
    StartRoutine(NextCoroutine(std::move(page), PanelList{std::move(panel)}, isTransition));
}

void PageMonoManager::NextMulti(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isTransition) {
    StartRoutine(NextCoroutine(std::move(page), std::move(panels), isTransition));
}

void PageMonoManager::Next(DEFINE_APP::PAGE_ID pageId, const std::string& pageParam, DEFINE_APP::PANEL_ID panelId,
                           const std::string& panelParam, bool isTransition) {
    std::shared_ptr<PageDisplayOption> page = AppDisplayOptions::GetPageDisplayOption(pageId, pageParam);
    std::shared_ptr<PanelDisplayOption> panel = AppDisplayOptions::GetPanelDisplayOption(panelId, panelParam);
    Next(std::move(page), std::move(panel), isTransition);
}

void PageMonoManager::Next(std::shared_ptr<PanelDisplayOption> panel) {
    // The null page stands for the page on show, so this becomes a panel step on the current
    // history.
    StartRoutine(NextCoroutine(nullptr, PanelList{std::move(panel)}, true));
}

void PageMonoManager::Next(DEFINE_APP::PANEL_ID panelId, const std::string& panelParam) {
    Next(AppDisplayOptions::GetPanelDisplayOption(panelId, panelParam));
}

void PageMonoManager::Next(const std::shared_ptr<AppData>& pageParam) {
    // A page found for the parameter wins; panels are looked up when there is none. If neither
    // lookup finds anything, the request ends without a step or a log entry.
    if (std::shared_ptr<PageDisplayOption> page = ParamPageDisplayOption::GetPageOptByParam(pageParam)) {
        Next(std::move(page), true);
        return;
    }
    if (std::optional<PanelList> panels = ParamPageDisplayOption::GetPanelsOptByParam(pageParam))
        StartRoutine(NextCoroutine(nullptr, std::move(*panels), true));
}

void PageMonoManager::BackPanel(DEFINE_APP::PANEL_ID panelId) {
    // Only the page manager's own state guards a back step.
    if (isProcess() || isNavigationPending()) return;
    StartRoutine(BackPanelIE(panelId, false));
}

// True means that the visible panel was told, not that a step back follows: its OnBack may ignore
// the call, show a message or go to the home page instead.
bool PageMonoManager::OnBackPanel() {
    if (isProcess() || isNavigationPending()) return false;
    PanelController* panel = currentPanelCtrl();
    if (panel == nullptr) return false;
    panel->OnBack();
    return true;
}

// ---- helpers ----

PanelController* PageMonoManager::LoadPanel(const std::shared_ptr<PanelDisplayOption>& option, PageController* page) {
    if (!option || page == nullptr) return nullptr;
    PanelController* panel = option->LoadPanelController(page);
    if (panel != nullptr) {
        // The panel asks this manager first, before the application-wide one, when it tests
        // canBack or reports an error.
        panel->pageMgr = Handle<PageMonoManager>(this);
        // An id that the loaded panel already carries is kept; the option fills in just a missing
        // one. BackPanelIE searches the history by this id.
        if (panel->panelId == DEFINE_APP::PANEL_ID::NONE) panel->panelId = option->panelId();
    }
    return panel;
}

void PageMonoManager::DestroyView(PrefabBehaviour* view) {
    if (view == nullptr) return;
    // The flag goes up before Destroy, so code that runs during the destruction already sees it. A
    // view without a scene object gets the flag alone.
    view->isDestory = true;
    if (SceneObject* o = view->object()) o->Destroy();
}

// Starts one lifecycle step as a routine of its own and waits until the shared checker no longer
// reports it as doing. An empty handle ends at once, which lets callers pass the page and panel
// slots without testing whether a step has both.
Routine PageMonoManager::RunViewStep(ViewStep step, Handle<PrefabBehaviour> view) {
    if (view.Get() == nullptr) co_return;
    auto checker = std::make_shared<CoroutineChecker>();
    switch (step) {
        case ViewStep::Prep: StartRoutine(PrepPrefab(view, checker)); break;
        case ViewStep::Instantiate: StartRoutine(InstantiatePrefab(view, checker)); break;
        case ViewStep::Appear: StartRoutine(AppearPrefab(view, checker)); break;
        case ViewStep::Disappear: StartRoutine(DisappearPrefab(view, checker)); break;
    }
    auto doing = [checker] { return checker->isDoing; };
    co_await WaitWhile(doing);
}

Routine PageMonoManager::WaitTransition() {
    auto moving = [this] { return host().isTransitionMoving(); };
    co_await WaitWhile(moving);
}

// Turns the panel's callback into something a coroutine can wait for. The flags are shared, so
// they outlive this frame if the answer comes late, and a panel that answers inside the call has
// set them before the wait begins.
Routine PageMonoManager::LeaveCheck(std::shared_ptr<bool> ok) {
    PanelController* panel = currentPanelCtrl();
    if (panel == nullptr) {
        *ok = true;
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    panel->OnBeforeTransition([answered, ok](bool may) {
        *ok = may;
        *answered = true;
    });
    auto waiting = [answered] { return !*answered; };
    co_await WaitWhile(waiting);
}

// ---- forward navigation ----

Routine PageMonoManager::NextCoroutine(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isTransition) {
    if (IsNavigationBlocked()) {
        bool access = host().isAccessProcess();
        AppDebug::LogError(Format("is process page:{0}, access:{1}", isProcess() || isNavigationPending(), access),
                           AppDebug::LogType::Page);
        co_return;
    }
    // Nothing to show: end before anything changes, so nothing stays busy.
    panels.erase(std::remove(panels.begin(), panels.end(), nullptr), panels.end());
    // Reached when the caller gave no usable panel: the list {null} is empty after the erase above
    // and becomes the page's first panel, if it has one.
    if (panels.empty() && page && page->firstPnlDispOpt()) panels.push_back(page->firstPnlDispOpt());
    if (panels.empty()) {
        AppDebug::LogError("no panel to show", AppDebug::LogType::Page);
        co_return;
    }

    // Marks the request as pending for as long as the panel thinks about its answer, so a second
    // request is turned away by IsNavigationBlocked.
    ++navigationPending_;
    auto ok = std::make_shared<bool>(false);
    Routine check = LeaveCheck(ok);
    co_await std::move(check);
    // Nothing is awaited between this line and ProcessIncrement, so no other coroutine gets a turn
    // while both counters are down.
    --navigationPending_;
    if (!*ok) co_return;

    // Both flags belong to one step. They are cleared before any view is loaded, so an error
    // reported during loading or preparation counts for this step and not for the one before.
    isError = false;
    isMemoryReset = false;
    ProcessIncrement();

    // Pages are compared by option object, not by id: a second option object with the same page id
    // counts as a new page, while passing the option on show makes this a panel step.
    bool isNewPage = page && page->pageId() != DEFINE_APP::PAGE_ID::NONE && page != currentPageDispOpt();
    if (!isNewPage && currentPageCtrl() == nullptr) {
        // A panel change needs a page on show.
        AppDebug::LogError("no page for the panel", AppDebug::LogType::Page);
        // The counter was raised above, so this early end has to lower it; otherwise the manager
        // would stay busy.
        ProcessDecrement();
        co_return;
    }
    // The cache level is switched before the routines below load their views.
    host().SwitchCache(isNewPage ? NavCacheLevel::PAGE : NavCacheLevel::PANEL);

    // Two or more panels take the multi path on a new page and on the current one alike. One panel
    // goes to NextPageIE or NextPanelIE, and the latter is called without a transition.
    if (panels.size() >= 2) {
        Routine r = CreateMultiIE(page, panels, isNewPage);
        co_await std::move(r);
    } else if (isNewPage) {
        Routine r = NextPageIE(page, panels.front(), isTransition);
        co_await std::move(r);
    } else {
        Routine r = NextPanelIE(panels.front(), false);
        co_await std::move(r);
    }
    isError = false;
    // Lowered after the chosen routine has ended, so the lock also covers its final wait for the
    // transition.
    ProcessDecrement();
}

Routine PageMonoManager::NextPageIE(std::shared_ptr<PageDisplayOption> page, std::shared_ptr<PanelDisplayOption> panel,
                                    bool isTransition) {
    if (!panel) panel = page->firstPnlDispOpt();
    PageController* newPage =
        page->LoadPrefabBehaviour<PageController>(pageParent.Get(), false, PageIdName(page->pageId()));
    PanelController* newPanel = LoadPanel(panel, newPage);
    // The old views are noted before currentPageInfo is replaced below. Read later, these handles
    // would lead to the new page, and NextAppearIE would destroy the view it has just shown.
    Handle<PageController> oldPage(currentPageCtrl());
    Handle<PanelController> oldPanel(currentPanelCtrl());
    // A page without its panel cannot be shown, so the page view is dropped again. The history is
    // untouched at this point and the old page stays current.
    if (newPage == nullptr || newPanel == nullptr) {
        AppDebug::Log("error", AppDebug::LogType::Develop);
        DestroyView(newPage);
        co_return;
    }
    Handle<PageController> hPage(newPage);
    Handle<PanelController> hPanel(newPanel);
    // The first page of a manager has no old page to cover, so it appears without the transition
    // even if one was asked for.
    bool transition = isTransition && oldPage.Get() != nullptr;

    Routine prep = NextPrepIE(hPanel, oldPanel, hPage, oldPage, transition);
    co_await std::move(prep);
    if (isError) {
        DestroyView(hPage.Get());
        co_return;
    }
    // From here on the queries answer for the new page. The switch waits for a successful
    // preparation, so the error exit above needs no rollback.
    currentPageInfo = std::make_shared<PageInfo>(hPage.Get(), hPanel.Get());

    Routine appear = NextAppearIE(hPanel, oldPanel, hPage, oldPage, transition, true);
    co_await std::move(appear);
    host().SetBackground(page, panel);
    host().ResetCache(NavCacheLevel::PAGE);
    Routine wait = WaitTransition();
    co_await std::move(wait);
}

Routine PageMonoManager::NextPanelIE(std::shared_ptr<PanelDisplayOption> panel, bool isTransition) {
    PanelController* newPanel = LoadPanel(panel, currentPageCtrl());
    Handle<PanelController> oldPanel(currentPanelCtrl());
    if (newPanel == nullptr) {
        AppDebug::Log("error", AppDebug::LogType::Develop);
        co_return;
    }
    Handle<PanelController> hPanel(newPanel);

    Routine prep = NextPrepIE(hPanel, oldPanel, nullptr, nullptr, isTransition);
    co_await std::move(prep);
    // Page info is tested again because it is a public field that may have been cleared during the
    // waits.
    if (isError || !currentPageInfo) {
        DestroyView(hPanel.Get());
        co_return;
    }
    host().SetBackground(currentPageDispOpt(), panel);
    // The panel enters the history after its preparation has succeeded, so a failed step leaves
    // the list as it was.
    currentPageInfo->panelCtrlList.push_back(hPanel);

    // The last argument keeps the old panel: it is hidden, not destroyed, because BackPanelIE can
    // return to it.
    Routine appear = NextAppearIE(hPanel, oldPanel, nullptr, nullptr, isTransition, false);
    co_await std::move(appear);
    Routine wait = WaitTransition();
    co_await std::move(wait);
}

// Puts several panels into the history at once but runs the lifecycle steps for the last one
// alone. For a new page with A, B, C, A is loaded with the page, B and C are appended, and C is
// shown; a later step back leads to B, whose steps run then.
Routine PageMonoManager::CreateMultiIE(std::shared_ptr<PageDisplayOption> page, PanelList panels, bool isNewPage) {
    Handle<PageController> newPage;
    Handle<PageController> oldPage;
    // Unlike NextPageIE, this routine replaces the page info before the preparation, because the
    // further panels are loaded through currentPageCtrl(). The old info is kept for putting back
    // on an error.
    std::shared_ptr<PageInfo> previousInfo = currentPageInfo;
    size_t from = 0;
    if (isNewPage) {
        PageController* made =
            page->LoadPrefabBehaviour<PageController>(pageParent.Get(), false, PageIdName(page->pageId()));
        oldPage = Handle<PageController>(currentPageCtrl());
        if (made == nullptr) {
            AppDebug::Log("error", AppDebug::LogType::Develop);
            co_return;
        }
        newPage = Handle<PageController>(made);
        std::shared_ptr<PanelDisplayOption> first = panels.empty() ? page->firstPnlDispOpt() : panels.front();
        PanelController* firstPanel = LoadPanel(first, made);
        if (firstPanel == nullptr) {
            AppDebug::Log("error", AppDebug::LogType::Develop);
            DestroyView(made);
            co_return;
        }
        currentPageInfo = std::make_shared<PageInfo>(made, firstPanel);
        // The first panel is already in the new page info, so the loop below starts with the
        // second.
        from = 1;
    }
    Handle<PanelController> oldPanel;
    // Filled for the page on show only; on a new page it stays empty and the old page alone is
    // told to disappear and destroyed.
    if (!isNewPage) oldPanel = Handle<PanelController>(currentPanelCtrl());

    // Panels created by this request, for undoing it on failure.
    std::vector<Handle<PanelController>> added;
    for (size_t i = from; i < panels.size(); ++i) {
        PanelController* p = LoadPanel(panels[i], currentPageCtrl());
        if (p == nullptr) {
            AppDebug::Log("error", AppDebug::LogType::Develop);
            // A panel that cannot be loaded is left out and the others still go in.
            continue;
        }
        currentPageInfo->panelCtrlList.emplace_back(p);
        added.emplace_back(p);
    }
    Handle<PanelController> lastPanel = currentPageInfo->panelCtrlList.back();
    bool transition = isNewPage;

    Routine prep = NextPrepIE(lastPanel, oldPanel, newPage, oldPage, transition);
    co_await std::move(prep);
    if (isError) {
        // The old page and panel stay on show, and so does their history.
        if (isNewPage) {
            DestroyView(newPage.Get());
            currentPageInfo = previousInfo;
        } else if (currentPageInfo) {
            for (const Handle<PanelController>& h : added) {
                // The loop above added these panels to the page on show, so they are taken out one
                // by one and the older entries stay.
                currentPageInfo->panelCtrlList.remove(h);
                DestroyView(h.Get());
            }
        }
        co_return;
    }
    // The panel may have been destroyed during the preparation, so its handle is read again. A
    // null page means a panel step, which uses the option of the page on show.
    if (PanelController* last = lastPanel.Get())
        host().SetBackground(page ? page : currentPageDispOpt(), last->panelDispOpt());

    Routine appear = NextAppearIE(lastPanel, oldPanel, newPage, oldPage, transition, isNewPage);
    co_await std::move(appear);
    Routine wait = WaitTransition();
    co_await std::move(wait);
}

// Gets the new views ready and then takes the old ones away: prepare, download, instantiate, open
// the transition, disappear. Each part is awaited before the next, except that the header change
// runs alongside the disappear steps. The isError tests lie before the old views are touched, so
// an error found there leaves them on show; callers must test isError afterwards.
Routine PageMonoManager::NextPrepIE(Handle<PanelController> newPanel, Handle<PanelController> oldPanel,
                                    Handle<PageController> newPage, Handle<PageController> oldPage, bool isTransition) {
    {
        Routine r = RunViewStep(ViewStep::Prep, newPage);
        co_await std::move(r);
        Routine s = RunViewStep(ViewStep::Prep, newPanel);
        co_await std::move(s);
    }
    if (isError) co_return;

    if (PanelController* panel = newPanel.Get()) {
        if (std::shared_ptr<PanelDisplayOption> option = panel->panelDispOpt()) {
            std::shared_ptr<IPreDownload> set = option->preDownload();
            // The needed assets must be in the set before the download starts, as the wait below
            // watches this same set.
            if (option->hasNeedAssets()) set->AddUnityAsset(option->needAssets());
            host().StartPreDownload(panel);
            auto downloading = [set] { return set->isDoing() || set->isBackgroundDoing(); };
            co_await WaitWhile(downloading);
        }
    }
    host().SaveMd5Value();
    if (isError) co_return;

    {
        Routine r = RunViewStep(ViewStep::Instantiate, newPage);
        co_await std::move(r);
        Routine s = RunViewStep(ViewStep::Instantiate, newPanel);
        co_await std::move(s);
    }
    if (isError) co_return;

    auto headerDone = std::make_shared<bool>(false);
    // The header is asked to be active for a panel change and inactive for a page change. The call
    // answers through the flag, which is awaited at the end of this routine.
    host().SetHeaderActive(newPage.Get() == nullptr, [headerDone] { *headerDone = true; });
    if (isTransition) {
        // NextAppearIE must get the same isTransition value, since it closes what is opened here.
        host().CheckFrontActive(true);
        host().OpenTransition();
    }
    {
        Routine r = RunViewStep(ViewStep::Disappear, oldPanel);
        co_await std::move(r);
        Routine s = RunViewStep(ViewStep::Disappear, oldPage);
        co_await std::move(s);
    }
    Routine wait = WaitTransition();
    co_await std::move(wait);
    auto headerWaiting = [headerDone] { return !*headerDone; };
    co_await WaitWhile(headerWaiting);
}

// Second half of a step, run once the old views have disappeared. The bars are updated first, then
// the transition closes while the new views appear, and the old view is hidden or destroyed last.
Routine PageMonoManager::NextAppearIE(Handle<PanelController> newPanel, Handle<PanelController> oldPanel,
                                      Handle<PageController> newPage, Handle<PageController> oldPage, bool isTransition,
                                      bool isDestroyOld) {
    AppDebug::Log(
        Format("isDestroy:{0},oldPage=newPage:{1},oldPanel=newPanel:{2},oldPanel={3},nextPanel={4}", isDestroyOld,
               oldPage == newPage, oldPanel == newPanel, PanelName(oldPanel), PanelName(newPanel)),
        AppDebug::LogType::Develop);
    std::shared_ptr<PanelDisplayOption> option;
    if (PanelController* p = newPanel.Get()) option = p->panelDispOpt();
    host().UpdateHeader(option);
    host().UpdateFooter(option);
    host().UpdateSidebar(option);
    if (isTransition) host().CloseTransition();
    {
        Routine r = RunViewStep(ViewStep::Appear, newPage);
        co_await std::move(r);
        Routine s = RunViewStep(ViewStep::Appear, newPanel);
        co_await std::move(s);
    }
    host().ChangeSceneAudioVolume();
    if (option) {
        host().PlayBgm(option->bgmName());
        // Page handles differ on a page change alone; on a panel or back step both are empty. A
        // back step makes this call itself with the files of all panels left in the history.
        if (!(oldPage == newPage)) host().RemoveAcbFileWhiteList(option->preDownload()->neetAcbFileList());
        std::optional<std::string> voice = option->voiceName();
        if (voice && !voice->empty()) host().PlayVoice(*voice);
    }
    // Three outcomes: a forward panel step hides the old panel and keeps it, a page change
    // destroys the old page, and a back step, which has no page handles, destroys the panel that
    // was left.
    if (!isDestroyOld) {
        if (PanelController* old = oldPanel.Get(); old != nullptr && old->object() != nullptr)
            old->object()->SetActive(false);
    } else if (oldPage.Get() != nullptr) {
        DestroyView(oldPage.Get());
    } else {
        DestroyView(oldPanel.Get());
    }
    co_await WaitEndOfFrame{};
    co_await WaitEndOfFrame{};
    // Cleared by NextCoroutine, so a forward step asks for one reset; BackPanelIE sets it
    // beforehand, so a back step asks for none.
    if (!isMemoryReset) {
        isMemoryReset = true;
        host().MemoryReset();
    }
}

// ---- back ----

Routine PageMonoManager::BackPanelIE(DEFINE_APP::PANEL_ID panelId, bool isTransition) {
    // The leave check is asked even when the history holds one panel: the
    // panel may have something to say (unsaved edits) before nothing happens.
    if (!currentPageInfo) co_return;
    if (panelId != DEFINE_APP::PANEL_ID::NONE && currentPageInfo->panelCtrlList.size() >= 2) {
        // Refuse a target that is not in the history before the visible panel.
        const auto& list = currentPageInfo->panelCtrlList;
        // The search stops before the last entry, which is the visible panel. With A, B, C on the
        // list, A and B are accepted, while C is logged and refused.
        bool found = std::any_of(list.begin(), std::prev(list.end()), [panelId](const Handle<PanelController>& h) {
            PanelController* p = h.Peek();
            return p != nullptr && p->panelId == panelId;
        });
        if (!found) {
            AppDebug::LogError(Format("no panel {0} to go back to", DEFINE_APP::PanelKeyName(panelId)),
                               AppDebug::LogType::Page);
            co_return;
        }
    }

    ++navigationPending_;
    auto ok = std::make_shared<bool>(false);
    Routine check = LeaveCheck(ok);
    co_await std::move(check);
    --navigationPending_;
    if (!*ok) co_return;

    ProcessIncrement();
    isError = false;
    isMemoryReset = true;
    std::shared_ptr<PageInfo> info = currentPageInfo;
    // The history is read again because it may have changed while the panel was answering. A
    // single panel ends the step here.
    if (!info || info->panelCtrlList.size() < 2) {
        ProcessDecrement();
        co_return;
    }
    Handle<PanelController> oldPanel = info->panelCtrlList.back();
    Handle<PanelController> target = *std::prev(info->panelCtrlList.end(), 2);
    if (panelId != DEFINE_APP::PANEL_ID::NONE) {
        // Drops panels until the target is next to last. For A, B, C, D and target A: D is
        // destroyed, then C, which leaves A, B with B as old panel and A as target. The dropped
        // panels get no disappear step; B does. For PANEL_ID::NONE the loop is skipped and the
        // step goes back by one.
        while (info->panelCtrlList.size() >= 2 && target.Peek() != nullptr && target.Peek()->panelId != panelId) {
            info->panelCtrlList.pop_back();
            DestroyView(oldPanel.Get());
            oldPanel = info->panelCtrlList.back();
            if (info->panelCtrlList.size() < 2) break;
            target = *std::prev(info->panelCtrlList.end(), 2);
        }
        if (info->panelCtrlList.size() < 2) {
            ProcessDecrement();
            co_return;
        }
    }

    Routine prep = NextPrepIE(target, oldPanel, nullptr, nullptr, isTransition);
    co_await std::move(prep);
    if (isError) {
        ProcessDecrement();
        co_return;
    }
    // Removed after a successful preparation, which makes the target the last and so the visible
    // entry.
    info->panelCtrlList.remove(oldPanel);
    if (PanelController* t = target.Get()) host().SetBackground(currentPageDispOpt(), t->panelDispOpt());

    Routine appear = NextAppearIE(target, oldPanel, nullptr, nullptr, isTransition, true);
    co_await std::move(appear);

    // Collects the files of the panels still in the history, not just those of the visible one,
    // since the user can go back to the others as well.
    std::vector<std::string> keep;
    for (const Handle<PanelController>& h : info->panelCtrlList) {
        PanelController* p = h.Get();
        if (p == nullptr) continue;
        if (std::shared_ptr<PanelDisplayOption> option = p->panelDispOpt()) {
            std::vector<std::string> names = option->preDownload()->neetAcbFileList();
            keep.insert(keep.end(), names.begin(), names.end());
        }
    }
    host().RemoveAcbFileWhiteList(keep);
    host().ResetCache(NavCacheLevel::PANEL);
    // The busy counter falls before the last wait here, whereas a forward step holds it until that
    // wait is over.
    ProcessDecrement();
    Routine wait = WaitTransition();
    co_await std::move(wait);
}
