// Furniture in the running room by injected touches, against the stand-in
// on loopback. A piece bought from the shop into the room enters where the
// view is centred, is dragged by a finger to a free cell and is confirmed
// there; the purchase makes the record and the layout counts as changed
// until the next room request. The skeletal sofa's action seats the
// characters and plays its effect from the room's effect bundle.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "frame/nav/AppDisplayOptions.h"
#include "model/user/UserDataPack.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopSequencer.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomContentMenuView.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomGridFloorManager.h"
#include "tests/app/RewardsScreenFixture.h"
#include "tools/standin/RoomLifeBundles.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

class RoomPlacementTest : public wired_test::RewardsScreenTest {
protected:
    RoomPanelController* OpenRoom() {
        EXPECT_TRUE(FetchMasters(
            {"m_room_item", "m_room_sub_item", "m_room_size", "m_room_item_category", "m_room_shop_item", "m_config"}));
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::ROOM, std::nullopt), false);
        RoomPanelController* room = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            room = AppMgrs::page()->GetCurrentPanelCtrl<RoomPanelController>();
            return room != nullptr && room->context().isLaunched && !AppMgrs::page()->isNavigating() &&
                   !AppMgrs::access()->isAccessProcess() && !room->furniture().itemList().empty();
        }));
        // Until every piece has its assets and has faded in.
        EXPECT_TRUE(RunUntil([&] {
            for (RoomFurnitureBase* item : room->furniture().itemList())
                if (!item->isPrepared() || item->isFading()) return false;
            return true;
        }));
        return room;
    }
    static std::optional<Vector2> OnScreen(RoomPanelController& room, Vector3 world) {
        Camera* camera = room.roomCamera.Get();
        if (camera == nullptr) return std::nullopt;
        const Vector3 s = camera->WorldToScreenPoint(world, UIScreen::width(), UIScreen::height());
        return Vector2{s.x, s.y};
    }
    // The centre of a floor cell on the screen.
    static std::optional<Vector2> CellOnScreen(RoomPanelController& room, int x, int z) {
        RoomGridBase* cell = room.context().gridFloorManager->GetGrid(z, x);
        if (cell == nullptr) return std::nullopt;
        return OnScreen(room, room.context().roomViewOffset->TransformPoint(cell->GetCenter()));
    }
    // A point of the piece's touch shape, on the screen.
    static std::optional<Vector2> TouchPointOf(RoomPanelController& room, RoomFurnitureBase& piece) {
        SceneObject* view = piece.viewObject();
        if (view == nullptr) return std::nullopt;
        for (PolygonCollider2D* shape : view->GetComponentsInChildren<PolygonCollider2D>()) {
            if (!shape->isActiveAndEnabled() || shape->pathCount() == 0 || shape->GetPath(0).empty()) continue;
            const std::vector<Vector2>& path = shape->GetPath(0);
            Vector2 centre{0, 0};
            for (const Vector2& p : path) centre = {centre.x + p.x / path.size(), centre.y + p.y / path.size()};
            const Vector3 world = shape->transform()->TransformPoint({centre.x, centre.y, 0});
            if (shape->OverlapPoint({world.x, world.y})) return OnScreen(room, world);
        }
        return std::nullopt;
    }
    // A finger put on `from`, moved by `by` in `steps` equal moves, and lifted.
    void Drag(Vector2 from, Vector2 by, int steps) {
        Frames(20);
        Input::instance().FingerDown(0, from);
        Frames(2);
        Vector2 at = from;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + by.x * i / steps, from.y + by.y * i / steps};
            Input::instance().FingerMove(0, at);
            Frames(1);
        }
        Frames(2);
        Input::instance().FingerUp(0, at);
        Frames(10);
    }
    static RoomContentMenuButton* MenuButton(RoomFurnitureBase& piece, MENU type) {
        auto* menu = dynamic_cast<RoomContentMenu*>(piece.menu());
        if (menu == nullptr) return nullptr;
        for (RoomContentMenuButton* button : menu->itemList())
            if (button->item().type == type) return button;
        return nullptr;
    }
    template <class Row, class Data>
    Row* RowOf(DataViewListComponent* list, const std::function<bool(const Data&)>& pred) {
        Row* found = nullptr;
        WaitUntil([&] {
            for (auto& info : list->contentsInfoList) {
                const auto* d = std::any_cast<Data>(&info.data);
                if (d && pred(*d) && info.prefabComponent) found = dynamic_cast<Row*>(info.prefabComponent);
            }
            return found != nullptr;
        });
        return found;
    }
    void Tap(Component* target) {
        WaitUntil([] { return !AppMgrs::access()->isAccessProcess(); });
        Touch(target);
    }
};

