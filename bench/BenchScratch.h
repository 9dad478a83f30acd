#pragma once
// A scratch data folder for one benchmark process: the app's paths point
// into a fresh folder named after the benchmark and the process, resources
// and master tables are read as plain files (or encrypted, when asked), and
// the folder goes when the object does. Benchmarks keep what they reset of
// their own stores in their own world objects, which hold one of these.

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include <unistd.h>

#include "BuildPaths.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/master/DataPack.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "net/access/DefineAppAccess.h"

class BenchScratch {
public:
    // The folder is "<name>-<pid>" in the system's temporary directory.
    explicit BenchScratch(const std::string& name, bool isResourceEncrypted = false)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        // The request layer installs its own switches on its first look at
        // the server settings; look first so that these stay.
        try {
            (void)DEFINE_APP::ACCESS::serverPathSetting();
        } catch (const std::exception&) {}
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([isResourceEncrypted] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = isResourceEncrypted;
            return s;
        });
    }
    ~BenchScratch() {
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchScratch(const BenchScratch&) = delete;
    BenchScratch& operator=(const BenchScratch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    // The preset databases the client ships ("user.db", "local.db"), copied
    // where the stores open them.
    static void CopyPresetDbs(std::initializer_list<const char*> names) {
        const std::filesystem::path db = std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db";
        std::filesystem::create_directories(db);
        for (const char* name : names)
            std::filesystem::copy_file(std::filesystem::path(APP_SOURCE_DIR) / "builtin/db" / name, db / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // A master table as a plain JSON file where the master pack reads it.
    static void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }

private:
    std::filesystem::path dir_;
};
