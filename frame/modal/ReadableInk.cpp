/*
 * Compares each vertex colour with the plate by relative luminance and puts in the ink where the
 * ratio falls short. Set and a read of the fields mark the graphic dirty, so that new colours
 * reach the mesh.
 */
#include "frame/modal/ReadableInk.h"

#include <algorithm>
#include <cmath>

namespace {
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
}  // namespace

float ReadableInk::ContrastRatio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Lighter over darker, so the order of the arguments does not matter. On a white plate a grey
    // of 0.7 gives about 1.05 / 0.50 = 2.1 and is replaced at a minimum of 3, while 0.5 gives
    // about 4.0 and stays.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void ReadableInk::Set(Color plate, Color ink, float minContrast) {
    plate_ = plate;
    ink_ = ink;
    minContrast_ = minContrast;
    SetGraphicDirty();
}

void ReadableInk::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    const Color32 ink = ink_.ToColor32();
    // A glyph's four corners, and a run's glyphs, share one colour.
    Color32 last{};
    // The known flag forces a measurement for the first vertex, even if its colour equals the
    // default of last.
    bool lastReadable = true, known = false;
    for (UIVertex& v : vh.stream()) {
        // Alpha is left out of the test, so a fading glyph is judged as if opaque.
        const Color32 opaque{v.color.r, v.color.g, v.color.b, 255};
        if (!known || !(opaque == last)) {
            last = opaque;
            lastReadable = ContrastRatio(Color::FromColor32(opaque), plate_) >= minContrast_;
            known = true;
        }
        if (!lastReadable) v.color = {ink.r, ink.g, ink.b, v.color.a};
    }
}

const FieldTable& ReadableInk::Fields() {
    static const FieldTable table = FieldTableOf<ReadableInk>("ReadableInk")
                                        .AddBase<BaseMeshEffect>()
                                        .Add("plate", &ReadableInk::plate_)
                                        .Add("ink", &ReadableInk::ink_)
                                        .Add("minContrast", &ReadableInk::minContrast_)
                                        .AfterRead([](ReadableInk& e) { e.SetGraphicDirty(); });
    return table;
}
