// Explanations, loading tips and comics, tutorial steps and actions: the
// parameter parsing, the page requests, the download lists and the queries.

#include <gtest/gtest.h>

#include "data/tree/AppJson.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/download/ResourceDownLoad.h"
#include "tests/model/master2/Master2TestSupport.h"

using master2_test::FeatureMasterTest;

namespace {

AppDataPtr Row(const std::string& json) { return MiniJsonData::Deserialize(json); }

// The text as a JSON string (the few escapes these cases need).
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

std::string Param(const AppDataPtr& map, const std::string& key) {
    return map && map->ContainsKey(key) ? AppData::ToString(map->Item(key)).value_or("<null>") : "<absent>";
}

// A download set that is never committed; only its list of names is read.
class ListOnly : public ResourceDownLoad {
public:
    ListOnly() : ResourceDownLoad(nullptr, nullptr, false) {}
};

class TutorialExplainTest : public FeatureMasterTest {};

}  // namespace

TEST(TutorialActionTest, ParametersAreJoinedAndSplitIntoTexts) {
    struct Case {
        const char* parameter;
        const char* joined;
        std::vector<std::pair<const char*, const char*>> pairs;
    };
    const Case cases[] = {
        // Two lines: the second "=" stays in the value.
        {"a=1\nb=x=y", "a=1&b=x=y", {{"a", "1"}, {"b", "x=y"}}},
        {"a=1\r\nb=2\rc=3", "a=1&b=2&c=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        // A part without "=" is a key with an empty value; empty parts are skipped.
        {"flag&&k=v&", "flag&&k=v&", {{"flag", ""}, {"k", "v"}}},
        {"k=v\n\n", "k=v&&", {{"k", "v"}}},
    };
    for (const Case& c : cases) {
        std::string json = std::string(R"({"id": 1, "parameter": )") + Quote(c.parameter) + "}";
        MstFrontTutorialActionData action(Row(json));
        EXPECT_EQ(action.parameter, c.joined) << c.parameter;
        ASSERT_NE(action.parameterData(), nullptr) << c.parameter;
        EXPECT_EQ(action.parameterData()->Count(), std::optional<int32_t>(static_cast<int32_t>(c.pairs.size())))
            << c.parameter;
        for (const auto& [k, v] : c.pairs) EXPECT_EQ(Param(action.parameterData(), k), v) << c.parameter;
    }
    // No parameter: no map.
    MstFrontTutorialActionData none(Row(R"({"id": 2, "parameter": ""})"));
    EXPECT_EQ(none.parameterData(), nullptr);
}

TEST_F(TutorialExplainTest, StepsParseTheirPageOnceAndAreFoundByKey) {
    WriteTable("m_tutorial_step", R"({"list": [
        {"tutorial_step_id": 30, "tutorial_step_key": "TUTORIAL_END", "page": ""},
        {"tutorial_step_id": 10, "tutorial_step_key": "TUTORIAL_START", "page": "{\"page\": 1100, \"x\": [1]}"},
        {"tutorial_step_id": 20, "tutorial_step_key": "TUTORIAL_START", "page": "{broken"}]})");
    FrontMasterTables& front = FrontMasterTables::instance();
    auto steps = front.tutorialStep();
    const AppDataPtr& page = steps->at(10)->pageParam();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(AppData::ToInt(page->Item("page")), 1100);
    EXPECT_EQ(steps->at(10)->pageParam(), page);  // parsed once
    EXPECT_EQ(steps->at(30)->pageParam(), nullptr);
    // Text that is no JSON gives a tree holding nothing, not a failure.
    ASSERT_NE(steps->at(20)->pageParam(), nullptr);
    EXPECT_FALSE(steps->at(20)->pageParam()->isMap());

    EXPECT_EQ(front.tutorialStepIds(), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(front.GetTutorialStepByKey("TUTORIAL_START"), 10);
    EXPECT_EQ(front.GetTutorialStepByKey("TUTORIAL_END"), 30);
    EXPECT_EQ(front.GetTutorialStepByKey("tutorial_end"), -1);
}

