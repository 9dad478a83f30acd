// The room's touch handling: the finger tracker's taps, drags and two-finger
// gestures; the furniture module by press state; the caster's draw-order
// keys.

#include <gtest/gtest.h>

#include "FurnitureFixture.h"
#include "RoomTouchFixture.h"
#include "data/define/DefineApp.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomPointingDevice.h"

namespace {

// Turns each callback into a short string, so a whole gesture can be compared as one list, order
// included. Distances are cut to whole numbers and only their x part is kept, which is why the
// steps move along x alone. Rates are logged as percent, and an exclamation mark stands for a true
// flag, seen when a gesture ends.
struct Recorder : IRoomPointingDeviceListener {
    std::vector<std::string> log;
    void onTap(int id, float, float) override { log.push_back("tap" + std::to_string(id)); }
    void onDrag(int id, float, float, Vector2 v) override {
        log.push_back("drag" + std::to_string(id) + ":" + std::to_string(static_cast<int>(v.x)));
    }
    void onDragFrame(int id, float, float, Vector2 v) override {
        log.push_back("frame" + std::to_string(id) + ":" + std::to_string(static_cast<int>(v.x)));
    }
    void onRelease(int id, float, float, Vector2) override { log.push_back("release" + std::to_string(id)); }
    void onZoom(bool r, float rate) override {
        log.push_back(std::string(r ? "zoom!" : "zoom") + ":" + std::to_string(static_cast<int>(rate * 100)));
    }
    void onRotate(bool r, float s, float c) override {
        log.push_back(std::string(r ? "rot!" : "rot") + ":" + std::to_string(static_cast<int>(s)) + "," +
                      std::to_string(static_cast<int>(c)));
    }
};

// The empty UpdateStatus leaves the test's own point calls as the source of touches, so each
// sequence is fully determined by its steps.
class Tracker : public RoomPointingDevice {
public:
    void UpdateStatus() override {}
};

TEST(RoomPointingDeviceTest, FingerSequences) {
    struct Step {
        char kind;  // t tap, d drag, r release, c cancel
        int id;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // A drag reports the distance from where the finger went down, a frame the distance since the
    // previous step: 10, 15, 18 gives 5 and 5, then 8 and 3. Lifting the second finger closes the
    // gesture with the last dragged vector (20, 0) against itself, hence dot 400 and rate 1; the
    // release position 30 does not enter. The finger left over then stays silent, even when it is
    // lifted.
    const std::vector<Case> cases = {
        {"one finger",
         {{'t', 0, 10, 0}, {'d', 0, 15, 0}, {'d', 0, 18, 0}, {'r', 0, 18, 0}},
         {"tap0", "drag0:5", "frame0:5", "drag0:8", "frame0:3", "release0"}},
        // The second finger starts the gesture without a tap; raw products of
        // (10, 0) and (20, 0): cross 0, dot 200; rate 2.
        {"two fingers, one lifted, the other lifted",
         {{'t', 0, 0, 0}, {'t', 1, 10, 0}, {'d', 1, 20, 0}, {'r', 1, 30, 0}, {'d', 0, 5, 0}, {'r', 0, 5, 0}},
         {"tap0", "rot:0,200", "zoom:200", "rot!:0,400", "zoom!:100"}},
        // Two fingers down on one point give no length to compare with: the
        // first step keeps the zoom (rate 1) instead of dividing by zero.
        {"two fingers down on one point",
         {{'t', 0, 5, 0}, {'t', 1, 5, 0}, {'d', 1, 15, 0}, {'d', 1, 25, 0}},
         {"tap0", "rot:0,0", "zoom:100", "rot:0,200", "zoom:200"}},
        {"a third finger never joins",
         {{'t', 0, 0, 0}, {'t', 1, 10, 0}, {'t', 2, 50, 0}, {'d', 2, 60, 0}, {'r', 2, 60, 0}},
         {"tap0", "tap2", "drag2:10", "frame2:10", "release2"}},
        {"ids outside 0..4 and unseen fingers are ignored",
         {{'t', 5, 0, 0}, {'t', -1, 0, 0}, {'d', 3, 1, 0}, {'r', 3, 1, 0}},
         {}},
        // A cancelled touch frees its slot: a later finger 1 is a new single
        // touch, not the second finger of a gesture.
        {"a cancelled touch frees its slot",
         {{'t', 0, 0, 0}, {'c', 0, 0, 0}, {'t', 1, 10, 0}, {'r', 1, 10, 0}},
         {"tap0", "tap1", "release1"}},
    };
    for (const Case& c : cases) {
        // Some cases end with fingers still down, so each case needs its own tracker; a shared one
        // would carry occupied slots into the next.
        Tracker device;
        Recorder rec;
        device.SetListener(&rec);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case 't': device.pointTap(s.id, s.x, s.y); break;
                case 'd': device.pointDrag(s.id, s.x, s.y); break;
                case 'r': device.pointRelease(s.id, s.x, s.y); break;
                // A cancel reports nothing to the listener, so the expected log goes straight from
                // tap0 to tap1.
                case 'c': device.pointCancel(s.id); break;
            }
        }
        EXPECT_EQ(rec.log, c.expected) << c.name;
    }
}

