// What a refilled list draws: released rows must leave the screen, with or
// without a pre-load window (without one the list has no pool of its own
// until it first releases a row).

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/render/SceneRenderer.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/list/DataViewListComponent.h"

namespace {

class DataViewListDrawTest : public UiFixture {
protected:
    void Build(bool withWindow) {
        SceneObject* area = Box("Area", nullptr, {0, 0}, {400, 560});
        content = SceneObject::CreateRect("Content", area);
        list = content->AddComponent<DataViewListComponent>();
        list->checkTrigger = content;
        list->parentList = content;
        list->arrangement = DataViewListComponent::axis::HORIZONTAL;
        list->limitCount = 1;
        list->cellSize = {100, 40};
        list->spacing = {0, 20};
        if (withWindow) list->preloadArea = Box("Preload", area, {0, 0}, {400, 560})->rect();
        list->viewLoader = [](const std::string&, SceneObject* parent, const std::string& suffix) {
            SceneObject* o = SceneObject::CreateRect("Row" + suffix, parent);
            o->rect()->SetSizeDelta({100, 40});
            o->AddComponent<Image>();
            return o->AddComponent<BaseDataView>();
        };
        list->InitSetting("Prefabs/Test/Row", [](BaseDataView*, const std::any&) {});
    }
    size_t LitAfterFill(int rows) {
        std::vector<int> items;
        for (int i = 0; i < rows; ++i) items.push_back(i);
        list->InitData(items);
        Frame(2);
        PixelBuffer screen(800, 600, {0, 0, 0, 255});
        SceneRenderer::Render(engine, &screen);
        size_t n = 0;
        for (const Color32& c : screen.pixels) n += (c.r | c.g | c.b) != 0;
        return n;
    }

    SceneObject* content = nullptr;
    DataViewListComponent* list = nullptr;
};

TEST_F(DataViewListDrawTest, RefillWithFewerRowsDrawsOnlyThoseRows) {
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a pre-load window" : "without a pre-load window");
        Build(withWindow);
        const size_t five = LitAfterFill(5);
        const size_t two = LitAfterFill(2);
        ASSERT_GT(two, 0u);
        EXPECT_EQ(two * 5, five * 2);  // two rows' worth of pixels, not five
        EXPECT_EQ(LitAfterFill(0), 0u);
        EXPECT_EQ(LitAfterFill(5), five);  // the parked rows come back drawn
        content->parent()->Destroy();
        Frame();
    }
}

}  // namespace
