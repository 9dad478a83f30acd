/*
 * Writes floats and doubles as text by passing them through FromDouble and FormatGeneral with the
 * same digit count. NaN and the infinities are answered first, since FromDouble would turn them
 * into zero.
 */
#include "base/text/NumberText.h"

#include <cmath>
#include <cstdlib>

#include "base/text/NumberCore.h"

namespace {
std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}
}  // namespace

std::string FloatToText(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    return text_detail::FormatGeneral(text_detail::FromDouble(v, 7), 7);
}

std::string DoubleToText(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    return text_detail::FormatGeneral(text_detail::FromDouble(v, 15), 15);
}

std::string DoubleToRoundTripText(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    std::string s = DoubleToText(v);
    // Reading the text back shows whether 15 digits suffice: 0.1 + 0.2 gives "0.3", which reads
    // back as another double, so 17 digits are written.
    if (std::strtod(s.c_str(), nullptr) == v) return s;
    return text_detail::FormatGeneral(text_detail::FromDouble(v, 17), 17);
}

std::string FloatToRoundTripText(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    std::string s = FloatToText(v);
    if (std::strtof(s.c_str(), nullptr) == v) return s;
    return text_detail::FormatGeneral(text_detail::FromDouble(v, 9), 9);
}
