// Values pushed into image materials, the cut-out fade graphic, and the
// renderer sorting component.

#include "engine/anim/AnimationClip.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sampler.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/effect/EffectTypes.h"
#include "ui/effect/FadeImage.h"
#include "ui/effect/RendererSortingOrderComponent.h"
#include "ui/effect/SpriteShaderControllers.h"

namespace {

// Every image made here gets a material of its own, because the controllers write into the
// material of their TargetImage and find none on an image that draws with the default effect.
class EffectShaderTest : public UiFixture {
protected:
    Image* ImageWithMaterial(const std::string& name) {
        Image* img = ImageAt(name, nullptr, {0, 0}, {10, 10});
        img->SetMaterial(Material::Create("Default"));
        return img;
    }
};

TEST_F(EffectShaderTest, KaleidoscopeValuesArePushedInTheFirstFrameThenOnlyWhenChanged) {
    Image* img = ImageWithMaterial("img");
    auto* k = img->object()->AddComponent<SpriteKaleidoscopeAnimatedController>();
    k->TargetImage = img;
    Material* m = img->material().Get();
    // The material is looked up through TargetImage on request, so it is known before any frame
    // has run. The values themselves wait for the frame update, which is why the property is still
    // missing on the next line.
    EXPECT_EQ(k->targetMaterial(), m);
    EXPECT_FALSE(m->HasProperty("SpriteFade"));
    Frame();
    // These are the component's own defaults. They count as changed in the first frame because
    // each "now" twin starts at a different value: now_SpriteFade starts at -1, SpriteFade is 1,
    // so 1 is pushed and remembered.
    EXPECT_FLOAT_EQ(m->GetFloat("KaleidoscopeUV_Number_1"), 2);
    EXPECT_FLOAT_EQ(m->GetFloat("AnimatedOffsetUV_Speed_1"), 0.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("SpriteFade"), 1);
    EXPECT_FLOAT_EQ(k->now_SpriteFade, 1);

    // Someone else writes the material: unchanged values are not pushed again.
    m->SetFloat("KaleidoscopeUV_Number_1", 9);
    // The controller compares its field with its own twin and never reads the material back.
    // SpriteFade 1 against now_SpriteFade 1 is no change, so the foreign 9 survives both frames.
    m->SetFloat("SpriteFade", 9);
    Frame(2);
    EXPECT_FLOAT_EQ(m->GetFloat("KaleidoscopeUV_Number_1"), 9);
    EXPECT_FLOAT_EQ(m->GetFloat("SpriteFade"), 9);
    // A changed value is pushed, alone.
    k->SpriteFade = 0.25f;
    // Each value is compared on its own: 0.25 differs from the remembered 1 and is written, while
    // the kaleidoscope number is still 2 against 2 and leaves the 9 in place.
    Frame();
    EXPECT_FLOAT_EQ(m->GetFloat("SpriteFade"), 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("KaleidoscopeUV_Number_1"), 9);
    EXPECT_FLOAT_EQ(k->now_SpriteFade, 0.25f);
}

TEST_F(EffectShaderTest, CircleFadeFollowsAClipAndAValueEqualToItsStartIsNeverPushed) {
    // The clip below addresses the field by text, as type name and member, so the types are
    // registered before it is sampled.
    UiEffects::RegisterTypes();
    Image* img = ImageWithMaterial("img");
    auto* c = img->object()->AddComponent<SpriteCircleFadeAnimatedController>();
    c->TargetImage = img;
    Material* m = img->material().Get();
    Frame();
    EXPECT_FLOAT_EQ(m->GetFloat("_CircleFade_PosX_1"), 2);
    auto clip = AnimationClip::Create("open");
    clip->AddCurve("", "SpriteCircleFadeAnimatedController.CircleFade_PosX_1", AnimationCurve::Linear(0, 0, 1, 1));
    // The curve gives 0.5 at time 0.5, and sampling only sets the component's field. The next
    // frame carries it into the material, since 0.5 differs from the 2 pushed before.
    clip->SampleAnimation(img->object(), 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(m->GetFloat("_CircleFade_PosX_1"), 0.5f);

    // The "now" twin starts at -2: a template value of -2 is taken as pushed.
    Image* other = ImageWithMaterial("other");
    auto* d = other->object()->AddComponent<SpriteCircleFadeAnimatedController>();
    d->TargetImage = other;
    // This has to be set before the first frame. Once the default 2 had been pushed the twin would
    // hold 2, and -2 would then count as a change.
    d->CircleFade_PosX_1 = -2;
    Frame();
    EXPECT_FALSE(other->material()->HasProperty("_CircleFade_PosX_1"));
}

TEST_F(EffectShaderTest, NoImageOrNoMaterialWritesNothing) {
    Image* plain = ImageAt("plain", nullptr, {0, 0}, {10, 10});
    auto* k = plain->object()->AddComponent<SpriteKaleidoscopeAnimatedController>();
    auto* c = plain->object()->AddComponent<SpriteCircleFadeAnimatedController>();
    EXPECT_EQ(k->targetMaterial(), nullptr);
    Frame();
    k->TargetImage = plain;  // an image drawing with the default effect
    c->TargetImage = plain;
    Frame();
    EXPECT_EQ(k->targetMaterial(), nullptr);
    // With no material to write to, the twins keep their start values of -1 and -2, so nothing is
    // remembered as pushed that never reached a material.
    EXPECT_FLOAT_EQ(k->now_SpriteFade, -1);
    EXPECT_FLOAT_EQ(c->now_CircleFade_PosX_1, -2);
    // The image goes away: the controller keeps running quietly.
    Image* gone = ImageWithMaterial("gone");
    k->TargetImage = gone;
    // TargetImage still refers to the destroyed image here. The reference must read as empty in
    // the following frames, so that the lookup answers null instead of reaching a dead object.
    gone->object()->Destroy();
    Frame(2);
    EXPECT_EQ(k->targetMaterial(), nullptr);
}

class EffectFadeImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The graphic spans the whole 800 x 600 screen, which the drawing test relies on when it
        // picks its pixels. The fresh material per test keeps an effect name or property set in
        // one test out of the next.
        fade = Box("fade", nullptr, {0, 0}, {800, 600})->AddComponent<FadeImage>();
        fade->SetMaterial(Material::Create("Default"));
    }
    FadeImage* fade = nullptr;
};

