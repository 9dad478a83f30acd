// The furniture of the sample room, built and edited headless: carrying,
// turning and putting down stacks, the menus of each kind and state, the
// checks before a piece is confirmed or stored, placing from the shop and
// the storage, borders along the walls, wall pieces at the corner, groups,
// and the multiple storage.

#include <gtest/gtest.h>

#include "engine/bundle/AssetBundle.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "tests/room/FurnitureFixture.h"

using namespace furniture_test;

namespace {

// The ids come back in the order of the list, so a comparison with the result checks the order of
// the pieces as well as which ones are there.
std::vector<std::string> Ids(const std::vector<RoomFurnitureBase*>& items) {
    std::vector<std::string> ids;
    for (auto* i : items) ids.push_back(i->userItemId());
    return ids;
}

// Builds one user room item record as JSON. The tests use room 1 for a piece standing in the room
// and -1 for one in the storage. The values are pasted in without escaping, so an id or kind must
// not contain quotes or backslashes. The direction defaults to 0, the unturned piece.
std::string Row(const std::string& id, const std::string& kind, int room, int x, int y, int z, int d = 0) {
    return R"({"id":")" + id + R"(","room_id":)" + std::to_string(room) + R"(,"room_item_id":")" + kind + R"(","x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"z":)" + std::to_string(z) +
           R"(,"item_direction":)" + std::to_string(d) + "}";
}

std::string Rows(std::initializer_list<std::string> rows) {
    std::string text = "[";
    // The text starts as "[" with length 1, so the first row gets no comma and each later one
    // does. An empty list gives "[]", which is still valid JSON.
    for (const auto& r : rows) text += (text.size() > 1 ? "," : "") + r;
    return text + "]";
}

// Turns the stored coordinates into a RoomAxis, so a record can be compared with a piece's cell in
// one expectation.
RoomAxis CellOf(const UserRoomItemData& r) { return {r.x(), r.y(), r.z()}; }

// The list is sorted by height: five pieces at height 0, the vase at 1, then the two wall pieces
// by their rows. A table therefore comes before the vase that rests on it. The history must stay
// empty, because building a room from matching records is not an edit.
TEST_F(FurnitureTest, TheSampleRoomIsBuiltCarriersFirstWithCoveringsAndStoredPiecesLeftOut) {
    SampleRoom();
    Build();
    EXPECT_EQ(Ids(manager.itemList()),
              (std::vector<std::string>{"90001", "90003", "90004", "90005", "90012", "90002", "90006", "90007"}))
        << "by height: a wall piece's is its row";
    EXPECT_EQ(Item("90002")->cell.y, 1) << "the vase rests on the table";
    EXPECT_EQ(Item("90001")->objectName(), "Floor_90001_2001");
    EXPECT_EQ(Item("90005")->objectName(), "Group_90005_2005");
    EXPECT_EQ(Item("90001")->templatePath(), "Prefabs/Parts/Room/RoomFurnitureFloor");
    EXPECT_FALSE(room.context.history().isChangedItem()) << "everything stands where it was stored";
    for (auto* item : manager.itemList()) EXPECT_TRUE(item->isPrepared()) << item->userItemId();
}

// While the table is carried, the vase belongs to its relation tree and follows it at a fixed
// offset. Confirming writes both records, and cancelling returns both pieces to their last
// confirmed cells.
TEST_F(FurnitureTest, ATableCarriesItsVaseAndConfirmOrCancelPutsBothDown) {
    SampleRoom();
    Build();
    RoomFurnitureBase* table = Item("90001");
    RoomFurnitureBase* vase = Item("90002");
    table->OnMoveStart();
    ASSERT_TRUE(table->isStateMove());
    ASSERT_NE(table->relationTree(), nullptr);
    // One level for the table and one for the vase. The extra height lasts only as long as the
    // stack is carried; after the confirm below, size.y is 1 again.
    EXPECT_EQ(table->size.y, 2) << "the whole stack must fit under the ceiling";
    EXPECT_TRUE(vase->isRelationTarget());
    EXPECT_EQ(Menu()->types(), (std::vector<MENU>{MENU::CANCEL, MENU::ROTATION, MENU::CONFIRM}));
    table->Alignment(static_cast<RoomGridBase*>(Floor(6, 1)));
    // Alignment moves the cells at once, but the state of the confirm button is brought up to date
    // at the end of the frame. Without this call the expectation below would read the button as it
    // was before the move.
    EndFrame();
    EXPECT_FALSE(Menu()->isEnabled(MENU::CONFIRM)) << "the trophy stands on (6, 1)";
    table->Alignment(static_cast<RoomGridBase*>(Floor(4, 1)));
    // The offset from the table is (1, 1, 1) in x, y and z, so a table at (4, 0, 1) puts the vase
    // at (5, 1, 2). The same offset gives (1, 1, 1) when the table is dragged to (0, 0) further
    // down.
    EXPECT_EQ(vase->cell, (RoomAxis{5, 1, 2})) << "the vase keeps its place on the table";
    EndFrame();
    EXPECT_TRUE(Menu()->isEnabled(MENU::CONFIRM));
    ASSERT_TRUE(Menu()->Press(MENU::CONFIRM));
    EXPECT_TRUE(table->isStateWait());
    EXPECT_FALSE(vase->isRelationTarget());
    EXPECT_EQ(table->size.y, 1);
    EXPECT_EQ(CellOf(Record("90001")), (RoomAxis{4, 0, 1}));
    EXPECT_EQ(CellOf(Record("90002")), (RoomAxis{5, 1, 2}));
    // The rider is entered before its carrier, and the comparison depends on that order.
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"90002", "90001"}));

    // Picked up again, dragged away and cancelled: both return, and the
    // vase is recorded again although it stayed where it was.
    room.context.history().Clear();
    // The history was emptied just before, so the ids read after the cancel come from this second
    // move alone. The table is not among them, since it ended on the cell its record already
    // holds.
    table->OnMoveStart();
    table->Alignment(static_cast<RoomGridBase*>(Floor(0, 0)));
    EXPECT_EQ(vase->cell, (RoomAxis{1, 1, 1}));
    ASSERT_TRUE(Menu()->Press(MENU::CANCEL));
    EXPECT_EQ(table->cell, (RoomAxis{4, 0, 1}));
    EXPECT_EQ(vase->cell, (RoomAxis{5, 1, 2}));
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"90002"}));
    // GetContent takes the height level, so 1 asks for what stands on top of the table at x = 5, z
    // = 2. Restoring the vase's cell alone would not pass; it must also be registered on the floor
    // again.
    EXPECT_EQ(Floor(5, 2)->GetContent(1), vase) << "the vase stands on its cell again";
}

