/*
 * Navigation steps become calls on whichever managers exist at that moment, and
 * NavigationHost::Current picks the host that receives them. Managers that AppMgrs returns as
 * pointers are looked up and tested on each call, so a step whose manager is absent does nothing,
 * or answers false if it is a question. The file, audio, toast and player services are used
 * straight from FrameServices and have to be in place before the steps that need them.
 */
#include "frame/nav/NavigationHost.h"

#include "data/master/MasterDataPack.h"
#include "engine/frame/Engine.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/FrameServices.h"
#include "frame/core/ITutorial.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/root/DefaultNavigationHost.h"
#include "frame/screen/BackGroundMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppCriAtom.h"
#include "frame/transition/TransitionComponent.h"

namespace {
// Returns the slot itself by reference, so each read sees the host that is registered at that
// moment.
INavigationHost*& HostSlot() { return FrameServices::Get().navigation; }

// Null covers two cases, no scene root and a scene root without a cover, so the transition methods
// below need just one test.
TransitionComponent* PageCover() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene != nullptr ? scene->pageTransition.Get() : nullptr;
}

Cache::CACHE_TYPE ToCacheType(NavCacheLevel level) {
    switch (level) {
        case NavCacheLevel::SCENE: return Cache::CACHE_TYPE::SCENE;
        case NavCacheLevel::PAGE: return Cache::CACHE_TYPE::PAGE;
        // Breaks out instead of returning, so the last line serves both PANEL and a value outside
        // the enumerators; SCENE and PAGE have already returned their own counterparts.
        case NavCacheLevel::PANEL: break;
    }
    return Cache::CACHE_TYPE::PANEL;
}
}  // namespace

// A registered host wins. The fallback is built on the first call that finds the slot empty and
// then lives until the program ends. A host registered later takes over from the next call, so
// fetch the host anew for each use rather than keep the reference.
INavigationHost& NavigationHost::Current() {
    if (INavigationHost* host = HostSlot()) return *host;
    static DefaultNavigationHost fallback;
    return fallback;
}

// Without a request queue the answer is false, so code that waits for requests to finish is not
// held up.
bool DefaultNavigationHost::isAccessProcess() {
    IAccessMonoManager* access = AppMgrs::accessQueue();
    return access != nullptr && access->isAccessProcess();
}

void DefaultNavigationHost::StartPreDownload(PrefabBehaviour* view) {
    if (view != nullptr) view->ResourcePreLoad();
}

void DefaultNavigationHost::SwitchCache(NavCacheLevel level) { Cache::SwitchCache(ToCacheType(level)); }

void DefaultNavigationHost::ResetCache(NavCacheLevel level) { Cache::ResetCache(ToCacheType(level)); }

void DefaultNavigationHost::MemoryReset() {
    if (AppMonoManager* app = AppMgrs::app()) app->MemoryReset();
}

void DefaultNavigationHost::SaveMd5Value() { FrameServices::Get().file->SaveMd5Value(); }

// Tells whether a cover exists, not whether it is open or moving; isTransitionMoving answers the
// latter.
bool DefaultNavigationHost::hasPageTransition() { return PageCover() != nullptr; }

void DefaultNavigationHost::OpenTransition() {
    if (TransitionComponent* cover = PageCover()) cover->Open();
}

void DefaultNavigationHost::CloseTransition() {
    if (TransitionComponent* cover = PageCover()) cover->Close();
}

// A missing cover counts as at rest. A caller that opens the cover and waits while this is true
// therefore goes on at once when there is no cover.
bool DefaultNavigationHost::isTransitionMoving() {
    TransitionComponent* cover = PageCover();
    return cover != nullptr && cover->isTween();
}

void DefaultNavigationHost::CheckFrontActive(bool isForceActive) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->CheckFrontActive(isForceActive);
}

// Exactly one path takes care of done: the header controller receives it if there is one,
// otherwise it runs here before the method returns. A caller must therefore be ready for the
// callback during the call itself.
void DefaultNavigationHost::SetHeaderActive(bool active, std::function<void()> done) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (IHeaderController* header = scene != nullptr ? scene->headerCtrl() : nullptr) {
        header->SetHeaderActive(active, std::move(done));
        // Needed because done has been moved from by now; falling through could also run the
        // callback a second time.
        return;
    }
    // Calling an empty std::function throws std::bad_function_call, so a caller that passes no
    // callback depends on this test.
    if (done) done();
}

