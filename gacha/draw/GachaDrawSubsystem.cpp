/*
 * Registers the gacha screens' component types under their class names, then lets four of the
 * controllers add their own templates to the registry passed in. It keeps no state of its own;
 * each name string is the key a type is filed under, so it has to match the name that templates
 * use.
 */
#include "gacha/draw/GachaDrawSubsystem.h"

#include "engine/core/ComponentTypes.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaInfoModal.h"
#include "gacha/draw/GachaPackageManager.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"

namespace GachaDrawSubsystem {

void Register(TemplateRegistry& templates) {
    ComponentTypes::Register<GachaTopPanelController>("GachaTopPanelController");
    ComponentTypes::Register<GachaIconDataView>("GachaIconDataView");
    ComponentTypes::Register<GachaShopDataView>("GachaShopDataView");
    ComponentTypes::Register<GachaUseItemDataView>("GachaUseItemDataView");
    ComponentTypes::Register<GachaConfirmModalController>("GachaConfirmModalController");
    ComponentTypes::Register<GachaInfoModalController>("GachaInfoModalController");
    ComponentTypes::Register<GachaPerformerPlayerPanelController>("GachaPerformerPlayerPanelController");
    ComponentTypes::Register<GachaPackageManager>("GachaPackageManager");
    // A package template from a bundle names its package and pages by these.
    ComponentTypes::Register<GachaPackage>("GachaPackage");
    ComponentTypes::Register<GachaPackagePage>("GachaPackagePage");
    // These four controllers bring a template as well as a type. The info modal, for one, files
    // its builder under the prefab path its display option carries.
    GachaTopPanelController::RegisterTemplate(templates);
    GachaConfirmModalController::RegisterTemplate(templates);
    GachaInfoModalController::RegisterTemplate(templates);
    GachaPerformerPlayerPanelController::RegisterTemplate(templates);
}

}  // namespace GachaDrawSubsystem
