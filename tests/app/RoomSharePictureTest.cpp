// The room's shared picture against the stand-in on loopback: the main
// menu's share button, pressed by injected touches, stores a picture that
// shows the sample room as the screen shows it (its wood floor and cream
// walls filling the frame), also after the view was panned and zoomed out.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/AppFile.h"
#include "frame/nav/AppDisplayOptions.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomOffset.h"
#include "shell/services/OutsideServices.h"
#include "tests/app/RewardsScreenFixture.h"
#include "ui/basic/SwitchingControls.h"

namespace {

// Where a colour lies in a picture: how many pixels have it, and their
// centre.
struct Spread {
    int count = 0;
    double x = 0, y = 0;
};

struct RoomColours {
    Spread floor, wall;
};

// The sample room's floor is warm brown planks, its walls cream stripes;
// the background outside the room is a dark blue.
bool IsFloor(Color32 c) { return c.r >= 150 && c.r > c.g && c.g > c.b && c.r - c.b >= 70; }
bool IsWall(Color32 c) { return c.r >= 190 && c.g >= 170 && c.b >= 140 && c.r - c.b >= 25 && c.r - c.b <= 60; }

// A block of a picture, in pixels from the bottom left.
struct Block {
    int left, bottom, right, top;
};

RoomColours Measure(const PixelBuffer& picture, Block in) {
    RoomColours out;
    for (int y = in.bottom; y < in.top; ++y)
        for (int x = in.left; x < in.right; ++x) {
            const Color32 c = picture.at(x, y);
            Spread* s = IsFloor(c) ? &out.floor : IsWall(c) ? &out.wall : nullptr;
            if (s == nullptr) continue;
            ++s->count;
            s->x += x;
            s->y += y;
        }
    for (Spread* s : {&out.floor, &out.wall})
        if (s->count > 0) s->x /= s->count, s->y /= s->count;
    return out;
}

class RoomSharePictureTest : public wired_test::RewardsScreenTest {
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
    // Presses the open menu's share button; the stored picture once the
    // share sheet has it.
    PixelBuffer Share(RoomMainMenu& menu) {
        const size_t before = OutsideServices::social().shared().size();
        EXPECT_TRUE(RunUntil([&] { return !menu.isProcess(); })) << "the menu's slide has ended";
        Touch(menu.btnShare.Get());
        if (!RunUntil([&] { return OutsideServices::social().shared().size() > before; })) return {};
        return ImageCodec::Decode(AppFile::ReadAllBytes(OutsideServices::social().shared().back().imgPath));
    }
    PixelBuffer Screen() {
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(runtime_->engine(), &screen);
        return screen;
    }
    // The picture against the screen it was taken from, where the screen
    // shows only the room: between the header and the footer, the menu's
    // open button and its column. There the floor and the walls are the
    // same in both, in amount and in place.
    static void ExpectAsOnScreen(const PixelBuffer& picture, const PixelBuffer& screen, const char* when) {
        ASSERT_EQ(picture.width, screen.width) << when;
        ASSERT_EQ(picture.height, screen.height) << when;
        const Block room{130, 120, 1050, 660};
        const RoomColours got = Measure(picture, room), shown = Measure(screen, room);
        for (auto [name, g, s] : {std::tuple{"floor", got.floor, shown.floor}, {"wall", got.wall, shown.wall}}) {
            EXPECT_GT(s.count, 10000) << when << ": the screen shows the room's " << name;
            EXPECT_NEAR(g.count, s.count, s.count / 50) << when << ": " << name << " pixels";
            EXPECT_NEAR(g.x, s.x, 4) << when << ": " << name << " centre x";
            EXPECT_NEAR(g.y, s.y, 4) << when << ": " << name << " centre y";
        }
    }
};

TEST_F(RoomSharePictureTest, ThePictureShowsTheRoomAsTheScreenDoes) {
    RoomPanelController* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    RoomMainMenu* menu = room->mainMenu.Get();
    ASSERT_NE(menu, nullptr);
    Touch(menu->btnOpen.Get());

    const PixelBuffer first = Share(*menu);
    ASSERT_FALSE(first.empty()) << "the share sheet got the picture";
    EXPECT_EQ(first.width, 1200);
    EXPECT_EQ(first.height, 750);
    const Block frame{0, 0, 1200, 750};
    const RoomColours whole = Measure(first, frame);
    // Floor and walls fill most of the frame, not a small block of it.
    EXPECT_GT(whole.floor.count + whole.wall.count, 1200 * 750 / 4);
    ExpectAsOnScreen(first, Screen(), "as opened");

    // Panned to the side and zoomed out: the picture follows the view.
    RoomOffsetBehavior* offset = room->offsetBehavior.Get();
    ASSERT_NE(offset, nullptr);
    const Vector3 at = room->context().roomViewOffset->localPosition();
    offset->Lock({at.x + 150, at.y + 60, at.z}, room->context().roomScale * 0.7f);
    Frames(2);
    const PixelBuffer moved = Share(*menu);
    ASSERT_FALSE(moved.empty());
    const RoomColours away = Measure(moved, frame);
    EXPECT_LT(away.floor.count, whole.floor.count * 0.8) << "zoomed out: less floor";
    EXPECT_GT(away.floor.x, whole.floor.x + 60) << "panned to the right";
    ExpectAsOnScreen(moved, Screen(), "panned and zoomed out");
    offset->Unlock();
}

}  // namespace
