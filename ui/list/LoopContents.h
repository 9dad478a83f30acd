#pragma once
// Two small list aids. ListDisplayChecker switches the objects of a
// hand-built list on and off by whether they lie inside limit lines (the
// outermost ones always stay on). LoopContents is the base of a looping
// banner strip: a ring of contents over a fixed row of slots, position
// markers, click forwarding and an automatic advance on a millisecond timer.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"
#include "frame/core/PrefabBehaviour.h"

// A banner position marker with an active and an inactive layer.
class BannerPosition : public PrefabBehaviour {
public:
    SceneObject* activeLayer = nullptr;
    SceneObject* inactiveLayer = nullptr;

    bool isActive() const { return isActive_.value_or(false); }
    void SetIsActive(bool active);

    // The two layers; whether it is active is state.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(BannerPosition)

private:
    std::optional<bool> isActive_;
};

class ListDisplayChecker : public ContentsBehaviour {
public:
    SceneObject* topLimit = nullptr;
    SceneObject* bottomLimit = nullptr;
    SceneObject* rightLimit = nullptr;
    SceneObject* leftLimit = nullptr;
    SceneObject* checkTrigger = nullptr;
    Vector2 prePosition{};
    std::optional<std::vector<SceneObject*>> targetList = std::vector<SceneObject*>{};

    void AddTarget(SceneObject* t);
    void AddTargetParent(SceneObject* p);
    void AddTargetList(const std::vector<SceneObject*>* list);
    void ResetTargetList() { targetList = std::vector<SceneObject*>{}; }
    void CheckActiveObjects();
    void UpdateActivate();
    bool CheckDisplay(SceneObject* t) const;

    // The limits and the trigger; the targets are added by code.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(ListDisplayChecker)

protected:
    void OnUpdate() override;
};

class LoopContentInfo {
public:
    LoopContentInfo(SceneObject* content, std::function<void()> click)
        : contentObj(content), clickEventCb(std::move(click)) {}

    SceneObject* contentObj = nullptr;
    BannerPosition* bannerPosition = nullptr;
    std::function<void()> clickEventCb;
    bool isFirst = true;

    bool isActive() const { return isAcrive_; }
    void SetIsActive(bool v);
    // None hides the content (zero scale); an object takes it as child.
    void SetParent(SceneObject* parent);
    void SetBannerPosition(BannerPosition* marker) { bannerPosition = marker; }
    void ClickEvent() {
        if (clickEventCb) clickEventCb();
    }

private:
    bool isAcrive_ = false;
};

class LoopContents : public ContentsBehaviour {
public:
    std::vector<SceneObject*> contentPoints;
    int32_t actContPointIdx = 1;
    int32_t firstActiveIdx = 0;
    int32_t autoChangeMSec = 0;
    int64_t epoch = 0;
    SceneObject* posLayer = nullptr;
    std::vector<LoopContentInfo> contentInfos;
    bool isCheckUpdate = false;
    bool isDragging = false;
    int32_t direction = 0;
    bool isModalMode = false;
    // Instantiates a marker from the template under the parent; unset: the
    // template's object is cloned.
    std::function<BannerPosition*(BannerPosition* templ, SceneObject* parent)> markerFactory;
    // Millisecond tick counter; unset: the engine's real time.
    std::function<int64_t()> tickMs;

    void Init(std::vector<LoopContentInfo> infos, BannerPosition* markerTemplate);
    void Next() { MoveCount(1, 1); }
    void Preb() { MoveCount(-1, 1); }
    virtual void UpdateActive(int32_t slideCount);
    virtual void CheckActive() = 0;
    virtual void MoveCount(int32_t dir, int32_t slideCount);
    virtual void Dragging(float dir);
    void DraggingEnd(float dir);
    virtual void Destructor();
    void ClickEvent();
    void ResetAutoChangeEpoch() { epoch = Now(); }
    void SetParent();
    void SetPositionLayer(BannerPosition* markerTemplate);

    int32_t contentActiveNo() const { return contentActiveNo_; }
    void SetContentActiveNo(int32_t v) { contentActiveNo_ = v; }
    bool isPlaying() const { return isPlaying_; }
    void SetIsPlaying(bool v) {
        isPlaying_ = v;
        epoch = Now();
    }

    // The settings every loop shares, for the tables of its kinds
    // (AddBase<LoopContents>()); the contents and timers are state.
    static const FieldTable& Fields();

protected:
    void OnUpdate() override;
    int64_t Now() const;

private:
    int32_t contentActiveNo_ = 0;
    bool isPlaying_ = false;
    bool autoAdvance_ = false;
};
