#pragma once
// The power detail modal: how one fighting unit is made up (the chara's
// bonus stats, its main and sub card with their stats and skill rates, the
// unit's totals) and its skills in words. For a team slot it has two tabs,
// power and skills; for another player a profile tab comes first, with the
// favourite cards and, from a friend list, the friend actions.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"
#include "ui/list/BaseDataView.h"

class AppData;
class ButtonComponent;
class CardDataView;
class CardDataViewM;
class CharaStatusDataView;
class DeckSlotInfo;
class GameImageView;
class SceneObject;
class SupportUserParamData;
class Text;
class UserCardData;
struct FriendDataViewParamList;

// One favourite card of the profile tab: the icon (no taps of its own, no
// level), a selection frame and a button over it.
class SupportUserFavoriteCardDataView : public BaseDataView {
public:
    Handle<CardDataView> cardDataView;
    Handle<ButtonComponent> btnComponent;
    Handle<SceneObject> objSelectFrame;
    std::shared_ptr<UserCardData> userCardData;

    void Init(std::shared_ptr<UserCardData> card, std::function<void(SupportUserFavoriteCardDataView*)> onClick);
    void SetActiveFrame(bool active);
};

class CharaPowerDataView : public BaseDataView {
public:
    static constexpr int32_t kFavoriteCount = 5;
    using HideAction = std::function<void()>;

    // Profile section.
    Handle<CardDataViewM> cardDataViewM;
    Handle<Text> txtUserName, txtUserLv, txtUserId, txtTotalLoginDay, txtUserComment;
    Handle<ButtonComponent> btnFriendRight, btnFriendLeft;
    Handle<Text> txtButtonRight, txtButtonLeft;
    std::array<Handle<SupportUserFavoriteCardDataView>, kFavoriteCount> favoriteCardDataView;
    // Power section.
    Handle<GameImageView> imgTanzaku;
    Handle<Text> txtTotalAtk, txtTotalDef, txtTotalSpd, txtTotalHp;
    Handle<CharaStatusDataView> charaStatusDataView;
    Handle<CardDataView> mainCardDataView;
    Handle<Text> txtMainCardName, txtMainCardHp, txtMainCardDef, txtMainCardAtk, txtMainCardSpd,
        txtMainCardBattleSkillRate, txtMainCardSupportSkillRate;
    Handle<CardDataView> subCardDataView;
    Handle<Text> txtSubCardName, txtSubCardHp, txtSubCardDef, txtSubCardAtk, txtSubCardSpd, txtSubCardBattleSkillRate,
        txtSubCardSupportSkillRate;
    // Skill section.
    Handle<Text> txtDetailCharaName, txtDetailBattleSkillName1, txtDetailBattleSkillDesc1, txtDetailBattleSkillName2,
        txtDetailBattleSkillDesc2, txtDetailSupportSkillName1, txtDetailSupportSkillDesc1;
    std::array<Handle<Text>, 2> txtDetailBattleSkillName, txtDetailBattleSkillRate;
    Handle<Text> txtDetailSupportSkillName, txtDetailSupportSkillRate;
    // State.
    std::shared_ptr<SupportUserParamData> userParamData;
    std::shared_ptr<DeckSlotInfo> deckSlotInfo;
    std::shared_ptr<FriendDataViewParamList> friendParamList;
    HideAction onHide;

    // Another player without friend actions.
    void Init(std::shared_ptr<SupportUserParamData> data, bool enableEventEffectBadge, int32_t eventId);
    // A player of a friend list, with its actions; onHide closes the modal.
    void Init(std::shared_ptr<FriendDataViewParamList> paramList, HideAction hide, bool enableEventEffectBadge,
              int32_t eventId);
    // A team slot: the power and skill sections only.
    void Init(std::shared_ptr<DeckSlotInfo> slot, bool enableEventEffectBadge, int32_t eventId);

    void InitPlayerInfo(bool withFriendButtons);
    void OnClickFavoriteCard(SupportUserFavoriteCardDataView* view);
    void InitPowerInfo(bool enableEventEffectBadge, int32_t eventId);
    void InitSkillInfo();

    // The labels of the friend buttons by list and status ("" = hidden).
    struct FriendButtons {
        std::string left, right;
    };
    static FriendButtons FriendButtonsFor(int32_t panelType, int32_t friendStatus);

    static CharaPowerDataView* BuildTemplate(SceneObject* parent, std::array<Handle<SceneObject>, 3>& sections);

private:
    void BindFriendButtons(const FriendButtons& labels);
};

class CharaPowerDetailModalController : public ModalController {
public:
    using TAB_STATE = CharaPowerDetailModalDisplayOption::TAB_STATE;
    static constexpr const char* kSlotTitle = "キャラ戦力詳細";
    static constexpr const char* kPlayerTitle = "プレイヤー詳細";

    Handle<CharaPowerDataView> charaPowerDataView;
    // The two tab bars: power and skills; profile, power and skills.
    Handle<SceneObject> twoTabController, threeTabController;
    std::vector<Handle<ButtonComponent>> twoTabButtons, threeTabButtons;
    std::array<Handle<SceneObject>, 3> objInfo;
    Handle<Text> txtModalTitle;
    TAB_STATE nowTab = TAB_STATE::TAB_POWER_INFO;
    TAB_STATE firstTab = TAB_STATE::TAB_POWER_INFO;
    std::shared_ptr<SupportUserParamData> supportUserParamData;
    std::shared_ptr<FriendDataViewParamList> paramList;
    bool enableEventEffectBadge = false;
    int32_t eventId = 0;

    void ViewActionPrep() override;
    void Init();
    void OnClickTab(TAB_STATE tab);

    // The favourite list of a "user/friend/detail" answer: one entry per
    // member of "action" → "result", empty where a member has no card.
    static std::vector<std::shared_ptr<UserCardData>> ReadFavoriteCards(const std::shared_ptr<AppData>& answer);

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    void SelectTab(const std::vector<Handle<ButtonComponent>>& bar, int32_t index);
    void SetTitle(const char* title);
};
