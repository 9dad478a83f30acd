/*
 * Declares a panel that stands between the scene and RoomPageFlow: the flow calls it through
 * IRoomPageHost for scene work, downloads and requests, and the pointing device reports to it as a
 * listener. Start-up control passes back through BasePrep, BaseInstantiate and BaseWillAppear,
 * which run PanelController's own steps and let the lifecycle go on. RoomContext is the state the
 * flow reads and writes on the panel's behalf, so it has to exist before the flow does.
 */
#pragma once
// The room page (1500) and its one panel: the player's furnished room seen
// through the room's own camera, with its menu over it. The panel builds
// the room's parts when it loads and hands the order of the start-up, the
// per-frame steps and the leave rules to RoomPageFlow, being its host.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/nav/PanelController.h"
#include "room/life/RoomPageFlow.h"
#include "room/space/RoomPointingDevice.h"

class Camera;
class RoomBackground;
class RoomBackgroundInputModule;
class RoomContentChaser;
class RoomContentDrawOrder;
class RoomContext;
class RoomCoverings;
class RoomCreateThumbnail;
class RoomFurnitureBase;
class RoomFurnitureManager;
class RoomFurnitureView;
class RoomGridFloorManager;
class RoomGridView;
class RoomGridWallManager;
class RoomIndicatorManager;
class RoomMainMenu;
class RoomOffsetBehavior;
class RoomPlaneManager;
class RoomPhysics2DRaycaster;
class SceneObject;
class TemplateRegistry;
class IRoomMenuEntries;
class IRoomPageAvatars;
class IRoomViews;

class RoomPanelController : public PanelController, public IRoomPointingDeviceListener, public IRoomPageHost {
public:
    RoomPanelController();
    // Has to be defined where the room classes are complete: the unique_ptr members below hold
    // types that are only forward declared here, and deleting them needs their full definitions.
    ~RoomPanelController() override;

    // ---- template parts ----
    Handle<RoomBackgroundInputModule> bgInputModule;
    Handle<RoomOffsetBehavior> offsetBehavior;
    // The room's camera and geometry, a scene root of their own.
    Handle<SceneObject> roomWorld;
    Handle<Camera> roomCamera;
    Handle<RoomBackground> background;
    Handle<RoomPlaneManager> planeManager;
    Handle<RoomGridView> gridView;
    Handle<SceneObject> furnitureRoot;
    Handle<RoomIndicatorManager> indicatorManager;
    Handle<RoomContentChaser> contentChaser;
    Handle<RoomCreateThumbnail> thumbnail;
    Handle<RoomMainMenu> mainMenu;

    // ---- what the room is made of ----
    RoomContext& context() { return *context_; }
    // These accessors dereference their owning pointers without a check, so each one may be called
    // only once its object exists.
    RoomFurnitureManager& furniture() { return *furniture_; }
    RoomPageFlow& flow() { return *flow_; }
    IRoomPageAvatars& avatars() { return *avatars_; }
    // Tests replace the characters and the menu's entries before the page
    // prepares.
    void SetAvatars(std::unique_ptr<IRoomPageAvatars> avatars);
    // The flow keeps a plain reference to the characters it was constructed with, but it knows
    // nothing of the menu entries; only an exchange of the characters touches an object the flow
    // refers to.
    void SetMenuEntries(std::unique_ptr<IRoomMenuEntries> entries);
    RoomFurnitureView* ViewOf(RoomFurnitureBase& item) const;

    void OnBack() override;
    void OnBeforeTransition(std::function<void(bool)> answer) override;

    // ---- the pointing device's listener ----
    void onTap(int, float, float) override {}
    // The empty bodies mean that a tap, drag, release or rotation reported to this listener
    // changes nothing on the page.
    void onDrag(int, float, float, Vector2) override {}
    void onDragFrame(int, float, float, Vector2) override {}
    void onRelease(int, float, float, Vector2) override {}
    // RoomPageFlow::OnZoom reads a rate of 1 as no change, above 1 as larger and below 1 as
    // smaller.
    void onZoom(bool isRelease, float rate) override;
    void onRotate(bool, float, float) override {}

