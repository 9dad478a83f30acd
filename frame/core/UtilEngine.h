#pragma once
// Engine-object helpers shared by the whole client (colours from 0..255
// components, the null-or-inactive test, spacers, shaders), and `Util`, the
// short facade the screens call.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

class SceneObject;
class Material;
class Image;

class UtilEngine {
public:
    static constexpr float divisor = 1.0f / 255.0f;

    // Each component times 1/255.
    static constexpr Color ConvertColor(float r, float g, float b, float a = 255.0f) {
        return {r * divisor, g * divisor, b * divisor, a * divisor};
    }
    // True for a missing or destroyed object, one inactive itself or in its
    // hierarchy.
    static bool IsNullOrInactive(const SceneObject* obj);
    // A new object with an image of that size under the parent, scale one,
    // named when a name is given.
    static Image* MakeSpacer(Vector2 size, SceneObject* parent, const std::optional<std::string>& name = std::nullopt);
    static Vector3 AddVector(Vector3 a, Vector3 b) { return a + b; }
    // Sets the material's shader (drawing effect) of that name again, when
    // the engine has one; without a name, the material's current one.
    static void ResetShader(Material* material, const std::optional<std::string>& shaderName = std::nullopt);
};

class Util {
public:
    static constexpr Color ConvertColor(float r, float g, float b, float a = 255.0f) {
        return UtilEngine::ConvertColor(r, g, b, a);
    }
    static bool IsNullOrInactive(const SceneObject* obj) { return UtilEngine::IsNullOrInactive(obj); }
    static std::string GetLeadingAndSeparatFormatValue(int32_t value, int32_t length, int32_t separateLenth,
                                                       const std::string& delimiter, const std::string& fillString,
                                                       bool addDelimterCount);
    // Lower-case hex MD5 of the UTF-8 bytes; none for an empty input.
    static std::optional<std::string> GetMD5Value(const std::string& text);
    static std::optional<std::string> GetMD5Value(std::span<const uint8_t> bytes);
    // 32 bytes of the secure random source as 64 lower-case hex digits.
    static std::string GetTokenToken();
    // Asks the root object for the end-of-frame clear, unload and collect.
    static void MemoryReset();
    static constexpr int32_t GetHighSpecFrameRate() { return 60; }
    static constexpr int32_t GetIPhoneFrameRate() { return 60; }
};