// What a piece asks of its action with characters, and where it stood then.
struct LinkActionProbe : IRoomFurnitureLinkAction {
    // The probe registers itself with the piece and takes itself off again in the destructor,
    // because the piece keeps a plain pointer to it. The piece must still exist when the probe
    // goes out of scope, which holds for probes that are locals of a test body while the fixture
    // owns the room.
    explicit LinkActionProbe(RoomFurnitureBase* p) : piece(p) { piece->SetLinkAction(this); }
    ~LinkActionProbe() override { piece->SetLinkAction(nullptr); }
    bool hasPartner() const override { return false; }
    int partnerDrawOrderRange() const override { return 0; }
    void OnOverrideSetDrawOrder(int) override {}
    // Stores the cell at the moment of the call. That is how a test can tell a refresh made after
    // the piece had moved from one made while it still stood in its old place.
    void UpdateActionPoints() override { refreshedAt.push_back(piece->cell); }
    void BreakLinkAction() override { ++breaks; }
    RoomFurnitureBase* piece;
    int breaks = 0;
    std::vector<RoomAxis> refreshedAt;
};

// The table is picked twice, once by selecting and once by starting a move, and its action must
// end both times. The vase is only carried along, so its action goes on but has to be told its new
// position.
TEST_F(FurnitureTest, PickingAPieceEndsItsActionAndACarriedPieceOffersItsSpotsWhereItWasPutDown) {
    SampleRoom();
    Build();
    RoomFurnitureBase* table = Item("90001");
    RoomFurnitureBase* vase = Item("90002");
    LinkActionProbe tableAction(table);
    LinkActionProbe vaseAction(vase);

    table->OnSelect();
    EXPECT_EQ(tableAction.breaks, 1) << "picked by a tap";
    table->OnDeselect();
    table->OnMoveStart();
    EXPECT_EQ(tableAction.breaks, 2) << "a long press goes straight to moving";
    table->Alignment(static_cast<RoomGridBase*>(Floor(4, 1)));
    EndFrame();
    ASSERT_TRUE(Menu()->Press(MENU::CONFIRM));
    // Only the last refresh is compared. Earlier ones may have happened at other cells during the
    // move; what counts is that the final one saw the confirmed cell.
    EXPECT_EQ(tableAction.refreshedAt.back(), (RoomAxis{4, 0, 1}));
    ASSERT_FALSE(vaseAction.refreshedAt.empty());
    EXPECT_EQ(vaseAction.refreshedAt.back(), (RoomAxis{5, 1, 2})) << "not the spots it left behind";
    EXPECT_EQ(vaseAction.breaks, 0) << "a carried piece is not picked itself";
}

// A turn swaps the rider's offset in x and z around the carrier's cell. The vase at (3, 1, 2) lies
// (1, 0) from the table at (2, 0, 2); swapped, that is (0, 1), so it lands on (2, 1, 3). Swapping
// once more gives back the first offset.
TEST_F(FurnitureTest, TurningAMirroredCarrierMirrorsItsRiderThroughTheCarriersCell) {
    Records(Rows({Row("1", "2001", 1, 2, 0, 2), Row("2", "2002", 1, 3, 1, 2)}));
    Build();
    RoomFurnitureBase* table = Item("1");
    RoomFurnitureBase* vase = Item("2");
    table->OnMoveStart();
    ASSERT_TRUE(Menu()->Press(MENU::ROTATION) && Menu()->isOpen()) << "turning keeps the menu open";
    EXPECT_EQ(table->rotation(), 1);
    EXPECT_EQ(vase->cell, (RoomAxis{2, 1, 3})) << "x and z swap about the table's cell";
    EXPECT_EQ(vase->rotation(), 1);
    // The two-wide table now extends along z: one column at x = 2, reaching back to z = 3, which
    // keeps it under the vase.
    EXPECT_EQ(table->rect.left, 2);
    EXPECT_EQ(table->rect.top, 3);
    Menu()->Press(MENU::ROTATION);
    EXPECT_EQ(table->rotation(), 0);
    EXPECT_EQ(vase->cell, (RoomAxis{3, 1, 2}));
    EXPECT_EQ(vase->rotation(), 0);
}

