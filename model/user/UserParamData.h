#pragma once
// The player's own parameters as the server last sent them ("user_param"):
// rank and experience, the stamina and bp gauges with their recovery clocks,
// the currencies, profile texts and the tutorial step. The two gauges keep
// rising between answers on the app clock. A second set of view values is
// what the header and the other parameter widgets show; SetViewParams moves
// them to the real values at once or as a count-up across rank-ups.
//
// The views are reached through UserParamViewHooks, which the shell fills.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/text/DateTime.h"
#include "data/tree/AppData.h"
#include "engine/tween/Tween.h"
#include "model/user/UserProperty.h"

struct UserParamViewHooks {
    // Every registered parameter widget takes the parameters again and redraws.
    static inline std::function<void()> updateUserParamData;
    // The current header's coin animation.
    static inline std::function<void()> playCoinAnimation;
    static void Reset() {
        updateUserParamData = nullptr;
        playCoinAnimation = nullptr;
    }
};

class UserParamData {
public:
    static constexpr const char* DEFAULT_USER_ID = "-1";

    UserParamData() = default;
    explicit UserParamData(const AppDataPtr& in_appData) { SetData(in_appData); }
    virtual ~UserParamData() = default;
    UserParamData(const UserParamData&) = default;
    UserParamData& operator=(const UserParamData&) = default;

    void SetData(const AppDataPtr& in_appData);

    // ---- gauges ----
    // The current stamina: the stored value when at or above the maximum
    // (it may exceed it), else what has recovered by now.
    int32_t stamina() const;
    int32_t staminaMax() const { return staminaMax_; }
    DateTime staminaMaxDate() const { return staminaMaxDate_; }
    // Advances the stored next-cure time in whole intervals past now while
    // the gauge is not full.
    DateTime staminaNextCureDate();
    TimeSpan staminaLimit() const;
    int32_t bp() const;
    int32_t bpMax() const { return bpMax_; }
    DateTime bpMaxDate() const { return bpMaxDate_; }
    TimeSpan bpLimit() const;
    // The values as received, before recovery.
    int32_t storedStamina() const { return stamina_; }
    int32_t storedBp() const { return bp_; }

    int32_t crystal() const { return paidCrystal_ + freePaidCrystal_ + bonusPaidCrystal_; }
    bool isTutorial() const { return tutorialStep_ < 9999; }
    int32_t tutorialActionId() const { return tutorialStep_ / 100; }
    void ForceUpdateTutorialStep(int32_t tutorialStep) { tutorialStep_ = tutorialStep; }

    int32_t birthdayYear() const;
    int32_t birthdayMonth() const;
    int32_t birthdayDay() const;
    // Whole years on the app clock; -1 without a birthday.
    int32_t GetUserAge() const;
    int32_t specialDayMouth() const { return specialDay_ / 100; }
    int32_t specialDayDay() const { return specialDay_ % 100; }
    // AppDataParseError when the text does not parse.
    DateTime lastLoginedAtDate() const;

    // The record form of the parameters (written by the quest suspend record
    // and the tutorial's support player; SetData reads it back).
    virtual TreeDataPtr GetBreakData() const;

    // View values jump to the real values; the widgets redraw.
    void SetViewParams();
    // The animated count-up over (rank-ups + 1) × baseDuration seconds; an
    // earlier one is stopped without its completion.
    void SetViewParams(float baseDuration, std::function<void()> onDisplayed);
    bool isViewParamsAnim() const { return isViewParamsAnim_; }
    void setIsViewParamsAnim(bool v) { isViewParamsAnim_ = v; }
    const TweenPtr& tweener() const { return tweener_.tween; }

    USER_PROPERTY(std::string, userId, setUserId) = DEFAULT_USER_ID;
    USER_PROPERTY(int32_t, rank, setRank) = 0;
    USER_PROPERTY(int32_t, money, setMoney) = 0;
    USER_PROPERTY(int32_t, exp, setExp) = 0;
    USER_PROPERTY(int32_t, remainingExp, setRemainingExp) = 0;
    USER_PROPERTY(float, nextExpRatio, setNextExpRatio) = 0;
    USER_PROPERTY(int32_t, paidCrystal, setPaidCrystal) = 0;
    USER_PROPERTY(int32_t, freePaidCrystal, setFreePaidCrystal) = 0;
    USER_PROPERTY(int32_t, bonusPaidCrystal, setBonusPaidCrystal) = 0;
    USER_PROPERTY(int32_t, friendPt, setFriendPt) = 0;
    USER_PROPERTY(int32_t, growthPt, setGrowthPt) = 0;
    USER_PROPERTY(std::string, userName, setUserName);
    USER_PROPERTY(std::string, userComment, setUserComment);
    USER_PROPERTY(std::string, gameId, setGameId);
    USER_PROPERTY(int32_t, birthday, setBirthday) = 0;
    USER_PROPERTY(int32_t, tutorialStep, setTutorialStep) = 0;
    USER_PROPERTY(std::string, lastLoginedAt, setLastLoginedAt);
    USER_PROPERTY(int32_t, loginCount, setLoginCount) = 0;
    USER_PROPERTY(int32_t, termsVersion, setTermsVersion) = 0;
    USER_PROPERTY(int32_t, policyVersion, setPolicyVersion) = 0;
    USER_PROPERTY(int32_t, specialDay, setSpecialDay) = 0;
    USER_PROPERTY(int32_t, status, setStatus) = 0;

    USER_PROPERTY(int32_t, viewRank, setViewRank) = 0;
    USER_PROPERTY(int32_t, viewMoney, setViewMoney) = 0;
    USER_PROPERTY(int32_t, viewCrystal, setViewCrystal) = 0;
    USER_PROPERTY(int32_t, viewStamina, setViewStamina) = 0;
    USER_PROPERTY(int32_t, viewExp, setViewExp) = 0;
    USER_PROPERTY(float, viewNextExpRatio, setViewNextExpRatio) = 0;
    USER_PROPERTY(int32_t, viewRemainingExp, setViewRemainingExp) = 0;

public:
    // The rank gauge's fill between two base experiences; a full gauge where
    // the ladder ends (both bases equal).
    static float RankRatio(int32_t exp, int32_t curBase, int32_t nextBase);

private:
    struct CountUp;
    void StepCountUp(CountUp& c, float p);
    static int32_t Recovered(int32_t stored, int32_t max, DateTime maxDate, int32_t cureSecond);

    int32_t stamina_ = 0;
    int32_t staminaMax_ = 0;
    DateTime staminaMaxDate_;
    DateTime staminaNextCureDate_;
    int32_t bp_ = 0;
    int32_t bpMax_ = 0;
    DateTime bpMaxDate_;
    bool isViewParamsAnim_ = false;
    // The running count-up belongs to this record alone: a copy starts
    // without one, and the record stops it when it goes.
    struct TweenSlot {
        TweenPtr tween;
        TweenSlot() = default;
        TweenSlot(const TweenSlot&) {}
        TweenSlot& operator=(const TweenSlot&) { return *this; }
        ~TweenSlot();
    };
    TweenSlot tweener_;
};
