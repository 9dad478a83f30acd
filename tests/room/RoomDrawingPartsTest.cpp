// The drawing parts of the room on their own: outline reduction and the
// collider builder, the effect pool and effect orders, the view's clamp,
// spring, shrink and chase, the wall picture and edge coordinates, the
// thumbnail's crop and the indicators' scale.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "data/define/DefineApp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Physics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "room/space/RoomCollider.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomFurnitureFloor.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomIndicator.h"
#include "room/space/RoomOffset.h"
#include "room/space/RoomPlane.h"
#include "room/space/RoomThumbnail.h"

namespace {

using Path = OptimizePolygonCollider2D::Path;

// Runs the point reduction on plain paths first, then the whole-collider version, which also
// chooses between islands.
TEST(RoomColliderTest, OutlinesKeepTheirCornersAndTheLargestIsland) {
    struct Case {
        const char* name;
        Path in;
        Path out;
    };
    // Points go where the direction does not change: (5, 0) lies on the line from (0, 0) to (10,
    // 0) and is dropped. A repeated point makes an edge of length zero, which has no direction and
    // must not turn into a NaN.
    const std::vector<Case> cases = {
        {"four corners", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a straight run loses its middle points",
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"repeated points are no turn and stay finite",
         {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"three points stay", {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        const Path got = OptimizePolygonCollider2D::ReducePath(c.in);
        // Asserted, not expected, because the loop below indexes both paths by the result's size.
        ASSERT_EQ(got.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.out[i].x) << c.name;
            EXPECT_FLOAT_EQ(got[i].y, c.out[i].y) << c.name;
        }
    }
    Engine engine;
    auto* collider = SceneObject::Create("c")->AddComponent<PolygonCollider2D>();
    // The areas are 4, 64 and 64, and the third path repeats the second. One path must be left
    // with its second corner at x = 8, not 2; which of the two equal ones wins is left open.
    collider->SetPathCount(3);
    collider->SetPath(0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    collider->SetPath(1, {{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    collider->SetPath(2, {{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    OptimizePolygonCollider2D::Reduce(*collider);
    ASSERT_EQ(collider->pathCount(), 1) << "two islands: only the larger stays";
    EXPECT_FLOAT_EQ(collider->GetPath(0)[1].x, 8);
}

// Covers queueing, the outline cache and the return to idle. Generate only takes the task; the
// collider arrives through the callback in a later frame.
TEST(RoomColliderTest, TheBuilderTracesOncePerSpriteNameOverTwoFrames) {
    Engine engine;
    auto* builder = SceneObject::Create("RoomFurnitureCreateCollider")->AddComponent<RoomContentCreateCollider>();
    builder->Prepare();
    auto texture = Texture2D::Create(8, 8);
    auto sprite = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 1, "lf_2001");
    // Five points, with (0, -4) in the middle of the bottom edge, so the reduction has something
    // to remove.
    sprite->setOutlines({{{-4, -4}, {0, -4}, {4, -4}, {4, 4}, {-4, 4}}});
    std::vector<PolygonCollider2D*> made;
    auto target = [&](const char* name) {
        auto* r = SceneObject::Create(name)->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        return r;
    };
    // Both renderers show the same sprite, so they share one name in the cache and the second
    // needs no trace.
    SpriteRenderer* a = target("a");
    SpriteRenderer* b = target("b");
    builder->Generate(a, {}, [&](PolygonCollider2D* c) { made.push_back(c); });
    builder->Generate(b, {}, [&](PolygonCollider2D* c) { made.push_back(c); });
    auto* empty = SceneObject::Create("empty")->AddComponent<SpriteRenderer>();
    builder->Generate(empty, {}, [&](PolygonCollider2D* c) { made.push_back(c); });
    // Three tasks were handed in, but one has no sprite and one is already under way, which leaves
    // one waiting.
    EXPECT_EQ(builder->queued(), 1u) << "the picture-less task is dropped";
    // No callback runs inside Generate, so a caller cannot count on a collider when it returns.
    EXPECT_TRUE(made.empty());
    // Five frames leave room for both tasks at two frames each.
    engine.StepFrames(5, 1.0 / 60);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(builder->tracedCount(), 1) << "the second task used the cache";
    EXPECT_TRUE(made[0]->isTrigger);
    EXPECT_EQ(made[0]->GetPath(0).size(), 4u) << "the straight run along the bottom is reduced";
    EXPECT_EQ(a->sprite().Get(), sprite.Get()) << "the picture is put back";
    EXPECT_FALSE(builder->object()->activeSelf()) << "idle again";
}

// A picture changed between the two frames of a task gets the collider of
// the picture shown then, and the builder does the same under the room's
// hidden temporary object (an inactive parent) as anywhere else.
TEST(RoomColliderTest, TheColliderFollowsAChangedPictureAndTheBuilderRunsUnderAnInactiveParent) {
    // The whole sequence runs twice, with the builder under an active and under an inactive
    // parent, and must give the same results.
    Engine engine;
    auto texture = Texture2D::Create(8, 8);
    auto square = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 1, "lf_2001");
    square->setOutlines({{{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}});
    // The names differ because the cache goes by sprite name; a shared name would hide a mix-up
    // between the two outlines.
    auto triangle = Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 1, "lf_2002");
    triangle->setOutlines({{{-4, -4}, {4, -4}, {0, 4}}});
    for (bool hiddenParent : {false, true}) {
        SCOPED_TRACE(hiddenParent ? "under an inactive parent" : "at the root");
        SceneObject* temporary = SceneObject::Create("Temporary");
        // The parent is switched off before the builder is created, so the builder is never active
        // in the scene in that round.
        temporary->SetActive(!hiddenParent);
        auto* builder =
            SceneObject::Create("RoomFurnitureCreateCollider", temporary)->AddComponent<RoomContentCreateCollider>();
        builder->Prepare();
        auto* target = SceneObject::Create("piece")->AddComponent<SpriteRenderer>();
        target->SetSprite(square);
        std::vector<PolygonCollider2D*> made;
        builder->Generate(target, {}, [&](PolygonCollider2D* c) { made.push_back(c); });
        // The task was queued while the square was showing. Three points in the result prove that
        // the later picture was traced, as the square would give four.
        target->SetSprite(triangle);  // the piece turned before the second frame
        engine.StepFrames(3, 1.0 / 60);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->pathCount(), 1);
        EXPECT_EQ(made[0]->GetPath(0).size(), 3u) << "the triangle's outline, not an empty one";
        EXPECT_FALSE(builder->isRuntime());
        // An empty outline left in the cache would be handed to later pieces showing the same
        // picture.
        for (const auto& [name, paths] : builder->cache()) EXPECT_FALSE(paths.empty()) << name;
        // The next task for the triangle uses the cache and is not held up.
        auto* other = SceneObject::Create("other")->AddComponent<SpriteRenderer>();
        other->SetSprite(triangle);
        // Compared before and after the second task. An unchanged count shows that the first trace
        // was stored under the triangle's name and not under the square's.
        const int traced = builder->tracedCount();
        builder->Generate(other, {}, [&](PolygonCollider2D* c) { made.push_back(c); });
        engine.StepFrames(3, 1.0 / 60);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[1]->GetPath(0).size(), 3u);
        EXPECT_EQ(builder->tracedCount(), traced);
        EXPECT_FALSE(builder->isRuntime());
    }
}

// Uses shared_ptr<int> elements, so that two elements can hold equal values and still be different
// objects.
TEST(RoomContentEffectTest, PoolKeepsItsSizeAndFindsByIdentity) {
    int made = 0;
    std::vector<int> deleted;
    Pool<std::shared_ptr<int>> pool(3);
    // `made` goes up with each creation, which keeps the numbers apart, so `deleted` tells exactly
    // which element left.
    pool.SetDelegateOfCreate([&](int index) { return std::make_shared<int>(index + 100 * ++made); });
    pool.SetDelegateOfDelete([&](std::shared_ptr<int> e) { deleted.push_back(*e); });
    std::vector<std::shared_ptr<int>> taken;
    // The fourth Get goes beyond the size of 3: the pool grows instead of refusing, and shrinks
    // again when elements come back.
    for (int i = 0; i < 4; ++i) taken.push_back(pool.Get());
    EXPECT_EQ(pool.count(), 4);
    pool.Restore(std::make_shared<int>(*taken[1]));  // an equal value is not the element
    EXPECT_EQ(pool.GetUsingElements().size(), 4u);
    pool.Restore(taken[0]);
    EXPECT_EQ(pool.count(), 3) << "over its size, the first to come back leaves";
    EXPECT_EQ(deleted, std::vector<int>{*taken[0]});
    // The count is now 3, no longer above the size, so this element stays in the pool and becomes
    // free.
    pool.Restore(taken[1]);
    EXPECT_EQ(pool.count(), 3);
    // Elements 2 and 3 are still out, so element 1 is the only free one.
    EXPECT_EQ(pool.Get(), taken[1]) << "the first free element in list order";
    // Clear deletes elements in use as well: one was deleted earlier and three go now, which makes
    // four.
    pool.Clear();
    EXPECT_EQ(deleted.size(), 4u);
}

// Fixture with one effect player whose templates are built in code. The start of the effect name
// selects the variant: "missing" gives no template, "back" the background draw point, and "back3"
// a third renderer. `built` counts the requests per template name.
class RoomEffectPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = SceneObject::Create("Owner");
        player = owner->AddComponent<RoomContentEffectPlayer>();
        // Effect templates built in code: `renderers` renderers with authored
        // orders 5, 4, ... and one particle system.
        player->templateSource = [this](const std::string& name, SceneObject* parent) -> SceneObject* {
            // Counted before the missing check, so failed requests show up too.
            ++built[name];
            if (name.rfind("missing", 0) == 0) return nullptr;
            // Drops what follows the first dot and adds the clone mark: "spark.template" becomes
            // "spark(Clone)". The player has to strip that mark again.
            SceneObject* root = SceneObject::Create(name.substr(0, name.find('.')) + "(Clone)", parent);
            auto* effect = root->AddComponent<RoomContentEffect>();
            effect->drawPoint = name.rfind("back", 0) == 0 ? 1 : 0;
            const int renderers = name.rfind("back3", 0) == 0 ? 3 : 2;
            for (int i = 0; i < renderers; ++i) {
                SceneObject* child = SceneObject::Create("part" + std::to_string(i), root);
                // The parts stand at x = 10, 20, 30. Nonzero places are needed for mirroring to
                // show.
                child->transform()->SetLocalPosition({10.0f * (i + 1), 0, 0});
                // The orders fall while the child index rises, so sorting by order visibly differs
                // from child order.
                child->AddComponent<SpriteRenderer>()->SetSortingOrder(5 - i);
            }
            // One burst, no loop, 0.2 s of emission and 0.2 s of life: the effect is over within
            // about 0.4 s, and the 60 frames the tests step are ample. It does not start by
            // itself; Play has to start it.
            auto* ps = root->AddComponent<ParticleSystem>();
            ps->main.duration = 0.2f;
            ps->main.loop = false;
            ps->main.startLifetime = 0.2f;
            ps->main.playOnAwake = false;
            ps->emission.rateOverTime = 0;
            ps->emission.bursts = {{0, 3}};
            return root;
        };
        // Reads `backOrder` at the time of the call, so a test can move the base order while an
        // effect plays.
        player->Prepare(owner->transform(), [this](DEFINE_APP::ROOM::DRAW_POINT p) {
            return p == DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND ? backOrder : 300;
        });
    }
    Engine engine;
    // Needs the engine at construction, so it has to stay declared after it.
    ParticleSystemManager particles{engine};
    SceneObject* owner = nullptr;
    RoomContentEffectPlayer* player = nullptr;
    std::map<std::string, int> built;
    int backOrder = 200;
};

// No effect has ended while the four are started, so each play needs an element of its own and a
// template build of its own.
TEST_F(RoomEffectPlayerTest, FourAtOnceThenTheFirstToEndLeavesThePool) {
    std::vector<RoomContentEffect*> played;
    for (int i = 0; i < 4; ++i) played.push_back(player->Play("spark"));
    ASSERT_EQ(player->pool("spark")->count(), 4);
    EXPECT_EQ(built["spark.template"], 4);
    EXPECT_EQ(played[0]->effectName(), "spark") << "the clone mark is dropped";
    // All four end within this second. The pool is one over its size of 3, so the first to come
    // back is dropped and the others stay for reuse.
    engine.StepFrames(60, 1.0 / 60);
    EXPECT_EQ(player->pool("spark")->count(), 3) << "one left the pool when it ended";
    EXPECT_TRUE(player->pool("spark")->GetUsingElements().empty());

    // The pool goes by the name given to Play, while the template name resolves to the same one,
    // so the count moves from 4 to 5 although free elements wait in the other pool.
    player->Play("spark.template");
    EXPECT_EQ(built["spark.template"], 5) << "the same template, a separate pool";
    EXPECT_NE(player->pool("spark.template"), player->pool("spark"));
    // Stopping an unknown name must do nothing; the check is simply that the call returns.
    player->Stop("never played");
}

// Draw orders are handed out upwards from the owner's base for the draw point, and the range tells
// how many of them the owner has to leave free.
TEST_F(RoomEffectPlayerTest, OrdersFromTheDrawPointAndRangesThatOnlyGrow) {
    RoomContentEffect* back = player->Play("back2");
    ASSERT_NE(back, nullptr);
    // Renderers sorted by their authored order (4 then 5): base, base + 1.
    EXPECT_EQ(back->rendererList[0].Get()->sortingOrder(), 200);
    EXPECT_EQ(back->rendererList[1].Get()->sortingOrder(), 201);
    // part1 was authored with order 4 and part0 with 5, so part1 comes first although it is the
    // second child.
    EXPECT_EQ(back->rendererList[0].Get()->object()->name(), "part1");
    // Two renderers use orders 200 and 201, hence a range of 2. The three renderers of "back3"
    // raise it to 3.
    EXPECT_EQ(player->GetDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND), 2);
    player->Play("back3");
    EXPECT_EQ(player->GetDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND), 3);
    player->Play("back2");
    EXPECT_EQ(player->GetDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT::BACKGROUND), 3) << "ranges never shrink";
    // Changing the base alone moves nothing. SetDrawOrder asks for it again and renumbers: 250 + 1
    // = 251 for the second renderer.
    backOrder = 250;
    player->SetDrawOrder();
    EXPECT_EQ(back->rendererList[1].Get()->sortingOrder(), 251) << "a playing effect follows its owner";

    // Play answers null when the template source does, so callers have to check. The pool keeps
    // the slot but does not count it as in use, or failed plays would use it up.
    EXPECT_EQ(player->Play("missing"), nullptr);
    EXPECT_EQ(player->pool("missing")->count(), 1);
    EXPECT_TRUE(player->pool("missing")->GetUsingElements().empty()) << "the slot is freed again";
}

// Two kinds of mirroring: SetInvert flips the x scale of the whole effect, SetInvertPosition flips
// the x positions of its parts.
TEST_F(RoomEffectPlayerTest, MirroringPerPlay) {
    player->SetInvert();
    RoomContentEffect* e = player->Play("spark");
    EXPECT_EQ(e->transform()->localScale().x, -1);
    // The effect has to end here so that its element is free; the next Play then returns the same
    // object, which is what makes the scale check meaningful.
    engine.StepFrames(60, 1.0 / 60);
    player->ResetInvert();
    EXPECT_EQ(player->Play("spark"), e);
    EXPECT_EQ(e->transform()->localScale().x, 1) << "every play starts from scale 1";
    engine.StepFrames(60, 1.0 / 60);
    player->SetInvertPosition();
    // The first play turns part0 from 10 to -10. If the second started from -10 it would arrive
    // back at 10.
    player->Play("spark");
    engine.StepFrames(60, 1.0 / 60);
    player->Play("spark");
    EXPECT_EQ(e->object()->GetChild(0)->transform()->localPosition().x, -10)
        << "mirrored from the authored positions, so a replay does not flip back";
}

// The view-offset object under the screen scaler, with its behaviour
// prepared on a 6 x 6 room whose zoom range holds the default zoom.
struct OffsetRoom {
    // The order matters: the zoom limits and the view transform go into the context before Prepare
    // reads it. The default zoom of this room is 750 / 640, about 1.17, which lies inside 0.5 to
    // 1.5, so the spring stays at rest.
    explicit OffsetRoom(RoomOffsetBehavior::Border border) {
        room.context.displayScale.roomMin = 0.5f;
        room.context.displayScale.roomMax = 1.5f;
        SceneObject* scaler = SceneObject::Create("RoomScreenScaler");
        // Scales by 1 / 750, so local positions are in screen-like units while world positions,
        // which the border checks use, are small fractions.
        scaler->transform()->SetLocalScale({1.0f / 750, 1.0f / 750, 1});
        view = SceneObject::Create("RoomViewOffset", scaler);
        room.context.roomViewOffset = view->transform();
        offset = view->AddComponent<RoomOffsetBehavior>();
        offset->normalBorder = border;
        offset->Prepare(&room.context);
    }
    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the other members.
    Engine engine;
    roomtest::Room room{6, 6, 4};
    SceneObject* view = nullptr;
    RoomOffsetBehavior* offset = nullptr;
};

// One view goes through clamp, zoom spring and lock in turn, each part starting from the state the
// one before left.
TEST(RoomOffsetTest, ClampSpringShrinkAndLock) {
    OffsetRoom r({-500, 500, 300, -300});
    roomtest::Room& room = r.room;
    SceneObject* view = r.view;
    RoomOffsetBehavior* offset = r.offset;
    EXPECT_FLOAT_EQ(room.context.roomScale, 750.0f / (64 * 10));
    EXPECT_EQ(view->transform()->localPosition().z, 45);

    // Pan far right: the left corner cell is pulled back to the left border.
    room.context.roomScale = 1;
    // Lets the view take up the new zoom first, so that the next step shows the clamp alone.
    offset->Step();
    view->transform()->SetLocalPosition({900, -50, 45});
    offset->Step();
    const float leftX = view->transform()->TransformPoint(room.floor.GetLeft()->GetCenter()).x;
    // Borders are given in content units and compared in world units: -500 / 1200 is about -0.417.
    EXPECT_NEAR(leftX, -500.0f / 1200, 1e-4);
    EXPECT_TRUE(offset->isChanged());

    // Below the minimum: each frame closes 0.2 of the gap.
    room.context.roomScale = 0.3f;
    offset->Step();
    // The gap to the minimum 0.5 is 0.2, so 0.3 + 0.2 * 0.2 = 0.34. The next gap is 0.16, so 0.34
    // + 0.032 = 0.372.
    EXPECT_NEAR(room.context.roomScale, 0.34f, 1e-5);
    offset->Step();
    EXPECT_NEAR(room.context.roomScale, 0.372f, 1e-5);

    struct Case {
        float scale, min, max, factor;
    };
    // The factor is (scale - min) / (max - min), capped at 1 but not at 0: 0.3 gives -0.2 and 2.0
    // gives 1. With min equal to max there is nothing to divide by and the answer is 1.
    for (const Case& c : std::vector<Case>{{1.5f, 0.5f, 1.5f, 1},
                                           {0.5f, 0.5f, 1.5f, 0},
                                           {0.3f, 0.5f, 1.5f, -0.2f},
                                           {2.0f, 0.5f, 1.5f, 1},
                                           {0.7f, 1, 1, 1}})
        EXPECT_NEAR(RoomOffsetBehavior::ShrinkFactor(c.scale, c.min, c.max), c.factor, 1e-6) << c.scale;

    // Saved before Lock, because Unlock is expected to bring the view back to where it stood and
    // not to leave it at the locked place.
    const Vector3 before = view->transform()->localPosition();
    offset->Lock({1, 2, 3}, 0.8f);
    EXPECT_FLOAT_EQ(room.context.roomScale, 0.8f);
    offset->Step();
    EXPECT_EQ(view->transform()->localPosition().x, 1) << "a locked view holds still";
    offset->Unlock();
    EXPECT_EQ(view->transform()->localPosition().x, before.x);
}

// The first frame after Prepare frames the room as any later pan would: the
// view stays where Prepare put it unless the border pulls it, and the
// default zoom is applied. No jump to the origin.
TEST(RoomOffsetTest, TheFirstFrameClampsThePreparedViewAndAppliesTheZoom) {
    // Turns border values into world units; the pull checks below divide by it.
    const float cmX = DEFINE_APP::SCREEN::CONTENT_MIN.x;
    struct Case {
        const char* name;
        RoomOffsetBehavior::Border border;
        bool pulled;  // the view must move left so the left corner reaches the border
    } cases[] = {
        {"a border the room already covers", {-1, 1, 1, -1}, false},
        {"a left border beyond the left corner", {-1000, 1, 1, -1}, true},
    };
    // Each case builds its own room, since the point is the very first step after Prepare.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetRoom r(c.border);
        roomtest::Room& room = r.room;
        SceneObject* view = r.view;
        RoomOffsetBehavior* offset = r.offset;
        const float zoom = room.context.roomScale;
        auto leftX = [&] { return view->transform()->TransformPoint(room.floor.GetLeft()->GetCenter()).x; };
        const float leftBefore = leftX();
        // Guards the table: if the left corner did not start on the expected side of the border,
        // the case would pass without testing the pull.
        ASSERT_EQ(leftBefore > c.border.left / cmX, c.pulled) << "the fixture's premise";
        const Vector3 prepared = view->transform()->position();
        offset->Step();
        EXPECT_FLOAT_EQ(view->transform()->localScale().x, zoom) << "the default zoom is applied";
        EXPECT_EQ(view->transform()->localPosition().z, 45);
        const Vector3 now = view->transform()->position();
        EXPECT_FLOAT_EQ(now.y, prepared.y) << "no jump to the origin";
        // The view moves by exactly the gap between corner and border, or not at all. The y value
        // stays, as only the left side is out of bounds.
        EXPECT_FLOAT_EQ(now.x, prepared.x + (c.pulled ? c.border.left / cmX - leftBefore : 0.0f));
        EXPECT_TRUE(offset->isChanged());
        const Vector3 settled = view->transform()->localPosition();
        offset->Step();
        EXPECT_EQ(view->transform()->localPosition().x, settled.x) << "and it holds still after";
        // isChanged speaks of the latest step only: true after the first, which applied the zoom,
        // and false once a step leaves the view alone.
        EXPECT_FALSE(offset->isChanged());
    }
}

