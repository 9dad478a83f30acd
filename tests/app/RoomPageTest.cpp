// The room page end to end against the stand-in on loopback: opened by its
// id, a piece moved, the page left (the layout saved before the navigation),
// and the saved layout back when the room opens again.

#include <gtest/gtest.h>

#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class RoomPageTest : public wired_test::RewardsScreenTest {
protected:
    RoomPanelController* OpenRoom() {
        EXPECT_TRUE(FetchMasters({"m_room_item", "m_room_sub_item", "m_room_size", "m_room_item_category"}));
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::ROOM, std::nullopt), false);
        RoomPanelController* room = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            room = AppMgrs::page()->GetCurrentPanelCtrl<RoomPanelController>();
            return room != nullptr && room->context().isLaunched && !AppMgrs::page()->isNavigating() &&
                   !AppMgrs::access()->isAccessProcess() && !room->furniture().itemList().empty();
        }));
        Frames(10);
        return room;
    }
    static RoomFurnitureBase* Piece(RoomPanelController& room, const std::string& id) {
        for (RoomFurnitureBase* item : room.furniture().itemList())
            if (item->userItemId() == id) return item;
        return nullptr;
    }
    static int StoredX(const std::string& id) {
        const auto& items = UserDataPack::instance().room().item();
        auto it = items.find(id);
        return it != items.end() ? it->second->x() : -1;
    }
};

TEST_F(RoomPageTest, AMovedPieceIsSavedWhenTheOwnerLeaves) {
    RoomPanelController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->context().isOwner()) << "opened without an id: the player's own room";
    ASSERT_NE(room->mainMenu.Get(), nullptr);
    EXPECT_TRUE(room->mainMenu->btnOpen->object()->activeInHierarchy());
    Picture("room-page.png");

    // The trophy moves one cell along x, as a confirmed move writes it.
    RoomFurnitureBase* trophy = Piece(*room, "90012");
    ASSERT_NE(trophy, nullptr);
    const int before = StoredX("90012");
    trophy->cell.x = before + 1;
    room->context().history().Move("90012", *trophy);
    ASSERT_TRUE(room->context().history().isChangedItem());

    // Left for a quiet page (home would open its own dialogs).
    AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt), false);
    ASSERT_TRUE(RunUntil([] {
        return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP &&
               !AppMgrs::page()->isNavigating() && !AppMgrs::access()->isAccessProcess();
    }));

    // The local record goes back; the server's answer brings the saved one.
    const_cast<UserRoomItemData&>(*UserDataPack::instance().room().item().at("90012")).set_x(before);
    room = OpenRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(StoredX("90012"), before + 1) << "the stand-in kept the moved piece";
    EXPECT_FALSE(room->context().history().isChangedItem());
}

}  // namespace
