// The character puppet on the shipped template and the sample rig: which
// animation asset a request plays, the neutral fallback and the immediate
// end of a missing animation, direction poses and mirroring, the event
// batch, draw orders, costumes, the shadow and the generator's layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "BuildPaths.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/frame/Engine.h"
#include "engine/register/BuiltinRenderTypes.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderers.h"
#include "room/life/AvatarModelRoot.h"
#include "room/life/AvatarSimpleGenerator.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

namespace fs = std::filesystem;
using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
using LAYERS = DEFINE_APP::LAYERS;

// Root of the sample rig; the bundles below take their textures and clip from it, and the last
// test compares the shipped puppet with it file by file.
const fs::path kRig = fs::path(APP_SOURCE_DIR) / "fixtures/generated/rig/avatar";

// Returns the raw bytes, opened in binary so that comparisons are exact. A file that cannot be
// opened comes back as an empty vector, not as an error.
std::vector<uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string t = s.str();
    return {t.begin(), t.end()};
}
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// "avatar/<id>": the costume texture "000" and the room record.
AssetRef<AssetBundle> CostumeBundle(const std::string& id, const std::string& textureFile) {
    // The bundle is packed in memory, with the id spliced into the manifest's name. Every costume
    // names its texture "000", so two costumes can be told apart by texture object but not by
    // texture name.
    return AssetBundle::Open(PackBundle({
        {"manifest.json", Bytes(R"({"name": "avatar/)" + id + R"(", "assets": [
            {"name": "000", "type": "texture", "file": "000.png"},
            {"name": "reference.asset", "type": "record", "recordType": "RoomAssets", "file": "ref.json"}]})")},
        {"000.png", Read(kRig / textureFile)},
        {"ref.json", Bytes(R"({"contentInfo": {"contentType": 300, "rotationType": 0,
            "size": {"x": 1, "y": 6, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}}, "textureList": ["000"]})")},
    }));
}

// A series' animation bundle holding "lf_spin.asset" (the sample's wave).
AssetRef<AssetBundle> SeriesBundle(const std::string& name) {
    // The asset is named "lf_spin.asset" but its content is the one-hand wave. A puppet that
    // reports the clip "wave_one_hand" for GLAD has therefore taken the series' asset and not the
    // default, whose clip is "glad".
    return AssetBundle::Open(PackBundle({
        {"manifest.json", Bytes(R"({"name": ")" + name + R"(", "assets": [
            {"name": "lf_spin.asset", "type": "animationReference", "file": "spin.json"}]})")},
        {"spin.json", Read(kRig / "animation/lf_wave_one_hand.json")},
    }));
}

// Gives each test master tables, an engine and a cache holding two costumes and one series. The
// engine is declared before the rig system because the latter is constructed from it.
class AvatarPuppetTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        // Type 2 is the one the tests expect as COOL. Character 1002 has the other type and no
        // costume of its own, so the tests dress it in 1001's costumes.
        WriteTable("m_chara", R"({"list": [
            {"chara_id": 1001, "chara_sei": "春野", "chara_mei": "ひかり", "chara_type": 2},
            {"chara_id": 1002, "chara_sei": "夏目", "chara_mei": "あおい", "chara_type": 1}]})");
        UseFixture("m_card_series");
        // Only 100103 names its own glad animation: "spin" in series 3 leads to "lf_spin.asset" in
        // the bundle "animation/avatar/003" added below.
        WriteTable("m_chara_costume", R"({"list": [
            {"chara_costume_id": 100101, "chara_id": 1001, "card_series_id": 1, "costume_name": "制服"},
            {"chara_costume_id": 100102, "chara_id": 1001, "card_series_id": 2, "costume_name": "夜"},
            {"chara_costume_id": 100103, "chara_id": 1001, "card_series_id": 3, "costume_name": "春",
             "anim_glad": "spin"}]})");
        RegisterBuiltinRenderTypes(engine_.builtin());
        // Costume 100102 has a master row but gets no bundle. The costume test relies on this to
        // see what an uncached costume does, so adding one here would break it.
        cache_.Add("avatar/100101", *CostumeBundle("100101", "costume_1/000.png").Get());
        cache_.Add("avatar/100103", *CostumeBundle("100103", "costume_2/000.png").Get());
        cache_.Add("animation/avatar/003", *SeriesBundle("animation/avatar/003").Get());
    }

    // Each puppet gets a new parent object, so one test can hold several. The order given is the
    // shadow's; the mesh is drawn one above it.
    AvatarModelRoot* Make(int charaId, int costumeId, LAYERS layer = LAYERS::AVATAR,
                          const std::string& sortingLayer = "Default", int order = 1) {
        SceneObject* parent = SceneObject::Create("parent");
        return AvatarSimpleGenerator::Get(AvatarInfo(charaId, costumeId), parent, layer, sortingLayer, order, &cache_);
    }
    // Name of the clip on a track, or an empty string when the track has no entry, so a comparison
    // fails cleanly instead of dereferencing null.
    static std::string Playing(AvatarModelRoot* m, int track = AvatarModelRoot::kAnimationTrack) {
        auto e = m->skeletonAnimation->GetCurrent(track);
        return e ? e->animationName() : "";
    }
    // Steps whole frames at 60 per second. Adding 0.5 before the cast rounds to the nearest frame:
    // 0.4 s gives 24 frames, and a product just below a whole number does not lose one.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s * 60 + 0.5f), 1.0 / 60); }

    Engine engine_;
    RigSystem rigs_{engine_};
    RoomResourcesCache cache_;
};

