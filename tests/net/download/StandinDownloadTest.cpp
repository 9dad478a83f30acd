// The store filled through the real download paths from the stand-in server
// on loopback: the master update after login, resource files one at a time,
// and the fault switchboard (corrupted, dropped and truncated bodies).

#include "BuildPaths.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "data/security/UtilSecurity.h"
#include "engine/platform/AppFile.h"
#include "net/download/ResourceDownLoad.h"
#include "net/file/FileManager.h"
#include "net/resource/ResourceDataPack.h"
#include "frame/cache/Cache.h"
#include "tests/net/access/AccessFixture.h"
#include "tests/net/file/WiredStore.h"

namespace {
std::string FileMd5(const std::string& path) {
    auto bytes = AppFile::ReadAllBytes(path);
    return UtilSecurity::GetMD5Value(bytes).value_or("");
}
}  // namespace

class StandinDownloadTest : public AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        DEFINE_APP::FILE::ResetTempPath();
        DEFINE_APP::ACCESS::InstallResourceSwitches();
        AppKvsLocal::ResetInstance();
        MasterDataPack::Reset();
        ResourceDataPack::Reset();
        FileManager::ResetFileManager();
        WireStore(**netServices);
        root = DEFINE_APP::FILE::TEMP_PATH();
        AppFile::CreateDirectories(root + "db");
        for (const char* db : {"local.db", "user.db"})
            std::filesystem::copy_file(std::filesystem::path(APP_SOURCE_DIR) / "builtin/db" / db, root + "db/" + db);
    }
    void TearDown() override {
        FileManager::ResetFileManager();
        ResourceDataPack::Reset();
        MasterDataPack::Reset();
        AppKvsLocal::ResetInstance();
        AccessFixture::TearDown();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
        DEFINE_APP::FILE::ResetTempPath();
    }

    // Runs a set on the queue and presses the dialogs as told: Done retries,
    // Cancel gives the file up. Bounded.
    bool RunSet(const std::shared_ptr<ResourceDownLoad>& set, bool& finished, bool giveUp = false) {
        queue->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(set), DEFINE_APP::ACCESS::LOADER_TYPE::None,
                               false, nullptr);
        for (int i = 0; i < 40 && !finished; ++i) {
            RunUntil([&] { return finished || modals().top() != nullptr || app().rebootCount > 0; });
            if (app().rebootCount > 0) return false;
            if (modals().top()) {
                ++dialogs;
                modals().Press(giveUp ? StandinModals::Slot::Cancel : StandinModals::Slot::Done);
            }
        }
        return finished;
    }

    StandinFault Fault(bool drop, bool corrupt, bool truncate = false) {
        StandinFault f;
        f.drop = drop;
        f.corrupt = corrupt;
        f.truncate = truncate;
        f.remaining = 1;
        return f;
    }

    std::string root;
    int dialogs = 0;
};

TEST_F(StandinDownloadTest, ACleanDirectoryFillsThroughLoginAndTheListedFiles) {
    ASSERT_TRUE(Login());
    // The login answer brought the registry, the resource list and the tables.
    ASSERT_TRUE(AppFile::FileExists(root + "json/admin_table_management.json"));
    ASSERT_TRUE(AppFile::FileExists(root + "json/admin_resource.json"));
    EXPECT_TRUE(AppFile::FileExists(root + "json/m_card.json"));
    auto& kvs = AppKvsLocal::instance();
    EXPECT_EQ(kvs.GetTableVersion("admin_table_management"), FileManager::instance().versionMaster);
    EXPECT_NE(kvs.GetTableVersion("m_card"), -1);

    const auto* all = ResourceDataPack::instance().fileAllList();
    ASSERT_TRUE(all && !all->empty());
    bool finished = false;
    auto set = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { finished = true; }, false);
    set->AddFileList(all, false);
    ASSERT_TRUE(RunSet(set, finished));
    EXPECT_EQ(dialogs, 0);
    for (const auto& row : *all) {
        SCOPED_TRACE(row->file_name);
        ASSERT_TRUE(AppFile::FileExists(root + row->file_name));
        EXPECT_EQ(FileMd5(root + row->file_name), row->md5Value());
        EXPECT_EQ(FileManager::instance().GetLocalFileMd5(row->file_name), row->md5Value());
    }
    // Nothing is left over beside the stored files.
    for (const auto& f : AppFile::ListFilesRecursive(root)) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;

    // A second plan has nothing left to fetch.
    auto again = ResourceDownLoad::Create({}, false);
    again->AddFileList(all, false);
    EXPECT_TRUE(again->accessOrder().empty());
}

