// Touch phases across frames, the mouse and keys.

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

// Shows the touches in list order, so "0B 3B " checks both the order and the phases. The letter is
// picked by the phase's numeric value, so this array must keep the enum's order, counted from 0.
std::string Phases(const Input& in) {
    std::string s;
    for (const Touch& t : in.touches()) {
        static const char* names[] = {"B", "M", "S", "E", "C"};
        s += std::to_string(t.fingerId) + names[static_cast<int>(t.phase)] + " ";
    }
    return s;
}

TEST(InputTest, MultiTouchPhasesFollowTheFingers) {
    Input in;
    int64_t frame = 0;
    in.FingerDown(0, {10, 10});
    in.FingerDown(3, {50, 50});
    // Events of different fingers do not wait for one another: both presses are taken in by this
    // single frame.
    in.BeginFrame(++frame, 0.016f);
    EXPECT_EQ(Phases(in), "0B 3B ");
    in.FingerMove(3, {60, 55});
    in.BeginFrame(++frame, 0.016f);
    EXPECT_EQ(Phases(in), "0S 3M ");
    // The argument is a place in the list, not a finger id: finger 3 sits at index 1. Its delta is
    // (60, 55) - (50, 50) = (10, 5), while rawPosition keeps the point where it went down.
    EXPECT_EQ(in.GetTouch(1).deltaPosition, (Vector2{10, 5}));
    EXPECT_EQ(in.GetTouch(1).rawPosition, (Vector2{50, 50}));
    in.FingerUp(0, {10, 10});
    in.FingerCancel(3);
    in.BeginFrame(++frame, 0.016f);
    EXPECT_EQ(Phases(in), "0E 3C ");
    // A touch that ended or was cancelled is listed for one frame with that phase and is gone in
    // the next.
    in.BeginFrame(++frame, 0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_THROW(in.GetTouch(0), std::out_of_range);
}

TEST(InputTest, DownAndUpBetweenTwoFramesAreSeenInTwoFrames) {
    Input in;
    in.FingerDown(1, {5, 5});
    in.FingerUp(1, {5, 5});
    in.FingerDown(1, {7, 7});  // a second tap, queued behind the first
    // One finger changes phase at most once a frame here, so the three queued events need three
    // frames: B, E, B.
    in.BeginFrame(1, 0.016f);
    EXPECT_EQ(Phases(in), "1B ");
    in.BeginFrame(2, 0.016f);
    EXPECT_EQ(Phases(in), "1E ");
    in.BeginFrame(3, 0.016f);
    EXPECT_EQ(Phases(in), "1B ");
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{7, 7}));
    // The same frame number twice changes nothing.
    in.BeginFrame(3, 0.016f);
    EXPECT_EQ(Phases(in), "1B ");
}

TEST(InputTest, KeysAndMouseButtonsHaveEdges) {
    Input in;
    in.MouseButton(0, true, {3, 4});
    in.Key(KeyCode::Escape, true);
    in.Key(KeyCode::Escape, false);  // waits a frame, and so would anything after it
    in.BeginFrame(1, 0.016f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vector2{3, 4}));
    in.BeginFrame(2, 0.016f);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // An edge lasts one frame: the release seen in frame 2 is no longer reported.
    in.BeginFrame(3, 0.016f);
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(in.GetMouseButton(5));
}

TEST(InputTest, ThePrimaryMouseButtonIsTouchZero) {
    Input in;
    in.MouseMove({1, 1});  // hovering is no touch
    in.BeginFrame(1, 0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    in.MouseButton(0, true, {10, 20});
    // A move in the same frame as the press does not turn the phase into M. It shifts the position
    // to (14, 23) and leaves rawPosition at the press.
    in.MouseMove({14, 23});
    in.BeginFrame(2, 0.016f);
    EXPECT_EQ(Phases(in), "0B ");
    EXPECT_EQ(in.GetTouch(0).rawPosition, (Vector2{10, 20}));
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{14, 23}));
    in.BeginFrame(3, 0.016f);
    EXPECT_EQ(Phases(in), "0S ");
    in.MouseMove({30, 23});
    in.BeginFrame(4, 0.016f);
    EXPECT_EQ(Phases(in), "0M ");
    // Measured from the last frame's position: 30 - 14 = 16 across, 23 - 23 = 0 up.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{16, 0}));
    // A press and release between two frames is a tap seen in two frames.
    in.MouseButton(0, false, {31, 24});
    // The release ends the old touch in frame 5, at the release's own position. This press has to
    // wait for frame 6 and its release for frame 7, so frame 8 is the first without a touch.
    in.MouseButton(0, true, {50, 50});
    in.MouseButton(0, false, {50, 50});
    in.BeginFrame(5, 0.016f);
    EXPECT_EQ(Phases(in), "0E ");
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{31, 24}));
    in.BeginFrame(6, 0.016f);
    EXPECT_EQ(Phases(in), "0B ");
    in.BeginFrame(7, 0.016f);
    EXPECT_EQ(Phases(in), "0E ");
    in.BeginFrame(8, 0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    // The other buttons are no finger.
    in.MouseButton(1, true, {5, 5});
    in.BeginFrame(9, 0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.GetMouseButtonDown(1));
}

}  // namespace
