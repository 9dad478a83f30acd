#pragma once
// The friend screens' player detail: the power-detail modal opened on the
// player's profile, offering the friend actions of the list it came from.

#include "shell/ShellServices.h"

class FriendPlayerDetail final : public IPlayerDetail {
public:
    static FriendPlayerDetail& Instance();
    void Show(const FriendDataViewParamList& param) override;
};
