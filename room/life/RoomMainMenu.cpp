/*
 * Drives the room screen's menu: a column of entries that slides out of one button, the
 * full-screen and cut-away modes, and the drawn template the menu is built from. Button handlers
 * first ask Blocked, then pass the work to entries or avatars, the interfaces to the rest of the
 * room page. Slides, fades and picture taking raise the busy count while they run and must lower
 * it once each, or the menu stays blocked. Work that ends later holds a Handle to the menu and
 * checks it again before touching any state.
 */
#include "room/life/RoomMainMenu.h"

#include <memory>
#include <utility>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserRoomData.h"
#include "net/access/NetServices.h"
#include "room/life/RoomPageFlow.h"
#include "room/life/RoomPageSeams.h"
#include "room/space/RoomFurnitureHistory.h"
#include "room/space/RoomFurnitureManager.h"
#include "room/space/RoomResourcesCache.h"
#include "room/space/RoomThumbnail.h"
#include "shell/header/HeaderController.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/SwitchingControls.h"

namespace {
// Takes null, so callers can pass the result of a handle's Get directly, whether or not the
// template has that button.
void Show(SlideButtonComponent* s, bool shown) {
    if (s != nullptr) s->object()->SetActive(shown);
}
void Show(ButtonComponent* b, bool shown) {
    if (b != nullptr) b->object()->SetActive(shown);
}
}  // namespace

std::string RoomMainMenu::ShareMessage(const std::string& userName, const std::string& gameId) {
    return userName + "\u3000ID：" + gameId;
}

void RoomMainMenu::Prepare(RoomContext* roomContext) {
    context = roomContext;
    // The column starts folded, so the first press of the open button slides it out.
    isOpen_ = false;
    Handle<RoomMainMenu> self(this);
    auto bind = [&](auto handle, void (RoomMainMenu::*handler)()) {
        ButtonComponent* b = nullptr;
        // Takes both kinds of handle: a plain button is used as it is, a sliding one through its
        // inner Btn. A missing button at either step is left unbound.
        if constexpr (std::is_same_v<decltype(handle), Handle<ButtonComponent>>) b = handle.Get();
        else if (auto* s = handle.Get()) b = s->Btn.Get();
        if (b == nullptr) return;
        b->BtnInit([self, handler] {
            if (auto* m = self.Get()) (m->*handler)();
        });
    };
    bind(btnOpen, &RoomMainMenu::OnOpenClose);
    bind(btnClose, &RoomMainMenu::OnOpenClose);
    bind(btnShop, &RoomMainMenu::OnShopButton);
    bind(btnCharaEdit, &RoomMainMenu::OnCharaEditButton);
    bind(btnGiveGifts, &RoomMainMenu::OnGiveGiftsButton);
    bind(btnStorage, &RoomMainMenu::OnStorageButton);
    bind(btnShare, &RoomMainMenu::OnShare);
    bind(btnHideUi, &RoomMainMenu::OnHideUi);
    bind(btnClipping, &RoomMainMenu::OnClippingButton);
    for (auto* h : {&btnExtensionRoom, &btnSaveRoom, &btnVisitFriend, &btnVisitRandom, &btnLike, &btnLikeLog})
        bind(*h, &RoomMainMenu::OnCloseOnly);
    // Bound to an empty handler, so a press has no effect.
    if (ButtonComponent* b = btnAllReceive.Get()) b->BtnInit([] {});
    Show(btnOpen.Get(), true);
    Show(btnHideUi.Get(), true);
    Show(btnClipping.Get(), true);
}

bool RoomMainMenu::Blocked() const { return IsProcess(true, true, true); }

// Shows or hides the app's header and sidebar around the room. Either controller may be absent,
// and each is handled independently.
void RoomMainMenu::Chrome(bool active) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) return;
    if (IHeaderController* h = scene->headerCtrl()) {
        h->SetHeaderActive(active, {});
        // The back button is the header controller's own, beside the header
        // kinds: hiding the header leaves it standing. Shown again only where
        // the panel has one.
        if (auto* header = dynamic_cast<HeaderController*>(h)) header->SetActiveBackButton(active && PanelHasBack());
    }
    if (ISidebarController* s = scene->sidebarCtrl()) s->SetSidebarActive(active, {});
}

// Answers true when there is no page, panel or option to ask, so the back button is hidden only by
// a panel that says it has none.
bool RoomMainMenu::PanelHasBack() {
    PageMonoManager* page = AppMgrs::page();
    PanelController* panel = page != nullptr ? page->currentPanelCtrl() : nullptr;
    if (panel == nullptr || !panel->panelDispOpt()) return true;
    return panel->panelDispOpt()->isDisplayBackButton();
}

