/*
 * Builds the room's furniture from the player's records, tracks which piece is held or chosen, and
 * puts pieces back into storage singly or in bulk. The pieces belong to owned_, while the item,
 * selection and storage lists only borrow pointers to them. A removed piece moves to destroyed_
 * and lives until LateUpdate, so pointers to it stay usable for the rest of the current work.
 * Prepare has to run first, since the context and the template names come from it. Bulk storing
 * goes from StartMultipleStorage through the selection calls to OK or cancel, and both end in
 * EndMultipleStorage.
 */
#include "room/space/RoomFurnitureManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text/Format.h"
#include "engine/asset/Asset.h"
#include "model/user/UserDataPack.h"
#include "room/space/RoomFurnitureFloor.h"
#include "room/space/RoomFurnitureWall.h"
#include "room/space/RoomGridFloorManager.h"
#include "room/space/RoomGridWallManager.h"
#include "room/space/RoomOffset.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomUtility.h"

using CONTENT_TYPE = DEFINE_APP::ROOM::CONTENT_TYPE;
using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

namespace {
constexpr const char* kOverColor = "<color=#ff2842>";
constexpr const char* kRemainLine = "\n<color=#ff2842>収納できない家具が含まれています</color>";
constexpr const char* kStoredTitle = "収納確認";
// Filled by OnMultipleStorageOk with the number of collected pieces, the storage count and the
// storage maximum, in that order.
constexpr const char* kStoredMessage = "{0}個の家具をまとめて収納しました。\n\n【倉庫：{1}/{2}】";

// A custom template name may only name a template beside the standard one.
bool IsPlainName(const std::string& name) {
    // Slashes and dots fail the test, so the name cannot lead to another folder. The unsigned char
    // matters: isalnum is undefined for negative values, which a plain char can hold. An empty
    // name passes, but the caller deals with that case beforehand.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Both floor types share one class and differ by the template chosen in prefabNames_. A null
// result makes CreateItem stop before anything is owned.
std::unique_ptr<RoomFurnitureBase> MakeKind(CONTENT_TYPE type) {
    switch (type) {
        case CONTENT_TYPE::FURNITURE_FLOOR:
        case CONTENT_TYPE::FURNITURE_FLOOR_SPINE: return std::make_unique<RoomFurnitureFloor>();
        case CONTENT_TYPE::FURNITURE_WALL: return std::make_unique<RoomFurnitureWall>();
        case CONTENT_TYPE::FURNITURE_GROUP: return std::make_unique<RoomFurnitureGroup>();
        case CONTENT_TYPE::FURNITURE_BORDER: return std::make_unique<RoomFurnitureBorder>();
        default: return nullptr;
    }
}

// Every piece of a tree, the root first.
void EachInTree(const RoomFurnitureBase& root, const std::function<void(const RoomFurnitureBase&)>& action) {
    action(root);
    // A piece without a relation tree is visited alone.
    if (auto* tree = root.relationTree())
        RoomFurnitureBase::PostOrder(*tree, [&](RoomFurnitureBase& rider) { action(rider); });
}
}  // namespace

// ---------------------------------------------------------------- warning icon

void RoomFurnitureNgIconIndicator::Set(RoomFurnitureBase* item) {
    content_ = item;
    // Cleared on every call, even when the same piece is set again.
    isShown_ = false;
}

Vector2 RoomFurnitureNgIconIndicator::position() const {
    const RoomGridBase* grid = content_ ? content_->activeGrid() : nullptr;
    // With no piece, or a piece that has no active grid, the centre counts as the origin and the
    // result is the offset alone.
    const Vector3 c = grid ? grid->GetCenter() : Vector3{};
    return {c.x + offset.x, c.y + offset.y};
}

// One full cycle lasts twice BOB_TIME. At half of BOB_TIME t is 0.5 and the cosine is 0, so eased
// is 0.5 and the icon is midway; at BOB_TIME it reaches BOB_TO, and at one and a half times
// BOB_TIME it is midway again on the way back. Negative times count as 0 and give BOB_FROM.
float RoomFurnitureNgIconIndicator::BobY(float seconds) {
    const float cycle = std::fmod(std::max(0.0f, seconds), 2 * BOB_TIME);
    const float t = cycle <= BOB_TIME ? cycle / BOB_TIME : 2 - cycle / BOB_TIME;  // there and back
    const float eased = -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;       // in-out sine
    return BOB_FROM + (BOB_TO - BOB_FROM) * eased;
}

// ---------------------------------------------------------------- building

RoomFurnitureManager::RoomFurnitureManager() : resourcesCache(&RoomResourcesCache::instance()) {}
RoomFurnitureManager::~RoomFurnitureManager() = default;

void RoomFurnitureManager::Prepare(RoomContext* context) {
    context_ = context;
    contentMenu_ = nullptr;
    itemList_.clear();
    selectItemList_.clear();
    storageTargets_.clear();
    selectItem_ = nullptr;
    isLockRayCast_ = false;
    // A type missing from this map gets an empty path and CreateItem makes nothing for it, so a
    // new furniture type needs an entry here as well as a case in MakeKind.
    prefabNames_ = {
        {CONTENT_TYPE::FURNITURE_FLOOR, "Prefabs/Parts/Room/RoomFurnitureFloor"},
        {CONTENT_TYPE::FURNITURE_WALL, "Prefabs/Parts/Room/RoomFurnitureWall"},
        {CONTENT_TYPE::FURNITURE_GROUP, "Prefabs/Parts/Room/RoomFurnitureGroup"},
        {CONTENT_TYPE::FURNITURE_BORDER, "Prefabs/Parts/Room/RoomFurnitureBorder"},
        {CONTENT_TYPE::FURNITURE_FLOOR_SPINE, "Prefabs/Parts/Room/RoomFurnitureFloorSpine"},
    };
}

std::string RoomFurnitureManager::TemplatePathOf(const MstRoomItemData& kind) const {
    auto it = prefabNames_.find(kind.content_type);
    if (it == prefabNames_.end()) return {};
    if (kind.custom_name.empty()) return it->second;
    if (!IsPlainName(kind.custom_name)) {
        AppDebug::LogError("[RoomFurnitureManager] room item " + kind.room_item_id +
                               " names an unusable template; the standard one is used",
                           AppDebug::LogType::Develop);
        return it->second;
    }
    // The custom name is a suffix: "_Long" on a wall piece gives
    // "Prefabs/Parts/Room/RoomFurnitureWall_Long".
    return it->second + kind.custom_name;
}

void RoomFurnitureManager::CreatePlaneAndBackground(std::function<void()> onCreated) {
    if (!coverings) {
        // With nothing to apply, the callback still runs, at once, so a caller waiting for it can
        // go on.
        if (onCreated) onCreated();
        return;
    }
    for (const auto& [id, record] : UserDataPack::instance().room().item()) {
        if (record->isStorage()) continue;
        auto kind = record->mstItem();
        if (!kind) continue;
        switch (kind->content_type) {
            case CONTENT_TYPE::BACKGROUND: coverings->SetBackground(*record); break;
            case CONTENT_TYPE::PLANE_WALL: coverings->SetWall(*record); break;
            case CONTENT_TYPE::PLANE_FLOOR: coverings->SetFloor(*record); break;
            default: break;
        }
    }
    IRoomCoverings* c = coverings;
    // The planes start only after the background reports that it is done, and onCreated is handed
    // on to that last step. The lambda captures the coverings pointer rather than the manager, so
    // the coverings must outlive both steps.
    c->ApplyBackground([c, onCreated] { c->ApplyPlanes(onCreated); });
}

void RoomFurnitureManager::CreateItems() {
    if (!itemList_.empty()) {
        // Each piece lets go of its cached asset, its grid cells and the chaser here, before the
        // next loop marks anything destroyed, so OnDelete runs while the other pieces are still
        // intact.
        for (RoomFurnitureBase* item : itemList_) {
            if (resourcesCache)
                resourcesCache->Remove(DEFINE_APP::ROOM::ASSET_BUNDLE::GetRoomItem(item->itemData().room_item_id()),
                                       false);
            item->LinkToGrid(false);
            item->OnDelete();
            if (context_ && context_->contentChaser) context_->contentChaser->Forget(item);
        }
        // Every piece goes with its object, the one being placed as well.
        for (auto& owned : owned_) {
            if (onDestroyView && !owned->isDestroyed()) onDestroyView(*owned);
            owned->MarkDestroyed();
        }
        // The objects are parked rather than freed, so pointers to them hold until LateUpdate.
        for (auto& owned : owned_) destroyed_.push_back(std::move(owned));
        owned_.clear();
        AssetRegistry::instance().UnloadUnusedAssets();
    }
    itemList_.clear();
    selectItem_ = nullptr;
    // Carriers (lower) before what rests on them.
    std::vector<std::shared_ptr<UserRoomItemData>> records;
    for (const auto& [id, record] : UserDataPack::instance().room().item()) records.push_back(record);
    // The stable sort keeps records of equal height in the order the map gave them: heights 2, 0,
    // 1, 0 become 0, 0, 1, 2.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    for (const auto& record : records) {
        if (record->isStorage()) continue;
        auto kind = record->mstItem();
        if (!kind || !RoomUtility::IsFurniture(kind->content_type)) continue;
        // CreateItem may return null, which AddManageItem ignores.
        AddManageItem(CreateItem(record, STATE::WAIT));
    }
}

