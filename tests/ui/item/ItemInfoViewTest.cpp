// The item view: faces by item type, the atlas icon and its downloaded
// fallback at the kept size, the texts, reward bundles with and without an
// info row, the detail modal, the card select callback, the scale and the
// list-row form.

#include "ui/item/ItemIconTemplate.h"
#include "ui/item/ItemInfoView.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/define/DefinePrefab.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "engine/core/ObjectCloner.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/cache/Cache.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/itemlookup/ItemInfo.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/room/MstRoomData.h"
#include "net/access/NetServices.h"
#include "net/access/DefineAppAccess.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using IT = DEFINE_APP::ITEM_TYPE;
// The type numbers as they stand in the JSON tables and in the icon names: kItem with id 1 looks
// for item_6_1.
constexpr int32_t kCard = 5, kItem = 6, kRoom = 7, kCostume = 8, kCoin = 4;

// Fakes of the faces of the higher layers: each records what it was asked.
class FakeCardFace : public BaseDataView, public ICardDataView {
public:
    // Borrowed from the fixture and null until Make sets it. Init and the setters write through it
    // without a check, so the face has to be wired before use.
    std::vector<std::string>* calls = nullptr;
    void Init(int32_t cardId, bool useUserData) override {
        calls->push_back("card " + std::to_string(cardId) + (useUserData ? " user" : " master"));
    }
    void SetActiveLv(bool active) override { calls->push_back(std::string("lv ") + (active ? "on" : "off")); }
    void SetEnableLongTap(bool enable, ViewAction cb) override {
        calls->push_back(std::string("longtap ") + (enable ? "on" : "off") + (cb ? " cb" : ""));
    }
    void SetEnableSelectBtn(bool enable, ViewAction cb) override {
        calls->push_back(std::string("select ") + (enable ? "on" : "off") + (cb ? " cb" : ""));
    }
};
class FakeRoomFace : public BaseDataView, public IRoomItemDataView {
public:
    std::vector<std::string>* calls = nullptr;
    // A null record is logged as "room none", which tells a call without data apart from no call
    // at all.
    void Init(std::shared_ptr<const MstRoomItemData> data) override {
        calls->push_back("room " + (data ? data->room_item_id : std::string("none")));
    }
};
class FakeCostumeFace : public BaseDataView, public ICharaCostumeDataView {
public:
    std::vector<std::string>* calls = nullptr;
    void Init(int32_t costumeId) override { calls->push_back("costume " + std::to_string(costumeId)); }
};

// Pairs of table name and file text, written to disk afresh for each test. The groups cover the
// bundle cases: 3 has items and no info row, 2 has both, 4 and 6 have an info row alone, and 6 has
// an empty image path. Group 99, used below, is in neither table.
const char* kTables[][2] = {
    {"m_item_consume",
     R"({"list": [
        {"item_consume_id": 1, "item_category": 7, "name": "ノート", "description": "d", "limit_count": 9999, "item_unit": "冊", "is_display": true},
        {"item_consume_id": 2, "item_category": 3, "name": "ドリンク", "description": "d", "limit_count": 999, "item_unit": "本", "is_display": true}]})"},
    {"m_card", R"({"list": [{"card_id": 10011001, "name": "ひかり"}]})"},
    {"m_room_item", R"({"list": [{"room_item_id": "3001", "name": "ソファ"}]})"},
    {"m_chara_costume", R"({"list": [{"chara_costume_id": 100101, "chara_id": 1001, "costume_name": "制服"}]})"},
    {"m_home_bg", R"({"list": []})"},
    // Group 3 lists id 5 before id 1: its first item is the first row.
    {"m_item_group",
     R"({"list": [
        {"id": 5, "item_group_id": 3, "item_type": 6, "item_id": 1, "item_qty": 7},
        {"id": 1, "item_group_id": 3, "item_type": 4, "item_id": 0, "item_qty": 100},
        {"id": 1, "item_group_id": 2, "item_type": 6, "item_id": 2, "item_qty": 1}]})"},
    {"m_item_group_info",
     R"({"list": [
        {"item_group_id": 2, "view_type": 1, "image_path": "item/group_2.png", "title": "ごほうびセット", "description": ""},
        {"item_group_id": 4, "view_type": 2, "image_path": "item/group_4.png", "title": "パスの中身", "description": ""},
        {"item_group_id": 6, "view_type": 2, "image_path": "", "title": "絵のないセット", "description": ""}]})"},
};

// One view with every template part, laid out on the test canvas.
struct Parts {
    // Borrowed pointers into the scene that Make builds; copying a Parts copies no objects.
    ItemInfoView* view = nullptr;
    SceneObject *wrap = nullptr, *atlasObj = nullptr, *externalObj = nullptr, *picture = nullptr;
    SceneObject *newIcon = nullptr, *frame = nullptr, *costumeParent = nullptr;
    FakeCardFace* card = nullptr;
    FakeRoomFace* room = nullptr;
    FakeCostumeFace* costume = nullptr;
    RawImage* raw = nullptr;
    Text *name = nullptr, *qty = nullptr, *detail = nullptr;
    ButtonComponent* detailBtn = nullptr;
    SpriteAtlasUV* uv = nullptr;

