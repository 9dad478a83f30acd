/*
 * Turns the server's parameter row into the player's record and derives from it the rank progress,
 * the gauge clocks and the age. SetData stores each gauge with the time at which it will be full,
 * and the getters work back from that time to the current value, so no timer has to run. The view
 * values are a separate set: SetViewParams copies the real ones into them at once, or runs a tween
 * that calls StepCountUp on each update and ends with the same copy. The widgets are told through
 * UserParamViewHooks after the view values have changed.
 */
#include "model/user/UserParamData.h"

#include <algorithm>
#include <cmath>

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "data/master/MstConfig.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "frame/clock/AppDateTime.h"
#include "model/user/UserMasterLookup.h"

namespace {

int32_t Base(int32_t rank) { return UserMasterLookup::GetRankBaseExp(rank); }

// Required members: a read-only row throws AppDataKeyNotFound when absent.
std::string RequiredText(const AppDataPtr& row, const char* key) {
    return AppData::ToString(row->Item(key)).value_or("");
}

// An absent key and an explicit null both give 0, the value GetUserAge takes as no birthday.
int32_t IntOrNull(const AppData& row, const char* key) {
    if (!row.ContainsKey(key)) return 0;
    AppDataPtr v = row.Item(key);
    if (!v || v->isNull()) return 0;
    return row.GetInt(key, 0);
}

// The first of the keys that the row carries, read as an integer; `def`
// without any.
int32_t IntOfEither(const AppData& row, const char* key, const char* alt, int32_t def) {
    // Presence decides, not the value: a first key holding 0 still wins over the alternative.
    if (row.ContainsKey(key)) return row.GetInt(key, def);
    if (row.ContainsKey(alt)) return row.GetInt(alt, def);
    return def;
}

}  // namespace

// The tween's callbacks hold a raw pointer to the record, so it must not go on running after the
// record is gone.
UserParamData::TweenSlot::~TweenSlot() {
    if (tween) tween->Kill();
}

// Bases 100 and 300 with exp 150 give 50 / 200 = 0.25. The result is held at 0 from below but may
// exceed 1, so StepCountUp clamps it again.
float UserParamData::RankRatio(int32_t exp, int32_t curBase, int32_t nextBase) {
    if (nextBase <= curBase) return 1.0f;
    const float r = static_cast<float>(exp - curBase) / static_cast<float>(nextBase - curBase);
    return r <= 0 ? 0.0f : r;
}

// Null or an empty map is logged and leaves the record as it was. Otherwise the row replaces the
// record: an absent currency or gauge becomes 0, while an absent user_id keeps the current id. Of
// the view values only the rank gauge's ratio is set here; the others wait for SetViewParams.
void UserParamData::SetData(const AppDataPtr& in_appData) {
    if (!in_appData || (in_appData->isMap() && in_appData->Count().value_or(0) == 0)) {
        AppDebug::LogError("nothing user param data", AppDebug::LogType::Develop);
        return;
    }
    const AppData& d = *in_appData;
    if (d.ContainsKey("user_id")) userId_ = d.GetString("user_id", "").value_or("");
    rank_ = AppData::ToInt(in_appData->Item("rank"));
    userName_ = RequiredText(in_appData, "nickname");
    userComment_ = RequiredText(in_appData, "comment");
    gameId_ = d.ContainsKey("my_game_id") ? d.GetString("my_game_id", "0").value_or("0") : "0";

    exp_ = d.GetInt("exp", 0);
    const int32_t c = Base(rank_);
    // Experience is a running total, so both bases are totals too. With bases 1000 and 1500 and
    // exp 1200, 300 remain and the ratio is 0.4. At the top rank both bases are equal, which makes
    // the ratio 1 and the remainder zero or negative.
    const int32_t n = Base(rank_ + 1);
    remainingExp_ = n - exp_;
    nextExpRatio_ = RankRatio(exp_, c, n);
    viewNextExpRatio_ = nextExpRatio_;

    money_ = d.GetInt("game_coin", 0);
    freePaidCrystal_ = d.GetInt("free_paid_coin", 0);
    bonusPaidCrystal_ = d.GetInt("bonus_paid_coin", 0);
    paidCrystal_ = d.GetInt("paid_coin", 0);
    friendPt_ = d.GetInt("friend_pt", 0);
    growthPt_ = d.GetInt("growth_pt", 0);

    const DateTime now = AppDateTime::Now();
    stamina_ = d.GetInt("stamina", 0);
    staminaMax_ = d.GetInt("stamina_max", 0);
    {
        // The stored value was right at this time, so recovery counts from here; without it the
        // clock starts now.
        const DateTime u = d.ContainsKey("stamina_updated_at") ? AppData::ToDate(d.Item("stamina_updated_at")) : now;
        staminaMaxDate_ = u;
        staminaNextCureDate_ = u;
        // With 7 of 10, an interval of 300 seconds and an update at 12:00, the next point comes at
        // 12:05 and the gauge is full at 12:15. A full gauge leaves both dates at the update time.
        if (stamina_ < staminaMax_) {
            const int64_t cure = MST_CONFIG::CURE_SECOND_STAMINA();
            // 64 bits: a long interval times a large gap overflows 32.
            staminaMaxDate_ = u.AddSeconds(static_cast<double>(cure * (int64_t{staminaMax_} - stamina_)));
            staminaNextCureDate_ = u.AddSeconds(static_cast<double>(cure));
        }
    }
    bp_ = d.GetInt("bp", 0);
    bpMax_ = d.GetInt("bp_max", 0);
    {
        const DateTime u = d.ContainsKey("bp_updated_at") ? AppData::ToDate(d.Item("bp_updated_at")) : now;
        bpMaxDate_ = u;
        if (bp_ < bpMax_) {
            const int64_t cure = MST_CONFIG::CURE_SECOND_BP();
            bpMaxDate_ = u.AddSeconds(static_cast<double>(cure * (int64_t{bpMax_} - bp_)));
        }
    }
    birthday_ = IntOrNull(d, "birthday");
    specialDay_ = IntOrNull(d, "special_day");
    // A row without a step counts as still in the tutorial, since 1000 is below the 9999 that
    // isTutorial tests.
    tutorialStep_ = d.GetInt("tutorial_step", 1000);
    lastLoginedAt_ = d.GetString("last_logined_at", "").value_or("");
    loginCount_ = d.GetInt("login_count", 0);
    // The record form of GetBreakData once carried only the camel-case keys;
    // both forms are read so that a stored record comes back whole.
    termsVersion_ = IntOfEither(d, "terms_version", "termsVersion", 0);
    policyVersion_ = IntOfEither(d, "policy_version", "policyVersion", 0);
    status_ = d.GetInt("status", 0);
}