// Makes and owns a piece but does not put it into itemList_; that is left to AddManageItem, so a
// piece can exist without being managed yet. Returns null if the record, its master data, its
// template path or its class is missing.
RoomFurnitureBase* RoomFurnitureManager::CreateItem(std::shared_ptr<UserRoomItemData> record, STATE firstState) {
    auto kind = record ? record->mstItem() : nullptr;
    if (!kind) return nullptr;
    const std::string path = TemplatePathOf(*kind);
    if (path.empty()) return nullptr;
    std::unique_ptr<RoomFurnitureBase> made = MakeKind(kind->content_type);
    if (!made) return nullptr;
    RoomFurnitureBase* item = made.get();
    owned_.push_back(std::move(made));
    item->setTemplatePath(path);
    // The record is moved away here, which is why kind and path are read first.
    item->Prepare(context_, std::move(record), firstState);
    if (onCreateView) onCreateView(*item);
    // Without a loader the piece is returned as prepared, and CompleteLoadAssets is not called
    // from here.
    if (assetLoader) {
        assetLoader(*item, [this, item](const ContentInfo* info) {
            if (!info || item->isDestroyed()) return;
            item->CompleteLoadAssets(*info);
        });
    }
    return item;
}

void RoomFurnitureManager::AddManageItem(RoomFurnitureBase* item) {
    if (!item || item->isDestroyed()) return;
    // Adding a piece twice has no effect, so the list never holds duplicates that would distort
    // the placement count.
    if (std::find(itemList_.begin(), itemList_.end(), item) == itemList_.end()) itemList_.push_back(item);
}

