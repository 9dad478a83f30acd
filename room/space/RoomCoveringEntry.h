#pragma once
// Trying a covering or a background from the shop or the storage: the room's
// menu is hidden and furniture cannot be touched while the entry menu
// (cancel, confirm and, from the shop, store) is open; each choice goes to
// the source that started the try, and its answer back to the owner.

#include <functional>
#include <memory>
#include <string>

class IRoomContentMenu;
class RoomContext;
class UserRoomItemData;

namespace RoomCoveringEntry {

struct Flow {
    // The item being tried.
    std::function<std::shared_ptr<UserRoomItemData>()> item;
    // The source bought or took it (with the new record's id, or none).
    std::function<void(const std::string& userItemId)> onConfirmed;
    // The old one comes back.
    std::function<void()> onStored;
    // The menu is shown again (the source's dialog was cancelled).
    std::function<void()> onReopen;
};

// Hides the room's menu and locks furniture touches.
void Begin(RoomContext& context);
IRoomContentMenu* OpenMenu(RoomContext& context, const std::string& title, const Flow& flow);
// Forgets the source, closes the menu and unlocks what Begin locked.
void Complete(RoomContext& context, IRoomContentMenu*& menu);
// Shows `next` in place of `shown`: taken outright when nothing (or a record
// without an id) is shown, kept back in `before` when another record is
// shown; the same record changes nothing. True when `shown` changed.
bool Replace(std::shared_ptr<UserRoomItemData>& shown, std::shared_ptr<UserRoomItemData>& before,
             const std::shared_ptr<UserRoomItemData>& next);
// The master name of an item, empty when unknown.
std::string NameOf(const UserRoomItemData& item);
// The player's record of that id, or none.
std::shared_ptr<UserRoomItemData> FindUserItem(const std::string& id);

}  // namespace RoomCoveringEntry
