#include "app/RoomWalk.h"
#include "app/WindowEvents.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/MenusWalk.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics.h"
#include "engine/platform/AppPaths.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/RigPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/modal/ModalWidgets.h"
#include "frame/nav/PageMonoManager.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "room/life/AvatarModelRoot.h"
#include "room/life/RoomAvatar.h"
#include "room/life/RoomAvatarStates.h"
#include "room/life/RoomFurnitureSpineLinkAction.h"
#include "room/space/RoomGridFloorManager.h"
#include "engine/skeleton/RigComponents.h"
#include "room/life/RoomCharaSelect.h"
#include "room/life/RoomCostume.h"
#include "room/life/RoomExtendModals.h"
#include "room/life/RoomMainMenu.h"
#include "room/life/RoomPage.h"
#include "room/life/RoomSaleModals.h"
#include "room/life/RoomShopItemModal.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomStorageItemModal.h"
#include "room/life/RoomStorageSequencer.h"
#include "room/space/RoomContentMenuView.h"
#include "room/space/RoomContext.h"
#include "room/space/RoomFurnitureBase.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomOffset.h"
#include "shell/services/OutsideServices.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using MENU = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

// Moves whose target starts with "@" are the room's own: touches on the
// room itself (a character, the sofa), which have no rectangle to aim at,
// and the parts of the room's dialogs that only their controllers name.
// clang-format off
const std::vector<TouchWalk::Move> kMoves = {
    {"home", "BtnRoom"},
    // A character lifted by a long press, then set down.
    {"room", "@chara"},
    {"room-holding", "@wait"},
    // The cut-away on and off by the menu's toggle.
    {"room", "@cutaway"},
    {"room-cutaway", "@cutaway"},
    // The sofa's action: the free characters walk there and sit.
    {"room", "@sofa"},
    {"room-selected", "@menu:ACTION"},
    // (pictured on their way and seated when those last long enough)
    {"room", "BtnOpen"},
    // One vase bought, into storage.
    {"room-menu", "BtnShop"},
    {"room-shop", "@offer:2"},
    {"room-placing", "@menu:STORAGE"},
    {"room-shop-confirm", "@buy"},
    {"room-shop-bought", "@bought-close"},
    // The storage list, and back.
    {"room", "BtnOpen"},
    {"room-menu", "BtnStorage"},
    {"room-storage", "BtnBack"},
    // A stored vase into its placement; it enters on the table, where it
    // cannot stay, is dragged to a free cell of the floor and stays there.
    {"room", "BtnOpen"},
    {"room-menu", "BtnStorage"},
    {"room-storage", "@piece:2002"},
    {"room-placing", "@drag:1,1"},
    {"room-placing-free", "@menu:CONFIRM"},
    // The other stored vase sold in sale mode.
    {"room", "BtnOpen"},
    {"room-menu", "BtnStorage"},
    {"room-storage", "@sale-mode"},
    {"room-storage-sale", "@piece:2002"},
    {"room-storage-sale-picked", "@sell"},
    {"room-sale-confirm", "@sale"},
    {"room-sold", "@cancel"},
    // The storage one block larger (the sale closed the list).
    {"room", "BtnOpen"},
    {"room-menu", "BtnStorage"},
    {"room-storage", "@extend"},
    {"room-storage-extend", "@extend"},
    {"room-storage-extended", "@cancel"},
    {"room-storage", "BtnBack"},
    // The third character out of the room, then another costume for the
    // first.
    {"room", "BtnOpen"},
    {"room-menu", "BtnCharaEdit"},
    {"room-chara-select", "@pick:1003"},
    {"room-chara-select-changed", "@pick-done"},
    {"room-costume-list", "@wear:1001"},
    {"room-costume-change", "@costume:100102"},
    {"room-costume-change-picked", "@done"},
    {"room-costume-list", "@costume-close"},
    // The room's picture to the share sheet.
    {"room-menu", "BtnShare"},
    {"room-shared", "BtnClose"},
    // The trophy turned where it stands: the layout is saved on
    // leaving.
    // The trophy lifted and dragged toward the screen's right edge: the view
    // slides after it until it is back inside the middle; cancelled, it goes
    // back to its cell.
    {"room", "@tap:2011"},
    {"room-selected", "@menu:MOVE"},
    {"room-moving", "@edge"},
    {"room-moving-slid", "@menu:CANCEL"},
    {"room", "@tap:2011"},
    {"room-selected", "@menu:MOVE"},
    {"room-moving", "@menu:ROTATION"},
    {"room-moving-turned", "@menu:CONFIRM"},
    {"room", "BtnBack"},
    {"home", nullptr},
};
// clang-format on