void RoomFurnitureManager::Entry(const std::string& itemId, IRoomItemEntryHandler* handler) {
    context_->currentItemEntryHandler = handler;
    std::shared_ptr<UserRoomItemData> record;
    // For STORAGE the id is a key into the player's records, and the piece works on that very
    // record. For other entry types a new record is built from the id, and it is not added to the
    // player's records here.
    if (handler && handler->entryType() == DEFINE_APP::ROOM::ENTRY_TYPE::STORAGE) {
        const auto& items = UserDataPack::instance().room().item();
        auto it = items.find(itemId);
        if (it == items.end()) return;
        record = it->second;
    } else {
        record = std::make_shared<UserRoomItemData>(itemId);
    }
    auto kind = record->mstItem();
    if (!kind) return;
    switch (kind->content_type) {
        case CONTENT_TYPE::PLANE_FLOOR:
        case CONTENT_TYPE::PLANE_WALL:
        case CONTENT_TYPE::BACKGROUND:
            if (coverings) coverings->Entry(record, kind->content_type);
            return;
        // The new piece is owned but stays out of itemList_ until AddManageItem is called for it,
        // so loops over the managed pieces pass it by.
        default: CreateItem(record, STATE::ENTRY); return;
    }
}

// Takes the piece out of the item and selection lists before marking it. The view is told first
// and only if the piece was not already destroyed, so a second call does not report it again.
void RoomFurnitureManager::DestroyItem(RoomFurnitureBase* item) {
    if (!item) return;
    std::erase(itemList_, item);
    std::erase(selectItemList_, item);
    if (selectItem_ == item) selectItem_ = nullptr;
    if (context_ && context_->contentChaser) context_->contentChaser->Forget(item);
    if (onDestroyView && !item->isDestroyed()) onDestroyView(*item);
    item->MarkDestroyed();
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == item; });
    if (it != owned_.end()) {
        // Ownership moves to destroyed_ instead of ending here, so a piece may ask for its own
        // removal from inside one of its methods.
        destroyed_.push_back(std::move(*it));
        owned_.erase(it);
    }
}

