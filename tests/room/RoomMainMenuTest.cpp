// The room's main menu drawn from its template: owner-only entries, presses
// while it slides, the storage's save first, full-screen mode, costume
// changes, gifts, the share message and its place clear of the header and
// footer.

#include "room/life/RoomMainMenu.h"
#include "room/life/RoomMenuEntries.h"

#include <gtest/gtest.h>

#include "BuildPaths.h"
#include "engine/platform/AppFile.h"

#include "RoomPageFakes.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "model/user/UserDataPack.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomResourcesCache.h"
#include "shell/footer/FooterController.h"
#include "shell/header/HeaderController.h"
#include "shell/sidebar/SidebarController.h"
#include "tests/model/user/UserTestSupport.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {

using room_page_test::FakeAvatars;

// Logs each entry the menu opens and keeps the callbacks it is handed, so a test decides when a
// character is chosen, a costume changes or a gift succeeds. Share() is the exception and reports
// its end at once.
struct FakeEntries : IRoomMenuEntries {
    std::vector<std::string> log;
    std::function<void()> charaSelected;
    std::function<void(int32_t)> costumeChanged;
    std::function<void()> giftDone;
    void OpenShop(RoomContext&) override { log.push_back("shop"); }
    void OpenStorage(RoomContext&) override { log.push_back("storage"); }
    void OpenCharaSelect(RoomContext&, int32_t roomId, std::function<void()> onSelected) override {
        log.push_back("chara select " + std::to_string(roomId));
        charaSelected = std::move(onSelected);
    }
    void OpenCostumeChange(RoomContext&, int32_t roomId, std::function<void(int32_t)> onChange) override {
        log.push_back("costume " + std::to_string(roomId));
        costumeChanged = std::move(onChange);
    }
    void OpenGift(int32_t charaId, std::function<void()> onSuccess) override {
        log.push_back("gift " + std::to_string(charaId));
        giftDone = std::move(onSuccess);
    }
    void BeginClipping(RoomContext&) override { log.push_back("clip on"); }
    void EndClipping() override { log.push_back("clip off"); }
    void RefreshClipping() override { log.push_back("clip refresh"); }
    void Share(const AssetRef<Texture2D>&, const std::string& message, std::function<void()> onDone) override {
        log.push_back("share " + message);
        onDone();
    }
};

// A panel with the default header and its back button, as the room's.
class RoomLikePanel : public PanelDisplayOption {
public:
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::HOME_TOP; }
    headerTypeEnum headerType() const override { return headerTypeEnum::DEFAULT; }
    bool isDisplayBackButton() const override { return true; }
    std::string panelTitle() const override { return "ルーム"; }
    std::string panelSubTitle() const override { return ""; }
};

class RoomMainMenuTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        UIScreen::SetSize(1200, 750);
        UserDataPack& pack = UserDataPack::instance();
        pack.param().setUserId("u1");
        pack.room().SetUserRoomStatusData(user_test::Json(R"([{"main_room_id":1}])"), true);
        // The deck names characters 3 and 7, but only 3 is held, with costume 301. Character 7
        // serves as the case of a deck slot without a character behind it.
        pack.room().SetUserRoomDeckData(user_test::Json(R"([{"room_id":1,"slot_no1":3,"slot_no2":7}])"), true);
        pack.SetUserCharaData(user_test::Json(R"([{"chara_id":3,"chara_costume_id":301}])"), true);
        // One placed piece whose edits the history can remember.
        WriteTable("m_room_item", AppFile::ReadAllText(APP_SOURCE_DIR "/fixtures/master/m_room_item.json"));
        UserDataPack::instance().room().SetUserRoomItemData(
            user_test::Json(R"([{"id":"90001","room_id":1,"room_item_id":"2001","x":1,"y":0,"z":1}])"), true);
        // The template has to be registered first, since Instantiate() finds the menu by its path
        // in this registry.
        RoomMainMenu::RegisterTemplate(engine.templates());
        SceneObject* canvas = SceneObject::CreateRect("CanvasStatic");
        canvas->AddComponent<Canvas>();
        menu = engine.templates().Instantiate<RoomMainMenu>(RoomMainMenu::kPrefabPath, canvas);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use menu
        // without checking it.
        ASSERT_NE(menu, nullptr);
        menu->entries = &entries;
        menu->avatars = &avatars;
        // Every request name is kept in sent, but pending holds just the latest callback. A test
        // calls pending() to play the server's success.
        menu->sendRoomRequest = [this](const std::string& api, std::function<void()> done) {
            sent.push_back(api);
            pending = std::move(done);
        };
    }
    void TearDown() override {
        // The scene is a component in this test's engine while AppMgrs is shared, so the pointer
        // is cleared before it can reach the next test.
        AppMgrs::setScene(nullptr);
        // The character editing's preload waits on a queue no test answers.
        RoomResourcesPreload::Destroy();
        UserTest::TearDown();
    }
    // The scene's real header (a default header with its back button, as
    // the room's panel shows it) and sidebar, which the menu hides and shows.
    void WithChrome() {
        RegisterHeaderTemplate();
        RegisterSidebarTemplate();
        SceneObject* root = SceneObject::CreateRect("Scene");
        scene = root->AddComponent<SceneMonoManager>();
        // Prefab names and parents are filled in before the first headerCtrl() call. Header and
        // sidebar both go under the menu's own parent, the canvas.
        scene->headerPrefab = SceneMonoManager::kHeaderPrefab;
        scene->sidebarPrefab = SceneMonoManager::kSidebarPrefab;
        scene->headerParent = scene->sidebarParent = menu->object()->parent();
        AppMgrs::setScene(scene);
        header = dynamic_cast<HeaderController*>(scene->headerCtrl());
        ASSERT_NE(header, nullptr);
        header->UpdateHeader(std::make_shared<RoomLikePanel>());
        scene->sidebarCtrl()->SetSidebarActive(true, {});
        Step(0.5f);
        // Confirms the starting state; without it a later ChromeHidden() could pass for a header
        // that had never been shown.
        ASSERT_TRUE(ChromeShown());
    }
    // This is not the opposite of ChromeHidden(): when only some of the three parts are hidden,
    // both return false. Each check therefore proves that header, back button and sidebar changed
    // together.
    bool ChromeShown() const {
        return header->currentHeader()->object()->activeSelf() && header->btnBack->object()->activeSelf() &&
               scene->sidebarObject.Get() != nullptr;
    }
    // The header and the back button are switched off but stay in place, whereas the sidebar is
    // gone altogether, which is why its handle is compared with null.
    bool ChromeHidden() const {
        return !header->currentHeader()->object()->activeSelf() && !header->btnBack->object()->activeSelf() &&
               scene->sidebarObject.Get() == nullptr;
    }
    // The owner goes into the context before the menu is prepared with it. "u1" is the player set
    // in SetUp(), so any other id makes the player a visitor.
    void Prepare(const std::string& owner) {
        context.ownerUserId = owner;
        menu->Prepare(&context);
    }
    // Runs two frames more than the time asked for, so that a tween of exactly that length has
    // ended: 0.5 seconds becomes 30 + 2 = 32 frames.
    void Step(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60) + 2, 1.0 / 60); }
    static bool Shown(const Handle<SlideButtonComponent>& b) { return b->object()->activeSelf(); }
    static void Press(const Handle<SlideButtonComponent>& b) { b->Btn->Done(); }

    Engine engine;
    TweenManager tweens{engine};
    RoomContext context;
    RoomMainMenu* menu = nullptr;
    FakeEntries entries;
    FakeAvatars avatars;
    SceneMonoManager* scene = nullptr;
    HeaderController* header = nullptr;
    std::vector<std::string> sent;
    std::function<void()> pending;
};

TEST_F(RoomMainMenuTest, OwnersSeeTheirEntriesVisitorsDoNot) {
    // Both rounds use the same menu, so the first must end folded and idle before the second
    // prepares it for a visitor. The checks after Close() cover that.
    for (const char* owner : {"u1", "u2"}) {
        SCOPED_TRACE(owner);
        Prepare(owner);
        const bool own = std::string(owner) == "u1";
        // Opening the menu and hiding the interface are offered to visitors as well; the five
        // entries in the loop below belong to the owner.
        EXPECT_TRUE(menu->btnOpen->object()->activeSelf());
        EXPECT_TRUE(Shown(menu->btnHideUi));
        menu->btnOpen->Done();
        EXPECT_TRUE(menu->btnClose->object()->activeSelf());
        Step(menu->tweenDuration);
        EXPECT_TRUE(menu->isOpen());
        for (auto* b : {&menu->btnShop, &menu->btnCharaEdit, &menu->btnGiveGifts, &menu->btnStorage, &menu->btnShare})
            EXPECT_EQ(Shown(*b), own) << (*b)->object()->name();
        // Hidden while another part needs the screen, and back.
        menu->SetActive(false);
        EXPECT_FALSE(Shown(menu->btnShop));
        EXPECT_FALSE(menu->btnClose->object()->activeSelf());
        EXPECT_FALSE(Shown(menu->btnHideUi));
        menu->SetActive(true);
        // Coming back must not simply switch everything on: for a visitor the shop stays hidden.
        EXPECT_EQ(Shown(menu->btnShop), own);
        menu->Close();
        Step(menu->tweenDuration);
        EXPECT_FALSE(menu->isOpen());
        EXPECT_FALSE(menu->isProcess());
    }
}

