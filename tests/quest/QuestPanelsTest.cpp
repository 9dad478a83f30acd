// The board's small views: the status effects with their turns, sounds,
// flags and detail modal; the treasure counter and the collection modal; the
// progress gauge; and a picture of them all at 1200 x 750.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "ui/basic/ButtonComponent.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "quest/run/QuestProgress.h"
#include "quest/run/QuestStatusEffect.h"
#include "quest/run/QuestTreasure.h"
#include "tests/quest/QuestRunTestSupport.h"

namespace quest_test {
namespace {

using E = DEFINE_APP::QUEST::STATUS_EFFECT;
using BOX = DEFINE_APP::QUEST::TREASURE_BOX_TYPE;

// Every test gets a fresh run wired to a real status effect controller and treasure counter, both
// built from templates. Sounds are recorded in `audio` and modal requests in `shown`, so a test
// can check that something was asked for before it builds the modal itself with OpenModal. Time
// passes only through Run, so whatever is read right after a call shows the immediate effect,
// before any animation step.
class QuestPanelsTest : public QuestRunTest {
protected:
    void SetUp() override {
        QuestRunTest::SetUp();
        effects = MakeEffects();
        counter = engine.templates().Instantiate<QuestTreasureCounter>(QuestTreasureCounter::TEMPLATE, canvasObject);
        run = std::make_unique<QuestContext>(100, 1, nullptr, -1);
        run->questSound.audio = &audio;
        // A modal request only stores its option here and nothing is drawn, which lets a test
        // count requests and choose when to load the modal.
        run->showModal = [this](std::shared_ptr<ModalDisplayOption> o) { shown.push_back(o); };
        // The party and the performer are null because these tests touch neither; the counter and
        // the effects must exist by now, as they are handed over here.
        run->InitializeContext(nullptr, counter, effects, nullptr);
    }
    // Gives -1 when the list has no view for the type, which tells "never added" apart from a view
    // that has run down to 0.
    int Turns(E e) {
        for (auto& h : effects->statusEffectList)
            if (h->effectType == e) return h->turns();
        return -1;
    }
    // Includes views at zero turns, since they stay in the list; use GetEnableStatusEffectList for
    // the active ones.
    std::vector<E> Order() {
        std::vector<E> order;
        for (auto& h : effects->statusEffectList) order.push_back(h->effectType);
        return order;
    }
    // Returns null if the prefab does not load as T, so callers assert on the result before
    // reading it. ViewActionPrep must have run before the texts and rows are looked at.
    template <class T>
    T* OpenModal(const std::shared_ptr<ModalDisplayOption>& option) {
        auto* modal = PrefabBehaviour::Load<T>(option, canvasObject, true);
        if (modal != nullptr) modal->ViewActionPrep();
        return modal;
    }
    // The board's place for the gauge.
    SceneObject* GaugePlace() {
        SceneObject* place = SceneObject::CreateRect("ProgressParent", canvasObject);
        place->rect()->SetSizeDelta({560, 60});
        return place;
    }
    // Renders the whole scene over a plain background and counts the pixels that differ from it in
    // any channel. More than 10000 of the 900000 must differ, so a blank picture fails while small
    // layout changes do not. The PNG is written only when APP_TEST_SHOTS names a folder; the check
    // runs either way.
    void Shoot(const std::string& name) {
        PixelBuffer screen(1200, 750, {30, 40, 50, 255});
        SceneRenderer::Render(engine, &screen);
        size_t lit = 0;
        for (const Color32& c : screen.pixels) lit += c.r != 30 || c.g != 40 || c.b != 50;
        EXPECT_GT(lit, 10000u) << name;
        if (const char* dir = std::getenv("APP_TEST_SHOTS"))
            ImageCodec::WritePngFile(screen, std::string(dir) + "/" + name);
    }

