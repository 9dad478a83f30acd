#pragma once
// Packages as they arrive from the content server: a bundle that holds the
// package's view template in data form together with what the template
// names (its pictures and its animator controller), so a package is whole
// in one download.

#include <functional>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/SceneObject.h"
#include "shell/performers/AnimePackage.h"

namespace AnimePackageBundle {

// Loads a package bundle through the request queue and keeps it in the
// panel's cache (its pictures live as long as the packages that show them);
// `done` gets the bundle, or an empty handle when the load gives up.
void Load(const std::string& bundleName, std::function<void(const AssetRef<AssetBundle>&)> done);

// Builds the bundle's template `templateName` under `parent`; the
// template's asset references are answered from the same bundle. Null
// (logged) when the bundle lacks the template or it cannot be built.
SceneObject* Build(const AssetRef<AssetBundle>& bundle, const std::string& templateName, SceneObject* parent);

// As Build, answering the package of class P on the copy's root; a copy
// without one is destroyed (logged) and null is answered.
template <class P>
P* Place(const AssetRef<AssetBundle>& bundle, const std::string& templateName, SceneObject* parent) {
    SceneObject* root = Build(bundle, templateName, parent);
    if (root == nullptr) return nullptr;
    if (P* package = root->GetComponent<P>()) return package;
    root->Destroy();
    Performances::AnimePackageBase::LogNotAPackage(templateName);
    return nullptr;
}

}  // namespace AnimePackageBundle