std::vector<SlideButtonComponent*> RoomMainMenu::OwnerEntries() const {
    // The entries reserved for the room's owner. Handles may be empty, so the list can hold nulls;
    // Show skips them, and OpenOrClose compares them only with non-null buttons.
    return {btnShop.Get(), btnCharaEdit.Get(), btnGiveGifts.Get(), btnStorage.Get(), btnShare.Get()};
}

void RoomMainMenu::SetActive(bool isActive) {
    // isOpen_ is read but not changed, so hiding the menu and showing it again brings back the
    // same state. With the column open, an owner gets the close button and the five entries, a
    // visitor the close button without them.
    Show(btnOpen.Get(), isActive && !isOpen_);
    Show(btnClose.Get(), isActive && isOpen_);
    const bool owner = context != nullptr && context->isOwner();
    for (SlideButtonComponent* s : OwnerEntries()) Show(s, isActive && isOpen_ && owner);
    Show(btnHideUi.Get(), isActive);
    Show(btnClipping.Get(), isActive);
    Chrome(isActive);
}

void RoomMainMenu::SwapOpenClose(bool open) {
    Show(btnOpen.Get(), !open);
    Show(btnClose.Get(), open);
}

void RoomMainMenu::OpenOrClose(bool open, float seconds, std::function<void()> onComplete) {
    // Buttons for a visitor stay folded away.
    const bool owner = context != nullptr && context->isOwner();
    std::vector<SlideButtonComponent*> sliding;
    for (const auto& h : slideButtons)
        if (SlideButtonComponent* s = h.Get()) {
            // An owner entry is dropped from the slide when the user is a visitor; other slide
            // buttons move for both.
            bool ownerOnly = false;
            for (SlideButtonComponent* o : OwnerEntries()) ownerOnly = ownerOnly || o == s;
            if (!ownerOnly || owner) sliding.push_back(s);
        }
    // The open and close buttons swap at once, while isOpen_ changes only when a slide finishes.
    // Presses in between are held off by the busy count, not by isOpen_.
    SwapOpenClose(open);
    // With nothing to slide no tween would ever report back, so the state is set and the caller
    // told right here.
    if (sliding.empty()) {
        isOpen_ = open;
        if (onComplete) onComplete();
        return;
    }
    // Set to the full number before the first slide starts, so a slide that finishes at once can't
    // bring it to 0 early. It is shared because each button holds its own copy of the callback:
    // with five buttons it goes from 5 to 0 and onComplete runs once, after the fifth.
    auto left = std::make_shared<size_t>(sliding.size());
    auto complete = std::make_shared<std::function<void()>>(std::move(onComplete));
    Handle<RoomMainMenu> self(this);
    for (SlideButtonComponent* s : sliding) {
        // One count for each button, given back by that button's own callback.
        ProcessIncrement();
        auto done = [self, open, left, complete] {
            RoomMainMenu* m = self.Get();
            if (m == nullptr) return;
            m->isOpen_ = open;
            m->ProcessDecrement();
            if (--*left == 0 && *complete) (*complete)();
        };
        if (open) s->Open(seconds, done);
        else s->Close(seconds, done);
    }
}

void RoomMainMenu::Close() {
    // A count of its own on top of those of the slides, released in onComplete. For an owner with
    // five sliding entries that makes six up and six down; with nothing to slide it is raised and
    // released within this call.
    ProcessIncrement();
    Handle<RoomMainMenu> self(this);
    OpenOrClose(false, tweenDuration, [self] {
        if (auto* m = self.Get()) m->ProcessDecrement();
    });
}

void RoomMainMenu::OnOpenClose() {
    if (Blocked()) return;
    OpenOrClose(!isOpen_, tweenDuration, {});
}

void RoomMainMenu::OnCloseOnly() {
    if (Blocked()) return;
    Close();
}

void RoomMainMenu::OnHideUi() {
    if (Blocked()) return;
    // Hiding the interface needs an idle menu, but SetFullScreenMode itself doesn't ask Blocked,
    // so a return from full screen can interrupt the fade.
    SetFullScreenMode(true);
}