TEST_F(AvatarPuppetTest, AnimationAssetsComeFromTheCostumeElseTheDefaultsForTheTypeAndFacing) {
    AvatarModelRoot* m = Make(1001, 100103);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->avatarInfo.charaType, DEFINE_APP::CHARA_TYPE::COOL);
    // A reference into the puppet's default table, indexed by the enum's value. The changes made
    // through it here and further down take effect at the next request.
    auto& dance = m->defaultAssets->elements[static_cast<size_t>(ANIMATION::DANCE)];
    // Distinct variants, so the choice shows; COOL has none of its own.
    dance.rf.fine = m->defaultAssets->elements[static_cast<size_t>(ANIMATION::SAD)].lf.fine;
    // Despite its name this holds the APPLAUSE clip. It becomes DANCE's cool variant below, so
    // that the clip name "applause" proves the character type's own default was chosen.
    const auto coolGlad = m->defaultAssets->elements[static_cast<size_t>(ANIMATION::APPLAUSE)].lf.fine;

    struct Case {
        ANIMATION type;
        DIRECTION facing;
        const char* clip;
    } cases[] = {
        {ANIMATION::GLAD, DIRECTION::LEFT_FRONT, "wave_one_hand"},  // the costume's own "lf_spin.asset"
        {ANIMATION::GLAD, DIRECTION::RIGHT_BACK, "wave_one_hand"},  // other facings mirror the lf asset
        {ANIMATION::DANCE, DIRECTION::LEFT_FRONT, "dance"},
        {ANIMATION::DANCE, DIRECTION::RIGHT_FRONT, "sad"},  // the rf variant
        {ANIMATION::DANCE, DIRECTION::RIGHT_BACK, "sad"},
        {ANIMATION::DANCE, DIRECTION::LEFT_BACK, "dance"},
    };
    // Facing and animation go in through one call, since the facing takes part in choosing the
    // asset: DANCE plays the lf clip for both left facings and the rf clip for both right ones.
    for (const Case& c : cases) {
        m->SetDirection(c.facing, AvatarAnimationUnit(c.type));
        EXPECT_EQ(Playing(m), c.clip) << EnumName(c.type) << " " << EnumName(c.facing);
        EXPECT_TRUE(m->currentAnimation.spineAnimation.IsAlive());
    }
    // A type with its own default takes it; the others fall back to fine.
    dance.lf.cool = coolGlad;
    // The costume names no dance, so the request goes on to the defaults, where the COOL character
    // now finds a variant of its own.
    m->SetDirection(DIRECTION::LEFT_FRONT, AvatarAnimationUnit(ANIMATION::DANCE));
    EXPECT_EQ(Playing(m), "applause");
    // MEEK has no dance variant set here, so the same request drops back to fine. SetAnimation
    // gives no facing and keeps the left front set above.
    m->avatarInfo.charaType = DEFINE_APP::CHARA_TYPE::MEEK;
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::DANCE));
    EXPECT_EQ(Playing(m), "dance");
}

