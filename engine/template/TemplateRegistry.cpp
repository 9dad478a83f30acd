/*
 * Builds scene objects from named templates, which are either builder functions or TemplateNode
 * trees, the latter readable from JSON through FromJson. Instantiate looks the path up and either
 * runs the builder or hands the tree to Build. Both ways assemble the objects under the engine's
 * staging object and move the root to the caller's parent as the last step, so a build that throws
 * does not reach that parent. Build creates the objects, then the components, then fills fields,
 * with TemplateRefs turning references in the data into pointers.
 */
#include "engine/template/TemplateRegistry.h"

#include <algorithm>

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

void TemplateRegistry::Register(std::string path, Builder builder) {
    // The latest registration of a path wins, whichever form it has. An entry carries a builder or
    // data, with the other null, and Instantiate tells them apart by testing data.
    entries_[std::move(path)] = Entry{std::move(builder), nullptr};
}

void TemplateRegistry::Register(std::string path, TemplateNode data) {
    entries_[std::move(path)] = Entry{nullptr, std::make_shared<const TemplateNode>(std::move(data))};
}

SceneObject* TemplateRegistry::Instantiate(const std::string& path, SceneObject* parent) {
    auto it = entries_.find(path);
    if (it == entries_.end()) throw TemplateNotFound(path);
    // The copy keeps the builder, or through the shared pointer the node tree, alive even if this
    // path is registered again while the build runs.
    const Entry entry = it->second;  // a builder may register templates
    if (entry.data) return Build(*entry.data, parent);
    SceneObject* staging = engine_.staging();
    // A builder may instantiate other templates while its own tree still sits
    // under the staging parent, so only what this build added is ours to tidy.
    const std::vector<SceneObject*> before(staging->children());
    // Lists the staging children that were not there at the start. The result is a separate
    // vector, so callers can destroy or move objects without changing the list they walk. For
    // example, if an outer builder has A under staging and instantiates a template that adds B and
    // C, the inner call gets B and C and leaves A alone.
    auto addedHere = [&] {
        std::vector<SceneObject*> added;
        for (SceneObject* child : staging->children())
            if (std::find(before.begin(), before.end(), child) == before.end()) added.push_back(child);
        return added;
    };
    SceneObject* root = nullptr;
    try {
        // An entry with a null builder takes the same path as a builder that returns null, and
        // ends in the "built nothing" error below.
        root = entry.builder ? entry.builder(staging) : nullptr;
    } catch (...) {
        // Whatever the builder had made under staging before it threw is removed, and then its own
        // exception goes on to the caller unchanged.
        for (SceneObject* extra : addedHere()) extra->Destroy();
        throw;
    }
    if (root == nullptr) {
        for (SceneObject* extra : addedHere()) extra->Destroy();
        throw TemplateError("template \"" + path + "\" built nothing");
    }
    // Only the root moves; a builder that made several objects under the
    // staging parent leaves the others there to be destroyed.
    for (SceneObject* extra : addedHere())
        if (extra != root) extra->Destroy();
    // Runs after the clean-up, since the root must still be under staging to be told apart from
    // the extras.
    root->SetParent(parent, false);
    return root;
}

