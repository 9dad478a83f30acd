// The hue table, tinting of particle effects (never compounding), the
// explosion colours on own and shared materials, the effect end reports,
// and ForEach.

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/color/ColorDefine.h"
#include "ui/color/EnumerableExtensions.h"
#include "ui/color/ParticleComponents.h"
#include "ui/color/ParticleManager.h"
#include "ui/performer/PerformanceRandom.h"
#include "ui/performer/SimpleEffectPerformer.h"

using namespace Performances;

namespace {

// Checks how particle effects get their colours, speed and end reports by building small object
// trees, running the code and reading the result back from property blocks, materials or drawn
// pixels. The fixture holds the particle manager and the observable scheduler for one test, and
// Step(frames, seconds) moves time on for the tests that wait for an effect's end. Many checks
// come in pairs: the value that had to change, and the shared material or neighbour that had to
// stay as it was. The random sources outlive a test, so the fixture clears them. Colours are
// compared channel by channel with a small tolerance, because tints are float products.
void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5) << what;
}

class ParticleEffectsTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        particles = std::make_unique<ParticleSystemManager>(engine);
        scheduler = std::make_unique<ObservableScheduler>(engine);
    }
    void TearDown() override {
        // The hue test installs a source that refers to its own local variables. Clearing it here
        // keeps a later test from calling into variables that are gone.
        PerformanceRandom::SetSources(nullptr, nullptr);
        // Both were built on the engine, so they go before the base fixture is torn down, in the
        // reverse order of their creation.
        scheduler.reset();
        particles.reset();
        BasicFixture::TearDown();
    }
    // A particle system with its renderer and a shared material.
    ParticleSystem* Effect(const std::string& name, SceneObject* parent, AssetRef<Material> shared = {}) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* ps = o->AddComponent<ParticleSystem>();
        auto* r = o->AddComponent<ParticleSystemRenderer>();
        // With no material given, the renderer keeps what it starts with, and a test can set its
        // materials later.
        if (shared) r->SetSharedMaterial(shared);
        return ps;
    }
    // Finds the renderer on the system's own object, so it suits systems made by Effect, which
    // adds both components to one object.
    static Renderer* RendererOf(ParticleSystem* ps) { return ps->object()->GetComponent<ParticleSystemRenderer>(); }

    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<ObservableScheduler> scheduler;
};

TEST_F(ParticleEffectsTest, HueTablesFollowTheirRule) {
    EXPECT_EQ(ColorDefine::GetColor(HueColors::Green), (Color32{0, 255, 64, 255}));
    EXPECT_EQ(ColorDefine::GetShadowColor(HueColors::Purple), (Color32{128, 32, 128, 128}));
    EXPECT_EQ(ColorDefine::GetColor(HueColors::Yellow), (Color32{255, 224, 64, 255}));
    // Every shadow is the bright colour halved (rounded up) with alpha 128,
    // except Purple's red.
    const HueColors all[] = {HueColors::White, HueColors::Red,    HueColors::Blue,
                             HueColors::Green, HueColors::Yellow, HueColors::Purple};
    // The sum is made in int, so 255 does not wrap: (255 + 1) / 2 = 128, while 64 gives 32 and 0
    // stays 0. Green {0, 255, 64} therefore has the shadow {0, 128, 32}.
    auto half = [](uint8_t v) { return static_cast<uint8_t>((v + 1) / 2); };
    for (HueColors h : all) {
        const Color32 c = ColorDefine::GetColor(h);
        const Color32 s = ColorDefine::GetShadowColor(h);
        EXPECT_EQ(c.a, 255) << static_cast<int>(h);
        EXPECT_EQ(s.a, 128) << static_cast<int>(h);
        EXPECT_EQ(s.g, half(c.g)) << static_cast<int>(h);
        EXPECT_EQ(s.b, half(c.b)) << static_cast<int>(h);
        EXPECT_EQ(s.r, h == HueColors::Purple ? 128 : half(c.r)) << static_cast<int>(h);
    }
    // A value outside the enum has to throw rather than read outside the table.
    EXPECT_THROW(ColorDefine::GetColor(static_cast<HueColors>(9)), std::out_of_range);
}