// What the walk keeps between frames.
struct WalkState {
    TouchWalk* walk = nullptr;   // the driver, whose finger touches the room
    std::set<std::string> sent;  // the room requests seen on their way
    bool soldSeen = false;
    bool linkSeen = false;
    size_t sharesBefore = 0;
    bool shareSeen = false;
    // The walk has stroked the entering piece: only then does an enabled
    // CONFIRM read as "placed where it may stay" (a piece may also enter on
    // a free cell, when the view's middle has moved under load).
    bool dragged = false;
    // The walk has stroked the lifted piece toward the screen's edge: the
    // view is to slide after it.
    bool edgeStroked = false;
    bool slideSaid = false;
    Vector3 viewBeforeStroke{};
    std::string screenshotDir;
};
WalkState& State() {
    static WalkState state;
    return state;
}

RoomPanelController* Room() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->currentPanelId() != DEFINE_APP::PANEL_ID::ROOM) return nullptr;
    return page->GetCurrentPanelCtrl<RoomPanelController>();
}

RoomAvatarManager* Avatars(RoomPanelController* room) {
    return room != nullptr ? dynamic_cast<RoomAvatarManager*>(room->context().avatarManager) : nullptr;
}

bool AnyAvatar(RoomPanelController* room, bool (*is)(const RoomContentAvatar&)) {
    if (RoomAvatarManager* avatars = Avatars(room))
        for (const auto& a : avatars->avatarList)
            if (a && is(*a)) return true;
    return false;
}

bool Held(const RoomContentAvatar& a) { return a.isStateHold(); }
// On its way to a furniture's action point, or acting there.
bool GoingToAct(const RoomContentAvatar& a) {
    return a.isStateMove() && a.navigation && a.navigation->actionPoint != nullptr;
}
bool LinkActing(const RoomContentAvatar& a) {
    const auto* action = dynamic_cast<const RoomAvatarStateAction*>(a.state(RoomContentAvatar::STATE::ACTION));
    return a.isStateAction() && action != nullptr && action->linkActionOwner != nullptr;
}

// Where the room camera shows a world point, in screen pixels.
std::optional<Vector2> OnScreen(RoomPanelController* room, Vector3 world) {
    Camera* camera = room != nullptr ? room->roomCamera.Get() : nullptr;
    if (camera == nullptr) return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(world, UIScreen::width(), UIScreen::height());
    return Vector2{s.x, s.y};
}

// Whether a touch at a screen point reaches `view` first: an interface
// button drawn over the piece there (the menu's bottom row sits over the
// room's lower right) would take the touch instead.
bool FirstHitIsUnder(Vector2 screen, SceneObject* view) {
    if (EventSystem::current() == nullptr) return true;
    SceneObject* hit = WindowEvents::FirstHitAt(screen);
    if (hit == nullptr) return true;
    for (Transform* t = hit->transform(); t != nullptr; t = t->parent())
        if (t->object() == view) return true;
    return false;
}

