#pragma once
// Composite formatting: "{index[,alignment][:specifier]}" with "{{" and "}}"
// for literal braces, as the texts and paths of the game are written
// ("{0:D3}", "{1:#,0}", "{0:f1}", "{0:x2}", "{0,2}", "{0:yyyy/MM/dd}").
//
// Specifiers for numbers: the standard ones D, X, F, N, G, E, P, R (a letter,
// optionally with a precision) and custom patterns built from 0, #, ",", ".",
// "%", quoted literals and ';' sections ("#,0", "00", "0.00000"). Rounding is
// half away from zero; doubles are first taken to 15 significant digits and
// floats to 7. For a DateTime the specifier is a date pattern. Strings,
// booleans ("True"/"False") and enums (their name when the enum has a name
// table, else their number) ignore the specifier.
//
// A malformed composite, an index without an argument or a specifier that
// does not apply (D or X on a floating-point value) throws
// std::invalid_argument.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/text/DateTime.h"
#include "base/util/EnumTable.h"

class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text, Date };

    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = v;
        } else {
            kind_ = Kind::Unsigned;
            u_ = v;
        }
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    FormatArg(E v) {
        if constexpr (HasEnumNames<E>::value) {
            std::string_view name = EnumName(v);
            if (!name.empty()) {
                kind_ = Kind::Text;
                text_ = name;
                return;
            }
        }
        using U = std::underlying_type_t<E>;
        bits_ = static_cast<int>(sizeof(U) * 8);
        if constexpr (std::is_signed_v<U>) {
            kind_ = Kind::Signed;
            i_ = static_cast<U>(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = static_cast<U>(v);
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}
    FormatArg(char c) : kind_(Kind::Text), ch_(c) { text_ = std::string_view(&ch_, 1); }
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    // No text formats as the empty text.
    FormatArg(const std::optional<std::string>& s) : kind_(Kind::Text), text_(s ? std::string_view(*s) : "") {}
    FormatArg(const DateTime& d) : kind_(Kind::Date), date_(d) {}
    FormatArg(const FormatArg& o)
        : kind_(o.kind_),
          bits_(o.bits_),
          i_(o.i_),
          u_(o.u_),
          d_(o.d_),
          b_(o.b_),
          ch_(o.ch_),
          text_(o.text_),
          date_(o.date_) {
        if (kind_ == Kind::Text && o.text_.data() == &o.ch_) text_ = std::string_view(&ch_, 1);
    }
    FormatArg& operator=(const FormatArg&) = delete;

    // The value's text under one specifier (empty: the general text form).
    std::string ToText(std::string_view specifier) const;

private:
    Kind kind_ = Kind::Signed;
    int bits_ = 64;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    bool b_ = false;
    char ch_ = 0;
    std::string_view text_;
    DateTime date_;
};

std::string FormatComposite(std::string_view composite, const FormatArg* args, std::size_t count);

template <class... A>
std::string Format(std::string_view composite, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatComposite(composite, nullptr, 0);
    } else {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return FormatComposite(composite, list.data(), list.size());
    }
}

// One value under one specifier, like the original's ToString("#,0").
template <class T>
std::string FormatValue(const T& value, std::string_view specifier) {
    return FormatArg(value).ToText(specifier);
}
