#pragma once
// The drawn content menu on the room's static canvas: a dark bar with the
// title line (clipped to its area, scrolled when asked and too wide), the
// detail line, and the row of buttons in ascending sort priority. It fades
// in and out over 0.3 seconds; once closing it ignores presses, and at the
// end of the fade it destroys itself.
//
// The buttons carry the sprite names of the room's icon atlas; until the
// atlas is downloaded with the room's assets each shows a short caption.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "data/define/DefineApp.h"
#include "engine/core/Handle.h"
#include "room/space/RoomContentMenu.h"

class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class UGUITextMarquee;

class RoomContentMenuButton : public Component {
public:
    using TYPE = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;

    void Prepare(const RoomContentMenuItem& item, std::function<void(const RoomContentMenuItem&)> onClick);
    void SetEnabled(bool isEnabled);
    bool isEnabled() const;
    // A cue other than the button's own; empty keeps the own one.
    void SetClickSe(const std::string& cueName);
    void OnPushButton();

    const RoomContentMenuItem& item() const { return *item_; }
    const std::string& spriteName() const { return spriteName_; }
    const std::string& seCueName() const { return seCueName_; }
    bool isDefaultSe() const { return seCueName_.empty(); }
    // The button's own click sound, played unless a cue replaces it.
    DEFINE_APP::SE_ID defaultSeId = DEFINE_APP::SE_ID::DONE;
    Handle<Button> btnPush;
    Handle<Image> icon;
    std::function<void(const std::string&)> playSe;

private:
    std::optional<RoomContentMenuItem> item_;
    std::function<void(const RoomContentMenuItem&)> onClick_;
    std::string spriteName_;
    std::string seCueName_;
};

class RoomContentMenu : public Component, public IRoomContentMenu {
public:
    static constexpr float ANIMATION_TIME = 0.3f;

    // Makes the menu under the static canvas and opens it.
    static RoomContentMenu* Create(SceneObject* canvasStatic, std::vector<RoomContentMenuItem> items,
                                   const std::string& menuTitle, bool isMarquee);

    void Open(std::vector<RoomContentMenuItem> items, const std::string& menuTitle, bool isMarquee);
    void SetTitleText(const std::string& title, bool isMarquee);
    std::string GetTitleText() const override;
    void SetDetailText(const std::string& text) override;
    void SetEnabledItem(TYPE type, bool isEnabled) override;
    void SetButtonSe(TYPE type, const std::string& cueName) override;
    void RemoveItem(TYPE type) override;
    void OnPushMenuButton(const RoomContentMenuItem& item);
    void Close() override;
    bool isOpen() const override { return isOpen_; }

    const std::vector<RoomContentMenuButton*>& itemList() const { return itemList_; }
    float alpha() const;
    bool isTitleShown() const;
    bool isDetailShown() const;
    bool isMarqueeRunning() const;
    // The played cues of the buttons that have their own.
    std::function<void(const std::string&)> playSe;

    Handle<Text> contentNameText;
    Handle<UGUITextMarquee> contentNameMarquee;
    Handle<Text> contentDetailText;
    Handle<CanvasGroup> canvasGroup;
    SceneObject* contentNameMask = nullptr;
    SceneObject* menuItemsParent = nullptr;

protected:
    void OnUpdate() override;

private:
    void Build();
    void LayoutRow();

    std::vector<RoomContentMenuButton*> itemList_;
    bool isOpen_ = false;
    float fadeTime_ = 0;
    float fadeFrom_ = 0;
    bool isFadingIn_ = false;
    bool isFadingOut_ = false;
};
