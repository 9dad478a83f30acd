// A gacha's animated header assembles its pages as gacha pages.

#include "gacha/GachaPackage.h"
#include "tests/shell/performers/AnimePackageTestSupport.h"

namespace package_test {
namespace {

TEST_F(PackageTest, AGachaPackageAssemblesGachaPages) {
    auto* p = MakePackage<GachaPackage>(true);
    p->CreatePackage(PageTemplate(), p->object()->GetComponent<Animator>(), 3001, 2,
                     GachaPackage::PAGE_SWITCH_TYPE::CROSS_FADE, 0.3f);
    ASSERT_EQ(p->pageList.size(), 2u);
    EXPECT_NE(dynamic_cast<GachaPackagePage*>(p->pageList[1]), nullptr);
    EXPECT_EQ(p->pageList[1]->object()->name(), "002");
    EXPECT_EQ(p->assetId, 3001);
}

}  // namespace
}  // namespace package_test
