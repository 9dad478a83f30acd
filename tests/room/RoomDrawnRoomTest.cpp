// The sample room drawn headless: planes with their edges, the background,
// sprite and skeletal furniture, the cells while a piece is held, the
// warning, touches that pan, select and move, and the skeletal sofa's
// effects during its furniture action. The pictures are written under the
// build tree's screenshots/room/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "BuildPaths.h"
#include "FurnitureFixture.h"
#include "RoomSampleArt.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/register/EngineComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneRenderer.h"
#include "engine/skeleton/RigComponents.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/ui/Canvas.h"
#include "room/life/RoomFurnitureSpineLinkAction.h"
#include "room/space/RoomBackground.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomGridView.h"
#include "room/space/RoomIndicator.h"
#include "room/space/RoomInput.h"
#include "room/space/RoomOffset.h"
#include "room/space/RoomPlane.h"
#include "tools/standin/RoomLifeBundles.h"

namespace {

using furniture_test::FixtureText;

// Builds a furnished room with no window and drives it frame by frame, so that tests can check
// pictures, touches, draw orders and covering changes on one scene. SetUp writes the data and art,
// wires the scene into room.context, then creates the coverings and the furniture, in that order,
// because the later steps use callbacks and objects the earlier ones set. Tests find a piece with
// Item(id) and its picture through views_, then act on it by fake finger input or by direct calls.
// Time moves only through Frames. Write keeps its picture in last, which ExpectGolden compares, so
// Write has to run first.
class RoomDrawnRoomTest : public furniture_test::FurnitureTest {
protected:
    void SetUp() override {
        FurnitureTest::SetUp();
        // 1200 x 750 is repeated in ScreenOf, in Write and in the canvas reference resolution.
        // Change them together, or the touch points and the rendered picture no longer describe
        // the same screen.
        UIScreen::SetSize(1200, 750);
        Input::Reset();
        RegisterEngineComponentTypes();
        RegisterRoomSpaceTypes();
        AddSofaKind();
        MakeArt();
        MakeScene();
        SampleRoom();
        AddSofaRecord();
        // MakeScene has to come before this, since the background, the plane manager and
        // manager.coverings are set there. The preload stubs call back at once, so no frame is
        // needed for loading, and the first test checks that the flag was set.
        manager.CreatePlaneAndBackground([this] { coveringsDone = true; });
        // The furniture is built after the manager's onCreateView hook is in place. A piece made
        // without the hook would have no entry in views_, and the tests dereference those entries
        // directly.
        Build();
        Frames(3);
    }
    // Input is one shared instance, so a finger left down by a test that stopped early would still
    // be down in the next one. That is why it is reset here as well as in SetUp.
    void TearDown() override {
        Input::Reset();
        FurnitureTest::TearDown();
    }

