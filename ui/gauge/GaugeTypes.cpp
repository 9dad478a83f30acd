/*
 * Ties the gauge and meter classes to the names templates use for them, and keeps no state of its
 * own.
 */
#include "ui/gauge/GaugeTypes.h"

#include "engine/core/ComponentTypes.h"
#include "ui/gauge/CountUpLabel.h"
#include "ui/gauge/ExpGauge.h"
#include "ui/gauge/GaugeComponent.h"
#include "ui/gauge/MeterAnimationComponent.h"

void UiGauge::RegisterTypes() {
    // Template data refers to these strings, so they have to stay the same even if a class is
    // renamed.
    ComponentTypes::Register<GaugeComponentBase>("GaugeComponentBase");
    ComponentTypes::Register<GaugeComponent>("GaugeComponent");
    ComponentTypes::Register<RadialGaugeComponent>("RadialGaugeComponent");
    ComponentTypes::Register<ExpGauge>("ExpGauge");
    ComponentTypes::Register<MeterAnimationComponent>("MeterAnimationComponent");
    ComponentTypes::Register<CountUpLabel>("CountUpLabel");
}
