// The item record of a room bundle: read with what it names, lookups that
// answer none for absent lists, and clear errors for broken records.

#include "room/space/RoomAssets.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/bundle/AssetBundle.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Builds a bundle in memory around the given record text. The record is packed as raw bytes, so
// even malformed JSON gets in and is only met when RoomAssets::Load reads it. withSkeleton governs
// "Body" in both the manifest and the entries, so the manifest never names a file that was not
// packed.
AssetRef<AssetBundle> Bundle(const std::string& record, bool withSkeleton = true) {
    std::string manifest = R"({"name": "room_item/1001", "assets": [
      {"name": "sofa", "type": "texture", "file": "sofa.png"},
      {"name": "lf", "type": "sprite", "texture": "sofa", "rect": [0, 0, 4, 4], "pivot": [0.5, 0],
       "pixelsPerUnit": 100, "outline": [[[0, 0], [4, 0], [2, 4]]]},)";
    // The trailing comma is valid only because the record's entry always follows.
    if (withSkeleton) manifest += R"({"name": "Body", "type": "template", "file": "body.json"},)";
    manifest += R"({"name": "reference.asset", "type": "record", "recordType": "RoomAssets", "file": "ref.json"}]})";
    std::map<std::string, std::vector<uint8_t>> entries{
        {"manifest.json", Bytes(manifest)},
        {"sofa.png", ImageCodec::EncodePng(PixelBuffer(4, 4, Color32{200, 100, 50, 255}))},
        {"ref.json", Bytes(record)},
    };
    if (withSkeleton) entries["body.json"] = Bytes(R"({"name": "Body"})");
    return AssetBundle::Open(PackBundle(entries));
}

// The stored path differs on purpose from the sprite's outline in the manifest: its second point
// is (1.5, 0) where the outline has (4, 0), so a test can tell which of the two was read.
const char* kRecord = R"({"contentInfo": {"contentType": 200, "rotationType": 2,
  "size": {"x": 2, "y": 1, "z": 3}, "offset": {"x": 0, "y": 0, "z": 1}},
  "spinePrefab": "Body", "spineAssetContainer": null, "textureList": ["sofa"],
  "spriteDataList": [{"sprite": "lf", "paths": [{"index": 0, "path": [[0, 0], [1.5, 0], [0, 2]]}]}]})";

TEST(RoomAssetsTest, ReadsTheRecordAndWhatItNames) {
    auto bundle = Bundle(kRecord);
    ASSERT_TRUE(bundle.IsAlive());
    RoomAssets assets = RoomAssets::Load(*bundle.Get());
    EXPECT_EQ(assets.contentInfo.contentType, DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_FLOOR_SPINE);
    EXPECT_EQ(assets.contentInfo.rotationType, DEFINE_APP::ROOM::ROTATION_TYPE::ROTATE);
    EXPECT_EQ(assets.contentInfo.size, (RoomSize{2, 1, 3}));
    EXPECT_EQ(assets.contentInfo.offset, (RoomAxis{0, 0, 1}));
    EXPECT_TRUE(assets.spinePrefab.IsAlive());
    // An explicit null leaves the reference empty, whereas a name the bundle lacks is an error
    // (see "Missing" below).
    EXPECT_FALSE(assets.spineAssetContainer.IsAlive());
    ASSERT_NE(assets.GetTexture("sofa"), nullptr);
    EXPECT_EQ(assets.GetTexture("sofa")->width(), 4);
    EXPECT_EQ(assets.GetTexture("chair"), nullptr);
    const SpriteData* lf = assets.GetSpriteData("lf");
    ASSERT_NE(lf, nullptr);
    ASSERT_TRUE(lf->paths);
    EXPECT_EQ((*lf->paths)[0].path[1], (Vector2{1.5f, 0}));

    // The stored paths are what run time reads; authoring takes the outline.
    SpriteData authored(lf->sprite, true);
    ASSERT_TRUE(authored.paths);
    EXPECT_EQ((*authored.paths)[0].path[2], (Vector2{2, 4}));
    // An outline keeps its corners only, and only its largest path.
    lf->sprite->setOutlines({{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, {{10, 10}, {11, 10}, {10, 11}}});
    // The first path covers 16 square units and the second 0.5, so the second is dropped. (2, 0)
    // lies on the straight line from (0, 0) to (4, 0), so five points become four. The outlines
    // must be set before this constructor runs, since it reads them from the sprite.
    SpriteData traced(lf->sprite, true);
    ASSERT_TRUE(traced.paths);
    ASSERT_EQ(traced.paths->size(), 1u);
    EXPECT_EQ((*traced.paths)[0].path, (std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));

    // Initialize empties the lookups but keeps contentInfo.
    assets.Initialize();
    EXPECT_EQ(assets.GetTexture("sofa"), nullptr);
    EXPECT_EQ(assets.GetSpriteData("lf"), nullptr);
    EXPECT_EQ(assets.contentInfo.size, (RoomSize{2, 1, 3}));
}

TEST(RoomAssetsTest, AbsentListsAnswerNone) {
    auto bundle = Bundle(R"({"contentInfo": {"contentType": 100, "rotationType": 0,
        "size": {"x": 1, "y": 1, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}}})");
    RoomAssets assets = RoomAssets::Load(*bundle.Get());
    // A list missing from the record stays unset, so the lookups must cope with having no list at
    // all.
    EXPECT_FALSE(assets.textureList);
    EXPECT_EQ(assets.GetTexture("sofa"), nullptr);
    EXPECT_EQ(assets.GetSpriteData("lf"), nullptr);
}

TEST(RoomAssetsTest, BrokenRecordsFailClearly) {
    // A valid contentInfo without its outer braces, so each case built on it can fail only through
    // the field added after it.
    const char* info = R"("contentInfo": {"contentType": 100, "rotationType": 0,
        "size": {"x": 1, "y": 1, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}})";
    // In order: unparsable text, an array as root, no contentInfo, a texture the bundle lacks, a
    // string in place of a list, a point with one coordinate, an unknown prefab and a fractional
    // content type.
    const std::string cases[] = {
        "{not json",
        "[1, 2]",
        R"({"textureList": []})",
        std::string("{") + info + R"(, "textureList": ["chair"]})",
        std::string("{") + info + R"(, "textureList": "sofa"})",
        std::string("{") + info + R"(, "spriteDataList": [{"sprite": "lf", "paths": [{"index": 0, "path": [[1]]}]}]})",
        std::string("{") + info + R"(, "spinePrefab": "Missing"})",
        R"({"contentInfo": {"contentType": 1.5, "rotationType": 0, "size": {"x": 1, "y": 1, "z": 1},
            "offset": {"x": 0, "y": 0, "z": 0}}})",
    };
    for (const auto& record : cases) {
        auto bundle = Bundle(record);
        // The bundle itself has to open, so that the error can only come from Load.
        ASSERT_TRUE(bundle.IsAlive());
        EXPECT_THROW(RoomAssets::Load(*bundle.Get()), RoomAssetsError) << record;
    }
    auto bundle = Bundle(kRecord);
    // The record is valid here, but the name asked for belongs to a texture, which must raise the
    // same error type.
    EXPECT_THROW(RoomAssets::Load(*bundle.Get(), "sofa"), RoomAssetsError);
}

}  // namespace
