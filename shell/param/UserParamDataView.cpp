/*
 * Fills a block of optional text slots from a UserParamData and refreshes the registered blocks
 * together. Init and UpdateData store the data pointer and redraw through SetView, which ends in
 * UpdateStamina and UpdateBp; OnUpdate repeats the stamina part about once a second. The blocks
 * share one static list of handles, joined in Init and left in OnDestroyed. The data pointer is
 * not owned and must stay valid while the block uses it. Recovery clocks and the birthday come
 * from the player's own data in UserDataPack, whichever data the block shows.
 */
#include "shell/param/UserParamDataView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "data/master/MstConfig.h"
#include "frame/clock/AppDateTime.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/user/UserDataPack.h"
#include "net/notice/NoticeManager.h"
#include "shell/param/UserParamFormats.h"

namespace {
void Put(const Handle<Text>& slot, const std::string& text) {
    if (Text* t = slot.Get()) t->SetText(text);
}
}  // namespace

std::list<Handle<UserParamDataView>>& UserParamDataView::List() {
    static std::list<Handle<UserParamDataView>> list;
    return list;
}

// Returns a snapshot, so a redraw that adds or removes blocks does not disturb a caller's loop.
// The raw pointers are for immediate use, since nothing here keeps the views alive.
std::vector<UserParamDataView*> UserParamDataView::myUserParamViewList() {
    std::vector<UserParamDataView*> out;
    for (const auto& h : List())
        if (UserParamDataView* v = h.Get()) out.push_back(v);
    return out;
}

void UserParamDataView::Init(UserParamData* data) {
    userParamData = data;
    SetView();
    if (!isUpdateMyUserParam) return;
    // Dead handles are dropped before the search, and a block already listed is not added again,
    // so repeated Init calls leave one entry.
    List().remove_if([](const Handle<UserParamDataView>& h) { return h.Get() == nullptr; });
    for (const auto& h : List())
        if (h.Get() == this) return;
    List().emplace_back(this);
}

void UserParamDataView::UpdateData(UserParamData* data) {
    userParamData = data;
    SetView();
}

void UserParamDataView::UpdateUserParamData() {
    UserParamData* own = &UserDataPack::instance().param();
    for (UserParamDataView* view : myUserParamViewList()) {
        view->userParamData = own;
        view->SetView();
    }
}

void UserParamDataView::UpdateUserParamData(bool isShowNotice, std::function<void()> onDisplayed) {
    // Each step starts in the callback of the one before it, which keeps the rank-up notice ahead
    // of the rest. The lambdas capture no view, so the chain does not depend on a block staying
    // alive.
    UserDataPack::instance().param().SetViewParams(0.4f, [isShowNotice, onDisplayed = std::move(onDisplayed)] {
        NoticeManager::instance().ShowNotice(
            [isShowNotice, onDisplayed] {
                if (!isShowNotice) {
                    if (onDisplayed) onDisplayed();
                    return;
                }
                NoticeManager::instance().ShowNotice([onDisplayed] {
                    if (onDisplayed) onDisplayed();
                });
            },
            std::vector<std::string>{"user_rank_up"});
    });
}

void UserParamDataView::SetView() {
    UserParamData* p = userParamData;
    if (p == nullptr) return;
    using DEFINE_APP::ITEM_DISPLAY_TYPE;
    using DEFINE_APP::ITEM_TYPE;
    Put(txtRank, std::to_string(p->viewRank()));
    // The slot is tested first so that a block without it skips the display lookup.
    if (txtMoney.Get())
        Put(txtMoney, ITEM::GetDisplayCount(ITEM_TYPE::GAME_COIN, p->viewMoney(), ITEM_DISPLAY_TYPE::QTY));
    if (txtStone.Get())
        Put(txtStone, ITEM::GetDisplayCount(ITEM_TYPE::CRYSTAL, p->viewCrystal(), ITEM_DISPLAY_TYPE::QTY));
    Put(txtExp, UserParamFormats::Grouped(p->viewExp()));
    Put(txtRemainingExp, UserParamFormats::Grouped(p->viewRemainingExp()));
    Put(txtUserName, p->userName());
    Put(txtGameId, p->gameId());
    Put(txtUserComment, p->userComment());
    // The birthday is the player's own; without one the text stays.
    const int32_t birthday = UserDataPack::instance().param().birthday();
    if (birthday != 0) Put(txtUserBirthday, UserParamFormats::Birthday(birthday));
    if (Image* gauge = gaugeRank.Get()) gauge->SetFillAmount(p->viewNextExpRatio());
    UpdateStamina();
    UpdateBp();
}

