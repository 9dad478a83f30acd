// The room's bundle cache and its preload queue: what is requested, what is
// kept, when callbacks run (also when they queue more work), and what a
// destroyed preloader leaves behind.

#include "room/space/RoomResourcesCache.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"
#include "model/master/MstCharaData.h"
#include "net/access/NetServices.h"
#include "net/bundle/AssetBundleAccess.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureAssetLoader.h"
#include "tools/standin/StandinServer.h"

namespace {

using LOADER_TYPE = DEFINE_APP::ACCESS::LOADER_TYPE;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A room item bundle: a picture, its "lf" sprite and the room record; the
// skeletal kind adds an animation record naming link-action animations.
AssetRef<AssetBundle> ItemBundle(const std::string& name, int contentType = 100,
                                 const std::string& linkAnimations = {}) {
    // The manifest text stays open after the "dir/lf" entry, trailing comma included, so the
    // optional spine entry and the closing reference.asset entry can be appended. The two sprites
    // share the last part of their names but differ in width, 4 against 2, which lets a test tell
    // which one was kept.
    std::string manifest = R"({"name": ")" + name + R"(", "assets": [
      {"name": "art", "type": "texture", "file": "art.png"},
      {"name": "lf", "type": "sprite", "texture": "art", "rect": [0, 0, 4, 4], "pivot": [0.5, 0]},
      {"name": "dir/lf", "type": "sprite", "texture": "art", "rect": [0, 0, 2, 2], "pivot": [0.5, 0]},)";
    // This JSON object is also left unclosed: the spine reference may still be added before the
    // final brace. The size of 2 x 1 x 1 is what the loader test later expects to get back.
    std::string record = R"({"contentInfo": {"contentType": )" + std::to_string(contentType) +
                         R"(, "rotationType": 1, "size": {"x": 2, "y": 1, "z": 1}, "offset": {"x": 0, "y": 0, "z": 0}},
      "spriteDataList": [{"sprite": "lf"}])";
    std::map<std::string, std::vector<uint8_t>> entries{
        {"art.png", ImageCodec::EncodePng(PixelBuffer(4, 4, Color32{200, 100, 50, 255}))}};
    // The spine record depends on the text alone, not on contentType, so a non-skeletal item can
    // be built that still carries link animations.
    if (!linkAnimations.empty()) {
        manifest += R"({"name": "spine", "type": "record", "recordType": "RoomFurnitureSpineAssetContainer",
                        "file": "spine.json"},)";
        record += R"(, "spineAssetContainer": "spine")";
        entries["spine.json"] = Bytes(linkAnimations);
    }
    manifest += R"({"name": "reference.asset", "type": "record", "recordType": "RoomAssets", "file": "ref.json"}]})";
    record += "}";
    entries["manifest.json"] = Bytes(manifest);
    entries["ref.json"] = Bytes(record);
    return AssetBundle::Open(PackBundle(entries));
}

// The bundle opens normally but lists no assets, so adding it raises the cache's bundle count and
// leaves assetsCount alone. It also serves as an item bundle that has no room record.
AssetRef<AssetBundle> PlainBundle(const std::string& name) {
    return AssetBundle::Open(PackBundle({{"manifest.json", Bytes(R"({"name": ")" + name + R"(", "assets": []})")}}));
}

// Cache lookups take the bare bundle name, while Set and the path getters work with the form
// ToPath returns. Mixing the two makes a comparison or lookup miss.
std::string Path(const std::string& name) { return RoomResourcesCache::ToPath(name); }

// Records each request the preloader hands to the queue and answers it on
// demand, as the request queue would.
struct FakeQueue {
    // Holding the shared pointer keeps the access alive after the preloader has let go of it, so a
    // test can still answer a cancelled request.
    struct Sent {
        std::shared_ptr<AssetBundleAccess> access;
        LOADER_TYPE loaderType;
    };
    std::vector<Sent> sent;

