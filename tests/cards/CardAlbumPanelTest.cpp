// The album: owned cards and all series by default, released series only in
// the choice, every master card with owned-only off (empty cells for the
// rest), no level plate, and what each switch stores.

#include <gtest/gtest.h>

#include "tests/cards/StoredUserValue.h"

#include "cards/CardAlbumPanel.h"
#include "cards/CardDataView.h"
#include "data/kvs/AppKvsLocal.h"
#include "data/sqlite/MyAppSqlite.h"
#include "data/tree/AppJson.h"
#include "frame/options/CardOptions.h"
#include "tests/cards/CardViewFixture.h"
#include "ui/list/DataViewListComponent.h"

namespace {

class CardAlbumPanelTest : public card_view_test::CardViewTest {
protected:
    void SetUp() override {
        CardViewTest::SetUp();
        // Series 3 has only a card released in 2099.
        WriteTable("m_card", R"({"list":[
 {"card_id":101,"name":"春","chara_id":1,"rarity":1,"attr":1,"exp_id":1,"max_lv":4,"card_series_id":1},
 {"card_id":102,"name":"夏","chara_id":1,"rarity":3,"attr":2,"exp_id":1,"max_lv":4,"card_series_id":1},
 {"card_id":201,"name":"冬","chara_id":2,"rarity":2,"attr":4,"exp_id":1,"max_lv":4,"card_series_id":2},
 {"card_id":202,"name":"朝","chara_id":2,"rarity":6,"attr":5,"exp_id":1,"max_lv":4,"card_series_id":3,
  "release_date":"2099-01-01 00:00:00"}]})");
        // Series 3 has a name row like the others, so its absence from the choice can only come
        // from the release date of its one card.
        WriteTable("m_card_series",
                   R"({"list":[{"card_series_id":1,"name":"はじまり"},{"card_series_id":2,"name":"夜想"},
            {"card_series_id":3,"name":"未来"}]})");
        // One card is owned in each released series; 101 and 202 are left to be the empty cells.
        Apply(R"({"user_table_data":{"user_card":[
            {"card_id":102,"chara_id":1,"lv":3,"exp":250,"max_lv":4},{"card_id":201,"chara_id":2,"lv":1,"exp":0,"max_lv":4}]}})");
        // The template has to be registered before Open asks for the prefab path.
        CardAlbumPanelController::RegisterTemplate(engine.templates());
    }
    // Runs the view's stages by hand: options, preparation, instantiation, then three steps before
    // the cells are read. EXPECT plus a null return is used because ASSERT only works in functions
    // returning void.
    CardAlbumPanelController* Open() {
        auto* panel = Make<CardAlbumPanelController>("Prefabs/Pages/Card/CardAlbumPanel");
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        panel->prefabDispOpt = std::make_shared<CardAlbumPanelDisplayOption>();
        panel->ViewPrep();
        panel->ViewWillInstantiate();
        Step(3);
        return panel;
    }
    // Keeps the list's order, so comparing ids also checks the sorting.
    static std::vector<int32_t> Ids(const CardAlbumPanelController::CardList& cards) {
        std::vector<int32_t> ids;
        for (const auto& c : cards) ids.push_back(c->card_id());
        return ids;
    }
    static std::optional<std::string> Stored(const std::string& key) { return card_test::StoredUserValue(key); }
};

TEST_F(CardAlbumPanelTest, FirstVisitShowsOwnedCardsOfEverySeries) {
    CardAlbumPanelController* album = Open();
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(album->isOwnOnly);
    EXPECT_EQ(album->seriesNameList, (std::vector<std::string>{"すべて", "はじまり", "夜想"}));  // 未来 is unreleased
    // Runs parallel to the name list: entry 0 is the "all" choice with id -1, entry 1 is series 1.
    EXPECT_EQ(album->cardSeriesIdList, (std::vector<int32_t>{-1, 1, 2}));
    EXPECT_EQ(Ids(album->viewCardList), (std::vector<int32_t>{102, 201}));
    EXPECT_TRUE(Stored("CARD_SORT_CARD_ALBUM").has_value());  // opening stores the sort
    // Nothing is stored yet, so the owned-only state above is the default and not a remembered
    // choice.
    EXPECT_FALSE(Stored("CARD_ALBUM_OWN_ONLY").has_value());
}

TEST_F(CardAlbumPanelTest, AllCardsShowEmptyCellsWithoutLevel) {
    CardAlbumPanelController* album = Open();
    // The switch starts on, so one click turns it off and stores "0".
    album->OnClickOwnOnly();
    EXPECT_EQ(Ids(album->viewCardList), (std::vector<int32_t>{101, 102, 201, 202}));  // 202 though unreleased
    EXPECT_EQ(Stored("CARD_ALBUM_OWN_ONLY"), "0");
    Step(3);
    int empty = 0, owned = 0;
    for (CardDataView* icon : album->object()->GetComponentsInChildren<AlbumCardDataView>()) {
        // Inactive cells are skipped so that only those on show are counted.
        if (!icon->object()->activeInHierarchy()) continue;
        EXPECT_FALSE(icon->objLv.Get()->activeSelf()) << icon->cardId();
        (icon->cardId() == 0 ? empty : owned)++;
    }
    // Cards 101 and 202 are not owned and show as card id 0.
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(owned, 2);
    // The argument is a position in the choice, and that position is what gets stored. Owned-only
    // is still off, so the unowned 101 stays listed.
    album->ChangeDropdown(1);
    EXPECT_EQ(Ids(album->viewCardList), (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(Stored("CARD_ALBUM_DROPDOWN_INDEX"), "1");
    WritePicture("card_album.png");
}

TEST_F(CardAlbumPanelTest, StoredSeriesPastTheEntriesReadsAll) {
    // Stored before opening, because the panel reads it then. Only positions 0 to 2 exist, so 7
    // falls back to 0.
    AppKvsUser::instance().setSeriesIndex(7);
    CardAlbumPanelController* album = Open();
    EXPECT_EQ(album->seriesIndex, 0);
    EXPECT_EQ(Ids(album->viewCardList), (std::vector<int32_t>{102, 201}));
}

}  // namespace