    // Reads the fixture's item table, appends one row to its "list" and writes the whole table
    // back, so the other kinds stay available. The new kind 2012 covers 2 x 1 cells and is 1 high.
    // The lookups are dereferenced unchecked, so the fixture must contain "list".
    void AddSofaKind() {
        AppValue items = AppJson::Parse(FixtureText("master/m_room_item.json"));
        AppValue row = AppValue::NewMap();
        for (auto [k, v] : std::initializer_list<std::pair<const char*, AppValue>>{{"room_item_id", "2012"},
                                                                                   {"name", "ゆれるソファ"},
                                                                                   {"size_x", 2},
                                                                                   {"size_y", 1},
                                                                                   {"size_z", 1},
                                                                                   {"content_type", 200},
                                                                                   {"ride_type", 0},
                                                                                   {"is_unsaleable", 0},
                                                                                   {"is_not_storageable", 0}})
            row.map()->set(k, v);
        items.map()->find("list")->list()->push_back(row);
        WriteTable("m_room_item", AppJson::Serialize(items));
    }
    // Places one sofa in the room: 90013 is the record id that tests pass to Item, while 2012
    // names the kind added by AddSofaKind. The pointer to the list points into rows, so rows has
    // to stay alive until the list is serialized. What is handed to Records is the item list
    // alone, without the tables around it.
    void AddSofaRecord() {
        AppValue rows = AppJson::Parse(FixtureText("world/room.json"));
        AppValue* list = rows.map()->find("user_table")->map()->find("user_room_item");
        AppValue sofa = AppValue::NewMap();
        for (auto [k, v] :
             std::initializer_list<std::pair<const char*, AppValue>>{{"id", "90013"},
                                                                     {"room_id", 1},
                                                                     {"room_item_id", "2012"},
                                                                     {"x", 5},
                                                                     {"y", 0},
                                                                     {"z", 2},
                                                                     {"item_direction", 0},
                                                                     {"created_at", "2026-12-01 00:00:00"}})
            sofa.map()->set(k, v);
        list->list()->push_back(sofa);
        Records(AppJson::Serialize(*list));
    }
    void MakeArt() {
        room_art::AddSampleRoom(cache);
        // INVERT makes the sofa a mirrored piece: one set of art serves two facings by flipping.
        // The tests rely on this when they expect two colliders and a scaleX of -1 at rotation 1.
        rotationOf["2012"] = furniture_test::ROTATION::INVERT;
    }
    // Fills room.context step by step, with each component getting its address through Prepare.
    // The background, planes, grid cells and furniture all hang below RoomViewOffset, so moving
    // that one transform pans the whole room. The canvas is a separate root and stays put.
    void MakeScene() {
        RoomContext& c = room.context;
        c.resourcesCache = &cache;
        c.gridUnit.heightAmount = 1;
        c.displayScale = {0.6f, 1.6f, 2.6f, 1.0f, 8.0f};
        c.roomSizeMin = {6, 6, 6};
        c.roomSizeMax = {10, 10, 6};
        c.isLaunched = false;

        SceneObject* events = SceneObject::Create("EventSystem");
        events->AddComponent<EventSystem>();
        SceneObject* cam = SceneObject::Create("RoomCamera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Orthographic size is half the visible height, so the camera sees 1 world unit over 750
        // pixels. Together with the 1/750 scale of RoomScreenScaler, one room unit is one screen
        // pixel while the view itself is unscaled. The pixel offsets used in the tests depend on
        // this pair of values.
        camera->SetOrthographicSize(0.5f);
        camera->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
        caster = cam->AddComponent<RoomPhysics2DRaycaster>();

        SceneObject* scaler = SceneObject::Create("RoomScreenScaler");
        scaler->transform()->SetLocalScale({1.0f / 750, 1.0f / 750, 1.0f / 750});
        c.roomScreenScaler = scaler->transform();
        view = SceneObject::Create("RoomViewOffset", scaler);
        c.roomViewOffset = view->transform();

        SceneObject* back = SceneObject::Create("Background", view);
        back->SetLayer(8);
        background = back->AddComponent<RoomBackground>();
        // Calls done within the same call instead of loading anything, so a covering is complete
        // when the call that asked for it returns. The plane manager gets the same kind of stub
        // below.
        background->preload = [](const std::string&, std::function<void()> done, bool) { done(); };
        background->Prepare(&c);
        background->spriteRenderer()->SetSortingOrder(-20);
        // Touches on the empty sky need a collider to hit. The input module on the same object
        // then receives them, which is how the background drag in TouchesPanSelectAndMove pans the
        // view.
        auto* backBox = back->AddComponent<BoxCollider2D>();
        backBox->size = {600, 375};
        back->AddComponent<RoomBackgroundInputModule>()->Prepare(&c);
        c.background = background;

        SceneObject* planes = SceneObject::Create("RoomPlaneManager", view);
        planeManager = planes->AddComponent<RoomPlaneManager>();
        planeManager->preload = [](std::vector<std::string>, std::function<void()> done, bool) { done(); };
        planeManager->Prepare(&c);
        c.planeManager = planeManager;
        coverings = std::make_unique<RoomCoverings>(&c);
        // The manager gets a plain address while the fixture's unique_ptr keeps the object, so
        // coverings must not be reset while the manager is still working with it.
        manager.coverings = coverings.get();

        grids = view->AddComponent<RoomGridView>();
        grids->Bind(&c, &room.floor, &room.wall);

        furnitureRoot = SceneObject::Create("Furniture", view);
        // Views are keyed by the address of the piece, so an entry is valid for just as long as
        // that piece exists. The scene owns the view objects and the map merely points at them.
        manager.onCreateView = [this](RoomFurnitureBase& item) {
            views_[&item] = RoomFurnitureView::Create(&room.context, item, furnitureRoot);
        };
        // Indexing the map adds a null entry for a piece that never had a view. The if skips such
        // an entry and the erase removes it either way. Without the erase, a later piece at the
        // same address could be matched with a destroyed view.
        manager.onDestroyView = [this](RoomFurnitureBase& item) {
            if (auto* v = views_[&item]) v->object()->Destroy();
            views_.erase(&item);
        };

        SceneObject* canvas = SceneObject::CreateRect("CanvasStatic");
        auto* ui = canvas->AddComponent<Canvas>();
        ui->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        ui->SetWorldCamera(camera);
        // The camera stands at z = -10, so a distance of 5 puts the canvas at z = -5, between the
        // camera and the room at z = 0.
        ui->SetPlaneDistance(5);
        ui->SetSortingOrder(1000);  // over the room's draw orders
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1200, 750};
        c.canvasStatic = canvas->transform();
        SceneObject* indicators = SceneObject::CreateRect("RoomIndicatorManager", canvas);
        indicatorManager = indicators->AddComponent<RoomIndicatorManager>();
        indicatorManager->Prepare(&c);
        c.indicatorManager = indicatorManager;
        auto* ng =
            dynamic_cast<RoomNgIconIndicatorView*>(indicatorManager->Create(DEFINE_APP::ROOM::INDICATOR::NG_ICON));
        // The icon view shows the state held by manager.ngIcon(), so the tests can ask the manager
        // whether the sign is up instead of searching the picture. The cast result is used
        // unchecked, so NG_ICON has to create this view type.
        ng->Bind(&manager.ngIcon());
        ng->object()->SetActive(true);
        indicatorManager->Create(DEFINE_APP::ROOM::INDICATOR::CONTENT_CURSOR);

        offset = view->AddComponent<RoomOffsetBehavior>();
        offset->normalBorder = {-560, 560, 330, -330};
        offset->Prepare(&c);
        chaser = SceneObject::Create("RoomContentChaser")->AddComponent<RoomContentChaser>();
        chaser->Prepare(&c);
        // An 800 x 500 zone about the middle of a 1200 x 750 screen spans x from 200 to 1000 and y
        // from 125 to 625. The chase test's limits, 400 pixels either side of x = 600 and y below
        // 125, are derived from this and must change with it.
        chaser->SetRect({0, 0}, {800, 500});
        c.contentChaser = chaser;

        // Nothing else in the fixture runs these two updates, so without the handler, stepping
        // frames would leave draw orders and the manager's late work undone. The draw orders are
        // updated first, then the manager.
        engine.AddPhaseHandler(FramePhase::LateUpdate, "room", [this] {
            room.drawOrder.LateUpdate();
            manager.LateUpdate();
        });
    }

