#pragma once
// Registers the built-in resource type "AudioClip" (".wav", ".mp3": the
// format follows the file's extension); the app calls it at start-up
// beside the render types.

class BuiltinResources;

void RegisterBuiltinSoundTypes(BuiltinResources& resources);