// Works back from the time the gauge is full. With 7 of 10 stored, full at 12:15 and 300 seconds a
// point, at 12:06 there are 540 seconds left, which is 2 points missing, so the result is 8.
int32_t UserParamData::Recovered(int32_t stored, int32_t max, DateTime maxDate, int32_t cureSecond) {
    if (stored >= max) return stored;
    const DateTime now = AppDateTime::Now();
    if (maxDate <= now) return max;
    const int64_t s = static_cast<int64_t>((maxDate - now).TotalSeconds());
    // Without an interval nothing is known to recover: the stored value.
    if (cureSecond <= 0) return stored;
    // Rounded up because a point still recovering is not yet held: 1.8 intervals left means 2
    // points missing.
    const int64_t missing = static_cast<int64_t>(std::ceil(static_cast<double>(s) / cureSecond));
    const int64_t v = int64_t{max} - missing;
    return v < 0 ? 0 : static_cast<int32_t>(v);
}

int32_t UserParamData::stamina() const {
    return Recovered(stamina_, staminaMax_, staminaMaxDate_, MST_CONFIG::CURE_SECOND_STAMINA());
}

int32_t UserParamData::bp() const { return Recovered(bp_, bpMax_, bpMaxDate_, MST_CONFIG::CURE_SECOND_BP()); }

DateTime UserParamData::staminaNextCureDate() {
    // Uses the recovered value, not the stored one. Once the gauge is full the date no longer
    // moves and may lie in the past.
    if (stamina() < staminaMax_) {
        const int64_t cure = MST_CONFIG::CURE_SECOND_STAMINA();
        const DateTime now = AppDateTime::Now();
        // The interval is tested for zero because it is the divisor below.
        if (cure > 0 && staminaNextCureDate_ <= now) {
            // Whole intervals at once rather than one per loop turn.
            const int64_t behind = static_cast<int64_t>((now - staminaNextCureDate_).TotalSeconds());
            // The extra step puts the date after now. From 12:05 with 300 seconds, at 12:17 it is
            // 720 seconds behind, so 720 / 300 + 1 = 3 steps lead to 12:20.
            const int64_t steps = behind / cure + 1;
            staminaNextCureDate_ = staminaNextCureDate_.AddSeconds(static_cast<double>(steps * cure));
            while (staminaNextCureDate_ <= now) staminaNextCureDate_ = staminaNextCureDate_.AddSeconds(cure);
        }
    }
    return staminaNextCureDate_;
}

TimeSpan UserParamData::staminaLimit() const {
    TimeSpan t = staminaMaxDate_ - AppDateTime::Now();
    // A time already passed gives a zero span, so callers never get a negative countdown.
    return t.Ticks() < 0 ? TimeSpan() : t;
}

