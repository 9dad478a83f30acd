/*
 * Draws the reward notice, the friend point notice and the toast line in code, and fills the two
 * notices when they open. The builders create the fixed parts and store them in handles of the
 * controller or view; Register ties each builder to its prefab path. When a modal is instantiated,
 * its ViewActionInstantiate reads the option it was opened with, writes the texts and then hands
 * on to the base class. The reward rows are not part of the template, since their number is known
 * just at that point. The toast is merely built here, and its view gets the handles it needs.
 */
#include "shell/notice/NoticeViews.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnModal.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "net/notice/ToastNoticeView.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "shell/menukit/MenuViewKit.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/item/ItemIconTemplate.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/item/ItemInfoView.h"

namespace {

using namespace StartupViews;

constexpr float kRowHeight = 84;

// Friend points are counted by type alone, so this call passes no item id. Both amounts of the
// notice go through here and so keep the same wording and unit.
std::string FriendPoints(int32_t points) {
    return ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::FRIEND_PT, points,
                                 DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY_UNIT);
}

}  // namespace

// Each handle is tested first, so a row without an icon or a name still shows the other part. Both
// parts must be assigned before the call, because an unset one is skipped without a message.
void RewardNoticeItemDataView::Init(const NoticeItemInfo& item) {
    if (ItemInfoView* view = itemInfoView.Get()) view->Init(item.item_type, item.item_id, item.item_qty, false);
    if (Text* t = txtName.Get())
        t->SetText(ITEM::GetDisplayCount(static_cast<DEFINE_APP::ITEM_TYPE>(item.item_type), item.item_id,
                                         item.item_qty, DEFINE_APP::ITEM_DISPLAY_TYPE::NAME_QTY_UNIT));
    object()->SetActive(true);
}

void RewardNoticeModalController::ViewActionInstantiate() {
    auto option = GetOption<RewardNoticeModalDisplayOption>();
    // Without an option the modal still opens, with an empty message and no rows, because the base
    // call below runs in either case.
    if (option != nullptr) {
        if (Text* t = message.Get()) t->SetText(ReplaceLineBreaks(option->message));
        SceneObject* parent = dataView.Get();
        const float top = 90;
        for (size_t i = 0; parent != nullptr && i < option->rewards.size(); ++i) {
            // Row i is centred at 90 - 84 * i, so the first three stand at 90, 6 and -78. The
            // height is 6 less than the step, which leaves a gap of 6 between neighbours.
            SceneObject* row = StartupViews::Rect("RewardNoticeItemDataView", parent,
                                                  {0, top - kRowHeight * static_cast<float>(i)}, {620, kRowHeight - 6});
            Board("Back", row, {0, 0}, {620, kRowHeight - 6}, Rgb(255, 255, 255, 220));
            auto* view = row->AddComponent<RewardNoticeItemDataView>();
            view->itemInfoView = ItemIconTemplate::Build(row, {-260, 0}, 66, Rgb(210, 200, 180));
            view->txtName = Label("TxtName", row, "", 24, Rgb(50, 40, 70), {60, 0}, {480, 60}, TextAnchor::MiddleLeft);
            // Has to follow the two handle assignments above; called earlier, it would find both
            // unset and leave the row blank.
            view->Init(option->rewards[i]);
            rows.push_back(view);
        }
    }
    ModalController::ViewActionInstantiate();
}

