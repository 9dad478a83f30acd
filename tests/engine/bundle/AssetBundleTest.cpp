/*
 * Packs small asset bundles in memory, opens them and checks what can be loaded, what is refused
 * and with which message. Most tests start from GoodEntries, change one thing, and run the result
 * through PackBundle and AssetBundle::Open. Faults in the archive or its manifest make Open throw
 * AssetBundleError, while bad data inside a single asset shows up later, as an empty handle from
 * LoadAsset and a text in lastError. Unloading, opening in the background and packing from a
 * folder are covered at the end.
 */
#include "engine/bundle/AssetBundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/bundle/DataAsset.h"
#include "base/AppDebug.h"
#include "engine/platform/AppFile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> Png(int w, int h, Color32 c) { return ImageCodec::EncodePng(PixelBuffer(w, h, c)); }

// Seven assets have a "file" in the archive; the sprite, the atlas and the material have none and
// refer to other assets by name instead. Loading icons therefore leads to icon, and icon to
// floor_pattern. The failure tests rely on this chain.
const char* kManifest = R"({
  "name": "room_item/1001",
  "assets": [
    {"name": "floor_pattern", "type": "texture", "file": "tex/floor.png", "wrap": "repeat", "filter": "point"},
    {"name": "icon", "type": "sprite", "texture": "floor_pattern", "rect": [0, 0, 2, 2], "pivot": [0.5, 0],
     "pixelsPerUnit": 50, "outline": [[[0, 0], [1, 0], [0, 1]]]},
    {"name": "icons", "type": "atlas", "sprites": ["icon"]},
    {"name": "grey", "type": "material", "effect": "GrayScale", "colors": {"_Color": [1, 0.5, 0, 1]},
     "floats": {"_GrayScale_Fade_1": 0.25}, "textures": {"_MainTex": "floor_pattern"}},
    {"name": "reference.asset", "type": "record", "recordType": "RoomAssets", "file": "reference.json"},
    {"name": "Row", "type": "template", "file": "row.json"},
    {"name": "ctrl", "type": "animatorController", "file": "ctrl.json"},
    {"name": "open", "type": "animationClip", "file": "open.json"},
    {"name": "body", "type": "skeletonData", "file": "body.json"},
    {"name": "lf_walk.asset", "type": "animationReference", "file": "walk.json"}
  ]})";

// Returns a new map on each call, so a test can replace or erase entries without touching the
// others. The keys are paths inside the archive and must match the "file" values in kManifest.
std::map<std::string, std::vector<uint8_t>> GoodEntries() {
    return {
        {"manifest.json", Bytes(kManifest)},
        {"tex/floor.png", Png(4, 2, {10, 20, 30, 255})},
        {"reference.json", Bytes(R"({"contentInfo": 1})")},
        {"row.json", Bytes(R"({"name": "Row"})")},
        {"ctrl.json", Bytes("{}")},
        {"open.json", Bytes("{}")},
        {"body.json", Bytes("{}")},
        {"walk.json", Bytes(R"({"skeleton": "body"})")},
    };
}

