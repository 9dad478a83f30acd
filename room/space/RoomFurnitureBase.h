#pragma once
// One piece of furniture in the room, bound to the player's record of it and
// to its kind. The base holds what every kind shares: the edit states (WAIT,
// SELECT, MOVE, ENTRY) and their menus, turning, tints, storing, placing from
// the shop or the storage, and the hooks by which pieces resting on a moved
// piece follow it. Its renderer parts are told of nearly every event; the
// kinds (floor, border, group, wall) place the piece on their cells.
//
// Only the room's owner edits. A visitor may still select a piece by a tap:
// its menu offers the information (and the action of pieces that have one),
// and its colour does not change.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/master/room/MstRoomData.h"
#include "model/user/UserRoomData.h"
#include "room/space/RoomAssets.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContentEffect.h"
#include "room/space/RoomContentMenu.h"

class IRoomFurnitureLinkAction;
class RoomFurnitureBase;
class RoomFurnitureManager;
class RoomFurnitureRelationNode;
class RoomGridFloorManager;
class RoomGridWallManager;

// A renderer part of a piece (the pictures, the skeleton): told of what the
// piece does. The three Is hooks may veto; the three menu hooks may change
// the list the kind built.
class RoomFurnitureComponentBase {
public:
    using STATE = DEFINE_APP::ROOM::FURNITURE_STATE;
    virtual ~RoomFurnitureComponentBase() = default;
    virtual int priority() const { return 0; }
    virtual int drawOrderRange() const { return 0; }
    virtual void OnPrepare(RoomContext*, RoomFurnitureBase*) {}
    virtual void OnCompleteLoadAssets() {}
    virtual void OnPrepared() {}
    virtual void OnChangeState(STATE) {}
    virtual void OnSetDrawOrder(int) {}
    virtual void OnSetRayCastTarget(bool) {}
    virtual void OnChangeCollider() {}
    virtual void OnChangeImage() {}
    virtual void OnPlacementImage() {}
    virtual void OnSetColor(const Color&) {}
    virtual void OnOpenMenu(IRoomContentMenu*) {}
    virtual void OnCloseMenu() {}
    virtual std::vector<RoomContentMenuItem> OnGetSelectMenuItems(std::vector<RoomContentMenuItem> list) {
        return list;
    }
    virtual std::vector<RoomContentMenuItem> OnGetMoveMenuItems(std::vector<RoomContentMenuItem> list) { return list; }
    virtual std::vector<RoomContentMenuItem> OnGetEntryMenuItems(std::vector<RoomContentMenuItem> list) { return list; }
    virtual bool IsSelect() { return true; }
    virtual bool IsMoveStart() { return true; }
    virtual bool IsStorage() { return true; }
    virtual void OnStorage() {}
    virtual void OnDelete() {}
};

// The short swell of a piece when it is selected or starts being placed:
// 1 + 0.1 sin over 0.3 seconds.
class RoomFurnitureSelectReaction {
public:
    static constexpr float ANIMATION_TIME = 0.3f;
    void Play() {
        scale = 1;
        timer = 0;
        isRunning = true;
    }
    void Update(float deltaTime);
    float scale = 1;
    float timer = 0;
    bool isRunning = false;
};

class RoomFurnitureBase : public RoomContentBase {
public:
    using STATE = DEFINE_APP::ROOM::FURNITURE_STATE;
    using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;
    using MenuItems = std::vector<RoomContentMenuItem>;
    static constexpr const char* SE_SELECT = "se_main_0219";

    RoomFurnitureBase();
    ~RoomFurnitureBase() override;