TEST_F(ParticleEffectsTest, RandomColorDrawsTheFiveHuesInTableOrderNeverWhite) {
    std::vector<int> draws = {0, 1, 2, 3, 4};
    size_t next = 0;
    // The scripted source checks the range it is asked for and hands out 0 to 4 in turn, so each
    // table position is drawn once. It holds draws and next by reference and must not be called
    // more often than draws has entries.
    PerformanceRandom::SetSources(
        [&](int32_t lo, int32_t hi) {
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 5);
            return draws[next++];
        },
        nullptr);
    std::vector<HueColors> got;
    for (size_t i = 0; i < draws.size(); ++i) got.push_back(ColorDefine::RandomColor());
    EXPECT_EQ(got, (std::vector<HueColors>{HueColors::Blue, HueColors::Green, HueColors::Purple, HueColors::Red,
                                           HueColors::Yellow}));

    // From here the numbers must come from the seeded generator, as the script has no sixth entry
    // to give.
    PerformanceRandom::Seed(7);
    std::set<HueColors> seen;
    // With five equally likely hues, missing one in 300 draws is practically impossible, and the
    // fixed seed makes each run repeat the same draws.
    for (int i = 0; i < 300; ++i) seen.insert(ColorDefine::RandomColor());
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.count(HueColors::White), 0u);
}

TEST_F(ParticleEffectsTest, SetColorTwiceTintsByTheDefaultOnceAndPicksTheTintedProperty) {
    SceneObject* root = SceneObject::Create("Effect");
    auto* pm = root->AddComponent<ParticleManager>();
    // One material declares "_TintColor", the other has only "_Color".
    AssetRef<Material> tinted = Material::Create("Default");
    tinted->SetColor("_TintColor", {0.8f, 0.6f, 0.4f, 1});
    // White here makes a wrong choice visible: tinting "_Color" instead of "_TintColor" would give
    // 0.5 grey, not {0.4, 0.3, 0.2}.
    tinted->SetColor("_Color", {1, 1, 1, 1});
    AssetRef<Material> plain = Material::Create("Default");
    plain->SetColor("_Color", {0.2f, 0.4f, 1, 0.5f});
    ParticleSystem* a = Effect("A", root, tinted);
    ParticleSystem* b = Effect("B", a->object(), plain);
    // It shares the material of B, so only its inactive object can be the reason for leaving it
    // out.
    ParticleSystem* hidden = Effect("Hidden", root, plain);
    hidden->object()->SetActive(false);
    SceneObject* bare = SceneObject::Create("NoRenderer", root);
    bare->AddComponent<ParticleSystem>();

    const Color half{0.5f, 0.5f, 0.5f, 1};
    pm->SetColor(half);
    // The second call has to start again from the material's colour. If it built on the first
    // result, red would be 0.8 x 0.5 x 0.5 = 0.2 instead of 0.4.
    pm->SetColor(half);
    ASSERT_EQ(pm->rendererDataList.size(), 2u);  // inactive and renderer-less systems are left out
    // The list follows the tree: A first, then its child B. Each entry remembers which colour
    // property its material offers.
    EXPECT_EQ(pm->rendererDataList[0].colorNameId, pm->tintColorId);
    EXPECT_EQ(pm->rendererDataList[1].colorNameId, pm->colorId);
    // Channel by channel, the material's colour times the tint: 0.8 x 0.5 = 0.4, 0.6 x 0.5 = 0.3,
    // 0.4 x 0.5 = 0.2. Alpha is multiplied too, so B keeps its 0.5 under a tint alpha of 1.
    ExpectColor(PropertyBlocks::EffectiveColor(RendererOf(a), pm->tintColorId), {0.4f, 0.3f, 0.2f, 1}, "tinted");
    ExpectColor(PropertyBlocks::EffectiveColor(RendererOf(b), pm->colorId), {0.1f, 0.2f, 0.5f, 0.5f}, "plain");
    // The materials themselves keep their colours.
    ExpectColor(RendererOf(a)->material()->GetColor("_TintColor"), {0.8f, 0.6f, 0.4f, 1}, "instance a");
    // The tint lives in the renderer's property block, which is why the material can go on serving
    // as the default for the next tint.
    ExpectColor(RendererOf(b)->material()->color(), {0.2f, 0.4f, 1, 0.5f}, "instance b");
    ExpectColor(plain->color(), {0.2f, 0.4f, 1, 0.5f}, "shared");
    EXPECT_TRUE(PropertyBlocks::GetPropertyBlock(RendererOf(hidden)).isEmpty());

    // A system made under the object since is included in the next call.
    ParticleSystem* late = Effect("Late", root, plain);
    pm->SetColor({1, 0, 1, 1});
    ASSERT_EQ(pm->rendererDataList.size(), 3u);
    ExpectColor(PropertyBlocks::EffectiveColor(RendererOf(late), pm->colorId), {0.2f, 0, 1, 0.5f}, "late");
    // Counted from the material's 0.8 and 0.4 again, not from the halved values of the earlier
    // calls: red 0.8 x 1, green 0.6 x 0, blue 0.4 x 1.
    ExpectColor(PropertyBlocks::EffectiveColor(RendererOf(a), pm->tintColorId), {0.8f, 0, 0.4f, 1}, "retint");

    pm->SetSortingOrder(42);
    // The order reaches the renderers the tint reached; the inactive one keeps its 0.
    for (ParticleSystem* ps : {a, b, late}) EXPECT_EQ(RendererOf(ps)->sortingOrder(), 42);
    EXPECT_EQ(RendererOf(hidden)->sortingOrder(), 0);
}

