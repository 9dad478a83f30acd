// The layout history and the room's requests: what "room_change" carries,
// and, over the request queue against the stand-in on loopback, that a save
// reaches the player's rows, that a refused save keeps every edit, and that
// an edit made while a request is on the way is sent with the next one.

#include "room/space/RoomFurnitureHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/define/DefineAppServerType.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessFixture.h"
#include "room/life/RoomPageFlow.h"
#include "room/space/RoomApiAccess.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureAssetLoader.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/room/FurnitureFixture.h"

namespace {

using HISTORY_TYPE = DEFINE_APP::ROOM::HISTORY_TYPE;

std::string ReadFixture(const std::string& relative) {
    return AppFile::ReadAllText(std::string(APP_SOURCE_DIR "/fixtures/") + relative);
}

// A placed content standing for a furniture item: its cell and rotation.
struct Piece : RoomContentBase {
    Piece(int x, int y, int z, int rotation) {
        cell = {x, y, z};
        SetRotation(rotation);
    }
};

class RoomHistoryTest : public AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        for (const char* table : {"m_room_item", "m_room_sub_item", "m_config"}) {
            const std::string path = DataPack::TablePath(table);
            AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
            AppFile::WriteAllText(path, ReadFixture(std::string("master/") + table + ".json"));
        }
        MasterDataPack::Reset();
        UserDataPack::Reset();
        // The sample room, as "room/status" hands it to a new player.
        AppValue room = AppJson::Parse(ReadFixture("world/room.json"));
        AppValue items = *room.map()->find("user_table")->map()->find("user_room_item");
        pack().room().SetUserRoomItemData(MiniJsonData::Deserialize(AppJson::Serialize(items)), true);
        ASSERT_EQ(pack().room().item().size(), 12u);
    }
    void TearDown() override {
        UserDataPack::Reset();
        MasterDataPack::Reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AccessFixture::TearDown();
    }
    static UserDataPack& pack() { return UserDataPack::instance(); }
    static UserRoomItemData& Record(const std::string& id) { return *pack().room().item().at(id); }

    // The player's row of the stand-in, by furniture id.
    AppValue ServerRow(const std::string& id) {
        AppValue found;
        server->world().WithUser(user().authKey(), [&](StandinUser& u) {
            for (const AppValue& row : *u.tables.map()->find("user_room_item")->list())
                if (row.map()->find("id")->TextForm() == id) found = AppJson::Parse(AppJson::Serialize(row));
        });
        return found;
    }
    static int32_t Int(const AppValue& row, const char* key) {
        const AppValue* v = row.map()->find(key);
        return v->int32() ? *v->int32() : static_cast<int32_t>(*v->int64());
    }

    // Queues a room request on the Normal line, as the room's callers do,
    // and waits for its end or for the request layer's dialog.
    bool Send(const std::string& command, const std::vector<std::string>& tables = {}, RoomContext* room = nullptr) {
        bool succeeded = false;
        auto access =
            RoomApiAccess::Create(room ? room : &context, command, AppValue(),
                                  [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { succeeded = true; });
        for (const auto& t : tables) access->SetUserTableData(t);
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        RunUntil([&] {
            return modals().top() != nullptr ||
                   (succeeded && !queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::Normal)->doingAccess);
        });
        return succeeded;
    }

    RoomContext context;
};