// INVERT alternates between 0 and 1, ROTATE runs through 0 to 3 and starts over, and NONE stays at
// 0. So two turns of an inverting kind and four turns of a rotating one both end where they began.
TEST_F(FurnitureTest, RotationFollowsTheKindsRotationType) {
    struct Case {
        ROTATION type;
        int turns;
        int expected;
    } cases[] = {{ROTATION::INVERT, 1, 1},
                 {ROTATION::INVERT, 2, 0},
                 {ROTATION::ROTATE, 3, 3},
                 {ROTATION::ROTATE, 4, 0},
                 {ROTATION::NONE, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The type is set before the records are read and the room is built, so the stool created
        // in this round has the type under test and not that of the round before.
        rotationOf["3003"] = c.type;
        Records(Rows({Row("1", "3003", 1, 4, 0, 4)}));
        Build();
        RoomFurnitureBase* stool = Item("1");
        stool->OnMoveStart();
        // The turn is asked of the piece itself, so the cases hold whether or not the menu offers
        // a rotation for the kind.
        for (int i = 0; i < c.turns; ++i) stool->Rotation();
        EXPECT_EQ(stool->rotation(), c.expected);
        Menu()->Press(MENU::CANCEL);
        EXPECT_EQ(stool->rotation(), 0) << "a cancel restores the rotation";
    }
}

// Whether a kind can carry or ride depends on how it turns. INVERT keeps the ride type for both
// kinds and ROTATE drops it for both. With NONE the width decides: the one-wide vase remains a
// rider, while the two-wide table can no longer carry.
TEST_F(FurnitureTest, OnlyMirroredKindsAndOneCellWideFixedKindsKeepTheirRideType) {
    using RIDE = DEFINE_APP::ROOM::RIDE_TYPE;
    struct Case {
        const char* kind;  // 2001: a 2-wide table that carries; 2002: a 1-wide vase that rides
        ROTATION type;
        RIDE expected;
    } cases[] = {
        {"2001", ROTATION::INVERT, RIDE::PARTNER}, {"2001", ROTATION::NONE, RIDE::NONE},
        {"2001", ROTATION::ROTATE, RIDE::NONE},    {"2002", ROTATION::NONE, RIDE::SELF},
        {"2002", ROTATION::ROTATE, RIDE::NONE},    {"2002", ROTATION::INVERT, RIDE::SELF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(static_cast<int>(c.type)));
        rotationOf[c.kind] = c.type;
        Records(Rows({Row("1", c.kind, 1, 4, 0, 4)}));
        Build();
        EXPECT_EQ(Item("1")->rideType(), c.expected);
    }
}

TEST_F(FurnitureTest, MenusByKindStateOwnerAndSource) {
    SampleRoom();
    Build();
    using V = std::vector<MENU>;
    // Reads the menu of a selected piece and deselects it again, so the next call starts with
    // nothing selected. The types are copied before the deselection, while the menu belongs to
    // this piece.
    auto selectMenu = [&](const char* id) {
        Item(id)->OnSelect();
        V t = Menu()->types();
        Item(id)->OnDeselect();
        return t;
    };
    // Ends the move with a cancel, which puts the piece back. The calls that follow therefore find
    // the room as it was built.
    auto moveMenu = [&](const char* id) {
        Item(id)->OnMoveStart();
        V t = Menu()->types();
        Menu()->Press(MENU::CANCEL);
        return t;
    };
    EXPECT_EQ(selectMenu("90001"), (V{MENU::MOVE, MENU::INFORMATION, MENU::STORAGE, MENU::MULTIPLE_STORAGE}));
    EXPECT_EQ(selectMenu("90012"), (V{MENU::MOVE, MENU::INFORMATION})) << "the trophy may not be stored";
    EXPECT_EQ(selectMenu("90006"), (V{MENU::MOVE, MENU::INFORMATION, MENU::STORAGE, MENU::MULTIPLE_STORAGE}));
    EXPECT_EQ(moveMenu("90001"), (V{MENU::CANCEL, MENU::ROTATION, MENU::CONFIRM}));
    EXPECT_EQ(moveMenu("90004"), (V{MENU::CANCEL, MENU::CONFIRM})) << "a border turns by itself";
    EXPECT_EQ(moveMenu("90006"), (V{MENU::CANCEL, MENU::CONFIRM}));
    EXPECT_EQ(views.sounds.front(), "se_main_0219");
    EXPECT_TRUE(Menu()->isMarquee);
    // The picture's move menu was the last one opened above, so this is its title.
    EXPECT_EQ(Menu()->title, "風景画");

    // Placing: the shop offers storing instead, the storage the next piece.
    struct Case {
        const char* id;  // the stored record, or the kind for the shop
        DEFINE_APP::ROOM::ENTRY_TYPE source;
        V expected;
    } cases[] = {
        {"2001", DEFINE_APP::ROOM::ENTRY_TYPE::SHOP, {MENU::CANCEL, MENU::STORAGE, MENU::ROTATION, MENU::CONFIRM}},
        {"90011",
         DEFINE_APP::ROOM::ENTRY_TYPE::STORAGE,
         {MENU::CANCEL, MENU::ROTATION, MENU::CONFIRM, MENU::SERIAL_CONFIRM}},
        {"2007", DEFINE_APP::ROOM::ENTRY_TYPE::SHOP, {MENU::CANCEL, MENU::STORAGE, MENU::CONFIRM}},
        {"2004", DEFINE_APP::ROOM::ENTRY_TYPE::SHOP, {MENU::CANCEL, MENU::STORAGE, MENU::CONFIRM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FakeEntryHandler handler(c.source);
        manager.Entry(c.id, &handler);
        // Entry only starts the placing; the menu can be read once loading has finished.
        Load();
        EXPECT_EQ(Menu()->types(), c.expected);
        Menu()->Press(MENU::CANCEL);
        // Cancelling a placement returns control to the handler that began it, once for each
        // cancel.
        EXPECT_EQ(handler.reopened, 1);
        manager.LateUpdate();
    }

    // A visitor selects without tint and gets the information alone.
    room.context.ownerUserId = "someone else";
    Build();
    EXPECT_EQ(selectMenu("90001"), (V{MENU::INFORMATION}));
    Item("90006")->OnSelect();
    EXPECT_EQ(Item("90006")->color(), Color::white());
    ASSERT_TRUE(Menu()->Press(MENU::INFORMATION));
    EXPECT_EQ(views.informations, 1);
}

// The height in a record is checked against what lies below the piece. Record 1 is a vase at
// height 1 over bare floor, so nothing supports it: it leaves the room, its room id becomes -1,
// and it enters the history as a change that still has to be saved.
TEST_F(FurnitureTest, APieceFoundAtAWrongHeightIsStoredWhenTheRoomIsBuilt) {
    // A vase in the air is stored; a border may hang above the floor.
    Records(Rows({Row("1", "2002", 1, 5, 1, 5), Row("2", "2001", 1, 1, 0, 1), Row("3", "2004", 1, 7, 2, 5)}));
    Build();
    EXPECT_EQ(Ids(manager.itemList()), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Item("3")->cell.y, 2);
    EXPECT_EQ(Record("1").room_id(), -1);
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"1"}));
}

