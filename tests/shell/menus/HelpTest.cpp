// The help lists and an entry's body over the help tables: order, the FAQ
// button, a category the table lacks, "NULL" slots and picture sizes.

#include <gtest/gtest.h>

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/options/ShellOptions.h"
#include "model/master/front/MstFrontData.h"
#include "net/image/GameImageView.h"
#include "shell/help/HelpPanels.h"
#include "tests/model/master/MasterTestSupport.h"
#include "ui/basic/ButtonComponent.h"

namespace {

// Builds the help panels from their templates over two small tables and reads the rows, buttons,
// texts and slots they end up with. List panels go through Prepare, which hands over the display
// option and runs ViewActionPrep; the entry modal is instantiated directly and its view filled
// with Init. The panels belong to the fixture's engine, so their pointers serve only until
// TearDown.
class HelpTest : public mst_test::MstTableTest {
protected:
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        MstTableTest::SetUp();
        engine = std::make_unique<Engine>();
        HelpViews::Register();
        // The des_order values 1, 9 and 5 match neither the ids nor the order of the rows, so a
        // list sorted by the wrong key shows up. Only category 2 carries faq_flg; the others leave
        // the key out and must read as false.
        WriteTable("m_help_category", R"({"list": [
            {"category_id": 1, "name": "はじめに", "des_order": 1},
            {"category_id": 2, "name": "バトル", "des_order": 9, "faq_flg": true},
            {"category_id": 3, "name": "ガチャ", "des_order": 5}]})");
        // Both entries belong to category 2, which leaves category 3 known but empty.
        WriteTable("m_help", R"({"list": [
            {"help_id": 10, "category_id": 2, "des_order": 1, "title": "スキル"},
            {"help_id": 12, "category_id": 2, "des_order": 3, "title": "属性"}]})");
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the engine with its panels goes while the
        // tables still stand.
        engine.reset();
        MstTableTest::TearDown();
    }
    template <class C>
    C* Prepare(DEFINE_APP::PANEL_ID id, std::shared_ptr<DisplayOption> option) {
        SceneObject* o = engine->templates().Instantiate(DEFINE_PREFAB::GetPanelPath(id), nullptr);
        C* panel = o->GetComponent<C>();
        // The option must be in place before ViewActionPrep, because it is the panel's only source
        // for the category id.
        panel->prefabDispOpt = std::move(option);
        panel->ViewActionPrep();
        return panel;
    }
    template <class C>
    static std::vector<std::string> Titles(const C* panel) {
        std::vector<std::string> out;
        for (const auto& row : panel->rows) out.push_back(row.Get()->detailTitleName.Get()->text());
        return out;
    }
};

TEST_F(HelpTest, ListsGoHighOrderFirstAndOnlyFaqCategoriesOfferSupport) {
    auto* top = Prepare<HelpTopPanelController>(DEFINE_APP::PANEL_ID::MENU_HELP_TOP,
                                                std::make_shared<HelpTopPanelDisplayOption>());
    // The highest des_order comes first: 9, 5, 1.
    EXPECT_EQ(Titles(top), (std::vector<std::string>{"バトル", "ガチャ", "はじめに"}));
    // In the top list this field carries the category id, 2 for the first row.
    EXPECT_EQ(top->rows[0].Get()->helpDetailId, 2);
    // Shown again from the history: the list is kept, not rebuilt.
    top->displayed = true;
    top->ViewActionPrep();
    // Filling the list a second time on top of the first would give six rows.
    EXPECT_EQ(top->rows.size(), 3u);

    struct Case {
        int32_t category;
        std::vector<std::string> titles;
        bool support;
    } cases[] = {
        {2, {"属性", "スキル"}, true},
        {3, {}, false},  // no entries, no FAQ flag
        {7, {}, false},  // not in the table
    };
    // A fresh panel is made for each case, so no rows or button carry over from the one before.
    for (const Case& c : cases) {
        auto* panel = Prepare<HelpCategoryDetailPanelController>(
            DEFINE_APP::PANEL_ID::MENU_HELP_SUB, std::make_shared<HelpCategoryDetailPanelDisplayOption>(c.category));
        EXPECT_EQ(Titles(panel), c.titles) << c.category;
        // A category without support leaves the reference empty; the button is not merely hidden.
        EXPECT_EQ(panel->supportButton.Get() != nullptr, c.support) << c.category;
    }
}

