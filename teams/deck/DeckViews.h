#pragma once
// The team view (DeckDataView: one team's five slots, in a quest also the
// supporter) and the slot view (DeckSlotDataView: the chara's deck icon, the
// main and sub card, the slot power and four stats, the supporter and
// lending marks). In edit mode the team view owns a fresh edit state per
// Init and the slot views show and change its working slots; in view mode
// they show the stored slots and a long tap opens the slot's power detail.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "teams/DeckEditInfo.h"
#include "teams/deck/DeckAutoBuild.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CardDataView;
class GameImageView;
class Image;
class LeaderCardData;
class LongTapContents;
class SceneObject;
class Text;
class UserDeckData;

class DeckSlotDataView : public BaseDataView, public IDeckAutoSlot {
public:
    using PowerCallback = std::function<void(int32_t deckNo)>;
    using LendingCallback = std::function<void(DeckSlotDataView*)>;

    Handle<GameImageView> charaImageView;
    Handle<ButtonComponent> btnTapChara;
    Handle<LongTapContents> longTapChara;
    Handle<ButtonComponent> btnLending;
    Handle<CardDataView> mainCardDataView;
    Handle<CardDataView> subCardDataView;
    Handle<SceneObject> objFollower;
    Handle<SceneObject> objLending;
    Handle<SceneObject> editModeActivations;
    Handle<SceneObject> objCharaBase;
    Handle<Text> txtTotal;
    Handle<Text> txtHp;
    Handle<Text> txtAtk;
    Handle<Text> txtDef;
    Handle<Text> txtSpd;

    // Edit mode: shows and changes the working slot of the slot's number.
    void Init(std::shared_ptr<DeckSlotInfo> deckSlotInfo, std::shared_ptr<DeckEditInfo> deckEditInfo,
              bool enableEventEffectBadge, int32_t eventId, PowerCallback callBack);
    // View mode: the stored slot; long taps open its power detail.
    void Init(std::shared_ptr<DeckSlotInfo> deckSlotInfo, bool enableEventEffectBadge, int32_t eventId);

    // The working slot's power (edit mode; 0 otherwise).
    int32_t GetSlotPower() const;
    void SetStatusText();
    void SetLendingBtn(LendingCallback callBack);
    void SetLendingBtn(bool isActive);
    void SetLendingMark(bool isActive);

    virtual void OnTapChara();
    virtual void OnLongTapChara();
    virtual void OnTapMainCard();
    virtual void OnTapSubCard();
    virtual void OnLongTapMainCard();
    virtual void OnLongTapSubCard();
    void OnAutoSetChara(int32_t charaId) override;
    void OnAutoSetMainCard(int32_t cardId) override;
    void OnAutoSetSubCard(int32_t cardId) override;

    // The choices of the choice modals.
    void ApplyChara(int32_t charaId);
    void ApplyMainCard(int32_t cardId);
    void ApplySubCard(int32_t cardId);

    const DeckSlotInfo* autoSlotInfo() const override { return WorkSlot(); }
    bool autoIsLending() const override { return isLending; }

    // The working slot in edit mode, the stored slot in view mode.
    DeckEditInfo::EditSlotInfo* editSlot() const;
    const DeckSlotInfo* WorkSlot() const;
    const std::shared_ptr<DeckSlotInfo>& slotInfo() const { return slotInfo_; }
    const std::shared_ptr<DeckEditInfo>& deckEditInfo() const { return deckEditInfo_; }

    bool isEditMode = false;
    bool isLending = false;
    bool enableEventEffectBadge = false;
    int32_t eventId = 0;

    static DeckSlotDataView* BuildTemplate(SceneObject* parent, float x, float y);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckSlotDataView)

private:
    void ShowChara(const DeckSlotInfo* slot);
    void ShowCard(CardDataView* view, int32_t cardId, bool main);
    void OpenPowerDetail(const std::shared_ptr<DeckSlotInfo>& slot);
    void OpenCardDetail(int32_t cardId);
    bool Busy() const;

    std::shared_ptr<DeckSlotInfo> slotInfo_;
    std::shared_ptr<DeckEditInfo> deckEditInfo_;
    PowerCallback getPowerCallBack_;
};

class DeckDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/DeckDataView";
    static constexpr int32_t QUEST_SLOT_COUNT = 6;
    static constexpr int32_t DECK_EDIT_SLOT_COUNT = 5;
    enum class DECK_EDIT_MODE : int32_t { NORMAL = 0, LENDING = 1 };
    static constexpr const char* kNormalMessage = "入れ替えたいフォトメモを選択してください。";
    static constexpr const char* kLendingMessage = "フレンドへの貸出キャラを選択してください。";

    Handle<SceneObject> trMessage;
    Handle<Text> txtMessage;
    Handle<Image> imgMessageBg;
    Handle<SceneObject> editModeActivations;
    std::vector<Handle<DeckSlotDataView>> deckSlotViewList;
    std::vector<Handle<DeckSlotDataView>> deckSlotViews;

    void Init(std::shared_ptr<UserDeckData> userDeckData, std::shared_ptr<DeckSlotInfo> supportSlotInfo,
              bool isEditMode, bool enableEventEffectBadge, int32_t eventId, std::function<void(int32_t)> cardSelect);
    void OnChangeMessage(DECK_EDIT_MODE mode);
    int32_t GetTotalDeckPower() const;
    // The slot views in use, as the automatic builder takes them.
    DeckAutoBuild::Slots AutoSlots() const;

    const std::shared_ptr<UserDeckData>& userDeckData() const { return userDeckData_; }
    const std::shared_ptr<DeckEditInfo>& deckEditInfo() const { return deckEditInfo_; }
    bool isEditMode() const { return isEditMode_; }

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckDataView)

private:
    std::shared_ptr<UserDeckData> userDeckData_;
    std::shared_ptr<DeckSlotInfo> supportSlotInfo_;
    std::shared_ptr<DeckEditInfo> deckEditInfo_;
    bool isEditMode_ = false;
    bool enableEventEffectBadge_ = false;
    int32_t eventId_ = 0;
    std::function<void(int32_t)> cardSelectCallBack_;
};
