// The rectangle packer beside a skyline packer (stb_rect_pack) on the same
// rectangles into 2048 x 2048, with the occupancy of the bounding box each
// reaches; and the separable alpha blur in megapixels per second beside a
// direct two-dimensional kernel.
#include <benchmark/benchmark.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "net/atlas/BuildTexture.h"
#include "net/atlas/RectanglePacker.h"

namespace {

// Sets two pairs of algorithms against each other on reproducible input. Boxes draws from a fixed
// seed, so both packers see identical rectangles in identical order, and Plane gives both blurs
// the same alpha values. Each packer loop starts from an empty target and tracks the right and top
// edges of what it placed, from which the occupancy is worked out after timing. The blurs share
// one sigma argument, and the direct one takes its weights from the same kernel function as the
// code it is compared with.
struct Box {
    int w, h;
};

std::vector<Box> Boxes(int count) {
    std::mt19937 rng(1234);
    // Both ends are included, so sides run from 8 to 96.
    std::uniform_int_distribution<int> side(8, 96);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({side(rng), side(rng)});
    // Widest first, then tallest, as the atlas packer feeds them.
    std::sort(boxes.begin(), boxes.end(), [](Box a, Box b) { return a.w != b.w ? a.w > b.w : a.h > b.h; });
    return boxes;
}

double Area(const std::vector<Box>& boxes) {
    double a = 0;
    for (Box b : boxes) a += static_cast<double>(b.w) * b.h;
    return a;
}

void RectanglePackerOurs(benchmark::State& state) {
    const auto boxes = Boxes(static_cast<int>(state.range(0)));
    // Kept outside the loop so that the last iteration's results reach the counters. The input
    // never changes between iterations.
    int right = 0, top = 0, placed = 0;
    for (auto _ : state) {
        // A new packer each time, since a used one would already be partly full; its construction
        // is part of the time.
        ImagePack::RectanglePacker packer(2048, 2048);
        right = top = placed = 0;
        for (Box b : boxes) {
            ImagePack::Point p;
            // p is read only after a successful pack. A box that does not fit is passed over and
            // the smaller ones after it are still tried.
            if (packer.TryPack(b.w, b.h, p)) {
                ++placed;
                right = std::max(right, p.x + b.w);
                top = std::max(top, p.y + b.h);
            }
        }
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
    // Two boxes of 96 x 10 and 96 x 20 stacked on each other give 2880 / (96 * 30) = 1.0. The test
    // avoids a division by zero when nothing was placed.
    state.counters["occupancy"] = right > 0 && top > 0 ? Area(boxes) / (static_cast<double>(right) * top) : 0.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RectanglePackerOurs)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

void RectanglePackerPeerStb(benchmark::State& state) {
    const auto boxes = Boxes(static_cast<int>(state.range(0)));
    // One node per pixel of target width: with fewer, stb_rect_pack may round widths up and pack
    // less tightly.
    std::vector<stbrp_node> nodes(2048);
    std::vector<stbrp_rect> rects(boxes.size());
    int right = 0, top = 0, placed = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Packing writes positions and flags into the rectangles, so each pass starts from
            // cleared ones.
            rects[i] = {};
            rects[i].id = static_cast<int>(i);
            rects[i].w = boxes[i].w;
            rects[i].h = boxes[i].h;
        }
        stbrp_context ctx;
        // Resets the skyline to empty. The context keeps pointing into nodes, which must therefore
        // outlive the packing.
        stbrp_init_target(&ctx, 2048, 2048, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
        right = top = placed = 0;
        for (const stbrp_rect& r : rects) {
            // A rectangle that was not packed carries no usable position and would spoil the
            // bounds.
            if (!r.was_packed) continue;
            ++placed;
            right = std::max(right, r.x + r.w);
            top = std::max(top, r.y + r.h);
        }
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
    state.counters["occupancy"] = right > 0 && top > 0 ? Area(boxes) / (static_cast<double>(right) * top) : 0.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RectanglePackerPeerStb)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

std::vector<float> Plane(int w, int h) {
    std::vector<float> a(static_cast<size_t>(w) * h);
    // 131 is odd, so any 256 neighbouring cells take 256 different values. Cells 0, 1 and 2 give
    // 0, 131 and 262 % 256 = 6, each divided by 255 to land in 0 to 1.
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>((i * 131) % 256) / 255.0f;
    return a;
}

void WhiteBlurSeparable(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto alpha = Plane(side, side);
    for (auto _ : state) benchmark::DoNotOptimize(BuildTexture::BlurAlpha(alpha, side, side, 2.0f));
    // At side 512 an iteration counts 512 * 512 / 1e6 = 0.262 megapixels; kIsRate divides the
    // total by the elapsed time.
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(side) * side / 1e6 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(WhiteBlurSeparable)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// Peer: the same sum over the n x n product kernel.
void WhiteBlurPeerDirect2D(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto alpha = Plane(side, side);
    const auto kernel = BuildTexture::Kernel(2.0f);
    // c is the index of the middle weight: a kernel of 5 would give c = 2 and offsets from -2 to
    // 2.
    const int n = static_cast<int>(kernel.size()), c = (n - 1) / 2;
    std::vector<float> out(alpha.size());
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                float sum = 0;
                for (int j = 0; j < n; ++j) {
                    const int sy = y + j - c;
                    // Samples beyond the edge add nothing and the weights are not rescaled, so
                    // alpha fades towards the border.
                    if (sy < 0 || sy >= side) continue;
                    for (int i = 0; i < n; ++i) {
                        const int sx = x + i - c;
                        if (sx < 0 || sx >= side) continue;
                        // The weight is the product of a column and a row weight. This costs up to
                        // n * n samples per pixel, where two one-dimensional passes need about 2 *
                        // n.
                        sum += kernel[static_cast<size_t>(i)] * kernel[static_cast<size_t>(j)] *
                               alpha[static_cast<size_t>(sy) * side + sx];
                    }
                }
                // Written to a separate plane because later pixels still need the unblurred
                // neighbours.
                out[static_cast<size_t>(y) * side + x] = sum;
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["MPix/s"] =
        benchmark::Counter(static_cast<double>(side) * side / 1e6 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(WhiteBlurPeerDirect2D)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
