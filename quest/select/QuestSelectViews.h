#pragma once
// The views the quest area map fills: a chapter pin on the map, the row of
// one quest in a spot's list, the detail pane of the highlighted quest with
// its objectives, and the modal of the items a quest's treasure boxes hold.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/master/MstQuestData.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class MstFrontTutorialActionData;
class CanvasGroup;
class GameImageView;
class Image;
class ItemInfoView;
class SceneObject;
class SpriteAtlasUV;
class TemplateRegistry;
class Text;

// One objective line of a quest (clear, clear with everyone alive, clear
// with enough treasure boxes) with its clear mark, its reward and the mark
// that the reward was got.
class QuestMissionInfoDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/QuestMissionInfoDataView";
    Handle<Text> txtMission;
    Handle<SceneObject> objClear;
    Handle<ItemInfoView> itemInfoView;  // may be absent
    Handle<SceneObject> imgGetIcon;

    // SetData when the quest row is given.
    void Init(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type, const MstQuestData* quest);
    void SetData(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type, const MstQuestData& quest);
    // A drawn line under `parent`, centred at (x, y).
    static QuestMissionInfoDataView* Create(SceneObject* parent, float x, float y);
    static std::string MissionText(DEFINE_APP::QUEST::QUEST_MISSION_TYPE type, const MstQuestData& quest);
};

class QuestSpot : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/QuestSpot";
    Handle<SceneObject> objRoot;
    Handle<SceneObject> objClear;
    Handle<SceneObject> objComplete;
    Handle<SceneObject> objCampaign;
    Handle<Image> imgFrame;
    // The frame and name-plate sprites of the spot type.
    Handle<SpriteAtlasUV> sprFrame;
    Handle<SpriteAtlasUV> sprPlate;
    Handle<Text> txtName;
    Handle<Text> txtFreeCont;
    Handle<GameImageView> imageView;
    Handle<ButtonComponent> btnLandmark;
    Handle<CanvasGroup> pinGroup;
    Handle<CanvasGroup> nameGroup;
    Handle<CanvasGroup> freeCountGroup;
    Handle<CanvasGroup> spotPlateGroup;
    Handle<CanvasGroup> imgCampaign;
    Handle<SceneObject> openEffectGroup;
    Handle<CanvasGroup> imgHilight;

    std::shared_ptr<MstQuestSpotData> mstQuestSpotData;
    int32_t ExtraSpotFreeCount = 0;

    void SetLandmarkInfo(int32_t spotId, int32_t freeCount, std::function<void(QuestSpot*)> onTap);
    void SetActive(bool active);
    // The opening timeline after a first clear (2.2 s).
    void EffectStart(std::function<void()> onEnd);
    // What fades in last in the opening: the name, the free plays, the
    // campaign mark and the plate.
    std::array<CanvasGroup*, 4> LabelGroups() const;

private:
    TweenPtr effect_;
};

class QuestSelectDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/QuestSelectDataView";
    static constexpr float CAMPAIGN_DISPLAY_INTERVAL = 2.5f;

    Handle<CanvasGroup> objRoot;
    Handle<SceneObject> objNormal;
    Handle<SceneObject> objExtra;
    Handle<SceneObject> objCampaign;
    Handle<SceneObject> objCompleteIcon;
    Handle<Image> imgSelectMarker;
    Handle<Image> imgClearStatus;
    Handle<Text> txtQuestName;
    Handle<Text> txtClearStatus;
    Handle<Text> txtStamina;
    Handle<Text> txtCampaignName;
    Handle<Text> txtCampaignLimitTime;
    Handle<Text> txtExtraQuestLimitTime;
    Handle<ButtonComponent> btnSelect;
    std::array<Handle<QuestMissionInfoDataView>, 3> missionInfoDataViews;
    Handle<SceneObject> openEffectGroup;
    Handle<CanvasGroup> imgHilight;

    std::vector<std::shared_ptr<MstQuestCampaignData>> campaignList;
    DEFINE_APP::QUEST::QUEST_CLEAR_STATUS questClearStatus{};
    DateTime baseTime;
    std::optional<DateTime> extraQuestCloseTime;
    TimeSpan campaignLimitTime;
    TimeSpan extraQuestLimitTime;
    int32_t campaignIndex = 0;
    bool isDisplayCampaign = false;
    bool isExtraQuest = false;
    std::shared_ptr<MstQuestData> mstQuestData;
    int32_t consumeStamina = 0;
    bool isNewOpen = false;

    void InitializeDataView(std::shared_ptr<MstQuestData> quest, DateTime baseTime,
                            std::optional<DateTime> extraCloseTime, bool isNewOpen,
                            std::function<void(QuestSelectDataView*)> onTap);
    void OnSelect(bool selected);
    void EffectStart(std::function<void()> onEnd);
    // The extra quest's time text: the same days, hours and minutes rule as
    // the campaigns'.
    static std::string ExtraTimeText(TimeSpan left);

