/*
 * Declares the two home page panels, the row and slot views they hold, and two text-entry modals
 * with the options that carry their input. Handles point at scene objects that are assigned from
 * outside when the page is built. Views and modal options hand the player's input back through
 * std::function members, so they need not know the panel. The home team panel keeps its own slot
 * map, whose type comes from ProfileRules.
 */
#pragma once
// The home page's profile (panel 1101) and home team (panel 1102): the
// player's name, game id, login days and comment with their edit and copy
// buttons and the card of team slot 1; the five slots of the home team, each
// a card and a background, saved together once every slot is whole.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "shell/profile/ProfileRules.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class Image;
class InputField;
class Text;

// One row of the profile. The builder sets refType right after adding the view; the four rows use
// NAME, ID, LOGINS and COMMENT, so the default LEVEL belongs to none of them.
class HomeUserProfileParamDataView : public BaseDataView {
public:
    enum class REF_PARAM_TYPE : int32_t { LEVEL = 0, NAME = 1, ID = 2, LOGINS = 3, COMMENT = 4 };
    enum class EDIT_ICON_TYPE : int32_t { NONE = 0, INPUT = 1, COPY = 2 };

    REF_PARAM_TYPE refType = REF_PARAM_TYPE::LEVEL;
    // Both are labels on the edit button, built at the same place and size, so having both active
    // draws one text over the other.
    Handle<SceneObject> objEditIconRename, objEditIconCopy;
    Handle<ButtonComponent> btnEdit;
    Handle<Text> txtDetail;
    // One string parameter is the shape shared by OnEndEditUserName, OnEndEditUserComment and
    // OnClickCopyUserId, so each fits here once bound to its panel.
    std::function<void(const std::string&)> editCallback;

    void InitEditButton(EDIT_ICON_TYPE iconType, std::function<void(const std::string&)> callback);
    void UpdateParamText();
    void Reset();
    void SetEditIcon(EDIT_ICON_TYPE type);
    std::string paramDetailString() const;
};

class UserProfileChangeModalDisplayOption : public ModalDisplayOption {
public:
    enum class OPEN_TYPE : int32_t { NONE = 0, NAME = 1, COMMENT = 2 };
    // The protected constructor keeps outside code from creating an option directly, so callers
    // get one here, already shared.
    static std::shared_ptr<UserProfileChangeModalDisplayOption> Make(OPEN_TYPE type, std::string defaultText,
                                                                     std::function<void(const std::string&)> done);
    OPEN_TYPE openType = OPEN_TYPE::NONE;
    std::string defaultText;
    std::function<void(const std::string&)> doneCallback;

protected:
    UserProfileChangeModalDisplayOption();
};

class UserProfileChangeModalController : public ModalController {
public:
    Handle<ButtonComponent> btnClose, btnDone;
    Handle<Text> txtTitle;
    // Both groups are built around the same point of the window; showing the two at once would
    // overlap their fields.
    Handle<SceneObject> objNameChange, objCommentChange;
    Handle<InputField> inputFieldNameChange, inputFieldCommentChange;

protected:
    void ViewActionInstantiate() override;
};

// The birthday entry: a month and a day, checked as a date; nothing opens it
// yet, so its caller says what becomes of the two texts.
class ProfileBirthDayInputModalDisplayOption : public ModalDisplayOption {
public:
    // The same constant registers the modal's builder and goes to the base constructor, so the two
    // cannot drift apart.
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Home/ProfileBirthDayInputModal";
    using Done = std::function<void(const std::string& month, const std::string& day)>;
    static std::shared_ptr<ProfileBirthDayInputModalDisplayOption> Make(Done done);
    Done doneCallback;

protected:
    ProfileBirthDayInputModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class ProfileBirthDayInputModalController : public ModalController {
public:
    Handle<InputField> inputFieldMonth, inputFieldDay;

    // Both whole numbers, and "2020/{month}/{day}" a date of that leap year.
    static bool CheckBirthDayString(const std::string& month, const std::string& day);
    // The done buttons follow the check of the two texts.
    void OnEndEditMonthAndDay(const std::string& unused);
    void OnClickDone();
    void ViewActionInstantiate() override;
};

class HomeUserProfilePanelController : public PanelController {
public:
    Handle<ButtonComponent> btnDeck, btnExpansion;
    Handle<HomeUserProfileParamDataView> dataViewUserName, dataViewUserId, dataViewLogins, dataViewUserComment;
    Handle<SceneObject> cardParent;

    void OnEndEditUserName(const std::string& text);
    void OnEndEditUserComment(const std::string& text);
    void RequestApiProfileChangeSingle(const std::string& key, const std::string& value, std::function<void()> success);
    void OnClickTabDeck();
    void OnClickCopyUserId(const std::string&);

protected:
    void ViewActionWillAppear() override;

private:
    void InitializePanel();
    // The first six parameters are all strings, so two swapped arguments still compile; check
    // their order at each call.
    void Change(const std::string& title, const std::string& emptyMessage, const std::string& current,
                const std::string& key, const std::string& doneMessage, const std::string& text,
                const Handle<HomeUserProfileParamDataView>& row, bool storeName);
};

class HomeFavoriteDeckSlotDataView : public BaseDataView {
public:
    Handle<GameImageView> charaImageView, bgImageView;
    Handle<ButtonComponent> btnCardSelect, btnBgImageSelect;
    Handle<Text> txtCard;
    // Slot numbers count from 1, so 0 means no slot has been assigned yet.
    int32_t slotInfoNo = 0;
    // Here and in homeBgId, 0 stands for nothing chosen: ProfileRules counts only ids above 0.
    int32_t cardId = 0;
    int32_t homeBgId = 0;
    // Takes three plain integers, as OnSlotChange does with number, card id and background id; the
    // compiler will not notice a changed order.
    std::function<void(int32_t, int32_t, int32_t)> selectCallback;

    void Init(int32_t no, const std::shared_ptr<UserFavoriteDeckData::SlotInfo>& slot,
              std::function<void(int32_t, int32_t, int32_t)> select);
    void OnClick_btnCardSelect();
    void OnClick_btnBgImageSelect();

private:
    void ShowCard();
    void ShowBg();
};

class HomeUserFavoriteDeckPanel : public PanelController {
public:
    // A byte alpha of 157 as a fraction, about 0.616. The float operands matter, as whole-number
    // division would give 0.
    static constexpr float inactiveAlpha = 157.0f / 255.0f;
    // Filled from left to right, so index 0 is slot 1 and index 4 is slot 5.
    std::vector<Handle<HomeFavoriteDeckSlotDataView>> favoriteDeckSlotDataView;
    Handle<ButtonComponent> btnConfirm;
    // The Image on btnConfirm's own object, not a separate picture.
    Handle<Image> image;
    ProfileRules::Slots tempSlotInfos;

    void OnSlotChange(int32_t no, int32_t cardId, int32_t homeBgId);
    void OnConfirm();
    bool confirmEnabled() const;

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    void SetConfirm(bool enabled);
};

void RegisterProfileTemplates();
