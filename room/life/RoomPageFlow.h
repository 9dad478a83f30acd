#pragma once
// The room page's order of work, apart from the scene it builds: the start-up
// (the room tables, the room's downloads, two preload passes, the room's
// parts, the launch), the per-frame steps, the back action, the leave check
// with its save, pinch zoom, and leaving the page. The panel is the host: it
// owns the scene objects and the frame's own steps; tests give a recording
// host and drive the steps by hand.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RoomContext;
class RoomResourcesCache;
class ResourceFileData;
class IRoomPageAvatars;

class IRoomPageHost {
public:
    virtual ~IRoomPageHost() = default;

    // ---- requests and downloads ----
    // A room request on the Normal line; onSuccess runs once it succeeded
    // (failures are the request layer's, so it may never run).
    virtual void SendRoomRequest(const std::string& api, const std::vector<std::string>& userTables,
                                 std::function<void()> onSuccess) = 0;
    // The resource list's rows of every platform (none while not loaded).
    virtual const std::vector<std::shared_ptr<ResourceFileData>>* resourceFiles() = 0;
    virtual void AddPreDownloadBundle(const std::string& name) = 0;
    virtual void AddPreDownloadCueSheets(const std::vector<std::string>& sheets) = 0;
    // Whether the content server lists the bundle (a path with the bundle
    // suffix); the preload leaves out what it does not list.
    virtual bool isListedBundle(const std::string& path) const = 0;
    // One pass of the room preloader with the loading indicator.
    virtual void Preload(const std::vector<std::string>& paths, std::function<void()> onEnded) = 0;
    // Whether the room preloader has a task running.
    virtual bool isPreloading() const = 0;
    virtual void DestroyPreloader() = 0;

    // ---- the room's parts ----
    virtual void PrepareThumbnail() = 0;
    // Floor grid, wall grid, background, planes and furniture, in that order.
    virtual void PrepareRoomParts() = 0;
    virtual void CreatePlaneAndBackground(std::function<void()> onCreated) = 0;
    virtual void PrepareMainMenu() = 0;
    virtual void PrepareBackgroundInput() = 0;
    // A new touch device with the panel as its listener.
    virtual void CreatePointingDevice() = 0;
    virtual void PrepareIndicators() = 0;
    virtual void CreateItems() = 0;
    virtual void PrepareOffset() = 0;
    virtual void PrepareChaser() = 0;
    virtual void UpdatePointingDevice() = 0;
    virtual void CopyScreenScale() = 0;
    virtual bool isMenuOpen() const = 0;
    virtual void CloseMenu() = 0;
    virtual bool isOffsetLocked() const = 0;

    // ---- the frame ----
    // The base steps of the panel: each lets the lifecycle go on.
    virtual void BasePrep() = 0;
    virtual void BaseInstantiate() = 0;
    virtual void BaseWillAppear() = 0;
    // The panel's busy counter is above 0.
    virtual bool isPanelBusy() const = 0;
    // A modal, the page manager or the request queue is at work.
    virtual bool isAppBusy() const = 0;
    virtual void GoHome() = 0;
    // Whether the page the page manager shows now is the room page.
    virtual bool isCurrentPageRoom() const = 0;
};

class RoomPageFlow {
public:
    static constexpr const char* API_STATUS = "room/status";
    static constexpr const char* API_UPDATE_ROOM = "room/status/update_room";
    static const std::vector<std::string>& STATUS_USER_TABLES();

    RoomPageFlow(RoomContext& context, RoomResourcesCache& cache, IRoomPageHost& host, IRoomPageAvatars& avatars);

    // ---- start-up, one step after the other ----
    void Prep(const std::string& ownerUserId);
    void Instantiate();
    void WillAppear();
    // Each frame: the first idle frame of the preloader after launch ends
    // the precise draw order; once launched, the gesture flag, the device
    // and the scale copy.
    void Update();

    void OnBack();
    // Speech "out"; an owner's changed layout is saved before `proceed` runs.
    void OnBeforeTransition(std::function<void(bool)> proceed);
    void WillDisappear();
    void OnResume();
    void OnZoom(float rate);

    // The room's bundles in the resource list: asset bundles of this
    // platform whose names hold a room word, without the bundle directory.
    // Names that are not plain relative names are left out (logged).
    static std::vector<std::string> RoomBundleNames(const std::vector<std::shared_ptr<ResourceFileData>>& files);
    // The current costume of each held character in a room's deck, in deck
    // order; empty slots and characters the player does not hold are
    // skipped.
    static std::vector<int32_t> DeckCostumeIds(int32_t roomId);
    // The avatar bundles of the main room's deck costumes.
    static std::vector<std::string> DeckAvatarPaths();
    // Paths that are plain relative names; the others are logged and left
    // out.
    static std::vector<std::string> SafePaths(std::vector<std::string> paths, const char* what);

    bool isWatchingPreloader() const { return watchPreloader_; }

private:
    void Downloads();
    void Build();
    std::vector<std::string> Listed(std::vector<std::string> paths) const;

    RoomContext& context_;
    RoomResourcesCache& cache_;
    IRoomPageHost& host_;
    IRoomPageAvatars& avatars_;
    bool watchPreloader_ = false;
    // The watch starts on the frame after launch.
    bool launchFrame_ = false;
};
