#pragma once
// Everything a shown room shares: its size, the pixel geometry of a cell, the
// cell colours, the placement limit and the room parts that reach each other
// through it. Parts built by later subsystems (furniture selection, main
// menu) are held behind small interfaces and may be absent.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "model/user/RoomTypes.h"
#include "room/space/RoomDefine.h"

class RoomContentBase;
class Transform;
class UserRoomItemData;
class MstRoomItemData;
class RoomGridFloorManager;
class RoomGridWallManager;
class RoomContentDrawOrder;
class RoomFurnitureHistory;
class RoomFurnitureManager;
class IRoomContentMenu;
class RoomContentMenuItem;
class Button;
class RoomPlaneManager;
class RoomIndicatorManager;
class RoomBackground;
class RoomContentChaser;
class RoomCreateThumbnail;
class RoomContentCreateCollider;
class RoomResourcesCache;
class IRoomFurnitureLinkAction;
class RoomFurnitureBase;
class RoomFurnitureSpineContainer;
struct RoomFurnitureSpineAssetContainer;

// Pixel geometry of one floor cell: the diamond's size, and the height of one
// height unit (in hypotenuses and in pixels).
struct RoomGrid {
    Vector2 imageSize;
    float heightAmount = 0;
    float height = 0;
    float hypotenuse = 0;

    // Derives hypotenuse and height from imageSize and heightAmount; done once
    // when the room is created, before any grid is built.
    void Derive() {
        hypotenuse = std::sqrt((imageSize.x / 2) * (imageSize.x / 2) + (imageSize.y / 2) * (imageSize.y / 2));
        height = heightAmount * hypotenuse;
    }
};

// The furniture selection as the grids see it; the furniture manager fills it.
class IRoomFurnitureSelection {
public:
    virtual ~IRoomFurnitureSelection() = default;
    virtual RoomContentBase* selectedItem() const = 0;
};

// The main menu as the room parts see it: its cut-away mode, shown or
// hidden while furniture is edited.
class IRoomMenuModes {
public:
    virtual ~IRoomMenuModes() = default;
    virtual bool isClippingMode() const = 0;
    virtual void SetActive(bool /*isActive*/) {}
    // Redraws the cut-away view after furniture left the room.
    virtual void RefreshClipping() {}
    // The interface hidden so that the whole room shows; a tap brings it back.
    virtual bool isFullScreenMode() const { return false; }
    virtual void SetFullScreenMode(bool /*isFullScreen*/) {}
    // Opens the furniture storage (the tidy-up choice of the full-storage
    // dialog).
    virtual void OpenStorage() {}
};

// The room's characters as the room's input sees them.
class IRoomAvatarModes {
public:
    virtual ~IRoomAvatarModes() = default;
    // A character is being chosen: touches on furniture are ignored.
    virtual bool isAvatarSelectMode() const = 0;
};

// A source of furniture being placed (the shop or the storage): it is told
// when the player confirms, stores or gives up the piece.
class IRoomItemEntryHandler {
public:
    using ENTRY_TYPE = DEFINE_APP::ROOM::ENTRY_TYPE;
    virtual ~IRoomItemEntryHandler() = default;
    virtual ENTRY_TYPE entryType() const = 0;
    // Opens the source's list again.
    virtual void Reopen() = 0;
    // The shop buys the piece and answers the new record's id; the storage
    // answers at once, with no id.
    virtual void EntryConfirm(std::function<void(const std::string& userItemId)> onSuccess,
                              std::function<void()> onCancel, std::function<void()> onFailed,
                              const UserRoomItemData& userItem) = 0;
    virtual void EntryStorage(std::function<void()> onSuccess, std::function<void()> onCancel,
                              std::function<void()> onFailed, const UserRoomItemData& userItem) = 0;
};

