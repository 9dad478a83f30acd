/*
 * Fills two registries in one pass. The first half ties a string name to a C++ component class, so
 * that a template held as data can ask for the class by name. The second half hands the caller's
 * TemplateRegistry to the views, which store their code-built layouts under prefab paths. A name
 * missing here leaves data that uses it with no class to create, and a missing template leaves its
 * path with no builder. The registry is borrowed for the length of the call.
 */
#include "cards/CardsSubsystem.h"

#include "cards/CardDataView.h"
#include "cards/CardEnhanceResult.h"
#include "cards/CardExpMeterDataView.h"
#include "cards/CardParameterDataView.h"
#include "cards/CardSelectModal.h"
#include "cards/CardSortFilterModal.h"
#include "cards/CardAlbumPanel.h"
#include "cards/CardAwakeningPanel.h"
#include "cards/CardAwakeningPerformerPanel.h"
#include "cards/CardDetailPanel.h"
#include "cards/CardEnhancePanel.h"
#include "cards/CardFullScreenModal.h"
#include "cards/CardTopPanels.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "cards/items/ItemCostViews.h"
#include "engine/core/ComponentTypes.h"

namespace CardsSubsystem {

// Run this before a card screen is instantiated, since screens look up their parts by prefab path
// while they are being built. The component names take no registry argument: they go to a table
// shared by the whole program, whichever TemplateRegistry is passed in.
void Register(TemplateRegistry& templates) {
    // Data-form templates from bundles name these components.
    ComponentTypes::Register<CardDataView>("CardDataView");
    ComponentTypes::Register<AlbumCardDataView>("AlbumCardDataView");
    ComponentTypes::Register<CardDataViewM>("CardDataViewM");
    ComponentTypes::Register<CardParameterDataView>("CardParameterDataView");
    ComponentTypes::Register<CardExpMeterDataView>("CardExpMeterDataView");
    ComponentTypes::Register<CardExpMeterAnimationDataView>("CardExpMeterAnimationDataView");
    ComponentTypes::Register<CardSortToggleDataView>("CardSortToggleDataView");
    ComponentTypes::Register<CardFilterToggleDataView>("CardFilterToggleDataView");
    // The registered string leaves out the Performances namespace, as do the performer and icon
    // entries further down, so data names these classes bare. A class of the same bare name in
    // another namespace would need a different string.
    ComponentTypes::Register<Performances::CardEnhanceSuccessPatternParam>("CardEnhanceSuccessPatternParam");
    ComponentTypes::Register<TextModalLabel>("TextModalLabel");
    ComponentTypes::Register<PressModalButton>("PressModalButton");
    // For this and the next three chara views the string is also the one the class passes to
    // FieldTableOf in its Fields(), so a rename touches both places as well as the data that uses
    // the name.
    ComponentTypes::Register<CharaStandDataView>("CharaStandDataView");
    ComponentTypes::Register<CharaStandBalloonDataView>("CharaStandBalloonDataView");
    ComponentTypes::Register<CharaMassageDataView>("CharaMassageDataView");
    ComponentTypes::Register<CharaCostumeDataView>("CharaCostumeDataView");
    ComponentTypes::Register<CardTopPanelController>("CardTopPanelController");
    ComponentTypes::Register<CardListPanelController>("CardListPanelController");
    ComponentTypes::Register<CardEnhancePanelController>("CardEnhancePanelController");
    ComponentTypes::Register<EnhanceItemDataView>("EnhanceItemDataView");
    ComponentTypes::Register<CardDetailPanelController>("CardDetailPanelController");
    ComponentTypes::Register<CardDetailDataView>("CardDetailDataView");
    ComponentTypes::Register<CardStoryBtnDataView>("CardStoryBtnDataView");
    ComponentTypes::Register<CardAlbumPanelController>("CardAlbumPanelController");
    ComponentTypes::Register<CardDetailModalController>("CardDetailModalController");
    ComponentTypes::Register<CardFullScreenModalController>("CardFullScreenModalController");
    ComponentTypes::Register<CardAwakeningPerformerPlayerPanelController>(
        "CardAwakeningPerformerPlayerPanelController");
    ComponentTypes::Register<Performances::CardEvolvePerformer>("CardEvolvePerformer");
    ComponentTypes::Register<Performances::CardOverLimitPerformer>("CardOverLimitPerformer");
    ComponentTypes::Register<Performances::CardEvolveIcon>("CardEvolveIcon");
    ComponentTypes::Register<Performances::CardEvolveIconChild>("CardEvolveIconChild");
    ComponentTypes::Register<CardEvolveResultModalController>("CardEvolveResultModalController");
    ComponentTypes::Register<CardOverlimitResultModalController>("CardOverlimitResultModalController");
    ComponentTypes::Register<CardAwakeningDataView>("CardAwakeningDataView");
    ComponentTypes::Register<CardAwakeningPanelController>("CardAwakeningPanelController");
    ComponentTypes::Register<CardAwakeningConfirmModalController>("CardAwakeningConfirmModalController");
    // The two halves are not mirror images. CardSortToggleDataView, for example, has a name above
    // but no template call here, so a new component needs an entry in whichever half it is used
    // through, or in both.
    CardDataView::RegisterTemplate(templates);
    CardDataViewM::RegisterTemplate(templates);
    CardParameterDataView::RegisterTemplate(templates);
    CardExpMeterDataView::RegisterTemplate(templates);
    CardExpMeterAnimationDataView::RegisterTemplate(templates);
    // This modal and the enhance result modal below have a template but no component name above:
    // they are reached by path, not named through this list.
    CardSelectModalController::RegisterTemplate(templates);
    CardEnhanceResultModalController::RegisterTemplate(templates);
    CharaStandDataView::RegisterTemplate(templates);
    // Registers the stand view's template again on its way. That is harmless because the stand's
    // RegisterTemplate skips a path the registry already contains, so these two lines could stand
    // in either order.
    CharaStandBalloonDataView::RegisterTemplate(templates);
    CharaMassageDataView::RegisterTemplate(templates);
    CharaCostumeDataView::RegisterTemplate(templates);
    CardTopPanelController::RegisterTemplate(templates);
    CardListPanelController::RegisterTemplate(templates);
    CardEnhancePanelController::RegisterTemplate(templates);
    CardDetailPanelController::RegisterTemplate(templates);
    CardAlbumPanelController::RegisterTemplate(templates);
    ItemCostTemplates::Register(templates);
    CardAwakeningPanelController::RegisterTemplate(templates);
    CardFullScreenModalController::RegisterTemplate(templates);
    CardDetailModalController::RegisterTemplate(templates);
    CardAwakeningPerformerPlayerPanelController::RegisterTemplate(templates);
}

}  // namespace CardsSubsystem
