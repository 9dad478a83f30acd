// The room page end to end against the stand-in on loopback: opened by its
// id, a piece moved, the page left (the layout saved before the navigation),
// and the saved layout back when the room opens again; the dialogs a piece's
// menu opens, a character's speech balloon, and the characters hidden for
// the cut-away.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/ui/Canvas.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "room/life/AvatarModelRoot.h"
#include "room/life/AvatarSerifBalloon.h"
#include "room/life/RoomAvatar.h"
#include "room/life/RoomAvatarPageBridge.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/life/RoomItemDataView.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/space/RoomContentMenuView.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomIndicator.h"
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
    // The room with its characters: the player's characters come first, as
    // the title's user request brings them.
    RoomPanelController* OpenRoomWithCharacters() {
        FetchGameData("user_chara,user_chara_costume");
        return OpenRoom();
    }
    static RoomFurnitureBase* Piece(RoomPanelController& room, const std::string& id) {
        for (RoomFurnitureBase* item : room.furniture().itemList())
            if (item->userItemId() == id) return item;
        return nullptr;
    }
    // Selects the piece and presses its menu's button of that kind.
    void PressMenu(RoomFurnitureBase& piece, DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE type) {
        piece.OnSelect();
        Frames(30);  // the menu fades in
        auto* menu = dynamic_cast<RoomContentMenu*>(piece.menu());
        ASSERT_NE(menu, nullptr) << "the piece's menu is drawn on the room";
        for (RoomContentMenuButton* button : menu->itemList())
            if (button->item().type == type) {
                Touch(button->btnPush.Get());
                return;
            }
        FAIL() << "no such button on the menu";
    }
    static RoomAvatarPageBridge* Characters(RoomPanelController& room) {
        return dynamic_cast<RoomAvatarPageBridge*>(&room.avatars());
    }
    static AvatarSerifBalloon* Balloon(RoomPanelController& room) {
        for (RoomIndicatorBase* i : room.indicatorManager->indicatorList())
            if (auto* b = dynamic_cast<AvatarSerifBalloon*>(i)) return b;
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

using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

TEST_F(RoomPageTest, APiecesMenuOpensTheInformationAndTheStorageQuestion) {
    RoomPanelController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    RoomFurnitureBase* trophy = Piece(*room, "90012");
    ASSERT_NE(trophy, nullptr);

    PressMenu(*trophy, MENU::INFORMATION);
    auto* info = Top<RoomItemInfoModalController>();
    ASSERT_NE(info, nullptr) << "the information dialog is on the modal layer";
    ASSERT_NE(info->dataView.Get(), nullptr);
    EXPECT_EQ(Label(info->dataView->txtName), trophy->kind().name);
    EXPECT_TRUE(Shown(info->itemCount)) << "the owner sees the piece's own record";
    Picture("room-item-info.png");
    Answer(BTN_TYPE::CANCEL);

    // A piece that may be stored: the question first, and "キャンセル" keeps it.
    RoomFurnitureBase* rug = Piece(*room, "90003");
    ASSERT_NE(rug, nullptr);
    PressMenu(*rug, MENU::STORAGE);
    ModalController* question = Top<ModalController>();
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->txtTitle.Get(), nullptr);
    // The title's first character is drawn large and red.
    EXPECT_NE(question->txtTitle.Get()->text().find("納確認"), std::string::npos) << question->txtTitle.Get()->text();
    EXPECT_NE(TopMessage().find(rug->kind().name), std::string::npos) << TopMessage();
    Picture("room-storage-question.png");
    Answer(BTN_TYPE::CANCEL);
    ASSERT_EQ(Piece(*room, "90003"), rug);

    PressMenu(*rug, MENU::STORAGE);
    Answer(BTN_TYPE::DONE);
    EXPECT_EQ(Piece(*room, "90003"), nullptr) << "stored: gone from the room";
    EXPECT_TRUE(UserDataPack::instance().room().item().at("90003")->isStorage());
}

