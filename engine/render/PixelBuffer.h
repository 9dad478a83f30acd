#pragma once
// A plain RGBA image in memory. Row 0 is the bottom row (texture and screen
// coordinates grow upwards); the image codec flips rows on the way in and out.

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row by row from the bottom

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Color32 fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    Color32& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Color32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Fill(Color32 c);
};

enum class ResizeFilter { Nearest, Bilinear };

// Pure and thread-safe: a job for the worker thread. A target size of zero or
// less, or an empty source, gives an empty buffer.
PixelBuffer ResizePixels(const PixelBuffer& source, int width, int height, ResizeFilter filter);

// Compares two images channel by channel. Returns the number of pixels whose
// largest channel difference exceeds `tolerance` (a size mismatch counts every
// pixel of the larger image).
size_t CountDifferentPixels(const PixelBuffer& a, const PixelBuffer& b, int tolerance);
