/*
 * Copies an object tree in passes. CopyTree first builds all objects and components with their
 * transforms, filling a map from each original to its copy and a list of component pairs. Clone
 * then copies the field values pair by pair and redirects references through the map, runs the
 * afterRead steps once all values are in place, and finally moves the result out of staging. The
 * order matters: a reference can only be redirected once its target's copy is in the map.
 */
#include "engine/core/ObjectCloner.h"

#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

namespace {

using Map = std::unordered_map<const EngineObject*, EngineObject*>;

// `to` must have the same transform kind as `from`, which CopyTree ensures, since tr is used
// without a check. For a rect only z is taken from the local position; x and y stay as the rect
// setters left them.
void CopyTransform(const Transform& from, Transform& to) {
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    if (const RectLayout* fr = from.asRect()) {
        RectLayout* tr = to.asRect();
        tr->SetAnchorMin(fr->anchorMin());
        tr->SetAnchorMax(fr->anchorMax());
        tr->SetPivot(fr->pivot());
        tr->SetSizeDelta(fr->sizeDelta());
        tr->SetAnchoredPosition(fr->anchoredPosition());
        Vector3 p = to.localPosition();
        p.z = from.localPosition().z;
        to.SetLocalPosition(p);
    } else {
        to.SetLocalPosition(from.localPosition());
    }
}

struct Pair {
    Component* from;
    Component* to;
};

// Builds the copy of `from` under `parent` (inactive staging), recording every
// object and component pair.
SceneObject* CopyTree(const SceneObject* from, SceneObject* parent, Map& map, std::vector<Pair>& pairs) {
    SceneObject* to = SceneObject::Create(
        from->name(), parent,
        from->rect() != nullptr ? SceneObject::TransformKind::Rect : SceneObject::TransformKind::Plain);
    map[from] = to;
    to->SetActive(from->activeSelf());
    to->SetLayer(from->layer());
    CopyTransform(*from->transform(), *to->transform());
    map[from->transform()] = to->transform();
    // Starts at 1 because component 0 is the transform, which was created with the object and is
    // already copied and mapped.
    for (size_t i = 1; i < from->componentCount(); ++i) {
        Component* c = from->GetComponentAt(i);
        if (c == nullptr || c->isDestroyed()) continue;
        Component* copy = c->AddSameType(to);
        if (copy == nullptr)
            throw CloneError("cannot clone a component of '" + from->name() +
                             "': its type declares no field table (ENGINE_COMPONENT_FIELDS)");
        copy->SetEnabled(c->enabled());
        map[c] = copy;
        pairs.push_back({c, copy});
    }
    for (const SceneObject* child : from->children()) {
        if (child->isDestroyed()) continue;
        CopyTree(child, to, map, pairs);
    }
    return to;
}

void RemapValue(const FieldType& type, void* v, const Map& map) {
    switch (type.kind) {
        case FieldKind::Record: ObjectCloner::RemapReferences(*type.table(), v, map); return;
        case FieldKind::List: {
            const FieldType& e = *type.element;
            // Lists of plain values hold no references, so they are left without visiting their
            // elements.
            if (e.kind != FieldKind::Record && e.kind != FieldKind::List && e.kind != FieldKind::ObjectRef &&
                e.kind != FieldKind::ComponentRef && e.kind != FieldKind::AssetRef)
                return;
            const size_t n = type.listSize(v);
            for (size_t i = 0; i < n; ++i) RemapValue(e, type.listAt(v, i), map);
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: {
            EngineObject* target = type.refGet(v);
            if (target == nullptr) return;
            auto it = map.find(target);
            // A target outside the cloned tree is not in the map and stays shared with the
            // original. An asset reference is looked up too, and changes only if its target was
            // itself cloned.
            if (it != map.end()) type.refSet(v, it->second);
            return;
        }
        default: return;
    }
}

}  // namespace

void ObjectCloner::RemapReferences(const FieldTable& table, void* record, const Map& map) {
    for (const FieldInfo& f : table.fields()) RemapValue(*f.type, f.In(record), map);
}

SceneObject* ObjectCloner::Clone(const SceneObject* original, SceneObject* parent, bool keepWorldPose) {
    if (original == nullptr) return nullptr;
    Engine* engine = original->engine();
    if (engine == nullptr) engine = Engine::current();
    if (original->isDestroyed()) throw CloneError("cannot clone destroyed object '" + original->name() + "'");
    Map map;
    std::vector<Pair> pairs;
    SceneObject* staging = engine->staging();
    SceneObject* copy = nullptr;
    try {
        copy = CopyTree(original, staging, map, pairs);
        // Runs after the whole tree exists, so a component on the first child may refer to one on
        // the second. The field copy leaves dst pointing at the originals, and the remap that
        // follows redirects those pointers.
        for (const Pair& p : pairs) {
            const FieldTable* table = p.from->fieldTable();
            if (table == nullptr) continue;
            void* src = p.from->fieldBase();
            void* dst = p.to->fieldBase();
            for (const FieldInfo& f : table->fields()) f.type->copy(f.In(dst), f.In(src));
            RemapReferences(*table, dst, map);
        }
        // Once every copy holds its values: the steps that re-apply what
        // setters do (dirty marks, clamps, listeners on copied controls).
        for (const Pair& p : pairs) {
            const FieldTable* table = p.from->fieldTable();
            if (table != nullptr && table->afterRead()) table->afterRead()(p.to->fieldBase());
        }
    } catch (...) {
        if (copy != nullptr) copy->Destroy();
        throw;
    }
    if (keepWorldPose) {
        // Place the copy where the original is in the world.
        copy->transform()->SetPosition(original->transform()->position());
        copy->transform()->SetRotation(original->transform()->rotation());
    }
    copy->SetParent(parent, keepWorldPose);
    return copy;
}
