#pragma once
// The team editor: every team of the player side by side in a snapping
// list, the centred team's name, total power and main-team mark. The player
// edits slots through the slot views, fills the centred team automatically,
// saves every edited team at once, disbands the centred team and chooses
// the chara lent to friends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/nav/PanelController.h"
#include "teams/deck/DeckAutoLogic.h"
#include "teams/deck/DeckViews.h"

class ButtonComponent;
class CenterOnChild;
class PageController;
class Image;
class SceneObject;
class Text;

class DeckEditPanelController : public PanelController {
public:
    static constexpr const char* kSavedMessage = "チーム編成を保存しました。";
    static constexpr const char* kNoMainCard = "メインフォトメモがセットされていないスロットがあります。";
    static constexpr const char* kWrongCard = "パラメータが不正です。";
    // A team holds each card and each chara once; the server refuses the rest.
    static constexpr const char* kSameCard = "同じフォトメモが複数セットされています。";
    static constexpr const char* kSameChara = "同じキャラが複数のスロットにセットされています。";
    static constexpr const char* kRenamedMessage = "チーム名を変更しました。";
    static constexpr const char* kLeaveMessage = "編成中のチームがあります。\n保存せずに編成を終了しますか？";
    // The tutorial's command that lifts one of the panel's buttons above
    // its curtain, and the two buttons it names.
    static constexpr const char* kTutorialMaskCommand = "mask";
    static constexpr const char* kTutorialAutoEditTarget = "deck_auto_edit";
    static constexpr const char* kTutorialConfirmTarget = "deck_confirm";

    Handle<SceneObject> deckParent;
    Handle<CenterOnChild> centerOnChild;
    Handle<ButtonComponent> btnDeckName;
    Handle<Text> txtDeckName;
    Handle<Text> txtTotalStatus;
    Handle<SceneObject> objMainDeckIcon;
    Handle<SceneObject> pageDot;
    Handle<SceneObject> objLendingFilter;
    Handle<ButtonComponent> btnConfirm;
    Handle<ButtonComponent> btnAutoEdit;
    Handle<ButtonComponent> btnDissolution;
    Handle<ButtonComponent> btnChangeLending;
    Handle<ButtonComponent> btnBack;

    std::vector<Handle<DeckDataView>> deckDataViewList;
    int32_t editDeckId = 0;
    std::string deckName;
    Handle<DeckSlotDataView> selectLending;
    DeckAutoLogic::CardList userCardAutoList;
    DeckAutoSetting userDeckAutoSetting;
    bool isAutoCharaSet = true;
    bool isEventEffect = false;
    int32_t eventId = 0;
    DEFINE_APP::PANEL_ID prePanelId = static_cast<DEFINE_APP::PANEL_ID>(0);

    void ViewActionPrep() override;
    void ViewActionWillDisappear() override;
    void OnBeforeTransition(std::function<void(bool)> answer) override;
    void CallTutorialAction(const MstFrontTutorialActionData& action) override;

    void OnConfirm();
    void OnAutoEdit();
    void OnDissolution();
    void OnChangeLending();
    void OnDeckNameChange();
    virtual void OnSelectLendingApiAccess(DeckSlotDataView* dataView);
    void OnChangedCenter(SceneObject* centred);
    void onCardSelectCheck(int32_t deckNo);
    // The auto-set modal's reports.
    void onSetAutoDeck(DeckAutoLogic::CardList cards, const DeckAutoSetting& setting, bool isCharaSet);
    void GetCharaSet(bool isCharaSet) { isAutoCharaSet = isCharaSet; }

    // Builds the team views and binds the buttons (once the lending record
    // is current), then starts the confirm and lending waits.
    void ShowTeams();
    // What a disband's answer brings: fresh views, the main team moved to
    // the lending team when it was the one disbanded, the lending team
    // centred.
    void AfterDisband(int32_t deckNo);
    // The automatic build over userCardAutoList with the panel's setting.
    void RunAutoBuild(bool keepCharas);
    // Whether any team's edit state differs from its stored team.
    bool IsEdited() const;
    // The first save-check message, or empty.
    std::string SaveCheckMessage() const;
    DeckDataView* CenteredView() const;
    bool confirmWaitPending() const { return confirmWait_; }

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditPanelController)

protected:
    void OnUpdate() override;

private:
    void BuildList();
    void SetUpViews(bool badges, int32_t event);
    void RefreshSetButtons();
    void StartWaits();
    void StartConfirmWait();
    void ShowDots(int32_t index);
    void ShowTotal(const DeckDataView* view);
    void EndLending();
    PageController* Page() const;

    void AfterAnswer(std::function<void()> then);

    std::vector<std::function<void()>> afterAnswer_;
    bool prepared_ = false;
    bool confirmWait_ = false;
    bool lendingWait_ = false;
    std::vector<Handle<Image>> dots_;
};
