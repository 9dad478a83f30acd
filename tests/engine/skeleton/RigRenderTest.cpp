// Drawing, splitting and following rigs, their data templates, and the
// sample puppet against its golden image.

#include <gtest/gtest.h>

#include "BuildPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AppDebug.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/DataAsset.h"
#include "engine/core/FieldValue.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GoldenImage.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/RigComponents.h"
#include "engine/template/TemplateRegistry.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(APP_SOURCE_DIR) / "fixtures/generated/rig";

// Reads the file byte for byte. A file that cannot be opened gives an empty string and no error,
// so a missing sample shows up only where its text is parsed.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes an asset straight from a file on disk, without a bundle. The name is the asset's own and
// need not match the file name.
AssetRef<DataAsset> Data(AssetType type, const std::string& name, const fs::path& file) {
    return MakeAsset<DataAsset>(type, name, ReadText(file));
}

// A view whose projection hands world coordinates through unchanged and accepts every point, so
// tests can compare emitted vertices directly with numbers from the rig data.
RenderView IdentityView() {
    RenderView v;
    v.viewport = {0, 0, 100, 100};
    v.project = [](Vector3 w, Vector3& out) {
        out = w;
        return true;
    };
    return v;
}

// Five slots on one bone, each a unit region side by side.
const char* kStrip = R"({"format": "rig", "version": 1, "name": "strip",
  "atlas": {"width": 8, "height": 8, "regions": {"q": [0, 0, 1, 1]}},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20}],
  "slots": [{"name": "s0", "bone": "root", "attachment": "q"}, {"name": "s1", "bone": "root", "attachment": "q"},
            {"name": "front", "bone": "root", "attachment": "q"}, {"name": "s3", "bone": "root", "attachment": "q"},
            {"name": "mark", "bone": "arm", "attachment": "p"}],
  "skins": [{"name": "default", "attachments": {
      "s0": {"q": {"region": "q"}}, "s1": {"q": {"region": "q", "x": 2}},
      "front": {"q": {"region": "q", "x": 4}}, "s3": {"q": {"region": "q", "x": 6}},
      "mark": {"p": {"type": "point", "x": 3, "y": 0, "rotation": 90}}}}],
  "animations": {"lift": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 10}]}}}}})";

TEST(RigRender, SplitterCutsTheSlotOrderIntoPartsWithTheirOwnOrders) {
    Engine engine;
    SceneObject* o = SceneObject::Create("rig");
    auto* rig = o->AddComponent<RigPlayer>();
    auto* main = o->AddComponent<RigMeshRenderer>();
    main->SetSortingOrder(7);
    auto* split = o->AddComponent<RigSplitter>();
    // Set before the data arrives, since the parts are checked right after SetData. The second
    // name matches no slot and must not produce a part of its own.
    split->splitSlots = {"front", "no_such_slot"};
    rig->SetData(RigData::FromJson(kStrip, "strip"));

    ASSERT_EQ(split->partCount(), 2);
    EXPECT_TRUE(split->isSeparated());
    auto parts = split->partRenderers();
    // The first part takes over the main renderer's order and the next one gets one more.
    EXPECT_EQ(parts[0]->sortingOrder(), 7);
    EXPECT_EQ(parts[1]->sortingOrder(), 8);
    // Changes the order of one part after the split, and the emitted item must carry it.
    parts[1]->SetSortingOrder(3);

    std::vector<DrawItem> items;
    main->Emit(IdentityView(), items);
    EXPECT_TRUE(items.empty());  // the parts draw instead
    for (RigMeshRenderer* p : parts) p->Emit(IdentityView(), items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].vertices.size(), 8u);  // s0, s1
    EXPECT_EQ(items[1].vertices.size(), 8u);  // front, s3 (the point draws nothing)
    EXPECT_EQ(items[1].sortingOrder, 3);
    EXPECT_FLOAT_EQ(items[1].vertices[0].x, 3.5f);  // "front" at x 4, half a unit wide each way

    // Turning the splitter off gives the drawing back to the main renderer: four quads in a single
    // item, with 4 vertices and 6 indices each, hence 16 and 24.
    split->SetEnabled(false);
    items.clear();
    main->Emit(IdentityView(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].vertices.size(), 16u);
    EXPECT_EQ(items[0].indices.size(), 24u);
}

