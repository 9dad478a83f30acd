// The file store's hot paths beside their physical peer in the same run:
//  - the start-up MD5 check over 1 GiB in 5,000 files (the main thread
//    reads, the worker hashes, frames unthrottled) beside OpenSSL's MD5 of
//    the same files read on one core;
//  - IsInLocal of one stored, listed file (a stat and a lookup);
//  - committing a 10,000-file download set whose files are all stored.
// APP_BENCH_FILES_MIB sets the check's total size (default 1024). The check
// reports its frame count and its longest frame (aim: under 16.6 ms).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "data/define/DefineAppFile.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/security/UtilSecurity.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "frame/thread/ThreadMonoManager.h"
#include "net/access/NetServices.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"

namespace {
// Measures the file store on real files in a scratch directory that each benchmark fills for
// itself. Store clears the shared instances on the way in and out, so no run inherits the records
// of another. MakeFiles supplies bulk data for the MD5 check, which runs as a routine on an empty
// component, moves on with each engine step and sends its hashing through the worker hook.
// ListedStoredFiles instead writes many tiny files together with their recorded hashes and the
// resource list, which is what the lookup and commit benchmarks need. The peers do comparable work
// through plain library calls.
class BenchHost : public Component {};

struct Store {
    // Declared first, so it is built before the constructor body runs and destroyed only after the
    // destructor body has reset the shared instances.
    BenchScratch scratch{"net-files-bench"};
    std::string root;
    Store() {
        AppKvsLocal::ResetInstance();
        ResourceDataPack::Reset();
        FileManager::ResetFileManager();
        root = DEFINE_APP::FILE::TEMP_PATH();
        BenchScratch::CopyPresetDbs({"local.db", "user.db"});
    }
    ~Store() {
        FileManager::ResetFileManager();
        ResourceDataPack::Reset();
        AppKvsLocal::ResetInstance();
        NetServices::Reset();  // the benchmark owns the process: back to the stand-ins
    }
};

int64_t TotalMiB() {
    const char* v = std::getenv("APP_BENCH_FILES_MIB");
    // Text that is not a number reads as 0 and is raised to 1, so the total is at least 1 MiB.
    return v ? std::max<int64_t>(1, std::atoll(v)) : 1024;
}

constexpr int kFiles = 5000;

std::vector<std::string> MakeFiles(const Store& s) {
    // The division rounds down: 1024 MiB over 5000 files is 214748 bytes each, 1824 bytes short of
    // the full total. The smallest setting, 1 MiB, still gives 209 bytes per file.
    int64_t each = TotalMiB() * 1024 * 1024 / kFiles;
    std::vector<uint8_t> buf(static_cast<size_t>(each));
    std::vector<std::string> names;
    // State of a xorshift generator. It must not be zero, or it would stay zero for good. It runs
    // on from file to file, so contents differ while every run writes the same bytes.
    uint32_t x = 2463534242u;
    for (int i = 0; i < kFiles; ++i) {
        for (auto& b : buf) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = static_cast<uint8_t>(x);
        }
        // A hundred files per folder: number 4999 becomes image/bench/49/f4999.bin.
        std::string name = "image/bench/" + std::to_string(i / 100) + "/f" + std::to_string(i) + ".bin";
        AppFile::CreateDirectories(std::filesystem::path(s.root + name).parent_path().string());
        AppFile::WriteAllBytes(s.root + name, buf);
        names.push_back(name);
    }
    return names;
}

void BM_StartupMd5Check(benchmark::State& state) {
    Store s;
    auto names = MakeFiles(s);
    ThreadMonoManager worker(true);
    // Routes the store's background work to this thread; d is handed over as the job's completion
    // callback. The lambda holds worker by reference, so the hook must not outlive this function.
    NetServices::Get().worker = [&](std::function<void()> a, std::function<void()> d) {
        worker.RequestWork(std::move(a), [d](const std::shared_ptr<ThreadMonoManager::Job>&) { d(); });
    };
    Engine engine;
    SceneObject* obj = SceneObject::Create("bench");
    auto* host = obj->AddComponent<BenchHost>();
    int64_t bytes = 0, totalFrames = 0;
    double longestFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fm = FileManager::sharedInstance();
        // Drops the recorded hashes with the clock stopped, so each iteration starts without them.
        for (const auto& n : names) fm->RemoveLocalFileMd5(n);
        state.ResumeTiming();
        host->StartRoutine(FileManager::CheckLoacalMd5(fm));
        // A figure for a check that never finished would mean nothing: the
        // guard (about a minute of frames) fails the run instead.
        int64_t frames = 0;
        bool finished = false;
        for (; frames < 100000000; ++frames) {
            // The flag alone is not enough: recordings may still be pending when it is set, and
            // their cost belongs to the check.
            if (fm->isCheckedLocalFile && fm->pendingRecordings() == 0) {
                finished = true;
                break;
            }
            // Each step is timed on its own, because an average would hide a single long frame
            // that a player would notice.
            auto t0 = std::chrono::steady_clock::now();
            engine.Step(0.0);
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
            longestFrame = std::max(longestFrame, took.count());
        }
        if (!finished) {
            state.SkipWithError("the MD5 check did not finish within the frame guard");
            break;
        }
        totalFrames += frames;
        bytes += TotalMiB() * 1024 * 1024;
    }
    // The lower bound of 1 keeps the division valid if no iteration was counted.
    state.counters["frames"] = static_cast<double>(totalFrames) / std::max<int64_t>(1, state.iterations());
    state.counters["longest_frame_ms"] = longestFrame;
    state.SetBytesProcessed(bytes);
    // The hook goes first, since it refers to the local worker that is shut down next.
    NetServices::Get().worker = nullptr;
    worker.OnDestroy();
}