TEST_F(RoomMainMenuTest, TheOpenColumnAndTheBottomRowClearTheHeaderAndFooter) {
    Prepare("u1");
    SceneObject* canvas = menu->object()->parent();
    // The canvas gets the size of the screen from SetUp(), and header and footer are created under
    // it beside the menu, so all world corners below can be compared directly.
    canvas->rect()->SetSizeDelta({1200, 750});
    RegisterHeaderTemplate();
    RegisterFooterTemplate();
    SceneObject* header = engine.templates().Instantiate(SceneMonoManager::kHeaderPrefab, canvas);
    SceneObject* footer = engine.templates().Instantiate(SceneMonoManager::kFooterPrefab, canvas);
    ASSERT_TRUE(header && footer);
    SceneObject* headerBar = header->GetComponent<HeaderController>()->headerDefualt->object();
    // The bars are looked up by name and may come back null. The loop at the end checks each one
    // before measuring it.
    std::vector<SceneObject*> chromeBars{headerBar->FindChild("Bar"), headerBar->FindChild("Line"),
                                         footer->GetComponent<FooterController>()->objBar.Get()};
    menu->btnOpen->Done();
    Step(menu->tweenDuration);
    ASSERT_TRUE(menu->isOpen());
    std::vector<SceneObject*> buttons{menu->btnClose->object(), menu->btnHideUi->object(), menu->btnClipping->object()};
    for (const auto& s : menu->slideButtons) buttons.push_back(s->object());
    // Corners 0, 1 and 2 are bottom left, top left and top right. All comparisons are strict, so
    // rectangles that only touch do not overlap: a button reaching up to y = 60 and a bar starting
    // at y = 60 pass.
    auto overlap = [](SceneObject* a, SceneObject* b) {
        Vector3 p[4], q[4];
        a->rect()->GetWorldCorners(p);
        b->rect()->GetWorldCorners(q);
        return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[1].y && q[0].y < p[1].y;
    };
    for (SceneObject* b : buttons)
        for (SceneObject* bar : chromeBars) {
            ASSERT_NE(bar, nullptr);
            EXPECT_FALSE(overlap(b, bar)) << b->name() << " over the " << bar->parent()->name() << "'s " << bar->name();
        }
}

TEST_F(RoomMainMenuTest, PressesWhileSlidingAreIgnored) {
    Prepare("u1");
    menu->btnOpen->Done();
    // These 18 + 2 = 20 frames end before the slide does, so both presses below fall into it.
    Step(0.3f);
    Press(menu->btnShop);
    menu->btnClose->Done();
    EXPECT_TRUE(entries.log.empty());
    // Long enough for the rest of the opening slide. A close press that had been accepted, or kept
    // for later, would show here as a folded menu.
    Step(menu->tweenDuration);
    EXPECT_TRUE(menu->isOpen()) << "the close press during the slide did nothing";
    Press(menu->btnShop);
    EXPECT_EQ(entries.log, (std::vector<std::string>{"shop"}));
    EXPECT_TRUE(menu->isProcess()) << "the menu folds after the entry";
    Step(menu->tweenDuration);
    EXPECT_FALSE(menu->isOpen());
}

