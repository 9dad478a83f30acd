#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "ui/list/LoopContents.h"

namespace {

// A strip whose slides end at once.
class InstantStrip : public LoopContents {
public:
    void CheckActive() override {}
    void MoveCount(int32_t dir, int32_t slideCount) override {
        LoopContents::MoveCount(dir, slideCount);
        ++moves;
        Destructor();
    }
    int moves = 0;
};

class LoopContentsTest : public ::testing::Test {
protected:
    void Build(int contents, int slots) {
        SceneObject* root = SceneObject::Create("Strip");
        strip = root->AddComponent<InstantStrip>();
        strip->tickMs = [this] { return now; };
        for (int s = 0; s < slots; ++s) strip->contentPoints.push_back(SceneObject::Create("slot", root));
        strip->posLayer = SceneObject::Create("markers", root);
        SceneObject* templ = SceneObject::Create("marker", root);
        markerTemplate = templ->AddComponent<BannerPosition>();
        strip->markerFactory = [](BannerPosition*, SceneObject* parent) {
            SceneObject* o = SceneObject::Create("m", parent);
            auto* m = o->AddComponent<BannerPosition>();
            m->activeLayer = SceneObject::Create("on", o);
            m->inactiveLayer = SceneObject::Create("off", o);
            return m;
        };
        std::vector<LoopContentInfo> infos;
        for (int i = 0; i < contents; ++i) {
            SceneObject* c = SceneObject::Create("c" + std::to_string(i), root);
            objects.push_back(c);
            infos.emplace_back(c, [this, i] { clicks.push_back(i); });
        }
        strip->Init(std::move(infos), markerTemplate);
    }
    // Slot of each content, -1 when hidden.
    std::vector<int> Slots() const {
        std::vector<int> out;
        for (SceneObject* c : objects) {
            int slot = -1;
            if (c->transform()->localScale().x != 0)
                for (size_t s = 0; s < strip->contentPoints.size(); ++s)
                    if (c->parent() == strip->contentPoints[s]) slot = static_cast<int>(s);
            out.push_back(slot);
        }
        return out;
    }

    Engine engine;
    InstantStrip* strip = nullptr;
    BannerPosition* markerTemplate = nullptr;
    std::vector<SceneObject*> objects;
    std::vector<int> clicks;
    int64_t now = 1000;
};

TEST_F(LoopContentsTest, SlotsWrapAroundTheRing) {
    Build(5, 3);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, -1, -1, 0}));
    struct Step {
        int32_t slide;
        int32_t active;
        std::vector<int> slots;
    };
    for (const Step& s : {Step{1, 1, {0, 1, 2, -1, -1}}, Step{-2, 4, {2, -1, -1, 0, 1}}, Step{7, 1, {0, 1, 2, -1, -1}},
                          Step{-6, 0, {1, 2, -1, -1, 0}}}) {
        strip->UpdateActive(s.slide);
        EXPECT_EQ(strip->contentActiveNo(), s.active) << s.slide;
        EXPECT_EQ(Slots(), s.slots) << s.slide;
        for (size_t i = 0; i < objects.size(); ++i) {
            BannerPosition* m = strip->contentInfos[i].bannerPosition;
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->activeLayer->activeSelf(), static_cast<int32_t>(i) == s.active);
            EXPECT_EQ(m->inactiveLayer->activeSelf(), static_cast<int32_t>(i) != s.active);
        }
    }
    strip->ClickEvent();
    EXPECT_EQ(clicks, (std::vector<int>{0}));
}

TEST_F(LoopContentsTest, ARingOfOneNeverDragsAndSitsInTheActiveSlot) {
    Build(1, 3);
    EXPECT_EQ(Slots(), (std::vector<int>{1}));
    strip->Dragging(40);
    EXPECT_FALSE(strip->isDragging);
    strip->DraggingEnd(40);
    EXPECT_EQ(strip->moves, 0);
    strip->UpdateActive(1);
    EXPECT_EQ(Slots(), (std::vector<int>{1}));
}

