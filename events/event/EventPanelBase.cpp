/*
 * Carries an event panel through its view steps. A step first arms its flag with a continuation
 * into PanelController, then calls the panel kind's layer, whose callback enters the event type's
 * layer; setting the flag lets the frame's own step run. A panel without an event skips both
 * layers, sets its flags itself and leaves from OnUpdate. Button moves pass TakeClick before they
 * reach the scene manager. The record carries a pointer back to its panel, which is how content
 * managers ask for a tutorial; they also skin their images from a loaded tile set.
 */
#include "events/event/EventPanelBase.h"

#include <exception>

#include "base/AppDebug.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "events/event/EventOptions.h"
#include "events/event/EventRules.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/options/ShellOptions.h"
#include "net/bundle/AssetBundleManager.h"
#include "ui/basic/ButtonComponent.h"

using FADE_TYPE = DEFINE_APP::Event::FADE_TYPE;

// ---- the view steps ----

template <class T>
void EventPanelBase<T>::ViewActionPrep() {
    Handle<EventPanelBase> self(this);
    // Arm the flag before anything can set it: Reset clears the value, so a Set(true) that came
    // earlier would be forgotten and the step would never end.
    prepComplete.Reset([self] {
        // The qualified name calls the base version directly; a plain call would dispatch back
        // into this override and arm the flag again.
        if (EventPanelBase* p = self.Get()) p->PanelController::ViewActionPrep();
    });
    isClicked = false;
    // The panel's UI stays transparent while its data and views are prepared;
    // ViewActionInstantiate raises the alpha again.
    SetUICanvasGroup(0);
    // NON_FADE_IN takes effect at once, so the 0.5 has no influence here.
    SetFade(FADE_TYPE::NON_FADE_IN, nullptr, 0.5f);
    eventCoreData = ArrivalRecord();
    // Two cases land here: an option holding a null record, and a record without its master event.
    if (!eventCoreData || !eventCoreData->mstEvent) {
        // The generic factory makes event panels that carry no event: there
        // is nothing to show, so the panel opens empty and goes home.
        AppDebug::LogError("an event panel was opened without its event; going home", AppDebug::LogType::Develop);
        // Raise this before setting the flag, because Set runs the continuation inside the call
        // and the later steps choose their path by it.
        withoutEvent_ = true;
        prepComplete.Set(true);
        return;
    }
    PreDownloadAcb(eventCoreData->mstEvent->bgm_file_path);
    PreDownloadAcb(eventCoreData->mstEvent->se_file_path);
    // The kind layer hands over its request and reply. The lambda holds a handle rather than a
    // bare pointer, so an answer that arrives after the panel is gone does nothing.
    EventActionBasePrep([self](const std::shared_ptr<ServerAccess>& request, const AppDataPtr& reply) {
        if (EventPanelBase* p = self.Get()) p->EventActionPrep(request, reply);
    });
}

template <class T>
void EventPanelBase<T>::ViewActionInstantiate() {
    Handle<EventPanelBase> self(this);
    instantiateComplete.Reset([self] {
        EventPanelBase* p = self.Get();
        if (p == nullptr) return;
        // Views become visible when the step completes, not when it starts. With isSelfUIActive
        // the alpha stays at 0 here and the concrete panel has to raise it through
        // SetUICanvasGroup.
        if (!p->isSelfUIActive) p->SetUICanvasGroup(1);
        p->PanelController::ViewActionInstantiate();
    });
    // Neither layer runs without an event, so nobody else would set the flag; setting it here
    // keeps the frame's steps moving.
    if (withoutEvent_) {
        instantiateComplete.Set(true);
        return;
    }
    EventActionBaseInstantiate([self] {
        if (EventPanelBase* p = self.Get()) p->EventActionInstantiate();
    });
}

template <class T>
void EventPanelBase<T>::ViewActionWillAppear() {
    Handle<EventPanelBase> self(this);
    willAppearComplete.Reset([self] {
        if (EventPanelBase* p = self.Get()) p->PanelController::ViewActionWillAppear();
    });
    if (withoutEvent_) {
        willAppearComplete.Set(true);
        return;
    }
    EventActionBaseWillAppear([self] {
        if (EventPanelBase* p = self.Get()) p->EventActionWillAppear();
    });
}

template <class T>
void EventPanelBase<T>::ViewActionDidAppear() {
    Handle<EventPanelBase> self(this);
    didAppearComplete.Reset([self] {
        if (EventPanelBase* p = self.Get()) p->PanelController::ViewActionDidAppear();
    });
    if (withoutEvent_) {
        didAppearComplete.Set(true);
        goHome_ = true;  // once the navigation that opened the panel has settled
        return;
    }
    EventActionBaseDidAppear([self] {
        if (EventPanelBase* p = self.Get()) p->EventActionDidAppear();
    });
}

