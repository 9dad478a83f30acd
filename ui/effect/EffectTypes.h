#pragma once
// Registers the effect components of this folder for templates in data form
// (component types by class name) and their animatable values for clips
// ("<Class>.<field>", e.g. "MultiOutlineInUIController.AlphaColorAmount",
// "FadeImage.Range", "CircleOutline.effectColor.a"), plus the fade image's
// cut-out drawing effect. Start-up calls it once;
// calling it again is harmless.

namespace UiEffects {
void RegisterTypes();
}  // namespace UiEffects
