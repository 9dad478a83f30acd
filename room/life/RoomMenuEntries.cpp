#include "room/life/RoomMenuEntries.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "room/life/RoomCharaSelect.h"
#include "room/life/RoomCostume.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopSubsystem.h"
#include "room/life/RoomStorageSequencer.h"
#include "room/space/RoomClipping.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomShare.h"
#include "teams/chara/CharaGift.h"

RoomMenuEntries::~RoomMenuEntries() {
    if (RoomClipping* c = clipping_.Get()) c->object()->Destroy();
    if (RoomShare* s = share_.Get()) s->object()->Destroy();
}

void RoomMenuEntries::OpenShop(RoomContext& context) {
    storage_.reset();
    shop_ = RoomShop::OpenShop(context);
}

void RoomMenuEntries::OpenStorage(RoomContext& context) {
    shop_.reset();
    storage_ = RoomShop::OpenStorage(context);
}

void RoomMenuEntries::OpenCharaSelect(RoomContext& context, int32_t roomId, std::function<void()> onSelected) {
    AppMgrs::scene()->ShowModal(RoomCharaSelectModalDisplayOption::Make(&context, roomId, std::move(onSelected)));
}

void RoomMenuEntries::OpenCostumeChange(RoomContext& context, int32_t roomId,
                                        std::function<void(int32_t charaId)> onChange) {
    AppMgrs::scene()->ShowModal(RoomCostumeDipslayOption::Make(&context, roomId, std::move(onChange)));
}

void RoomMenuEntries::OpenGift(int32_t charaId, std::function<void()> onSuccess) {
    AppMgrs::scene()->ShowModal(
        CharaGiftModalDisplayOption::Make(charaId, [onSuccess = std::move(onSuccess)](const CharaTrustResponseData&) {
            if (onSuccess) onSuccess();
        }));
}

void RoomMenuEntries::BeginClipping(RoomContext& context) {
    if (clipping_.Get() == nullptr) {
        SceneObject* parent = context.canvasStatic != nullptr ? context.canvasStatic->object() : nullptr;
        clipping_ = SceneObject::CreateRect("RoomClipping", parent)->AddComponent<RoomClipping>();
        clipping_.Get()->Prepare(&context);
        // The entries outlive their cut-away (they destroy it), so `this`
        // is safe; the characters are read at each call, as the page may
        // connect them after the first cut-away.
        clipping_.Get()->setAvatarsShown = [this](bool isShown) {
            if (avatars_ != nullptr) avatars_->SetShown(isShown);
            else AppDebug::LogWarning("room: the cut-away has no characters to show or hide");
        };
    }
    clipping_.Get()->Begin();
}

void RoomMenuEntries::EndClipping() {
    if (RoomClipping* c = clipping_.Get()) c->End();
}

void RoomMenuEntries::RefreshClipping() {
    if (RoomClipping* c = clipping_.Get()) c->Refresh();
}

void RoomMenuEntries::Share(const AssetRef<Texture2D>& picture, const std::string& message,
                            std::function<void()> onDone) {
    if (share_.Get() == nullptr) share_ = SceneObject::Create("RoomShare")->AddComponent<RoomShare>();
    // Finished or failed, the menu is freed once.
    share_.Get()->Share(picture, message, onDone, onDone);
}
