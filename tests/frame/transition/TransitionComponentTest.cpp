// The cover: fade directions from one curve, end values, pause, force-set
// and the inactive close.

#include <vector>

#include "frame/transition/TransitionComponent.h"
#include "tests/frame/core/FrameTestSupport.h"

namespace {

using frame_test::FrameTest;

// A cover under its own canvas with a half-second fade, stepped once so that the component has
// found its neighbours before a test begins.
class TransitionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        SceneObject* canvas = SceneObject::CreateRect("Canvas");
        canvas_ = canvas->AddComponent<TransitionCanvas>();
        SceneObject* o = SceneObject::CreateRect("Cover", canvas);
        graphic_ = o->AddComponent<TransitionGraphic>();
        cover_ = o->AddComponent<TransitionComponent>();
        cover_->duration = 0.5f;
        Step();  // first frame: divisor, image and canvas found
    }
    TransitionCanvas* canvas_ = nullptr;
    TransitionGraphic* graphic_ = nullptr;
    TransitionComponent* cover_ = nullptr;
};

TEST_F(TransitionTest, MirroringMapsEveryKeyToOneMinusItsTime) {
    TransitionCurve c;
    // The keys are unevenly spaced and their last two numbers differ, so a mirror that only moved
    // the times would fail the comparison between keys. The key at 0.25 lands at 0.75, and the
    // first key becomes the last, with its value kept.
    c.keys = {{0.0f, 0.0f, 0.0f, 2.0f}, {0.25f, 0.7f, 1.0f, -1.0f}, {1.0f, 1.0f, 3.0f, 0.0f}};
    TransitionCurve m = c.Mirrored();
    ASSERT_EQ(m.keys.size(), 3u);
    for (float t : {0.0f, 0.1f, 0.25f, 0.6f, 1.0f}) EXPECT_NEAR(m.Evaluate(1.0f - t), c.Evaluate(t), 1e-5f) << t;
    EXPECT_FLOAT_EQ(m.keys[2].time, 1.0f);
    EXPECT_FLOAT_EQ(m.keys[2].value, 0.0f);
    EXPECT_FLOAT_EQ(m.keys[1].time, 0.75f);
}

TEST_F(TransitionTest, OneRisingCurveOpensAndClosesToItsEndValues) {
    // The curve starts low, which is the closing direction. Open turns the component's own curve
    // round in place and Close turns it back, so the start value tells which way it currently
    // faces.
    ASSERT_LE(cover_->curve.Evaluate(0), 0.5f);
    int opened = 0;
    cover_->Open([&] { ++opened; });
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::TWEENING_OPEN);
    EXPECT_GT(cover_->curve.Evaluate(0), 0.5f);  // mirrored for the fade in
    std::vector<float> alphas;
    // No alpha can equal -1, so the first frame is always recorded; after that only changes are.
    float last = -1;
    int frames = 0;
    while (cover_->isTween() && frames < 100) {
        Step();
        ++frames;
        if (graphic_->color.a != last) alphas.push_back(graphic_->color.a);
        last = graphic_->color.a;
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::OPENED);
    EXPECT_FLOAT_EQ(graphic_->color.a, 1.0f);
    // Half a second at 60 frames: the colour changes every frame.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_GE(alphas.size(), 29u);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_FLOAT_EQ(graphic_->color.r, 30.0f / 255.0f);

    int closed = 0;
    cover_->Close([&] { ++closed; });
    EXPECT_LE(cover_->curve.Evaluate(0), 0.5f);
    ASSERT_TRUE(StepUntil([&] { return !cover_->isTween(); }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::CLOSED);
    EXPECT_FLOAT_EQ(graphic_->color.a, 0.0f);
    // A closed cover is not merely transparent: its graphic and its canvas are switched off too.
    EXPECT_FALSE(graphic_->widgetEnabled);
    EXPECT_FALSE(canvas_->canvasEnabled);
}

TEST_F(TransitionTest, CloseOnAnInactiveCoverNeverCallsBack) {
    cover_->object()->SetActive(false);
    int called = 0;
    cover_->Close([&] { ++called; });
    // Sixty frames are twice the fade's length, so a late callback would have shown. A caller that
    // waits for this callback on an inactive cover waits for ever.
    Step(60);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::NONE);
}

TEST_F(TransitionTest, PauseEndsAFadeAtItsNextFrame) {
    // Gets to a closing fade without stepping through an opening one first.
    cover_->ForceSet(true);
    int closed = 0;
    cover_->Close([&] { ++closed; });
    Step(3);
    cover_->Pause();
    // Pause moves the status to its end value at once, while the callback and the switching off
    // follow on the next frame. Code that reads the status can thus see CLOSED before the callback
    // has run.
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::CLOSED);
    EXPECT_EQ(closed, 0);
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::CLOSED);
    EXPECT_FALSE(graphic_->widgetEnabled);
    EXPECT_FALSE(canvas_->canvasEnabled);
}

TEST_F(TransitionTest, ForceSetJumpsAndDropsThePendingCallback) {
    int called = 0;
    cover_->Open([&] { ++called; });
    Step(2);
    cover_->ForceSet(false);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::CLOSED);
    EXPECT_FLOAT_EQ(graphic_->color.a, 0.0f);
    // Forcing the cover closed also deactivates its object; the Open further down has to activate
    // it again.
    EXPECT_FALSE(cover_->object()->activeSelf());
    Step(60);
    EXPECT_EQ(called, 0);
    cover_->Open();
    EXPECT_TRUE(cover_->object()->activeSelf());
    EXPECT_TRUE(graphic_->widgetEnabled);
    ASSERT_TRUE(StepUntil([&] { return cover_->status() == TransitionComponent::Status::OPENED; }));
    EXPECT_FLOAT_EQ(graphic_->color.a, 1.0f);
}

TEST_F(TransitionTest, ALaterFadeTakesTheCoverOver) {
    int opened = 0, closed = 0;
    cover_->Open([&] { ++opened; });
    // Ten frames into an open of about 30. The 25 steps after Close reach frame 35, past the
    // open's own end but still short of the close's.
    Step(10);
    cover_->Close([&] { ++closed; });
    // Past the frame where the open would have ended, the close still owns
    // the cover: its status, its colour steps, its callback.
    std::vector<float> alphas;
    for (int i = 0; i < 25; ++i) {
        Step();
        alphas.push_back(graphic_->color.a);
        ASSERT_EQ(cover_->status(), TransitionComponent::Status::TWEENING_CLOSE) << i;
    }
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << i;
    ASSERT_TRUE(StepUntil([&] { return !cover_->isTween(); }));
    EXPECT_EQ(opened, 0);  // replaced by the close's callback
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cover_->status(), TransitionComponent::Status::CLOSED);
    EXPECT_FLOAT_EQ(graphic_->color.a, 0.0f);
    // A further second shows that neither fade calls back late or twice.
    Step(60);
    EXPECT_EQ(closed, 1);
}

}  // namespace
