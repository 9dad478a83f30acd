/*
 * Feeds JSON records to UserParamData and checks what it derives from them: stamina and bp that
 * recover with time, age, crystal totals, rank progress and the view values that count up on
 * screen. Time comes from the fixture's fake clock, so a test moves the clock first and reads
 * afterwards. The count-up tests need an Engine with a TweenManager on it and advance it frame by
 * frame through Step. They call SetViewParams without arguments before the new data arrives, which
 * gives the count-up its starting values.
 */
#include "model/user/UserParamData.h"

#include <gtest/gtest.h>

#include "engine/frame/Engine.h"
#include "engine/tween/TweenManager.h"
#include "tests/model/user/UserTestSupport.h"

using user_test::Json;

namespace {

class UserParamTest : public user_test::UserTest {};

// rank 3 (base 250), next base 500; updated at the fake clock's start.
std::string Param(const std::string& extra) {
    // The fixed part ends in a comma, so extra must hold at least one member, written without
    // braces.
    return R"({"user_id":"77","rank":3,"nickname":"n","comment":"c","exp":300,)" + extra + "}";
}

}  // namespace

TEST_F(UserParamTest, StaminaRecoversOnTheClockAndNextCureAdvances) {
    UserParamData p(Json(Param(R"("stamina":40,"stamina_max":100,"stamina_updated_at":"2026-12-01 00:00:00")")));
    // Full after 60 missing points × 180 s.
    EXPECT_EQ(p.staminaMaxDate(), DateTime(2026, 12, 1, 3, 0, 0));
    // A point arrives exactly on the interval boundary: 179 s is no whole interval, 180 s is one,
    // 10,799 s is 59 and gives 99. At 20,000 s, 111 intervals have passed, but the value stops at
    // the maximum of 100.
    struct Case {
        double at;
        int32_t stamina;
    } cases[] = {{0, 40}, {179, 40}, {180, 41}, {181, 41}, {10799, 99}, {10800, 100}, {20000, 100}};
    double now = 0;
    for (const Case& c : cases) {
        // The table holds offsets from the start while Advance moves the clock by a step, hence
        // the difference.
        Advance(c.at - now);
        now = c.at;
        EXPECT_EQ(p.stamina(), c.stamina) << "at +" << c.at;
    }
    // The clock now stands 9,200 s past the full time; the time left must stop at zero and not
    // turn negative.
    EXPECT_EQ(p.staminaLimit().Ticks(), 0);

    // Not full before +28,800 s; read at +20,000 s, the next cure is the
    // first interval boundary after now.
    UserParamData q(Json(Param(R"("stamina":40,"stamina_max":200,"stamina_updated_at":"2026-12-01 00:00:00")")));
    // 20,000 / 180 is 111.1, so the next boundary is number 112, at 20,160 s.
    EXPECT_EQ(q.staminaNextCureDate(), DateTime(2026, 12, 1, 0, 0, 0).AddSeconds(180.0 * 112));
    // The second read must give the same date: reading may not push it on by another interval.
    EXPECT_EQ(q.staminaNextCureDate(), DateTime(2026, 12, 1, 0, 0, 0).AddSeconds(180.0 * 112));
}

TEST_F(UserParamTest, StoredStaminaAboveTheMaximumIsKept) {
    UserParamData p(Json(Param(R"("stamina":120,"stamina_max":100,"stamina_updated_at":"2026-11-01 00:00:00")")));
    // Long recovery time must neither add points to a value above the maximum nor cut it down to
    // 100.
    Advance(100000);
    EXPECT_EQ(p.stamina(), 120);
    EXPECT_EQ(p.GetBreakData()->GetInt("stamina", 0), 120);
}

TEST_F(UserParamTest, ClocksWithoutUpdateTimesStartAtReadingAndBadDatesCountFull) {
    UserParamData p(Json(Param(R"("stamina":10,"stamina_max":20,"bp":1,"bp_max":5)")));
    EXPECT_EQ(p.stamina(), 10);
    EXPECT_EQ(p.bp(), 1);
    Advance(600);
    // One bp takes 600 s, so 1 becomes 2, and the 3 points still missing give the 1,800 s below.
    EXPECT_EQ(p.bp(), 2);
    EXPECT_EQ(p.bpLimit().TotalSeconds(), 1800);

    // An unreadable date is treated differently from an absent one: the stored 10 is passed over
    // and the gauge reads full.
    UserParamData bad(Json(Param(R"("stamina":10,"stamina_max":20,"stamina_updated_at":"not a date")")));
    EXPECT_EQ(bad.stamina(), 20);
}