// Storing a carrier takes its riders with it, so one rider that may not be stored blocks the whole
// stack. Capacity is a separate check and concerns saleable pieces only.
TEST_F(FurnitureTest, ChecksBeforeStoringAndConfirming) {
    SampleRoom();
    Build();
    // A carried piece that may not be stored keeps its carrier in the room.
    Records(Rows({Row("1", "2001", 1, 2, 0, 2), Row("2", "3002", 1, 2, 1, 2), Row("3", "2002", 1, 3, 1, 3)}));
    Build();
    Item("1")->OnSelect();
    // This fails only if the press was accepted and the menu then closed. A refused press and an
    // accepted one that leaves the menu open both pass, since in either case the piece is still
    // selected.
    ASSERT_FALSE(Menu()->Press(MENU::STORAGE) && Menu()->isOpen() == false);
    ASSERT_EQ(views.okModals.size(), 1u);
    EXPECT_EQ(views.okModals[0].second, "倉庫に収納できない家具が含まれていたため、\n収納できませんでした。");
    EXPECT_EQ(manager.itemList().size(), 3u);
    Item("1")->OnDeselect();

    // At capacity a saleable piece is refused, an unsaleable one still goes.
    std::string rows = "[";
    // Twenty stored pieces of a saleable kind fill the storage exactly. Of the two placed pieces,
    // "a" is saleable and would be number 21, while "b" is unsaleable.
    for (int i = 0; i < 20; ++i) rows += Row("s" + std::to_string(i), "3003", -1, 0, 0, 0) + ",";
    rows += Row("a", "3003", 1, 1, 0, 1) + "," + Row("b", "3001", 1, 3, 0, 3) + "]";
    Records(rows);
    Build();
    EXPECT_EQ(room.context.storageCount, 20);
    Item("a")->OnSelect();
    EXPECT_FALSE(Menu()->Press(MENU::STORAGE) && !Menu()->isOpen());
    EXPECT_EQ(views.fullStorage, 1);
    Item("a")->OnDeselect();
    Item("b")->OnSelect();
    ASSERT_TRUE(Menu()->Press(MENU::STORAGE));
    ASSERT_EQ(views.twoButtons.size(), 1u);
    EXPECT_EQ(views.twoButtons[0].message, "【test 3001】を収納します。\nよろしいですか？");
    // The press only opened the question. The piece is stored when the dialog's callback runs, so
    // the record and the list can be checked only after this line.
    views.twoButtons[0].onDone();
    EXPECT_EQ(Record("b").room_id(), -1);
    EXPECT_EQ(Ids(manager.itemList()), (std::vector<std::string>{"a"}));
    // The unsaleable piece is counted separately, which is why a full storage does not keep it
    // out.
    EXPECT_EQ(room.context.storageUnSalesItemCount, 1);
}

