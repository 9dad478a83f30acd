#include "teams/FriendPlayerDetail.h"

#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "shell/friend/FriendDataViewParamList.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"

FriendPlayerDetail& FriendPlayerDetail::Instance() {
    static FriendPlayerDetail detail;
    return detail;
}

void FriendPlayerDetail::Show(const FriendDataViewParamList& param) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr || !param.supportUserParamData) return;
    // The modal keeps its own copy: the row that opened it may be rebuilt
    // while it is shown (an action reloads the list).
    auto list = std::make_shared<FriendDataViewParamList>(param);
    scene->ShowModal(CharaPowerDetailModalDisplayOption::Make(
        CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_PLAYER_INFO, param.supportUserParamData, list, true, 0));
}