TEST(RigRender, FollowersMoveRightAfterThePose) {
    Engine engine;
    RigSystem system(engine);
    SceneObject* o = SceneObject::Create("rig");
    o->transform()->SetLocalPosition({100, 50, 0});
    auto* rig = o->AddComponent<RigPlayer>();
    rig->SetData(RigData::FromJson(kStrip, "strip"));
    // As a template builds them: fields set before the object turns active.
    auto follower = [o]<class T>(const char* name, T*) {
        // The child gets no explicit target, so the follower has to find the rig on its parent.
        SceneObject* child = SceneObject::Create(name, o);
        child->SetActive(false);
        return child->AddComponent<T>();
    };
    // The null pointer only tells the lambda which T to use and is never dereferenced.
    auto* bone = follower("emitter", static_cast<RigBoneFollower*>(nullptr));
    bone->boneName = "arm";
    auto* point = follower("ActionPoint", static_cast<RigPointFollower*>(nullptr));
    point->slotName = "mark";
    // Activation comes after the names are set, because a follower places itself at that moment
    // and has to know what to follow.
    bone->object()->SetActive(true);
    point->object()->SetActive(true);
    // Placed at once when enabled on a posed rig.
    EXPECT_FLOAT_EQ(bone->transform()->position().x, 110);
    // The rig stands at x 100, the arm 10 further and the point another 3.
    EXPECT_FLOAT_EQ(point->transform()->position().x, 113);

    rig->SetAnimation(0, "lift", false);
    engine.StepFrames(30, 1.0 / 60);
    // Halfway through "lift" the arm is raised by 5, so both followers are at 50 + 20 + 5 = 75.
    EXPECT_NEAR(bone->transform()->position().y, 75, 1e-3);
    EXPECT_NEAR(point->transform()->position().y, 75, 1e-3);
    EXPECT_NEAR(point->transform()->rotation().eulerAngles().z, 90, 1e-2);

    rig->SetScaleX(-1);  // mirrored: the follower crosses over
    // No frame is stepped after mirroring, so applying the pose must itself move the followers.
    // The point's offset of 13 changes sides: 100 - 13 = 87.
    rig->ApplyPose();
    EXPECT_NEAR(point->transform()->position().x, 87, 1e-3);
}

TEST(RigRender, MaterialOverrideAndColourReachTheDrawItem) {
    Engine engine;
    SceneObject* o = SceneObject::Create("rig");
    auto* rig = o->AddComponent<RigPlayer>();
    auto* r = o->AddComponent<RigMeshRenderer>();
    rig->SetData(RigData::FromJson(kStrip, "strip"));
    auto shared = Material::Create();
    auto costume = shared->Clone();
    costume->setMainTexture(Texture2D::Create(4, 4));
    r->SetSharedMaterial(shared);
    // The override is looked up by the material it replaces. The renderer keeps the shared one,
    // and the costume appears only in what it emits.
    rig->SetMaterialOverride(shared, costume);
    rig->SetColor({1, 0, 0, 0.5f});
    std::vector<DrawItem> items;
    r->Emit(IdentityView(), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].material, costume);
    // Half alpha is 127.5 on the byte scale and is rounded up to 128.
    EXPECT_EQ(items[0].vertices[0].color, (Color32{255, 0, 0, 128}));
    // An empty reference removes the override, so the shared material is drawn again.
    rig->SetMaterialOverride(shared, {});
    items.clear();
    r->Emit(IdentityView(), items);
    EXPECT_EQ(items[0].material, shared);
}

