#pragma once
// Registers the built-in resource types "AnimatorController" and
// "AnimationClip" (their JSON data forms, ".json"); the app calls it at
// start-up beside the render types.

class BuiltinResources;

void RegisterBuiltinAnimTypes(BuiltinResources& resources);
