// World picking: polygons (even-odd), 2D hit order, 3D rays against boxes
// through a perspective camera, box triggers.

#include <gtest/gtest.h>

#include "../ui/UiFixture.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"

namespace {

TEST(PolygonTest, EvenOddOverSeveralPathsWithConcaveShapes) {
    // A U shape (concave) and a square with a square hole.
    const std::vector<std::vector<Vector2>> u{{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}};
    const std::vector<std::vector<Vector2>> ring{{{10, 10}, {20, 10}, {20, 20}, {10, 20}},
                                                 {{13, 13}, {17, 13}, {17, 17}, {13, 17}}};
    struct Case {
        const std::vector<std::vector<Vector2>>* paths;
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {&u, {0.5f, 2}, true},    {&u, {1.5f, 2}, false},  // the notch
        {&u, {1.5f, 0.5f}, true}, {&u, {4, 1}, false},
        {&ring, {11, 11}, true},  {&ring, {15, 15}, false},  // the hole
        {&ring, {25, 15}, false},
    };
    // Going right from (1.5, 2) in the U crosses the edges at x = 2 and x = 3, an even count, so
    // it is outside. From (0.5, 2) it also crosses x = 1, which makes three and inside. The hole
    // works alike: from (15, 15) the edges at 17 and 20 are crossed.
    for (const Case& c : cases)
        EXPECT_EQ(PolygonCollider2D::PointInPaths(*c.paths, c.p), c.inside) << c.p.x << "," << c.p.y;
    // The point lies right on the segment, yet two points enclose no area.
    EXPECT_FALSE(PolygonCollider2D::PointInPaths({{{0, 0}, {1, 1}}}, {0.5f, 0.5f}));  // too few points
}

class WorldPickTest : public UiFixture {
protected:
    // Sets up both projections at once, so the flag alone decides which settings count. The camera
    // stands at z = -10 and looks along +z, with the origin at the middle of the screen, (400,
    // 300).
    Camera* MakeCamera(bool ortho) {
        SceneObject* o = SceneObject::Create("Camera");
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(3);  // 6 units over 600 pixels
        cam->SetFieldOfView(60);
        cam->SetClipPlanes(0.3f, 1000);
        o->transform()->SetPosition({0, 0, -10});
        return cam;
    }
    // Picks through the event system, not through a raycaster directly, so the names come back in
    // the order in which the system sorted the hits.
    std::vector<std::string> Hits(Vector2 screen) {
        PointerEventData e;
        e.position = screen;
        std::vector<RaycastResult> hits;
        events->RaycastAll(e, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.gameObject->name());
        return names;
    }
};

TEST_F(WorldPickTest, HitsGoBySortingOrderThenDistance) {
    // Takes the fixture's canvas out, which leaves the world objects as the hits to compare.
    canvas->SetEnabled(false);
    Camera* cam = MakeCamera(true);
    cam->object()->AddComponent<Physics2DRaycaster>();
    // Squares of 2 x 2 units around the view axis, which differ in depth and sorting order. The
    // order is read from the renderer on the collider's object.
    auto make = [](const char* name, float z, int order) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition({0, 0, z});
        auto* p = o->AddComponent<PolygonCollider2D>();
        p->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        o->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        return o;
    };
    make("near", 0, 0);
    make("far", 5, 0);
    SceneObject* top = make("top", 8, 3);
    Frame();
    // "top" is the farthest, but its order 3 beats the 0 of the others. These two tie and go by
    // distance, 10 before 15.
    EXPECT_EQ(Hits({400, 300}), (std::vector<std::string>{"top", "near", "far"}));
    // A scale of 0 across flattens the square to a line, which can no longer be hit even though
    // the ray passes through its centre.
    top->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(Hits({400, 300}), (std::vector<std::string>{"near", "far"}));
    // 1.5 units right is outside every square.
    EXPECT_TRUE(Hits({400 + 150, 300}).empty());
}

TEST_F(WorldPickTest, RayThroughAPerspectiveCameraMeetsTurnedBoxes) {
    canvas->SetEnabled(false);
    Camera* cam = MakeCamera(false);
    cam->object()->AddComponent<PhysicsRaycaster>();
    SceneObject* box = SceneObject::Create("box");
    box->transform()->SetPosition({0, 0, 10});
    box->transform()->SetEulerAngles({0, 45, 0});
    // Scaled by 2, the default box has sides of 2. Turned by 45 degrees, it points an edge at the
    // camera, half a diagonal or sqrt(2) in front of its centre.
    box->transform()->SetLocalScale({2, 2, 2});
    box->AddComponent<BoxCollider>();
    SceneObject* behind = SceneObject::Create("behind");
    behind->transform()->SetPosition({0, 0, 30});
    behind->AddComponent<BoxCollider>()->size = {10, 10, 1};
    Frame();
    EXPECT_EQ(Hits({400, 300}), (std::vector<std::string>{"box", "behind"}));
    // The turned cube's nearest corner: 20 - sqrt(2) units from the camera.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 20 - std::sqrt(2.0f), 1e-3f);
    // The last argument limits the length of the ray: 5 units end well before the box at about
    // 18.6.
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 5));
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, -1}, hit));  // behind the origin
    // Off to the side: only the wide box.
    EXPECT_EQ(Hits({460, 300}), (std::vector<std::string>{"behind"}));
}

// Sits on the same object as the trigger box and records the callbacks in the order they come,
// each with the name of the other box.
class TriggerLog : public Component, public ITriggerHandler {
public:
    std::vector<std::string> log;
    void OnTriggerEnter(BoxCollider& o) override { log.push_back("enter " + o.object()->name()); }
    void OnTriggerStay(BoxCollider& o) override { log.push_back("stay " + o.object()->name()); }
    void OnTriggerExit(BoxCollider& o) override { log.push_back("exit " + o.object()->name()); }
};

TEST(TriggerTest, EnterStayExit) {
    Engine engine;
    SceneObject* zone = SceneObject::Create("zone");
    // One trigger of the pair is enough: the mover's box stays an ordinary one.
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    auto* log = zone->AddComponent<TriggerLog>();
    SceneObject* mover = SceneObject::Create("mover");
    mover->transform()->SetPosition({5, 0, 0});
    mover->AddComponent<BoxCollider>();
    Physics::SimulateTriggers();
    // The default boxes are one unit wide, so centres 0.5 apart overlap. The first pass with the
    // overlap gives enter and the second, with nothing moved, gives stay.
    mover->transform()->SetPosition({0.5f, 0, 0});
    Physics::SimulateTriggers();
    Physics::SimulateTriggers();
    mover->transform()->SetPosition({3, 0, 0});
    Physics::SimulateTriggers();
    // The pair is already apart, so this pass must add nothing after the exit.
    Physics::SimulateTriggers();
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter mover", "stay mover", "exit mover"}));
}

}  // namespace
