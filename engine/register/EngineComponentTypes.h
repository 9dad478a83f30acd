#pragma once
// Registers the engine's own components under their class names ("Image",
// "Text", "Button", "VerticalLayoutGroup", ...) so that templates in data
// form can name them. Call once at start-up, before data templates are
// built; calling it again does no harm.
void RegisterEngineComponentTypes();
