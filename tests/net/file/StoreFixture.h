/*
 * Gives each test a private data directory and freshly reset managers. SetUp points the path layer
 * at a new temporary directory, installs the service slots, clears the managers and copies in two
 * preset databases; TearDown takes the managers and services down again and deletes the directory.
 * The file helpers work below `root`, which is filled in SetUp, so they mean nothing before it has
 * run. Host and RunUntil add a frame loop for tests that run routines; the first Host call builds
 * it.
 */
#pragma once
// A fresh data directory with an empty file store, plain (unencrypted)
// resources unless a test switches encryption on, and helpers to place
// files, resource lists and the table registry.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "data/security/UtilSecurity.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/AppPreferences.h"
#include "net/access/NetServices.h"
#include "net/access/DefineAppAccess.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "tests/net/file/WiredStore.h"
#include "net/resource/ResourceDataPack.h"

// Adds nothing to Component; it gives AddComponent a concrete type that routines can be started
// on.
class RoutineHost : public Component {};

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // tests within one process apart: process 4711 uses net-store-4711-0, then
        // net-store-4711-1.
        dataDir = std::filesystem::temp_directory_path() /
                  ("net-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        AppPaths::Configure(dataDir.string());
        AppPreferences::ResetInstance();
        // Comes after Configure and before TEMP_PATH is read below, so `root` is worked out from
        // the new directory and not from the previous test's.
        DEFINE_APP::FILE::ResetTempPath();
        netServices.emplace();
        // The first star unwraps the optional, the second reaches the NetServices inside the scope
        // object; the emplace above must have happened first.
        WireStore(**netServices);
        SetEncrypted(false);
        AppKvsLocal::ResetInstance();
        MasterDataPack::Reset();
        ResourceDataPack::Reset();
        FileManager::ResetFileManager();
        root = DEFINE_APP::FILE::TEMP_PATH();
        // copy_file does not create parent directories, so the folder has to exist before the
        // loop. It also throws when the source is absent or the target already exists, which ends
        // the test in SetUp.
        AppFile::CreateDirectories(root + "db");
        // The local store keeps the MD5 map in the preset key-value database.
        for (const char* db : {"local.db", "user.db"})
            std::filesystem::copy_file(std::filesystem::path(APP_SOURCE_DIR) / "builtin/db" / db, root + "db/" + db);
    }

    void TearDown() override {
        // The engine goes first, while the managers and services its objects may refer to are
        // still in place.
        engine.reset();
        FileManager::ResetFileManager();
        ResourceDataPack::Reset();
        MasterDataPack::Reset();
        AppKvsLocal::ResetInstance();
        netServices.reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
        DEFINE_APP::FILE::ResetTempPath();
        AppPreferences::ResetInstance();
        AppPaths::Reset();
        std::error_code ec;
        // The error_code overload reports a failed delete in `ec` instead of throwing, so a
        // leftover directory does not fail the test.
        std::filesystem::remove_all(dataDir, ec);
    }

    static void SetEncrypted(bool encrypted, bool hashNames = false) {
        // The request layer installs its own switches on its first look at
        // the environment; look first so that the test's switches stay.
        try {
            (void)DEFINE_APP::ACCESS::serverPathSetting();
        } catch (const std::exception&) {}
        // Both flags are captured by value, so the source stays usable after this function
        // returns. A later call in a test replaces the plain setting made by SetUp.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([encrypted, hashNames] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = encrypted;
            s.isResourceNameHash = hashNames;
            return s;
        });
    }

    FileManager& fm() { return FileManager::instance(); }
    // Optional, so that the services start inside SetUp and end midway through TearDown instead of
    // living exactly as long as the fixture.
    std::optional<ScopedServices<NetServices>> netServices;

    static std::vector<uint8_t> B(const std::string& s) { return {s.begin(), s.end()}; }
    static std::string Md5(const std::string& s) { return UtilSecurity::GetMD5Value(std::string_view(s)).value_or(""); }

    void Put(const std::string& rel, const std::string& content) {
        // `root` is joined by plain concatenation and brings its own trailing separator, so `rel`
        // is written without a leading slash, as in "json/admin_resource.json".
        std::string path = root + rel;
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, content);
    }
    bool Has(const std::string& rel) const { return AppFile::FileExists(root + rel); }

    // Writes the resource list (plain JSON) from row texts.
    void PutResourceList(const std::vector<std::string>& rows) {
        std::string text = "{\"list\":[";
        // The comma goes before every row but the first: rows a and b give {"list":[a,b]}, and no
        // rows give {"list":[]}.
        for (size_t i = 0; i < rows.size(); ++i) text += (i ? "," : "") + rows[i];
        text += "]}";
        Put("json/admin_resource.json", text);
        // Without this reset a list read earlier could still answer in place of the rows just
        // written.
        ResourceDataPack::Reset();
    }
    static std::string Row(const std::string& name, int type, const std::string& md5, int size = 10, int os = 0,
                           int remove = 0, const std::string& md5Enc = "", int sizeEnc = 0) {
        // Texts are inserted without JSON escaping, so a name or digest containing a quote or
        // backslash would break the list.
        return "{\"file_name\":\"" + name + "\",\"resource_type\":" + std::to_string(type) +
               ",\"file_size\":" + std::to_string(size) + ",\"file_size_encrypt\":" + std::to_string(sizeEnc) +
               ",\"md5_value\":\"" + md5 + "\",\"md5_value_encrypt\":\"" + md5Enc +
               "\",\"os_type\":" + std::to_string(os) + ",\"front_remove_flg\":" + std::to_string(remove) +
               ",\"updated_at\":\"2026-01-01 00:00:00\"}";
    }

    // A frame loop with one host object for routines.
    RoutineHost* Host() {
        // Engine, scene object and component are made once, the engine first; later calls return
        // the same host.
        if (!engine) engine = std::make_unique<Engine>();
        if (!hostObject) {
            hostObject = SceneObject::Create("host");
            host = hostObject->AddComponent<RoutineHost>();
        }
        return host;
    }
    // Tests before each step, so a condition that already holds costs no frame, and once more at
    // the end, so the effect of the last step counts. The default of 2000 steps at 1/60 s covers
    // about 33 seconds of engine time. Host must have been called before, because stepping
    // dereferences `engine`.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine->Step(1.0 / 60);
        }
        return pred();
    }

    std::filesystem::path dataDir;
    std::string root;
    std::unique_ptr<Engine> engine;
    SceneObject* hostObject = nullptr;
    RoutineHost* host = nullptr;
    // Shared by all fixtures of the process, so the number keeps rising from test to test.
    static inline int counter = 0;
};