    QuestStatusEffectController* effects = nullptr;
    QuestTreasureCounter* counter = nullptr;
    // Held by unique_ptr so that a test can destroy the model with reset() while the views on the
    // canvas live on.
    std::unique_ptr<QuestContext> run;
    std::vector<std::shared_ptr<ModalDisplayOption>> shown;
};

TEST_F(QuestPanelsTest, TurnsAreAddedCappedAndCountedDown) {
    effects->AddStatusEffect(E::BARRIER, 150);
    EXPECT_EQ(Turns(E::BARRIER), 99);
    effects->AddStatusEffect(E::CONFUSION, 50);
    // 50 + 60 would be 110; the sum is capped at 99, not just each single amount.
    effects->AddStatusEffect(E::CONFUSION, 60);
    EXPECT_EQ(Turns(E::CONFUSION), 99);
    // A negative amount still creates the view and plays its sound, the third one below, but the
    // effect counts as off.
    effects->AddStatusEffect(E::DARKNESS, -4);  // never below zero
    EXPECT_EQ(Turns(E::DARKNESS), 0);
    // New views play their sound once each (a buff, a debuff, a debuff).
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"se se_main_0217 2", "se se_main_0218 2", "se se_main_0218 2"}));
    EXPECT_FALSE(effects->IsEnable(E::DARKNESS));
    EXPECT_FALSE(effects->isEnableStatueEffect[1].Value());
    EXPECT_TRUE(effects->isEnableStatueEffect[2].Value());
    EXPECT_TRUE(run->IsStatusEffect(E::CONFUSION));
    EXPECT_TRUE(QuestStatusEffectController::IsBuffType(E::CLAIRVOYANCE));
    EXPECT_FALSE(QuestStatusEffectController::IsBuffType(E::DARKNESS));
}

TEST_F(QuestPanelsTest, ZeroTurnsAReusedViewAndTheCountDownOrder) {
    // The view is created and heard but stays hidden, so having a view does not mean the effect is
    // active.
    effects->AddStatusEffect(E::CONFUSION, 0);  // a status mass without a parameter
    ASSERT_EQ(effects->statusEffectList.size(), 1u);
    QuestStatusEffectDataView* confusion = effects->statusEffectList[0].Get();
    EXPECT_FALSE(confusion->object()->activeSelf());
    EXPECT_EQ(audio.calls.size(), 1u);
    EXPECT_FALSE(effects->IsEnable(E::CONFUSION));

    effects->AddStatusEffect(E::DARKNESS, 1);
    // The list was confusion, darkness; adding to confusion again turns it into darkness,
    // confusion without a third view.
    effects->AddStatusEffect(E::CONFUSION, 2);  // reused: no sound, moved last
    EXPECT_EQ(audio.calls.size(), 2u);
    EXPECT_EQ(effects->statusEffectList.size(), 2u);
    EXPECT_EQ(effects->statusEffectList[1].Get(), confusion);
    // The order on screen has to follow the list, so the reused view also becomes the last
    // sibling.
    EXPECT_EQ(confusion->object()->parent()->children().back(), confusion->object());
    EXPECT_TRUE(confusion->object()->activeSelf());
    EXPECT_EQ(confusion->txtRemainingTurn->text(), "2");  // the badge shows the bare number

    // Darkness goes from 1 to 0 and confusion from 2 to 1. The finished darkness view keeps its
    // place in the list, only its flag drops.
    effects->DecreaseTurns();
    EXPECT_EQ(Turns(E::DARKNESS), 0);
    EXPECT_EQ(Turns(E::CONFUSION), 1);
    EXPECT_FALSE(effects->isEnableStatueEffect[1].Value());
    // A confusion trap taken while confused: the count-down first, then the new turns.
    effects->DecreaseTurns();
    // Confusion has just gone from 1 to 0 and now starts again at 3. Darkness, counted down once
    // more at 0, is still listed but not enabled, hence two entries in the order and one in the
    // enabled list.
    effects->AddStatusEffect(E::CONFUSION, 3);
    EXPECT_EQ(Turns(E::CONFUSION), 3);
    EXPECT_EQ(Order(), (std::vector<E>{E::DARKNESS, E::CONFUSION}));
    EXPECT_EQ(effects->GetEnableStatusEffectList().size(), 1u);
}