TEST(AssetBundle, LoadsEveryAssetByType) {
    auto bundle = AssetBundle::Open(PackBundle(GoodEntries()));
    ASSERT_TRUE(bundle.IsAlive());
    EXPECT_EQ(bundle->bundleName(), "room_item/1001");
    EXPECT_TRUE(bundle->Contains("icon"));
    EXPECT_FALSE(bundle->Contains("tex/floor.png"));  // files are not assets
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 10u);

    auto tex = bundle->LoadAsset<Texture2D>("floor_pattern");
    ASSERT_TRUE(tex.IsAlive());
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(tex->filterMode(), FilterMode::Point);
    // The last pixel of the 4 by 2 image, so the whole picture was decoded.
    EXPECT_EQ(tex->GetPixel32(3, 1), (Color32{10, 20, 30, 255}));
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("floor_pattern") == tex);  // one object per name

    auto sprite = bundle->LoadAsset<Sprite>("icon");
    ASSERT_TRUE(sprite.IsAlive());
    // Identity, not equal content: the sprite's texture is the same object that was loaded by name
    // above.
    EXPECT_TRUE(sprite->texture() == tex);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.0f}));
    ASSERT_EQ(sprite->GetPhysicsShapeCount(), 1);
    EXPECT_EQ(sprite->outlines()[0][2], (Vector2{0, 1}));

    auto atlas = bundle->LoadAsset<SpriteAtlasAsset>("icons");
    ASSERT_TRUE(atlas.IsAlive());
    EXPECT_TRUE(atlas->GetSprite("icon") == sprite);

    auto mat = bundle->LoadAsset<Material>("grey");
    ASSERT_TRUE(mat.IsAlive());
    EXPECT_EQ(mat->effectName(), "GrayScale");
    EXPECT_FLOAT_EQ(mat->GetFloat("_GrayScale_Fade_1"), 0.25f);
    EXPECT_EQ(mat->color(), Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(mat->mainTexture() == tex);

    struct DataCase {
        const char* name;
        AssetType type;
        const char* json;
    } data[] = {
        {"reference.asset", AssetType::Record, R"({"contentInfo": 1})"},
        {"Row", AssetType::Template, R"({"name": "Row"})"},
        {"ctrl", AssetType::AnimatorController, "{}"},
        {"open", AssetType::AnimationClip, "{}"},
        {"body", AssetType::SkeletonData, "{}"},
        {"lf_walk.asset", AssetType::AnimationReference, R"({"skeleton": "body"})"},
    };
    for (const auto& c : data) {
        // These six types share one class, which keeps the JSON text as it was stored and differs
        // in the reported asset type.
        auto d = bundle->LoadAsset(c.name, c.type).Cast<DataAsset>();
        ASSERT_TRUE(d.IsAlive()) << c.name;
        EXPECT_EQ(d->assetType(), c.type);
        EXPECT_EQ(d->json(), c.json);
    }
    EXPECT_EQ(bundle->LoadAsset<DataAsset>("reference.asset")->recordType(), "RoomAssets");
    EXPECT_EQ(bundle->LoadAllAssets().size(), 10u);
}

TEST(AssetBundle, MissingNameAndWrongTypeAnswerEmpty) {
    auto bundle = AssetBundle::Open(PackBundle(GoodEntries()));
    EXPECT_FALSE(bundle->LoadAsset("nothing").IsAlive());
    EXPECT_NE(bundle->lastError().find("\"nothing\""), std::string::npos);
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("grey").IsAlive());
    // A wrong type is refused in both forms, by the C++ type above and by the enum value here. The
    // name exists, so the message speaks of the type.
    EXPECT_FALSE(bundle->LoadAsset("grey", AssetType::Texture).IsAlive());
    EXPECT_NE(bundle->lastError().find("not a texture"), std::string::npos);
    EXPECT_FALSE(bundle->GetAssetType("nothing").has_value());
}

TEST(AssetBundle, CorruptArchivesGiveClearErrors) {
    auto with = [](const std::string& manifest) {
        auto e = GoodEntries();
        e["manifest.json"] = Bytes(manifest);
        return PackBundle(e);
    };
    auto good = PackBundle(GoodEntries());
    // Iterator offsets are signed, hence the cast of the unsigned half size.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // XOR with a value other than zero changes each byte it touches, so bytes 40 to 119 are
    // certain to differ from the good archive. The size check keeps the loop inside a shorter one.
    for (size_t i = 40; i < 120 && i < flipped.size(); ++i) flipped[i] ^= 0x5a;
    auto noManifest = GoodEntries();
    noManifest.erase("manifest.json");

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expect;
    } cases[] = {
        {"empty", {}, "no bytes"},
        {"not a zip", Bytes("PK but not really a zip archive"), "archive"},
        {"truncated", truncated, "bundle"},
        {"damaged", flipped, "bundle"},
        {"no manifest", PackBundle(noManifest), "manifest.json"},
        {"bad json", with("{\"assets\": [ }"), "JSON"},
        {"no assets", with(R"({"name": "x"})"), "assets"},
        {"unknown type", with(R"({"assets": [{"name": "a", "type": "shader", "file": "row.json"}]})"), "unknown type"},
        {"twice", with(R"({"assets": [{"name": "a", "type": "template", "file": "row.json"},
                                      {"name": "a", "type": "template", "file": "row.json"}]})"),
         "twice"},
        {"missing file", with(R"({"assets": [{"name": "a", "type": "template", "file": "gone.json"}]})"), "gone.json"},
        {"dangling sprite", with(R"({"assets": [{"name": "s", "type": "sprite", "texture": "t"}]})"), "missing asset"},
        {"sprite on a record", with(R"({"assets": [{"name": "r", "type": "record", "file": "row.json"},
                                                   {"name": "s", "type": "sprite", "texture": "r"}]})"),
         "not a texture"},
        {"bad rect", with(R"({"assets": [{"name": "t", "type": "texture", "file": "tex/floor.png"},
                                         {"name": "s", "type": "sprite", "texture": "t", "rect": [0, "a", 1, 1]}]})"),
         "rect"},
        {"entry not object", with(R"({"assets": [3]})"), "not an object"},
    };
    for (const auto& c : cases) {
        try {
            AssetBundle::Open(c.bytes);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const AssetBundleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.what << ": " << e.what();
        }
        // The same bytes are tried through both entry points: Open reports a failure by throwing,
        // LoadFromMemory by an empty handle.
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes).IsAlive()) << c.what;
    }
}

