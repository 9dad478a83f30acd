// The rules of the start-up pages that decide what a player sees: which
// documents need a new agreement, how a document is laid out, which user
// tables and download stages the prepare page asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "data/define/DefinePrefab.h"
#include "data/tree/AppData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "ui/basic/ButtonComponent.h"
#include "shell/startup/AgreementModal.h"
#include "shell/startup/PreparePage.h"
#include "shell/startup/TitlePage.h"

namespace {

// A document needs a new agreement only when the agreed version is lower than the current one.
// With both out of date, as in 1/2 and 1/3, the names are joined by a line feed, terms first.
TEST(TitleRules, UpdatedDocumentsByVersions) {
    struct Case {
        int terms, currentTerms, policy, currentPolicy;
        // Having no value means that nothing needs agreement, which keeps that case apart from any
        // text.
        std::optional<std::string> expected;
    } cases[] = {
        {2, 2, 3, 3, std::nullopt},
        {3, 2, 4, 3, std::nullopt},  // ahead of the server counts as agreed
        {1, 2, 3, 3, "利用規約"},
        {2, 2, 1, 3, "プライバシーポリシー"},
        {1, 2, 1, 3, "利用規約\nプライバシーポリシー"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleTexts::UpdatedDocuments(c.terms, c.currentTerms, c.policy, c.currentPolicy), c.expected)
            << c.terms << "/" << c.currentTerms << " " << c.policy << "/" << c.currentPolicy;
    EXPECT_EQ(TitleTexts::ReagreementMessage("利用規約"),
              "規約が更新されました。\nプレイ頂くには再同意が必要となります。\n利用規約\n\n"
              "※本文は「次へ」ボタンを押すと表示されます。");
}

TEST(AgreementRules, TwentyFiveLinesMakeThreeBlocks) {
    std::string text;
    // The line feed goes before every line but the first, so the text itself does not end with
    // one.
    for (int i = 0; i < 25; ++i) text += (i ? "\n" : "") + std::string("line") + std::to_string(i);
    auto blocks = AgreementTexts::Blocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].first, "txtLog (0-9)");
    EXPECT_EQ(blocks[1].first, "txtLog (10-19)");
    EXPECT_EQ(blocks[2].first, "txtLog (20-29)");
    // A full block has no line feed after its tenth line; the short last
    // block ends each of its five lines with one.
    EXPECT_EQ(blocks[0].second.back(), '9');
    // Ten lines with a feed only between them make nine.
    EXPECT_EQ(std::count(blocks[0].second.begin(), blocks[0].second.end(), '\n'), 9);
    EXPECT_EQ(blocks[2].second, "line20\nline21\nline22\nline23\nline24\n");
}

TEST(AgreementRules, LastMatchingKeyWinsAndMissingIsEmpty) {
    // The similar key terms_old stands before terms, so the test would notice if its value were
    // returned instead.
    AppDataPtr answer = MiniJsonData::Deserialize(R"({"terms_old": "old", "policy": "P", "terms": "new"})");
    EXPECT_EQ(AgreementTexts::GetStringData(answer, "terms"), "new");
    EXPECT_EQ(AgreementTexts::GetStringData(answer, "policy"), "P");
    EXPECT_EQ(AgreementTexts::GetStringData(answer, "transaction_law"), "");
    // A null answer gives the same empty text as a missing key, so callers need no check of their
    // own.
    EXPECT_EQ(AgreementTexts::GetStringData(nullptr, "terms"), "");
}

TEST(AgreementRules, TitleFirstCharacterLargeAndRed) {
    // The first character takes three bytes in UTF-8, so it must be cut as a character and not as
    // a byte. An empty title stays empty and gets no tags.
    EXPECT_EQ(AgreementTexts::FirstCharLargeRed("利用規約", 38), "<size=38><color=red>利</color></size>用規約");
    EXPECT_EQ(AgreementTexts::FirstCharLargeRed("", 38), "");
}

// The drawn agreement by mode, once its texts are in: what it shows, how
// tall its text area is, and when agreeing is possible.
class AgreementModeTest : public kvs_test::StoreTest {
protected:
    // Held by pointer so that its lifetime lies inside the store's: it is made after the store's
    // SetUp and destroyed before the store's TearDown.
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        kvs_test::StoreTest::SetUp();
        engine = std::make_unique<Engine>();
        // The templates must be registered before a test can instantiate the dialog by its path.
        RegisterAgreementTemplates();
    }
    void TearDown() override {
        engine.reset();
        kvs_test::StoreTest::TearDown();
    }
};