// While the cut-away is on, its own border box holds: the page's all-zero
// box lets the room's extreme cells come up to the middle of the screen,
// where the cut-away's marker stands.
TEST(RoomOffsetTest, TheCutAwayClampsToItsOwnBorder) {
    struct Modes : IRoomMenuModes {
        bool clipping = false;
        bool isClippingMode() const override { return clipping; }
    };
    for (bool clipping : {false, true}) {
        SCOPED_TRACE(clipping ? "cut-away" : "normal");
        Modes modes;
        modes.clipping = clipping;
        OffsetRoom r({-500, 500, 300, -300});
        r.offset->clippingBorder = {0, 0, 0, 0};
        // The context keeps a plain pointer to this local object; it is cleared at the end of the
        // turn, before the object goes away.
        r.room.context.mainMenu = &modes;
        r.room.context.roomScale = 1;
        r.offset->Step();
        // Beyond both border boxes, so the corner is pulled back in either mode and only the place
        // it stops at differs: 0 or about -0.417.
        r.view->transform()->SetLocalPosition({900, -50, 45});  // far right
        r.offset->Step();
        const float leftX = r.view->transform()->TransformPoint(r.room.floor.GetLeft()->GetCenter()).x;
        EXPECT_NEAR(leftX, clipping ? 0.0f : -500.0f / DEFINE_APP::SCREEN::CONTENT_MIN.x, 1e-4);
        r.room.context.mainMenu = nullptr;
    }
}

