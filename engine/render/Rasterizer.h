#pragma once
// Our rasteriser: triangles with texture coordinates and colours into an RGBA
// target, with alpha blending, a clip rectangle, alpha mask layers and the
// named material effects. Positions are snapped to 1/16 pixel and everything
// after that is integer arithmetic (top-left fill rule, fixed-point
// interpolation and sampling), so a scene gives the same pixels everywhere.
// A pixel whose centre lies exactly on an edge belongs to the triangle on
// its right or above it, so triangles sharing an edge never overlap or gap.
//
// Targets are at most 32768 pixels a side.
//
// Target coordinates: x to the right, y upwards, (0, 0) the bottom-left
// corner of the target; pixel (x, y) covers [x, x+1) by [y, y+1) and is
// sampled at its centre.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderMath.h"

class Texture2D;
class Material;

struct RasterVertex {
    float x = 0, y = 0;  // target pixels
    float u = 0, v = 0;  // normalised texture coordinate
    Color32 color{255, 255, 255, 255};
};

enum class BlendMode { Alpha, Additive, Opaque };

// Hides what lies outside the mask's alpha: a pixel's coverage is multiplied
// by the mask texture's alpha at the corresponding point. `targetRect` is
// where the mask lies in the target, `textureRect` the part of the mask
// texture (in its pixels) stretched over it; outside `targetRect` nothing
// shows.
struct AlphaMaskLayer {
    const Texture2D* texture = nullptr;
    RectF textureRect;
    RectF targetRect;
};

struct DrawState {
    const Texture2D* texture = nullptr;  // else the material's "_MainTex", else white
    const Material* material = nullptr;  // null: the default effect
    bool clipEnabled = false;
    RectInt clip;  // target pixels, when enabled
    std::span<const AlphaMaskLayer> masks;
    BlendMode blend = BlendMode::Alpha;
};

// How wide the plain textured rows are worked: 128-bit SSE2 everywhere, or
// 256-bit AVX2 where the processor has it (chosen at start-up). Every path
// gives the same bytes.
enum class RasterPath { Sse2, Avx2 };

// Pixel rows [lo, hi] of a target.
struct RowSpan {
    int lo = 0, hi = -1;
    bool operator==(const RowSpan&) const = default;
};

// Sorts the spans and makes one of any that overlap or have at most
// `maxGap` rows between them; empty spans go.
void JoinRowSpans(std::vector<RowSpan>& spans, int maxGap);
// How many rows the spans hold, counted once each if they are apart.
int64_t RowCount(std::span<const RowSpan> spans);

class Rasterizer {
public:
    // The most horizontal bands a batch is split into by default.
    static constexpr int kMaxBands = 4;

    // The paths this processor can run, narrowest first; the widest is in use
    // unless SetPath chose another (false, and no change, for one it lacks).
    static std::vector<RasterPath> AvailablePaths();
    static RasterPath path();
    static bool SetPath(RasterPath p);

    explicit Rasterizer(PixelBuffer& target);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // Batched drawing. Between BeginBatch and EndBatch the draws are kept,
    // and drawn when the batch ends (or Clear or target() is called) in
    // horizontal bands of the target, one thread each (worker threads that
    // stay for the program's life): every band draws the triangles that
    // reach it in order but only its own rows, so the pixels are those of
    // drawing one by one. `bands` 0 picks one per hardware thread
    // (at most kMaxBands, and only as many as the target has 64-row bands).
    // What a kept draw names (its texture, its material and the masks'
    // textures) must stay alive and unchanged until it is drawn.
    void BeginBatch(int bands = 0);
    // A batch drawn on some rows only: its draws land on `rows` (clipped to
    // the target) and nowhere else, each of those rows getting the bytes
    // the whole batch gives it, since every row is drawn as a band's row
    // is. Where a frame changed only on some rows, those are redrawn alone.
    // The bands share out the rows given.
    void BeginBatch(std::span<const RowSpan> rows, int bands = 0);
    void EndBatch();
    bool batching() const { return batch_ != nullptr; }

    void Clear(Color32 c);
    // Triangles are index triples; both windings are drawn. Indices out of
    // range skip their triangle.
    void DrawTriangles(std::span<const RasterVertex> vertices, std::span<const uint32_t> indices,
                       const DrawState& state);
    // Two triangles (0,1,2) and (2,3,0) over the four corners.
    void DrawQuad(const RasterVertex (&corners)[4], const DrawState& state);

    uint64_t pixelsDrawn() const { return pixelsDrawn_; }
    PixelBuffer& target();

private:
    struct Batch;
    void DrawKept();

    PixelBuffer& target_;
    uint64_t pixelsDrawn_ = 0;
    std::unique_ptr<Batch> batch_;
};
