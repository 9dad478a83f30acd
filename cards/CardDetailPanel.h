#pragma once
// The card detail: one card large with its name, voice actor, stats, skills,
// meter, awakening marks and story buttons, from the player's record or from
// the master row in its initial or final state. The player switches among
// the illustrations evolution has unlocked; leaving after a switch sends the
// choice ("card/illust/change") and leaves once it is answered.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CardDataViewM;
class CardExpMeterDataView;
class MstCardData;
class SpriteAtlasUV;
class Text;
class UserCardData;

class CardStoryBtnDataView : public BaseDataView {
public:
    enum class BTN_TYPE : int32_t { BTN_STORY = 1, BTN_MOVIE = 2 };
    static constexpr const char* ICON_MOVIE_NAME = "icon_movie";
    static constexpr const char* ICON_STORY_NAME = "icon_story";
    static constexpr const char* NAME_MOVIE = "ムービー";
    static constexpr const char* NAME_STORY = "ストーリー{0}";

    Handle<Text> iconText;
    Handle<Text> text;
    Handle<ButtonComponent> btnComponent;
    Handle<SceneObject> objNewIcon;
    BTN_TYPE type = BTN_TYPE::BTN_STORY;
    int32_t id = 0;
    std::string iconName;

    // The new mark shows exactly when the player's chara story of the id is
    // unread.
    void Init(int32_t id, BTN_TYPE type, int32_t num, ViewAction onClick);
    void SetBtnEnable(bool enable);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardStoryBtnDataView)
};

class CardDetailDataView : public BaseDataView {
public:
    static constexpr int32_t CARD_STORY_MAX = 4;

    Handle<CardDataViewM> cardDataViewM;
    Handle<Text> txtCardName;
    Handle<Text> txtCastName;
    Handle<CardExpMeterDataView> expMeterDataView;
    Handle<Text> txtHp, txtAtk, txtDef, txtSpd;
    Handle<Text> txtPassiveSkillName, txtPassiveSkillDescription, txtPassiveSkillRate;
    Handle<Text> txtActiveSkillName, txtActiveSkillDescription, txtActiveSkillRate;
    Handle<SpriteAtlasUV> imgEvolveIcon, imgOverlimitIcon;
    Handle<ButtonComponent> btnEnhance, btnAwakening, btnExpansion, btnChangeIllustType;
    // The story and movie buttons, one per evolution step.
    Handle<CardStoryBtnDataView> btnStory1, btnStory2, btnStory3, btnStory4;
    CardStoryBtnDataView* StoryButton(int32_t index) const;
    Handle<SceneObject> objStoryBtn;

    std::shared_ptr<MstCardData> mstCardData;
    std::shared_ptr<UserCardData> userCardData;
    int32_t illustType = 0;
    bool isShowMaxLv = false;
    bool isShowButtons = false;
    int32_t cardId = 0;
    int32_t maxIllustType = 0;
    // The panel the enhance and awaken buttons open from (set by the host).
    PanelController* host = nullptr;
    // Or the modal that hosts the body: its buttons check only the page
    // manager and the request queue, and enhance and awaken close it and open
    // the card page at that panel.
    ModalController* hostModal = nullptr;

    // The player's record when owned, else the initial master state.
    void Init(int32_t cardId, bool isShowButtons);
    // The master row alone, in the final (isShowMaxLv) or initial state.
    void Init(int32_t cardId, bool isShowMaxLv, bool isShowButtons);
    void InitCardMovieButton();
    void SetImageAwakeningCnt(int32_t evolveNum, int32_t overlimitNum);
    void OnEnhance();
    void OnAwakening();
    void OnExpansion();
    void OnChangeIllustType();
    void OnCardStory(BaseDataView* button);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardDetailDataView)

private:
    void Draw();
    void DrawMaster();
    bool Busy() const;
};

class CardDetailModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/CardDetailModal";
    // The player's data (the initial master state when not owned).
    static std::shared_ptr<CardDetailModalDisplayOption> Make(int32_t cardId);
    // The master row, in its final (isShowMaxLv) or initial state.
    static std::shared_ptr<CardDetailModalDisplayOption> Make(int32_t cardId, bool isShowMaxLv);

    int32_t cardId = 0;
    bool useMasterData = false;
    bool isShowMaxLv = false;

protected:
    CardDetailModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CardDetailModalController : public ModalController {
public:
    Handle<CardDetailDataView> cardDetailDataView;

    void ViewActionInstantiate() override;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardDetailModalController)
};

class CardDetailPanelController : public PanelController {
public:
    static constexpr const char* kTitle = "フォトメモ詳細";
    static constexpr const char* kSubtitleButtons = "詳細確認・強化・覚醒ができます";
    static constexpr const char* kSubtitle = "詳細確認ができます";

    Handle<CardDetailDataView> cardDetailDataView;
    Handle<ButtonComponent> btnBack;
    Handle<Text> txtHeaderTitle;
    Handle<Text> txtHeaderSubTitle;
    bool useMasterData = false;
    bool isShowMaxLv = false;
    bool isShowButtons = false;
    int32_t cardId = 0;

    // The illustration switch to send on leaving, if any: true when the
    // player owns the card and its stored type differs from the shown one.
    bool NeedsIllustSave() const;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardDetailPanelController)

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void ViewActionWillDisappear() override;
};
