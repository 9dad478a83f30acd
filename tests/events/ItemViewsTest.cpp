// The item list's tabs and panel, the group detail's entries and the two
// cost rows, on their drawn templates over a scratch data directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AppDebug.h"
#include "data/define/DefineAppFile.h"
#include "data/define/DefineAppServerType.h"
#include "data/define/DefineAppSound.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "cards/items/ItemCostViews.h"
#include "events/items/ItemList.h"
#include "frame/cache/Cache.h"
#include "frame/clock/AppDateTime.h"
#include "net/access/NetServices.h"
#include "model/user/UserDataPack.h"
#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using CATEGORY = DEFINE_APP::ITEM_CONSUME_CATEGORY;
using ITEM_TYPE = DEFINE_APP::ITEM_TYPE;

AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(text); }

// A scratch world for each test: SetUp writes the master tables, fixes the clock and registers the
// templates. A test then states what the player holds through Hold() or Stamina(), builds a view
// with Make() and reads its public fields.
class ItemViewsTest : public BasicFixture {
protected:
    // As a member this lives from before SetUp until after TearDown, so the imageQueue set in one
    // and cleared in the other belongs to the same services.
    ScopedServices<NetServices> netServices;
    void SetUp() override {
        BasicFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // directories. A directory left over under the same name is removed first, so no old table
        // can be read.
        dir_ = std::filesystem::temp_directory_path() /
               ("events-items-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        AppPaths::Configure(dir_.string());
        DEFINE_APP::FILE::ResetTempPath();
        (void)DEFINE_APP::ACCESS::serverPathSetting();
        // WriteTable writes plain JSON text, so the switches must report resources as not
        // encrypted.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        // Image requests from the views end here: the queue takes them and starts nothing.
        NetServices::Get().imageQueue = [](const std::shared_ptr<ImageAccess>&) {};
        UserDataPack::Reset();
        // This is the same instant as stamina_updated_at in Stamina(), so the clock starts with no
        // time passed since the player's last stamina update.
        AppDateTime::ResetAppDateTime(DateTime(2026, 12, 1, 0, 0, 0));
        // The crystal cases of the recovery test sit on both sides of the 50 set here: 50 held
        // runs the success callback, 49 the error one. Change them together.
        WriteTable("m_config", R"({"list":[
            {"config_key":"PAID_DRINK_AMOUNT_RECOVERY_STAMINA","config_value":"1","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"PAID_COIN_AMOUNT_RECOVERY_STAMINA","config_value":"50","custom_value":"","open_at":"","closed_at":""},
            {"config_key":"CURE_SECOND_STAMINA","config_value":"180","custom_value":"","open_at":"","closed_at":""}]})");
        // Ids 41 and 42 are here to be left out of the tabs, one through a held quantity of 0 and
        // one through is_display. Id 50 is not in kHeld and serves the spend row test. Id 99 must
        // stay absent, since kHeld uses it as the unknown item.
        WriteTable("m_item_consume", R"({"list":[
            {"item_consume_id":12,"item_category":11,"name":"BPドリンク","description":"BPが回復する","is_display":true},
            {"item_consume_id":21,"item_category":3,"name":"スタミナドリンク","description":"スタミナが回復する","is_display":true},
            {"item_consume_id":30,"item_category":3,"name":"大スタミナドリンク","description":"たくさん回復する","is_display":true},
            {"item_consume_id":40,"item_category":14,"name":"イベントコイン","description":"","is_display":true},
            {"item_consume_id":41,"item_category":3,"name":"空のドリンク","description":"","is_display":true},
            {"item_consume_id":42,"item_category":3,"name":"隠しドリンク","description":"","is_display":false},
            {"item_consume_id":50,"item_category":7,"name":"強化ノート","description":"","is_display":true}]})");
        WriteTable("m_user_rank", R"({"list":[{"rank":1,"exp":0},{"rank":2,"exp":100}]})");
        // Group 3 lists id 5 before id 1: its entries keep the table's order.
        WriteTable("m_item_group", R"({"list":[
            {"id":5,"item_group_id":3,"item_type":6,"item_id":30,"item_qty":2},
            {"id":1,"item_group_id":3,"item_type":6,"item_id":12,"item_qty":1}]})");
        EventsTemplates();
    }
    // The player, caches, clock and paths are reached through static calls and would outlast the
    // fixture, so each test puts them back for the next one. The scratch directory is deleted once
    // the paths no longer point to it, and the base fixture goes last.
    void TearDown() override {
        UserDataPack::Reset();
        NetServices::Get().imageQueue = nullptr;
        Cache::ResetCacheAll();
        MasterDataPack::Reset();
        AppDateTime::ResetForTest();
        AppDebug::Reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        AppPaths::Reset();
        DEFINE_APP::FILE::ResetTempPath();
        std::filesystem::remove_all(dir_);
        BasicFixture::TearDown();
    }
    void EventsTemplates() {
        ItemListTemplates::Register(engine.templates());
        ItemCostTemplates::Register(engine.templates());
    }
    // Replaces a whole table. The parent directories are created because SetUp makes only the
    // scratch root, and the reset drops tables already loaded, so the next access reads the new
    // file.
    void WriteTable(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
        MasterDataPack::Reset();
    }
    // The player's items as (id, quantity); 99 is unknown to the master.
    static void Hold(const std::string& rows) { UserDataPack::instance().SetUserItemDictionary(Json(rows), true); }
    // Replaces all of the player's parameters, not just the stamina. The rank stays at 1, which
    // has a row in m_user_rank.
    static void Stamina(int32_t now, int32_t max) {
        UserDataPack::instance().param() = UserParamData(
            Json(R"({"user_id":"77","rank":1,"nickname":"n","comment":"c","exp":0,"stamina":)" + std::to_string(now) +
                 R"(,"stamina_max":)" + std::to_string(max) + R"(,"stamina_updated_at":"2026-12-01 00:00:00"})"));
    }
    // Builds a view under the canvas and switches it on. A null result is passed on, so the caller
    // must check it before use.
    template <class T>
    T* Make(const char* path) {
        T* view = engine.templates().Instantiate<T>(path, canvasObject);
        if (view != nullptr) view->object()->SetActive(true);
        return view;
    }
    // Keeps the order of the items, so comparing the ids checks the sorting as well as the
    // selection.
    static std::vector<int32_t> Ids(const std::vector<ItemInfo>& items) {
        std::vector<int32_t> ids;
        for (const ItemInfo& i : items) ids.push_back(i.item_id);
        return ids;
    }
    std::filesystem::path dir_;
};

