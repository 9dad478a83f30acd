// The news end to end: the running client opens it through the shell's
// services against the stand-in's fixture list, and injected touches switch
// tabs, open a detail, come back and follow an entry's jump.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/kvs/AppKvsLocal.h"
#include "frame/nav/AppDisplayOptions.h"
#include "frame/nav/PageMonoManager.h"
#include "net/badge/BadgeManager.h"
#include "net/image/GameImageView.h"
#include "shell/ShellServices.h"
#include "shell/banner/BannerDataListView.h"
#include "shell/news/InfoModal.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class NewsTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        ASSERT_TRUE(FetchMasters({"m_info_category", "m_front_transition"}));
        // Over a quiet page: the start page beneath would take the modal's
        // touches as taps that hurry it on to the title.
        AppMgrs::page()->Next(AppDisplayOptions::GetPageDisplayOption(DEFINE_APP::PAGE_ID::MISSION, std::nullopt),
                              false);
        ASSERT_TRUE(RunUntil([] {
            return AppMgrs::page()->currentPanelId() == DEFINE_APP::PANEL_ID::MISSION_TOP &&
                   !AppMgrs::page()->isNavigating() && !AppMgrs::access()->isAccessProcess();
        }));
    }

    InfoModalController* Open(std::function<void()> onClose = {}) {
        ShellServices::Get().news->Show(std::move(onClose));
        InfoModalController* news = Top<InfoModalController>();
        EXPECT_NE(news, nullptr);
        if (news != nullptr) {
            EXPECT_TRUE(RunUntil([&] { return news->loaded; }));
        }
        Frames(10);
        return news;
    }

    static std::vector<std::string> Titles(const InfoModalController& news) {
        std::vector<std::string> out;
        for (InfoModalDataView* row : news.rows()) out.push_back(row->titleTxt.Get()->text());
        return out;
    }
};

TEST_F(NewsTest, TabsDetailBackAndTheReadMarker) {
    ASSERT_EQ(AppKvsLocal::instance().infoVersion(), -1);
    InfoModalController* news = Open();
    ASSERT_NE(news, nullptr);
    // In period only, by priority then date; the entry without its open
    // date is left out and the rest still shows.
    EXPECT_EQ(Titles(*news), (std::vector<std::string>{"年末ログインキャンペーン開催中",
                                                       "新しいクエストが追加されました", "アプリのアップデートについて",
                                                       "ガチャ「冬の舞台」開催のお知らせ", "重要なお知らせ"}));
    EXPECT_EQ(news->bannerData.size(), 2u);
    ASSERT_NE(news->infoParent.Get()->children().front()->GetComponentInChildren<BannerDataListView>(), nullptr);
    EXPECT_EQ(news->rows().front()->tagTxt.Get()->text(), "キャンペーン");
    EXPECT_EQ(news->rows().front()->dayTxt.Get()->text(), "2026-02-25 00:00");
    EXPECT_EQ(AppKvsLocal::instance().infoVersion(), BadgeManager::instance().infoVersion());
    EXPECT_FALSE(BadgeManager::instance().IsBadgeInfo());
    Picture("news-list.png");

    Touch(news->tabButtons[1].Get());
    EXPECT_EQ(Titles(*news),
              (std::vector<std::string>{"一部の画面で文字が欠ける不具合について", "メンテナンス延長のお詫び"}));
    EXPECT_TRUE(news->infoParent.Get()->children().empty() ||
                news->infoParent.Get()->children().front()->GetComponentInChildren<BannerDataListView>() == nullptr);
    Picture("news-defects.png");

    // A detail without a jump: one button, only its filled blocks.
    Touch(news->rows().back()->btnSelect.Get());
    EXPECT_FALSE(Shown(news->infoObj));
    EXPECT_TRUE(Shown(news->detailObj));
    EXPECT_TRUE(Shown(news->objOneButton));
    EXPECT_FALSE(Shown(news->objTwoButton));
    InfoModalDetailDataView* detail = news->detailDataView.Get();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Label(detail->titleTxt_1), "メンテナンス延長のお詫び");
    EXPECT_TRUE(Shown(detail->discriptObj[0]));
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(Shown(detail->discriptObj[i])) << i;
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Shown(detail->imgObj[i])) << i;
    Touch(detail->btnBack.Get());
    EXPECT_TRUE(Shown(news->infoObj));
    EXPECT_FALSE(Shown(news->detailObj));

    // Back on the news tab, the entry with a jump: its banner is the first
    // picture, its jump button carries the destination's name.
    Touch(news->tabButtons[0].Get());
    Touch(news->rows()[1]->btnSelect.Get());
    detail = news->detailDataView.Get();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(Shown(news->objTwoButton));
    EXPECT_EQ(Label(news->txtTransition), "クエストへ");
    // The close button beside the jump wears its caption too, though its
    // footer was hidden when the modal opened.
    for (const Handle<ModalButton>& close : news->BtnCompTable[BTN_TYPE::CANCEL])
        EXPECT_EQ(close.Get()->object()->GetComponentInChildren<Text>(true)->text(), "閉じる");
    EXPECT_TRUE(Shown(detail->imgObj[0]) && Shown(detail->imgObj[1]));
    for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(Shown(detail->imgObj[i])) << i;
    EXPECT_TRUE(RunUntil([&] { return detail->gameImageView[0].Get()->textureSize.x > 0; }));
    Picture("news-detail.png");

    // A page jump closes the news with every other modal (the quest page
    // it names then prepares without the quest tables this test loads).
    Touch(news->btnTransition.Get());
    EXPECT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));
}

TEST_F(NewsTest, TheCloseGoesOnAfterTheModalHasClosed) {
    bool closed = false;
    InfoModalController* news = Open([&] { closed = true; });
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(closed);
    Touch(news->BtnCompTable[BTN_TYPE::CANCEL].front().Get());
    EXPECT_TRUE(RunUntil([&] { return closed; }));
    EXPECT_EQ(AppMgrs::modal()->topModal(), nullptr);
}

TEST_F(NewsTest, AFailedLoadMarksNothingRead) {
    server_->SetCommandHandler("info/list", [](StandinCommand&) {
        StandinAnswer a;
        a.status = 400;
        a.message = "broken";
        return a;
    });
    ShellServices::Get().news->Show({});
    // The request layer's own dialog answers the refusal, above the news.
    ModalController* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        dialog = AppMgrs::modal()->topModal();
        return dialog != nullptr && dialog->txtMessage.Get() != nullptr && dialog->txtMessage.Get()->text() == "broken";
    }));
    EXPECT_EQ(dynamic_cast<InfoModalController*>(dialog), nullptr);
    EXPECT_EQ(AppKvsLocal::instance().infoVersion(), -1);
}

}  // namespace
