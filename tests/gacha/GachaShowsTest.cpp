// The draw shows' widgets built from their templates: the ring and its
// promotions, the card detail's skip, leave and readable stars, the result
// list's counts and sounds, the item show's one fade-out, the package
// manager's loads and cross-fades, and the gacha top's name beside the
// holdings header.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>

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
