// The draw shows' widgets built from their templates: the ring and its
// promotions, the card detail's skip, leave and readable stars, the result
// list's counts and sounds, the item show's one fade-out, the package
// manager's loads and cross-fades, and the gacha top's name beside the
// holdings header.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "frame/modal/ReadableInk.h"
#include "gacha/draw/GachaPackageManager.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"
#include "data/define/DefinePrefab.h"
#include "tests/shell/performers/AnimePackageTestSupport.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using namespace Performances;

// Each draw over a span of n values comes out as the scripted r.
void Script(std::deque<std::pair<uint32_t, uint32_t>> draws) {
    auto queue = std::make_shared<std::deque<std::pair<uint32_t, uint32_t>>>(std::move(draws));
    AppRandom::SetSource([queue] {
        if (queue->empty()) return 1000000u;
        auto [span, r] = queue->front();
        queue->pop_front();
        return span * 1000u + r;
    });
}

std::shared_ptr<GachaModel> ModelOf(std::vector<int32_t> rarities, std::vector<int32_t> counts = {}) {
    std::vector<GachaDetailTable> records;
    for (size_t i = 0; i < rarities.size(); ++i) {
        GachaDetailTable t;
        t.rarity = rarities[i];
        t.cardName = "card";
        t.itemCount = i < counts.size() ? counts[i] : 0;
        records.push_back(t);
    }
    return std::make_shared<GachaModel>(std::move(records), TypeOfQuality::High);
}

class GachaShowsTest : public package_test::PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        GachaShowTemplates::Register(engine.templates());
    }
    void TearDown() override {
        AppRandom::InitState(1);
        PackageTest::TearDown();
    }
    template <class T>
    T* Show(const char* path) {
        return engine.templates().Instantiate<T>(path, canvasObject);
    }
    int Count(const std::string& cue) const {
        return static_cast<int>(std::count(log.begin(), log.end(), "se:" + cue));
    }
};

TEST_F(GachaShowsTest, RingPlacesCardsAndPromotesTheirTeasers) {
    EXPECT_EQ(RoundTable::RingPosition(0, 1, 100), (Vector3{0, 0, 0}));
    const Vector3 second = RoundTable::RingPosition(1, 10, 100);  // 36 degrees round
    EXPECT_NEAR(second.x, 100 * std::sin(36 * 3.14159265f / 180), 1e-3f);
    EXPECT_NEAR(second.z, 100 * std::cos(36 * 3.14159265f / 180), 1e-3f);

    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    RoundTable* ring = show->roundTable.Get();
    ASSERT_NE(ring, nullptr);
    // Real 5 teased 2, real 4 teased 3, real 3 teased 3 (never promoted), real 2.
    auto model = ModelOf({5, 4, 3, 2});
    Script({{2, 0}, {2, 0}, {3, 1}, {2, 1}});
    ring->ArrangeOnRoundTable(4, show->cardTextures, model.get());
    EXPECT_EQ(model->RarityPromotionList(), (std::vector<int32_t>{2, 3, 3, 2}));
    ASSERT_EQ(ring->generatedPrefabs.size(), 4u);
    auto shown = [&] {
        std::vector<int32_t> r;
        for (const auto& h : ring->generatedPrefabs) r.push_back(h.Get()->shownRarity);
        return r;
    };
    ring->RarityPromotion(1);
    EXPECT_EQ(shown(), (std::vector<int32_t>{3, 4, 3, 2}));
    EXPECT_EQ(Count("se_main_0262"), 1);  // one sound for the first promoted card
    ring->RarityPromotion(2);
    EXPECT_EQ(shown(), (std::vector<int32_t>{4, 4, 3, 2}));  // from the first teaser, at most the real one
    EXPECT_EQ(Count("se_main_0261"), 1);
    // A new layout starts over.
    Script({{2, 1}});
    ring->ArrangeOnRoundTable(1, show->cardTextures, ModelOf({3}).get());
    EXPECT_EQ(ring->generatedPrefabs.size(), 1u);
}

