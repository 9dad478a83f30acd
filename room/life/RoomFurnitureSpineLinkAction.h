#pragma once
// Furniture actions with characters: a skeletal piece (a sofa, an
// instrument) marks places on its skeleton ("ActionPoint" followers); those
// become action points on floor cells. Choosing the piece's action item
// sends the free characters there, the nearest first, with start delays so
// that they arrive together; each arriving character starts the action: the
// piece plays its link animation, the character a matching one, and the
// piece may draw the character among its own parts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame/Engine.h"
#include "engine/skeleton/RigPlayer.h"
#include "room/life/RoomLinkActionProtocol.h"
#include "room/space/RoomFurnitureRenderer.h"
#include "room/space/RoomGrid.h"

class RoomAvatarManager;
class RoomContentAvatar;
class RoomContentEffectPlayer;
class RoomFurnitureBase;

class RoomContentLinkActionBase {
public:
    struct RouteInfo {
        std::vector<RoomGridFloor*> routeStack;
        RoomContentAvatar* content = nullptr;
        RoomActionPoint* actionPoint = nullptr;
        // Route cells; 0 for an avatar already on the point's cell; -1 unreachable.
        int distance = -1;
    };
    static constexpr int kRoutePoolSize = 10;

    RoomContentLinkActionBase(RoomContext* context, RoomContentBase* content);
    virtual ~RoomContentLinkActionBase() = default;

    virtual void UpdateActionPoint() {}
    virtual void Play() {}
    virtual void Break();
    virtual bool IsExecuteLinkActionBase() { return true; }
    virtual void OnStartLinkActionBase(IRoomLinkActionPartner* p) { partner = p; }
    virtual void OnBreakLinkActionBase();
    virtual void OnCompleteActionBase();

    // The points of the current placement (the first actionPointCounter).
    const std::vector<RoomActionPoint*>& currentActionPoints() const { return current_; }
    bool isExistActionPoint() const { return !actionPoints.empty(); }

    RoomContext* context;
    RoomContentBase* content;
    int actionPointCounter = 0;
    std::vector<RouteInfo*> routeInfoList;
    std::vector<RouteInfo*> confirmRouteInfoList;
    std::vector<int> useActionPointGridIndexes;
    IRoomLinkActionPartner* partner = nullptr;
    std::vector<std::unique_ptr<RoomActionPoint>> actionPoints;

protected:
    RouteInfo* TakeRouteInfo();
    void ReturnRouteInfos();
    void RefreshCurrent();

    std::vector<std::unique_ptr<RouteInfo>> routeInfoPool_;
    std::vector<RouteInfo*> freeRouteInfos_;
    std::vector<RoomActionPoint*> current_;
};

class RoomFurnitureSpineLinkAction final : public RoomContentLinkActionBase,
                                           public IRoomLinkActionOwner,
                                           public IRoomFurnitureLinkAction {
public:
    static constexpr const char* HINT_TITLE = "家具アクション";
    static constexpr const char* HINT_OWNER =
        "今の配置だと家具アクションができません。\n家具を移動／回転／床や家具上に設置、\nまたはキャラの移動など、色々お試しください。";
    static constexpr const char* HINT_VISIT = "家具アクションができない配置です。";

    RoomFurnitureSpineLinkAction(RoomContext* context, RoomFurnitureBase* furniture,
                                 RoomFurnitureSpineContainer* spineContainer,
                                 const RoomFurnitureSpineAssetContainer& spineAssetContainer);
    ~RoomFurnitureSpineLinkAction() override;

    // The maker the skeletal renderer calls once its assets are in.
    static RoomFurnitureFloorSpineRenderer::LinkActionMaker Maker();

    // Base operations.
    void UpdateActionPoint() override;
    void Play() override;
    void Break() override { RoomContentLinkActionBase::Break(); }

    // IRoomLinkActionOwner
    bool IsExecuteLinkAction() override { return true; }
    int GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT drawPoint) override;
    void OnStartLinkAction(IRoomLinkActionPartner* partner, const RoomLinkActionPartnerArgs& args) override;
    void OnBreakLinkAction() override;

    // IRoomFurnitureLinkAction (the renderer and the furniture ask these)
    bool hasPartner() const override { return partner != nullptr && isOverrideDrawOrder; }
    int partnerDrawOrderRange() const override { return partner ? partner->OnGetDrawOrderRange() : 0; }
    void OnOverrideSetDrawOrder(int baseOrder) override {
        if (partner) partner->OnOverrideSetDrawOrder(baseOrder);
    }
    void UpdateActionPoints() override { UpdateActionPoint(); }
    void PlayLinkAction() override { Play(); }
    void BreakLinkAction() override { Break(); }
    const std::vector<RoomActionPoint*>* actionPointsOfPlacement() const override { return &currentActionPoints(); }

    // The skeletal events received this frame, in arrival order.
    const std::vector<RigEvent>& spineEventList() const { return spineEventList_; }
    void FlushSpineEvents();
    RoomFurnitureBase* self;
    RoomFurnitureSpineContainer* spineContainer;
    RoomFurnitureSpineAssetContainer spineAssetContainer;
    std::vector<int32_t> useCharaIds;
    std::vector<float> delayTimes;
    bool isOverrideDrawOrder = false;
    RoomRect beforeRect;

    // The animation names of a character type ("lf_1001_02.asset" ...).
    static std::string AssetName(const std::string& directionCode, const std::string& name,
                                 DEFINE_APP::CHARA_TYPE charaType);

private:
    RoomAvatarManager* avatars() const;
    AssetRef<DataAsset> GetItemAction(DEFINE_APP::CHARA_TYPE charaType) const;
    AssetRef<DataAsset> GetAvatarAction(DEFINE_APP::ROOM::DIRECTION direction, DEFINE_APP::CHARA_TYPE charaType) const;
    void Listen();
    void StopListening();
    void OnComplete(const RigTrackEntry& entry);
    void RestoreRect();
    void ShowHint();
    // The piece's effect player; made by the first event that plays.
    RoomContentEffectPlayer* effects(bool create) const;

    RigPlayer::ListenerId completeListener_ = 0, eventListener_ = 0;
    bool isListening_ = false;
    bool isRectMerged_ = false;
    std::vector<RigEvent> spineEventList_;
    PhaseHandlerId spineEventDisposable_{};
    bool isEventScheduled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
