#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "net/atlas/SpriteAtlas.h"
#include "tests/ui/list/AtlasFaces.h"
#include "ui/basic/SwitchingControls.h"
#include "ui/list/LayoutUtilities.h"

namespace {

TEST(RectTableTest, RowsAcrossTheScreen) {
    RectTable table(1080);
    EXPECT_FLOAT_EQ(table.btnWidth(), 530);
    EXPECT_EQ(table.NextRect(), (Rect{5, 5, 530, 40}));
    EXPECT_EQ(table.NextRect(), (Rect{545, 5, 530, 40}));
    EXPECT_EQ(table.NextRect(), (Rect{5, 55, 530, 40}));
    table.Reset();
    EXPECT_EQ(table.NextRect(), (Rect{5, 5, 530, 40}));
    RectTable three(1001, 20, 0, 3, 60);  // 1001 / 3 = 333 pixels a button
    EXPECT_FLOAT_EQ(three.btnWidth(), 313);
    three.NextRect();
    EXPECT_EQ(three.NextRect(), (Rect{10 + 333, 0, 313, 60}));
}

TEST(FitRectTransformSizeTest, FitKeepsTheAspect) {
    Engine engine;
    struct Case {
        FitRectTransformSize::FIT_TYPE type;
        Vector2 size, base, want;
    };
    using F = FitRectTransformSize::FIT_TYPE;
    for (const Case& c :
         {Case{F::WIDTH, {1500, 300}, {750, 0}, {750, 150}}, Case{F::HEIGHT, {1500, 300}, {0, 150}, {750, 150}},
          Case{F::AUTO, {1500, 300}, {750, 150}, {1500, 300}}, Case{F::WIDTH, {0, 300}, {750, 0}, {0, 300}}}) {
        SceneObject* o = SceneObject::CreateRect("Fit");
        o->rect()->SetSizeDelta(c.size);
        auto* fit = o->AddComponent<FitRectTransformSize>();
        fit->FitSize(c.type, c.base);
        EXPECT_FLOAT_EQ(o->rect()->sizeDelta().x, c.want.x);
        EXPECT_FLOAT_EQ(o->rect()->sizeDelta().y, c.want.y);
    }
}

TEST(PageDotTest, MakesTheLargerCountAndLightsTheStart) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Dots");
    auto* dots = root->AddComponent<PageDot>();
    dots->objOriginalDot = SceneObject::Create("Dot", root);
    dots->pageDotOnName = "on";
    dots->pageDotOffName = "off";
    SpriteAtlas* atlas = MakeAtlas({"on", "off"});
    dots->dotFactory = [atlas](SceneObject*, SceneObject* parent) { return MakeFace(atlas, "copy", parent); };
    dots->Init(5, 3);
    ASSERT_EQ(dots->pageDotList.size(), 5u);
    EXPECT_EQ(dots->pageDotList[0]->object()->name(), "PageDot_00");
    EXPECT_EQ(dots->pageDotList[4]->object()->name(), "PageDot_04");
    EXPECT_FALSE(dots->objOriginalDot->activeSelf());
    for (const Handle<SpriteAtlasUV>& d : dots->pageDotList)
        EXPECT_EQ(Shown(d.Get()), "off");  // the sixth position: none
    std::vector<Handle<SpriteAtlasUV>> first = dots->pageDotList;
    dots->Init(1, 3);
    ASSERT_EQ(dots->pageDotList.size(), 3u);
    EXPECT_EQ(Shown(dots->pageDotList[1].Get()), "on");
    EXPECT_EQ(Shown(dots->pageDotList[0].Get()), "off");
    for (const Handle<SpriteAtlasUV>& d : first) EXPECT_FALSE(d.IsAlive());  // the old dots are gone
    dots->SetIndex(2);
    EXPECT_EQ(Shown(dots->pageDotList[2].Get()), "on");
    EXPECT_EQ(Shown(dots->pageDotList[1].Get()), "off");
}

