#pragma once
// The room page's part of the client: the room panel and its main menu,
// drawn in code, and the room's own component types.

class TemplateRegistry;

namespace RoomPageSubsystem {
void Register(TemplateRegistry& templates);
}  // namespace RoomPageSubsystem
