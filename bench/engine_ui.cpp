// UI speed: layout and hit test of a screen of 2,000 widgets per frame (aim:
// under 1 ms), and text layout of 1,000 labels. Peers in the same run: a bare
// loop testing the same point against 2,000 plain rectangles, and a bare sum
// of cached glyph advances over the same texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

// Builds the whole widget tree in its constructor. The engine is the first member, so it exists
// before any scene object is created.
struct Screen {
    Engine engine;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Screen() {
        // Same size as the scaler's reference resolution below, so the width and height ratios are
        // both 1 whatever matchWidthOrHeight weighs. Change the two together to keep the layout
        // unscaled.
        UIScreen::SetSize(1200, 750);
        SceneObject* root = SceneObject::CreateRect("Canvas");
        canvas = root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1200, 750};
        scaler->matchWidthOrHeight = 1;
        root->AddComponent<GraphicRaycaster>();
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        // 20 panels with a grid of 99 cells each: 2,000 widgets with the panels.
        for (int p = 0; p < 20; ++p) {
            // Panels are placed at steps of exactly their own size, five to a row, so they tile
            // 1200 by 600 units without overlap. Panel 7 is column 2, row 1, at (0, -75).
            SceneObject* panel = SceneObject::CreateRect("Panel", root);
            panel->rect()->SetSizeDelta({240, 150});
            panel->rect()->SetAnchoredPosition({-480.0f + (p % 5) * 240, -225.0f + (p / 5) * 150});
            panel->AddComponent<Image>();
            auto* grid = panel->AddComponent<GridLayoutGroup>();
            // Eleven columns fill the panel's width exactly: 11 * 20 + 10 * 2 = 240. The 99 cells
            // make 9 rows, 9 * 12 + 8 * 2 = 124 high, inside the panel's 150.
            grid->cellSize = {20, 12};
            grid->spacing = {2, 2};
            grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = 11;
            for (int c = 0; c < 99; ++c) SceneObject::CreateRect("Cell", panel)->AddComponent<Image>();
        }
        // A first update outside the timing, so the initial layout of the fresh tree is not
        // measured.
        canvas->UpdateCanvas();
    }
};

// The loop moves only the pointer and changes no widget, so UpdateCanvas is timed on a screen
// whose layout inputs stay the same. The event and the hit list are reused from frame to frame.
void LayoutAndHitTest2000(benchmark::State& state) {
    Screen s;
    PointerEventData e;
    std::vector<RaycastResult> hits;
    float x = 0;
    for (auto _ : state) {
        s.canvas->UpdateCanvas();
        e.position = {100 + x, 300};
        // Sweeps the pointer to the right in steps of 7, from 100 to 1003, then starts again: 896
        // still moves on to 903, which wraps to 0.
        x = x < 900 ? x + 7 : 0;
        s.events->RaycastAll(e, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(LayoutAndHitTest2000)->Unit(benchmark::kMicrosecond);

// Follows the same pointer path as LayoutAndHitTest2000, but the rectangles are fixed and no
// layout is done.
void PeerPlainRects2000(benchmark::State& state) {
    std::vector<Rect> rects;
    // A grid of 50 columns and 40 rows with cells of the same 20 by 12 size; the last one, i =
    // 1999, starts at (1176, 702).
    for (int i = 0; i < 2000; ++i)
        rects.push_back({static_cast<float>(i % 50) * 24, static_cast<float>(i / 50) * 18, 20, 12});
    float x = 0;
    for (auto _ : state) {
        int n = 0;
        const Vector2 p{100 + x, 300};
        x = x < 900 ? x + 7 : 0;
        // Tests every rectangle without stopping at a hit, so the number of tests does not depend
        // on where the point lies.
        for (const Rect& r : rects) n += UIGeometry::Contains(r, p) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(PeerPlainRects2000)->Unit(benchmark::kMicrosecond);

// Takes turns between three kinds of label, so tags, plain text and multi-byte characters are all
// measured. Label 3 ends in "x111" and label 4 begins "Stage 4". The texts depend only on the
// index, so both text benchmarks get the same ones.
std::vector<std::string> Labels() {
    std::vector<std::string> v;
    for (int i = 0; i < 1000; ++i)
        v.push_back(i % 3 == 0   ? "<color=#FF8000>報酬</color> x" + std::to_string(i * 37)
                    : i % 3 == 1 ? "Stage " + std::to_string(i) + " clear bonus with a longer caption"
                                 : "<size=24>ログインボーナス</size> " + std::to_string(i) + "日目");
    return v;
}

void TextLayout1000(benchmark::State& state) {
    const auto labels = Labels();
    TextGenerator gen;
    TextGenerationSettings s;
    s.fontSize = 20;
    s.extents = {240, 60};
    for (const auto& l : labels) gen.Populate(l, s);  // glyphs into the atlas once
    for (auto _ : state) {
        for (const auto& l : labels) {
            gen.Populate(l, s);
            benchmark::DoNotOptimize(gen.verts().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TextLayout1000)->Unit(benchmark::kMicrosecond);

void PeerAdvanceSum1000(benchmark::State& state) {
    const auto labels = Labels();
    Font& f = Font::Default();
    std::vector<std::vector<RichText::Run>> runs;
    // Tags are parsed once before the timing, so the peer pays only for metric lookups and
    // additions.
    for (const auto& l : labels) runs.push_back(RichText::Parse(l, true));
    for (auto _ : state) {
        // Tag entries add no width. A character without a size of its own counts as 20, which must
        // match fontSize in TextLayout1000.
        float sum = 0;
        for (const auto& r : runs)
            for (const auto& c : r)
                if (!c.tag) sum += f.Metrics(c.c, c.size > 0 ? c.size : 20, FontStyle::Normal).advance;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(PeerAdvanceSum1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