// The touch shapes (active) of the room's placed pieces, but `except`'s.
std::vector<PolygonCollider2D*> PieceShapes(RoomPanelController* room, const RoomFurnitureBase* except = nullptr) {
    std::vector<PolygonCollider2D*> shapes;
    for (RoomFurnitureBase* piece : room->furniture().itemList())
        if (piece != except && piece->viewObject() != nullptr)
            for (PolygonCollider2D* shape : piece->viewObject()->GetComponentsInChildren<PolygonCollider2D>())
                if (shape->isActiveAndEnabled()) shapes.push_back(shape);
    return shapes;
}

bool Covers(const std::vector<PolygonCollider2D*>& shapes, Vector2 world) {
    return std::any_of(shapes.begin(), shapes.end(), [&](PolygonCollider2D* s) { return s->OverlapPoint(world); });
}

// A point of a piece's touch shape that no other piece's shape covers (the
// room's caster may prefer a piece drawn under it), on the screen: the
// shape's centre, else points between it and its corners.
std::optional<Vector2> TouchPointOf(RoomPanelController* room, RoomFurnitureBase& piece) {
    SceneObject* view = piece.viewObject();
    if (view == nullptr) return std::nullopt;
    const std::vector<PolygonCollider2D*> others = PieceShapes(room, &piece);
    for (PolygonCollider2D* shape : view->GetComponentsInChildren<PolygonCollider2D>()) {
        if (!shape->isActiveAndEnabled() || shape->pathCount() == 0 || shape->GetPath(0).empty()) continue;
        const std::vector<Vector2>& path = shape->GetPath(0);
        Vector2 centre{0, 0};
        for (const Vector2& p : path) centre = {centre.x + p.x / path.size(), centre.y + p.y / path.size()};
        std::vector<Vector2> candidates{centre};
        for (float t : {0.5f, 0.8f})
            for (const Vector2& p : path)
                candidates.push_back({centre.x + (p.x - centre.x) * t, centre.y + (p.y - centre.y) * t});
        for (const Vector2& local : candidates) {
            const Vector3 world = shape->transform()->TransformPoint({local.x, local.y, 0});
            const Vector2 w2{world.x, world.y};
            if (!shape->OverlapPoint(w2)) continue;
            if (Covers(others, w2)) continue;
            const std::optional<Vector2> screen = OnScreen(room, world);
            if (screen && FirstHitIsUnder(*screen, view)) return screen;
        }
    }
    return std::nullopt;
}

// A point a little below the top edge of a rectangle of the interface (the
// room's canvases lay their rectangles out in screen pixels too).
std::optional<Vector2> TopOf(SceneObject* object) {
    if (object == nullptr || object->rect() == nullptr) return std::nullopt;
    Vector3 corners[4];
    object->rect()->GetWorldCorners(corners);
    const float low = std::min(corners[0].y, corners[2].y), high = std::max(corners[0].y, corners[2].y);
    return Vector2{(corners[0].x + corners[2].x) / 2, high - std::min(12.0f, (high - low) / 4)};
}

// The open content menu of the room (a piece's, or a placement's).
RoomContentMenu* OpenContentMenu(RoomPanelController* room) {
    Transform* canvas = room != nullptr ? room->context().canvasStatic : nullptr;
    if (canvas == nullptr) return nullptr;
    for (RoomContentMenu* menu : canvas->object()->GetComponentsInChildren<RoomContentMenu>())
        if (menu->isOpen() && menu->object()->activeInHierarchy()) return menu;
    return nullptr;
}

bool Shown(ModalController* top) {
    return top != nullptr && top->baseStatus == BASE_STATUS::DID_APPEAR && !top->isDoingAnimation();
}

template <class T>
SceneObject* ObjectOf(const Handle<T>& h) {
    return h.Get() != nullptr ? h.Get()->object() : nullptr;
}

