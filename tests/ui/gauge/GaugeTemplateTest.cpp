// The gauges in templates of data form: tuning values and references by
// name, resolved inside the template.

#include <gtest/gtest.h>

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldValue.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/gauge/CountUpLabel.h"
#include "ui/gauge/ExpGauge.h"
#include "ui/gauge/GaugeComponent.h"
#include "ui/gauge/GaugeTypes.h"
#include "ui/gauge/MeterAnimationComponent.h"

namespace {

// Adds nothing to BasicFixture; the engine and canvasObject used below come from there.
class GaugeTemplateTest : public BasicFixture {};

// One JSON tree is parsed, registered under a path and instantiated under the canvas; the checks
// then read the components of the built copy. The types must be registered first, because the JSON
// names them by string.
TEST_F(GaugeTemplateTest, DataTemplatesFillTuningValuesAndReferences) {
    UiGauge::RegisterTypes();
    UiGauge::RegisterTypes();  // twice is harmless
    // The engine's image and label have no data form yet; the test names them.
    ComponentTypes::Register<Image>("ImageForGaugeTest");
    // These names have to match the "type" and "component" strings in the JSON below, where one
    // name serves both to add the component and to pick it in a reference.
    ComponentTypes::Register<Text>("TextForGaugeTest");
    // A "ref" path counts from the template's root, not from the component's own node:
    // GaugeComponent on Bar reaches its own object as "Bar" and the child as "Bar/Marker". With
    // "component" the reference gives that component, without it the object itself, as for "Max".
    // Some references point at children listed later in the text, so they can be resolved only
    // once the tree exists.
    const FieldValue json = FieldValue::ParseJson(R"({
        "name": "Row", "rect": true, "sizeDelta": [600, 100],
        "components": [
            {"type": "ExpGauge", "fields": {"moveSpeed": 2.5, "maxWidth": 320, "useRateCurve": true,
             "rateCurve": [{"time": 0, "value": 0, "inTangent": 0.5, "outTangent": 0.5},
                           {"time": 1, "value": 0.5, "inTangent": 0.5, "outTangent": 0.5}],
             "gaugeSpriteType": 1, "tapSkip": false, "nowLevelFormat": "Lv.{0}",
             "nowLevelLabel": {"ref": "Level", "component": "TextForGaugeTest"},
             "levelMaxObject": {"ref": "Max"}}},
            {"type": "CountUpLabel", "fields": {"time": 0.75, "delayTime": 0.25, "countUpFormat": "{0:#,0}",
             "useLeadingAndSeparatFormat": true, "leadingAndSpreadLength": 6,
             "countUpLabel": {"ref": "Level", "component": "TextForGaugeTest"}}},
            {"type": "MeterAnimationComponent", "fields": {"duration": 2,
             "imgNowExpValue": {"ref": "Bar", "component": "ImageForGaugeTest"},
             "imgAddExpValue": {"ref": "Add", "component": "ImageForGaugeTest"}}}],
        "children": [
            {"name": "Level", "rect": true, "components": [{"type": "TextForGaugeTest"}]},
            {"name": "Max", "active": false},
            {"name": "Bar", "rect": true, "sizeDelta": [200, 10], "components": [
                {"type": "ImageForGaugeTest"},
                {"type": "GaugeComponent", "fields": {"duration": 0.25,
                 "imgGauge": {"ref": "Bar", "component": "ImageForGaugeTest"},
                 "trGaugeEffect": {"ref": "Bar/Marker", "component": "RectLayout"}}},
                {"type": "RadialGaugeComponent", "fields": {"minFillAmount": 0.6, "maxFillAmount": 0.1,
                 "imgGauge": {"ref": "Bar", "component": "ImageForGaugeTest"}}}],
             "children": [{"name": "Marker", "rect": true}]},
            {"name": "Add", "rect": true, "components": [{"type": "ImageForGaugeTest"}]}]})");
    engine.templates().Register("Prefabs/Gauge/Row", TemplateNode::FromJson(json));
    ExpGauge* exp = engine.templates().Instantiate<ExpGauge>("Prefabs/Gauge/Row", canvasObject);
    ASSERT_NE(exp, nullptr);
    SceneObject* row = exp->object();
    Text* level = row->Find("Level")->GetComponent<Text>();
    Image* bar = row->Find("Bar")->GetComponent<Image>();

    EXPECT_FLOAT_EQ(exp->moveSpeed, 2.5f);
    EXPECT_FLOAT_EQ(exp->maxWidth, 320);
    EXPECT_TRUE(exp->useRateCurve);
    // Keys (0, 0) and (1, 0.5) with tangents of 0.5 form a straight line, so halfway gives 0.5 *
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(exp->RateCurve().Evaluate(0.5f), 0.25f);
    EXPECT_EQ(exp->gaugeSpriteType, ExpGauge::GAUGE_SPRITE_TYPE::SLICE);
    EXPECT_FALSE(exp->tapSkip);
    EXPECT_EQ(exp->nowLevelLabel.Get(), level);
    // Max is built inactive, and both the reference and Find still reach it.
    EXPECT_EQ(exp->levelMaxObject.Get(), row->Find("Max"));
    EXPECT_EQ(exp->nowValueFormat, "{0:#,0}");  // absent: the default stays

    auto* count = row->GetComponent<CountUpLabel>();
    EXPECT_FLOAT_EQ(count->time, 0.75f);
    EXPECT_FLOAT_EQ(count->delayTime, 0.25f);
    EXPECT_TRUE(count->useLeadingAndSeparatFormat);
    EXPECT_EQ(count->leadingAndSpreadLength, 6);
    EXPECT_EQ(count->countUpLabel.Get(), level);

    auto* meter = row->GetComponent<MeterAnimationComponent>();
    EXPECT_FLOAT_EQ(meter->duration, 2);
    EXPECT_EQ(meter->imgNowExpValue.Get(), bar);
    EXPECT_EQ(meter->imgAddExpValue.Get(), row->Find("Add")->GetComponent<Image>());

    auto* gauge = row->Find("Bar")->GetComponent<GaugeComponent>();
    EXPECT_FLOAT_EQ(gauge->duration, 0.25f);
    EXPECT_EQ(gauge->imgGauge.Get(), bar);
    EXPECT_EQ(gauge->trGaugeEffect.Get(), row->Find("Bar/Marker")->transform());
    // 50 in the range 0 to 100 is half, and half of Bar's width of 200 puts the marker at 100. No
    // Step runs before the check, so the final true must place it at once and not over the
    // duration.
    gauge->Set(50, 0, 100, true);
    EXPECT_FLOAT_EQ(row->Find("Bar/Marker")->rect()->anchoredPosition().x, 100);

    // The radial gauge orders its bounds once the template is built.
    auto* radial = row->Find("Bar")->GetComponent<RadialGaugeComponent>();
    // The JSON gives 0.6 as the minimum and 0.1 as the maximum; they come out swapped.
    EXPECT_FLOAT_EQ(radial->minFillAmount, 0.1f);
    EXPECT_FLOAT_EQ(radial->maxFillAmount, 0.6f);

    // Skipping ends the count without a frame passing. The length of 6 pads 1234 to 001234 before
    // the separator goes in.
    count->InitCountUp(0, 1234, {});
    count->SkipCountUp();
    EXPECT_EQ(level->text(), "001,234");
}

}  // namespace