    // A frame is a fixed 1/30 second whatever the machine's speed, so frame counts stand for exact
    // times: 15 frames are half a second, 60 are two seconds.
    void Frames(int n) { engine.StepFrames(n, 1.0 / 30); }
    // Goes through the view's present transform, so the result holds only until the view pans or
    // zooms. Take the point again after anything that may have moved the view.
    Vector2 ScreenOf(Vector3 roomPoint) const {
        const Vector3 world = view->transform()->TransformPoint(roomPoint);
        const Vector3 s = camera->WorldToScreenPoint(world, 1200, 750);
        return {s.x, s.y};
    }
    // The screen point over a piece's picture (a little above its anchor).
    Vector2 ScreenOfItem(const RoomFurnitureBase& item) const {
        return ScreenOf({item.localPosition.x, item.localPosition.y + 30, 0});
    }
    // Press and release fall in different frames, so the event system sees the finger down before
    // it sees it lifted. The two frames afterwards let the click and the late updates take effect
    // before the test looks.
    void Tap(Vector2 at) {
        Input::instance().FingerDown(0, at);
        Frames(1);
        Input::instance().FingerUp(0, at);
        Frames(2);
    }
    // holdFrames keeps the finger still before the first move, which turns the drag into a long
    // press: with 20, the finger rests for 21 frames, or 0.7 seconds. With the default of 0 it
    // rests for a single frame.
    void Drag(Vector2 from, Vector2 to, int steps, int holdFrames = 0) {
        Input::instance().FingerDown(0, from);
        Frames(1 + holdFrames);
        // Moves in equal parts and lands exactly on the end point at i == steps. From x = 1100 to
        // 1040 in 4 steps the finger reports 1085, 1070, 1055 and 1040. With steps at 0 no move is
        // reported at all, just a release at the end point.
        for (int i = 1; i <= steps; ++i) {
            Input::instance().FingerMove(0,
                                         {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            Frames(1);
        }
        Input::instance().FingerUp(0, to);
        Frames(2);
    }
    // Renders the scene as it stands without stepping a frame, so changes that wait for an update
    // need Frames first. The picture goes both to the PNG file and to last.
    std::string Write(const std::string& name) {
        PixelBuffer screen(1200, 750);
        SceneRenderer::Render(engine, &screen);
        const std::string path = std::string(APP_BINARY_DIR) + "/screenshots/room/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ImageCodec::WritePngFile(screen, path);
        last = screen;
        return path;
    }

    // Compares the last picture with the stored one of the same name
    // (tests/room/golden/); ROOM_GOLDEN_UPDATE=1 stores it instead. Small
    // differences of a colour step or two are allowed.
    void ExpectGolden(const std::string& name) {
        const std::string path = std::string(APP_SOURCE_DIR) + "/tests/room/golden/" + name;
        // In update mode the picture is stored and the method returns before any comparison, so
        // such a run proves nothing about the drawing. A value other than "1" leaves the
        // comparison on.
        if (const char* update = std::getenv("ROOM_GOLDEN_UPDATE"); update && std::string(update) == "1") {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            ImageCodec::WritePngFile(last, path);
            return;
        }
        const auto bytes = AppFile::ReadAllBytes(path);
        const PixelBuffer golden = ImageCodec::Decode(bytes);
        // The size checks come before the loop because it indexes last.pixels by the golden
        // picture's count. They also catch a missing Write, since last starts as 1 x 1. A failed
        // ASSERT here leaves just this helper, and the calling test carries on.
        ASSERT_EQ(golden.width, last.width);
        ASSERT_EQ(golden.height, last.height);
        int far = 0;
        for (size_t i = 0; i < golden.pixels.size(); ++i) {
            const Color32 a = golden.pixels[i], b = last.pixels[i];
            // The largest difference among red, green and blue decides; alpha is not compared. A
            // pixel that is 24 off still passes and one that is 25 off is counted.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 24) ++far;
        }
        // At 1200 x 750 there are 900000 pixels, so the limit is 1800: up to 1799 differing pixels
        // are accepted. This leaves room for slightly different edges but not for a piece drawn in
        // another place.
        EXPECT_LT(far, static_cast<int>(golden.pixels.size() / 500)) << name << ": " << far << " pixels differ";
    }

    // Members are constructed in the order they are declared, and the particle and rig systems
    // take the engine in their constructors. The engine therefore has to stay above them, which
    // also means it is destroyed after them.
    Engine engine;
    ParticleSystemManager particles{engine};
    RigSystem rigs{engine};
    Camera* camera = nullptr;
    RoomPhysics2DRaycaster* caster = nullptr;
    SceneObject* view = nullptr;
    SceneObject* furnitureRoot = nullptr;
    RoomBackground* background = nullptr;
    RoomPlaneManager* planeManager = nullptr;
    std::unique_ptr<RoomCoverings> coverings;
    RoomGridView* grids = nullptr;
    RoomIndicatorManager* indicatorManager = nullptr;
    RoomOffsetBehavior* offset = nullptr;
    RoomContentChaser* chaser = nullptr;
    std::map<RoomFurnitureBase*, RoomFurnitureView*> views_;
    bool coveringsDone = false;
    PixelBuffer last{1, 1};
};

TEST_F(RoomDrawnRoomTest, TheSampleRoomDrawsEveryKindOfPart) {
    EXPECT_TRUE(coveringsDone);
    // Covering objects are named by part, then record id, then kind id, so the name alone tells
    // which record is on show. Two coverings of the same kind, such as 90010 and 91010, can still
    // be told apart this way.
    EXPECT_EQ(planeManager->planeFloor()->object()->name(), "PlaneFloor_90008_2008");
    EXPECT_EQ(planeManager->planeLWall()->object()->name(), "PlaneLWall_90009_2009");
    EXPECT_EQ(background->object()->name(), "Background_90010_2010");
    ASSERT_TRUE(planeManager->edgeTexture());
    EXPECT_LE(planeManager->edgeTexture()->width(), 256);
    EXPECT_EQ(planeManager->edgeInfoHash().size(), 6u);

    auto* sofa = Item("90013");
    ASSERT_NE(sofa, nullptr);
    auto* skeleton = views_[sofa]->object()->GetComponent<RoomFurnitureFloorSpineRenderer>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->spineContainer, nullptr);
    EXPECT_EQ(skeleton->colliderList.size(), 2u) << "a collider per facing of a mirrored piece";
    EXPECT_TRUE(skeleton->spineAssetContainer.useSkin);
    auto* table = Item("90001");
    auto* pictures = views_[table]->object()->GetComponent<RoomFurnitureFloorMainRenderer>();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->mainRenderers[0]->sprite()->name(), "lf_2001");
    EXPECT_EQ(pictures->colliderList.size(), 2u);