TEST_F(RoomPageTest, ASpeakersBalloonFollowsItAndHidesOnTime) {
    RoomPanelController* room = OpenRoomWithCharacters();
    ASSERT_NE(room, nullptr);
    RoomAvatarPageBridge* characters = Characters(*room);
    ASSERT_NE(characters, nullptr);
    ASSERT_FALSE(characters->manager().avatarList.empty());
    RoomContentAvatar* speaker = characters->manager().avatarList.front().get();
    AvatarSerifBalloon* balloon = Balloon(*room);
    ASSERT_NE(balloon, nullptr) << "the room made its balloon";
    // The arrival line of the sample room's voices goes first.
    characters->manager().serifManager().serifIndicator().Clear();
    EXPECT_FALSE(balloon->object()->activeSelf());

    // Near the front of the room, so the balloon over its head is in the picture.
    speaker->Alignment(room->context().gridFloorManager->GetGrid(2, 3));
    speaker->NextState(RoomContentAvatar::STATE::WAIT);
    RoomAvatarSerifIndicator& state = characters->manager().serifManager().serifIndicator();
    state.Set(speaker, "いらっしゃい！\nゆっくりしていってね", 4.0f);
    ASSERT_TRUE(balloon->object()->activeSelf());
    EXPECT_EQ(balloon->content, speaker);
    EXPECT_EQ(Label(balloon->serifText), "いらっしゃい！\nゆっくりしていってね");
    const float twoLines = balloon->balloonImage->object()->rect()->sizeDelta().y;
    EXPECT_GT(twoLines, balloon->balloonBaseHeight + 30) << "the balloon grows with its two lines";
    Picture("room-balloon.png");

    // Over the speaker's head: above the point the character stands on.
    const Vector2 feet = room->context().MoveToCanvasFromRoomOffset(speaker->localPosition);
    EXPECT_GT(balloon->object()->rect()->anchoredPosition().y, feet.y);
    // Real time: still shown a little before four seconds, gone after.
    Frames(30 + 60 * 3 - 40);
    EXPECT_TRUE(balloon->object()->activeSelf());
    Frames(60);
    EXPECT_FALSE(balloon->object()->activeSelf());
    EXPECT_FALSE(state.isUsing());
}

TEST_F(RoomPageTest, TheCutAwayHidesTheCharactersUntilItEnds) {
    RoomPanelController* room = OpenRoomWithCharacters();
    ASSERT_NE(room, nullptr);
    RoomAvatarPageBridge* characters = Characters(*room);
    ASSERT_NE(characters, nullptr);
    ASSERT_FALSE(characters->manager().avatarList.empty());
    auto shown = [&] {
        int n = 0;
        for (const auto& a : characters->manager().avatarList)
            if (a->sceneObject && a->sceneObject->activeInHierarchy()) ++n;
        return n;
    };
    const int all = static_cast<int>(characters->manager().avatarList.size());
    ASSERT_EQ(shown(), all);

    // The menu's own button, by a touch.
    ASSERT_NE(room->mainMenu->btnClipping.Get(), nullptr);
    Touch(room->mainMenu->btnClipping.Get());
    ASSERT_TRUE(room->mainMenu->isClippingMode());
    Picture("room-cutaway.png");
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(characters->manager().isActive());

    Touch(room->mainMenu->btnClipping.Get());
    EXPECT_FALSE(room->mainMenu->isClippingMode());
    EXPECT_EQ(shown(), all);
}

// The orders the renderers end up with: a character on a cell behind the
// table draws under every picture of it, one on a cell in front over them.
TEST_F(RoomPageTest, ACharacterBehindATableDrawsUnderItAndInFrontOver) {
    RoomPanelController* room = OpenRoomWithCharacters();
    ASSERT_NE(room, nullptr);
    RoomAvatarPageBridge* characters = Characters(*room);
    ASSERT_NE(characters, nullptr);
    ASSERT_FALSE(characters->manager().avatarList.empty());
    RoomContentAvatar* a = characters->manager().avatarList.front().get();
    RoomFurnitureBase* table = Piece(*room, "90001");  // 2 × 2 on (2, 2)
    ASSERT_NE(table, nullptr);
    RoomFurnitureView* view = room->ViewOf(*table);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(a->sceneObject, nullptr);
    // Orders compare only within one sorting layer.
    std::set<std::string> layers;
    auto range = [&layers](SceneObject* o) {
        std::pair<int, int> r{1 << 30, -(1 << 30)};
        for (Renderer* x : o->GetComponentsInChildren<Renderer>()) {
            r = {std::min(r.first, x->sortingOrder()), std::max(r.second, x->sortingOrder())};
            layers.insert(x->sortingLayerName());
        }
        return r;
    };
    struct Stand {
        int x, z;
        bool behind;
    };
    for (const Stand s : {Stand{4, 4, true}, Stand{1, 1, false}, Stand{3, 5, true}, Stand{0, 2, false}}) {
        a->Alignment(room->context().gridFloorManager->GetGrid(s.z, s.x));
        a->NextState(RoomContentAvatar::STATE::WAIT);
        Frames(3);
        const auto puppet = range(a->sceneObject);
        const auto piece = range(view->object());
        ASSERT_LE(puppet.first, puppet.second) << "the puppet has renderers";
        ASSERT_LE(piece.first, piece.second) << "the table has renderers";
        EXPECT_EQ(layers.size(), 1u);
        if (s.behind) EXPECT_LT(puppet.second, piece.first) << s.x << "," << s.z;
        else EXPECT_GT(puppet.first, piece.second) << s.x << "," << s.z;
    }
}

