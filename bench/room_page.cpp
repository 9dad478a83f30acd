// One frame of the room page with a full room: the sample room's kinds grown
// to 300 pieces on a 20 x 20 floor (20 skeletal sofas with their rig, tables
// with vases, small pieces, sofa sets, 80 pieces on the walls) and the five
// characters of the deck walking about under orders to the sofas' action
// points. The page is the real panel (its per-frame steps, the characters'
// manager and states, the skeletons, the end-of-frame draw order and grid
// display); the room's bundles are in the cache, as after the page's
// preload.
//  - BM_RoomPageFrame/0: one frame of 1/60 s without drawing; /1 the same
//    with the draw order in its precise mode, as while the page launches
//    (every registration repairs the whole layer at once). Aim: under
//    4 ms; the counters "ms" (the mean frame, wall time) and "of_aim" (its
//    share of the aim), "longest_ms" the longest frame of the run,
//    "walking" how many characters walked in a frame on average, "orders"
//    the orders given.
//  - BM_RoomPageDraw: drawing that frame at 1200 x 750; "cpu_ms" is the
//    CPU time of every thread that drew it (the aim is under 8 ms of one
//    core), beside the wall time.
//  - BM_RoomPagePlay: the same frames drawn as a window plays them, each
//    onto the last one drawn, where it changed ("drawn", the share of
//    frames drawn; "rows", the share of the screen's rows drawn; "kept",
//    the leading items taken from kept pixels rather than drawn, on
//    average); "cpu_ms" as above, the aim the same.
//  - BM_Peer_SortContents: the peer of the draw-order pass, a std::sort of
//    the same contents by their floor depth, once per frame.
//  - BM_Peer_MemcpyFrame: the peer of the draw, memcpy of the frame's pixels.
// Frames and orders are seeded, so two runs of one build do the same work.
// APP_BENCH_ROOM_PICTURE=<file.png> writes the frame that is drawn first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "FramePeer.h"
#include "BuildPaths.h"
#include "base/util/AppRandom.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefinePrefab.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "engine/anim/Animator.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reactive/ObservableScheduler.h"
#include "engine/register/BuiltinRenderTypes.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomAvatar.h"
#include "room/life/RoomAvatarPageBridge.h"
#include "room/life/RoomPage.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/room/RoomSampleArt.h"
#include "tools/standin/AvatarBundles.h"

namespace {

constexpr int kRoom = 20;        // floor cells a side
constexpr int kBlock = 4;        // 3 x 3 cells of furniture and a lane
constexpr int kSofaBlocks = 20;  // of the 25 blocks; the others hold a sofa set
constexpr double kFrame = 1.0 / 60;
constexpr double kAimMs = 4;
constexpr int kScreenW = 1200, kScreenH = 750;
const int32_t kCharas[] = {1001, 1002, 1003, 1004, 1005};

std::string FixtureText(const std::string& relative) {
    return AppFile::ReadAllText(std::string(APP_SOURCE_DIR) + "/fixtures/" + relative);
}

// The sample kinds plus the skeletal sofa the fixture room's tests add.
std::string RoomItemTable() {
    AppValue items = AppJson::Parse(FixtureText("master/m_room_item.json"));
    items.map()->find("list")->list()->push_back(AppJson::Parse(
        R"({"room_item_id":"2012","category_id":1,"name":"ゆれるソファ","size_x":2,"size_y":1,"size_z":1,
            "content_type":200,"ride_type":0,"custom_name":"","max_count":99,"sale_price":100,
            "is_unsaleable":0,"is_rare":0,"is_not_storageable":0})"));
    return AppJson::Serialize(items);
}

std::string Piece(int n, const char* kind, int x, int y, int z) {
    return std::string(n ? "," : "") + R"({"id":")" + std::to_string(80000 + n) + R"(","room_id":1,"room_item_id":")" +
           kind + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"z":)" + std::to_string(z) +
           R"(,"item_direction":0,"created_at":"2026-12-01 00:00:00"})";
}

