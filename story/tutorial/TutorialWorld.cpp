/*
 * Carries out what the tutorial asks of the running client: sending requests, moving between
 * pages, and reaching the current panel and overlay. It keeps no state; the managers are looked up
 * at the moment of the call, so a scene change leaves no stale pointer here. When the scene, page
 * or app manager is absent, navigation does nothing and the panel comes back null.
 */
#include "story/tutorial/TutorialWorld.h"

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneDisplayOption.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "frame/root/FrameHosts.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "story/tutorial/TutorialViewer.h"

void SceneTutorialWorld::Send(const std::string& api, AppValue params, std::function<void()> success) {
    // The wrapper drops the access and the reply, so callers learn that the request is done but
    // get no data from it. An empty success is allowed.
    auto done = [success = std::move(success)](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        if (success) success();
    };
    auto access = ApiAccess::Create(api, std::move(params), done);
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue the request is logged and dropped, and success does not run, so a tutorial
    // step chained on it does not advance.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue: the tutorial's " + api + " was not sent", AppDebug::LogType::Tutorial);
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void SceneTutorialWorld::Navigate(const AppDataPtr& pageParam) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(pageParam);
}

void SceneTutorialWorld::OpenPage(std::shared_ptr<PageDisplayOption> page) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(page), true);
}

PanelController* SceneTutorialWorld::CurrentPanel() {
    PageMonoManager* pages = AppMgrs::page();
    return pages != nullptr ? pages->currentPanelCtrl() : nullptr;
}

ITutorialOverlay* SceneTutorialWorld::Overlay() { return TutorialViewer::instance(); }

void SceneTutorialWorld::StartLoginBonus(std::function<void()> done) {
    FrameDateTimeContext::instance().StartLoginBonus(std::move(done));
}

void SceneTutorialWorld::GoHome() {
    AppMonoManager* app = AppMgrs::app();
    if (app == nullptr) return;
    app->LoadLevel(std::make_shared<MainSceneDisplayOption>(std::make_shared<HomePageDisplayOption>()), false);
}
