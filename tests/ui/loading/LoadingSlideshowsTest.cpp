// The overlay's slideshows on a stepped clock: the tips advance every eight
// seconds with their picture sliding out and back in, wrap at both ends, and
// ignore a tap during a slide; the character show follows swipes and
// buttons, waits for its animator, and both move their page dots.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/access/NetServices.h"
#include "base/text/Format.h"
#include "engine/ui/Text.h"
#include "tests/ui/basic/BasicFixture.h"
#include "tests/ui/list/AtlasFaces.h"
#include "ui/loading/LoadingSlideshows.h"

namespace {

// Builds both slideshows from plain boxes and drives them by frame and clock. Image requests are
// recorded by file name, which shows the picture chosen without loading it.
class LoadingSlideshowsTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        now = 0;
        // The slideshows take their eight seconds from this clock, not from the frames. Run
        // therefore has to advance both.
        TimeMeasurement::SetClock([this] { return now; });
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { loads.push_back(a->fileName); };
        atlas = MakeAtlas({"dot_on", "dot_off"});
    }
    // Both hooks captured this, so they are cleared before the fixture's own parts are torn down.
    void TearDown() override {
        NetServices::Get().imageQueue = nullptr;
        TimeMeasurement::SetClock({});
        BasicFixture::TearDown();
    }
    // The factory ignores the original dot it is offered and makes a face from the test atlas, so
    // LitDot can read the sprite name of each dot.
    PageDot* Dots(SceneObject* parent) {
        auto* dots = SceneObject::CreateRect("Dots", parent)->AddComponent<PageDot>();
        dots->objOriginalDot = SceneObject::CreateRect("Dot", dots->object());
        dots->pageDotOnName = "dot_on";
        dots->pageDotOffName = "dot_off";
        dots->dotFactory = [this](SceneObject*, SceneObject* p) { return MakeFace(atlas, "dot", p); };
        return dots;
    }
    // Returns the first lit dot, or -1 for none, so a result of -1 also reveals dots that were
    // never switched on.
    static int LitDot(PageDot* dots) {
        for (size_t i = 0; i < dots->pageDotList.size(); ++i)
            if (Shown(dots->pageDotList[i].Get()) == "dot_on") return static_cast<int>(i);
        return -1;
    }
    ButtonComponent* Button(const char* name, SceneObject* parent) {
        SceneObject* o = Box(name, parent, {0, 0}, {80, 80});
        o->AddComponent<Image>();
        return o->AddComponent<ButtonComponent>();
    }
    // Steps the frames of `seconds` with the stopwatch following.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 7.9 s is 474 frames and 0.2 s is 12.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The clock goes first, so the frame that follows compares against the new time.
            now += 1.0f / 60;
            Frame();
        }
    }
    // Wires the tips view by hand. The three small boxes at -400, 0 and 400 are the stops of the
    // slide: the picture leaves to the left one and comes back from the right one to the centre.
    LoadingItemView* MakeItemView() {
        SceneObject* root = Box("LoadingItemView", nullptr, {0, 0}, {800, 600});
        auto* v = root->AddComponent<LoadingItemView>();
        v->leftItemView = Handle<RectLayout>(Box("Left", root, {-400, 0}, {10, 10})->rect());
        v->centerItemView = Handle<RectLayout>(Box("Center", root, {0, 0}, {10, 10})->rect());
        v->rightItemView = Handle<RectLayout>(Box("Right", root, {400, 0}, {10, 10})->rect());
        SceneObject* picture = Box("Picture", root, {0, 0}, {200, 150});
        auto* image = picture->AddComponent<GameImageView>();
        // The picture's view draws into a RawImage on the same object. The background gets none,
        // since the tests look just at the file name it requests.
        image->targetTexture = Handle<RawImage>(picture->AddComponent<RawImage>());
        v->gameImageView = Handle<GameImageView>(image);
        SceneObject* bg = Box("Bg", root, {0, 0}, {800, 600});
        v->bgImageView = Handle<GameImageView>(bg->AddComponent<GameImageView>());
        v->titleText = Handle<Text>(Box("Title", root, {0, 200}, {400, 40})->AddComponent<Text>());
        v->bodyText = Handle<Text>(Box("Body", root, {0, -200}, {400, 100})->AddComponent<Text>());
        v->pageDot = Handle<PageDot>(Dots(root));
        v->btnPrev = Handle<ButtonComponent>(Button("Prev", root));
        v->btnNext = Handle<ButtonComponent>(Button("Next", root));
        return v;
    }

    float now = 0;
    std::vector<std::string> loads;
    SpriteAtlas* atlas = nullptr;
};

