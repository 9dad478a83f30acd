// The drawn content menu: buttons in priority order with their icons'
// names, titles and detail lines shown only when there is text, scrolling
// only when asked and too wide, the fades, and presses while closing. The
// pictures are written under the build tree's screenshots/room/.

#include "room/space/RoomContentMenuView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BuildPaths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"

namespace {

using TYPE = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

// gtest builds a new fixture for each test, so engine, canvas and `pressed` start fresh. The tests
// hang their menus under `canvas`, move time on through Step and read from `pressed` which
// handlers ran.
class RoomContentMenuViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::SetSize(1200, 750);
        canvas = SceneObject::CreateRect("CanvasStatic");
        canvas->AddComponent<Canvas>();
        // The reference resolution equals the screen size set above, so layout and screenshot
        // share one scale; change both together.
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1200, 750};
        // A floor-like backdrop, so the bar is seen over the room.
        SceneObject* back = SceneObject::CreateRect("Room", canvas);
        // Anchors from 0 to 1 with zero offsets stretch the backdrop over the whole canvas.
        back->rect()->SetAnchorMin({0, 0});
        back->rect()->SetAnchorMax({1, 1});
        back->rect()->SetOffsetMin({0, 0});
        back->rect()->SetOffsetMax({0, 0});
        back->AddComponent<Image>()->SetColor(Color(0.85f, 0.78f, 0.66f, 1));
    }
    // The handler notes its type before it answers, so `pressed` also shows presses that keep the
    // menu open. It captures the fixture, which therefore has to outlive the menu.
    RoomContentMenuItem Item(TYPE type, int priority, bool closes = true) {
        return RoomContentMenuItem(type, priority, [this, type, closes] {
            pressed.push_back(type);
            return closes;
        });
    }
    void Step(int n = 1) { engine.StepFrames(n, 1.0 / 60); }
    // Runs one more frame before drawing, so a test that counts frames must add it. The picture is
    // for looking at; no test compares it.
    void Write(const std::string& name) {
        Step();
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(engine, &screen);
        const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/room/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ImageCodec::WritePngFile(screen, path);
    }
    // Joins object name and sprite name with a colon, so one comparison covers order, naming and
    // icons.
    static std::vector<std::string> Names(const RoomContentMenu& menu) {
        std::vector<std::string> names;
        for (auto* b : menu.itemList()) names.push_back(b->object()->name() + ":" + b->spriteName());
        return names;
    }

    Engine engine;
    SceneObject* canvas = nullptr;
    std::vector<TYPE> pressed;
};

TEST_F(RoomContentMenuViewTest, ButtonsInPriorityOrderWithTheirIconsAndATitle) {
    // The priorities come in as 40, 10, 30, 20 and the list below expects 10, 20, 30, 40: the menu
    // sorts ascending, whatever order the caller used.
    RoomContentMenu* menu = RoomContentMenu::Create(
        canvas,
        {Item(TYPE::MULTIPLE_STORAGE, 40), Item(TYPE::MOVE, 10), Item(TYPE::STORAGE, 30), Item(TYPE::INFORMATION, 20)},
        "木のテーブル", true);
    EXPECT_EQ(menu->object()->name(), "ContentMenu");
    EXPECT_EQ(Names(*menu),
              (std::vector<std::string>{"MenuItem_MOVE:icon_bar_move", "MenuItem_INFORMATION:icon_bar_information",
                                        "MenuItem_STORAGE:icon_bar_storage",
                                        "MenuItem_MULTIPLE_STORAGE:icon_bar_storage_all"}));
    EXPECT_TRUE(menu->isTitleShown());
    EXPECT_FALSE(menu->isDetailShown());
    EXPECT_FALSE(menu->isMarqueeRunning()) << "a short name does not scroll";
    // No frame has run yet, and the fade only moves with frames.
    EXPECT_EQ(menu->alpha(), 0);
    // Ten frames are a sixth of a second. The bounds are loose because only a fade that is under
    // way matters here; after 30 frames it must be exactly 1.
    Step(10);
    EXPECT_GT(menu->alpha(), 0.4f);
    EXPECT_LT(menu->alpha(), 0.7f);
    Step(20);
    EXPECT_EQ(menu->alpha(), 1);
    Write("content_menu_select.png");

    // A press runs the handler; one that answers true closes the menu.
    menu->itemList()[0]->btnPush->Press();
    EXPECT_EQ(pressed, (std::vector<TYPE>{TYPE::MOVE}));
    // The menu counts as closed at once, though its object lives on through the fade, which is why
    // the next line may still use the item list.
    EXPECT_FALSE(menu->isOpen());
    menu->itemList()[1]->btnPush->Press();
    EXPECT_EQ(pressed.size(), 1u) << "a closing menu ignores presses";
    Step(9);
    EXPECT_GT(menu->alpha(), 0.3f);
    EXPECT_LT(menu->alpha(), 0.7f);
    // The handle is taken while the menu still lives. After the next step the plain pointer must
    // not be touched, so only the handle can tell that it is gone.
    Handle<RoomContentMenu> gone(menu);
    Step(15);
    EXPECT_FALSE(gone.IsAlive()) << "destroyed at the end of its fade";
}

