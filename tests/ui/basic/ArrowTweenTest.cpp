#include "ui/basic/ArrowTween.h"

#include "engine/core/Transform.h"
#include "tests/ui/basic/BasicFixture.h"

class ArrowTweenTest : public BasicFixture {};

namespace {
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}
}  // namespace

TEST_F(ArrowTweenTest, ArrowsBounceApartAlongTheirAxisAndBack) {
    struct Case {
        bool upDown;
        Vector3 far0, far1;
    };
    for (const Case& c : {Case{false, {-70, 10, 0}, {70, -10, 0}}, Case{true, {-50, 30, 0}, {50, -30, 0}}}) {
        SceneObject* root = Box("Arrows", nullptr, {0, 0}, {200, 100});
        auto* arrows = root->AddComponent<ArrowTween>();
        SceneObject* a0 = Box("A0", root, {-50, 10}, {10, 10});
        SceneObject* a1 = Box("A1", root, {50, -10}, {10, 10});
        a0->transform()->SetLocalPosition({-50, 10, 5});  // a depth the targets do not keep
        arrows->arrowRect = {a0->rect(), a1->rect()};
        arrows->isUpDown = c.upDown;
        arrows->distance = 20;
        Step(1, 0);  // starts; the tweens begin at the next update
        Step(4, 0.25);
        ExpectNear(a0->transform()->localPosition(), c.far0, "arrow 0 out");
        ExpectNear(a1->transform()->localPosition(), c.far1, "arrow 1 out");
        ExpectNear(a0->transform()->localScale(), {0.75f, 0.75f, 0}, "arrow 0 small");
        ExpectNear(a1->transform()->localScale(), {0.75f, 0.75f, 0}, "arrow 1 small");
        Step(4, 0.25);  // yo-yo: back where they started
        ExpectNear(a0->transform()->localPosition(), {-50, 10, 5}, "arrow 0 back");
        ExpectNear(a1->transform()->localScale(), {1, 1, 1}, "arrow 1 back");
        Step(2, 0.25);  // and out again, for ever
        EXPECT_LT(a0->transform()->localScale().x, 1);
        root->Destroy();
        Step();
    }
}

TEST_F(ArrowTweenTest, OneArrowMissingDoesNothing) {
    SceneObject* root = Box("Arrows", nullptr, {0, 0}, {200, 100});
    auto* arrows = root->AddComponent<ArrowTween>();
    SceneObject* a0 = Box("A0", root, {-50, 0}, {10, 10});
    SceneObject* gone = Box("A1", root, {50, 0}, {10, 10});
    arrows->arrowRect = {a0->rect(), gone->rect()};
    gone->Destroy();
    Step(8, 0.25);
    ExpectNear(a0->transform()->localPosition(), {-50, 0, 0}, "still");
    ExpectNear(a0->transform()->localScale(), {1, 1, 1}, "same size");
}
