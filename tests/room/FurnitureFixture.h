/*
 * Lets a test drive a furnished room step by step, with no drawn interface. A test derives from
 * FurnitureTest, whose SetUp writes the master tables and connects the room context, the furniture
 * manager and the fakes. Records then puts in the player's rows, Build creates the furniture and
 * answers its queued asset loads, and EndFrame runs the grids' late updates. What the room opens
 * ends up in FakeViews, where the test presses menu buttons or calls the stored dialog callbacks
 * itself.
 */
#pragma once
// The sample room's furniture built headless: the room master of the
// fixtures (plus kinds a test adds), the player's records, an 8 x 8 x 6
// room, and fakes that record what the room shows (menus, dialogs, sounds)
// and what a shop or storage is told.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "data/tree/AppJson.h"
#include "room/space/RoomFurnitureFloor.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomFurnitureWall.h"
#include "room/space/RoomResourcesCache.h"
#include "tests/model/user/UserTestSupport.h"
#include "tests/room/RoomFixture.h"

namespace furniture_test {

using STATE = DEFINE_APP::ROOM::FURNITURE_STATE;
using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;
using ROTATION = DEFINE_APP::ROOM::ROTATION_TYPE;

// A menu reduced to its data: the room changes it through the interface, and the test reads the
// fields or presses buttons.
struct FakeMenu : IRoomContentMenu {
    std::vector<RoomContentMenuItem> items;
    std::string title;
    bool isMarquee = false;
    // Holds only the types that were set explicitly; a type without an entry counts as enabled.
    std::map<MENU, bool> enabled;
    std::string detail;
    bool open = true;

    bool isOpen() const override { return open; }
    std::string GetTitleText() const override { return title; }
    void SetDetailText(const std::string& text) override { detail = text; }
    void SetEnabledItem(MENU type, bool isEnabled) override { enabled[type] = isEnabled; }
    void SetButtonSe(MENU, const std::string&) override {}
    // Removes the first item of the type and returns at once, because erasing invalidates the
    // iterator. A type that is not there changes nothing.
    void RemoveItem(MENU type) override {
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it->type == type) {
                items.erase(it);
                return;
            }
    }
    void Close() override { open = false; }

    // Types in the order the menu shows them, for comparing a whole menu at once.
    std::vector<MENU> types() const {
        std::vector<MENU> t;
        for (const auto& i : items) t.push_back(i.type);
        return t;
    }
    bool isEnabled(MENU type) const {
        auto it = enabled.find(type);
        return it == enabled.end() || it->second;
    }
    // Presses the button as the drawn menu does; false when it is not there.
    bool Press(MENU type) {
        // A closed menu or a disabled item also refuses the press. The click's result decides what
        // follows: true closes the menu, false leaves it open, and in both cases the press counts
        // as made.
        for (auto& i : items)
            if (i.type == type && open && isEnabled(type)) {
                if (i.onClick()) Close();
                return true;
            }
        return false;
    }
};

// Records each request the room makes and answers none by itself. Dialog callbacks are stored, so
// the test decides which button is pressed and when.
struct FakeViews : IRoomViews {
    // Held by pointer because OpenContentMenu hands out raw pointers, which must stay valid while
    // the vector grows. Closed menus stay in the list too.
    std::vector<std::unique_ptr<FakeMenu>> menus;
    std::vector<std::pair<std::string, std::string>> okModals;
    int fullStorage = 0;
    int fullStorageCount = 0;
    // Callbacks of the latest full-storage dialog only; showing it again overwrites them. They are
    // empty until it has been shown once.
    std::function<void()> fullStorageExtend, fullStorageTidyUp, fullStorageCancel;
    int storageExtends = 0;
    std::vector<std::string> visited;
    struct TwoButtons {
        std::string title, message;
        std::function<void()> onDone, onCancel;
    };
    std::vector<TwoButtons> twoButtons;
    std::vector<std::string> sounds;
    int informations = 0;