// SetRange stores the range as given and writes 1 - range to "_Range" without clamping: 0.3 gives
// 0.7 and -0.5 gives 1.5. The graphic is enabled only for a range above 0, so 0 and negative
// ranges switch it off.
TEST_F(EffectFadeImageTest, RangeOpensTheCutAndTheGraphicIsOnExactlyWhileAboveZero) {
    struct Case {
        float range;
        float want;
        bool enabled;
    };
    const Case cases[] = {
        {0.3f, 0.7f, true},   {0, 1, false},      {1, 0, true},
        {-0.5f, 1.5f, false}, {0.5f, 0.5f, true},  // back on after being off
    };
    for (const Case& c : cases) {
        // One graphic goes through all cases in order, so the last case also shows that a range
        // above 0 switches it on again. The material is written even in the cases that disable the
        // graphic.
        fade->SetRange(c.range);
        EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Range"), c.want) << c.range;
        EXPECT_EQ(fade->enabled(), c.enabled) << c.range;
        EXPECT_FLOAT_EQ(fade->Range(), c.range);
        EXPECT_FLOAT_EQ(fade->cutoutRange, c.range);
    }
    // Through the fade interface and a clip, as the screens drive it.
    UiEffects::RegisterTypes();
    IFade& asFade = *fade;
    // Switches the graphic off first, so that the clip has to bring a disabled component back.
    asFade.SetRange(0);
    EXPECT_FALSE(fade->isActiveAndEnabled());
    auto clip = AnimationClip::Create("fade");
    clip->AddCurve("", "FadeImage.Range", AnimationCurve::Linear(0, 0, 1, 1));
    // The curve gives 0.25, hence "_Range" 0.75. No frame runs before the checks, so sampling
    // "FadeImage.Range" must have the full effect of SetRange and not just store a number.
    clip->SampleAnimation(fade->object(), 0.25f);
    EXPECT_TRUE(fade->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(fade->material()->GetFloat("_Range"), 0.75f);
}

TEST_F(EffectFadeImageTest, StartSetsTheMaskAndTheColour) {
    auto mask = Texture2D::Create(4, 4);
    fade->maskTexture = mask;
    fade->SetColor({0, 0, 0, 0.8f});
    // Assigning maskTexture alone does not touch the material; the mask arrives there with the
    // first frame. A mask changed later goes through UpdateMaskTexture, as the cutout test does.
    EXPECT_FALSE(fade->material()->GetTexture("_MaskTex").IsAlive());
    Frame();
    EXPECT_EQ(fade->material()->GetTexture("_MaskTex").Get(), mask.Get());
    EXPECT_EQ(fade->material()->GetColor("_Color"), (Color{0, 0, 0, 0.8f}));

    // Without a material every step is skipped, but the range still decides
    // whether anything is drawn.
    FadeImage* bare = Box("bare", nullptr, {0, 0}, {10, 10})->AddComponent<FadeImage>();
    Frame();
    bare->SetRange(0);
    EXPECT_FALSE(bare->enabled());
    bare->SetRange(0.2f);
    EXPECT_TRUE(bare->enabled());
    EXPECT_EQ(bare->material().Get(), nullptr);
}

// A pixel is drawn when the mask's red value reaches "_Range" scaled to 255. At range 0.5 the
// threshold is 128, so 200 is drawn and 50 is not; at 0.1 it is 230 and neither is.
TEST_F(EffectFadeImageTest, CutoutEffectCoversFromTheMasksBrightestPartsAsTheRangeRises) {
    UiEffects::RegisterTypes();
    ASSERT_TRUE(MaterialEffects::Has(FadeImage::kCutoutEffect));
    // A 2 x 1 mask: dark on the left (50), bright on the right (200).
    auto mask = Texture2D::Create(2, 1);
    // Point filtering gives each half of the rect one unblended mask value, so the expected
    // results depend on 50 and 200 alone.
    mask->setFilterMode(FilterMode::Point);
    mask->SetPixel(0, 0, Color{50 / 255.0f, 0, 0, 1});
    mask->SetPixel(1, 0, Color{200 / 255.0f, 0, 0, 1});
    fade->material()->setEffectName(FadeImage::kCutoutEffect);
    fade->maskTexture = mask;
    fade->SetColor({0, 0, 0, 1});
    Frame();
    // Fixed-point texture coordinates, where kUvOne stands for 1. A quarter and three quarters are
    // the centres of the two texels.
    const int64_t left = kUvOne / 4, right = kUvOne * 3 / 4, mid = kUvOne / 2;
    struct Case {
        float range;
        bool leftDrawn, rightDrawn;
    };
    const Case cases[] = {
        {1, true, true},       // "_Range" 0: full cover
        {0.5f, false, true},   // "_Range" 0.5 (128): the bright part only
        {0.1f, false, false},  // "_Range" 0.9 (230): not yet
    };
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (const Case& c : cases) {
        fade->SetRange(c.range);
        const Material& m = *fade->material().Get();
        // The shader is prepared again for each case, so that it is built from the "_Range" just
        // written by SetRange.
        auto shader = MaterialEffects::Find(m.effectName()).Prepare(m);
        ASSERT_NE(shader, nullptr);
        // The cut is hard: alpha is either 255 or 0, with no soft edge between them.
        EXPECT_EQ(shader->Shade(white, black, left, mid).a, c.leftDrawn ? 255 : 0) << c.range;
        EXPECT_EQ(shader->Shade(white, black, right, mid).a, c.rightDrawn ? 255 : 0) << c.range;
        EXPECT_EQ(shader->Shade(white, black, right, mid).r, 0) << c.range;  // in the graphic's colour
    }
    // No mask: the whole rect is covered while the range is above 0.
    fade->UpdateMaskTexture({});
    const Material& m = *fade->material().Get();
    EXPECT_EQ(MaterialEffects::Find(m.effectName()).Prepare(m)->Shade(white, black, left, mid).a, 255);
}

// Takes the same mask through the scene renderer. The graphic keeps its default colour here, and a
// covered pixel reads red 255 on a black screen.
TEST_F(EffectFadeImageTest, DrawnOverTheScreenTheCutOpensWithTheRange) {
    UiEffects::RegisterTypes();
    auto mask = Texture2D::Create(2, 1);
    mask->setFilterMode(FilterMode::Point);
    mask->SetPixel(0, 0, Color{50 / 255.0f, 0, 0, 1});
    mask->SetPixel(1, 0, Color{200 / 255.0f, 0, 0, 1});
    fade->material()->setEffectName(FadeImage::kCutoutEffect);
    fade->maskTexture = mask;
    struct Case {
        float range;
        bool leftCovered, rightCovered;
    };
    // Starts with the graphic switched off. The mask must still be in effect once the range rises
    // to 0.5, or the left half would be covered too.
    const Case cases[] = {{0, false, false}, {0.5f, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        fade->SetRange(c.range);
        Frame();
        // A new black buffer for each case, so that cover drawn by an earlier one cannot be
        // mistaken for this one's.
        PixelBuffer screen(800, 600, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        // x 200 and 600 are a quarter and three quarters of the 800 wide graphic, the middle of
        // the dark and of the bright mask texel.
        EXPECT_EQ(screen.at(200, 300).r, c.leftCovered ? 255 : 0) << c.range;
        EXPECT_EQ(screen.at(600, 300).r, c.rightCovered ? 255 : 0) << c.range;
    }
}

class EffectSortingOrderTest : public UiFixture {};

TEST_F(EffectSortingOrderTest, PutsItsOwnOrTheNamedRendererIntoLayerAndOrder) {
    // Fields set while inactive, as a template does; applied on creation.
    SceneObject* own = SceneObject::Create("own");
    // An inactive object holds back the component's start-up, which leaves time to fill in its
    // fields. The renderer therefore still has order 0 until SetActive(true).
    own->SetActive(false);
    auto* ownRenderer = own->AddComponent<SpriteRenderer>();
    auto* s = own->AddComponent<RendererSortingOrderComponent>();
    s->sortingOrder = 12;
    s->layerName = "Effect";
    EXPECT_EQ(ownRenderer->sortingOrder(), 0);
    own->SetActive(true);
    EXPECT_EQ(ownRenderer->sortingOrder(), 12);
    EXPECT_EQ(ownRenderer->sortingLayerName(), "Effect");

    SceneObject* holder = SceneObject::Create("holder");
    holder->SetActive(false);
    // The target is active all along; it is the activation of the holder that applies the values.
    // The holder has no renderer itself, so only the named one can receive them.
    auto* elsewhere = SceneObject::Create("target")->AddComponent<SpriteRenderer>();
    auto* n = holder->AddComponent<RendererSortingOrderComponent>();
    n->_renderer = elsewhere;
    n->sortingOrder = -3;
    n->layerName = "Back";
    holder->SetActive(true);
    EXPECT_EQ(elsewhere->sortingOrder(), -3);
    EXPECT_EQ(elsewhere->sortingLayerName(), "Back");

    // No renderer: nothing happens, and one added later is not touched.
    SceneObject* none = SceneObject::Create("none");
    // This object is active, so the component does its work inside AddComponent, before the order
    // is set and before a renderer exists. The frame below shows that it does not try again.
    auto* z = none->AddComponent<RendererSortingOrderComponent>();
    z->sortingOrder = 5;
    auto* late = none->AddComponent<SpriteRenderer>();
    Frame();
    EXPECT_EQ(late->sortingOrder(), 0);
    EXPECT_EQ(late->sortingLayerName(), "Default");
}

}  // namespace