TEST_F(GachaShowsTest, DetailSkipsTheEntranceThenLeavesAndAClickWhileLeavingCompletes) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    GachaUIDetail* detail = show->uiDetail.Get();
    detail->object()->SetActive(true);
    int completed = 0;
    detail->Initialize(false, true, "ひかり", 7, "", TypeOfAttribute::Purple, {}, {}).Subscribe([&] { ++completed; });
    EXPECT_EQ(detail->rarity, 5);  // kept within the five frames
    int stars = 0;
    for (const auto& s : detail->rarityStars) stars += s.Get()->object()->activeSelf();
    EXPECT_EQ(stars, 5);
    EXPECT_TRUE(detail->rarityLeftFrames[4].Get()->activeSelf());
    EXPECT_TRUE(detail->attributeObjects[4].Get()->activeSelf());
    Run(0.3f);
    detail->skipButton.Get()->Done();  // skip: the end state at once
    EXPECT_TRUE(detail->skipReadyForEnd());
    EXPECT_FLOAT_EQ(detail->cardGroup.Get()->alpha(), 1);
    EXPECT_EQ(completed, 0);
    detail->skipButton.Get()->Done();  // leave
    EXPECT_TRUE(detail->isEndSequence);
    detail->skipButton.Get()->Done();  // a click while leaving completes at once
    EXPECT_EQ(completed, 1);
    Run(1);
    EXPECT_EQ(completed, 1);
}

// After the stars and a pause, the serial fades in while the new mark grows.
TEST_F(GachaShowsTest, DetailBringsTheSerialAndTheNewMarkInTogether) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    GachaUIDetail* detail = show->uiDetail.Get();
    detail->object()->SetActive(true);
    detail->Initialize(false, true, "ひかり", 2, "A-0001", TypeOfAttribute::Red, {}, {});
    Transform* mark = detail->newObject.Get()->transform();
    CanvasGroup* serial = detail->serialObjects.at(0).Get();
    int frames = 0;
    while (mark->localScale().x <= 0 && frames++ < 200) {
        EXPECT_FLOAT_EQ(serial->alpha(), 0) << "the serial is early, frame " << frames;
        Run(0.05f);
    }
    ASSERT_GT(mark->localScale().x, 0);
    EXPECT_GT(serial->alpha(), 0);
    EXPECT_LT(serial->alpha(), 0.5f);
}

// The rarity squares run from bronze to pale platinum and gold; the white
// star on each must have an edge that reads against its square.
TEST_F(GachaShowsTest, EveryRaritysStarsReadOnTheirSquares) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    GachaUIDetail* detail = show->uiDetail.Get();
    detail->object()->SetActive(true);
    for (int32_t rarity = 1; rarity <= 5; ++rarity) {
        SCOPED_TRACE(rarity);
        detail->Initialize(false, true, "ひかり", rarity, "", TypeOfAttribute::Purple, {}, {});
        for (int32_t i = 0; i < rarity; ++i) {
            const Color square = detail->rarityStarImages[static_cast<size_t>(i)].Get()->color();
            Text* mark = detail->rarityStars[static_cast<size_t>(i)]
                             .Get()
                             ->object()
                             ->FindChild("StarMark")
                             ->GetComponent<Text>();
            float best = 0;
            for (const UIVertex& v : mark->GetMesh())
                best = std::max(best, ReadableInk::ContrastRatio(Color::FromColor32(v.color), square));
            EXPECT_GE(best, 3.0f) << "star " << i;
        }
    }
}

// The gacha top's name box ends where the holdings header begins: a long
// name is cut at its box, never drawn under the header.
TEST_F(GachaShowsTest, TheGachaNameStaysClearOfTheHoldingsHeader) {
    GachaTopPanelController::RegisterTemplate(engine.templates());
    auto* top = engine.templates().Instantiate<GachaTopPanelController>(
        DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::GACHA_TOP), canvasObject);
    ASSERT_NE(top, nullptr);
    Vector3 name[4], header[4];
    top->txtGachaName.Get()->object()->rect()->GetWorldCorners(name);
    top->trGachaInfoBg.Get()->GetWorldCorners(header);
    EXPECT_LE(name[2].x, header[0].x);
}