// Follows one chase by hand: ignored before Prepare, full speed while the piece is outside the
// rectangle, then a fading speed until the chaser lets go of its target.
TEST(RoomOffsetTest, ChaseAtFullSpeedOutsideThenDecayInside) {
    Engine engine;
    roomtest::Room room(6, 6, 4);
    SceneObject* view = SceneObject::Create("RoomViewOffset");
    room.context.roomViewOffset = view->transform();
    auto* chaser = SceneObject::Create("Chaser")->AddComponent<RoomContentChaser>();
    auto& piece = room.Add(roomtest::CT::FURNITURE_FLOOR, roomtest::RT::NONE, roomtest::Rect(0, 0, 0, 0), 1);
    chaser->SetTarget(&piece);
    EXPECT_FALSE(chaser->isRunning()) << "nothing before Prepare";
    chaser->Prepare(&room.context);
    chaser->SetRect({0, 0}, {1000, 1000});
    // At x = 800 the piece counts as outside the rectangle.
    piece.localPosition = {800, 0, 0};
    chaser->SetTarget(&piece);
    chaser->Step();
    EXPECT_FLOAT_EQ(chaser->velocity().x, 15);
    // The view moves against the chase: to bring a piece on the right into sight, the room slides
    // left.
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, -15);
    // Back inside, the speed is multiplied by 0.9 per step: 15 * 0.9 = 13.5.
    piece.localPosition = {0, 0, 0};
    chaser->Step();
    EXPECT_FLOAT_EQ(chaser->velocity().x, 13.5f);
    // The step above was k = 1, so 19 more reach k = 20 with a speed of about 1.82, and the
    // twentieth sees it below 2 and ends the chase. The limit of 100 keeps a chase that does not
    // end from hanging the test.
    int frames = 0;
    while (chaser->isRunning() && frames < 100) chaser->Step(), ++frames;
    EXPECT_EQ(frames, 20) << "15 x 0.9^k first drops below 2 at k = 20";
    EXPECT_EQ(chaser->target(), nullptr);
}