TEST_F(LoadingSlideshowsTest, TipsAdvanceEveryEightSecondsWithASlideAndWrapAround) {
    LoadingItemView* v = MakeItemView();
    v->Init(true);
    EXPECT_EQ(v->titleText->text(), "学園");
    EXPECT_EQ(LitDot(v->pageDot.Get()), 0);
    ASSERT_EQ(v->pageDot->pageDotList.size(), 12u);
    // The tip's picture is requested first and the shared background after it; comparing the whole
    // list also shows that nothing else was asked for.
    EXPECT_EQ(loads, (std::vector<std::string>{"image/tutorial/loading/item_001_introduction.png",
                                               "image/tutorial/loading/tutorial_loading_bg.jpg"}));

    // Stops 0.1 s short of the change. The next 0.2 s bring the clock to 8.1 s, when the slide is
    // under way but the index is still 0, because the entry changes once the picture is out.
    Run(7.9f);
    EXPECT_EQ(v->currentIdx, 0);
    Run(0.2f);  // past eight seconds: the picture leaves to the left
    EXPECT_TRUE(v->isSliding());
    EXPECT_LT(v->gameImageRectTran->anchoredPosition().x, 0);
    EXPECT_EQ(v->currentIdx, 0);
    v->OnNext();  // a tap during the slide is ignored
    Run(0.45f);   // the second half has started from the right: the next entry
    EXPECT_EQ(v->currentIdx, 1);
    EXPECT_EQ(v->titleText->text(), "呪いの村");
    EXPECT_EQ(LitDot(v->pageDot.Get()), 1);
    EXPECT_GT(v->gameImageRectTran->anchoredPosition().x, 0);
    // Brings the time since the slide began to a little over one second, by which the picture
    // rests at the centre. The index is still 1, so the tap made during the slide was dropped and
    // not kept for later.
    Run(0.6f);
    EXPECT_FALSE(v->isSliding());
    EXPECT_FLOAT_EQ(v->gameImageRectTran->anchoredPosition().x, 0);
    EXPECT_EQ(v->currentIdx, 1);

    // Previous twice from the second: the first, then the twelfth.
    for (int i = 0; i < 2; ++i) {
        // Each call is followed by 1.1 s, since a call during a running slide would be ignored.
        // The index goes from 1 to 0 and then wraps to 11.
        v->OnPrev();
        Run(1.1f);
    }
    EXPECT_EQ(v->currentIdx, 11);
    EXPECT_EQ(v->titleText->text(), "拠点の学園");
    EXPECT_EQ(LitDot(v->pageDot.Get()), 11);
    // File numbers count from one, so index 11 asks for item_012.
    EXPECT_EQ(loads.back(), "image/tutorial/loading/item_012_introduction.png");
    // Wraps the other way, from 11 back to 0.
    v->OnNext();
    Run(1.1f);
    EXPECT_EQ(v->currentIdx, 0);

    // Shown again: the list and the entry stay.
    v->Init(true);
    EXPECT_EQ(v->currentIdx, 0);
    // Still 12 entries and 12 dots, not 24: a repeated Init must not append to what the first one
    // built.
    EXPECT_EQ(v->dataList->size(), 12u);
    EXPECT_EQ(v->pageDot->pageDotList.size(), 12u);
}