TimeSpan UserParamData::bpLimit() const {
    TimeSpan t = bpMaxDate_ - AppDateTime::Now();
    return t.Ticks() < 0 ? TimeSpan() : t;
}

namespace {
// The birthday is a number in year, month, day order, padded to eight digits so that the positions
// hold: 19950407 splits into 1995, 4 and 7, and 0 gives 0 for each part.
int32_t BirthdayPart(int32_t birthday, size_t pos, size_t len) {
    const std::string s = Format("{0:D8}", birthday);
    if (s.size() < pos + len) return 0;
    return std::stoi(s.substr(pos, len));
}
}  // namespace

int32_t UserParamData::birthdayYear() const { return BirthdayPart(birthday_, 0, 4); }
int32_t UserParamData::birthdayMonth() const { return BirthdayPart(birthday_, 4, 2); }
int32_t UserParamData::birthdayDay() const { return BirthdayPart(birthday_, 6, 2); }

int32_t UserParamData::GetUserAge() const {
    // Smaller numbers, among them the 0 of a missing birthday, have no four-digit year to count
    // from.
    if (birthday_ < 10000001) return -1;
    const DateTime now = AppDateTime::Now();
    const int32_t years = now.Year() - birthdayYear();
    if (now.Month() < birthdayMonth()) return years - 1;
    if (now.Month() > birthdayMonth()) return years;
    // The birthday itself counts: for 20000615 the age is 19 on 14 June 2020 and 20 on the 15th.
    return now.Day() >= birthdayDay() ? years : years - 1;
}

DateTime UserParamData::lastLoginedAtDate() const {
    std::optional<DateTime> d = DateTime::TryParse(lastLoginedAt_);
    if (!d) throw AppDataParseError("last_logined_at does not parse: " + lastLoginedAt_);
    return *d;
}

TreeDataPtr UserParamData::GetBreakData() const {
    TreeDataPtr t = TreeData::Map();
    t->SetItem("user_id", AppValue(userId_));
    t->SetItem("rank", AppValue(rank_));
    t->SetItem("nickname", AppValue(userName_));
    t->SetItem("comment", AppValue(userComment_));
    t->SetItem("my_game_id", AppValue(gameId_));
    t->SetItem("exp", AppValue(exp_));
    t->SetItem("game_coin", AppValue(money_));
    t->SetItem("paid_coin", AppValue(paidCrystal_));
    t->SetItem("free_paid_coin", AppValue(freePaidCrystal_));
    // Without it a record read back would lose the bonus currency.
    t->SetItem("bonus_paid_coin", AppValue(bonusPaidCrystal_));
    t->SetItem("friend_pt", AppValue(friendPt_));
    t->SetItem("growth_pt", AppValue(growthPt_));
    // The recovered value is written, and no update time goes with it. SetData therefore restarts
    // the clock at the moment of reading, and the points gained so far are not counted twice. The
    // same holds for bp.
    t->SetItem("stamina", AppValue(stamina()));
    t->SetItem("stamina_max", AppValue(staminaMax_));
    t->SetItem("bp", AppValue(bp()));
    t->SetItem("bp_max", AppValue(bpMax_));
    t->SetItem("birthday", AppValue(birthday_));
    t->SetItem("special_day", AppValue(specialDay_));
    t->SetItem("tutorial_step", AppValue(tutorialStep_));
    // The stored records keep their camel-case keys; the snake-case ones are
    // what SetData reads first.
    t->SetItem("termsVersion", AppValue(termsVersion_));
    t->SetItem("policyVersion", AppValue(policyVersion_));
    t->SetItem("terms_version", AppValue(termsVersion_));
    t->SetItem("policy_version", AppValue(policyVersion_));
    return t;
}

void UserParamData::SetViewParams() {
    viewRank_ = rank_;
    viewMoney_ = money_;
    viewCrystal_ = crystal();
    viewStamina_ = stamina();
    viewExp_ = exp_;
    viewNextExpRatio_ = nextExpRatio_;
    // At the top rank the real remainder can be negative; the widgets get 0.
    viewRemainingExp_ = std::max(0, remainingExp_);
    // Called last so that the widgets redraw from a complete set; the test is needed because
    // calling an empty std::function throws.
    if (UserParamViewHooks::updateUserParamData) UserParamViewHooks::updateUserParamData();
}

// The state of one count-up, shared by the tween's callbacks. The start values stay fixed while p
// runs from 0 to 1, and the two bases follow the rank on show.
struct UserParamData::CountUp {
    int32_t rankUpCount = 0;
    float oneRankProgress = 1;
    int32_t startRank = 0, startMoney = 0, startCrystal = 0, startStamina = 0, startExp = 0;
    int32_t curBase = 0, nextBase = 0;
    float p = 0;
};