// Two kinds of refusal look different to the user. Over the limit, the button still works and the
// press explains the reason; on an occupied cell, the button is disabled. The warning icon appears
// in both cases.
TEST_F(FurnitureTest, AtTheFurnitureLimitConfirmStaysEnabledButSaysSo) {
    SampleRoom();
    // A tenth of 64 cells is 6.4, which gives the limit of 6. The sample room already uses too
    // many cells for the trophy to be confirmed, even on a free spot.
    room.context.itemPlacementLimit = 0.1f;  // 6 of 64 cells
    Build();
    RoomFurnitureBase* stool = Item("90012");
    stool->OnMoveStart();
    stool->Alignment(static_cast<RoomGridBase*>(Floor(6, 2)));
    EndFrame();
    EXPECT_TRUE(Menu()->isEnabled(MENU::CONFIRM));
    EXPECT_TRUE(manager.ngIcon().isShown());
    EXPECT_EQ(stool->color(), room.context.gridColor.reject);
    EXPECT_TRUE(Menu()->Press(MENU::CONFIRM));
    EXPECT_TRUE(Menu()->isOpen()) << "the menu stays open";
    EXPECT_EQ(views.okModals.back(), (std::pair<std::string, std::string>{"設置エラー", "設置上限に達してます。"}));
    // The refused confirm must not end the move. The piece is still carried and can be dragged on
    // or cancelled.
    EXPECT_TRUE(stool->isStateMove());

    // Without the limit a free cell passes and an occupied one fails.
    room.context.itemPlacementLimit = 0.9f;
    stool->Alignment(static_cast<RoomGridBase*>(Floor(6, 3)));
    EndFrame();
    EXPECT_FALSE(manager.ngIcon().isShown());
    EXPECT_EQ(stool->color(), room.context.gridColor.permit);
    stool->Alignment(static_cast<RoomGridBase*>(Floor(0, 5)));  // on the group, which carries nothing
    EndFrame();
    EXPECT_FALSE(Menu()->isEnabled(MENU::CONFIRM));
    EXPECT_TRUE(manager.ngIcon().isShown());
}

TEST_F(FurnitureTest, PlacingFromTheShopAndFromTheStorage) {
    SampleRoom();
    Build();
    // A bundle for the vase's kind is put in the cache by hand, so that the end of the test can
    // observe it being removed.
    cache.Add("room_item/2002",
              *AssetBundle::Open(
                   PackBundle({{"manifest.json",
                                std::vector<uint8_t>{'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'v', '"', ',',
                                                     '"', 'a', 's', 's', 'e', 't', 's', '"', ':', '[', ']', '}'}}}))
                   .Get());
    // A second stored vase: the serial confirm is offered.
    pack().room().SetUserRoomItemData(user_test::Json("[" + Row("90013", "2002", -1, 0, 0, 0) + "]"), false);
    FakeEntryHandler storage(DEFINE_APP::ROOM::ENTRY_TYPE::STORAGE);
    // From the storage the id is that of a stored record. Counting the piece being placed, two
    // vases are in storage, which is what a serial confirm needs: one to put down and one to go on
    // with.
    manager.Entry("90011", &storage);
    Load();
    ASSERT_NE(manager.selectItem(), nullptr);
    manager.selectItem()->Alignment(static_cast<RoomGridBase*>(Floor(6, 6)));
    EndFrame();
    EXPECT_TRUE(Menu()->isEnabled(MENU::SERIAL_CONFIRM));
    ASSERT_TRUE(Menu()->Press(MENU::SERIAL_CONFIRM));
    EXPECT_EQ(Record("90011").room_id(), 1);
    ASSERT_NE(Item("90011"), nullptr) << "placed and managed";
    // The serial confirm has already begun the next vase. It has to load before its menu and
    // selectItem can be used.
    Load();
    EXPECT_EQ(room.context.currentItemEntryHandler, &storage) << "the next stored vase is being placed";
    EXPECT_EQ(Menu()->types().back(), MENU::SERIAL_CONFIRM);
    manager.selectItem()->Alignment(static_cast<RoomGridBase*>(Floor(6, 5)));
    EndFrame();
    EXPECT_FALSE(Menu()->isEnabled(MENU::SERIAL_CONFIRM)) << "only one is left in storage";
    ASSERT_TRUE(Menu()->Press(MENU::CONFIRM));
    EXPECT_EQ(Record("90013").room_id(), 1);
    const auto& ids = room.context.history().historyIds();
    // Only the presence of the id is checked, because other edits of this test are in the history
    // too.
    EXPECT_NE(std::find(ids.begin(), ids.end(), "90013"), ids.end());

    // From the shop: the purchase answers the new record's id.
    FakeEntryHandler shop(DEFINE_APP::ROOM::ENTRY_TYPE::SHOP);
    manager.Entry("2007", &shop);
    Load();
    // For a shop piece the confirm does not place anything yet. It hands two callbacks to the
    // handler and waits for the purchase to call one of them.
    ASSERT_TRUE(Menu()->Press(MENU::CONFIRM));
    ASSERT_TRUE(shop.confirmSuccess);
    // The bought record must be loaded before confirmSuccess names it. It arrives with cell (0, 0,
    // 0), and confirming then writes the cell where the piece was really put, as the check of x
    // below shows.
    pack().room().SetUserRoomItemData(user_test::Json("[" + Row("90020", "2007", 1, 0, 0, 0) + "]"), false);
    shop.confirmSuccess("90020");
    ASSERT_NE(Item("90020"), nullptr);
    EXPECT_EQ(Item("90020")->objectName(), "Wall_90020_2007");
    EXPECT_EQ(Record("90020").x(), Item("90020")->cell.x);

    // A failed purchase removes the piece; the last vase stored takes its
    // kind's bundle out of the cache.
    manager.Entry("2003", &shop);
    Load();
    // Taken after loading, so the count includes the piece waiting for its purchase. The failure
    // must remove exactly that one.
    const size_t owned = manager.ownedCount();
    Menu()->Press(MENU::CONFIRM);
    shop.confirmFailed();
    EXPECT_EQ(manager.ownedCount(), owned - 1);
    // These are the vase of the sample room and the two placed above. With all three stored, no
    // piece of kind 2002 remains in the room and its bundle may leave the cache.
    for (const char* vase : {"90002", "90011", "90013"}) manager.Storage(Item(vase));
    EXPECT_FALSE(cache.IsCached("room_item/2002"));
}

