#pragma once
// A virtualised list of row views. Every data item gets a cell position on a
// grid; row views exist only for the items whose position lies inside the
// pre-load window (and always for the first and the last item). Views that
// leave the window are parked under a zero-scale pool node and reused, first
// parked first reused; no view is ever deactivated or destroyed here.
//
// The window is re-checked only after the watched content has moved by more
// than one cell pitch (or once on the frame after a fill). A check does not
// walk every entry: it computes the range of lines and columns that can lie
// in the window and tests only those, so its cost follows the rows in view.

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "frame/core/ContentsBehaviour.h"
#include "ui/list/BaseDataView.h"

class RectLayout;
class ScrollRectComponent;

class DataViewListComponent : public ContentsBehaviour {
public:
    enum class axis : int32_t { HORIZONTAL = 0, VERTICAL = 1 };

    struct Padding {
        int32_t left = 0, right = 0, top = 0, bottom = 0;
        static const FieldTable& Fields();
    };

    struct ContentsInfo {
        Vector2 pos;
        std::any data;
        int32_t idx = 0;
        BaseDataView* prefabComponent = nullptr;
        bool isPoolParent = false;
    };

    using DataViewInitAction = std::function<void(BaseDataView*, const std::any&)>;
    using CalculatePositionFunc = std::function<Vector2(int32_t)>;
    // Makes a row view from the template under the parent with the name
    // suffix; the default loads the template through PrefabBehaviour::Load.
    using ViewLoader = std::function<BaseDataView*(const std::string&, SceneObject*, const std::string&)>;

    // Template settings.
    RectLayout* preloadArea = nullptr;
    SceneObject* checkTrigger = nullptr;
    SceneObject* parentList = nullptr;
    Vector2 cellSize{0, 0};
    Vector2 spacing{0, 0};
    axis arrangement = axis::HORIZONTAL;
    int32_t limitCount = 0;
    Padding padding;
    ScrollRectComponent* scrollRect = nullptr;
    bool isReuseObj = true;

    // Made at set-up.
    RectLayout* limitBottomLeft = nullptr;
    RectLayout* limitTopRight = nullptr;
    RectLayout* parentPool = nullptr;
    SceneObject* culcPosition = nullptr;
    Vector2 checkDiffSize{1, 1};
    Vector3 prePosition{};
    bool isForceUpdate = false;
    std::string prefabName;
    DataViewInitAction dataViewInitAction;
    CalculatePositionFunc calculatePositionFunc;
    std::vector<ContentsInfo> contentsInfoList;
    std::deque<BaseDataView*> poolList;
    int32_t freeCount = 0;
    ViewLoader viewLoader;
    // Off: every check tests every entry (the plain walk, kept as the
    // benchmark's peer).
    bool useRangeCheck = true;

    void Init();
    void InitSetting(const std::string& prefab, DataViewInitAction action);
    void SetPadding(const Padding& p) { padding = p; }

    template <class T>
    void InitData(const std::vector<T>& items) {
        std::vector<std::any> boxed;
        boxed.reserve(items.size());
        for (const T& item : items) boxed.emplace_back(item);
        InitDataAny(std::move(boxed));
    }
    void InitDataAny(std::vector<std::any> items);

    void SendAction(const DataViewInitAction& action);
    void SetCenter(int32_t idx);
    int32_t GetLimitCount() const { return limitCount; }

    Vector2 CalculatePositionOnLayoutGroup(int32_t idx) const;
    void SetScrollView();
    void UpdateActivate();
    bool CheckDisplay(Vector2 worldPoint) const;
    void ShowPrefabComponent(ContentsInfo& info);
    void PoolPrefab(ContentsInfo& info, bool reuse);
    void PoolPrefabAll();
    Vector2 CalculateScrollContentPosition(int32_t idx) const;

    // Number of views ever made (shown or pooled).
    size_t createdViewCount() const { return createdViews_; }

    // The layout, limits, pool parents and prefab name; the callbacks, the
    // shown contents and the pool are not fields.
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DataViewListComponent)

protected:
    void OnUpdate() override;

private:
    Vector2 WorldOf(Vector2 localPos) const;
    // Indexes that may lie in the window, ascending; false when the window
    // cannot be mapped into the list's space (then every entry is tested).
    bool CandidateIndexes(std::vector<int32_t>& out) const;
    void AddShown(int32_t idx);

    // Indexes of entries that hold a view, ascending.
    std::vector<int32_t> shown_;
    std::vector<int32_t> wanted_, scratch_;
    size_t createdViews_ = 0;
    bool gridLayout_ = false;
};
