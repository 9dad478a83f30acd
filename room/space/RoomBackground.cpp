/*
 * Shows the room's background and lets the player try another one before keeping it. SetBackground
 * stores the new item beside the former one, Trial loads and shows its picture, and Apply records
 * the change in the history and drops the former item. The entry methods run this through a menu:
 * confirming applies the tried item, storing swaps back first, and both finish in EntryComplete.
 * isTrial_ marks an item whose picture has yet to be requested, and Prepare must run first because
 * the rest relies on context_.
 */
#include "room/space/RoomBackground.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Renderers.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserRoomData.h"
#include "room/space/RoomContentMenu.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomCoveringEntry.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

namespace {
std::string BundleOf(const std::string& roomItemId) { return DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(roomItemId); }
}  // namespace

SpriteRenderer* RoomBackground::spriteRenderer() { return object()->GetOrAddComponent<SpriteRenderer>(); }

void RoomBackground::Prepare(RoomContext* context) {
    context_ = context;
    itemData_.reset();
    beforeItemData_.reset();
    isTrial_ = false;
    const float s = context->displayScale.background;
    transform()->SetLocalScale({s, s, s});
    bgMaterial_ = Material::Create(MaterialEffects::kRoomBackground);
    spriteRenderer()->SetSharedMaterial(bgMaterial_);
    // A preload function set beforehand is kept; the shared preloader is only the default.
    if (!preload) {
        preload = [](const std::string& id, std::function<void()> onEnded, bool isShowLoader) {
            RoomResourcesPreload::instance().SetRoomItem(id, std::move(onEnded), isShowLoader);
        };
    }
}

void RoomBackground::SetBackground(const std::shared_ptr<UserRoomItemData>& item) {
    isTrial_ = RoomCoveringEntry::Replace(itemData_, beforeItemData_, item);
}

void RoomBackground::Trial(std::function<void()> onEnded) {
    // With nothing new to show the callback still runs, so Apply can go through Trial in every
    // case.
    if (!isTrial_ || !itemData_) {
        RoomUtility::CallAction(onEnded);
        return;
    }
    // Cleared before loading starts, so a second Trial does not request the same picture again.
    isTrial_ = false;
    Handle<RoomBackground> self(this);
    const std::string roomItemId = itemData_->room_item_id();
    preload(
        roomItemId,
        [self, onEnded, roomItemId] {
            RoomBackground* b = self.Get();
            // Loading may end after this component is gone; the handle is then empty and onEnded
            // is not called.
            if (!b) return;
            b->spriteRenderer()->SetSprite(b->context_->cache().GetRoomItemSprite(BundleOf(roomItemId), SPRITE_NAME));
            if (b->itemData_) b->object()->SetName("Background_" + b->itemData_->id().value_or("") + "_" + roomItemId);
            RoomUtility::CallAction(onEnded);
        },
        context_->isLaunched);
}

void RoomBackground::Apply(std::function<void()> onEnded) {
    Handle<RoomBackground> self(this);
    Trial([self, onEnded] {
        RoomBackground* b = self.Get();
        if (!b) return;
        // Only a real change is recorded: going from id "7" to "9" adds 7 as STORAGE and 9 as
        // ENTRY, while equal ids add nothing.
        if (b->itemData_ && b->beforeItemData_ && b->itemData_->id() != b->beforeItemData_->id()) {
            b->context_->history().Add(b->beforeItemData_->id().value_or(""), DEFINE_APP::ROOM::HISTORY_TYPE::STORAGE);
            b->context_->history().Add(b->itemData_->id().value_or(""), DEFINE_APP::ROOM::HISTORY_TYPE::ENTRY);
        }
        if (b->beforeItemData_) b->context_->cache().Remove(BundleOf(b->beforeItemData_->room_item_id()), true);
        // With the former item gone, another Apply records nothing more.
        b->beforeItemData_.reset();
        RoomUtility::CallAction(onEnded);
    });
}

// Swapping keeps the tried item as the "before" one, so a following Apply records it as STORAGE
// and releases its cached picture. The raised flag makes Trial show the restored item again.
void RoomBackground::RevertItemData() {
    if (!beforeItemData_) return;
    std::swap(itemData_, beforeItemData_);
    isTrial_ = true;
}

void RoomBackground::Entry(const std::shared_ptr<UserRoomItemData>& entryItem) {
    isEntry_ = true;
    SetBackground(entryItem);
    Trial({});
    RoomCoveringEntry::Begin(*context_);
    OpenEntryMenu();
}

void RoomBackground::OpenEntryMenu() {
    // The first callback reads itemData_ when it is called, not when the menu opens; the last one
    // opens the menu anew.
    entryContentMenu_ =
        RoomCoveringEntry::OpenMenu(*context_, itemData_ ? RoomCoveringEntry::NameOf(*itemData_) : std::string(),
                                    {[this] { return itemData_; }, [this](const std::string& id) { EntryConfirm(id); },
                                     [this] { EntryStorage(); }, [this] { OpenEntryMenu(); }});
}

void RoomBackground::EntryConfirm(const std::string& userItemId) {
    if (!userItemId.empty())
        if (auto bought = RoomCoveringEntry::FindUserItem(userItemId)) itemData_ = bought;
    Apply({});
    EntryComplete();
}

void RoomBackground::EntryStorage() {
    RevertItemData();
    Apply({});
    EntryComplete();
}

void RoomBackground::EntryComplete() {
    RoomCoveringEntry::Complete(*context_, entryContentMenu_);
    isEntry_ = false;
}

void RoomBackground::OnDestroyed() {
    // The material was created by Prepare for this component, so it is destroyed along with it.
    if (bgMaterial_) bgMaterial_->Destroy();
}