// The sofa's data template: loads through the field tables and clones with
// its references pointing into the copy.
TEST(RigRender, SofaTemplateLoadsAndClonesWithReferencesRemapped) {
    Engine engine;
    // The component types have to be registered before the template that uses them is
    // instantiated.
    RegisterRigComponentTypes();
    auto data = Data(AssetType::SkeletonData, "sofa", kSamples / "room_item/sofa/sofa.json");
    auto material = Material::Create();
    // The resolver returns bare pointers and reads data and material by reference, so these two
    // locals must live for as long as templates are being resolved. Any other name resolves to
    // null.
    engine.templates().SetAssetResolver([&](const std::string& name, const std::string&) -> EngineObject* {
        if (name == "sofa") return data.Get();
        if (name == "sofa_material") return material.Get();
        return nullptr;
    });
    FieldValue json = FieldValue::ParseJson(ReadText(kSamples / "room_item/sofa/sofa_template.json"));
    engine.templates().Register("sofa", TemplateNode::FromJson(json));
    SceneObject* original = engine.templates().Instantiate("sofa");
    SceneObject* copy = ObjectCloner::Clone(original);
    // The same checks run on the original and its copy, each compared with its own root and rig. A
    // reference in the copy that still led to the original would fail them.
    for (SceneObject* root : {original, copy}) {
        auto* rig = root->GetComponent<RigPlayer>();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->isValid());
        EXPECT_EQ(rig->skinName(), "LF");
        EXPECT_FALSE(rig->HasSkin("RB"));
        EXPECT_FLOAT_EQ(rig->height(), 120);
        auto* split = root->GetComponent<RigSplitter>();
        ASSERT_EQ(split->partCount(), 2);
        for (RigMeshRenderer* p : split->partRenderers()) {
            EXPECT_EQ(p->object()->parent(), root);
            EXPECT_EQ(p->target(), rig);
        }
        // The end of a part is exclusive: the first part stops at the index of "front", and that
        // slot opens the second part.
        EXPECT_EQ(split->partRenderers()[0]->slotEnd, rig->data()->FindSlot("front"));
        auto points = root->GetComponentsInChildren<RigPointFollower>(true);
        ASSERT_EQ(points.size(), 2u);
        for (RigPointFollower* p : points) EXPECT_EQ(p->target(), rig);
    }
    // The two action points sit apart, before the seat's two ends.
    auto points = copy->GetComponentsInChildren<RigPointFollower>(true);
    // Only the distance between the points is checked, so the copy's own position does not matter.
    EXPECT_NEAR(points[1]->transform()->position().x - points[0]->transform()->position().x, 128, 1e-3);
}