TEST_F(HelpTest, AnEntryHidesNullSlotsAndScalesWidePicturesDown) {
    struct Case {
        Vector2 size;
        Vector2 fitted;
    } cases[] = {{{300, 100}, {300, 100}}, {{400, 90}, {400, 90}}, {{800, 200}, {400, 100}}};
    // Only a picture wider than the limit changes, and both sides shrink by the same factor:
    // 800x200 at 400 is halved to 400x100. At 300 it is not enlarged, and at exactly 400 it stays.
    for (const Case& c : cases) {
        const Vector2 got = HelpDetailDataView::FitWidth(c.size, 400);
        EXPECT_FLOAT_EQ(got.x, c.fitted.x);
        EXPECT_FLOAT_EQ(got.y, c.fitted.y);
    }
    SceneObject* o = engine->templates().Instantiate(HelpDetailModalDisplayOption::kPrefabPath, nullptr);
    auto* modal = o->GetComponent<HelpDetailModalController>();
    MstHelpData entry;
    entry.title = "属性";
    entry.image1 = "help_01.png";
    entry.image2 = "NULL";
    entry.description1 = "NULL";
    entry.description2 = "相性のよい属性で攻撃しましょう。";
    modal->detail.Get()->Init(400, entry);
    HelpDetailDataView* view = modal->detail.Get();
    EXPECT_TRUE(view->gameImageView[0].Get()->object()->activeSelf());
    // Slot 1 was given "NULL", while slots 2 and 3 were never set on the entry; both kinds must be
    // hidden.
    for (size_t i : {1u, 2u, 3u}) EXPECT_FALSE(view->gameImageView[i].Get()->object()->activeSelf()) << i;
    EXPECT_FALSE(view->txt[0].Get()->object()->activeSelf());
    // Slots keep their index: the second description stays in txt[1] and does not move up into the
    // hidden first one.
    EXPECT_TRUE(view->txt[1].Get()->object()->activeSelf());
    EXPECT_EQ(view->txt[1].Get()->text(), "相性のよい属性で攻撃しましょう。");
}

TEST_F(HelpTest, AnEntryIsOneColumnAcrossTheWindowPicturesAboveTexts) {
    SceneObject* o = engine->templates().Instantiate(HelpDetailModalDisplayOption::kPrefabPath, nullptr);
    auto* modal = o->GetComponent<HelpDetailModalController>();
    HelpDetailDataView* view = modal->detail.Get();
    // The corners of the body are read below, so a missing body has to stop the test here.
    ASSERT_NE(modal->body.Get(), nullptr);
    struct Case {
        const char* image;
        const char* text1;
        const char* text2;
    } cases[] = {{"NULL", "左のサイドバーからメニューを開けます。", "NULL"},
                 {"help_01.png", "クエストに出発するとスタミナを消費します。", "時間で回復します。"}};
    // One view takes both entries in turn. The picture and second text hidden by the first case
    // must therefore come back in the second.
    for (const Case& c : cases) {
        MstHelpData entry;
        entry.title = "ホーム画面";
        entry.image1 = c.image;
        entry.description1 = c.text1;
        entry.description2 = c.text2;
        view->Init(modal->imageWidth, entry);
        // No frame runs in this test, so the layout is forced here; otherwise the corners below
        // would not reflect the new contents.
        LayoutRebuilder::RebuildTree(o);
        // Every shown slot spans the body from its left edge, none beside
        // another, the picture first.
        Vector3 body[4];
        // Corner 0 is the bottom left, 1 the top left and 2 the top right, which is how the checks
        // below get the left edge, width and top.
        modal->body.Get()->rect()->GetWorldCorners(body);
        // Holds the lowest edge reached so far: first the top of the body, then the bottom of each
        // slot in turn.
        float above = body[1].y;
        std::vector<SceneObject*> shown;
        if (view->gameImageView[0].Get()->object()->activeSelf())
            shown.push_back(view->gameImageView[0].Get()->object());
        for (const auto& t : view->txt)
            if (t.Get()->object()->activeSelf()) shown.push_back(t.Get()->object());
        // With nothing shown the loop below would check nothing and still pass.
        ASSERT_FALSE(shown.empty()) << c.image;
        for (SceneObject* slot : shown) {
            Vector3 box[4];
            slot->rect()->GetWorldCorners(box);
            EXPECT_NEAR(box[0].x, body[0].x, 1.0f) << slot->name() << " " << c.image;
            EXPECT_NEAR(box[2].x - box[0].x, modal->imageWidth, 1.0f) << slot->name() << " " << c.image;
            // A slot may start no higher than where the previous one ended, with half a unit
            // allowed for rounding. Two slots side by side would fail here.
            EXPECT_LE(box[1].y, above + 0.5f) << slot->name() << " " << c.image;
            above = box[0].y;
        }
    }
}

}  // namespace
