// The room context's seams to the views around the room (menus, dialogs,
// the touch block, the collider builder) and the drawn cells that follow
// the grid managers at the end of each frame.

#include <gtest/gtest.h>

#include "FurnitureFixture.h"
#include "RoomFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Controls.h"
#include "room/space/RoomCollider.h"
#include "room/space/RoomGridView.h"

namespace {

// Stands in for the main menu and counts how often the storage is opened, which tells tidying up
// apart from the extension that FakeViews counts.
struct StorageMenu : IRoomMenuModes {
    bool isClippingMode() const override { return false; }
    void OpenStorage() override { ++opened; }
    int opened = 0;
};

TEST(RoomSceneSeamsTest, FullStorageDialogShowsOneMoreAndRunsTheChosenWayOut) {
    Engine engine;
    RoomContext context;
    furniture_test::FakeViews views;
    StorageMenu menu;
    context.views = &views;
    context.mainMenu = &menu;
    context.storageCount = 40;
    std::vector<std::string> calls;
    context.PopFullStorageModal([&] { calls.push_back("action"); }, [&] { calls.push_back("cancel"); });
    ASSERT_EQ(views.fullStorage, 1);
    // The dialog counts the piece that wants in as well: 40 stored plus 1 gives 41.
    EXPECT_EQ(views.fullStorageCount, 41);
    views.fullStorageExtend();
    EXPECT_EQ(views.storageExtends, 1);
    views.fullStorageTidyUp();
    EXPECT_EQ(menu.opened, 1);
    views.fullStorageCancel();
    // The extension and tidying up each run the first callback on top of their own work, and only
    // the cancel runs the second, so "action" comes twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"action", "action", "cancel"}));

    // Without callbacks the ways out still work and call nothing.
    context.PopFullStorageModal();
    // Both must be callable even though no action was given, since calling an empty std::function
    // throws.
    views.fullStorageExtend();
    views.fullStorageTidyUp();
    EXPECT_FALSE(views.fullStorageCancel) << "an absent cancel stays absent";
}

TEST(RoomSceneSeamsTest, TouchBlockColliderBuilderAndMenuWithoutViews) {
    Engine engine;
    RoomContext context;
    EXPECT_FALSE(context.IsActiveTouchBlock());
    EXPECT_EQ(context.createCollider(), nullptr) << "no temporary parent, no builder";
    EXPECT_EQ(context.OpenContentMenu({}, "x", false), nullptr);
    // With views still null this visit has to be dropped, not kept for later: the list checked at
    // the end holds "u2" alone.
    context.Visit("u1");  // no views: nothing happens

    SceneObject* block = SceneObject::CreateRect("TouchBlock");
    context.btnTouchBlock = block->AddComponent<Button>();
    int taps = 0;
    context.SetTouchBlock(true, [&] { ++taps; });
    EXPECT_TRUE(context.IsActiveTouchBlock());
    context.btnTouchBlock->onClick.Invoke();
    context.SetTouchBlock(true, [&] { taps += 10; });
    context.btnTouchBlock->onClick.Invoke();
    // The taps add 1 and then 10. Were the first binding still attached, the second tap would add
    // 11 and the sum would be 12.
    EXPECT_EQ(taps, 11) << "a new binding replaces the old one";
    context.SetTouchBlock(false);
    EXPECT_FALSE(context.IsActiveTouchBlock());

    SceneObject* temporary = SceneObject::Create("Temporary");
    context.temporary = temporary->transform();
    RoomContentCreateCollider* builder = context.createCollider();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->object()->name(), "RoomFurnitureCreateCollider");
    EXPECT_EQ(builder->object()->parent(), temporary);
    EXPECT_TRUE(builder->isPrepared());
    EXPECT_FALSE(builder->object()->activeSelf()) << "idle until a task comes";
    // A second call returns the same builder, so repeated calls do not pile up objects under the
    // temporary parent.
    EXPECT_EQ(context.createCollider(), builder);

    furniture_test::FakeViews views;
    context.views = &views;
    context.Visit("u2");
    EXPECT_EQ(views.visited, std::vector<std::string>{"u2"});
}

TEST(RoomSceneSeamsTest, DrawnCellsFollowTheDisplayCycleAtTheEndOfTheFrame) {
    Engine engine;
    roomtest::Room room(3, 2, 2);
    SceneObject* offset = SceneObject::Create("RoomViewOffset");
    auto* view = offset->AddComponent<RoomGridView>();
    view->Bind(&room.context, &room.floor, &room.wall);
    // The room has 3 x 2 = 6 floor cells and (3 + 2) x 2 = 10 wall cells, so the indices 5 and 9
    // used below are the last of each.
    ASSERT_EQ(view->floorCells().size(), 6u);
    ASSERT_EQ(view->wallCells().size(), 10u);
    EXPECT_EQ(view->floorCells()[5]->object()->name(), room.floor.cells()[5]->name);
    EXPECT_EQ(view->wallCells()[9]->director->transform()->localScale().x, -1) << "right wall mirrored";
    // Bind alone already gives a cell its picture; no frame has run yet.
    EXPECT_NE(view->floorCells()[0]->renderers[0]->sprite().Get(), nullptr);

    engine.Step(1.0 / 60);
    EXPECT_FALSE(view->floorCells()[0]->object()->activeSelf());

    // Showing takes two steps: after the first the cell is still hidden, and only the second makes
    // it active in the hierarchy.
    room.floor.SetActive(true);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(view->floorCells()[0]->object()->activeInHierarchy()) << "a commit waits one end step";
    engine.Step(1.0 / 60);
    RoomGridCellView* cell = view->floorCells()[4];
    EXPECT_TRUE(cell->object()->activeInHierarchy());
    EXPECT_TRUE(cell->renderers[0]->enabled());
    EXPECT_FALSE(cell->renderers[1]->enabled());
    // The drawn cell takes its place from the grid manager's cell of the same index, so both lists
    // must keep the same order.
    EXPECT_EQ(cell->transform()->localPosition().x, room.floor.cells()[4]->localPosition.x);
    EXPECT_EQ(cell->renderers[0]->sortingOrder(), DEFINE_APP::ROOM::DRAW_ORDER_FLOOR);

    room.floor.SetActive(false);
    engine.Step(1.0 / 60);
    // Hiding, unlike showing, is already visible after a single step.
    EXPECT_FALSE(cell->object()->activeInHierarchy());
}

}  // namespace
