#pragma once
// The chara profile: the chara's stand picture and its avatar, three tabs
// (status with the trust meter, the next trust reward, the bonus stats and
// the growth points; profile; introduction), and the ways on: gifts, the
// trust reward list, the grow board and the change of the representative
// card. During the tutorial it lays the tutorial's profile overlay over
// itself (a template the story layer registers), fills only the profile
// and introduction, and finishes preparing once the overlay is ready.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "frame/sound/AppVoiceManager.h"
#include "teams/CharaTrustResponseData.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CharaStandDataView;
class CharaStatusDataView;
class CharaTrustMeterAnimationDataView;
class CharaTrustRewardDataView;
class GameImageView;
class IAvatarModel;
class MstCharaData;
class TemplateRegistry;
class Text;
class UserCharaData;
namespace Performances {
class TrustUpCharaGaugePerformer;
}

// What the profile asks of the tutorial's overlay.
class ICharaProfileTutorialOverlay {
public:
    virtual ~ICharaProfileTutorialOverlay() = default;
    // Shows the character; `ready` runs once its picture has loaded, or failed to.
    virtual void Init(int32_t charaId, std::function<void()> ready) = 0;
};

// The contents of the three tabs.
class CharaProfileDataView : public BaseDataView {
public:
    static constexpr const char* growPtMaxDisplay = "999,999,999+";
    using Action = std::function<void()>;

    Handle<GameImageView> imgCharaName;
    Handle<Text> txtCharaName;
    Handle<ButtonComponent> btnGift;
    Handle<ButtonComponent> btnRewardList;
    Handle<ButtonComponent> btnGrowBoard;
    Handle<CharaTrustRewardDataView> charaTrustRewardDataView;
    Handle<CharaTrustMeterAnimationDataView> trustMeterAnimationDataView;
    Handle<Performances::TrustUpCharaGaugePerformer> trustUpCharaGaugePerformer;
    Handle<Text> txtGrowPoint;
    Handle<CharaStatusDataView> charaStatusDataView;
    Handle<Text> txtCastName, txtBirthday, txtZodiac, txtJob, txtHeight, txtLike, txtDislike, txtHobby;
    Handle<Text> txtIntroduction;

    std::shared_ptr<MstCharaData> mstCharaData;
    std::shared_ptr<UserCharaData> userCharaData;

    // Without actions (the tutorial) only the profile and introduction are
    // filled.
    void Init(int32_t charaId, Action onReward = {}, Action onGrowBoard = {}, Action onGift = {});
    // Prepares the animated meter for the change; a full gauge plays the
    // rank-up sound and effect.
    void MeterInit(const CharaTrustResponseData& responseData);
    void MeterAnimationStart();

private:
    Action onReward_, onGrowBoard_, onGift_;
};

class CharaProfilePanelController : public PanelController, public ITutorial {
public:
    static constexpr const char* kTutorialOverlayPath = "Prefabs/Parts/Tutorial/CharaProfileTutorial";
    static constexpr const char* TRUST_LV_UP_ACTION_TYPE = "closeness_up";
    static constexpr const char* TRUST_NORMAL_ACTION_TYPE = "gift";
    static constexpr const char* kGiftSe = "se_main_0143";
    static constexpr const char* kGaugeFullSe = "se_main_0159";
    enum class TAB_TYPE : int32_t { STATUS = 0, PROFILE = 1, INTRODUCTION = 2, MAX = 3 };

    Handle<CharaStandDataView> cardStandDataView;
    Handle<CharaProfileDataView> charaProfileDataView;
    Handle<ButtonComponent> btnAvatarAction;
    Handle<ButtonComponent> btnAvatarActive;
    Handle<ButtonComponent> btnCostumeChange;
    Handle<SceneObject> avatarParent;
    Handle<ButtonComponent> tabs[3];
    Handle<SceneObject> objView[3];
    Handle<SceneObject> avatarTutorial;
    Handle<ButtonComponent> btnBack;

    bool isAvatarView = true;
    std::string playType = "chara";
    VoiceMap searchAvailableVoice;
    bool isAvatarMove = false;
    IAvatarModel* avatarModelRoot = nullptr;
    TAB_TYPE preTab = TAB_TYPE::MAX;
    bool isNocta = false;
    int32_t costumeId = 0;
    bool isBack = false;
    bool avatarUsable = false;

    int32_t charaId() const { return charaId_; }

    void ResetView();
    void SwitchingView(TAB_TYPE tab);
    void OnClickTab(TAB_TYPE tab);
    void OnClickAvatarActive();
    void OnClickAvatar();
    void OnAvatarAnimationEnd();
    void OnCostumeChange();
    void OnClickReward();
    void OnClickGrowBoard();
    void OnClickGift();
    // What the gift's answer starts: the labels redrawn, then after 200 ms
    // the sound, a voice, the meter and the avatar's shy animation; the
    // stored notices show when that is over.
    void OnGiftSuccess(const CharaTrustResponseData& response);

    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override;
    void TutorialViewActionDidAppear() override;
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void ViewActionDidAppear() override;

private:
    void TakeCharaId();
    void BindTabs(const std::vector<TAB_TYPE>& bound);
    void AfterGiftEffects();
    int32_t charaId_ = 0;
    bool shownBefore_ = false;
    Handle<SceneObject> overlay_;
};

// The change of the representative card: every card of the chara the
// player holds, the current one marked.
class CharaProfileCostumeDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaProfileCostumeDataView";
    Handle<GameImageView> imageView;
    Handle<ButtonComponent> btnPush;
    Handle<SceneObject> nowCosumeImg;
    int32_t cardId = 0;
};

class CharaProfileCostumeChangeModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaProfileCostumeChangeModal";
    static std::shared_ptr<CharaProfileCostumeChangeModalDisplayOption> Make(int32_t charaId,
                                                                             std::function<void()> apiSuccessCallBack);
    int32_t charaId = 0;
    std::function<void()> apiSuccessCallBack;

protected:
    CharaProfileCostumeChangeModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CharaProfileCostumeChangeModalController : public ModalController {
public:
    Handle<ButtonComponent> btnOk;
    Handle<SceneObject> parent;
    std::vector<Handle<CharaProfileCostumeDataView>> costumeDataViewList;
    int32_t charaId = 0;
    int32_t nowCardId = 0;
    std::function<void()> apiSuccessCallBack;
    Handle<CharaProfileCostumeDataView> selectCharaProfileCostumeDataView;

    void OnSelect(CharaProfileCostumeDataView* view);
    void OnClickOk();

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
};