// Pure picture and geometry helpers, checked with sizes small enough to work out by hand.
TEST(RoomPlaneTest, MixedWallPixelsAndEdgeCoordinates) {
    Engine engine;
    // Red rises with x as 0, 0.25, 0.5, 0.75, so a pixel tells which pattern column it came from.
    auto pattern = Texture2D::Create(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) pattern->SetPixel(x, y, Color(x / 4.0f, 0, 0, 1));
    // One blue row of six pixels, the first transparent, to tell "not covered" from "covered by
    // nothing".
    auto overlap = Texture2D::Create(6, 1);
    for (int x = 0; x < 6; ++x) overlap->SetPixel(x, 0, Color(0, 0, 1, x == 0 ? 0.0f : 1.0f));
    // X = 8, min 6: n = 4, offset = 1 * (4 / 2) = 2.
    auto mixed = RoomPlaneMath::CreateMixedWallTexture(*pattern.Get(), overlap.Get(), 8, 6);
    // Four repeats of the 4-wide pattern. Column 5 is column 1 of the second repeat.
    ASSERT_EQ(mixed->width(), 16);
    EXPECT_EQ(mixed->GetPixel32(5, 1).r, pattern->GetPixel32(1, 1).r) << "the pattern repeats";
    // The overlap starts at x = 2, where its transparent first pixel lands. It covers columns 2 to
    // 7, so 3 is blue and 8 is plain pattern again.
    EXPECT_EQ(mixed->GetPixel32(2, 0).b, 0) << "transparent overlap pixel keeps the pattern";
    EXPECT_EQ(mixed->GetPixel32(3, 0).b, 255);
    EXPECT_EQ(mixed->GetPixel32(8, 0).b, 0) << "the overlap is 6 wide from x = 2";
    EXPECT_EQ(mixed->GetPixel32(3, 1).b, 0) << "and one row high";
    EXPECT_EQ(mixed->GetPixel32(3, 0).a, 255) << "the wall's alpha stays";
    // A room under two cells wide: the pattern once, no overlap.
    auto narrow = RoomPlaneMath::CreateMixedWallTexture(*pattern.Get(), overlap.Get(), 1, 1);
    EXPECT_EQ(narrow->width(), 4);
    EXPECT_EQ(narrow->GetPixel32(1, 0).b, 0);

    // Each rectangle is drawn in by one pixel on all sides, so texture filtering does not pick up
    // its neighbour. The first runs from 1 to 15 across and 1 to 7 up, the second from 17 to 31
    // across.
    const auto uv = RoomPlaneMath::CreateEdgeUvs(64, 32, {0, 0, 16, 8}, {16, 0, 16, 8});
    EXPECT_FLOAT_EQ(uv[0].x, 1.0f / 64);
    EXPECT_FLOAT_EQ(uv[0].y, 7.0f / 32);
    EXPECT_FLOAT_EQ(uv[2].x, 15.0f / 64);
    EXPECT_FLOAT_EQ(uv[2].y, 1.0f / 32);
    EXPECT_FLOAT_EQ(uv[4].x, 17.0f / 64);
    EXPECT_FLOAT_EQ(uv[6].x, 31.0f / 64);

    // The corners are P0 to P3 in order, the edge thickness t is 2 and the direction d is (0.8,
    // 0.6). So P2 drops to 5 - 2 = 3, its x moves to 10 + 2 * 0.8 = 11.6, and P0 rises to 10 + 2 =
    // 12.
    const std::array<Vector3, 4> wall{Vector3{0, 10, 0}, {10, 15, 0}, {10, 5, 0}, {0, 0, 0}};
    const auto right = RoomPlaneMath::CreateEdgeVertices(RoomPlaneMath::Surface::RWALL, wall, 2, {0.8f, 0.6f});
    EXPECT_FLOAT_EQ(right[1].y, 3);      // P2 lowered by t
    EXPECT_FLOAT_EQ(right[2].x, 11.6f);  // + t d.x
    EXPECT_FLOAT_EQ(right[7].y, 12);     // P0 raised by t
    EXPECT_EQ(RoomPlaneMath::EdgeTriangles(RoomPlaneMath::Surface::RWALL)[0], 2) << "mirrored winding";
}

