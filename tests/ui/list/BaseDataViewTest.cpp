// Row buttons and long-tap areas bound through the row: the callback gets
// the row, absent parts are ignored, a destroyed row is not called back.

#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/list/BaseDataView.h"

namespace {

constexpr Vector2 kCentre{400, 300};

class BaseDataViewTest : public BasicFixture {
protected:
    void Tap() {
        Step();
        Press(kCentre);
        Step();
        Release(kCentre);
        Step();
    }
};

TEST_F(BaseDataViewTest, RowButtonCallsBackWithTheRow) {
    Image* img = ImageAt("Row", nullptr, {0, 0}, {80, 80});
    auto* row = img->object()->AddComponent<BaseDataView>();
    auto* button = img->object()->AddComponent<ButtonComponent>();
    std::vector<BaseDataView*> got;
    row->InitBtn(button, [&](BaseDataView* v) { got.push_back(v); });
    row->InitBtn(static_cast<ButtonComponent*>(nullptr), [&](BaseDataView* v) { got.push_back(v); });
    Tap();
    EXPECT_EQ(got, std::vector<BaseDataView*>{row});

    // A new binding replaces the old one; an unset callback does nothing.
    row->InitBtn(button, nullptr);
    Tap();
    EXPECT_EQ(got.size(), 1u);

    // The button outlives the row it was bound through.
    row->InitBtn(button, [&](BaseDataView* v) { got.push_back(v); });
    row->Destroy();
    Tap();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(BaseDataViewTest, LongTapAreaCallsBackWithTheRowAfterTheHold) {
    Image* img = ImageAt("Row", nullptr, {0, 0}, {80, 80});
    auto* row = img->object()->AddComponent<BaseDataView>();
    auto* area = img->object()->AddComponent<LongTapContents>();
    std::vector<BaseDataView*> got;
    row->InitBtn(area, [&](BaseDataView* v) { got.push_back(v); });
    row->InitBtn(static_cast<LongTapContents*>(nullptr), [&](BaseDataView* v) { got.push_back(v); });
    Step();
    Press(kCentre);
    Step(5, 0.25);  // 1 s: not yet
    EXPECT_TRUE(got.empty());
    Step(1, 0.25);
    EXPECT_EQ(got, std::vector<BaseDataView*>{row});
    Release(kCentre);
    Step();
}

}  // namespace
