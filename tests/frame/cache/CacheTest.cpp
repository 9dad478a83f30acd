// The asset caches: lookup order across the three levels, switching and
// resetting slots, dead entries, bundles, and no growth over many page
// changes.

#include <fstream>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/register/BuiltinRenderTypes.h"
#include "engine/template/BuiltinResources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/cache/Cache.h"
#include "frame/cache/CacheFileMonoManager.h"
#include "frame/cache/UtilApp.h"
#include "frame/root/FrameHosts.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;
using Level = Cache::CACHE_TYPE;

// Works on the static Cache, where each level has a current slot that lookups read and a previous
// slot that a switch fills and a reset empties. The helpers make small assets whose life the tests
// follow through handles.
class CacheTest : public FrameTest {
protected:
    // Each call creates a new texture, so two handles made with the same name still compare as
    // different objects.
    static Handle<EngineObject> Tex(const std::string& name) {
        return Handle<EngineObject>(Texture2D::Create(2, 2, TextureFormat::RGBA32, name));
    }
    // The bundle is a zip holding nothing but a manifest with an empty asset list. The name is
    // pasted into the JSON unescaped, so it must not contain quotes or backslashes.
    static Handle<AssetBundle> Bundle(const std::string& name) {
        const std::string manifest = R"({"name": ")" + name + R"(", "assets": []})";
        std::vector<uint8_t> zip =
            PackBundle({{"manifest.json", std::vector<uint8_t>(manifest.begin(), manifest.end())}});
        return AssetBundle::Open(zip);
    }
    // A built-in folder holding the texture "frame/dot".
    void BuiltinDot() {
        namespace fs = std::filesystem;
        const fs::path root = dir_ / "builtin";
        fs::create_directories(root / "frame");
        const std::vector<uint8_t> png = ImageCodec::EncodePng(PixelBuffer(2, 2, Color32(255, 0, 0, 255)));
        // The file on disk has the .png extension, while the tests look it up as "frame/dot"
        // without one.
        std::ofstream(root / "frame" / "dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        engine_->builtin().SetRoot(root.string());
        RegisterBuiltinRenderTypes(engine_->builtin());
    }
};

TEST_F(CacheTest, LookupsAnswerPanelFirstThenPageThenScene) {
    auto scene = Tex("scene"), page = Tex("page"), panel = Tex("panel");
    // The levels are filled from the last one searched to the first, so each addition changes the
    // answer. Starting with PANEL would hide the two later additions.
    Cache::AddUnityObject("k", scene, Level::SCENE);
    EXPECT_EQ(Cache::GetUnityObject("k"), scene);
    Cache::AddUnityObject("k", page, Level::PAGE);
    EXPECT_EQ(Cache::GetUnityObject("k"), page);
    Cache::AddUnityObject("k", panel, Level::PANEL);
    EXPECT_EQ(Cache::GetUnityObject("k"), panel);
    EXPECT_TRUE(Cache::ContainsUnityObject("k"));
    EXPECT_FALSE(Cache::ContainsUnityObject("K"));  // names compare exactly
    // A value that is no level gets a null slot, not a default one, so the result of such a cast
    // must be checked before use.
    EXPECT_EQ(Cache::GetSetCacheTmp(static_cast<Level>(7)), nullptr);
}

TEST_F(CacheTest, ASwitchedSlotIsOutOfTheLookupUntilItsResetReleasesIt) {
    auto held = Tex("held");
    Cache::AddUnityObject("img", held, Level::PANEL);
    // The switch moves the current store to the previous slot and puts an empty one in its place.
    Cache::SwitchPanelCache();
    EXPECT_FALSE(Cache::ContainsUnityObject("img"));
    EXPECT_TRUE(held.IsAlive());  // kept in the previous slot
    // A reset works on the previous slot. Without the switch above, "img" would still be in the
    // current slot and would survive this call.
    Cache::ResetCachePanel();
    EXPECT_FALSE(held.IsAlive());  // textures are destroyed by the reset
    EXPECT_EQ(Cache::previousCacheTmp(Level::PANEL), nullptr);
}

TEST_F(CacheTest, SwitchingALevelSwitchesTheLevelsBelowIt) {
    // The slot ids are noted first, because a changed id is what shows that a level was switched.
    const int scene = Cache::currentCacheId(Level::SCENE);
    const int page = Cache::currentCacheId(Level::PAGE);
    const int panel = Cache::currentCacheId(Level::PANEL);
    // Switching PAGE also switches PANEL, which lies below it, but leaves SCENE, which lies above.
    Cache::SwitchCache(Level::PAGE);
    EXPECT_EQ(Cache::currentCacheId(Level::SCENE), scene);
    EXPECT_NE(Cache::currentCacheId(Level::PAGE), page);
    EXPECT_NE(Cache::currentCacheId(Level::PANEL), panel);
    Cache::SwitchCache(Level::SCENE);
    EXPECT_NE(Cache::currentCacheId(Level::SCENE), scene);
}

TEST_F(CacheTest, ASecondSceneResetChangesNothingBelowIt) {
    Cache::SwitchSceneCache();
    // This uses up the scene's previous slot, so the second scene reset below finds nothing there.
    Cache::ResetCacheScene();
    auto pageTex = Tex("page");
    Cache::AddUnityObject("p", pageTex, Level::PAGE);
    Cache::SwitchPageCache();  // the page store becomes the previous page slot
    Cache::ResetCacheScene();  // the scene's previous slot is empty: stop there
    // Had the second scene reset gone on to the lower levels regardless, it would have emptied the
    // previous page slot and destroyed this texture.
    EXPECT_TRUE(pageTex.IsAlive());
    Cache::ResetCachePage();
    EXPECT_FALSE(pageTex.IsAlive());
}

TEST_F(CacheTest, DeadAndAbsentEntriesAreDroppedOnSight) {
    // The slot is kept so that its entries can be counted directly. A lookup by name would sweep
    // dead entries and change the count being checked.
    CacheTmp* slot = Cache::GetSetCacheTmp(Level::PANEL);
    auto tex = Tex("gone");
    Cache::AddUnityObject("gone", tex, Level::PANEL);
    Cache::AddUnityObject("none", Handle<EngineObject>(), Level::PANEL);
    EXPECT_EQ(slot->objectCount(), 2u);  // an absent object is stored too
    // Destroying the object does not tell the cache, so a dead entry stays in the slot until the
    // next lookup of its name.
    tex->Destroy();                      // elsewhere
    EXPECT_FALSE(Cache::ContainsUnityObject("gone"));
    EXPECT_FALSE(Cache::ContainsUnityObject("none"));
    EXPECT_EQ(slot->objectCount(), 0u);

    // Null bytes are refused at once, unlike an absent object, which takes up an entry until it is
    // looked up.
    Cache::AddPreLoadResource("bytes", nullptr, Level::PANEL);
    EXPECT_EQ(slot->resourceCount(), 0u);
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3});
    Cache::AddPreLoadResource("bytes", bytes, Level::PAGE);
    EXPECT_EQ(Cache::GetPreLoadResource("bytes"), bytes);
    // Removal names no level, yet it finds the entry that was stored at PAGE.
    Cache::RemovePreLoadResource("bytes");
    EXPECT_EQ(Cache::GetPreLoadResource("bytes"), nullptr);

    // No such built-in clip: nothing answers and nothing is stored.
    EXPECT_EQ(Cache::GetPreLoadAudioClip("se_none", false).Get(), nullptr);
    // A missing clip leaves no entry behind, whereas a missing texture leaves an empty one in the
    // panel slot.
    EXPECT_FALSE(Cache::ContainsPreLoadAudioClip("se_none", false));
}

