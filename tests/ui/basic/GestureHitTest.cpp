/*
 * Checks which object a screen point hits and how a gesture component picks the events meant for
 * it. The first test casts through a camera at box colliders; the second raises the gesture events
 * by hand, without detectors or touches, and reads what the component's hooks recorded. A drag
 * belongs to one finger from its start to its end, and events of other fingers are dropped
 * meanwhile.
 */
#include "engine/core/Transform.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/GestureCusom.h"

class GestureHitTest : public BasicFixture {};

TEST_F(GestureHitTest, OnlyTheFirstHitCounts) {
    Camera* cam = SceneObject::Create("Cam")->AddComponent<Camera>();
    SceneObject* front = SceneObject::Create("Front");
    front->transform()->SetLocalPosition({0, 0, 10});
    front->AddComponent<BoxCollider>()->size = {2, 2, 2};
    SceneObject* back = SceneObject::Create("Back");
    back->transform()->SetLocalPosition({0, 0, 20});
    back->AddComponent<BoxCollider>()->size = {50, 50, 2};
    const Vector2 centre{400, 300};
    EXPECT_TRUE(GestureCusom::IsHit(cam, front->transform(), centre));
    EXPECT_FALSE(GestureCusom::IsHit(cam, back->transform(), centre));  // hidden behind the front box
    EXPECT_FALSE(GestureCusom::IsHit(cam, front->transform(), {0, 0}));
    EXPECT_FALSE(GestureCusom::IsHit(nullptr, front->transform(), centre));

    using M = GestureMode::MODE;
    // UPDOWN needs a vertical part larger than the horizontal one. A tie goes to SIDE, as with
    // -4,4, where both are 4 long, and with no movement.
    EXPECT_EQ(GestureMode::GetMode({0, -4}), M::UPDOWN);
    EXPECT_EQ(GestureMode::GetMode({-4, 4}), M::SIDE);
    EXPECT_EQ(GestureMode::GetMode({0, 0}), M::SIDE);
}

#include "ui/basic/GestureComponent.h"

namespace {
// The unnamed namespace is needed because GestureKitTest.cpp defines another class of this name;
// with external linkage the two would clash in one program.
class RecordingGesture : public GestureComponent {
public:
    std::vector<std::string> events;
    void EventDraggingStart(const GestureDragInfo& d, Vector2) override {
        events.push_back("start:" + std::to_string(d.fingerIndex));
    }
    void EventDragging(const GestureDragInfo& d, Vector2) override {
        events.push_back("drag:" + std::to_string(d.fingerIndex));
    }
    void EventDraggingEnd(const GestureDragInfo& d, Vector2) override {
        events.push_back("end:" + std::to_string(d.fingerIndex));
    }
    void EventTap(Vector2) override { events.push_back("tap"); }
};
}  // namespace

TEST_F(GestureHitTest, OneTrackedDragAtATime) {
    SceneObject* camObj = SceneObject::Create("Cam");
    camObj->AddComponent<Camera>();
    SceneObject* o = SceneObject::Create("Target", camObj);  // the camera is found up the parents
    o->transform()->SetLocalPosition({0, 0, 10});
    o->AddComponent<BoxCollider>()->size = {4, 4, 2};
    auto* g = o->AddComponent<RecordingGesture>();
    g->source = o->transform();
    const Vector2 c{400, 300};

    GestureEvents::ShortTap().Invoke(c);
    GestureEvents::ShortTap().Invoke({0, 0});  // misses the object
    // The event carries the finger, its present position and the way it has moved. The start point
    // is worked back from these: 300 - (-5) = 305.
    GestureEvents::DragStart().Invoke({0, c, {0, -5}});
    EXPECT_EQ(g->dragStartMode, GestureComponent::MODE::UPDOWN);
    EXPECT_EQ(g->dragStartPoint, (Vector2{400, 305}));
    GestureEvents::DragStart().Invoke({1, c, {5, 0}});  // a second drag is ignored
    GestureEvents::Dragging().Invoke({1, c, {1, 0}});
    GestureEvents::Dragging().Invoke({0, c, {1, 0}});
    // The end of finger 1 must not release the drag that finger 0 holds. Only the next line sets
    // currentDragIndex back to -1, which means free.
    GestureEvents::DragEnd().Invoke({1, c, {0, 0}});
    GestureEvents::DragEnd().Invoke({0, c, {0, 0}});
    EXPECT_EQ(g->currentDragIndex, -1);
    GestureEvents::DragStart().Invoke({1, c, {5, 0}});  // free again
    EXPECT_EQ(g->events, (std::vector<std::string>{"tap", "start:0", "drag:0", "end:0", "start:1"}));

    g->SetEnabled(false);  // unsubscribed
    GestureEvents::ShortTap().Invoke(c);
    EXPECT_EQ(g->events.size(), 5u);
}
