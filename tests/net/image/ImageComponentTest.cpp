/*
 * Tests how one view handles overlapping, repeated and failed loads, and which textures it
 * destroys. The fixture replaces both sources: ordinary loads collect in `queued` and packed
 * archive loads in `reads`, and nothing finishes until a test delivers it. That lets results
 * arrive late or out of order. Tagged callbacks write each answer to `calls`, so the order in
 * which callers hear back is checked along with the picture, the loader and the view's state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "frame/cache/Cache.h"
#include "net/access/NetServices.h"
#include "net/image/ImageComponent.h"

namespace {

AssetRef<Texture2D> Tex(int w, int h) { return Texture2D::Create(w, h); }

class ImageComponentTest : public ::testing::Test {
protected:
    ScopedServices<NetServices> netServices;
    // Declared after the services, so it is destroyed before them.
    Engine engine;
    std::vector<std::shared_ptr<ImageAccess>> queued;
    // Holds both outcomes of one archive read, so a test can fire them in any order, even both for
    // the same read.
    struct PendingRead {
        std::string name;
        std::function<void(const std::vector<uint8_t>&)> success;
        std::function<void()> error;
    };
    std::vector<PendingRead> reads;
    ImageComponent* view = nullptr;
    RawImage* raw = nullptr;
    SceneObject* loader = nullptr;
    SceneObject* picture = nullptr;
    std::vector<std::string> calls;  // "<tag>:<bool>"

    void SetUp() override {
        Cache::ResetCacheAll();
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { queued.push_back(a); };
        NetServices::Get().imageArchiveReader = [this](const std::string& n, auto ok, auto err) {
            reads.push_back({n, std::move(ok), std::move(err)});
        };
        SceneObject* root = SceneObject::Create("view");
        picture = SceneObject::Create("picture");
        raw = picture->AddComponent<RawImage>();
        loader = SceneObject::Create("loader");
        // Starts hidden, so finding it active later proves that the view switched it on.
        loader->SetActive(false);
        view = root->AddComponent<ImageComponent>();
        view->targetTexture = Handle<RawImage>(raw);
        view->objLoader = Handle<SceneObject>(loader);
    }
    void TearDown() override {
        // Both lambdas capture the fixture, so they are removed before it is destroyed.
        NetServices::Get().imageQueue = nullptr;
        NetServices::Get().imageArchiveReader = nullptr;
        Cache::ResetCacheAll();
    }
    ImageComponent::LoadCallback Tag(const std::string& tag) {
        return [this, tag](bool ok) { calls.push_back(tag + ":" + (ok ? "true" : "false")); };
    }
    static void Arrive(const std::shared_ptr<ImageAccess>& a, const AssetRef<Texture2D>& t) {
        // An access whose callback has been emptied delivers nothing, as when a result comes in
        // after a cancel.
        if (a->accessSuccess) a->accessSuccess(a, t);
    }
};

}  // namespace

TEST_F(ImageComponentTest, SameFileLoadsOnceAndShownFileAnswersAtOnce) {
    view->LoadImage("a.png", false, Tag("first"));
    // A repeat of the name still loading queues nothing, and its callback is not kept: the arrival
    // below answers "first" alone.
    view->LoadImage("a.png", false, Tag("second"));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->fileName, "image/a.png");
    EXPECT_TRUE(view->isAccess());
    EXPECT_TRUE(loader->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(view->textureSize.x, 0.0f);

    AssetRef<Texture2D> a = Tex(8, 4);
    Arrive(queued[0], a);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:true"}));
    EXPECT_TRUE(raw->texture() == a.Peek());
    EXPECT_EQ(view->textureSize.x, 8.0f);
    EXPECT_EQ(view->textureSize.y, 4.0f);
    EXPECT_FALSE(loader->activeSelf());
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_EQ(view->currentFileName, std::optional<std::string>("a.png"));
    EXPECT_FALSE(view->loadingFileName.has_value());

    // The picture is already shown, so the callback runs inside LoadImage itself, with no new
    // access.
    view->LoadImage("a.png", false, Tag("again"));
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_EQ(calls.back(), "again:true");
}

TEST_F(ImageComponentTest, SupersededLoadsNeverOverwriteTheNewerPicture) {
    // Local store: the running access is cancelled and its caller hears false.
    view->LoadImage("old.png", false, Tag("old"));
    // Starting a different name ends the running load at once: "old" hears false before anything
    // has arrived for "new".
    view->LoadImage("new.png", false, Tag("new"));
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"old:false"}));
    AssetRef<Texture2D> fresh = Tex(2, 2), stale = Tex(3, 3);
    Arrive(queued[1], fresh);
    Arrive(queued[0], stale);  // late: dropped
    EXPECT_TRUE(raw->texture() == fresh.Peek());
    EXPECT_EQ(calls, (std::vector<std::string>{"old:false", "new:true"}));

    // Packed archive: reads cannot be cancelled; the late result is dropped.
    AssetRef<Texture2D> png = Tex(5, 5);
    std::vector<uint8_t> bytes = png->EncodeToPNG();
    // The second argument sends the load to the archive reader instead of the image queue.
    view->LoadImage("arc_a.png", true, Tag("arcA"));
    view->LoadImage("arc_b.png", true, Tag("arcB"));
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(calls.back(), "arcA:false");
    // The newer read finishes first. The older one then reports both success and error; neither
    // may replace the picture, set isError or call "arcA" again after its false.
    reads[1].success(bytes);
    reads[0].success(bytes);
    reads[0].error();
    EXPECT_EQ(view->currentFileName, std::optional<std::string>("arc_b.png"));
    EXPECT_FALSE(view->isError);
    EXPECT_EQ(calls, (std::vector<std::string>{"old:false", "new:true", "arcA:false", "arcB:true"}));
}

TEST_F(ImageComponentTest, TemplateImageSurvivesAndLaterImagesAreReleased) {
    AssetRef<Texture2D> authored = Tex(1, 1);
    // Set on the image directly and not loaded by the view, so the view must not treat it as its
    // own to destroy.
    raw->SetTexture(authored);
    view->LoadImage("one.png");
    AssetRef<Texture2D> one = Tex(2, 2);
    Arrive(queued.back(), one);
    // An AssetRef turns false once its texture is destroyed, even while the reference is held, so
    // these checks ask whether the texture still exists.
    EXPECT_TRUE(authored);  // the template's own picture is not destroyed
    view->LoadImage("two.png");
    // Replacing a picture the view loaded itself destroys the old one; otherwise each change would
    // leave a texture behind.
    Arrive(queued.back(), Tex(2, 2));
    EXPECT_FALSE(one);  // the first loaded picture is

    // With the texture cache the textures are shared: never destroyed.
    view->isTexture2DCash = true;
    AssetRef<Texture2D> three = Tex(2, 2);
    view->LoadImage("three.png");
    Arrive(queued.back(), three);
    view->LoadImage("four.png");
    Arrive(queued.back(), Tex(2, 2));
    EXPECT_TRUE(three);
}

TEST_F(ImageComponentTest, FailureKeepsThePictureAndSwallowsCallbackErrors) {
    view->LoadImage("ok.png", false, Tag("ok"));
    AssetRef<Texture2D> ok = Tex(4, 4);
    Arrive(queued.back(), ok);
    // The throw must neither escape from AccessCancel nor cut the clean-up short.
    view->LoadImage("bad.png", false, [](bool) { throw std::runtime_error("caller fault"); });
    EXPECT_NO_THROW(queued.back()->AccessCancel(true));
    EXPECT_TRUE(view->isError);
    EXPECT_FALSE(view->isAccess());
    // The last good picture is still set and is shown again, since starting the load had hidden
    // it; the loader is switched off.
    EXPECT_TRUE(raw->texture() == ok.Peek());
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_FALSE(loader->activeSelf());
}
