#pragma once
// The four states of a room avatar. NextState clears the old state and
// starts the new one; the avatar runs the current state's Update once per
// frame; a state ends itself by Terminate, which picks the next state.

#include <vector>

#include "room/life/RoomAvatar.h"

class RoomAvatarStateBase {
public:
    using ANIMATION = DEFINE_APP::AVATAR::ANIMATION;
    using DIRECTION = DEFINE_APP::ROOM::DIRECTION;
    using STATE = RoomContentAvatar::STATE;

    RoomAvatarStateBase(RoomContentAvatar* avatar, RoomContext* context) : avatar(avatar), context(context) {}
    virtual ~RoomAvatarStateBase() = default;
    virtual void Clear() = 0;
    virtual void Start() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual void Terminate() = 0;
    virtual void OnDragging(Vector2 /*roomPos*/) {}
    virtual void OnTouchUp() {}

    RoomContentAvatar* avatar;
    RoomContext* context;
    AvatarAnimationUnit animationUnit;

protected:
    RoomNavigation& navigation() const { return *avatar->navigation; }
    RoomAvatarManager& manager() const { return *avatar->manager(); }
    RoomGridFloorManager* floor() const { return context->gridFloorManager; }
    bool isSelectMode() const { return manager().isAvatarSelectMode(); }
    bool Chance() const;  // an even chance from the manager's random source
};

class RoomAvatarStateWait : public RoomAvatarStateBase {
public:
    static constexpr float MIN_WAIT_TIME = 0.5f;
    static constexpr float MAX_WAIT_TIME = 3.0f;
    using RoomAvatarStateBase::RoomAvatarStateBase;
    void Clear() override { timer = 0; }
    void Start() override;
    void Update(float deltaTime) override;
    void Terminate() override;
    float timer = 0;
    float waitTime = 0;
};

class RoomAvatarStateMove : public RoomAvatarStateBase {
public:
    static constexpr float DURATION_TIME_WALK = 0.6f;
    using RoomAvatarStateBase::RoomAvatarStateBase;
    void Clear() override;
    void Start() override;
    void Update(float deltaTime) override;
    void Terminate() override;
    // The facing from one cell to the next.
    static DIRECTION DirectionOf(const RoomGridBase& from, const RoomGridBase& to);

    RoomGridFloor* targetGrid = nullptr;
    RoomGridFloor* nextGrid = nullptr;
    RoomGridFloor* latestGrid = nullptr;
    std::vector<RoomGridFloor*> routeGrids;  // walking order
    size_t routeCursor = 0;
    Vector2 from, to;
    float timer = 0;
    float duration = DURATION_TIME_WALK;
    bool isObstacleEscape = false;
    bool isStarted = false;
    bool isAlignment = false;

private:
    bool IsNextStep() const;
    void BeginStep();
    void Face();
};

class RoomAvatarStateHold : public RoomAvatarStateBase {
public:
    static constexpr float HOLD_HEIGHT = 80;
    static constexpr float kDelayedActionSeconds = 1;
    using RoomAvatarStateBase::RoomAvatarStateBase;
    void Clear() override {
        isGridChanged = false;
        isRelease = false;
    }
    void Start() override;
    void Update(float deltaTime) override;
    void Terminate() override;
    void OnDragging(Vector2 roomPos) override;
    void OnTouchUp() override;

    bool isGridChanged = false;
    bool isRelease = false;
    Vector2 beforeDragPosition;
};

class RoomAvatarStateAction : public RoomAvatarStateBase, public IRoomLinkActionPartner {
public:
    static constexpr float kVoiceActionSeconds = 4;
    static constexpr float kApproachSeconds = 0.1f;
    using RoomAvatarStateBase::RoomAvatarStateBase;
    static const std::vector<ANIMATION>& POSE_ANIMATION_LIST();

    void Clear() override;
    void Start() override;
    void Update(float deltaTime) override;
    void Terminate() override;

    void OnStartLinkAction(const RoomLinkActionOwnerArgs& args) override;
    void OnBreakLinkAction() override { Terminate(); }
    int OnGetDrawOrderRange() override { return avatar->drawOrderRange(); }
    void OnOverrideSetDrawOrder(int baseOrder) override { avatar->SetDrawOrder(baseOrder); }

    RoomActionPoint* actionPoint = nullptr;
    IRoomLinkActionOwner* linkActionOwner = nullptr;
    bool isOverrideDrawOrder = false;

private:
    void ExecutePose(const AvatarAnimationUnit* unit);
    void ExecuteVoiceAction(const std::string& actionType);
    void ExecuteLinkAction(RoomActionPoint* point);

    // The pending end of a voice action; dropped when the state clears, so a
    // later action is never cut short by it.
    RoomRealTimers::Id voiceEnd_ = 0;
    // The short move onto the action point's exact place.
    Vector2 approachFrom_, approachTo_;
    float approachTime_ = -1;
};
