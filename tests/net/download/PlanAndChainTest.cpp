/*
 * Checks which files a download plan collects and in what order chained downloads run. A fake plan
 * source, reached through NetServices, supplies characters, deck slots, item groups and tutorial
 * steps, and the tests look up the resulting names in the sets that ResourceDownLoad and
 * MultiResourceDownload build. The chain test replaces the queue with a callback that keeps the
 * sets it is handed, and finishes them by hand, so each hand-over can be seen separately.
 */
#include "net/download/DownloadPlanSource.h"
#include "net/access/NetServices.h"
#include "net/download/MultiResourceDownload.h"
#include "tests/net/file/StoreFixture.h"

namespace {
using LT = DEFINE_APP::ACCESS::LOADER_TYPE;

class FakeSource : public EmptyDownloadPlanSource {
public:
    std::vector<int32_t> charaIds() override { return charas; }
    // Character 2 has no voice, so the default list {1, 2} yields a voice file for 1 and none for
    // 2.
    bool hasCharaVoice(int32_t id) override { return id != 2; }
    bool isTutorial() override { return tutorial; }
    int32_t tutorialStep() override { return step; }
    int32_t GetTutorialStepByKey(const std::string& key) override {
        if (key == MultiResourceDownload::TUTORIAL_STEP_FIRST_MOVIE) return first;
        if (key == MultiResourceDownload::TUTORIAL_STEP_SECOND_MOVIE) return second;
        return -1;
    }
    std::vector<DeckSlot> favoriteDeckSlots() override { return slots; }
    std::string homeBgImagePath(int32_t id) override { return "home/bg_" + std::to_string(id) + ".png"; }
    std::vector<std::string> GetHomeVoice(const std::vector<int32_t>& ids) override {
        // Kept so that a test can check the ids asked for, since the answer is the same whatever
        // they are.
        askedVoices = ids;
        return {"v_home.acb"};
    }
    std::vector<std::vector<ItemRef>> itemGroups() override { return groups; }
    std::vector<std::string> loaderImages() override { return {"loading/own.png", "loading/tip1.png"}; }

    std::vector<int32_t> charas = {1, 2};
    bool tutorial = false;
    int32_t step = 9999, first = -1, second = -1;
    std::vector<DeckSlot> slots;
    std::vector<int32_t> askedVoices;
    std::vector<std::vector<ItemRef>> groups;
};

bool HasName(const ResourceDownLoad& set, const std::string& name) { return set.accessList().count(name) != 0; }
}  // namespace

class PlanTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        src = std::make_shared<FakeSource>();
        // NetServices gets a plain pointer that does not keep the source alive: src owns it, and
        // TearDown clears the pointer before the fixture object goes away.
        NetServices::Get().downloadPlans = src.get();
    }
    void TearDown() override {
        NetServices::Get().downloadPlans = nullptr;
        StoreFixture::TearDown();
    }
    std::shared_ptr<FakeSource> src;
};

TEST_F(PlanTest, HomeResourcesUseBackgroundOneForNegativeIdsAndStopAfterTheFirstSlotInTheTutorial) {
    // The first slot has background -1, which must come out as bg_1; the second has 3 and gives
    // bg_3.
    src->slots = {{10011001, -1}, {10011002, 3}};
    auto set = ResourceDownLoad::Create({}, false);
    set->AddHomeResource(false);
    EXPECT_TRUE(HasName(*set, "image/home/bg_1.png"));
    EXPECT_TRUE(HasName(*set, "image/home/bg_3.png"));
    EXPECT_EQ(src->askedVoices, (std::vector<int32_t>{10011001, 10011002}));
    EXPECT_TRUE(HasName(*set, "cri_acb/v_home.acb"));

    src->tutorial = true;
    auto tut = ResourceDownLoad::Create({}, false);
    tut->AddHomeResource(false);
    EXPECT_TRUE(HasName(*tut, "image/home/bg_1.png"));
    EXPECT_FALSE(HasName(*tut, "image/home/bg_3.png"));
    // In the tutorial the second slot adds no background, yet its place in the voice request
    // stays, filled with 0.
    EXPECT_EQ(src->askedVoices, (std::vector<int32_t>{10011001, 0}));
}

