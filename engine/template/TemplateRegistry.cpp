#include "engine/template/TemplateRegistry.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"

void TemplateRegistry::Register(std::string path, Builder builder) {
    entries_[std::move(path)] = Entry{std::move(builder), nullptr};
}

void TemplateRegistry::Register(std::string path, TemplateNode data) {
    entries_[std::move(path)] = Entry{nullptr, std::make_shared<const TemplateNode>(std::move(data))};
}

SceneObject* TemplateRegistry::Instantiate(const std::string& path, SceneObject* parent) {
    auto it = entries_.find(path);
    if (it == entries_.end()) throw TemplateNotFound(path);
    const Entry entry = it->second;  // a builder may register templates
    if (entry.data) return Build(*entry.data, parent);
    SceneObject* staging = engine_.staging();
    SceneObject* root = entry.builder ? entry.builder(staging) : nullptr;
    if (root == nullptr) throw TemplateError("template \"" + path + "\" built nothing");
    // Only the root moves; a builder that made several objects under the
    // staging parent leaves the others there to be destroyed.
    for (SceneObject* extra : std::vector<SceneObject*>(staging->children()))
        if (extra != root) extra->Destroy();
    root->SetParent(parent, false);
    return root;
}

SceneObject* TemplateRegistry::Build(const TemplateNode&, SceneObject*) {
    throw TemplateError("template data form: not built yet");
}

TemplateNode TemplateNode::FromJson(const FieldSource&) { throw TemplateError("template data form: not built yet"); }
