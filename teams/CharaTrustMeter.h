#pragma once
// One character's trust change in a quest reply, and the meter that plays
// it: the gauge fills rank by rank from the old experience to the new one.
// This is the meter's least form: a fill, a rank number and the two
// callbacks the result screens rely on.

#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class Image;
class Text;

struct CharaTrustResponseData {
    int32_t charaId = 0;
    int32_t beforeTrustExp = 0;
    int32_t beforeTrustRank = 0;
    int32_t afterTrustExp = 0;
    int32_t afterTrustRank = 0;
    bool rankupFlg = false;
};

class CharaTrustMeterAnimationDataView : public ContentsBehaviour {
public:
    // Seconds the gauge takes for each rank it fills, and for the rest.
    static constexpr float STEP_SECONDS = 0.5f;

    Image* imgGauge = nullptr;
    Text* txtRank = nullptr;

    // Either action may be empty. The gauge-full action runs after the new
    // rank is written, once per rank gained; the end action after the
    // remaining fill is drawn.
    void Init(const CharaTrustResponseData& data, std::function<void()> onGaugeFull, std::function<void()> onEnd);
    void AnimationStart();

    int32_t shownRank() const { return shownRank_; }

private:
    void ShowRank(int32_t rank);

    CharaTrustResponseData data_;
    std::function<void()> onGaugeFull_, onEnd_;
    int32_t shownRank_ = 0;
    SequencePtr sequence_;
};
