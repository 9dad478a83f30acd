// The picture effect on a stepped clock: the copy's alpha and scale at the
// start, the middle and the end, the show-then-hide chain, and a missing
// image.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "frame/transition/SamplePageTransitioner.h"
#include "frame/transition/TransitionImageEffect.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

// The picture stands between two siblings, so the place where a copy is inserted can be checked.
// Its alpha of 0.8 and scale of 2 differ from the usual 1, which shows whether a value is taken
// from the source or fixed.
class TransitionImageEffectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        tweens = std::make_unique<TweenManager>(*engine_);
        parent = SceneObject::CreateRect("Parent");
        SceneObject::CreateRect("Before", parent);
        SceneObject* o = SceneObject::CreateRect("Picture", parent);
        SceneObject::CreateRect("After", parent);
        image = o->AddComponent<Image>();
        image->SetColor({1, 0.5f, 0.25f, 0.8f});
        o->transform()->SetLocalScale({2, 2, 1});
    }
    void TearDown() override {
        // The tween manager was built on the engine, so it goes before the base fixture is torn
        // down.
        tweens.reset();
        FrameTest::TearDown();
    }
    // The live copy made by the effect: the child right after the picture.
    SceneObject* Copy() const {
        // With no copy in place this child is "After", so the name check is what tells the two
        // apart. An object already marked destroyed counts as gone.
        SceneObject* c = parent->GetChild(2);
        return c != nullptr && !c->isDestroyed() && c->name() == "Picture" ? c : nullptr;
    }
    std::unique_ptr<TweenManager> tweens;
    SceneObject* parent = nullptr;
    Image* image = nullptr;
};

TEST_F(TransitionImageEffectTest, ShowInGrowsAndFadesACopyInAndLeavesTheSourceAlone) {
    int done = 0;
    TransitionImageEffect::ShowIn(
        image, [&] { ++done; }, 0.5f, 1.0f);
    SceneObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSiblingIndex(), image->object()->GetSiblingIndex() + 1);
    Image* ci = copy->GetComponent<Image>();
    EXPECT_FLOAT_EQ(ci->color().a, 0.0f);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 1.0f);  // 2 x 0.5
    Step(30);
    // Half way (on the library's default ease) both move together.
    const float a = ci->color().a;
    EXPECT_GT(a, 0.3f);
    EXPECT_LT(a, 0.95f);
    // Over the whole effect the scale goes from 1 to 2 and the alpha from 0 to 1 on the same ease,
    // so at an alpha of 0.75 the scale is 1.75. The alpha heads for 1, not for the source's 0.8.
    EXPECT_NEAR(copy->transform()->localScale().x, 1.0f + a, 0.02f);
    EXPECT_EQ(done, 0);
    // Together 62 frames, two more than the one-second effect needs.
    Step(32);
    EXPECT_EQ(done, 1);
    // The callback comes first; the copy is looked for one frame later.
    Step();
    EXPECT_EQ(Copy(), nullptr);  // destroyed at the end
    EXPECT_FLOAT_EQ(image->color().a, 0.8f);
    EXPECT_FLOAT_EQ(image->transform()->localScale().x, 2.0f);
}

TEST_F(TransitionImageEffectTest, ShowInOutShowsThenHidesThenCallsBackOnce) {
    int done = 0;
    TransitionImageEffect::ShowInOut(
        image, [&] { ++done; }, 0.5f, 3.0f, 0.5f, 0.5f, 0.6f);
    Step(32);  // the show has ended; the hide copy starts from 0.6 at the image's scale
    SceneObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(done, 0);
    // The hide may already have run a frame or two, so these are bounds: the alpha only falls from
    // 0.6 and the scale only grows from 2.
    EXPECT_LE(copy->GetComponent<Image>()->color().a, 0.6f);
    EXPECT_GE(copy->transform()->localScale().x, 2.0f);
    Step(32);
    EXPECT_EQ(done, 1);
    Step();
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(parent->childCount(), 3u);
}

TEST_F(TransitionImageEffectTest, MissingImageCallsBackAtOnceAndMakesNothing) {
    int done = 0;
    EXPECT_EQ(TransitionImageEffect::ShowInOut(
                  nullptr, [&] { ++done; }, 0.5f, 2, 1, 1, 1),
              nullptr);
    EXPECT_EQ(TransitionImageEffect::HideOut(
                  nullptr, [&] { ++done; }, 2, 1, 1),
              nullptr);
    // An empty callback must be accepted as well, so the count stays at 2 after three calls.
    EXPECT_EQ(TransitionImageEffect::HideOut(nullptr, {}, 2, 1, 1), nullptr);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(parent->childCount(), 3u);
}

TEST_F(TransitionImageEffectTest, SamplePageShowsItsObjectOnlyWhileOnShow) {
    SceneObject* pageObject = SceneObject::CreateRect("SamplePage");
    auto* page = pageObject->AddComponent<SamplePageTransitioner>();
    SceneObject* own = SceneObject::CreateRect("Own", pageObject);
    // Starts inactive, so that the activation on appearing can be seen.
    own->SetActive(false);
    page->pageTransitioner = Handle<SceneObject>(own);
    page->ViewActionWillAppear();
    EXPECT_TRUE(own->activeSelf());
    page->ViewActionWillDisappear();
    EXPECT_FALSE(own->activeSelf());
}

}  // namespace