template <class T>
void EventPanelBase<T>::OnUpdate() {
    PanelController::OnUpdate();
    // While a process is running goHome_ stays set, so the move is tried again on the next update
    // instead of being lost.
    if (!goHome_ || IsProcess(true, true, true)) return;
    // Cleared before the move, so that later updates do not request it a second time.
    goHome_ = false;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>());
}

template <class T>
void EventPanelBase<T>::PreDownloadAcb(const std::string& name) {
    // An event may have no sound file; an empty relative name adds nothing to the pre-download.
    const std::string file = EventRules::RelativeName(name);
    if (file.empty()) return;
    if (auto option = GetOption<PanelDisplayOption>())
        if (const auto& pre = option->preDownload()) pre->AddAcb(file, IPreDownload::BIND_TEMP, true);
}

// ---- moves ----

template <class T>
std::shared_ptr<T> EventPanelBase<T>::ArrivalRecord() {
    std::shared_ptr<T> record;
    // An option's record is returned as it is, even when null; a new record is made only when
    // there is no option of this type.
    if (auto option = GetOption<EventPanelDisplayOption<T>>()) record = option->eventData;
    else record = std::make_shared<T>();
    // Every call points the record at this panel. A record passed from panel to panel therefore
    // answers to the one that fetched it last.
    if (record) record->SetEventTransfer(this);
    return record;
}

// The click is refused during a process, and also when isClicked and isLocked are both set. With
// isLocked false two clicks in a row both pass; with it true the first passes and marks isClicked,
// and the second is refused. ViewActionPrep clears the mark.
template <class T>
bool EventPanelBase<T>::TakeClick() {
    if (IsProcess(true, true, true)) return false;
    if (isClicked && isLocked) return false;
    isClicked = true;
    return true;
}

template <class T>
void EventPanelBase<T>::OnClickButton(Callback action) {
    if (!TakeClick()) return;
    if (action) action();
}

template <class T>
void EventPanelBase<T>::OnClickMoveEventPanel(DEFINE_APP::PANEL_ID panelId) {
    if (!TakeClick()) return;
    NextEventPanel(panelId);
}

template <class T>
void EventPanelBase<T>::OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page) {
    if (!TakeClick()) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(page), true);
}

template <class T>
void EventPanelBase<T>::OnClickMoveOtherPanel(std::shared_ptr<PageDisplayOption> page,
                                              std::shared_ptr<PanelDisplayOption> panel) {
    if (!TakeClick()) return;
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::move(page), std::move(panel), true);
}

// Does not check the click guard itself, so it can be called from an action that has already taken
// the click. The same record object travels on, which lets the next panel read prevPanelId.
template <class T>
void EventPanelBase<T>::NextEventPanel(DEFINE_APP::PANEL_ID panelId) {
    if (eventCoreData) eventCoreData->prevPanelId = GetPanelId();
    Departure(eventCoreData, panelId);
}

template <class T>
void EventPanelBase<T>::Departure(std::shared_ptr<EventCommonData> record, DEFINE_APP::PANEL_ID panelId) {
    // A record of another type casts to null. The option is still built, and a panel of the same
    // data type opened with it takes the path without an event.
    auto typed = std::dynamic_pointer_cast<T>(record);
    auto option = std::make_shared<EventPanelDisplayOption<T>>(this, panelId, typed);
    // The empty page pointer means that only the panel changes.
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::shared_ptr<PageDisplayOption>(), option, true);
}

template <class T>
void EventPanelBase<T>::DisplaySubTutorial(Callback callback) {
    // During a process the request is dropped together with its callback, so a caller must not
    // count on the callback.
    if (IsProcess(true, true, true)) return;
    CallSubTutorial(std::move(callback));
}

// ---- fade ----

template <class T>
void EventPanelBase<T>::SetFade(FADE_TYPE kind, Callback callback, float seconds) {
    Image* image = fadeImage.Get();
    if (image == nullptr) {
        AppDebug::LogError("fadeImageが設定されていません", AppDebug::LogType::Develop);
        return;
    }
    auto done = [callback] {
        if (callback) callback();
    };
    switch (kind) {
        // The image covers the screen, so fading in drives its alpha to 0 and fading out drives it
        // to 1. Both return here, leaving the callback to the end of the tween; SetLink ties the
        // tween to the image's object.
        case FADE_TYPE::FADE_IN: Tweens::DoFade(image, 0, seconds)->SetLink(image->object()).OnComplete(done); return;
        case FADE_TYPE::FADE_OUT: Tweens::DoFade(image, 1, seconds)->SetLink(image->object()).OnComplete(done); return;
        // The two instant kinds ignore the seconds and run the callback before SetFade returns.
        case FADE_TYPE::NON_FADE_IN: image->SetColor(Color{0, 0, 0, 0}); break;
        case FADE_TYPE::NON_FADE_OUT: image->SetColor(Color{0, 0, 0, 1}); break;
    }
    // A clear fade must not catch the panel's touches.
    image->SetRaycastTarget(image->color().a > 0);
    done();
}