namespace {

// Integers and doubles are both accepted, so 30 and 30.0 read alike; a string such as "30" is an
// error.
float Number(const FieldSource& v, const std::string& where) {
    if (v.kind() != FieldSource::Kind::Int && v.kind() != FieldSource::Kind::Double)
        throw TemplateError(where + ": expected a number");
    return static_cast<float>(v.asDouble());
}

// Returns null when the key is absent or null, and the caller then leaves the field's default in
// place. A list of the wrong length throws: three numbers for the pivot of "/Row" give
// "/Row.pivot: expected a list of 2 numbers".
const FieldSource* Numbers(const FieldSource& map, const char* key, size_t n, const std::string& where) {
    const FieldSource* v = map.find(key);
    if (v == nullptr || v->kind() == FieldSource::Kind::Null) return nullptr;
    if (v->kind() != FieldSource::Kind::List || v->size() != n)
        throw TemplateError(where + "." + key + ": expected a list of " + std::to_string(n) + " numbers");
    return v;
}

void ReadVector2(const FieldSource& map, const char* key, Vector2& out, const std::string& where) {
    if (const FieldSource* v = Numbers(map, key, 2, where))
        out = {Number(*v->at(0), where + "." + key), Number(*v->at(1), where + "." + key)};
}

void ReadVector3(const FieldSource& map, const char* key, Vector3& out, const std::string& where) {
    if (const FieldSource* v = Numbers(map, key, 3, where))
        out = {Number(*v->at(0), where + "." + key), Number(*v->at(1), where + "." + key),
               Number(*v->at(2), where + "." + key)};
}

TemplateNode ReadNode(const FieldSource& json, const std::string& where, int depth) {
    // The root is depth 0, so 128 levels of children below it are accepted and the next one
    // throws. This bounds the recursion on nested children.
    if (depth > 128) throw TemplateError(where + ": nested too deeply");
    if (json.kind() != FieldSource::Kind::Map) throw TemplateError(where + ": expected an object");
    TemplateNode n;
    const FieldSource* name = json.find("name");
    if (name == nullptr || name->kind() != FieldSource::Kind::String) throw TemplateError(where + ": needs a \"name\"");
    n.name = name->asString();
    // The path used in error messages. The root starts from an empty string, so a child "txt" of
    // "Row" is reported as "/Row/txt".
    const std::string here = where + "/" + n.name;
    if (const FieldSource* v = json.find("active")) {
        // Unlike the number lists, an explicit null is an error for "active", "layer" and "rect";
        // leaving the key out keeps the default.
        if (v->kind() != FieldSource::Kind::Bool) throw TemplateError(here + ".active: expected true or false");
        n.active = v->asBool();
    }
    if (const FieldSource* v = json.find("layer")) {
        if (v->kind() != FieldSource::Kind::Int) throw TemplateError(here + ".layer: expected an integer");
        n.layer = static_cast<int32_t>(v->asInt());
    }
    if (const FieldSource* v = json.find("rect")) {
        if (v->kind() != FieldSource::Kind::Bool) throw TemplateError(here + ".rect: expected true or false");
        n.rect = v->asBool();
    }
    ReadVector3(json, "position", n.localPosition, here);
    ReadVector3(json, "scale", n.localScale, here);
    // The rotation is scaled to unit length, so [0, 0, 0, 2] is stored as [0, 0, 0, 1].
    if (const FieldSource* v = Numbers(json, "rotation", 4, here))
        n.localRotation = Quaternion(Number(*v->at(0), here), Number(*v->at(1), here), Number(*v->at(2), here),
                                     Number(*v->at(3), here))
                              .Normalized();
    ReadVector2(json, "anchorMin", n.anchorMin, here);
    ReadVector2(json, "anchorMax", n.anchorMax, here);
    ReadVector2(json, "pivot", n.pivot, here);
    ReadVector2(json, "sizeDelta", n.sizeDelta, here);
    ReadVector2(json, "anchoredPosition", n.anchoredPosition, here);
    if (const FieldSource* list = json.find("components")) {
        if (list->kind() != FieldSource::Kind::List) throw TemplateError(here + ".components: expected a list");
        for (size_t i = 0; i < list->size(); ++i) {
            const FieldSource& c = *list->at(i);
            // An entry that is not an object is treated like one without a type, so both give the
            // same message with the entry's index.
            const FieldSource* type = c.kind() == FieldSource::Kind::Map ? c.find("type") : nullptr;
            if (type == nullptr || type->kind() != FieldSource::Kind::String)
                throw TemplateError(here + ".components[" + std::to_string(i) + "]: needs a \"type\"");
            TemplateNode::ComponentData data;
            data.type = type->asString();
            if (const FieldSource* fields = c.find("fields")) {
                if (fields->kind() != FieldSource::Kind::Map)
                    throw TemplateError(here + ".components[" + std::to_string(i) + "].fields: expected an object");
                // Copy into our own value tree: the source may be short-lived.
                std::function<FieldValue(const FieldSource&)> copy = [&copy](const FieldSource& s) -> FieldValue {
                    // Lists and maps call the copy again for each element through the captured
                    // std::function, which is what lets a lambda recurse.
                    switch (s.kind()) {
                        case FieldSource::Kind::Null: return FieldValue();
                        case FieldSource::Kind::Bool: return FieldValue(s.asBool());
                        case FieldSource::Kind::Int: return FieldValue(s.asInt());
                        case FieldSource::Kind::Double: return FieldValue(s.asDouble());
                        case FieldSource::Kind::String: return FieldValue(s.asString());
                        case FieldSource::Kind::List: {
                            FieldValue l = FieldValue::List();
                            for (size_t k = 0; k < s.size(); ++k) l.Add(copy(*s.at(k)));
                            return l;
                        }
                        case FieldSource::Kind::Map: {
                            FieldValue m = FieldValue::Map();
                            for (size_t k = 0; k < s.size(); ++k) m.Set(std::string(s.keyAt(k)), copy(*s.at(k)));
                            return m;
                        }
                    }
                    return FieldValue();
                };
                data.fields = copy(*fields);
            } else {
                // Without "fields" the component still gets an empty map, so Build sees a size of
                // 0 and a component that declares no fields is accepted.
                data.fields = FieldValue::Map();
            }
            n.components.push_back(std::move(data));
        }
    }
    if (const FieldSource* list = json.find("children")) {
        if (list->kind() != FieldSource::Kind::List) throw TemplateError(here + ".children: expected a list");
        // The child gets this node's path because its own name is not known yet; a child without a
        // name is therefore reported under its parent.
        for (size_t i = 0; i < list->size(); ++i) n.children.push_back(ReadNode(*list->at(i), here, depth + 1));
    }
    return n;
}

// One created object with the node it came from and its path for messages. The node pointer refers
// into the template tree, which has to outlive the build.
struct Built {
    const TemplateNode* node;
    SceneObject* object;
    std::string where;
};

// Creates the object for a node, then its children recursively, and appends each to out with
// parents before children. Components are left to Build, which walks out afterwards.
SceneObject* CreateNode(const TemplateNode& n, SceneObject* parent, std::vector<Built>& out, const std::string& where) {
    SceneObject* o = SceneObject::Create(n.name, parent,
                                         n.rect ? SceneObject::TransformKind::Rect : SceneObject::TransformKind::Plain);
    o->SetActive(n.active);
    o->SetLayer(n.layer);
    Transform* t = o->transform();
    t->SetLocalRotation(n.localRotation);
    t->SetLocalScale(n.localScale);
    if (RectLayout* r = t->asRect()) {
        r->SetAnchorMin(n.anchorMin);
        r->SetAnchorMax(n.anchorMax);
        r->SetPivot(n.pivot);
        r->SetSizeDelta(n.sizeDelta);
        r->SetAnchoredPosition(n.anchoredPosition);
        // For a rect, x and y come from the anchored layout set just above, and the template's
        // position supplies z alone. With position [5, 6, 7], the 7 is used and the 5 and 6 are
        // ignored.
        Vector3 p = t->localPosition();
        p.z = n.localPosition.z;
        t->SetLocalPosition(p);
    } else {
        t->SetLocalPosition(n.localPosition);
    }
    // Here the root's path has no leading slash, so messages from Build read "Row/txt" where those
    // from ReadNode read "/Row/txt".
    const std::string here = where.empty() ? n.name : where + "/" + n.name;
    out.push_back({&n, o, here});
    for (const TemplateNode& c : n.children) CreateNode(c, o, out, here);
    return o;
}

// Resolves reference values while fields are being filled. It holds the asset resolver by
// reference, so it must not outlive the registry; Build uses it as a local.
class TemplateRefs final : public FieldRefResolver {
public:
    TemplateRefs(SceneObject* root, const TemplateRegistry::AssetResolver& assets) : root_(root), assets_(assets) {}

