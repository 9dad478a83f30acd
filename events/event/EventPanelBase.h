#pragma once
// What every event panel shares: the frame's four view steps split into two
// layers (one per panel kind: top, ranking, rewards; one per event type),
// each step ending when the concrete panel sets the step's flag; the click
// guard and the moves between event panels; the full-screen fade; the
// event's sound banks; and the base of the panels' content managers with
// the tile-set skinning of their pictures.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "data/tree/AppData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "events/event/EventPanelTransfer.h"
#include "events/event/GameEvent.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class CanvasGroup;
class DataViewListComponent;
class BaseDataView;
class Image;
class ServerAccess;
class SceneObject;
class Transform;

// A boolean a view step waits on: the continuation runs at its first true
// value and is then dropped. It is a member of the panel, so nothing runs
// once the panel is gone.
class StepFlag {
public:
    void Reset(std::function<void()> onTrue) {
        value_ = false;
        pending_ = std::move(onTrue);
    }
    void Set(bool value) {
        value_ = value;
        if (!value || !pending_) return;
        std::function<void()> run = std::move(pending_);
        pending_ = nullptr;
        run();
    }
    bool value() const { return value_; }

private:
    bool value_ = false;
    std::function<void()> pending_;
};

template <class TDataType>
class EventPanelBase : public PanelController, public IEventPanelTransfer {
public:
    using Callback = std::function<void()>;
    using PrepCallback = std::function<void(const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply)>;

    std::shared_ptr<TDataType> eventCoreData;
    bool isClicked = false;
    bool isLocked = false;
    Handle<CanvasGroup> canvasGroup;
    bool isSelfUIActive = false;
    Handle<Image> fadeImage;
    StepFlag prepComplete, instantiateComplete, willAppearComplete, didAppearComplete;

    // ---- moves ----
    void Departure(std::shared_ptr<EventCommonData> record, DEFINE_APP::PANEL_ID panelId) override;
    std::shared_ptr<EventCommonData> Arrival() override { return ArrivalRecord(); }
    void OnClickMoveEventPanel(DEFINE_APP::PANEL_ID panelId) override;
    void OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page) override;
    void OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page,
                               std::shared_ptr<PanelDisplayOption> panel) override;
    void DisplaySubTutorial(Callback callback) override;

    void NextEventPanel(DEFINE_APP::PANEL_ID panelId);
    // A guarded button action.
    void OnClickButton(Callback action);
    void SetFade(DEFINE_APP::Event::FADE_TYPE kind, Callback callback, float seconds);
    void SetUICanvasGroup(float alpha);

    virtual DEFINE_APP::PANEL_ID GetPanelId() const = 0;
    // The record of the panel's option; a new empty one without an option.
    std::shared_ptr<TDataType> ArrivalRecord();
    // The panel was opened without its event (the generic factory's option):
    // it shows nothing and goes home.
    bool withoutEvent() const { return withoutEvent_; }

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    void ViewActionDidAppear() override;
    void OnUpdate() override;

    // The panel kind's layer.
    virtual void EventActionBasePrep(PrepCallback callback) = 0;
    virtual void EventActionBaseInstantiate(Callback callback) = 0;
    virtual void EventActionBaseWillAppear(Callback callback) = 0;
    virtual void EventActionBaseDidAppear(Callback callback) = 0;
    // The event type's layer.
    virtual void EventActionPrep(const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply) = 0;
    virtual void EventActionInstantiate() = 0;
    virtual void EventActionWillAppear() = 0;
    virtual void EventActionDidAppear() = 0;

    // Whether a click may go on (and marks it taken).
    bool TakeClick();
    // Adds a file to the option's pre-download as a cue sheet bound for
    // temporary use.
    void PreDownloadAcb(const std::string& name);

private:
    bool withoutEvent_ = false;
    bool goHome_ = false;
};

// The content manager inside a type-01 panel.
class EventInfoParts;
class EventDataViewManagerBase : public Component {
public:
    Handle<DataViewListComponent> dataViewList;
    std::shared_ptr<EventType01Data> eventData;
    std::vector<Handle<EventInfoParts>> eventInfoPartsList;

    virtual ~EventDataViewManagerBase() = default;
    virtual void Initialize(std::shared_ptr<EventType01Data> record, std::function<void()> end,
                            const std::any& argument) = 0;
    virtual void OnShowDataView(BaseDataView* /*view*/, const std::any& /*data*/) {}
    virtual void DispSubTutorial(std::function<void()> callback);
    // Skins the parts from the event's tile set, then calls `end`.
    void SetEventInfoPartsFromAssetTileset(const std::shared_ptr<EventType01Data>& record, std::function<void()> end);
    // One pass of the skinning over a loaded atlas (name -> sprite lookup);
    // used by the load above and by tests.
    void ApplyTileset(const std::function<bool(const std::string& spriteName, Image* target)>& setSprite);
};

// An image group of a type-01 panel that the tile set skins.
class EventInfoParts : public Component {
public:
    using Kind = DEFINE_APP::Event::EventType01::EventInfo01Resources;
    Kind titleResource = Kind::NONE;
    Kind bgResource = Kind::NONE;
    Kind buttonResource = Kind::NONE;
    Handle<ButtonComponent> button;
    Handle<Image> imgTitle;
    Handle<Image> imgBg;
    std::vector<Handle<Image>> imgSubBgList;
    Handle<Image> imgButton;

    Kind GetTitleResourceType() const { return titleResource; }
    Kind GetBgResourceType() const { return bgResource; }
    Kind GetButtonResourceType() const { return buttonResource; }
    // Title, then button with its image, then background and the sub-backgrounds.
    void Activate(bool on);
    void ActivateTitle(bool on);
    void ActivateButton(bool on);
    void ActivateBg(bool on);
    void ActivateSubBg(bool on);
};
