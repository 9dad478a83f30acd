#pragma once
// The furniture shop and storage of the room: their drawn templates, the
// furniture face of the item view, and the two ways in that the room's main
// menu calls.

#include <memory>

class RoomContext;
class RoomShopSequencer;
class RoomStorageSequencer;
class TemplateRegistry;

namespace RoomShopSubsystem {
// The dialogs, lists and rows of the shop, the storage, the sale and the
// extension, and the "RoomItemDataView" component type.
void Register(TemplateRegistry& templates);
}  // namespace RoomShopSubsystem

namespace RoomShop {
// The shop button: a new sequencer, made the room's item-entry handler, with
// the list open. The caller keeps the answer alive while the room refers to
// it (until the next opening replaces it).
std::shared_ptr<RoomShopSequencer> OpenShop(RoomContext& context);
// The storage button: a new sequencer, made the room's item-entry handler,
// with the list open. The list shows what the server holds, so a caller
// with unsaved layout edits saves them first (the main menu does).
std::shared_ptr<RoomStorageSequencer> OpenStorage(RoomContext& context);
}  // namespace RoomShop
