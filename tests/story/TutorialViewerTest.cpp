// The tutorial overlay: curtain, lifted controls and their arrow, and the
// explanation pages with their tap gate.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/ITutorial.h"
#include "story/tutorial/TutorialDispOnlyTarget.h"
#include "story/tutorial/TutorialViewer.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

using Row = MstFrontTutorialActionData;

// Counts the rows the overlay asks for and names the favourite.
class CountingTutorial : public ITutorialManager {
public:
    // Raised by each NextCommand call, so a test can tell an explanation that moved the tutorial
    // on from one that merely closed.
    int next = 0;
    // Matches the chara_id of the m_chara row and of most explain rows. A test that sets an id
    // without pages, such as 9, gets an explanation with nothing to show.
    int32_t favorite = 3;
    bool isTutorial() override { return true; }
    void ApiTutorialBlank(std::function<void()>, AppValue) override {}
    void NextPage() override {}
    void ShowTutorialExplain(int32_t, std::function<void()>) override {}
    void NextCommand() override { ++next; }
    int32_t favoriteId() override { return favorite; }
};

class TutorialViewerTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        UIScreen::SetSize(1200, 750);
        // Registered before the viewer is created, and cleared again in TearDown because the
        // object is a member of this fixture and dies with it.
        AppMgrs::SetTutorial(&tutorial);
        WriteTable("m_chara", R"({"list":[{"chara_id":3,"chara_sei":"春野","chara_mei":"ひより"}]})");
        // The rows are out of page order on purpose: explain 5 has page_index 2 before 1, and a
        // page_index 1 for chara 4 that must be filtered out. Explain 6 has one page with an empty
        // description.
        WriteTable("m_front_tutorial_explain", R"({"list":[
            {"sec_id":1,"explain_id":5,"chara_id":3,"page_index":2,"description":"二ページ目"},
            {"sec_id":2,"explain_id":5,"chara_id":3,"page_index":1,"description":"ようこそ！ここがホームです。"},
            {"sec_id":3,"explain_id":5,"chara_id":4,"page_index":1,"description":"ほかの子"},
            {"sec_id":4,"explain_id":5,"chara_id":3,"page_index":3,"description":"三ページ目"},
            {"sec_id":5,"explain_id":6,"chara_id":3,"page_index":1,"description":""}]})");
        screen = SceneObject::CreateRect("Screen");
        screen->AddComponent<Canvas>();
        viewer = TutorialViewer::Create(screen);
        // A fatal failure in SetUp keeps the test body from running, so the tests use viewer
        // without checking it.
        ASSERT_NE(viewer, nullptr);
    }
    void TearDown() override {
        AppMgrs::SetTutorial(nullptr);
        MstTableTest::TearDown();
    }
    static std::shared_ptr<Row> MakeRow(int32_t bg, int32_t charaType = 0, int32_t explain = 0) {
        auto r = std::make_shared<Row>();
        r->bg_type = bg;
        r->chara_type = charaType;
        r->explain_id = explain;
        return r;
    }
    // Turns seconds into whole frames at 60 per second, rounded to the nearest: 0.02 gives 1
    // frame, 0.25 gives 15 and 0.7 gives 42.
    void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f), 1.0 / 60); }
    std::string PageText() { return viewer->txtExplainByThumbnailChara->text(); }
    void Tap() { viewer->btnExplain->Press(); }
    // Renders on every run, so drawing is exercised in any case, but writes the picture only when
    // APP_TEST_SHOTS names a directory.
    void Shoot(const std::string& name) {
        PixelBuffer shot(1200, 750, {30, 40, 50, 255});
        SceneRenderer::Render(engine, &shot);
        if (const char* dir = std::getenv("APP_TEST_SHOTS"))
            ImageCodec::WritePngFile(shot, std::string(dir) + "/" + name);
    }

    // Must stay above tweens, which is built from it; members are destroyed in reverse order, so
    // the engine also outlives the tween manager.
    Engine engine;
    TweenManager tweens{engine};
    CountingTutorial tutorial;
    SceneObject* screen = nullptr;
    TutorialViewer* viewer = nullptr;
};