// The shown row of a list whose data is a `Data` matching `pred`.
template <class Row, class Data, class Pred>
Row* RowOf(DataViewListComponent* list, Pred pred) {
    if (list == nullptr) return nullptr;
    for (auto& info : list->contentsInfoList) {
        const auto* d = std::any_cast<Data>(&info.data);
        if (d && pred(*d) && info.prefabComponent) return dynamic_cast<Row*>(info.prefabComponent);
    }
    return nullptr;
}

std::string ModalScreen(ModalController* top) {
    if (!Shown(top)) return "";
    if (auto* shop = dynamic_cast<RoomShopItemModalController*>(top))
        return shop->modalInfo && shop->modalInfo->isMultipleSelect ? "room-shop-together" : "room-shop";
    if (dynamic_cast<RoomShopConfirmBuyModalController*>(top)) return "room-shop-confirm";
    if (dynamic_cast<RoomShopConfirmBuyTogetherModalController*>(top)) return "room-shop-confirm-together";
    if (dynamic_cast<RoomShopSuccessBuyModalController*>(top)) return "room-shop-bought";
    if (dynamic_cast<RoomShopSuccessBuyTogetherModalController*>(top)) return "room-shop-bought-together";
    if (auto* storage = dynamic_cast<RoomStorageItemModalController*>(top)) {
        if (!storage->modalInfo || !storage->modalInfo->isMultipleSelect) return "room-storage";
        return storage->modalInfo->furnitureCount() > 0 ? "room-storage-sale-picked" : "room-storage-sale";
    }
    if (dynamic_cast<RoomStorageSaleFurnitureConfirmModalController*>(top)) return "room-sale-confirm";
    if (dynamic_cast<RoomStorageSaleFurnitureSuccessModalController*>(top)) return "room-sold";
    if (dynamic_cast<RoomStorageExtendModalController*>(top)) return "room-storage-extend";
    if (dynamic_cast<RoomStorageExtendSuccessModalController*>(top)) return "room-storage-extended";
    if (auto* select = dynamic_cast<RoomCharaSelectModalController*>(top))
        return select->IsChanged() ? "room-chara-select-changed" : "room-chara-select";
    if (auto* list = dynamic_cast<RoomCostumeModalController*>(top)) {
        // The figures come once their costumes are downloaded.
        for (const auto& row : list->rows)
            if (row.Get() == nullptr || row.Get()->avatar == nullptr) return "";
        return "room-costume-list";
    }
    if (auto* change = dynamic_cast<RoomCostumeChangeModalController*>(top))
        return change->selectingCostumeId != change->firstSelectingCostumeId ? "room-costume-change-picked"
                                                                             : "room-costume-change";
    return "";
}

// A piece from the shop or the storage on its way into the room: loading,
// or waiting in its placement for the player's answer. The source stays the
// room's entry handler after its list closes with nothing placed, so the
// handler alone does not tell; the piece is owned but not yet one of the
// room's.
bool Placing(RoomPanelController* room) {
    const RoomFurnitureManager& pieces = room->furniture();
    return pieces.ownedCount() > pieces.itemList().size() || (pieces.coverings && pieces.coverings->isEntry());
}

