#pragma once
// The quest area map (panel 1200): the area's picture, larger than the
// screen, dragged with a finger; one pin per chapter spot the player may
// play; a tap on a pin slides it to the centre and opens the spot's quest
// list with the detail pane of the highlighted quest. It also switches to
// the extra area, steps through chapters, plays the openings of a first
// clear and sends a player who has not entered an open event to its page.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/nav/PanelController.h"
#include "quest/select/QuestSelectRules.h"

class BannerDataListView;
class ButtonComponent;
class GameImageView;
class Image;
class QuestSelectDataView;
class QuestSpot;
class QuestStageDetailDataView;
class RectLayout;
class SceneObject;
class TemplateRegistry;
class Text;

class QuestAreaPanelController : public PanelController {
public:
    static constexpr int32_t CHAPTER_SELECT_RIGHT = 1;
    static constexpr int32_t CHAPTER_SELECT_LEFT = -1;
    static constexpr float QUEST_SCROLL_UP = 1.0f;
    static constexpr float QUEST_SCROLL_DOWN = -1.0f;
    static constexpr float ROW_HEIGHT = 124;
    static constexpr float LIST_HEIGHT = 396;

    // ---- template parts ----
    Vector2 referenceResolution{1200, 750};
    Handle<RectLayout> rectTrMap;
    Handle<GameImageView> imgMap;
    Handle<ButtonComponent> btnSwitch;
    Handle<SceneObject> objSwitchCampaign;
    Handle<ButtonComponent> btnMap;
    Handle<SceneObject> objQuestSelect;
    Handle<SceneObject> objNormalBg;
    Handle<SceneObject> objExtraBg;
    Handle<Image> imgQuestSelectBg;
    Handle<QuestStageDetailDataView> stageDetail;
    Handle<RectLayout> listContent;
    Handle<GameImageView> imgEventBanner;
    Handle<ButtonComponent> btnUp;
    Handle<ButtonComponent> btnDown;
    Handle<ButtonComponent> btnChapterRight;
    Handle<ButtonComponent> btnChapterLeft;
    Handle<Text> txtChapterRight;
    Handle<Text> txtChapterLeft;
    Handle<SceneObject> objAreaBanner;
    Handle<Text> txtAreaName;
    Handle<BannerDataListView> bannerDataListView;

    // ---- state ----
    Vector2 margin{};
    std::shared_ptr<MstQuestAreaData> mstQuestAreaData;
    Handle<QuestSpot> selectQuestSpotData;
    Handle<QuestSelectDataView> prevQuestSelectDataView;
    DateTime openQuestSelectTime;
    int32_t selectQuestId = 0;
    int32_t displayQuestId = 0;
    int32_t consumeStamina = 0;
    bool isMoving = false;
    bool isQuestSelectOpen = false;
    bool isNewClear = false;
    QuestSelectRules::PlayableQuests playableQuestData;
    QuestSelectRules::QuestListData listData;
    std::vector<Handle<QuestSpot>> areaQuestSpotList;
    std::vector<Handle<QuestSelectDataView>> questSelectDataViewList;
    std::vector<std::shared_ptr<MstQuestData>> selectQuestDataList;
    std::map<int32_t, std::shared_ptr<MstQuestData>> newOpenQuestData;
    std::deque<Handle<QuestSpot>> spotEffectList;
    std::deque<Handle<QuestSelectDataView>> questEffectList;
    std::vector<std::string> questSpotNameList;

    // Start and skip of the highlighted quest (QuestStart.cpp): the checks,
    // then the supporter selection, or the ticket modal and the skip request.
    void OnQuestStart();
    void OnQuestSkip();
    void OnAccessQuestSkipApi();
    void OnSuccessQuestSkip(const AppDataPtr& answer);
    // The checks start and skip share; false when one stopped the action.
    bool PassStartChecks();

    int32_t extraSpotFreeCount() const;
    bool isExtraArea() const;

    void OnSwitchMap();
    void OnChapterSelect(int32_t selectNumber);
    void OnQuestScroll(float value);
    void SelectQuestSpot(QuestSpot* spot, int32_t questId);
    void OnQuestSelect(QuestSelectDataView* row);
    void SetHideQuestSelectObj();
    void OnBack() override;
    // The tutorial's "mask" rows: "quest_map_spot" (every pin),
    // "quest_list" (every row) and "quest_next" (the pane's start button).
    void CallTutorialAction(const MstFrontTutorialActionData& action) override;
    // The reply of "quest/list" (public for tests).
    void OnQuestListReply(const AppDataPtr& action);

    // The rows are centred so that `index` sits at the list's middle.
    float ListOffsetFor(int32_t index) const;
    float listOffset() const;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void OnUpdate() override;

private:
    void AccessQuestList(std::function<void()> then);
    void CreateMapQuestSpot(int32_t areaId, std::function<void()> then);
    void BindButtons();
    void FocusOn(int32_t spotId, bool slide);
    void VisibilityChapterSelect(QuestSpot* spot);
    void MoveQuestSpotPosition(QuestSpot* spot, std::function<void()> then);
    void OpenQuestSelect(int32_t spotId, int32_t questId);
    void OpenQuestDetail(const MstQuestData& quest);
    void SetCenter(int32_t index);
    void QuestSpotEffectHandler();
    void QuestEffectHandler();
    void UpdateSwitchBadge();
    bool CanMapScroll() const;

    QuestSelectRules::SwipeTracker swipe_;
    bool touching_ = false;
    Vector2 lastTouch_{};
    TweenPtr slide_;
};