// The rows are out of id order on purpose: 30, 12 and 21 are held in that order, while the stamina
// tab must list 12, 21, 30.
const char* kHeld = R"([{"item_consume_id":30,"item_qty":2},{"item_consume_id":12,"item_qty":1},
    {"item_consume_id":21,"item_qty":5},{"item_consume_id":40,"item_qty":3},{"item_consume_id":41,"item_qty":0},
    {"item_consume_id":42,"item_qty":4},{"item_consume_id":99,"item_qty":1}])";

TEST_F(ItemViewsTest, TabsListHeldDisplayedItemsByIdAndOtherTakesEveryUnnamedCategory) {
    // The comparison is exact, order included, so a category moved into or out of OTHER needs this
    // list changed too.
    const auto tabs = ItemTabs::CategoryTabList();
    EXPECT_EQ(tabs.at(ITEM_TAB_TYPE::OTHER),
              (std::vector<CATEGORY>{CATEGORY::CRYSTAL, CATEGORY::GACHA_TICKET, CATEGORY::STORY_RELEASE_KEY,
                                     CATEGORY::EXTRA_QUEST_TICKET, CATEGORY::GROW_BOARD, CATEGORY::QUEST_SKIP_TICKET,
                                     CATEGORY::MARKING_PEN, CATEGORY::EVENT_COIN, CATEGORY::EXCHANGE_COIN}));
    Hold(kHeld);
    // BP sits with stamina; quantity 0, hidden items and items the master
    // lacks are listed nowhere.
    struct Case {
        ITEM_TAB_TYPE tab;
        std::vector<int32_t> ids;
    } cases[] = {{ITEM_TAB_TYPE::STAMINA, {12, 21, 30}},
                 {ITEM_TAB_TYPE::POWERUP, {}},
                 {ITEM_TAB_TYPE::EVOLUTION, {}},
                 {ITEM_TAB_TYPE::TRUST, {}},
                 {ITEM_TAB_TYPE::OTHER, {40}}};
    // Of the seven held rows, 41, 42 and 99 drop out. The other four appear once each, three under
    // STAMINA and one under OTHER.
    for (const Case& c : cases)
        EXPECT_EQ(Ids(ItemTabs::Collect(tabs.at(c.tab))), c.ids) << "tab " << static_cast<int>(c.tab);
}

