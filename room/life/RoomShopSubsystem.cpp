#include "room/life/RoomShopSubsystem.h"

#include "engine/core/ComponentTypes.h"
#include "frame/core/AppMgrs.h"
#include "net/access/AccessMonoManager.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViews.h"
#include "room/life/RoomStorageSequencer.h"
#include "room/space/RoomApiAccess.h"
#include "room/space/RoomFurnitureHistory.h"

void RoomShopSubsystem::Register(TemplateRegistry& templates) {
    // Item views built from data name the furniture face by this type.
    if (!ComponentTypes::Find("RoomItemDataView")) ComponentTypes::Register<RoomItemDataView>("RoomItemDataView");
    RoomShopViews::RegisterShop(templates);
    RoomShopViews::RegisterStorage(templates);
}

namespace RoomShop {

std::shared_ptr<RoomShopSequencer> OpenShop(RoomContext& context) {
    auto sequencer = std::make_shared<RoomShopSequencer>();
    sequencer->Initialize(&context);
    context.currentItemEntryHandler = sequencer.get();
    return sequencer;
}

std::shared_ptr<RoomStorageSequencer> OpenStorage(RoomContext& context) {
    auto sequencer = std::make_shared<RoomStorageSequencer>();
    context.currentItemEntryHandler = sequencer.get();
    if (!context.history().isChangedItem()) {
        sequencer->Initialize(&context);
        return sequencer;
    }
    // The list shows the stored pieces as the server will hold them.
    std::weak_ptr<RoomStorageSequencer> weak = sequencer;
    RoomContext* room = &context;
    auto save = RoomApiAccess::Create(room, "room/status/update_room", AppValue(),
                                      [weak, room](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
                                          if (auto s = weak.lock()) s->Initialize(room);
                                      });
    if (AccessMonoManager* queue = AppMgrs::access())
        queue->AccessSet(save, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    return sequencer;
}

}  // namespace RoomShop
