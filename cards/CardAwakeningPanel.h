#pragma once
// Card awakening: two tracks of up to four steps each, evolution ("開花",
// unlocking illustrations, stories, movies and costumes) and over-limit
// ("昇華", raising the level cap by 10 and maybe the skills). The panel lays
// the steps out as a grid of cells, one row per step, shows what the next
// step of the selected track brings, and after the confirm modal (cost,
// holdings, what is short) sends "card/evolve" or "card/overlimit"; the
// answer hands over to the awakening presentation.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CardDataView;
class CardParameterDataView;
class Image;
class MstCardData;
class SpendItemDataView;
class Text;
class UserCardData;

// One reward of one awakening step, with the texts the screens show.
class CardAwakeningRewardInfo {
public:
    enum class REWARD_TYPE : int32_t {
        REWARD_TYPE_ILLUST = 0,
        REWARD_TYPE_STORY = 1,
        REWARD_TYPE_MOVIE = 2,
        REWARD_TYPE_COSTUME = 3,
        REWARD_TYPE_LV = 4,
        REWARD_TYPE_ACTIVE = 5,
        REWARD_TYPE_PASSIVE = 6,
    };
    static constexpr const char* QUOTATION_MARKS = "「{0}」";
    // The level cap an over-limit step adds.
    static constexpr int32_t LV_CAP_RAISE = 10;

    // Fills the texts from the story, costume or skill row of `id`; a
    // missing row leaves them empty and logs it.
    CardAwakeningRewardInfo(REWARD_TYPE rewardType, int32_t id);

    REWARD_TYPE rewardType;
    int32_t id = 0;
    std::string rewardName;
    std::string rewardDescription;
    std::string rewardResultName;
    std::string skillRate;
    std::string rewardSpriteName;
};

using AwakeningRewardList = std::vector<std::shared_ptr<CardAwakeningRewardInfo>>;

namespace CardAwakening {
using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;

// "開花" or "昇華".
std::string TrackName(TYPE type);
// The rewards of step n of a track, in display order.
AwakeningRewardList OverlimitRewards(const MstCardData& card, int32_t n);
AwakeningRewardList EvolveRewards(const MstCardData& card, int32_t n);
// The spend group that pays the card's next step of the track (0: none).
int32_t NextSpendGroup(TYPE type, const UserCardData& card);
// The alert naming what is short, or "" when nothing is.
std::string ShortageMessage(bool items, bool coins, bool level);
// Both tracks complete: nothing left to awaken.
bool IsComplete(const UserCardData& card);
}  // namespace CardAwakening

// One cell of the grid: step `viewCount` of one track.
class CardAwakeningDataView : public BaseDataView {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
    using REWARD_TYPE = CardAwakeningRewardInfo::REWARD_TYPE;
    using OnClick = std::function<void(CardAwakeningDataView*)>;
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardAwakeningDataView";
    static constexpr Color COLOR_ACTIVE{1, 1, 1, 0};
    static constexpr Color COLOR_UNACTIVE{0, 0, 0, 0.5f};
    static constexpr const char* FRAME_BLUE = "common_choice_frame_blue";
    static constexpr const char* FRAME_YELLOW = "common_choice_frame_yellow";
    static constexpr const char* FRAME_POINT = "common_choice_frame_point";

    Handle<Image> imgGrayOut;
    Handle<ButtonComponent> btnComponent;
    Handle<SceneObject> objParent;
    Handle<SceneObject> objArrow;
    Handle<Image> bgSpriteAtlasUv;
    Handle<Text> txtAwakeningDone;
    Handle<SceneObject> objCardBlank;
    Handle<CardDataView> cardDataView;
    Handle<SceneObject> objItem;
    Handle<Text> txtItem;
    Handle<SceneObject> objItems;
    Handle<Text> txtItemsUp;
    Handle<Text> txtItemDown;
    Handle<SceneObject> objOnlyItem;
    Handle<Text> txtOnlyItem;

