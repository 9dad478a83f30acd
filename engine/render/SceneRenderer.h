#pragma once
// Draws the scene of an engine: every active, enabled camera in order of
// depth (then creation), each into its render texture or the screen, with the
// renderers on the layers it culls in; then the screen-overlay renderers.
// Within a camera, draw items go by sorting layer, sorting order, farther
// first, then the order in which they were found (hierarchy order).

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderers.h"

class Engine;

namespace SceneRenderer {

// What a screen and the texture cameras drew last, for RenderChanged.
class FrameMemo {
public:
    FrameMemo();
    ~FrameMemo();
    FrameMemo(const FrameMemo&) = delete;
    FrameMemo& operator=(const FrameMemo&) = delete;
    // The next frame is drawn whatever it shows (the screen was replaced).
    void Forget();
    // The screen's rows that the last frame drew: all of them for a frame
    // drawn whole, none for one left as it was.
    const std::vector<RowSpan>& rowsDrawn() const;
    // Of the screen's first pass, the leading items that the last frame
    // took from pixels kept from an earlier one rather than drawing them.
    size_t itemsKept() const;

    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Draws the cameras that target render textures, and, when `screen` is not
// null, those that target the screen and the overlay renderers.
void Render(Engine& engine, PixelBuffer* screen);
// Render for a screen that holds what it showed last, with `memo` from that
// drawing: the screen's passes are gathered, and drawn (over black) only
// when anything that reaches a pixel differs from the last frame: the
// items, their order, vertices, textures (by identity, size, sampling and
// version), materials (their effect and every property it reads), clips,
// masks, the cameras' viewports and clears, or the screen's size. Only the
// rows that a changed, added or removed item reaches (where it lay and
// where it lies) are drawn again, cleared first, with the bytes a whole
// drawing gives them; the whole screen where a camera's viewport or clear
// or the screen's size changed. Where the first pass's leading items have
// stayed the same for some frames, the screen as they leave it is kept, and
// later frames that begin alike start from it on the rows they draw. False
// when the screen was left as it was (or is null). Where the screen must be
// seen between passes (a screen camera's post-render hook, or a later
// camera drawing into a texture), the frame is drawn as Render draws it. A
// texture camera that clears its whole texture and has no post-render hook
// draws only when its pass differs from the one it drew last or the
// texture was written since.
// A texture written through mutableBuffer() counts as changed once Apply()
// is called, as every writer does.
bool RenderChanged(Engine& engine, PixelBuffer* screen, FrameMemo& memo);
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
