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
    EXPECT_EQ(GestureMode::GetMode({0, -4}), M::UPDOWN);
    EXPECT_EQ(GestureMode::GetMode({-4, 4}), M::SIDE);
    EXPECT_EQ(GestureMode::GetMode({0, 0}), M::SIDE);
}