// Wall columns run on from one wall to the other: in this room of 8 by 8, columns 0 to 7 are the
// left wall and 8 to 15 the right. A wallRect from 7 to 10 therefore bends around the corner. The
// border must keep its floor cells and the wall cells behind it in step.
TEST_F(FurnitureTest, BordersRunAlongTheBackWallsAndCoverTheWallCellsBehind) {
    SampleRoom();
    Build();
    auto* border = As<RoomFurnitureBorder>("90004");
    ASSERT_NE(border, nullptr);
    // Rotation 0 at the back corner: three columns of the right wall and one
    // wrapped onto the left wall.
    EXPECT_EQ(border->rotation(), 0);
    EXPECT_EQ(border->rect.right, 7);
    EXPECT_EQ(border->wallRect.left, 7);
    EXPECT_EQ(border->wallRect.right, 10);
    EXPECT_EQ(border->wallRect.bottom, 0);
    EXPECT_EQ(border->wallRect.top, 2);
    border->OnMoveStart();
    // Dragged into the back row it turns to face the left wall.
    border->Alignment(static_cast<RoomGridBase*>(Floor(3, 7)));
    EXPECT_EQ(border->rotation(), 1);
    EXPECT_EQ(border->cell.z, 7);
    EXPECT_EQ(border->wallRect.left, 3);
    EXPECT_EQ(border->wallRect.right, 5);
    // At the corner along the left wall: columns X - 3 to X.
    border->Alignment(static_cast<RoomGridBase*>(Floor(7, 7)));
    EXPECT_EQ(border->rotation(), 1);
    EXPECT_EQ(border->wallRect.left, 5);
    EXPECT_EQ(border->wallRect.right, 8);
    // Raised up the wall it stays under the ceiling.
    border->cell.y = 5;
    border->Alignment(static_cast<RoomGridBase*>(Floor(4, 7)));
    EXPECT_EQ(border->cell.y, 3);
    EXPECT_EQ(border->wallRect.top, 5);
    EXPECT_EQ(border->wallRect.bottom, 3);
    // Over the picture's wall cells (columns 2, 3, rows 2, 3) it may not stay.
    border->cell.y = 1;
    border->Alignment(static_cast<RoomGridBase*>(Floor(2, 7)));
    EndFrame();
    EXPECT_FALSE(Menu()->isEnabled(MENU::CONFIRM));
    border->cell.y = 0;
    border->Alignment(static_cast<RoomGridBase*>(Floor(6, 7)));
    EndFrame();
    EXPECT_TRUE(Menu()->isEnabled(MENU::CONFIRM));
}

// A wall piece cannot bend around the corner as a border does. When it would straddle columns 7
// and 8, it is pushed wholly onto one wall, and moveVelocity decides which.
TEST_F(FurnitureTest, WallPiecesJumpTheCornerTheWayTheyWereDragged) {
    SampleRoom();
    Build();
    auto* picture = As<RoomFurnitureWall>("90006");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->cell, (RoomAxis{2, 2, 2}));
    EXPECT_EQ(picture->drawOrder(), 3 + 2 + 2);
    picture->OnMoveStart();
    // While it is carried, the picture is drawn far above its hanging order of 7. The confirm
    // below gives it an order from its position again: 11, two columns and two rows further on.
    EXPECT_EQ(picture->drawOrder(), 450);
    // The direction has to be set before Alignment. Column 7 would give a two-wide piece columns 7
    // and 8; moving right it jumps to 8 and 9, and moving left, from the same cell, to 6 and 7.
    picture->moveVelocity = {1, 0};
    picture->Alignment(static_cast<RoomGridBase*>(room.wall.GetGrid(7, 2)));
    EXPECT_EQ(picture->rect.left, 8);
    EXPECT_EQ(picture->rect.right, 9);
    picture->moveVelocity = {-1, 0};
    picture->Alignment(static_cast<RoomGridBase*>(room.wall.GetGrid(7, 2)));
    EXPECT_EQ(picture->rect.left, 6);
    EXPECT_EQ(picture->rect.right, 7);
    // Above the top row it is pushed back under the ceiling.
    picture->Alignment(static_cast<RoomGridBase*>(room.wall.GetGrid(4, 5)));
    EXPECT_EQ(picture->rect.top, 5);
    EXPECT_EQ(picture->cell.y, 4);
    ASSERT_TRUE(Menu()->Press(MENU::CONFIRM));
    EXPECT_EQ(Record("90006").y(), 4) << "the record's y is the row";
    EXPECT_EQ(picture->drawOrder(), 5 + 4 + 2);
    // Over the clock (column 10, row 3) it may not stay; a cancel returns it.
    picture->OnMoveStart();
    picture->moveVelocity = {1, 0};
    // From column 9, row 2 the picture covers columns 9 and 10 and rows 2 and 3, so only its upper
    // right cell meets the clock.
    picture->Alignment(static_cast<RoomGridBase*>(room.wall.GetGrid(9, 2)));
    EndFrame();
    EXPECT_FALSE(Menu()->isEnabled(MENU::CONFIRM));
    Menu()->Press(MENU::CANCEL);
    // The cancel goes back to the cell of the last confirm, not to (2, 2, 2) where the room was
    // first built.
    EXPECT_EQ(picture->cell, (RoomAxis{4, 4, 4}));
}

