// The card change modal's figures: the slot power after a swap (the chara,
// the new card and the slot's other card) and the colours of the after values.

#include "teams/deck/DeckEditCardChange.h"

#include <gtest/gtest.h>

#include "model/user/DeckSlotInfo.h"
#include "tests/model/user/CardWorld.h"

namespace {

class DeckEditCardChangeTest : public card_world::CardWorldTest {
protected:
    // A copy of a skill-less card of the world with only hp: power hp / 10.
    static std::shared_ptr<UserCardData> CardOfPower(int32_t id, int32_t power) {
        auto c = std::make_shared<UserCardData>(*Card(id));
        c->set_hp(power * 10);
        c->set_atk(0);
        c->set_def(0);
        c->set_spd(0);
        return c;
    }
};

TEST_F(DeckEditCardChangeTest, ReplacedSlotPowerCountsTheOtherCard) {
    auto chara = std::make_shared<UserCharaData>(2, 0, 1, 3000, 0, 0, 0, 0, 0, "");  // power 300
    ASSERT_EQ(chara->charaPower(), 300);
    auto main = CardOfPower(103, 1200), sub = CardOfPower(201, 500), next = CardOfPower(203, 1400);
    ASSERT_EQ(next->cardPower(), 1400);
    DeckSlotInfo slot(chara, main, sub, false);
    EXPECT_EQ(slot.slotPower(), 2000);
    EXPECT_EQ(DeckEditCardChangeModalController::GetReplaceSlotPower(slot, *next, true), 2200);
    EXPECT_EQ(DeckEditCardChangeModalController::GetReplaceSlotPower(slot, *next, false), 2900);  // the sub replaced
    DeckSlotInfo alone(chara, main, nullptr, false);
    EXPECT_EQ(DeckEditCardChangeModalController::GetReplaceSlotPower(alone, *next, true), 1700);

    struct Case {
        int32_t before, after;
        int r, g, b;
    };
    for (const Case& c : {Case{2000, 2200, 0, 222, 172}, Case{500, 400, 255, 11, 11}, Case{7, 7, 255, 255, 255}}) {
        const Color got = DeckEditCardChangeModalController::GetLabelColor(c.before, c.after);
        EXPECT_NEAR(got.r * 255, c.r, 0.5) << c.before << " " << c.after;
        EXPECT_NEAR(got.g * 255, c.g, 0.5) << c.before << " " << c.after;
        EXPECT_NEAR(got.b * 255, c.b, 0.5) << c.before << " " << c.after;
    }
}

}  // namespace