// Frees the removed pieces. It must not run while a method of such a piece, or a loop that still
// holds pointers to one, is in progress.
void RoomFurnitureManager::LateUpdate() { destroyed_.clear(); }

// ---------------------------------------------------------------- storing

void RoomFurnitureManager::Storage(RoomFurnitureBase* target) {
    if (!target || target->isDestroyed()) return;
    // Removed before OnStorage, so a placement count taken during that call already leaves the
    // piece out.
    std::erase(itemList_, target);
    target->OnStorage();
    // Has to be read before DestroyItem, which clears selectItem_ when it is the target.
    const bool wasSelected = selectItem_ == target;
    DestroyItem(target);
    if (wasSelected || isSelectItem()) Release();
    // In bulk mode the refresh is left to OnMultipleStorageOk, which does it once after the last
    // piece.
    if (!isMultipleStorageMode_) context_->UpdateUserRoomItemInfo();
}

int RoomFurnitureManager::GetSamePlacementItemCount(const std::string& roomItemId) const {
    return static_cast<int>(std::count_if(itemList_.begin(), itemList_.end(), [&](const RoomFurnitureBase* item) {
        return item->itemData().room_item_id() == roomItemId;
    }));
}

int RoomFurnitureManager::storageMax() const {
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    // Without status data the maximum is 0, so in the bulk check any positive count is over the
    // limit.
    return status ? status->GetStorageMax() : 0;
}

// ---------------------------------------------------------------- selection

bool RoomFurnitureManager::isSelectItem() const {
    // Also true while a wall, floor or background is being placed; selectItem_ can be null then,
    // so callers must not use it on the strength of this answer alone.
    return selectItem_ != nullptr || (coverings && coverings->isEntry());
}

bool RoomFurnitureManager::isItemMoving() const { return selectItem_ && selectItem_->isMoving(); }

bool RoomFurnitureManager::Hold(RoomFurnitureBase* item, bool isOnlyRayCast) {
    // Refuses during multiple selection and while the held piece is moving, even if that same
    // piece asks again. The caller has to check the result.
    if (context_->isMultipleSelect || isItemMoving()) return false;
    if (selectItem_ && selectItem_ != item) Deselect();
    selectItem_ = item;
    if (isOnlyRayCast) {
        // Must come before the lock, since SetRayCastTarget returns at once while isLockRayCast_
        // is set.
        SetRayCastTarget(false, item);
        isLockRayCast_ = true;
    }
    if (context_->mainMenu) context_->mainMenu->SetActive(false);
    AppearGrid();
    return true;
}

void RoomFurnitureManager::Release() {
    // The lock has to go first, or the call that makes all pieces touchable again would be
    // ignored.
    isLockRayCast_ = false;
    SetRayCastTarget(true);
    if (context_->mainMenu) context_->mainMenu->SetActive(true);
    HideGrid();
    ngIcon_.Set(nullptr);
    // Cleared last, because HideGrid looks at the selected piece to decide which grid to commit.
    selectItem_ = nullptr;
}

void RoomFurnitureManager::Deselect() {
    // A moving piece is left alone. selectItem_ is not cleared here either; what follows is up to
    // OnDeselect.
    if (selectItem_ && !selectItem_->isMoving()) selectItem_->OnDeselect();
}

