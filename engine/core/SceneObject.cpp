/*
 * Maintains the tree of scene objects: parent and child links, the engine's root list, active
 * state, and the steps from destruction to freeing. An object is listed either among its parent's
 * children or among the roots, and SetParent moves it between these lists. Active state flows down
 * through Propagate, which creation, SetActive, SetParent and Destroy all use and which calls the
 * component hooks. Hooks can re-enter this code, so flags are set before hooks run and child lists
 * are copied before being walked. Destroyed objects keep their links until OnCollect, and their
 * storage lasts until the object table frees it.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/EngineLog.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

SceneObject* SceneObject::Create(std::string name, SceneObject* parent, TransformKind kind) {
    Engine* engine = Engine::current();
    if (engine == nullptr) throw std::logic_error("SceneObject::Create needs a current Engine");
    if (parent != nullptr && parent->isDestroyed()) {
        EngineLog::Warning("Create under destroyed object '" + parent->name() + "': made a root instead");
        parent = nullptr;
    }
    SceneObject* o = ObjectTable::instance().Create<SceneObject>(std::move(name), engine, kind);
    if (parent != nullptr) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        engine->AddRoot(o);
    }
    // Called after linking, so the object is already in its parent's list or the root list when
    // its state is worked out.
    o->Propagate(parent == nullptr || parent->activeInHierarchy_);
    return o;
}

SceneObject::SceneObject(std::string name, Engine* engine, TransformKind kind)
    : EngineObject(std::move(name)), engine_(engine) {
    std::unique_ptr<Transform> t;
    if (kind == TransformKind::Rect) {
        t = std::make_unique<RectLayout>();
    } else {
        t = std::make_unique<Transform>();
    }
    // The transform goes in first and keeps index 0, which ObjectCloner relies on when it skips
    // that slot. transform_ only borrows it; components_ owns it.
    transform_ = t.get();
    t->object_ = this;
    t->engine_ = engine;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Surviving children must not keep a pointer to this object, because their own destructors go
    // through parent_.
    for (SceneObject* c : children_) c->parent_ = nullptr;
    children_.clear();
    if (parent_ != nullptr) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    }
    if (engine_ != nullptr) engine_->RemoveRoot(this);
    for (auto& c : components_) {
        if (engine_ != nullptr) engine_->UnregisterBehaviour(c.get());
        c->object_ = nullptr;
    }
    components_.clear();
}

RectLayout* SceneObject::rect() const { return transform_->asRect(); }

// Takes ownership. The back pointers are set before Activate so that hooks can already reach the
// object and the engine. On an inactive object the component waits for a later Propagate.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    c->engine_ = engine_;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) c->Activate();
}

void SceneObject::SetActive(bool active) {
    if (!CheckAlive("SetActive")) return;
    if (destroying_ || activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the hooks run when the parent becomes
    // active.
    Propagate(parent_ == nullptr || parent_->activeInHierarchy_);
}

// Brings the effective state of this object and its subtree in line with the parent's. If the
// state does not change, the walk stops here: when a parent is switched off, a child that was
// already off is skipped with everything below it.
void SceneObject::Propagate(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !isDestroyed() && !destroying_;
    if (now == activeInHierarchy_) return;
    // Set before the hooks, so that a nested call from a hook compares against the new state and
    // does not repeat this walk.
    activeInHierarchy_ = now;
    // Hooks may change the component list and the tree: walk by index and
    // over a copy of the children, re-checking each step.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isDestroyed()) continue;
        if (now) {
            c->Activate();
        } else {
            c->Deactivate();
        }
        if (activeInHierarchy_ != now) return;  // a hook flipped us again
    }
    if (children_.empty()) return;
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* k : kids) {
        // A hook of an earlier sibling may have moved or destroyed this child since the list was
        // copied.
        if (k->parent_ != this || k->isDestroyed()) continue;
        if (activeInHierarchy_ != now) return;
        k->Propagate(activeInHierarchy_);
    }
}

void SceneObject::SetLayer(int32_t layer) {
    if (!CheckAlive("SetLayer")) return;
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int32_t layer) {
    if (!CheckAlive("SetLayerRecursively")) return;
    layer_ = layer;
    for (SceneObject* c : children_) c->SetLayerRecursively(layer);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o;
}

void SceneObject::SetKeepAcrossScenes(bool keep) {
    if (!CheckAlive("SetKeepAcrossScenes")) return;
    // The flag lives on the root and is read from there, so it covers the whole tree, and an
    // object moved under another root takes on that root's setting.
    root()->keepAcrossScenes_ = keep;
}

bool SceneObject::keepAcrossScenes() const {
    const SceneObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return o->keepAcrossScenes_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (!CheckAlive("SetParent")) return;
    if (parent == parent_) return;
    if (parent != nullptr) {
        if (parent->isDestroyed()) {
            EngineLog::Warning("SetParent of '" + name() + "' to destroyed object '" + parent->name() + "' ignored");
            return;
        }
        // IsChildOf also answers true for the object itself, so this refuses self-parenting as
        // well as cycles, which would make the walks up parent_ endless.
        if (parent->IsChildOf(this)) {
            EngineLog::Warning("SetParent of '" + name() + "' under its own descendant '" + parent->name() +
                               "' ignored");
            return;
        }
    }
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    if (keepWorldPose) {
        // The world pose has to be read before the link changes, since it depends on the old
        // parent.
        worldPos = transform_->position();
        worldRot = transform_->rotation();
        worldScale = transform_->lossyScale();
    }
    ClearParentLink();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else {
        engine_->AddRoot(this);
    }
    if (keepWorldPose) {
        Transform* pt = parent != nullptr ? parent->transform_ : nullptr;
        if (pt != nullptr) {
            transform_->SetLocalPosition(pt->InverseTransformPoint(worldPos));
            // World rotation is the parent's times the local one, so the local one is the parent's
            // inverse times the world one.
            transform_->SetLocalRotation(pt->rotation().Inverse() * worldRot);
            const Vector3 ps = pt->lossyScale();
            // Per axis: a world scale of 6 under a parent scale of 2 becomes 3. Where the parent
            // scale is zero, the world scale is used as the local one.
            transform_->SetLocalScale({MathUtil::SafeDivide(worldScale.x, ps.x),
                                       MathUtil::SafeDivide(worldScale.y, ps.y),
                                       MathUtil::SafeDivide(worldScale.z, ps.z)});
        } else {
            transform_->SetLocalPosition(worldPos);
            transform_->SetLocalRotation(worldRot);
            transform_->SetLocalScale(worldScale);
        }
    }
    // Comes last, so hooks see the new parent and the final local pose.
    Propagate(parent == nullptr || parent->activeInHierarchy_);
}

void SceneObject::ClearParentLink() {
    if (parent_ != nullptr) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else {
        engine_->RemoveRoot(this);
    }
}

// The position among the parent's children, or among the engine's roots for an object without a
// parent; -1 if it is not listed.
int32_t SceneObject::GetSiblingIndex() const {
    const std::vector<SceneObject*>& sib = parent_ != nullptr ? parent_->children_ : engine_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int32_t>(it - sib.begin());
}

void SceneObject::SetSiblingIndex(int32_t index) {
    if (!CheckAlive("SetSiblingIndex")) return;
    std::vector<SceneObject*>& sib = parent_ != nullptr ? parent_->children_ : engine_->roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    const int32_t n = static_cast<int32_t>(sib.size());
    // The index counts positions after this object has been taken out: in A, B, C, moving A to 1
    // gives B, A, C. Negative values mean first, and values past the end mean last.
    const int32_t at = std::clamp(index, 0, n);
    sib.insert(sib.begin() + at, this);
}

// The largest int32_t, which the clamp turns into the end of the list.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(0x7FFFFFFF); }

bool SceneObject::IsChildOf(const SceneObject* other) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (o == other) return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// Follows child names separated by slashes, starting below this object. Empty parts are skipped,
// so "/a//b" finds the same object as "a/b", and an empty path returns this object. Among children
// with equal names the first one is taken.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* o = this;
    size_t start = 0;
    while (o != nullptr && start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        if (!part.empty()) o = o->FindChild(part);
        start = slash + 1;
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
    if (parent_ == nullptr) return name();
    return parent_->path() + "/" + name();
}

void SceneObject::Destroy() {
    if (isDestroyed() || destroying_) return;
    // 1. Disable hooks over the subtree while everything is still alive.
    destroying_ = true;
    Propagate(false);
    // 2. Mark the subtree destroyed (handles see it at once), stop routines.
    DestroyTree();
    // 3. Destroyed hooks, parent first.
    DestroyHooks();
}

// Marks the whole subtree before DestroyHooks starts, so a destroyed hook finds the other objects
// of the tree marked as well. Children already destroyed are passed over.
void SceneObject::DestroyTree() {
    destroying_ = true;
    activeInHierarchy_ = false;
    MarkDestroyed();
    for (auto& c : components_) {
        if (!c->isDestroyed()) {
            c->Deactivate();
            c->MarkDestroyed();
            if (engine_ != nullptr) engine_->UnregisterBehaviour(c.get());
        }
    }
    for (SceneObject* k : children_)
        if (!k->isDestroyed()) k->DestroyTree();
}

void SceneObject::DestroyHooks() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->created_) {
            // Cleared before the call so that OnDestroyed runs at most once, even if the hook
            // leads back here. Components whose created_ was never set get no call.
            c->created_ = false;
            c->OnDestroyed();
        }
    }
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* k : kids)
        if (k->parent_ == this) k->DestroyHooks();
}

void SceneObject::DestroyChildren() {
    if (!CheckAlive("DestroyChildren")) return;
    // Copied because hooks run by Destroy may change children_.
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* k : kids) k->Destroy();
}

// Takes the destroyed object out of the tree, which Destroy itself does not do.
void SceneObject::OnCollect() {
    ClearParentLink();
    for (SceneObject* c : children_) c->parent_ = nullptr;  // they are destroyed and detach themselves too
    children_.clear();
}

// The components are owned by this object and would be freed with it, so a single handle to one of
// them, the transform included, keeps the whole object in memory.
bool SceneObject::CanFree() const {
    ObjectTable& table = ObjectTable::instance();
    for (const auto& c : components_)
        if (table.HandleCount(c->slot()) != 0) return false;
    return true;
}

void SceneObject::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            // Ownership is moved out before the erase, which would otherwise delete the component.
            // The object table takes it over, so handles to the component can outlast its removal.
            // A component not found here is left alone.
            std::unique_ptr<Component> owned = std::move(*it);
            components_.erase(it);
            component->object_ = nullptr;
            ObjectTable::instance().Adopt(std::move(owned));
            return;
        }
    }
}
