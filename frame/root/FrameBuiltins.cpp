// The frame's built-in scenes and view templates: the scenes "SceneStartup"
// (which holds the root object), "Loading" and "SceneMain", the scene root
// "Prefabs/Scenes/Scene_ugui", the common one- and two-button modals, and
// the placeholder start page used until the application shell exists.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/core/AppMonoManager.h"
#include "frame/root/FrameHosts.h"
#include "frame/core/SceneDisplayOption.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/error/AppErrorMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageController.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "frame/transition/TransitionComponent.h"

namespace {

// Sets the active flag in the same step as creation. Wrappers and covers pass false, so they start
// hidden and something has to switch them on later.
SceneObject* Child(const char* name, SceneObject* parent, bool active = true) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    o->SetActive(active);
    return o;
}

// A cover object with its image and canvas; inactive until it is opened.
TransitionComponent* MakeCover(const char* name, SceneObject* parent, float duration) {
    // Created inactive, so the canvas, the image, the duration and the sprite are all in place
    // before anyone activates the cover.
    SceneObject* o = Child(name, parent, false);
    o->AddComponent<TransitionCanvas>();
    auto* graphic = o->AddComponent<TransitionGraphic>();
    auto* cover = o->AddComponent<TransitionComponent>();
    cover->duration = duration;
    cover->sprite = graphic;
    return cover;
}

SceneObject* ModalLayer(const char* name, SceneObject* parent) { return DrawnModal::Root(name, parent); }

// Builds the tree under Scene_ugui and stores each part in the scene manager's fields as it goes.
// Other code reaches the parts through those fields, so a new branch needs both its object and its
// assignment here.
SceneObject* BuildSceneRoot(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("Scene_ugui", parent);
    auto* scene = root->AddComponent<MainSceneMonoManager>();

    SceneObject* pages = Child("Pages", root);
    auto* pageMgr = pages->AddComponent<PageMonoManager>();
    pageMgr->pageParent = Child("PageParent", pages);
    scene->pageMgr = pageMgr;
    // The cover hangs beside PageParent, not inside it, so it is not among the children of
    // pageParent. DefaultNavigationHost finds it through this field for its transition steps.
    scene->pageTransition = MakeCover("PageTransition", pages, 0.25f);

    SceneObject* modals = Child("Modals", root);
    auto* modalMgr = modals->AddComponent<ModalMonoManager>();
    // The two wrap objects start inactive, while the modal layers are their siblings and not their
    // children. Switching a wrap on or off therefore leaves the layers' own state alone.
    modalMgr->wrapNormalModal = Child("WrapNormalModal", modals, false);
    // Each modal layer is a canvas above the pages, so a modal drawn without
    // a canvas of its own still shows and takes touches.
    modalMgr->trModal = ModalLayer("Modal", modals);
    modalMgr->trMenuModal = ModalLayer("MenuModal", modals);
    modalMgr->wrapSystemModal = Child("WrapSystemModal", modals, false);
    modalMgr->trSysModal = ModalLayer("SysModal", modals);
    scene->modalMgr = modalMgr;

    // Starts inactive, and ParentFront lies below it. Whatever is placed under ParentFront stays
    // out of sight until Front is switched on.
    SceneObject* front = Child("Front", root, false);
    scene->_wrapFront = front;
    scene->_parentFront = Child("ParentFront", front);
    scene->_objTouchBlock = Child("TouchBlock", root, false);
    // The chrome's templates; the shell registers them (none: no chrome).
    scene->headerPrefab = SceneMonoManager::kHeaderPrefab;
    scene->footerPrefab = SceneMonoManager::kFooterPrefab;
    scene->sidebarPrefab = SceneMonoManager::kSidebarPrefab;
    // Header, footer and sidebar share one parent inside Front, so the single Front object governs
    // all three.
    scene->headerParent = scene->_parentFront;
    scene->footerParent = scene->_parentFront;
    scene->sidebarParent = scene->_parentFront;
    SceneObject* other = Child("Other", root);
    scene->_wrapOther = other;
    scene->_parentOther = Child("ParentOther", other);
    // Runs last, so an extender finds every manager, parent and template path above already set
    // and may replace any of them.
    SceneMonoManager::RunSceneRootExtenders(*scene, root);
    return root;
}

// Serves both message modals: false gives the one-button form, true the two-button form. The
// controller is added first because Fill takes it by reference together with the root.
SceneObject* BuildMessageModal(SceneObject* parent, const char* name, bool twoButtons) {
    SceneObject* root = DrawnModal::Root(name, parent);
    auto* ctrl = root->AddComponent<CommonModalController>();
    DrawnModal::Fill(*ctrl, root, twoButtons);
    return root;
}