TEST(AssetBundle, MutatedArchivesNeverCrash) {
    // Damage a good bundle in many seeded ways (flipped bytes, cuts,
    // inserted garbage); each must open or fail with AssetBundleError, and
    // whatever opens must load or refuse each asset cleanly.
    const auto good = PackBundle(GoodEntries());
    size_t logged = 0;
    // Takes the console lines while the damaged bundles are tried. The lambda refers to a local
    // counter, so the sink has to be reset before this test returns.
    AppDebug::SetConsoleSink([&logged](const AppDebug::ConsoleLine&) { ++logged; });
    uint32_t seed = 7;
    // Unsigned arithmetic wraps at 2^32 by definition, so the fixed seed gives the same damage in
    // each run. The first draw is 3429651764; its remainder by 4 is 0, so round one makes a single
    // edit.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = good;
        int edits = 1 + static_cast<int>(next() % 4);
        // A cut at position 0 empties the vector; without the second condition the next edit would
        // take a remainder by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            size_t at = next() % bytes.size();
            switch (next() % 3) {
                // The mask lies between 1 and 255, never 0, so this edit really changes the byte.
                case 0: bytes[at] ^= static_cast<uint8_t>(1 + next() % 255); break;
                case 1: bytes.resize(at); break;
                default: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(next())); break;
            }
        }
        try {
            auto bundle = AssetBundle::Open(bytes);
            ++opened;
            // A refused asset is an empty handle here, not an exception. An exception of another
            // type, from opening or loading, would escape the catch below and fail the test.
            for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
        } catch (const AssetBundleError&) {}
    }
    AppDebug::SetConsoleSink(nullptr);
    EXPECT_GT(opened, 0);  // some damage lands in unread places
}

TEST(AssetBundle, BrokenAssetDataFailsThatAssetOnly) {
    auto e = GoodEntries();
    // Open still succeeds with both of these, because the contents of an asset's file are decoded
    // when that asset is loaded.
    e["tex/floor.png"] = Bytes("this is no png");
    e["row.json"] = {0xff, 0xfe, 0x00};
    auto bundle = AssetBundle::Open(PackBundle(e));
    EXPECT_FALSE(bundle->LoadAsset("floor_pattern").IsAlive());
    EXPECT_NE(bundle->lastError().find("floor_pattern"), std::string::npos);
    EXPECT_FALSE(bundle->LoadAsset("icon").IsAlive());  // its texture is broken
    EXPECT_FALSE(bundle->LoadAsset("Row").IsAlive());
    EXPECT_TRUE(bundle->LoadAsset("reference.asset").IsAlive());

    e = GoodEntries();
    // The rect starts at x = 2 and is 4 wide, so it would end at 6 in a texture only 4 wide.
    // Unlike the rect holding a text, which already fails in Open, this one is found when the
    // sprite is loaded.
    e["manifest.json"] = Bytes(R"({"assets": [{"name": "t", "type": "texture", "file": "tex/floor.png"},
        {"name": "s", "type": "sprite", "texture": "t", "rect": [2, 0, 4, 2]}]})");
    bundle = AssetBundle::Open(PackBundle(e));
    EXPECT_FALSE(bundle->LoadAsset("s").IsAlive());
    EXPECT_NE(bundle->lastError().find("outside"), std::string::npos);
}

