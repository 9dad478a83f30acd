// Sorting groups: the renderers below a group draw as one unit among the
// others, keyed by the group's order and depth, and keep their own order
// inside it.

#include "engine/render/SortingGroup.h"

#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Two "cards" of two overlapping squares each, one card a little nearer the
// camera; every square covers the centre pixel, so the last drawn shows.
class SortingGroupTest : public ::testing::Test {
protected:
    Engine engine;
    AssetRef<Sprite> square =
        Sprite::Create(SolidTexture(10, 10, {255, 255, 255, 255}), {0, 0, 10, 10}, {0.5f, 0.5f}, 10.0f);
    PixelBuffer target{20, 20};

    void SetUp() override {
        SceneObject* cam = SceneObject::Create("camera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(1);
        near = Card("near", 1, kRed, 3, kGreen, 1);
        far = Card("far", 2, kBlue, 5, kWhite, 4);
    }
    // A card at depth z with a back and a front square of the given orders.
    SceneObject* Card(const char* name, float z, Color32 back, int backOrder, Color32 front, int frontOrder) {
        SceneObject* card = SceneObject::Create(name);
        card->transform()->SetLocalPosition({0, 0, z});
        Square(card, back, backOrder);
        Square(card, front, frontOrder);
        return card;
    }
    void Square(SceneObject* parent, Color32 c, int order) {
        SceneObject* o = SceneObject::Create("square", parent);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(square);
        sr->SetColor(Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
        sr->SetSortingOrder(order);
    }
    Color32 Centre() {
        target.Fill({0, 0, 0, 255});
        SceneRenderer::RenderCamera(engine, *camera, target);
        return target.at(10, 10);
    }
    static bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    Camera* camera = nullptr;
    SceneObject* near = nullptr;
    SceneObject* far = nullptr;
};

TEST_F(SortingGroupTest, GroupsDrawAsUnitsByTheirOwnOrderThenDepth) {
    // Without groups the orders of all squares interleave: order 5 (the far
    // card's back) is on top.
    EXPECT_TRUE(Same(Centre(), kBlue));

    // Grouped, each card is one unit: the nearer card draws last and shows
    // its own highest order (its back, order 3).
    near->AddComponent<SortingGroup>();
    SortingGroup* farGroup = far->AddComponent<SortingGroup>();
    EXPECT_TRUE(Same(Centre(), kRed));

    // Raising the far card's group puts the whole card on top, drawn in its
    // own order: back 5 over front 4.
    farGroup->SetSortingOrder(1);
    EXPECT_TRUE(Same(Centre(), kBlue));

    // A disabled group groups nothing: back to the plain interleaving for
    // the far card, which still beats the near group's order 0 with order 5.
    farGroup->SetSortingOrder(0);
    farGroup->SetEnabled(false);
    EXPECT_TRUE(Same(Centre(), kBlue));
}

TEST_F(SortingGroupTest, ARendererBelongsToItsNearestGroup) {
    auto* outer = near->AddComponent<SortingGroup>();
    SceneObject* inner = SceneObject::Create("inner", near);
    auto* innerGroup = inner->AddComponent<SortingGroup>();
    auto* sr = inner->AddComponent<SpriteRenderer>();
    EXPECT_EQ(SortingGroup::Of(*sr), innerGroup);
    innerGroup->SetEnabled(false);
    EXPECT_EQ(SortingGroup::Of(*sr), outer);
    near->SetActive(false);
    EXPECT_EQ(SortingGroup::Of(*sr), nullptr);
}

}  // namespace