TEST_F(ParticleEffectsTest, PlayAsObservablePushesOnceThePlayDurationHasPassed) {
    SceneObject* o = SceneObject::Create("Effect");
    auto* pm = o->AddComponent<ParticleManager>();
    // Without a particle assigned there is no duration to wait for, so the call fails at once
    // instead of handing back an answer that stays silent.
    EXPECT_THROW(pm->PlayParticleAsObservable(), std::logic_error);

    ParticleSystem* ps = Effect("Burst", o);
    ps->main.duration = 2;
    ps->main.loop = false;
    ps->main.startLifetime = 5;  // lives well past the play's end
    ps->main.playOnAwake = false;
    pm->particle = ps;
    // Playing must switch the object on by itself, so the test starts with it off.
    o->SetActive(false);

    int values = 0;
    int completions = 0;
    auto sub = pm->PlayParticleAsObservable().Subscribe([&](const Unit&) { ++values; }, [&] { ++completions; });
    EXPECT_FALSE(o->activeSelf());  // nothing happens before the tween update
    Step(1, 0.25);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    // Seven updates of 0.25 s make 1.75 s, still short of the 2 s duration. The eighth completes
    // it.
    Step(6, 0.25);
    EXPECT_EQ(values, 0);
    Step(1, 0.25);  // 2 s after the first tween update
    EXPECT_EQ(values, 1);
    // Particles live for 5 s here, so the value can only have come from the play duration and not
    // from the system dying out.
    EXPECT_TRUE(ps->IsAlive());
    // Another 2 s pass, as long as a whole play, to show that a single play does not report again.
    Step(8, 0.25);
    EXPECT_EQ(values, 1);

    // Same subject, never completed: one value per play.
    pm->PlayParticleAsObservable();
    Step(9, 0.25);
    EXPECT_EQ(values, 2);
    EXPECT_EQ(completions, 0);

    // Disabling stops the effect.
    pm->PlayParticle();
    EXPECT_TRUE(ps->isPlaying());
    pm->SetEnabled(false);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleEffectsTest, ExplosionColourOnOwnAndSharedMaterials) {
    AssetRef<Material> shared = Material::Create("Tint");
    SceneObject* root = SceneObject::Create("Root");
    ParticleSystem* mine = Effect("Mine", root, shared);
    ParticleSystem* withTrails = Effect("Trails", root, shared);
    // Trails are on but only one material is set, so colouring must also work when there is no
    // second one for the trails.
    withTrails->trailsEnabled = true;
    ParticleSystem* other = Effect("Other", root, shared);
    SceneObject* noSystem = SceneObject::Create("NoSystem", root);
    noSystem->AddComponent<ParticleSystemRenderer>();
    const Color32 red = ColorDefine::GetColor(HueColors::Red);

    // The given colour goes into the G tint only, while R becomes white and B clear. The two
    // strengths are fixed values that do not depend on the colour.
    auto expectExplosion = [&](const Material* m, const std::string& what) {
        ExpectColor(m->GetColor("_TintColorR"), Color::white(), what + " R");
        ExpectColor(m->GetColor("_TintColorG"), Color::FromColor32(red), what + " G");
        ExpectColor(m->GetColor("_TintColorB"), Color::clear(), what + " B");
        EXPECT_FLOAT_EQ(m->GetFloat("_ColorStrR"), 0.5f) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_ColorStrG"), 2.0f) << what;
    };

    // The list also holds an object with a renderer but no particle system, and a null entry. Both
    // must be passed over without stopping the rest.
    ColorDefine::SetExplotionColor({mine->object(), withTrails->object(), noSystem, nullptr}, red);
    // material() gives the renderer's own copy, and that is where this form writes.
    expectExplosion(RendererOf(mine)->material().Get(), "own");
    expectExplosion(RendererOf(withTrails)->material().Get(), "own with trails");
    // The shared material and the other renderer are untouched.
    ExpectColor(shared->GetColor("_TintColorG"), {0, 1, 0, 1}, "shared default");
    ExpectColor(RendererOf(other)->sharedMaterial()->GetColor("_TintColorG"), {0, 1, 0, 1}, "other");

    // This form writes into the shared material itself, so it has to come after the checks that
    // the own form left that material alone.
    ColorDefine::SetSharedExplotionColor({other->object()}, red);
    expectExplosion(shared.Get(), "shared");
}