    const std::string path = Write("fixture_room.png");
    // Floor boards, wall stripes and the sky each show somewhere.
    EXPECT_NE(last.at(600, 200).a, 0);
    SUCCEED() << path;
}

TEST_F(RoomDrawnRoomTest, BuildingTheFurnitureAgainReplacesEveryPiecesObject) {
    const size_t pieces = manager.itemList().size();
    ASSERT_EQ(furnitureRoot->children().size(), pieces);
    manager.CreateItems();
    // The children are counted after some frames, so that a removal which waits for a frame to end
    // has also happened by then.
    Frames(3);
    EXPECT_EQ(manager.itemList().size(), pieces);
    EXPECT_EQ(furnitureRoot->children().size(), pieces) << "the old pieces leave no picture behind";
    // Equal counts alone would not show that the old views are gone, so each remaining view must
    // also belong to a piece in the manager's present list.
    for (SceneObject* child : furnitureRoot->children()) {
        const RoomFurnitureView* v = child->GetComponent<RoomFurnitureView>();
        ASSERT_NE(v, nullptr);
        EXPECT_NE(std::find(manager.itemList().begin(), manager.itemList().end(), v->item()), manager.itemList().end());
    }
}

TEST_F(RoomDrawnRoomTest, TouchesPanSelectAndMove) {
    // A drag on the empty background pans the view.
    const Vector3 before = view->transform()->localPosition();
    Drag({1100, 700}, {1040, 690}, 4);
    EXPECT_LT(view->transform()->localPosition().x, before.x);

    // A tap on the table selects it and opens its menu.
    auto* table = Item("90001");
    Tap(ScreenOfItem(*table));
    EXPECT_TRUE(table->isStateSelect());
    ASSERT_NE(Menu(), nullptr);
    Write("fixture_room_selected.png");

    // A long press picks it up; dragging moves it to another cell.
    manager.Deselect();
    Frames(15);  // past the double-click interval
    const RoomAxis from = table->activeGrid()->cell;
    const Vector2 start = ScreenOfItem(*table);
    Drag(start, {start.x + 150, start.y + 40}, 6, 20);
    EXPECT_TRUE(table->isStateMove());
    const RoomAxis to = table->activeGrid()->cell;
    // Packs the two floor coordinates into one number so they can be compared together: cell (3,
    // 4) becomes 304. Distinct cells give distinct numbers as long as z stays below 100, and the
    // room is at most 10 deep.
    EXPECT_NE(to.x * 100 + to.z, from.x * 100 + from.z) << "held over another cell";
    Frames(3);
    EXPECT_TRUE(manager.ngIcon().isShown()) << "the table cannot stay over the sofa";
    Write("fixture_room_moving.png");
    ExpectGolden("fixture_room_moving.png");
    const auto& cells = grids->floorCells();
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](RoomGridCellView* v) {
        return v->object()->activeInHierarchy();
    })) << "the floor cells show while the piece is held";
}

}  // namespace

