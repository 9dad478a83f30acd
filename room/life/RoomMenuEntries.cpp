/*
 * Answers the main menu by opening the room's screens. Shop and storage are flows whose sequencer
 * is held here, one kind at a time; character select, costume change and gift are modals handed to
 * the scene manager with their callbacks. The cut-away and the share sheet are scene objects made
 * at first use, kept through handles and used again. The avatars are borrowed by plain pointer, so
 * whoever sets them must keep them alive or set others.
 */
#include "room/life/RoomMenuEntries.h"

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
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
    // The cut-away may hang under the static canvas and so be gone already, which is why the
    // handle is asked first.
    if (RoomClipping* c = clipping_.Get()) c->object()->Destroy();
    if (RoomShare* s = share_.Get()) s->object()->Destroy();
}

void RoomMenuEntries::OpenShop(RoomContext& context) {
    // Dropping the storage flow first means the two kinds are not held together. An earlier shop
    // flow stays in shop_ until the new one has been returned, so the member is not empty in
    // between.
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
            // The gift's response data is dropped here, as the menu's callback takes none; an
            // empty callback is allowed.
            if (onSuccess) onSuccess();
        }));
}

namespace {

// The cut-away's marker: a cross at the middle of the screen, where the room
// point that decides what is cut away lies. It only shows; touches go
// through to the room.
void DrawMarker(SceneObject* marker) {
    const Color kEdge{0.15f, 0.12f, 0.05f, 0.8f};
    const Color kMark{1.0f, 0.9f, 0.25f, 1.0f};
    struct Bar {
        const char* name;
        Vector2 size;
        Color color;
    };
    // The dark edge bars come first, so the bright bars made after them lie on top. Each edge bar
    // is 4 units longer and thicker than its mark bar (64x10 against 60x6), which leaves a dark
    // rim of 2 units on every side.
    for (const Bar& bar : {Bar{"EdgeH", {64, 10}, kEdge}, Bar{"EdgeV", {10, 64}, kEdge}, Bar{"MarkH", {60, 6}, kMark},
                           Bar{"MarkV", {6, 60}, kMark}}) {
        SceneObject* o = SceneObject::CreateRect(bar.name, marker);
        o->rect()->SetSizeDelta(bar.size);
        auto* image = o->AddComponent<Image>();
        image->SetColor(bar.color);
        image->SetRaycastTarget(false);
    }
}

}  // namespace

void RoomMenuEntries::BeginClipping(RoomContext& context) {
    // Marker, behavior and callback are set up once; a later cut-away goes straight to Begin.
    // Without a static canvas the marker is created with no parent.
    if (clipping_.Get() == nullptr) {
        SceneObject* parent = context.canvasStatic != nullptr ? context.canvasStatic->object() : nullptr;
        SceneObject* marker = SceneObject::CreateRect("RoomClipping", parent);
        DrawMarker(marker);
        clipping_ = marker->AddComponent<RoomClipping>();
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
    // Created without a parent, so no canvas or panel takes it down; the destructor does.
    if (share_.Get() == nullptr) share_ = SceneObject::Create("RoomShare")->AddComponent<RoomShare>();
    // Finished or failed, the menu is freed once.
    share_.Get()->Share(picture, message, onDone, onDone);
}
