#pragma once
// The room's characters: each character of the room's deck is an avatar, a
// room content standing on one floor cell that carries a puppet and runs a
// small state machine (wait, move, hold, action). Orders to one avatar
// (a voice line, a pose, a furniture action point to walk to and use) are
// held in its RoomNavigation; the states carry them out. RoomAvatarManager
// makes the avatars from the deck, keeps the cells they reserved, picks the
// avatar for a speech order, takes taps and runs the avatar select mode.
//
// Like the rest of the room the avatars are plain objects: the puppet is
// reached through IAvatarPuppet (the real AvatarModelRoot in the room, a
// recording fake in tests) and the avatar's scene object, when there is one,
// follows `localPosition`. Delayed orders and the end of a voice action run
// on real time through the manager's timers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "room/life/RoomLinkActionProtocol.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomGrid.h"
#include "teams/TeamsServices.h"

class AvatarModelRoot;
class IRoomContentMenu;
class RoomAvatarManager;
class RoomAvatarSerifManager;
class RoomAvatarStateBase;
class RoomContentAvatar;
class SceneObject;
class Transform;

// What the states ask of a puppet.
class IAvatarPuppet {
public:
    using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
    virtual ~IAvatarPuppet() = default;
    virtual void SetDirection(DIRECTION direction) = 0;
    virtual void SetAnimation(const AvatarAnimationUnit& unit) = 0;
    virtual void SetActiveShadow(bool active) = 0;
    virtual void SetDrawOrder(int baseOrder) = 0;
    virtual int drawOrderRange() = 0;
    virtual void ChangeCostume(const AvatarInfo& info) = 0;
};

// Timers on real time (unaffected by the engine's time scale), stepped by the
// manager once per frame. A cancelled or fired timer's id is never reused.
class RoomRealTimers {
public:
    using Id = uint64_t;
    Id After(float seconds, std::function<void()> action);
    void Cancel(Id id);
    bool IsPending(Id id) const;
    void Step(float unscaledDeltaTime);
    size_t pendingCount() const { return timers_.size(); }

private:
    struct Timer {
        Id id;
        float remaining;
        std::function<void()> action;
    };
    std::vector<Timer> timers_;
    Id next_ = 1;
};

class RoomNavigation {
public:
    enum class STATE { IDLE = 0, AWAITING = 1, STANDBY = 2, RUNNING = 3 };

    RoomNavigation(RoomContext* context, RoomContentAvatar* content, RoomRealTimers* timers)
        : context_(context), content_(content), timers_(timers) {}
    ~RoomNavigation();

    // Every Set clears the previous order and stops a pending delayed order
    // (left running, it would later replace the newer order).
    void Set(const std::string& voiceActionType);
    void Set(DEFINE_APP::AVATAR::ANIMATION animationType);
    void Set(RoomActionPoint* actionPoint);
    void Set(RoomActionPoint* actionPoint, float delaySeconds);
    void Begin() { currentState = STATE::RUNNING; }
    void Finish();
    bool IsSuccess(const RoomGridBase* grid) const;

    bool isIdle() const { return currentState == STATE::IDLE; }
    bool isAwaiting() const { return currentState == STATE::AWAITING; }
    bool isStandBy() const { return currentState == STATE::STANDBY; }
    bool isRunning() const { return currentState == STATE::RUNNING; }
    bool isAction() const { return !voiceActionType.empty() || animationUnit.has_value() || actionPoint != nullptr; }

    STATE currentState = STATE::IDLE;
    RoomGridFloor* targetGrid = nullptr;
    std::optional<AvatarAnimationUnit> animationUnit;
    std::string voiceActionType;
    RoomActionPoint* actionPoint = nullptr;
    RoomRealTimers::Id delayTween = 0;

private:
    void ClearOrder();
    void StopDelay();

    RoomContext* context_;
    RoomContentAvatar* content_;
    RoomRealTimers* timers_;
};

class RoomContentAvatar : public RoomContentBase {
public:
    enum class STATE { NONE = 0, WAIT = 1, MOVE = 2, HOLD = 3, ACTION = 4 };
    using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
    static constexpr float kWalkDuration = 0.6f;

    RoomContentAvatar(RoomAvatarManager* manager, const AvatarInfo& info);
    ~RoomContentAvatar() override;

    // Base preparation, the puppet (when given), a random walkable cell (the
    // cell nearest the centre when none is walkable, logged), the states,
    // then WAIT.
    void Prepare(RoomContext* context) override;
    void NextState(STATE state);
    // Once per frame: the current state's step.
    void Update(float deltaTime);
    void Destroy();
    void ChangeCostume(const AvatarInfo& info);
    void SetPosition(float x, float y);
    void Alignment(RoomGridBase* grid) override;
    void UpdateRect() override;
    void LinkToGrid(bool isAttach) override;
    void SetDrawOrder(int baseOrder) override;
    // Takes the avatar out of the draw order's normal layer and puts it back.
    void ReRegisterDrawOrder();

    // Input entries.
    void OnClick();
    void OnHold();
    void OnDrag(Vector2 roomPos);
    void OnTouchUp();