// A request is only noted by Execute; the picture comes through the callback when the scene is
// next rendered.
TEST(RoomThumbnailTest, NothingBeforePrepareThenACroppedResizedPicture) {
    Engine engine;
    roomtest::Room room(6, 6, 4);
    SceneObject* cam = SceneObject::Create("ThumbnailCamera");
    auto* thumbnail = cam->AddComponent<RoomCreateThumbnail>();
    int calls = 0;
    // Before Prepare the request is dropped, not kept for later: `calls` is still 0 at the end,
    // after a render has taken place.
    thumbnail->Execute([&](AssetRef<Texture2D>) { ++calls; });
    thumbnail->Prepare(&room.context, nullptr, 120, 80);
    auto* target = thumbnail->renderCamera()->targetTexture().Get();
    thumbnail->Prepare(&room.context, nullptr, 10, 10);
    EXPECT_EQ(thumbnail->renderCamera()->targetTexture().Get(), target) << "a second Prepare keeps the first";
    EXPECT_EQ(target->depth(), 24);
    thumbnail->SetCullingMask({8, 9});
    // One bit per layer number: bits 8 and 9 give 256 + 512.
    EXPECT_EQ(thumbnail->renderCamera()->cullingMask(), (1u << 8) | (1u << 9));

    thumbnail->renderCamera()->SetBackgroundColor({0, 0, 1, 1});
    AssetRef<Texture2D> got;
    // The area is centred at (10, 0) and 40 x 20 large, and is delivered at half that size. Its
    // left edge, 10 - 20 = -10, is put at the left edge of the 120-wide view, whose centre is then
    // -10 + 60 = 50. Likewise -10 + 40 = 30 upwards.
    thumbnail->Execute({{10, 0, 0}, {40, 20, 0}}, {20, 10}, [&](AssetRef<Texture2D> t) { got = t; });
    EXPECT_FLOAT_EQ(thumbnail->renderBounds().center.x, 10 + 60 - 20);
    EXPECT_FLOAT_EQ(thumbnail->renderBounds().center.y, 0 + 40 - 10);
    SceneRenderer::Render(engine, nullptr);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 20);
    EXPECT_EQ(got->height(), 10);
    // Nothing is drawn there, so the blue background shows that the crop really came from this
    // camera.
    EXPECT_EQ(got->GetPixel32(5, 5).b, 255);
    EXPECT_FALSE(cam->activeSelf()) << "one render per request";
    EXPECT_EQ(calls, 0);
}