void RoomMainMenu::SetFullScreenMode(bool isEnabled) {
    // A repeated request for the current mode changes nothing, and a running fade goes on.
    if (isFullScreenMode_ == isEnabled) return;
    isFullScreenMode_ = isEnabled;
    Chrome(!isEnabled);
    // A fade still running belongs to the mode just left (a tap on the room
    // while the menu fades out): it stops where it is, and the new fade takes
    // over from its alpha and its busy count. Left running, the old fade-out
    // would deactivate the menu after the interface came back.
    if (fadeTween_) fadeTween_->Kill();
    fadeTween_.reset();
    // An interrupted fade leaves isFading_ set, so its busy count passes to the new fade and isn't
    // raised twice. Fade out, then tap halfway: the count goes up once and comes down once, when
    // the fade-in ends.
    if (!isFading_) {
        isFading_ = true;
        ProcessIncrement();
    }
    Handle<RoomMainMenu> self(this);
    auto finish = [self](bool hide) {
        RoomMainMenu* m = self.Get();
        // The flag makes the release happen at most once per raised count.
        if (m == nullptr || !m->isFading_) return;
        m->isFading_ = false;
        m->fadeTween_.reset();
        m->ProcessDecrement();
        // The object is switched off only after a fade-out that still matches the current mode.
        if (hide && m->isFullScreenMode_) m->object()->SetActive(false);
    };
    // A finished fade-out left the object inactive, so it has to be active again before the
    // fade-in starts.
    if (!isEnabled) object()->SetActive(true);
    CanvasGroup* group = appearTweenGroup.Get();
    // Without a group there is no alpha to animate, and the mode change finishes at once, busy
    // count included.
    if (group == nullptr) {
        finish(isEnabled);
        return;
    }
    Handle<CanvasGroup> groupHandle(group);
    // Starts from the present alpha, not from 0 or 1. A fade-out stopped at 0.4 turns into a fade
    // from 0.4 to 1, with no jump.
    fadeTween_ = Tweens::Float(group->alpha(), isEnabled ? 0.0f : 1.0f, fadeDuration, [groupHandle](float a) {
        if (CanvasGroup* g = groupHandle.Get()) g->SetAlpha(a);
    });
    fadeTween_->OnComplete([finish, isEnabled] { finish(isEnabled); });
}

void RoomMainMenu::OnClippingButton() {
    if (Blocked()) return;
    SetClipping(!isClippingMode_);
}

void RoomMainMenu::SetClipping(bool isEnabled) {
    // Also refuses when entries or context is missing, leaving the flag unchanged, so the flag and
    // what entries was told can't drift apart.
    if (isEnabled == isClippingMode_ || entries == nullptr || context == nullptr) return;
    if (isEnabled) entries->BeginClipping(*context);
    else entries->EndClipping();
    isClippingMode_ = isEnabled;
    // The furniture manager is told after the flag has changed and may be absent; the mode still
    // switches without it.
    if (context->furniture) context->furniture->SetClippingMode(isClippingMode_);
}

void RoomMainMenu::RefreshClipping() {
    if (isClippingMode_ && entries) entries->RefreshClipping();
}

void RoomMainMenu::OpenShop() {
    if (entries && context) entries->OpenShop(*context);
}

void RoomMainMenu::OpenStorage() {
    if (entries == nullptr || context == nullptr) return;
    Handle<RoomMainMenu> self(this);
    // May run after a reply from the server, so the menu, entries and context are all checked
    // again at that time.
    auto open = [self] {
        if (RoomMainMenu* m = self.Get(); m && m->entries && m->context) m->entries->OpenStorage(*m->context);
    };
    // With no unsent change, or no way to send one, the storage opens at once.
    if (context->history().isChangedItem() && sendRoomRequest) {
        // The storage lists what the server holds: the layout goes first.
        sendRoomRequest("room/status/update_room", open);
        return;
    }
    open();
}

void RoomMainMenu::OnShopButton() {
    if (Blocked()) return;
    // The entry opens before the column starts to fold, because Close raises the busy count. The
    // storage button keeps the same order, and there the column may fold while the layout is still
    // being sent.
    OpenShop();
    Close();
}

void RoomMainMenu::OnStorageButton() {
    if (Blocked()) return;
    OpenStorage();
    Close();
}