    // ---- the flow's host ----
    void SendRoomRequest(const std::string& api, const std::vector<std::string>& userTables,
                         std::function<void()> onSuccess) override;
    // May return null, in which case the flow queues no room bundles and still goes on.
    const std::vector<std::shared_ptr<ResourceFileData>>* resourceFiles() override;
    void AddPreDownloadBundle(const std::string& name) override;
    void AddPreDownloadCueSheets(const std::vector<std::string>& sheets) override;
    bool isListedBundle(const std::string& path) const override;
    // The flow starts the second pass from inside the first pass's onEnded, so an implementation
    // must be ready for a new call at that point. It must also call onEnded for an empty list, or
    // start-up stops there.
    void Preload(const std::vector<std::string>& paths, std::function<void()> onEnded) override;
    bool isPreloading() const override;
    void DestroyPreloader() override;
    void PrepareThumbnail() override;
    void PrepareRoomParts() override;
    // The flow calls BaseInstantiate from onCreated, so the panel does not get past this step
    // until the callback runs.
    void CreatePlaneAndBackground(std::function<void()> onCreated) override;
    void PrepareMainMenu() override;
    void PrepareBackgroundInput() override;
    // Runs at appearance and again on each resume after launch, so it has to cope with a device
    // that already exists.
    void CreatePointingDevice() override;
    void PrepareIndicators() override;
    void CreateItems() override;
    void PrepareOffset() override;
    void PrepareChaser() override;
    void UpdatePointingDevice() override;
    void CopyScreenScale() override;
    bool isMenuOpen() const override;
    void CloseMenu() override;
    bool isOffsetLocked() const override;
    // The qualified calls matter: a plain ViewActionPrep() would dispatch to this class's own
    // override instead of the base step.
    void BasePrep() override { PanelController::ViewActionPrep(); }
    void BaseInstantiate() override { PanelController::ViewActionInstantiate(); }
    void BaseWillAppear() override { PanelController::ViewActionWillAppear(); }
    // The flow checks this before a back action and isAppBusy before a zoom, so the two answers
    // are not interchangeable.
    bool isPanelBusy() const override { return processCount > 0; }
    bool isAppBusy() const override { return IsProcess(true, true, true); }
    void GoHome() override;
    bool isCurrentPageRoom() const override;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void ViewActionWillDisappear() override;
    void OnUpdate() override;
    void OnPauseChanged(bool paused) override;
    void OnDestroyed() override;

private:
    friend SceneObject* BuildRoomPanel(SceneObject* parent);

    // Members are destroyed in reverse order of declaration, so the context, being first, outlives
    // the other objects held below.
    std::unique_ptr<RoomContext> context_;
    std::unique_ptr<RoomGridFloorManager> floor_;
    std::unique_ptr<RoomGridWallManager> wall_;
    std::unique_ptr<RoomContentDrawOrder> drawOrder_;
    std::unique_ptr<RoomFurnitureManager> furniture_;
    std::unique_ptr<RoomCoverings> coverings_;
    std::unique_ptr<IRoomPageAvatars> avatars_;
    std::unique_ptr<IRoomMenuEntries> entries_;
    // The dialogs, menus and sounds the furniture asks for.
    std::unique_ptr<IRoomViews> pageViews_;
    // Stays below context_ and avatars_ because it holds references to both and must be destroyed
    // before them.
    std::unique_ptr<RoomPageFlow> flow_;
    std::unique_ptr<RoomPointingDevice> pointingDevice_;
    // Both halves are plain pointers: the list owns neither the item nor its view, and an entry is
    // valid only while both exist.
    std::vector<std::pair<RoomFurnitureBase*, RoomFurnitureView*>> views_;
    uint64_t lateHandler_ = 0;
    bool hasLateHandler_ = false;
};
