/*
 * Checks how a page or panel id, with an optional parameter string such as "quest_id=3", becomes a
 * display option, and what that option then tells the screen. Ids are first given directly to
 * AppDisplayOptions; then JSON documents with a page and a list of panels go through
 * ParamPageDisplayOption. The panel tests read music, header, sidebar and frame rate from options
 * whose table row comes from a lookup set by the fixture. Several tests put entries into the
 * shared FrameServices, and these are taken out again so that later tests do not see them. The
 * last tests count how often an option makes its pre-download set.
 */
#include "frame/nav/AppDisplayOptions.h"
#include "frame/core/FrameServices.h"

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"

#include <stdexcept>
#include <string>

#include "data/define/DefinePrefab.h"
#include "data/tree/AppData.h"
#include "frame/core/ITutorial.h"
#include "frame/options/EventOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"

namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;

AppDataPtr Json(const std::string& text) { return MiniJsonData::Deserialize(std::string_view(text)); }

// NONE means that nothing was asked for, so the result is null and the parameters are ignored. An
// id that is merely not in the table throws instead, as the next test shows.
TEST(AppDisplayOptions, NoneGivesNoOption) {
    EXPECT_EQ(AppDisplayOptions::GetPageDisplayOption(PAGE_ID::NONE, std::string("a=1")), nullptr);
    EXPECT_EQ(AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::NONE, std::string("a=1")), nullptr);
}

TEST(AppDisplayOptions, IdsOutsideTheTablesFailNamingTheId) {
    struct PageCase {
        PAGE_ID id;
        const char* message;
    };
    // A known id is reported by its name and a number outside the enum by its digits, so "4242" in
    // an error leads back to the data that held it.
    for (const PageCase& c : {PageCase{PAGE_ID::SPLASH, "SPLASH"}, PageCase{PAGE_ID::MAINTENANCE, "MAINTENANCE"},
                              PageCase{PAGE_ID::MENU, "MENU"}, PageCase{PAGE_ID::BATTLE, "BATTLE"},
                              PageCase{PAGE_ID::DEBUG, "DEBUG"}, PageCase{static_cast<PAGE_ID>(4242), "4242"}}) {
        try {
            AppDisplayOptions::GetPageDisplayOption(c.id, std::nullopt);
            // Reached only if no exception came; without this line a call that wrongly succeeded
            // would pass unnoticed.
            ADD_FAILURE() << c.message << " built an option";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    for (PANEL_ID id : {PANEL_ID::TITLE_TOP, PANEL_ID::MAINTENANCE, PANEL_ID::QUEST_SUPPORT_SELECT}) {
        try {
            AppDisplayOptions::GetPanelDisplayOption(id, std::nullopt);
            ADD_FAILURE() << DEFINE_APP::PanelKeyName(id) << " built an option";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "PANEL_IDがありません:" + DEFINE_APP::PanelKeyName(id));
        }
    }
}

TEST(AppDisplayOptions, EveryPageOfTheTableBuildsAnOptionOfItsId) {
    for (PAGE_ID id : {PAGE_ID::TITLE, PAGE_ID::MOVIE_PLAY, PAGE_ID::PREPARE, PAGE_ID::ANIME_BATTLE, PAGE_ID::FAVORITE,
                       PAGE_ID::NAME_EDIT, PAGE_ID::HOME, PAGE_ID::QUEST, PAGE_ID::CARD, PAGE_ID::PVP, PAGE_ID::ROOM,
                       PAGE_ID::STORY, PAGE_ID::GACHA, PAGE_ID::CHARA, PAGE_ID::ADVENTURE, PAGE_ID::FRIEND,
                       PAGE_ID::TRANSFER, PAGE_ID::MISSION, PAGE_ID::QUEST_DUMMY}) {
        std::shared_ptr<PageDisplayOption> option = AppDisplayOptions::GetPageDisplayOption(id, std::nullopt);
        ASSERT_NE(option, nullptr) << static_cast<int>(id);
        EXPECT_EQ(option->pageId(), id);
        // These pages share one template and differ by the id of their option, so the path cannot
        // be used to tell them apart.
        EXPECT_EQ(option->prefabPath(), DEFINE_PREFAB::PAGE_COMMON);
    }
}

TEST(AppDisplayOptions, PanelsOfTheTableIncludingThoseThatShowAnotherId) {
    struct Case {
        PANEL_ID asked;
        PANEL_ID shown;
    };
    const Case cases[] = {
        {PANEL_ID::SPLASH_TOP, PANEL_ID::SPLASH_TOP},   {PANEL_ID::HOME_TOP, PANEL_ID::HOME_TOP},
        {PANEL_ID::QUEST_AREA, PANEL_ID::QUEST_AREA},   {PANEL_ID::TRANSFER_TOP, PANEL_ID::TRANSFER_TOP},
        {PANEL_ID::QUEST_DUMMY, PANEL_ID::QUEST_DUMMY}, {PANEL_ID::MENU_HELP_TOP, PANEL_ID::MENU_HELP_TOP},
        {PANEL_ID::FRIEND_LIST, PANEL_ID::FRIEND_LIST},
    };  // the event page's panels come from the events layer (below)
    for (const Case& c : cases) {
        std::shared_ptr<PanelDisplayOption> option = AppDisplayOptions::GetPanelDisplayOption(c.asked, std::nullopt);
        ASSERT_NE(option, nullptr) << DEFINE_APP::PanelKeyName(c.asked);
        EXPECT_EQ(option->panelId(), c.shown) << DEFINE_APP::PanelKeyName(c.asked);
    }
    // The factory returns the base type, so the cast proves that the right class was built before
    // its own fields are read.
    auto transfer = std::dynamic_pointer_cast<TransferTopPanelDisplayOption>(
        AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::TRANSFER_TOP, std::nullopt));
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->isHeader);
    // A link to the friend list shows the friends.
    auto friends = std::dynamic_pointer_cast<FriendListPanelDisplayOption>(
        AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::FRIEND_LIST, std::nullopt));
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->panelType, FRIEND_PANEL_TYPE::LIST);
}