TEST_F(AvatarPuppetTest, OneShotsFallBackToNeutralAndMissingAnimationsEndAtOnce) {
    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    // The second argument switches looping off; only then does the clip come to an end and hand
    // over to neutral.
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::GLAD, false));
    EXPECT_EQ(Playing(m), "glad");
    // Half a second is inside the 0.8 s hop, so GLAD must still be current; the next half second
    // reaches 1.0 s and passes its end.
    Seconds(0.5f);
    EXPECT_EQ(m->currentAnimation.type, ANIMATION::GLAD);
    Seconds(0.5f);  // the hop lasts 0.8 s
    EXPECT_EQ(m->currentAnimation.type, ANIMATION::NEUTRAL);
    EXPECT_TRUE(m->currentAnimation.isLoop);
    EXPECT_EQ(Playing(m), "neutral");

    // A given end callback runs once, and a replaced request never reports.
    int ended = 0, replaced = 0;
    // Replaced before a single frame runs, so its callback must be dropped and not called at the
    // moment of replacement either.
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::SAD, false, [&replaced] { ++replaced; }));
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::GLAD, false, [&ended] { ++ended; }));
    // Far longer than the clip, so a callback that fired again while neutral loops would push the
    // count above one.
    Seconds(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(replaced, 0);

    // An explicit asset that is not there, and a kind without a default.
    int missing = 0;
    // A unit built from an empty asset reference asks for an explicit asset that does not exist,
    // so the defaults are not consulted.
    AvatarAnimationUnit none{AssetRef<DataAsset>()};
    none.onAnimationEnded = [&missing] { ++missing; };
    m->SetAnimation(none);
    // No frame has been stepped since the request: the end callback runs inside SetAnimation
    // itself, and the puppet is already back on neutral when the call returns.
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(m->currentAnimation.type, ANIMATION::NEUTRAL);
    // Emptying fine removes the last fallback for this facing. The request below ends at once
    // although it asks for a loop, and the shared counter goes from 1 to 2.
    m->defaultAssets->elements[static_cast<size_t>(ANIMATION::SHY)].lf.fine = {};
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::SHY, true, [&missing] { ++missing; }));
    EXPECT_EQ(missing, 2);
}

TEST_F(AvatarPuppetTest, DirectionsMirrorAndPoseOnTrackZero) {
    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    // Expected horizontal scale and pose per facing. Both right facings are mirrored with -1, yet
    // each of the four has a pose clip of its own.
    const std::pair<DIRECTION, std::pair<float, const char*>> table[] = {
        {DIRECTION::LEFT_FRONT, {1, "pose_lf"}},
        {DIRECTION::RIGHT_FRONT, {-1, "pose_rf"}},
        {DIRECTION::RIGHT_BACK, {-1, "pose_rb"}},
        {DIRECTION::LEFT_BACK, {1, "pose_lb"}},
    };
    for (const auto& [direction, expected] : table) {
        m->SetDirection(direction);
        EXPECT_EQ(m->skeletonAnimation->scaleX(), expected.first) << EnumName(direction);
        EXPECT_EQ(Playing(m, AvatarModelRoot::kPoseTrack), expected.second);
        // The pose is held, not repeated. It sits on its own track, so the clip on the animation
        // track is separate from it.
        EXPECT_FALSE(m->skeletonAnimation->GetCurrent(AvatarModelRoot::kPoseTrack)->loop());
    }
}

// The dance fires "play_effect" and then "set_effect_invert" on one step:
// the invert mode is already set when the effect starts.
TEST_F(AvatarPuppetTest, EventsOfAFrameRunAtTheLateStepHighPriorityFirst) {
    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    RoomContentEffectPlayer* effects = m->effectPlayer();
    std::vector<std::pair<std::string, RoomContentEffectPlayer::INVERT_TYPE>> started;
    // Stands in for the template lookup and notes the invert mode at the moment an effect starts,
    // which is what shows the order of the two events. It returns null, so no template is
    // supplied.
    effects->templateSource = [&](const std::string& name, SceneObject*) -> SceneObject* {
        started.emplace_back(name, effects->invertType());
        return nullptr;
    };
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::DANCE));
    // 24 frames end just before the events at 0.5 s, so nothing may have started yet.
    Seconds(0.4f);
    EXPECT_TRUE(started.empty());
    // Moves the clip from about 0.4 s to 0.55 s without an engine frame. The events are collected
    // in the list but not acted on, which lets the test look at the batch before it is flushed.
    m->skeletonAnimation->Advance(0.15f);  // across 0.5 s, before the late step
    ASSERT_EQ(m->spineEventList().size(), 2u);
    // The list keeps the order in which the events fired; priority is applied only when they are
    // flushed.
    EXPECT_EQ(m->spineEventList()[0].name, "play_effect");
    m->FlushSpineEvents();
    EXPECT_TRUE(m->spineEventList().empty());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "effect_note.template");
    // NONE here would mean that the effect had started before the invert event was handled.
    EXPECT_EQ(started[0].second, RoomContentEffectPlayer::INVERT_TYPE::DEFAULT);

    // A new request clears the invert mode; an emitter number out of range is ignored.
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::NEUTRAL));
    EXPECT_EQ(effects->invertType(), RoomContentEffectPlayer::INVERT_TYPE::NONE);
    // With no emitters left, the number carried by the dance's effect event is out of range. The
    // effect is skipped, so the count stays at one, but the invert event of the same step still
    // takes hold.
    m->emitters.clear();
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::DANCE));
    // 36 frames pass 0.5 s, and this time the engine's own late step flushes the events.
    Seconds(0.6f);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(effects->invertType(), RoomContentEffectPlayer::INVERT_TYPE::DEFAULT);
}