void RoomFurnitureManager::SetRayCastTarget(bool isEnabled, RoomFurnitureBase* ignore) {
    if (isLockRayCast_) return;
    if (isEnabled) {
        for (auto* item : itemList_) item->SetRayCastTarget(true);
    } else {
        // Relation targets stay as they are when touches are switched off. The ignored piece is
        // enabled after the loop, because the loop may just have disabled it.
        for (auto* item : itemList_)
            if (!item->isRelationTarget()) item->SetRayCastTarget(false);
        if (ignore) ignore->SetRayCastTarget(true);
    }
    isEnabledRayCast_ = isEnabled;
}

void RoomFurnitureManager::AppearGrid() {
    // Only the room's owner gets to see the grid, and only with a piece selected.
    if (!context_->isOwner() || !selectItem_) return;
    if (RoomUtility::IsFurnitureFloor(selectItem_) && context_->gridFloorManager) {
        context_->gridFloorManager->SetActive(true);
        // The floor grid is raised to the level the piece stands on, and HideGrid sets it back to
        // 0.
        context_->gridFloorManager->SetHeight(selectItem_->cell.y);
    }
    if (RoomUtility::IsFurnitureWall(selectItem_) && context_->gridWallManager)
        context_->gridWallManager->SetActive(true);
}

void RoomFurnitureManager::HideGrid() {
    if (selectItem_ && RoomUtility::IsFurnitureFloor(selectItem_) && context_->gridFloorManager) {
        context_->gridFloorManager->Commit();
        context_->gridFloorManager->SetHeight(0);
    }
    if (selectItem_ && RoomUtility::IsFurnitureWall(selectItem_) && context_->gridWallManager)
        context_->gridWallManager->Commit();
    // Clipping mode keeps the grids visible, but the commits above have already been made by then.
    if (context_->isClippingMode()) return;
    if (context_->gridFloorManager) context_->gridFloorManager->SetActive(false);
    if (context_->gridWallManager) context_->gridWallManager->SetActive(false);
}

void RoomFurnitureManager::Alignment(Vector2 pos, bool isIgnoreOutside) {
    if (isItemMoving()) selectItem_->Alignment(pos, isIgnoreOutside);
}

void RoomFurnitureManager::SetClippingMode(bool isEnabled) {
    // Goes over the managed pieces only, so one that is still being placed is not told.
    for (auto* item : itemList_) {
        if (isEnabled) {
            item->OnStartClippingMode();
        } else {
            item->OnEndClippingMode();
        }
    }
}

bool RoomFurnitureManager::IsItemPlacementLimit(RoomFurnitureBase* item) {
    if (!item || !RoomUtility::IsFurnitureFloor(item) || !context_->gridFloorManager) return false;
    int count = 0;
    for (RoomGridBase* grid : item->GetGridsFromRect(false)) {
        auto* floor = dynamic_cast<RoomGridFloor*>(grid);
        // Only cells that are still empty add to the use. With a limit of 100 and 97 in use, a
        // piece over four cells, one of them already taken, adds 3 and fits exactly; with all four
        // empty it would reach 101 and the answer is true.
        if (floor && floor->IsEmpty()) ++count;
    }
    const RoomGridFloorManager& floor = *context_->gridFloorManager;
    return floor.useGridLimit() < floor.useGridCount() + count;
}

// ---------------------------------------------------------------- multiple storage

void RoomFurnitureManager::StartMultipleStorage() {
    StartMultipleSelect();
    // Set after the selection has begun, so OnUpdateMultipleSelectState does nothing until then.
    // The explicit update at the end brings the text and the button in line once the menu exists.
    isMultipleStorageMode_ = true;
    std::vector<RoomContentMenuItem> items{
        RoomContentMenuItem(MENU::CANCEL, 10, [this] { return OnMultipleStorageCancel(); }),
        RoomContentMenuItem(MENU::STORAGE, 20, [this] { return OnMultipleStorageOk(); }),
        RoomContentMenuItem(MENU::SELECT, 30, [this] { return OnMultipleSelectAll(); }),
    };
    contentMenu_ = context_->OpenContentMenu(std::move(items), MULTIPLE_STORAGE_TITLE, false);
    UpdateMultipleStorageState();
}