TEST(AssetBundle, UnloadKeepsOrDestroysLoadedObjects) {
    auto bundle = AssetBundle::Open(PackBundle(GoodEntries()));
    auto sprite = bundle->LoadAsset<Sprite>("icon");
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_FALSE(bundle->Contains("icon"));
    EXPECT_FALSE(bundle->LoadAsset("icon").IsAlive());
    EXPECT_TRUE(sprite.IsAlive());
    EXPECT_TRUE(sprite->texture().IsAlive());

    auto again = AssetBundle::Open(PackBundle(GoodEntries()));
    auto mat = again->LoadAsset<Material>("grey");
    // The texture was never asked for by name; it was loaded because the material needs it, and
    // Unload(true) has to destroy it as well.
    auto tex = mat->mainTexture();
    again->Unload(true);
    EXPECT_FALSE(mat.IsAlive());
    EXPECT_FALSE(tex.IsAlive());

    // Destroying the bundle unloads it and keeps what was loaded.
    auto third = AssetBundle::Open(PackBundle(GoodEntries()));
    auto rec = third->LoadAsset("reference.asset");
    DestroyAsset(third);
    EXPECT_TRUE(rec.IsAlive());
    EXPECT_FALSE(third.IsAlive());
}

// Polls up to 500 times with pauses of 2 ms, so a request that never finishes fails the test after
// about a second or more instead of hanging it. The error text is handed out in either case, and
// the bundle is empty when opening failed.
AssetRef<AssetBundle> WaitFor(AssetBundleCreateRequest& req, std::string& error) {
    for (int i = 0; i < 500 && !req.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(req.isDone());
    error = req.error();
    return req.assetBundle();
}

TEST(AssetBundle, OpensAsynchronously) {
    auto req = LoadAssetBundleFromMemoryAsync(PackBundle(GoodEntries()));
    std::string error;
    auto bundle = WaitFor(*req, error);
    ASSERT_TRUE(bundle.IsAlive()) << error;
    EXPECT_TRUE(bundle->LoadAsset<Sprite>("icon").IsAlive());

    auto load = bundle->LoadAssetAsync("floor_pattern", AssetType::Texture);
    // Done as soon as the call returns, so no waiting is needed; a wrong type is also a finished
    // request, with an empty asset.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->asset().Cast<Texture2D>().IsAlive());
    auto wrong = bundle->LoadAssetAsync("floor_pattern", AssetType::Material);
    EXPECT_TRUE(wrong->isDone());
    EXPECT_FALSE(wrong->asset().IsAlive());

    auto bad = LoadAssetBundleFromMemoryAsync(Bytes("garbage"));
    EXPECT_FALSE(WaitFor(*bad, error).IsAlive());
    EXPECT_NE(error.find("archive"), std::string::npos);
}

TEST(AssetBundle, PacksAFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap out of each other's folder, and the removal
    // below clears leftovers under the same name.
    fs::path dir = fs::temp_directory_path() / ("h8_bundle_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tex");
    for (const auto& [name, bytes] : GoodEntries()) AppFile::WriteAllBytes((dir / name).string(), bytes);
    auto bundle = AssetBundle::Open(PackBundle(dir.string()));
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("floor_pattern").IsAlive());  // from the subfolder

    fs::remove(dir / "manifest.json");
    // Packing a folder checks for the manifest itself. The form that takes a map packs without
    // one, and the failure then comes from Open, as the "no manifest" case above shows.
    EXPECT_THROW(PackBundle(dir.string()), AssetBundleError);
    EXPECT_THROW(PackBundle((dir / "nowhere").string()), AssetBundleError);
    fs::remove_all(dir);
}

}  // namespace