TEST_F(RoomContentMenuViewTest, DetailLineDisabledButtonsSoundsAndRemoval) {
    // Sorted by priority, CANCEL is item 0, STORAGE item 1 and SELECT item 2. The indices below
    // rely on that.
    RoomContentMenu* menu = RoomContentMenu::Create(
        canvas, {Item(TYPE::CANCEL, 10), Item(TYPE::STORAGE, 20), Item(TYPE::SELECT, 30, false)}, "まとめて収納",
        false);
    menu->SetDetailText("<color=#ff2842>21</color> / 20\n<color=#ff2842>収納できない家具が含まれています</color>");
    menu->SetEnabledItem(TYPE::STORAGE, false);
    std::vector<std::string> cues;
    // Catches the sound cues instead of playing them. The lambda refers to the local `cues`, so no
    // press may come after this test body ends.
    menu->playSe = [&](const std::string& cue) { cues.push_back(cue); };
    menu->SetButtonSe(TYPE::SELECT, "se_select_all");
    Step(30);
    EXPECT_TRUE(menu->isDetailShown());
    Write("content_menu_multiple_storage.png");

    EXPECT_FALSE(menu->itemList()[1]->isEnabled());
    // The later check that `cues` holds only the select cue also shows that this press made no
    // sound.
    menu->itemList()[1]->btnPush->Press();
    EXPECT_TRUE(pressed.empty()) << "a disabled button does not react";
    menu->itemList()[2]->btnPush->Press();
    EXPECT_EQ(pressed, (std::vector<TYPE>{TYPE::SELECT}));
    EXPECT_TRUE(menu->isOpen()) << "select all answers false and keeps the menu";
    EXPECT_EQ(cues, (std::vector<std::string>{"se_select_all"}));
    EXPECT_TRUE(menu->itemList()[0]->isDefaultSe());

    menu->RemoveItem(TYPE::STORAGE);
    EXPECT_EQ(menu->itemList().size(), 2u);
    menu->SetDetailText("");
    EXPECT_FALSE(menu->isDetailShown());
    // The menu is still open, since SELECT answered false, and CANCEL is still item 0 after the
    // removal.
    menu->itemList()[0]->btnPush->Press();
    EXPECT_EQ(cues, (std::vector<std::string>{"se_select_all", DEFINE_APP::SE_CUE_NAME().at(DEFINE_APP::SE_ID::DONE)}))
        << "a button without a cue of its own plays the button sound";
}

TEST_F(RoomContentMenuViewTest, ALongTitleScrollsOnlyWhenAsked) {
    // The name has to be wider than the title line, or the marquee would not start even when
    // asked.
    const std::string longName = "とても長い名前のついた大きな木製のダイニングテーブルとおそろいの椅子";
    RoomContentMenu* scrolling = RoomContentMenu::Create(
        canvas, {Item(TYPE::CANCEL, 10), Item(TYPE::ROTATION, 20), Item(TYPE::CONFIRM, 30)}, longName, true);
    EXPECT_TRUE(scrolling->isMarqueeRunning());
    EXPECT_EQ(scrolling->contentNameText->alignment(), TextAnchor::MiddleLeft);
    Step(30);
    Write("content_menu_move_long_title.png");
    // Same text, other flag: only the request differs, so the marquee must stop and the text
    // return from left to centred.
    scrolling->SetTitleText(longName, false);
    EXPECT_FALSE(scrolling->isMarqueeRunning());
    EXPECT_EQ(scrolling->contentNameText->alignment(), TextAnchor::MiddleCenter);
    scrolling->SetTitleText("", true);
    EXPECT_FALSE(scrolling->isTitleShown()) << "an empty title hides the title line";
}

}  // namespace