    IRoomContentMenu* OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& title,
                                      bool isMarquee) override {
        auto menu = std::make_unique<FakeMenu>();
        // Sorted here so that tests see the items in menu order and not in the order the furniture
        // added them.
        menu->items = SortMenuItems(std::move(items));
        menu->title = title;
        menu->isMarquee = isMarquee;
        menus.push_back(std::move(menu));
        // The local pointer was moved into the list and is null by now, so the result is taken
        // from the list.
        return menus.back().get();
    }
    void PopOkModal(const std::string& title, const std::string& message) override {
        okModals.emplace_back(title, message);
    }
    void ShowFullStorageModal(int count, std::function<void()> onExtend, std::function<void()> onTidyUp,
                              std::function<void()> onCancel) override {
        ++fullStorage;
        fullStorageCount = count;
        fullStorageExtend = std::move(onExtend);
        fullStorageTidyUp = std::move(onTidyUp);
        fullStorageCancel = std::move(onCancel);
    }
    void ShowStorageExtendModal() override { ++storageExtends; }
    void Visit(const std::string& userId) override { visited.push_back(userId); }
    // The two button labels are dropped; title, message and both callbacks are kept for each
    // dialog.
    void ShowTwoBtnModal(const std::string& title, const std::string& message, const std::string&, const std::string&,
                         std::function<void()> onDone, std::function<void()> onCancel) override {
        twoButtons.push_back({title, message, std::move(onDone), std::move(onCancel)});
    }
    void ShowItemInformation(const UserRoomItemData*, const MstRoomItemData&) override { ++informations; }
    void PlaySe(const std::string& cue) override { sounds.push_back(cue); }

    // The newest menu, even if it has been closed since; null before any was opened.
    FakeMenu* last() { return menus.empty() ? nullptr : menus.back().get(); }
};

// Plays the shop or the storage, depending on the type it is built with.
struct FakeEntryHandler : IRoomItemEntryHandler {
    explicit FakeEntryHandler(ENTRY_TYPE t) : type(t) {}
    ENTRY_TYPE type;
    int reopened = 0;
    std::function<void(const std::string&)> confirmSuccess;
    std::function<void()> confirmCancel, confirmFailed;
    ENTRY_TYPE entryType() const override { return type; }
    void Reopen() override { ++reopened; }
    // Any type but STORAGE leaves the request open: the test finishes it by calling one of the
    // three stored callbacks.
    void EntryConfirm(std::function<void(const std::string&)> onSuccess, std::function<void()> onCancel,
                      std::function<void()> onFailed, const UserRoomItemData&) override {
        confirmSuccess = std::move(onSuccess);
        confirmCancel = std::move(onCancel);
        confirmFailed = std::move(onFailed);
        // Calls the stored member, since the parameter has already been moved from.
        if (type == ENTRY_TYPE::STORAGE) confirmSuccess({});  // the storage answers at once
    }
    // Succeeds at once; the cancel and failure callbacks are ignored.
    void EntryStorage(std::function<void()> onSuccess, std::function<void()>, std::function<void()>,
                      const UserRoomItemData&) override {
        onSuccess();
    }
};

inline std::string FixtureText(const std::string& relative) {
    // The folder is joined to the macro at compile time, so APP_SOURCE_DIR has to be a string
    // literal.
    return AppFile::ReadAllText(std::string(APP_SOURCE_DIR "/fixtures/") + relative);
}

