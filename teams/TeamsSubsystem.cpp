/*
 * Makes the team and chara widgets known to the engine in one pass: component types under string
 * names, and view templates in the registry passed in. The two kinds of registration are separate
 * calls, and several types get only one of them here. Register keeps no state and has no guard of
 * its own against a second call.
 */
#include "teams/TeamsSubsystem.h"

#include "engine/core/ComponentTypes.h"
#include "teams/CharaLongDataView.h"
#include "teams/CharaProfilePanel.h"
#include "teams/CharaTrustMeterDataView.h"
#include "teams/TrustUpPerformers.h"
#include "teams/chara/CharaGift.h"
#include "teams/chara/CharaPowerDetail.h"
#include "teams/chara/CharaTopPanel.h"
#include "teams/chara/CharaTrustRankUp.h"
#include "teams/chara/GrowBoard.h"
#include "teams/chara/ReleasedCharaNotice.h"
#include "teams/deck/DeckAutoModals.h"
#include "teams/deck/DeckEditCardChange.h"
#include "teams/deck/DeckEditCardSelect.h"
#include "teams/deck/DeckEditCharaSelect.h"
#include "teams/deck/DeckEditPanel.h"
#include "teams/deck/DeckNameChange.h"
#include "teams/deck/DeckViews.h"

namespace TeamsSubsystem {

void Register(TemplateRegistry& templates) {
    // The name is a plain string that the compiler does not check against the type, so renaming
    // the class leaves the registered name as it was.
    ComponentTypes::Register<CharaTrustMeterDataView>("CharaTrustMeterDataView");
    ComponentTypes::Register<CharaTrustMeterAnimationDataView>("CharaTrustMeterAnimationDataView");
    // The two performers get a name but no template here. Their field tables carry the same names,
    // so both places have to change together.
    ComponentTypes::Register<Performances::TrustUpCharaGaugePerformer>("TrustUpCharaGaugePerformer");
    ComponentTypes::Register<Performances::TrustUpCharaIconPerformer>("TrustUpCharaIconPerformer");
    // CharaGiftModalController::RegisterTemplate registers this meter template as well, so its
    // registration has to tolerate a repeat.
    CharaTrustMeterDataView::RegisterTemplate(templates);
    CharaTrustMeterAnimationDataView::RegisterTemplate(templates);
    CharaLongDataView::RegisterTemplate(templates);
    CharaProfilePanelController::RegisterTemplate(templates);
    CharaIconDataView::RegisterTemplate(templates);
    CharaTopPanelController::RegisterTemplate(templates);
    // Also registers the template of the gift rows, which is why TrustGiftItemDataView has no line
    // of its own.
    CharaGiftModalController::RegisterTemplate(templates);
    UserCharaTrustRankUpModalController::RegisterTemplate(templates);
    CharaTrustRewardListModalController::RegisterTemplate(templates);
    CharaGrowBoardPanelController::RegisterTemplate(templates);
    ReleasedCharaNoticeModalController::RegisterTemplate(templates);
    CharaPowerDetailModalController::RegisterTemplate(templates);
    ComponentTypes::Register<DeckSlotDataView>("DeckSlotDataView");
    ComponentTypes::Register<DeckDataView>("DeckDataView");
    ComponentTypes::Register<DeckEditPanelController>("DeckEditPanelController");
    // This modal and the next two get component names only; this function registers no template
    // for them.
    ComponentTypes::Register<DeckEditAutoSetModalController>("DeckEditAutoSetModalController");
    ComponentTypes::Register<DeckEditAutoDetailModalController>("DeckEditAutoDetailModalController");
    ComponentTypes::Register<DeckNameChangeModalController>("DeckNameChangeModalController");
    ComponentTypes::Register<DeckEditCardChangeModalController>("DeckEditCardChangeModalController");
    DeckEditCardChangeModalController::RegisterTemplate(templates);
    ComponentTypes::Register<DeckEditCardDataView>("DeckEditCardDataView");
    ComponentTypes::Register<DeckEditCardSelectModalController>("DeckEditCardSelectModalController");
    DeckEditCardSelectModalController::RegisterTemplate(templates);
    ComponentTypes::Register<DeckEditCharaDataView>("DeckEditCharaDataView");
    ComponentTypes::Register<DeckEditCharaSelectModalController>("DeckEditCharaSelectModalController");
    DeckEditPanelController::RegisterTemplate(templates);
    DeckEditCharaSelectModalController::RegisterTemplate(templates);
}

}  // namespace TeamsSubsystem
