/*
 * Runs the trial of a covering or background without keeping any state here: the source sits in
 * the context's currentItemEntryHandler, the records and callbacks with the caller. A tap in the
 * menu passes the item to that source, which answers through the Flow callbacks. Complete undoes
 * what Begin did, so the two belong in pairs.
 */
#include "room/space/RoomCoveringEntry.h"

#include "model/master/room/MstRoomData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "room/space/RoomContentMenu.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureManager.h"

namespace RoomCoveringEntry {

using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

void Begin(RoomContext& context) {
    if (context.mainMenu) context.mainMenu->SetActive(false);
    if (auto* f = context.furniture) {
        f->SetRayCastTarget(false);
        f->SetLockRayCast(true);
    }
}

IRoomContentMenu* OpenMenu(RoomContext& context, const std::string& title, const Flow& flow) {
    // The callbacks run after this function has returned, so they keep a pointer to the context,
    // which must outlive the menu, and their own copy of the flow.
    RoomContext* c = &context;
    std::vector<RoomContentMenuItem> items;
    items.emplace_back(MENU::CANCEL, 10, [c, flow] {
        if (auto* h = c->currentItemEntryHandler) h->Reopen();
        flow.onStored();
        return true;
    });
    items.emplace_back(MENU::CONFIRM, 30, [c, flow] {
        auto item = flow.item();
        // The source is looked up at the tap, not when the menu opens; without a source or an item
        // nothing is sent. A failed purchase ends like a cancelled trial, through onStored.
        if (auto* h = c->currentItemEntryHandler; h && item)
            h->EntryConfirm(flow.onConfirmed, flow.onReopen, flow.onStored, *item);
        return true;
    });
    if (auto* h = context.currentItemEntryHandler; h && h->entryType() == DEFINE_APP::ROOM::ENTRY_TYPE::SHOP) {
        items.emplace_back(MENU::STORAGE, 20, [c, flow] {
            auto item = flow.item();
            if (auto* handler = c->currentItemEntryHandler; handler && item)
                handler->EntryStorage(flow.onStored, flow.onReopen, flow.onStored, *item);
            return true;
        });
    }
    return context.OpenContentMenu(std::move(items), title, true);
}

void Complete(RoomContext& context, IRoomContentMenu*& menu) {
    context.currentItemEntryHandler = nullptr;
    if (menu) menu->Close();
    // The caller's own pointer is cleared through the reference, so a second call does not close
    // the menu twice.
    menu = nullptr;
    if (context.mainMenu) context.mainMenu->SetActive(true);
    if (auto* f = context.furniture) {
        f->SetLockRayCast(false);
        f->SetRayCastTarget(true);
    }
}

bool Replace(std::shared_ptr<UserRoomItemData>& shown, std::shared_ptr<UserRoomItemData>& before,
             const std::shared_ptr<UserRoomItemData>& next) {
    if (!next) return false;
    if (!shown || !shown->id() || shown->id()->empty()) {
        shown = next;
        return true;
    }
    if (next->id() == shown->id()) return false;
    // The old record must be kept before shown is overwritten.
    before = shown;
    shown = next;
    return true;
}

std::string NameOf(const UserRoomItemData& item) {
    try {
        auto kind = item.mstItem();
        // A missing master record and a lookup that throws both give an empty name.
        return kind ? kind->name : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::shared_ptr<UserRoomItemData> FindUserItem(const std::string& id) {
    const auto& items = UserDataPack::instance().room().item();
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace RoomCoveringEntry
