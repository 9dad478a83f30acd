/*
 * Builds a scroll list with its signs and page points by hand and checks how they follow the
 * selected object. The first test adds three objects, closes the filling with AddEnd, then moves
 * the select zone's target and steps frames until the list's timed check reacts. The second uses
 * the point component alone, with no pointFactory, and checks the copies it makes of its first
 * point. In both, the Engine is created before the scene objects and outlives their use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/list/ScrollListComponent.h"

namespace {

TEST(ScrollListTest, ObjectsPointsAndSignsFollowTheSelection) {
    Engine engine;
    SceneObject* root = SceneObject::Create("List");
    auto* list = root->AddComponent<ScrollListComponent>();
    list->parentRoot = SceneObject::Create("Root", root);
    list->speedGrid = list->parentRoot->AddComponent<SpeedGrid>();
    list->leftSignObject = SceneObject::Create("left", root);
    list->rightSignObject = SceneObject::Create("right", root);
    list->readendObject = SceneObject::Create("readend", root);
    SceneObject* pointsRoot = SceneObject::Create("Points", root);
    auto* points = root->AddComponent<ScrollPointComponent>();
    // A point is lit when its image takes the "after" colour.
    const Color lit{1, 0, 0, 1};
    // The Image, the SpriteAtlasUV and the switching component sit on one object, because isLit
    // looks up the Image through the component's own object.
    auto makePoint = [&](SceneObject* parent) {
        SceneObject* o = SceneObject::CreateRect("p", parent);
        o->AddComponent<Image>();
        auto* p = o->AddComponent<SpriteSwitchingComponent>();
        p->spriteAtlasUV = o->AddComponent<SpriteAtlasUV>();
        p->afterSpriteCol = lit;
        return p;
    };
    auto isLit = [&](SpriteSwitchingComponent* p) { return p->object()->GetComponent<Image>()->color() == lit; };
    // One point is seeded by hand; the list has to bring the number up to its object count through
    // pointFactory.
    points->points.push_back(makePoint(pointsRoot));
    points->pointFactory = [&](SpriteSwitchingComponent*, SceneObject* parent) { return makePoint(parent); };
    list->scrollPoint = points;
    std::vector<SceneObject*> objs;
    for (const char* name : {"a", "b", "c"}) {
        SceneObject* o = SceneObject::Create(name);
        // A scale other than 1 lets the check below show that AddObject leaves the local scale
        // alone.
        o->transform()->SetLocalScale({2, 2, 1});
        objs.push_back(o);
        list->AddObject(o);
    }
    // A null object must add nothing: the rightmost object stays "c" and the points end at three,
    // not four.
    list->AddObject(nullptr);
    // Names gain a three-digit prefix counted from one in the order of adding, so "a" becomes
    // "001a" and "c", the third, "003c".
    EXPECT_EQ(objs[0]->name(), "001a");
    EXPECT_EQ(objs[2]->name(), "003c");
    EXPECT_FLOAT_EQ(objs[1]->transform()->localScale().x, 2);
    EXPECT_EQ(list->leftestObject, objs[0]);
    EXPECT_EQ(list->rightestObject, objs[2]);
    // Closing the list grows the points from one to three, one per object, and asks the grid to
    // reposition.
    list->AddEnd();
    EXPECT_EQ(points->points.size(), 3u);
    EXPECT_TRUE(list->speedGrid->reposition);

    auto* zone = SceneObject::Create("Zone", root)->AddComponent<ObjectSelectTarget>();
    list->objectSelectTarget = zone;
    // Expected state for one selection: the index of the single lit point, then the signs. The
    // left sign is off at the first object, the right sign is off at the last, and readend shows
    // at the last alone.
    struct Case {
        SceneObject* select;
        int lit;
        bool left, right, readend;
    };
    for (const Case& c : {Case{objs[0], 0, false, true, false}, Case{objs[1], 1, true, true, false},
                          Case{objs[2], 2, true, false, true}}) {
        zone->SetTargetObject(c.select->AddComponent<ObjectCollider2D>());
        // The two steps add up to 0.21 s, so each round passes one check after the target has
        // changed.
        engine.StepFrames(1, 0.1);
        engine.StepFrames(1, 0.11);  // the check runs every 0.2 s
        for (size_t i = 0; i < points->points.size(); ++i)
            EXPECT_EQ(isLit(points->points[i]), static_cast<int>(i) == c.lit) << c.lit;
        EXPECT_EQ(list->leftSignObject->activeSelf(), c.left);
        EXPECT_EQ(list->rightSignObject->activeSelf(), c.right);
        EXPECT_EQ(list->readendObject->activeSelf(), c.readend);
    }
}

TEST(ScrollListTest, WithoutAFactoryNewPointsAreCopiesOfTheFirst) {
    Engine engine;
    SceneObject* root = SceneObject::Create("List");
    SceneObject* pointsRoot = SceneObject::Create("Points", root);
    auto* points = root->AddComponent<ScrollPointComponent>();
    SceneObject* first = SceneObject::CreateRect("p", pointsRoot);
    first->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* p = first->AddComponent<SpriteSwitchingComponent>();
    p->text = SceneObject::CreateRect("mark", first)->AddComponent<Text>();
    p->beforeLabelCol = {0.2f, 0.2f, 0.2f, 1};
    p->afterlabelCol = {1, 1, 0, 1};
    points->points.push_back(p);

    // The argument is the number of points to add, not the final size: 1 + 2 = 3.
    points->AddSwitchingPoint(2);
    ASSERT_EQ(points->points.size(), 3u);
    EXPECT_EQ(pointsRoot->childCount(), 3u);
    // The index counts from zero, so 2 lights the last of the three points and the others take
    // beforeLabelCol.
    points->SwitchingPoint(2);
    for (size_t i = 0; i < 3; ++i) {
        SpriteSwitchingComponent* q = points->points[i];
        ASSERT_NE(q, nullptr);
        // Each copy lights its own label, in the colours of the first.
        ASSERT_NE(q->text.Get(), nullptr);
        // A copy that still referred to the first point's label would fail here, since that
        // label's parent is the first point.
        EXPECT_EQ(q->text->object()->parent(), q->object());
        EXPECT_EQ(q->text->color(), i == 2 ? (Color{1, 1, 0, 1}) : (Color{0.2f, 0.2f, 0.2f, 1})) << i;
        EXPECT_FLOAT_EQ(q->transform()->localScale().x, 0.5f);
    }
}

}  // namespace
