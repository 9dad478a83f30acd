// Animation packages: pages follow the animator's states at once or by a
// cross-fade, the start waits for the animator, Inactivate stops a fade, and
// the clip events reach the sound and the end signal.

#include "engine/core/Transform.h"
#include "tests/shell/performers/AnimePackageTestSupport.h"

namespace package_test {
namespace {

using Performances::AnimePackageBase;
using Performances::AnimePackagePageBase;
using SwitchType = AnimePackageBase::PAGE_SWITCH_TYPE;

// Packages are assembled from a page template, run on a stepped clock and judged by the alpha of
// each page's canvas group, read in page order. The animator's state tags choose the page: "001"
// and "002" match page names, and an untagged state shows none. CreatePackageForEditor has to come
// before Activate, since it makes the pages. Time moves only through Run, so a test first runs far
// enough for the animator to arrive and then checks.
std::vector<float> Alphas(const AnimePackageBase& p) {
    std::vector<float> out;
    for (const AnimePackagePageBase* page : p.pageList) out.push_back(page->canvasGroup->alpha());
    return out;
}

void ExpectAlphas(const AnimePackageBase& p, std::vector<float> want) {
    const std::vector<float> got = Alphas(p);
    // Stops this helper before the loop could read past the end of want; the calling test itself
    // goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.03f) << "page " << i + 1;
}

TEST_F(PackageTest, AssemblingNamesThePagesAndFindsTheEffectLayer) {
    auto* p = MakePackage<AnimePackageBase>(true);
    p->CreatePackageForEditor<AnimePackagePageBase>(PageTemplate(), p->object()->GetComponent<Animator>(), 42, 3,
                                                    SwitchType::CROSS_FADE, 0.5f);
    ASSERT_EQ(p->GetPackagePageListForEditor().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Page names count from 1 and match the animator's state tags, so index 0 is "001".
        EXPECT_EQ(p->pageList[i]->object()->name(), std::string("00") + std::to_string(i + 1));
        EXPECT_EQ(p->pageList[i]->assetId, 42);
        EXPECT_NE(p->pageList[i]->canvasGroup, nullptr);
    }
    ASSERT_NE(p->effectLayer, nullptr);
    EXPECT_EQ(p->effectLayer->name(), "02_Effect");

    auto* bare = MakePackage<AnimePackageBase>(false);
    bare->CreatePackageForEditor<AnimePackagePageBase>(PageTemplate(), nullptr, 1, 1, SwitchType::NORMAL, 0);
    EXPECT_EQ(bare->effectLayer, nullptr);  // allowed; logged
}

TEST_F(PackageTest, PagesFollowTheStatesAndTheFirstSwitchOfACrossFadeIsImmediate) {
    struct Case {
        SwitchType type;
        // Page alphas just after "001" is entered, half way into the switch
        // to "002", and in the untagged state.
        std::vector<float> first, midSwitch, blank;
    };
    const std::vector<Case> cases = {
        {SwitchType::NORMAL, {1, 0}, {0, 1}, {0, 0}},
        {SwitchType::CROSS_FADE, {1, 0}, {0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* p = MakePackage<AnimePackageBase>(true);
        p->CreatePackageForEditor<AnimePackagePageBase>(PageTemplate(), p->object()->GetComponent<Animator>(), 7, 2,
                                                        c.type, 0.5f);
        p->Initialize(7);
        EXPECT_FALSE(p->pageList[0]->object()->activeSelf());
        int called = 0;
        p->Activate([&] { ++called; });
        EXPECT_TRUE(p->effectLayer->activeSelf());
        EXPECT_EQ(called, 0);  // the animator has not reached "Start" yet
        // Three frames are enough to reach "Start", fire the trigger and enter "001". A 0.5 s fade
        // would be unfinished by then, so the full alpha expected below proves an immediate
        // switch.
        Run(0.15f);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(p->currentStateInfo.tag, "001");
        ExpectAlphas(*p, c.first);
        // Polls for the state, as the exact frame of the change is not fixed; the limit of 100
        // frames, or 5 s, ends the loop if "002" never comes. The 0.25 s after it are half of the
        // 0.5 s fade.
        for (int i = 0; i < 100 && p->currentStateInfo.tag != "002"; ++i) Run(0.05f);
        Run(0.25f);
        ExpectAlphas(*p, c.midSwitch);
        // About 1.75 s after "002" was entered: its one-second clip is over and a 0.5 s fade to
        // nothing has had time to finish.
        Run(1.5f);
        // An empty tag alone does not prove that a state was read, so the valid flag is checked
        // with it.
        EXPECT_TRUE(p->currentStateInfo.valid);
        EXPECT_EQ(p->currentStateInfo.tag, "");
        ExpectAlphas(*p, c.blank);
        p->object()->Destroy();
    }
}

TEST_F(PackageTest, InactivateStopsAFadeAndRewindsTheAnimator) {
    auto* p = MakePackage<AnimePackageBase>(true);
    p->CreatePackageForEditor<AnimePackagePageBase>(PageTemplate(), p->object()->GetComponent<Animator>(), 7, 2,
                                                    SwitchType::CROSS_FADE, 0.5f);
    p->Activate(nullptr);
    for (int i = 0; i < 100 && p->currentStateInfo.tag != "002"; ++i) Run(0.05f);
    Run(0.2f);  // into the fade from "001" to "002"
    // Makes sure the fade is really under way; otherwise the checks after Inactivate would prove
    // nothing.
    ASSERT_GT(Alphas(*p)[1], 0.1f);
    bool called = false;
    p->Inactivate([&] { called = true; });
    EXPECT_TRUE(called);
    p->Inactivate(nullptr);  // without a callback: nothing to call
    // Twice the length of the fade: a tween still running would lift the second page towards 1 in
    // this time.
    Run(1);
    ExpectAlphas(*p, {0, 0});
    EXPECT_FLOAT_EQ(p->canvasGroup->alpha(), 0);
    EXPECT_FALSE(p->effectLayer->activeSelf());
    EXPECT_FALSE(p->stateMachine->enabled());
    // A second activation starts over: the first page shows at once again.
    p->Activate(nullptr);
    // Shorter than the 0.5 s fade, so an alpha of 1 means the page was not faded in from the
    // earlier run's last page.
    Run(0.2f);
    EXPECT_EQ(p->currentStateInfo.tag, "001");
    ExpectAlphas(*p, {1, 0});
}

TEST_F(PackageTest, ClipEventsPlayTheirSoundAndSignalTheEnd) {
    auto* p = MakePackage<AnimePackageBase>(false);
    p->CreatePackageForEditor<AnimePackagePageBase>(PageTemplate(), p->object()->GetComponent<Animator>(), 7, 2,
                                                    SwitchType::NORMAL, 0);
    int ends = 0;
    auto sub = p->animationEndObserver().Subscribe([&](const Unit&) { ++ends; });
    p->Activate(nullptr);
    // Both page states play the same clip, with its sound at 0.5 s. After one second just the
    // first has been heard; the second follows at about 1.5 s.
    Run(1.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "se:se_banner"), 1);
    EXPECT_EQ(ends, 0);
    // The last clip signals at its own end, about 3 s after the start. Stopping at 3.5 s leaves
    // room to notice a repeated sound or signal.
    Run(2.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "se:se_banner"), 2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace package_test