TEST(AppDisplayOptions, TheTestBattleExistsOnlyInDevelopmentBuilds) {
    const std::string param = "test_mode=0&enemy_ids=1";
    // Outside a template both branches of if constexpr are still compiled, so either kind of build
    // checks that both stay valid; only the matching one runs.
    if constexpr (AppDisplayOptions::isTestBattleAvailable) {
        auto option = AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::TEST_BATTLE, param);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->panelId(), PANEL_ID::TEST_BATTLE);
    } else {
        EXPECT_THROW(AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::TEST_BATTLE, param), std::invalid_argument);
        // Nor through a navigation document.
        AppDataPtr doc = TreeData::New(TreeData::readAppData(
            AppJson::Parse(R"({"page": {"id": 2100}, "panels": [{"id": 2199, "param": "test_mode=0&enemy_ids=1"}]})")));
        // The ids in a document are resolved by the same rule, so data cannot open a panel that a
        // direct call refuses.
        EXPECT_THROW(ParamPageDisplayOption::GetPanelsOptByParam(doc), std::invalid_argument);
    }
}

TEST(AppDisplayOptions, ParameterStringReachesTheOptionAsTextValues) {
    // The string is split into a map whose values stay text, "3" and not 3. Turning them into
    // numbers is left to the option that reads them.
    AppDataPtr tree = AppDisplayOptions::ParamTree(std::string("quest_id=3&area_id=1"));
    ASSERT_TRUE(tree->isMap());
    EXPECT_EQ(tree->Item("quest_id")->String(), "3");
    EXPECT_EQ(tree->Item("area_id")->String(), "1");

    auto area = std::dynamic_pointer_cast<QuestAreaSelectPanelDisplayOption>(
        AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::QUEST_AREA, std::string("quest_id=3&area_id=1")));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->questId, 3);
    EXPECT_EQ(area->areaId, 1);
    // The parameters hold no new_clear, and a missing flag reads as false.
    EXPECT_FALSE(area->isNewClear);

    // The page builds its first panel from the same parameters.
    auto quest = AppDisplayOptions::GetPageDisplayOption(PAGE_ID::QUEST, std::string("quest_id=7&new_clear=1"));
    auto first = std::dynamic_pointer_cast<QuestAreaSelectPanelDisplayOption>(quest->firstPnlDispOpt());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->questId, 7);
    // No area_id was given to the page, and -1 stands for an id that is absent. The flag is read
    // from the text "1" as true.
    EXPECT_EQ(first->areaId, -1);
    EXPECT_TRUE(first->isNewClear);
}