TEST_F(QuestPanelsTest, TheDetailModalOpensThroughTheReservedActionWithActiveEffectsOnly) {
    effects->OnOpenDetailModal();
    EXPECT_FALSE(run->reservedProcess);  // nothing active: nothing happens
    effects->AddStatusEffect(E::BARRIER, 2);
    effects->AddStatusEffect(E::DARKNESS, 0);
    effects->AddStatusEffect(E::CLAIRVOYANCE, 5);
    {
        PointerEventData click;
        click.clickCount = 1;
        // The click goes through the button, and its handler only reserves the opening: `shown`
        // stays empty until ExecutionReservedProcess runs the reserved action.
        effects->btnOpenDetailModalBuf->OnPointerClick(click);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(run->ExecutionReservedProcess());
    ASSERT_EQ(shown.size(), 1u);
    auto* modal = OpenModal<QuestStatusEffectModalController>(shown[0]);
    ASSERT_NE(modal, nullptr);
    // The controller now holds 1 and 4 turns, yet the rows below must still read 2 and 5, the
    // values at the time of opening.
    effects->DecreaseTurns();  // rows are a snapshot
    // Inactive row views are skipped; darkness, added with 0 turns, must not appear among the
    // visible ones.
    std::vector<std::string> rows;
    for (auto* v : modal->object()->GetComponentsInChildren<QuestStatusEffectDataView>())
        if (v->object()->activeInHierarchy())
            rows.push_back(v->txtDescription->text() + " " + v->txtRemainingTurn->text());
    EXPECT_EQ(rows, (std::vector<std::string>{"バリア：悪影響を及ぼすマス効果を無効化 あと2回",
                                              "千里眼：ランダムマスを看破できる状態 あと5回"}));
    EXPECT_EQ(QuestStatusEffectDataView::GetDescriptionText(static_cast<E>(4)), "");

    // Once the run's model is gone its views no longer reach it.
    run.reset();
    // Barrier and clairvoyance still have turns left, so the call cannot end early for lack of
    // active effects; it has to cope with the missing run.
    effects->OnOpenDetailModal();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(QuestPanelsTest, TreasureCountsAtOnceAndThePopPlaysAtTheGivenSpeed) {
    // No time passes before the checks: the counter and the pop's text both show the new total at
    // once, 3 after three single boxes.
    for (int i = 0; i < 3; ++i) counter->AddTreasure(BOX::BOX_WOOD, 1.0f, 1);
    EXPECT_EQ(counter->txtCounter[0]->text(), "3");
    EXPECT_EQ(counter->txtEffectCounter[0]->text(), "3");
    // The second argument is the speed of the pop and the third the number of boxes, so the total
    // becomes 3 + 2 + 1 = 6.
    counter->AddTreasure(BOX::BOX_SILVER, 2.0f, 2);  // as a restore does
    counter->AddTreasure(BOX::BOX_GOLD, 2.0f, 1);
    EXPECT_EQ(counter->GetTreasureCount(BOX::BOX_SILVER), 2);
    EXPECT_EQ(counter->txtCounter[2]->text(), "1");
    EXPECT_EQ(counter->GetTotalTreasureCount(), 6);
    // At speed 2 the 0.8 s pop lasts 0.4 s: it is still visible at 0.2 s and over at 0.5 s.
    Run(0.2f);
    EXPECT_GT(counter->effectTextCanvasGroups[1]->alpha(), 0.5f);
    Run(0.3f);  // 0.8 s at speed 2 is over: the pop is gone and its scales are back
    EXPECT_FLOAT_EQ(counter->effectTextCanvasGroups[1]->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(counter->txtEffectCounter[1]->object()->transform()->localScale().x, 1.0f);
    // The item group rests at 0.36, not at 1 like the text; a pop that reset both to 1 would leave
    // the icon too large.
    EXPECT_FLOAT_EQ(counter->effectItemCanvasGroups[1]->object()->transform()->localScale().x, 0.36f);
    EXPECT_EQ(counter->GetCounterObject(BOX::BOX_GOLD), counter->objCounter[2].Get());
    counter->Init();
    EXPECT_EQ(counter->GetTotalTreasureCount(), 0);
    EXPECT_EQ(counter->txtCounter[0]->text(), "0");
}

TEST_F(QuestPanelsTest, TheCollectionModalNamesTheTreasureAndAnUnknownOneShowsNone) {
    // An unknown id gives a null option and one log line, so a caller has to check the result
    // before loading a modal with it.
    EXPECT_EQ(TreasureGetModalDisplayOption::Make(9), nullptr);
    EXPECT_EQ(TakeLines("no quest treasure 9"), 1);
    auto* modal = OpenModal<TreasureGetModalController>(TreasureGetModalDisplayOption::Make(5));
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->txtName->text(), "銀の髪飾りを獲得しました。");
}

// Both popups close by a click on 閉じる or on the curtain, not by the back
// key alone: a click reaches a modal's action only through a button.
TEST_F(QuestPanelsTest, ThePopupsCloseByAClickOnTheirCloseButtonAndCurtain) {
    // Without an active effect the detail modal would not be reserved and `shown` would stay
    // empty.
    effects->AddStatusEffect(E::BARRIER, 2);
    effects->OnOpenDetailModal();
    run->ExecutionReservedProcess();
    ASSERT_EQ(shown.size(), 1u);
    // The second option is converted to the base pointer because both entries of a braced list in
    // a range-for must have the same type.
    for (const std::shared_ptr<ModalDisplayOption>& option :
         {shown[0], std::shared_ptr<ModalDisplayOption>(TreasureGetModalDisplayOption::Make(5))}) {
        std::vector<BTN_TYPE> pressed;
        // The recording actions go in before Load, so the modal is built with them. Each captures
        // its own `t` by value and shares `pressed`, which therefore keeps the order of the
        // clicks.
        for (BTN_TYPE t : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN})
            (*option->action)[t] = std::make_shared<ModalBtnOption>(
                "", DEFINE_APP::SE_ID::NONE, [&pressed, t](const auto&) { pressed.push_back(t); }, false);
        auto* modal = PrefabBehaviour::Load<ModalController>(option, canvasObject, true);
        ASSERT_NE(modal, nullptr);
        modal->ViewActionWillAppear();
        for (BTN_TYPE t : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN}) {
            ASSERT_EQ(modal->BtnCompTable[t].size(), 1u);
            // Invoking the Button's own onClick, not the action, is what tests the link from
            // button to action.
            Button* button = modal->BtnCompTable[t][0].Get()->object()->GetComponent<Button>();
            ASSERT_NE(button, nullptr) << option->prefabPath();
            button->onClick.Invoke();
        }
        // The exact list proves that each click reached its own action once and did not set off
        // the other.
        EXPECT_EQ(pressed, (std::vector<BTN_TYPE>{BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN})) << option->prefabPath();
        // Removes the popup before the next one is loaded onto the same canvas.
        modal->object()->Destroy();
    }
}