    RoomResourcesPreload::Queue queue() {
        // The lambda keeps a pointer to this object, so the FakeQueue must outlive the preloader
        // that holds the function and must not be moved.
        return [this](const std::shared_ptr<AssetBundleAccess>& a, LOADER_TYPE t) { sent.push_back({a, t}); };
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& s : sent) names.push_back(s.access->fileName);
        return names;
    }
    // Answers request i with a bundle (or with none).
    void Answer(size_t i, const AssetRef<AssetBundle>& bundle) {
        // A failed ASSERT leaves only this helper. The calling test carries on, and its own checks
        // then report what did not happen.
        ASSERT_LT(i, sent.size());
        sent[i].access->accessSuccess(sent[i].access, bundle);
    }
    void AnswerWithItem(size_t i) {
        // Turns the requested file name back into the bundle name: "asset/android/room_item/a"
        // plus the file suffix becomes "room_item/a". Index i must belong to a request already
        // sent.
        std::string name = sent[i].access->fileName.substr(std::string("asset/android/").size());
        name = AssetBundleFiles::StripFileSuffix(name);
        Answer(i, ItemBundle(name));
    }
};

class RoomResourcesTest : public ::testing::Test {
protected:
    ScopedServices<NetServices> net;
    RoomResourcesCache cache;
    FakeQueue requests;
    // Declared last because it refers to both the cache and the request recorder: members are
    // built in this order and destroyed in reverse, so both exist for the preloader's whole life.
    RoomResourcesPreload preload{cache, requests.queue()};
};

TEST_F(RoomResourcesTest, AddLoadsEveryAssetOnceAndKeepsTheFirstOfEqualFileNames) {
    // The bundle lists four assets: art, lf, dir/lf and reference.asset. Since assets are keyed by
    // the last part of their name, three remain.
    auto bundle = ItemBundle("room_item/1001");
    cache.Add("room_item/1001", *bundle.Get());
    EXPECT_EQ(cache.count(), 1);
    // "dir/lf" and "lf" share a file name: the first listed stays.
    EXPECT_EQ(cache.assetsCount(), 3);  // art, lf, reference.asset
    EXPECT_TRUE(cache.IsCached("room_item/1001", "reference.asset"));
    // A width of 4 proves the survivor is "lf", as "dir/lf" is 2 wide.
    EXPECT_EQ(cache.Get<Sprite>("room_item/1001", "lf")->rect().width, 4);
    EXPECT_FALSE(cache.Get<Texture2D>("room_item/1001", "lf").IsAlive()) << "not a texture";
    EXPECT_TRUE(cache.GetRoomItemSprite("room_item/1001", "lf").IsAlive());
    EXPECT_FALSE(cache.GetRoomItemSprite("room_item/1001", "rf").IsAlive());
    // The three misses in turn: an empty bundle name, an empty asset name and a bundle that was
    // not added. Each must yield a dead reference and not fail.
    for (auto [b, a] : {std::pair{"", "lf"}, {"room_item/1001", ""}, {"room_item/9", "lf"}}) {
        EXPECT_FALSE(cache.Get(b, a).IsAlive()) << b << " " << a;
        EXPECT_FALSE(cache.GetRoomItemSprite(b, a).IsAlive()) << b << " " << a;
    }

    // A second bundle under a cached name changes nothing.
    auto other = PlainBundle("room_item/1001");
    cache.Add("room_item/1001", *other.Get());
    EXPECT_EQ(cache.assetsCount(), 3);
    // The second bundle has no assets, so finding "art" shows that the first bundle's contents
    // were neither replaced nor cleared.
    EXPECT_TRUE(cache.IsCached("room_item/1001", "art"));
}

TEST_F(RoomResourcesTest, EveryTenthCountedRemovalSweepsOnce) {
    // Follow the count of 21: b20 goes uncounted, b0 to b9 make the ten counted removals that
    // trigger the sweep, and b10 to b18 are nine more. One entry, b19, is left at the end.
    for (int i = 0; i < 21; ++i) cache.Add("b" + std::to_string(i), *PlainBundle("b").Get());
    cache.Remove("missing", true);  // not cached: not counted
    // The flag decides only whether the removal is counted. The entry itself is dropped either
    // way, which the final count of 1 depends on.
    cache.Remove("b20", false);     // without the flag: not counted
    EXPECT_EQ(cache.removeCount(), 0);
    for (int i = 0; i < 9; ++i) cache.Remove("b" + std::to_string(i), true);
    EXPECT_EQ(cache.sweepCount(), 0);
    cache.Remove("b9", true);
    EXPECT_EQ(cache.sweepCount(), 1);
    // The sweep resets the counter, so the nine removals that follow stay below the next
    // threshold.
    EXPECT_EQ(cache.removeCount(), 0);
    for (int i = 10; i < 19; ++i) cache.Remove("b" + std::to_string(i), true);
    EXPECT_EQ(cache.sweepCount(), 1);
    EXPECT_EQ(cache.count(), 1);
}