// 25 blocks of 4 x 4 cells, each a table with four vases on it, small
// pieces beside it and a skeletal sofa (or a sofa set) behind, with a lane of
// free cells on the block's back row and column; then 80 wall pieces. The
// coverings and background of the sample room come last.
std::string RoomItems(int* pieces) {
    std::string rows = "[";
    int n = 0;
    const char* smalls[] = {"2011", "2101", "2102"};
    for (int block = 0; block < (kRoom / kBlock) * (kRoom / kBlock); ++block) {
        const int x = (block % (kRoom / kBlock)) * kBlock, z = (block / (kRoom / kBlock)) * kBlock;
        rows += Piece(n++, "2001", x, 0, z);
        for (int v = 0; v < 4; ++v) rows += Piece(n++, "2002", x + v % 2, 1, z + v / 2);
        rows += Piece(n++, smalls[block % 3], x + 2, 0, z);
        rows += Piece(n++, smalls[(block + 1) % 3], x + 2, 0, z + 1);
        if (block < kSofaBlocks) {
            rows += Piece(n++, "2012", x, 0, z + 2);
            rows += Piece(n++, smalls[(block + 2) % 3], x + 2, 0, z + 2);
        } else {
            rows += Piece(n++, "2005", x, 0, z + 2);
        }
    }
    const int columns = 2 * kRoom;
    for (int c = 0; c < columns; c += 2) rows += Piece(n++, "2006", c, 1, 0);
    for (int c = 0; c < columns; ++c) rows += Piece(n++, "2007", c, 3, 0);
    for (int c = 0; c < columns; c += 2) rows += Piece(n++, "2007", c, 5, 0);
    *pieces = n;
    for (const char* kind : {"2008", "2009", "2010"}) rows += Piece(n++, kind, 0, 0, 0);
    return rows + "]";
}

std::string CostumeTable() {
    std::string rows;
    for (int32_t id : kCharas)
        rows += std::string(rows.empty() ? "" : ",") + R"({"chara_costume_id":)" + std::to_string(id * 100 + 1) +
                R"(,"chara_id":)" + std::to_string(id) + R"(,"card_series_id":1,"costume_name":"制服"})";
    return R"({"list":[)" + rows + "]}";
}

void WriteMasters() {
    BenchScratch::WriteTable("m_room_item", RoomItemTable());
    BenchScratch::WriteTable("m_room_sub_item", FixtureText("master/m_room_sub_item.json"));
    BenchScratch::WriteTable("m_room_item_category", FixtureText("master/m_room_item_category.json"));
    BenchScratch::WriteTable("m_card_series", FixtureText("master/m_card_series.json"));
    BenchScratch::WriteTable("m_room_size", R"({"list":[{"room_size_id":1,"size_x":)" + std::to_string(kRoom) +
                                                R"(,"size_y":6,"size_z":)" + std::to_string(kRoom) +
                                                R"(,"extend_count":0}]})");
    std::string charas;
    for (int32_t id : kCharas)
        charas += std::string(charas.empty() ? "" : ",") + R"({"chara_id":)" + std::to_string(id) +
                  R"(,"chara_sei":"星野","chara_mei":"キャラ)" + std::to_string(id % 10) + R"(","chara_type":)" +
                  std::to_string(1 + id % 4) + "}";
    BenchScratch::WriteTable("m_chara", R"({"list":[)" + charas + "]}");
    BenchScratch::WriteTable("m_chara_costume", CostumeTable());
    MasterDataPack::Reset();
}

AppDataPtr Rows(const std::string& json) { return MiniJsonData::Deserialize(json); }

void WritePlayerTables(const std::string& items) {
    UserDataPack::Reset();
    auto& room = UserDataPack::instance().room();
    room.SetUserRoomData(Rows(R"([{"room_id":1,"room_name":"マイルーム","room_size_id":1}])"), true);
    room.SetUserRoomStatusData(Rows(R"([{"main_room_id":1,"box_count":0,"favorite_count":0}])"), true);
    std::string deck = R"([{"room_id":1)";
    for (int i = 0; i < 5; ++i) deck += ",\"slot_no" + std::to_string(i + 1) + "\":" + std::to_string(kCharas[i]);
    room.SetUserRoomDeckData(Rows(deck + "}]"), true);
    room.SetUserRoomItemData(Rows(items), true);
    std::string charas;
    for (int32_t id : kCharas)
        charas += std::string(charas.empty() ? "" : ",") + R"({"chara_id":)" + std::to_string(id) +
                  R"(,"chara_costume_id":)" + std::to_string(id * 100 + 1) + "}";
    UserDataPack::instance().SetUserCharaData(Rows("[" + charas + "]"), true);
}

