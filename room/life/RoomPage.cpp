/*
 * Builds the room panel and carries out the steps of the room page. BuildRoomPanel lays out the
 * camera, the room's geometry and the canvases and leaves handles to them in the controller. The
 * controller owns the shared RoomContext and the managers behind its pointers, while RoomPageFlow,
 * which gets the controller as its host, receives the lifecycle calls. The Prepare methods fill
 * the context piece by piece, so parts that read it depend on the earlier steps. Callbacks that
 * can fire late hold a handle to the controller and do nothing once it is gone.
 */
#include "room/life/RoomPage.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PreDownload.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/ShellOptions.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "net/access/AccessMonoManager.h"
#include "net/resource/ResourceDataPack.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPageSeams.h"
#include "room/life/RoomPageViews.h"
#include "room/space/RoomApiAccess.h"
#include "room/space/RoomBackground.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureAssetLoader.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridView.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomIndicator.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomOffset.h"
#include "room/space/RoomPlane.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomThumbnail.h"

namespace {
constexpr int kRoomLayer = static_cast<int>(DEFINE_APP::LAYERS::ROOM);
constexpr int kAvatarLayer = static_cast<int>(DEFINE_APP::LAYERS::AVATAR);
// A room whose record names no size: the first size of the room master.
constexpr RoomSize kFallbackSize{8, 6, 8};
// Canvas units that fill the room camera's view from bottom to top; CopyScreenScale divides by it.
constexpr float kReferenceHeight = 750;
}  // namespace

// The page views take a reference to the context, so the context must be constructed before them.
RoomPanelController::RoomPanelController()
    : context_(std::make_unique<RoomContext>()),
      floor_(std::make_unique<RoomGridFloorManager>()),
      wall_(std::make_unique<RoomGridWallManager>()),
      drawOrder_(std::make_unique<RoomContentDrawOrder>()),
      furniture_(std::make_unique<RoomFurnitureManager>()),
      avatars_(MakeRoomPageAvatars()),
      entries_(MakeRoomMenuEntries()),
      pageViews_(std::make_unique<RoomPageViews>(*context_)) {
    // The context gets plain pointers to members of this panel, so it is of use just as long as
    // the panel lives. The furniture manager is reachable under two names, and both must point to
    // the same object.
    RoomContext& c = *context_;
    c.views = pageViews_.get();
    c.gridFloorManager = floor_.get();
    c.gridWallManager = wall_.get();
    c.drawOrder = drawOrder_.get();
    c.furniture = furniture_.get();
    c.furnitureManager = furniture_.get();
    // The cell picture's size and the room's zoom range of the shown room.
    c.gridUnit.imageSize = {128, 64};
    c.gridUnit.heightAmount = 1;
    c.displayScale = {0.6f, 1.6f, 2.6f, 1.0f, 8.0f};
    c.roomSizeMin = {6, 6, 6};
    c.roomSizeMax = {10, 10, 6};
    coverings_ = std::make_unique<RoomCoverings>(context_.get());
    furniture_->coverings = coverings_.get();
    // Built last, because it is given references to the context and the avatars, and the context
    // should be filled by then.
    flow_ = std::make_unique<RoomPageFlow>(c, RoomResourcesCache::instance(), *this, *avatars_);
}

// The furniture torn down with the panel must not reach the gone views.
RoomPanelController::~RoomPanelController() { context_->views = nullptr; }

// The flow is built on the avatars it was given, so new avatars need a new flow, which starts from
// its beginning. Call this before the lifecycle starts: PrepareMainMenu also hands the avatars on
// as plain pointers, and these do not follow a later swap.
void RoomPanelController::SetAvatars(std::unique_ptr<IRoomPageAvatars> avatars) {
    avatars_ = std::move(avatars);
    flow_ = std::make_unique<RoomPageFlow>(*context_, RoomResourcesCache::instance(), *this, *avatars_);
}

// PrepareMainMenu gives the menu a plain pointer to the entries, so a replacement has to come
// before that step.
void RoomPanelController::SetMenuEntries(std::unique_ptr<IRoomMenuEntries> entries) { entries_ = std::move(entries); }