void RoomFurnitureManager::StartMultipleSelect() {
    // Kept before Deselect, which may lead to selectItem_ being cleared. The piece is selected
    // again once isMultipleSelect is on, so a single selection carries over into the new mode.
    RoomFurnitureBase* remembered = selectItem_;
    Deselect();
    context_->isMultipleSelect = true;
    selectItemList_.clear();
    if (context_->mainMenu) context_->mainMenu->SetActive(false);
    if (remembered && !remembered->isDestroyed()) remembered->OnSelect();
}

void RoomFurnitureManager::AddMultipleSelectItem(RoomFurnitureBase* item) {
    if (!context_->isMultipleSelect || !item) return;
    // A piece chosen twice is listed once, so it is not counted twice.
    if (std::find(selectItemList_.begin(), selectItemList_.end(), item) == selectItemList_.end())
        selectItemList_.push_back(item);
}

void RoomFurnitureManager::RemoveMultipleSelectItem(RoomFurnitureBase* item) {
    if (!context_->isMultipleSelect || !item) return;
    std::erase(selectItemList_, item);
}

void RoomFurnitureManager::OnUpdateMultipleSelectState() {
    if (isMultipleStorageMode_) UpdateMultipleStorageState();
}

std::vector<const RoomFurnitureBase*> RoomFurnitureManager::SelectedRoots() const {
    // The multiple selection takes precedence over the single one, so the two counters below work
    // in either mode.
    if (!selectItemList_.empty()) return {selectItemList_.begin(), selectItemList_.end()};
    if (selectItem_) return {selectItem_};
    return {};
}

int RoomFurnitureManager::GetSelectItemCount() const {
    int count = 0;
    // Goes through whole trees, so what rests on a chosen piece counts as well.
    for (const RoomFurnitureBase* root : SelectedRoots()) EachInTree(*root, [&](const RoomFurnitureBase&) { ++count; });
    return count;
}

int RoomFurnitureManager::GetSelectUnSalesItemCount() const {
    int count = 0;
    for (const RoomFurnitureBase* root : SelectedRoots())
        EachInTree(*root, [&](const RoomFurnitureBase& item) { count += item.kind().is_unsaleable ? 1 : 0; });
    return count;
}

void RoomFurnitureManager::UpdateMultipleStorageState() {
    // Unsaleable pieces are left out of the storage count. With 48 stored and 5 chosen, one of
    // them unsaleable, n is 52: over a maximum of 50, but not over one of 52.
    const int n = context_->storageCount + GetSelectItemCount() - GetSelectUnSalesItemCount();
    const int max = storageMax();
    const bool over = max < n;
    bool remain = false;
    for (const RoomFurnitureBase* root : selectItemList_)
        EachInTree(*root, [&](const RoomFurnitureBase& item) { remain = remain || item.kind().is_not_storageable; });
    std::string detail = over ? kOverColor + std::to_string(n) + "</color> / " + std::to_string(max)
                              : std::to_string(n) + " / " + std::to_string(max);
    if (remain) detail += kRemainLine;
    if (!contentMenu_) return;
    contentMenu_->SetDetailText(detail);
    contentMenu_->SetEnabledItem(MENU::STORAGE, !over && !remain && !selectItemList_.empty());
}

