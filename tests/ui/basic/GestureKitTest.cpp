// The gesture kit from injected touches: the detectors' events, the
// thresholds GestureCusom hands them, and GestureComponent driven end to end.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "frame/screen/AppScreenManager.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/GestureComponent.h"
#include "ui/basic/GestureCusom.h"
#include "ui/basic/GestureDetectors.h"

namespace {

// The casts cut fractions off towards zero, so the expected texts hold whole pixels: 100.9 prints
// as 100.
std::string P(Vector2 v) { return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)); }

// Every kit event as a line of text, for as long as it lives.
class EventLog {
public:
    // The listeners capture this, so a log must stay where it was built. Taps, touches and
    // two-finger events go to separate lists, which lets a test compare one kind without naming
    // the others that the same fingers cause.
    EventLog() {
        Add(GestureEvents::ShortTap(), [this](Vector2 p) { lines.push_back("short " + P(p)); });
        Add(GestureEvents::Tap(), [this](const GestureTapInfo& t) {
            lines.push_back("tap " + P(t.position) + " f" + std::to_string(t.fingerCount) + " x" +
                            std::to_string(t.tapCount));
        });
        Add(GestureEvents::DragStart(), [this](const GestureDragInfo& d) { Drag("dragStart", d); });
        Add(GestureEvents::Dragging(), [this](const GestureDragInfo& d) { Drag("drag", d); });
        Add(GestureEvents::DragEnd(), [this](const GestureDragInfo& d) { Drag("dragEnd", d); });
        Add(GestureEvents::Swipe(), [this](const GestureSwipeInfo& s) {
            // The direction is written as its enum number, followed by the distance cut to whole
            // pixels. A swipe from 100,100 to 200,104 is about 100.08 long and prints as 100.
            lines.push_back("swipe " + std::to_string(static_cast<int>(GestureCusom::GetSwipeDirection(s))) + " " +
                            std::to_string(static_cast<int>(s.distance)));
        });
        Add(GestureEvents::TouchStart(),
            [this](const GestureTouchInfo& t) { touches.push_back("down " + std::to_string(t.fingerId)); });
        Add(GestureEvents::TouchEnd(),
            [this](const GestureTouchInfo& t) { touches.push_back("up " + std::to_string(t.fingerId)); });
        Add(GestureEvents::TwoFingerStart(), [this](const GestureTwoFingerInfo& i) { Two("twoStart", i); });
        Add(GestureEvents::TwoFinger(), [this](const GestureTwoFingerInfo& i) { Two("two", i); });
        Add(GestureEvents::TwoFingerEnd(), [this](const GestureTwoFingerInfo& i) { Two("twoEnd", i); });
    }
    ~EventLog() {
        // The events outlive the log, so without this a later touch would call into a destroyed
        // object.
        for (auto& r : removers_) r();
    }
    std::vector<std::string> lines;    // taps, drags, swipes
    std::vector<std::string> touches;  // basic touches
    std::vector<std::string> two;      // two-finger gestures

private:
    template <class E, class F>
    void Add(E& event, F f) {
        auto id = event.AddListener(f);
        // The remover keeps a reference to the event and the id of this one listener, so a single
        // list can undo subscriptions to events of different types.
        removers_.push_back([&event, id] { event.RemoveListener(id); });
    }
    void Drag(const char* what, const GestureDragInfo& d) {
        lines.push_back(std::string(what) + " " + std::to_string(d.fingerIndex) + " " + P(d.position) + " d" +
                        P(d.deltaMove));
    }
    void Two(const char* what, const GestureTwoFingerInfo& i) {
        two.push_back(std::string(what) + " " + P(i.center) + " " + std::to_string(static_cast<int>(i.distance)) +
                      " d" + std::to_string(static_cast<int>(i.deltaDistance)));
    }
    std::vector<std::function<void()>> removers_;
};

