#pragma once
// The team selection (panel 1202): the player's teams in a snapping list,
// each with the chosen supporter beside it, the centred team's name and
// total power, the team editor and the start of the run. A special spot
// confirms what it spends in the ticket modal first.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class CenterOnChild;
class DeckDataView;
class Image;
class QuestContext;
class SceneObject;
class SupportUserParamData;
class TemplateRegistry;
class Text;

class QuestDeckSelectPanelController : public PanelController, public ITutorial {
public:
    static constexpr int32_t kAbsentMainDeck = -2147483648;

    Handle<SceneObject> deckParent;
    Handle<CenterOnChild> centerOnChild;
    Handle<SceneObject> pageDot;
    Handle<Text> txtDeckName;
    Handle<Text> txtTotalStatus;
    Handle<ButtonComponent> btnDeckEdit;
    Handle<ButtonComponent> btnQuestStart;

    int32_t selectDeckId = 1;
    int32_t questId = -1;
    int32_t extraSpotFreeCount = 0;
    int32_t eventId = 0;
    std::shared_ptr<SupportUserParamData> supportData;
    std::vector<Handle<DeckDataView>> deckDataViewList;
    std::shared_ptr<QuestContext> questContext;

    void OnChangedCenter(SceneObject* centred);
    void OnQuestStart();
    void OnDeckEdit();
    // Builds the run model and opens the quest board.
    void StartRun();
    // The stored main team, clamped into the team list (an index).
    int32_t MainDeckIndex() const;

    void CallTutorialAction(const MstFrontTutorialActionData& action) override;
    void TutorialViewActionPrep() override { ViewActionPrep(); }
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override;
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    void ShowDots(int32_t index);
    void LiftForTutorial(ButtonComponent* button, bool isStart);
    std::vector<Handle<Image>> dots_;
};