TEST_F(TutorialViewerTest, CurtainPerBackgroundType) {
    struct Case {
        int32_t bg;
        bool shown;
        float alpha;
    };
    // Type 1 shows the curtain fully transparent: active, but with alpha 0. Type 7 stands for a
    // value beyond the known ones and gets the same half-dark curtain as type 2.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 0.0f}, Case{2, true, 0.5f}, Case{7, true, 0.5f}}) {
        viewer->UpdateViewer(MakeRow(c.bg));
        EXPECT_EQ(viewer->curtain->object()->activeSelf(), c.shown) << c.bg;
        if (c.shown) {
            EXPECT_FLOAT_EQ(viewer->curtain->color().a, c.alpha) << c.bg;
        }
    }
}

TEST_F(TutorialViewerTest, LiftedOnceAFrameLaterWithItsArrow) {
    SceneObject* list = SceneObject::CreateRect("List", screen);
    // The list has a layout group so that the test can see it switched off once its child is
    // lifted out.
    list->AddComponent<VerticalLayoutGroup>();
    SceneObject* button = SceneObject::CreateRect("Button", list);
    button->rect()->SetSizeDelta({200, 80});
    Image* face = button->AddComponent<Image>();
    face->SetColor(Color{1, 1, 1, 1});

    AppDataPtr arrow = MiniJsonData::Deserialize(R"({"arrow_type":"down","target_w":"200","target_h":"80"})");
    viewer->MoveMaskObject(button, arrow);
    viewer->MoveMaskObject(button, arrow);  // the same control twice: lifted once
    EXPECT_EQ(button->parent(), list);      // not before the next frame
    // One frame is enough for the queued lift to happen.
    Run(0.02f);
    EXPECT_EQ(button->parent(), viewer->parentMaskObject.Get());
    EXPECT_FALSE(list->GetComponent<VerticalLayoutGroup>()->enabled());
    EXPECT_EQ(button->layer(), 11);
    // Fatal on failure, because the next line indexes the first child. The second MoveMaskObject
    // call must not have added another arrow.
    ASSERT_EQ(button->childCount(), 1u);  // one arrow
    SceneObject* a = button->children()[0];
    EXPECT_FLOAT_EQ(a->rect()->anchoredPosition().x, 0);
    // A "down" arrow for a height of 80 rests at 80 / 2 + 10 = 50. The tolerance leaves room for
    // movement in the frame just run.
    EXPECT_NEAR(a->rect()->anchoredPosition().y, 50, 0.5f);
    // Starts darkened, back to its own colour in half a second.
    EXPECT_LT(face->color().r, 0.5f);
    // Long enough for the half-second colour change to finish, and also the moment the arrow is at
    // its highest, 50 + 20 = 70.
    Run(0.7f);
    EXPECT_NEAR(face->color().r, 1.0f, 0.01f);
    EXPECT_NEAR(a->rect()->anchoredPosition().y, 70, 2.0f);  // 20 units up in 0.7 s, then back
    Run(0.7f);
    EXPECT_NEAR(a->rect()->anchoredPosition().y, 50, 2.0f);

    viewer->ReturnMaskAll();
    // The mask parent is checked only after another frame, so the test does not require it to be
    // empty as soon as ReturnMaskAll returns.
    engine.Step(0.016);
    EXPECT_EQ(viewer->parentMaskObject->childCount(), 0u);
    EXPECT_FALSE(viewer->curtain->object()->activeSelf());
}

TEST_F(TutorialViewerTest, ArrowOffsetsAsAuthored) {
    using D = TutorialViewer::ARROW_DIRECTION;
    const Vector2 size{200, 80};
    // UP and RIGHT start from minus half the size, DOWN and LEFT from plus half, and 10 is added
    // in each case: -40 + 10 = -30 here, and 100 + 10 = 110 for LEFT.
    EXPECT_EQ(TutorialViewer::ArrowPosition(D::UP, size), (Vector2{0, -30}));
    EXPECT_EQ(TutorialViewer::ArrowPosition(D::RIGHT, size), (Vector2{-90, 0}));
    EXPECT_EQ(TutorialViewer::ArrowPosition(D::DOWN, size), (Vector2{0, 50}));
    EXPECT_EQ(TutorialViewer::ArrowPosition(D::LEFT, size), (Vector2{110, 0}));
    // A value outside the enum gives no offset, while an unknown direction name falls back to UP.
    EXPECT_EQ(TutorialViewer::ArrowPosition(static_cast<D>(9), size), (Vector2{0, 0}));
    EXPECT_EQ(TutorialViewer::DirectionOf("sideways"), D::UP);
}