// Two switches decide visibility: the manager shows or hides the indicator's object, and the
// indicator's own step shows or hides `objRoot` inside it to suit the content.
TEST(RoomIndicatorTest, ScaleIsClampedAndHiddenContentHidesTheMark) {
    Engine engine;
    roomtest::Room room(6, 6, 4);
    SceneObject* canvas = SceneObject::CreateRect("CanvasStatic");
    auto* manager = canvas->AddComponent<RoomIndicatorManager>();
    manager->Prepare(&room.context);
    auto* cursor =
        dynamic_cast<RoomContentCursorIndicator*>(manager->Create(DEFINE_APP::ROOM::INDICATOR::CONTENT_CURSOR));
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->object()->activeSelf()) << "made hidden";
    manager->prefabNames[DEFINE_APP::ROOM::INDICATOR::AVATAR_SERIF] = "";
    EXPECT_EQ(manager->Create(DEFINE_APP::ROOM::INDICATOR::AVATAR_SERIF), nullptr);
    // The failed Create added nothing, so the list still holds the cursor alone.
    EXPECT_EQ(manager->indicatorList().size(), 1u);

    auto& piece = room.Add(roomtest::CT::FURNITURE_FLOOR, roomtest::RT::NONE, roomtest::Rect(0, 0, 0, 0), 1);
    cursor->Set(&piece);
    // The mark follows the room's zoom only between 0.5 and 1.5, so it stays readable when the
    // room is far away and does not cover the piece when it is close.
    for (auto [scale, expected] : std::vector<std::pair<float, float>>{{0.2f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.5f}}) {
        room.context.roomScale = scale;
        cursor->UpdateTransform();
        EXPECT_FLOAT_EQ(cursor->transform()->localScale().x, expected) << scale;
    }
    manager->SetDisplay(true);
    EXPECT_TRUE(cursor->object()->activeSelf());
    cursor->Step();
    EXPECT_TRUE(cursor->objRoot->activeSelf());
    // Hiding the piece does not reach the mark by itself; the next Step notices it.
    piece.setActiveInScene(false);
    cursor->Step();
    EXPECT_FALSE(cursor->objRoot->activeSelf());
    piece.setActiveInScene(true);
    cursor->Step();
    EXPECT_TRUE(cursor->objRoot->activeSelf()) << "follows again once shown";
    struct CutAway : IRoomMenuModes {
        bool isClippingMode() const override { return true; }
    } cutAway;
    room.context.mainMenu = &cutAway;
    cursor->Step();
    EXPECT_FALSE(cursor->objRoot->activeSelf()) << "hidden during the cut-away mode";
    // The context points at a local object, so the pointer is cleared as soon as the check is
    // done.
    room.context.mainMenu = nullptr;
    // Delete takes the indicator out of the list; `cursor` must not be used from here on.
    manager->Delete(cursor);
    EXPECT_TRUE(manager->indicatorList().empty());
}