bool RoomFurnitureManager::OnMultipleSelectAll() {
    if (!context_->isMultipleSelect) return true;
    // Works on a copy, because MultipleDeselect can lead to RemoveMultipleSelectItem, which would
    // change the list during the loop.
    const std::vector<RoomFurnitureBase*> chosen = selectItemList_;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) (*it)->MultipleDeselect();
    selectItemList_.clear();
    for (RoomFurnitureBase* item : std::vector<RoomFurnitureBase*>(itemList_)) {
        // Pieces resting on others are chosen with their carrier.
        const bool standsAlone = RoomUtility::IsFurnitureBorder(item) || RoomUtility::IsFurnitureWall(item) ||
                                 (RoomUtility::IsFurnitureFloor(item) && item->cell.y == 0);
        // Borders and wall pieces qualify at any height, other floor pieces only at height 0.
        if (standsAlone) item->MultipleSelect();
    }
    if (isMultipleStorageMode_) {
        // A second pass drops every root whose tree contains a piece that cannot be stored, so
        // that selecting all does not by itself leave the store button blocked.
        const std::vector<RoomFurnitureBase*> all = selectItemList_;
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            bool storable = true;
            EachInTree(**it,
                       [&](const RoomFurnitureBase& item) { storable = storable && !item.kind().is_not_storageable; });
            if (!storable) (*it)->MultipleDeselect();
        }
        UpdateMultipleStorageState();
    }
    return false;
}

bool RoomFurnitureManager::CollectNode(const RoomFurnitureRelationNode& node) {
    bool whole = true;
    // The recursive call stands before whole on purpose: the other way round, one failed branch
    // would stop the later ones from being visited. If a table carries a lamp that can be stored
    // and a box that cannot, the lamp is still collected while the table stays out.
    for (const auto& branch : node.branches()) whole = CollectNode(*branch) && whole;
    auto* item = dynamic_cast<RoomFurnitureBase*>(node.furniture());
    if (!item || !whole || item->kind().is_not_storageable) return false;
    // Branches are handled first, so riders precede their carrier in this list. A piece already
    // listed is not added again but still counts as collected.
    if (std::find(storageTargets_.begin(), storageTargets_.end(), item) == storageTargets_.end())
        storageTargets_.push_back(item);
    return true;
}

bool RoomFurnitureManager::CollectMultipleStorageTargets(RoomFurnitureBase* root) {
    if (!root) return false;
    if (auto* tree = root->relationTree()) return CollectNode(*tree);
    // A piece without a tree is wrapped in a temporary node, so the same checks apply to it. Only
    // the piece goes into the target list, not the node.
    RoomFurnitureRelationNode alone(root);
    return CollectNode(alone);
}

bool RoomFurnitureManager::OnMultipleStorageOk() {
    const std::vector<RoomFurnitureBase*> chosen = selectItemList_;
    // Collects before anything is deselected or stored, while the relations of the chosen pieces
    // are still in place.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) CollectMultipleStorageTargets(*it);
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) (*it)->MultipleDeselect();
    if (context_->isClippingMode() && context_->mainMenu) context_->mainMenu->RefreshClipping();
    const std::vector<RoomFurnitureBase*> targets = storageTargets_;
    // Going backwards stores a carrier before its riders. If a rider is destroyed along with its
    // carrier, its object still exists until LateUpdate, and Storage returns at once on seeing
    // that it is destroyed.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) Storage(*it);
    // Comes before the message, which reads the storage count from the context.
    context_->UpdateUserRoomItemInfo();
    if (context_->views)
        context_->views->PopOkModal(kStoredTitle, Format(kStoredMessage, static_cast<int>(targets.size()),
                                                         context_->storageCount, storageMax()));
    EndMultipleStorage();
    return true;
}

bool RoomFurnitureManager::OnMultipleStorageCancel() {
    const std::vector<RoomFurnitureBase*> chosen = selectItemList_;
    // The selection is undone in reverse order over a copy, and nothing is stored.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) (*it)->MultipleDeselect();
    EndMultipleStorage();
    return true;
}

void RoomFurnitureManager::EndMultipleStorage() {
    EndMultipleSelect();
    isMultipleStorageMode_ = false;
    // Must be emptied here, or the next bulk storing would start with pointers from this one.
    storageTargets_.clear();
    context_->UpdateUserRoomItemInfo();
}

void RoomFurnitureManager::EndMultipleSelect() {
    // From here on the add and remove calls are ignored, so the selection list is cleared directly
    // below.
    context_->isMultipleSelect = false;
    if (context_->mainMenu) context_->mainMenu->SetActive(true);
    selectItemList_.clear();
    if (contentMenu_) contentMenu_->Close();
    // A later state update then stops at its null check instead of reaching the closed menu.
    contentMenu_ = nullptr;
}
