#pragma once
// A small fluent helper for template builders, so that a layout in C++ reads
// like a layout:
//
//   auto row = ObjectBuilder::Rect("Row", parent).Size(600, 80).Anchors({0, 1}, {1, 1});
//   auto* label = row.Child("txt").Stretch().Add<Text>([](Text& t) { t.fontSize = 24; });
//   row.Add<RowView>([&](RowView& v) { v.label = label; });
//   return row.object();
//
// Children of a rect object are rect objects. Every call returns the builder,
// except Add<T> with an out-pointer form and Child, which returns the child's.

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class ObjectBuilder {
public:
    static ObjectBuilder Rect(std::string name, SceneObject* parent = nullptr) {
        return ObjectBuilder(SceneObject::CreateRect(std::move(name), parent));
    }
    static ObjectBuilder Plain(std::string name, SceneObject* parent = nullptr) {
        return ObjectBuilder(SceneObject::Create(std::move(name), parent));
    }
    explicit ObjectBuilder(SceneObject* object) : object_(object) {}

    SceneObject* object() const { return object_; }
    operator SceneObject*() const { return object_; }  // NOLINT: reads naturally in builders

    // A child, of the same transform kind as this object.
    ObjectBuilder Child(std::string name) const {
        return ObjectBuilder(SceneObject::Create(
            std::move(name), object_,
            object_->rect() != nullptr ? SceneObject::TransformKind::Rect : SceneObject::TransformKind::Plain));
    }

    ObjectBuilder& Active(bool active) {
        object_->SetActive(active);
        return *this;
    }
    ObjectBuilder& Layer(int32_t layer) {
        object_->SetLayer(layer);
        return *this;
    }
    ObjectBuilder& Position(Vector3 p) {
        object_->transform()->SetLocalPosition(p);
        return *this;
    }
    ObjectBuilder& Scale(Vector3 s) {
        object_->transform()->SetLocalScale(s);
        return *this;
    }
    ObjectBuilder& RotationZ(float degrees) {
        object_->transform()->SetLocalRotationZ(degrees);
        return *this;
    }

    // Rect layout (no effect on a plain object).
    ObjectBuilder& Size(float width, float height) {
        if (RectLayout* r = object_->rect()) r->SetSizeDelta({width, height});
        return *this;
    }
    ObjectBuilder& At(float x, float y) {
        if (RectLayout* r = object_->rect()) r->SetAnchoredPosition({x, y});
        return *this;
    }
    ObjectBuilder& Anchors(Vector2 min, Vector2 max) {
        if (RectLayout* r = object_->rect()) {
            r->SetAnchorMin(min);
            r->SetAnchorMax(max);
        }
        return *this;
    }
    ObjectBuilder& Pivot(Vector2 pivot) {
        if (RectLayout* r = object_->rect()) r->SetPivot(pivot);
        return *this;
    }
    // Fills the parent: anchors at the corners, no margins.
    ObjectBuilder& Stretch() {
        Anchors({0, 0}, {1, 1});
        if (RectLayout* r = object_->rect()) {
            r->SetSizeDelta({0, 0});
            r->SetAnchoredPosition({0, 0});
        }
        return *this;
    }

    // Adds a component and lets `setup` wire it.
    template <class T, class F>
    ObjectBuilder& Add(F&& setup) {
        if (T* c = object_->AddComponent<T>()) setup(*c);
        return *this;
    }
    template <class T>
    ObjectBuilder& Add(T** out = nullptr) {
        T* c = object_->AddComponent<T>();
        if (out != nullptr) *out = c;
        return *this;
    }

private:
    SceneObject* object_;
};