void DefaultNavigationHost::UpdateHeader(const std::shared_ptr<PanelDisplayOption>& panel) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (IHeaderController* header = scene != nullptr ? scene->headerCtrl() : nullptr) header->UpdateHeader(panel);
}

void DefaultNavigationHost::UpdateFooter(const std::shared_ptr<PanelDisplayOption>& panel) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (IFooterController* footer = scene != nullptr ? scene->footerCtrl() : nullptr) footer->UpdateFooter(panel);
}

void DefaultNavigationHost::UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& panel) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (ISidebarController* sidebar = scene != nullptr ? scene->sidebarCtrl() : nullptr) sidebar->UpdateSidebar(panel);
}

void DefaultNavigationHost::SetBackground(const std::shared_ptr<PageDisplayOption>& page,
                                          const std::shared_ptr<PanelDisplayOption>& panel) {
    if (BackGroundMonoManager* bg = AppMgrs::bg()) bg->SetBackground(page, panel);
}

void DefaultNavigationHost::ChangeSceneAudioVolume() {
    if (AppMonoManager* app = AppMgrs::app()) app->ChangeSceneAudioVolume();
}

void DefaultNavigationHost::PlayVoice(const std::string& name) { FrameServices::Get().audio->PlayVoice(name); }

void DefaultNavigationHost::PlayBgm(const std::string& name) {
    // An empty name leaves the current music as it is; it is not a request to stop it.
    if (name.empty()) return;
    if (AppAudioManager* audio = AppMgrs::audio()) audio->PlayBgm(name);
}

void DefaultNavigationHost::RemoveAcbFileWhiteList(const std::vector<std::string>& keep) {
    if (AppCriAtom* atom = AppMgrs::criAtom()) atom->RemoveAcbFileWhiteList(keep, AppCriAtom::BIND_TYPE::TEMP);
}

void DefaultNavigationHost::SceneNextPage(std::shared_ptr<PageDisplayOption> page) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(page), true);
}

void DefaultNavigationHost::SceneNextPanel(std::shared_ptr<PanelDisplayOption> panel) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(panel));
}

// Passes PANEL_ID::NONE, so this step names no particular panel to go back to.
void DefaultNavigationHost::SceneBackPanel() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->BackPanel(DEFINE_APP::PANEL_ID::NONE);
}

void DefaultNavigationHost::ShowToast(const std::string& text) { FrameServices::Get().toast->ShowToast(text); }

void DefaultNavigationHost::ShowTwoBtnModal(const std::string& title, const std::string& message,
                                            std::function<void()> done) {
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowTwoBtnModal(title, message, std::move(done), {}, ModalMonoManager::ModalType::NORMAL, true);
}

void DefaultNavigationHost::Quit() {
    if (Engine* engine = Engine::current()) engine->RequestQuit();
}

bool DefaultNavigationHost::isLogined() { return FrameServices::Get().player->isLogined(); }

// Asks the tutorial state, whereas FrameDateTimeContext::isTutorial asks the player service. The
// two answers come from different sources, so a change to one does not carry over to the other.
bool DefaultNavigationHost::isTutorial() { return ITutorialState::IsTutorialRunning(); }

// The favourite picked in the tutorial (the tutorial manager keeps it).
int32_t DefaultNavigationHost::tutorialFavoriteId() { return AppMgrs::tutorial().favoriteId(); }

// Looks the table up by name on each call and keeps no result, so the answer follows what the
// master data pack holds at that time.
bool DefaultNavigationHost::hasTutorialActionTable() {
    return MasterDataPack::instance().Exists("m_front_tutorial_action");
}

// The first callback has no name and is never called. Only onClose runs, and it does so before
// this method returns.
void DefaultNavigationHost::ShowExplainModal(const NavExplainRow&, std::function<void()>,
                                             std::function<void()> onClose) {
    // No explanation modal yet: the queue moves on as if it had been closed.
    if (onClose) onClose();
}