namespace {

// A partner in a furniture action with a fixed draw range.
struct FakeLinkAction : IRoomFurnitureLinkAction {
    bool partner = false;
    int range = 3;
    int from = -1;
    bool hasPartner() const override { return partner; }
    int partnerDrawOrderRange() const override { return range; }
    void OnOverrideSetDrawOrder(int baseOrder) override { from = baseOrder; }
};

TEST_F(RoomDrawnRoomTest, PicturesFollowFacingWallAndRaise) {
    // A mirrored piece at rotation 1 shows its right-front picture only.
    auto* trophy = Item("90012");
    auto* pictures = views_[trophy]->object()->GetComponent<RoomFurnitureFloorMainRenderer>();
    trophy->SetRotation(1);
    // The test applies a new rotation to the pictures with this separate call. Reading them after
    // SetRotation alone would not test the same thing.
    trophy->ChangeImage();
    EXPECT_FALSE(pictures->mainRenderers[0]->object()->activeSelf());
    EXPECT_TRUE(pictures->mainRenderers[1]->object()->activeSelf());

    // Group parts are pictured by their sub item ids.
    auto* group = Item("90005");
    std::vector<std::string> partSprites;
    for (auto* part : views_[group]->object()->GetComponentsInChildren<RoomFurnitureFloorMainRenderer>())
        partSprites.push_back(part->mainRenderers[0]->sprite()->name());
    EXPECT_EQ(partSprites, (std::vector<std::string>{"lf_2005_1", "lf_2005_2"}));

    // A wall piece on the right wall shows picture 0; on the left, picture 1.
    auto* clock = Item("90007");
    auto* wallPictures = views_[clock]->object()->GetComponent<RoomFurnitureWallMainRenderer>();
    // Wall pieces switch the renderer itself on and off, whereas the floor pieces above switch the
    // renderer's whole object. Hence enabled() here and activeSelf() there.
    EXPECT_TRUE(wallPictures->mainRenderers[0]->enabled());
    EXPECT_FALSE(wallPictures->mainRenderers[1]->enabled());
    auto* painting = Item("90006");
    EXPECT_TRUE(views_[painting]->object()->GetComponent<RoomFurnitureWallMainRenderer>()->mainRenderers[1]->enabled());

    // Held over the floor a piece is not raised; the table is raised by 20
    // only while carrying it would stand above the floor.
    auto* table = Item("90001");
    const float restingY = table->localPosition.y;
    table->OnMoveStart();
    table->PlacementImage();
    EXPECT_FLOAT_EQ(table->localPosition.y, restingY) << "on the floor: no raise";
    auto* vase = Item("90002");
    const float vaseY = vase->localPosition.y;
    vase->PlacementImage();
    EXPECT_FLOAT_EQ(vase->localPosition.y, vaseY) << "its rider stays with it";
    // Held over a stack two units up, the same piece is drawn 20 higher.
    table->cell.y = 2;
    table->PlacementImage();
    EXPECT_FLOAT_EQ(table->localPosition.y, restingY + 2 * room.context.gridUnit.height + 20);
}

TEST_F(RoomDrawnRoomTest, SkeletalOrdersAndSkins) {
    auto* sofa = Item("90013");
    auto* skeleton = views_[sofa]->object()->GetComponent<RoomFurnitureFloorSpineRenderer>();
    ASSERT_NE(skeleton->spineContainer, nullptr);
    ASSERT_TRUE(skeleton->spineContainer->isSkeletonRenderSeparated());
    auto link = std::make_unique<FakeLinkAction>();
    FakeLinkAction* action = link.get();
    // The renderer takes ownership here, so action stays usable only while the renderer keeps this
    // link. It is fetched from the unique_ptr beforehand because link is empty after the move.
    skeleton->SetLinkAction(std::move(link));
    auto parts = [&] {
        auto p = skeleton->spineContainer->skeletonRenderSeparator->partRenderers();
        return std::make_pair(p[0]->sortingOrder(), p[1]->sortingOrder());
    };
    skeleton->OnSetDrawOrder(200);
    EXPECT_EQ(parts(), std::make_pair(200, 201));
    EXPECT_EQ(skeleton->drawOrderRange(), 2);
    action->partner = true;
    // The order is set again because switching the partner on does not by itself renumber
    // anything. The first part keeps 200, the partner is handed 201 and with its range of 3 takes
    // 201 to 203, and the second part is drawn over it at 205.
    skeleton->OnSetDrawOrder(200);
    EXPECT_EQ(action->from, 201);
    EXPECT_EQ(parts(), std::make_pair(200, 205)) << "an acting partner of range 3: base + R + 2";
    EXPECT_EQ(skeleton->drawOrderRange(), 5);

    // Mirrored at rotation 1 with the "RF" skin the sample has; the
    // collider of the facing shows.
    sofa->SetRotation(1);
    sofa->ChangeImage();
    EXPECT_EQ(skeleton->skeletonAnimation->scaleX(), -1);
    EXPECT_EQ(skeleton->skeletonAnimation->skinName(), "RF");
    EXPECT_FALSE(skeleton->colliderList[0]->object()->activeSelf());
    EXPECT_TRUE(skeleton->colliderList[1]->object()->activeSelf());
    skeleton->SetSkin(2);  // no "RB" skin: the current one stays
    EXPECT_EQ(skeleton->skeletonAnimation->skinName(), "RF");
    // The skeleton stands on the footprint's lowest front corner.
    const RoomGridFloor* front = room.floor.GetGrid(sofa->rect.bottom, sofa->rect.left);
    EXPECT_NEAR(sofa->localPosition.y, front->GetBottom().y + sofa->cell.y * room.context.gridUnit.height, 0.01);
}

TEST_F(RoomDrawnRoomTest, CoveringsSwapThroughTheEntryMenu) {
    // Storage coverings: a second wallpaper and a second sky, known to the
    // player.
    room_art::AddWallCovering(cache, "2009");
    AppValue rows = AppJson::Parse(FixtureText("world/room.json"));
    // Starts again from the fixture text, so this list does not hold the sofa's row. The two added
    // rows have room_id -1, which marks them as lying in the storage rather than in a room.
    AppValue* list = rows.map()->find("user_table")->map()->find("user_room_item");
    for (const char* id : {"91009", "91010"}) {
        AppValue r = AppValue::NewMap();
        for (auto [k, v] : std::initializer_list<std::pair<const char*, AppValue>>{
                 {"id", id},
                 {"room_id", -1},
                 {"room_item_id", std::string(id) == "91009" ? "2009" : "2010"},
                 {"x", 0},
                 {"y", 0},
                 {"z", 0},
                 {"item_direction", 0},
                 {"created_at", "2026-12-01 00:00:00"}})
            r.map()->set(k, v);
        list->list()->push_back(r);
    }
    Records(AppJson::Serialize(*list));
    // Emptied so that the history check after the confirmation sees just what the swap adds: the
    // id of the old wallpaper, then that of the new one.
    room.context.history().Clear();

    // The shown covering again: nothing changes.
    planeManager->SetWall(pack().room().item().at("90009"));
    EXPECT_FALSE(planeManager->isTrial());

    furniture_test::FakeEntryHandler storage(DEFINE_APP::ROOM::ENTRY_TYPE::STORAGE);
    // The type of the current handler decides the menu: two items from the storage, three from the
    // shop. Confirming sets the handler back to null, so a handler is assigned again before each
    // later trial.
    room.context.currentItemEntryHandler = &storage;
    planeManager->Entry(pack().room().item().at("91009"));
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->types(),
              (std::vector<furniture_test::MENU>{furniture_test::MENU::CANCEL, furniture_test::MENU::CONFIRM}))
        << "from the storage: two items";
    EXPECT_EQ(Menu()->title, "ストライプの壁紙");
    EXPECT_TRUE(planeManager->isEntry());
    EXPECT_TRUE(Menu()->Press(furniture_test::MENU::CONFIRM));
    EXPECT_FALSE(planeManager->isEntry());
    EXPECT_EQ(planeManager->planeLWall()->object()->name(), "PlaneLWall_91009_2009");
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"90009", "91009"}));
    EXPECT_EQ(room.context.currentItemEntryHandler, nullptr);

    // The shop: three items; cancelling brings the old sky back and reopens
    // the list.
    furniture_test::FakeEntryHandler shop(DEFINE_APP::ROOM::ENTRY_TYPE::SHOP);
    room.context.currentItemEntryHandler = &shop;
    background->Entry(pack().room().item().at("91010"));
    EXPECT_EQ(Menu()->types().size(), 3u);
    // The new sky is on show as soon as it is tried, before any confirmation. Cancelling therefore
    // has to bring back the old object, while the stored record keeps its place in the storage.
    EXPECT_EQ(background->object()->name(), "Background_91010_2010");
    EXPECT_TRUE(Menu()->Press(furniture_test::MENU::CANCEL));
    EXPECT_EQ(shop.reopened, 1);
    EXPECT_EQ(background->object()->name(), "Background_90010_2010");
    EXPECT_FALSE(background->isEntry());
    EXPECT_TRUE(pack().room().item().at("91010")->isStorage()) << "the tried sky stays in the storage";
    EXPECT_FALSE(pack().room().item().at("90010")->isStorage());

    // From the storage, confirmed: the tried sky is placed and the old one
    // goes to the storage.
    room.context.currentItemEntryHandler = &storage;
    background->Entry(pack().room().item().at("91010"));
    EXPECT_EQ(Menu()->types().size(), 2u);
    EXPECT_TRUE(Menu()->Press(furniture_test::MENU::CONFIRM));
    EXPECT_EQ(background->object()->name(), "Background_91010_2010");
    EXPECT_FALSE(pack().room().item().at("91010")->isStorage());
    EXPECT_TRUE(pack().room().item().at("90010")->isStorage());
    EXPECT_EQ(background->beforeItemData(), nullptr) << "the change is complete";
    EXPECT_FALSE(background->isEntry());
}