// The parts stand on the floor and fill its cells, while selecting, moving, storing and saving go
// through the group. Each part has to lead back to the group, through entity() for the floor and
// inputTarget() for touches.
TEST_F(FurnitureTest, AGroupIsPlacedStoredAndSavedAsOne) {
    SampleRoom();
    Build();
    auto* group = As<RoomFurnitureGroup>("90005");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->parts().size(), 2u);
    EXPECT_EQ(group->size.x, 3);
    EXPECT_EQ(group->size.z, 1);
    const auto& sofa = *group->parts()[0];
    const auto& side = *group->parts()[1];
    EXPECT_EQ(sofa.objectName(), "Floor_2005_1");
    EXPECT_EQ((std::vector<int>{sofa.rect.left, sofa.rect.right, side.rect.left, side.rect.right}),
              (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(Floor(2, 5)->GetContent(0)->entity(), group) << "the floor sees the group through its parts";
    EXPECT_EQ(group->drawOrder(), std::min(sofa.drawOrder(), side.drawOrder()));
    EXPECT_EQ(sofa.inputTarget(), group) << "touching a part moves the group";
    group->OnMoveStart();
    EXPECT_EQ(Menu()->title, "ソファセット");
    Menu()->Press(MENU::ROTATION);
    // Before the turn the sofa covers columns 0 and 1 and the side piece column 2, in the row z =
    // 5. Afterwards they cover z = 4 and 5 and z = 6, in the same order. Turning each part about
    // its own cell would tear them apart.
    EXPECT_EQ((std::vector<int>{sofa.rect.bottom, sofa.rect.top, side.rect.bottom}), (std::vector<int>{4, 5, 6}))
        << "mirrored about the group's cell together";
    Menu()->Press(MENU::CANCEL);
    room.context.history().Clear();
    group->OnSelect();
    ASSERT_TRUE(Menu()->Press(MENU::STORAGE));
    views.twoButtons.back().onDone();
    // The history holds the id of the group alone and none for its parts, since only the group has
    // a record.
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"90005"}));
    EXPECT_EQ(Floor(0, 5)->GetContent(0), nullptr);
}

TEST_F(FurnitureTest, MultipleStorageCountsAgainstTheCapacityWithoutUnsaleablePieces) {
    // Capacity 20, 11 saleable pieces stored, 11 placed of which 2 unsaleable.
    std::string rows = "[";
    for (int i = 0; i < 11; ++i) rows += Row("s" + std::to_string(i), "3003", -1, 0, 0, 0) + ",";
    // Spreads nine pieces over the floor eight to a row: p0 to p7 at z = 0 and p8 at (0, 0, 1).
    // The unsaleable pair stands apart at z = 3.
    for (int i = 0; i < 9; ++i) rows += Row("p" + std::to_string(i), "3003", 1, i % 8, 0, i / 8) + ",";
    rows += Row("u1", "3001", 1, 0, 0, 3) + "," + Row("u2", "3001", 1, 1, 0, 3) + "]";
    Records(rows);
    Build();
    Item("p0")->OnSelect();
    ASSERT_TRUE(Menu()->Press(MENU::MULTIPLE_STORAGE));
    FakeMenu* menu = Menu();
    EXPECT_EQ(menu->title, "まとめて収納");
    EXPECT_FALSE(menu->isMarquee);
    EXPECT_EQ(menu->types(), (std::vector<MENU>{MENU::CANCEL, MENU::STORAGE, MENU::SELECT}));
    EXPECT_EQ(manager.selectItemList().size(), 1u) << "the selected piece starts the selection";
    EXPECT_FALSE(menu->Press(MENU::SELECT) && !menu->isOpen()) << "select all keeps the menu open";
    EXPECT_EQ(manager.selectItemList().size(), 11u);
    // Eleven stored and nine saleable ones selected make 20. The two unsaleable pieces are
    // selected as well but not counted, so the storage is just full and storing is still allowed.
    EXPECT_EQ(menu->detail, "20 / 20");
    EXPECT_TRUE(menu->isEnabled(MENU::STORAGE));

    // The selection has to end before the room is built again with one piece more. The tenth
    // saleable piece makes 21 of 20, which marks the number and disables storing.
    manager.EndMultipleSelect();
    pack().room().SetUserRoomItemData(user_test::Json("[" + Row("p9", "3003", 1, 5, 0, 5) + "]"), false);
    Build();
    manager.StartMultipleStorage();
    manager.OnMultipleSelectAll();
    EXPECT_EQ(Menu()->detail, "<color=#ff2842>21</color> / 20");
    EXPECT_FALSE(Menu()->isEnabled(MENU::STORAGE));
}

