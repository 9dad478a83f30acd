#pragma once
// The friend request modal for another player met as a supporter: the
// caller supplies its buttons and what they do. The least form the quest
// result needs; the friends screens may draw the modal their own way.

#include <memory>

#include "frame/modal/ModalDisplayOption.h"

class SupportUserParamData;

class FriendRequestModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/FriendRequestModal";
    static std::shared_ptr<FriendRequestModalDisplayOption> Make(std::shared_ptr<SupportUserParamData> user) {
        auto o = std::shared_ptr<FriendRequestModalDisplayOption>(new FriendRequestModalDisplayOption());
        o->Setup(nullptr, nullptr);
        o->action->clear();
        o->supportUser = std::move(user);
        return o;
    }

    std::shared_ptr<SupportUserParamData> supportUser;

private:
    FriendRequestModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};