// Compares addresses, not contents: two pieces of the same furniture have separate views. Null
// means that no view was created for this piece, or that it was already removed.
RoomFurnitureView* RoomPanelController::ViewOf(RoomFurnitureBase& item) const {
    for (const auto& [piece, view] : views_)
        if (piece == &item) return view;
    return nullptr;
}

// ---- lifecycle ----

void RoomPanelController::ViewActionPrep() {
    // A panel that is already displayed takes the base class's ordinary path. Otherwise the flow
    // handles the step, and the base step is not called from here; the next two lifecycle methods
    // divide the work the same way.
    if (displayed) {
        PanelController::ViewActionPrep();
        return;
    }
    // Opened without an option, the page falls back to the player's own user id.
    auto option = GetOption<RoomPanelDisplayOption>();
    flow_->Prep(option ? option->userId : UserDataPack::instance().param().userId());
}

void RoomPanelController::ViewActionInstantiate() {
    if (displayed) {
        PanelController::ViewActionInstantiate();
        return;
    }
    flow_->Instantiate();
}

void RoomPanelController::ViewActionWillAppear() {
    // Comes before the branch because both paths need the room visible again after
    // ViewActionWillDisappear switched it off. The world is not a child of the panel, so showing
    // the panel alone would not bring it back.
    if (SceneObject* world = roomWorld.Get()) world->SetActive(true);
    if (displayed) {
        PanelController::ViewActionWillAppear();
        return;
    }
    flow_->WillAppear();
}

void RoomPanelController::ViewActionWillDisappear() {
    // Another panel of the page draws alone.
    if (SceneObject* world = roomWorld.Get()) world->SetActive(false);
    flow_->WillDisappear();
    PanelController::ViewActionWillDisappear();
}

void RoomPanelController::OnUpdate() { flow_->Update(); }

void RoomPanelController::OnPauseChanged(bool paused) {
    // Just the return from a pause matters to the flow; going into one is ignored.
    if (!paused) flow_->OnResume();
}

void RoomPanelController::OnDestroyed() {
    // Loads still on their way would build pieces into a room that is gone.
    RoomResourcesPreload::Destroy();
    // Clears the hooks that would load or build pieces during teardown. onDestroyView stays set,
    // so pieces removed from now on can still take their views with them.
    furniture_->onCreateView = nullptr;
    furniture_->assetLoader = nullptr;
    // The world stands outside the panel's hierarchy and would otherwise stay in the scene after
    // the panel.
    if (SceneObject* world = roomWorld.Get()) world->Destroy();
    // lateHandler_ means something only while the flag is set, so the flag guards the removal.
    if (hasLateHandler_)
        if (Engine* engine = Engine::current()) engine->RemovePhaseHandler(lateHandler_);
    hasLateHandler_ = false;
    PanelController::OnDestroyed();
}

void RoomPanelController::OnBack() { flow_->OnBack(); }

void RoomPanelController::OnBeforeTransition(std::function<void(bool)> answer) {
    flow_->OnBeforeTransition(std::move(answer));
}

// The first argument is not used; the flow works from the rate alone.
void RoomPanelController::onZoom(bool, float rate) { flow_->OnZoom(rate); }

// ---- requests and downloads ----

