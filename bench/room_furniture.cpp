// The room furniture's costs beside plain peers in the same run:
// - 1,000 layout edits over 500 records and the change list built from them
//   and written as JSON, against a hash-set dedupe feeding a raw JSON writer;
// - adding a room bundle to the cache, decoding every asset, in bytes per
//   second, against reading the bundle's bytes;
// - choosing all of 300 pieces in the multiple storage (and giving up), to
//   compare with a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchScratch.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "model/user/UserDataPack.h"
#include "room/space/RoomContentMenu.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/room/RoomFixture.h"

namespace {

// A scratch data folder with one furniture kind, and the player's records.
struct World {
    // The scratch member is built before this body runs, so the folder exists when the table is
    // written. The packs are shared by the whole process; resetting them drops what an earlier
    // benchmark left.
    World() {
        BenchScratch::WriteTable("m_room_item", R"({"list":[{"room_item_id":"1","name":"stool","size_x":1,"size_y":1,
            "size_z":1,"content_type":100,"ride_type":1}]})");
        MasterDataPack::Reset();
        UserDataPack::Reset();
    }
    // The body runs before the scratch member is destroyed, so the packs are emptied while their
    // folder still exists.
    ~World() {
        UserDataPack::Reset();
        MasterDataPack::Reset();
    }
    // n stools in rows of `width`, all placed.
    static void Records(int n, int width) {
        // Builds the rows as JSON text and loads them into the shared user pack, so a World must
        // already exist: its constructor would wipe them. Ids count up from 10000. With a width of
        // 20, piece 23 gets id 10023, x 3 and z 1.
        std::string rows = "[";
        for (int i = 0; i < n; ++i) {
            rows += (i ? "," : "") + std::string(R"({"id":")") + std::to_string(10000 + i) +
                    R"(","room_id":1,"room_item_id":"1","x":)" + std::to_string(i % width) + R"(,"y":0,"z":)" +
                    std::to_string(i / width) + R"(,"item_direction":0})";
        }
        UserDataPack::instance().room().SetUserRoomItemData(MiniJsonData::Deserialize(rows + "]"), true);
    }
    BenchScratch scratch{"bench-room-furniture"};
};

// Adds nothing to its base; the history benchmark only needs an object whose cell it can set.
struct Piece : RoomContentBase {};

// The same edits, kept by a hash set and written straight into JSON text.
std::string RawChangeList(const std::vector<std::string>& edits) {
    // Each id is kept at its first appearance, and records are read only afterwards, so an id
    // edited twice is written once with its final position. The order list points into the
    // caller's strings, which must stay alive and unmoved during the call.
    std::unordered_set<std::string> seen;
    std::vector<const std::string*> order;
    for (const auto& id : edits)
        if (seen.insert(id).second) order.push_back(&id);
    const auto& items = UserDataPack::instance().room().item();
    std::string out = "[";
    for (const std::string* id : order) {
        auto it = items.find(*id);
        // An id with no record is left out of the list.
        if (it == items.end()) continue;
        const UserRoomItemData& r = *it->second;
        // The text starts as a single bracket, so a length over 1 means a record is already there
        // and a comma is due.
        if (out.size() > 1) out += ',';
        out += R"({"id":")" + *id + R"(","room_id":)" + std::to_string(r.room_id()) + R"(,"room_item_id":")" +
               r.room_item_id() + R"(","x":)" + std::to_string(r.x()) + R"(,"y":)" + std::to_string(r.y()) +
               R"(,"z":)" + std::to_string(r.z()) + R"(,"item_direction":)" + std::to_string(r.item_direction()) + "}";
    }
    return out + "]";
}

std::vector<std::string> EditIds() {
    std::vector<std::string> ids;
    // 7 and 500 share no factor, so the first 500 edits touch each record once and the next 500
    // repeat them in the same order: 1,000 edits, 500 distinct ids. Edit 72 gives 504 % 500 = 4,
    // id 10004. The ids stay within the 500 records both benchmarks load.
    for (int i = 0; i < 1000; ++i) ids.push_back(std::to_string(10000 + (i * 7) % 500));
    return ids;
}

