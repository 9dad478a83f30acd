#pragma once
// The constant tables' colours as the engine's: the tables keep plain values
// below the engine, and the screens convert them component-wise here.

#include "data/define/DefineTypes.h"
#include "engine/render/Color.h"

inline Color ToColor(define_types::Color c) { return Color{c.r, c.g, c.b, c.a}; }