TEST_F(ItemViewsTest, PanelSelectsTheFirstItemAndAnEmptyTabShowsOnlyTheLabel) {
    Hold(kHeld);
    auto* panel = Make<ItemListPanelController>("Prefabs/Pages/ItemList/ItemListPanel");
    ASSERT_NE(panel, nullptr);
    panel->ShowItemList(ITEM_TAB_TYPE::STAMINA);
    Frame(5);
    EXPECT_EQ(Ids(panel->shownItems()), (std::vector<int32_t>{12, 21, 30}));
    // Nothing has been pressed yet, so ShowItemList itself makes this selection. It takes the
    // first item in the shown order, 12, not the first one held, 30.
    EXPECT_EQ(panel->selectItemId, 12);
    ItemListDetailDataView* detail = panel->itemDetailDataView.Get();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->detailPanel.Get()->activeInHierarchy());
    EXPECT_EQ(detail->nameText.Get()->text(), "BPドリンク");
    EXPECT_EQ(detail->countText.Get()->text(), "1");
    EXPECT_FALSE(panel->noItemLabel.Get()->object()->activeInHierarchy());
    // The panel remembers the row whose frame is lit. The pointer is kept here to check after the
    // press that this same row went dark.
    ItemListDataView* lit = panel->beforeSelectItemDataView.Get();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->itemData.item_id, 12);
    EXPECT_TRUE(lit->flame.Get()->activeSelf());

    // A row pressed moves the frame and the pane.
    ItemListDataView* other = nullptr;
    // The row is found by its item id, not by its position, and children without an
    // ItemListDataView are skipped.
    for (SceneObject* o : panel->listComponent.Get()->object()->children())
        if (auto* row = o->GetComponent<ItemListDataView>(); row != nullptr && row->itemData.item_id == 30) other = row;
    ASSERT_NE(other, nullptr);
    // No frame runs between the press and the checks, so the selection, the count and both frames
    // must change within Done().
    other->btn.Get()->Done();
    EXPECT_EQ(panel->selectItemId, 30);
    EXPECT_EQ(detail->countText.Get()->text(), "2");
    EXPECT_FALSE(lit->flame.Get()->activeSelf());
    EXPECT_TRUE(other->flame.Get()->activeSelf());

    panel->ShowItemList(ITEM_TAB_TYPE::POWERUP);
    Frame(2);
    EXPECT_TRUE(panel->shownItems().empty());
    EXPECT_TRUE(panel->noItemLabel.Get()->object()->activeInHierarchy());
    EXPECT_FALSE(detail->detailPanel.Get()->activeInHierarchy());

    // Switching back selects the first item of the tab again.
    panel->ShowItemList(ITEM_TAB_TYPE::OTHER);
    Frame(2);
    // The last selected item was 30, so a selection carried over from the stamina tab would fail
    // here. The name shows that the pane, hidden by the empty tab, was filled again.
    EXPECT_EQ(panel->selectItemId, 40);
    EXPECT_EQ(detail->nameText.Get()->text(), "イベントコイン");
}

TEST_F(ItemViewsTest, GroupEntriesKeepTheTableOrderAndAnUnknownGroupIsEmpty) {
    // Sorting by row id or by item id would both give 12, 30, so only the table's order yields 30,
    // 12.
    EXPECT_EQ(Ids(ItemGroupDetailModalController::GroupEntries(3)), (std::vector<int32_t>{30, 12}));
    EXPECT_TRUE(ItemGroupDetailModalController::GroupEntries(8).empty());
    EXPECT_TRUE(ItemGroupDetailModalController::GroupEntries(0).empty());
}