std::string RoomScreen(RoomPanelController* room) {
    if (room == nullptr || !room->context().isLaunched || room->isPanelBusy()) return "";
    RoomMainMenu* menu = room->mainMenu.Get();
    if (menu == nullptr || menu->isProcess()) return "";
    // The pieces fade in after the launch: no picture before they are all in.
    for (RoomFurnitureBase* piece : room->furniture().itemList())
        if (piece->isFading()) return "";
    if (AnyAvatar(room, Held)) return "room-holding";
    RoomContext& context = room->context();
    if (context.currentItemEntryHandler != nullptr && Placing(room)) {
        RoomContentMenu* entry = OpenContentMenu(room);
        if (entry == nullptr) return "";
        if (State().dragged)
            for (RoomContentMenuButton* button : entry->itemList())
                if (button->item().type == MENU::CONFIRM && button->isEnabled()) return "room-placing-free";
        return "room-placing";
    }
    State().dragged = false;
    if (context.selectedItem() != nullptr) {
        if (!OpenContentMenu(room)) return "";
        // A placed piece lifted by its menu's MOVE, turned or not yet.
        const auto* piece = dynamic_cast<const RoomFurnitureBase*>(context.selectedItem());
        if (piece == nullptr || !piece->isStateMove()) {
            State().edgeStroked = false;
            return "room-selected";
        }
        if (State().edgeStroked) {
            // Pictured once the slide has stopped.
            const bool sliding = context.contentChaser != nullptr && context.contentChaser->isRunning();
            if (sliding || State().walk->fingerDown()) return "";
            if (!State().slideSaid && context.roomViewOffset != nullptr) {
                State().slideSaid = true;
                const Vector3 now = context.roomViewOffset->localPosition();
                const float dx = now.x - State().viewBeforeStroke.x, dy = now.y - State().viewBeforeStroke.y;
                if (dx * dx + dy * dy >= 1)
                    std::printf("walk: the view slid (%.0f, %.0f) after the dragged piece\n", dx, dy);
                else std::printf("walk: the view stayed where it was while the piece was dragged\n");
                std::fflush(stdout);
            }
            return "room-moving-slid";
        }
        return piece->rotation() != piece->itemData().item_direction() ? "room-moving-turned" : "room-moving";
    }
    if (menu->isFullScreenMode()) return "room-full";
    if (menu->isOpen())
        return OutsideServices::social().shared().size() > State().sharesBefore ? "room-shared" : "room-menu";
    if (menu->isClippingMode()) return "room-cutaway";
    if (AnyAvatar(room, LinkActing)) return "room-link-action";
    if (AnyAvatar(room, GoingToAct)) return "room-link-walk";
    return "room";
}

void Say(const std::string& line) {
    std::printf("walk: %s\n", line.c_str());
    std::fflush(stdout);
}

// Notes each of the room's requests once it is on its way.
void WatchRequests() {
    static const std::set<std::string> kWatched = {"room/shop/buy",
                                                   "room/shop/sell",
                                                   "room/status/extend_capacity",
                                                   "room/status/change_chara",
                                                   "room/status/change_chara_costume",
                                                   "room/status/update_room"};
    AccessMonoManager* queue = AppMgrs::access();
    if (queue == nullptr) return;
    for (AccessComponent* line : queue->accessComponentArray()) {
        auto* access = line != nullptr ? dynamic_cast<ServerAccess*>(line->doingAccess.get()) : nullptr;
        if (access != nullptr && kWatched.count(access->command()) != 0 &&
            State().sent.insert(access->command()).second)
            Say("sent " + access->command());
    }
}

// The sale's money before and after, as its success dialog shows them.
void WatchSale() {
    WalkState& state = State();
    ModalMonoManager* modals = AppMgrs::modal();
    auto* sold = dynamic_cast<RoomStorageSaleFurnitureSuccessModalController*>(modals ? modals->topModal() : nullptr);
    if (state.soldSeen || !Shown(sold) || !sold->txtMoneyBeforeValue.Get() || !sold->txtMoneyAfterValue.Get()) return;
    state.soldSeen = true;
    Say("sold, coin " + sold->txtMoneyBeforeValue.Get()->text() + " -> " + sold->txtMoneyAfterValue.Get()->text());
}

