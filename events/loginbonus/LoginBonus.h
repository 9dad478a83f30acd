#pragma once
// The login bonuses the server has just granted, shown one full-screen panel
// per bonus in the bonuses' priority order: the calendar of days with the
// collected ones stamped, a stamp landing on today's day and a popup with
// today's item. The items reach the player through the check's reply; these
// panels only present them. A manager runs the sequence for its caller (the
// prepare page, the end of the tutorial, the date-line check) and calls it
// back once the last panel has closed.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "frame/clock/GameDateTimeCheck.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PanelController.h"
#include "ui/list/BaseDataView.h"

class Animator;
class ButtonComponent;
class GameImageView;
class Image;
class ItemInfoView;
class MstLoginBonusData;
class MstLoginBonusItemData;
class SceneObject;
class TemplateRegistry;
class Text;
struct VoiceRecord;

// One granted bonus, from one entry of "login_bonus_data". Unlike the
// model's UserLoginBonusData (which throws), an entry naming an unknown
// bonus gives none, so the others still show.
struct LoginBonusGrant {
    std::shared_ptr<MstLoginBonusData> mstLoginBonusData;
    // Today's day; none when the entry names no day the bonus has.
    std::shared_ptr<MstLoginBonusItemData> currentLoginBonusItemData;
    DEFINE_APP::PANEL_ID panelId = DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL;

    // None (and a log line) for an entry without a known "login_bonus_id".
    static std::optional<LoginBonusGrant> From(const AppDataPtr& entry);
};

namespace LoginBonusRules {
// The bonuses in show order: priority ascending, equal ones as received.
void SortForShow(std::vector<LoginBonusGrant>& list);
// What the date-line check compares: each bonus's period and daily check time.
std::vector<IGameDateTimeContext::LoginBonusRow> Rows();
}  // namespace LoginBonusRules

class LoginBonusManager : public std::enable_shared_from_this<LoginBonusManager> {
public:
    std::vector<LoginBonusGrant> loginBonusDataList;
    bool isNext() const { return !loginBonusDataList.empty(); }

    // Sends "loginbonus/check", shows every granted bonus, then runs `finished`.
    void Initalize(std::function<void()> finished);
    // Shows the bonuses of the list (after downloading their backgrounds).
    void Init(std::function<void()> finished);
    // Shows the next bonus, or runs the caller's continuation when none is left.
    void ShowLoginBonus();
    // Reads the check's reply into the list (the check time is the cache's).
    void OnCheckReply(const AppDataPtr& action);

    // The caller's start: a new manager that lives until it has finished.
    static void Start(std::function<void()> finished);

private:
    std::function<void()> finished_;
};

class LoginBonusDisplayOption : public PanelDisplayOption {
public:
    LoginBonusDisplayOption(LoginBonusGrant data, std::function<void()> onClosed)
        : userData(std::move(data)), closed(std::move(onClosed)), targetPanelId(userData.panelId) {}

    LoginBonusGrant userData;
    std::function<void()> closed;
    DEFINE_APP::PANEL_ID targetPanelId = DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL;

    DEFINE_APP::PANEL_ID panelId() const override { return targetPanelId; }
    bool isNormal() const { return targetPanelId == DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL; }
    bool isDisplayBackButton() const override { return false; }
};

// One day of the calendar.
class LoginBonusItemDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/LoginBonus/LoginBonusItemDataView";
    static constexpr const char* kBaseWhite = "item_thumb";
    static constexpr const char* kBaseBlack = "item_thumb_black";
    static constexpr const char* kBaseVacant = "item_thumb_black_vacant";
    static constexpr float kStampSeconds = 0.45f;

    std::shared_ptr<MstLoginBonusItemData> mstLoginBonusItemData;
    Handle<ItemInfoView> itemInfoView;
    Handle<Image> numberSprite;  // the day-number frame, may be absent
    Handle<Text> numberLabel;    // may be absent
    Handle<SceneObject> objStamp;
    Handle<Image> sprBase;
    // The atlas sprite the base shows (the drawn plate tints by it).
    std::string baseSpriteName;

    void Init(std::shared_ptr<MstLoginBonusItemData> day, int32_t today);
    void InitVacantData();
    void SetBase(bool hasItem);
    // The stamp lands: shown large, then settles in kStampSeconds.
    void StartGetIconAnim();
    void StartGetIconAnimForceEnd();
    float GetAnimationLength() const { return kStampSeconds; }
};

class LoginBonusPanelController : public PanelController {
public:
    static constexpr const char* kStampSe = "se_main_0141";

    Handle<GameImageView> charaDataView;  // may be absent
    Handle<ItemInfoView> popupItemInfoView;
    Handle<SceneObject> popupObject;
    // Plays the popup's opening and closing; may be absent.
    Handle<Animator> popupAnimator;
    Handle<ButtonComponent> btnGetItemModal, btnLoginBonusModal;  // may be absent
    Handle<GameImageView> bgImage;                                // may be absent
    // The days are copies of the day template under this root.
    Handle<SceneObject> trnItemRoot;
    Handle<SceneObject> objTapScreenItem;
    Handle<ButtonComponent> btnSkip;  // may be absent
    Handle<Text> txtVoice, txtCharaName;
    Handle<SceneObject> objVoiceBalloon;  // shown with a character voice only

    LoginBonusGrant userData;
    std::shared_ptr<LoginBonusDisplayOption> displayOption;
    std::function<void()> closed;
    Handle<LoginBonusItemDataView> targetDataView;
    std::shared_ptr<const VoiceRecord> loginBonusCharaVoiceData;
    int32_t charaId = 0;
    bool isTapScreen = false;
    // Which step of the presentation runs (for tests and the walk).
    enum class Step { Opening, Stamp, Settle, Popup, TapPrompt, Leaving, Closed };
    Step step = Step::Opening;
    std::vector<Handle<LoginBonusItemDataView>> dayViews;

    void OnTap() { isTapScreen = true; }
    void OnSkip();

protected:
    void ViewDidLoad() override;
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;

private:
    Routine Presentation();
    Routine WaitForSecondsORTapScreen(float seconds);
    Routine WaitTap();
    bool PopupIn(std::string_view state) const;
    void BuildCalendar();
    void Close();
    bool closedOnce_ = false;
};

namespace LoginBonusTemplates {
void Register(TemplateRegistry& templates);
}  // namespace LoginBonusTemplates