// What the room shows over itself: the content menus on the static canvas,
// the dialogs, the item information, and the room's sounds.
class IRoomViews {
public:
    virtual ~IRoomViews() = default;
    virtual IRoomContentMenu* OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& title,
                                              bool isMarquee) = 0;
    virtual void PopOkModal(const std::string& title, const std::string& message) = 0;
    // The storage-full dialog with the count to show and its three ways out:
    // extend the storage, tidy it up, or cancel (its cancel button and a tap
    // on the curtain both hide it first).
    virtual void ShowFullStorageModal(int count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                                      std::function<void()> onCancel) = 0;
    // The storage extension dialog of this room.
    virtual void ShowStorageExtendModal() {}
    // Opens another player's room page (with a fade).
    virtual void Visit(const std::string& /*userId*/) {}
    // Two buttons (done, cancel); a tap on the curtain cancels.
    virtual void ShowTwoBtnModal(const std::string& title, const std::string& message, const std::string& doneText,
                                 const std::string& cancelText, std::function<void()> onDone,
                                 std::function<void()> onCancel) = 0;
    // The owner's record when there is one, else the kind alone.
    virtual void ShowItemInformation(const UserRoomItemData* record, const MstRoomItemData& kind) = 0;
    virtual void PlaySe(const std::string& cueName) = 0;
};

struct RoomDisplayScale {
    float roomMin = 1;
    float roomMax = 1;
    float background = 1;
    float content = 1;
    float planeEdgeThick = 1;
};

// Integer weights of a character's idle action choice.
struct AvatarActionRate {
    int neutral = 0;
    int pose = 0;
    int serif = 0;
    int itemLinkAction = 0;
};

// A weighted draw over running sums.
class RoomLottery {
public:
    // The outcome k whose running sums bracket a uniform draw a in
    // [0, total): the count of running sums strictly below a. So the first
    // outcome also wins a = its weight, and the last has one chance fewer;
    // the characters' action rates were tuned against this. 0 without drawing
    // when the total is below 1.
    int Execute(const std::vector<int>& seeds);
    const std::vector<int>& zones() const { return zones_; }

private:
    std::vector<int> zones_;
};

class RoomContext {
public:
    RoomContext();
    ~RoomContext();
    RoomContext(const RoomContext&) = delete;
    RoomContext& operator=(const RoomContext&) = delete;

    // Sprite anchors in sprite-relative units.
    struct Pivot {
        Vector2 center{0.5f, 0.5f};
        Vector2 bottom{0.5f, 0.0f};
    };

    struct GridColor {
        Color normal{1, 1, 1, 1};
        Color permit{0, 1, 0, 1};
        Color reject{1, 0, 0, 1};
        Color ride{0, 0, 1, 1};
        Color clip{1, 1, 0, 1};
        // The colour of a cell under a content being placed.
        const Color& GetProper(const RoomContentBase* content, bool isEmptyGrid) const;
    };

    float longPressTime = 0.5f;
    float roomScale = 1.0f;
    float itemPlacementLimit = 0.9f;
    RoomGrid gridUnit;
    RoomSize roomSizeMin;
    RoomSize roomSizeMax;
    RoomSize roomSize;
    GridColor gridColor;

    RoomDisplayScale displayScale;
    AvatarActionRate avatarActionRate;
    int storageCount = 0;
    int storageUnSalesItemCount = 0;
    bool isLaunched = false;
    bool isSmoothItemEntry = false;
    bool isChangedRoomScale = false;
    bool isGesture = false;
    bool isMultipleSelect = false;
    std::optional<std::string> ownerUserId;

    // The parent of all room geometry: local position is the pan, local scale
    // the zoom; room space is its local space. The static canvas carries the
    // menus and indicators.
    Transform* roomViewOffset = nullptr;
    Transform* canvasStatic = nullptr;
    // The rest of the view's references; each may be absent (a room built
    // in a test, a part not built yet) and every user checks.
    Transform* roomScreenScaler = nullptr;
    Transform* canvasDynamic = nullptr;
    Transform* canvasRegular = nullptr;
    Transform* temporary = nullptr;
    Button* btnTouchBlock = nullptr;
    RoomPlaneManager* planeManager = nullptr;
    RoomIndicatorManager* indicatorManager = nullptr;
    RoomBackground* background = nullptr;
    RoomContentChaser* contentChaser = nullptr;
    RoomCreateThumbnail* thumbnail = nullptr;
    IRoomAvatarModes* avatarManager = nullptr;
    // The room bundle cache the drawn parts read; the process's own when
    // none is set.
    RoomResourcesCache* resourcesCache = nullptr;
    RoomResourcesCache& cache() const;