TEST(ParamPageDisplayOption, PageWithPanelsFromJson) {
    AppDataPtr tree = Json(R"({"page": {"id": 1200, "param": "quest_id=5"},
        "panels": [{"id": 1200, "param": "area_id=2"}, {"param": "x=1"}, {"id": 1202}]})");
    // The page part goes to the page option and each panel carries its own parameters, so
    // quest_id=5 and area_id=2 end up in different options.
    auto option = std::dynamic_pointer_cast<ParamPageDisplayOption>(ParamPageDisplayOption::GetPageOptByParam(tree));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->pageId(), PAGE_ID::QUEST);
    EXPECT_EQ(option->prefabPath(), DEFINE_PREFAB::PAGE_COMMON);
    ASSERT_TRUE(option->firstPnlDispOpts().has_value());
    const auto& panels = *option->firstPnlDispOpts();
    ASSERT_EQ(panels.size(), 2u);  // the element without an id is skipped
    auto area = std::dynamic_pointer_cast<QuestAreaSelectPanelDisplayOption>(panels[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->areaId, 2);
    EXPECT_EQ(area->questId, -1);  // the panel reads its own parameters only
    // The third element has an id but no param, which is enough to build its panel.
    EXPECT_EQ(panels[1]->panelId(), PANEL_ID::QUEST_DECK_SELECT);
    // A list in the document takes the place of the page's own first panel. Code that opens the
    // page therefore looks at the list first and at the single panel only when there is no list.
    EXPECT_EQ(option->firstPnlDispOpt(), nullptr);
}

TEST(ParamPageDisplayOption, EmptyPanelListUsesThePagesOwnFirstPanel) {
    AppDataPtr tree = Json(R"({"page": {"id": 1100}, "panels": []})");
    // An empty list gives no value rather than an empty vector, so the page falls back to its own
    // first panel instead of opening with none.
    EXPECT_FALSE(ParamPageDisplayOption::GetPanelsOptByParam(tree).has_value());
    auto option = ParamPageDisplayOption::GetPageOptByParam(tree);
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->firstPnlDispOpts().has_value());
    ASSERT_NE(option->firstPnlDispOpt(), nullptr);
    EXPECT_EQ(option->firstPnlDispOpt()->panelId(), PANEL_ID::HOME_TOP);
}

TEST(ParamPageDisplayOption, NoPageGivesNoOption) {
    // These are the ways a document can lack a page: nothing at all, a page without an id, with
    // parameters only, with id 0, a page that is text instead of a map, and panels alone. None of
    // them is an error; the answer is null.
    for (const char* text : {R"({})", R"({"page": {}})", R"({"page": {"param": "a=1"}})", R"({"page": {"id": 0}})",
                             R"({"page": "HOME"})", R"({"panels": [{"id": 1100}]})"}) {
        EXPECT_EQ(ParamPageDisplayOption::GetPageOptByParam(Json(text)), nullptr) << text;
    }
    EXPECT_EQ(ParamPageDisplayOption::GetPageOptByParam(nullptr), nullptr);
    // The panels are read without looking at the page, so a document can name panels alone.
    auto panels = ParamPageDisplayOption::GetPanelsOptByParam(Json(R"({"panels": [{"id": 1100}]})"));
    ASSERT_TRUE(panels.has_value());
    EXPECT_EQ(panels->front()->panelId(), PANEL_ID::HOME_TOP);
    // A value that is not a list is treated like a missing one and does not throw.
    EXPECT_FALSE(ParamPageDisplayOption::GetPanelsOptByParam(Json(R"({"panels": "1100"})")).has_value());
}

TEST(ParamPageDisplayOption, UnknownIdsInDataFailClearly) {
    // An id that is present but not in the table is an error in the data and throws, unlike the
    // absent ids of the test before, which give null.
    EXPECT_THROW(ParamPageDisplayOption::GetPageOptByParam(Json(R"({"page": {"id": 1010}})")), std::invalid_argument);
    EXPECT_THROW(ParamPageDisplayOption::GetPanelsOptByParam(Json(R"({"panels": [{"id": 1011}]})")),
                 std::invalid_argument);
    // Text in place of a number also fails, but the kind of exception is left open here.
    EXPECT_ANY_THROW(ParamPageDisplayOption::GetPageOptByParam(Json(R"({"page": {"id": "home"}})")));
}