TEST_F(ParticleEffectsTest, AdditiveColourSpeedAndStartAlpha) {
    SceneObject* root = SceneObject::Create("Root");
    ParticleSystem* a = Effect("A", root);
    ParticleSystem* b = Effect("B", root);
    ParticleSystem* gone = Effect("Gone", root);
    std::vector<Handle<ParticleSystem>> list{a, b, gone};
    // Destroyed only after the list was filled, so the list holds a handle whose target is gone.
    // The calls below must skip it and still reach A and B.
    gone->object()->Destroy();
    ColorDefine::SetAdditiveColor(list, ColorDefine::GetColor(HueColors::Blue));
    ColorDefine::SetParticleSpeed(list, 1.5f);
    ColorDefine::SetAdditiveColor({}, ColorDefine::GetColor(HueColors::Red));  // nothing to do
    for (ParticleSystem* p : {a, b}) {
        EXPECT_EQ(p->main.startColor.ToColor32(), (Color32{64, 128, 255, 255}));
        EXPECT_FLOAT_EQ(p->main.simulationSpeed, 1.5f);
    }

    AssetRef<Material> m = Material::Create("Default");
    m->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    RendererOf(a)->SetSharedMaterial(m);
    auto* alpha = root->AddComponent<ParticleStartAlpha>();
    // A null entry and an object without a renderer stand next to the usable one, and neither may
    // stop the call.
    alpha->particleObjects = {a->object(), nullptr, SceneObject::Create("NoRenderer", root)};
    alpha->SetAlpha();
    // Without an argument the alpha becomes 0.5. Red, green and blue stay, and the change goes to
    // the renderer's own copy, as the last check on m shows.
    ExpectColor(RendererOf(a)->material()->color(), {0.1f, 0.2f, 0.3f, 0.5f}, "default alpha");
    alpha->SetAlpha(0.25f);
    ExpectColor(RendererOf(a)->material()->color(), {0.1f, 0.2f, 0.3f, 0.25f}, "alpha");
    ExpectColor(m->color(), {0.1f, 0.2f, 0.3f, 1}, "shared untouched");
}