TEST(LoadingRecordsTest, TipsAndComicsReadTheirRowMaps) {
    MstFrontLoadingTipsData tip(Row(R"({"group_id": 2, "title": "t"})"));
    EXPECT_EQ(tip.frontLoadingMangaId(), -1);
    EXPECT_EQ(tip.groupId(), 2);
    EXPECT_EQ(tip.title(), "t");
    EXPECT_FALSE(tip.tips().has_value());

    struct Case {
        const char* row;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {R"({"image_path": "a.png", "image_name": ""})", "a.png"},
        {R"({"image_path": "a.png", "image_name": "b.png"})", "loading/manga/b.png"},
        {R"({"image_name": "b.png"})", "loading/manga/b.png"},
        {R"({"image_path": "a.png"})", "a.png"},
        {R"({})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MstFrontLoadingMangaData(Row(c.row)).imagePath(), c.path) << c.row;
}

TEST_F(TutorialExplainTest, LoadingTablesInColumnListForm) {
    WriteTable("m_front_loading_tips", R"({"cols": ["front_loading_manga_id", "group_id", "title", "tips"],
        "rows": [[1, 7, "a", "x"], [2, 7, "b", "y"], [3, 8, "c", "z"]]})");
    auto tips = FrontMasterTables::instance().frontLoadingTips();
    ASSERT_EQ(tips->at(7).size(), 2u);
    EXPECT_EQ(tips->at(7)[1]->tips(), "y");
    EXPECT_EQ(tips->at(8)[0]->frontLoadingMangaId(), 3);
}

TEST_F(TutorialExplainTest, ExplanationsOfAScreenAndTheirDownloads) {
    WriteTable("m_front_explain", R"({"list": [
        {"front_explain_id": 1, "front_explain_index": 1, "image_path": "explain/p1.png", "voice_audio_path": "voice_e1"},
        {"front_explain_id": 1, "front_explain_index": 2, "image_path": "", "voice_audio_path": ""},
        {"front_explain_id": 2, "front_explain_index": 1, "image_path": "explain/p2.png"}]})");
    WriteTable("m_front_explain_panel", R"({"list": [
        {"front_panel_name": "HOME_TOP", "front_explain_id": 1, "open_date": "2026/06/01 00:00:00"},
        {"front_panel_name": "HOME_TOP", "front_explain_id": 2, "close_date": "2026/06/15 12:00:00"},
        {"front_panel_name": "HOME_TOP", "front_explain_id": 3, "open_date": "2026/07/01 00:00:00"},
        {"front_panel_name": "HOME_TOP", "front_explain_id": 4}]})");
    FrontMasterTables& front = FrontMasterTables::instance();

    // Released: open at or before now and now before close; an ended one is left out.
    auto rows = front.GetExplainPanel(DEFINE_APP::PANEL_ID::HOME_TOP, true);
    ASSERT_TRUE(rows.has_value());
    std::vector<int32_t> ids;
    for (const auto& r : *rows) ids.push_back(r->front_explain_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 4}));
    // A screen without rows has none at all.
    EXPECT_FALSE(front.GetExplainPanel(DEFINE_APP::PANEL_ID::GACHA_TOP, true).has_value());
    // Read explanations are left out unless ignored.
    auto unread = front.GetExplainPanel(DEFINE_APP::PANEL_ID::HOME_TOP, false, {1, 99});
    ASSERT_TRUE(unread.has_value());
    ASSERT_EQ(unread->size(), 1u);
    EXPECT_EQ((*unread)[0]->front_explain_id, 4);

    // Every page's picture and voice; a page with neither adds nothing, and
    // an explanation without pages adds nothing either.
    auto list = std::make_shared<ListOnly>();
    (*rows)[0]->AddDownload(list.get());
    (*rows)[1]->AddDownload(list.get());
    std::vector<std::string> names = list->accessOrder();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0].find("explain/p1.png"), std::string::npos);
    EXPECT_NE(names[1].find("voice_e1"), std::string::npos);  // wave bank
    EXPECT_NE(names[2].find("voice_e1"), std::string::npos);  // cue sheet
    front.frontExplain()->at(1)[0]->AddDownload(nullptr);     // a null list is ignored
}