TEST(EventPageDisplayOption, BuiltByTheEventsLayersEntryOrRefused) {
    // The two refusals below depend on these services having no event entries yet; the entries are
    // set only afterwards.
    ScopedServices<FrameServices> scoped;
    // Without the events layer there is no event page.
    EXPECT_THROW(AppDisplayOptions::GetPageDisplayOption(PAGE_ID::EVENT, std::string("event_id=31")),
                 std::invalid_argument);
    EXPECT_THROW(AppDisplayOptions::GetPanelDisplayOption(PANEL_ID::EVENT_01_RANKING, std::string()),
                 std::invalid_argument);
    // Starts at 0, which differs both from the expected 31 and from the fallback -1. The final
    // value thus shows whether the entry was called and whether the parameter reached it.
    int32_t seenId = 0;
    scoped->eventPageOption = [&](const AppDataPtr& param) -> std::shared_ptr<PageDisplayOption> {
        seenId = OptionTree::Int(param, "event_id", -1);
        // Null is enough, since the test looks at what goes into the entry and not at what comes
        // out.
        return nullptr;
    };
    std::vector<PANEL_ID> panels;
    scoped->eventPanelOption = [&](PANEL_ID id) -> std::shared_ptr<PanelDisplayOption> {
        panels.push_back(id);
        return nullptr;
    };
    AppDisplayOptions::GetPageDisplayOption(PAGE_ID::EVENT, std::string("event_id=31"));
    EXPECT_EQ(seenId, 31);
    // Calls all three event panels and compares the recorded ids in order, so a panel that
    // bypassed the entry or reached it twice would show.
    for (PANEL_ID id : {PANEL_ID::EVENT_01_TOP, PANEL_ID::EVENT_01_RANKING, PANEL_ID::EVENT_01_REWARD})
        AppDisplayOptions::GetPanelDisplayOption(id, std::string());
    EXPECT_EQ(panels,
              (std::vector<PANEL_ID>{PANEL_ID::EVENT_01_TOP, PANEL_ID::EVENT_01_RANKING, PANEL_ID::EVENT_01_REWARD}));
}

// ---- presentation of panels ----

class PlainPanel : public PanelDisplayOption {
public:
    // Takes the id and the frame-rate wish as arguments so that one class can stand for several
    // panels. The id also decides which table row and which template path the base class looks up.
    explicit PlainPanel(PANEL_ID id = PANEL_ID::HOME_TOP, bool high = false) : id(id), high(high) {}
    PANEL_ID panelId() const override { return id; }
    bool isHighFrameRate() const override { return high; }
    PANEL_ID id;
    bool high;
};

// Derives from the local kind of panel, which ignores most of its table row; the id only has to
// match the row that the test adds.
class LocalPanel : public PanelLocalDisplayOption {
public:
    PANEL_ID panelId() const override { return PANEL_ID::SPLASH_TOP; }
};

class TutorialOn : public ITutorialState {
public:
    bool isTutorial() override { return true; }
};

// Puts a small table and a low-spec switch in place of the real sources. Both are reached through
// shared hooks whose lambdas hold this fixture, so TearDown has to clear them before the fixture
// goes away.
class PanelPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        FrameServices::Get().frontPanelLookup = [this](const std::string& key) -> std::shared_ptr<MstFrontPanelData> {
            auto it = rows.find(key);
            // A key without a row gives null, and the option then makes up a default row of its
            // own.
            return it == rows.end() ? nullptr : it->second;
        };
        // The flag is read when the source is asked and not when it is set, so a test can change
        // lowSpec between two panels.
        PanelDisplayOption::SetLowSpecSource([this] { return lowSpec; });
    }
    void TearDown() override {
        FrameServices::Get().frontPanelLookup = nullptr;
        PanelDisplayOption::SetLowSpecSource({});
        // A test may have left a pointer to its own local tutorial object here, so it is cleared
        // whether or not one was set.
        FrameServices::Get().tutorial = nullptr;
    }
    // Rows are keyed by front_panel_name, the same name the option asks for. Adding a second row
    // with that name replaces the first.
    void AddRow(const std::string& json) {
        auto row = std::make_shared<MstFrontPanelData>(Json(json));
        rows[row->front_panel_name] = row;
    }
    std::map<std::string, std::shared_ptr<MstFrontPanelData>> rows;
    bool lowSpec = false;
};

