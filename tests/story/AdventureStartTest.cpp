// Story start: what each story type sends and opens, and the way back to
// the page and panels that were showing when the story started.

#include <gtest/gtest.h>

#include "data/define/DefineAppServerType.h"
#include "data/master/DataPack.h"
#include "data/master/MasterDataPack.h"
#include "data/tree/AppJson.h"
#include "engine/platform/AppFile.h"
#include "frame/options/ShellOptions.h"
#include "frame/options/StoryOptions.h"
#include "model/master/story/MstStoryData.h"
#include "story/player/UtilMainStory.h"
#include "tests/frame/core/FrameTestSupport.h"
#include "tests/frame/nav/NavTestSupport.h"
#include "tests/story/StoryTestSupport.h"

namespace {

using DEFINE_APP::PAGE_ID;
using DEFINE_APP::PANEL_ID;
using UtilMain::STORY_TYPE;

// The fixture writes one row to each of three story tables and registers the home views, so a test
// can plan a story start by id and then drive real page changes through Step, StepUntil and
// Settle.
class AdventureStartTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Write stores the tables as plain JSON, so the resource switches have to report
        // unencrypted resources. The source is set outside the fixture object, which is why
        // TearDown puts it back to null.
        DEFINE_APP::ACCESS::SetResourceSwitchesSource([] {
            DEFINE_APP::ACCESS::ResourceSwitches s;
            s.isResourceEncrypted = false;
            return s;
        });
        MasterDataPack::Reset();
        Write("m_story_main", R"({"list":[{"main_story_id":12,"scene_id":3,"story_name":"はじまりの日"}]})");
        Write("m_story_chara", R"({"list":[{"chara_story_id":5,"chara_id":1001,"scene_id":8}]})");
        Write("m_story_event", R"({"list":[{"event_story_id":7,"event_id":2,"scene_id":9}]})");
        TemplateRegistry& templates = engine_->templates();
        nav_test::RegisterHomeViews(templates);
    }
    void TearDown() override {
        MasterDataPack::Reset();
        DEFINE_APP::ACCESS::SetResourceSwitchesSource(nullptr);
        FrameTest::TearDown();
    }
    static void Write(const std::string& table, const std::string& json) {
        const std::string path = DataPack::TablePath(table);
        AppFile::CreateDirectories(std::filesystem::path(path).parent_path().string());
        AppFile::WriteAllText(path, json);
    }
    // A page manager that does not exist yet counts as not idle, so Settle keeps stepping until
    // there is one. A change that is pending but not begun counts as busy too.
    bool Idle() {
        PageMonoManager* p = AppMgrs::page();
        return p != nullptr && !p->isNavigating() && !p->isNavigationPending();
    }
    // The step before the wait gives a change just asked for a chance to begin. A wait that fails
    // ends Settle only; the calling test runs on to its own asserts.
    void Settle() {
        Step();
        ASSERT_TRUE(StepUntil([this] { return Idle(); }));
        Step(2);
    }
};

TEST_F(AdventureStartTest, EachTypeSendsItsCommandWithTheEpisodeKey) {
    struct Case {
        STORY_TYPE type;
        int32_t id;
        const char* api;
        const char* params;
        int32_t scene;
    };
    // Ids and scenes differ in every row, so a plan that read the wrong table would show: CHARA
    // with 5 must send chara_story_id 5 and carry scene 8.
    const Case cases[] = {
        {STORY_TYPE::MAIN, 12, "story/main/start", R"({"main_story_id":12})", 3},
        {STORY_TYPE::CHARA, 5, "story/chara/start", R"({"chara_story_id":5})", 8},
        {STORY_TYPE::EVENT, 7, "story/event/start", R"({"event_story_id":7})", 9},
    };
    for (const Case& c : cases) {
        auto plan = UtilMain::PlanAdventureStart(c.type, c.id, [] {});
        ASSERT_TRUE(plan) << c.api;
        EXPECT_EQ(plan->api, c.api);
        EXPECT_EQ(AppJson::Serialize(plan->params), c.params);
        ASSERT_TRUE(plan->page->storyData);
        EXPECT_EQ(plan->page->storyData->scene_id, c.scene);
        // The row and the way back travel on to the story page's panel.
        auto panel = std::dynamic_pointer_cast<AdventureTopPanelDisplayOption>(plan->page->firstPnlDispOpt());
        ASSERT_TRUE(panel);
        // This compares pointers: page and panel must hold the same row, not two equal ones.
        EXPECT_EQ(panel->storyData, plan->page->storyData);
        EXPECT_TRUE(panel->endCallback);
    }
    story_test::LogLines log;
    // Id 12 does exist in the main table, so EXTRA and CROSS are refused for their type, while
    // MAIN with 99 is refused for want of a row. These give an empty plan; the cast value 9 below
    // throws instead.
    EXPECT_FALSE(UtilMain::PlanAdventureStart(STORY_TYPE::EXTRA, 12, {}));
    EXPECT_FALSE(UtilMain::PlanAdventureStart(STORY_TYPE::CROSS, 12, {}));
    EXPECT_FALSE(UtilMain::PlanAdventureStart(STORY_TYPE::MAIN, 99, {}));
    EXPECT_TRUE(log.Contains("failed AdventureStart()"));
    EXPECT_THROW(UtilMain::PlanAdventureStart(static_cast<STORY_TYPE>(9), 12, {}), std::out_of_range);
}

TEST_F(AdventureStartTest, WithoutACallbackTheStoryReturnsToThePageAndPanelsOfTheStart) {
    BootToScene();
    AppMgrs::scene()->Next(std::make_shared<HomePageDisplayOption>(), true);
    Settle();
    AppMgrs::scene()->Next(std::make_shared<HomeUserProfilePanelDisplayOption>());
    Settle();
    ASSERT_EQ(AppMgrs::page()->panelCtrlList().size(), 2u);

    // The plan has to be made while the profile panel is open over the home page, because with an
    // empty callback the way back is taken from what is showing now.
    auto plan = UtilMain::PlanAdventureStart(STORY_TYPE::MAIN, 12, {});
    ASSERT_TRUE(plan);
    // Elsewhere meanwhile (the story page's panel is not built here).
    AppMgrs::scene()->Next(std::make_shared<HomePageDisplayOption>(), true);
    Settle();
    // Down to one panel here, so the two counted after the callback can only have been reopened by
    // it.
    ASSERT_EQ(AppMgrs::page()->panelCtrlList().size(), 1u);

    plan->page->endCallback();
    Settle();
    EXPECT_EQ(AppMgrs::page()->currentPageId(), PAGE_ID::HOME);
    ASSERT_EQ(AppMgrs::page()->panelCtrlList().size(), 2u);
    EXPECT_EQ(AppMgrs::page()->currentPanelId(), PANEL_ID::HOME_USER_PROFILE);
}

}  // namespace
