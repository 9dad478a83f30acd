// The tutorial's favourite pick: the row of characters that may be chosen,
// the grid of all, the scroll to a chosen character and the decision.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/define/DefinePrefab.h"
#include "data/tree/AppJson.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/DrawnParts.h"
#include "story/tutorial/FavoritePick.h"
#include "teams/CharaLongDataView.h"
#include "tests/model/master/MasterTestSupport.h"

namespace {

// Checks the favourite pick at two levels: static layout arithmetic without a scene, and real
// panels instantiated from templates over a small m_chara table. A fake tutorial manager writes
// the calls it records into one list, so a test can compare their order as well as their content.
// The fixture publishes the fake through AppMgrs before it builds the panel and withdraws it
// afterwards.
class RecordingTutorial : public ITutorialManager {
public:
    std::vector<std::string> calls;
    std::function<void()> success;
    int32_t favorite = 1;
    bool isTutorial() override { return true; }
    // Keeps the callback without running it, so a test can look at the calls made before the step
    // succeeds and then trigger the success itself.
    void ApiTutorialBlank(std::function<void()> done, AppValue params) override {
        calls.push_back("step " + AppJson::Serialize(params));
        success = std::move(done);
    }
    void NextPage() override { calls.push_back("next page"); }
    void ShowTutorialExplain(int32_t, std::function<void()>) override {}
    int32_t favoriteId() override { return favorite; }
    void SetFavoriteId(int32_t id) override {
        favorite = id;
        calls.push_back("favourite " + std::to_string(id));
    }
};

// The expected heights fit 100 per row of three plus 40: 24 cells give 800 + 40 = 840. A
// part-filled row adds only its share, so 4 cells give 133 + 40 = 173.
TEST(FavoriteGridTest, HeightsCellsAndScrollPlaces) {
    EXPECT_FLOAT_EQ(TutorialCharaListModal::GridHeight(24), 840);
    EXPECT_FLOAT_EQ(TutorialCharaListModal::GridHeight(3), 140);
    EXPECT_FLOAT_EQ(TutorialCharaListModal::GridHeight(4), 173);  // -400 / 3 truncates to -133
    EXPECT_EQ(TutorialCharaListModal::CellPosition(0), (Vector2{-475, -40}));
    // Index 23 is column 2 of row 7: x = -475 + 2 * 350 and y = -40 - 7 * 100.
    EXPECT_EQ(TutorialCharaListModal::CellPosition(23), (Vector2{225, -740}));
    struct Case {
        int32_t id;
        float x;
    };
    // From id 4 to id 21 the places are 17 * 155 = 2635 apart. Ids 1 and 3 share one place and 22
    // lies only 78 beyond 21, so the scroll stops at both ends of the row.
    for (const Case& c : {Case{1, -531}, Case{3, -531}, Case{4, -581}, Case{21, -3216}, Case{22, -3294}})
        EXPECT_FLOAT_EQ(FavoriteTopPanelController::CenterX(c.id), c.x) << c.id;
}

class FavoritePickTest : public mst_test::MstTableTest {
protected:
    void SetUp() override {
        MstTableTest::SetUp();
        UIScreen::SetSize(1200, 750);
        // This is the address of a fixture member, so TearDown has to set it back to null before
        // the fixture is destroyed.
        AppMgrs::SetTutorial(&tutorial);
        // Ids that do not run 1 to n, and one character outside the row.
        WriteTable("m_chara", R"({"list":[
            {"chara_id":1001,"chara_sei":"星野","chara_mei":"ひかり","is_tutorial":true},
            {"chara_id":1003,"chara_sei":"月島","chara_mei":"しずく","is_tutorial":false},
            {"chara_id":1002,"chara_sei":"花咲","chara_mei":"ゆめ","is_tutorial":true}]})");
        CharaLongDataView::RegisterTemplate(engine.templates());
        FavoritePick::RegisterTemplates(engine.templates());
        screen = DrawnParts::Canvas("Screen", nullptr, 0);
        panel = engine.templates().Instantiate<FavoriteTopPanelController>(
            DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::FAVORITE_TOP), screen);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        AppMgrs::SetTutorial(nullptr);
        MstTableTest::TearDown();
    }
    void Shoot(const std::string& name) {
        PixelBuffer shot(1200, 750, {30, 40, 50, 255});
        SceneRenderer::Render(engine, &shot);
        // The scene is rendered on each call, but a file is written only when APP_TEST_SHOTS is
        // set; no pixels are compared.
        if (const char* dir = std::getenv("APP_TEST_SHOTS"))
            ImageCodec::WritePngFile(shot, std::string(dir) + "/" + name);
    }
    std::vector<int32_t> RowIds() {
        std::vector<int32_t> ids;
        // Destroyed children are skipped, so cells of an earlier build that are still attached do
        // not count as part of the row.
        for (SceneObject* c : panel->contentsParent->children())
            if (auto* v = c->GetComponent<CharaLongDataView>(); v && !c->isDestroyed()) ids.push_back(v->charaId());
        return ids;
    }

    Engine engine;
    RecordingTutorial tutorial;
    SceneObject* screen = nullptr;
    FavoriteTopPanelController* panel = nullptr;
};

TEST_F(FavoritePickTest, RowOfTutorialCharactersGridOfAll) {
    panel->CreateCharaList();
    panel->CreateCharaList();  // built again, not appended
    engine.Step(0.016);
    EXPECT_EQ(RowIds(), (std::vector<int32_t>{1001, 1002}));
    Shoot("favorite_row.png");

    panel->OnCharaList();
    TutorialCharaListModal* grid = panel->charaListModal.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->ScrollContents->rect()->sizeDelta().y, 140);
    std::vector<std::string> names;
    for (SceneObject* cell : grid->ScrollContents->children())
        names.push_back(cell->GetComponentInChildren<Text>()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"星野 ひかり", "月島 しずく", "花咲 ゆめ"}));
    Shoot("favorite_grid.png");
    // The second cell carries its own row's id: the character outside the row.
    grid->ScrollContents->children()[1]->GetComponentInChildren<Button>()->Press();
    engine.Step(0.016);
    EXPECT_FALSE(panel->charaListModal.Get());
    // The pressed cell passes id 1003, which is beyond the last place and so gets the same -3294
    // as id 22.
    EXPECT_FLOAT_EQ(panel->contentsParent->transform()->localPosition().x, -3294);
}

TEST_F(FavoritePickTest, DecidingStoresTheFavouriteBeforeAndAfterTheStepUpdate) {
    SceneObject* host = SceneObject::CreateRect("Profile", screen);
    auto* overlay = engine.templates().Instantiate<TutorialCharaProfille>(TutorialCharaProfille::kPath, host);
    ASSERT_NE(overlay, nullptr);
    bool ready = false;
    overlay->Init(1002, [&ready] { ready = true; });
    EXPECT_TRUE(ready);  // no picture to be had here: the profile shows anyway
    overlay->Decide();
    // Decide sets the favourite first and then sends the step. The page turns only from the
    // success callback, which sets the favourite a second time.
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"favourite 1002", R"(step {"chara_id":1002})"}));
    tutorial.calls.clear();
    ASSERT_TRUE(tutorial.success);
    tutorial.success();
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"favourite 1002", "next page"}));
}

}  // namespace