void UserParamDataView::UpdateStamina() {
    UserParamData* p = userParamData;
    if (p == nullptr) return;
    // A block with none of these three slots stops here, so the maximum and next-cure slots are
    // filled only alongside one of them.
    if (!txtStaminaLimit.Get() && !txtStamina.Get() && !txtStaminaFraction.Get()) return;
    const int32_t s = p->stamina();
    Put(txtStaminaFraction, UserParamFormats::Fraction(s, p->staminaMax()));
    Put(txtStamina, std::to_string(s));
    Put(txtStaminaMax, std::to_string(p->staminaMax()));
    UserParamData& own = UserDataPack::instance().param();
    if (txtStaminaLimit.Get()) Put(txtStaminaLimit, UserParamFormats::Limit(own.staminaLimit()));
    if (txtStaminaNextCure.Get())
        Put(txtStaminaNextCure, UserParamFormats::NextCure(AppDateTime::LimitTime(own.staminaNextCureDate())));
}

void UserParamDataView::UpdateBp() {
    UserParamData* p = userParamData;
    if (p == nullptr) return;
    const int32_t b = p->bp();
    Put(txtBp, std::to_string(b));
    Put(txtBpMax, std::to_string(p->bpMax()));
    UserParamData& own = UserDataPack::instance().param();
    if (txtBpLimit.Get()) Put(txtBpLimit, UserParamFormats::Limit(own.bpLimit()));
    if (txtBpNextCure.Get()) {
        // The next point comes when the wait until full has shrunk by one
        // interval; a full gauge shows no wait.
        const int64_t cure = MST_CONFIG::CURE_SECOND_BP();
        const int64_t missing = int64_t{own.bpMax()} - own.bp();
        TimeSpan next(-1);
        // With 2 of 5 points, a 600-second interval and 1500 seconds until full, missing is 3 and
        // the next point is 1500 - 2 * 600 = 300 seconds away. With nothing missing, the negative
        // span makes NextCure return "00:00".
        if (missing > 0) next = own.bpLimit() - TimeSpan((missing - 1) * cure * TimeSpan::TicksPerSecond);
        Put(txtBpNextCure, UserParamFormats::NextCure(next));
    }
    const int32_t pips = static_cast<int32_t>(objBpImages.size());
    // Bounded by both counts, so pips beyond the player's maximum keep their state and a short pip
    // list is not overrun.
    for (int32_t i = 0; i < own.bpMax() && i < pips; ++i)
        if (SceneObject* pip = objBpImages[static_cast<size_t>(i)].Get())
            pip->SetActive(UserParamFormats::PipLit(i, b));
}

void UserParamDataView::OnUpdate() {
    const float dt = Engine::current() != nullptr ? static_cast<float>(Engine::current()->time().deltaTime()) : 0;
    // timeLeft starts at 0, so the first update redraws at once. The reset to 1 drops any
    // overshoot, so a long frame causes one redraw, not several.
    timeLeft -= dt;
    if (timeLeft > 0) return;
    timeLeft = 1;
    UpdateStamina();
    UpdateSkipPoint();
}

void UserParamDataView::OnDestroyed() {
    List().remove_if([this](const Handle<UserParamDataView>& h) { return h.Get() == nullptr || h.Get() == this; });
    BaseDataView::OnDestroyed();
}
