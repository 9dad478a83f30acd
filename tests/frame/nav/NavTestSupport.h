/*
 * Gives each test its own Engine whose templates build TestPage and TestPanel objects, drives a
 * PageMonoManager frame by frame, and keeps two separate traces of what happens. Views write
 * lifecycle entries into the NavWorld log, which they reach through a static pointer because the
 * templates create them without passing any state in. The manager's outward requests land as
 * strings in the host's call list. A test sets behaviours or host flags, requests a navigation,
 * lets Settle step the engine, then compares the traces and the panel history. Order can be
 * compared within one trace but not between the two.
 */
#pragma once
// A headless scene for navigation tests: a page manager under a root, the
// common page template and small recording panels registered at the panel
// templates' paths, and a navigation host that records what it is asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/AppError.h"
#include "frame/core/FrameServices.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/cache/Cache.h"
#include "frame/nav/PageMonoManager.h"

namespace nav_test {

// Fixed step of 1/60, about 0.0167, so that results don't depend on how fast the tests run.
constexpr double kDt = 1.0 / 60;

// Actions are recorded as "name" or "name:argument". Plain queries such as isAccessProcess or
// isLogined answer from the public fields and leave no entry, so a test can assert that the list
// is empty although the manager has been polling.
class FakeHost : public INavigationHost {
public:
    // In order of arrival; tests rely on front() and on relative positions.
    std::vector<std::string> calls;
    bool accessBusy = false;
    int32_t transitionFrames = 0;  // frames the transition moves after Open
    bool loggedIn = false;
    bool tutorial = false;
    // Offered for whatever panel is asked about; GetExplainPanel does not look at the id.
    std::vector<NavExplainRow> explainRows;
    std::vector<int32_t> readExplains;
    // Kept, not run: a test plays the button press by calling it. A later modal replaces it.
    std::function<void()> lastModalDone;
    // One entry per ShowExplainModal call, in call order; an entry is empty when the caller passed
    // no close callback.
    std::vector<std::function<void()>> openExplainCloses;

    // Compares whole strings, so the argument belongs to the match: "switch:PAGE" is found,
    // "switch" alone is not.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Has(const std::string& call) const { return Count(call) > 0; }
    void Clear() { calls.clear(); }

