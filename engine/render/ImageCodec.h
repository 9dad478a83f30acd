#pragma once
// PNG and JPEG decoding and PNG encoding, through SDL2_image. None of this
// needs the SDL video subsystem, so it works with no display.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace ImageCodec {

// Decodes PNG or JPEG bytes (the format is sniffed). Throws
// std::runtime_error naming the reason for bytes that are not a readable image.
PixelBuffer Decode(std::span<const uint8_t> bytes);

// Encodes as PNG (RGBA, 8 bits). Throws std::runtime_error on failure.
std::vector<uint8_t> EncodePng(const PixelBuffer& image);

// Writes a PNG file; throws std::runtime_error (codec) or
// std::filesystem::filesystem_error (file) on failure.
void WritePngFile(const PixelBuffer& image, const std::string& path);
PixelBuffer ReadFile(const std::string& path);

}  // namespace ImageCodec