    // What is shown, as a set of part names.
    std::set<std::string> Shown() const {
        std::set<std::string> s;
        const std::pair<const char*, SceneObject*> all[] = {{"wrap", wrap},
                                                            {"atlas", atlasObj},
                                                            {"external", externalObj},
                                                            {"new", newIcon},
                                                            {"frame", frame},
                                                            {"card", card->object()},
                                                            {"room", room->object()},
                                                            {"costumeParent", costumeParent},
                                                            {"costume", costume->object()},
                                                            {"detail", detailBtn->object()}};
        for (const auto& [n, o] : all)
            if (o->activeInHierarchy()) s.insert(n);
        return s;
    }
};

class ItemViewTest : public BasicFixture {
protected:
    // As a member it exists before SetUp runs and until after TearDown, and both of them use
    // NetServices::Get().
    ScopedServices<NetServices> netServices;
    void SetUp() override {
        BasicFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side out of each other's
        // directory. Leftovers under the same name are removed before the directory is made.
        dir_ = std::filesystem::temp_directory_path() / ("ui-item-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        // The environment table installs its own switches on first use; let
        // it do so now so that the plain-file switches below stay in force.
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        // WriteTable stores plain JSON, so reading has to be set to unencrypted files.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        MasterDataPack::Reset();
        AppDebug::SetSwitches({true, false});
        AppDebug::SetConsoleSink([this](const AppDebug::ConsoleLine& l) { logLines.push_back(l.text); });
        // Comes after the paths are configured, so that the tables land in this test's directory,
        // and before a view looks up a row.
        for (const auto& t : kTables) WriteTable(t[0], t[1]);
        Cache::ResetCacheAll();
        // Requests are collected here instead of being loaded. A test answers one through Arrive
        // or AccessCancel, so it decides when a picture comes and whether it comes at all.
        NetServices::Get().imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { queued.push_back(a); };
        ItemGroupDetailModal::SetOptionMaker({});

        AssetRef<Texture2D> tex = Texture2D::Create(4, 4);
        atlas = SceneObject::Create("ItemAtlas")->AddComponent<SpriteAtlas>();
        // The atlas holds item 1 and coin 0 in both sizes and nothing else. Item 2 is absent, so
        // it takes the download path.
        for (const char* n : {"item_6_1", "item_small_6_1", "item_4_0", "item_small_4_0"})
            atlas->sprites.push_back(Sprite::Create(tex, RectF{0, 0, 2, 2}, Vector2{0.5f, 0.5f}, 100.0f, n));
    }
    // Undoes the global state set in SetUp and leaves the base fixture for last. The image queue
    // and the console sink capture this, so neither may stay installed once the fixture is gone.
    void TearDown() override {
        ItemGroupDetailModal::SetOptionMaker({});
        AppMgrs::setScene(nullptr);
        NetServices::Get().imageQueue = nullptr;
        Cache::ResetCacheAll();
        MasterDataPack::Reset();
        AppDebug::Reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::filesystem::remove_all(dir_);
        BasicFixture::TearDown();
    }
    void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        // The table path may lie in folders that do not exist yet.
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }

    // Builds root > Scaler > Wrap, with Icon and External under Wrap and Picture under External.
    // The marks, the texts, the card and room faces and the costume's parent sit directly under
    // Scaler. The detail button hangs from the root instead, so the view's scaling does not shrink
    // it. The atlas from SetUp must exist by now. Views made in one test share position and size
    // and differ in name alone.
    Parts Make(const std::string& name = "ItemInfoView") {
        Parts p;
        SceneObject* root = Box(name, nullptr, {0, 0}, {100, 100});
        p.view = root->AddComponent<ItemInfoView>();
        SceneObject* scaler = Box("Scaler", root, {0, 0}, {100, 100});
        p.wrap = Box("Wrap", scaler, {0, 0}, {100, 100});
        p.atlasObj = Box("Icon", p.wrap, {0, 0}, {80, 80});
        p.atlasObj->AddComponent<Image>();
        p.uv = p.atlasObj->AddComponent<SpriteAtlasUV>();
        p.uv->setSpriteAtlas(atlas);
        p.externalObj = Box("External", p.wrap, {0, 0}, {80, 80});
        auto* gv = p.externalObj->AddComponent<GameImageView>();
        // The picture has its own object below the loader's, so one can be hidden without the
        // other. The "Shared" view further down covers the layout where both are one object.
        p.picture = Box("Picture", p.externalObj, {0, 0}, {80, 80});
        p.raw = p.picture->AddComponent<RawImage>();
        gv->targetTexture = Handle<RawImage>(p.raw);
        p.newIcon = Box("New", scaler, {0, 0}, {10, 10});
        p.frame = Box("Frame", scaler, {0, 0}, {10, 10});
        p.card = Box("Card", scaler, {0, 0}, {10, 10})->AddComponent<FakeCardFace>();
        p.room = Box("Room", scaler, {0, 0}, {10, 10})->AddComponent<FakeRoomFace>();
        p.costumeParent = Box("CostumeParent", scaler, {0, 0}, {10, 10});
        p.costume = Box("Costume", p.costumeParent, {0, 0}, {10, 10})->AddComponent<FakeCostumeFace>();
        // One log for the three faces, so it also shows the order of calls across them.
        p.card->calls = p.room->calls = p.costume->calls = &faceCalls;
        p.name = Box("Name", scaler, {0, 0}, {10, 10})->AddComponent<Text>();
        p.qty = Box("Qty", scaler, {0, 0}, {10, 10})->AddComponent<Text>();
        p.detail = Box("Detail", scaler, {0, 0}, {10, 10})->AddComponent<Text>();
        // Covers the whole view, so a tap on the view reaches it while it is active. It has the
        // same name as the "Detail" text under Scaler, which matters for a lookup by name.
        SceneObject* btn = Box("Detail", root, {0, 0}, {100, 100});
        btn->AddComponent<Image>();
        p.detailBtn = btn->AddComponent<ButtonComponent>();

        ItemInfoView* v = p.view;
        v->txtItemName = Handle<Text>(p.name);
        v->txtItemQuantity = Handle<Text>(p.qty);
        v->txtItemDetail = Handle<Text>(p.detail);
        v->objFrameSprite = Handle<SceneObject>(p.frame);
        v->objNewIcon = Handle<SceneObject>(p.newIcon);
        v->wrapSprItem = Handle<SceneObject>(p.wrap);
        v->sprItem = Handle<SpriteAtlasUV>(p.uv);
        v->externalItemImageView = Handle<GameImageView>(gv);
        v->cardDataView = Handle<Component>(p.card);
        v->roomItemDataView = Handle<Component>(p.room);
        v->charaCostumeDataViewParent = Handle<SceneObject>(p.costumeParent);
        v->charaCostumeDataView = Handle<Component>(p.costume);
        v->btnDetailComponent = Handle<ButtonComponent>(p.detailBtn);
        v->scallerRectTransform = Handle<RectLayout>(scaler->rect());
        return p;
    }
    // Presses and releases at the point where a Box placed at {0, 0} lies, with a frame in between
    // so that the two are seen as separate inputs.
    void Tap() {
        Step();
        Press({400, 300});
        Step();
        Release({400, 300});
        Step();
    }
    // Plays a successful download by calling the request's own callback with a fresh w by h
    // texture; without a callback it does nothing.
    static void Arrive(const std::shared_ptr<ImageAccess>& a, int w, int h) {
        if (a->accessSuccess) a->accessSuccess(a, Texture2D::Create(w, h));
    }