TEST_F(CacheTest, BundlesAreUnloadedAndDestroyedByRemoveAndReset) {
    auto a = Bundle("a"), b = Bundle("b");
    ASSERT_TRUE(a.IsAlive());
    Cache::AddPreLoadAssetBundle("a.unity3d", a, Level::PANEL);
    Cache::AddPreLoadAssetBundle("b.unity3d", b, Level::PAGE);
    EXPECT_EQ(Cache::GetPreLoadAssetBundle("b.unity3d"), b);
    // Removing a bundle destroys it even though the test still holds a handle, so a handle does
    // not keep a removed bundle alive.
    Cache::RemovePreLoadAssetBundle("a.unity3d");
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(Cache::ContainsPreLoadAssetBundle("a.unity3d"));
    // Bundle b was never removed by name. It goes with its page store, which has to be switched
    // out before the reset can reach it.
    Cache::SwitchPageCache();
    Cache::ResetCachePage();
    EXPECT_FALSE(b.IsAlive());
}

TEST_F(CacheTest, AnOverwrittenSlotDropsItsEntriesWithoutDestroyingThem) {
    // This handle lives to the end of the test and stands for a view that still shows the texture.
    auto stillShown = Tex("shown");
    Cache::AddUnityObject("shown", stillShown, Level::PANEL);
    {
        // The handle ends with the inner block, which leaves the cache as the only holder of this
        // texture.
        auto forgotten = Tex("forgotten");
        Cache::AddUnityObject("forgotten", forgotten, Level::PANEL);
    }
    // Two panel switches without a reset: the old store is replaced.
    Cache::SwitchPanelCache();
    // The first switch put the store with both textures into the previous slot. This one pushes it
    // out of there, and no later reset can reach it.
    Cache::SwitchPanelCache();
    EXPECT_TRUE(stillShown.IsAlive());  // a live view still holds it
    Step();
    const size_t before = AssetRegistry::instance().liveCount();
    // Dropping a store destroys nothing by itself. This pass frees the textures that no handle
    // holds, so "forgotten" goes and "shown" stays.
    AssetRegistry::instance().UnloadUnusedAssets();  // the memory reset's unload pass
    Step();
    EXPECT_LT(AssetRegistry::instance().liveCount(), before);
    EXPECT_TRUE(stillShown.IsAlive());
}