// State and view are separate objects: the state knows the piece and whether to show, and the
// bound view draws it while the engine steps.
TEST(RoomIndicatorTest, TheWarningBobsOverTheCellOfItsPieceFrameByFrame) {
    Engine engine;
    roomtest::Room room(6, 6, 4);
    SceneObject* canvas = SceneObject::CreateRect("CanvasStatic");
    auto* manager = canvas->AddComponent<RoomIndicatorManager>();
    manager->Prepare(&room.context);
    auto* view = dynamic_cast<RoomNgIconIndicatorView*>(manager->Create(DEFINE_APP::ROOM::INDICATOR::NG_ICON));
    ASSERT_NE(view, nullptr);
    RoomFurnitureNgIconIndicator state;
    view->Bind(&state);
    // Indicators are made hidden, and the view has to be active for the engine's frames to move
    // it.
    view->object()->SetActive(true);
    RoomFurnitureFloor piece;
    // The piece needs a cell before Set, as the warning stands over the cell of its piece.
    piece.SetActiveGrid(room.floor.GetGrid(2, 1));
    state.Set(&piece);
    state.Show(true);

    // Made at -8, it rises to 8 over one second and comes back.
    std::vector<float> heights;
    // Each turn is 15 frames of 1/30 s, half a second, so the samples fall at 0.5, 1, 1.5 and 2 s.
    for (int second = 0; second < 4; ++second) {
        engine.StepFrames(15, 1.0 / 30);
        heights.push_back(view->objRoot->rect()->anchoredPosition().y);
    }
    // The icon covers about half a unit per frame on its way, so the middle samples get a wider
    // tolerance than the two turning points.
    EXPECT_NEAR(heights[0], 0, 1.5f) << "half-way up after half a second";
    EXPECT_NEAR(heights[1], 8, 0.5f);
    EXPECT_NEAR(heights[2], 0, 1.5f);
    EXPECT_NEAR(heights[3], -8, 0.5f);
    EXPECT_TRUE(view->objRoot->activeSelf());
}

}  // namespace