TEST_F(GachaShowsTest, ResultListCountsOverlaysAndTheAllNewSilence) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    GachaUIResultList* list = show->uiResultList.Get();
    list->object()->SetActive(true);
    auto model = ModelOf({4, 2}, {5, 0});
    int done = 0;
    list->Initialize(model->Amount(), model->Lists(), &model->RarityList()).Subscribe([&] { ++done; });
    Run(3);
    EXPECT_EQ(done, 1);
    GachaUIThumbnail* dup = list->gachaUiThumbnails[0].Get();
    GachaUIThumbnail* fresh = list->gachaUiThumbnails[1].Get();
    EXPECT_EQ(dup->itemCountText.Get()->text(), "x5");
    EXPECT_TRUE(dup->itemGroup.Get()->object()->activeSelf());  // the pulsing overlay
    EXPECT_EQ(fresh->itemCountText.Get()->text(), "");
    EXPECT_TRUE(fresh->newObject.Get()->activeSelf());
    EXPECT_FALSE(list->gachaUiThumbnails[2].Get()->object()->activeSelf());
    EXPECT_EQ(Count("se_main_0267"), 1);  // the rarity-4 slot
    EXPECT_EQ(Count("se_main_0266"), 1);
    EXPECT_EQ(Count("se_main_0265"), 1);

    log.clear();
    auto allNew = ModelOf({3, 3});
    list->Initialize(allNew->Amount(), allNew->Lists(), &allNew->RarityList());
    Run(3);
    EXPECT_EQ(Count("se_main_0265"), 0);
    // More entries than slots: the slots are shown, the rest left out.
    auto many = ModelOf(std::vector<int32_t>(12, 3));
    list->Initialize(many->Amount(), many->Lists(), &many->RarityList());
    EXPECT_EQ(list->amount, 10);
}

// The last card's detail leaves in 0.5 s and then opens the list; a skip to
// the list pressed meanwhile fades to white for 0.6 s and opens it too.
TEST_F(GachaShowsTest, SkipToTheListWhileTheLastDetailLeavesOpensTheListOnce) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    int shown = 0, ended = 0;
    show->Initialize(
            ModelOf({3}),
            [&](std::function<void()> then) {
                ++shown;
                then();
            },
            false)
        .Subscribe([&] { ++ended; });
    Run(1);
    ButtonComponent* skip = show->allSkipButton.Get();
    skip->Done();  // to the details
    Run(1);
    GachaUIDetail* detail = show->uiDetail.Get();
    ASSERT_TRUE(detail->object()->activeSelf());
    detail->skipButton.Get()->Done();  // the entrance's end state
    detail->skipButton.Get()->Done();  // leave
    ASSERT_TRUE(detail->isEndSequence);
    Run(0.2f);
    skip->Done();  // to the list, while the detail leaves
    Run(4);
    EXPECT_EQ(std::count(show->stages.begin(), show->stages.end(), "ResultList"), 1);
    EXPECT_EQ(std::count(show->stages.begin(), show->stages.end(), "CompleteGachaPerformer"), 1);
    EXPECT_EQ(shown, 1);                                  // the draw's notices once
    EXPECT_FLOAT_EQ(show->faderWhite.Get()->alpha(), 0);  // the list is not left under white
    show->endButton.Get()->Done();
    Run(1);
    EXPECT_EQ(ended, 1);
}