protected:
    void OnDestroyed() override;

private:
    void SetParam();
    void SetDisplay();
    void ShowNextCampaign();
    TweenPtr rotation_;
    TweenPtr effect_;
};

class QuestStageDetailDataView : public BaseDataView {
public:
    std::array<Handle<QuestMissionInfoDataView>, 3> questMissionInfoDataViews;
    Handle<SceneObject> objUnGet;
    Handle<SceneObject> objCollectionBg;
    Handle<SceneObject> objExtraFreeCount;
    Handle<Text> txtChapterTitle;
    Handle<Text> txtQuestDetail;
    Handle<Text> txtRecommendTotalStatus;
    Handle<Text> txtCollectionTitle;
    Handle<Text> txtItemName;
    Handle<Text> txtExtraFreeCount;
    Handle<Text> txtMissionTitle;
    Handle<Text> txtStamina;
    Handle<Image> imgFrame;
    Handle<Image> imgTopFilter;
    Handle<Image> imgBottomFilter;
    Handle<Text> sprBossAttribute;
    Handle<GameImageView> itemImageView;
    Handle<ButtonComponent> btnQuestStart;
    Handle<ButtonComponent> btnQuestSkip;
    Handle<ButtonComponent> btnAppearItemList;
    int32_t selectQuestId = 0;

    void Init(std::function<void()> onStart, std::function<void()> onSkip);
    // The tutorial lifts a copy of the start button ("quest_next").
    void CallTutorialAction(const MstFrontTutorialActionData& action);
    void SetDisplay(const MstQuestData& quest, int32_t freeCount, int32_t consumeStamina);
    void OnAppearItemList();

    // Whether the skip button shows, and whether it can be pressed.
    static bool HasSkip(int32_t questId);
    static bool CanSkip(int32_t questId);
    // Whether a zone of the quest shows a treasure box.
    static bool ShowsAnyBox(int32_t questId);
};

class QuestAppearItemListModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Quest/QuestAppearItemListModal";
    static std::shared_ptr<QuestAppearItemListModalDisplayOption> Make(int32_t questId);
    int32_t questId = 0;

private:
    QuestAppearItemListModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// What the appear-item modal lists: per zone with rows, a title, then per
// box size with items a title and the distinct item group ids.
struct AppearItemSection {
    std::string title;
    bool isZoneTitle = false;
    std::vector<int32_t> itemGroupIds;  // empty for a title
};

class QuestAppearItemListModalController : public ModalController {
public:
    Handle<SceneObject> parent;
    static std::vector<AppearItemSection> Sections(int32_t questId);
    // Rows of a grid of `columns` cells that holds `count` ids.
    static int32_t GridRows(int32_t count, int32_t columns);

protected:
    void ViewActionWillAppear() override;
};

namespace QuestSelectTemplates {
// The pin, the row, the objective line and the appear-item modal, drawn.
void Register(TemplateRegistry& templates);
}  // namespace QuestSelectTemplates