TEST_F(TutorialViewerTest, PagesInOrderBehindTheTapGateThenTheNextRow) {
    viewer->UpdateViewer(MakeRow(2, 22, 5));
    EXPECT_EQ(PageText(), "ようこそ！ここがホームです。");  // page_index 1 first, only the favourite's pages
    EXPECT_TRUE(viewer->objThumbnailCharaExplain->activeInHierarchy());
    // The name's first character red and larger.
    EXPECT_EQ(viewer->imageViewExlpainThumbnailCharaName->text(), "<size=38><color=red>春</color></size>野 ひより");
    Run(0.25f);
    Shoot("tutorial_explain.png");
    Tap();  // within the first half second: the button is still shut
    EXPECT_EQ(PageText(), "ようこそ！ここがホームです。");
    // Together with the 0.25 s above this makes 33 frames, or 0.55 s, just past the half-second
    // gate.
    Run(0.3f);
    EXPECT_TRUE(viewer->objTapScreen->activeSelf());
    Tap();
    EXPECT_EQ(PageText(), "二ページ目");
    Run(0.6f);
    Tap();
    EXPECT_EQ(PageText(), "三ページ目");
    Run(0.6f);
    // Showing the last page does not advance the tutorial; only the tap that closes it does, and
    // exactly once.
    EXPECT_EQ(tutorial.next, 0);
    Tap();
    EXPECT_FALSE(viewer->objExplain->activeSelf());
    EXPECT_EQ(tutorial.next, 1);  // chara_type 22 advances by itself

    // chara_type 0 closes without advancing.
    viewer->UpdateViewer(MakeRow(2, 0, 5));
    Run(0.6f);
    EXPECT_EQ(tutorial.next, 1);
}

TEST_F(TutorialViewerTest, PageWithoutTextAndExplanationsThatCannotEnd) {
    // With an empty description the character moves to the middle, the text box is hidden and no
    // tap is awaited right after the update.
    viewer->UpdateViewer(MakeRow(1, 22, 6));
    EXPECT_TRUE(viewer->objThumbnailCharaExplain->activeSelf());
    EXPECT_EQ(viewer->objThumbnailCharaExplain->parent(), viewer->transformThumbnailCharaExplainMiddle.Get());
    EXPECT_FALSE(viewer->wrapThumbnailCharaExplainText->activeSelf());
    EXPECT_FALSE(viewer->isWaitingTap());

    // No page for the favourite, or a layout without a way out: the
    // explanation ends by itself a frame later.
    tutorial.favorite = 9;
    viewer->UpdateViewer(MakeRow(1, 22, 5));
    viewer->UpdateViewer(MakeRow(1, 4, 6));
    // Nothing advances inside the UpdateViewer calls themselves. Three frames later the count is
    // 2, so two explanations started in the same frame each report their end.
    EXPECT_EQ(tutorial.next, 0);
    Run(0.05f);
    EXPECT_EQ(tutorial.next, 2);
}

TEST_F(TutorialViewerTest, DisplayOnlyTargetsRiseOneOrderAboveTheirCanvas) {
    screen->GetComponent<Canvas>()->SetSortingOrder(40);
    SceneObject* panel = SceneObject::CreateRect("Panel", screen);
    auto* raise = panel->AddComponent<TutorialDispOnlyTarget>();
    SceneObject* icon = SceneObject::CreateRect("ActiveIcon", panel);
    // Assigned by hand because the component is added to a bare object here.
    raise->tranActiveIcon = icon;
    SceneObject* main = SceneObject::CreateRect("Main", panel);
    SceneObject* sub = SceneObject::CreateRect("Sub", panel);
    // Gives the component a frame to hide its icon while there is no main target.
    engine.Step(0.016);
    EXPECT_FALSE(icon->activeSelf());  // no main target yet

    raise->SetMainTarget(main);
    raise->AddSubTarget(sub);
    // A null sub target must be accepted without disturbing the two real ones.
    raise->AddSubTarget(nullptr);
    for (SceneObject* t : {main, sub}) {
        // Neither target was created with a Canvas, so the component has to add one; its order is
        // the screen's 40 plus 1.
        ASSERT_NE(t->GetComponent<Canvas>(), nullptr) << t->name();
        EXPECT_EQ(t->GetComponent<Canvas>()->sortingOrder(), 41) << t->name();
        EXPECT_TRUE(t->activeSelf());
    }
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->parent(), main);
}

}  // namespace