    bool isAccessProcess() override { return accessBusy; }
    void StartPreDownload(PrefabBehaviour*) override { calls.push_back("preDownload"); }
    void SwitchCache(NavCacheLevel level) override { calls.push_back("switch:" + Level(level)); }
    void ResetCache(NavCacheLevel level) override { calls.push_back("reset:" + Level(level)); }
    void MemoryReset() override { calls.push_back("memory"); }
    void SaveMd5Value() override { calls.push_back("md5"); }
    bool hasPageTransition() override { return true; }
    void OpenTransition() override {
        calls.push_back("open");
        moving_ = transitionFrames;
    }
    void CloseTransition() override { calls.push_back("close"); }
    // Counts queries, not frames: with transitionFrames = 10 the first ten calls after
    // OpenTransition return true and the eleventh returns false. Without a reload the counter
    // stays below zero and the answer stays false.
    bool isTransitionMoving() override { return moving_-- > 0; }
    void CheckFrontActive(bool f) override { calls.push_back(std::string("front:") + (f ? "1" : "0")); }
    // Runs the callback before returning, so hiding or showing the header costs no frames here.
    void SetHeaderActive(bool active, std::function<void()> done) override {
        calls.push_back(std::string("header:") + (active ? "1" : "0"));
        if (done) done();
    }
    void UpdateHeader(const std::shared_ptr<PanelDisplayOption>& p) override {
        calls.push_back("updateHeader:" + Id(p));
    }
    void UpdateFooter(const std::shared_ptr<PanelDisplayOption>& p) override {
        calls.push_back("updateFooter:" + Id(p));
    }
    void UpdateSidebar(const std::shared_ptr<PanelDisplayOption>& p) override {
        calls.push_back("updateSidebar:" + Id(p));
    }
    void SetBackground(const std::shared_ptr<PageDisplayOption>&,
                       const std::shared_ptr<PanelDisplayOption>& p) override {
        calls.push_back("bg:" + Id(p));
    }
    void ChangeSceneAudioVolume() override { calls.push_back("volume"); }
    void PlayBgm(const std::string& n) override { calls.push_back("bgm:" + n); }
    void PlayVoice(const std::string& n) override { calls.push_back("voice:" + n); }
    // Each name is followed by a semicolon: one kept sheet gives "unbindTemp:keep_me.acb;", an
    // empty list gives exactly "unbindTemp:".
    void RemoveAcbFileWhiteList(const std::vector<std::string>& keep) override {
        std::string s = "unbindTemp:";
        for (const std::string& k : keep) s += k + ";";
        calls.push_back(s);
    }
    void SceneNextPage(std::shared_ptr<PageDisplayOption> page) override {
        calls.push_back("sceneNextPage:" + std::to_string(static_cast<int>(page->pageId())));
    }
    void SceneNextPanel(std::shared_ptr<PanelDisplayOption> p) override { calls.push_back("sceneNextPanel:" + Id(p)); }
    void SceneBackPanel() override { calls.push_back("sceneBack"); }
    void ShowToast(const std::string& text) override { calls.push_back("toast:" + text); }
    void ShowTwoBtnModal(const std::string& title, const std::string& message, std::function<void()> done) override {
        calls.push_back("modal:" + title + "|" + message);
        lastModalDone = std::move(done);
    }
    void Quit() override { calls.push_back("quit"); }
    void ChangePanelAnalytics(const std::shared_ptr<PanelDisplayOption>& p) override {
        calls.push_back("analytics:" + Id(p));
    }
    bool isLogined() override { return loggedIn; }
    bool isTutorial() override { return tutorial; }
    int32_t tutorialFavoriteId() override { return 7; }
    bool hasTutorialActionTable() override { return true; }
    // Keeps the order of explainRows. With rows 1 and 2 and id 2 already read, the result is row 1
    // alone, or both rows when isIgnoreRead is true.
    std::vector<NavExplainRow> GetExplainPanel(DEFINE_APP::PANEL_ID, bool isIgnoreRead) override {
        std::vector<NavExplainRow> rows;
        for (const NavExplainRow& r : explainRows)
            if (isIgnoreRead ||
                std::find(readExplains.begin(), readExplains.end(), r.front_explain_id) == readExplains.end())
                rows.push_back(r);
        return rows;
    }
    void AddExplainDownload(const NavExplainRow& r, IPreDownload&) override {
        calls.push_back("explainFiles:" + std::to_string(r.front_explain_id));
    }
    // The show-end callback runs inside this call, after the "explain:" entry and before the close
    // callback is stored.
    void ShowExplainModal(const NavExplainRow& r, std::function<void()> onShowEnd,
                          std::function<void()> onClose) override {
        calls.push_back("explain:" + std::to_string(r.front_explain_id));
        // The player reads it to its end; closing is up to the test.
        if (onShowEnd) onShowEnd();
        openExplainCloses.push_back(std::move(onClose));
    }
    // Besides recording the call it changes later answers: GetExplainPanel now leaves this id out
    // unless read rows are asked for too.
    void ReadExplainPanel(int32_t id) override {
        calls.push_back("read:" + std::to_string(id));
        readExplains.push_back(id);
    }

