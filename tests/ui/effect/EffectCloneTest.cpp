// The effect components in cloned trees and in templates in data form.

#include "engine/core/ComponentTypes.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/FieldValue.h"
#include "engine/render/Renderers.h"
#include "engine/template/TemplateRegistry.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/effect/CircleOutline.h"
#include "ui/effect/EffectTypes.h"
#include "ui/effect/FadeImage.h"
#include "ui/effect/GradientOutlineComponent.h"
#include "ui/effect/MultiOutlineInUIController.h"
#include "ui/effect/RendererSortingOrderComponent.h"
#include "ui/effect/SpriteShaderControllers.h"

namespace {

// Checks that effect components survive the two ways a tree is produced: cloning a live one and
// building one from a template in data form. Each test compares plain values first, then
// references, which must lead to parts of the new tree. It then runs a frame, in which the outline
// controller writes default colour times factor into its outlines, to show that the references
// really work. The effect types have to be registered before either test, since templates name
// components by text.
class EffectCloneTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UiEffects::RegisterTypes();
    }
};

TEST_F(EffectCloneTest, ACloneKeepsColoursDistancesAndPointsAtItsOwnParts) {
    SceneObject* root = SceneObject::CreateRect("Row");
    SceneObject* label = SceneObject::CreateRect("label", root);
    auto* circle = label->AddComponent<CircleOutline>();
    circle->SetEffectColor({0.1f, 0.2f, 0.3f, 0.4f});
    circle->SetEffectDistance({3, 2});
    circle->SetUseGraphicAlpha(false);
    circle->SetThickness(2);
    auto* gradient = label->AddComponent<GradientOutlineComponent>();
    gradient->SetEffectColor({0, 1, 0, 0.5f});
    gradient->SetEffectDistance({2, -2});
    gradient->direction = GradientOutlineComponent::DIRECTION::Horizontal;
    gradient->colorLeft = {0.5f, 0, 0, 1};
    auto* multi = label->AddComponent<MultiOutlineInUIController>();
    // Collects the outlines found on the object and stores their present colours as defaults, so
    // it must follow the gradient's SetEffectColor. The circle outline is not collected, which is
    // why the list has one entry.
    multi->SetOuntlineComponent();
    multi->AlphaColorAmount = 0.5f;
    SceneObject* cover = SceneObject::CreateRect("cover", root);
    auto* fade = cover->AddComponent<FadeImage>();
    fade->SetColor({0, 0, 0, 0.9f});
    fade->SetMaterial(Material::Create(FadeImage::kCutoutEffect));
    fade->cutoutRange = 0.4f;
    auto* kaleido = cover->AddComponent<SpriteKaleidoscopeAnimatedController>();
    kaleido->SpriteFade = 0.3f;

    // The copy goes under the canvas while the original stays where it is, and both live on side
    // by side for the checks below.
    SceneObject* copy = ObjectCloner::Clone(root, canvasObject);
    SceneObject* cLabel = copy->Find("label");
    SceneObject* cCover = copy->Find("cover");
    ASSERT_TRUE(cLabel && cCover);

    auto* cc = cLabel->GetComponent<CircleOutline>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->effectColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(cc->effectDistance(), (Vector2{3, 2}));
    EXPECT_FALSE(cc->useGraphicAlpha());
    EXPECT_EQ(cc->thickness(), 2);

    auto* cg = cLabel->GetComponent<GradientOutlineComponent>();
    ASSERT_NE(cg, nullptr);
    // Must be read before the first Frame, which lets the controller fade this alpha.
    EXPECT_EQ(cg->effectColor(), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(cg->effectDistance(), (Vector2{2, -2}));
    EXPECT_EQ(cg->direction, GradientOutlineComponent::DIRECTION::Horizontal);
    EXPECT_EQ(cg->colorLeft, (Color{0.5f, 0, 0, 1}));

    auto* cm = cLabel->GetComponent<MultiOutlineInUIController>();
    ASSERT_NE(cm, nullptr);
    ASSERT_EQ(cm->outlineList.size(), 1u);
    EXPECT_EQ(cm->outlineList[0].outline.Get(), cg);  // the copy's outline, not the original's
    // The default is copied as stored, so the clone can fade from 0.5 without collecting its
    // outlines again.
    EXPECT_EQ(cm->outlineList[0].defaultColor, (Color{0, 1, 0, 0.5f}));
    EXPECT_FLOAT_EQ(cm->AlphaColorAmount, 0.5f);
    Frame();
    // Default alpha 0.5 times the factor 0.5.
    EXPECT_FLOAT_EQ(cg->effectColor().a, 0.25f);
    // Each controller drives its own tree's outlines.
    cm->AlphaColorAmount = 0.2f;
    Frame();
    // 0.5 x 0.2 = 0.1, taken from the default. Fading the present 0.25 further would give 0.05.
    EXPECT_FLOAT_EQ(cg->effectColor().a, 0.1f);
    // The original's controller still has the factor 0.5, so its outline stays at 0.25 while the
    // copy's changes.
    EXPECT_FLOAT_EQ(gradient->effectColor().a, 0.25f);

    auto* cf = cCover->GetComponent<FadeImage>();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->color(), (Color{0, 0, 0, 0.9f}));
    // A material is an asset and not a part of the tree, so both images point at the same one.
    EXPECT_EQ(cf->material().Get(), fade->material().Get());
    EXPECT_FLOAT_EQ(cf->Range(), 0.4f);
    EXPECT_FLOAT_EQ(cCover->GetComponent<SpriteKaleidoscopeAnimatedController>()->SpriteFade, 0.3f);
}