// The bundles the page's preload would have put in the cache: the sample
// room's art, the sofa's rig, the effects and the costumes.
void FillCache(RoomResourcesCache& cache) {
    cache.SetOwner(true);
    room_art::AddSampleRoom(cache);
    const std::string dir(DEFINE_APP::FILE::GetResourceDir(DEFINE_APP::FILE::RESOURCE_TYPE::UNITY_ASSET));
    for (const auto& [file, bytes] :
         StandinAvatarBundles::Make(CostumeTable(), std::string(APP_SOURCE_DIR) + "/fixtures/generated/rig/avatar")) {
        std::string name = AssetBundleFiles::StripFileSuffix(file);
        if (name.rfind(dir, 0) == 0) name.erase(0, dir.size());
        const std::vector<uint8_t> data(bytes.begin(), bytes.end());
        cache.Add(name, *AssetBundle::LoadFromMemory(data).Get());
    }
}

class RoomPageWorld {
public:
    RoomPageWorld() {
        AppRandom::InitState(7);
        UIScreen::SetSize(kScreenW, kScreenH);
        RegisterEngineComponentTypes();
        RegisterBuiltinRenderTypes(engine.builtin());
        RegisterRoomSpaceTypes();
        WriteMasters();
        WritePlayerTables(RoomItems(&pieces));
        FillCache(RoomResourcesCache::instance());
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        RoomPanelController::RegisterTemplate(engine.templates());
        SceneObject* root = SceneObject::CreateRect("Canvas");
        root->AddComponent<Canvas>();
        panel = engine.templates().Instantiate<RoomPanelController>(
            DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::ROOM), root);
        if (panel == nullptr) return;
        if (auto* bridge = dynamic_cast<RoomAvatarPageBridge*>(&panel->avatars())) avatars = &bridge->manager();
        Launch();
    }

    bool ready() const { return panel != nullptr && avatars != nullptr && error.empty(); }

    // The orders, then one frame; its wall time is kept for the longest.
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        GiveOrders();
        engine.Step(kFrame);
        longestMs = std::max(
            longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        for (const auto& a : avatars->avatarList) walkingFrames += a->isStateMove() ? 1 : 0;
        ++frames;
    }

    const RoomContentDrawOrder::DrawLayer& normalLayer() const {
        return panel->context().drawOrder->layer(RoomContentDrawOrder::LAYER_TYPE::NORMAL);
    }

    BenchScratch scratch{"bench-room-page"};
    Engine engine;
    TweenManager tweens{engine};
    ObservableScheduler observables{engine};
    AnimatorSystem animators{engine};
    RigSystem rigs{engine};
    ParticleSystemManager particles{engine};
    RoomPanelController* panel = nullptr;
    RoomAvatarManager* avatars = nullptr;
    int pieces = 0;
    int64_t frames = 0, walkingFrames = 0, orders = 0;
    double longestMs = 0;
    std::string error;

private:
    // The page's start-up without its requests and downloads (the tables
    // and bundles are in place): preparation, building, launch.
    void Launch() {
        RoomContext& c = panel->context();
        c.ownerUserId = UserDataPack::instance().param().userId();
        panel->PrepareThumbnail();
        panel->avatars().PrepareSpeech(c);
        RoomResourcesCache::instance().SetOwner(c.isOwner());
        c.gridUnit.Derive();
        panel->PrepareRoomParts();
        bool built = false;
        panel->CreatePlaneAndBackground([&built] { built = true; });
        for (int i = 0; i < 10 && !built; ++i) engine.Step(kFrame);
        if (!built) error = "the planes and background were not made";
        avatars->random().seed(7);
        panel->flow().WillAppear();
        // Two seconds: every piece's bundle read, the preloader idle, the
        // characters under way.
        for (int i = 0; i < 120; ++i) Frame();
        if (static_cast<int>(panel->furniture().itemList().size()) < pieces)
            error = "the room holds " + std::to_string(panel->furniture().itemList().size()) + " of " +
                    std::to_string(pieces) + " pieces";
        for (RoomFurnitureBase* item : panel->furniture().itemList())
            if (item->linkAction() != nullptr)
                if (const auto* p = item->linkAction()->actionPointsOfPlacement())
                    points.insert(points.end(), p->begin(), p->end());
        if (points.empty()) error = "no sofa has action points";
    }

    // A waiting character with nothing to do is sent to the next free
    // action point of the sofas, so all five keep walking.
    void GiveOrders() {
        if (points.empty()) return;
        for (const auto& a : avatars->avatarList) {
            if (!a->isStateWait() || !a->navigation->isIdle()) continue;
            for (size_t tries = 0; tries < points.size(); ++tries) {
                RoomActionPoint* p = points[next++ % points.size()];
                if (p->isUsing || !p->isValid) continue;
                a->navigation->Set(p);
                ++orders;
                break;
            }
        }
    }

    std::vector<RoomActionPoint*> points;
    size_t next = 0;
};

