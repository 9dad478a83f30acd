/*
 * Checks how local and world poses are derived from each other on small SceneObject hierarchies,
 * with expected values worked out by hand. The hierarchy tests set local position, angles and
 * scale, read the world pose, then go the other way by setting world values or reparenting and
 * reading the local ones back. One test works on quaternions alone, and the last follows
 * RectLayout, where anchors, pivot and size delta give both the rectangle and the local position.
 * The fixture's Engine stays alive for the whole test body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

namespace {

// Compares axis by axis so that a failure shows which component is off; eps absorbs the rounding
// of chained rotations and scales.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Rejects NaN and infinity alike without fixing a value, for cases where no exact answer is
// expected.
void ExpectFinite(Vector3 v) {
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << v.x << "," << v.y << "," << v.z;
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, WorldPoseThroughParentsAndPointConversion) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c", p);
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 2});
    c->transform()->SetLocalPosition({1, 0, 0});
    // (1,0) scaled by 2, turned 90 degrees about z, moved by 10.
    ExpectNear(c->transform()->position(), {10, 2, 0});
    ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    const Vector3 w{3, -4, 5};
    ExpectNear(c->transform()->TransformPoint(c->transform()->InverseTransformPoint(w)), w);
    // The setter has to undo the parent: (10,6) less the parent's (10,0) is (0,6), turned back 90
    // degrees is (6,0), halved is (3,0).
    c->transform()->SetPosition({10, 6, 0});
    ExpectNear(c->transform()->localPosition(), {3, 0, 0});
    c->transform()->SetRotation(Quaternion::identity());
    // World identity under a parent turned by 90 needs a local turn of -90, which reads back as
    // 270.
    EXPECT_NEAR(c->transform()->localEulerAngles().z, 270, 1e-3);
}

TEST_F(TransformTest, NegativeScaleMirrors) {
    SceneObject* p = SceneObject::Create("p");
    SceneObject* c = SceneObject::Create("c", p);
    p->transform()->SetLocalScale({-1, 1, 1});
    c->transform()->SetLocalPosition({3, 2, 0});
    ExpectNear(c->transform()->position(), {-3, 2, 0});
    // The inverse must keep the sign of the scale: dividing by its absolute value would miss the
    // child's origin.
    ExpectNear(c->transform()->InverseTransformPoint({-3, 2, 0}), {0, 0, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTripAsTheSameRotation) {
    const Vector3 cases[] = {{0, 0, 0},   {0, 0, 90},  {0, 0, 450}, {30, 45, 60}, {-20, 10, 350},
                             {90, 30, 0}, {270, 0, 0}, {0, 180, 0}, {180, 0, 0}};
    // Different angle triples can describe one rotation, notably with x at 90 or 270, so the test
    // compares where the three axes end up and not the angles themselves.
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.eulerAngles());
        for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
            ExpectNear(back.Rotate(v), q.Rotate(v), 1e-3f);
        const Vector3 a = q.eulerAngles();
        // Angles read back lie in the half-open range 0 to 360, so a full turn must come out as 0.
        EXPECT_TRUE(a.x >= 0 && a.x < 360 && a.y >= 0 && a.y < 360 && a.z >= 0 && a.z < 360);
    }
    EXPECT_NEAR(Quaternion::Euler({0, 0, 450}).eulerAngles().z, 90, 1e-3);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPose) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* c = SceneObject::Create("c", a);
    a->transform()->SetLocalPosition({5, 0, 0});
    b->transform()->SetLocalPosition({0, 5, 0});
    b->transform()->SetLocalEulerAngles({0, 0, 45});
    b->transform()->SetLocalScale({2, 2, 1});
    c->transform()->SetLocalPosition({1, 1, 0});
    const Vector3 world = c->transform()->position();

    // Keeping the world pose means solving for new local values: world (6,1) less b's (0,5) is
    // (6,-4), turned back 45 degrees and halved it is about (0.71,-3.54).
    c->SetParent(b, true);
    ExpectNear(c->transform()->position(), world);
    ExpectNear(c->transform()->lossyScale(), {1, 1, 1});
    EXPECT_NEAR(c->transform()->eulerAngles().z, 0, 1e-3);

    // With false the local numbers stay and the world pose jumps instead.
    c->SetParent(a, false);
    const Vector3 local = c->transform()->localPosition();
    c->SetParent(b, false);
    ExpectNear(c->transform()->localPosition(), local);
}

TEST_F(TransformTest, ZeroScaleParentStaysFinite) {
    SceneObject* z = SceneObject::Create("zero");
    z->transform()->SetLocalScale({0, 0, 0});
    z->transform()->SetLocalPosition({1, 1, 1});
    SceneObject* c = SceneObject::Create("c");
    c->transform()->SetLocalPosition({4, 4, 4});
    c->transform()->SetLocalScale({2, 2, 2});
    // Keeping the world pose here would divide by the parent's zero scale, so only finiteness is
    // required, not a particular result.
    c->SetParent(z, true);
    ExpectFinite(c->transform()->localPosition());
    ExpectFinite(c->transform()->localScale());
    ExpectFinite(c->transform()->InverseTransformPoint({3, 3, 3}));
    ExpectFinite(c->transform()->position());
    c->SetParent(nullptr, true);
    ExpectFinite(c->transform()->localPosition());
}

TEST_F(TransformTest, RectLayoutAnchorsPivotSizeAndOffsets) {
    SceneObject* canvas = SceneObject::CreateRect("canvas");
    canvas->rect()->SetSizeDelta({1200, 750});
    SceneObject* panel = SceneObject::CreateRect("panel", canvas);
    RectLayout* r = panel->rect();
    // Stretched horizontally with 10 px margins, fixed height 100 at the top.
    r->SetAnchorMin({0, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({0.5f, 1});
    // On a stretched axis the size delta is added to the anchor span, so the width is 1200 - 20 =
    // 1180; on the unstretched axis it is the height itself.
    r->SetSizeDelta({-20, 100});
    r->SetAnchoredPosition({0, -5});
    EXPECT_EQ(r->rect(), (Rect{-590, -100, 1180, 100}));
    ExpectNear(panel->transform()->localPosition(), {0, 370, 0});  // top edge of the canvas, 5 down
    EXPECT_EQ(r->offsetMin(), (Vector2{10, -105}));
    EXPECT_EQ(r->offsetMax(), (Vector2{-10, -5}));
    // Moving one corner changes size and position together: the size is (-10,-5) - (20,-205) =
    // (-30,200), and with pivot (0.5,1) the anchored position becomes (20 - 15, -205 + 200) =
    // (5,-5).
    r->SetOffsetMin({20, -205});
    EXPECT_EQ(r->sizeDelta(), (Vector2{-30, 200}));
    EXPECT_EQ(r->offsetMax(), (Vector2{-10, -5}));  // the other corner stays
    // The parent grows: the stretched child follows, its anchored position stays.
    canvas->rect()->SetSizeDelta({1600, 750});
    EXPECT_FLOAT_EQ(r->rect().width, 1570);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{5, -5}));
    // Axis 0 is the horizontal one. The anchors stay stretched, so the size delta has to become
    // 300 - 1600 = -1300.
    r->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_FLOAT_EQ(r->rect().width, 300);

    Vector3 corners[4];
    // Moving and shrinking the canvas makes world and local corners differ, so the comparison
    // below can't pass by returning local corners.
    canvas->transform()->SetLocalPosition({100, 0, 0});
    canvas->transform()->SetLocalScale({0.5f, 0.5f, 1});
    r->GetWorldCorners(corners);
    Vector3 local[4];
    r->GetLocalCorners(local);
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], panel->transform()->TransformPoint(local[i]));
    EXPECT_LT(corners[0].y, corners[1].y);  // lower-left, upper-left, upper-right, lower-right
    EXPECT_LT(corners[1].x, corners[2].x);
    // Setting the local position moves the anchored position.
    panel->transform()->SetLocalPosition({0, 0, 2});
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().z, 2);
    ExpectNear(panel->transform()->localPosition(), {0, 0, 2});
}

}  // namespace