    std::filesystem::path dir_;
    std::vector<std::string> logLines;
    std::vector<std::string> faceCalls;
    std::vector<std::shared_ptr<ImageAccess>> queued;
    SpriteAtlas* atlas = nullptr;
};

using Shown = std::set<std::string>;

}  // namespace

// Checks for each item type which parts show and what the faces were asked, with the calls
// compared in order. After a card is filled, its level, long tap and select button are switched
// off, and no callback is handed over.
TEST_F(ItemViewTest, FacesByType) {
    struct Case {
        int32_t type, id;
        Shown shown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kCard, 10011001, {"card"}, {"card 10011001 user", "lv off", "longtap off", "select off"}},
        {kItem, 1, {"wrap", "atlas"}, {}},
        {kRoom, 3001, {"room"}, {"room 3001"}},
        {kCostume, 100101, {"costumeParent", "costume"}, {"costume 100101"}},
        {kCoin, 0, {"wrap", "atlas"}, {}},
        // Rows the master lacks: the face shows; the card and costume faces
        // have no record to show, the room face is told there is none.
        {kCard, 999, {"card"}, {}},
        {kRoom, 999, {"room"}, {"room none"}},
        {kCostume, 999, {"costumeParent", "costume"}, {}},
    };
    Parts p = Make();
    // One view through all cases: each Init also hides the faces of the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        faceCalls.clear();
        p.view->Init(c.type, c.id, 1, false);
        EXPECT_EQ(p.Shown(), c.shown);
        EXPECT_EQ(faceCalls, c.calls);
    }
    // The plain item and the coin were both found in the atlas, so no picture was asked for.
    EXPECT_TRUE(queued.empty());

    // SetActiveByItemType switches the faces without filling them.
    faceCalls.clear();
    p.view->SetActiveByItemType(kRoom);
    EXPECT_TRUE(p.room->object()->activeSelf());
    EXPECT_FALSE(p.wrap->activeSelf());
    EXPECT_TRUE(faceCalls.empty());
}

// The item icons outside the room show furniture by its thumbnail, hidden
// until it has arrived; a record the master lacks shows none.
TEST_F(ItemViewTest, FurnitureThumbnailFace) {
    Parts p = Make();
    // Takes the place of the recording room face: the view's handle now leads here, while p.room
    // stays in the tree without getting calls.
    RoomItemThumbnailView* face = RoomItemThumbnailView::Build(p.view->scallerRectTransform.Get()->object(), 100);
    p.view->roomItemDataView = Handle<Component>(face);
    SceneObject* thumbnail = face->imageView.Get()->targetObject();

    p.view->Init(kRoom, 3001, 1, false);
    EXPECT_TRUE(face->object()->activeSelf());
    ASSERT_EQ(queued.size(), 1u);
    // The request puts image/ before the path that ThumbnailFile gives, here
    // room/thumbnail/3001.png.
    EXPECT_EQ(queued[0]->fileName, "image/room/thumbnail/3001.png");
    EXPECT_FALSE(thumbnail->activeSelf());
    Arrive(queued[0], 8, 8);
    EXPECT_TRUE(thumbnail->activeInHierarchy());

    p.view->Init(kRoom, 999, 1, false);
    // The count is still 1, so a missing record starts no request. The thumbnail shown for 3001 is
    // hidden again, or the old furniture would stand for the unknown one.
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_FALSE(thumbnail->activeSelf());

    MstRoomItemData named, padded;
    named.room_item_id = "sofa_a";
    padded.room_item_id = "0042";
    // An id made of digits is written as a number, so 0042 becomes 42; an id with letters goes
    // into the file name as it is.
    EXPECT_EQ(RoomItemThumbnailView::ThumbnailFile(named), "room/thumbnail/sofa_a.png");
    EXPECT_EQ(RoomItemThumbnailView::ThumbnailFile(padded), "room/thumbnail/42.png");
}

