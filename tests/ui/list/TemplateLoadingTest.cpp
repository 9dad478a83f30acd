/*
 * Checks that two list components can build their rows from a template registered by name. The
 * fixture registers a small row template with its engine; one test fills a data list and compares
 * names, parents and contents, the other lets a modal prepare its rows and records what it is
 * handed. Neither test steps a frame, so the rows must exist when InitData or ViewPrep returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/list/DataViewListComponent.h"
#include "ui/list/ScrollModalController.h"

namespace {

// Adds nothing to its base; a distinct type lets the dynamic_cast below prove that the view came
// from the registered template.
class RowView : public BaseDataView {};

// Keeps each row and index it is given, so the test can check order and number after ViewPrep.
class CountingModal : public ScrollModalController {
public:
    void InitializeListContents(PrefabBehaviour* view, int32_t index) override {
        rows.push_back(view);
        indexes.push_back(index);
    }
    std::vector<PrefabBehaviour*> rows;
    std::vector<int32_t> indexes;
};

class TemplateLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.templates().Register("Prefabs/ListTest/Row", [](SceneObject* parent) {
            SceneObject* o = SceneObject::CreateRect("Row", parent);
            o->AddComponent<RowView>();
            return o;
        });
    }
    Engine engine;
};

TEST_F(TemplateLoadingTest, ListRowsComeFromTheTemplateNamedByIndex) {
    SceneObject* content = SceneObject::CreateRect("Content");
    auto* list = content->AddComponent<DataViewListComponent>();
    list->checkTrigger = content;
    list->parentList = content;
    list->limitCount = 1;
    list->cellSize = {100, 50};
    std::vector<std::string> filled;
    // Path and fill callback are set before InitData, which uses both. Each entry arrives as
    // std::any holding the vector's element type, so the cast must name std::string exactly.
    list->InitSetting("Prefabs/ListTest/Row", [&](BaseDataView* v, const std::any& d) {
        ASSERT_NE(dynamic_cast<RowView*>(v), nullptr);
        filled.push_back(std::any_cast<std::string>(d));
    });
    list->InitData(std::vector<std::string>{"a", "b", "c"});
    ASSERT_EQ(filled, (std::vector<std::string>{"a", "b", "c"}));
    BaseDataView* third = list->contentsInfoList[2].prefabComponent;
    ASSERT_NE(third, nullptr);
    // The row's name carries its zero-based index padded to ten digits, so the third row contains
    // "0000000002".
    EXPECT_NE(third->object()->name().find("0000000002"), std::string::npos) << third->object()->name();
    EXPECT_EQ(third->object()->parent(), content);
    EXPECT_EQ(list->createdViewCount(), 3u);
}

TEST_F(TemplateLoadingTest, ScrollModalMakesItsRowsBeforeOpening) {
    SceneObject* root = SceneObject::CreateRect("Modal");
    auto* modal = root->AddComponent<CountingModal>();
    modal->objParent = SceneObject::CreateRect("Rows", root);
    modal->dataViewPrefab = "Prefabs/ListTest/Row";
    modal->listObjNum = 3;
    // listObjNum is 3, so InitializeListContents is called with 0, 1 and 2, and the modal ends up
    // READY.
    modal->ViewPrep();
    EXPECT_EQ(modal->indexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(modal->objParent->childCount(), 3u);
    for (PrefabBehaviour* row : modal->rows) {
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->object()->activeSelf());
    }
    EXPECT_EQ(modal->baseStatus, BASE_STATUS::READY);
}

}  // namespace
