// The circle outline: rings of tinted copies under the original.

#include <string>

#include "tests/engine/ui/UiFixture.h"
#include "engine/core/FieldTable.h"
#include "engine/core/FieldValue.h"
#include "engine/ui/Text.h"
#include "ui/effect/CircleOutline.h"

namespace {

// Reads back the mesh that CircleOutline makes from an image or a label. The effect puts shifted,
// tinted copies of the graphic's vertices in front of the original ones, so the original is drawn
// last and stays on top. An image has six vertices, so a mesh of 6 x (rings x steps + 1) tells how
// many copies were made. The component's setters rebuild the mesh by themselves, while values
// filled in from the data form need the graphic marked dirty first.
class EffectCircleOutlineTest : public UiFixture {};

TEST_F(EffectCircleOutlineTest, RingsOfCopiesAroundTheOriginalOuterFirst) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    img->SetColor({1, 1, 1, 0.5f});
    auto* o = img->object()->AddComponent<CircleOutline>();
    o->SetEffectColor({0, 0, 1, 1});
    // The rings lie 2 and 4 units out. A step that also used y would show up at once as a shift of
    // 7.
    o->SetEffectDistance({2, -7});  // only x is the ring step
    o->SetThickness(2);
    o->SetStepsPerRing(4);
    const auto& m = img->GetMesh();
    const size_t n = 6;
    ASSERT_EQ(m.size(), n * 9);
    // Outer ring (radius 4) first, then the inner one (radius 2); on each
    // ring the copies go round from angle 0 counter-clockwise.
    const float shifts[8][2] = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}, {2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    for (size_t k = 0; k < 8; ++k) {
        for (size_t i = 0; i < n; ++i) {
            const UIVertex& copy = m[k * n + i];
            // The original follows the eight copies, so its vertices start at 8 x 6 = 48. Copy 5,
            // the second of the inner ring, starts at 30 and is shifted by (0, 2).
            const UIVertex& orig = m[8 * n + i];
            EXPECT_NEAR(copy.position.x, orig.position.x + shifts[k][0], 1e-4) << k << ' ' << i;
            EXPECT_NEAR(copy.position.y, orig.position.y + shifts[k][1], 1e-4) << k << ' ' << i;
            // The effect's alpha 1 times the graphic's 0.5 gives 128.
            EXPECT_EQ(copy.color, (Color32{0, 0, 255, 128})) << k;  // the graphic's alpha carried
        }
    }
    // The original is last, in place and in its own colour.
    EXPECT_FLOAT_EQ(m[8 * n].position.x, -5);
    EXPECT_FLOAT_EQ(m[8 * n].position.y, -5);
    EXPECT_EQ(m[8 * n].color, (Color32{255, 255, 255, 128}));

    o->SetUseGraphicAlpha(false);
    // Now the effect's own alpha counts alone, so the copies are opaque although the image is half
    // transparent.
    EXPECT_EQ(img->GetMesh()[0].color, (Color32{0, 0, 255, 255}));
}

TEST_F(EffectCircleOutlineTest, ColourWrittenByTheOwnerRebuildsTheMesh) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    auto* o = img->object()->AddComponent<CircleOutline>();
    o->SetEffectColor({1, 0, 0, 1});
    EXPECT_EQ(img->GetMesh()[0].color, (Color32{255, 0, 0, 255}));
    const Color read = o->effectColor();
    // Reads the colour, changes it and writes it back, as an owner that fades the outline would.
    // Red 0.5 must appear as 128 with no call to mark the mesh dirty.
    o->SetEffectColor({read.r * 0.5f, read.g, read.b, read.a});
    EXPECT_EQ(img->GetMesh()[0].color, (Color32{128, 0, 0, 255}));
    // Default: one ring of eight.
    EXPECT_EQ(img->GetMesh().size(), 6u * 9);
}

TEST_F(EffectCircleOutlineTest, NoCopiesWhenOffThinOrEmpty) {
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    auto* o = img->object()->AddComponent<CircleOutline>();
    o->SetEnabled(false);
    EXPECT_EQ(img->GetMesh().size(), 6u);
    o->SetEnabled(true);
    EXPECT_EQ(img->GetMesh().size(), 6u * 9);
    // Zero rings are allowed and leave just the six original vertices.
    o->SetThickness(0);
    EXPECT_EQ(img->GetMesh().size(), 6u);
    // A label without text has nothing to outline.
    Text* t = Box("label", nullptr, {0, 0}, {100, 40})->AddComponent<Text>();
    t->object()->AddComponent<CircleOutline>();
    EXPECT_TRUE(t->GetMesh().empty());
}

TEST_F(EffectCircleOutlineTest, TemplateValuesAreBounded) {
    struct Case {
        int32_t thickness, steps, wantThickness, wantSteps;
    };
    // One case inside the limits, one below and one above. The second ends at 0 rings and 1 step,
    // so its mesh is 6 x (0 x 1 + 1) = 6.
    const Case cases[] = {
        {3, 12, 3, 12},
        {-1, 0, 0, 1},
        {1000, 100000, CircleOutline::kMaxThickness, CircleOutline::kMaxStepsPerRing},
    };
    Image* img = ImageAt("img", nullptr, {0, 0}, {10, 10});
    auto* o = img->object()->AddComponent<CircleOutline>();
    for (const Case& c : cases) {
        o->SetThickness(c.thickness);
        o->SetStepsPerRing(c.steps);
        EXPECT_EQ(o->thickness(), c.wantThickness) << c.thickness;
        EXPECT_EQ(o->stepsPerRing(), c.wantSteps) << c.steps;
        EXPECT_EQ(img->GetMesh().size(), 6u * (c.wantThickness * c.wantSteps + 1)) << c.thickness;
    }
    // Values read from a template's data form are bounded the same way.
    for (const Case& c : cases) {
        // The setters left the component at its upper limits, so the first case here must really
        // change both values to pass.
        FieldReader::Fill(*o, FieldValue::ParseJson("{\"thickness\": " + std::to_string(c.thickness) +
                                                    ", \"stepsPerRing\": " + std::to_string(c.steps) + "}"));
        // Filling the fields goes around the setters, so the mesh has to be marked dirty by hand.
        img->SetVerticesDirty();
        EXPECT_EQ(o->thickness(), c.wantThickness) << c.thickness;
        EXPECT_EQ(o->stepsPerRing(), c.wantSteps) << c.steps;
        EXPECT_EQ(img->GetMesh().size(), 6u * (c.wantThickness * c.wantSteps + 1)) << c.thickness;
    }
}

TEST_F(EffectCircleOutlineTest, OutlinesEveryGlyphOfALabel) {
    if (!Font::Default().hasFaces()) GTEST_SKIP() << "no font installed";
    Text* t = Box("label", nullptr, {0, 0}, {300, 40})->AddComponent<Text>();
    t->SetText("ab");
    // Counted before the outline is added, because the number of glyph vertices depends on the
    // font.
    const size_t n = t->GetMesh().size();
    ASSERT_GT(n, 0u);
    auto* o = t->object()->AddComponent<CircleOutline>();
    o->SetStepsPerRing(3);
    // One ring, the default thickness, with three steps gives three copies and the original.
    EXPECT_EQ(t->GetMesh().size(), n * 4);
}

}  // namespace