// Where the shared picture lies: it must be a file of the application's own
// temporary cache. A copy goes beside the screenshots.
void WatchShare() {
    WalkState& state = State();
    const auto& shared = OutsideServices::social().shared();
    if (state.shareSeen || shared.size() <= state.sharesBefore) return;
    state.shareSeen = true;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path picture = fs::weakly_canonical(shared.back().imgPath, error);
    const fs::path cache = fs::weakly_canonical(AppPaths::temporaryCachePath(), error);
    const bool inCache =
        !cache.empty() &&
        std::mismatch(cache.begin(), cache.end(), picture.begin(), picture.end()).first == cache.end() &&
        fs::is_regular_file(picture, error);
    Say(inCache ? "shared the room's picture from the temporary cache"
                : "shared a picture outside the temporary cache: " + picture.string());
    if (inCache && !state.screenshotDir.empty() &&
        !fs::copy_file(picture, fs::path(state.screenshotDir) / "shared-room.png", fs::copy_options::overwrite_existing,
                       error))
        Say("the shared picture was not copied beside the screenshots: " + error.message());
}

void TouchRoomAt(TouchWalk& walk, Vector2 at) {
    std::printf("walk: touch the room at (%.0f, %.0f)\n", at.x, at.y);
    std::fflush(stdout);
    walk.PressAt(at.x, at.y);
}

// The "@" part of a move's target and what follows its colon.
std::pair<std::string_view, std::string> Split(std::string_view name) {
    const size_t colon = name.find(':');
    return {name.substr(1, colon == std::string_view::npos ? name.size() - 1 : colon - 1),
            colon == std::string_view::npos ? "" : std::string(name.substr(colon + 1))};
}

// The touches on the room itself ("@sofa", "@chara", "@drag:x,z", ...),
// which have no rectangle to aim at: true when the move was one of them
// (a finger still down takes none).
bool TouchRoom(TouchWalk& walk, std::string_view name) {
    if (name.empty() || name[0] != '@') return false;
    const auto parts = Split(name);
    const std::string_view what = parts.first;
    const std::string& arg = parts.second;
    RoomPanelController* room = Room();
    WalkState& state = State();
    if (what == "sofa" || what == "tap") {
        // The skeletal sofa, or the first placed piece of a kind.
        if (room != nullptr && !walk.fingerDown())
            for (RoomFurnitureBase* piece : room->furniture().itemList())
                if (what == "sofa" ? piece->kind().content_type == DEFINE_APP::ROOM::CONTENT_TYPE::FURNITURE_FLOOR_SPINE
                                   : piece->itemData().room_item_id() == arg) {
                    if (auto at = TouchPointOf(room, *piece)) TouchRoomAt(walk, *at);
                    break;
                }
        return true;
    }
    if (what == "chara") {
        // The middle of a character's body where no piece covers it, held
        // past the long-press time.
        if (RoomAvatarManager* avatars = Avatars(room); avatars != nullptr && !walk.fingerDown()) {
            const std::vector<PolygonCollider2D*> pieces = PieceShapes(room);
            for (const auto& a : avatars->avatarList) {
                RigPlayer* rig = a && a->modelRoot ? a->modelRoot->skeletonAnimation.Get() : nullptr;
                auto* box = rig != nullptr ? rig->object()->GetComponent<BoxCollider2D>() : nullptr;
                if (box == nullptr || a->isBusy()) continue;
                const Vector3 world = rig->transform()->TransformPoint({box->offset.x, box->offset.y, 0});
                if (Covers(pieces, {world.x, world.y})) continue;
                if (auto at = OnScreen(room, world)) {
                    std::printf("walk: touch the room at (%.0f, %.0f)\n", at->x, at->y);
                    walk.LongPressAt(*at);
                }
                break;
            }
        }
        return true;
    }
    if (what == "drag") {
        // The entering piece by its picture, stroked by as far as from its
        // cell to the cell "x,z".
        RoomFurnitureBase* piece = room != nullptr ? room->furniture().selectItem() : nullptr;
        RoomGridFloorManager* floor = room != nullptr ? room->context().gridFloorManager : nullptr;
        const size_t comma = arg.find(',');
        State().dragged = true;
        if (piece == nullptr || floor == nullptr || comma == std::string::npos || walk.fingerDown()) return true;
        auto cellOnScreen = [&](int x, int z) -> std::optional<Vector2> {
            RoomGridBase* cell = floor->GetGrid(z, x);
            if (cell == nullptr) return std::nullopt;
            return OnScreen(room, room->context().roomViewOffset->TransformPoint(cell->GetCenter()));
        };
        const auto grip = TouchPointOf(room, *piece);
        const auto from = cellOnScreen(piece->cell.x, piece->cell.z);
        const auto to = cellOnScreen(std::stoi(arg.substr(0, comma)), std::stoi(arg.substr(comma + 1)));
        if (grip && from && to) {
            std::printf("walk: touch the room at (%.0f, %.0f)\n", grip->x, grip->y);
            walk.Stroke(*grip, {grip->x + to->x - from->x, grip->y + to->y - from->y});
        }
        return true;
    }
    if (what == "edge") {
        // The lifted piece by its picture, stroked to near the screen's right
        // edge at the same height.
        RoomFurnitureBase* piece = room != nullptr ? room->furniture().selectItem() : nullptr;
        const auto grip = piece != nullptr ? TouchPointOf(room, *piece) : std::nullopt;
        if (grip && !walk.fingerDown()) {
            state.edgeStroked = true;
            state.viewBeforeStroke = room->context().roomViewOffset->localPosition();
            std::printf("walk: touch the room at (%.0f, %.0f)\n", grip->x, grip->y);
            walk.Stroke(*grip, {static_cast<float>(UIScreen::width()) - 20, grip->y});
        }
        return true;
    }
    if (what == "wait") return true;  // the finger is lifted by itself
    if (what == "menu") {
        // The content menu's row of buttons reaches under the footer, so the
        // touch goes near a button's top.
        if (RoomContentMenu* menu = OpenContentMenu(room); menu != nullptr && !walk.fingerDown())
            for (RoomContentMenuButton* button : menu->itemList()) {
                if (EnumName(button->item().type) == arg) {
                    if (auto at = TopOf(button->object())) TouchRoomAt(walk, *at);
                    break;
                }
            }
        return true;
    }
    return false;
}