TEST_F(RoomHistoryTest, ChangeListHoldsEachRecordOnceInFirstChangeOrderWithItsLastValues) {
    RoomFurnitureHistory& history = context.history();
    EXPECT_FALSE(history.isChangedItem());
    history.Move("90003", Piece(1, 0, 6, 0));
    history.Move("90001", Piece(5, 0, 2, 1));
    history.Move("90003", Piece(2, 0, 6, 0));  // moved again: sent once, with its last place
    history.Add("90003", HISTORY_TYPE::STORAGE);
    history.Add("90011", HISTORY_TYPE::ENTRY);
    history.Add("90007", HISTORY_TYPE::LOCK);  // remembered, unchanged
    for (const char* ignored : {"", "no-such-id"}) {
        history.Move(ignored, Piece(1, 1, 1, 1));
        history.Add(ignored, HISTORY_TYPE::ENTRY);
    }
    EXPECT_EQ(history.historyIds(), (std::vector<std::string>{"90003", "90001", "90011", "90007"}));
    EXPECT_EQ(Record("90001").item_direction(), 1);
    EXPECT_EQ(Record("90011").room_id(), 1);

    // A sold record is gone from the table: left out without a word.
    std::vector<std::string> keep;
    for (const auto& [id, r] : pack().room().item()) keep.push_back(id);
    AppValue rows = AppValue::NewList();
    for (const auto& id : keep)
        if (id != "90007") rows.list()->push_back(RoomFurnitureHistory::ToChange(Record(id)));
    pack().room().SetUserRoomItemData(MiniJsonData::Deserialize(AppJson::Serialize(rows)), true);

    const std::string expected =
        R"([{"id":"90003","room_id":-1,"room_item_id":"2003","x":2,"y":0,"z":6,"item_direction":0},)"
        R"({"id":"90001","room_id":1,"room_item_id":"2001","x":5,"y":0,"z":2,"item_direction":1},)"
        R"({"id":"90011","room_id":1,"room_item_id":"2002","x":0,"y":0,"z":0,"item_direction":0}])";
    EXPECT_EQ(AppJson::Serialize(history.GetUpdateItemData()), expected);
}

TEST_F(RoomHistoryTest, ARequestCarriesTheChangesAfterTheCallersParameters) {
    AppValue params = AppValue::NewMap();
    params.map()->set("room_item_id", "2001");
    auto untouched = RoomApiAccess::Create(&context, "room/shop/buy", params, {});
    EXPECT_FALSE(untouched->requestParams.map()->contains("room_change")) << "no edits, no list";

    context.history().Move("90002", Piece(4, 1, 3, 0));
    auto carrying = RoomApiAccess::Create(&context, "room/shop/buy", params, {});
    const AppMap& sent = *carrying->requestParams.map();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.begin()->first, "room_item_id");
    EXPECT_EQ(std::next(sent.begin())->first, "room_change");
    auto bare = RoomApiAccess::Create(&context, "room/status/update_room", AppValue(), {});
    ASSERT_TRUE(bare->requestParams.isMap()) << "a map is made when the caller passed none";
    EXPECT_EQ(bare->requestParams.map()->find("room_change")->list()->size(), 1u);
    EXPECT_EQ(context.history().historyIds().size(), 1u) << "building a request changes nothing";
}

TEST_F(RoomHistoryTest, ASaveReachesThePlayersRowsOverLoopback) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Send("room/status", {"user_room", "user_room_status", "user_room_item", "user_room_deck"}));
    EXPECT_EQ(Int(ServerRow("90001"), "x"), 2) << "the new player got the sample room";
    EXPECT_EQ(context.storageCount, 1) << "a request declaring the furniture table recounts the stored vase";

    RoomFurnitureHistory& history = context.history();
    history.Move("90001", Piece(4, 0, 1, 1));  // the table carried elsewhere and turned
    history.Move("90002", Piece(5, 1, 2, 1));  // with its vase
    history.Add("90003", HISTORY_TYPE::STORAGE);
    ASSERT_TRUE(Send("room/status/update_room"));
    EXPECT_FALSE(history.isChangedItem());
    const AppValue table = ServerRow("90001");
    EXPECT_EQ((std::vector<int32_t>{Int(table, "x"), Int(table, "y"), Int(table, "z"), Int(table, "item_direction")}),
              (std::vector<int32_t>{4, 0, 1, 1}));
    EXPECT_EQ(Int(ServerRow("90002"), "y"), 1);
    EXPECT_EQ(Int(ServerRow("90003"), "room_id"), -1);
    EXPECT_EQ(Int(ServerRow("90004"), "x"), 7) << "a record not edited stays";
}

