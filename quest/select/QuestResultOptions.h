#pragma once
// The result panel's option for a quest skip: a fresh run model of the
// quest (no team, no supporter) marked as a skip. The frame's option cannot
// make the run model itself.

#include <cstdint>
#include <memory>

#include "data/tree/AppData.h"

class QuestResultPanelDisplayOption;

namespace QuestResultOptions {
std::shared_ptr<QuestResultPanelDisplayOption> ForSkip(int32_t questId, AppDataPtr reply, int32_t eventId);
}  // namespace QuestResultOptions
