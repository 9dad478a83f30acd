/*
 * Checks how asset bundles are opened and handed over, whether their bytes come from a download,
 * an encrypted stored file or the cache. Small archives are built in memory, and the fixture
 * supplies the file store, the routine host and a queue hook that only collects accesses. A test
 * starts a load, plays the download with Deliver where one is needed, steps the engine with Frames
 * and then checks its counters. Frames matters because opening ends on a worker thread, so a
 * result is not there right after the call. The cache is global and is emptied around every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/RoutineScheduler.h"
#include "base/AppSecrets.h"
#include "data/define/AppConfig.h"
#include "data/security/UtilSecurity.h"
#include "net/access/NetServices.h"
#include "net/bundle/AssetBundleManager.h"

namespace {

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Encodes a texture of one colour. The texture is destroyed once encoded, since only its bytes are
// needed from then on.
std::vector<uint8_t> Png(int w, int h) {
    AssetRef<Texture2D> t = Texture2D::Create(w, h);
    t->mutableBuffer().Fill(Color32(1, 2, 3, 255));
    std::vector<uint8_t> png = t->EncodeToPNG();
    t->Destroy();
    return png;
}

// A bundle holding a texture "icon" and a sprite "badge" cut from it, with
// an incompressible entry whose size varies the archive's length.
std::vector<uint8_t> Bundle(const std::string& name, int extra = 0) {
    std::string manifest = R"({"name": ")" + name + R"(", "assets": [
        {"name": "icon", "type": "texture", "file": "icon.png"},
        {"name": "badge", "type": "sprite", "texture": "icon", "rect": [0, 0, 2, 2], "pivot": [0.5, 0.5]}]})";
    const std::vector<uint8_t> png = Png(4, 4);
    std::vector<uint8_t> bundle;
    std::vector<uint8_t> filler;
    // The fixed seed gives the same bytes for the same size in every run. The top byte is taken
    // because the low bits of this kind of generator repeat in short cycles and would compress.
    uint32_t seed = 12345;
    for (int pad = 0; pad < extra; ++pad) {
        seed = seed * 1664525u + 1013904223u;
        filler.push_back(static_cast<uint8_t>(seed >> 24));
    }
    bundle = PackBundle({{"manifest.json", Text(manifest)}, {"icon.png", png}, {"filler.bin", filler}});
    return bundle;
}

// Stored files are encrypted as the file store keeps them.
// Filled as the content server does: 0 to 15 bytes holding their count.
std::vector<uint8_t> Encrypted(std::vector<uint8_t> plain) {
    // The outer remainder turns a full block of filler into none. A length of 20 leaves 4 over and
    // gets 12 bytes of value 12, making 32; a length of 32 gets nothing added.
    const size_t fill = (16 - plain.size() % 16) % 16;
    plain.insert(plain.end(), fill, static_cast<uint8_t>(fill));
    // Mode, size and key have to match what the access uses for decryption, or the stored bundles
    // do not open.
    RijndaelSettings settings =
        UtilSecurity::MakeRijindaelManaged(CipherMode::ECB, APP_CONFIG::SECURITY::SIZE, AppSecrets::Get().fileKey, "");
    return UtilSecurity::EncryptionBytes(std::move(plain), settings);
}

// File store held in memory. Files are keyed by their name alone and the first argument of each
// call is ignored, so tests store under the full name, such as "asset/android/f".
class StoredFiles : public IAccessLocalStore {
public:
    std::map<std::string, AccessBytes> files;
    // The preload side is always empty, so stored bytes can only come from the files map.
    std::optional<AccessBytes> GetPreLoadResource(const std::string&) override { return std::nullopt; }
    void AddPreLoadResource(const std::string&, const AccessBytes&) override {}
    bool LocalFileIsIn(const std::string&, const std::string& f) override { return files.count(f) != 0; }
    std::optional<AccessBytes> LocalFileRead(const std::string&, const std::string& f) override {
        auto it = files.find(f);
        // An absent file gives no value, which is how a background read finds out that the file
        // has vanished.
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    void LocalFileWrite(const std::string&, const std::string& f, const AccessBytes& b,
                        std::function<void()> done) override {
        // The write is finished when the call returns, and the callback runs inside it, after the
        // bytes are in the map.
        files[f] = b;
        if (done) done();
    }
};

// Has no behaviour of its own; it only gives the bundle routines a component to run on.
class BundleHost : public Component {};

class AssetBundleAccessTest : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it: the engine goes away while the
    // services still exist.
    ScopedServices<NetServices> netServices;
    Engine engine;
    std::shared_ptr<StoredFiles> store = std::make_shared<StoredFiles>();
    std::vector<std::shared_ptr<AssetBundleAccess>> queued;

    void SetUp() override {
        NetServices::Get().localStore = store.get();
        // The cache outlives a single test. Without this, a bundle left by one test could be found
        // by the next one and skip its load.
        Cache::ResetCacheAll();
        SceneObject* o = SceneObject::Create("bundle host");
        NetServices::Get().bundleRoutineHost = o->AddComponent<BundleHost>();
        // The hook keeps the accesses and sends nothing. It captures the fixture, so TearDown
        // removes it before the fixture goes.
        NetServices::Get().bundleQueue = [this](const std::shared_ptr<AssetBundleAccess>& a) { queued.push_back(a); };
    }
    void TearDown() override {
        NetServices::Get().bundleQueue = nullptr;
        NetServices::Get().bundleRoutineHost = nullptr;
        Cache::ResetCacheAll();
    }
    // Plays the queue's part for the last queued access: the bytes arrive and
    // the access ends successfully.
    void Deliver(const std::vector<uint8_t>& bytes) {
        ASSERT_FALSE(queued.empty());
        auto a = queued.back();
        // The bytes have to be set first, because OnSuccess starts from the result the access
        // holds.
        a->SetResult(bytes);
        a->OnSuccess();
    }
    // Bundles open on a worker thread: step frames until the routines are
    // done (bounded in real time), then n more.
    void Frames(int n) {
        // The time limit keeps a routine that never ends from hanging the run; the expectations
        // after it then fail instead.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine.routines().runningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            engine.Step(0.02);
            // Gives the worker thread real time to open the archive, as engine steps alone would
            // pass too quickly.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine.StepFrames(n, 0.02);
    }
};

}  // namespace

TEST_F(AssetBundleAccessTest, NeededAssetsGoUnderBundleSlashNameAndDuplicatesKeepTheFirst) {
    auto result = std::make_shared<AssetBundleAccess::AssetsResult>();
    // Bundle holds "icon" but no "missing", so each run can add one entry at most.
    auto need = std::make_shared<AssetBundleAccess::NeedAssets>(
        AssetBundleAccess::NeedAssets{{"icon", AssetType::Texture}, {"missing", AssetType::Texture}});
    std::vector<std::shared_ptr<AssetBundleAccess>> runs;
    // The second "a" comes up with a key that is already there. Three runs therefore end in two
    // entries, a/icon and b/icon.
    for (const char* name : {"a", "b", "a"}) {
        auto access = AssetBundleAccess::Create(name, {}, need, result, {}, Cache::CACHE_TYPE::SCENE);
        EXPECT_EQ(access->cacheType, Cache::CACHE_TYPE::PANEL);
        EXPECT_EQ(access->fileName, std::string("asset/android/") + name);
        access->SetResult(Bundle(name));
        // The routine is started directly here, so the flag is set by hand to show that the
        // routine clears it at its end.
        access->isReadFileBackgroundDoing = true;
        AssetBundleAccess::routineHost()->StartRoutine(AssetBundleAccess::LoadBundleFromMemory(access));
        runs.push_back(access);
        Frames(6);
        EXPECT_FALSE(access->isReadFileBackgroundDoing);
    }
    ASSERT_EQ(result->size(), 2u);
    ASSERT_TRUE(result->count("a/icon"));
    ASSERT_TRUE(result->count("b/icon"));
    // Both bundles name their texture "icon"; the prefix keeps them apart, and the two entries
    // must be different objects.
    EXPECT_FALSE((*result)["a/icon"] == (*result)["b/icon"].Peek());
}

TEST_F(AssetBundleAccessTest, ManagerLoadsTypedAssetsAndReportsEmptyResultsAsErrors) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int successes, errors;
        size_t found;
    };
    // The found count is the number of names in the bundle, whatever their type. "badge" is a
    // sprite, yet it counts in the first case, which gives 2. Only a load that finds none of its
    // names goes to the error callback.
    const std::vector<Case> cases = {
        {"present", {"icon", "badge"}, 1, 0, 2},
        {"none present", {"nope", "gone"}, 0, 1, 0},
        {"some present", {"nope", "icon"}, 1, 0, 1},
    };
    for (const Case& k : cases) {
        int successes = 0, errors = 0;
        std::map<std::string, AssetRef<Texture2D>> got;
        AssetBundleManager::instance().Load<Texture2D>(
            "ui", k.names,
            [&](const std::map<std::string, AssetRef<Texture2D>>& m) {
                ++successes;
                got = m;
            },
            [&] { ++errors; });
        ASSERT_EQ(queued.size(), 1u) << k.what;
        EXPECT_FALSE(queued[0]->isReadFileBackground);
        Deliver(Bundle("ui"));
        Frames(4);
        EXPECT_EQ(successes, k.successes) << k.what;
        EXPECT_EQ(errors, k.errors) << k.what;
        EXPECT_EQ(got.size(), k.found) << k.what;
        if (got.count("icon")) {
            EXPECT_TRUE(got["icon"]) << k.what;
        }
        // "badge" is a sprite, not a texture: present but empty.
        if (got.count("badge")) {
            EXPECT_FALSE(got["badge"]) << k.what;
        }
        // Emptied so that the next round again finds exactly one queued access.
        queued.clear();
    }

    // The one-name form: absent -> error; present but of another type ->
    // success with nothing.
    int errors = 0, calls = 0;
    bool empty = false;
    AssetBundleManager::instance().Load<Texture2D>(
        "ui", "badge",
        [&](const AssetRef<Texture2D>& t) {
            ++calls;
            empty = !t;
        },
        [&] { ++errors; });
    Deliver(Bundle("ui"));
    Frames(4);
    EXPECT_EQ(calls, 1);
    // The name exists, so this is a success, but a sprite is not handed over as a texture and the
    // reference stays empty.
    EXPECT_TRUE(empty);
    queued.clear();
    AssetBundleManager::instance().Load<Texture2D>(
        "ui", "absent", [&](const AssetRef<Texture2D>&) { ++calls; }, [&] { ++errors; });
    Deliver(Bundle("ui"));
    Frames(4);
    // The count did not move, so an absent name leads to the error callback alone and not to both.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(AssetBundleAccessTest, LoadedObjectsOutliveTheUnloadedBundle) {
    AssetRef<AssetBundle> seen;
    AssetRef<Texture2D> icon;
    AssetBundleManager::instance().LoadAssetBundle(
        "keep",
        [&](const AssetRef<AssetBundle>& b) {
            seen = b;
            // Loaded inside the callback, while the bundle is still open. By the time Frames
            // returns, the bundle has been unloaded.
            icon = b->LoadAsset<Texture2D>("icon");
        },
        {}, true, Cache::CACHE_TYPE::PAGE);
    Deliver(Bundle("keep"));
    Frames(4);
    ASSERT_TRUE(seen.Peek() != nullptr);
    // Peek reaches the bundle object itself, which can still be asked after the unload.
    EXPECT_TRUE(seen.Peek()->isUnloaded());
    ASSERT_TRUE(icon);
    // The width from Png(4, 4) is still readable, so the texture does not depend on the open
    // bundle.
    EXPECT_EQ(icon->width(), 4);
}

TEST_F(AssetBundleAccessTest, CachedBundleIsHandedOverAtOnce) {
    AssetRef<AssetBundle> bundle = AssetBundle::Open(Bundle("c"));
    // The cache is keyed by the full file name, while Create and UnLoadAssetBundle take the short
    // name "c".
    Cache::AddPreLoadAssetBundle("asset/android/c", bundle, Cache::CACHE_TYPE::PANEL);
    int calls = 0;
    auto access =
        AssetBundleAccess::Create("c", [&](const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>& b) {
            ++calls;
            EXPECT_TRUE(b == bundle.Peek());
        });
    EXPECT_TRUE(access->CheckPreLoadData());
    // No Deliver and no Frames are needed: with a cached bundle the callback runs inside
    // OnSuccess.
    access->OnSuccess();
    EXPECT_EQ(calls, 1);
    AssetBundleManager::instance().UnLoadAssetBundle("c");
    // After the unload the cache no longer answers for this name, so a new access would have to
    // load it.
    EXPECT_FALSE(AssetBundleAccess::Create("c", {})->CheckPreLoadData());
}

TEST_F(AssetBundleAccessTest, EncryptionFillerIsDroppedWhateverTheArchiveLength) {
    // Every filler length from 0 to 15 opens, through the decrypting path.
    std::set<size_t> fills;
    // Growing the archive moves its length through the remainders of 16. The loop ends when all 16
    // filler lengths have been seen, or after 48 sizes, in which case the count check below fails.
    for (int extra = 0; extra < 48 && fills.size() < 16; ++extra) {
        std::vector<uint8_t> plain = Bundle("f", extra);
        const size_t fill = (16 - plain.size() % 16) % 16;
        // A filler length already covered is skipped, so each one is opened once.
        if (!fills.insert(fill).second) continue;
        store->files["asset/android/f"] = Encrypted(plain);
        int calls = 0;
        auto access = AssetBundleAccess::Create(
            "f", [&](const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>&) { ++calls; });
        access->ReadFileBackground();
        Frames(4);
        EXPECT_EQ(calls, 1) << "filler " << fill;
    }
    EXPECT_EQ(fills.size(), 16u);
    // An archive may itself end in zero bytes. Zero is no filler count, so nothing may be cut from
    // it.
    const std::vector<uint8_t> zipTail = {'P', 'K', 0, 0};
    EXPECT_EQ(AssetBundleAccess::StripBlockFiller(zipTail), zipTail);
    // The last byte says 3 and the last three bytes are all 3, so they are filler and go.
    EXPECT_EQ(AssetBundleAccess::StripBlockFiller({1, 2, 3, 3, 3}), (std::vector<uint8_t>{1, 2}));
    // The last byte says 3 again, but the third byte from the end is 2. That is content and not
    // filler, so all of it stays.
    EXPECT_EQ(AssetBundleAccess::StripBlockFiller({1, 2, 3, 3}), (std::vector<uint8_t>{1, 2, 3, 3}));
}

TEST_F(AssetBundleAccessTest, BackgroundReadOpensStoredBytesAndAVanishedFileFreesTheSet) {
    store->files["asset/android/bg"] = Encrypted(Bundle("bg"));
    int calls = 0, errors = 0;
    auto access =
        AssetBundleAccess::Create("bg", [&](const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>& b) {
            ++calls;
            EXPECT_TRUE(b->Contains("icon"));
        });
    // A download set's access: download-only, not memory-cached, and still
    // its stored bytes are decrypted before the bundle is opened.
    ASSERT_EQ(access->codeType, Access::CODE_TYPE::AES);
    access->isOnlyDownLoad = true;
    access->ReadFileBackground();
    // The flag is up as soon as the read starts, since the bundle is opened only in later frames.
    EXPECT_TRUE(access->isReadFileBackgroundDoing);
    Frames(6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(access->isReadFileBackgroundDoing);

    auto gone = AssetBundleAccess::Create("gone", {});
    // Create was given no callbacks here, so the error callback is set on the access before the
    // read.
    gone->errorCallback = [&](const std::shared_ptr<Access>&) { ++errors; };
    gone->ReadFileBackground();
    // A missing file is reported inside the call, with no frames stepped, and the flag is down
    // again, so a set waiting on this access can go on.
    EXPECT_FALSE(gone->isReadFileBackgroundDoing);
    EXPECT_EQ(errors, 1);

    // Bytes that are no bundle: reported, never handed over as a bundle.
    store->files["asset/android/junk"] = Encrypted(Text("not a zip"));
    int giveups = 0;
    auto junk = AssetBundleAccess::Create(
        "junk", [&](const std::shared_ptr<AssetBundleAccess>&, const AssetRef<AssetBundle>&) { ++calls; },
        [&](const std::shared_ptr<Access>&) { ++giveups; });
    junk->ReadFileBackground();
    Frames(6);
    // Still the one call from the "bg" bundle above: the junk bytes did not reach the success
    // callback.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(giveups, 1);
    EXPECT_FALSE(junk->isReadFileBackgroundDoing);
}