TEST_F(RoomHistoryTest, TheStatusRequestAskingForItsTablesRecountsTheStorage) {
    ASSERT_TRUE(Login());
    bool succeeded = false;
    auto access =
        RoomApiAccess::Create(&context, "room/status", AppValue(),
                              [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { succeeded = true; });
    // As the room page sends it: the tables asked in the request itself.
    access->SetRequestUserTableList(RoomPageFlow::STATUS_USER_TABLES());
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    ASSERT_TRUE(RunUntil([&] { return succeeded; }));
    EXPECT_EQ(context.storageCount, 1) << "the stored vase counts";
}

TEST_F(RoomHistoryTest, ARefusedSaveKeepsEveryEditForTheNextRequest) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Send("room/status"));
    context.history().Move("90001", Piece(4, 0, 1, 0));
    context.history().Move("90006", Piece(3, 2, 0, 7));  // a direction the server refuses
    EXPECT_FALSE(Send("room/status/update_room"));
    // The request layer shows the server's reason; the player gives up.
    ASSERT_NE(modals().top(), nullptr);
    EXPECT_NE(modals().top()->modalSpec.message.find("no such direction"), std::string::npos);
    ASSERT_TRUE(modals().Press(StandinModals::Slot::Cancel));
    ASSERT_TRUE(RunUntil([&] { return !queue->line(DEFINE_APP::ACCESS::LOADER_TYPE::Normal)->doingAccess; }));
    EXPECT_EQ(context.history().historyIds(), (std::vector<std::string>{"90001", "90006"}));
    EXPECT_EQ(Int(ServerRow("90001"), "x"), 2) << "nothing of a refused list is applied";

    context.history().Move("90006", Piece(3, 2, 0, 0));
    ASSERT_TRUE(Send("room/status/update_room"));
    EXPECT_FALSE(context.history().isChangedItem());
    EXPECT_EQ(Int(ServerRow("90001"), "x"), 4);
}

TEST_F(RoomHistoryTest, AnEditMadeWhileARequestIsOnTheWayIsSentNextTime) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Send("room/status"));
    RoomFurnitureHistory& history = context.history();
    history.Move("90001", Piece(4, 0, 1, 0));
    history.Move("90005", Piece(1, 0, 4, 0));
    StandinFault slow;
    slow.delayMs = 150;
    slow.remaining = 1;
    server->faults().Set("room/status/update_room", slow);
    bool done = false;
    auto access = RoomApiAccess::Create(&context, "room/status/update_room", AppValue(),
                                        [&](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) { done = true; });
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    // While it flies: the group moves again and the rug goes to storage.
    history.Move("90005", Piece(2, 0, 4, 0));
    history.Add("90003", HISTORY_TYPE::STORAGE);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(history.historyIds(), (std::vector<std::string>{"90005", "90003"}))
        << "only what was sent and is still as sent is forgotten";
    EXPECT_EQ(Int(ServerRow("90005"), "x"), 1) << "the request carried the values of its building";

    ASSERT_TRUE(Send("room/status/update_room"));
    EXPECT_EQ(Int(ServerRow("90005"), "x"), 2);
    EXPECT_EQ(Int(ServerRow("90003"), "room_id"), -1);
    EXPECT_FALSE(history.isChangedItem());
}

