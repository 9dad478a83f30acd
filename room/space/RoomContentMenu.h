#pragma once
// The pop-up bar over what the player is working on: a title, an optional
// detail line and a row of icon buttons. An opener builds it from items;
// each item names its button, its place in the row and what a press does,
// and the handler's answer says whether the menu closes.

#include <functional>
#include <string>
#include <vector>

#include "room/space/RoomDefine.h"

class RoomContentMenuItem {
public:
    using TYPE = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;
    RoomContentMenuItem(TYPE type, int sortPriority, std::function<bool()> onClick)
        : type(type), sortPriority(sortPriority), onClick(std::move(onClick)) {}

    TYPE type;
    int sortPriority = 0;
    // True closes the menu.
    std::function<bool()> onClick;
};

// An open menu as its opener sees it. Closing starts the fade-out; a closed
// menu ignores presses at once and is never opened again.
class IRoomContentMenu {
public:
    using TYPE = DEFINE_APP::ROOM::CONTENT_MENU_ITEM_TYPE;
    virtual ~IRoomContentMenu() = default;
    virtual bool isOpen() const = 0;
    virtual std::string GetTitleText() const = 0;
    virtual void SetDetailText(const std::string& text) = 0;
    virtual void SetEnabledItem(TYPE type, bool isEnabled) = 0;
    virtual void SetButtonSe(TYPE type, const std::string& cueName) = 0;
    virtual void RemoveItem(TYPE type) = 0;
    virtual void Close() = 0;
};

// The items by ascending sort priority (equal priorities keep their order).
std::vector<RoomContentMenuItem> SortMenuItems(std::vector<RoomContentMenuItem> items);