TEST_F(UserParamTest, HugeGapDoesNotOverflowTheFullTime) {
    // 2,000,000 missing points × 180 s does not fit 32 bits.
    UserParamData p(Json(Param(R"("stamina":0,"stamina_max":2000000,"stamina_updated_at":"2026-12-01 00:00:00")")));
    // 360,000,000 s is more than eleven years, so the full time must lie after the update time and
    // no point has been gained yet.
    EXPECT_GT(p.staminaMaxDate(), DateTime(2026, 12, 1, 0, 0, 0));
    EXPECT_EQ(p.stamina(), 0);
}

TEST_F(UserParamTest, DefaultsTutorialAndDerivedValues) {
    UserParamData p(Json(Param(R"("paid_coin":1,"free_paid_coin":20,"bonus_paid_coin":300,"birthday":null)")));
    EXPECT_EQ(p.userId(), "77");
    EXPECT_EQ(p.gameId(), "0");
    EXPECT_EQ(p.tutorialStep(), 1000);
    EXPECT_TRUE(p.isTutorial());
    EXPECT_EQ(p.tutorialActionId(), 10);
    // 1 + 20 + 300; each part fills its own digit, so a part left out or counted twice shows in
    // the sum.
    EXPECT_EQ(p.crystal(), 321);
    EXPECT_EQ(p.birthday(), 0);
    // A null birthday reads as 0, and the age then answers -1 instead of a computed number.
    EXPECT_EQ(p.GetUserAge(), -1);
    EXPECT_EQ(p.remainingExp(), 200);
    // Rank 3 spans 250 to 500, so exp 300 is 50 / 250 of the way, with 200 left.
    EXPECT_FLOAT_EQ(p.nextExpRatio(), 0.2f);
    EXPECT_FLOAT_EQ(p.viewNextExpRatio(), 0.2f);
    p.ForceUpdateTutorialStep(9998);
    EXPECT_TRUE(p.isTutorial());
    p.ForceUpdateTutorialStep(9999);
    EXPECT_FALSE(p.isTutorial());

    // An empty object changes nothing.
    p.SetData(Json("{}"));
    EXPECT_EQ(p.userId(), "77");
    p.SetData(nullptr);
    EXPECT_EQ(p.rank(), 3);
}

TEST_F(UserParamTest, RequiredMembersFailWhenMissing) {
    // Built empty first, so that the exception can only come from SetData. Unlike an empty object
    // or null, a record that has members but lacks nickname and exp is refused.
    UserParamData p;
    EXPECT_THROW(p.SetData(Json(R"({"rank":1,"comment":"c"})")), AppDataKeyNotFound);
}

TEST_F(UserParamTest, AgeAcrossALeapDayBirthday) {
    UserParamData p(Json(Param(R"("birthday":20000229)")));
    EXPECT_EQ(p.birthdayYear(), 2000);
    EXPECT_EQ(p.birthdayMonth(), 2);
    EXPECT_EQ(p.birthdayDay(), 29);
    // One object is asked under several dates, so the age must follow the clock at the call.
    // Someone born on 29 February is still 17 on 28 February 2018 and turns 18 on 1 March.
    struct Case {
        DateTime now;
        int32_t age;
    } cases[] = {{DateTime(2018, 2, 28), 17},
                 {DateTime(2018, 3, 1), 18},
                 {DateTime(2020, 2, 29), 20},
                 {DateTime(2018, 1, 31), 17}};
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(p.GetUserAge(), c.age) << c.now.ToString();
    }
}

TEST_F(UserParamTest, HighestRankShowsAFullGaugeInsteadOfDividingByZero) {
    UserParamData p(Json(R"({"rank":9,"nickname":"n","comment":"c","exp":1200})"));
    EXPECT_FLOAT_EQ(p.nextExpRatio(), 1.0f);
    // The plain value keeps its sign, here 1,000 - 1,200, while the view value below is held at
    // zero.
    EXPECT_EQ(p.remainingExp(), -200);
    p.SetViewParams();
    EXPECT_EQ(p.viewRemainingExp(), 0);
}

TEST_F(UserParamTest, BreakDataReadsBackWhole) {
    UserParamData p(Json(Param(
        R"("bonus_paid_coin":7,"paid_coin":3,"terms_version":4,"policy_version":5,"stamina":5,"stamina_max":50,"special_day":1224,"tutorial_step":9999)")));
    TreeDataPtr rec = p.GetBreakData();
    // Stored records keep their camel-case keys.
    EXPECT_EQ(rec->GetInt("termsVersion", 0), 4);
    UserParamData back(rec);
    EXPECT_EQ(back.bonusPaidCrystal(), 7);
    // 3 paid and 7 bonus crystals; the free part is absent from the record and counts as 0.
    EXPECT_EQ(back.crystal(), 10);
    EXPECT_EQ(back.termsVersion(), 4);
    EXPECT_EQ(back.policyVersion(), 5);
    EXPECT_EQ(back.stamina(), 5);
    EXPECT_EQ(back.specialDayMouth(), 12);
    EXPECT_EQ(back.specialDayDay(), 24);

    // A record saved before the snake-case keys existed still reads.
    UserParamData old(Json(Param(R"("termsVersion":2,"policyVersion":3)")));
    EXPECT_EQ(old.termsVersion(), 2);
    EXPECT_EQ(old.policyVersion(), 3);
}

