#pragma once
// Registers the rendering asset types with the built-in resources:
// "Texture2D" (PNG or JPEG) and "Sprite" (the whole picture, pivot at the
// centre, 100 pixels per unit).

class BuiltinResources;

void RegisterBuiltinRenderTypes(BuiltinResources& resources);
