#pragma once
// The event page (page 5000) and its panels. The page's option is built from
// navigation data holding "event_id": it makes the event's record and the
// first panel's option carrying it; every move between event panels hands
// the same record on, so what the top read stays with the other panels.

#include <cstdint>
#include <memory>
#include <string>

#include "base/AppDebug.h"
#include "engine/core/Handle.h"
#include "frame/nav/DisplayOption.h"
#include "frame/options/OptionTree.h"
#include "model/master/event/MstEventData.h"

class Component;

template <class TDataType>
class EventPanelDisplayOption : public PanelDisplayOption {
public:
    EventPanelDisplayOption() = default;
    explicit EventPanelDisplayOption(std::shared_ptr<TDataType> record) : eventData(std::move(record)) {}
    EventPanelDisplayOption(Component* transfer, DEFINE_APP::PANEL_ID nextPanelId, std::shared_ptr<TDataType> record)
        : overridePanelId(nextPanelId), eventTransfer(transfer), eventData(std::move(record)) {}

    DEFINE_APP::PANEL_ID overridePanelId = DEFINE_APP::PANEL_ID::EVENT_01_TOP;
    Handle<Component> eventTransfer;  // the panel that opened this one
    std::shared_ptr<TDataType> eventData;

    DEFINE_APP::PANEL_ID panelId() const override { return overridePanelId; }
    std::string bgmName() const override {
        return eventData && eventData->mstEvent ? eventData->mstEvent->bgm_cue_name : PanelDisplayOption::bgmName();
    }
    // The event top shows its explanation itself.
    bool isAutoSubTutorial() const override { return false; }
    bool isHighFrameRate() const override { return true; }
};

template <class TDataType>
class EventPageDisplayOption : public PageDisplayOption {
public:
    // From navigation data: an event the master lacks gives neither a record
    // nor a first panel.
    explicit EventPageDisplayOption(const AppDataPtr& param) {
        const int32_t id = OptionTree::Int(param, "event_id", -1);
        std::shared_ptr<MstEvent> row;
        if (auto table = EventMasterTables::instance().event())
            if (const auto* found = table->Find(id)) row = *found;
        if (!row) {
            AppDebug::LogError("eventIDがありません", AppDebug::LogType::Develop);
            return;
        }
        eventData = std::make_shared<TDataType>();
        eventData->Init(row);
        _firstPnlDispOpt = std::make_shared<EventPanelDisplayOption<TDataType>>(eventData);
    }
    explicit EventPageDisplayOption(std::shared_ptr<TDataType> record) : eventData(std::move(record)) {}

    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::EVENT; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override { return _firstPnlDispOpt; }

    std::shared_ptr<PanelDisplayOption> _firstPnlDispOpt;
    std::shared_ptr<TDataType> eventData;
};
