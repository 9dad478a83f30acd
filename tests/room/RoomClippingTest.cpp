// The cut-away: what stands in front of the marker's room point, when it is
// recomputed, the clip tint and the closing step.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "room/space/RoomClipping.h"

using namespace roomtest;

namespace {

// Drives the clipping through its whole life in a small room: Prepare, Begin, recomputing directly
// or by frames, then End. ClipRoom names each placed piece, so that the hidden list can be
// compared as text in its exact order. This selection is what the room context hands out as the
// selected piece; it stays null except in the last test, which checks what End does for a selected
// one.
struct Selection : IRoomFurnitureSelection {
    RoomContentBase* item = nullptr;
    RoomContentBase* selectedItem() const override { return item; }
};

// Counts the floor grid updates, so the last test can tell both when the call comes and that it
// comes once.
class FloorUpdateContent : public TestContent {
public:
    using TestContent::TestContent;
    void OnUpdateFloorGrid() override { ++floorUpdates; }
    int floorUpdates = 0;
};

// A 6 x 4 floor with walls 5 high: two pieces in front, one at the back
// corner, wall pieces on both walls, a character and a spanning sofa.
struct ClipRoom {
    // Declared first, so it is constructed before the room and the marker's scene object, and
    // destroyed after the room.
    Engine engine;
    Room room{6, 4, 5};
    Selection selection;
    RoomClipping* clipping = nullptr;
    TestContent* front = nullptr;
    TestContent* back = nullptr;
    TestContent* sofa = nullptr;
    TestContent* leftPicture = nullptr;
    TestContent* leftBackPicture = nullptr;
    TestContent* rightPicture = nullptr;
    TestContent* avatar = nullptr;
    // Hidden() looks names up with at(), which throws for an unknown pointer, so a piece that can
    // be cut away has to go through Named().
    std::map<const RoomContentBase*, std::string> names;
    // Up by one for a hide, down by one for a show: 1 means hidden once and not yet shown, 0 means
    // the calls balance.
    int avatarsHidden = 0;

    ClipRoom() {
        room.context.furnitureManager = &selection;
        // The rectangle is given as left, right, top, bottom: this one covers columns 0 and 1 of
        // row 0.
        front = Named("front", room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(0, 1, 0, 0), 1));
        back = Named("back", room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(5, 5, 3, 3), 1));
        // Spans three cut cells of row 1.
        sofa = Named("sofa", room.Place(CT::FURNITURE_FLOOR, RT::NONE, roomtest::Rect(1, 3, 1, 1), 1));
        leftPicture = Named("leftPicture", Wall(roomtest::Rect(1, 2, 2, 2)));
        leftBackPicture = Named("leftBackPicture", Wall(roomtest::Rect(5, 5, 1, 1)));
        rightPicture = Named("rightPicture", Wall(roomtest::Rect(8, 8, 0, 0)));
        avatar = Named("avatar", room.Place(CT::AVATAR, RT::NONE, roomtest::Rect(2, 2, 0, 0), 2));
        for (auto& c : room.contents) c->setPrepared(true);

        SceneObject* marker = SceneObject::Create("RoomClipping");
        clipping = marker->AddComponent<RoomClipping>();
        clipping->setAvatarsShown = [this](bool shown) { avatarsHidden += shown ? -1 : 1; };
        clipping->Prepare(&room.context);
    }
    TestContent* Named(const char* name, TestContent* c) {
        names[c] = name;
        return c;
    }
    TestContent* Wall(RoomRect r) {
        TestContent& c = room.Add(CT::FURNITURE_WALL, RT::NONE, r, 0);
        room.wall.AttachToWall(&c);
        return &c;
    }
    std::vector<std::string> Hidden() const {
        std::vector<std::string> out;
        for (RoomContentBase* c : clipping->clippingContentList()) out.push_back(names.at(c));
        return out;
    }
    // The centre of floor cell (z, x), in room space.
    Vector2 Centre(int z, int x) {
        const Vector3 c = room.floor.GetGrid(z, x)->GetCenter();
        return {c.x, c.y};
    }
    void PlaceMarker(Vector2 p) { clipping->transform()->SetLocalPosition({p.x, p.y, 0}); }
    // The clipping runs inside the engine step; the grids' late updates are called by hand after
    // it, in the order a frame needs.
    void Frame() {
        engine.Step(1.0 / 60);
        room.floor.LateUpdate();
        room.wall.LateUpdate();
    }
};

