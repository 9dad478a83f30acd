#pragma once
// A trail behind a moving object: its width at the head and at the tail and
// how long a point of it lasts. The engine draws no trails yet, so this is a
// stand-in that holds the settings the finger-trace effects animate and
// read; it draws nothing. Shown or hidden by enabling the component.

#include "engine/core/Component.h"

class TrailRenderer : public Component {
public:
    float startWidth = 1;
    float endWidth = 1;
    float time = 1;  // seconds
};