TEST_F(ParticleEffectsTest, SimpleEffectCompletesAfterTheLongestLivedSystemAndRemovesItself) {
    SceneObject* o = SceneObject::Create("Performer");
    // Run has to switch the object on, so it starts inactive.
    o->SetActive(false);
    auto* perf = o->AddComponent<SimpleEffectPerformer>();
    // The longest life stands in the middle, so a performer that waited for just the first or the
    // last system would end too early.
    for (float life : {1.0f, 3.0f, 2.0f}) {
        ParticleSystem* ps = Effect("life" + std::to_string(life), o);
        ps->main.loop = false;
        ps->main.duration = 0.2f;
        ps->main.startLifetime = life;
        ps->emission.rateOverTime = 0;
        // One particle at time 0 and no steady emission: each system then lives as long as that
        // particle, here 1, 3 or 2 s.
        ps->emission.bursts = {{0, 1}};
        perf->particles.push_back(ps);
    }
    // A handle can still be asked after the object has been destroyed, which is how the removal is
    // seen below.
    Handle<SceneObject> held(o);
    int values = 0;
    int completions = 0;
    auto sub = perf->Run(true).Subscribe([&](const Unit&) { ++values; }, [&] { ++completions; });
    EXPECT_TRUE(o->activeSelf());
    Step(25, 0.1);  // the 1 s and 2 s systems are gone; the 3 s one lives
    EXPECT_EQ(values, 0);
    EXPECT_TRUE(held.IsAlive());
    // That makes 3.5 s in all, past the 3 s life. The value, the completion and the removal of the
    // object must all have happened by now.
    Step(10, 0.1);
    EXPECT_EQ(values, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(held.IsAlive());

    // A late subscriber of the completed subject completes at once, unvalued.
    int lateValues = 0;
    int lateCompletions = 0;
    perf->onComplete.Subscribe([&](const Unit&) { ++lateValues; }, [&] { ++lateCompletions; });
    EXPECT_EQ(lateValues, 0);
    EXPECT_EQ(lateCompletions, 1);
}

TEST_F(ParticleEffectsTest, SimpleEffectWithoutLiveSystemsKeepsItsObject) {
    SceneObject* o = SceneObject::Create("Performer");
    auto* perf = o->AddComponent<SimpleEffectPerformer>();
    int values = 0;
    auto sub = perf->Run(false).Subscribe([&] { ++values; });
    // Nothing to wait for: reported in the next frame, so the caller who
    // subscribes to the answer hears it.
    EXPECT_EQ(values, 0);
    Step(1);
    EXPECT_EQ(values, 1);
    // Two more frames give a late removal time to show. Run(false) must leave the object in place.
    Step(2);
    EXPECT_FALSE(o->isDestroyed());
}

TEST_F(ParticleEffectsTest, TintedParticlesDrawTintedWhileTheirMaterialsStayAndTwiceIsNotDarker) {
    SceneObject* camObj = SceneObject::Create("Cam");
    camObj->transform()->SetLocalPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    // The view is 2 units high on 20 pixels, so the pixel at (10, 10) lies at the origin, where
    // the particle sits.
    cam->SetOrthographicSize(1);  // 10 pixels a unit on 20 x 20
    cam->SetBackgroundColor(Color::black());
    SceneObject* root = SceneObject::Create("Effect");
    auto* pm = root->AddComponent<ParticleManager>();
    AssetRef<Material> shared = Material::Create("Default");
    shared->setColor({1, 1, 0.5f, 1});
    ParticleSystem* ps = Effect("Spark", root, shared);
    // No speed keeps the particle in the middle, the long life keeps it there for all draws, and
    // zero rate leaves Emit(1) as the only source.
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 0;
    ps->Emit(1);
    auto draw = [&] {
        PixelBuffer target(20, 20);
        SceneRenderer::RenderCamera(engine, *cam, target);
        return target.at(10, 10);
    };
    // Blue 0.5 is 127.5 in bytes and rounds up to 128.
    EXPECT_EQ(draw(), (Color32{255, 255, 128, 255}));

    // Red tint over the material's colour: c x default, drawn; the same tint
    // again draws the same.
    for (int pass = 0; pass < 2; ++pass) {
        // Green is 1 x 0.5, drawn as 128, and blue is 0.5 x 1, also 128. A tint that compounded
        // would draw green at about 64 in the second pass.
        pm->SetColor({1, 0.5f, 1, 1});
        EXPECT_EQ(draw(), (Color32{255, 128, 128, 255})) << "pass " << pass;
    }
    ExpectColor(RendererOf(ps)->material()->color(), {1, 1, 0.5f, 1}, "instance");
    ExpectColor(shared->color(), {1, 1, 0.5f, 1}, "shared");
}

TEST_F(ParticleEffectsTest, ExplosionColourWithTrailsReachesTheTrailMaterialToo) {
    AssetRef<Material> body = Material::Create("Tint");
    AssetRef<Material> trail = Material::Create("Tint");
    SceneObject* root = SceneObject::Create("Root");
    ParticleSystem* plain = Effect("Plain", root);
    RendererOf(plain)->SetSharedMaterials({body, trail});  // trails off: the trail material is left
    ParticleSystem* withTrails = Effect("Trails", root);
    withTrails->trailsEnabled = true;
    RendererOf(withTrails)->SetSharedMaterials({body, trail});
    const Color32 blue = ColorDefine::GetColor(HueColors::Blue);
    // Compares in bytes, since the colour was given as bytes and is stored as floats.
    auto tinted = [&](const Material* m) { return m->GetColor("_TintColorG").ToColor32() == blue; };

    ColorDefine::SetExplotionColor({plain->object()}, blue);
    // materials() lists the renderer's own copies in slot order, body first and trail second.
    std::vector<AssetRef<Material>> own = RendererOf(plain)->materials();
    EXPECT_TRUE(tinted(own[0].Get()));
    EXPECT_FALSE(tinted(own[1].Get()));

    ColorDefine::SetExplotionColor({withTrails->object()}, blue);
    own = RendererOf(withTrails)->materials();
    ASSERT_EQ(own.size(), 2u);
    for (const AssetRef<Material>& m : own) {
        EXPECT_TRUE(tinted(m.Get()));
        EXPECT_FLOAT_EQ(m->GetFloat("_ColorStrG"), 2.0f);
    }
    // The originals must still be uncoloured at this point, because the shared form below writes
    // to these same two materials.
    EXPECT_FALSE(tinted(body.Get()));
    EXPECT_FALSE(tinted(trail.Get()));

    // The shared form, on a renderer that has made no own copies yet.
    ParticleSystem* sharing = Effect("Sharing", root);
    sharing->trailsEnabled = true;
    RendererOf(sharing)->SetSharedMaterials({body, trail});
    ColorDefine::SetSharedExplotionColor({sharing->object()}, blue);
    EXPECT_TRUE(tinted(body.Get()));
    EXPECT_TRUE(tinted(trail.Get()));
}

// Needs no fixture, as ForEach works on plain containers. The form is chosen by what the callback
// accepts: item and index, nothing, or the item alone.
TEST(EnumerableForEachTest, ThreeFormsInOrderAndExceptionsPassOn) {
    const std::vector<std::string> words{"a", "b", "c"};
    std::vector<std::pair<std::string, int>> seen;
    EnumerableExtensions::ForEach(words, [&](const std::string& w, int32_t i) { seen.emplace_back(w, i); });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 1}, {"c", 2}}));

    int calls = 0;
    EnumerableExtensions::ForEach(words, [&] { ++calls; });
    EXPECT_EQ(calls, 3);

    const std::map<int, std::string> byId{{3, "x"}, {1, "y"}};
    std::vector<int> keys;
    EnumerableExtensions::ForEach(byId, [&](const std::pair<const int, std::string>& kv) { keys.push_back(kv.first); });
    // A map is walked in key order, so 1 comes before 3 although 3 was written first.
    EXPECT_EQ(keys, (std::vector<int>{1, 3}));

    std::vector<int> before;
    EXPECT_THROW(EnumerableExtensions::ForEach(std::vector<int>{1, 2, 3},
                                               [&](int v) {
                                                   // The exception leaves ForEach at the second item: 1
                                                   // has been recorded by then, and 3 is not visited.
                                                   if (v == 2) throw std::runtime_error("stop");
                                                   before.push_back(v);
                                               }),
                 std::runtime_error);
    EXPECT_EQ(before, (std::vector<int>{1}));
}

}  // namespace