TEST_F(StandinDownloadTest, DamagedBodiesAreRefusedAndFetchedAgain) {
    ASSERT_TRUE(Login());
    const std::string name = "image/card/card_10011001_stand_1.png";
    auto row = ResourceDataPack::instance().GetResourceFileOne(name);
    ASSERT_TRUE(row);
    for (auto fault : {Fault(false, true), Fault(false, false, true), Fault(true, false)}) {
        SCOPED_TRACE(fault.drop ? "dropped" : fault.corrupt ? "corrupt" : "truncated");
        FileManager::instance().LocalFileDelete(root, name, false);
        Cache::ResetCacheAll();  // the last round's bytes are kept at panel level
        server->faults().Set(name, fault);
        dialogs = 0;
        bool finished = false;
        auto set = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { finished = true; }, false);
        set->AddResource(DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE, name, true, false, true);
        ASSERT_TRUE(RunSet(set, finished));
        EXPECT_EQ(dialogs, 1);  // refused once, then fetched again
        EXPECT_EQ(FileMd5(root + name), row->md5Value());
    }
}

TEST_F(StandinDownloadTest, AGivenUpFileLeavesNothingInPlaceAndTheNextPlanGoesOnFromIt) {
    ASSERT_TRUE(Login());
    const auto* all = ResourceDataPack::instance().fileAllList();
    ASSERT_TRUE(all && all->size() >= 3);
    std::vector<std::string> names;
    for (const auto& r : *all)
        if (r->file_name.rfind("image/", 0) == 0) names.push_back(r->file_name);
    ASSERT_GE(names.size(), 3u);
    names.resize(3);
    StandinFault drop = Fault(true, false);
    drop.remaining = -1;  // every try
    server->faults().Set(names[1], drop);
    bool finished = false;
    auto set = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { finished = true; }, false);
    for (const auto& n : names) set->AddResource(DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE, n, true, false, true);
    EXPECT_FALSE(RunSet(set, finished, /*giveUp=*/true));
    EXPECT_EQ(app().rebootCount, 1);  // no handler of its own: the line is cancelled and the app reboots
    EXPECT_TRUE(AppFile::FileExists(root + names[0]));
    EXPECT_FALSE(AppFile::FileExists(root + names[1]));
    EXPECT_FALSE(AppFile::FileExists(root + names[2]));

    server->faults().ClearAll();
    app().rebootCount = 0;
    finished = false;
    auto again = ResourceDownLoad::Create([&](const std::shared_ptr<ResourceDownLoad>&) { finished = true; }, false);
    for (const auto& n : names) again->AddResource(DEFINE_APP::FILE::RESOURCE_TYPE::IMAGE, n, true, false, true);
    again->Commit();
    EXPECT_EQ(again->totalCount(), 2);  // the stored file is taken from the store
    EXPECT_TRUE(again->accessList().at(names[0])->isInLocal);
}

// A directory where the table file goes used to fail the write, and so the
// login's answer, at every start: it is moved aside and the table stored.
TEST_F(StandinDownloadTest, ADirectoryWhereATableGoesIsMovedAsideAndTheTableStored) {
    AppFile::CreateDirectories(root + "json/m_card.json");
    bool done = false, ok = false;
    LoginAccess::PreLogin([&](bool r) {
        done = true;
        ok = r;
    });
    ASSERT_TRUE(RunUntil([&] { return modals().top() != nullptr || done; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(modals().top(), nullptr);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(AppFile::FileExists(root + "json/m_card.json"));
    EXPECT_TRUE(AppFile::DirectoryExists(root + "json/m_card.json.corrupt"));
    EXPECT_NE(AppKvsLocal::instance().GetTableVersion("m_card"), -1);
}