TEST_F(RoomMainMenuTest, TheStorageOpensAfterAChangedLayoutIsSaved) {
    Prepare("u1");
    // Called directly, so the menu need not be unfolded first. The history is empty at this point,
    // and the storage opens with no request.
    menu->OpenStorage();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(entries.log, (std::vector<std::string>{"storage"}));
    entries.log.clear();
    // One remembered edit makes the layout count as changed. The id is that of the piece placed in
    // SetUp().
    context.history().Add("90001", DEFINE_APP::ROOM::HISTORY_TYPE::STORAGE);
    menu->OpenStorage();
    EXPECT_EQ(sent, (std::vector<std::string>{"room/status/update_room"}));
    EXPECT_TRUE(entries.log.empty()) << "not before the save succeeded";
    // Plays the successful answer; the storage opens from this callback.
    pending();
    EXPECT_EQ(entries.log, (std::vector<std::string>{"storage"}));
}

TEST_F(RoomMainMenuTest, FullScreenHidesTheInterfaceUntilItIsLeft) {
    Prepare("u1");
    WithChrome();
    menu->btnHideUi->Btn->Done();
    EXPECT_TRUE(menu->isFullScreenMode());
    // The mode is set with the press, but the menu stays busy until the fade has ended and it
    // switches itself off.
    EXPECT_TRUE(menu->isProcess());
    Step(0.5f);
    EXPECT_TRUE(ChromeHidden()) << "header, back button and sidebar";
    EXPECT_FALSE(menu->object()->activeSelf());
    EXPECT_FALSE(menu->isProcess());
    menu->SetFullScreenMode(true);  // the same mode again does nothing
    EXPECT_FALSE(menu->isProcess());
    // Leaving the mode has to work on a menu whose object is switched off, since its own buttons
    // cannot be pressed then. The call therefore comes from outside.
    menu->SetFullScreenMode(false);
    EXPECT_TRUE(menu->object()->activeSelf()) << "shown at once, then faded in";
    Step(0.5f);
    EXPECT_TRUE(ChromeShown());
    EXPECT_FALSE(menu->isProcess());
    EXPECT_FLOAT_EQ(menu->appearTweenGroup->alpha(), 1);
}

// A tap on the room just after the hide button, while the menu still fades
// out, brings the interface back for good: the room's input leaves
// full-screen mode one frame after the tap, and the old fade-out does not
// hide the menu when it would have ended.
TEST_F(RoomMainMenuTest, ATapOnTheRoomDuringTheFadeOutBringsTheInterfaceBack) {
    Prepare("u1");
    WithChrome();
    // The room's input finds the menu through the context, so the pointer must be there by the
    // time of the tap.
    context.mainMenu = menu;
    auto* background = SceneObject::Create("RoomBackground")->AddComponent<RoomInputModuleBase>();
    background->Prepare(&context);
    menu->btnHideUi->Btn->Done();
    // Five frames (3 + 2), which is well inside the fade-out; the assertion below guards that in
    // case the fade gets shorter.
    Step(0.05f);
    ASSERT_TRUE(menu->isProcess()) << "still fading out";
    PointerEventData up;
    background->OnPointerUp(up);
    // The mode is left one frame after the tap, so a single frame might still show the old state.
    engine.StepFrames(2, 1.0 / 60);
    EXPECT_FALSE(menu->isFullScreenMode());
    // Runs past the moment at which the old fade-out would have ended. If it were still alive, it
    // would switch the menu off again here.
    Step(0.5f);
    EXPECT_TRUE(menu->object()->activeSelf());
    EXPECT_FLOAT_EQ(menu->appearTweenGroup->alpha(), 1);
    EXPECT_FALSE(menu->isProcess());
    EXPECT_TRUE(ChromeShown());
    // And the mode works as before afterwards.
    menu->btnHideUi->Btn->Done();
    Step(0.5f);
    EXPECT_FALSE(menu->object()->activeSelf());
    EXPECT_TRUE(ChromeHidden());
}