TEST_F(RoomPlacementTest, APieceBoughtIntoTheRoomIsDraggedToAFreeCellAndConfirmed) {
    RoomPanelController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    RoomFurnitureManager& furniture = room->furniture();
    ASSERT_FALSE(room->context().history().isChangedItem());

    // The menu's shop, an offer of the first tab: the vase.
    Tap(room->mainMenu->btnOpen.Get());
    Frames(40);
    Tap(room->mainMenu->btnShop.Get());
    auto* list = Top<RoomShopItemModalController>();
    ASSERT_NE(list, nullptr);
    auto* vase = RowOf<RoomShopItemDataView, std::shared_ptr<MstRoomShopItemData>>(
        list->itemListComponent.Get(),
        [](const std::shared_ptr<MstRoomShopItemData>& o) { return o->room_shop_item_id == "2"; });
    ASSERT_NE(vase, nullptr);
    Tap(vase->btnItemSelect.Get());
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; })) << "the list closes";

    // It enters on the cell nearest the middle of the framed view, a free one.
    RoomFurnitureBase* piece = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        piece = furniture.selectItem();
        return piece != nullptr && piece->isStateEntry() && piece->viewObject() != nullptr &&
               MenuButton(*piece, MENU::CONFIRM) != nullptr;
    }));
    Frames(10);
    EXPECT_EQ(piece->cell.x, 5);
    EXPECT_EQ(piece->cell.z, 5);
    EXPECT_TRUE(MenuButton(*piece, MENU::CONFIRM)->isEnabled());
    Picture("room-placement-entered.png");

    // A finger stroke to the free cell (1, 1), reported as one move.
    const auto grip = TouchPointOf(*room, *piece);
    const auto from = CellOnScreen(*room, piece->cell.x, piece->cell.z);
    const auto to = CellOnScreen(*room, 1, 1);
    ASSERT_TRUE(grip && from && to);
    Drag(*grip, {to->x - from->x, to->y - from->y}, 1);
    EXPECT_EQ(piece->cell.x, 1);
    EXPECT_EQ(piece->cell.z, 1);
    EXPECT_EQ(piece->cell.y, 0);
    RoomContentMenuButton* confirm = MenuButton(*piece, MENU::CONFIRM);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isEnabled()) << "a free cell may be confirmed";
    EXPECT_FALSE(furniture.ngIcon().isShown());
    Picture("room-placement-dragged.png");

    // Bought where it stands.
    Tap(confirm->btnPush.Get());
    auto* buy = Top<RoomShopConfirmBuyModalController>();
    ASSERT_NE(buy, nullptr);
    Tap(buy->btnBuy.Get());
    auto* bought = Top<RoomShopSuccessBuyModalController>();
    ASSERT_NE(bought, nullptr);
    Tap(bought->btnCloseArray.back().Get());
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    const std::string id = piece->userItemId();
    ASSERT_FALSE(id.empty()) << "the piece carries the bought record";
    EXPECT_TRUE(piece->isStateWait());
    EXPECT_NE(std::find(furniture.itemList().begin(), furniture.itemList().end(), piece), furniture.itemList().end());
    const auto& record = *UserDataPack::instance().room().item().at(id);
    EXPECT_EQ(record.room_id(), 1);
    EXPECT_EQ(record.x(), 1);
    EXPECT_EQ(record.z(), 1);
    const auto& changed = room->context().history().historyIds();
    EXPECT_NE(std::find(changed.begin(), changed.end(), id), changed.end())
        << "the placement is saved with the next room request";
    Picture("room-placement-placed.png");
}

TEST_F(RoomPlacementTest, TheSofasActionPlaysItsEffectInTheRunningRoom) {
    FetchGameData("user_chara,user_chara_costume");
    RoomPanelController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    RoomFurnitureBase* sofa = nullptr;
    for (RoomFurnitureBase* item : room->furniture().itemList())
        if (item->userItemId() == "90013") sofa = item;
    ASSERT_NE(sofa, nullptr);
    ASSERT_TRUE(sofa->isEnabledLinkAction());

    sofa->OnSelect();
    Frames(30);  // the menu fades in
    RoomContentMenuButton* action = MenuButton(*sofa, MENU::ACTION);
    ASSERT_NE(action, nullptr);
    Tap(action->btnPush.Get());
    // The characters walk to the seat; the first to sit starts the sofa's
    // animation, whose event plays the burst.
    const Pool<RoomContentEffect*>* bursts = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        RoomContentEffectPlayer* effects = sofa->madeEffectPlayer();
        bursts = effects ? effects->pool(StandinRoomLifeBundles::kSofaEffect) : nullptr;
        return bursts != nullptr;
    })) << "nobody sat, or no effect event came";
    ASSERT_FALSE(bursts->elements().empty());
    EXPECT_NE(bursts->elements().front().element, nullptr) << "the effect bundle has the burst";
    Picture("room-sofa-effect.png");
}

}  // namespace