// CPU time of all the process's threads, in milliseconds.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

RoomPageWorld* gWorld = nullptr;

RoomPageWorld* World(benchmark::State& state) {
    if (gWorld == nullptr) gWorld = new RoomPageWorld;
    if (!gWorld->ready())
        state.SkipWithError(gWorld->error.empty() ? "the room page was not made" : gWorld->error.c_str());
    return gWorld;
}

void BM_RoomPageFrame(benchmark::State& state) {
    RoomPageWorld* w = World(state);
    if (!w->ready()) return;
    const int64_t frames0 = w->frames, walking0 = w->walkingFrames, orders0 = w->orders;
    w->longestMs = 0;
    RoomContentDrawOrder& order = *w->panel->context().drawOrder;
    order.SetPrecisely(state.range(0) == 1);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w->Frame();
    order.SetPrecisely(false);
    const double frames = static_cast<double>(w->frames - frames0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    state.counters["ms"] = ms;
    state.counters["of_aim"] = ms / kAimMs;
    state.counters["longest_ms"] = w->longestMs;
    state.counters["contents"] = static_cast<double>(w->normalLayer().sortingList.size());
    state.counters["walking"] = static_cast<double>(w->walkingFrames - walking0) / frames;
    state.counters["orders"] = static_cast<double>(w->orders - orders0);
}
BENCHMARK(BM_RoomPageFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_RoomPageDraw(benchmark::State& state) {
    RoomPageWorld* w = World(state);
    if (!w->ready()) return;
    PixelBuffer screen(kScreenW, kScreenH);
    if (const char* path = std::getenv("APP_BENCH_ROOM_PICTURE")) {
        SceneRenderer::Render(w->engine, &screen);
        ImageCodec::WritePngFile(screen, path);
    }
    double cpuMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->Frame();
        state.ResumeTiming();
        const double cpu0 = ProcessCpuMs();
        SceneRenderer::Render(w->engine, &screen);
        cpuMs += ProcessCpuMs() - cpu0;
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    // The frame's cost in one core's time: every drawing thread's CPU.
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoomPageDraw)->Iterations(60)->Unit(benchmark::kMillisecond);

void BM_RoomPagePlay(benchmark::State& state) {
    RoomPageWorld* w = World(state);
    if (!w->ready()) return;
    PixelBuffer screen(kScreenW, kScreenH);
    SceneRenderer::FrameMemo memo;
    SceneRenderer::RenderChanged(w->engine, &screen, memo);
    double cpuMs = 0, drawn = 0, rows = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->Frame();
        state.ResumeTiming();
        const double cpu0 = ProcessCpuMs();
        drawn += SceneRenderer::RenderChanged(w->engine, &screen, memo) ? 1 : 0;
        cpuMs += ProcessCpuMs() - cpu0;
        rows += static_cast<double>(RowCount(memo.rowsDrawn()));
        kept += static_cast<double>(memo.itemsKept());
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpuMs / frames;
    state.counters["drawn"] = drawn / frames;
    state.counters["rows"] = rows / (frames * kScreenH);
    state.counters["kept"] = kept / frames;
}
BENCHMARK(BM_RoomPagePlay)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_Peer_SortContents(benchmark::State& state) {
    RoomPageWorld* w = World(state);
    if (!w->ready()) return;
    const auto& list = w->normalLayer().sortingList;
    std::vector<const RoomContentBase*> contents(list.begin(), list.end());
    for (auto _ : state) {
        std::vector<const RoomContentBase*> sorted = contents;
        std::sort(sorted.begin(), sorted.end(), [](const RoomContentBase* a, const RoomContentBase* b) {
            const int da = a->rect.left + a->rect.bottom, db = b->rect.left + b->rect.bottom;
            return da != db ? da > db : a->cell.y < b->cell.y;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["contents"] = static_cast<double>(contents.size());
}
BENCHMARK(BM_Peer_SortContents)->Unit(benchmark::kMicrosecond);

void BM_Peer_MemcpyFrame(benchmark::State& state) { MemcpyFrame(state, kScreenW, kScreenH); }
BENCHMARK(BM_Peer_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The room goes before the process's statics it uses.
    delete gWorld;
    benchmark::Shutdown();
    return 0;
}