class GestureKitTest : public BasicFixture {
protected:
    void SetUp() override {
        BasicFixture::SetUp();
        root = SceneObject::Create("AppRoot");
        root->AddComponent<BasicGestureDetector>();
        root->AddComponent<DragGestureDetector>();
        root->AddComponent<TapGestureDetector>();
        root->AddComponent<SwipeGestureDetector>();
        root->AddComponent<TwoFingerGestureDetector>();
        settings = root->AddComponent<GestureCusom>();
        // One pixel per layout unit: the pixel distances in the tables below count on this scale.
        settings->Setting(1.0f);
    }
    // A stroke: down at the first point, one frame per further point, up at the last.
    void Stroke(const std::vector<Vector2>& points, int finger = 0, int holdFrames = 0) {
        // points must not be empty, as the first and last are read unchecked. A single point makes
        // a stroke without movement. The hold frames pass before the first move, and each further
        // point gets its own frame so that the detectors see it as a separate step.
        Press(points.front(), finger);
        Step();
        for (int i = 0; i < holdFrames; ++i) Step();
        for (size_t i = 1; i < points.size(); ++i) {
            Move(points[i], finger);
            Step();
        }
        Release(points.back(), finger);
        Step();
    }
    SceneObject* root = nullptr;
    GestureCusom* settings = nullptr;
    // As a member, the log subscribes before SetUp runs and unsubscribes after TearDown, so it
    // covers the whole life of the detectors.
    EventLog events;
};

TEST_F(GestureKitTest, StrokesBecomeTapsDragsAndSwipes) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        int holdFrames;
        std::vector<std::string> want;
    };
    // In the 15-pixel case the finger is 10 away after the first move, which raises nothing. After
    // the second it is 20 away, and dragStart reports the whole -20 at once; the next event
    // carries just the last -10. A stroke can be a drag without being a swipe, as the last two
    // cases show, and a tap raises Tap before ShortTap.
    const Case cases[] = {
        {"still tap", {{100, 100}}, 0, {"tap 100,100 f1 x1", "short 100,100"}},
        {"small wobble is still a tap",
         {{100, 100}, {105, 103}, {100, 100}},
         0,
         {"tap 100,100 f1 x1", "short 100,100"}},
        {"held too long", {{100, 100}}, 40, {}},
        {"the drag starts once the finger is 15 pixels away, with the whole way",
         {{100, 100}, {100, 90}, {100, 80}, {100, 70}},
         0,
         {"dragStart 0 100,80 d0,-20", "drag 0 100,70 d0,-10", "dragEnd 0 100,70 d0,0", "swipe 2 30"}},
        {"straight swipe right",
         {{100, 100}, {140, 102}, {200, 104}},
         0,
         {"dragStart 0 140,102 d40,2", "drag 0 200,104 d60,2", "dragEnd 0 200,104 d0,0", "swipe 4 100"}},
        {"a hook strays too far for a swipe",
         {{100, 100}, {150, 160}, {200, 100}},
         0,
         {"dragStart 0 150,160 d50,60", "drag 0 200,100 d50,-60", "dragEnd 0 200,100 d0,0"}},
        {"going back and forth is no swipe",
         {{300, 100}, {200, 100}, {340, 100}},
         0,
         {"dragStart 0 200,100 d-100,0", "drag 0 340,100 d140,0", "dragEnd 0 340,100 d0,0"}},
    };
    for (const Case& c : cases) {
        events.lines.clear();
        Stroke(c.points, 0, c.holdFrames);
        Step(30);  // out of the multi-tap window
        EXPECT_EQ(events.lines, c.want) << c.name;
    }
    // Ten pixels of movement (the second case of the table was a tap at the
    // default 15): the drag distance of 15 layout units is 30 pixels at two
    // pixels per unit, and the tap tolerance follows it.
    settings->Setting(2.0f);
    events.lines.clear();
    // The finger goes 20 pixels out and back. At one pixel per unit 20 pixels started a drag in
    // the table above; with the limit at 30 the same distance remains a tap.
    Stroke({{100, 100}, {100, 80}, {100, 100}});
    EXPECT_EQ(events.lines, (std::vector<std::string>{"tap 100,100 f1 x1", "short 100,100"}));
}

