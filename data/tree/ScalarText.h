#pragma once
// Text forms and text parsing of the value tree's scalars.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ScalarText {

// The general format: up to 7 (float) or 15 (double) significant digits, no
// trailing zeros, "." as decimal point, exponent form "1.5E+20" / "1E-06".
std::string FloatText(float v);
std::string DoubleText(double v);

// Decimal integers: optional surrounding white space, an optional sign,
// digits. Out of range or any other text does not parse.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// Floating-point numbers: optional surrounding white space, an optional
// sign, digits with "," group separators in the integer part, an optional
// fraction and exponent; also "Infinity", "-Infinity" and "NaN".
std::optional<double> ParseDouble(std::string_view text);
// The same, rounded to 32 bits; a finite text beyond the float range does not parse.
std::optional<float> ParseFloat(std::string_view text);

// "true" / "false" in any letter case with surrounding white space.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace ScalarText
