/*
 * Pairs the reply with a run model that has team -1 and a null supporter, in an option whose last
 * argument marks the skip.
 */
#include "quest/select/QuestResultOptions.h"

#include "frame/options/QuestOptions.h"
#include "quest/run/QuestContext.h"

namespace QuestResultOptions {

std::shared_ptr<QuestResultPanelDisplayOption> ForSkip(int32_t questId, AppDataPtr reply, int32_t eventId) {
    auto context = std::make_shared<QuestContext>(questId, -1, nullptr, eventId);
    return std::make_shared<QuestResultPanelDisplayOption>(std::move(context), std::move(reply), true);
}

}  // namespace QuestResultOptions