TEST_F(RoomMainMenuTest, CharacterEditingPreloadsTheDeckAndChangesOnlyNewCostumes) {
    Prepare("u1");
    menu->OnCharaEditButton();
    EXPECT_EQ(entries.log, (std::vector<std::string>{"chara select 1"}));
    // The choice leads straight to the costume modal even though the preload it starts is never
    // finished in this test.
    entries.charaSelected();
    EXPECT_EQ(entries.log.back(), "costume 1") << "the costume modal opens at once";

    // The avatar already wears 301, the same costume as in the user's data, so the change for
    // character 3 has nothing to do.
    avatars.costumes = {{3, 301}};
    entries.costumeChanged(3);
    entries.costumeChanged(7);  // no avatar for a character not held
    // The avatars' log writes a change as "costume <character> <costume>", so looking for that
    // prefix finds a change for any character.
    EXPECT_TRUE(std::none_of(avatars.log.begin(), avatars.log.end(), [](const std::string& l) {
        return l.rfind("costume", 0) == 0;
    })) << "the same costume leaves the avatar untouched";
    // The callback carries only the character's id; the costume comes from the user's data. That
    // now says 302 while the avatar still wears 301, and this difference triggers the change.
    UserDataPack::instance().SetUserCharaData(user_test::Json(R"([{"chara_id":3,"chara_costume_id":302}])"), false);
    entries.costumeChanged(3);
    EXPECT_EQ(avatars.log.back(), "costume 3 302");
}

TEST_F(RoomMainMenuTest, GiftsRunInSelectModeAndShareCarriesNameAndId) {
    Prepare("u1");
    menu->OnGiveGiftsButton();
    EXPECT_EQ(avatars.selectDetail, "キャラをタップすると\nおくりものを贈ることができます");
    // The fake starts with endOnSelect set to true, so false shows that the menu passed it. The
    // mode thus stays on after a tap, and several characters can be given gifts in a row.
    EXPECT_FALSE(avatars.endOnSelect);
    EXPECT_FALSE(avatars.onCancel);
    avatars.onSelect(3);
    EXPECT_EQ(entries.log, (std::vector<std::string>{"gift 3"}));
    // The pose belongs to a gift that succeeded, not to the tap that opened the gift modal.
    entries.giftDone();
    EXPECT_EQ(avatars.log.back(), "pose 3 SHY");

    EXPECT_EQ(RoomMainMenu::ShareMessage("ゆう", "123456789"), "ゆう\u3000ID：123456789");
    // Without a room camera nothing is shared and the menu is free again.
    menu->OnShare();
    EXPECT_FALSE(menu->isProcess());
}

// The cut-away toggles on the menu's button, and a picture of the room is
// taken with the cut-away switched off.
TEST_F(RoomMainMenuTest, TheCutAwayTogglesAndIsSwitchedOffForThePicture) {
    Prepare("u1");
    // The button works while the menu is folded. Three presses in all leave the mode on, which the
    // sharing below needs.
    menu->btnClipping->Done();
    EXPECT_TRUE(menu->isClippingMode());
    menu->btnClipping->Done();
    EXPECT_FALSE(menu->isClippingMode());
    menu->btnClipping->Done();
    entries.log.clear();
    menu->OnShare();
    // There is no camera in this test, so no "share" line follows. The cut-away is switched off
    // all the same, before that is found out.
    EXPECT_EQ(entries.log, (std::vector<std::string>{"clip off"}));
    EXPECT_FALSE(menu->isClippingMode());
    menu->OnShare();
    EXPECT_EQ(entries.log.size(), 1u) << "already off: nothing to switch";
}

// The cut-away's marker shows where its room point lies: a cross at the
// middle of the room's canvas while the mode is on, gone with the mode, and
// never in the way of a touch.
TEST(RoomCutAwayMarkerTest, ACrossAtTheMiddleWhileTheCutAwayIsOn) {
    Engine engine;
    RoomContext context;
    SceneObject* canvas = SceneObject::CreateRect("CanvasStatic");
    canvas->AddComponent<Canvas>();
    context.canvasStatic = canvas->transform();
    // These are the real entries, not the fake, and the canvas is the one field of the context
    // that the test fills in.
    RoomMenuEntries entries;
    entries.BeginClipping(context);
    SceneObject* marker = canvas->FindChild("RoomClipping");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());
    EXPECT_EQ(marker->transform()->localPosition().x, 0);
    EXPECT_EQ(marker->transform()->localPosition().y, 0);
    // Parts without an image, switched off or fully transparent do not count as drawn. The final
    // count keeps the loop from passing on a marker that shows nothing at all.
    int drawn = 0;
    for (SceneObject* part : marker->children()) {
        const Image* image = part->GetComponent<Image>();
        if (image == nullptr || !part->activeSelf() || image->color().a <= 0) continue;
        ++drawn;
        EXPECT_FALSE(image->raycastTarget()) << part->name();
    }
    EXPECT_GT(drawn, 0) << "the marker is drawn";
    entries.EndClipping();
    engine.StepFrames(3, 1.0 / 60);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
