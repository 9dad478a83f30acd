#pragma once
// Text forms of scalars wherever a value becomes text: integers in plain
// decimal, booleans "True"/"False", floating-point numbers in the general
// form ("." as decimal point, no trailing zeros, 1.0 -> "1", up to 7
// significant digits for float and 15 for double, "1.5E+20" / "1E-06" when
// the decimal exponent is below -4 or reaches the digit limit).

#include <cstdint>
#include <string>

std::string FloatToText(float v);
std::string DoubleToText(double v);
inline std::string BoolToText(bool v) { return v ? "True" : "False"; }

// The shortest text that reads back as the same double (15 digits when they
// suffice, else 17), for the "R" specifier.
std::string DoubleToRoundTripText(double v);
std::string FloatToRoundTripText(float v);
