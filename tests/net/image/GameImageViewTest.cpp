/*
 * Tests picture loading by type and number or by name, plus a second component that copies the
 * shown picture. A lambda in the imageQueue slot collects the accesses instead of running them, so
 * each test decides when a picture arrives or fails by calling the access directly. The slot is
 * shared state and is emptied at the end of both tests that fill it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "net/access/NetServices.h"
#include "engine/frame/Engine.h"
#include "net/image/GameImageView.h"

using IT = DEFINE_APP::FILE::IMAGE_TYPE;

TEST(GameImageView, FileNamesFollowTheFormatTable) {
    EXPECT_EQ(GameImageView::GetImageFileName(IT::BG, 12), "bg/bg_12.jpg");
    // The table sets the padding: actor 5 becomes the six-digit folder 000005 and variant 3
    // becomes 03, while the background number 12 above goes in unpadded.
    EXPECT_EQ(GameImageView::GetImageFileName(IT::ACTOR_CHARACTER, 5, 3), "actor/000005/actor_base_03.png");
    // A type outside the table throws; it does not yield a made-up path.
    EXPECT_THROW(GameImageView::GetImageFileName(static_cast<IT>(987654), 1), std::out_of_range);
}

TEST(GameImageView, TraceFollowsOnlyFinishedPictures) {
    Engine engine;
    std::vector<std::shared_ptr<ImageAccess>> queued;
    // Captures the local vector by reference, so the lambda must leave the slot before the vector
    // goes out of scope.
    NetServices::Get().imageQueue = [&](const std::shared_ptr<ImageAccess>& a) { queued.push_back(a); };
    SceneObject* src = SceneObject::Create("src");
    RawImage* raw = src->AddComponent<RawImage>();
    auto* view = SceneObject::Create("view")->AddComponent<GameImageView>();
    view->targetTexture = Handle<RawImage>(raw);
    SceneObject* dst = SceneObject::Create("dst");
    Image* copy = dst->AddComponent<Image>();
    auto* trace = dst->AddComponent<TraceGameImageView>();
    trace->traceTarget = Handle<GameImageView>(view);
    trace->texture = Handle<Image>(copy);

    view->LoadImage(IT::BG, 7);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->fileName, "image/bg/bg_7.jpg");
    // Called by hand because the engine is not stepped here; the copy is brought up to date by
    // OnUpdate, not by the load itself.
    trace->OnUpdate();
    EXPECT_EQ(copy->mainTexture(), nullptr);  // still loading: unchanged
    AssetRef<Texture2D> t = Texture2D::Create(4, 4);
    // Stands for the finished download: the access hands its picture to the view through this
    // callback.
    queued[0]->accessSuccess(queued[0], t);
    trace->OnUpdate();
    EXPECT_EQ(copy->mainTexture(), t.Get());
    NetServices::Get().imageQueue = nullptr;
}

// A picture shown only once loaded: hidden while loading and after a
// failure or a refused name, shown when it arrives or is already on; the
// caller hears each outcome.
TEST(GameImageView, OrHideShowsTheTargetOnlyWithAPictureOnIt) {
    Engine engine;
    std::vector<std::shared_ptr<ImageAccess>> queued;
    NetServices::Get().imageQueue = [&](const std::shared_ptr<ImageAccess>& a) { queued.push_back(a); };
    SceneObject* target = SceneObject::Create("target");
    RawImage* raw = target->AddComponent<RawImage>();
    auto* view = SceneObject::Create("view")->AddComponent<GameImageView>();
    view->targetTexture = Handle<RawImage>(raw);
    // With this off, hiding the target is entirely up to LoadImageNameOrHide, which has to do it
    // all the same.
    view->isLoadingHide = false;  // as a template may leave it

    std::vector<bool> heard;
    auto hear = [&](bool ok) { heard.push_back(ok); };
    // An empty name is refused before any access is made: the target is hidden, the caller hears
    // false and the queue stays empty.
    view->LoadImageNameOrHide("", hear);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(queued.empty());

    view->LoadImageNameOrHide("gone.png", hear);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FALSE(target->activeSelf());
    queued[0]->AccessCancel(true);  // given up
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(view->isError);

    // The failure before this does not block the view; a new name queues a second access and the
    // target stays hidden until its picture arrives.
    view->LoadImageNameOrHide("face.png", hear);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_FALSE(target->activeSelf());
    AssetRef<Texture2D> t = Texture2D::Create(4, 4);
    queued[1]->accessSuccess(queued[1], t);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(raw->texture().Peek(), t.Get());
    // One answer for each of the three calls, in order: the empty name, the access given up and
    // the picture that arrived.
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));

    // No callback is passed, so this also shows that the listener is optional.
    view->LoadImageNameOrHide("face.png");  // already on: stays shown, nothing queued
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(queued.size(), 2u);
    NetServices::Get().imageQueue = nullptr;
}