    TYPE awakeningType = TYPE::EVOLVE;
    int32_t cardId = 0;
    int32_t viewCount = 0;
    std::shared_ptr<UserCardData> viewUserCardData;
    bool isFinished = false;
    bool isDummy = false;
    bool isBtn = false;
    bool isGrayOut = false;
    bool isArrow = false;
    AwakeningRewardList awakeningRewardInfoList;
    // The two display slots (a third reward is not displayed).
    std::shared_ptr<CardAwakeningRewardInfo> rewardItemViewInfos[2];
    // The frame sprite the cell shows now.
    std::string frameSpriteName = FRAME_BLUE;
    OnClick onClick;

    // The five flags of step n of a track at count c with m steps.
    void SetViewState(int32_t c, int32_t n, int32_t m);
    void Init(TYPE type, const std::shared_ptr<MstCardData>& mstCardData, int32_t nowCount, int32_t viewCount,
              OnClick onClick);
    void SetRewardView(const std::shared_ptr<CardAwakeningRewardInfo>& reward);
    void SetActiveSelectFrame(bool selected);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardAwakeningDataView)

private:
    void SetFrame(const std::string& name);
};

class CardAwakeningPanelController : public PanelController {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;

    Handle<SceneObject> parent;
    Handle<ButtonComponent> btnExec;
    Handle<SceneObject> objEvolveReward;
    Handle<CardDataView> evolveCardDataView;
    Handle<Text> txtRewardInfo;
    Handle<SceneObject> objOverlimitReward;
    Handle<CardDataView> overlimitCardDataView;
    Handle<CardParameterDataView> cardLvDataView;
    Handle<CardParameterDataView> cardActiveSkillDataView;
    Handle<Text> txtActiveSkillDescript;
    Handle<CardParameterDataView> cardPassiveSkillDataView;
    Handle<Text> txtPassiveSkillDescript;
    Handle<ButtonComponent> btnBack;
    Handle<Text> txtHeaderTitle;
    Handle<Text> txtHeaderSubTitle;
    Handle<Text> txtCardName;

    int32_t cardId = 0;
    std::shared_ptr<UserCardData> userCardData;
    int32_t maxEvolveCount = 0;
    int32_t maxOverlimitCount = 0;
    Handle<CardAwakeningDataView> selectDataView;
    // The track of the selection, kept across rebuilds.
    std::optional<TYPE> selectedType;
    std::vector<Handle<CardAwakeningDataView>> cells;

    void CreateDataView();
    void InitSelect(CardAwakeningDataView* cell);
    void OnClickDataView(CardAwakeningDataView* cell);
    void OnClickDecision();
    // Sends the selected track's request.
    void Execute(TYPE type);
    // The answer: the presentation with the record held before.
    void OnAwakened(TYPE type, const AwakeningRewardList& rewards);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardAwakeningPanelController)

protected:
    void ViewActionWillAppear() override;
};

class CardAwakeningConfirmModalDisplayOption : public ModalDisplayOption {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardAwakeningConfirmModal";
    // The done button is named with the track and runs `onExec` after the
    // modal has closed.
    static std::shared_ptr<CardAwakeningConfirmModalDisplayOption> Make(TYPE type, int32_t cardId,
                                                                        std::function<void()> onExec);

    TYPE awakeningType = TYPE::EVOLVE;
    int32_t cardId = 0;

protected:
    CardAwakeningConfirmModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CardAwakeningConfirmModalController : public ModalController {
public:
    Handle<CardDataView> beforeCardDataView;
    Handle<CardDataView> afterCardDataView;
    Handle<SceneObject> objArrow;
    Handle<Text> txtAlertMessage;
    Handle<Text> txtNowCoin;
    Handle<Text> txtConsumedCoin;
    Handle<SceneObject> itemParent;
    Handle<ButtonComponent> btnExec;

    std::vector<Handle<SpendItemDataView>> spendRows;
    int32_t coinCost = 0;
    bool isShortItem = false, isShortCoin = false, isShortLv = false;

    void ViewActionPrep() override;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardAwakeningConfirmModalController)
};
