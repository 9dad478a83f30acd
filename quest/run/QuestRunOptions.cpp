/*
 * Fills the options that open the battle panel and the menu modal, turning the raw context pointer
 * into shared ownership so the run lives at least as long as the option holding it.
 */
#include "quest/run/QuestRunOptions.h"

#include "quest/run/QuestContext.h"

namespace {
// weak_from_this().lock() answers null for a context no shared_ptr holds, where shared_from_this
// would throw std::bad_weak_ptr.
std::shared_ptr<QuestContext> Owned(QuestContext* context) {
    return context != nullptr ? context->weak_from_this().lock() : nullptr;
}
}  // namespace

QuestBattlePanelDisplayOption::QuestBattlePanelDisplayOption(QuestContext* context, std::vector<int32_t> ids,
                                                             bool isBoss)
    : questContext(Owned(context)), questEnemyIds(std::move(ids)), isBoss(isBoss) {}

std::shared_ptr<QuestMenuModalDisplayOption> QuestMenuModalDisplayOption::Make(QuestContext* context,
                                                                               std::function<void()> onSetting,
                                                                               std::function<void()> onRetire) {
    // The constructor is protected, so std::make_shared can't be used here.
    std::shared_ptr<QuestMenuModalDisplayOption> o(new QuestMenuModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->questContext = Owned(context);
    o->settingAction = std::move(onSetting);
    o->retireAction = std::move(onRetire);
    return o;
}