// The instance comes back through the base type, so a dynamic cast is needed to check which
// tracker was made.
TEST(RoomPointingDeviceTest, TheRoomAlwaysGetsTheTouchTracker) {
    auto device = RoomPointingDevice::CreateInstance();
    EXPECT_NE(dynamic_cast<RoomTouchEvent*>(device.get()), nullptr);
}

// Gives each test a built sample room, one table in it and an input module prepared for that
// table. The tests call the module's pointer handlers directly and let time pass with Frames, then
// read the result from the module's and the table's states.
class RoomFurnitureInputTest : public furniture_test::FurnitureTest, protected roomtest::TouchSteps {
protected:
    RoomFurnitureInputTest() : TouchSteps(0.1) {}
    void SetUp() override {
        FurnitureTest::SetUp();
        // The height of 750 is the base height for panning, so the pan test can expect its offset
        // unscaled. Another height here would change that number.
        UIScreen::SetSize(1200, 750);
        SampleRoom();
        Build();
        table = Item("90001");
        holder = SceneObject::Create("Table");
        module = holder->AddComponent<RoomFurnitureInputModule>();
        // The module works on the context and table handed over here, so this has to come before
        // the first pointer event.
        module->Prepare(&room.context, table);
    }
    SceneObject* holder = nullptr;
    RoomFurnitureInputModule* module = nullptr;
    RoomFurnitureBase* table = nullptr;
};

TEST_F(RoomFurnitureInputTest, LongPressPicksUpForTheOwnerOnly) {
    auto e = Event();
    module->OnPointerDown(e);
    // Seven frames are enough for the owner's press to turn into a long one, which starts the move
    // without waiting for the finger to lift.
    Frames(7);
    EXPECT_EQ(module->inputState(), RoomFurnitureInputModule::INPUT_STATE::PRESS_LONG);
    EXPECT_TRUE(table->isStateMove());
    module->OnPointerClick(e);
    EXPECT_TRUE(table->isStateMove()) << "the click after a long press does nothing";

    // A visitor: no pick-up; lifting without moving is a tap that selects.
    table->OnMoveMenuCancel();
    manager.Deselect();
    room.context.ownerUserId = std::string("someone else");
    module->OnPointerDown(e);
    Frames(7);
    // The same seven frames leave a visitor's press at DOWN, so the click that follows still
    // counts as a tap.
    EXPECT_EQ(module->inputState(), RoomFurnitureInputModule::INPUT_STATE::DOWN);
    module->OnPointerClick(e);
    EXPECT_TRUE(table->isStateSelect());
}

TEST_F(RoomFurnitureInputTest, AnEarlyDragPansAndCancelsTheLongPress) {
    SceneObject* view = SceneObject::Create("RoomViewOffset");
    // Panning moves this transform, not the table, so it has to be set before the drag.
    room.context.roomViewOffset = view->transform();
    auto e = Event();
    module->OnPointerDown(e);
    Frames(2);
    module->OnDrag(e);
    EXPECT_EQ(module->inputState(), RoomFurnitureInputModule::INPUT_STATE::DRAG);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 30.0f) << "pixels at the 750-high base stay pixels";
    EXPECT_FALSE(manager.isEnabledRayCast()) << "hit-testing off while panning";
    // Together with the two frames before the drag this makes ten, more than the seven that start
    // a move in the long-press test. The table staying put shows that the drag ended the wait.
    Frames(8);
    EXPECT_FALSE(table->isStateMove());
    module->OnPointerUp(e);
    // The clean-up after lifting is delayed, so hit-testing and the drag flag are checked only
    // after some frames have run.
    Frames(2);
    EXPECT_TRUE(manager.isEnabledRayCast());
    EXPECT_FALSE(module->isDragStarted()) << "cleared a frame after the pointer went up";
}

