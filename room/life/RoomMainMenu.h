#pragma once
// The room page's slide-out menu: an open button unfolds a column of slide
// buttons, a close button folds them. Owners reach the furniture shop and
// storage, the character and costume editors, gifts and sharing through it;
// a separate button hides the whole interface (full-screen mode). Other room
// parts hide and show it while they need the screen (SetActive) and read its
// modes through IRoomMenuModes.
//
// The menu's busy count is held while buttons slide, while it fades for
// full-screen mode and while a share runs, and every button waits for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/core/ContentsBehaviour.h"
#include "room/space/RoomContext.h"

class ButtonComponent;
class CanvasGroup;
class SceneObject;
class SlideButtonComponent;
class TemplateRegistry;
class Tween;
class IRoomMenuEntries;
class IRoomPageAvatars;

class RoomMainMenu : public ContentsBehaviour, public IRoomMenuModes {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomMainMenu";
    static constexpr const char* GIFT_DETAIL = "キャラをタップすると\nおくりものを贈ることができます";
    static constexpr const char* GIFT_SE = "se_main_0224";

    // ---- template parts ----
    // Faded out and in for full-screen mode.
    Handle<CanvasGroup> appearTweenGroup;
    Handle<ButtonComponent> btnOpen, btnClose;
    Handle<SlideButtonComponent> btnShop, btnCharaEdit, btnGiveGifts, btnStorage, btnExtensionRoom, btnSaveRoom,
        btnShare, btnLike, btnLikeLog, btnVisitFriend, btnVisitRandom, btnHideUi;
    Handle<ButtonComponent> btnAllReceive;
    // Toggles the cut-away; shown with the menu for owners and visitors alike.
    Handle<ButtonComponent> btnClipping;
    std::vector<Handle<SlideButtonComponent>> slideButtons;
    float tweenDuration = 1;
    float fadeDuration = 0.2f;

    // ---- what the page gives ----
    RoomContext* context = nullptr;
    IRoomMenuEntries* entries = nullptr;
    IRoomPageAvatars* avatars = nullptr;
    // Sends a room request (the layout save before the storage opens).
    std::function<void(const std::string& api, std::function<void()> onSuccess)> sendRoomRequest;

    void Prepare(RoomContext* roomContext);
    void SetActive(bool isActive) override;
    void Close();
    void OpenOrClose(bool open, float seconds, std::function<void()> onComplete);
    void SetFullScreenMode(bool isEnabled) override;
    void OnClippingButton();
    void RefreshClipping() override;
    void OpenShop();
    void OpenStorage() override;
    void ChangeCostume(int32_t charaId);

    // ---- button handlers ----
    void OnOpenClose();
    void OnShopButton();
    void OnCharaEditButton();
    void OnGiveGiftsButton();
    void OnStorageButton();
    void OnShare();
    void OnHideUi();
    // Entries that only fold the menu here.
    void OnCloseOnly();

    bool isOpen() const { return isOpen_; }
    bool isFullScreenMode() const override { return isFullScreenMode_; }
    bool isClippingMode() const override { return isClippingMode_; }
    // The share message: the player's name, an ideographic space and the
    // game id.
    static std::string ShareMessage(const std::string& userName, const std::string& gameId);

    static void RegisterTemplate(TemplateRegistry& templates);

private:
    // Ignores presses while the menu, a modal, the page manager or a
    // request is busy.
    bool Blocked() const;
    // Shows or hides the scene's header with its back button and the sidebar.
    void Chrome(bool active);
    // Whether the panel on show has a back button (true without a panel).
    static bool PanelHasBack();
    void SwapOpenClose(bool open);
    // Switches the cut-away on or off and tells the furniture; nothing when
    // it already is so.
    void SetClipping(bool isEnabled);
    std::vector<SlideButtonComponent*> OwnerEntries() const;

    bool isOpen_ = false;
    bool isFullScreenMode_ = false;
    bool isClippingMode_ = false;
    // The full-screen fade running, and whether it holds a busy count.
    std::shared_ptr<Tween> fadeTween_;
    bool isFading_ = false;
};