TEST_F(LoadingSlideshowsTest, TipsButtonsAndTheLoaderImageList) {
    LoadingItemView* v = MakeItemView();
    // An inactive Init leaves the list unset, which differs from an empty list.
    v->Init(false);  // inactive: nothing
    EXPECT_FALSE(v->dataList.has_value());
    v->Init(true);
    Frame();  // taps come in later frames
    // Goes through the button's own click action, which shows that Init has connected it. The 1.1
    // s let the slide end before the next tap.
    v->btnNext->Done();
    Run(1.1f);
    EXPECT_EQ(v->currentIdx, 1);
    v->btnPrev->Done();
    Run(1.1f);
    EXPECT_EQ(v->currentIdx, 0);
    const std::vector<std::string> images = LoadingItemView::GetLoaderImage();
    // Twelve tip pictures and the background make 13. These paths lack the "image/" prefix that
    // the recorded requests carry.
    ASSERT_EQ(images.size(), 13u);
    EXPECT_EQ(images.front(), "tutorial/loading/item_001_introduction.png");
    EXPECT_EQ(images[11], "tutorial/loading/item_012_introduction.png");
    EXPECT_EQ(images.back(), "tutorial/loading/tutorial_loading_bg.jpg");
}

TEST_F(LoadingSlideshowsTest, CharactersFollowSwipesButtonsAndTheTimer) {
    SceneObject* root = Box("LoadingCharaDataView", nullptr, {0, 0}, {800, 600});
    // No animator is set on this view, so a change takes effect within the call and can be checked
    // without running a frame.
    auto* v = root->AddComponent<LoadingCharaDataView>();
    SceneObject* picture = Box("Chara", root, {0, 0}, {300, 500});
    auto* image = picture->AddComponent<GameImageView>();
    image->targetTexture = Handle<RawImage>(picture->AddComponent<RawImage>());
    v->gameImageView = Handle<GameImageView>(image);
    v->pageDot = Handle<PageDot>(Dots(root));
    v->btnPrev = Handle<ButtonComponent>(Button("Prev", root));
    v->btnNext = Handle<ButtonComponent>(Button("Next", root));
    SceneObject* swipe = Box("Swipe", root, {0, 0}, {800, 600});
    swipe->AddComponent<Image>();
    v->swipeCard = Handle<SwipeContents>(swipe->AddComponent<SwipeContents>());
    // Wires the buttons and the swipe actions and requests the first of eight characters, so the
    // cases below start from index 0.
    v->Init(true);
    ASSERT_EQ(v->pageDot->pageDotList.size(), 8u);
    EXPECT_EQ(loads.back(), "image/loading/chara_001_introduction.jpg");

    // One input with the index and direction expected after it. Left is true when the show moves
    // on to the next character and false when it goes back.
    struct Case {
        const char* what;
        std::function<void()> act;
        int idx;
        bool left;
    };
    // The cases run in order on one view, and each starts where the last ended: 0 wraps back to 7,
    // then on to 0, 1 and 2. The first three run no frame, so the timer does not step in before
    // the last case lets 8.1 s pass.
    const std::vector<Case> cases = {
        {"swipe to the previous", [&] { v->swipeCard->prevAction(); }, 7, false},
        {"next button", [&] { v->btnNext->Done(); }, 0, true},
        {"swipe to the next", [&] { v->swipeCard->nextAction(); }, 1, true},
        {"eight idle seconds", [&] { Run(8.1f); }, 2, true},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(v->currentIdx, c.idx) << c.what;
        EXPECT_EQ(v->isDirectionLeft, c.left) << c.what;
        EXPECT_EQ(LitDot(v->pageDot.Get()), c.idx) << c.what;
        // The number in the name is the index plus one in three digits, so index 7 gives
        // chara_008.
        EXPECT_EQ(loads.back(), Format("image/loading/chara_{0:D3}_introduction.jpg", c.idx + 1)) << c.what;
    }
}

}  // namespace