// At this scale a repeat has to land within 20 pixels: 110,105 is about 11 away and counts as x2,
// 130,100 is 30 away and starts over at x1. Fingers group up to 200 pixels apart: at 100 they give
// one tap at their middle, 150,100, and at 300 they give two. The grouped tap raises no ShortTap.
TEST_F(GestureKitTest, TapsCountRepeatsAndGroupFingers) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<int, Vector2>>> taps;  // each: fingers down together, up together
        int gapFrames;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"double tap close by",
         {{{0, {100, 100}}}, {{0, {110, 105}}}},
         5,
         {"tap 100,100 f1 x1", "short 100,100", "tap 110,105 f1 x2", "short 110,105"}},
        {"second tap too far for a double tap",
         {{{0, {100, 100}}}, {{0, {130, 100}}}},
         5,
         {"tap 100,100 f1 x1", "short 100,100", "tap 130,100 f1 x1", "short 130,100"}},
        {"second tap too late",
         {{{0, {100, 100}}}, {{0, {100, 100}}}},
         30,
         {"tap 100,100 f1 x1", "short 100,100", "tap 100,100 f1 x1", "short 100,100"}},
        {"two fingers together tap as one group", {{{0, {100, 100}}, {1, {200, 100}}}}, 0, {"tap 150,100 f2 x1"}},
        {"two fingers far apart tap apart",
         {{{0, {100, 100}}, {1, {400, 100}}}},
         0,
         {"tap 100,100 f1 x1", "short 100,100", "tap 400,100 f1 x1", "short 400,100"}},
    };
    for (const Case& c : cases) {
        events.lines.clear();
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (i > 0) Step(c.gapFrames);
            // The fingers of one group go down in the same frame and come up in the same frame.
            // The gap is spent between taps, not before the first.
            for (const auto& [f, p] : c.taps[i]) Press(p, f);
            Step();
            for (const auto& [f, p] : c.taps[i]) Release(p, f);
            Step();
        }
        // Waiting out the multi-tap window keeps the next case from counting as a repeat of this
        // one.
        Step(30);
        EXPECT_EQ(events.lines, c.want) << c.name;
    }
}

// With fingers at x = 100 and 300 the centre is 200 and the distance 200. Moving the second to 400
// gives centre 250, distance 300 and a change of 100. Lifting one finger ends the gesture with the
// last centre and distance and a change of 0.
TEST_F(GestureKitTest, TouchesAndTwoFingerGestures) {
    Press({100, 100}, 0);
    Step();
    Press({300, 100}, 1);
    Step();
    Move({400, 100}, 1);
    Step();
    Vector2 at;
    EXPECT_TRUE(GestureTouches::Find(1, at));
    EXPECT_EQ(at, (Vector2{400, 100}));
    EXPECT_FALSE(GestureTouches::Find(7, at));
    Release({400, 100}, 1);
    Step();
    Release({100, 100}, 0);
    Step();
    EXPECT_EQ(events.touches, (std::vector<std::string>{"down 0", "down 1", "up 1", "up 0"}));
    EXPECT_EQ(events.two,
              (std::vector<std::string>{"twoStart 200,100 200 d0", "two 250,100 300 d100", "twoEnd 250,100 300 d0"}));
}

// The first finger has moved 100 pixels, far enough for a swipe, so the missing swipe line is due
// to the cancel. The open drag must still be closed, or its listeners would wait for an end. The
// second finger stays still and would otherwise be a tap.
TEST_F(GestureKitTest, CancelledTouchEndsADragButIsNoTapOrSwipe) {
    Press({100, 100});
    Step();
    Move({200, 100});
    Step();
    Input::instance().FingerCancel(0);
    Step();
    Press({300, 300}, 1);
    Step();
    Input::instance().FingerCancel(1);
    Step(30);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"dragStart 0 200,100 d100,0", "dragEnd 0 200,100 d0,0"}));
}

TEST_F(GestureKitTest, InstalledKitTakesItsThresholdsFromTheScreenAndFollowsIt) {
    ScreenPixels screen{2400, 1500};  // two pixels per layout unit
    // The source reads the local variable by reference, so changing screen later acts as a resize.
    // It has to be taken out again before screen goes out of scope.
    AppScreenManager::SetScreenSizeSource([&screen] { return screen; });
    SceneObject* app = SceneObject::Create("App");
    app->AddComponent<DragGestureDetector>()->minDragDistance = 99;  // kept, then set
    // Install keeps a detector that is already on the object and adds those that are absent. The
    // 99 set above is then overwritten with 15 * 2 = 30.
    GestureCusom* kit = GestureCusom::Install(app);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(GestureCusom::Install(app), kit);  // once per object
    ASSERT_NE(kit->basicDetector(), nullptr);
    ASSERT_NE(kit->twoFingerDetector(), nullptr);
    EXPECT_EQ(kit->dragDetector()->minDragDistance, 30);
    EXPECT_FLOAT_EQ(kit->tapDetector()->maxFingerGroupDist, 400);
    EXPECT_FLOAT_EQ(kit->tapDetector()->multiTapPosSpacing, 40);
    EXPECT_FLOAT_EQ(kit->tapDetector()->maxMoveDistance, 30);
    EXPECT_FLOAT_EQ(kit->swipeDetector()->minDistance, 30);
    EXPECT_FLOAT_EQ(kit->swipeDetector()->maxDirectionChange, 70);

    screen = {1800, 1125};  // 1.5: 22.5 truncated
    // One frame is enough for the kit to notice the new size. The group distance follows the same
    // factor: 200 * 1.5 = 300.
    Step();
    EXPECT_EQ(kit->dragDetector()->minDragDistance, 22);
    EXPECT_FLOAT_EQ(kit->tapDetector()->maxFingerGroupDist, 300);
    AppScreenManager::SetScreenSizeSource({});
    AppScreenManager::Reset();
}