    static std::string Level(NavCacheLevel l) {
        switch (l) {
            case NavCacheLevel::SCENE: return "SCENE";
            case NavCacheLevel::PAGE: return "PAGE";
            case NavCacheLevel::PANEL: return "PANEL";
        }
        return "?";
    }
    // A missing panel becomes "null", so a request without a panel still leaves an entry to
    // compare.
    static std::string Id(const std::shared_ptr<PanelDisplayOption>& p) {
        return p ? DEFINE_APP::PanelKeyName(p->panelId()) : "null";
    }

private:
    int32_t moving_ = 0;
};

// How a test panel behaves, by panel id.
struct PanelBehaviour {
    // Yes and No answer inside the call; Later parks the answer in NavWorld::pendingLeave until
    // the test calls it.
    enum class Leave { Yes, No, Later };
    Leave leave = Leave::Yes;
    // Checked before statusErrorPrep, so it wins when both are set.
    bool failPrep = false;
    // Fails its preparation with a status error instead.
    bool statusErrorPrep = false;
};

struct NavWorld {
    std::vector<std::string> log;
    std::map<DEFINE_APP::PANEL_ID, PanelBehaviour> behaviours;
    std::function<void(bool)> pendingLeave;  // the answer of a Later leave check
    // Returns a reference so that SetUp and TearDown can assign the pointer. It is null outside a
    // running NavTest, which is why the logging functions test it first.
    static NavWorld*& current() {
        static NavWorld* w = nullptr;
        return w;
    }
};

class TestPanel : public PanelController {
public:
    std::string Name() const { return DEFINE_APP::PanelKeyName(panelId); }
    void Log(const std::string& what) const {
        if (NavWorld* w = NavWorld::current()) w->log.push_back(what + ":" + Name());
    }
    // Looked up anew on each call, so a test can change the behaviour of a panel that already
    // exists. A panel without an entry gets the defaults: it may be left at once and its
    // preparation succeeds.
    PanelBehaviour behaviour() const {
        NavWorld* w = NavWorld::current();
        if (w == nullptr) return {};
        auto it = w->behaviours.find(panelId);
        return it == w->behaviours.end() ? PanelBehaviour{} : it->second;
    }
    // Logs before deciding, so a failed preparation still shows as "prep:". The failing branches
    // return without calling the base method, so the panel reports the failure and not its normal
    // preparation as well.
    void ViewActionPrep() override {
        Log("prep");
        if (behaviour().failPrep) {
            ApiErrorViewAppear();
            return;
        }
        if (behaviour().statusErrorPrep) {
            ApiErrorStatusViewAppear(nullptr, nullptr);
            return;
        }
        PanelController::ViewActionPrep();
    }
    void ViewActionInstantiate() override {
        Log("inst");
        PanelController::ViewActionInstantiate();
    }
    void ViewActionWillAppear() override {
        Log("appear");
        PanelController::ViewActionWillAppear();
    }
    void ViewActionWillDisappear() override {
        Log("disappear");
        PanelController::ViewActionWillDisappear();
    }
    // behaviour() answers Yes when there is no current world, so the Later branch is reached only
    // while current() is set.
    void OnBeforeTransition(std::function<void(bool)> answer) override {
        Log("leave?");
        switch (behaviour().leave) {
            case PanelBehaviour::Leave::Yes: answer(true); break;
            case PanelBehaviour::Leave::No: answer(false); break;
            case PanelBehaviour::Leave::Later: NavWorld::current()->pendingLeave = std::move(answer); break;
        }
    }

protected:
    void OnDestroyed() override { Log("destroyed"); }
};

// Its entries end in ":page" whatever page it stands for, so the log cannot tell an old page from
// a new one. The overrides call the PageController versions directly.
class TestPage : public CommonPageController {
public:
    void ViewActionPrep() override {
        Log("prep");
        PageController::ViewActionPrep();
    }
    void ViewActionWillAppear() override {
        Log("appear");
        PageController::ViewActionWillAppear();
    }
    void ViewActionWillDisappear() override {
        Log("disappear");
        PageController::ViewActionWillDisappear();
    }
    void Log(const std::string& what) const {
        if (NavWorld* w = NavWorld::current()) w->log.push_back(what + ":page");
    }

protected:
    void OnDestroyed() override { Log("destroyed"); }
};

class NavTest : public ::testing::Test {
protected:
    // The world and the host are in place before the engine and the manager are created, so
    // whatever these do from their first moment on is already recorded.
    void SetUp() override {
        AppException::ResetAppErrorAll();
        NavWorld::current() = &world;
        FrameServices::Get().navigation = &host;
        PanelDisplayOption::SetLowSpecSource([] { return false; });
        engine = std::make_unique<Engine>();
        Cache::ResetCacheAll();
        engine->templates().Register(std::string(DEFINE_PREFAB::PAGE_COMMON), [](SceneObject* parent) {
            SceneObject* page = SceneObject::CreateRect("CommonPage", parent);
            auto* ctrl = page->AddComponent<TestPage>();
            ctrl->main2DCamera = SceneObject::CreateRect("main2D", page);
            ctrl->mainFreeCamera = SceneObject::CreateRect("mainFree", page);
            return page;
        });
        // A panel can be built here only if its id is in kPanels; add the id there before using a
        // new panel in a test.
        for (DEFINE_APP::PANEL_ID id : kPanels) {
            std::string path = DEFINE_PREFAB::GetPanelPath(id);
            // The id is captured by value because the template runs long after this loop has
            // ended.
            engine->templates().Register(path, [id](SceneObject* parent) {
                SceneObject* o = SceneObject::CreateRect(DEFINE_APP::PanelKeyName(id), parent);
                o->AddComponent<TestPanel>();
                return o;
            });
        }
        SceneObject* root = SceneObject::Create("PageMonoManager");
        mgr = root->AddComponent<PageMonoManager>();
        // Pages are created below this object, so its child count tells how many pages are alive.
        mgr->pageParent = SceneObject::CreateRect("pages", root);
    }
    // The engine goes first, while the world and the host are still reachable, so views destroyed
    // with it can log. The lookup and dialog hooks are cleared because a test may have installed
    // lambdas that refer to its own locals.
    void TearDown() override {
        engine.reset();
        FrameServices::Get().navigation = nullptr;
        NavWorld::current() = nullptr;
        FrameServices::Get().frontPanelLookup = nullptr;
        FrameServices::Get().statusErrorDialog = nullptr;
        PanelDisplayOption::SetLowSpecSource({});
        AppException::ResetAppErrorAll();
    }

