#pragma once
// The home screen (page and panel 1100): one character of the player's home
// team as a large standing picture over that slot's background, with a
// speech balloon while a voice plays; arrows and swipes move through the
// team; banners and four buttons (news, present box, missions, and the
// account warning of warned accounts) around it. Left untouched for 15 s it
// zooms into the character and hides the chrome; a tap brings it back.
//
// Entering asks "user/home", runs the day-change check (which may reboot to
// the title or run the login bonus first), starts finishing store purchases
// the server has not granted, then plays the entry. The first entry of the
// process ends by opening the news, whose close shows the friend-point
// notices; later entries show those at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Tween.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/user/UserDeckData.h"
#include "ui/basic/DoTweenGroup.h"

class BannerDataListView;
class ButtonComponent;
class CanvasGroup;
class HomeBgDataView;
class SwipeContents;
class Text;

namespace Performances {
class HomeTopBgPerformer;
}

// The home's own parts (banners and side buttons) as one appear group: the
// panel base shows it on appear and hides it before the panel goes, the idle
// zoom hides it and shows it again.
class HomeAppearGroup : public DoTweenGroup, public IPanelAppearGroup {
public:
    void SetActive(bool active, std::function<void()> done) override {
        DoTweenGroup::SetActive(active, std::move(done), 0);
    }
};

class HomeTopPanelController : public PanelController, public ITutorial {
public:
    struct HomeButtonParam {
        Handle<SceneObject> rootObject;
        Handle<ButtonComponent> btn;
        Handle<SceneObject> objBadge;
        std::function<void()> onPushBtn;
        // Hides the badge and binds the action to the button.
        void SetPushBtnCallback(std::function<void()> action);
    };

    static constexpr const char* CHARA_VOICE_TAP = "tap";
    static constexpr const char* CHARA_VOICE_IN = "in";
    static constexpr float kIdleSeconds = 15.0f;
    static constexpr float kSlide = 40;
    static constexpr int32_t kDefaultHomeBg = 2500;

    Handle<HomeBgDataView> homeBgDataView;
    Handle<SceneObject> charaStandParent;  // the standing picture goes here
    Handle<SceneObject> charaStandPlaceholder;
    Handle<Text> txtCharaStandPlaceholder;
    Handle<CanvasGroup> charaStandGroup;
    Handle<CanvasGroup> objWordBalloon;
    Handle<Text> txtWordBalloonName, txtWordBalloonMessage;
    Handle<CanvasGroup> leftArrow, rightArrow;
    Handle<ButtonComponent> btnLeftArrow, btnRightArrow;
    Handle<ButtonComponent> btnFullScreen;
    Handle<SwipeContents> swipeFullScreen;
    Handle<SceneObject> objFullScreen;
    Handle<BannerDataListView> bannerDataListView;
    HomeButtonParam btnParamInfo, btnParamPresent, btnParamMission, btnParamWarning;
    Handle<Performances::HomeTopBgPerformer> performer;
    Handle<SceneObject> charaParticle, bgParticle;
    // The pictures that slide and fade on a change of character.
    Handle<CanvasGroup> bgPictureGroup, charaPictureGroup;

    bool isScreenTap = false;
    float notTapTimeSeconds = 0;
    bool canControl = true;
    int32_t currentSelectFavoriteDeckIndex = 0;
    std::vector<std::shared_ptr<UserFavoriteDeckData::SlotInfo>> favoriteDeckList;
    VoiceMap availableVoice;
    VoiceRecordPtr mstPrevPlayCharaVoice;

    static bool isOpenedInfo();
    static void setIsOpenedInfo(bool v);

    std::shared_ptr<UserFavoriteDeckData::SlotInfo> selectDeckSlotInfo() const;
    void UpdateButtonBadge();
    void ChangeSelectFavoriteDeck(int32_t addIndex);
    void PlayVoice(const std::string& tag);
    void OnZoomIn();
    void OnZoomOut();
    void OnClickBtnInfoModal();
    void OnClickBtnPresentBox();
    void OnClickBtnMission();
    void OnClickWarningModal();
    void AnimeEnd();
    // The entry animation of the latest appearance has ended.
    bool isEntryEnded() const { return entryEnded_; }
    // The idle check of one frame: `touching` is whether a touch is down.
    void IdleStep(bool touching, float dt);

    void CallTutorialAction(const MstFrontTutorialActionData& action) override {
        PanelController::CallTutorialAction(action);
    }
    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override;
    void TutorialViewActionDidAppear() override { PanelController::ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { PanelController::ViewActionWillDisappear(); }

    // The index after a move of `addIndex` through `count` slots, wrapping.
    static int32_t WrapIndex(int32_t index, int32_t addIndex, int32_t count);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void InitializePanel();
    void InitializeSettings();
    void First();
    void ChangeViews();
    void ShowFriendPointNotices();
    void OpenNewsFirstTime();
    void RequestHome();
    bool isAfterQuestSelectStep() const;
    void SetChrome(bool active);
    bool isProcessIncrement_ = false;
    bool entryEnded_ = false;
    bool hasDisplayed_ = false;
    CompositeDisposable disposables_;
    SequencePtr sequence_;
    SequencePtr moveSequence_;
};
