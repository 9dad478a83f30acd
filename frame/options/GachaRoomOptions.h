#pragma once
// Page and panel options of the gacha and of the room.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/nav/DisplayOption.h"

class GachaTopPanelDisplayOption : public PanelDisplayOption {
public:
    GachaTopPanelDisplayOption() = default;
    // "gacha_id" (0 when absent): the gacha to show first.
    explicit GachaTopPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::GACHA_TOP; }

    int32_t gachaId = 0;
};

class GachaPageDisplayOption : public PageDisplayOption {
public:
    GachaPageDisplayOption() : _firstPnlDispOpt(std::make_shared<GachaTopPanelDisplayOption>()) {}
    explicit GachaPageDisplayOption(const AppDataPtr& param)
        : _firstPnlDispOpt(std::make_shared<GachaTopPanelDisplayOption>(param)) {}
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::GACHA; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;
};

class RoomPanelDisplayOption : public PanelDisplayOption {
public:
    RoomPanelDisplayOption() : RoomPanelDisplayOption(AppDataPtr()) {}
    // "user_id": whose room; absent or empty: the player's own.
    explicit RoomPanelDisplayOption(const AppDataPtr& param);
    explicit RoomPanelDisplayOption(const std::string& userId);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::ROOM; }
    // The room runs smoothly and draws through its own camera; the sidebar
    // starts closed so that the room shows whole.
    bool isHighFrameRate() const override { return true; }
    bool isCreate2DCamera() const override { return false; }
    sidebarTypeEnum sidebarType() const override { return sidebarTypeEnum::CLOSE; }

    std::string userId;
};

class RoomPageDisplayOption : public PageDisplayOption {
public:
    RoomPageDisplayOption() : RoomPageDisplayOption(AppDataPtr()) {}
    explicit RoomPageDisplayOption(const AppDataPtr& param);
    // The owner's id exactly as given (empty: the player's own room).
    explicit RoomPageDisplayOption(const std::string& userId);
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::ROOM; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    std::string userId;
    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;
};
