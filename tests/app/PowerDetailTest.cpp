// Another player's power detail over the running client: favourites not
// known yet are asked for with "user/friend/detail" before the modal shows
// (members without a card stay empty places); once known, the modal opens
// without asking again.

#include <gtest/gtest.h>

#include "cards/CardDataView.h"
#include "data/tree/AppData.h"
#include "data/tree/AppJson.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "teams/chara/CharaPowerDetail.h"
#include "standin/StandinTestSupport.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

class PowerDetailTest : public wired_test::RewardsScreenTest {
protected:
    void SetUp() override {
        RewardsScreenTest::SetUp();
        FetchGameData("user_chara,user_card");
        // Two of the player's own cards stand in for the other player's.
        for (const auto& [id, card] : UserDataPack::instance().card()) {
            cards.push_back(card);
            if (cards.size() == 2) break;
        }
        // The handler and Player() index cards without checking, so a user with fewer than two
        // cards has to stop here; a fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(cards.size(), 2u);
        server_->SetCommandHandler("user/friend/detail", [this](StandinCommand& c) {
            asked.push_back(AppJson::Serialize(c.action));
            StandinAnswer a;
            AppValue result = AppValue::NewList();
            // An id of 0 leaves out all three card keys, not just the id, so that member carries
            // nothing but its user_id.
            auto member = [&](int32_t cardId) {
                AppValue m = AppValue::NewMap();
                m.map()->set("user_id", AppValue(std::string("77")));
                if (cardId > 0) {
                    m.map()->set("card_id", AppValue(cardId));
                    m.map()->set("illust_type", AppValue(0));
                    m.map()->set("serial_code", AppValue(std::string("SC77")));
                }
                result.list()->push_back(std::move(m));
            };
            member(cards[0]->card_id());
            member(0);
            member(cards[1]->card_id());
            a.action.map()->set("result", std::move(result));
            return a;
        });
    }
    std::shared_ptr<SupportUserParamData> Player() {
        const auto& main = cards[0];
        // The profile names its leader card but has no favourites entry, which is what makes the
        // first opening ask.
        return std::make_shared<SupportUserParamData>(MiniJsonData::Deserialize(
            R"({"user_id":"77","rank":1,"nickname":"となりの友","comment":"いっしょに遊ぼう","my_game_id":"100200300",
            "login_count":8,"friend_status":0,"leader_deck_no":1,"leader_chara_id":)" +
            std::to_string(main->chara_id()) + R"(,"leader_chara_image_card_id":)" + std::to_string(main->card_id()) +
            R"(,"leader_main_card_id":)" + std::to_string(main->card_id()) + R"(,"leader_main_card_lv":5})"));
    }
    std::vector<std::shared_ptr<UserCardData>> cards;
    standin_test::CallLog asked;
};

TEST_F(PowerDetailTest, UnknownFavouritesAreAskedForBeforeTheProfileShows) {
    auto player = Player();
    using TAB = CharaPowerDetailModalDisplayOption::TAB_STATE;
    AppMgrs::scene()->ShowModal(
        CharaPowerDetailModalDisplayOption::Make(TAB::TAB_PLAYER_INFO, player, nullptr, false, 0));
    auto* modal = Top<CharaPowerDetailModalController>();
    ASSERT_NE(modal, nullptr);
    // Fatal, because the next line reads asked[0].
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(R"("friend_id":"77")"), std::string::npos) << asked[0];
    ASSERT_EQ(player->favoriteCardData().size(), 3u);
    // The member without a card keeps its index: the reply of card, none, card is stored as three
    // places, so the second card is at 2, not 1.
    EXPECT_EQ(player->favoriteCardData()[1], nullptr);
    CharaPowerDataView* view = modal->charaPowerDataView.Get();
    EXPECT_EQ(view->favoriteCardDataView[0].Get()->cardDataView.Get()->cardId(), cards[0]->card_id());
    EXPECT_EQ(view->favoriteCardDataView[2].Get()->cardDataView.Get()->cardId(), cards[1]->card_id());
    EXPECT_TRUE(Shown(view->favoriteCardDataView[0].Get()->objSelectFrame));
    // Comes from the login_count of 8 in Player().
    EXPECT_EQ(Label(view->txtTotalLoginDay), "8日");
    Picture("power-detail-player.png");
    Touch(modal->threeTabButtons[1].Get());
    EXPECT_EQ(modal->nowTab, TAB::TAB_POWER_INFO);
    Picture("power-detail-player-power.png");
    Touch(modal->threeTabButtons[0].Get());
    Picture("power-detail-player-again.png");
    modal->BtnCompTable.at(BTN_TYPE::CANCEL).front()->Tap();
    // Wait for the close to finish, or Top below could still find the first modal.
    ASSERT_TRUE(RunUntil([] { return AppMgrs::modal()->topModal() == nullptr; }));

    // Known now: the second opening does not ask.
    AppMgrs::scene()->ShowModal(
        CharaPowerDetailModalDisplayOption::Make(TAB::TAB_SKILL_INFO, player, nullptr, false, 0));
    modal = Top<CharaPowerDetailModalController>();
    ASSERT_NE(modal, nullptr);
    // The log is never cleared, so 1 is the total over both openings.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(modal->nowTab, TAB::TAB_SKILL_INFO);
}

}  // namespace
