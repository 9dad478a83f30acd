// Gradient outlines and the controller that fades all outlines of a text.

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/effect/EffectTypes.h"
#include "ui/effect/GradientOutlineComponent.h"
#include "ui/effect/MultiOutlineInUIController.h"

namespace {

Color32 Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}
        .ToColor32();
}

class EffectOutlineTest : public UiFixture {};

TEST_F(EffectOutlineTest, GradientOutlineOnALabelGradesItsCopiesAndKeepsTheTextOnTop) {
    if (!Font::Default().hasFaces()) GTEST_SKIP() << "no font installed";
    Text* t = Box("label", nullptr, {0, 0}, {300, 60})->AddComponent<Text>();
    t->SetFontSize(30);
    t->SetText("Agy");
    t->SetColor({0.2f, 0.4f, 0.6f, 1});
    const std::vector<UIVertex> plain = t->GetMesh();
    const size_t n = plain.size();
    ASSERT_GT(n, 0u);
    auto* g = t->object()->AddComponent<GradientOutlineComponent>();
    g->SetEffectDistance({1, -1});
    g->colorTop = {1, 0, 0, 1};
    g->colorBottom = {0, 0, 1, 1};
    t->SetVerticesDirty();
    const auto& m = t->GetMesh();
    ASSERT_EQ(m.size(), 5 * n);

    float lowY = 1e9f, highY = -1e9f;
    for (size_t i = 0; i < 4 * n; ++i) {
        lowY = std::min(lowY, m[i].position.y);
        highY = std::max(highY, m[i].position.y);
    }
    for (size_t i = 0; i < 4 * n; ++i) {
        const UIVertex& v = m[i];
        // Red grows with height, blue falls: the lowest copies are nearly
        // colorBottom, the highest nearly colorTop.
        if (v.position.y <= lowY + 0.5f) {
            EXPECT_GT(v.color.b, 200) << i;
        }
        if (v.position.y >= highY - 0.5f) {
            EXPECT_GT(v.color.r, 200) << i;
        }
        EXPECT_EQ(static_cast<int>(v.color.r) + v.color.b, 255) << i;  // a mix of the two ends only
    }
    // The text itself comes last, unshifted, in its own colour.
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(m[4 * n + i].position, plain[i].position) << i;
        EXPECT_EQ(m[4 * n + i].color, plain[i].color) << i;
    }
}

TEST_F(EffectOutlineTest, GradientBoundsAreTakenAgainAtEveryPass) {
    // A 40 x 20 image: x in [-20, 20]. Horizontal gradient, distance (1, 1).
    // Pass 1 sees the originals only (W = 40); pass 2 also sees pass 1's
    // copies, shifted right by 1 (W = 41); pass 3 the same box (W = 41);
    // pass 4 also pass 3's copies, shifted left (W = 42, from -21).
    Image* img = ImageAt("img", nullptr, {0, 0}, {40, 20});
    img->SetColor({0.5f, 0.5f, 0.5f, 1});
    auto* g = img->object()->AddComponent<GradientOutlineComponent>();
    g->direction = GradientOutlineComponent::DIRECTION::Horizontal;
    g->SetEffectDistance({1, 1});
    img->SetVerticesDirty();
    const auto& m = img->GetMesh();
    const size_t n = 6;
    ASSERT_EQ(m.size(), 5 * n);
    struct Case {
        size_t pass;
        float x;
        float t;
    };
    const Case cases[] = {
        {0, -19, 1.0f / 40},  // (-20 + 1 - -20) / 40
        {1, -19, 1.0f / 41},
        {2, -21, 0.0f},  // below the box's left edge: limited to 0
        {3, -21, 0.0f},
    };
    for (const Case& c : cases) {
        const UIVertex& v = m[c.pass * n];  // each copy starts with the lower-left corner
        EXPECT_FLOAT_EQ(v.position.x, c.x) << c.pass;
        EXPECT_EQ(v.color, Mix(g->colorLeft, g->colorRight, c.t)) << c.pass;
    }
    // Upper-right corner of pass 4: x = 20 - 1 = 19 in a box from -21 to 21.
    EXPECT_EQ(m[3 * n + 2].color, Mix(g->colorLeft, g->colorRight, 40.0f / 42));

    // A direction outside the two keeps the graphic's own colour on the copies.
    g->direction = static_cast<GradientOutlineComponent::DIRECTION>(7);
    img->SetVerticesDirty();
    for (const UIVertex& v : img->GetMesh()) EXPECT_EQ(v.color, (Color{0.5f, 0.5f, 0.5f, 1}.ToColor32()));
    // Switched off: the mesh is left alone.
    g->SetEnabled(false);
    EXPECT_EQ(img->GetMesh().size(), n);
}

class EffectMultiOutlineTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        label = Box("label", nullptr, {0, 0}, {200, 40})->AddComponent<Image>();
        first = label->object()->AddComponent<Outline>();
        first->SetEffectColor({1, 0.5f, 0, 1});
        second = label->object()->AddComponent<GradientOutlineComponent>();
        second->SetEffectColor({0, 1, 0, 0.5f});
        controller = label->object()->AddComponent<MultiOutlineInUIController>();
        controller->SetOuntlineComponent();
    }
    Image* label = nullptr;
    Outline* first = nullptr;
    Outline* second = nullptr;
    MultiOutlineInUIController* controller = nullptr;
};

TEST_F(EffectMultiOutlineTest, ListIsBuiltInComponentOrderWithPresentColours) {
    ASSERT_EQ(controller->outlineList.size(), 2u);
    EXPECT_EQ(controller->outlineList[0].outline.Get(), first);
    EXPECT_EQ(controller->outlineList[0].defaultColor, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(controller->outlineList[1].outline.Get(), second);
    EXPECT_EQ(controller->outlineList[1].defaultColor, (Color{0, 1, 0, 0.5f}));
}

TEST_F(EffectMultiOutlineTest, FactorFadesEveryOutlineAndBringsBackTheDefaultColours) {
    struct Step {
        float factor;
        Color firstWant, secondWant;
    };
    const Step steps[] = {
        {1, {1, 0.5f, 0, 1}, {0, 1, 0, 0.5f}},
        {0.5f, {1, 0.5f, 0, 0.5f}, {0, 1, 0, 0.25f}},
        {0, {1, 0.5f, 0, 0}, {0, 1, 0, 0}},
    };
    for (const Step& s : steps) {
        controller->AlphaColorAmount = s.factor;
        Frame();
        EXPECT_EQ(first->effectColor(), s.firstWant) << s.factor;
        EXPECT_EQ(second->effectColor(), s.secondWant) << s.factor;
        EXPECT_EQ(controller->prevalphaColorAmount, s.factor);
    }

    controller->AlphaColorAmount = 0.5f;
    Frame();
    controller->SetColorRGB(1, 0, 0);
    EXPECT_EQ(first->effectColor(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(second->effectColor(), (Color{1, 0, 0, 0.25f}));
    // An unchanged factor leaves the outlines alone...
    Frame(3);
    EXPECT_EQ(first->effectColor(), (Color{1, 0, 0, 0.5f}));
    // ...a changed one writes the defaults back.
    controller->AlphaColorAmount = 1;
    Frame();
    EXPECT_EQ(first->effectColor(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(second->effectColor(), (Color{0, 1, 0, 0.5f}));
    // The new colour reaches the mesh: the plain outline's five-fold stream
    // (its first copy first) is what the gradient outline puts last.
    const auto& mesh = label->GetMesh();
    ASSERT_EQ(mesh.size(), 6u * 25);
    EXPECT_EQ(mesh[6 * 20].color, (Color{1, 0.5f, 0, 1}.ToColor32()));
}

TEST_F(EffectMultiOutlineTest, RemovedOutlineIsSkippedAndAClipDrivesTheFactor) {
    second->Destroy();
    UiEffects::RegisterTypes();
    auto clip = AnimationClip::Create("fade");
    clip->AddCurve("", "MultiOutlineInUIController.AlphaColorAmount", AnimationCurve::Linear(0, 1, 1, 0));
    clip->SampleAnimation(label->object(), 0.25f);
    EXPECT_FLOAT_EQ(controller->AlphaColorAmount, 0.75f);
    Frame();
    EXPECT_FLOAT_EQ(first->effectColor().a, 0.75f);
    controller->SetColorRGB(0, 0, 1);
    EXPECT_EQ(first->effectColor(), (Color{0, 0, 1, 0.75f}));
}

}  // namespace