void RoomMainMenu::OnCharaEditButton() {
    if (Blocked() || entries == nullptr || context == nullptr) return;
    const auto& status = UserDataPack::instance().room().userRoomStatusData();
    // Without a room status the id is 0. The id is fixed at the press and reused for the
    // selection, the preload and the costume modal, so all three speak of the same room.
    const int32_t roomId = status ? status->main_room_id() : 0;
    Handle<RoomMainMenu> self(this);
    // Runs once the character selection reports back: the costumes of the room's deck are
    // preloaded and the avatars created from them. With an empty deck no costume modal opens.
    entries->OpenCharaSelect(*context, roomId, [self, roomId] {
        RoomMainMenu* m = self.Get();
        if (m == nullptr || m->entries == nullptr || m->context == nullptr) return;
        IRoomPageAvatars* avatars = m->avatars;
        RoomResourcesPreload::instance().SetAvatar(
            RoomPageFlow::DeckCostumeIds(roomId),
            [avatars] {
                if (avatars) avatars->CreateAvatars();
            },
            true);
        // The costume modal opens at once, without waiting for the preload.
        if (!UserDataPack::instance().room().roomDeckData().empty())
            m->entries->OpenCostumeChange(*m->context, roomId, [self](int32_t charaId) {
                // The modal reports a character, not a costume; ChangeCostume looks up the costume
                // the user data now holds.
                if (auto* menu = self.Get()) menu->ChangeCostume(charaId);
            });
    });
}

void RoomMainMenu::ChangeCostume(int32_t charaId) {
    if (avatars == nullptr) return;
    // No value means there is no avatar's costume to compare with, so nothing is changed.
    const std::optional<int32_t> worn = avatars->AvatarCostumeOf(charaId);
    if (!worn) return;
    const auto& charas = UserDataPack::instance().chara();
    auto held = charas.find(charaId);
    if (held == charas.end() || !held->second) return;
    const int32_t costume = held->second->chara_costume_id();
    // The avatar is changed only on a real difference: worn 3 and held 5 dresses it in 5, worn 5
    // and held 5 leaves it alone.
    if (*worn == costume) return;
    avatars->ChangeCostume(charaId, costume);
}

void RoomMainMenu::OnGiveGiftsButton() {
    if (Blocked() || avatars == nullptr) return;
    Handle<RoomMainMenu> self(this);
    // A chain of steps, each started by the end of the one before: pick a character, give the
    // gift, show the notice, then play the sound and the pose. The menu may close at any step, so
    // each callback looks it up again.
    avatars->StartSelectMode(GIFT_DETAIL, false,
                             [self](int32_t charaId) {
                                 RoomMainMenu* m = self.Get();
                                 if (m == nullptr || m->entries == nullptr) return;
                                 m->entries->OpenGift(charaId, [self, charaId] {
                                     NetServices::Get().notice->ShowNotice([self, charaId] {
                                         RoomMainMenu* menu = self.Get();
                                         if (menu == nullptr) return;
                                         FrameServices::Get().audio->PlaySeName(GIFT_SE);
                                         if (menu->avatars) menu->avatars->Pose(charaId, "SHY");
                                     });
                                 });
                             },
                             {});
}

void RoomMainMenu::OnShare() {
    if (Blocked() || entries == nullptr) return;
    // The picture shows the whole room: what the cut-away hides comes back
    // first.
    SetClipping(false);
    // Held until the sharing is over; release is the single way to give it back and has to be
    // reached on each path below.
    ProcessIncrement();
    const UserParamData& param = UserDataPack::instance().param();
    const std::string message = ShareMessage(param.userName(), param.gameId());
    Handle<RoomMainMenu> self(this);
    auto release = [self] {
        if (auto* m = self.Get()) m->ProcessDecrement();
    };
    RoomCreateThumbnail* thumbnail = context != nullptr ? context->thumbnail : nullptr;
    // No camera, no picture: the count is released here because no callback will come.
    if (thumbnail == nullptr) {
        AppDebug::LogWarning("room: no thumbnail camera; the room picture is not shared");
        release();
        return;
    }
    thumbnail->Execute([self, message, release](AssetRef<Texture2D> picture) {
        RoomMainMenu* m = self.Get();
        // If the menu itself is gone, release finds no menu and does nothing; if only entries is
        // missing, it lowers the count.
        if (m == nullptr || m->entries == nullptr) return release();
        // Share takes over release, so the menu stays busy until the sharing calls it.
        m->entries->Share(picture, message, release);
    });
}

// ---- the drawn menu ----