TEST_F(CacheTest, ManyPageChangesLeaveNothingBehind) {
    Step();
    // The count includes whatever the fixture keeps alive, so later checks compare against it and
    // not against zero.
    const size_t baseline = AssetRegistry::instance().liveCount();
    for (int i = 0; i < 300; ++i) {
        // A new page with one panel: PAGE (and PANEL) switched at its start,
        // the previous PAGE (and PANEL) slot reset at its end.
        Cache::SwitchCache(Level::PAGE);
        // The temporary handle ends with the statement, so from here on only the cache holds the
        // texture. The same goes for the other assets made in these loops.
        Cache::AddUnityObject("bg", Tex("bg"), Level::PAGE);
        Cache::AddUnityObject("icon", Tex("icon"), Level::PANEL);
        Cache::AddPreLoadAssetBundle("b", Bundle("b"), Level::PANEL);
        // This resets the previous PAGE slot and the previous PANEL slot below it. The assets just
        // added sit in the current slots and are not touched.
        Cache::ResetCache(Level::PAGE);
        // A panel change on the same page (nothing reset), then back one
        // panel (the previous PANEL slot reset).
        Cache::SwitchCache(Level::PANEL);
        Cache::AddUnityObject("icon", Tex("icon2"), Level::PANEL);
        // The switch above moved "icon" and bundle "b" to the previous slot, where this reset
        // destroys them. The new "icon" is in the current slot and stays until the next round.
        Cache::ResetCache(Level::PANEL);
        if (i % 10 == 0) Step();
    }
    // The last round leaves "bg" in the page slot and "icon2" in the panel slot, which is within
    // the allowance of four.
    Step(2);
    // What is left is the current slots' content: at most one page's worth.
    EXPECT_LE(AssetRegistry::instance().liveCount(), baseline + 4);

    // Slots overwritten without their reset drop their entries; the unload
    // pass of the memory reset frees what nothing holds any more.
    for (int i = 0; i < 100; ++i) {
        // With no reset between switches, each one drops the store held in the previous slot.
        // After 100 rounds only the last two panel stores are still reachable, each with one
        // texture.
        Cache::SwitchCache(Level::PANEL);
        Cache::AddUnityObject("icon", Tex("icon3"), Level::PANEL);
    }
    AssetRegistry::instance().UnloadUnusedAssets();
    Step(2);
    EXPECT_LE(AssetRegistry::instance().liveCount(), baseline + 6);
}

TEST_F(CacheTest, TheFullResetEmptiesEveryLevelAndDropsTheStores) {
    auto scene = Tex("s"), page = Tex("p"), panel = Tex("q");
    Cache::AddUnityObject("s", scene, Level::SCENE);
    Cache::AddUnityObject("p", page, Level::PAGE);
    Cache::AddUnityObject("q", panel, Level::PANEL);
    // A date other than the default is set first, so that its return to MinValue shows the reset.
    Cache::lastCheckLoginBounusDate = DateTime(2026, 5, 1, 0, 0, 0);
    // No switch comes before this call: the full reset destroys what is in the current slots too,
    // which the resets of single levels leave alone.
    Cache::ResetAppCache();
    EXPECT_FALSE(scene.IsAlive() || page.IsAlive() || panel.IsAlive());
    EXPECT_EQ(Cache::lastCheckLoginBounusDate, DateTime::MinValue);
    EXPECT_EQ(notices_.resets, 1);
    EXPECT_EQ(purchase_.resets, 1);
    // The stores come back fresh on their next use.
    EXPECT_FALSE(Cache::kvsOption().isBgmMute());
}