// The icon name is item_ plus type and id, with small_ put in for the small family. If the atlas
// has that sprite it is shown; otherwise the same name is requested as a picture under
// image/item/. Item 2 in the small family thus becomes image/item/item_small_6_2.png.
TEST_F(ItemViewTest, AtlasIconOrDownloadedPictureBySizeFamily) {
    using VT = ItemInfoView::ITEM_DATA_VIEW_TYPE;
    struct Case {
        VT viewType;
        int32_t type, id;
        const char* sprite;  // shown from the atlas, or null
        const char* file;    // downloaded, or null
    };
    const Case cases[] = {
        {VT::ITEM_NORMAL, kItem, 1, "item_6_1", nullptr},
        {VT::ITEM_SMALL, kItem, 1, "item_small_6_1", nullptr},
        {VT::ITEM_NORMAL, kCoin, 0, "item_4_0", nullptr},
        {VT::ITEM_NORMAL, kItem, 2, nullptr, "image/item/item_6_2.png"},
        {VT::ITEM_SMALL, kItem, 2, nullptr, "image/item/item_small_6_2.png"},
        // A type the catalogue does not know is still an icon.
        {VT::ITEM_NORMAL, 555, 1, nullptr, "image/item/item_555_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        // Each case gets a new view, but the queue belongs to the fixture and has to be cleared by
        // hand.
        Parts p = Make();
        // Set before Init, which needs it to choose the icon name.
        p.view->itemDataViewType = c.viewType;
        queued.clear();
        p.view->Init(c.type, c.id, 1, false);
        if (c.sprite != nullptr) {
            EXPECT_EQ(p.uv->spriteName(), std::optional<std::string>(c.sprite));
            EXPECT_TRUE(p.uv->sprite());
            EXPECT_TRUE(p.atlasObj->activeSelf());
            EXPECT_FALSE(p.externalObj->activeSelf());
            EXPECT_TRUE(queued.empty());
        } else {
            EXPECT_FALSE(p.atlasObj->activeSelf());
            EXPECT_TRUE(p.externalObj->activeSelf());
            ASSERT_EQ(queued.size(), 1u);
            EXPECT_EQ(queued[0]->fileName, c.file);
        }
    }
}

// Make lays the picture out at 80 by 80, and textures of other sizes and shapes must not change
// that.
TEST_F(ItemViewTest, DownloadedPictureKeepsTheSizeTheWidgetHad) {
    Parts p = Make();
    p.view->Init(kItem, 2, 1, false);
    ASSERT_EQ(queued.size(), 1u);
    Arrive(queued[0], 256, 128);
    EXPECT_EQ(p.raw->texture()->width(), 256);  // the picture arrived
    EXPECT_EQ(p.picture->rect()->sizeDelta().x, 80.0f);
    EXPECT_EQ(p.picture->rect()->sizeDelta().y, 80.0f);

    // A failed load and a superseded one keep it as well.
    p.view->Init(kItem, 3, 1, false);
    p.view->Init(kItem, 4, 1, false);  // supersedes item 3
    ASSERT_EQ(queued.size(), 3u);
    // Index 0 is item 2, 1 is item 3 and 2 is item 4, so this ends the current request and not the
    // superseded one. Items 3 to 5 have no row in the table, yet each is still asked for by type
    // and id.
    queued[2]->AccessCancel(true);
    EXPECT_EQ(p.picture->rect()->sizeDelta().x, 80.0f);
    p.view->Init(kItem, 5, 1, false);
    Arrive(queued.back(), 33, 44);
    EXPECT_EQ(p.picture->rect()->sizeDelta().y, 80.0f);

    // Without an image view nothing is loaded and nothing fails.
    Parts bare = Make("Bare");
    // With an image view, item 2 would go to the download, since the atlas lacks it; the empty
    // handle has to stop that quietly.
    bare.view->externalItemImageView = Handle<GameImageView>();
    queued.clear();
    EXPECT_NO_THROW(bare.view->Init(kItem, 2, 1, false));
    EXPECT_TRUE(queued.empty());
}

TEST_F(ItemViewTest, APictureThatDoesNotArriveLeavesNoWhitePlate) {
    Parts p = Make();
    p.view->Init(kItem, 2, 1, false);
    ASSERT_EQ(queued.size(), 1u);
    // Cancelling ends the request without a texture. The picture object is then switched off, so
    // it does not draw with nothing in it.
    queued[0]->AccessCancel(true);
    EXPECT_FALSE(p.picture->activeSelf());
    // The next picture that arrives shows again.
    p.view->Init(kItem, 3, 1, false);
    Arrive(queued.back(), 16, 16);
    EXPECT_TRUE(p.picture->activeSelf());
    // A bundle without a picture of its own asks for none and shows none.
    queued.clear();
    // The overload with two arguments takes a group id and the new mark. Group 6 has an info row
    // with an empty image path: its title is shown, nothing is requested, and the picture that had
    // just arrived for item 3 is hidden.
    p.view->Init(6, false);
    EXPECT_TRUE(queued.empty());
    EXPECT_FALSE(p.picture->activeSelf());
    EXPECT_EQ(p.name->text(), "絵のないセット");

    // Also where the picture sits on the loader's own object, as the drawn
    // icons have it: the bundle's view must not show the loader again.
    Parts shared = Make("Shared");
    // The target now lies on the External object itself, so hiding the picture hides the loader
    // too. If the bundle's view switched the loader on after that, the empty picture would come
    // back with it.
    auto* raw = shared.externalObj->AddComponent<RawImage>();
    shared.view->externalItemImageView.Get()->targetTexture = Handle<RawImage>(raw);
    shared.view->Init(6, false);
    EXPECT_FALSE(shared.externalObj->activeSelf());
    shared.view->Init(kItem, 2, 1, false);
    Arrive(queued.back(), 16, 16);
    EXPECT_TRUE(shared.externalObj->activeInHierarchy());
}

TEST_F(ItemViewTest, TextsMarksAndFrame) {
    using D = DEFINE_APP::ITEM_DISPLAY_TYPE;
    struct Case {
        D display;
        bool nameBreak, isNew, frame;
    };
    const Case cases[] = {
        {D::NAME_QTY_UNIT, false, true, false},
        {D::NAME_QTY_UNIT, true, false, true},
        {D::TIMES_QTY, false, false, false},
        {D::QTY_UNIT, false, true, true},
    };
    Parts p = Make();
    for (const Case& c : cases) {
        // Settings of the view that take effect when Init fills it, so they are set first.
        p.view->itemDetailDisplayType = c.display;
        p.view->isDetailItemNameBreak = c.nameBreak;
        p.view->isFrameSprite = c.frame;
        p.view->Init(kItem, 1, 1234, c.isNew);
        EXPECT_EQ(p.name->text(), "ノート");
        EXPECT_EQ(p.qty->text(), "1,234");
        // The expected text comes from GetDisplayCount with the same arguments. This checks that
        // the view passes its settings on, not what the text looks like; the line break is
        // compared with literal text further down.
        EXPECT_EQ(p.detail->text(), ITEM::GetDisplayCount(IT::ITEM, 1, 1234, c.display, c.nameBreak));
        EXPECT_EQ(p.newIcon->activeSelf(), c.isNew);
        EXPECT_EQ(p.frame->activeSelf(), c.frame);
        EXPECT_FALSE(p.detailBtn->object()->activeSelf());
    }
    // The view keeps the quantity as a plain number, while the label showed it with a separator as
    // 1,234.
    EXPECT_EQ(p.view->itemQty, 1234);
    ASSERT_TRUE(p.view->item);
    EXPECT_EQ(p.view->item->itemName(), std::optional<std::string>("ノート"));
    // The line break reaches the detail text.
    p.view->itemDetailDisplayType = D::NAME_QTY_UNIT;
    p.view->isDetailItemNameBreak = true;
    p.view->Init(kItem, 1, 3, false);
    EXPECT_NE(p.detail->text().find("ノート\n"), std::string::npos) << p.detail->text();

    // A template without labels, marks, frame, faces or atlas still shows.
    SceneObject* root = Box("Minimal", nullptr, {0, 0}, {10, 10});
    auto* minimal = root->AddComponent<ItemInfoView>();
    // The one reference this view gets. The rest stay empty, and Init has to pass over them for
    // four item types and for a bundle.
    minimal->scallerRectTransform = Handle<RectLayout>(root->rect());
    for (int32_t type : {kCard, kItem, kRoom, kCostume}) EXPECT_NO_THROW(minimal->Init(type, 1, 1, true));
    EXPECT_NO_THROW(minimal->Init(2, true));
}

TEST_F(ItemViewTest, AbsentRecordLeavesTheViewUnchanged) {
    Parts p = Make();
    p.view->Init(kItem, 1, 9, true);
    const std::string before = p.detail->text();
    // A null record changes nothing in either overload: the quantity stays 9, and the new mark
    // stays on although both calls pass false.
    p.view->Init(nullptr, false);
    p.view->Init(nullptr, 3, false);
    EXPECT_EQ(p.detail->text(), before);
    EXPECT_EQ(p.view->itemQty, 9);
    EXPECT_TRUE(p.newIcon->activeSelf());

    ItemInfo drink(IT::ITEM, 2, 4);
    // Without a quantity the record's own count of 4 is shown; the next call overrides it with 12.
    p.view->Init(&drink, false);
    EXPECT_EQ(p.name->text(), "ドリンク");
    EXPECT_EQ(p.qty->text(), "4");
    p.view->Init(&drink, 12, true);
    EXPECT_EQ(p.qty->text(), "12");
    EXPECT_TRUE(p.newIcon->activeSelf());
}

TEST_F(ItemViewTest, BundleWithoutInfoRowLooksLikeItsFirstItem) {
    Parts bundle = Make("Bundle");
    Parts direct = Make("Direct");
    // Group 3 has no info row, so the view falls back to the group's first row as listed, which is
    // item 1 with quantity 7, and not to the coin row with the lower id.
    bundle.view->Init(3, true);
    // The same item given directly; both views must agree in texts, sprite and visible parts.
    direct.view->Init(kItem, 1, 7, true);
    EXPECT_EQ(bundle.name->text(), direct.name->text());
    EXPECT_EQ(bundle.qty->text(), "7");
    EXPECT_EQ(bundle.detail->text(), direct.detail->text());
    EXPECT_EQ(bundle.uv->spriteName(), direct.uv->spriteName());
    EXPECT_EQ(bundle.Shown(), direct.Shown());
    EXPECT_EQ(bundle.view->itemQty, 7);
}

TEST_F(ItemViewTest, BundleWithInfoRowShowsItsTitleAndPicture) {
    Parts p = Make();
    p.view->Init(kCard, 10011001, 2, false);  // faces of a card first
    faceCalls.clear();
    // Written straight to the field. The next Init turns it into the ratio 50 / 100 = 0.5, which
    // is checked below.
    p.view->_ViewSize = 50;
    p.view->Init(2, true);
    EXPECT_EQ(p.name->text(), "ごほうびセット");
    // The label is emptied for a bundle with its own title, or the card's quantity of 2 would stay
    // on show.
    EXPECT_EQ(p.qty->text(), "");
    EXPECT_EQ(p.detail->text(), "ごほうびセット");
    // The card face from the Init before is gone. The detail button appears, which plain items
    // keep hidden, and the frame is missing because isFrameSprite was not set.
    EXPECT_EQ(p.Shown(), (Shown{"wrap", "external", "detail", "new"}));
    EXPECT_TRUE(faceCalls.empty());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->fileName, "image/item/group_2.png");
    Arrive(queued[0], 300, 200);
    EXPECT_EQ(p.picture->rect()->sizeDelta().x, 80.0f);
    EXPECT_EQ(p.picture->rect()->sizeDelta().y, 80.0f);
    // The item and quantity of the last item stay.
    EXPECT_EQ(p.view->itemQty, 2);
    EXPECT_EQ(p.view->item->itemName(), std::optional<std::string>("ひかり"));
    EXPECT_FLOAT_EQ(p.view->ratio, 0.5f);

    // A group in neither table fails plainly and changes nothing.
    EXPECT_THROW(p.view->Init(99, false), std::out_of_range);
    // The exception comes before the view shows any change: the old title stays, and the new mark
    // stays on although the failed call passed false.
    EXPECT_EQ(p.name->text(), "ごほうびセット");
    EXPECT_TRUE(p.newIcon->activeSelf());
}