TEST_F(QuestPanelsTest, TheGaugeOverFourWavesAndInADangerZone) {
    QuestProgressBase* gauge = run->CreateProgress(GaugePlace());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(run->questProgress.Get(), gauge);
    EXPECT_EQ(gauge->progressMax(), 4);
    // The run chooses the kind of gauge itself; the cast checks that choice and gives access to
    // the marker and the zone objects.
    auto* normal = dynamic_cast<QuestProgressNormal*>(gauge);
    ASSERT_NE(normal, nullptr);
    const char* percents[] = {"25%", "50%", "75%", "100%"};
    // Each advance is one wave of four, so wave 1 reads 25%. The 0.6 s lets the fill finish, as
    // the percentage is read at its end value.
    for (int w = 1; w <= 4; ++w) {
        gauge->ProgressAdvance();
        Run(0.6f);
        EXPECT_EQ(run->nowWave, w);
        EXPECT_EQ(gauge->txtWaveCount->text(), std::to_string(w));
        EXPECT_EQ(gauge->txtProgressCount->text(), percents[w - 1]);
    }
    EXPECT_FLOAT_EQ(normal->imgProgressPoint->anchoredPosition().x, 400.0f);
    EXPECT_TRUE(gauge->IsClear());

    ASSERT_TRUE(run->ChangeZone(1));  // the danger zone: the title, the bar as it was
    Run(0.6f);
    EXPECT_EQ(gauge->txtProgressCount->text(), "デンジャーゾーン");
    EXPECT_FLOAT_EQ(gauge->imgGauge->fillAmount(), 1.0f);
    EXPECT_TRUE(normal->objDangerZone->activeSelf());
    EXPECT_FALSE(normal->objNormalZone->activeSelf());
    // Its wave count starts again and counts on beside the title.
    EXPECT_EQ(gauge->txtWaveCount->text(), "0");
    // A wave in the danger zone raises the count from 0 to 1 but leaves the full bar and the
    // zone's name alone.
    gauge->ProgressAdvance();
    Run(0.6f);
    EXPECT_EQ(gauge->txtWaveCount->text(), "1");
    EXPECT_EQ(gauge->txtProgressCount->text(), "デンジャーゾーン");
    EXPECT_FLOAT_EQ(gauge->imgGauge->fillAmount(), 1.0f);

    // Percentages are cut to two decimals, not rounded: 2/3 gives 66.66%, not 66.67%. Trailing
    // zeros are dropped, so 0.125 gives 12.5%.
    const std::pair<float, const char*> texts[] = {
        {0.0f, "0%"}, {1.0f / 3.0f, "33.33%"}, {2.0f / 3.0f, "66.66%"}, {0.125f, "12.5%"}, {1.0f, "100%"}};
    for (auto [v, text] : texts) EXPECT_EQ(QuestProgressBase::PercentText(v), text);
}

