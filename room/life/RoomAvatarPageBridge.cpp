/*
 * Passes the room page's requests on to one RoomAvatarManager and translates between chara ids and
 * avatar objects. PrepareSpeech runs before the furniture is built, Prepare then binds the manager
 * to the room and connects its views and sounds, and Update feeds it the frame times. Costume and
 * pose requests look the avatar up by id and do nothing if it isn't in the list.
 */
#include "room/life/RoomAvatarPageBridge.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "room/life/AvatarSerifBalloon.h"
#include "room/life/RoomAvatarSerif.h"
#include "room/life/RoomFurnitureSpineLinkAction.h"

std::vector<std::string> RoomAvatarPageBridge::PrepareSpeech(RoomContext& context) {
    // The page asks for the speech table before it builds the furniture, so
    // the skeletal pieces get their actions with characters.
    if (!context.makeLinkAction) context.makeLinkAction = RoomFurnitureSpineLinkAction::Maker();
    // Without a deck callback the speech table is prepared for an empty deck.
    const std::vector<int32_t> deck = manager_.deck.charaIds ? manager_.deck.charaIds() : std::vector<int32_t>{};
    return manager_.serifManager().Prepare(&context, deck);
}

void RoomAvatarPageBridge::Prepare(RoomContext& context) {
    manager_.Prepare(&context);
    if (Transform* view = context.roomViewOffset) {
        SceneObject* parent = SceneObject::Create("RoomAvatarManager", view->object());
        manager_.UseSceneViews(parent, view);
    }
    // The room's one balloon, made once the room's indicators are ready.
    AvatarSerifBalloon::Connect(context.indicatorManager, manager_.serifManager().serifIndicator());
    // The context is captured by reference, so it must outlive every call of playSe.
    manager_.playSe = [&context](const std::string& cue) {
        if (context.views) context.views->PlaySe(cue);
    };
}

void RoomAvatarPageBridge::Update() {
    const FrameTime& time = Engine::currentTime();
    manager_.Update(time.deltaTime(), time.unscaledDeltaTime());
}

void RoomAvatarPageBridge::StartSelectMode(const std::string& detailText, bool isEndOnSelect,
                                           std::function<void(int32_t)> onSelect, std::function<void()> onCancel) {
    // The manager reports an avatar pointer; the wrapper turns it into a chara id and drops a null
    // avatar.
    manager_.StartSelectMode(
        detailText, isEndOnSelect,
        [onSelect = std::move(onSelect)](RoomContentAvatar* avatar) {
            if (onSelect && avatar) onSelect(avatar->charaId());
        },
        std::move(onCancel));
}

// The returned pointer is still owned by avatarList, so use it at once and don't keep it.
RoomContentAvatar* RoomAvatarPageBridge::Find(int32_t charaId) const {
    for (const auto& a : manager_.avatarList)
        if (a->charaId() == charaId) return a.get();
    return nullptr;
}

// An empty result means the character isn't in the room, which keeps it apart from any costume id.
std::optional<int32_t> RoomAvatarPageBridge::AvatarCostumeOf(int32_t charaId) const {
    const RoomContentAvatar* a = Find(charaId);
    return a ? std::optional<int32_t>(a->avatarInfo.costumeId) : std::nullopt;
}

void RoomAvatarPageBridge::ChangeCostume(int32_t charaId, int32_t costumeId) {
    if (RoomContentAvatar* a = Find(charaId)) a->ChangeCostume(AvatarInfo(charaId, costumeId));
}

void RoomAvatarPageBridge::Pose(int32_t charaId, const std::string& pose) {
    RoomContentAvatar* a = Find(charaId);
    if (a == nullptr) return;
    const auto type = EnumFromName<DEFINE_APP::AVATAR::ANIMATION>(pose);
    if (!type) {
        AppDebug::Log("[RoomAvatarPageBridge] no such pose \"" + pose + "\"");
        return;
    }
    a->navigation->Set(*type);
}