void BM_PeerReadAndOpenSslMd5(benchmark::State& state) {
    Store s;
    auto names = MakeFiles(s);
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const auto& n : names) {
            auto data = AppFile::ReadAllBytes(s.root + n);
            unsigned char out[EVP_MAX_MD_SIZE];
            unsigned int len = 0;
            // The output buffer has OpenSSL's maximum digest size; MD5 fills 16 bytes of it and
            // reports that in len.
            EVP_Digest(data.data(), data.size(), out, &len, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(out);
            bytes += static_cast<int64_t>(data.size());
        }
    }
    state.SetBytesProcessed(bytes);
}

// A resource list of `n` image rows whose files are stored and recorded.
std::vector<std::string> ListedStoredFiles(Store& s, int n) {
    // The JSON is put together by hand, which works because the generated names and hashes hold no
    // characters that need escaping.
    std::string text = "{\"list\":[";
    std::vector<std::string> names;
    auto& fm = FileManager::instance();
    for (int i = 0; i < n; ++i) {
        // Five hundred files per folder: number 999 becomes image/set/1/i999.png.
        std::string name = "image/set/" + std::to_string(i / 500) + "/i" + std::to_string(i) + ".png";
        std::string content = "img" + std::to_string(i);
        AppFile::CreateDirectories(std::filesystem::path(s.root + name).parent_path().string());
        AppFile::WriteAllText(s.root + name, content);
        std::string md5 = UtilSecurity::GetMD5Value(std::string_view(content)).value_or("");
        // The same hash goes into the local record and into the list row below, so the two agree
        // and the file counts as up to date.
        fm.SetLocalFileMd5(name, md5);
        text += (i ? "," : "") + std::string("{\"file_name\":\"") + name +
                "\",\"resource_type\":20,\"file_size\":5,\"file_size_encrypt\":16,\"md5_value\":\"" + md5 +
                "\",\"md5_value_encrypt\":\"" + md5 + "\",\"os_type\":0,\"front_remove_flg\":0}";
        names.push_back(name);
    }
    AppFile::CreateDirectories(s.root + "json");
    AppFile::WriteAllText(s.root + "json/admin_resource.json", text + "]}");
    // The list is reset only after the new JSON is on disk, so that what was held before is not
    // used. Asking for all files right away keeps any loading on first use out of the timed loops.
    ResourceDataPack::Reset();
    ResourceDataPack::instance().fileAllList();
    return names;
}

void BM_IsInLocal(benchmark::State& state) {
    Store s;
    auto names = ListedStoredFiles(s, 1000);
    auto& fm = FileManager::instance();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fm.LocalFileIsIn(s.root, names[i], false));
        // Walks through all the names and wraps around, so the figure does not rest on one path.
        i = (i + 1) % names.size();
    }
}

void BM_PeerStatAndLookup(benchmark::State& state) {
    Store s;
    auto names = ListedStoredFiles(s, 1000);
    auto& pack = ResourceDataPack::instance();
    size_t i = 0;
    for (auto _ : state) {
        // With an error code, a missing file yields false instead of throwing.
        std::error_code ec;
        benchmark::DoNotOptimize(std::filesystem::is_regular_file(s.root + names[i], ec));
        benchmark::DoNotOptimize(pack.GetResourceFileOne(names[i]));
        i = (i + 1) % names.size();
    }
}

void BM_CommitStoredSet(benchmark::State& state) {
    Store s;
    auto names = ListedStoredFiles(s, 10000);
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration commits a new set, since the previous one has already been committed.
        // Filling it happens with the clock stopped, leaving Commit and the count as the timed
        // work.
        auto set = ResourceDownLoad::Create({}, true);
        for (const auto& n : names) set->AddResource(DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE, n, true, false, true);
        state.ResumeTiming();
        set->Commit();
        benchmark::DoNotOptimize(set->totalCount());
    }
    // Counts files and not commits, so the reported rate is per file: 10,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
}  // namespace

// Two fixed iterations, because each pass covers the whole data set. Real time is needed since the
// hashing runs on the worker, whose CPU time the main thread's clock would miss.
BENCHMARK(BM_StartupMd5Check)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PeerReadAndOpenSslMd5)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_IsInLocal);
BENCHMARK(BM_PeerStatAndLookup);
BENCHMARK(BM_CommitStoredSet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
