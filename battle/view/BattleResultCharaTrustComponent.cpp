/*
 * Plays one character's trust gain on the battle result. Init looks the character up, draws the
 * rank marks for the old rank and hands the meter two callbacks: one that redraws the marks for
 * the new rank, and the caller's completion. Where no meter animation runs, Init calls the
 * completion itself, so the result flow can go on.
 */
#include "battle/view/BattleResultCharaTrustComponent.h"

#include <climits>
#include <string>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "frame/core/FrameServices.h"
#include "frame/core/UtilComponent.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"

// Without a record the limit is INT_MAX, so Display picks the rank-up object instead of the MAX
// one.
int32_t BattleResultCharaTrustComponent::MaxRank() const {
    return userCharaData_ ? userCharaData_->maxTrustRank() : INT_MAX;
}

void BattleResultCharaTrustComponent::Init(const CharaTrustResponseData& r, std::function<void()> onComplete) {
    UtilComponent::SetActive(object(), true);
    const auto& charas = UserDataPack::instance().chara();
    auto it = charas.find(r.charaId);
    userCharaData_ = it != charas.end() ? it->second : nullptr;
    Display(r.beforeTrustRank, false);
    if (!userCharaData_)
        AppDebug::LogWarning("[BattleResultCharaTrust] no character record for chara_id " + std::to_string(r.charaId),
                             AppDebug::LogType::Develop);
    // The meter gets no callbacks on this exit, so onComplete is called here; a missing record
    // ends the same way.
    if (!userCharaData_ || userCharaData_->trust_rank() >= MaxRank()) {
        if (trustMeterDataView != nullptr) trustMeterDataView->Init(r, nullptr, nullptr);
        if (onComplete) onComplete();
        return;
    }
    // The handle turns null once the component is gone, so a late gauge callback changes nothing.
    Handle<BattleResultCharaTrustComponent> self(this);
    auto gaugeFull = [self, r] {
        if (auto* c = self.Get()) c->Display(r.afterTrustRank, r.rankupFlg);
    };
    if (trustMeterDataView == nullptr) {
        gaugeFull();
        if (onComplete) onComplete();
        return;
    }
    trustMeterDataView->Init(r, gaugeFull, std::move(onComplete));
    trustMeterDataView->AnimationStart();
    if (r.beforeTrustExp != r.afterTrustExp) FrameServices::Get().audio->PlaySeName("se_main_0143");
}

void BattleResultCharaTrustComponent::Display(int32_t rank, bool isRankUp) {
    const int32_t max = MaxRank();
    UtilComponent::SetActive(objTrustRankUp, rank < max);
    UtilComponent::SetActive(objTrustRankMax, rank >= max);
    UtilComponent::SetActive(objTrustRankUpIcon, isRankUp);
    if (isRankUp) FrameServices::Get().audio->PlaySeName("se_main_0159");
}
