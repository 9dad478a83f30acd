#include "ui/UiToolkit.h"

#include "ui/basic/BasicTypes.h"
#include "ui/basic/GestureCusom.h"
#include "ui/basic/ScreenTouch.h"
#include "ui/basic/TraceFinger.h"
#include "ui/effect/EffectTypes.h"
#include "ui/gauge/GaugeTypes.h"
#include "ui/list/ListTypes.h"
#include "ui/motion/MotionTypes.h"
#include "ui/text/TextTypes.h"

namespace UiToolkit {

void RegisterTypes(TemplateRegistry& templates) {
    UiBasic::RegisterTypes();
    UiList::RegisterTypes();
    UiEffects::RegisterTypes();
    UiGauge::RegisterTypes();
    UiMotion::RegisterTypes();
    UiText::RegisterTypes();
    TrailAnimation::RegisterAnimationProperties();
    ScreenTouchManager::RegisterTemplate(templates);
}

void InstallOnRoot(SceneObject* root) { GestureCusom::Install(root); }

}  // namespace UiToolkit
