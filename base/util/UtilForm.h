#pragma once
// Option records of the developer's build-settings form: a single choice
// among several (with the index of the default one) and a check box.

#include <cstdint>
#include <span>
#include <string_view>

struct UtilForm {
    struct FormRatio {
        std::string_view name;
        std::span<const std::string_view> arr;
        int32_t def = 0;
        // The default choice; empty when `def` is outside the choices.
        constexpr std::string_view defaultChoice() const {
            return def >= 0 && static_cast<size_t>(def) < arr.size() ? arr[static_cast<size_t>(def)]
                                                                     : std::string_view{};
        }
    };
    struct FormCheckBox {
        std::string_view name;
        bool def = false;
    };
};
