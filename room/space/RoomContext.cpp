/*
 * Gives the parts of a room their shared state and services: helpers made on first use, conversion
 * between room and canvas positions, storage counts, and the opening of menus and modals. Several
 * of the pointers it uses may be unset; the methods then hand back their input or null, or do
 * nothing. UpdateUserRoomItemInfo has to run before PopFullStorageModal, whose figure comes from
 * storageCount.
 */
#include "room/space/RoomContext.h"

#include "room/space/RoomFurnitureHistory.h"

#include "base/util/AppRandom.h"
#include "data/define/DefineApp.h"
#include "engine/core/Transform.h"
#include "model/master/room/MstRoomData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "room/space/RoomCollider.h"
#include "room/space/RoomContent.h"
#include "room/space/RoomContentMenuView.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

// An occupied grid rejects whatever the content is; the ride colour is for floor furniture placed
// above height 0.
const Color& RoomContext::GridColor::GetProper(const RoomContentBase* content, bool isEmptyGrid) const {
    if (!isEmptyGrid) return reject;
    if (RoomUtility::IsFurnitureFloor(content) && content->cell.y > 0) return ride;
    return permit;
}

int RoomLottery::Execute(const std::vector<int>& seeds) {
    zones_.clear();
    int total = 0;
    for (int weight : seeds) {
        // Zones are running totals: weights {2, 3, 5} give {2, 5, 10}, and a draw of 4 has passed
        // only the first, so the result is index 1.
        total += weight;
        zones_.push_back(total);
    }
    // No weights, or a sum below 1, give index 0 without a draw, so 0 alone doesn't prove that
    // anything was drawn.
    if (total < 1) return 0;
    const int a = AppRandom::Range(0, total);
    int count = 0;
    for (int zone : zones_) count += zone < a ? 1 : 0;
    return count;
}

RoomContext::Pivot& RoomContext::pivot() {
    if (!pivot_) pivot_ = std::make_unique<Pivot>();
    return *pivot_;
}

RoomContext::RoomContext() = default;
// Defaulted here, where RoomFurnitureHistory is a complete type, as deleting it through its
// unique_ptr requires.
RoomContext::~RoomContext() = default;

RoomFurnitureHistory& RoomContext::history() {
    if (!history_) history_ = std::make_unique<RoomFurnitureHistory>();
    return *history_;
}

RoomLottery& RoomContext::lottery() {
    if (!lottery_) lottery_ = std::make_unique<RoomLottery>();
    return *lottery_;
}

bool RoomContext::isOwner() const {
    const std::string& id = UserDataPack::instance().param().userId();
    // An empty id is passed on as no id at all, not as an empty string.
    return IsSameUser(ownerUserId, id.empty() ? std::nullopt : std::optional<std::string>(id));
}

void RoomContext::SetDefaultRoomScale() {
    const float h = gridUnit.imageSize.y;
    // Fits the room's height plus four spare grid images into CONTENT_MIN.y: a 10 by 10 room
    // counts as 14 images. The cast comes before the halving, so an odd sum keeps its half.
    roomScale = DEFINE_APP::SCREEN::CONTENT_MIN.y / (h * (static_cast<float>(roomSize.x + roomSize.z) / 2 + 4));
}

Vector2 RoomContext::ApplyRoomOffset(Vector2 pos) const {
    if (!roomViewOffset) return pos;
    const Vector3 offset = roomViewOffset->localPosition();
    const Vector3 scale = roomViewOffset->localScale();
    // Undoes offset + pos * scale, so the scale must not be zero: with offset 100 and scale 2, 300
    // becomes 100. Rotation is not considered.
    return {(pos.x - offset.x) / scale.x, (pos.y - offset.y) / scale.y};
}

namespace {
// A static canvas inside another canvas is drawn in that canvas's units, not
// in the room camera's world. Those units are the ones the room's parent
// space already uses (touches are read into it the same way: screen-centred,
// 750 to the screen's height), so the conversion skips the world.
bool IsNestedCanvas(const Transform* canvas) {
    // The search starts at the parent, because the canvas would otherwise find its own Canvas
    // component.
    const Transform* parent = canvas->parent();
    return parent != nullptr && parent->object()->GetComponentInParent<Canvas>(true) != nullptr;
}
}  // namespace

Vector2 RoomContext::MoveToCanvasFromRoomOffset(Vector3 pos) const {
    if (!roomViewOffset || !canvasStatic) return {pos.x, pos.y};
    if (IsNestedCanvas(canvasStatic)) {
        const Vector3 offset = roomViewOffset->localPosition();
        const Vector3 scale = roomViewOffset->localScale();
        // The exact reverse of ApplyRoomOffset, which the nested case of
        // MoveToRoomOffsetFromCanvas uses; change both together.
        return {offset.x + pos.x * scale.x, offset.y + pos.y * scale.y};
    }
    const Vector3 world = roomViewOffset->TransformPoint(pos);
    const Vector3 ui = canvasStatic->InverseTransformPoint({world.x, world.y, 0});
    return {ui.x, ui.y};
}