void BM_History_EditsThenChangeList(benchmark::State& state) {
    World world;
    World::Records(500, 20);
    const std::vector<std::string> ids = EditIds();
    Piece piece;
    for (auto _ : state) {
        // A new history each pass, so no edits carry over from the pass before.
        RoomFurnitureHistory history;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The second edit of a record comes 500 steps after the first: x is the same, as 500 %
            // 20 is 0, but z differs, as 500 % 17 is 7. Record 10000 goes to z 0, then to z 7. The
            // peer below uses the same formula; keep the two alike.
            piece.cell = {static_cast<int>(i % 20), 0, static_cast<int>(i % 17)};
            history.Move(ids[i], piece);
        }
        std::string json = AppJson::Serialize(history.GetUpdateItemData());
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_History_EditsThenChangeList)->Unit(benchmark::kMicrosecond);

void BM_Peer_HashSetAndRawWriter(benchmark::State& state) {
    World world;
    World::Records(500, 20);
    const std::vector<std::string> ids = EditIds();
    auto& items = UserDataPack::instance().room().item();
    for (auto _ : state) {
        // All moves are made before the list is written, as in the history benchmark. The lookup
        // throws on an unknown id, so the ids must match the loaded records.
        for (size_t i = 0; i < ids.size(); ++i)
            items.at(ids[i])->Move(static_cast<int>(i % 20), 0, static_cast<int>(i % 17), 0);
        std::string json = RawChangeList(ids);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_Peer_HashSetAndRawWriter)->Unit(benchmark::kMicrosecond);

// A room item bundle: four direction pictures with their sprites and the
// room record, as the content server ships them.
std::vector<uint8_t> ItemBundleBytes() {
    // The manifest is assembled as text while the pictures are made. Every piece of it is derived
    // from fixed values, so both benchmarks that call this work on the same content.
    std::string manifest = R"({"name": "room_item/1", "assets": [)";
    std::string sprites;
    std::map<std::string, std::vector<uint8_t>> entries;
    const char* dirs[] = {"lf", "rf", "rb", "lb"};
    for (int d = 0; d < 4; ++d) {
        PixelBuffer picture(256, 256, Color32{static_cast<uint8_t>(60 * d), 120, 200, 255});
        // Painted noise, so the pictures weigh what real art does.
        uint32_t seed = 2654435761u * static_cast<uint32_t>(d + 1);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The
                // colours come from the top bytes because the low bits of such a generator repeat
                // after short cycles.
                seed = seed * 1664525u + 1013904223u;
                picture.at(x, y) = Color32{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                           static_cast<uint8_t>(x + y), 255};
            }
        }
        // One name ties the parts together: for the first direction, lf_item.png is the file,
        // lf_item_tex the texture and lf_item the sprite, which the record refers to as well.
        // Change them together.
        const std::string name = std::string(dirs[d]) + "_item";
        entries[name + ".png"] = ImageCodec::EncodePng(picture);
        manifest += R"({"name": ")" + name + R"(_tex", "type": "texture", "file": ")" + name + R"(.png"},)";
        // Each texture and sprite entry ends in a comma, which is valid only because the record
        // entry always follows and closes the list.
        manifest += R"({"name": ")" + name + R"(", "type": "sprite", "texture": ")" + name +
                    R"(_tex", "rect": [0, 0, 256, 256], "pivot": [0.5, 0]},)";
        // Here the comma goes in front instead, since nothing follows the last sprite. The path is
        // a triangle over the picture, 256 wide at the base.
        sprites += std::string(sprites.empty() ? "" : ",") + R"({"sprite": ")" + name +
                   R"(", "paths": [{"index": 0, "path": [[0, 0], [256, 0], [128, 256]]}]})";
    }
    manifest += R"({"name": "reference.asset", "type": "record", "recordType": "RoomAssets", "file": "ref.json"}]})";
    const std::string record = R"({"contentInfo": {"contentType": 100, "rotationType": 1,
        "size": {"x": 1, "y": 1, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}}, "spriteDataList": [)" +
                               sprites + "]}";
    entries["manifest.json"] = {manifest.begin(), manifest.end()};
    entries["ref.json"] = {record.begin(), record.end()};
    return PackBundle(entries);
}