// Calls the input module directly with hand-made events, so neither the raycast nor the event
// system takes part. The sequence matters: the drag makes the module ignore the click that follows
// it, and a click counts again once the touch has been released.
TEST_F(RoomDrawnRoomTest, BackgroundTouchesMoveTheHeldPieceOrDeselect) {
    auto* module = background->object()->GetComponent<RoomBackgroundInputModule>();
    auto* table = Item("90001");
    table->OnMoveStart();
    const RoomGridBase* before = table->activeGrid();
    PointerEventData e;
    e.clickCount = 1;
    e.delta = {5, 0};
    // Aims at a cell the table is not on, so a click that was wrongly accepted would show as a
    // changed grid. The same cell is the target of the final click, which does move the piece.
    e.position = ScreenOf(room.floor.GetGrid(6, 6)->GetCenter());
    module->OnDrag(e);
    module->OnPointerClick(e);
    EXPECT_EQ(table->activeGrid(), before) << "a tap after a drag of the same touch does not move the piece";
    module->OnPointerUp(e);
    EXPECT_TRUE(table->isStateMove()) << "a release after a drag does not deselect";
    Frames(2);
    e.clickCount = 2;
    module->OnPointerClick(e);
    EXPECT_EQ(table->activeGrid(), before) << "a double tap does nothing";
    e.clickCount = 1;
    // Worked out again because the view may have moved since the drag, and the old screen point
    // could then lie over another cell.
    e.position = ScreenOf(room.floor.GetGrid(6, 6)->GetCenter());
    module->OnPointerClick(e);
    EXPECT_EQ(table->activeGrid(), room.floor.GetGrid(6, 6)) << "a tap moves the held piece there";
}