// Shows the values for progress p. Each amount is its start plus a share of the distance to the
// real value, cut toward zero, so falling amounts work too. crystal() and stamina() are asked on
// every update, so a point recovered meanwhile moves the target.
void UserParamData::StepCountUp(CountUp& c, float p) {
    auto trunc = [](double v) { return static_cast<int32_t>(v); };
    viewMoney_ = c.startMoney + trunc(static_cast<double>(money_ - c.startMoney) * p);
    viewCrystal_ = c.startCrystal + trunc(static_cast<double>(crystal() - c.startCrystal) * p);
    viewStamina_ = c.startStamina + trunc(static_cast<double>(stamina() - c.startStamina) * p);
    int32_t step = 0;
    if (c.rankUpCount == 0) {
        viewExp_ = c.startExp + trunc(static_cast<double>(exp_ - c.startExp) * p);
    } else {
        // Progress is split into equal parts, one for each rank passed through. With 2 rank-ups a
        // part is 1/3, so p = 0.5 gives step 1 and q = 0.5: one rank above the start, with its bar
        // half full.
        step = trunc(p / c.oneRankProgress);
        const float q = (p - c.oneRankProgress * static_cast<float>(step)) / c.oneRankProgress;
        // The first part starts from the experience on show, the middle ones fill a whole rank,
        // and the last stops at the real experience.
        if (step == 0) {
            viewExp_ = c.startExp + trunc(q * static_cast<double>(c.nextBase - c.startExp));
        } else if (step < c.rankUpCount) {
            viewExp_ = c.curBase + trunc(q * static_cast<double>(c.nextBase - c.curBase));
        } else {
            viewExp_ = c.curBase + trunc(q * static_cast<double>(exp_ - c.curBase));
        }
    }
    viewRank_ = c.startRank + step;
    c.curBase = Base(viewRank_);
    c.nextBase = Base(viewRank_ + 1);
    viewRemainingExp_ = std::max(0, c.nextBase - viewExp_);
    viewNextExpRatio_ = std::clamp(RankRatio(viewExp_, c.curBase, c.nextBase), 0.0f, 1.0f);
    if (UserParamViewHooks::updateUserParamData) UserParamViewHooks::updateUserParamData();
}

void UserParamData::SetViewParams(float baseDuration, std::function<void()> onDisplayed) {
    isViewParamsAnim_ = true;
    // Must come before the values move, because it compares the money on show with the real money.
    if (viewMoney_ < money_ && UserParamViewHooks::playCoinAnimation) UserParamViewHooks::playCoinAnimation();
    if (tweener_.tween) {
        // Taken out of the slot before Kill, so the record no longer refers to the old tween while
        // it is being stopped.
        TweenPtr old = std::move(tweener_.tween);
        old->Kill();
    }
    // Without a running tween manager nothing would ever advance the
    // count-up: show the values at once and report them shown.
    if (!TweenManager::current()) {
        isViewParamsAnim_ = false;
        SetViewParams();
        if (onDisplayed) onDisplayed();
        return;
    }
    auto c = std::make_shared<CountUp>();
    // A rank lowered by the server counts as no rank-up.
    c->rankUpCount = std::max(0, rank_ - viewRank_);
    // The added 1 is the part within the final rank; it also keeps the divisor from being 0
    // without a rank-up.
    c->oneRankProgress = 1.0f / static_cast<float>(c->rankUpCount + 1);
    c->startRank = viewRank_;
    c->startMoney = viewMoney_;
    c->startCrystal = viewCrystal_;
    c->startStamina = viewStamina_;
    c->startExp = viewExp_;
    c->curBase = Base(c->startRank);
    c->nextBase = Base(c->startRank + 1);

    // The getter and setter hold the state through a shared pointer, so it lives as long as the
    // tween. The duration grows with the ranks: 2 rank-ups at 0.5 seconds take 1.5 seconds.
    Tweens::TweenerPtr<float> t = Tweens::To([c] { return c->p; }, [c](const float& v) { c->p = v; }, 1.0f,
                                             static_cast<float>(c->rankUpCount + 1) * baseDuration);
    // Linear keeps the time for each rank equal, since StepCountUp cuts p into equal parts.
    t->SetEase(Ease::Linear);
    t->OnUpdate([this, c] { StepCountUp(*c, c->p); });
    t->OnComplete([this, onDisplayed = std::move(onDisplayed)] {
        isViewParamsAnim_ = false;
        // The slot is emptied before onDisplayed, so a callback that starts another count-up does
        // not have its new tween dropped here. SetViewParams also runs first and removes any
        // rounding left by the last step.
        tweener_.tween.reset();
        SetViewParams();
        if (onDisplayed) onDisplayed();
    });
    tweener_.tween = t;
}