TEST_F(EffectCloneTest, DataFormTemplateWiresTheEffectsAndTheirReferences) {
    // An empty "ref" means the template's root and "label" the child of that name; "component"
    // picks the component there. The outlineList entry gives no default colour, and TargetImage is
    // null, so the build must cope with both.
    const char* json = R"({
        "name": "Effects", "rect": true,
        "components": [
            {"type": "SpriteRenderer"},
            {"type": "RendererSortingOrderComponent",
             "fields": {"sortingOrder": 4, "layerName": "Front", "_renderer": {"ref": "", "component": "SpriteRenderer"}}}
        ],
        "children": [
            {"name": "label", "rect": true, "components": [
                {"type": "CircleOutline", "fields": {"thickness": 3, "stepsPerRing": 6}},
                {"type": "GradientOutlineComponent", "fields": {"direction": 1}},
                {"type": "MultiOutlineInUIController", "fields": {
                    "AlphaColorAmount": 0.5,
                    "outlineList": [{"outline": {"ref": "label", "component": "GradientOutlineComponent"}}]}}
            ]},
            {"name": "cover", "rect": true, "components": [
                {"type": "FadeImage", "fields": {"cutoutRange": 0.25}},
                {"type": "SpriteCircleFadeAnimatedController", "fields": {
                    "CircleFade_PosX_1": 0.75, "TargetImage": null}}
            ]}
        ]})";
    // The engine's sprite renderer takes no fields; the test names it.
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    TemplateNode node = TemplateNode::FromJson(FieldValue::ParseJson(json));
    SceneObject* built = engine.templates().Build(node, canvasObject);
    ASSERT_NE(built, nullptr);

    auto* r = built->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingOrder(), 4);
    // Order and layer reach the sprite renderer through the "_renderer" reference, as the renderer
    // itself was given no fields.
    EXPECT_EQ(r->sortingLayerName(), "Front");

    SceneObject* label = built->Find("label");
    auto* circle = label->GetComponent<CircleOutline>();
    EXPECT_EQ(circle->thickness(), 3);
    EXPECT_EQ(circle->stepsPerRing(), 6);
    auto* gradient = label->GetComponent<GradientOutlineComponent>();
    // The data form stores the enum as a number, and 1 stands for Horizontal.
    EXPECT_EQ(gradient->direction, GradientOutlineComponent::DIRECTION::Horizontal);
    auto* multi = label->GetComponent<MultiOutlineInUIController>();
    ASSERT_EQ(multi->outlineList.size(), 1u);
    // The text reference has become a pointer to the component built in this very tree.
    EXPECT_EQ(multi->outlineList[0].outline.Get(), gradient);
    // The default colour is the outline's own, not a blank one.
    EXPECT_EQ(multi->outlineList[0].defaultColor, gradient->effectColor());
    Frame();
    // Had the default stayed blank, the outline would lose its colour in the first frame. Only
    // alpha is scaled, so red keeps its default value.
    EXPECT_FLOAT_EQ(gradient->effectColor().a, multi->outlineList[0].defaultColor.a * 0.5f);
    EXPECT_FLOAT_EQ(gradient->effectColor().r, multi->outlineList[0].defaultColor.r);

    SceneObject* cover = built->Find("cover");
    // Range() gives back the cutoutRange read from the data.
    EXPECT_FLOAT_EQ(cover->GetComponent<FadeImage>()->Range(), 0.25f);
    EXPECT_FLOAT_EQ(cover->GetComponent<SpriteCircleFadeAnimatedController>()->CircleFade_PosX_1, 0.75f);
}

}  // namespace