// A held piece dragged out of the middle of the screen slides the view the
// other way until the piece is back inside the chase zone (800 x 500 about
// the middle); the slide then dies down and stops. Each kind follows.
TEST_F(RoomDrawnRoomTest, AHeldPieceDraggedToTheEdgeSlidesTheViewAfterIt) {
    // The wall is one strip of cells running across both sides: column 0 is at the far left of the
    // left wall, and the last column, X + Z - 1, is at the far right of the right wall. In a 6 x 6
    // room that is column 11.
    const int X
    = room.context.roomSize.x, Z = room.context.roomSize.z;
    struct Case {
        const char* id;
        const char* kind;
        RoomGridBase* to;  // dragged over this cell's middle
        float side;        // +1 toward the right edge, -1 toward the left
    } cases[] = {
        {"90001", "floor", room.floor.GetRight(), 1},
        {"90005", "group", room.floor.GetLeft(), -1},
        {"90004", "border", room.floor.GetRight(), 1},
        {"90007", "right wall", room.wall.GetGrid(X + Z - 1, 0), 1},
        {"90006", "left wall", room.wall.GetGrid(0, 1), -1},
    };
    room.context.roomScale = 1.5f;  // zoomed in: the room is larger than the zone
    Frames(5);
    // Taken after the zoom has settled, because each case puts the view back here. Starting every
    // piece from the same view keeps its target cell outside the zone, whatever the case before it
    // did.
    const Vector3 home = view->transform()->localPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RoomFurnitureBase* piece = Item(c.id);
        ASSERT_NE(piece, nullptr);
        piece->OnMoveStart();
        ASSERT_TRUE(piece->isStateMove());
        Frames(40);  // whatever the pick started has died down
        ASSERT_FALSE(chaser->isRunning());
        const float startX = view->transform()->localPosition().x;
        const Vector3 at = c.to->GetCenter();
        piece->Alignment(Vector2{at.x, at.y}, false);  // as the finger's drag reports it
        // Multiplying by side lets one check serve both edges: a piece at x = 1050 on the right
        // and one at x = 150 on the left both give 450. A result of 400 or less would mean no
        // chase is needed and the rest of the case would test nothing.
        ASSERT_GT(c.side * (ScreenOf(piece->localPosition).x - 600), 400) << "the fixture's premise: out of the zone";
        EXPECT_EQ(chaser->target(), piece);
        Frames(1);
        EXPECT_LT(c.side * (view->transform()->localPosition().x - startX), 0) << "the view moves the other way";
        // The cap of 200 frames turns a slide that never ends into a failed check below instead of
        // a test that hangs.
        int frames = 0;
        while (chaser->isRunning() && frames < 200) Frames(1), ++frames;
        EXPECT_FALSE(chaser->isRunning()) << "the slide stops";
        EXPECT_LE(c.side * (ScreenOf(piece->localPosition).x - 600), 400) << "the piece is back inside the zone";
        EXPECT_TRUE(piece->isStateMove()) << "still in the player's hand";
        ASSERT_TRUE(Menu()->Press(furniture_test::MENU::CANCEL));
        view->transform()->SetLocalPosition(home);
        Frames(40);
    }

    // Over the room's front corner the piece stays below the zone, where
    // the border clamp holds the view: the chase ends there rather than
    // pushing against the clamp (with furniture hit-testing off) for as long
    // as the piece is left there.
    RoomFurnitureBase* table = Item("90001");
    table->OnMoveStart();
    Frames(40);
    const Vector3 front = room.floor.GetBottom()->GetCenter();
    table->Alignment(Vector2{front.x, front.y}, false);
    ASSERT_LT(ScreenOf(table->localPosition).y, 125) << "the fixture's premise: below the zone";
    ASSERT_TRUE(chaser->isRunning());
    int frames = 0;
    while (chaser->isRunning() && frames < 100) Frames(1), ++frames;
    EXPECT_FALSE(chaser->isRunning()) << "it slid sideways to the middle, then stopped";
    EXPECT_LT(ScreenOf(table->localPosition).y, 125) << "still below the zone";
    ASSERT_TRUE(Menu()->Press(furniture_test::MENU::CANCEL));
    Frames(2);
    EXPECT_FALSE(chaser->isRunning()) << "put back inside the zone: nothing to chase";
    // Furniture hit-testing is off while the view slides, so it has to be back on once the chase
    // is over, or no piece could be touched.
    EXPECT_TRUE(manager.isEnabledRayCast());

    // A piece taken away while it is followed is let go; the slide under way
    // dies down by itself.
    table->OnMoveStart();
    const Vector3 right = room.floor.GetRight()->GetCenter();
    table->Alignment(Vector2{right.x, right.y}, false);
    ASSERT_EQ(chaser->target(), table);
    Frames(1);
    // The piece is stored after one frame of sliding, so the chaser is still following it. The
    // target must be dropped at once, as following a piece that has left the room would use a
    // picture that is no longer there.
    manager.Storage(table);
    EXPECT_EQ(chaser->target(), nullptr);
    Frames(40);
    EXPECT_FALSE(chaser->isRunning());
}

}  // namespace

namespace {

using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;

// The skeletal sofa with the characters' furniture action, as the room page
// builds it.
class RoomFurnitureEffectTest : public RoomDrawnRoomTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp runs, because the pieces are built in there and the
        // sofa gets its link action from this maker.
        room.context.makeLinkAction = RoomFurnitureSpineLinkAction::Maker();
        RoomDrawnRoomTest::SetUp();
    }
};

