#pragma once
// The views of what the server's notice block reports: the reward notice
// (a message over a list of the rewards), the friend-point notice (points
// before and now, with a line when the holding limit cut the gain) and the
// achievement toast's drawn template. The notice feed decides when each
// shows and gives the modals their title and close button.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "ui/list/BaseDataView.h"

class ItemInfoView;
class SceneObject;
class Text;
struct NoticeItemInfo;

class RewardNoticeItemDataView : public BaseDataView {
public:
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtName;
    void Init(const NoticeItemInfo& item);
};

class RewardNoticeModalController : public ModalController {
public:
    Handle<Text> message;
    Handle<SceneObject> dataView;  // the rows' parent
    std::vector<Handle<RewardNoticeItemDataView>> rows;

    void ViewActionInstantiate() override;
};

class FriendPointNoticeModalController : public ModalController {
public:
    Handle<Text> txtPreviousFriendPoint, txtCurrentFriendPoint;
    Handle<SceneObject> maxMessage;
    Handle<ItemInfoView> friendPointIcon;

    // The holding limit cut the gain: fewer points now than before plus added.
    static bool IsLimitCut(int32_t before, int32_t added, int32_t now) { return now < before + added; }
    void ViewActionInstantiate() override;
};

namespace NoticeViews {
// The two modals' and the toast's drawn templates.
void Register();
}  // namespace NoticeViews