// An entry survives Unload(false) for either of two reasons: it was used in the owner's room, or
// it is current, meaning used since the last SetOwner call. Unload(true) ignores both.
TEST_F(RoomResourcesTest, UnloadKeepsOwnerAndCurrentEntries) {
    cache.SetOwner(true);
    cache.Add("own", *ItemBundle("own").Get());  // added in the own room
    cache.SetOwner(false);                       // a visit starts
    cache.Add("visit", *PlainBundle("visit").Get());
    cache.Add("old", *PlainBundle("old").Get());
    cache.SetOwner(false);  // the next visit
    bool ended = false;
    // Both visit entries stopped being current at the second SetOwner(false). Naming "visit" in a
    // preload marks it current again although it is already cached and no request goes out; "old"
    // is not named and so becomes removable.
    preload.Set(
        {Path("visit")}, [&] { ended = true; }, false);  // used again, cached
    EXPECT_TRUE(ended);
    EXPECT_TRUE(requests.sent.empty());
    cache.Unload(false);
    EXPECT_TRUE(cache.IsCached("own"));
    EXPECT_TRUE(cache.IsCached("visit"));
    EXPECT_FALSE(cache.IsCached("old"));
    // These are the three assets of "own"; the plain bundles contribute none.
    EXPECT_EQ(cache.assetsCount(), 3);
    // Unload sweeps by itself, without waiting for ten counted removals.
    EXPECT_EQ(cache.sweepCount(), 1);

    // An entry used during the owner's room is owner-flagged for good.
    cache.SetOwner(true);
    // The empty callback is allowed. This call matters for its side effect, which is to give
    // "visit" the owner flag while the owner's room is active.
    preload.Set({Path("visit")}, {}, false);
    cache.SetOwner(false);
    // The SetOwner(false) just before has cleared the current mark, so the owner flag alone now
    // protects "visit".
    cache.Unload(false);
    EXPECT_TRUE(cache.IsCached("visit"));
    cache.Unload(true);
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.assetsCount(), 0);
}

TEST_F(RoomResourcesTest, PathsOfItemsAvatarsAndNeeds) {
    EXPECT_EQ(RoomResourcesCache::GetPreloadPathsOfRoomItem("1001"),
              (std::vector<std::string>{"room_item/1001" + std::string(AssetBundleFiles::FILE_SUFFIX)}));
    // With no animation named, the series number has no effect and the avatar bundle is the whole
    // answer.
    MstCharaCostumeData plain;
    plain.chara_costume_id = 100101;
    plain.card_series_id = 7;
    EXPECT_EQ(RoomResourcesCache::GetPreloadPathsOfAvatar(100101, &plain),
              (std::vector<std::string>{Path("avatar/100101")}));
    // One animation name is enough to bring in the series bundle, whose number is padded to three
    // digits: 7 becomes "007". The avatar path comes from the id argument, as this record's own
    // costume id is left unset.
    MstCharaCostumeData animated;
    animated.card_series_id = 7;
    animated.anim_dance = "dance";
    EXPECT_EQ(RoomResourcesCache::GetPreloadPathsOfAvatar(100101, &animated),
              (std::vector<std::string>{Path("avatar/100101"), Path("animation/avatar/007")}));
    // A missing costume record is accepted and leaves just one path.
    EXPECT_EQ(RoomResourcesCache::GetPreloadPathsOfAvatar(5, nullptr).size(), 1u);

    // Skeletal items name their avatars' animations by text; another kind,
    // other animation sources and cached bundles add nothing.
    const std::string link = R"({"linkAction": {"avatarAnimationType": 1, "avatarAnimationName": "sit"},
        "specialLinkAction": {"avatarAnimationType": 2, "avatarAnimationName": "lie"}})";
    const std::string both = R"({"linkAction": {"avatarAnimationType": 1, "avatarAnimationName": "sit"},
        "specialLinkAction": {"avatarAnimationType": 1, "avatarAnimationName": "sleep"}})";
    // Sofa and bed have content type 200 and count as skeletal. The shelf holds the same link text
    // as the sofa but has type 100, so it must contribute nothing.
    cache.Add("room_item/sofa", *ItemBundle("room_item/sofa", 200, link).Get());
    cache.Add("room_item/bed", *ItemBundle("room_item/bed", 200, both).Get());
    cache.Add("room_item/shelf", *ItemBundle("room_item/shelf", 100, link).Get());
    EXPECT_EQ(cache.GetNeedAssetBundlePaths("room_item/sofa"),
              (std::vector<std::string>{Path("animation/link_action/avatar/sit")}));
    EXPECT_TRUE(cache.GetNeedAssetBundlePaths("room_item/shelf").empty());
    EXPECT_TRUE(cache.GetNeedAssetBundlePaths("room_item/none").empty());
    // Without an argument the needs of the cached items are merged and the common effect bundle is
    // included. "sit" is wanted by both sofa and bed but appears once, and "lie" is left out
    // because its animation type is 2.
    EXPECT_EQ(cache.GetNeedAssetBundlePaths(),
              (std::vector<std::string>{Path("animation/effect/effect"), Path("animation/link_action/avatar/sit"),
                                        Path("animation/link_action/avatar/sleep")}));
    // Once the effect and "sit" bundles are cached they drop out of the needs, leaving "sleep".
    cache.Add("animation/effect/effect", *PlainBundle("e").Get());
    cache.Add("animation/link_action/avatar/sit", *PlainBundle("s").Get());
    EXPECT_EQ(cache.GetNeedAssetBundlePaths(), (std::vector<std::string>{Path("animation/link_action/avatar/sleep")}));
}

