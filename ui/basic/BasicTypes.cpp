#include "ui/basic/BasicTypes.h"

#include "engine/core/ComponentTypes.h"
#include "ui/basic/ArrowTween.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/DoTweenGroup.h"
#include "ui/basic/Dropdown.h"
#include "ui/basic/GestureComponent.h"
#include "ui/basic/GestureCusom.h"
#include "ui/basic/GestureDetectors.h"
#include "ui/basic/MenuButtons.h"
#include "ui/basic/MultitapControlRaycasters.h"
#include "ui/basic/NumberSelectorComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/basic/ScreenFitting.h"
#include "ui/basic/ScreenTouch.h"
#include "ui/basic/SmallUtilities.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/basic/TapView.h"
#include "ui/basic/TraceFinger.h"
#include "ui/basic/TweenAlpha.h"

void UiBasic::RegisterTypes() {
    ComponentTypes::Register<ArrowTween>("ArrowTween");
    ComponentTypes::Register<ButtonComponent>("ButtonComponent");
    ComponentTypes::Register<Performances::TweenAlpha>("TweenAlpha");
    ComponentTypes::Register<DoTweenElementAlpha>("DoTweenElementAlpha");
    ComponentTypes::Register<DoTweenElementPosition>("DoTweenElementPosition");
    ComponentTypes::Register<DoTweenElementScreenPosition>("DoTweenElementScreenPosition");
    ComponentTypes::Register<DoTweenGroup>("DoTweenGroup");
    ComponentTypes::Register<SpringComponent>("SpringComponent");
    ComponentTypes::Register<DropdownComponent>("DropdownComponent");
    ComponentTypes::Register<DropdownItemComponent>("DropdownItemComponent");
    ComponentTypes::Register<GestureComponent>("GestureComponent");
    ComponentTypes::Register<GestureCusom>("GestureCusom");
    ComponentTypes::Register<BasicGestureDetector>("BasicGestureDetector");
    ComponentTypes::Register<DragGestureDetector>("DragGestureDetector");
    ComponentTypes::Register<TapGestureDetector>("TapGestureDetector");
    ComponentTypes::Register<SwipeGestureDetector>("SwipeGestureDetector");
    ComponentTypes::Register<TwoFingerGestureDetector>("TwoFingerGestureDetector");
    ComponentTypes::Register<FooterButtonComponent>("FooterButtonComponent");
    ComponentTypes::Register<TitleMenuButtonComponent>("TitleMenuButtonComponent");
    ComponentTypes::Register<MultitapControlGraphicRaycaster>("MultitapControlGraphicRaycaster");
    ComponentTypes::Register<MultitapControlPhysics2DRaycaster>("MultitapControlPhysics2DRaycaster");
    ComponentTypes::Register<NumberSelectorComponent>("NumberSelectorComponent");
    ComponentTypes::Register<LongPressContents>("LongPressContents");
    ComponentTypes::Register<LongTapContents>("LongTapContents");
    ComponentTypes::Register<SwipeContents>("SwipeContents");
    ComponentTypes::Register<UGUIScreenScaler>("UGUIScreenScaler");
    ComponentTypes::Register<ChildCanvasScaler>("ChildCanvasScaler");
    ComponentTypes::Register<SafeAreaBounds>("SafeAreaBounds");
    ComponentTypes::Register<ScreenTouchComponent>("ScreenTouchComponent");
    ComponentTypes::Register<ScreenTouchManager>("ScreenTouchManager");
    ComponentTypes::Register<CommonLoaderComponent>("CommonLoaderComponent");
    ComponentTypes::Register<AwakeActivation>("AwakeActivation");
    ComponentTypes::Register<DrawnToast>("DrawnToast");
    ComponentTypes::Register<SwitchingButtonComponent>("SwitchingButtonComponent");
    ComponentTypes::Register<SpriteSwitchingComponent>("SpriteSwitchingComponent");
    ComponentTypes::Register<SlideButtonComponent>("SlideButtonComponent");
    ComponentTypes::Register<ObjectCollider2D>("ObjectCollider2D");
    ComponentTypes::Register<ObjectSelectTarget>("ObjectSelectTarget");
    ComponentTypes::Register<TapViewController>("TapViewController");
    ComponentTypes::Register<Performances::TapScreenAnimation>("TapScreenAnimation");
    ComponentTypes::Register<TraceFinger>("TraceFinger");
    ComponentTypes::Register<TraceItem>("TraceItem");
    ComponentTypes::Register<TrailAnimation>("TrailAnimation");
}
