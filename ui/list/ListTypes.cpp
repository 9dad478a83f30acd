/*
 * Fills the ComponentTypes registry with one class-name key for each list and scrolling component
 * that can be created, so that data can name a component and reach its C++ type.
 */
#include "ui/list/ListTypes.h"

#include "engine/core/ComponentTypes.h"
#include "ui/list/TabController.h"
#include "ui/list/CenterOnChild.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/LoopContents.h"
#include "ui/list/ScrollContentsComponent.h"
#include "ui/list/ScrollListComponent.h"
#include "ui/list/ScrollModalController.h"
#include "ui/list/ScrollRectComponent.h"
#include "ui/list/SpeedGrid.h"

// LoopContents has no entry because its pure virtual CheckActive means no instance can be made;
// only its concrete kinds could be registered. The keys for BannerPosition and ListDisplayChecker
// repeat the names given to their field tables, so keep the two in step.
void UiList::RegisterTypes() {
    ComponentTypes::Register<ScrollRectComponent>("ScrollRectComponent");
    ComponentTypes::Register<SpriteChangeButtonComponent>("SpriteChangeButtonComponent");
    ComponentTypes::Register<UniScrollRect>("UniScrollRect");
    ComponentTypes::Register<CenterOnChild>("CenterOnChild");
    ComponentTypes::Register<CenterOnChildLoop>("CenterOnChildLoop");
    ComponentTypes::Register<CenterOnChildContentScale>("CenterOnChildContentScale");
    ComponentTypes::Register<DataViewListComponent>("DataViewListComponent");
    ComponentTypes::Register<BannerPosition>("BannerPosition");
    ComponentTypes::Register<ListDisplayChecker>("ListDisplayChecker");
    ComponentTypes::Register<ScrollContentsComponent>("ScrollContentsComponent");
    ComponentTypes::Register<ScrollPointComponent>("ScrollPointComponent");
    ComponentTypes::Register<ScrollListComponent>("ScrollListComponent");
    ComponentTypes::Register<ScrollModalController>("ScrollModalController");
    ComponentTypes::Register<SpeedGrid>("SpeedGrid");
    ComponentTypes::Register<ScrollObject>("ScrollObject");
}
