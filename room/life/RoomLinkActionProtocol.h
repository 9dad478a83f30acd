#pragma once
// The two sides of a furniture link action: the furniture's link action is
// the owner, the acting character is the partner. A partner that arrives at
// an action point asks the owner to start, the owner answers with the
// partner's animation and facing, and either side may end the partner's
// part. The argument lists of the exchange are typed records here.

#include <cstdint>

#include "data/define/DefineAppGame.h"
#include "engine/bundle/DataAsset.h"
#include "room/space/RoomDefine.h"
#include "room/space/RoomRect.h"

class IRoomLinkActionPartner;

// What a partner tells the owner when it starts.
struct RoomLinkActionPartnerArgs {
    DEFINE_APP::ROOM::CONTENT_TYPE contentType = DEFINE_APP::ROOM::CONTENT_TYPE::AVATAR;
    int32_t charaId = 0;
    DEFINE_APP::CHARA_TYPE charaType{};
    RoomRect rect;
};

class IRoomLinkActionOwner {
public:
    virtual ~IRoomLinkActionOwner() = default;
    // Whether a partner may start now.
    virtual bool IsExecuteLinkAction() = 0;
    // The draw order at which the partner's effects of that draw point draw.
    virtual int GetDrawPointOrder(DEFINE_APP::ROOM::DRAW_POINT drawPoint) = 0;
    virtual void OnStartLinkAction(IRoomLinkActionPartner* partner, const RoomLinkActionPartnerArgs& args) = 0;
    // The partner stopped early or finished.
    virtual void OnBreakLinkAction() = 0;
};

// What the owner answers a partner that it accepted.
struct RoomLinkActionOwnerArgs {
    IRoomLinkActionOwner* owner = nullptr;
    AssetRef<DataAsset> animation;  // none: the partner's part ends at once
    DEFINE_APP::ROOM::DIRECTION direction = DEFINE_APP::ROOM::DIRECTION::LEFT_FRONT;
    bool isOverrideDrawOrder = false;  // the owner draws the partner among its parts
};

class IRoomLinkActionPartner {
public:
    virtual ~IRoomLinkActionPartner() = default;
    virtual void OnStartLinkAction(const RoomLinkActionOwnerArgs& args) = 0;
    // The owner ends the partner's part.
    virtual void OnBreakLinkAction() = 0;
    virtual int OnGetDrawOrderRange() = 0;
    virtual void OnOverrideSetDrawOrder(int baseOrder) = 0;
};