namespace {

using CardViewKit::FlatButton;

constexpr float kRight = 530;  // the column's x, from the centre
// The open button's y: its row stands clear above the app's footer bar
// (top edge at -293), the open column clear below the header.
constexpr float kBottom = -248;
// Distance between rows. The buttons are 70 high, which leaves 14 between them; row 5 opens at
// -248 + 5 × 84 = 172.
constexpr float kStep = 84;
const Color kMenuColor{0.95f, 0.55f, 0.35f, 1};
const Color kEntryColor{0.28f, 0.52f, 0.78f, 1};
const Color kQuietColor{0.30f, 0.32f, 0.40f, 0.9f};

SlideButtonComponent* Slide(const char* name, SceneObject* parent, int row, const std::string& caption, Color color,
                            bool shown) {
    ButtonComponent* b = FlatButton(name, parent, kRight, kBottom, 120, 70, caption, color, 20);
    // The slide component sits on the button's own object, so showing, hiding and moving act on
    // both together.
    auto* s = b->object()->AddComponent<SlideButtonComponent>();
    s->Btn = b;
    s->rectTransform = b->object()->rect();
    // Folded, all entries lie at the open button's place; open, each rises by its row number, with
    // x unchanged.
    s->closePosition = {kRight, kBottom};
    s->openPosition = {kRight, kBottom + kStep * static_cast<float>(row)};
    b->object()->SetActive(shown);
    return s;
}

SceneObject* BuildMenu(SceneObject* parent) {
    SceneObject* root = CardViewKit::Fill("RoomMainMenu", parent);
    auto* menu = root->AddComponent<RoomMainMenu>();
    // On the root, so that one alpha fades the whole menu in SetFullScreenMode.
    menu->appearTweenGroup = root->AddComponent<CanvasGroup>();
    // Entries first, so the open and close buttons draw over the folded column.
    menu->btnShop = Slide("BtnShop", root, 1, "ショップ", kEntryColor, false);
    menu->btnStorage = Slide("BtnStorage", root, 2, "倉庫", kEntryColor, false);
    menu->btnCharaEdit = Slide("BtnCharaEdit", root, 3, "キャラ", kEntryColor, false);
    menu->btnGiveGifts = Slide("BtnGiveGifts", root, 4, "おくりもの", kEntryColor, false);
    menu->btnShare = Slide("BtnShare", root, 5, "シェア", kEntryColor, false);
    // Entries of later versions: present, folded and hidden.
    menu->btnExtensionRoom = Slide("BtnExtensionRoom", root, 6, "拡張", kQuietColor, false);
    menu->btnSaveRoom = Slide("BtnSaveRoom", root, 6, "保存", kQuietColor, false);
    menu->btnLike = Slide("BtnLike", root, 6, "いいね", kQuietColor, false);
    menu->btnLikeLog = Slide("BtnLikeLog", root, 6, "いいね履歴", kQuietColor, false);
    menu->btnVisitFriend = Slide("BtnVisitFriend", root, 6, "フレンド", kQuietColor, false);
    menu->btnVisitRandom = Slide("BtnVisitRandom", root, 6, "ランダム", kQuietColor, false);
    // OpenOrClose moves just these five. The entries on row 6 are left out, which is why they can
    // share one row.
    menu->slideButtons = {menu->btnShop, menu->btnStorage, menu->btnCharaEdit, menu->btnGiveGifts, menu->btnShare};
    menu->btnOpen = FlatButton("BtnOpen", root, kRight, kBottom, 120, 70, "メニュー", kMenuColor, 22);
    menu->btnClose = FlatButton("BtnClose", root, kRight, kBottom, 120, 70, "とじる", kMenuColor, 22);
    // Open and close lie on the same spot, so one of them must be hidden; this matches the folded
    // state that Prepare sets.
    menu->btnClose->object()->SetActive(false);
    SlideButtonComponent* hide = Slide("BtnHideUi", root, 0, "UI非表示", kQuietColor, true);
    // Both ends of the slide are the same point, so the button would stay put even if slid. Slide
    // placed it on the open button, hence the explicit move to x 530 - 140 = 390; the next button
    // stands at 250, which leaves 20 between the two.
    hide->closePosition = hide->openPosition = {kRight - 140, kBottom};
    hide->object()->rect()->SetAnchoredPosition(hide->openPosition);
    menu->btnHideUi = hide;
    menu->btnClipping = FlatButton("BtnClipping", root, kRight - 280, kBottom, 120, 70, "切り抜き", kQuietColor, 20);
    menu->btnAllReceive = FlatButton("BtnAllReceive", root, -kRight, kBottom, 120, 70, "一括受取", kQuietColor, 20);
    menu->btnAllReceive->object()->SetActive(false);
    return root;
}

}  // namespace

void RoomMainMenu::RegisterTemplate(TemplateRegistry& templates) {
    CardViewKit::RegisterOnce(templates, kPrefabPath, BuildMenu);
}