    // ---- creation ----
    virtual void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState);
    virtual void CompleteLoadAssets(const ContentInfo& contentInfo);
    virtual void UpdateItemData(const std::string& userItemId);
    void AddComponent(RoomFurnitureComponentBase* component);

    // ---- what others read ----
    const UserRoomItemData& itemData() const { return *itemData_; }
    UserRoomItemData& mutableItemData() { return *itemData_; }
    const std::shared_ptr<UserRoomItemData>& itemDataPtr() const { return itemData_; }
    const MstRoomItemData& kind() const { return *kind_; }
    std::string userItemId() const { return itemData_->id().value_or(std::string()); }
    const std::string& objectName() const { return objectName_; }
    const std::string& templatePath() const { return templatePath_; }
    void setTemplatePath(std::string path) { templatePath_ = std::move(path); }
    std::string contentName() const override { return kind_ ? kind_->name : std::string(); }
    int drawOrderRange() const override;
    float displayHeight() const override;
    STATE currentState() const { return currentState_; }
    STATE firstState() const { return firstState_; }
    bool isStateWait() const { return currentState_ == STATE::WAIT; }
    bool isStateSelect() const { return currentState_ == STATE::SELECT; }
    bool isStateMove() const { return currentState_ == STATE::MOVE; }
    bool isStateEntry() const { return currentState_ == STATE::ENTRY; }
    bool isMoving() const override { return isStateMove() || isStateEntry(); }
    // The piece's action with characters (skeletal pieces whose renderer made
    // one); borrowed from the renderer.
    bool isEnabledLinkAction() const { return linkAction_ != nullptr; }
    IRoomFurnitureLinkAction* linkAction() const { return linkAction_; }
    void SetLinkAction(IRoomFurnitureLinkAction* action) { linkAction_ = action; }
    const std::vector<RoomActionPoint*>* actionPoints() const override;
    bool isEnabledRelation() const override { return false; }
    bool isRelationTarget() const { return isRelationTarget_; }
    RoomFurnitureRelationNode* relationTree() const { return relationTree_.get(); }
    const ContentInfo& contentInfo() const { return contentInfo_; }
    IRoomContentMenu* menu() const { return menu_; }
    bool isEnabledSerialConfirm() const { return isEnabledSerialConfirm_; }
    bool isStartedRelation() const { return isStartedRelation_; }
    bool isRayCastTarget() const { return isRayCastTarget_; }
    // Where the piece's touches go: itself, its group, or the piece it rides on.
    RoomFurnitureBase* inputTarget() const { return inputTarget_; }
    void SetInputListener(RoomFurnitureBase* target) { inputTarget_ = target; }
    RoomFurnitureSelectReaction& selectReaction() { return selectReaction_; }
    // The particle effects of a skeletal piece, made on the piece's object at
    // their first use; none for the other kinds, or while the piece has no
    // object (a headless room). `madeEffectPlayer` makes none.
    RoomContentEffectPlayer* effectPlayer();
    RoomContentEffectPlayer* madeEffectPlayer() const { return effectPlayer_.Get(); }
    // Opacity of the fade-in after the room has launched.
    bool isFading() const { return fadeTime_ >= 0; }
    bool isDestroyed() const { return isDestroyed_; }
    void MarkDestroyed() { isDestroyed_ = true; }
    RoomAxis relation;
    Vector2 adjustMovePos;

    int GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT drawPoint) const;
    void SetDrawOrder(int baseOrder) override;
    void SetRotation(int rotation) override;
    void OnStartClippingMode() override;
    void OnEndClippingMode() override;

    // ---- the edit cycle ----
    void OnSelect();
    void OnMoveStart();
    void OnEntry();
    virtual void OnDeselect();
    virtual void OnDragStart(Vector2 pos);
    virtual void OnTouchEnd();
    virtual void MultipleSelect();
    virtual void MultipleDeselect();
    virtual void OnActionWithAvatar();
    virtual void OnRelationSelect(RoomFurnitureBase& parent, bool isEnabled, STATE stateId);
    virtual void OnRelationAlignment(RoomFurnitureBase& /*parent*/) {}
    virtual void OnStorage();
    virtual void OnDelete();
    virtual void Rotation();
    virtual void MoveConfirm();

    // ---- looks ----
    void SetColor(float alpha);
    virtual void SetColor(const Color& color);
    void ChangeImage();
    void ChangeCollider();
    void PlacementImage();
    virtual void SetRayCastTarget(bool isEnabled);
    virtual bool IsGridOutRange(const RoomRect& /*rect*/) const { return false; }
    bool IsClockwiseRect() const;

    // ---- menus ----
    void OpenMenu(MenuItems items);
    void CloseMenu();
    virtual MenuItems GetSelectMenuItems() { return {}; }
    virtual MenuItems GetMoveMenuItems() { return {}; }
    virtual MenuItems GetEntryMenuItems() { return {}; }
    // The handlers the kinds bind to their menus; true closes the menu.
    bool OnSelectMenuMove();
    bool OnSelectMenuInformation();
    bool OnSelectMenuStorage();
    bool OnSelectMenuMultipleStorage();
    bool OnSelectMenuAction();
    bool OnMoveMenuCancel();
    bool OnMoveMenuRotation();
    bool OnMoveMenuConfirm();
    bool OnEntryMenuConfirm();
    bool OnEntryMenuStorage();
    bool OnEntryMenuRotation() { return OnMoveMenuRotation(); }
    bool OnEntryMenuCancel();
    bool OnEntryMenuSerialConfirm();

    // Once per frame: the bounce and the fade-in.
    void Update(float deltaTime);

    // Children before their parent, the root's own piece left out.
    static void PostOrder(const RoomFurnitureRelationNode& node, const std::function<void(RoomFurnitureBase&)>& action);