TEST_F(PanelPresentation, DefaultRowWhenTheTableHasNoneAndItIsKept) {
    // One object is used for all the reads, so the row is settled at the first read and shared by
    // the ones that follow.
    PlainPanel panel;
    EXPECT_EQ(panel.panelTitle(), "");
    EXPECT_EQ(panel.bgmName(), "DEFAULT");
    EXPECT_FALSE(panel.voiceName().has_value());
    EXPECT_EQ(panel.bgType(), DEFINE_APP::BG_TYPE::DEFAULT);
    EXPECT_EQ(panel.headerType(), PanelDisplayOption::headerTypeEnum::NONE);
    EXPECT_EQ(panel.sidebarType(), PanelDisplayOption::sidebarTypeEnum::NONE);
    EXPECT_EQ(panel.baseLoaderType(), 5);
    EXPECT_FALSE(panel.isFooter());
    EXPECT_FALSE(panel.isDisplayBackButton());
    // The made-up row carries the name of the panel that asked, so it can still be told which
    // panel had no entry.
    EXPECT_EQ(panel.mst()->front_panel_name, "HOME_TOP");
    // A table that arrives later does not change an option that has its row.
    AddRow(R"({"front_panel_id": 1100, "front_panel_name": "HOME_TOP", "bgm_name": "bgm_x"})");
    EXPECT_EQ(panel.bgmName(), "DEFAULT");
    // A new option looks the row up afresh and finds the one just added, while the older object
    // keeps its default.
    EXPECT_EQ(PlainPanel().bgmName(), "bgm_x");
}

TEST_F(PanelPresentation, TableRowDrivesTheChrome) {
    AddRow(R"({"front_panel_id": 1100, "front_panel_name": "HOME_TOP", "front_panel_title": "ホーム",
               "front_panel_sub_title": "HOME", "bgm_name": "ROOM", "voice_name": "v_01", "base_loader_type": 2,
               "bg_type": 0, "header_type": 2, "footer_flg": 1, "sidebar_type": 2})");
    PlainPanel panel;
    EXPECT_EQ(panel.panelTitle(), "ホーム");
    EXPECT_EQ(panel.panelSubTitle(), "HOME");
    EXPECT_EQ(panel.bgmName(), "ROOM");
    EXPECT_EQ(panel.voiceName(), "v_01");
    EXPECT_EQ(panel.baseLoaderType(), 2);
    // The row's 0 means no background. A missing row gives DEFAULT instead, so leaving a row out
    // and writing 0 are not the same.
    EXPECT_EQ(panel.bgType(), DEFINE_APP::BG_TYPE::NONE);
    EXPECT_EQ(panel.headerType(), PanelDisplayOption::headerTypeEnum::SIMPLE);
    EXPECT_TRUE(panel.isFooter());
    EXPECT_EQ(panel.sidebarType(), PanelDisplayOption::sidebarTypeEnum::OPEN);
    // The row has a header, and the back button follows it: with the default row, where the header
    // is NONE, the button is hidden.
    EXPECT_TRUE(panel.isDisplayBackButton());

    // During the main tutorial the back button hides even with a header.
    TutorialOn tutorial;
    FrameServices::Get().tutorial = &tutorial;
    // A fresh option with the same row is asked, so the only difference from the check above is
    // the tutorial.
    EXPECT_FALSE(PlainPanel().isDisplayBackButton());
}