TEST(DifficultStarGridTest, StarsLightOneByOneAfterTheStart) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Stars");
    auto* grid = root->AddComponent<DifficultStarGrid>();
    SpriteAtlas* atlas = MakeAtlas({"star_01", "star_02"});
    for (int i = 0; i < 3; ++i) grid->starObjects.push_back(MakeFace(atlas, "s", root));
    auto names = [&] {
        std::string out;
        for (const Handle<SpriteAtlasUV>& s : grid->starObjects) {
            const std::string shown = Shown(s.Peek());
            out += shown == "star_01" ? '1' : shown == "star_02" ? '0' : '?';
        }
        return out;
    };
    grid->SetStar(2);  // no timing: at once
    EXPECT_EQ(names(), "110");
    grid->startAt = 0.5f;
    grid->animateInterval = 0.2f;
    grid->SetStar(2);
    EXPECT_EQ(names(), "000");
    struct Tick {
        double at;
        const char* want;
    };
    double t = 0;
    for (const Tick& k :
         {Tick{0.45, "000"}, Tick{0.55, "100"}, Tick{0.65, "100"}, Tick{0.75, "110"}, Tick{1.2, "110"}}) {
        while (t < k.at) {
            engine.StepFrames(1, 0.01);
            t += 0.01;
        }
        EXPECT_EQ(names(), k.want) << k.at;
    }
    grid->starType = DifficultStarGrid::STAR_TYPE::COLOR;
    grid->startAt = grid->animateInterval = 0;
    grid->SetStar(1);
    EXPECT_EQ(grid->starObjects[0]->image()->color(), Color::white());
    EXPECT_EQ(grid->starObjects[1]->image()->color(), Color::black());
    // A star destroyed while the routine waits is skipped; the others still light.
    grid->starType = DifficultStarGrid::STAR_TYPE::SPRITE_NAME;
    grid->startAt = grid->animateInterval = 0.1f;
    grid->SetStar(3);
    grid->starObjects[1]->object()->Destroy();
    engine.StepFrames(40, 0.01);
    EXPECT_EQ(Shown(grid->starObjects[0].Get()), "star_01");
    EXPECT_EQ(Shown(grid->starObjects[2].Get()), "star_01");
    EXPECT_FALSE(grid->starObjects[1].IsAlive());
}

class CyclingView : public AutoChangeDataListView<int> {
public:
    void SetView() override { shown.push_back(currentData()); }
    std::vector<int> shown;
};

TEST(AutoChangeDataListViewTest, StepsWrapWhenRead) {
    Engine engine;
    auto* view = SceneObject::Create("Cycle")->AddComponent<CyclingView>();
    EXPECT_EQ(view->currentData(), 0);  // no data: the default
    view->dataList = std::vector<int>{10, 20, 30};
    view->currentIdx = 2;
    view->OnNext();
    view->OnPrev();
    view->OnPrev();
    EXPECT_EQ(view->shown, (std::vector<int>{10, 30, 20}));
    view->ProcessIncrement();
    view->OnNext();  // busy: ignored
    EXPECT_EQ(view->shown.size(), 3u);
}

TEST(SerializeTableTest, BuiltOnceAndDuplicateKeysFail) {
    Serialize::TableBase<std::string, int> table;
    table.list = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(table.GetTable().at("b"), 2);
    table.list.push_back({"c", 3});
    EXPECT_EQ(table.GetTable().count("c"), 0u);  // a built table does not follow the list
    EXPECT_EQ(table.GetList().size(), 3u);
    Serialize::TableBase<int, int> dup;
    dup.list = {{1, 1}, {1, 2}};
    EXPECT_THROW(dup.GetTable(), std::invalid_argument);
}

TEST(ObjectListRePositionTest, StackAndHiddenObjectsWithin480) {
    Engine engine;
    SceneObject* scroll = SceneObject::Create("Scroll");
    SceneObject* stack = SceneObject::Create("Stack");
    auto* pos = stack->AddComponent<ObjectListRePosition>();
    pos->scrollView = scroll;
    pos->inActiveScale = 150;
    pos->bounds = 10;  // 160 a step
    std::vector<SceneObject*> hidden;
    std::vector<ObjectCollider2D*> colliders;
    for (int i = 0; i < 5; ++i) {
        SceneObject* entry = SceneObject::Create("e", stack);
        hidden.push_back(SceneObject::Create("h", entry));
        colliders.push_back(entry->AddComponent<ObjectCollider2D>());
        colliders.back()->hiedeObj = hidden.back();
        colliders.back()->changeType = ObjectCollider2D::CHANGE_TYPE::NONE;
    }
    scroll->transform()->SetLocalPosition({0, 0, 0});
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_FLOAT_EQ(stack->GetChild(3)->transform()->localPosition().y, -480);
    EXPECT_TRUE(hidden[3]->activeSelf());   // 480 away: shown
    EXPECT_FALSE(hidden[4]->activeSelf());  // 640 away
    EXPECT_EQ(pos->centerObj, stack->GetChild(0));
    // The nearest entry swells, the others are back at their own size.
    EXPECT_FLOAT_EQ(stack->GetChild(0)->transform()->localScale().x, colliders[0]->activeScale);
    EXPECT_FLOAT_EQ(stack->GetChild(1)->transform()->localScale().x, 1);
    scroll->transform()->SetLocalPosition({0, 1, 0});  // entry 3: |1 - 480| = 479
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_TRUE(hidden[3]->activeSelf());
    scroll->transform()->SetLocalPosition({0, 961, 0});  // | 961 - 480 | = 481
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_FALSE(hidden[3]->activeSelf());
    EXPECT_EQ(pos->centerObj, stack->GetChild(4));  // |961 - 640| = 321 is nearest
}

}  // namespace