// The level at each stage picks what the show does: the objects after the
// touch, the stone's sound, the slow motion, the upgrade's colour and sound
// and the medium and high steps. Each row scripts the ring's teasers, the
// first roll and the two coin tosses of a one-card draw, and plays the show
// on auto play to its end.
TEST_F(GachaShowsTest, EachLevelPicksItsObjectsSoundsSlowMotionColoursAndSteps) {
    constexpr Color kCyan{0, 1, 1, 1}, kYellow{1, 0.9215686f, 0.0156863f, 1}, kMagenta{1, 0, 1, 1}, kRed{1, 0, 0, 1},
        kWhite{1, 1, 1, 1};
    struct Row {
        int32_t rarity;
        std::deque<std::pair<uint32_t, uint32_t>> draws;  // teasers, first roll, two coins
        int objects;                                      // 0 low, 1 medium, 2 high after the touch
        const char* stoneCue;
        float slow;
        bool upgrade, medium, high;
        Color tintR, tintG;
    };
    const Row rows[] = {
        {2, {{101, 0}, {2, 1}, {2, 1}}, 0, "se_main_0254", 0.5f, false, false, false, kCyan, kCyan},
        {3, {{2, 1}, {101, 0}, {2, 0}, {2, 0}}, 0, "se_main_0254", 0.5f, true, false, false, kYellow, kYellow},
        {4, {{3, 2}, {101, 0}, {2, 0}, {2, 0}}, 1, "se_main_0254", 0.3f, true, true, false, kMagenta, kMagenta},
        {5, {{2, 0}, {2, 0}, {101, 0}, {2, 0}, {2, 0}}, 2, "se_main_0253", 0.1f, true, true, true, kWhite, kRed},
        // A first roll of the lowest level still lands on the best card's.
        {5, {{2, 0}, {2, 0}, {101, 100}, {2, 0}, {2, 0}}, 0, "se_main_0254", 0.5f, true, true, true, kWhite, kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "rarity " << row.rarity << ", objects " << row.objects);
        log.clear();
        Script(row.draws);
        auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
        int ended = 0;
        show->Initialize(ModelOf({row.rarity}), nullptr, true).Subscribe([&] { ++ended; });
        auto ran = [&](const char* stage) {
            return std::find(show->stages.begin(), show->stages.end(), stage) != show->stages.end();
        };
        SceneObject* shaken = show->shakeTransform.Get();
        float shake = 0;
        for (int frame = 0; frame < 1200 && !ran("CompleteGachaPerformer"); ++frame) {
            Run(0.05f);
            const Vector3 e = shaken->transform()->localEulerAngles();
            for (float a : {e.x, e.y, e.z}) shake = std::max(shake, std::min(std::fabs(a), 360 - std::fabs(a)));
        }
        ASSERT_TRUE(ran("CompleteGachaPerformer"));
        EXPECT_GT(shake, 0.5f);  // the landing turns the camera as well as moving it
        const Vector3 rest = shaken->transform()->localEulerAngles();
        EXPECT_NEAR(std::min(rest.z, 360 - rest.z), 0, 1e-3f);

        for (int i = 0; i < 3; ++i) {
            const auto& objects = i == 0   ? show->lowExpectationObjects
                                  : i == 1 ? show->mediumExpectationObjects
                                           : show->highExpectationObjects;
            EXPECT_EQ(objects[0].Get()->activeSelf(), i == row.objects) << "objects " << i;
        }
        EXPECT_EQ(Count(row.stoneCue), 1);
        EXPECT_FLOAT_EQ(show->stoneRotatePivot.Get()->rotateDegreesPerSecond.value.y, 360 * row.slow);
        EXPECT_EQ(Count("se_main_0258"), row.upgrade ? 1 : 0);
        EXPECT_EQ(ran("UpGradeMediumExpectation"), row.medium);
        EXPECT_EQ(Count("se_main_0259"), row.medium ? 1 : 0);
        EXPECT_EQ(ran("UpGradeHighExpectation"), row.high);
        EXPECT_EQ(Count("se_main_0260"), row.high ? 1 : 0);
        const GachaPerformer::ColorMaterial& tint = show->dynamicColorMaterials.at(0);
        for (auto [layer, want] : {std::pair{tint.tintColorR, row.tintR}, std::pair{tint.tintColorG, row.tintG}}) {
            const Color c = layer.Get()->color();
            EXPECT_NEAR(c.r, want.r, 1e-3f);
            EXPECT_NEAR(c.g, want.g, 1e-3f);
            EXPECT_NEAR(c.b, want.b, 1e-3f);
        }
        EXPECT_EQ(show->rippleSpeed, GachaPerformer::Speed::Slow);
        // Auto play: the fade-out begins four seconds after the list is in.
        Run(3.8f);
        EXPECT_FALSE(ran("FadeOut"));
        Run(0.4f);
        EXPECT_TRUE(ran("FadeOut"));
        Run(0.7f);
        EXPECT_EQ(ended, 1);
        show->object()->Destroy();
    }
}