TEST_F(RoomHistoryTest, TheSampleRoomsFurnitureIsBuiltEditedAndSavedAtTheStandin) {
    ASSERT_TRUE(Login());
    ASSERT_TRUE(Send("room/status"));
    roomtest::Room room(8, 8, 6);
    room.context.ownerUserId = pack().param().userId();
    furniture_test::FakeViews views;
    RoomFurnitureManager manager;
    RoomResourcesCache cache;
    room.context.furniture = &manager;
    room.context.furnitureManager = &manager;
    room.context.views = &views;
    manager.Prepare(&room.context);
    manager.resourcesCache = &cache;
    manager.assetLoader = [](RoomFurnitureBase& item, std::function<void(const ContentInfo*)> done) {
        ContentInfo info;
        info.contentType = item.kind().content_type;
        info.rotationType = DEFINE_APP::ROOM::ROTATION_TYPE::INVERT;
        info.size = item.kind().size();
        info.offset = RoomUtility::CalculateRoomItemOffset(info.size, info.contentType);
        done(&info);
    };
    pack().room().SetUserRoomStatusData(MiniJsonData::Deserialize(R"([{"main_room_id":1,"box_count":0}])"), true);
    manager.CreateItems();
    ASSERT_EQ(manager.itemList().size(), 8u);

    // The table goes elsewhere with its vase, turned; the rug is stored.
    RoomFurnitureBase* table = nullptr;
    RoomFurnitureBase* rug = nullptr;
    for (auto* item : manager.itemList()) {
        if (item->userItemId() == "90001") table = item;
        if (item->userItemId() == "90003") rug = item;
    }
    ASSERT_TRUE(table && rug);
    table->OnMoveStart();
    ASSERT_TRUE(table->isStateMove() && views.last());
    table->Alignment(static_cast<RoomGridBase*>(room.floor.GetGrid(1, 4)));
    table->Rotation();
    ASSERT_TRUE(views.last()->Press(DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE::CONFIRM));
    rug->OnSelect();
    ASSERT_TRUE(views.last()->Press(DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE::STORAGE));
    ASSERT_EQ(views.twoButtons.size(), 1u);
    views.twoButtons.back().onDone();
    manager.LateUpdate();
    EXPECT_EQ(room.context.history().historyIds(), (std::vector<std::string>{"90002", "90001", "90003"}));
    ASSERT_TRUE(Send("room/status/update_room", {}, &room.context));
    EXPECT_FALSE(room.context.history().isChangedItem());
    const AppValue tableRow = ServerRow("90001");
    EXPECT_EQ((std::vector<int32_t>{Int(tableRow, "x"), Int(tableRow, "z"), Int(tableRow, "item_direction")}),
              (std::vector<int32_t>{4, 1, 1}));
    const AppValue vaseRow = ServerRow("90002");
    EXPECT_EQ(
        (std::vector<int32_t>{Int(vaseRow, "x"), Int(vaseRow, "y"), Int(vaseRow, "z"), Int(vaseRow, "item_direction")}),
        (std::vector<int32_t>{5, 1, 2, 1}))
        << "carried and turned with its table";
    EXPECT_EQ(Int(ServerRow("90003"), "room_id"), -1);
}

struct LoaderHost : Component {};

TEST_F(RoomHistoryTest, TheItemLoaderFetchesARoomBundleFromTheStandinThroughTheQueue) {
    ASSERT_TRUE(Login());
    RoomResourcesCache cache;
    RoomResourcesPreload preload(cache);  // the scene's request queue
    SceneObject* item = SceneObject::Create("item", root);
    bool completed = false;
    std::optional<ContentInfo> info;
    RoomFurnitureAssetLoader loader(preload, cache);
    loader.Execute(&context, item->AddComponent<LoaderHost>(), "2001", [&](const ContentInfo* c) {
        completed = true;
        if (c) info = *c;
    });
    ASSERT_TRUE(RunUntil([&] { return completed; }));
    ASSERT_TRUE(info) << "the bundle's record is read";
    EXPECT_EQ(info->contentType, DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_FLOOR);
    EXPECT_EQ(info->size, (RoomSize{2, 1, 2}));
    EXPECT_TRUE(cache.IsCached("room_item/2001", "lf_2001"));
    EXPECT_TRUE(cache.GetRoomItemSprite("room_item/2001", "rb_2001").IsAlive());
    EXPECT_FALSE(preload.isRuntime());
}

}  // namespace
