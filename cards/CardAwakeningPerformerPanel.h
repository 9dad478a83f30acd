#pragma once
// The awakening presentation panel: after the server applied an evolution or
// over-limit step it plays the step's presentation with the pictures of the
// items spent, then the result modal; closing the result goes back to the
// awakening panel, or rebuilds the card page when nothing is left to awaken.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardAwakeningPanel.h"
#include "engine/asset/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"
#include "frame/nav/DisplayOption.h"
#include "ui/performer/PerformerBase.h"

class CanvasGroup;
class ItemInfo;
class CardDataView;
class CardDataViewM;
class CardParameterDataView;
class RawImage;
class UserCardData;

namespace Performances {

// One spent item's picture: a texture and the rectangle of it to show (0..1).
struct CardEvolveItemTable {
    AssetRef<Texture2D> itemTexture;
    RectF itemUv{0, 0, 1, 1};
};
using CardOverLimitItemTable = CardEvolveItemTable;

struct CardEvolveModel {
    std::shared_ptr<UserCardData> beforeEvolveCardData, afterEvolveCardData;
    std::vector<CardEvolveItemTable> evolveItemTableList;
};

struct CardOverLimitModel {
    std::shared_ptr<UserCardData> cardData;
    std::vector<CardOverLimitItemTable> cardOverLimitItemTable;
    int32_t ItemsCount() const { return static_cast<int32_t>(cardOverLimitItemTable.size()); }
};

// The evolution: the card before, the items, the card after. A first tap
// skips to the result view; a tap there ends the show 0.45 s later. The
// timeline stands in for the template's animation and fires its events.
class CardEvolvePerformer : public PerformerBase {
public:
    static constexpr float kEndDelay = 0.45f;
    // The stand-in timeline's length up to the result view.
    float resultSeconds = 2.4f;

    Handle<CardDataViewM> beforeCardData, afterCardData;
    Handle<CanvasGroup> beforeGroup, afterGroup;
    std::vector<Handle<RawImage>> useItemList;
    std::shared_ptr<CardEvolveModel> model;
    bool isResultView = false;
    // The animator triggers and the item count it was given, in order.
    std::vector<std::string> triggers;
    int32_t itemNum = 0;

    Observable<Unit> Initialize(std::shared_ptr<CardEvolveModel> m);
    void OnResult();
    void OnMovieSkip();
    void OnCompleteRun();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEvolvePerformer)

protected:
    void OnUpdate() override;

private:
    void SetTrigger(const std::string& name);
    bool started_ = false, ended_ = false, tapConsumed_ = false;
};

// One group of orbiting item icons (the group for n items).
class CardEvolveIconChild : public PerformerBase {
public:
    std::vector<Handle<CanvasGroup>> children;
    std::vector<Handle<RawImage>> itemImage;
    std::vector<Vector3> itemDefaultPositions;
    DoFade fadeIn{1, 0.8f, 0.1f, ::Ease::OutCubic};
    DoScale scaleInItem{1, 0.8f, 0.1f, ::Ease::OutBack};
    DoFade fadeOut{0, 0.3f, 0, ::Ease::InCubic};
    DoScale scaleOutItem{0.2f, 0.3f, 0, ::Ease::InCubic};
    DoVector vectorSet{Vector3{0, 0, 0}, 0.3f, 0, ::Ease::InCubic};

    int32_t item() const { return static_cast<int32_t>(children.size()); }
    void Setup(const std::vector<AssetRef<Texture2D>>& textures, const std::vector<RectF>& rects);
    void InitializeSettings() override;
    SequencePtr Run();
    SequencePtr Inhale();
    void End();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEvolveIconChild)
};

class CardEvolveIcon : public PerformerBase {
public:
    std::vector<Handle<CardEvolveIconChild>> cardEvolveIconChild;
    Handle<CardEvolveIconChild> targetIcon;

    // The group for index + 1 items. A step with no item, or with more items
    // than the groups hold, takes the nearest group.
    void Initialize(int32_t index, const std::vector<AssetRef<Texture2D>>& textures, const std::vector<RectF>& rects);
    void InitializeSettings() override;
    SequencePtr Run();
    SequencePtr Inhale();
    void End();
    void Kill();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEvolveIcon)
};

// The over-limit: the card rises among the item icons, which are drawn into
// it, then petals are released and the texts slide in. A first tap skips to
// the release; a tap after it ends the show.
class CardOverLimitPerformer : public PerformerBase {
public:
    Handle<CanvasGroup> card, cardEmit, backgradation, text1, text2, fader;
    Handle<CardDataViewM> cardDataView;
    Handle<SceneObject> particleFall, particleRise, particleRelease, particleLine, background, cardGlitter;
    Handle<SceneObject> iconRing;
    Handle<CardEvolveIcon> cardEvolveIcon;
    // The motif's fade position (written into its material when one is set).
    float motifPosX = 0;

