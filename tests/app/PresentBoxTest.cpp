// The present box end to end: the running client opens it against the
// stand-in's box of three pages, and injected touches page through it,
// switch tabs, receive a page and open the history.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "events/present/PresentBox.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "net/badge/BadgeManager.h"
#include "shell/ShellServices.h"
#include "tests/app/RewardsScreenFixture.h"
#include "tools/standin/PresentCommands.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/TabController.h"

namespace {

class PresentBoxTest : public wired_test::RewardsScreenTest {
protected:
    // Opened as the home screen's present button opens it: through the
    // shell's reward screens, which the wiring fills with the real box.
    PresentBoxModalController* OpenBox() {
        // Over a quiet page: the start page beneath would take the box's
        // touches as taps that hurry it on to the title.
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt),
                              false);
        EXPECT_TRUE(RunUntil([] {
            return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP &&
                   !AppMgrs::page()->isNavigating() && !AppMgrs::access()->isAccessProcess();
        }));
        ShellServices::Get().rewards->ShowPresentBox();
        PresentBoxModalController* box = Top<PresentBoxModalController>();
        EXPECT_NE(box, nullptr);
        if (box != nullptr) {
            EXPECT_TRUE(RunUntil([&] { return !box->presentList.empty(); }));
        }
        WaitUntil([] { return !AppMgrs::access()->isAccessProcess(); });
        Frames(10);
        return box;
    }
    // Which tabs look selected: their selected plate is drawn.
    static std::vector<bool> LitTabs(PresentBoxModalController& box) {
        std::vector<bool> lit;
        for (const auto& tab : box.tabButtons) {
            auto* mark = tab.Get() != nullptr ? tab.Get()->object()->GetComponent<TabButtonComponent>() : nullptr;
            lit.push_back(mark != nullptr && !mark->objActives.empty() && mark->objActives[0]->activeInHierarchy());
        }
        return lit;
    }
};

TEST_F(PresentBoxTest, PagesTabsReceiveAPageAndTheHistory) {
    using namespace StandinPresentCommands;
    PresentBoxModalController* box = OpenBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->presentList.size(), static_cast<size_t>(kStartCount));
    EXPECT_EQ(box->maxPage, 3);
    EXPECT_EQ(Label(box->pageTxtLabel), "1/3");
    EXPECT_FALSE(Shown(box->btnPrePage));
    EXPECT_TRUE(Shown(box->btnNextPage));
    for (const auto& badge : box->badgeObj) EXPECT_TRUE(Shown(badge));
    ASSERT_EQ(box->shownPage().size(), static_cast<size_t>(kPerPage));
    EXPECT_GT(box->shownPage().front().present_id, box->shownPage().back().present_id);  // newest first
    EXPECT_EQ(LitTabs(*box), (std::vector<bool>{true, false, false}));
    Picture("present-box.png");

    Touch(box->btnNextPage.Get());
    EXPECT_EQ(Label(box->pageTxtLabel), "2/3");
    EXPECT_TRUE(Shown(box->btnPrePage));
    EXPECT_TRUE(Shown(box->btnNextPage));

    // The deadline tab: half the box, two pages; page 2 is received alone.
    Touch(box->tabButtons[static_cast<size_t>(PRESENT_TAB::LIMIT)].Get());
    EXPECT_EQ(box->nowPage, 1);
    EXPECT_EQ(LitTabs(*box), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Label(box->pageTxtLabel), "1/2");
    Touch(box->btnNextPage.Get());
    std::vector<int32_t> page2;
    for (const PresentDataInfo& p : box->shownPage()) {
        EXPECT_TRUE(p.hasDeadline());
        page2.push_back(p.present_id);
    }
    ASSERT_EQ(page2.size(), static_cast<size_t>(kStartCount / 2 - kPerPage));
    Touch(box->btnAllReceive.Get());
    auto* received = Top<PresentReceivedModalController>();
    ASSERT_NE(received, nullptr);
    Picture("present-received.png");
    EXPECT_EQ(box->presentList.size(), static_cast<size_t>(kStartCount) - page2.size());
    for (const PresentDataInfo& p : box->presentList)
        EXPECT_EQ(std::find(page2.begin(), page2.end(), p.present_id), page2.end()) << p.present_id;
    EXPECT_EQ(box->nowTab, PRESENT_TAB::LIMIT);  // the tab stays, the page goes back to 1
    EXPECT_EQ(box->nowPage, 1);
    EXPECT_FALSE(Shown(box->pageObj));  // one page left in this tab
    // Its one button closes it; the box is on top again.
    received->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    EXPECT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == box; }));

    Touch(box->btnPresentHistory.Get());
    auto* history = Top<PresentHistoryModalController>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(RunUntil([&] { return !history->logList.empty(); }));
    EXPECT_EQ(history->logList.size(), page2.size() + 1);  // the two received and the older entry
    EXPECT_NE(Label(history->infoTxt).find("30日以内のプレゼントを最大100個"), std::string::npos);
    EXPECT_FALSE(history->nullTxt.Get()->object()->activeSelf());
    Picture("present-history.png");
}

