#pragma once
// Decimal digit strings shared by the general number text and the composite
// formatter. A number is 0.d1d2d3... x 10^scale with no trailing zero digits;
// zero has no digits. Rounding is half away from zero on the digit string.

#include <cstdint>
#include <string>

namespace text_detail {

struct DecimalNumber {
    std::string digits;  // '0'..'9', no leading or trailing zeros
    int scale = 0;       // position of the decimal point relative to digits
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// Exact decimal digits of an integer.
DecimalNumber FromInteger(int64_t v);
DecimalNumber FromUnsigned(uint64_t v);

// The value's exact binary expansion rounded half away from zero to
// `precision` significant digits (15 for doubles, 7 for floats).
DecimalNumber FromDouble(double v, int precision);

// Keeps the first `pos` digits, rounding half away from zero. A result of
// zero also loses its sign.
void RoundNumber(DecimalNumber& n, int pos);

// General form with `precision` significant digits: no trailing zeros,
// exponent form ("1.5E+20", "1E-05") when the exponent is below -4 or reaches
// the precision. `expChar` is 'E' or 'e'.
std::string FormatGeneral(DecimalNumber n, int precision, char expChar = 'E');

}  // namespace text_detail