    void Step(int frames = 1) { engine->StepFrames(frames, kDt); }
    // Steps until the manager is idle; false when it stays busy.
    bool Settle(int limit = 120) {
        // Steps once before the first check, so a request made just now gets a frame to start and
        // is not mistaken for an idle manager. The default limit allows 120 checks over at most
        // 121 frames.
        Step();
        for (int i = 0; i < limit; ++i) {
            // Both flags are needed: a request that waits for a leave answer is pending although
            // its navigation has not begun.
            if (!mgr->isProcess() && !mgr->isNavigationPending()) return true;
            Step();
        }
        return false;
    }
    // Oldest panel first, the visible one last.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (PanelController* p : mgr->panelCtrlList()) names.push_back(DEFINE_APP::PanelKeyName(p->panelId));
        return names;
    }
    bool LogHas(const std::string& entry) const {
        return std::find(world.log.begin(), world.log.end(), entry) != world.log.end();
    }
    // Position of the first match, or -1 when there is none, which compares less than any real
    // position.
    int LogIndex(const std::string& entry) const {
        auto it = std::find(world.log.begin(), world.log.end(), entry);
        return it == world.log.end() ? -1 : static_cast<int>(it - world.log.begin());
    }

    static constexpr DEFINE_APP::PANEL_ID kPanels[] = {
        DEFINE_APP::PANEL_ID::HOME_TOP,
        DEFINE_APP::PANEL_ID::HOME_USER_PROFILE,
        DEFINE_APP::PANEL_ID::HOME_USER_FAVORITE_DECK,
        DEFINE_APP::PANEL_ID::EXCHANGE_SHOP,
        DEFINE_APP::PANEL_ID::CARD_TOP,
        DEFINE_APP::PANEL_ID::QUEST_AREA,
        DEFINE_APP::PANEL_ID::SPLASH_TOP,
        DEFINE_APP::PANEL_ID::TITLE_TOP,
    };

    // The world and the host are declared before the engine, so by C++ member order they also
    // outlive it if it is still there when the fixture is destroyed.
    NavWorld world;
    FakeHost host;
    std::unique_ptr<Engine> engine;
    // Not owned; not to be used once the engine has been reset.
    PageMonoManager* mgr = nullptr;
};

// The common page and the home and profile panels as test views.
inline void RegisterHomeViews(TemplateRegistry& templates) {
    // Takes the registry as an argument, so tests can use these views without the NavTest fixture.
    // The page gets a main2DCamera but no mainFreeCamera, and panels other than these two have no
    // template here.
    templates.Register(std::string(DEFINE_PREFAB::PAGE_COMMON), [](SceneObject* parent) {
        SceneObject* page = SceneObject::CreateRect("CommonPage", parent);
        page->AddComponent<TestPage>()->main2DCamera = SceneObject::CreateRect("main2D", page);
        return page;
    });
    for (DEFINE_APP::PANEL_ID id : {DEFINE_APP::PANEL_ID::HOME_TOP, DEFINE_APP::PANEL_ID::HOME_USER_PROFILE}) {
        templates.Register(DEFINE_PREFAB::GetPanelPath(id), [id](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect(DEFINE_APP::PanelKeyName(id), parent);
            o->AddComponent<TestPanel>();
            return o;
        });
    }
}

}  // namespace nav_test