TEST_F(ItemViewTest, DetailButtonOpensTheGroupDetailOnlyForViewTypeOne) {
    // A scene with a modal layer and the detail modal's template.
    engine.templates().Register(std::string(DEFINE_PREFAB::MODAL::ITEM::ITEM_GROUP_DETAIL_MODAL),
                                [](SceneObject* parent) {
                                    SceneObject* o = SceneObject::CreateRect("ItemGroupDetailModal", parent);
                                    o->AddComponent<ModalController>();
                                    return o;
                                });
    SceneObject* sceneObj = SceneObject::CreateRect("Scene");
    auto* scene = sceneObj->AddComponent<SceneMonoManager>();
    auto* modals = sceneObj->AddComponent<ModalMonoManager>();
    // The object that takes the opened modals. The scene has to know the modal manager, and
    // AppMgrs the scene, before a tap can open one; TearDown takes the scene out again.
    modals->trModal = Handle<SceneObject>(SceneObject::CreateRect("Modal", sceneObj));
    scene->modalMgr = Handle<ModalMonoManager>(modals);
    AppMgrs::setScene(scene);
    std::vector<std::shared_ptr<StandInItemGroupDetailModalDisplayOption>> made;
    ItemGroupDetailModal::SetOptionMaker([&made](int32_t g) {
        // Keeps each option alive for the checks, and made.size() counts how many times a tap
        // asked for one.
        made.push_back(StandInItemGroupDetailModalDisplayOption::Make(g));
        return made.back();
    });

    Parts p = Make();
    // Group 2 has view_type 1, so the tap asks the maker for an option, and the modal is built
    // from the template at that option's prefab path.
    p.view->Init(2, false);
    Tap();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->itemGroupId, 2);
    EXPECT_EQ(made[0]->prefabPath(), DEFINE_PREFAB::MODAL::ITEM::ITEM_GROUP_DETAIL_MODAL);
    // A few frames pass before the modal is looked for; by then the option also holds its
    // controller.
    Step(3);
    EXPECT_EQ(modals->currentModalCtrl().size(), 1u);
    EXPECT_NE(made[0]->modalCtrl.Get(), nullptr);

    // Another view type shows the button; the binding of group 2 made above
    // must not open group 2's detail for this bundle.
    p.view->Init(4, false);
    EXPECT_TRUE(p.detailBtn->object()->activeSelf());
    EXPECT_EQ(p.name->text(), "パスの中身");
    Tap();
    // Group 4 has view_type 2. Its button is active and lies under the pointer, yet the tap makes
    // no further option, so the count stays at 1.
    EXPECT_EQ(made.size(), 1u);
    // Nor for a plain item (the button is hidden anyway).
    p.view->Init(kItem, 1, 1, false);
    EXPECT_FALSE(p.detailBtn->object()->activeSelf());

    // Without a maker the stand-in option carries the template and the id.
    ItemGroupDetailModal::SetOptionMaker({});
    auto standIn =
        std::dynamic_pointer_cast<StandInItemGroupDetailModalDisplayOption>(ItemGroupDetailModal::MakeOption(8));
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->itemGroupId, 8);
    EXPECT_EQ(standIn->prefabPath(), DEFINE_PREFAB::MODAL::ITEM::ITEM_GROUP_DETAIL_MODAL);
}

