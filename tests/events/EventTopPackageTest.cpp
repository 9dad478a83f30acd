// An event's animated top assembles its pages as event pages and follows
// its animator like every package.

#include "events/EventTopPackage.h"
#include "tests/shell/performers/AnimePackageTestSupport.h"

namespace package_test {
namespace {

TEST_F(PackageTest, AnEventTopPackageShowsThePageOfEachState) {
    auto* p = MakePackage<EventTopPackage>(false);
    p->CreatePackage(PageTemplate(), p->object()->GetComponent<Animator>(), 12, 2,
                     EventTopPackage::PAGE_SWITCH_TYPE::NORMAL, 0);
    ASSERT_EQ(p->pageList.size(), 2u);
    EXPECT_NE(dynamic_cast<EventTopPackagePage*>(p->pageList[0]), nullptr);
    p->Activate(nullptr);
    Run(0.2f);
    EXPECT_FLOAT_EQ(p->pageList[0]->canvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(p->pageList[1]->canvasGroup->alpha(), 0);
}

}  // namespace
}  // namespace package_test
