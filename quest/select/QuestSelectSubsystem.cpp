/*
 * Connects the quest selection to the rest of the client through free functions that hand out
 * names, builders, services and rules. Register gives the component types their names first and
 * then lets the panels and the two template groups add their builders to the registry it receives.
 * StaminaRecovery and SupporterRow return references to shared objects, so callers own nothing.
 * SettleArea adds the current tutorial state to the request and leaves the choice to
 * QuestSelectRules.
 */
#include "quest/select/QuestSelectSubsystem.h"

#include <cstdint>

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/core/ITutorial.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestDeckSelectPanel.h"
#include "quest/select/QuestResultPanel.h"
#include "quest/select/QuestResultViews.h"
#include "quest/select/QuestSelectRules.h"
#include "quest/select/QuestSelectViews.h"
#include "quest/select/QuestSupportSelectPanel.h"
#include "quest/select/QuestTicketConsume.h"
#include "quest/select/StaminaRecovery.h"
#include "shell/ShellServices.h"

namespace QuestSelectSubsystem {

// The strings are the names under which the types are known, so a renamed class needs its string
// kept in step with whatever refers to it by name.
void Register(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestAreaPanelController>("QuestAreaPanelController");
    ComponentTypes::Register<QuestSpot>("QuestSpot");
    ComponentTypes::Register<QuestSelectDataView>("QuestSelectDataView");
    ComponentTypes::Register<QuestStageDetailDataView>("QuestStageDetailDataView");
    ComponentTypes::Register<QuestMissionInfoDataView>("QuestMissionInfoDataView");
    ComponentTypes::Register<QuestAppearItemListModalController>("QuestAppearItemListModalController");
    ComponentTypes::Register<ShortageStaminaModalController>("ShortageStaminaModalController");
    ComponentTypes::Register<StaminaRecoverySelectModalController>("StaminaRecoverySelectModalController");
    ComponentTypes::Register<StaminaRecoveryConfirmationModalController>("StaminaRecoveryConfirmationModalController");
    ComponentTypes::Register<QuestTicketConsumeModalController>("QuestTicketConsumeModalController");
    ComponentTypes::Register<QuestTicketItemDataView>("QuestTicketItemDataView");
    ComponentTypes::Register<QuestSupportSelectPanelController>("QuestSupportSelectPanelController");
    ComponentTypes::Register<QuestSupportDataView>("QuestSupportDataView");
    ComponentTypes::Register<QuestDeckSelectPanelController>("QuestDeckSelectPanelController");
    ComponentTypes::Register<QuestResultPanelController>("QuestResultPanelController");
    ComponentTypes::Register<QuestResultTitleView>("QuestResultTitleView");
    ComponentTypes::Register<QuestResultUserProfileView>("QuestResultUserProfileView");
    ComponentTypes::Register<QuestResultCardView>("QuestResultCardView");
    ComponentTypes::Register<QuestResultCardDataView>("QuestResultCardDataView");
    ComponentTypes::Register<QuestResultMissionView>("QuestResultMissionView");
    ComponentTypes::Register<QuestResultMissionDataView>("QuestResultMissionDataView");
    ComponentTypes::Register<QuestResultItemView>("QuestResultItemView");
    ComponentTypes::Register<QuestResultItemDataView>("QuestResultItemDataView");
    QuestAreaPanelController::RegisterTemplate(templates);
    QuestSupportSelectPanelController::RegisterTemplate(templates);
    QuestDeckSelectPanelController::RegisterTemplate(templates);
    QuestResultPanelController::RegisterTemplate(templates);
    QuestTicketConsumeTemplates::Register(templates);
    StaminaRecoveryTemplates::Register(templates);
}

IStaminaRecovery& StaminaRecovery() { return StaminaRecoveryScreens::instance(); }

namespace {

// The list's row as drawn, scaled down to the width it is given; outside the
// list a tap or long tap does nothing.
class SupporterRowView final : public ISupporterRow {
public:
    // Loads the list's own row prefab under the parent and centres it there. A null parent, an
    // empty supporter or a failed load draws nothing.
    void Show(SceneObject* parent, const std::shared_ptr<SupportUserParamData>& supporter) override {
        if (parent == nullptr || !supporter) return;
        auto* row = PrefabBehaviour::Load<QuestSupportDataView>(QuestSupportDataView::kPrefabPath, parent);
        if (row == nullptr) return;
        RectLayout* rect = row->object()->rect();
        const float width = parent->rect()->sizeDelta().x;
        // The row only ever shrinks: a parent 600 wide gives 600 / 1000 = 0.6, one 1200 wide gives
        // 1. A width of 0 also gives 1, so a parent not yet laid out cannot scale the row to
        // nothing.
        const float scale = width > 0 && width < kRowWidth ? width / kRowWidth : 1.0f;
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        // The size stays at the full design width because the scale does the shrinking; setting
        // the narrow width here as well would shrink the row twice.
        rect->SetSizeDelta({kRowWidth, QuestSupportDataView::kHeight - 8});
        row->object()->transform()->SetLocalScale({scale, scale, 1});
        row->Init(supporter, {}, {});
    }

private:
    static constexpr float kRowWidth = 1000;
};

}  // namespace

// The static row is built on the first call and lives until the program ends. It keeps no state
// between calls, so one object serves every screen.
ISupporterRow& SupporterRow() {
    static SupporterRowView row;
    return row;
}

// The tutorial state is read at each call, so the same request can open another area once the
// tutorial is over.
int32_t SettleArea(int32_t questId, int32_t areaId) {
    return QuestSelectRules::SettleAreaId(questId, areaId, ITutorialState::IsTutorialRunning());
}

}  // namespace QuestSelectSubsystem