TEST_F(UserParamTest, CountUpAcrossRankUpsOnAFakeClock) {
    Engine engine;
    TweenManager tweens(engine);
    int redraws = 0, coins = 0, done = 0;
    UserParamViewHooks::updateUserParamData = [&] { ++redraws; };
    UserParamViewHooks::playCoinAnimation = [&] { ++coins; };

    UserParamData p(Json(R"({"rank":1,"nickname":"n","comment":"c","exp":50,"game_coin":0})"));
    p.SetViewParams();
    // Rank 1 (exp 50) to rank 3 (exp 300): three segments of 1 s.
    p.SetData(Json(R"({"rank":3,"nickname":"n","comment":"c","exp":300,"game_coin":900})"));
    p.SetViewParams(1.0f, [&] { ++done; });
    EXPECT_TRUE(p.isViewParamsAnim());
    // The coin animation starts within SetViewParams, before the engine has made a step.
    EXPECT_EQ(coins, 1);

    int32_t lastExp = p.viewExp(), lastRank = p.viewRank();
    // 180 frames are the three seconds of the three segments; the bound also keeps a count-up that
    // never ends from hanging the test.
    for (int i = 0; i < 180 && p.isViewParamsAnim(); ++i) {
        engine.Step(1.0 / 60);
        EXPECT_GE(p.viewRank(), lastRank);
        // Exp has to rise only within one rank; a frame that crosses into the next rank is exempt.
        if (p.viewRank() == lastRank) {
            EXPECT_GE(p.viewExp(), lastExp) << "frame " << i;
        }
        EXPECT_GE(p.viewRemainingExp(), 0);
        EXPECT_GE(p.viewNextExpRatio(), 0.0f);
        EXPECT_LE(p.viewNextExpRatio(), 1.0f);
        lastExp = p.viewExp();
        lastRank = p.viewRank();
    }
    // Sixtieths of a second do not add up exactly, so a few spare frames let the last segment
    // finish. They also show that the completion runs only once.
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
    EXPECT_FALSE(p.isViewParamsAnim());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p.viewRank(), 3);
    EXPECT_EQ(p.viewExp(), 300);
    EXPECT_EQ(p.viewMoney(), 900);
    EXPECT_GT(redraws, 100);
}

TEST_F(UserParamTest, ARestartedCountUpDropsTheEarlierCompletion) {
    Engine engine;
    TweenManager tweens(engine);
    UserParamData p(Json(R"({"rank":1,"nickname":"n","comment":"c","exp":0,"game_coin":0})"));
    p.SetViewParams();
    p.SetData(Json(R"({"rank":1,"nickname":"n","comment":"c","exp":80,"game_coin":1000})"));
    int first = 0, second = 0;
    p.SetViewParams(1.0f, [&] { ++first; });
    // Half of the one-second count-up, so the money must be strictly between 0 and 1,000.
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    const int32_t midway = p.viewMoney();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    p.SetViewParams(1.0f, [&] { ++second; });
    engine.Step(1.0 / 60);
    // The restart goes on from the value on screen and does not jump back to 0.
    EXPECT_GE(p.viewMoney(), midway);
    // 1.5 s is enough for the second count-up and for the half second the first had left, so first
    // staying 0 proves it was dropped.
    for (int i = 0; i < 90; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(p.viewMoney(), 1000);
}

TEST_F(UserParamTest, CountUpWithoutATweenManagerShowsTheValuesAtOnce) {
    UserParamData p(Json(R"({"rank":2,"nickname":"n","comment":"c","exp":150,"game_coin":30})"));
    int done = 0;
    // With no TweenManager alive, the completion has to run before this call returns.
    p.SetViewParams(1.0f, [&] { ++done; });
    EXPECT_FALSE(p.isViewParamsAnim());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p.viewRank(), 2);
    EXPECT_EQ(p.viewMoney(), 30);
}

TEST_F(UserParamTest, CountUpToALowerRankEndsOnTheNewValues) {
    Engine engine;
    TweenManager tweens(engine);
    UserParamData p(Json(R"({"rank":3,"nickname":"n","comment":"c","exp":300})"));
    p.SetViewParams();
    p.SetData(Json(R"({"rank":2,"nickname":"n","comment":"c","exp":120})"));
    int done = 0;
    p.SetViewParams(0.5f, [&] { ++done; });
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p.viewRank(), 2);
    EXPECT_EQ(p.viewExp(), 120);
}