TEST_F(AvatarPuppetTest, CostumesSwapTheTextureThroughOneMaterialCopy) {
    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->costumeMaterial.IsAlive());
    Renderer* r = m->meshRenderer.Get();
    // The renderer's shared material is left in place; the skeleton resolves it to the puppet's
    // own copy, and costume changes write only to that copy.
    EXPECT_EQ(m->skeletonAnimation->ResolveMaterial(r->sharedMaterial()).Get(), m->costumeMaterial.Get());
    EXPECT_EQ(m->costumeMaterial->mainTexture()->name(), "000");
    Texture2D* first = m->costumeMaterial->mainTexture().Get();
    // Kept as a plain pointer to compare identity: a costume change must reuse this material and
    // not make another.
    const Material* copy = m->costumeMaterial.Get();
    m->ChangeCostume(AvatarInfo(1001, 100103));
    EXPECT_EQ(m->costumeMaterial.Get(), copy);
    // Compared by object because both costumes' textures are called "000".
    EXPECT_NE(m->costumeMaterial->mainTexture().Get(), first);
    // Not cached: the texture stays as it was.
    m->ChangeCostume(AvatarInfo(1001, 100102));
    // The info follows the request even when no texture can be loaded, so the two may disagree:
    // the puppet reports 100102 while still wearing 100103's texture.
    EXPECT_EQ(m->avatarInfo.costumeId, 100102);
    EXPECT_TRUE(m->avatarInfo.isNocta);
    // Also rules out a fall back to the first costume's texture.
    EXPECT_NE(m->costumeMaterial->mainTexture().Get(), first);

    // A template puppet without a cached costume keeps the template's texture.
    AvatarModelRoot* plain = Make(1002, 100102);
    // The material copy is made only once a costume texture is found, so it can be null and must
    // be checked before use.
    EXPECT_FALSE(plain->costumeMaterial.IsAlive());
}

TEST_F(AvatarPuppetTest, MissingMasterRowsLogAndLeaveTheDefaults) {
    // Neither id is in the tables written by SetUp. The ids asked for are kept, and the fields
    // that come from the rows stay at their defaults.
    const AvatarInfo info(4040, 909);
    EXPECT_EQ(info.charaId, 4040);
    EXPECT_EQ(info.charaType, DEFINE_APP::CHARA_TYPE{});
    EXPECT_FALSE(info.isNocta);
    auto logged = [this](const std::string& text) {
        // Searches for a part of each captured line, so text around the message does not matter.
        return std::any_of(lines_.begin(), lines_.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("[AvatarInfo] m_charaに存在しないキー chara_id -> 4040"));
    EXPECT_TRUE(logged("[AvatarInfo] m_chara_costumeに存在しないキー costume_id -> 909"));
    // The puppet still plays the template's animations.
    AvatarModelRoot* m = Make(4040, 909);
    ASSERT_NE(m, nullptr);
    m->SetAnimation(AvatarAnimationUnit(ANIMATION::WALK));
    EXPECT_EQ(Playing(m), "walk");
}

TEST_F(AvatarPuppetTest, GeneratorLayersAndDrawOrders) {
    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->object()->layer(), static_cast<int>(LAYERS::AVATAR));
    EXPECT_EQ(m->meshRenderer->sortingLayerName(), "Default");
    // The given order 1 goes to the shadow and 2 to the mesh, so the shadow lies beneath the
    // character. A puppet takes up two orders, which the next one placed above it has to leave
    // free.
    EXPECT_EQ(m->shadow->shadow->sortingOrder(), 1);
    EXPECT_EQ(m->meshRenderer->sortingOrder(), 2);
    EXPECT_EQ(m->drawOrderRange(), 2);
    EXPECT_EQ(m->GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND), 1);
    EXPECT_EQ(m->GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT::FOREGROUND), 1);

    AvatarModelRoot* ui = Make(1002, 100101, LAYERS::UI, "Front", 30);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->object()->layer(), static_cast<int>(LAYERS::UI));
    // The layer must reach the skeleton's object as well as the root.
    EXPECT_EQ(ui->skeletonAnimation->object()->layer(), static_cast<int>(LAYERS::UI));
    EXPECT_EQ(ui->meshRenderer->sortingLayerName(), "Front");
    EXPECT_EQ(ui->shadow->shadow->sortingLayerName(), "Front");
    // Given order 30, the mesh lands on 31 by the same rule.
    EXPECT_EQ(ui->meshRenderer->sortingOrder(), 31);
}