TEST_F(GachaShowsTest, RippleSpeedSpinsEachRippleAtItsOwnRate) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    ASSERT_EQ(show->dynamicParticles.size(), show->rippleRotations.size());
    ASSERT_GE(show->dynamicParticles.size(), 2u);
    show->particleRippleStone.Get()->SetActive(true);
    using S = GachaPerformer::Speed;
    for (S speed : {S::Slow, S::FastForward, S::FastReverse, S::Fastest}) {
        SCOPED_TRACE(static_cast<int>(speed));
        show->SetRippleSpeed(speed);
        for (size_t i = 0; i < show->dynamicParticles.size(); ++i) {
            Transform* t = show->dynamicParticles[i].Get()->transform();
            t->SetLocalEulerAngles({0, 0, 0});
            ASSERT_NE(show->rippleRotations[i].For(speed), 0);
        }
        Run(0.25f);
        for (size_t i = 0; i < show->dynamicParticles.size(); ++i) {
            const float want = std::fmod(show->rippleRotations[i].For(speed) * 0.25f + 720, 360);
            EXPECT_NEAR(show->dynamicParticles[i].Get()->transform()->localEulerAngles().z, want, 0.05f) << i;
        }
    }
    // An unknown speed is refused by name and leaves the ripples spinning as they were.
    const std::vector<float> before = show->rippleSpins;
    try {
        show->SetRippleSpeed(static_cast<S>(4));
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "speed");
    }
    EXPECT_EQ(show->rippleSpins, before);
}

// A one-card draw ends its zoom on another target than a draw of several;
// the skip to the details puts the crane where the zoom would have ended.
// The first click of the skip counts; one during its white fade does nothing.
TEST_F(GachaShowsTest, SkipToTheDetailsEndsInTheZoomsPoseForOneCardOrSeveral) {
    auto detailPose = [&](std::vector<int32_t> rarities, bool skip) {
        auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
        show->Initialize(ModelOf(std::move(rarities)), nullptr, false);
        Run(1);
        if (skip) {
            show->allSkipButton.Get()->Done();
            Run(0.3f);
            show->allSkipButton.Get()->Done();
        } else {
            for (int frame = 0; frame < 400 && show->stages.back() != "Touch"; ++frame) Run(0.05f);
            show->skipButton.Get()->Done();
        }
        for (int frame = 0; frame < 400 && show->stages.back() != "Detail"; ++frame) Run(0.05f);
        EXPECT_EQ(show->stages.back(), "Detail");
        EXPECT_EQ(std::count(show->stages.begin(), show->stages.end(), "AllSkipForDetail"), skip ? 1 : 0);
        EXPECT_FALSE(std::count(show->stages.begin(), show->stages.end(), "LandingStone") && skip);
        EXPECT_TRUE(show->uiDetail.Get()->object()->activeSelf());
        // Target, pitch and boom.
        const std::array<Vector3, 3> pose{show->craneTargetPosition.Get()->transform()->localPosition(),
                                          show->craneAngleX.Get()->transform()->localEulerAngles(),
                                          show->cranePositionZ.Get()->transform()->localPosition()};
        show->object()->Destroy();
        return pose;
    };
    auto expect = [](const std::array<Vector3, 3>& pose, Vector3 target) {
        EXPECT_NEAR(pose[0].y, target.y, 1e-3f);
        EXPECT_NEAR(pose[0].z, target.z, 1e-3f);
        EXPECT_NEAR(pose[1].x, 350, 1e-2f);  // pitched 10 degrees down
        EXPECT_NEAR(pose[2].z, 10, 1e-3f);
    };
    expect(detailPose({3}, false), {0, 3, 0});  // a single card, a little higher
    expect(detailPose({3}, true), {0, 3, 0});
    expect(detailPose({3, 2}, false), {0, 2, 0});
    expect(detailPose({3, 2}, true), {0, 2, 0});
}

