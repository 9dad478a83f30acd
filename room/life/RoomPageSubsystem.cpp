/*
 * Registers the component types the room page is built from, then adds the panel's and the
 * balloon's templates to the registry it is given.
 */
#include "room/life/RoomPageSubsystem.h"

#include "engine/core/ComponentTypes.h"
#include "room/life/AvatarSerifBalloon.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/space/RoomContentEffect.h"

namespace RoomPageSubsystem {

void Register(TemplateRegistry& templates) {
    RegisterRoomSpaceTypes();
    ComponentTypes::Register<RoomPanelController>("RoomPanelController");
    ComponentTypes::Register<RoomMainMenu>("RoomMainMenu");
    ComponentTypes::Register<AvatarSerifBalloon>("AvatarSerifBalloon");
    // The main menu is registered as a type above but adds no template here.
    RoomPanelController::RegisterTemplate(templates);
    AvatarSerifBalloon::RegisterTemplate(templates);
}

}  // namespace RoomPageSubsystem