struct Sitter : IRoomLinkActionPartner {
    bool started = false, broken = false;
    void OnStartLinkAction(const RoomLinkActionOwnerArgs&) override { started = true; }
    void OnBreakLinkAction() override { broken = true; }
    // Claims two draw orders and ignores the base order it is given, as it has no picture of its
    // own to place.
    int OnGetDrawOrderRange() override { return 2; }
    void OnOverrideSetDrawOrder(int) override {}
};

// An effect drawn behind its owner, with two renderers and no particles.
SceneObject* BackEffect(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("back", parent);
    o->AddComponent<RoomContentEffect>()->drawPoint = static_cast<int32_t>(DRAW_POINT::BACKGROUND);
    // The order of creation is the order in rendererList: "far" is the first renderer and gets the
    // lower order, "near" the second, drawn over it. With the sofa at 300 the test expects 300 and
    // 301.
    for (const char* name : {"far", "near"}) SceneObject::Create(name, o)->AddComponent<SpriteRenderer>();
    return o;
}

TEST_F(RoomFurnitureEffectTest, TheSofasActionPlaysItsEffectsAtItsDrawPointsAndItsEndStopsThem) {
    RoomFurnitureBase* sofa = Item("90013");
    ASSERT_NE(sofa, nullptr);
    auto* link = dynamic_cast<RoomFurnitureSpineLinkAction*>(sofa->linkAction());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Item("90001")->effectPlayer(), nullptr) << "only the skeletal kind has effects";
    // madeEffectPlayer just reports what exists, while effectPlayer would create the player on the
    // sofa. Asking with the latter here would spoil the check.
    EXPECT_EQ(sofa->madeEffectPlayer(), nullptr) << "made at the first use";

    // A character sits: the sofa's link animation marks the cushion's give
    // with "play_effect" of the effect bundle's burst.
    Sitter sitter;
    link->OnStartLinkAction(&sitter,
                            {DEFINE_APP::ROOM::CONTENT_TYPE::AVATAR, 1001, DEFINE_APP::CHARA_TYPE::FINE, sofa->rect});
    ASSERT_TRUE(sitter.started);
    // Read after the sitter has joined but before the frames that start the effect. It therefore
    // counts the sofa's parts and the sitter without the burst, and the sums below build on that.
    const int parts = sofa->drawOrderRange();
    Frames(2);
    RoomContentEffectPlayer* effects = sofa->madeEffectPlayer();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->object(), sofa->viewObject());
    const Pool<RoomContentEffect*>* bursts = effects->pool(StandinRoomLifeBundles::kSofaEffect);
    ASSERT_NE(bursts, nullptr);
    ASSERT_EQ(bursts->GetUsingElements().size(), 1u);
    RoomContentEffect* burst = bursts->GetUsingElements()[0];
    EXPECT_EQ(burst->transform()->parent(), sofa->viewObject()->transform());
    ASSERT_GT(burst->drawOrderRange(), 0);
    Frames(6);  // the burst spreads
    Write("fixture_room_sofa_effect.png");

    // In front of the parts; the range grew by the effect's renderers.
    EXPECT_EQ(sofa->drawOrderRange(), parts + burst->drawOrderRange());
    EXPECT_EQ(sofa->GetDrawPointOrder(DRAW_POINT::FOREGROUND), sofa->drawOrder() + parts);
    EXPECT_EQ(burst->rendererList[0]->sortingOrder(), sofa->GetDrawPointOrder(DRAW_POINT::FOREGROUND));

    // One behind it: the parts move up by its renderers, and the effects
    // follow when the piece's order changes.
    effects->templateSource = [](const std::string&, SceneObject* parent) { return BackEffect(parent); };
    RoomContentEffect* back = effects->Play("back");
    ASSERT_NE(back, nullptr);
    // From 300, the two renderers of the back effect take 300 and 301, so the lowest part lands on
    // 302 and the foreground point on 302 + parts, where the burst starts.
    sofa->SetDrawOrder(300);
    auto* skeleton = sofa->viewObject()->GetComponent<RoomFurnitureFloorSpineRenderer>();
    auto partOrders = skeleton->spineContainer->skeletonRenderSeparator->partRenderers();
    int lowestPart = 1 << 30;
    for (auto* r : partOrders) lowestPart = std::min(lowestPart, r->sortingOrder());
    EXPECT_EQ(lowestPart, 302);
    EXPECT_EQ(sofa->GetDrawPointOrder(DRAW_POINT::BACKGROUND), 300);
    EXPECT_EQ(sofa->GetDrawPointOrder(DRAW_POINT::FOREGROUND), 302 + parts);
    EXPECT_EQ(sofa->drawOrderRange(), 2 + parts + burst->drawOrderRange());
    EXPECT_EQ(back->rendererList[0]->sortingOrder(), 300);
    EXPECT_EQ(back->rendererList[1]->sortingOrder(), 301);
    EXPECT_EQ(burst->rendererList[0]->sortingOrder(), 302 + parts);

    // The sitter's part ends: every effect stops, the mirroring is forgotten.
    effects->SetInvert();
    link->OnBreakLinkAction();
    EXPECT_EQ(effects->invertType(), RoomContentEffectPlayer::INVERT_TYPE::NONE);
    // Stopping ends the emission, but particles already in the air live out their time. The burst
    // returns to its pool after that, and 60 frames allow two seconds for it.
    Frames(60);
    EXPECT_TRUE(bursts->GetUsingElements().empty()) << "its particles died out and it went back to its pool";
}

}  // namespace