// A finger held on a character lifts it; a short tap does not, and the
// finger's release sets it down again.
TEST_F(RoomPageTest, ALongPressOnACharacterLiftsIt) {
    RoomPanelController* room = OpenRoomWithCharacters();
    ASSERT_NE(room, nullptr);
    RoomAvatarPageBridge* characters = Characters(*room);
    ASSERT_NE(characters, nullptr);
    auto& avatars = characters->manager().avatarList;
    ASSERT_FALSE(avatars.empty());
    characters->manager().serifManager().serifIndicator().Clear();
    // The others stand at the back, drawn under the one pressed.
    RoomContentAvatar* a = avatars.front().get();
    for (size_t i = 1; i < avatars.size(); ++i) {
        avatars[i]->Alignment(room->context().gridFloorManager->GetGrid(4 + static_cast<int>(i % 2), 4));
        avatars[i]->NextState(RoomContentAvatar::STATE::WAIT);
    }
    a->Alignment(room->context().gridFloorManager->GetGrid(1, 1));
    a->NextState(RoomContentAvatar::STATE::WAIT);
    Frames(3);
    ASSERT_NE(a->modelRoot, nullptr);
    RigPlayer* rig = a->modelRoot->skeletonAnimation.Get();
    ASSERT_NE(rig, nullptr);
    auto* box = rig->object()->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr) << "the figure has a hit area";
    // The middle of the body, on the screen.
    auto bodyOnScreen = [&] {
        const Vector3 w = rig->transform()->TransformPoint({box->offset.x, box->offset.y, 0});
        const Vector3 s = room->roomCamera->WorldToScreenPoint(w, UIScreen::width(), UIScreen::height());
        return Vector2{s.x, s.y};
    };

    Frames(20);
    Vector2 at = bodyOnScreen();
    Input::instance().FingerDown(0, at);
    Frames(5);
    Input::instance().FingerUp(0, at);
    Frames(60);
    EXPECT_FALSE(a->isStateHold()) << "a tap is no lift";

    a->NextState(RoomContentAvatar::STATE::WAIT);
    Frames(20);
    at = bodyOnScreen();
    Input::instance().FingerDown(0, at);
    Frames(static_cast<int>(room->context().longPressTime * 60) + 10);
    EXPECT_TRUE(a->isStateHold()) << "held past the long-press time";
    Picture("room-avatar-lifted.png");
    Input::instance().FingerUp(0, at);
    ASSERT_TRUE(RunUntil([&] { return !a->isStateHold(); }, 600)) << "released, it is set down";
}

// The storage list opened from the menu of a room with its characters
// closes on its back button.
TEST_F(RoomPageTest, TheStorageListClosesOnItsBackButton) {
    RoomPanelController* room = OpenRoomWithCharacters();
    ASSERT_NE(room, nullptr);
    room->mainMenu->OpenStorage();
    auto* list = Top<RoomStorageItemModalController>();
    ASSERT_NE(list, nullptr);
    Frames(60);
    EXPECT_FALSE(list->IsProcess(false, false, false)) << "the list's own busy count";
    EXPECT_FALSE(AppMgrs::page()->isNavigating()) << "the page manager";
    EXPECT_FALSE(AppMgrs::access()->isAccessProcess()) << "the request queue";
    Touch(list->btnBack.Get());
    EXPECT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }, 120)) << "closed";
}

}  // namespace