TEST_F(RoomResourcesTest, SetWithNothingToLoadEndsInsideTheCall) {
    int calls = 0;
    preload.Set(
        {}, [&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(preload.isRuntime());
    // An empty std::function throws when called, so the preloader has to check for a callback
    // before ending the task.
    preload.Set({}, {}, true);  // nothing at all

    cache.SetOwner(true);
    cache.Add("room_item/1", *PlainBundle("x").Get());
    cache.SetOwner(false);
    cache.SetOwner(true);  // a new own room: the entry is no longer current
    // The path is cached, so the task ends inside Set. It still passes through the running state,
    // which the callback observes, and refreshes the entry's current mark.
    preload.Set(
        {Path("room_item/1")},
        [&] {
            ++calls;
            EXPECT_TRUE(preload.isRuntime()) << "the task is current while its callback runs";
        },
        false);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(preload.isRuntime());
    EXPECT_TRUE(cache.Find("room_item/1")->isCurrent);
    EXPECT_TRUE(requests.sent.empty());
}

TEST_F(RoomResourcesTest, RequestsEachMissingPathOnceAndEndsWhenAllReported) {
    cache.Add("room_item/cached", *PlainBundle("c").Get());
    int ended = 0;
    // Of the five paths, the empty one, the cached one and the repeated "a" are dropped. That
    // leaves two requests in list order, and the callback must wait for both answers.
    preload.Set(
        {Path("room_item/a"), "", Path("room_item/cached"), Path("room_item/a"), Path("room_item/b")}, [&] { ++ended; },
        true);
    EXPECT_EQ(requests.files(), (std::vector<std::string>{"asset/android/" + Path("room_item/a"),
                                                          "asset/android/" + Path("room_item/b")}));
    // The last argument of Set picks the loader type: true gives Normal, false gives None.
    EXPECT_EQ(requests.sent[0].loaderType, LOADER_TYPE::Normal);
    EXPECT_EQ(preload.preloadPaths().size(), 2u);
    EXPECT_TRUE(preload.isRuntime());
    requests.AnswerWithItem(0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(cache.IsCached("room_item/a"));
    // A request that succeeds without a bundle still reports: logged, nothing added.
    requests.Answer(1, {});
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(cache.IsCached("room_item/b"));
    EXPECT_FALSE(preload.isRuntime());
}

TEST_F(RoomResourcesTest, ATaskQueuedByACallbackWaitsForItAndTasksRunInOrder) {
    std::vector<std::string> order;
    // This task starts at once because nothing is running, so its request is already recorded when
    // the next Set call is made.
    preload.Set(
        {Path("room_item/1")},
        [&] {
            order.push_back("first ends");
            // Queued while the first is current: it must not start in here.
            preload.Set(
                {Path("room_item/2")}, [&] { order.push_back("second ends"); }, false);
            // Checked from inside the callback: the task just queued has to wait until this
            // function has returned.
            EXPECT_EQ(requests.sent.size(), 1u) << "the second task started inside the first one's callback";
            order.push_back("first returns");
        },
        false);
    preload.Set(
        {Path("room_item/3")}, [&] { order.push_back("third ends"); }, false);
    EXPECT_EQ(requests.sent.size(), 1u) << "a queued task waits for the current one";
    EXPECT_EQ(preload.queuedCount(), 1u);
    // One answer drives several steps before it returns: the bundle is cached, the first callback
    // runs and queues its task behind the waiting one, and the next task sends its request.
    requests.AnswerWithItem(0);
    // Queue order: the third (queued before) runs first, then the second.
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[1].access->fileName, "asset/android/" + Path("room_item/3"));
    EXPECT_EQ(requests.sent[1].loaderType, LOADER_TYPE::None);
    requests.AnswerWithItem(1);
    requests.AnswerWithItem(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first ends", "first returns", "third ends", "second ends"}));
    EXPECT_FALSE(preload.isRuntime());
}

TEST_F(RoomResourcesTest, CancelDropsEveryCallbackAndIgnoresLateAnswers) {
    bool called = false;
    preload.Set(
        {Path("room_item/1")}, [&] { called = true; }, false);
    preload.Set(
        {Path("room_item/2")}, [&] { called = true; }, false);
    // Kept separately so the access can be inspected once the preloader has dropped it.
    auto running = requests.sent[0].access;
    bool cancelKicked = false;
    running->giveupCallback = [&](const std::shared_ptr<Access>&) { cancelKicked = true; };
    preload.Cancel();
    EXPECT_TRUE(cancelKicked);
    EXPECT_EQ(running->status, Access::Status::Cancel);
    EXPECT_FALSE(preload.isRuntime());
    // The bundle is valid and would normally be cached. After Cancel the answer must neither fill
    // the cache nor run a callback.
    requests.AnswerWithItem(0);  // arrives anyway
    EXPECT_FALSE(called);
    EXPECT_FALSE(cache.IsCached("room_item/1"));
    // Cancel also empties the queue, so the second task's request is never sent.
    EXPECT_EQ(requests.sent.size(), 1u);
}

TEST(RoomResourcesPreloadInstanceTest, DestroyGivesAFreshIdlePreloader) {
    ScopedServices<NetServices> net;
    std::vector<std::shared_ptr<AssetBundleAccess>> queued;
    // The shared preloader is given no queue here, so its requests are caught at the service's
    // bundleQueue hook.
    NetServices::Get().bundleQueue = [&](const std::shared_ptr<AssetBundleAccess>& a) { queued.push_back(a); };
    bool called = false;
    RoomResourcesPreload::instance().Set(
        {Path("room_item/x")}, [&] { called = true; }, false);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(RoomResourcesPreload::instance().isRuntime());
    RoomResourcesPreload::Destroy();
    // Calling instance() after Destroy creates a new preloader. The request sent by the old one is
    // answered next and must not reach the new one or the shared cache.
    EXPECT_FALSE(RoomResourcesPreload::instance().isRuntime());
    queued[0]->accessSuccess(queued[0], PlainBundle("x"));
    EXPECT_FALSE(called);
    EXPECT_FALSE(RoomResourcesCache::instance().IsCached("room_item/x"));
    // Removes the preloader created by the checks above, so it does not carry over into another
    // test.
    RoomResourcesPreload::Destroy();
}

// An empty component, needed because Execute takes a host component to run on.
class HostComponent : public Component {};

TEST_F(RoomResourcesTest, TheLoaderWaitsAFrameThenLoadsTheBundleAndItsNeeds) {
    Engine engine;
    SceneObject* object = SceneObject::Create("item");
    auto* host = object->AddComponent<HostComponent>();
    RoomContext context;
    // A launched room makes the loader ask for the Normal loader type; the null context used
    // further down gives None.
    context.isLaunched = true;
    const std::string link = R"({"linkAction": {"avatarAnimationType": 1, "avatarAnimationName": "sit"}})";
    std::optional<ContentInfo> info;
    bool completed = false;
    RoomFurnitureAssetLoader loader(preload, cache);
    loader.Execute(&context, host, "sofa", [&](const ContentInfo* c) {
        completed = true;
        // The value is copied out so that the checks below do not depend on the pointer after the
        // callback has ended.
        if (c) info = *c;
    });
    EXPECT_TRUE(requests.sent.empty()) << "the load starts a frame later";
    engine.StepFrames(2, 0.02);
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0].loaderType, LOADER_TYPE::Normal) << "the room is launched";
    requests.Answer(0, ItemBundle("room_item/sofa", 200, link));
    // The needs are known only once the item bundle has been read, so this request cannot go out
    // with the first. Completion is held back until it is answered too.
    ASSERT_EQ(requests.sent.size(), 2u) << "the item's link-action animation follows";
    EXPECT_EQ(requests.sent[1].access->fileName, "asset/android/" + Path("animation/link_action/avatar/sit"));
    EXPECT_FALSE(completed);
    requests.Answer(1, PlainBundle("sit"));
    ASSERT_TRUE(completed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->contentType, DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_FLOOR_SPINE);
    EXPECT_EQ(info->size, (RoomSize{2, 1, 1}));

    // A bundle without a room record completes with none.
    bool none = false;
    // This bundle loads but has no reference.asset, so the callback still runs, with a null
    // pointer. A caller must not take completion as proof of a record.
    loader.Execute(nullptr, host, "broken", [&](const ContentInfo* c) { none = c == nullptr; });
    engine.StepFrames(2, 0.02);
    ASSERT_EQ(requests.sent.size(), 3u);
    EXPECT_EQ(requests.sent[2].loaderType, LOADER_TYPE::None);
    requests.Answer(2, PlainBundle("broken"));
    EXPECT_TRUE(none);
}

}  // namespace

