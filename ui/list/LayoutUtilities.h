#pragma once
// Small components that place, size or cycle things on screens: a timed
// cycling view, a vertical stack marking the entry nearest to a scroll
// position, page dots, a screen-width button table, difficulty stars, size
// fitting, widget extension by the screen's extra size and the key-to-value
// tables of view templates.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "frame/core/PrefabBehaviour.h"
#include "net/atlas/SpriteAtlas.h"
#include "ui/basic/TimeMeasurement.h"

class ScrollRect;

// Cycles through a data list on a timer; stepping past either end wraps
// when the data is next read.
template <class T>
class AutoChangeDataListView : public PrefabBehaviour {
public:
    std::optional<std::vector<T>> dataList;
    int32_t currentIdx = 0;
    TimeMeasurement* timeMeasurement = &TimeMeasurement::instance();

    virtual float autoChangeTime() const { return 4; }
    T currentData() {
        if (!dataList || dataList->empty()) return T{};
        const int32_t n = static_cast<int32_t>(dataList->size());
        if (currentIdx < 0) currentIdx = n - 1;
        else if (currentIdx >= n) currentIdx = 0;
        return (*dataList)[static_cast<size_t>(currentIdx)];
    }
    void TimeReset() { timeMeasurement->Reset(TimerKey()); }
    virtual void OnPrev() {
        if (isProcess()) return;
        --currentIdx;
        SetView();
        TimeReset();
    }
    virtual void OnNext() {
        if (isProcess()) return;
        ++currentIdx;
        SetView();
        TimeReset();
    }
    virtual void SetView() {}

protected:
    void OnUpdate() override {
        if (timeMeasurement->CheckTime(TimerKey()) > autoChangeTime()) OnNext();
    }
    virtual std::string TimerKey() const { return "AutoChangeDataListView"; }
};

class ObjectListRePosition : public Component {
public:
    enum class Direction : int32_t { Down = 0, Up = 1 };
    enum class Sorting : int32_t { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    Direction direction = Direction::Down;
    Sorting sorting = Sorting::None;
    SceneObject* scrollView = nullptr;
    float inActiveScale = 0;
    float activeScale = 0;
    float bounds = 10;
    SceneObject* centerObj = nullptr;
    void ObjectRePosition();
    void CenterObjectSearch(const std::vector<SceneObject*>& children);

protected:
    void OnUpdate() override { ObjectRePosition(); }
};

class PageDot : public PrefabBehaviour {
public:
    SceneObject* objOriginalDot = nullptr;
    std::string pageDotOnName;
    std::string pageDotOffName;
    std::vector<Handle<SpriteAtlasUV>> pageDotList;
    // Makes one dot under the parent; unset: the template object is cloned.
    std::function<SpriteAtlasUV*(SceneObject* templ, SceneObject* parent)> dotFactory;

    void Init(int32_t startIndex, int32_t count);
    void SetIndex(int32_t index);
};

class RectTable {
public:
    int32_t btnInRow = 2;
    float btnBaseHeight = 50;
    Vector2 btnMargin{10, 10};
    int32_t currentIdx = 0;

    // screenWidth: the screen's width in pixels.
    explicit RectTable(int32_t screenWidth) : screenWidth_(screenWidth) {}
    RectTable(int32_t screenWidth, float marginX, float marginY, int32_t inRow, float baseHeight)
        : btnInRow(inRow), btnBaseHeight(baseHeight), btnMargin{marginX, marginY}, screenWidth_(screenWidth) {}

    float btnWidth() const;
    float btnHeight() const { return btnBaseHeight - btnMargin.y; }
    Rect NextRect();  // screen coordinates, y growing downward
    void Reset() { currentIdx = 0; }

private:
    int32_t screenWidth_;
};

class DifficultStarGrid : public ContentsBehaviour {
public:
    enum class STAR_TYPE : int32_t { SPRITE_NAME = 0, COLOR = 1 };

    STAR_TYPE starType = STAR_TYPE::SPRITE_NAME;
    std::vector<Handle<SpriteAtlasUV>> starObjects;  // read across the routine's waits
    std::string spriteBase = "star";
    std::string stringOn = "_01";
    std::string stringOff = "_02";
    float animateInterval = 0;
    float startAt = 0;
    Color activeColor = Color::white();
    Color unActiveColor = Color::black();

    void SetStar(int32_t activeNum);
    void SetSpriteName(SpriteAtlasUV* image, bool on);
    void SetColor(SpriteAtlasUV* image, bool on);
    Routine SetStarIE(int32_t activeNum);

private:
    void SetOne(SpriteAtlasUV* image, bool on);
};

class FitRectTransformSize : public Component {
public:
    enum class FIT_TYPE : int32_t { WIDTH = 0, HEIGHT = 1, AUTO = 2 };
    enum class FIT_SIZE : int32_t { SCREEN = 0, CANVAS = 1, MANUAL = 2 };

    FIT_TYPE fitType = FIT_TYPE::WIDTH;
    FIT_SIZE fitSize = FIT_SIZE::CANVAS;
    Vector2 baseSize{};

    void FitScreenSize();
    void FitCanvasSize();
    void FitSize(FIT_TYPE type, Vector2 base);

protected:
    void OnFirstFrame() override;
};

class ExtendSizeWidgetsComponent : public ContentsBehaviour {
public:
    RectLayout* rectTransform = nullptr;
    bool isHorizontal = true;
    bool isVertical = true;

    void ExtendWidget();

protected:
    void OnCreated() override;
};

class ExtendSizePanelComponent : public ContentsBehaviour {};

namespace Serialize {

template <class TKey, class TValue>
struct KeyAndValue {
    TKey Key{};
    TValue Value{};
    KeyAndValue() = default;
    KeyAndValue(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    explicit KeyAndValue(const std::pair<const TKey, TValue>& pair) : Key(pair.first), Value(pair.second) {}
};

// A table set in a template as a list of pairs; the dictionary is built on
// first use and does not follow later changes of the list. A duplicate key
// fails the build.
template <class TKey, class TValue, class Pair = KeyAndValue<TKey, TValue>>
class TableBase {
public:
    std::vector<Pair> list;

    const std::map<TKey, TValue>& GetTable() {
        if (!table_) {
            std::map<TKey, TValue> built;
            for (const Pair& p : list)
                if (!built.emplace(p.Key, p.Value).second)
                    throw std::invalid_argument("TableBase: the same key appears twice");
            table_ = std::move(built);
        }
        return *table_;
    }
    const std::vector<Pair>& GetList() const { return list; }

private:
    std::optional<std::map<TKey, TValue>> table_;
};

}  // namespace Serialize