TEST_F(ItemViewTest, CardSelectCallbackFiresOnTheSelectButton) {
    // The stand-in card face with a select button under the pointer.
    Parts p = Make();
    // The card face stands outside the view's tree but at the same place, so a tap can reach it
    // whatever the view shows or hides of its own parts.
    SceneObject* cardObj = Box("StandInCard", nullptr, {0, 0}, {100, 100});
    auto* card = cardObj->AddComponent<StandInCardDataView>();
    SceneObject* selectObj = Box("Select", cardObj, {0, 0}, {100, 100});
    selectObj->AddComponent<Image>();
    card->btnSelect = Handle<ButtonComponent>(selectObj->AddComponent<ButtonComponent>());
    p.view->cardDataView = Handle<Component>(card);
    // This button covers the same point; it is switched off to leave the tap to the card's select
    // button.
    p.detailBtn->object()->SetActive(false);

    std::vector<BaseDataView*> selected;
    p.view->Init(kCard, 10011001, 1, false);
    EXPECT_EQ(card->cardId, 10011001);
    EXPECT_TRUE(card->useUserData);
    Tap();
    EXPECT_TRUE(selected.empty());  // no callback yet: a tap does nothing

    // Despite its name, this ties the callback to the select button: long tap stays off and select
    // is switched on.
    p.view->SetCallBackCardLongTap([&selected](BaseDataView* v) { selected.push_back(v); });
    EXPECT_FALSE(card->isLongTapEnabled);
    EXPECT_TRUE(card->isSelectEnabled);
    Tap();
    ASSERT_EQ(selected.size(), 1u);
    // The callback receives the card face, not the ItemInfoView around it.
    EXPECT_EQ(selected[0], card);

    // A new Init disables the button again; the select form re-enables it.
    p.view->Init(kCard, 10011001, 1, false);
    // Init switched select off again, so this tap does not reach the callback set before, and the
    // count stays at 1.
    Tap();
    EXPECT_EQ(selected.size(), 1u);
    // Ends in the same state as the long tap form: one tap adds one entry, from 1 to 2.
    p.view->SetCallBackCardSelectBtn([&selected](BaseDataView* v) { selected.push_back(v); });
    Tap();
    EXPECT_EQ(selected.size(), 2u);
}