using Names = std::vector<std::string>;

TEST(RoomClippingTest, HidesWhatStandsInFrontOfTheMarkerPoint) {
    ClipRoom r;
    r.clipping->Begin();
    const Vector2 behindAll = r.Centre(3, 5) + Vector2(0, 2000);
    const Vector2 inFrontOfAll = r.Centre(0, 0) - Vector2(0, 2000);
    struct Case {
        const char* what;
        Vector2 point;
        Names hidden;
    };
    const Case cases[] = {
        // On a wall: every floor piece (rows from the front, columns from
        // the left), then every wall piece by column.
        {"on the wall", behindAll, {"front", "sofa", "back", "leftPicture", "leftBackPicture", "rightPicture"}},
        {"in front of the floor", inFrontOfAll, {}},
        // Rows 0-2 and columns 0-3 lie in front of cell (2, 3): only the back
        // corner piece and the left wall's column 5 stay.
        {"inside the floor", r.Centre(2, 3), {"front", "sofa", "leftPicture", "rightPicture"}},
        // Just behind the front corner: row 0 and column 0 are cut.
        {"at the front corner", r.Centre(0, 0), {"front"}},
    };
    // The cases share one clipping with no End between them, so each recompute must also show
    // again what the last one hid: six pieces are hidden after the first case and none after the
    // second.
    for (const Case& c : cases) {
        r.clipping->Recompute(c.point);
        EXPECT_EQ(r.Hidden(), c.hidden) << c.what;
        // Checks the pieces themselves as well as the list. The avatar is in the names but in no
        // hidden list, so it must stay active in each case.
        for (const auto& [content, name] : r.names) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
            EXPECT_EQ(const_cast<RoomContentBase*>(content)->isActiveInScene(), !hidden) << c.what << ": " << name;
        }
    }
    EXPECT_TRUE(r.avatar->isActiveInScene()) << "characters are never cut away";
    EXPECT_EQ(r.avatarsHidden, 1) << "but hidden for the whole mode";

    r.clipping->End();
    EXPECT_TRUE(r.Hidden().empty());
    for (const auto& [content, name] : r.names)
        EXPECT_TRUE(const_cast<RoomContentBase*>(content)->isActiveInScene()) << name;
    EXPECT_EQ(r.avatarsHidden, 0);
}

TEST(RoomClippingTest, HidesTheDrawnObjectOfTheEntityOnceAndTintsOnlyAtHeightZero) {
    ClipRoom r;
    SceneObject* sofaObject = SceneObject::Create("Sofa");
    // The view object is a scene object of its own, so its state shows whether hiding the content
    // reaches what is drawn.
    r.sofa->setViewObject(sofaObject);
    r.clipping->Begin();
    r.clipping->Recompute(r.Centre(2, 3));
    EXPECT_EQ(std::count(r.clipping->clippingContentList().begin(), r.clipping->clippingContentList().end(), r.sofa), 1)
        << "linked to three cut cells, listed once";
    EXPECT_FALSE(sofaObject->activeSelf());
    for (int x = 1; x <= 3; ++x) {
        RoomGridFloor* cell = r.room.floor.GetGrid(1, x);
        EXPECT_TRUE(cell->isHighlight) << x;
        EXPECT_EQ(cell->color, r.room.context.gridColor.clip) << x;
    }
    EXPECT_TRUE(r.room.floor.isCommit());

    // Without these frames the highlight from the first recompute could still be set, and the
    // check at the raised height would not test the second one.
    r.Frame();
    r.Frame();  // the grids' display pass resets the cells
    r.room.floor.SetHeight(2);
    r.clipping->Recompute(r.Centre(2, 3));
    EXPECT_FALSE(sofaObject->activeSelf()) << "still cut away";
    EXPECT_FALSE(r.room.floor.GetGrid(1, 2)->isHighlight) << "no clip tint over a raised focus height";

    r.clipping->End();
    EXPECT_TRUE(sofaObject->activeSelf());
}