template <class T>
void EventPanelBase<T>::SetUICanvasGroup(float alpha) {
    if (CanvasGroup* g = canvasGroup.Get()) g->SetAlpha(alpha);
}

// The member bodies live in this source, so other sources link against this instantiation. A panel
// with another record type needs its own line here.
template class EventPanelBase<EventType01Data>;

// ---- content managers ----

void EventDataViewManagerBase::DispSubTutorial(std::function<void()> callback) {
    if (eventData)
        if (IEventPanelTransfer* transfer = eventData->eventTransfer())
            transfer->DisplaySubTutorial(std::move(callback));
}

void EventDataViewManagerBase::SetEventInfoPartsFromAssetTileset(const std::shared_ptr<EventType01Data>& record,
                                                                 std::function<void()> end) {
    const std::string bundle =
        record && record->mstEvent ? EventRules::TilesetBundle(record->mstEvent->visual_type) : std::string();
    // No tile set still counts as finished: `end` runs, so a caller waiting for it goes on.
    if (bundle.empty()) {
        if (end) end();
        return;
    }
    std::vector<std::string> names;
    for (const auto& [kind, name] : DEFINE_APP::Event::EventType01::panelResourceFileName()) names.push_back(name);
    Handle<EventDataViewManagerBase> self(this);
    AssetBundleManager::instance().Load<Sprite>(
        bundle, names,
        [self, end](const std::map<std::string, AssetRef<Sprite>>& sprites) {
            // The sprite map is captured by reference, which holds because ApplyTileset calls the
            // setter only while it runs. If the manager is gone the skinning is skipped, but `end`
            // still runs.
            if (EventDataViewManagerBase* m = self.Get())
                m->ApplyTileset([&sprites](const std::string& name, Image* target) {
                    auto it = sprites.find(name);
                    // A sprite missing from the bundle leaves the image with what it had.
                    if (it == sprites.end() || !it->second.Get()) return false;
                    target->SetSprite(it->second);
                    // Must follow SetSprite, since the native size is taken from the sprite now
                    // assigned.
                    target->SetNativeSize();
                    // The sprite brings its own colours.
                    target->SetColor(Color::white());
                    return true;
                });
            if (end) end();
        },
        [end] {
            AppDebug::LogError("tileset is null", AppDebug::LogType::Develop);
            if (end) end();
        });
}

void EventDataViewManagerBase::ApplyTileset(
    const std::function<bool(const std::string& spriteName, Image* target)>& setSprite) {
    using Kind = EventInfoParts::Kind;
    // Returns the first image the picker yields. A part whose kind matches but whose image is
    // unset gives null, and the search moves on to the next part.
    auto first = [this](auto pick) -> Image* {
        for (const auto& h : eventInfoPartsList)
            if (EventInfoParts* p = h.Get())
                if (Image* img = pick(*p)) return img;
        return nullptr;
    };
    // One name skins at most one image, and titles go before backgrounds, backgrounds before
    // buttons, across the whole list. If the first part uses a kind as background and the second
    // uses it as title, the second part's title gets the sprite.
    for (const auto& [kind, name] : DEFINE_APP::Event::EventType01::panelResourceFileName()) {
        // NONE is the default of a part's three kinds, so without this skip it would match parts
        // that ask for no resource.
        if (kind == Kind::NONE) continue;
        // A structured binding cannot be captured by a lambda before C++20, hence the copy.
        const Kind k = kind;
        Image* target = first([k](EventInfoParts& p) { return p.titleResource == k ? p.imgTitle.Get() : nullptr; });
        if (target == nullptr)
            target = first([k](EventInfoParts& p) { return p.bgResource == k ? p.imgBg.Get() : nullptr; });
        if (target == nullptr)
            target = first([k](EventInfoParts& p) { return p.buttonResource == k ? p.imgButton.Get() : nullptr; });
        if (target != nullptr) setSprite(name, target);
    }
}

// ---- info parts ----

void EventInfoParts::Activate(bool on) {
    ActivateTitle(on);
    ActivateButton(on);
    ActivateBg(on);
    ActivateSubBg(on);
}

void EventInfoParts::ActivateTitle(bool on) {
    if (Image* i = imgTitle.Get()) i->object()->SetActive(on);
}

void EventInfoParts::ActivateButton(bool on) {
    // The button and its image are switched separately, as either handle may be unset.
    if (ButtonComponent* b = button.Get()) b->object()->SetActive(on);
    if (Image* i = imgButton.Get()) i->object()->SetActive(on);
}

void EventInfoParts::ActivateBg(bool on) {
    if (Image* i = imgBg.Get()) i->object()->SetActive(on);
}

void EventInfoParts::ActivateSubBg(bool on) {
    for (const auto& h : imgSubBgList)
        if (Image* i = h.Get()) i->object()->SetActive(on);
}