TEST_F(PresentBoxTest, ReceivingTheLastPresentEmptiesTheBoxAndDropsItsBadge) {
    PresentBoxModalController* box = OpenBox();
    ASSERT_NE(box, nullptr);
    const int32_t crystalBefore = UserDataPack::instance().param().crystal();
    for (int guard = 0; guard < 5 && !box->presentList.empty(); ++guard) {
        Touch(box->btnAllReceive.Get());
        auto* received = Top<PresentReceivedModalController>();
        ASSERT_NE(received, nullptr);
        received->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
        ASSERT_TRUE(RunUntil([&] { return AppMgrs::modal()->topModal() == box; }));
        Frames(10);
    }
    EXPECT_TRUE(box->presentList.empty());
    // The box held six free-crystal presents of 20, 10, 50, 40, 30 and 20.
    EXPECT_EQ(UserDataPack::instance().param().crystal() - crystalBefore, 170);
    EXPECT_FALSE(BadgeManager::instance().IsBadgePresentBox());
    EXPECT_TRUE(box->attentionText.Get()->object()->activeSelf());
    EXPECT_EQ(Label(box->attentionText), "受け取り可能なアイテムはありません。");
    EXPECT_FALSE(Shown(box->pageObj));
    EXPECT_FALSE(Shown(box->scrollObj));
    for (const auto& badge : box->badgeObj) EXPECT_FALSE(Shown(badge));
    // A receive that hands out nothing says so in a one-button modal.
    box->OnReceiveReply(nullptr);
    ModalController* top = OpenTop();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top, box);
    EXPECT_EQ(Label(box->attentionText), "受け取り可能なアイテムはありません。");
}

}  // namespace

// Every row of a page shows its item's picture: currencies come with the id
// 0 their pictures are named with (an id of -1 named a picture that does not
// exist and drew a white plate), and two rows asking for one picture at once
// must both get it.
TEST_F(PresentBoxTest, EveryRowShowsItsPicture) {
    PresentBoxModalController* box = OpenBox();
    ASSERT_NE(box, nullptr);
    std::map<std::string, int> asked;
    for (int page = 1; page <= 2; ++page) {
        if (page == 2) Touch(box->btnNextPage.Get());
        const auto rows = [box] { return box->object()->GetComponentsInChildren<PresentDataView>(); };
        // The pictures come from the server: wait until none is loading.
        ASSERT_TRUE(RunUntil([&] {
            for (PresentDataView* row : rows())
                if (GameImageView* p = row->itemInfoView.Get()->externalItemImageView.Get(); p && p->isAccess())
                    return false;
            return true;
        }));
        for (PresentDataView* row : rows()) {
            SCOPED_TRACE(Label(row->txtItem));
            GameImageView* picture = row->itemInfoView.Get()->externalItemImageView.Get();
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->isError);
            EXPECT_FALSE(picture->isAccess());
            ASSERT_TRUE(picture->currentFileName.has_value());
            ++asked[*picture->currentFileName];
            EXPECT_NE(picture->targetTexture.Get()->texture().Peek(), nullptr);
        }
    }
    EXPECT_EQ(asked.count("item/item_4_-1.png"), 0u);
    EXPECT_GE(asked["item/item_4_0.png"], 2);  // coin rows of both pages
}