TEST(RoomClippingTest, RecomputesAfterTwoUnitsAGridChangeOrARefresh) {
    ClipRoom r;
    const Vector2 start = r.Centre(2, 3);
    r.PlaceMarker(start);
    r.clipping->Begin();
    r.Frame();
    EXPECT_EQ(r.Hidden(), (Names{"front", "sofa", "leftPicture", "rightPicture"})) << "the first frame computes";
    // Let the grids' redraw settle so that nothing is pending.
    for (int i = 0; i < 4; ++i) r.Frame();
    ASSERT_FALSE(r.room.floor.isCommit());
    // The stored point moves only with a recompute, so the checks below use it to tell whether one
    // ran.
    const Vector2 settled = r.clipping->beforeClipPoint;

    // Move the room point far enough to change the result, but only 1.9
    // units away: nothing is recomputed.
    r.PlaceMarker(settled + Vector2(1.9f, 0));
    r.Frame();
    EXPECT_EQ(r.clipping->beforeClipPoint, settled);
    // The distance counts from the last computed point, not from the previous frame: this move is
    // only 0.1 from the last position but 2.0 from the settled one, and exactly 2.0 is enough.
    r.PlaceMarker(settled + Vector2(2.0f, 0));
    r.Frame();
    EXPECT_EQ(r.clipping->beforeClipPoint, settled + Vector2(2.0f, 0));

    // A recompute commits the floor grid, which would itself cause another, so the grids must
    // settle again before the next check.
    for (int i = 0; i < 4; ++i) r.Frame();
    const Vector2 before = r.clipping->beforeClipPoint;
    // One unit is below the limit, so only the wall's commit can bring the recompute.
    r.PlaceMarker(before + Vector2(1, 0));
    r.room.wall.Commit();  // a grid change
    r.Frame();
    EXPECT_EQ(r.clipping->beforeClipPoint, before + Vector2(1, 0));

    for (int i = 0; i < 4; ++i) r.Frame();
    r.clipping->Refresh();
    EXPECT_TRUE(r.Hidden().empty()) << "a refresh shows everything first";
    EXPECT_TRUE(r.front->isActiveInScene());
    // The marker has not moved since the last recompute; the refresh alone makes this frame
    // compute the same cut again and clear the flag.
    r.Frame();
    EXPECT_FALSE(r.clipping->isUpdate);
    EXPECT_EQ(r.Hidden(), (Names{"front", "sofa", "leftPicture", "rightPicture"}));
}

TEST(RoomClippingTest, EndGivesTheSelectedPieceItsGridBackAFrameLater) {
    Engine engine;
    Room room(6, 4, 5);
    Selection selection;
    room.context.furnitureManager = &selection;
    // The piece is never placed in the room; being the selected item is enough for End to find it.
    auto piece = std::make_unique<FloorUpdateContent>(&room.context, CT::FURNITURE_FLOOR, RT::NONE, RoomSize{1, 1, 1},
                                                      roomtest::Rect(2, 2, 2, 2));
    selection.item = piece.get();
    SceneObject* marker = SceneObject::Create("RoomClipping");
    auto* clipping = marker->AddComponent<RoomClipping>();
    clipping->Prepare(&room.context);
    EXPECT_FALSE(marker->activeSelf()) << "prepared off";
    clipping->Begin();
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(room.floor.isActive());
    EXPECT_TRUE(room.wall.isActive());
    EXPECT_EQ(room.floor.focusHeight(), 0);

    // End works in two parts: the grids go off within the call, while the selected piece's update
    // and switching the marker off wait for a later frame. The marker therefore has to stay active
    // until then.
    clipping->End();
    EXPECT_FALSE(clipping->isEnabled());
    EXPECT_FALSE(room.floor.isActive());
    EXPECT_FALSE(room.wall.isActive());
    EXPECT_EQ(piece->floorUpdates, 0) << "not within the call";
    EXPECT_TRUE(marker->activeSelf());
    // Two steps let the delayed part run; the count of 1 afterwards also shows that it does not
    // repeat.
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(piece->floorUpdates, 1);
    EXPECT_TRUE(room.floor.isActive()) << "the selected floor piece shows its grid";
    EXPECT_FALSE(room.wall.isActive());
    EXPECT_FALSE(marker->activeSelf()) << "the marker follows the mode";
}

}  // namespace
