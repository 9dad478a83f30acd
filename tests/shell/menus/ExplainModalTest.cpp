// An explanation's pages in its modal: the counter over a run of full pages,
// the arrows' covers and end mark, the hand-over at a type change, the end
// action and the back key.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "model/master/front/MstFrontExplainData.h"
#include "shell/explain/ExplainModal.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

using TYPE = MstFrontExplainData::EXPLAIN_TYPE;

ExplainModalDisplayOption::Page MakePage(int32_t index, TYPE type) {
    auto p = std::make_shared<MstFrontExplainData>();
    p->front_explain_id = 7;
    p->front_explain_index = index;
    p->explain_type = static_cast<int32_t>(type);
    p->image_path = "explain_" + std::to_string(index);
    return p;
}

class ExplainModalTest : public BasicFixture {
protected:
    int showEnd = 0, closed = 0;
    void SetUp() override {
        BasicFixture::SetUp();
        ExplainModalController::RegisterTemplates();
    }
    ExplainModalController* Open(std::vector<ExplainModalDisplayOption::Page> pages) {
        auto option = ExplainModalDisplayOption::Make(
            std::move(pages), [this] { ++showEnd; }, [this] { ++closed; });
        SceneObject* o = engine.templates().Instantiate(option->prefabPath(), nullptr);
        auto* modal = o->GetComponent<ExplainModalController>();
        modal->prefabDispOpt = option;
        modal->ViewActionInstantiate();
        return modal;
    }
    static std::string Count(ExplainModalController* m) { return m->txtExplainCount.Get()->text(); }
    static bool On(const Handle<SceneObject>& o) { return o.Get()->activeSelf(); }
};

TEST_F(ExplainModalTest, TheCounterCountsTheFullPagesBeforeTheFirstBalloon) {
    std::vector<ExplainModalDisplayOption::Page> pages = {MakePage(1, TYPE::MODAL), MakePage(2, TYPE::MODAL),
                                                          MakePage(3, TYPE::MODAL), MakePage(4, TYPE::BALLON),
                                                          MakePage(5, TYPE::BALLON)};
    ExplainModalController* m = Open(pages);
    EXPECT_EQ(m->prefabDispOpt->prefabPath(), ExplainModalDisplayOption::kModalPath);
    EXPECT_TRUE(m->isIgnoreOnBackCallback);
    struct Step {
        const char* count;
        bool previousCovered, nextCovered;
    } steps[] = {{"1/3", true, false}, {"2/3", false, false}, {"3/3", false, true}};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) m->OnNext();
        EXPECT_EQ(Count(m), steps[i].count);
        EXPECT_EQ(On(m->previousBtnGrayOut), steps[i].previousCovered) << i;
        EXPECT_EQ(On(m->nextBtnGrayOut), steps[i].nextCovered) << i;
        EXPECT_EQ(On(m->btnEnd), steps[i].nextCovered) << i;
    }
    EXPECT_EQ(showEnd, 0);  // balloon pages still follow
    m->OnPrevious();
    EXPECT_EQ(Count(m), "2/3");

    // The hand-over: the balloon pages after the third, in a balloon modal.
    const auto rest = ExplainModalController::RestAfter(pages, *pages[2]);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]->front_explain_index, 4);
    auto following = ExplainModalDisplayOption::Make(rest, {}, {});
    EXPECT_EQ(following->prefabPath(), ExplainModalDisplayOption::kBallonPath);
}

TEST_F(ExplainModalTest, ASinglePageEndsAtOnceAndPreviousAfterBalloonsDoesNothing) {
    Open({MakePage(1, TYPE::MODAL)});
    EXPECT_EQ(showEnd, 1);
    EXPECT_EQ(closed, 0);

    // A full page after balloon pages: previous stays on it.
    ExplainModalController* m = Open({MakePage(3, TYPE::MODAL), MakePage(4, TYPE::MODAL)});
    m->OnNext();
    EXPECT_EQ(Count(m), "2/2");
    EXPECT_EQ(showEnd, 2);  // the last page is on screen
    m->OnPrevious();
    EXPECT_EQ(Count(m), "1/2");
    m->OnPrevious();  // nothing before the first
    EXPECT_EQ(Count(m), "1/2");
}

}  // namespace