    EngineObject* Resolve(const FieldSource& value, const FieldType& type, const std::string& path) override {
        if (value.kind() != FieldSource::Kind::Map)
            throw FieldError(path, "a reference is an object with \"ref\" or \"asset\"");
        // "asset" is tested first, so a value that has both "asset" and "ref" is taken as an
        // asset. Its "type" is optional and is passed as an empty string when absent or not a
        // string.
        if (const FieldSource* asset = value.find("asset")) {
            const FieldSource* kind = value.find("type");
            if (asset->kind() != FieldSource::Kind::String) throw FieldError(path, "\"asset\" must be a name");
            if (!assets_) throw FieldError(path, "no asset resolver for asset \"" + asset->asString() + "\"");
            EngineObject* found =
                assets_(asset->asString(),
                        kind != nullptr && kind->kind() == FieldSource::Kind::String ? kind->asString() : "");
            // A null answer from the resolver is turned into an error, so a missing asset stops
            // the build instead of leaving an empty field.
            if (found == nullptr) throw FieldError(path, "asset \"" + asset->asString() + "\" not found");
            return found;
        }
        const FieldSource* ref = value.find("ref");
        if (ref == nullptr || ref->kind() != FieldSource::Kind::String)
            throw FieldError(path, "a reference is an object with \"ref\" or \"asset\"");
        // The search starts at the root of the tree being built, so the root has to exist before
        // any field is filled.
        SceneObject* target = root_->Find(ref->asString());
        if (target == nullptr) throw FieldError(path, "no object \"" + ref->asString() + "\" in the template");
        const FieldSource* component = value.find("component");
        if (component == nullptr) {
            // Without "component" the object itself is the result, which does not fit a field that
            // wants a component.
            if (type.kind == FieldKind::ComponentRef)
                throw FieldError(path, "a component reference needs \"component\"");
            return target;
        }
        if (component->kind() != FieldSource::Kind::String) throw FieldError(path, "\"component\" must be a type name");
        const std::string name = component->asString();
        // The transform is taken from the object directly, ahead of the component type lookup and
        // the search below.
        if (name == "Transform" || name == "RectLayout") return target->transform();
        const ComponentType* ct = ComponentTypes::Find(name);
        if (ct == nullptr) throw FieldError(path, "unknown component type \"" + name + "\"");
        for (size_t i = 0; i < target->componentCount(); ++i) {
            Component* c = target->GetComponentAt(i);
            // The dynamic type must match exactly: asking for a base type does not find a derived
            // component. With several of the same type, the first one is returned.
            if (c != nullptr && std::type_index(typeid(*c)) == ct->type) return c;
        }
        throw FieldError(path, "object \"" + ref->asString() + "\" has no " + name);
    }

private:
    SceneObject* root_;
    const TemplateRegistry::AssetResolver& assets_;
};

}  // namespace

