#pragma once
// The picture behind the room's floor and walls: the "background" sprite of
// the placed background item (a room item without cells). One may be tried
// from the shop or the storage through the entry menu like a covering; a
// completed swap goes into the layout history.

#include <functional>
#include <memory>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/core/Component.h"

class IRoomContentMenu;
class Material;
class RoomContext;
class SpriteRenderer;
class UserRoomItemData;

class RoomBackground : public Component {
public:
    static constexpr const char* SPRITE_NAME = "background";

    void Prepare(RoomContext* context);
    void SetBackground(const std::shared_ptr<UserRoomItemData>& item);
    void Trial(std::function<void()> onEnded);
    void Apply(std::function<void()> onEnded);
    void RevertItemData();
    void Entry(const std::shared_ptr<UserRoomItemData>& entryItem);
    bool isEntry() const { return isEntry_; }
    bool isTrial() const { return isTrial_; }

    SpriteRenderer* spriteRenderer();
    const std::shared_ptr<UserRoomItemData>& itemData() const { return itemData_; }
    const std::shared_ptr<UserRoomItemData>& beforeItemData() const { return beforeItemData_; }
    IRoomContentMenu* entryContentMenu() const { return entryContentMenu_; }
    // Loads the item's bundle; the room gives the room preloader.
    std::function<void(const std::string& roomItemId, std::function<void()> onEnded, bool isShowLoader)> preload;

protected:
    void OnDestroyed() override;

private:
    void OpenEntryMenu();
    void EntryConfirm(const std::string& userItemId);
    void EntryStorage();
    void EntryComplete();

    RoomContext* context_ = nullptr;
    AssetRef<Material> bgMaterial_;
    std::shared_ptr<UserRoomItemData> itemData_;
    std::shared_ptr<UserRoomItemData> beforeItemData_;
    bool isTrial_ = false;
    bool isEntry_ = false;
    IRoomContentMenu* entryContentMenu_ = nullptr;
};