// In this mode OnSelect adds a piece to the selection or takes it out. A carrier stands for its
// whole stack: the selection lists only the table, while the count and the collected targets
// include the vase.
TEST_F(FurnitureTest, MultipleStorageCollectsRidersBeforeCarriersAndLeavesUnstorableStacks) {
    SampleRoom();
    Build();
    manager.StartMultipleStorage();
    // Select all leaves out the vase (it rests on the table) and drops the
    // trophy, which may not be stored.
    manager.OnMultipleSelectAll();
    EXPECT_EQ(Ids(manager.selectItemList()),
              (std::vector<std::string>{"90001", "90003", "90004", "90005", "90006", "90007"}));
    EXPECT_EQ(manager.GetSelectItemCount(), 7) << "the table counts with its vase";
    ASSERT_TRUE(manager.CollectMultipleStorageTargets(Item("90001")));
    // The vase comes before the table, so nothing is stored while another piece still rests on it.
    EXPECT_EQ(Ids(manager.storageTargets()), (std::vector<std::string>{"90002", "90001"}));

    // A trophy chosen by hand shows the warning line and blocks storing.
    Item("90012")->OnSelect();
    EXPECT_NE(Menu()->detail.find("収納できない家具が含まれています"), std::string::npos);
    EXPECT_FALSE(Menu()->isEnabled(MENU::STORAGE));
    Item("90012")->OnSelect();  // a second tap takes it out again
    EXPECT_TRUE(Menu()->isEnabled(MENU::STORAGE));
    ASSERT_TRUE(Menu()->Press(MENU::STORAGE));
    EXPECT_EQ(views.okModals.back().first, "収納確認");
    // Seven pieces are stored: the six selected and the vase on the table. The total of 8 includes
    // the one that was in storage before.
    EXPECT_EQ(views.okModals.back().second, "7個の家具をまとめて収納しました。\n\n【倉庫：8/20】");
    EXPECT_EQ(Ids(manager.itemList()), (std::vector<std::string>{"90012"}));
    EXPECT_FALSE(room.context.isMultipleSelect);

    // A stack with a piece that may not be stored stays whole.
    Records(Rows({Row("1", "2001", 1, 2, 0, 2), Row("2", "3002", 1, 2, 1, 2), Row("3", "2002", 1, 3, 1, 3)}));
    Build();
    manager.StartMultipleStorage();
    Item("1")->OnSelect();
    // The return value is what decides here. The list still receives rider 3, so a caller that
    // looked at the list alone would take the stack apart.
    EXPECT_FALSE(manager.CollectMultipleStorageTargets(Item("1")));
    EXPECT_EQ(Ids(manager.storageTargets()), (std::vector<std::string>{"3"})) << "only the storable rider is collected";
}

}  // namespace

namespace {

// Both effects depend on elapsed time. The bounce is driven by Update with chosen steps, and BobY
// is a function of the time alone, so neither needs a real clock.
TEST_F(FurnitureTest, TheSelectionBouncesAndTheWarningBobsOverTheActiveCell) {
    SampleRoom();
    Build();
    RoomFurnitureBase* stool = Item("90012");
    stool->OnSelect();
    stool->Update(0.15f);
    // Halfway through the 0.3 s of the bounce the scale is at its peak.
    EXPECT_NEAR(stool->selectReaction().scale, 1.1f, 1e-4);
    stool->OnDeselect();
    stool->OnSelect();  // again within 0.3 s: from the start
    EXPECT_EQ(stool->selectReaction().scale, 1);
    stool->Update(0.1f);
    // The two steps add up to 0.35 s and so overshoot the end. The scale must land on exactly 1
    // and not on a value computed beyond the last moment.
    stool->Update(0.25f);
    EXPECT_EQ(stool->selectReaction().scale, 1);
    EXPECT_FALSE(stool->selectReaction().isRunning);
    stool->OnDeselect();

    // One full swing takes two seconds: from 8 below up to 8 above, and back.
    for (auto [t, y] : {std::pair{0.0f, -8.0f}, {0.5f, 0.0f}, {1.0f, 8.0f}, {1.5f, 0.0f}, {2.0f, -8.0f}})
        EXPECT_NEAR(RoomFurnitureNgIconIndicator::BobY(t), y, 1e-4) << t;
    stool->OnMoveStart();
    stool->Alignment(static_cast<RoomGridBase*>(Floor(0, 5)));  // onto the group
    EndFrame();
    ASSERT_TRUE(manager.ngIcon().isShown());
    const Vector3 centre = Floor(0, 5)->GetCenter();
    EXPECT_EQ(manager.ngIcon().position(), (Vector2{centre.x, centre.y + manager.ngIcon().offset.y}));
    stool->Alignment(static_cast<RoomGridBase*>(Floor(6, 3)));
    EndFrame();
    EXPECT_FALSE(manager.ngIcon().isShown());
    Menu()->Press(MENU::CANCEL);
    // Once the move is over the icon must let go of the piece, or it would go on following one
    // that has been put down.
    EXPECT_EQ(manager.ngIcon().content(), nullptr);
}

}  // namespace
