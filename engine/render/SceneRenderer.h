#pragma once
// Draws the scene of an engine: every active, enabled camera in order of
// depth (then creation), each into its render texture or the screen, with the
// renderers on the layers it culls in; then the screen-overlay renderers.
// Within a camera, draw items go by sorting layer, sorting order, farther
// first, then the order in which they were found (hierarchy order).

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderers.h"

class Engine;

namespace SceneRenderer {

// Draws the cameras that target render textures, and, when `screen` is not
// null, those that target the screen and the overlay renderers.
void Render(Engine& engine, PixelBuffer* screen);
// One camera into a target (the camera's own settings, without its
// onPostRender).
void RenderCamera(Engine& engine, const Camera& camera, PixelBuffer& target);
// Sorts and rasterises items.
void DrawItems(std::vector<DrawItem>& items, PixelBuffer& target);
// A post pass: redraws a region of the target through a material (its
// effect sees the region's pixels as "_MainTex"), replacing them.
void BlitThroughMaterial(PixelBuffer& target, RectInt region, const Material& material);
// A texture that draw items already gathered for a pass point into was
// rewritten while the pass gathered them (the glyph atlas was cleared to make
// room for a later text): the pass gathers its items again before it draws.
void InvalidateGathered();

}  // namespace SceneRenderer