    int charaId() const { return avatarInfo.charaId; }
    std::string contentName() const override;
    float displayHeight() const override { return static_cast<float>(DEFINE_APP::AVATAR::AVATAR_DISPLAY_HEIGHT); }
    int drawOrderRange() const override;
    bool isBusy() const { return isStateHold() || isStateAction(); }
    bool isStateWait() const { return currentState == STATE::WAIT; }
    bool isStateMove() const { return currentState == STATE::MOVE; }
    bool isStateHold() const { return currentState == STATE::HOLD; }
    bool isStateAction() const { return currentState == STATE::ACTION; }
    bool isActing() const override { return isStateAction(); }
    bool isWalking() const override { return isStateMove(); }
    bool isSelf() const { return context_ && context_->isOwner(); }
    float GetWalkDuration() const { return kWalkDuration; }
    RoomGridFloor* floorCell() const;
    RoomAvatarStateBase* state(STATE s) const;

    // The puppet: the view's own (set before Prepare), or a fake in tests.
    void SetPuppet(IAvatarPuppet* puppet) { puppet_ = puppet; }
    IAvatarPuppet* puppet() const { return puppet_; }
    // Plays on the puppet with a facing; without a puppet a one-shot ends at
    // once so that chained states never wait.
    void PlayAnimation(const AvatarAnimationUnit& unit);
    void PlayAnimation(DIRECTION direction, const AvatarAnimationUnit& unit);
    void Face(DIRECTION direction);
    void SetActiveShadow(bool active);

    RoomAvatarManager* manager() const { return manager_; }
    SceneObject* sceneObject = nullptr;  // follows localPosition; none in headless rooms
    AvatarModelRoot* modelRoot = nullptr;

    STATE currentState = STATE::NONE;
    std::unique_ptr<RoomNavigation> navigation;
    AvatarInfo avatarInfo;

private:
    RoomAvatarManager* manager_;
    IAvatarPuppet* puppet_ = nullptr;
    std::unique_ptr<IAvatarPuppet> ownPuppet_;
    std::map<STATE, std::unique_ptr<RoomAvatarStateBase>> stateProcess_;
};

class RoomAvatarManager : public IRoomAvatarModes {
public:
    using Random = std::mt19937;
    // The deck of the main room (character ids, 0 for an empty slot) and
    // the current costume of a held character (none: not held). The room page
    // reads them from the player's data; tests give their own.
    struct Deck {
        std::function<std::vector<int32_t>()> charaIds;
        std::function<std::optional<int32_t>(int32_t charaId)> costumeOf;
    };

    RoomAvatarManager();
    ~RoomAvatarManager() override;

    // Stores the context and starts empty tables. Called by the room page at
    // launch, before CreateAvatars.
    void Prepare(RoomContext* context);
    // Creates or updates the avatars from the deck: avatars whose character
    // left are destroyed, the others kept as they are, new ones made.
    void CreateAvatars();
    // Once per frame: the real-time timers, then every avatar's state.
    void Update(float deltaTime, float unscaledDeltaTime);
    void SetActive(bool isActive);
    bool isActive() const { return isActive_; }

    void SetOccupiedGrid(RoomContentAvatar* avatar);
    void SetOccupiedGrid(int32_t charaId, RoomGridFloor* grid);
    // A speech order ("in", "out", ...) to one avatar that may speak now.
    void SetNavigationSerif(const std::string& actionType);
    RoomContentAvatar* GetNavigationTarget();
    void OnClickAvatar(RoomContentAvatar* avatar);

    void StartSelectMode(const std::string& menuDetail, bool isEndWhenSelected,
                         std::function<void(RoomContentAvatar*)> onSelectAvatar,
                         std::function<void()> onCancelSelectAvatar);
    void EndSelectMode();
    // Ends select mode, then calls the cancel callback it started with.
    void CloseSelectMode();
    bool isAvatarSelectMode() const override { return isAvatarSelectMode_; }

    RoomAvatarSerifManager& serifManager();
    RoomContext* context() const { return context_; }
    RoomRealTimers& timers() { return timers_; }
    Random& random() { return random_; }
    int avatarCount() const { return static_cast<int>(avatarList.size()); }
    const std::vector<RoomGridFloor*>& occupiedGrids() const { return occupiedGrids_; }

    Deck deck;
    // Makes an avatar's scene object and puppet under the manager's view;
    // none in headless rooms. The room page sets the real one.
    std::function<void(RoomContentAvatar&)> onCreateView;
    // The room's own views: each avatar an object under `parent` on the ROOM
    // layer with its puppet, effects under `effectParent`.
    void UseSceneViews(SceneObject* parent, Transform* effectParent);
    std::function<void(RoomContentAvatar&)> onDestroyView;
    // The link action of a furniture piece whose action point an avatar
    // uses; none for a piece without one.
    std::function<IRoomLinkActionOwner*(RoomContentBase* furniture)> linkActionOf;
    // The room's sound effects (the DONE of a select-mode tap).
    std::function<void(const std::string& cueName)> playSe;

    std::vector<std::unique_ptr<RoomContentAvatar>> avatarList;

private:
    // First of the members: the speech indicators and the avatars' orders
    // cancel their timers as they go, so the timers must outlive them.
    RoomRealTimers timers_;
    RoomContext* context_ = nullptr;
    std::map<int32_t, RoomGridFloor*> occupiedGridHash_;
    std::vector<RoomGridFloor*> occupiedGrids_;
    IRoomContentMenu* contentMenu_ = nullptr;
    std::unique_ptr<RoomAvatarSerifManager> serifManager_;
    bool isAvatarSelectMode_ = false;
    bool isEndWhenSelected_ = false;
    bool isActive_ = true;
    std::function<void(RoomContentAvatar*)> onSelectAvatar_;
    std::function<void()> onCancelSelectAvatar_;
    Random random_;
};