TEST_F(AgreementModeTest, ReadingShowsNoBoxesAndATallerTextFirstAgreementWaitsForBothBoxes) {
    for (bool isMenu : {true, false}) {
        SceneObject* root = engine->templates().Instantiate(AgreementModalDisplayOption::kPath, nullptr);
        ASSERT_NE(root, nullptr);
        auto* m = root->GetComponent<AgreementModalController>();
        // The mode is set before the texts arrive, as the layout checked below depends on it.
        m->isMenu = isMenu;
        // Hands the answer straight to the success handler, so no request is made.
        m->ApiAccessSuccess(MiniJsonData::Deserialize(R"({"action": {"terms": "T", "policy": "P"}})"));
        EXPECT_EQ(m->toggleObject.Get()->activeSelf(), !isMenu) << isMenu;
        EXPECT_EQ(m->wrapFirst.Get()->activeSelf(), !isMenu) << isMenu;
        EXPECT_EQ(m->wrapNormal.Get()->activeSelf(), isMenu) << isMenu;
        const RectLayout* scroll = m->scrollPanel.Get()->rect();
        EXPECT_EQ(scroll->sizeDelta().x, 1084) << isMenu;
        // Reading has no boxes below the text, so its area is 460 tall against 277 for the first
        // agreement.
        EXPECT_EQ(scroll->sizeDelta().y, isMenu ? 460 : 277) << isMenu;
        if (isMenu) {
            EXPECT_EQ(scroll->anchoredPosition().y, 0);
            // The button checks below concern the first agreement only.
            continue;
        }
        // No account on the device yet: both boxes start off.
        EXPECT_FALSE(m->btnAgree.Get()->GetEnabled());
        // One box is not enough; the button turns on only when both are set.
        m->SetToggles(true, false);
        EXPECT_FALSE(m->btnAgree.Get()->GetEnabled());
        m->SetToggles(true, true);
        EXPECT_TRUE(m->btnAgree.Get()->GetEnabled());
    }
}

// The steps are placed around the two movies at 1002 and 1005. Up to the first movie there is no
// second stage, 1003 between them asks for First, 1005 itself for None, and the steps after it for
// Normal.
TEST(PrepareRules, SecondStageAndStepUpdateByTutorialStep) {
    PrepareRules::Steps s;
    s.start = 1001;
    s.firstMovie = 1002;
    s.secondMovie = 1005;
    using Stage = PrepareRules::SecondStage;
    struct Case {
        int32_t step;
        Stage stage;
    } cases[] = {
        {1001, Stage::None}, {1002, Stage::None},   {1003, Stage::First},
        {1005, Stage::None}, {1006, Stage::Normal}, {9999, Stage::Normal},
    };
    for (const Case& c : cases) EXPECT_EQ(PrepareRules::SecondStageFor(c.step, s), c.stage) << c.step;

    // The start step advances with both flags off. Step 1002 needs the first flag and 1005 the
    // second, and neither accepts the other's. A finished tutorial at 9999 does not advance even
    // with both set.
    EXPECT_TRUE(PrepareRules::AdvancesBeforeDownload(1001, s, false, false));
    EXPECT_FALSE(PrepareRules::AdvancesBeforeDownload(1002, s, false, false));
    EXPECT_TRUE(PrepareRules::AdvancesBeforeDownload(1002, s, true, false));
    EXPECT_FALSE(PrepareRules::AdvancesBeforeDownload(1005, s, true, false));
    EXPECT_TRUE(PrepareRules::AdvancesBeforeDownload(1005, s, false, true));
    EXPECT_FALSE(PrepareRules::AdvancesBeforeDownload(9999, s, true, true));
}

TEST(PrepareRules, TableListsAreTheFifteenAndTheSix) {
    // Counts the commas and adds one, which holds as long as a list is not empty and has no comma
    // at its end.
    auto count = [](const char* list) { return 1 + std::count(list, list + std::strlen(list), ','); };
    EXPECT_EQ(count(PrepareRules::kTutorialTables), 15);
    EXPECT_EQ(count(PrepareRules::kTables), 6);
}

}  // namespace