void BM_Cache_AddBundleDecodingEveryAsset(benchmark::State& state) {
    Engine engine;
    const std::vector<uint8_t> bytes = ItemBundleBytes();
    for (auto _ : state) {
        // A new cache each pass, so the bundle is never already present when it is added. Opening
        // the bundle is timed too.
        RoomResourcesCache cache;
        AssetRef<AssetBundle> bundle = AssetBundle::Open(bytes);
        cache.Add("room_item/1", *bundle.Get());
        benchmark::DoNotOptimize(cache.assetsCount());
        // Releasing the assets is kept out of the time. The cache is emptied before the bundle its
        // assets came from is unloaded and destroyed.
        state.PauseTiming();
        cache.Unload(true);
        bundle->Unload(true);
        bundle.Get()->Destroy();
        state.ResumeTiming();
    }
    // Counts the packed bundle's bytes, not the decoded pixels, so the rate can be set beside the
    // file read below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["bundle_kib"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_Cache_AddBundleDecodingEveryAsset)->Unit(benchmark::kMillisecond);

void BM_Peer_ReadBundleBytes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ItemBundleBytes();
    const std::string path = (std::filesystem::temp_directory_path() / "bench-room-bundle.bin").string();
    // Written once before the loop, so the reads normally come from the system's file cache rather
    // than the disk.
    AppFile::WriteAllBytes(path, bytes);
    for (auto _ : state) {
        std::vector<uint8_t> read = AppFile::ReadAllBytes(path);
        benchmark::DoNotOptimize(read.data());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Peer_ReadBundleBytes)->Unit(benchmark::kMicrosecond);

// Records what the multiple storage shows; nothing is drawn.
struct Menu : IRoomContentMenu {
    bool isOpen() const override { return true; }
    std::string GetTitleText() const override { return {}; }
    void SetDetailText(const std::string& t) override { detail = t; }
    void SetEnabledItem(TYPE, bool) override {}
    void SetButtonSe(TYPE, const std::string&) override {}
    void RemoveItem(TYPE) override {}
    void Close() override {}
    // Kept so that the benchmark has a result to hand to DoNotOptimize.
    std::string detail;
};
// Every request for a menu returns the same member, so the pointer is good only while this object
// lives. The modals drop their callbacks, so nothing continues from a dialog.
struct Views : IRoomViews {
    Menu menu;
    IRoomContentMenu* OpenContentMenu(std::vector<RoomContentMenuItem>, const std::string&, bool) override {
        return &menu;
    }
    void PopOkModal(const std::string&, const std::string&) override {}
    void ShowFullStorageModal(int, std::function<void()>, std::function<void()>, std::function<void()>) override {}
    void ShowTwoBtnModal(const std::string&, const std::string&, const std::string&, const std::string&,
                         std::function<void()>, std::function<void()>) override {}
    void ShowItemInformation(const UserRoomItemData*, const MstRoomItemData&) override {}
    void PlaySe(const std::string&) override {}
};

void BM_Manager_SelectAllOf300(benchmark::State& state) {
    World world;
    // 300 records at a width of 20 fill 15 rows, z 0 to 14.
    World::Records(300, 20);
    roomtest::Room room(20, 20, 8);
    room.context.ownerUserId = UserDataPack::instance().param().userId();
    // Declared before the manager, so it is destroyed after it.
    Views views;
    RoomFurnitureManager manager;
    RoomResourcesCache cache;
    room.context.furniture = &manager;
    room.context.furnitureManager = &manager;
    room.context.views = &views;
    manager.Prepare(&room.context);
    manager.resourcesCache = &cache;
    // Answers at once, inside the call, instead of reading a bundle. The info is a local, so the
    // pointer given to the callback is valid only until it returns.
    manager.assetLoader = [](RoomFurnitureBase& item, std::function<void(const ContentInfo*)> done) {
        ContentInfo info;
        info.contentType = item.kind().content_type;
        info.rotationType = DEFINE_APP::ROOM::ROTATION_TYPE::INVERT;
        info.size = item.kind().size();
        done(&info);
    };
    manager.CreateItems();
    // Catches a setup that would otherwise time a smaller room. After SkipWithError the loop below
    // runs no iterations.
    if (manager.itemList().size() != 300) state.SkipWithError("the room was not built");
    for (auto _ : state) {
        manager.StartMultipleStorage();
        manager.OnMultipleSelectAll();
        benchmark::DoNotOptimize(views.menu.detail);
        // Cancelling ends what the pass started, before the next one starts it again; its cost is
        // part of the time.
        manager.OnMultipleStorageCancel();
    }
}
BENCHMARK(BM_Manager_SelectAllOf300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