SceneObject* BuildPlaceholderPage(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("PlaceholderPage", parent);
    auto* page = root->AddComponent<CommonPageController>();
    page->main2DCamera = Child("Main2DCamera", root);
    page->mainFreeCamera = Child("MainFreeCamera", root);
    // Panels of this page hang under the 2D camera object, not directly under the page root.
    page->panelParent = page->main2DCamera;
    return root;
}

// Needs no assets: it draws an opaque dark backdrop and a white text from kText on a canvas of its
// own.
SceneObject* BuildPlaceholderPanel(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("PlaceholderPanel", parent);
    root->AddComponent<CommonPanelController>();
    SceneObject* canvas = DrawnParts::Canvas("Canvas", root, 0);
    DrawnParts::Fill("Backdrop", canvas, Color(0.12f, 0.13f, 0.18f, 1));
    DrawnParts::Label("Text", canvas, 0, 0, 1000, 200, 36, Color(1, 1, 1, 1))
        ->SetText(PlaceholderPageDisplayOption::kText);
    return root;
}

// A static inside a function is built on first use, so extenders can be added even from static
// initialisers in other source files, whatever order those run in.
std::vector<AppMonoManager::RootExtender>& RootExtenders() {
    static std::vector<AppMonoManager::RootExtender> extenders;
    return extenders;
}

void BuildStartupScene(Engine&) {
    SceneObject* root = SceneObject::CreateRect("AppMonoManager", nullptr);
    // Wired while inactive, so the root object starts with its cover set.
    root->SetActive(false);
    auto* app = root->AddComponent<AppMonoManager>();
    app->appErrorMgr = root->AddComponent<AppErrorMonoManager>();
    SceneObject* wrap = Child("WrapTransition", root, false);
    app->wrapTransition = wrap;
    TransitionComponent* cover = MakeCover("Transition", wrap, 0.25f);
    // MakeCover leaves its object inactive. Turning it on here makes WrapTransition, which is
    // still inactive, the one object that keeps the cover hidden.
    cover->object()->SetActive(true);
    app->transition = cover;
    // Extenders run in the order they were added, with the root still inactive, and empty ones are
    // skipped. An extender must not call AddRootExtender or ClearRootExtenders from here, as
    // changing the vector would invalidate this loop.
    for (const auto& extend : RootExtenders())
        if (extend) extend(*app, root);
    root->SetActive(true);
}

// The first registration of a path wins. A template registered under the same path before
// RegisterBuiltins runs is kept, and calling RegisterBuiltins again replaces nothing.
template <class F>
void RegisterTemplate(TemplateRegistry& registry, const char* path, F build) {
    if (!registry.Contains(path)) registry.Register(path, build);
}

}  // namespace

// The list is read while SceneStartup is being built, so add extenders before Boot; one added
// later does not reach a root that already stands.
void AppMonoManager::AddRootExtender(RootExtender extender) { RootExtenders().push_back(std::move(extender)); }
// Empties the list for later builds and leaves an existing root as it is.
void AppMonoManager::ClearRootExtenders() { RootExtenders().clear(); }

// Does nothing without a current engine, as both registries belong to it. Scenes follow the same
// rule as templates: a name that is already taken keeps its builder.
void AppMonoManager::RegisterBuiltins() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    TemplateRegistry& templates = engine->templates();
    RegisterTemplate(templates, "Prefabs/Scenes/Scene_ugui", BuildSceneRoot);
    RegisterTemplate(templates, ModalMonoManager::kOneBtnModal,
                     [](SceneObject* p) { return BuildMessageModal(p, "OneBtnModal", false); });
    RegisterTemplate(templates, ModalMonoManager::kTwoBtnModal,
                     [](SceneObject* p) { return BuildMessageModal(p, "TwoBtnModal", true); });
    RegisterTemplate(templates, PlaceholderPageDisplayOption::kPagePath, BuildPlaceholderPage);
    RegisterTemplate(templates, PlaceholderPageDisplayOption::kPanelPath, BuildPlaceholderPanel);

    SceneManager& scenes = engine->scenes();
    if (!scenes.Contains("SceneStartup")) scenes.Register("SceneStartup", BuildStartupScene);
    // Loading and SceneMain have empty builders, so both names can be loaded although the builders
    // themselves create no objects.
    if (!scenes.Contains("Loading")) scenes.Register("Loading", [](Engine&) {});
    if (!scenes.Contains("SceneMain")) scenes.Register("SceneMain", [](Engine&) {});
}

// The order matters: SceneStartup must be registered before it is loaded by name, and the date
// context and frame rate are set first so that the root object starts with them in place. Returns
// null when there is no current engine.
AppMonoManager* AppMonoManager::Boot(const BootOptions& options) {
    Engine* engine = Engine::current();
    if (engine == nullptr) return nullptr;
    RegisterBuiltins();
    GameDateTimeCheck::SetContext(&FrameDateTimeContext::instance());
    engine->time().SetTargetFrameRate(options.targetFrameRate);
    engine->scenes().Load("SceneStartup");
    return instance();
}