TemplateNode TemplateNode::FromJson(const FieldSource& json) { return ReadNode(json, "", 0); }

// Works in three passes: all objects, then all components, then all fields. A field on the first
// object can therefore refer to a component on the last one.
SceneObject* TemplateRegistry::Build(const TemplateNode& data, SceneObject* parent) {
    SceneObject* staging = engine_.staging();
    std::vector<Built> built;
    SceneObject* root = nullptr;
    try {
        root = CreateNode(data, staging, built, "");
        // Components first on every object, so that references can reach any.
        struct Fill {
            Component* component;
            const TemplateNode::ComponentData* data;
            const std::string* where;
        };
        std::vector<Fill> filled;
        for (const Built& b : built) {
            for (const TemplateNode::ComponentData& cd : b.node->components) {
                const ComponentType* ct = ComponentTypes::Find(cd.type);
                if (ct == nullptr) throw TemplateError(b.where + ": unknown component type \"" + cd.type + "\"");
                Component* c = ct->add(b.object);
                // A component without a field table is fine as long as the template gives it no
                // fields; otherwise the values would be dropped unnoticed.
                if (c->fieldTable() == nullptr && cd.fields.size() != 0)
                    throw TemplateError(b.where + ": component " + cd.type + " declares no fields");
                // Stores pointers into built and data. They stay valid because built no longer
                // grows once CreateNode has returned.
                filled.push_back({c, &cd, &b.where});
            }
        }
        TemplateRefs refs(root, assetResolver_);
        for (const Fill& f : filled) {
            // The check in the previous pass has already made sure that there are no values to
            // lose here.
            if (f.component->fieldTable() == nullptr) continue;
            try {
                FieldReader::Fill(*f.component->fieldTable(), f.component->fieldBase(), f.data->fields, &refs,
                                  f.data->type);
            } catch (const FieldError& e) {
                // Adds the object's path, which the field error does not know, and turns it into
                // the TemplateError that the other data faults in Build use.
                throw TemplateError(*f.where + ": " + e.what());
            }
        }
    } catch (...) {
        // The tree is still under staging at this point, so it is destroyed there before the error
        // goes on.
        if (root != nullptr) root->Destroy();
        throw;
    }
    root->SetParent(parent, false);
    return root;
}