TEST_F(PanelPresentation, LocalPanelKeepsMusicButTakesSidebarAndLoaderFromTheRow) {
    // The row sets music, title, header, footer and background to values that differ from what a
    // local panel answers, so one taken over by mistake would show.
    AddRow(R"({"front_panel_id": 1010, "front_panel_name": "SPLASH_TOP", "front_panel_title": "t",
               "bgm_name": "bgm_y", "header_type": 1, "footer_flg": 1, "sidebar_type": 1, "base_loader_type": 4,
               "bg_type": 1})");
    LocalPanel panel;
    EXPECT_EQ(panel.bgmName(), "KEEP");
    EXPECT_EQ(panel.panelTitle(), "");
    EXPECT_EQ(panel.headerType(), PanelDisplayOption::headerTypeEnum::NONE);
    EXPECT_FALSE(panel.isFooter());
    EXPECT_FALSE(panel.isDisplayBackButton());
    EXPECT_EQ(panel.bgType(), DEFINE_APP::BG_TYPE::NONE);
    EXPECT_FALSE(panel.voiceName().has_value());
    // Only the sidebar and the loader come from the row, 1 as CLOSE and 4 unchanged. A change to
    // these columns therefore does reach local panels.
    EXPECT_EQ(panel.sidebarType(), PanelDisplayOption::sidebarTypeEnum::CLOSE);
    EXPECT_EQ(panel.baseLoaderType(), 4);
}

TEST_F(PanelPresentation, FrameRateFollowsHighRateAndLowSpec) {
    struct Case {
        bool high, lowSpec;
        int32_t fps;
    };
    // The four rows cover both flags: 60 needs a panel that wants the high rate and a device that
    // is not low-spec, and the other three give 30.
    for (const Case& c : {Case{false, false, 30}, Case{true, false, 60}, Case{true, true, 30}, Case{false, true, 30}}) {
        lowSpec = c.lowSpec;
        EXPECT_EQ(PlainPanel(PANEL_ID::HOME_TOP, c.high).targetFrameRate(), c.fps) << c.high << c.lowSpec;
    }
}

TEST(PanelDisplayOptionPath, PanelWithoutTemplateFailsWhenThePathIsAsked) {
    // An option for a panel without a template can be built and asked for its id; the error comes
    // only when something wants to load it.
    EXPECT_THROW(PlainPanel(PANEL_ID::FRIEND_REQUEST).prefabPath(), std::out_of_range);
    EXPECT_EQ(PlainPanel(PANEL_ID::HOME_TOP).prefabPath(), DEFINE_PREFAB::GetPanelPath(PANEL_ID::HOME_TOP));
}

// ---- the pre-download set ----

class BundleOption : public DisplayOption {
public:
    std::vector<std::string> needAssetBundlePath() const override { return {"bundle/a", "bundle/b"}; }
    // Replaces the set-up hook by a counter, so that the test can see how often the base class
    // calls it.
    void InitPreLoad() override { ++initPreLoads; }
    int initPreLoads = 0;
};

TEST(DisplayOption, PreDownloadIsMadeOnceWithTheMostDerivedSetUp) {
    auto option = std::make_shared<BundleOption>();
    // No factory is registered here, so the set is expected to be the local kind, and the cast
    // checks that.
    auto* set = dynamic_cast<LocalPreDownload*>(option->preDownload().get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->unityAssets, (std::vector<std::string>{"bundle/a", "bundle/b"}));
    // The derived hook ran once. A virtual call from the base constructor would not reach it, so
    // the set-up has to wait until the set is first asked for.
    EXPECT_EQ(option->initPreLoads, 1);
    option->preDownload();
    // Neither asking again nor calling the set-up directly repeats it. Otherwise the two bundles
    // would be listed twice and the size below would be 4.
    option->InitPreLoadBase();
    EXPECT_EQ(option->initPreLoads, 1);
    EXPECT_EQ(set->unityAssets.size(), 2u);
    // The defaults are stored as std::any, so the cast must name std::string exactly; another type
    // would throw.
    EXPECT_EQ(std::any_cast<std::string>(option->_default.at("title")), "");
    EXPECT_EQ(std::any_cast<std::string>(option->_default.at("message")), "");
    EXPECT_EQ(DisplayOption("Prefabs/X").prefabPath(), "Prefabs/X");
}

TEST(DisplayOption, RegisteredFactoryMakesTheSets) {
    int made = 0;
    FrameServices::Get().preDownloadFactory = [&made]() -> std::shared_ptr<IPreDownload> {
        ++made;
        return std::make_shared<LocalPreDownload>();
    };
    DisplayOption a, b;
    a.preDownload();
    b.preDownload();
    // The first option is asked a second time and gives the set it already has, so three requests
    // on two options make two sets.
    a.preDownload();
    // The factory refers to a local counter and sits in shared services, so it is removed before
    // the test ends.
    FrameServices::Get().preDownloadFactory = nullptr;
    EXPECT_EQ(made, 2);
}

}  // namespace