namespace {

// The stand-in publishes a bundle for each furniture kind of the room
// master, drawn from it when its world loads.
TEST(RoomItemBundleFixtureTest, TheStandinsRoomBundlesCarryPicturesOutlinesAndTheRecord) {
    StandinServer::Options options;
    options.encrypted = false;
    StandinServer server(options);
    std::vector<std::string> bundles;
    for (const std::string& name : server.world().ResourceFileNames())
        if (name.rfind("asset/android/room_item/", 0) == 0) bundles.push_back(name);
    EXPECT_EQ(bundles.size(), 14u)
        << "the sample's seven furniture kinds, the trophy, the rigged sofa, the shop's rare "
           "and unsaleable kinds, two coverings and the sky";
    const auto bytes = server.world().ResourcePlain("asset/android/" + Path("room_item/2004"));
    ASSERT_TRUE(bytes);
    AssetRef<AssetBundle> bundle =
        AssetBundle::Open(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    // A separate cache, so the asset lookups below can be satisfied only by this one bundle.
    RoomResourcesCache cache;
    cache.Add("room_item/2004", *bundle.Get());
    const RoomAssets* assets = cache.GetRoomAssets("room_item/2004");
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->contentInfo.contentType, DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_BORDER);
    EXPECT_EQ(assets->contentInfo.size, (RoomSize{1, 3, 3}));
    for (const char* d : {"lf_2004", "rf_2004", "rb_2004", "lb_2004"}) {
        SCOPED_TRACE(d);
        const SpriteData* sprite = assets->GetSpriteData(d);
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->paths);
        // A box seen at an angle shows seven of its eight corners, and one of those lies inside
        // the silhouette, leaving six on the outline.
        EXPECT_EQ((*sprite->paths)[0].path.size(), 6u) << "the outline of an isometric box";
        EXPECT_FALSE(sprite->sprite->outlines().empty());
    }
    const SpriteData* lf = assets->GetSpriteData("lf_2004");
    // The footprint is 1 cell wide and 3 deep, so the picture is (1 + 3) * 64 = 256 pixels wide.
    EXPECT_EQ(lf->sprite->rect().width, 256) << "(1 + 3) cells of 64 pixels on each side";
}

}  // namespace