void FriendPointNoticeModalController::ViewActionInstantiate() {
    auto option = GetOption<FriendPointNoticeModalDisplayOption>();
    // The old balance and the gain come from the option, while the current balance is read from
    // the user data. The user data must therefore already hold the new balance when the notice
    // opens. Without an option, both option values count as 0.
    const int32_t before = option != nullptr ? option->beforeFriendPt : 0;
    const int32_t added = option != nullptr ? option->addFriendPt : 0;
    const int32_t now = UserDataPack::instance().param().friendPt();
    if (Text* t = txtPreviousFriendPoint.Get()) t->SetText(FriendPoints(before));
    if (Text* t = txtCurrentFriendPoint.Get()) t->SetText(FriendPoints(now));
    // Set in both directions, so the line is hidden again when nothing was cut, whatever state it
    // had before.
    if (SceneObject* o = maxMessage.Get()) o->SetActive(IsLimitCut(before, added, now));
    if (ItemInfoView* icon = friendPointIcon.Get()) {
        // The quantity is 0 because the amounts stand in the two texts beside the icon. The
        // template keeps the icon hidden, so it has to be switched on after it has been filled.
        icon->Init(static_cast<int32_t>(DEFINE_APP::ITEM_TYPE::FRIEND_PT), -1, 0, false);
        icon->object()->SetActive(true);
    }
    ModalController::ViewActionInstantiate();
}

namespace {

SceneObject* BuildRewardNotice(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("RewardNoticeModal", parent);
    auto* ctrl = root->AddComponent<RewardNoticeModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 760, 560, "");
    ctrl->message = Label("Message", w, "", 24, Rgb(50, 40, 70), {0, 160}, {700, 80});
    // Stays empty in the template; ViewActionInstantiate puts one row per reward under it.
    ctrl->dataView = StartupViews::Rect("DataView", w, {0, -40}, {700, 340});
    return root;
}

SceneObject* BuildFriendPointNotice(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("FriendPointNoticeModal", parent);
    auto* ctrl = root->AddComponent<FriendPointNoticeModalController>();
    SceneObject* w = MenuViewKit::ModalFrame(*ctrl, root, 700, 420, "");
    Label("Caption", w, "フレンドポイントを獲得しました！", 26, Rgb(50, 40, 70), {0, 110}, {640, 50});
    ItemInfoView* icon = ItemIconTemplate::Build(w, {-250, 10}, 80, Rgb(210, 200, 180));
    // Hidden until the controller has given it an item, so that no blank icon shows.
    icon->object()->SetActive(false);
    ctrl->friendPointIcon = icon;
    ctrl->txtPreviousFriendPoint = Label("TxtPrevious", w, "", 24, Rgb(110, 100, 130), {-40, 30}, {260, 44});
    Label("Arrow", w, "→", 28, Rgb(240, 120, 150), {100, 10}, {40, 44});
    ctrl->txtCurrentFriendPoint = Label("TxtCurrent", w, "", 28, Rgb(50, 40, 70), {80, -20}, {300, 44});
    // The handle holds the label's object rather than its text, because the wording is fixed and
    // just its visibility changes.
    SceneObject* max = Label("MaxMessage", w, "所持上限に達したため、一部を獲得できませんでした。", 20,
                             Rgb(220, 60, 70), {0, -100}, {640, 40})
                           ->object();
    max->SetActive(false);
    ctrl->maxMessage = max;
    return root;
}

// One toast line across the top, under the header, in the system layer.
SceneObject* BuildToast(SceneObject* parent) {
    SceneObject* root = StartupViews::Rect("ToastNoticeDataView", parent, {0, 250}, {760, 64});
    auto* view = root->AddComponent<ToastNoticeView>();
    // The group sits on the root, so one alpha value covers the board, the line and the text
    // together.
    view->canvasGroup = root->AddComponent<CanvasGroup>();
    Board("Back", root, {0, 0}, {760, 64}, Rgb(30, 30, 50, 220));
    Board("Line", root, {0, -30}, {760, 4}, Rgb(240, 200, 90));
    view->txtTitle = Label("TxtTitle", root, "", 26, Color::white(), {0, 0}, {720, 56});
    return root;
}

}  // namespace

namespace NoticeViews {

// Must run before the first notice or toast is requested, since the paths lead to these builders
// just from then on.
void Register() {
    StartupPages::RegisterTemplate(RewardNoticeModalDisplayOption::kPrefabPath, BuildRewardNotice);
    StartupPages::RegisterTemplate(FriendPointNoticeModalDisplayOption::kPrefabPath, BuildFriendPointNotice);
    StartupPages::RegisterTemplate(ToastNoticeView::kPrefabPath, BuildToast);
}

}  // namespace NoticeViews
