#pragma once
// Small procedural textures for rendering tests.

#include <cmath>

#include "engine/render/Texture2D.h"

inline AssetRef<Texture2D> CheckerTexture(int size, int cell, Color32 a, Color32 b) {
    auto t = Texture2D::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->mutableBuffer().at(x, y) = ((x / cell + y / cell) % 2) ? b : a;
    t->setFilterMode(FilterMode::Point);
    return t;
}

// White, with alpha falling from 255 inside radius r0 to 0 at r1 (pixels).
inline AssetRef<Texture2D> DiscTexture(int size, float r0, float r1) {
    auto t = Texture2D::Create(size, size);
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            float a = d <= r0 ? 1.0f : (d >= r1 ? 0.0f : (r1 - d) / (r1 - r0));
            t->mutableBuffer().at(x, y) = {255, 255, 255, Color::ToByte(a)};
        }
    return t;
}

// Vertical bands of pure red, green and blue, and a white one.
inline AssetRef<Texture2D> StripeTexture() {
    auto t = Texture2D::Create(8, 2);
    const Color32 bands[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) t->mutableBuffer().at(x, y) = bands[x / 2];
    t->setFilterMode(FilterMode::Point);
    return t;
}

inline AssetRef<Texture2D> SolidTexture(int w, int h, Color32 c) {
    auto t = Texture2D::Create(w, h);
    t->mutableBuffer().Fill(c);
    return t;
}
