#pragma once
// The quest selection's part of the client: its drawn templates and
// component names, the area rule of the quest-area option, and the stamina
// recovery the header opens, and the supporter row other screens show.

#include <cstdint>

class IStaminaRecovery;
class ISupporterRow;
class TemplateRegistry;

namespace QuestSelectSubsystem {
void Register(TemplateRegistry& templates);
// The area a quest-area request opens (the frame's settle hook).
int32_t SettleArea(int32_t questId, int32_t areaId);
// The stamina recovery choice the header's stamina button opens.
IStaminaRecovery& StaminaRecovery();
// The supporter list's row, shown elsewhere without its taps (the friend
// request modal).
ISupporterRow& SupporterRow();
}  // namespace QuestSelectSubsystem