// Turns text into the byte form that bundle entries are packed from.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The path a room bundle takes: the assets come as "skeletonData" and
// "animationReference" entries; broken data leaves the rig empty with a
// line naming the asset.
TEST(RigRender, RigsPlayWhatABundleCarriesAndRefuseBrokenData) {
    Engine engine;
    RigSystem system(engine);
    // The bundle is packed in memory. Its manifest maps each asset name to a type and an entry,
    // and assets are loaded by that name and not by the file. The broken rig has a bone that is
    // its own parent.
    auto bundle = AssetBundle::Open(PackBundle({
        {"manifest.json", Bytes(R"({"name": "animation/avatar/001", "assets": [
            {"name": "avatar", "type": "skeletonData", "file": "avatar.json"},
            {"name": "broken", "type": "skeletonData", "file": "broken.json"},
            {"name": "lf_walk.asset", "type": "animationReference", "file": "lf_walk.json"}]})")},
        {"avatar.json", Bytes(ReadText(kSamples / "avatar/avatar.json"))},
        {"broken.json", Bytes(R"({"format": "rig", "version": 1, "bones": [{"name": "r", "parent": "r"}]})")},
        {"lf_walk.json", Bytes(ReadText(kSamples / "avatar/animation/lf_walk.json"))},
    }));
    auto* rig = SceneObject::Create("puppet")->AddComponent<RigPlayer>();
    rig->SetSkeletonData(bundle->LoadAsset<DataAsset>("avatar"));
    ASSERT_TRUE(rig->SetAnimation(1, bundle->LoadAsset<DataAsset>("lf_walk.asset"), true));
    engine.StepFrames(18, 1.0 / 60);  // 0.3 s: the left leg swung back
    // The walk was put on track 1 with nothing on track 0, and it still moves the leg.
    EXPECT_NEAR(rig->bonePoses()[static_cast<size_t>(rig->FindBone("leg_l"))].lrotation, -20, 1e-2);

    std::vector<std::string> lines;
    // Installed only now, so that the lines counted below come from the broken data and not from
    // the loading before it.
    AppDebug::SetConsoleSink([&lines](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    rig->SetSkeletonData(bundle->LoadAsset<DataAsset>("broken"));
    EXPECT_FALSE(rig->isValid());
    // With the data refused, asking for an animation gives null, and neither this call nor the
    // next frame may add another line.
    EXPECT_EQ(rig->SetAnimation(0, "walk", true), nullptr);
    engine.Step(1.0 / 60);
    // The sink is shared by the whole program and writes into a local vector, so it is taken out
    // before that vector goes away. It also comes before the ASSERT, which could otherwise leave
    // the test early with the sink still in place.
    AppDebug::SetConsoleSink({});
    ASSERT_EQ(lines.size(), 1u);  // reported once, not every frame
    EXPECT_NE(lines[0].find("rig data \"broken\""), std::string::npos) << lines[0];
}

#ifdef APP_SAMPLERIG_EXE
// The checked-in sample rigs are what the generator makes now.
TEST(RigRender, SampleRigsAreUpToDate) {
    // The quotes keep paths with spaces in one piece for the shell, and the generator's error
    // output is merged into its normal output.
    const std::string command = std::string("'") + APP_SAMPLERIG_EXE + "' --check '" + kSamples.string() + "' 2>&1";
    // An exit code other than 0 means the check did not succeed, and the message says how to make
    // the samples again.
    EXPECT_EQ(std::system(command.c_str()), 0) << "run scripts/make-fixtures";
}
#endif

PixelBuffer Texture(const fs::path& p) { return ImageCodec::ReadFile(p.string()); }

// The sample puppet in its first costume, facing left-front and mirrored,
// in the neutral animation half a second in, beside the sofa in its LF skin.
TEST(RigRender, SamplePuppetMatchesItsGoldenImage) {
    Engine engine;
    RigSystem system(engine);
    constexpr int W = 480, H = 280;
    SceneObject* cam = SceneObject::Create("camera");
    // Centred on the picture with half its height as orthographic size, the camera shows one world
    // unit per pixel. The positions below can therefore be read as pixels from the lower left
    // corner.
    cam->transform()->SetLocalPosition({W / 2.0f, H / 2.0f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(H / 2.0f);
    camera->SetBackgroundColor({0.12f, 0.13f, 0.19f, 1});

    auto costume = Material::Create();
    costume->setMainTexture(MakeAsset<Texture2D>(Texture(kSamples / "avatar/costume_1/000.png")));
    auto avatarData = Data(AssetType::SkeletonData, "avatar", kSamples / "avatar/avatar.json");
    auto neutral =
        Data(AssetType::AnimationReference, "lf_neutral.asset", kSamples / "avatar/animation/lf_neutral.json");
    auto poseLf = Data(AssetType::AnimationReference, "pose_lf.asset", kSamples / "avatar/pose_lf.json");
    auto poseRb = Data(AssetType::AnimationReference, "pose_rb.asset", kSamples / "avatar/pose_rb.json");
    // Places a puppet at x with its feet line at y 20. The pose is held on track 0 and the neutral
    // animation loops over it on track 1. The skeleton data must be set before the animations,
    // because without valid data SetAnimation returns null.
    auto puppet = [&](float x, float scaleX, const AssetRef<DataAsset>& pose) {
        SceneObject* o = SceneObject::Create("puppet");
        o->transform()->SetLocalPosition({x, 20, 0});
        auto* rig = o->AddComponent<RigPlayer>();
        auto* r = o->AddComponent<RigMeshRenderer>();
        r->SetSharedMaterial(costume);
        rig->SetSkeletonData(avatarData);
        rig->SetScaleX(scaleX);
        EXPECT_TRUE(rig->SetAnimation(0, pose, false));
        EXPECT_TRUE(rig->SetAnimation(1, neutral, true));
    };
    puppet(80, 1, poseLf);
    // The second puppet combines the other pose with a negative scale, so the image covers
    // mirrored drawing too.
    puppet(200, -1, poseRb);

    auto sofaMaterial = Material::Create();
    sofaMaterial->setMainTexture(MakeAsset<Texture2D>(Texture(kSamples / "room_item/sofa/atlas.png")));
    SceneObject* sofa = SceneObject::Create("sofa");
    sofa->transform()->SetLocalPosition({370, 40, 0});
    auto* sofaRig = sofa->AddComponent<RigPlayer>();
    sofa->AddComponent<RigMeshRenderer>()->SetSharedMaterial(sofaMaterial);
    // Given ahead of the data, so the sofa appears in this skin without a call to SetSkin.
    sofaRig->initialSkin = "LF";
    sofaRig->SetSkeletonData(Data(AssetType::SkeletonData, "sofa", kSamples / "room_item/sofa/sofa.json"));

    // The rigs have to be stepped before rendering. A fixed number of equal frames brings them to
    // the same half second on every run, which a comparison with a stored image depends on.
    engine.StepFrames(30, 1.0 / 60);
    // The buffer has the size the camera was set up for. Changing W or H alters the framing and
    // calls for a new golden image.
    PixelBuffer screen(W, H);
    SceneRenderer::Render(engine, &screen);
    ExpectMatchesGolden(screen, "rig_puppet");
}

}  // namespace