TEST_F(CacheTest, BuiltInAssetsAreLoadedOnceIntoThePanelSlot) {
    BuiltinDot();

    // Nothing is cached under this name yet, so the lookup loads the built-in file as the given
    // type and stores it in the current panel slot.
    Handle<EngineObject> dot = Cache::GetUnityObject("frame/dot", "Texture2D");
    ASSERT_TRUE(dot.IsAlive());
    EXPECT_TRUE(Cache::GetSetCacheTmp(Level::PANEL)->ContainsUnityObject("frame/dot"));
    EXPECT_EQ(Cache::GetUnityObject("frame/dot", "Texture2D"), dot);
    // A miss is stored at PANEL too, as an empty entry that answers nothing
    // and is swept by the next look.
    CacheTmp* panel = Cache::GetSetCacheTmp(Level::PANEL);
    ASSERT_EQ(panel->objectCount(), 1u);
    EXPECT_FALSE(Cache::GetUnityObject("frame/missing", "Texture2D").IsAlive());
    EXPECT_EQ(panel->objectCount(), 2u);
    // The map is read directly, because asking ContainsUnityObject would sweep the empty entry
    // before it could be seen.
    EXPECT_EQ(panel->preLoadUnityObjects().count("frame/missing"), 1u);
    EXPECT_EQ(Cache::GetSetCacheTmp(Level::PAGE)->objectCount(), 0u);
    EXPECT_FALSE(Cache::ContainsUnityObject("frame/missing"));
    EXPECT_EQ(panel->objectCount(), 1u);
    EXPECT_FALSE(Cache::GetUnityObject("../outside", "Texture2D").IsAlive());  // refused, not thrown
    EXPECT_FALSE(Cache::ContainsUnityObject("../outside"));
    Cache::SwitchPanelCache();
    Cache::ResetCachePanel();
    // A loaded built-in belongs to its slot like any added object: the reset destroys it although
    // the test still holds a handle.
    EXPECT_FALSE(dot.IsAlive());
}

TEST_F(CacheTest, TemplatesAreCachedAtPanelLevel) {
    engine_->templates().Register("Prefabs/Test/Cached", [](SceneObject* p) { return SceneObject::Create("C", p); });
    Handle<PrefabAsset> first = UtilApp::GetPreLoadPrefab("Prefabs/Test/Cached");
    ASSERT_TRUE(first.IsAlive());
    EXPECT_EQ(UtilApp::GetPreLoadPrefab("Prefabs/Test/Cached"), first);
    EXPECT_FALSE(UtilApp::GetPreLoadPrefab("Prefabs/Test/None").IsAlive());
    EXPECT_FALSE(Cache::ContainsUnityObject("Prefabs/Test/None"));
    Cache::SwitchPanelCache();
    // After the switch the lookup no longer sees the previous slot, so the template is wrapped in
    // a new asset, even though nothing was reset.
    EXPECT_NE(UtilApp::GetPreLoadPrefab("Prefabs/Test/Cached"), first);
}

TEST_F(CacheTest, ClearingTheCacheFilesKeepsTheDatabasesAndSnapshots) {
    namespace fs = std::filesystem;
    const fs::path root = dir_ / "clear";
    // The set covers each kind of file the clear must tell apart: three databases, a cached image,
    // a snapshot and a loose file in the root folder.
    for (const char* rel :
         {"db/user.db", "db/local.db", "db/master.db", "image/card/a.png", "Snapshots/s.png", "loose.txt"}) {
        // An output stream does not create folders, so the parent must exist before the file is
        // written.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
    }
    // The list is sorted, relative to the root, and leaves out the snapshot and the loose file. It
    // does hold all three databases; the two that must survive are spared later, when files are
    // deleted.
    EXPECT_EQ(CacheFileMonoManager::ListCacheFiles(root.string()),
              (std::vector<std::string>{"db/local.db", "db/master.db", "db/user.db", "image/card/a.png"}));

    AppMonoManager* app = BootToScene();
    file_.root = root.string();
    // The count is taken after the boot, so that saves made during start-up are not mistaken for
    // the one expected from the clear.
    const int md5Saves = file_.md5Saves;
    app->DeleteCacheFile();
    Step();
    EXPECT_EQ(file_.deleted.size(), 1u);  // one file per frame
    ASSERT_TRUE(StepUntil([&] { return file_.resets == 1; }));
    // Of the four listed files, db/local.db and db/user.db are passed over and the other two go in
    // list order.
    EXPECT_EQ(file_.deleted, (std::vector<std::string>{"db/master.db", "image/card/a.png"}));
    EXPECT_GT(file_.md5Saves, md5Saves);
    EXPECT_TRUE(StepUntil([&] { return app->isSceneSwitching(); }));  // then the reboot
}

}  // namespace