// The crane at chosen stages of a rarity-5 draw: the sky pose for the
// stone, the wide pose for the ring, the boom pulled back by the medium step.
TEST_F(GachaShowsTest, TheCraneTakesEachStagesPose) {
    struct Pose {
        const char* stage;
        Vector3 target;
        float pitch, boom;  // pitch as the pivot's angle about X
    };
    const Pose poses[] = {{"FlyingStone", {0, 100, 0}, 0, 35},
                          {"UpGradeMediumExpectation", {0, 2, 0}, 345, 35},
                          {"UpGradeHighExpectation", {0, 2, 0}, 345, 55}};
    Script({{2, 0}, {2, 0}, {101, 0}, {2, 0}, {2, 0}});
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    show->Initialize(ModelOf({5}), nullptr, true);
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.stage);
        for (int frame = 0; frame < 800 && show->stages.back() != pose.stage; ++frame) Step(1, 1.0 / 60);
        ASSERT_EQ(show->stages.back(), pose.stage);
        const Vector3 target = show->craneTargetPosition.Get()->transform()->localPosition();
        EXPECT_NEAR(target.y, pose.target.y, 0.05f);
        EXPECT_NEAR(target.z, pose.target.z, 0.05f);
        EXPECT_NEAR(show->craneAngleX.Get()->transform()->localEulerAngles().x, pose.pitch, 0.1f);
        EXPECT_NEAR(show->cranePositionZ.Get()->transform()->localPosition().z, pose.boom, 0.05f);
        if (std::string(pose.stage) == "FlyingStone") {  // the circling over the sea ends facing the stone
            EXPECT_NEAR(show->craneAutoAngleY.Get()->transform()->localEulerAngles().y, 0, 0.01f);
        }
    }
}

// The first polaroid to reach the sea's height reports, once; the cards
// settle flat on it. A hidden surface stops none of them.
TEST_F(GachaShowsTest, ThePolaroidsReportTheirFirstLandingOnce) {
    auto* show = Show<GachaPerformer>(GachaShowTemplates::kCardShow);
    PolaroidShower* shower = show->particlePolaroid.Get();
    shower->object()->SetActive(true);
    int landings = 0;
    shower->onCollision.AsObservable().Subscribe([&] { ++landings; });
    show->seaSurfaceCollider.Get()->SetActive(true);
    shower->Play();
    Run(0.5f);
    EXPECT_EQ(landings, 0);
    Run(4);
    EXPECT_EQ(landings, 1);
    for (const auto& h : shower->polaroids) {
        Transform* t = h.Get()->transform();
        EXPECT_NEAR(t->localPosition().y, 0, 0.05f);
        EXPECT_NEAR(t->localEulerAngles().x, 90, 0.1f);
    }
    show->seaSurfaceCollider.Get()->SetActive(false);
    shower->Play();
    Run(4);
    EXPECT_EQ(landings, 1);
    EXPECT_LT(shower->polaroids[0].Get()->transform()->localPosition().y, -10);
}

TEST_F(GachaShowsTest, ThePreviewPlaysTheItemShowOnItsOwnAndLogsItsEnd) {
    std::vector<std::string> lines;
    AppDebug::SetSwitches({true, false});
    AppDebug::SetConsoleSink([&](const AppDebug::ConsoleLine& l) { lines.push_back(l.text); });
    engine.templates().Instantiate(GachaShowTemplates::kItemShowPreview, canvasObject);
    Run(4);
    EXPECT_EQ(Count("se_main_0020"), 3);
    auto logged = [&] {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Normal Gacha is completed.") != std::string::npos;
        });
    };
    EXPECT_FALSE(logged());
    Run(5);
    EXPECT_TRUE(logged());
    AppDebug::Reset();
}