TEST_F(PlanTest, ItemGroupEndsAtTheFirstItemOfAnotherKindAndVoicesFollowTheVoiceMaster) {
    // Items 6 and 12 are counted, the entry {3, 0} ends the group, and the second 6 behind it is
    // never reached: two item files.
    src->groups = {{{6, 1}, {12, 2}, {3, 0}, {6, 4}}};
    auto set = ResourceDownLoad::Create({}, false);
    set->AddNormalDownload();
    size_t items = 0;
    for (const auto& n : set->accessOrder())
        if (n.find("item") != std::string::npos) ++items;
    EXPECT_EQ(items, 2u);
    EXPECT_TRUE(HasName(*set, "cri_acb/voice_chara_01.acb"));
    EXPECT_FALSE(HasName(*set, "cri_acb/voice_chara_02.acb"));
}

TEST_F(PlanTest, StartAndFirstStagesFollowTheTutorialThresholds) {
    struct Case {
        int32_t step, first, second;
        bool worldMovies, charaLoading, openingMovies;
    };
    // With both thresholds at -1, step 5 gets no movies and the character picture. With thresholds
    // 5 and 10, step 5 gets the movies in both stages, step 10 in the first stage alone, and step
    // 11 is past both and looks like the case without thresholds. Both limits are inclusive.
    for (const Case& c : std::vector<Case>{{5, -1, -1, false, true, false},
                                           {5, 5, 10, true, false, true},
                                           {10, 5, 10, false, false, true},
                                           {11, 5, 10, false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.first) + "/" + std::to_string(c.second));
        src->step = c.step;
        src->first = c.first;
        src->second = c.second;
        auto chain = MultiResourceDownload::Create();
        auto start = chain->AddStartDownload(LT::None, {}, {});
        auto first = chain->AddFirstDownload(LT::TIPS, {}, {});
        const auto& s = *start->resourceDownLoad;
        bool world = false, opening = false;
        // rfind with position 0 matches at the very start, so it tests for the directory prefix
        // and not for the text somewhere in the name.
        for (const auto& n : s.accessOrder()) world |= n.rfind("cri_usm/", 0) == 0;
        for (const auto& n : first->resourceDownLoad->accessOrder()) opening |= n.rfind("cri_usm/", 0) == 0;
        EXPECT_EQ(world, c.worldMovies);
        EXPECT_EQ(HasName(s, "image/loading/chara_001_introduction.jpg"), c.charaLoading);
        EXPECT_EQ(HasName(s, "image/loading/tip1.png"), !c.charaLoading);
        EXPECT_EQ(opening, c.openingMovies);
        // Every file of the stages is also in the aggregate.
        for (const auto& n : s.accessOrder()) EXPECT_TRUE(HasName(*chain->dl, n)) << n;
    }
}

TEST_F(PlanTest, ContainersRunOneAfterAnotherAndTheChainClearsBeforeItsLastCallback) {
    auto chain = MultiResourceDownload::Create();
    std::vector<std::string> events;
    std::vector<std::shared_ptr<ResourceDownLoad>> handed;
    // Takes the place of the real queue: nothing is downloaded, and the next step waits until the
    // test commits and finishes the set it was handed.
    chain->queueSet = [&](const std::shared_ptr<ResourceDownLoad>& set, LT type) {
        events.push_back("queued " + std::to_string(static_cast<int>(type)));
        handed.push_back(set);
    };
    auto a = chain->TmpResourceDownLoad(LT::None, [&] { events.push_back("a done"); }, {});
    auto b = chain->TmpResourceDownLoad(LT::TIPS, [&] { events.push_back("b done"); }, {});
    chain->AddDownLoadContainer(a);
    chain->AddDownLoadContainer(b);
    bool cleared = false;
    chain->StartResourceDownload(
        [&] {
            // Sampled inside the callback, because a chain that cleared itself just after the call
            // would look the same from outside.
            cleared = chain->resourceDownloadQueue.empty() && !chain->activeDownLoadContainer;
            events.push_back("all");
        },
        [&] { events.push_back("start"); });
    // The second set must not be handed over before the first has finished.
    ASSERT_EQ(handed.size(), 1u);
    Host();
    handed[0]->Commit();
    handed[0]->Finish();
    ASSERT_EQ(handed.size(), 2u);
    handed[1]->Commit();
    handed[1]->Finish();
    // 0 and 8 are the numeric values of LT::None and LT::TIPS. Each container's own callback comes
    // before the next set is queued, and the chain's last callback follows "b done".
    EXPECT_EQ(events, (std::vector<std::string>{"start", "queued 0", "a done", "queued 8", "b done", "all"}));
    EXPECT_TRUE(cleared);
}
