// Images fetched from the stand-in server on loopback through the real
// request queue, into the caches and onto an image view.

#include "BuildPaths.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/master/MasterDataPack.h"
#include "engine/platform/AppFile.h"
#include "frame/cache/Cache.h"
#include "net/file/FileManager.h"
#include "net/image/ImageComponent.h"
#include "net/resource/ResourceDataPack.h"
#include "tests/net/access/AccessFixture.h"
#include "tests/net/file/WiredStore.h"

// Loads one picture end to end: login, lookup of the resource file, LoadImage on a view, then
// checks on the texture and the cache. The tests share process-wide singletons, so SetUp resets
// them before wiring the store, and TearDown resets them again around the base fixture's own
// teardown. The temp path has to be reset before the databases are copied, because their target
// directory is derived from it.
class StandinImageTest : public AccessFixture {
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
        Cache::ResetCacheAll();
        const std::string root = DEFINE_APP::FILE::TEMP_PATH();
        AppFile::CreateDirectories(root + "db");
        // copy_file without options throws if the target exists, so this relies on a temp path
        // that holds neither database yet.
        for (const char* db : {"local.db", "user.db"})
            std::filesystem::copy_file(std::filesystem::path(APP_SOURCE_DIR) / "builtin/db" / db, root + "db/" + db);
    }
    void TearDown() override {
        Cache::ResetCacheAll();
        FileManager::ResetFileManager();
        ResourceDataPack::Reset();
        MasterDataPack::Reset();
        AppKvsLocal::ResetInstance();
        AccessFixture::TearDown();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource({});
        DEFINE_APP::FILE::ResetTempPath();
    }
};

TEST_F(StandinImageTest, AnImageComesFromTheServerOntoTheViewAndIntoTheTextureCache) {
    ASSERT_TRUE(Login());
    const std::string name = "card/card_10011001_stand_1.png";
    // The resource entry and the cache key both carry the image/ prefix, while LoadImage takes the
    // name without it.
    ASSERT_TRUE(ResourceDataPack::instance().GetResourceFileOne("image/" + name));

    SceneObject* holder = SceneObject::Create("picture");
    RawImage* raw = holder->AddComponent<RawImage>();
    auto* view = SceneObject::Create("view")->AddComponent<ImageComponent>();
    view->targetTexture = Handle<RawImage>(raw);
    view->isTexture2DCash = true;
    int done = 0;
    bool ok = false;
    view->LoadImage(name, false, [&](bool success) {
        ++done;
        ok = success;
    });
    // The callback writes to locals of this test by reference, so the test has to stay here until
    // it has run.
    ASSERT_TRUE(RunUntil([&] { return done > 0; }));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(raw->texture());
    EXPECT_GT(raw->texture()->width(), 0);
    // The size is compared with the loaded texture, so the test does not depend on the picture's
    // dimensions.
    EXPECT_EQ(view->textureSize.x, static_cast<float>(raw->texture()->width()));
    EXPECT_TRUE(Cache::ContainsUnityObject("image/" + name));
}
