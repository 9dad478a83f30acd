#pragma once
// Page and panel options of the exchange shop, the item list and the
// missions. The event page and its panels carry the event's master row,
// which the frame cannot name: the events layer builds them
// (FrameServices::eventPageOption, eventPanelOption).

#include <cstdint>
#include <memory>

#include "frame/nav/DisplayOption.h"
#include "frame/options/OptionTree.h"

class ExchangeShopPanelDisplayOption : public PanelDisplayOption {
public:
    ExchangeShopPanelDisplayOption() = default;
    explicit ExchangeShopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::EXCHANGE_SHOP; }
    bool isCreate2DCamera() const override { return false; }

    // The shop to show first; -1 for the first listed.
    int32_t selectShopId = -1;
};

// The item list of the menu; it takes no parameters.
class ItemListPanelDisplayOption : public PanelDisplayOption {
public:
    ItemListPanelDisplayOption() = default;
    explicit ItemListPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MENU_ITEM_LIST; }
};

// The mission panel, opened from the home panel, the menu and the event top.
class MissionTopPanelDisplayOption : public PanelDisplayOption {
public:
    MissionTopPanelDisplayOption() = default;
    explicit MissionTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::MISSION_TOP; }
};

class MissionTopPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::MISSION; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<MissionTopPanelDisplayOption>();
    }
};
