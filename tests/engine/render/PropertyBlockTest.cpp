// Property blocks override material properties for one renderer at draw
// time; the materials array keeps element 0 as the renderer's material.
#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialEffect.h"
#include "engine/render/SceneRenderer.h"

namespace {

// Checks that overrides held in a property block change what a renderer draws and never leak into
// the shared material. Each drawing test builds a small scene, renders it to a fresh 40x20 buffer
// and reads single pixels at the centres of the shapes. The fixture's helpers fix the scale, so
// positions in units map to known pixels. The camera must be made before the first render; the
// last two tests draw nothing and make none, checking instead how materials, own copies and
// property ids are looked up.
class PropertyBlockTest : public ::testing::Test {
protected:
    Engine engine;
    // 10 pixels at 10 pixels a unit make a 1x1 unit square, and the middle pivot centres it on its
    // object. White texels let the tint alone decide the colour on screen.
    AssetRef<Sprite> square =
        Sprite::Create(SolidTexture(10, 10, {255, 255, 255, 255}), {0, 0, 10, 10}, {0.5f, 0.5f}, 10.0f);

    // 10 pixels a unit on a 40x20 screen; the origin at pixel (20, 10).
    void MakeCamera() {
        SceneObject* o = SceneObject::Create("cam");
        o->transform()->SetLocalPosition({0, 0, -10});
        Camera* cam = o->AddComponent<Camera>();
        // Half the view's height: 2 units over 20 rows give the 10 pixels a unit, and 40 columns
        // show x from -2 to 2.
        cam->SetOrthographicSize(1);
        cam->SetBackgroundColor(Color::black());
    }
    // The centre lands on column 20 + 10 * x: x = -1 is read at pixel (10, 10) and x = 1 at (30,
    // 10). The squares are 10 pixels wide, so the two do not overlap.
    SpriteRenderer* MakeSprite(float x, AssetRef<Material> material) {
        SceneObject* o = SceneObject::Create("sprite");
        o->transform()->SetLocalPosition({x, 0, 0});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(square);
        sr->SetSharedMaterial(std::move(material));
        return sr;
    }
    // A new buffer for each call keeps pixels of an earlier frame out of the next check.
    PixelBuffer Render() {
        PixelBuffer screen(40, 20);
        SceneRenderer::Render(engine, &screen);
        return screen;
    }
};

TEST_F(PropertyBlockTest, ABlockTintsOneRendererWithoutTouchingTheSharedMaterialAndNeverCompounds) {
    MakeCamera();
    auto shared = Material::Create();
    shared->setColor({0.5f, 0.5f, 0.5f, 1});
    SpriteRenderer* tinted = MakeSprite(-1, shared);
    MakeSprite(1, shared);  // shares the material, no block
    // Converted by the same ToColor32 as the later check of the material, so the test does not
    // depend on how 0.5 rounds to a byte.
    const Color32 grey = Color(0.5f, 0.5f, 0.5f, 1).ToColor32();

    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    for (int time = 0; time < 3; ++time) {  // set again and again: the same red, not darker
        tinted->SetPropertyBlock(block);
        PixelBuffer screen = Render();
        EXPECT_EQ(screen.at(10, 10), (Color32{255, 0, 0, 255})) << "pass " << time;
        EXPECT_EQ(screen.at(30, 10), grey) << "pass " << time;
    }
    EXPECT_EQ(shared->color().ToColor32(), grey);
    // The same pointer as before: the tint was not achieved by giving the renderer a material
    // copy.
    EXPECT_EQ(tinted->sharedMaterial().Get(), shared.Get());

    // The renderer keeps a copy: changing the caller's block changes nothing.
    block.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(Render().at(10, 10), (Color32{255, 0, 0, 255}));
    MaterialPropertyBlock read;
    tinted->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color").ToColor32(), (Color32{255, 0, 0, 255}));

    // A later change of the material shows through everything the block does
    // not override; an empty block clears.
    shared->setColor({0, 0, 1, 1});
    MaterialPropertyBlock alpha;
    alpha.SetFloat("_Unused", 2);
    // Setting a block replaces the earlier one whole. This one has no "_Color", so the red is gone
    // and the material's blue shows, though the renderer still has a block.
    tinted->SetPropertyBlock(alpha);
    EXPECT_EQ(Render().at(10, 10), (Color32{0, 0, 255, 255}));
    tinted->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(tinted->HasPropertyBlock());
    EXPECT_EQ(Render().at(10, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Render().at(30, 10), (Color32{0, 0, 255, 255}));
}

TEST_F(PropertyBlockTest, BlockTexturesAndEffectParametersReachTheDraw) {
    MakeCamera();
    auto grey = Material::Create(MaterialEffects::kGrayScale);
    grey->SetFloat("_GrayScale_Fade_1", 0);  // full colour
    SpriteRenderer* sr = MakeSprite(-1, grey);
    sr->SetColor({1, 0, 0, 1});
    EXPECT_EQ(Render().at(10, 10), (Color32{255, 0, 0, 255}));

    MaterialPropertyBlock block;
    block.SetFloat(ShaderProperty::PropertyToID("_GrayScale_Fade_1"), 1);
    sr->SetPropertyBlock(block);
    Color32 shown = Render().at(10, 10);
    // Pure red has unequal channels, so equal ones prove the fade of 1 was used. The exact grey
    // level is left open.
    EXPECT_EQ(shown.r, shown.g);  // grey now
    EXPECT_EQ(shown.g, shown.b);
    EXPECT_LT(shown.r, 255);
    EXPECT_FLOAT_EQ(grey->GetFloat("_GrayScale_Fade_1"), 0);

    // "_MainTex" in the block replaces the sprite's texture for this draw.
    block.Clear();
    block.SetTexture("_MainTex", SolidTexture(4, 4, {0, 255, 0, 255}));
    sr->SetPropertyBlock(block);
    // The red set above would multiply the green texel to black: (255, 0, 0) x (0, 255, 0).
    sr->SetColor(Color::white());
    EXPECT_EQ(Render().at(10, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(sr->sprite()->texture()->GetPixel(0, 0).ToColor32(), (Color32{255, 255, 255, 255}));
}

TEST_F(PropertyBlockTest, TheParticleRendererDrawsWithItsBlock) {
    MakeCamera();
    SceneObject* o = SceneObject::Create("sparks");
    // Kept inactive during setup, so that playOnAwake is already off when the object is activated
    // and the one particle comes from Emit.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // Without speed the particle does not drift away from the centre pixel (20, 10) that is read
    // below.
    ps->main.startSpeed = 0;
    ps->main.startSize = 1;
    ps->main.startLifetime = 5;
    auto* r = o->AddComponent<ParticleSystemRenderer>();
    auto material = Material::Create();
    r->SetSharedMaterial(material);
    o->SetActive(true);
    ps->Emit(1);
    EXPECT_EQ(Render().at(20, 10), (Color32{255, 255, 255, 255}));
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 0, 1, 1});
    r->SetPropertyBlock(block);
    EXPECT_EQ(Render().at(20, 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(material->color().ToColor32(), (Color32{255, 255, 255, 255}));
    // The block still holds the blue "_Color", so both overrides apply together. The renderer has
    // its own copy and sees the texture only after the next SetPropertyBlock.
    block.SetTexture("_MainTex", SolidTexture(4, 4, {0, 255, 0, 255}));
    r->SetPropertyBlock(block);
    EXPECT_EQ(Render().at(20, 10), (Color32{0, 0, 0, 255}));  // green texel x blue tint
    block.SetColor("_Color", Color::white());
    r->SetPropertyBlock(block);
    EXPECT_EQ(Render().at(20, 10), (Color32{0, 255, 0, 255}));
    // The texture stayed in the block; the material still has none.
    EXPECT_FALSE(material->mainTexture().IsAlive());
}

TEST_F(PropertyBlockTest, MaterialsArrayKeepsElementZeroAsTheMaterial) {
    SpriteRenderer* sr = MakeSprite(0, {});
    auto a = Material::Create();
    auto b = Material::Create();
    sr->SetSharedMaterial(a);
    ASSERT_EQ(sr->sharedMaterials().size(), 1u);
    EXPECT_EQ(sr->sharedMaterials()[0].Get(), a.Get());

    sr->SetSharedMaterials({a, b});
    EXPECT_EQ(sr->materialCount(), 2u);
    EXPECT_EQ(sr->sharedMaterial().Get(), a.Get());
    EXPECT_EQ(sr->materialAt(1).Get(), b.Get());
    // An index past the end gives an empty reference.
    EXPECT_FALSE(sr->materialAt(2).IsAlive());

    // Own copies: made once, then the same; editing them leaves the shared ones.
    std::vector<AssetRef<Material>> own = sr->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0].Get(), a.Get());
    EXPECT_NE(own[1].Get(), b.Get());
    EXPECT_EQ(sr->materials()[1].Get(), own[1].Get());
    // The single-material getter shares element 0 of the own copies and makes no second one.
    EXPECT_EQ(sr->material().Get(), own[0].Get());
    own[1]->setColor({1, 0, 0, 1});
    EXPECT_EQ(b->color().ToColor32(), (Color32{255, 255, 255, 255}));

    // A new shared material after an own copy: the next own copy is of the
    // new one, and editing it leaves the new shared material alone.
    auto c = Material::Create();
    c->setColor({0, 1, 0, 1});
    // Must also retire the own copy made above; otherwise material() would return that one, still
    // white, instead of a copy of the green c.
    sr->SetSharedMaterial(c);
    AssetRef<Material> copy = sr->material();
    EXPECT_NE(copy.Get(), c.Get());
    EXPECT_EQ(copy->color().ToColor32(), (Color32{0, 255, 0, 255}));
    copy->setColor({0, 0, 0, 1});
    EXPECT_EQ(c->color().ToColor32(), (Color32{0, 255, 0, 255}));

    // A clone keeps every element of the array.
    sr->SetSharedMaterials({a, b});
    SceneObject* copied = ObjectCloner::Clone(sr->object());
    auto* twin = copied->GetComponent<SpriteRenderer>();
    ASSERT_EQ(twin->materialCount(), 2u);
    EXPECT_EQ(twin->materialAt(1).Get(), b.Get());

    // An empty list still leaves one slot, holding no material, so element 0 can be asked for.
    sr->SetSharedMaterials({});
    EXPECT_EQ(sr->materialCount(), 1u);
    EXPECT_FALSE(sr->sharedMaterial().IsAlive());
}

TEST_F(PropertyBlockTest, PropertyIdsAreStableAndReachMaterialsByIdOrName) {
    const int32_t id = ShaderProperty::PropertyToID("_ColorStrR");
    EXPECT_EQ(ShaderProperty::PropertyToID("_ColorStrR"), id);
    EXPECT_NE(ShaderProperty::PropertyToID("_ColorStrG"), id);
    EXPECT_EQ(ShaderProperty::NameOf(id), "_ColorStrR");
    // Ids that were never handed out, below and above the range, give an empty name.
    EXPECT_EQ(ShaderProperty::NameOf(-1), "");
    EXPECT_EQ(ShaderProperty::NameOf(1 << 30), "");

    auto m = Material::Create(MaterialEffects::kTint);
    EXPECT_TRUE(m->HasProperty(id));  // declared by the effect
    // Asking for the id of an undeclared name does not make it a property of the material.
    EXPECT_FALSE(m->HasProperty(ShaderProperty::PropertyToID("_Nowhere")));
    m->SetFloat(id, 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_ColorStrR"), 0.25f);
    m->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(m->GetColor(ShaderProperty::PropertyToID("_Color")).ToColor32(), (Color32{255, 0, 0, 255}));

    MaterialPropertyBlock block;  // absent values read as clear / 0 / none
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(block.GetColor(id).ToColor32(), (Color32{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(block.GetFloat(id), 0);
    EXPECT_FALSE(block.GetTexture(id).IsAlive());
}

}  // namespace