class FurnitureTest : public user_test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // The sample kinds and a few of the tests' own.
        AppValue items = AppJson::Parse(FixtureText("master/m_room_item.json"));
        // Appends a row to the parsed fixture in memory, so the sample kinds stay available beside
        // the added ones. All calls must come before the table is written below.
        auto kind = [&](const char* id, int x, int y, int z, int type, int ride, int unsaleable = 0,
                        int notStorable = 0) {
            AppValue row = AppValue::NewMap();
            for (auto [k, v] :
                 std::initializer_list<std::pair<const char*, AppValue>>{{"room_item_id", id},
                                                                         {"name", std::string("test ") + id},
                                                                         {"size_x", x},
                                                                         {"size_y", y},
                                                                         {"size_z", z},
                                                                         {"content_type", type},
                                                                         {"ride_type", ride},
                                                                         {"is_unsaleable", unsaleable},
                                                                         {"is_not_storageable", notStorable}})
                row.map()->set(k, v);
            items.map()->find("list")->list()->push_back(row);
        };
        kind("3001", 1, 1, 1, 100, 1, 1);     // an unsaleable cup (rides)
        kind("3002", 1, 1, 1, 100, 1, 0, 1);  // a cup that may not be stored
        kind("3003", 1, 1, 1, 100, 0);        // a plain stool
        WriteTable("m_room_item", AppJson::Serialize(items));
        WriteTable("m_room_sub_item", FixtureText("master/m_room_sub_item.json"));
        WriteTable("m_config", R"({"list":[
            {"config_key":"ROOM_STORAGE_INIT_COUNT","config_value":"20","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"ROOM_STORAGE_EXTENSION_AMOUNT","config_value":"10","custom_value":"","open_at":"","closed_at":""}]})");
        pack().room().SetUserRoomStatusData(user_test::Json(R"([{"main_room_id":1,"box_count":0}])"), true);

        // The context is filled in before Prepare receives it, so the manager finds the owner,
        // itself and the views already there.
        room.context.ownerUserId = pack().param().userId();
        room.context.furniture = &manager;
        room.context.furnitureManager = &manager;
        room.context.views = &views;
        manager.Prepare(&room.context);
        manager.resourcesCache = &cache;
        // Replaces real asset loading with a queue. The item is captured by reference, so it must
        // still exist when Load runs.
        manager.assetLoader = [this](RoomFurnitureBase& item, std::function<void(const ContentInfo*)> done) {
            // Loads answer a frame later; Load() plays that frame.
            pending.push_back([this, &item, done] {
                ContentInfo info;
                const MstRoomItemData& k = item.kind();
                info.contentType = k.content_type;
                info.size = k.size();
                info.offset = RoomUtility::CalculateRoomItemOffset(info.size, k.content_type);
                // Looked up when the load is answered, by kind id and not by the player's item id.
                // A test has to fill rotationOf before Load; kinds without an entry get INVERT.
                auto r = rotationOf.find(k.room_item_id);
                info.rotationType = r != rotationOf.end() ? r->second : ROTATION::INVERT;
                // The info lives on this frame's stack, so the pointer is good only during the
                // call.
                done(&info);
            });
        };
    }

    static UserDataPack& pack() { return UserDataPack::instance(); }

    // Replaces the player's furniture with these rows.
    void Records(const std::string& rowsJson) {
        // Refreshes the context after the records, which would otherwise still describe the old
        // rows. Furniture is not created here; that takes Build.
        pack().room().SetUserRoomItemData(user_test::Json(rowsJson), true);
        room.context.UpdateUserRoomItemInfo();
    }
    void SampleRoom() {
        // This local hides the fixture's room member; Records works on the member.
        AppValue room = AppJson::Parse(FixtureText("world/room.json"));
        Records(AppJson::Serialize(*room.map()->find("user_table")->map()->find("user_room_item")));
    }
    void Load() {
        // The queue is moved out before it runs, so a load requested by one of these callbacks
        // waits for the next Load and does not grow the vector being walked.
        auto work = std::move(pending);
        pending.clear();
        for (auto& w : work) w();
    }
    void Build() {
        manager.CreateItems();
        Load();
    }
    // Finds furniture by the player's item id; null if the manager has none with it.
    RoomFurnitureBase* Item(const std::string& id) {
        for (auto* i : manager.itemList())
            if (i->userItemId() == id) return i;
        return nullptr;
    }
    // Null both when the item is missing and when it is of another class, so a test should check
    // the result before using it.
    template <class T>
    T* As(const std::string& id) {
        return dynamic_cast<T*>(Item(id));
    }
    // Takes x first, while the grid's own lookup takes z first; the swap is intended.
    RoomGridFloor* Floor(int x, int z) { return room.floor.GetGrid(z, x); }
    UserRoomItemData& Record(const std::string& id) { return *pack().room().item().at(id); }
    FakeMenu* Menu() { return views.last(); }
    // The end of a frame: the grids run their placement tests.
    void EndFrame() {
        // Floor and wall are updated twice, so that the second round sees whatever the first one
        // changed on the other grid.
        room.floor.LateUpdate();
        room.wall.LateUpdate();
        room.floor.LateUpdate();
        room.wall.LateUpdate();
    }

    roomtest::Room room{8, 8, 6};
    RoomFurnitureManager manager;
    RoomResourcesCache cache;
    FakeViews views;
    std::map<std::string, ROTATION> rotationOf;
    // Loads waiting for an answer; CreateItems alone leaves them here until Load is called.
    std::vector<std::function<void()>> pending;
};

}  // namespace furniture_test