// The ratio is the view size divided by 100 and is worked out in Init, not in SetViewSize. With 80
// the scaler therefore keeps 1 until the next Init and then gets 0.8.
TEST_F(ItemViewTest, ViewSizeScalesAtTheNextInit) {
    Parts p = Make();
    RectLayout* scaler = p.view->scallerRectTransform.Get();
    p.view->Init(kItem, 1, 1, false);
    EXPECT_FLOAT_EQ(scaler->localScale().x, 1.0f);
    // x and y carry the ratio while z ends at 0, so z says nothing about the view's size.
    EXPECT_FLOAT_EQ(scaler->localScale().z, 0.0f);
    p.view->SetViewSize(80);
    EXPECT_FLOAT_EQ(p.view->ViewSize(), 80.0f);
    EXPECT_FLOAT_EQ(scaler->localScale().x, 1.0f);  // the ratio is the old one
    p.view->Init(kItem, 1, 1, false);
    EXPECT_FLOAT_EQ(scaler->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(scaler->localScale().y, 0.8f);
    EXPECT_FLOAT_EQ(p.view->ratio, 0.8f);
}

TEST_F(ItemViewTest, DataViewRowForwardsToItsView) {
    Parts p = Make();
    auto* row = p.view->object()->AddComponent<ItemInfoDataView>();
    // The member has the same name as its type; the handle must be set before the row's Init has a
    // view to forward to.
    row->ItemInfoView = Handle<ItemInfoView>(p.view);
    ItemInfo drink(IT::ITEM, 2, 4);

    struct Case {
        const char* name;
        std::function<void()> call;
        std::string nameText, qtyText;
    };
    // The rows build on each other and must keep their order: the last one passes null and expects
    // the title left by the group before it.
    const Case cases[] = {
        {"record", [&] { row->Init(&drink); }, "ドリンク", "4"},
        {"record and quantity", [&] { row->Init(&drink, 11); }, "ドリンク", "11"},
        {"group", [&] { row->Init(3); }, "ノート", "7"},
        {"group with info", [&] { row->Init(2); }, "ごほうびセット", ""},
        {"no record", [&] { row->Init(nullptr); }, "ごほうびセット", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on by hand before each call, because a mark that was already off would not show
        // whether the call turned it off.
        p.newIcon->SetActive(true);
        c.call();
        EXPECT_EQ(p.name->text(), c.nameText);
        EXPECT_EQ(p.qty->text(), c.qtyText);
        // A null record leaves the view as it was, so the mark switched on above stays on and is
        // not checked.
        if (std::string(c.name) != "no record") {
            EXPECT_FALSE(p.newIcon->activeSelf());  // never new
        }
    }
}

TEST_F(ItemViewTest, ClonedViewPointsIntoItsCopy) {
    // A view of plain objects and a stand-in face (components the cloner can
    // copy), as a list clones its row template.
    SceneObject* root = Box("Row", nullptr, {0, 0}, {100, 100});
    auto* view = root->AddComponent<ItemInfoView>();
    SceneObject* scaler = Box("Scaler", root, {0, 0}, {100, 100});
    SceneObject* frame = Box("Frame", scaler, {0, 0}, {10, 10});
    SceneObject* costumeParent = Box("CostumeParent", scaler, {0, 0}, {10, 10});
    auto* costume = Box("Costume", costumeParent, {0, 0}, {10, 10})->AddComponent<StandInCharaCostumeDataView>();
    auto* row = root->AddComponent<ItemInfoDataView>();
    // Row and view sit on the same object, and the row refers to the view; after cloning, the new
    // row must refer to the new view.
    row->ItemInfoView = Handle<ItemInfoView>(view);
    view->scallerRectTransform = Handle<RectLayout>(scaler->rect());
    view->objFrameSprite = Handle<SceneObject>(frame);
    view->charaCostumeDataViewParent = Handle<SceneObject>(costumeParent);
    view->charaCostumeDataView = Handle<Component>(costume);
    view->isFrameSprite = true;
    view->_ViewSize = 60;
    view->itemDataViewType = ItemInfoView::ITEM_DATA_VIEW_TYPE::ITEM_SMALL;

    // Handles to objects inside the cloned tree have to lead to the matching objects in the copy,
    // or filling the copy would change the template. Plain values such as the size, the frame flag
    // and the view type are carried over as they are.
    SceneObject* copy = ObjectCloner::Clone(root, canvasObject);
    auto* cView = copy->GetComponent<ItemInfoView>();
    auto* cRow = copy->GetComponent<ItemInfoDataView>();
    ASSERT_TRUE(cView && cRow);
    SceneObject* cScaler = copy->Find("Scaler");
    ASSERT_NE(cScaler, nullptr);
    EXPECT_EQ(cRow->ItemInfoView.Get(), cView);
    EXPECT_EQ(cView->scallerRectTransform.Get(), cScaler->rect());
    EXPECT_EQ(cView->objFrameSprite.Get(), cScaler->Find("Frame"));
    EXPECT_TRUE(cView->isFrameSprite);
    EXPECT_FLOAT_EQ(cView->ViewSize(), 60.0f);
    EXPECT_EQ(cView->itemDataViewType, ItemInfoView::ITEM_DATA_VIEW_TYPE::ITEM_SMALL);

    ItemInfo costumeInfo(IT::CHARA_COSTUME, 100101, 1);
    cRow->Init(&costumeInfo);
    auto* cCostume = dynamic_cast<StandInCharaCostumeDataView*>(cView->charaCostumeFace());
    ASSERT_NE(cCostume, nullptr);
    EXPECT_NE(cCostume, costume);
    EXPECT_EQ(cCostume->costumeId, 100101);
    // The original face keeps id 0, which shows that the copy's handle does not lead back to it.
    EXPECT_EQ(costume->costumeId, 0);
    EXPECT_FLOAT_EQ(cScaler->rect()->localScale().x, 0.6f);
    // Init ran on the copy alone: its scaler gets 60 / 100 = 0.6, while the original's keeps its
    // starting scale of 1.
    EXPECT_FLOAT_EQ(scaler->rect()->localScale().x, 1.0f);
}

// The shared icon lays its contents out at the view's design size, so the
// view's own scaling brings a downloaded picture to the icon's size; laid out
// at the icon's size too, a 56 icon drew its picture 31 units across.
TEST_F(ItemViewTest, BuiltIconShowsItsPictureAtTheIconsSize) {
    SceneObject* root = Box("Root", nullptr, {0, 0}, {400, 400});
    // One size below the design size of 100, one equal to it and one above, so that both shrinking
    // and enlarging are covered.
    for (const float size : {56.0f, 100.0f, 130.0f}) {
        queued.clear();
        ItemInfoView* view = ItemIconTemplate::Build(root, {0, 0}, size, Color::white());
        ASSERT_NE(ItemIconTemplate::Scaler(view), nullptr);
        // At its size before the first Init too (a list lays rows out first).
        EXPECT_FLOAT_EQ(ItemIconTemplate::Scaler(view)->rect()->localScale().x, size / 100) << size;
        EXPECT_FLOAT_EQ(view->ratio, size / 100) << size;
        view->Init(2, true);  // a bundle with its own downloaded picture
        ASSERT_EQ(queued.size(), 1u);
        Arrive(queued[0], 300, 200);
        RawImage* raw = view->externalItemImageView.Get()->targetTexture.Get();
        ASSERT_NE(raw, nullptr);
        RectLayout* picture = raw->rectTransform();
        // The size on the canvas is the laid-out size times the scales above it. For the 56 icon a
        // layout of 100 at 0.56 gives 56, while a layout of 56 would give 56 * 0.56 = 31.36. The
        // 300 by 200 texture must not affect either side.
        EXPECT_FLOAT_EQ(picture->sizeDelta().x * picture->lossyScale().x, size) << size;
        EXPECT_FLOAT_EQ(picture->sizeDelta().y * picture->lossyScale().y, size) << size;
    }
}