// The other targets: the dialogs' parts by what their controllers name them
// ("@..."), the rest by name, under the top dialog when there is one (the
// dialogs' buttons share names with the menu's under them).
SceneObject* Find(std::string_view name) {
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals != nullptr ? modals->topModal() : nullptr;
    if (name.empty() || name[0] != '@')
        return top != nullptr ? TouchWalk::FindActive(top->object(), name, false) : TouchWalk::FindTarget(name);
    RoomPanelController* room = Room();
    const auto parts = Split(name);
    const std::string_view what = parts.first;
    const std::string& arg = parts.second;

    if (what == "cutaway") {
        RoomMainMenu* menu = room != nullptr ? room->mainMenu.Get() : nullptr;
        return menu != nullptr ? ObjectOf(menu->btnClipping) : nullptr;
    }

    // On the dialogs.
    if (what == "cancel" || what == "done") {
        if (top == nullptr) return nullptr;
        auto& buttons = top->BtnCompTable[what == "cancel" ? BTN_TYPE::CANCEL : BTN_TYPE::DONE];
        return buttons.empty() ? nullptr : ObjectOf(buttons.front());
    }
    if (auto* shop = dynamic_cast<RoomShopItemModalController*>(top)) {
        if (what == "together") return ObjectOf(shop->toggleMode);
        if (what == "buy") return ObjectOf(shop->btnAction);
        auto* row = RowOf<RoomShopItemDataView, std::shared_ptr<MstRoomShopItemData>>(
            shop->itemListComponent.Get(),
            [&](const std::shared_ptr<MstRoomShopItemData>& o) { return o && o->room_shop_item_id == arg; });
        if (row == nullptr) return nullptr;
        return what == "offer-add" ? ObjectOf(row->btnAdd) : ObjectOf(row->btnItemSelect);
    }
    if (auto* confirm = dynamic_cast<RoomShopConfirmBuyModalController*>(top)) return ObjectOf(confirm->btnBuy);
    if (auto* together = dynamic_cast<RoomShopConfirmBuyTogetherModalController*>(top))
        return ObjectOf(together->btnBuy);
    if (auto* bought = dynamic_cast<RoomShopSuccessBuyModalController*>(top))
        return bought->btnCloseArray.empty() ? nullptr : ObjectOf(bought->btnCloseArray.back());
    if (auto* storage = dynamic_cast<RoomStorageItemModalController*>(top)) {
        if (what == "sale-mode") return ObjectOf(storage->toggleMode);
        if (what == "sell") return ObjectOf(storage->btnAction);
        if (what == "extend") return ObjectOf(storage->btnExpandStorage);
        auto* row = RowOf<RoomStorageItemDataView, std::shared_ptr<UserRoomItemData>>(
            storage->itemListComponent.Get(),
            [&](const std::shared_ptr<UserRoomItemData>& p) { return p && p->room_item_id() == arg; });
        return row != nullptr ? ObjectOf(row->btnItemSelect) : nullptr;
    }
    if (auto* sale = dynamic_cast<RoomStorageSaleFurnitureConfirmModalController*>(top)) return ObjectOf(sale->btnSale);
    if (auto* extend = dynamic_cast<RoomStorageExtendModalController*>(top)) return ObjectOf(extend->btnRight);
    if (auto* select = dynamic_cast<RoomCharaSelectModalController*>(top)) {
        if (what == "pick-done") return ObjectOf(select->btnDone);
        for (const auto& v : select->charaDataViewList)
            if (v.Get() && std::to_string(v.Get()->CharaId) == arg && v.Get()->object()->activeSelf())
                return ObjectOf(v.Get()->btn);
        return nullptr;
    }
    if (auto* list = dynamic_cast<RoomCostumeModalController*>(top)) {
        if (what == "costume-close") return ObjectOf(list->btnClose);
        for (const auto& row : list->rows)
            if (row.Get() && std::to_string(row.Get()->CharaId) == arg) return ObjectOf(row.Get()->btnChangeCostume);
        return nullptr;
    }
    if (auto* change = dynamic_cast<RoomCostumeChangeModalController*>(top)) {
        for (const auto& row : change->rows)
            if (row.Get() && std::to_string(row.Get()->costumeId) == arg) return ObjectOf(row.Get()->btnSelectCostume);
        return nullptr;
    }
    return nullptr;
}

}  // namespace

