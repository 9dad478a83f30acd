#pragma once
// Particle effects of a room content (an animated piece of furniture, a
// character): templates from the room's effect bundle, a small pool of
// instances per name, mirrored when the content faces the other way, and
// their renderers slotted into the room's draw order at the content's
// front or back draw point.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "room/space/RoomDefine.h"

class ParticleSystem;
class Renderer;
class Transform;

// A pool that keeps `size` elements and makes more while all are in use;
// an element given back while the pool is over its size leaves it.
template <class T>
class Pool {
public:
    struct PoolElement {
        T element{};
        bool isUsing = false;
    };

    explicit Pool(int size) : size_(size) {}
    void SetDelegateOfCreate(std::function<T(int)> create) { onCreateElement_ = std::move(create); }
    void SetDelegateOfDelete(std::function<void(T)> remove) { onDeleteElement_ = std::move(remove); }
    void Resize(int size) { size_ = size; }
    int size() const { return size_; }
    int count() const { return static_cast<int>(poolElements_.size()); }

    T Get() {
        for (auto& e : poolElements_)
            if (!e.isUsing) {
                e.isUsing = true;
                return e.element;
            }
        PoolElement& added = Allocate();
        added.isUsing = true;
        return added.element;
    }
    // Gives an element back, found by identity; an unknown one is ignored.
    void Restore(T element) {
        for (auto it = poolElements_.begin(); it != poolElements_.end(); ++it) {
            if (!(it->element == element)) continue;
            it->isUsing = false;
            if (static_cast<int>(poolElements_.size()) > size_) {
                T removed = it->element;
                poolElements_.erase(it);
                if (onDeleteElement_) onDeleteElement_(removed);
            }
            return;
        }
    }
    std::vector<T> GetUsingElements() const {
        std::vector<T> out;
        for (const auto& e : poolElements_)
            if (e.isUsing) out.push_back(e.element);
        return out;
    }
    void Preload() {
        while (static_cast<int>(poolElements_.size()) < size_) Allocate();
    }
    void Clear() {
        if (onDeleteElement_)
            for (auto& e : poolElements_) onDeleteElement_(e.element);
        poolElements_.clear();
    }
    const std::list<PoolElement>& elements() const { return poolElements_; }

private:
    PoolElement& Allocate() {
        const int index = static_cast<int>(poolElements_.size());
        poolElements_.push_back(PoolElement{onCreateElement_ ? onCreateElement_(index) : T{}, false});
        return poolElements_.back();
    }

    std::list<PoolElement> poolElements_;
    int size_ = 0;
    std::function<T(int)> onCreateElement_;
    std::function<void(T)> onDeleteElement_;
};

// One effect instance: the root of an effect template.
class RoomContentEffect : public Component {
public:
    ENGINE_COMPONENT_FIELDS(RoomContentEffect)

public:
    using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;
    using OrderOf = std::function<int(DRAW_POINT)>;
    static const FieldTable& Fields();

    // Set on the template: in front of the owner (0) or behind it (1).
    int32_t drawPoint = 0;
    std::vector<Handle<Renderer>> rendererList;
    std::vector<Handle<ParticleSystem>> particleSystemList;

    void Prepare(std::function<void(RoomContentEffect*)> onInactive, OrderOf onGetDrawPointOrder);
    void Play();
    void Stop();
    void SetDrawOrder();
    void SetSortingLayer(const std::string& name);
    const std::string& effectName() const;
    int drawOrderRange() const { return static_cast<int>(rendererList.size()); }
    int drawOrder() const { return drawOrder_; }
    bool IsAlive() const;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    std::function<void(RoomContentEffect*)> onInactive_;
    OrderOf onGetDrawPointOrder_;
    int drawOrder_ = 0;
    bool isPlaying_ = false;
};

class RoomContentEffectPlayer : public Component {
public:
    using DRAW_POINT = DEFINE_APP::ROOM::DRAW_POINT;
    enum class INVERT_TYPE { NONE = 0, DEFAULT = 1, POSITION = 2 };
    static constexpr int EFFECT_POOL_COUNT = 3;
    static constexpr const char* EFFECT_BUNDLE = "animation/effect/effect";
    // Finds an effect template in the room's cache; the room gives the real
    // cache, tests their own.
    using TemplateSource = std::function<SceneObject*(const std::string& assetName, SceneObject* parent)>;

    void Prepare(Transform* defaultParent, RoomContentEffect::OrderOf onGetDrawPointOrder);
    void SetDefaultParent(Transform* parent) { defaultParent_ = parent; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    TemplateSource templateSource;
    // The cache the default source reads; the process's own when none.
    class RoomResourcesCache* cache = nullptr;

    RoomContentEffect* Play(const std::string& effectName);
    RoomContentEffect* Play(const std::string& effectName, Vector3 worldPosition);
    RoomContentEffect* PlayTrace(const std::string& effectName, Transform* target);
    void Stop();
    void Stop(const std::string& effectName);
    void SetInvert() { invertType_ = INVERT_TYPE::DEFAULT; }
    void SetInvertPosition() { invertType_ = INVERT_TYPE::POSITION; }
    void ResetInvert() { invertType_ = INVERT_TYPE::NONE; }
    INVERT_TYPE invertType() const { return invertType_; }
    int GetDrawOrderRange(DRAW_POINT drawPoint);
    // Every playing effect takes its order again (the owner's order moved).
    void SetDrawOrder();
    const Pool<RoomContentEffect*>* pool(const std::string& effectName) const;

private:
    RoomContentEffect* PlayAt(const std::string& effectName, Transform* parent, Vector3 localPosition, bool isTrace);
    Pool<RoomContentEffect*>& PoolOf(const std::string& effectName);
    RoomContentEffect* CreateEffect(const std::string& effectName);
    void SetTransform(RoomContentEffect& effect, Vector3 localPosition);

    Transform* defaultParent_ = nullptr;
    RoomContentEffect::OrderOf onGetDrawPointOrder_;
    std::map<std::string, std::unique_ptr<Pool<RoomContentEffect*>>> effectPoolDic_;
    std::string sortingLayerName_;
    std::map<RoomContentEffect*, int> playing_;  // the effects reapplied by SetDrawOrder
    std::map<const RoomContentEffect*, std::vector<float>> authoredChildX_;
    std::map<DRAW_POINT, int> drawOrderRangeHash_;
    INVERT_TYPE invertType_ = INVERT_TYPE::NONE;
};

// Registers the room's component types for templates in data form (the
// effect templates of the room's effect bundle).
void RegisterRoomSpaceTypes();