void RoomPanelController::SendRoomRequest(const std::string& api, const std::vector<std::string>& userTables,
                                          std::function<void()> onSuccess) {
    // The answer can arrive after the player has left the page. The handle then yields null and
    // onSuccess is skipped, so callers may capture things that live as long as the panel.
    Handle<RoomPanelController> self(this);
    auto access = RoomApiAccess::Create(context_.get(), api, AppValue(),
                                        [self, onSuccess](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                            if (self.Get() && onSuccess) onSuccess();
                                        });
    // An empty list leaves the request's table list untouched instead of setting an empty one.
    if (!userTables.empty()) access->SetRequestUserTableList(userTables);
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue the request is logged and dropped, and onSuccess does not run.
    if (queue == nullptr) {
        AppDebug::LogError("room: no request queue for \"" + api + "\"");
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

const std::vector<std::shared_ptr<ResourceFileData>>* RoomPanelController::resourceFiles() {
    // Can be null while no list is loaded; isListedBundle has a branch for that case.
    return ResourceDataPack::instance().fileAllList();
}

void RoomPanelController::AddPreDownloadBundle(const std::string& name) {
    // A panel opened without an option has no download list, so the bundle is not added; the cue
    // sheets below follow the same rule.
    if (auto option = GetOption<RoomPanelDisplayOption>()) option->preDownload()->AddUnityAsset(name);
}

void RoomPanelController::AddPreDownloadCueSheets(const std::vector<std::string>& sheets) {
    auto option = GetOption<RoomPanelDisplayOption>();
    if (!option) return;
    constexpr int32_t kBindTemp = 2;  // unbound when the page is left
    for (const auto& sheet : sheets) option->preDownload()->AddAcb(sheet, kBindTemp, true);
}

bool RoomPanelController::isListedBundle(const std::string& path) const {
    ResourceDataPack& list = ResourceDataPack::instance();
    // Without a loaded list nothing can be told apart: everything is asked.
    if (list.fileAllList() == nullptr) return true;
    const std::string dir(DEFINE_APP::FILE::GetResourceDir(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET));
    // The list is searched by full path. Directory and path are joined as they are, with no
    // separator put between them.
    return list.GetResourceFileOne(dir + path) != nullptr;
}

void RoomPanelController::Preload(const std::vector<std::string>& paths, std::function<void()> onEnded) {
    RoomResourcesPreload::instance().Set(paths, std::move(onEnded), true);
}

bool RoomPanelController::isPreloading() const { return RoomResourcesPreload::instance().isRuntime(); }

void RoomPanelController::DestroyPreloader() { RoomResourcesPreload::Destroy(); }

// ---- the room's parts ----

void RoomPanelController::PrepareThumbnail() {
    RoomCreateThumbnail* t = thumbnail.Get();
    if (t == nullptr) return;
    t->Prepare(context_.get(), roomCamera.Get(), UIScreen::width(), UIScreen::height());
    // The picture takes in just the room and avatar layers, so objects on other layers stay out of
    // it.
    t->SetCullingMask({kRoomLayer, kAvatarLayer});
    context_->thumbnail = t;
}

void RoomPanelController::PrepareRoomParts() {
    RoomContext& c = *context_;
    // The room shown is always the player's own main room.
    UserDataPack& pack = UserDataPack::instance();
    RoomSize size = kFallbackSize;
    const auto& status = pack.room().userRoomStatusData();
    const int32_t roomId = status ? status->main_room_id() : 0;
    const auto& rooms = pack.room().userRoomData();
    // Every stage of the lookup may come up empty: no status (the id is then 0), no such room, a
    // null record or no size master. Each of these leaves the fallback size in place.
    if (auto it = rooms.find(roomId); it != rooms.end() && it->second)
        if (auto mst = it->second->roomSize()) size = mst->size();
    // One axis below 1 rejects the whole size, not that axis alone: {8, 0, 8} is replaced by {8,
    // 6, 8}. A grid with no cells along an axis could hold nothing.
    if (size.x < 1 || size.z < 1 || size.y < 1) {
        AppDebug::LogWarning("room: room " + std::to_string(roomId) + " has no usable size; the default is shown");
        size = kFallbackSize;
    }
    // The size goes in before the default scale and the Prepare calls, since those are handed
    // nothing but the context to learn the room from.
    c.roomSize = size;
    c.SetDefaultRoomScale();
    floor_->Prepare(&c);
    wall_->Prepare(&c);
    if (RoomGridView* v = gridView.Get()) v->Bind(&c, floor_.get(), wall_.get());
    if (RoomBackground* b = background.Get()) {
        b->Prepare(&c);
        c.background = b;
    }
    if (RoomPlaneManager* p = planeManager.Get()) {
        p->Prepare(&c);
        c.planeManager = p;
    }
    furniture_->Prepare(&c);
    Handle<RoomPanelController> self(this);
    // Each piece's bundle comes through the room preloader, a frame later.
    furniture_->assetLoader = [self](RoomFurnitureBase& item, std::function<void(const ContentInfo*)> done) {
        RoomPanelController* p = self.Get();
        // With the panel gone the load is abandoned and done is not called.
        if (p == nullptr) return;
        RoomFurnitureAssetLoader().Execute(p->context_.get(), p, item.kind().room_item_id, std::move(done));
    };
    // Pairs the piece's address with its new view in views_, the list ViewOf searches. Without a
    // furniture root nothing is recorded, and ViewOf answers null for the piece.
    furniture_->onCreateView = [self](RoomFurnitureBase& item) {
        RoomPanelController* p = self.Get();
        if (p == nullptr || p->furnitureRoot.Get() == nullptr) return;
        p->views_.emplace_back(&item, RoomFurnitureView::Create(p->context_.get(), item, p->furnitureRoot.Get()));
    };
    // The entry has to go together with the view, since ViewOf would otherwise hand out a
    // destroyed view, or match a new piece that happens to get the same address.
    furniture_->onDestroyView = [self](RoomFurnitureBase& item) {
        RoomPanelController* p = self.Get();
        if (p == nullptr) return;
        auto& views = p->views_;
        for (auto it = views.begin(); it != views.end(); ++it)
            if (it->first == &item) {
                if (it->second) it->second->object()->Destroy();
                // Erasing invalidates the iterator, so the loop is left at once.
                views.erase(it);
                return;
            }
    };
    // The flag keeps a repeated preparation from adding a second handler, which would settle the
    // draw order twice in a frame. Without an engine it stays false, so a later call can try
    // again.
    if (!hasLateHandler_)
        if (Engine* engine = Engine::current()) {
            // Contents settle their draw order after everything moved this frame.
            lateHandler_ = engine->AddPhaseHandler(FramePhase::LateUpdate, "room page", [self] {
                RoomPanelController* p = self.Get();
                // Until the room is launched its parts may be half prepared, so the late update
                // waits for that.
                if (p == nullptr || !p->context_->isLaunched) return;
                p->drawOrder_->LateUpdate();
                p->furniture_->LateUpdate();
            });
            hasLateHandler_ = true;
        }
}

void RoomPanelController::CreatePlaneAndBackground(std::function<void()> onCreated) {
    furniture_->CreatePlaneAndBackground(std::move(onCreated));
}

void RoomPanelController::PrepareMainMenu() {
    RoomMainMenu* menu = mainMenu.Get();
    if (menu == nullptr) return;
    // The menu gets its entries, avatars and request function before Prepare, and the context
    // learns of the menu after it, so other parts find it ready.
    menu->entries = entries_.get();
    menu->avatars = avatars_.get();
    entries_->SetAvatars(avatars_.get());
    Handle<RoomPanelController> self(this);
    menu->sendRoomRequest = [self](const std::string& api, std::function<void()> onSuccess) {
        // The menu's requests name no user tables, so SendRoomRequest leaves the table list alone.
        if (auto* p = self.Get()) p->SendRoomRequest(api, {}, std::move(onSuccess));
    };
    menu->Prepare(context_.get());
    context_->mainMenu = menu;
}

void RoomPanelController::PrepareBackgroundInput() {
    if (RoomBackgroundInputModule* m = bgInputModule.Get()) m->Prepare(context_.get());
}

void RoomPanelController::CreatePointingDevice() {
    pointingDevice_ = RoomPointingDevice::CreateInstance();
    pointingDevice_->Init();
    // Makes this panel the receiver of the device's gestures, such as onZoom.
    pointingDevice_->SetListener(this);
}

void RoomPanelController::PrepareIndicators() {
    RoomIndicatorManager* m = indicatorManager.Get();
    if (m == nullptr) return;
    m->Prepare(context_.get());
    context_->indicatorManager = m;
    // Create returns a general view, so the cast confirms its kind before binding. The view is
    // bound to the furniture manager's own icon state by address, so that manager has to outlive
    // its use.
    if (auto* ng = dynamic_cast<RoomNgIconIndicatorView*>(m->Create(DEFINE_APP::ROOM::INDICATOR::NG_ICON))) {
        ng->Bind(&furniture_->ngIcon());
        ng->object()->SetActive(true);
    }
    // The returned view is not needed here.
    m->Create(DEFINE_APP::ROOM::INDICATOR::CONTENT_CURSOR);
}

// Relies on the loader and view hooks that PrepareRoomParts sets; before that step the pieces
// would have no way to get their views from this panel.
void RoomPanelController::CreateItems() { furniture_->CreateItems(); }

void RoomPanelController::PrepareOffset() {
    if (RoomOffsetBehavior* o = offsetBehavior.Get()) o->Prepare(context_.get());
}

void RoomPanelController::PrepareChaser() {
    if (RoomContentChaser* c = contentChaser.Get()) {
        c->Prepare(context_.get());
        c->SetRect({0, 0}, {800, 500});
        context_->contentChaser = c;
    }
}

void RoomPanelController::UpdatePointingDevice() {
    // Nothing happens until CreatePointingDevice has run.
    if (pointingDevice_) pointingDevice_->UpdateStatus();
}

void RoomPanelController::CopyScreenScale() {
    RoomContext& c = *context_;
    if (c.roomScreenScaler == nullptr) return;
    // The static canvas lies inside the page's canvas, so nothing scales
    // it: the scale it stands for is the room camera's view height over the
    // canvas's 750 reference units.
    const Camera* camera = roomCamera.Get();
    // The orthographic size is half the view's height, hence the doubling. With 0.5, as the panel
    // is built, the result is 2 * 0.5 / 750 = 1/750, the same as the value used without a camera;
    // a size of 1 would give 2/750.
    const float s = camera != nullptr ? 2 * camera->orthographicSize() / kReferenceHeight : 1 / kReferenceHeight;
    c.roomScreenScaler->SetLocalScale({s, s, s});
}

bool RoomPanelController::isMenuOpen() const {
    const RoomMainMenu* m = mainMenu.Get();
    // A panel without a menu counts as having it closed.
    return m != nullptr && m->isOpen();
}

void RoomPanelController::CloseMenu() {
    if (RoomMainMenu* m = mainMenu.Get()) m->Close();
}

bool RoomPanelController::isOffsetLocked() const {
    const RoomOffsetBehavior* o = offsetBehavior.Get();
    return o != nullptr && o->isLock();
}

void RoomPanelController::GoHome() {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
}

bool RoomPanelController::isCurrentPageRoom() const {
    // Asks the page manager instead of the panel's own state; without a manager the answer is
    // false.
    if (PageMonoManager* pages = pageMgr.Get()) return pages->currentPageId() == DEFINE_APP::PAGE_ID::ROOM;
    return false;
}

// ---- the drawn panel ----

SceneObject* BuildRoomPanel(SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect("RoomPanel", parent);
    root->rect()->SetAnchorMin({0, 0});
    // Anchors at opposite corners with a zero size delta make the panel fill its parent.
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    auto* ctrl = root->AddComponent<RoomPanelController>();
    // The controller's constructor has already made the context, so the builder can store
    // transforms in it at once. They are in place before any Prepare step reads them.
    RoomContext& c = *ctrl->context_;

    // The room's camera and geometry stand at the world's origin, where the
    // room's view and pan arithmetic places them; the panel owns them.
    SceneObject* world = SceneObject::Create("RoomWorld");
    ctrl->roomWorld = world;
    // The room's camera: 750 room units tall, under the menus.
    SceneObject* cam = SceneObject::Create("RoomCamera", world);
    cam->transform()->SetLocalPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    // Half the view's height, so the camera sees exactly 1 world unit from bottom to top. The
    // scaler below depends on this.
    camera->SetOrthographicSize(0.5f);
    camera->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
    camera->SetDepth(-5);
    // Lets touches through this camera reach 2D colliders, among them the background's box.
    cam->AddComponent<RoomPhysics2DRaycaster>();
    ctrl->roomCamera = camera;

    SceneObject* scaler = SceneObject::Create("RoomScreenScaler", world);
    // Shrinks room units to world units: 750 of them make 1 unit, the camera's full view height. A
    // point 375 room units above the middle lands at 0.5, the top edge.
    scaler->transform()->SetLocalScale({1.0f / 750, 1.0f / 750, 1.0f / 750});
    c.roomScreenScaler = scaler->transform();
    // Scale and movement are kept on separate nodes. The background, planes and furniture all hang
    // under this one, so moving it moves the room as a whole, while the scaler above keeps the
    // unit conversion.
    SceneObject* view = SceneObject::Create("RoomViewOffset", scaler);
    c.roomViewOffset = view->transform();

    SceneObject* back = SceneObject::Create("Background", view);
    back->SetLayer(kRoomLayer);
    auto* background = back->AddComponent<RoomBackground>();
    background->spriteRenderer()->SetSortingOrder(-20);  // behind the planes
    // Gives the background an area that can be hit, so touches that land on the backdrop have
    // something to reach its input module through.
    auto* backBox = back->AddComponent<BoxCollider2D>();
    backBox->size = {600, 375};
    ctrl->bgInputModule = back->AddComponent<RoomBackgroundInputModule>();
    ctrl->background = background;

    SceneObject* planes = SceneObject::Create("RoomPlaneManager", view);
    ctrl->planeManager = planes->AddComponent<RoomPlaneManager>();
    ctrl->gridView = view->AddComponent<RoomGridView>();
    ctrl->furnitureRoot = SceneObject::Create("Furniture", view);
    SceneObject* temporary = SceneObject::Create("Temporary", root);
    // Inactive, so whatever is parked under it stays hidden and does not update.
    temporary->SetActive(false);
    c.temporary = temporary->transform();

    auto* offset = view->AddComponent<RoomOffsetBehavior>();
    offset->normalBorder = {-560, 560, 330, -330};
    // The cut-away's marker stays at the middle of the screen, and the player
    // pans the room under it to reach any cell: the room's extreme cells may
    // then come up to the middle, not past it, so the box shrinks to that
    // point.
    offset->clippingBorder = {0, 0, 0, 0};
    ctrl->offsetBehavior = offset;
    // The chaser and the thumbnail stand under the world, not under the view offset: panning does
    // not shift them, yet they are switched off and destroyed with the room.
    ctrl->contentChaser = SceneObject::Create("RoomContentChaser", world)->AddComponent<RoomContentChaser>();
    ctrl->thumbnail = SceneObject::Create("RoomThumbnail", world)->AddComponent<RoomCreateThumbnail>();

    // The menus and indicators: a canvas in the room camera's space.
    SceneObject* canvas = SceneObject::CreateRect("CanvasStatic", root);
    auto* ui = canvas->AddComponent<Canvas>();
    ui->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    ui->SetWorldCamera(camera);
    ui->SetPlaneDistance(5);
    ui->SetSortingOrder(1000);  // over the room's draw orders
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1200, 750};
    canvas->AddComponent<GraphicRaycaster>();
    c.canvasStatic = canvas->transform();
    SceneObject* indicators = SceneObject::CreateRect("RoomIndicatorManager", canvas);
    ctrl->indicatorManager = indicators->AddComponent<RoomIndicatorManager>();
    // The main menu sits with the app's chrome, over the room's own canvas.
    SceneObject* menuCanvas = SceneObject::CreateRect("CanvasMenu", root);
    auto* menuUi = menuCanvas->AddComponent<Canvas>();
    // A canvas nested under another takes its parent's order unless this is set, and the sorting
    // order below would have no effect.
    menuUi->SetOverrideSorting(true);
    menuUi->SetSortingOrder(100);
    auto* menuScaler = menuCanvas->AddComponent<CanvasScaler>();
    menuScaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    menuScaler->referenceResolution = {1200, 750};
    // A match of 1 scales by height alone: on a screen 1500 pixels tall the menu is drawn at 1500
    // / 750 = 2, however wide the screen is.
    menuScaler->matchWidthOrHeight = 1;
    menuCanvas->AddComponent<GraphicRaycaster>();
    // Without an engine there are no templates and mainMenu stays null, which the controller's
    // menu methods check for.
    if (Engine* engine = Engine::current())
        ctrl->mainMenu = engine->templates().Instantiate<RoomMainMenu>(RoomMainMenu::kPrefabPath, menuCanvas);
    return root;
}

void RoomPanelController::RegisterTemplate(TemplateRegistry& templates) {
    // The panel's builder instantiates the menu by its path, so the menu's template must be
    // registered before a panel is built.
    RoomMainMenu::RegisterTemplate(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::ROOM);
    // The check allows repeated calls and keeps a panel template that is already registered under
    // this path.
    if (!templates.Contains(path)) templates.Register(path, BuildRoomPanel);
}
