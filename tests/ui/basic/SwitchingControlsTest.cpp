#include "ui/basic/SwitchingControls.h"

#include "tests/ui/basic/BasicFixture.h"
#include "ui/basic/ButtonComponent.h"

namespace {
class FaceRecorder : public ISpriteFace {
public:
    void ChangeSprite(const std::string& name) override { shown.push_back(name); }
    std::vector<std::string> shown;
};
}  // namespace

class SwitchingControlsTest : public BasicFixture {};

TEST_F(SwitchingControlsTest, CyclesFacesOnTapsAndReportsTheFaceLeft) {
    Image* img = ImageAt("Speed", nullptr, {0, 0}, {100, 40});
    auto* sw = img->object()->AddComponent<SwitchingButtonComponent>();
    sw->btnSwitch = img->object()->AddComponent<ButtonComponent>();
    FaceRecorder faces;
    sw->spriteAtlasUv = &faces;
    sw->spriteInfos = {{"x1", "a"}, {"x2", "b"}, {"x3", "c"}};
    std::vector<std::pair<int32_t, std::string>> calls;
    sw->Init(7, [&](int32_t i, const std::string& s) { calls.emplace_back(i, s); });  // clamped to the last
    EXPECT_EQ(sw->currentIndex, 2);
    Step();
    for (int i = 0; i < 2; ++i) {
        Press({400, 300});
        Step();
        Release({400, 300});
        Step(30);  // beyond the double-click interval
    }
    EXPECT_EQ(calls, (std::vector<std::pair<int32_t, std::string>>{{0, "c"}, {1, "a"}}));
    EXPECT_EQ(faces.shown, (std::vector<std::string>{"x3", "x1", "x2"}));
    sw->SetEnabled(false);
    EXPECT_FALSE(sw->btnSwitch->GetEnabled());
}

TEST_F(SwitchingControlsTest, SlideMovesBetweenPositionsAndHidesTheButtonWhenClosed) {
    SceneObject* o = Box("Slide", nullptr, {0, 0}, {100, 100});
    auto* sl = o->AddComponent<SlideButtonComponent>();
    Image* btn = ImageAt("Btn", o, {0, 0}, {10, 10});
    sl->Btn = btn->object()->AddComponent<ButtonComponent>();
    sl->rectTransform = o->rect();
    sl->openPosition = {200, 0};
    sl->closePosition = {0, 0};
    int done = 0;
    sl->Open(0.5f, [&] { ++done; });
    EXPECT_TRUE(sl->isProcess());
    Step(40);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{200, 0}));
    EXPECT_TRUE(btn->object()->activeSelf());
    EXPECT_FALSE(sl->isProcess());
    sl->Close(0.5f, [&] { ++done; });
    Step(40);
    EXPECT_EQ(o->rect()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(btn->object()->activeSelf());
    EXPECT_EQ(done, 2);
}