protected:
    void ChangeState(STATE next);
    virtual void SelectSettings(bool isSelect);
    virtual void StartEntry();
    void Prepared();
    bool IsValidPlace();
    virtual void SetObjectNameOf(const std::string& prefix);
    void SetObjectName() override {}
    RoomFurnitureManager* manager() const;
    RoomGridFloorManager& floorGrid() const;
    RoomGridWallManager& wallGrid() const;
    bool isOwnerRoom() const;
    bool isPlacementOk(bool ok);  // shared tail of the placement tests
    void ShowPlacement(bool ok, const std::vector<RoomGridBase*>& cells);
    bool isStorable() const { return kind_ && !kind_->is_not_storageable; }
    bool isTreeStorable() const;
    void ForEachComponent(const std::function<void(RoomFurnitureComponentBase&)>& action);
    MenuItems AskParts(MenuItems items, MenuItems (RoomFurnitureComponentBase::*hook)(MenuItems));
    RoomContentMenuItem Item(MENU type, int priority, bool (RoomFurnitureBase::*handler)());
    Vector2 ScreenCentreInRoom() const;
    // The view slides after the piece while it is picked or dragged, so it
    // stays on screen; a piece still loading is not in the player's hand.
    void FollowInView();
    // The spots where characters use the piece, worked out again for where
    // it stands now (a piece still loading has none yet).
    void RefreshActionPoints();

    std::shared_ptr<UserRoomItemData> itemData_;
    std::shared_ptr<MstRoomItemData> kind_;
    STATE currentState_ = STATE::WAIT;
    STATE firstState_ = STATE::WAIT;
    ContentInfo contentInfo_;
    IRoomContentMenu* menu_ = nullptr;
    bool isStartedRelation_ = false;
    bool isEnabledSerialConfirm_ = false;
    bool isRelationTarget_ = false;
    bool isRayCastTarget_ = true;
    bool isDestroyed_ = false;
    std::unique_ptr<RoomFurnitureRelationNode> relationTree_;
    std::vector<RoomFurnitureComponentBase*> components_;
    RoomFurnitureBase* inputTarget_ = nullptr;
    IRoomFurnitureLinkAction* linkAction_ = nullptr;
    RoomFurnitureSelectReaction selectReaction_;
    Handle<RoomContentEffectPlayer> effectPlayer_;
    std::string objectName_;
    std::string templatePath_;
    float fadeTime_ = -1;

private:
    void EntryConfirm(const std::string& userItemId);
    void EntryCancel();
    void EntryStorage();
    void EntryFailed();
    void DropBundleWhenLast();
    int partsDrawOrderRange() const;
    int effectDrawOrderRange(DEFINE_APP::ROOM::DRAW_POINT drawPoint) const;
    // Played effects ask the piece's orders while their object lives, which
    // may be a little longer than the piece.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
