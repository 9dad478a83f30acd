#include "frame/core/UtilComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void UtilComponent::SetActive(SceneObject* obj, bool active) {
    if (obj != nullptr) obj->SetActive(active);
}
void UtilComponent::SetActive(Component* component, bool active) {
    if (component != nullptr) SetActive(component->object(), active);
}
void UtilComponent::SetActive(const std::vector<SceneObject*>& objs, bool active) {
    for (SceneObject* o : objs) SetActive(o, active);
}
void UtilComponent::DestroyObj(SceneObject* obj) {
    if (obj != nullptr && !obj->isDestroyed()) obj->Destroy();
}
void UtilComponent::DestroyObj(Component* component) {
    if (component != nullptr) DestroyObj(component->object());
}
void UtilComponent::DestroyChildren(SceneObject* obj) {
    if (obj == nullptr) return;
    std::vector<SceneObject*> children = obj->children();
    for (SceneObject* c : children) DestroyObj(c);
}
SceneObject* UtilComponent::MakeTransform(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    if (o != nullptr) o->transform()->SetLocalScale(Vector3{0, 0, 0});
    return o;
}
SceneObject* UtilComponent::MakeRectTransform(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::CreateRect(name, parent);
    if (o != nullptr) o->transform()->SetLocalScale(Vector3{0, 0, 0});
    return o;
}
SceneObject* UtilComponent::GetHierarchyChild(SceneObject* parent, int32_t index) {
    if (parent == nullptr) return nullptr;
    for (SceneObject* c : parent->children())
        if (c->GetSiblingIndex() == index) return c;
    return nullptr;
}
void UtilComponent::SetLayer(SceneObject* obj, int32_t layer) { obj->SetLayerRecursively(layer); }
