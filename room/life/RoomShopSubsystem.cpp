/*
 * Registers the shop and storage templates, and opens either flow by making its sequencer, hooking
 * it into the room context as a raw pointer and handing ownership to the caller.
 */
#include "room/life/RoomShopSubsystem.h"

#include "engine/core/ComponentTypes.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViews.h"
#include "room/life/RoomStorageSequencer.h"

void RoomShopSubsystem::Register(TemplateRegistry& templates) {
    // Item views built from data name the furniture face by this type.
    if (!ComponentTypes::Find("RoomItemDataView")) ComponentTypes::Register<RoomItemDataView>("RoomItemDataView");
    RoomShopViews::RegisterShop(templates);
    RoomShopViews::RegisterStorage(templates);
}

namespace RoomShop {

std::shared_ptr<RoomShopSequencer> OpenShop(RoomContext& context) {
    // It has to be owned by a shared_ptr before Initialize runs: the sequencer hands out
    // weak_from_this, which is empty for an object that no shared_ptr owns.
    auto sequencer = std::make_shared<RoomShopSequencer>();
    sequencer->Initialize(&context);
    context.currentItemEntryHandler = sequencer.get();
    return sequencer;
}

std::shared_ptr<RoomStorageSequencer> OpenStorage(RoomContext& context) {
    auto sequencer = std::make_shared<RoomStorageSequencer>();
    context.currentItemEntryHandler = sequencer.get();
    sequencer->Initialize(&context);
    return sequencer;
}

}  // namespace RoomShop