TEST_F(AvatarPuppetTest, ShadowFollowsTheRootFadingAndShrinking) {
    // The rows fit an alpha of 1 - 2|x|, so 0.25 gives 0.5, and a scale of 1 - y held between 0.5
    // and 1: 0.3 gives 0.7, 0.9 stops at 0.5 and -1 stays at 1.
    struct Case {
        float x, y, alpha, scale;
    } cases[] = {{0, 0, 1, 1}, {0.25f, 0, 0.5f, 1}, {-0.25f, 0.3f, 0.5f, 0.7f}, {0.6f, 0.9f, 0, 0.5f}, {0, -1, 1, 1}};
    for (const Case& c : cases) {
        // AlphaAt may go below zero, as at x = 0.6, so the test cuts it off at 0 before comparing.
        EXPECT_NEAR(std::max(0.0f, AvatarShadow::AlphaAt(c.x)), c.alpha, 1e-5) << c.x;
        EXPECT_NEAR(AvatarShadow::ScaleAt(c.y), c.scale, 1e-5) << c.y;
    }
    // By the same slope -0.6 belongs to x = 0.8, so distances beyond that give no lower value.
    EXPECT_NEAR(AvatarShadow::AlphaAt(2), -0.6f, 1e-5);  // clamped at the visible range

    AvatarModelRoot* m = Make(1002, 100101);
    ASSERT_NE(m, nullptr);
    AvatarShadow* s = m->shadow.Get();
    EXPECT_TRUE(s->object()->activeSelf());  // there is a root bone to follow
    // Bone units are a hundredth of the shadow's: 25 and 30 act as x = 0.25 and y = 0.3, hence the
    // alpha of 0.5 and scale of 0.7 below. The depth of 5 must not carry over.
    m->rootBone->SetLocalPosition({25, 30, 5});
    // Called by hand, so the result can be checked without stepping a frame that might move the
    // bone again.
    s->Follow();
    EXPECT_NEAR(s->shadow->color().a, 0.5f, 1e-5);
    EXPECT_NEAR(s->transform()->localScale().x, 0.7f, 1e-5);
    EXPECT_EQ(s->transform()->localPosition().z, 0);
    m->SetActiveShadow(false);
    EXPECT_FALSE(s->object()->activeSelf());
}

}  // namespace

namespace {

// The puppet the client ships is the sample rig the generator makes.
TEST(AvatarPuppetFiles, BuiltinPuppetIsTheGeneratedSampleRig) {
    const fs::path shipped = fs::path(APP_SOURCE_DIR) / "builtin/Avatar";
    int files = 0;
    // Walks the shipped files, not the rig's, so files that exist only in the rig are allowed.
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), shipped);
        // A shipped file without a counterpart is compared with an empty vector, so it fails here
        // unless it is empty itself.
        EXPECT_EQ(Read(entry.path()), Read(kRig / relative)) << relative << ": copy it from " << kRig;
        ++files;
    }
    // The loop cannot notice a file that is gone from the shipped folder; the exact count does. It
    // grows with the number of animation kinds.
    EXPECT_EQ(files, 2 + 4 + AvatarDefaultAssetReference::kKindCount);
}

}  // namespace
