// The small value types as records, so that components holding them can be
// cloned and written in data form: {"x": 1, "y": 2}, {"r": 1, "g": 0.5, ...}.
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderMath.h"

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid until static destruction. The quoted names are the keys of the data form: renaming one
// changes the format, even if the member keeps its name.
const FieldTable& Vector2::Fields() {
    static const auto table = FieldTableOf<Vector2>("Vector2").Add("x", &Vector2::x).Add("y", &Vector2::y).RequireAll();
    return table;
}

const FieldTable& Vector3::Fields() {
    static const auto table =
        FieldTableOf<Vector3>("Vector3").Add("x", &Vector3::x).Add("y", &Vector3::y).Add("z", &Vector3::z).RequireAll();
    return table;
}

const FieldTable& Quaternion::Fields() {
    // Registers the four raw components rather than Euler angles, so no angle conversion takes
    // place between the member values and the table.
    static const auto table = FieldTableOf<Quaternion>("Quaternion")
                                  .Add("x", &Quaternion::x)
                                  .Add("y", &Quaternion::y)
                                  .Add("z", &Quaternion::z)
                                  .Add("w", &Quaternion::w)
                                  .RequireAll();
    return table;
}

const FieldTable& Color::Fields() {
    // Alpha is registered before RequireAll() just like the three colour channels, and gets no
    // separate treatment here.
    static const auto table = FieldTableOf<Color>("Color")
                                  .Add("r", &Color::r)
                                  .Add("g", &Color::g)
                                  .Add("b", &Color::b)
                                  .Add("a", &Color::a)
                                  .RequireAll();
    return table;
}

const FieldTable& RectF::Fields() {
    // Describes a position and a size, so width and height are extents and not the opposite
    // corner.
    static const auto table = FieldTableOf<RectF>("RectF")
                                  .Add("x", &RectF::x)
                                  .Add("y", &RectF::y)
                                  .Add("width", &RectF::width)
                                  .Add("height", &RectF::height)
                                  .RequireAll();
    return table;
}
