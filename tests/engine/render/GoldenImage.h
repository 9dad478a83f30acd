#pragma once
// Golden-image comparison for rendering tests. The images live in
// tests/engine/render/golden/<name>.png. Run the tests with
// APP_UPDATE_GOLDEN=1 to write them anew (and look at them before checking
// them in); a mismatch writes the actual image beside the build for a look.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/PixelBuffer.h"

inline void ExpectMatchesGolden(const PixelBuffer& image, const std::string& name, int tolerance = 2,
                                size_t allowedPixels = 0) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(APP_SOURCE_DIR) / "tests/engine/render/golden" / (name + ".png");
    if (std::getenv("APP_UPDATE_GOLDEN")) {
        ImageCodec::WritePngFile(image, golden.string());
        return;
    }
    const fs::path actualDir = fs::path(APP_BINARY_DIR) / "golden-actual";
    auto keepActual = [&] {
        fs::create_directories(actualDir);
        ImageCodec::WritePngFile(image, (actualDir / (name + ".png")).string());
    };
    if (!fs::exists(golden)) {
        keepActual();
        ADD_FAILURE() << "no golden image " << golden << "; run with APP_UPDATE_GOLDEN=1 to make it";
        return;
    }
    PixelBuffer expected = ImageCodec::ReadFile(golden.string());
    size_t diff = CountDifferentPixels(image, expected, tolerance);
    if (diff > allowedPixels) {
        keepActual();
        ADD_FAILURE() << name << ": " << diff << " pixels differ by more than " << tolerance << "; actual image in "
                      << (actualDir / (name + ".png"));
    }
}