TEST_F(LoopContentsTest, DragEndGoesAgainstTheDragAndAutoAdvanceCountsFromTheLastChange) {
    Build(4, 3);
    strip->autoChangeMSec = 5000;
    strip->Init(std::vector<LoopContentInfo>(strip->contentInfos), nullptr);
    strip->Dragging(30);
    strip->DraggingEnd(30);  // to the right: back one
    EXPECT_EQ(strip->contentActiveNo(), 3);
    EXPECT_FALSE(strip->isDragging);
    now += 5000;
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_EQ(strip->moves, 1);  // not yet: exactly the period
    now += 1;
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_EQ(strip->moves, 2);
    EXPECT_EQ(strip->contentActiveNo(), 0);
    // a drag holds the advance
    strip->Dragging(-1);
    now += 20000;
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_EQ(strip->moves, 2);
    strip->DraggingEnd(-1);  // to the left: on one; counts as a change
    EXPECT_EQ(strip->contentActiveNo(), 1);
    now += 4000;
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_EQ(strip->moves, 3);
}

TEST(ListDisplayCheckerTest, LimitsSwitchTargetsAndKeepTheOutermostOn) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* content = SceneObject::Create("Content", root);
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 6; ++i) {
        SceneObject* r = SceneObject::Create("r", content);
        r->transform()->SetLocalPosition({i * 1000.0f, -100.0f * i, 0});  // x far apart: ignored
        rows.push_back(r);
    }
    auto* checker = root->AddComponent<ListDisplayChecker>();
    checker->topLimit = SceneObject::Create("top", root);
    checker->bottomLimit = SceneObject::Create("bottom", root);
    checker->bottomLimit->transform()->SetLocalPosition({0, -250, 0});
    checker->AddTargetParent(content);
    std::vector<bool> on;
    for (SceneObject* r : rows) on.push_back(r->activeSelf());
    EXPECT_EQ(on, (std::vector<bool>{true, true, true, false, false, true}));
    content->transform()->SetLocalPosition({0, 350, 0});  // rows now at 350 .. -150; row 0 stays on as the highest
    engine.StepFrames(1, 1.0 / 60);
    on.clear();
    for (SceneObject* r : rows) on.push_back(r->activeSelf());
    EXPECT_EQ(on, (std::vector<bool>{true, false, false, false, true, true}));
    // a fraction of a unit re-checks
    rows[2]->transform()->SetLocalPosition({0, -350.5f, 0});
    content->transform()->SetLocalPosition({0, 350.25f, 0});
    engine.StepFrames(1, 1.0 / 60);
    EXPECT_TRUE(rows[2]->activeSelf());  // -0.25: just below the top
    EXPECT_FALSE(checker->CheckDisplay(rows[1]));
}

TEST(LoopContentsMarkerTest, WithoutAFactoryEachContentGetsACopyOfTheMarkerTemplate) {
    Engine engine;
    SceneObject* root = SceneObject::Create("Strip");
    auto* strip = root->AddComponent<InstantStrip>();
    int64_t now = 1000;
    strip->tickMs = [&now] { return now; };
    for (int s = 0; s < 3; ++s) strip->contentPoints.push_back(SceneObject::Create("slot", root));
    strip->posLayer = SceneObject::Create("markers", root);
    SceneObject* templ = SceneObject::Create("marker", root);
    templ->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* marker = templ->AddComponent<BannerPosition>();
    marker->activeLayer = SceneObject::Create("on", templ);
    marker->inactiveLayer = SceneObject::Create("off", templ);
    std::vector<LoopContentInfo> infos;
    for (int i = 0; i < 3; ++i) infos.emplace_back(SceneObject::Create("c" + std::to_string(i), root), [] {});
    strip->Init(std::move(infos), marker);

    ASSERT_EQ(strip->posLayer->childCount(), 3u);
    int lit = 0;
    for (const LoopContentInfo& info : strip->contentInfos) {
        BannerPosition* m = info.bannerPosition;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->object()->parent(), strip->posLayer);
        // The copy's own layers, not the template's.
        ASSERT_NE(m->activeLayer, nullptr);
        EXPECT_EQ(m->activeLayer->parent(), m->object());
        EXPECT_EQ(m->inactiveLayer->parent(), m->object());
        EXPECT_EQ(m->activeLayer->activeSelf(), m->isActive());
        EXPECT_NE(m->inactiveLayer->activeSelf(), m->isActive());
        EXPECT_FLOAT_EQ(m->transform()->localScale().x, 0.5f);
        lit += m->isActive() ? 1 : 0;
    }
    EXPECT_EQ(lit, 1);
}

}  // namespace
