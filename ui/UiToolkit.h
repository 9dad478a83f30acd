#pragma once
// What the toolkit adds to the engine at start-up: its component names for
// templates in data form, the properties its animation clips drive, its
// drawing effects and its built-in templates; and the gesture kit on the
// root object. Both may be called again (registrations replace).

class SceneObject;
class TemplateRegistry;

namespace UiToolkit {

void RegisterTypes(TemplateRegistry& templates);
// The gesture detectors and their settings on the app's root object.
void InstallOnRoot(SceneObject* root);

}  // namespace UiToolkit
