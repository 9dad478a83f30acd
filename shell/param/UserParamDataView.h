#pragma once
// The player-parameter block the headers carry: it fills whichever text
// slots its view has (rank, money, paid currency, stamina and its clocks,
// BP with its pips, experience, name, id, comment, birthday) and keeps the
// stamina clocks ticking once a second. Blocks that show the player's own
// parameters sit in one class-wide list and are refreshed together whenever
// the parameters change.

#include <list>
#include <vector>

#include "engine/core/Handle.h"
#include "model/user/UserParamData.h"
#include "ui/list/BaseDataView.h"

class Image;
class Text;

class UserParamDataView : public BaseDataView {
public:
    bool isUpdateMyUserParam = true;
    Handle<Text> txtRank, txtMoney, txtStone, txtStamina, txtStaminaFraction, txtStaminaMax, txtStaminaLimit,
        txtStaminaNextCure, txtBp, txtBpMax, txtBpLimit, txtBpNextCure, txtExp, txtRemainingExp, txtUserName,
        txtUserComment, txtUserBirthday, txtGameId;
    std::vector<Handle<SceneObject>> objBpImages;
    Handle<Image> gaugeRank;
    UserParamData* userParamData = nullptr;
    float timeLeft = 0;

    static constexpr const char* FORMAT_STAMINA = "{0}/{1}";

    // Shows `data` and joins the shared list (own blocks, once).
    void Init(UserParamData* data);
    // Shows `data` without touching the list.
    void UpdateData(UserParamData* data);
    // Every listed block takes the player's current parameters and redraws.
    static void UpdateUserParamData();
    // Starts the parameters' count-up (0.4 s a rank); when it ends, the
    // pending rank-up notices, then (isShowNotice) the other notices, then
    // `onDisplayed`.
    static void UpdateUserParamData(bool isShowNotice, std::function<void()> onDisplayed);
    // The listed blocks that are still alive.
    static std::vector<UserParamDataView*> myUserParamViewList();

    virtual void SetView();
    void UpdateStamina();
    void UpdateBp();
    virtual void UpdateSkipPoint() {}

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // Weak: a block whose world went away without destroying it is skipped.
    static std::list<Handle<UserParamDataView>>& List();
};