// The quantity in the ItemInfo is the amount needed, and the row looks up the held amount itself.
// Holding exactly enough, 5 of 5, is no shortage, and an item not held at all, id 12, counts as 0.
TEST_F(ItemViewsTest, SpendRowIsShortWhenFewerAreHeldThanNeeded) {
    Hold(R"([{"item_consume_id":50,"item_qty":3},{"item_consume_id":21,"item_qty":5}])");
    const Color decrease{DEFINE_APP::COLOR::decreaseColor.r, DEFINE_APP::COLOR::decreaseColor.g,
                         DEFINE_APP::COLOR::decreaseColor.b, DEFINE_APP::COLOR::decreaseColor.a};
    struct Case {
        int32_t id, needed;
        bool shortage;
        const char* held;
    } cases[] = {{50, 5, true, "3"}, {21, 5, false, "5"}, {21, 4, false, "5"}, {12, 1, true, "0"}};
    for (const Case& c : cases) {
        auto* row = Make<SpendItemDataView>(SpendItemDataView::kPrefabPath);
        ASSERT_NE(row, nullptr);
        row->Init(ItemInfo(ITEM_TYPE::ITEM, c.id, c.needed));
        EXPECT_EQ(row->isShortage, c.shortage) << c.id << " needing " << c.needed;
        EXPECT_EQ(row->txtNowValue.Get()->text(), c.held);
        EXPECT_EQ(row->txtNeedValue.Get()->text(), std::to_string(c.needed));
        // Only the held number changes colour: the decrease colour on a shortage, white otherwise.
        EXPECT_EQ(row->txtNowValue.Get()->color(), c.shortage ? decrease : Color::white());
    }
}

// Here the quantity is the amount held. An item needs at least one held and stamina below the
// maximum to be enabled. A crystal row below the maximum stays enabled even when short, so that a
// press can reach the error callback.
TEST_F(ItemViewsTest, RecoveryChoicesEnableByHoldingsAndStaminaAndTheShortCurrencyRunsTheError) {
    struct Case {
        ITEM_TYPE type;
        int32_t id, qty;
        CATEGORY category;
        int32_t stamina;
        bool enabled;
        // Done() runs what is bound even on a disabled button, so the disabled cases name a
        // callback as well.
        const char* pressed;  // what a press runs: "success", "error" or "" (nothing bound)
        const char* name;
        const char* description;
    } cases[] = {
        {ITEM_TYPE::ITEM, 21, 1, CATEGORY::STAMINA, 40, true, "success", "スタミナドリンク", "スタミナが回復する"},
        {ITEM_TYPE::ITEM, 21, 0, CATEGORY::STAMINA, 40, false, "success", "スタミナドリンク", "スタミナが回復する"},
        {ITEM_TYPE::ITEM, 21, 3, CATEGORY::STAMINA, 100, false, "success", "スタミナドリンク", "スタミナが回復する"},
        {ITEM_TYPE::CRYSTAL, 0, 50, CATEGORY::STAMINA, 40, true, "success", "星環石", "スタミナを100%回復する。"},
        {ITEM_TYPE::CRYSTAL, 0, 49, CATEGORY::BP, 40, true, "error", "星環石", "BPを全回復する"},
        {ITEM_TYPE::CRYSTAL, 0, 500, CATEGORY::ENHANCE, 100, false, "success", "星環石", ""},
        {ITEM_TYPE::GAME_COIN, 0, 500, CATEGORY::STAMINA, 40, true, "", "", ""},
    };
    for (const Case& c : cases) {
        // The stamina must be set before Init, which decides from it whether the button is
        // enabled. The maximum is 100 throughout, so 100 means full.
        Stamina(c.stamina, 100);
        auto* row = Make<RecoveryItemDataView>(RecoveryItemDataView::kPrefabPath);
        ASSERT_NE(row, nullptr);
        // Starts empty for each case, so an empty string after the press means that neither
        // callback ran. Both callbacks write to it by reference, so the press has to come within
        // the same pass of the loop.
        std::string ran;
        row->Init(
            ItemInfo(c.type, c.id, c.qty), c.category,
            [&ran](const ItemInfo& item, const std::string& name, const std::string& description) {
                ran = "success " + std::to_string(item.item_qty) + " " + name + " " + description;
            },
            [&ran] { ran = "error"; });
        const std::string label = std::to_string(static_cast<int>(c.type)) + " qty " + std::to_string(c.qty);
        ButtonComponent* use = row->btnUseItem.Get();
        EXPECT_EQ(use->GetEnabled(), c.enabled) << label;
        EXPECT_EQ(row->txtItemName.Get()->text(), c.name) << label;
        EXPECT_EQ(row->txtItemDescription.Get()->text(), c.description) << label;
        use->Done();
        // The success callback must receive the quantity, name and description unchanged: 50
        // crystals give "success 50 星環石 スタミナを100%回復する。". For the other cases the expected text is
        // the pressed value itself.
        const std::string want = std::string(c.pressed) == "success"
                                     ? "success " + std::to_string(c.qty) + " " + c.name + " " + c.description
                                     : c.pressed;
        EXPECT_EQ(ran, want) << label;
    }
}

}  // namespace