    DoFade fadeIn{1, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeOut{0, 0.5f, 0, ::Ease::OutCubic};
    DoFade fadeInText{1, 0.3f, 0, ::Ease::OutCubic};
    DoFade fadeInBack{1, 1, 0, ::Ease::OutCubic};
    DoScale scaleOutCard{0.9f, 0.5f, 0, ::Ease::OutExpo};
    DoPosition floatCard{65, 0.5f, 0, ::Ease::InOutSine};
    DoPosition slideText1{-100, 0.2f, 0, ::Ease::InOutSine};
    DoPosition slideText2{100, 0.2f, 0, ::Ease::InOutSine};
    DoScale scaleInCard1{0.75f, 2, 0, ::Ease::OutSine};
    DoScale scaleInCard2{0.5f, 1, 0, ::Ease::InSine};
    DoScale scaleInIcons1{1, 2, 0, ::Ease::OutSine};
    DoFade fadeOutAlpha{1, 0.5f, 0, ::Ease::InCubic};

    std::shared_ptr<CardOverLimitModel> model;
    int32_t itemNum = 0;
    bool skipFlag = false;

    Observable<Unit> Initialize(std::shared_ptr<CardOverLimitModel> m);
    void Run();
    void InitializeSettings() override;
    void SkipPerformance();
    void PetalRelease();
    void End();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardOverLimitPerformer)

protected:
    void OnUpdate() override;

private:
    enum class Tap { None, Skip, End, Done };
    Tap tap_ = Tap::None;
    SequencePtr own_;  // the show's own tweens, killed by the skip
    std::vector<SequencePtr> running_;
};

}  // namespace Performances

class CardAwakeningPerformerPlayerPanelDisplayOption : public PanelDisplayOption {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
    CardAwakeningPerformerPlayerPanelDisplayOption(std::shared_ptr<UserCardData> oldUserCardData, TYPE awakeningType,
                                                   AwakeningRewardList rewardInfoList, DEFINE_APP::PANEL_ID backPanelId)
        : oldUserCardData(std::move(oldUserCardData)),
          awakeningType(awakeningType),
          rewardInfoList(std::move(rewardInfoList)),
          backPanelId(backPanelId) {}
    explicit CardAwakeningPerformerPlayerPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_AWAKENING_PERFORMER; }
    bool isHighFrameRate() const override { return true; }
    bool isAutoSubTutorial() const override { return false; }
    DEFINE_APP::BG_TYPE bgType() const override { return DEFINE_APP::BG_TYPE::NONE; }

    std::shared_ptr<UserCardData> oldUserCardData;
    TYPE awakeningType = TYPE::EVOLVE;
    AwakeningRewardList rewardInfoList;
    DEFINE_APP::PANEL_ID backPanelId = DEFINE_APP::PANEL_ID::NONE;
};

class CardAwakeningPerformerPlayerPanelController : public PanelController {
public:
    using TYPE = DEFINE_APP::CARD_AWAKENING::TYPE;
    // One spent item's thumbnail.
    struct ItemResultInstance {
        AssetRef<Texture2D> textureThumbnail;
        RectF thumbnailUv{0, 0, 1, 1};
        bool ready = false;
    };

    Handle<Performances::CardEvolvePerformer> cardEvolvePerformer;
    Handle<Performances::CardOverLimitPerformer> cardOverlimitPerformer;

    TYPE awakeningType = TYPE::EVOLVE;
    int32_t cardId = 0;
    std::shared_ptr<UserCardData> userCardData, oldUserCardData;
    DEFINE_APP::PANEL_ID backPanelId = DEFINE_APP::PANEL_ID::NONE;
    AwakeningRewardList awakeningRewardList;
    std::vector<std::shared_ptr<ItemInfo>> viewItemInfoGroupSpendList;
    std::vector<std::shared_ptr<ItemResultInstance>> itemResultInstancesList;
    int32_t totalDlCnt = 0, maxDlCnt = 0;
    std::shared_ptr<ModalDisplayOption> resultModal;
    // The sprite atlas of item icons; empty: every thumbnail is downloaded.
    std::string itemSpriteAtlas;

    // What closing the result opens: nothing (back one panel) while a step
    // is left, else the card page's panels by where awakening was opened.
    static std::vector<std::shared_ptr<PanelDisplayOption>> ClosePanels(const UserCardData& card,
                                                                        DEFINE_APP::PANEL_ID backPanelId,
                                                                        bool& rebuildPage);
    void OnCloseBtnCallback();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardAwakeningPerformerPlayerPanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;

private:
    void ThumbnailReady();
    bool instantiated_ = false;
};

class CardAwakeningResultModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kEvolvePrefabPath = "Prefabs/Modal/Card/CardEvolveResultModal";
    static constexpr const char* kOverlimitPrefabPath = "Prefabs/Modal/Card/CardOverlimitResultModal";
    // Closing by its button or a tap outside closes, then runs `onClose`.
    static std::shared_ptr<CardAwakeningResultModalDisplayOption> Make(DEFINE_APP::CARD_AWAKENING::TYPE type,
                                                                       int32_t cardId, AwakeningRewardList rewards,
                                                                       std::function<void()> onClose);
    std::string openSEName() const override { return "se_main_0227"; }

    int32_t cardId = 0;
    AwakeningRewardList rewardInfoList;

protected:
    explicit CardAwakeningResultModalDisplayOption(std::string path) : ModalDisplayOption(std::move(path)) {}
};

class CardEvolveResultModalController : public ModalController {
public:
    Handle<Text> txtResultMessage, txtRewardMessage1, txtRewardMessage2;
    Handle<CardDataView> cardDataView;
    std::string reward1, reward2, voiceCueName;
    bool isNocta = false;

    void SetRewardMessage(const std::string& text);
    void ViewActionPrep() override;
    void ViewActionDidAppear() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardEvolveResultModalController)
};

class CardOverlimitResultModalController : public ModalController {
public:
    Handle<Text> txtMessage, txtActiveSkillDescription, txtPassiveSkillDescription;
    Handle<CardDataView> cardDataView;
    Handle<CardParameterDataView> lvParameterDataView;
    Handle<SceneObject> objActiveSkill, objPassiveSkill;
    std::string voiceCueName;
    bool isNocta = false;

    void ViewActionPrep() override;
    void ViewActionDidAppear() override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardOverlimitResultModalController)
};
