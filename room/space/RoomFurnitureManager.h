#pragma once
// The room's furniture: built from the player's records, one piece selected
// at a time (or many in the multiple-storage mode), hit-testing switched on
// and off around a held piece, the placement grids shown while a piece is
// held, pieces placed from the shop or the storage and pieces stored.
// Coverings and the background are handed to their own managers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"

class RoomResourcesCache;

// The warning over a piece whose place cannot be confirmed. It bobs over the
// centre of the piece's active cell: -8 to 8 and back, one second each way.
class RoomFurnitureNgIconIndicator {
public:
    static constexpr float BOB_FROM = -8;
    static constexpr float BOB_TO = 8;
    static constexpr float BOB_TIME = 1;

    void Set(RoomFurnitureBase* item);
    void Show(bool isShown) { isShown_ = isShown && content_ != nullptr; }
    RoomFurnitureBase* content() const { return content_; }
    bool isShown() const { return isShown_; }
    // Room-space point of the icon: the active cell's centre plus offset.
    Vector2 position() const;
    // The bob's height at a time since the icon was made (in-out sine, yoyo).
    static float BobY(float seconds);
    void Update(float deltaTime) { time_ += deltaTime; }
    float localY() const { return BobY(time_); }
    Vector2 offset{0, 40};

private:
    RoomFurnitureBase* content_ = nullptr;
    bool isShown_ = false;
    float time_ = 0;
};

// The floor and wall coverings and the background, as the furniture hands
// them over; their managers come with the room's drawing.
class IRoomCoverings {
public:
    virtual ~IRoomCoverings() = default;
    virtual void SetBackground(const UserRoomItemData& record) = 0;
    virtual void SetWall(const UserRoomItemData& record) = 0;
    virtual void SetFloor(const UserRoomItemData& record) = 0;
    virtual void ApplyBackground(std::function<void()> onEnded) = 0;
    virtual void ApplyPlanes(std::function<void()> onEnded) = 0;
    // Placing a covering (1, 2) or a background (3) from the shop or storage.
    virtual void Entry(const std::shared_ptr<UserRoomItemData>& record, DEFINE_APP::ROOM::CONTENT_TYPE type) = 0;
    virtual bool isEntry() const = 0;
};

class RoomFurnitureManager : public IRoomFurnitureSelection {
public:
    using STATE = DEFINE_APP::ROOM::FURNITURE_STATE;
    using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;
    // Loads a piece's bundle and answers its content information (none when
    // the bundle has no readable record); the room page gives the real
    // loader, tests answer from the kind.
    using AssetLoader = std::function<void(RoomFurnitureBase&, std::function<void(const ContentInfo*)>)>;
    static constexpr const char* MULTIPLE_STORAGE_TITLE = "まとめて収納";

    RoomFurnitureManager();
    ~RoomFurnitureManager() override;

    void Prepare(RoomContext* context);
    AssetLoader assetLoader;
    RoomResourcesCache* resourcesCache;
    IRoomCoverings* coverings = nullptr;
    // The drawn room makes each piece's object once the piece is prepared
    // and drops it when the piece leaves; a headless room leaves both empty.
    std::function<void(RoomFurnitureBase&)> onCreateView;
    std::function<void(RoomFurnitureBase&)> onDestroyView;

    // ---- building ----
    void CreatePlaneAndBackground(std::function<void()> onCreated);
    void CreateItems();
    RoomFurnitureBase* CreateItem(std::shared_ptr<UserRoomItemData> record, STATE firstState);
    void AddManageItem(RoomFurnitureBase* item);
    // The template of a kind: its content type's, followed by the kind's
    // custom name when that is plain letters, digits and underscores.
    std::string TemplatePathOf(const MstRoomItemData& kind) const;
    void Entry(const std::string& itemId, IRoomItemEntryHandler* handler);

    // ---- storing and counting ----
    void Storage(RoomFurnitureBase* target);
    int GetSamePlacementItemCount(const std::string& roomItemId) const;
    const std::vector<RoomFurnitureBase*>& itemList() const { return itemList_; }
    RoomFurnitureBase* selectItem() const { return selectItem_; }
    const std::vector<RoomFurnitureBase*>& selectItemList() const { return selectItemList_; }
    bool isMultipleStorageMode() const { return isMultipleStorageMode_; }
    bool isEnabledRayCast() const { return isEnabledRayCast_; }
    int storageMax() const;

    // ---- selection ----
    RoomContentBase* selectedItem() const override { return selectItem_; }
    bool isSelectItem() const;
    bool isItemMoving() const;
    bool Hold(RoomFurnitureBase* item, bool isOnlyRayCast);
    void Release();
    void Deselect();
    void SetRayCastTarget(bool isEnabled, RoomFurnitureBase* ignore = nullptr);
    void SetLockRayCast(bool isLock) { isLockRayCast_ = isLock; }
    void AppearGrid();
    void HideGrid();
    void Alignment(Vector2 pos, bool isIgnoreOutside);
    void SetClippingMode(bool isEnabled);
    RoomFurnitureNgIconIndicator& ngIcon() { return ngIcon_; }
    bool IsItemPlacementLimit(RoomFurnitureBase* item);

    // ---- multiple storage ----
    void StartMultipleStorage();
    void StartMultipleSelect();
    void AddMultipleSelectItem(RoomFurnitureBase* item);
    void RemoveMultipleSelectItem(RoomFurnitureBase* item);
    void OnUpdateMultipleSelectState();
    int GetSelectItemCount() const;
    int GetSelectUnSalesItemCount() const;
    void UpdateMultipleStorageState();
    bool OnMultipleSelectAll();
    bool OnMultipleStorageOk();
    bool CollectMultipleStorageTargets(RoomFurnitureBase* root);
    bool OnMultipleStorageCancel();
    void EndMultipleStorage();
    void EndMultipleSelect();
    const std::vector<RoomFurnitureBase*>& storageTargets() const { return storageTargets_; }
    IRoomContentMenu* contentMenu() const { return contentMenu_; }

    // Frees the pieces destroyed since the last call (a piece may be
    // destroyed from inside its own handlers).
    void LateUpdate();
    // Drops a piece from the room and frees it at the next LateUpdate.
    void DestroyItem(RoomFurnitureBase* item);
    // Every live piece, placed or being placed.
    size_t ownedCount() const { return owned_.size(); }

private:
    std::vector<const RoomFurnitureBase*> SelectedRoots() const;
    bool CollectNode(const RoomFurnitureRelationNode& node);

    RoomContext* context_ = nullptr;
    IRoomContentMenu* contentMenu_ = nullptr;
    bool isLockRayCast_ = false;
    std::vector<RoomFurnitureBase*> storageTargets_;
    std::map<CONTENT_TYPE, std::string> prefabNames_;
    RoomFurnitureNgIconIndicator ngIcon_;
    bool isEnabledRayCast_ = true;
    std::vector<RoomFurnitureBase*> itemList_;
    RoomFurnitureBase* selectItem_ = nullptr;
    std::vector<RoomFurnitureBase*> selectItemList_;
    bool isMultipleStorageMode_ = false;
    std::vector<std::unique_ptr<RoomFurnitureBase>> owned_;
    std::vector<std::unique_ptr<RoomFurnitureBase>> destroyed_;
};