    RoomGridFloorManager* gridFloorManager = nullptr;
    RoomGridWallManager* gridWallManager = nullptr;
    RoomContentDrawOrder* drawOrder = nullptr;
    IRoomFurnitureSelection* furnitureManager = nullptr;
    // The same manager with everything the furniture asks of it.
    RoomFurnitureManager* furniture = nullptr;
    IRoomMenuModes* mainMenu = nullptr;
    IRoomViews* views = nullptr;
    IRoomItemEntryHandler* currentItemEntryHandler = nullptr;
    // Makes a skeletal piece's action with characters (the characters' part
    // of the room gives it; none: no piece offers an action).
    std::function<std::unique_ptr<IRoomFurnitureLinkAction>(
        RoomContext*, RoomFurnitureBase*, RoomFurnitureSpineContainer*, const RoomFurnitureSpineAssetContainer&)>
        makeLinkAction;

    int floorCount() const { return roomSize.x * roomSize.z; }
    int wallWidth() const { return roomSize.x + roomSize.z; }
    float floorSize() const { return (roomSize.x + roomSize.z) * 0.5f; }

    Pivot& pivot();
    RoomLottery& lottery();
    // The room view's unsaved layout edits; a new room starts with none.
    RoomFurnitureHistory& history();

    // The collider builder, made under `temporary` on first use (none without
    // it).
    RoomContentCreateCollider* createCollider();

    // The content menu over the room, on the static canvas.
    IRoomContentMenu* OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& menuTitle,
                                      bool isMarquee);
    void Visit(const std::string& userId);
    // The own room is never opened from inside a room.
    void OpenMyRoom(bool /*isExtendRoomSize*/) {}
    void PopOkModal(const std::string& title, const std::string& message);
    // Shows one more than the stored count; extending or tidying up calls
    // onAction afterwards, cancelling calls onCancel. Both may be empty.
    void PopFullStorageModal(std::function<void()> onAction = {}, std::function<void()> onCancel = {});
    // The full-screen button that swallows touches.
    void SetTouchBlock(bool isActive, std::function<void()> onTap = {});
    bool IsActiveTouchBlock() const;

    // Whether the logged-in player owns the room; ids compare as strings and
    // two absent ids are equal.
    bool isOwner() const;
    static bool IsSameUser(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }

    // Fits the whole floor diamond plus a margin of four cells into the
    // content height.
    void SetDefaultRoomScale();
    Vector2 ApplyRoomOffset(Vector2 pos) const;
    Vector2 MoveToCanvasFromRoomOffset(Vector3 pos) const;
    Vector2 MoveToRoomOffsetFromCanvas(Vector2 uiPos) const;

    // Counts the stored furniture that can and cannot be sold, from the
    // cached player data.
    void UpdateUserRoomItemInfo();
    // The same over a given list; `master` finds an item's record (none when
    // unknown: such an item counts as saleable, the server decides).
    void UpdateUserRoomItemInfo(const std::vector<const UserRoomItemData*>& items,
                                const std::function<std::shared_ptr<MstRoomItemData>(const UserRoomItemData&)>& master);

    RoomContentBase* selectedItem() const { return furnitureManager ? furnitureManager->selectedItem() : nullptr; }
    bool isClippingMode() const { return mainMenu && mainMenu->isClippingMode(); }

private:
    std::unique_ptr<Pivot> pivot_;
    std::unique_ptr<RoomLottery> lottery_;
    std::unique_ptr<RoomFurnitureHistory> history_;
    RoomContentCreateCollider* createCollider_ = nullptr;
};