namespace RoomWalk {

std::string CurrentScreen() {
    PageMonoManager* page = AppMgrs::page();
    if (page == nullptr || page->isNavigating()) return "";
    ModalMonoManager* modals = AppMgrs::modal();
    if (ModalController* top = modals != nullptr ? modals->topModal() : nullptr) return ModalScreen(top);
    switch (page->currentPanelId()) {
        case DEFINE_APP::PANEL_ID::ROOM: return RoomScreen(page->GetCurrentPanelCtrl<RoomPanelController>());
        case DEFINE_APP::PANEL_ID::HOME_TOP: return MenusWalk::CurrentScreen();
        default: return "";
    }
}

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    State() = WalkState{};
    State().sharesBefore = OutsideServices::social().shared().size();
    State().screenshotDir = screenshotDir;
    TouchWalk::Script script{"room", "went through the room", "room walk", kMoves, [] {
                                 // Once a frame: the watches.
                                 WatchRequests();
                                 WatchSale();
                                 WatchShare();
                                 if (!State().linkSeen && AnyAvatar(Room(), LinkActing)) {
                                     State().linkSeen = true;
                                     std::printf("walk: characters sit on the sofa\n");
                                     std::fflush(stdout);
                                 }
                                 return CurrentScreen();
                             }};
    script.find = Find;
    script.act = TouchRoom;
    auto walk = std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
    State().walk = walk.get();
    return walk;
}

}  // namespace RoomWalk