// A component whose hooks record what reached it.
class RecordingGesture : public GestureComponent {
public:
    std::vector<std::string> events;
    void EventDraggingStart(const GestureDragInfo& d, Vector2 v) override { Log("start", d, v); }
    void EventDragging(const GestureDragInfo& d, Vector2 v) override { Log("drag", d, v); }
    void EventDraggingEnd(const GestureDragInfo& d, Vector2 v) override { Log("end", d, v); }
    void EventTap(Vector2 p) override { events.push_back("tap " + P(p)); }

private:
    void Log(const char* what, const GestureDragInfo& d, Vector2 v) {
        char buf[64];
        // Two decimals hide rounding noise in the computed offsets, and snprintf cuts a long text
        // at the buffer's size instead of writing past it.
        std::snprintf(buf, sizeof buf, "%s %d %.2f,%.2f", what, d.fingerIndex, v.x, v.y);
        events.push_back(buf);
    }
};

// The card covers 60 pixels to each side of 400,300, so a touch at 50,50 is well off it. The
// vector passed to the hooks is the whole way from the start point, not the last step: at 460 the
// finger is 60 pixels along, which gives 0.50, and the end repeats that value.
TEST_F(GestureKitTest, ObjectReceivesTapsAndOneDragFromRealTouches) {
    // An orthographic camera 10 units tall over 600 pixels: 60 pixels a unit.
    SceneObject* camObj = SceneObject::Create("Cam");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    SceneObject* o = SceneObject::Create("Card", camObj);
    o->transform()->SetLocalPosition({0, 0, 10});
    o->transform()->SetLocalScale({2, 2, 1});
    o->AddComponent<BoxCollider>()->size = {1, 1, 1};  // 2 x 2 units on screen: 120 pixels
    auto* g = o->AddComponent<RecordingGesture>();
    g->source = o->transform();
    const Vector2 c{400, 300};

    Stroke({c});                              // a tap on the card
    Stroke({{50, 50}});                       // a tap beside it
    Stroke({{50, 50}, {90, 50}, {130, 50}});  // a drag beside it
    EXPECT_EQ(g->currentDragIndex, -1);
    Step(30);
    Press(c, 0);  // finger 0 drags the card to the right
    Step();
    Move({430, 300}, 0);
    Step();
    // The drag is recognised at 430,300, but its start point is where the finger went down: 430 -
    // 30 = 400.
    EXPECT_EQ(g->dragStartPoint, c);
    EXPECT_EQ(g->dragStartMode, GestureComponent::MODE::SIDE);
    Press({410, 300}, 1);  // finger 1 lands on the card too and drags
    Step();
    Move({410, 200}, 1);
    Step();
    Move({460, 300}, 0);
    Step();
    // Finger 1 moved 100 pixels and lifts while finger 0 is still dragging. Neither its drag nor
    // its end may show up in the record or free the component.
    Release({410, 200}, 1);
    Step();
    Release({460, 300}, 0);
    Step();
    EXPECT_EQ(g->currentDragIndex, -1);
    // 30 pixels = 0.5 units, over a scale of 2 and a box of 1: 0.25 sizes.
    EXPECT_EQ(g->events,
              (std::vector<std::string>{"tap 400,300", "start 0 0.25,0.00", "drag 0 0.50,0.00", "end 0 0.50,0.00"}));
}

}  // namespace
