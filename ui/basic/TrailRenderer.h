#pragma once
// The finger-trace effects use the engine's trail renderer: width at the
// head and at the tail, how long a point lasts, shown or hidden by enabling
// the component.

#include "engine/render/TrailRenderer.h"
