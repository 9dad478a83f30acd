#pragma once
// Small views that float over a room content in screen space and follow it
// as the view pans and zooms: the content cursor, the warning over a piece
// that cannot be placed, and a character's speech balloon. They live on the
// canvas over the room; the manager makes them from their templates.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "room/space/RoomDefine.h"

class RoomContext;
class RoomContentBase;
class RoomFurnitureNgIconIndicator;
class SceneObject;
class TemplateRegistry;

class RoomIndicatorBase : public Component {
public:
    using INDICATOR = DEFINE_APP::ROOM::INDICATOR;

    SceneObject* objRoot = nullptr;
    Vector2 offset;
    RoomContentBase* content = nullptr;

    virtual INDICATOR type() const = 0;
    virtual bool isDisplay() const { return content != nullptr; }
    virtual bool offsetFromActiveGrid() const { return false; }
    virtual float scaleUp() const { return 1; }
    virtual float displayMinScale() const { return 0.5f; }
    virtual float displayMaxScale() const { return 1.5f; }

    virtual void Prepare(RoomContext* context);
    void UpdateTransform();
    // The per-frame step (shown or hidden, then followed).
    virtual void Step();
    // Whether the visible part should show now.
    bool ShouldShow() const;
    RoomContext* context() const { return context_; }

protected:
    void OnEnabled() override { UpdateTransform(); }
    void OnLateUpdate() override { Step(); }

    RoomContext* context_ = nullptr;
};

// Points at one content; the room makes it hidden and pointing at nothing.
class RoomContentCursorIndicator : public RoomIndicatorBase {
public:
    INDICATOR type() const override { return INDICATOR::CONTENT_CURSOR; }
    void Set(RoomContentBase* target);
};

// The drawn warning: it follows the furniture manager's warning state (its
// piece, whether it shows, the bob).
class RoomNgIconIndicatorView : public RoomIndicatorBase {
public:
    INDICATOR type() const override { return INDICATOR::NG_ICON; }
    bool offsetFromActiveGrid() const override { return true; }
    bool isDisplay() const override;
    void Prepare(RoomContext* context) override;
    void Step() override;
    void Bind(RoomFurnitureNgIconIndicator* state) { state_ = state; }

private:
    RoomFurnitureNgIconIndicator* state_ = nullptr;
};

// The speech balloon's template belongs to the characters' part of the
// room, which registers it; without it no balloon is made.
class RoomIndicatorManager : public Component {
public:
    using INDICATOR = DEFINE_APP::ROOM::INDICATOR;
    static void RegisterTemplates(TemplateRegistry& templates);

    void Prepare(RoomContext* context);
    RoomIndicatorBase* Create(INDICATOR type);
    void Delete(RoomIndicatorBase* indicator);
    void SetActive(bool isActive);
    void SetDisplay(bool isDisplay, const std::vector<INDICATOR>* ignore = nullptr);
    const std::vector<RoomIndicatorBase*>& indicatorList() const { return indicatorList_; }
    std::map<INDICATOR, std::string> prefabNames;

private:
    RoomContext* context_ = nullptr;
    std::vector<RoomIndicatorBase*> indicatorList_;
};
