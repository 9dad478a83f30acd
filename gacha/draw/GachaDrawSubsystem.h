#pragma once
// The gacha screens' part of the client: the list page, the confirm and
// rates modals, the draw panel and its two shows, drawn in code.

class TemplateRegistry;

namespace GachaDrawSubsystem {
void Register(TemplateRegistry& templates);
}  // namespace GachaDrawSubsystem