Vector2 RoomContext::MoveToRoomOffsetFromCanvas(Vector2 uiPos) const {
    if (!roomViewOffset || !canvasStatic) return uiPos;
    if (IsNestedCanvas(canvasStatic)) return ApplyRoomOffset(uiPos);
    const Vector3 world = canvasStatic->TransformPoint({uiPos.x, uiPos.y, 0});
    const Vector3 room = roomViewOffset->InverseTransformPoint({world.x, world.y, 0});
    return {room.x, room.y};
}

void RoomContext::UpdateUserRoomItemInfo(
    const std::vector<const UserRoomItemData*>& items,
    const std::function<std::shared_ptr<MstRoomItemData>(const UserRoomItemData&)>& master) {
    storageCount = 0;
    storageUnSalesItemCount = 0;
    for (const auto* item : items) {
        if (!item || !item->isStorage()) continue;
        auto record = master ? master(*item) : nullptr;
        // An item with no master record counts as an ordinary one.
        if (record && record->is_unsaleable) {
            ++storageUnSalesItemCount;
        } else {
            ++storageCount;
        }
    }
}

void RoomContext::UpdateUserRoomItemInfo() {
    std::vector<const UserRoomItemData*> items;
    for (const auto& [id, item] : UserDataPack::instance().room().item()) items.push_back(item.get());
    UpdateUserRoomItemInfo(items, [](const UserRoomItemData& item) -> std::shared_ptr<MstRoomItemData> {
        try {
            return item.mstItem();
        } catch (const std::out_of_range&) {
            // A missing master record becomes null, so one unknown item doesn't abort the whole
            // count.
            return nullptr;
        }
    });
}

RoomContentCreateCollider* RoomContext::createCollider() {
    // Until temporary is set this returns null and a later call tries again. The collider belongs
    // to temporary's object tree, not to the context.
    if (createCollider_ == nullptr && temporary != nullptr) {
        SceneObject* holder = SceneObject::Create("RoomFurnitureCreateCollider", temporary->object());
        createCollider_ = holder->AddComponent<RoomContentCreateCollider>();
        createCollider_->Prepare();
    }
    return createCollider_;
}

IRoomContentMenu* RoomContext::OpenContentMenu(std::vector<RoomContentMenuItem> items, const std::string& menuTitle,
                                               bool isMarquee) {
    // The views take precedence over a menu built directly on the static canvas; with neither,
    // callers get null.
    if (views) return views->OpenContentMenu(std::move(items), menuTitle, isMarquee);
    if (!canvasStatic) return nullptr;
    return RoomContentMenu::Create(canvasStatic->object(), std::move(items), menuTitle, isMarquee);
}

void RoomContext::Visit(const std::string& userId) {
    if (views) views->Visit(userId);
}

void RoomContext::PopOkModal(const std::string& title, const std::string& message) {
    if (views) views->PopOkModal(title, message);
}

void RoomContext::PopFullStorageModal(std::function<void()> onAction, std::function<void()> onCancel) {
    // Without views neither callback is ever run.
    if (!views) return;
    // The callbacks hold copies of these pointers instead of the context, so the views and the
    // menu must outlive the modal.
    IRoomViews* shown = views;
    IRoomMenuModes* menu = mainMenu;
    auto extend = [shown, onAction] {
        shown->ShowStorageExtendModal();
        RoomUtility::CallAction(onAction);
    };
    auto tidyUp = [menu, onAction] {
        if (menu) menu->OpenStorage();
        RoomUtility::CallAction(onAction);
    };
    // The figure is the stored count plus one more item. onAction follows either choice, after the
    // extend modal or the storage has been opened.
    views->ShowFullStorageModal(storageCount + 1, std::move(extend), std::move(tidyUp), std::move(onCancel));
}

void RoomContext::SetTouchBlock(bool isActive, std::function<void()> onTap) {
    if (!btnTouchBlock) return;
    btnTouchBlock->object()->SetActive(isActive);
    // Clearing first makes a new handler replace the old one, so a tap never runs handlers from
    // earlier calls.
    btnTouchBlock->onClick.RemoveAllListeners();
    if (onTap) btnTouchBlock->onClick.AddListener(std::move(onTap));
}

bool RoomContext::IsActiveTouchBlock() const { return btnTouchBlock && btnTouchBlock->object()->activeSelf(); }

RoomResourcesCache& RoomContext::cache() const {
    return resourcesCache ? *resourcesCache : RoomResourcesCache::instance();
}