// The second click of a double click changes no state, neither on press nor on click. During a
// gesture even a single click is dropped; the same event selects the table once the flag is
// cleared, so the flag alone held it back.
TEST_F(RoomFurnitureInputTest, SecondClicksAndGesturesAreIgnored) {
    auto twice = Event(2);
    module->OnPointerDown(twice);
    module->OnPointerClick(twice);
    EXPECT_EQ(module->inputState(), RoomFurnitureInputModule::INPUT_STATE::NONE);
    room.context.isGesture = true;
    auto once = Event();
    module->OnPointerClick(once);
    EXPECT_FALSE(table->isStateSelect());
    room.context.isGesture = false;
    module->OnPointerClick(once);
    EXPECT_TRUE(table->isStateSelect());
}

TEST(RoomPhysics2DRaycasterTest, HitsCarryTheirOwnPicturesOrderOrNothing) {
    Engine engine;
    UIScreen::SetSize(1200, 750);
    SceneObject* cam = SceneObject::Create("RoomCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // An orthographic size of 375 is half the screen height of 750, so one world unit covers one
    // pixel. The screen centre (600, 375) then falls on the world origin, which lies inside all
    // three squares.
    camera->SetOrthographicSize(375);
    auto* caster = cam->AddComponent<RoomPhysics2DRaycaster>();
    auto square = [](const char* name, int order, bool picture) {
        SceneObject* o = SceneObject::Create(name);
        // Without a picture the order argument goes unused, so the third square has a collider but
        // no sorting order of its own.
        if (picture) o->AddComponent<SpriteRenderer>()->SetSortingOrder(order);
        auto* c = o->AddComponent<PolygonCollider2D>();
        c->SetPathCount(1);
        c->SetPath(0, {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
        return o;
    };
    square("back", 120, true);
    square("front", 130, true);
    square("skeletal", 0, false);
    PointerEventData e;
    e.position = {600, 375};
    std::vector<RaycastResult> out;
    caster->Raycast(e, out);
    ASSERT_EQ(out.size(), 3u);
    // The orders are looked up by name because the test makes no claim about the sequence of the
    // hits; it only requires that each index matches its place in the list.
    std::map<std::string, int> order;
    for (const auto& r : out) order[r.gameObject->name()] = r.sortingOrder;
    EXPECT_EQ(order["front"], 130);
    EXPECT_EQ(order["back"], 120);
    EXPECT_EQ(order["skeletal"], 0) << "no picture: layer 0, order 0";
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].index, static_cast<int>(i));

    e.pointerId = 1;
    // The list still holds the three earlier hits and has to be emptied, or the check below could
    // not show that the second finger adds none.
    out.clear();
    caster->Raycast(e, out);
    EXPECT_TRUE(out.empty()) << "single-tap mode looks at the first finger only";
}

}  // namespace

namespace {

// Starts in full-screen mode and stores what it is told, so the test can read back whether the
// module ended that mode.
struct FullScreenMenu : IRoomMenuModes {
    bool full = true;
    bool isClippingMode() const override { return false; }
    bool isFullScreenMode() const override { return full; }
    void SetFullScreenMode(bool f) override { full = f; }
};

TEST_F(RoomFurnitureInputTest, ATapBringsTheHiddenInterfaceBackAPanDoesNot) {
    FullScreenMenu menu;
    room.context.mainMenu = &menu;
    SceneObject* view = SceneObject::Create("RoomViewOffset");
    room.context.roomViewOffset = view->transform();
    auto e = Event();
    module->OnPointerDown(e);
    module->OnDrag(e);
    module->OnPointerUp(e);
    // These frames let the delayed clean-up of the pan run, so the check covers its effect too,
    // and the drag flag is cleared before the tap begins.
    Frames(2);
    EXPECT_TRUE(menu.full) << "a pan keeps the full-screen view";
    module->OnPointerDown(e);
    // No click event is sent here: press and release without a drag are enough to bring the
    // interface back. The change comes one frame later, together with the DONE sound.
    module->OnPointerUp(e);
    EXPECT_TRUE(menu.full) << "the clean-up waits a frame";
    Frames(1);
    EXPECT_FALSE(menu.full);
    EXPECT_EQ(views.sounds.back(), DEFINE_APP::SE_CUE_NAME().at(DEFINE_APP::SE_ID::DONE));
}

}  // namespace
