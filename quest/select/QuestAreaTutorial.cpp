// The area map's part in the tutorial: the "mask" rows lift copies of the
// pins, the quest rows or the pane's start button above the tutorial's
// curtain; a tap on a copy does what the control itself would.

#include "engine/ui/Controls.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "model/master/front/MstFrontExplainData.h"
#include "quest/select/QuestAreaPanel.h"
#include "quest/select/QuestSelectViews.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Lifts a copy of `button`; the source is hidden. `tapped` runs on the
// copy's tap after the copy has hidden itself.
void Lift(ButtonComponent* button, std::function<void()> tapped) {
    if (button == nullptr) return;
    ITutorialManager& tutorial = AppMgrs::tutorial();
    Button* copy = tutorial.TutorialCopyButton(button->object());
    button->object()->SetActive(false);
    if (copy == nullptr) return;
    Handle<SceneObject> copyHandle(copy->object());
    copy->onClick.AddListener([copyHandle, tapped] {
        if (SceneObject* c = copyHandle.Get()) c->SetActive(false);
        if (tapped) tapped();
    });
    tutorial.AddMaskObject(copy->object(), true);
}

std::string Target(const MstFrontTutorialActionData& action) {
    if (action.command != "mask" || !action.parameterData()) return {};
    return action.parameterData()->GetString("target", "").value_or("");
}

}  // namespace

void QuestAreaPanelController::CallTutorialAction(const MstFrontTutorialActionData& action) {
    const std::string target = Target(action);
    if (target == "quest_map_spot") {
        for (const auto& h : areaQuestSpotList) {
            QuestSpot* spot = h.Get();
            if (spot == nullptr) continue;
            Handle<ButtonComponent> source(spot->btnLandmark.Get());
            Lift(spot->btnLandmark.Get(), [source] {
                if (ButtonComponent* b = source.Get()) b->Done();
                AppMgrs::tutorial().ReturnMaskAll();
            });
        }
    } else if (target == "quest_list") {
        for (const auto& h : questSelectDataViewList) {
            QuestSelectDataView* row = h.Get();
            if (row == nullptr) continue;
            Handle<ButtonComponent> source(row->btnSelect.Get());
            Lift(row->btnSelect.Get(), [source] {
                if (ButtonComponent* b = source.Get()) {
                    b->object()->SetActive(true);
                    b->Done();
                }
                AppMgrs::tutorial().ReturnMaskAll();
                AppMgrs::tutorial().NextCommand();
            });
        }
    } else if (target == "quest_next") {
        if (QuestStageDetailDataView* pane = stageDetail.Get()) pane->CallTutorialAction(action);
    }
}

void QuestStageDetailDataView::CallTutorialAction(const MstFrontTutorialActionData& action) {
    if (Target(action) != "quest_next") return;
    Handle<ButtonComponent> source(btnQuestStart.Get());
    Lift(btnQuestStart.Get(), [source] {
        if (ButtonComponent* b = source.Get()) b->Done();
        AppMgrs::tutorial().ReturnMaskAll();
        AppMgrs::tutorial().ReturnMaskAll2();
    });
}
