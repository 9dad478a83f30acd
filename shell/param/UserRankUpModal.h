#pragma once
// The rank-up dialog the notice feed shows when the server reports a new
// player rank: old and new rank, stamina maximum and friend limit, and the
// paid-currency reward when there is one. Its close button is the notice
// feed's, which goes on with the next notice.

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"

class SceneObject;
class ModalLabel;

class UserRankUpModalController : public ModalController {
public:
    static constexpr const char* kSe = "se_main_0001";

    Handle<ModalLabel> textBeforeRank, textAfterRank;
    Handle<ModalLabel> textBeforeMaxStamina, textAfterMaxStamina;
    Handle<ModalLabel> textBeforeFriendCount, textAfterFriendCount;
    Handle<ModalLabel> textRewardCount;
    Handle<SceneObject> rewardCountGroup;

    void ViewActionInstantiate() override;
};

namespace UserRankUpModalViews {
void Register();
// The drawn dialog under `parent` (its own screen canvas).
SceneObject* Build(SceneObject* parent);
}  // namespace UserRankUpModalViews
