#pragma once
// The drawn root shared by the chara screens' modals: a canvas of its own
// over the whole screen (CardViewKit::ModalCanvas), stretched to fill it.

#include "cards/CardViewKit.h"
#include "engine/core/SceneObject.h"

namespace CharaModalKit {
inline SceneObject* ModalRoot(const char* name, SceneObject* parent) {
    SceneObject* root = SceneObject::CreateRect(name, parent);
    CardViewKit::ModalCanvas(root);
    root->rect()->SetAnchorMin({0, 0});
    root->rect()->SetAnchorMax({1, 1});
    root->rect()->SetSizeDelta({0, 0});
    return root;
}
}  // namespace CharaModalKit