// The last wave's fill is still running when the danger zone begins: the
// zone's name stays through every later frame, and the bar ends where that
// fill was going.
TEST_F(QuestPanelsTest, ADangerZoneBegunDuringTheFillKeepsItsName) {
    auto* gauge = dynamic_cast<QuestProgressNormal*>(run->CreateProgress(GaugePlace()));
    ASSERT_NE(gauge, nullptr);
    // Three advances without any time between them must still settle at 75%, so that the fourth
    // fill has a quarter of the bar left to run.
    for (int w = 0; w < 3; ++w) gauge->ProgressAdvance();
    Run(0.6f);
    gauge->ProgressAdvance();
    Run(0.1f);
    // Guards the setup: with the fill already over, the rest of the test would prove nothing.
    ASSERT_LT(gauge->imgGauge->fillAmount(), 1.0f);  // still running
    ASSERT_TRUE(run->ChangeZone(1));
    // 40 frames are about 0.67 s, enough for the fill to end. The name is checked on every frame
    // because a single late fill step could write a percentage over it.
    for (int frame = 0; frame < 40; ++frame) {
        Run(1.0f / 60);
        ASSERT_EQ(gauge->txtProgressCount->text(), "デンジャーゾーン") << "frame " << frame;
    }
    // Changing the zone must not freeze the bar or the marker halfway; both reach the end of the
    // fourth wave.
    EXPECT_FLOAT_EQ(gauge->imgGauge->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(gauge->imgProgressPoint->anchoredPosition().x, 400.0f);
}

// In a danger zone the title, the wave count and the zone's name each stand
// apart on the plate, and the name fits on one line.
TEST_F(QuestPanelsTest, TheDangerLookKeepsItsTextsApartAndOnTheirPlate) {
    auto* gauge = dynamic_cast<QuestProgressNormal*>(run->CreateProgress(GaugePlace()));
    ASSERT_NE(gauge, nullptr);
    for (int w = 0; w < 4; ++w) gauge->ProgressAdvance();
    Run(0.6f);
    ASSERT_TRUE(run->ChangeZone(1));
    Run(0.1f);
    struct Box {
        float x0, y0, x1, y1;
    };
    // Two opposite corners are enough to describe the box as long as the rectangle is not rotated.
    auto box = [](SceneObject* o) {
        Vector3 c[4];
        o->rect()->GetWorldCorners(c);
        return Box{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    const Box plate = box(gauge->object());
    const std::pair<const char*, SceneObject*> parts[] = {{"title", gauge->imgDangerTitle->object()},
                                                          {"wave", gauge->txtWaveCount->object()},
                                                          {"name", gauge->txtProgressCount->object()}};
    for (size_t i = 0; i < 3; ++i) {
        const Box a = box(parts[i].second);
        EXPECT_TRUE(a.x0 >= plate.x0 && a.y0 >= plate.y0 && a.x1 <= plate.x1 && a.y1 <= plate.y1) << parts[i].first;
        // Starting at i + 1 compares each of the three pairs once and never a part with itself.
        for (size_t j = i + 1; j < 3; ++j) {
            const Box b = box(parts[j].second);
            // Two boxes are apart if one ends before the other begins on either axis; touching
            // edges are allowed.
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
                << parts[i].first << " over " << parts[j].first;
        }
    }
    EXPECT_TRUE(gauge->txtWaveCount->object()->activeInHierarchy());
    EXPECT_EQ(gauge->txtProgressCount->text(), "デンジャーゾーン");
    // The boxes above are the texts' rectangles, not their glyphs, so wrapping needs its own
    // check.
    EXPECT_EQ(gauge->txtProgressCount->lineCount(), 1);
}

// What the player sees: the gauge, the badges and the counter on the board,
// then each modal over it.
TEST_F(QuestPanelsTest, TheBoardPartsAndModalsAreDrawn) {
    QuestProgressBase* gauge = run->CreateProgress(GaugePlace());
    // Moves the gauge's parent, leaving the gauge's own position inside it untouched.
    gauge->object()->parent()->rect()->SetAnchoredPosition({0, 320});
    effects->object()->rect()->SetAnchoredPosition({-420, 200});
    counter->object()->rect()->SetAnchoredPosition({400, 320});
    effects->AddStatusEffect(E::BARRIER, 3);
    effects->AddStatusEffect(E::CLAIRVOYANCE, 12);
    effects->AddStatusEffect(E::CONFUSION, 2);
    effects->AddStatusEffect(E::DARKNESS, 1);
    counter->AddTreasure(BOX::BOX_WOOD, 1.0f, 2);
    counter->AddTreasure(BOX::BOX_GOLD, 1.0f, 1);
    gauge->ProgressAdvance();
    // One second outlasts both the gauge's fill and the 0.8 s pop at speed 1, so the picture shows
    // the board at rest.
    Run(1.0f);
    Shoot("quest_board_parts.png");

    effects->OnOpenDetailModal();
    run->ExecutionReservedProcess();
    ASSERT_EQ(shown.size(), 1u);
    auto* status = OpenModal<QuestStatusEffectModalController>(shown[0]);
    ASSERT_NE(status, nullptr);
    Run(0.1f);
    Shoot("quest_status_effect_modal.png");
    // Destroyed first, or the status modal would also be in the treasure modal's picture.
    status->object()->Destroy();

    auto* treasure = OpenModal<TreasureGetModalController>(TreasureGetModalDisplayOption::Make(5));
    ASSERT_NE(treasure, nullptr);
    Run(0.1f);
    Shoot("quest_treasure_modal.png");
}

}  // namespace
}  // namespace quest_test