TEST_F(GachaShowsTest, ItemShowFadesOutOnceOnTheEndButton) {
    auto* show = Show<NormalGachaPerformer>(GachaShowTemplates::kItemShow);
    std::vector<NormalGachaDetailTable> items(3);
    int ended = 0;
    show->Initialize(std::make_shared<NormalGachaModel>(items), false).Subscribe([&] { ++ended; });
    Run(4);
    ASSERT_TRUE(show->endButton.Get()->object()->activeSelf());
    EXPECT_EQ(Count("se_main_0020"), 3);
    EXPECT_EQ(Count("se_main_0265"), 0);  // items count as new
    show->endButton.Get()->Done();
    show->endButton.Get()->Done();
    Run(1);
    EXPECT_EQ(ended, 1);

    auto* automatic = Show<NormalGachaPerformer>(GachaShowTemplates::kItemShow);
    int autoEnded = 0;
    automatic->Initialize(std::make_shared<NormalGachaModel>(items), true).Subscribe([&] { ++autoEnded; });
    Run(4.5f);
    EXPECT_EQ(autoEnded, 0);  // four seconds after the list is in
    Run(3.5f);
    EXPECT_EQ(autoEnded, 1);
}

TEST_F(GachaShowsTest, PackagesLoadHiddenAndCrossFadeOneChangeAtATime) {
    SceneObject* root = SceneObject::CreateRect("Packages", canvasObject);
    auto* manager = root->AddComponent<GachaPackageManager>();
    manager->loader = [this](int32_t id, SceneObject*, std::function<void(GachaPackage*)> done) {
        if (id == 3) {
            done(nullptr);  // no package file: it still counts
            return;
        }
        auto* p = MakePackage<GachaPackage>(true);
        p->CreatePackage(PageTemplate(), p->object()->GetComponent<Animator>(), id, 2,
                         GachaPackage::PAGE_SWITCH_TYPE::NORMAL, 0);
        done(p);
    };
    std::vector<std::shared_ptr<MstGachaData>> gachas;
    for (int32_t id : {1, 2, 3}) {
        auto g = std::make_shared<MstGachaData>();
        g->gacha_id = id;
        gachas.push_back(g);
    }
    int ends = 0;
    manager->Initialize(gachas, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(manager->packageList.size(), 2u);
    EXPECT_FLOAT_EQ(manager->Find(1)->canvasGroup->alpha(), 0);
    EXPECT_TRUE(manager->isGachaPackageReady());

    manager->ActivePackage(1);
    Run(0.2f);
    EXPECT_TRUE(manager->isGachaPackageReady());
    manager->ChangePackage(1);  // already current: nothing
    EXPECT_TRUE(manager->isGachaPackageReady());
    manager->ChangePackage(2);
    EXPECT_FALSE(manager->isGachaPackageReady());
    manager->ChangePackage(1);  // a change during a change is ignored
    Run(0.5f);
    EXPECT_EQ(manager->nowGachaPackage.Get(), manager->Find(2));
    EXPECT_TRUE(manager->isGachaPackageReady());
    EXPECT_FLOAT_EQ(manager->Find(1)->canvasGroup->alpha(), 0);
    EXPECT_FALSE(manager->Find(1)->stateMachine->enabled());
    EXPECT_FLOAT_EQ(manager->Find(2)->canvasGroup->alpha(), 1);
    // A gacha without a package shows none and leaves the list usable.
    manager->ChangePackage(3);
    Run(0.5f);
    EXPECT_TRUE(manager->isGachaPackageReady());
    EXPECT_EQ(manager->nowGachaPackage.Get(), nullptr);
}

}  // namespace