namespace {

// A store whose reset makes it initialise again, bringing back the preset
// databases, as the real one does.
class RestoringFileStore : public frame_test::FakeFileStore {
public:
    // Clearing ready makes the store count as uninitialised until StartInit runs again.
    void ResetFileManager() override {
        ++resets;
        ready = false;
    }
    // ready is set last, after both databases have been copied, so code that waits for it finds
    // the files in place.
    void StartInit(ContentsBehaviour*) override {
        ++inits;
        const std::filesystem::path db = std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db";
        sqlite_test::CopyPreset("local.db", db / "local.db");
        sqlite_test::CopyPreset("user.db", db / "user.db");
        ready = true;
    }
};

TEST_F(CacheTest, TheCacheClearDeletesTheLocalDataAndItsButtonRebootsToSplash) {
    namespace fs = std::filesystem;
    RestoringFileStore store;
    // The service slot holds a plain pointer to this local store, which is why the end of the test
    // puts the fixture's own store back.
    frameServices_->file = &store;
    AppMonoManager* app = BootToScene();
    const fs::path root = DEFINE_APP::FILE::TEMP_PATH();
    fs::create_directories(root / "mst");
    std::ofstream(root / "mst" / "m_config") << "x";
    fs::create_directories(root / "image");
    std::ofstream(root / "image" / "kept.png") << "x";
    FrameCacheClearHost host;
    // The folders are deleted within this call and checked right after it. Only the dialog needs
    // frames to appear.
    CacheClear(host);
    EXPECT_FALSE(fs::exists(root / "mst"));
    EXPECT_FALSE(fs::exists(root / "db"));
    EXPECT_TRUE(fs::exists(root / "image" / "kept.png"));
    EXPECT_EQ(store.resets, 1);
    // Counted after the clear, so that the one further initialisation expected below can only come
    // from the reboot.
    const int inits = store.inits;
    ModalController* dialog = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        // The button is tapped only once the dialog has finished its opening animation.
        return dialog != nullptr && !dialog->isDoingAnimation();
    }));
    EXPECT_EQ(*dialog->modalDispOpt()->GetString("title"), std::string(CacheClearText::TITLE));
    Handle<SceneMonoManager> old(AppMgrs::scene());
    // CANCEL is the dialog's button for going on: tapping it starts the reboot.
    dialog->BtnCompTable[BTN_TYPE::CANCEL][0]->Tap();
    ASSERT_TRUE(StepUntil([&] {
        return !old.IsAlive() && !app->isSceneSwitching() && AppMgrs::page() != nullptr &&
               AppMgrs::page()->currentPanelCtrl() != nullptr;
    }));
    EXPECT_EQ(AppMgrs::page()->currentPageId(), DEFINE_APP::PAGE_ID::SPLASH);
    // The scene switch initialised the store again before the new scene.
    EXPECT_EQ(store.inits, inits + 1);
    // The clear removed the whole db folder, so this file can only be back because the store was
    // initialised again.
    EXPECT_TRUE(fs::exists(root / "db" / "local.db"));
    EXPECT_TRUE(AppException::GetAppErrorList().empty());
    frameServices_->file = &file_;
}

TEST_F(CacheTest, AnotherTypeCachedUnderThePathAnswersNullWithoutFallingBack) {
    BuiltinDot();
    Handle<AssetBundle> bundle = Bundle("other");  // not a texture
    Cache::AddUnityObject("frame/dot", Handle<EngineObject>(bundle.Get()), Level::PAGE);
    // A real texture file exists at this path, so falling back to the built-ins would have given a
    // live handle. The cached bundle blocks that, and the typed lookup answers null.
    EXPECT_FALSE(Cache::GetUnityObject<Texture2D>("frame/dot", "Texture2D").IsAlive());
    // The empty panel slot confirms that nothing was loaded and that no empty entry was stored for
    // the miss.
    EXPECT_EQ(Cache::GetSetCacheTmp(Level::PANEL)->objectCount(), 0u);
}

}  // namespace
