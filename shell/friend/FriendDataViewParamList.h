#pragma once
// What a friend row, or the player-detail modal opened from one, needs to
// offer the friend actions: the listed player, the five actions and which
// list the player was shown in (that decides which actions are offered).

#include <cstdint>
#include <functional>
#include <memory>

#include "frame/options/ShellOptions.h"  // FRIEND_PANEL_TYPE

class SupportUserParamData;

// A listed player's relation to the player (`FriendStatus`, 0 when absent).
enum class FRIEND_STATUS : int32_t { OTHERS = 0, APPLY = 1, FRIEND = 2 };

struct FriendDataViewParamList {
    // Closes the modal the action was taken from; may be empty.
    using HideAction = std::function<void()>;
    using Action = std::function<void(const std::shared_ptr<SupportUserParamData>& player, HideAction hide)>;

    std::shared_ptr<SupportUserParamData> supportUserParamData;
    Action onDelete;
    Action onApply;
    Action onCancel;
    Action onApprove;
    Action onReject;
    FRIEND_PANEL_TYPE panelType = FRIEND_PANEL_TYPE::LIST;
};
