#pragma once
// The trust gain a player unit shows after a won battle: the meter runs
// from the old to the new trust, the rank-up mark and sound come when it
// fills to a new rank, and a character already at its top rank finishes at
// once without a sound.

#include <functional>
#include <memory>

#include "frame/core/ContentsBehaviour.h"
#include "teams/CharaTrustMeterDataView.h"
#include "teams/CharaTrustResponseData.h"

class SceneObject;
class UserCharaData;

class BattleResultCharaTrustComponent : public ContentsBehaviour {
public:
    // The teams layer's compact meter (none: the rank marks alone show).
    CharaTrustMeterAnimationDataView* trustMeterDataView = nullptr;
    SceneObject* objTrustRankUp = nullptr;
    SceneObject* objTrustRankMax = nullptr;
    SceneObject* objTrustRankUpIcon = nullptr;

    void Init(const CharaTrustResponseData& resultData, std::function<void()> onComplete);

    const std::shared_ptr<UserCharaData>& userCharaData() const { return userCharaData_; }

private:
    void Display(int32_t rank, bool isRankUp);
    int32_t MaxRank() const;

    std::shared_ptr<UserCharaData> userCharaData_;
};
