#pragma once
// Page and panel options of the events, the exchange shop and the missions.
// An event page is generic over the event's data type; type 01 is the one
// the factory builds.

#include <cstdint>
#include <functional>
#include <memory>

#include "base/AppDebug.h"
#include "frame/nav/DisplayOption.h"
#include "frame/options/OptionTree.h"

// The data of a type-01 event, built from its row of the event master. The
// events layer registers the lookup; without one no event exists.
class EventType01Data {
public:
    int32_t eventId = -1;
    AppDataPtr row;

    using Lookup = std::function<std::shared_ptr<EventType01Data>(int32_t eventId)>;
    static void SetLookup(Lookup lookup);
    static std::shared_ptr<EventType01Data> Find(int32_t eventId);
};

template <class TDataType>
class EventPanelDisplayOption;

template <>
class EventPanelDisplayOption<EventType01Data> : public PanelDisplayOption {
public:
    EventPanelDisplayOption() = default;
    explicit EventPanelDisplayOption(std::shared_ptr<EventType01Data> data) : eventData(std::move(data)) {}
    // Every type-01 event panel shows the event's top panel.
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::EVENT_01_TOP; }

    std::shared_ptr<EventType01Data> eventData;
};

template <class TDataType>
class EventPageDisplayOption : public PageDisplayOption {
public:
    // "event_id": when the event master holds it, the event's data and a
    // first panel for it; otherwise no first panel.
    explicit EventPageDisplayOption(const AppDataPtr& param) {
        int32_t id = OptionTree::Int(param, "event_id", -1);
        eventData = TDataType::Find(id);
        if (eventData) _firstPnlDispOpt = std::make_shared<EventPanelDisplayOption<TDataType>>(eventData);
        else AppDebug::Log("eventIDがありません", AppDebug::LogType::Develop);
    }
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::EVENT; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    std::shared_ptr<TDataType> eventData;
    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;
};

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
