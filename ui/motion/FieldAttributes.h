#pragma once
// Field markers that only the view-template tools read (slider ranges, a
// path's file extension, read-only display); they do nothing at run time.

#include <cstdint>
#include <string>

namespace Performances {

struct RangeExAttribute {
    RangeExAttribute(int32_t min_, int32_t max_, int32_t step_) : min(min_), max(max_), step(step_) {}
    int32_t min;
    int32_t max;
    int32_t step;
};

struct RangeFloatExAttribute {
    RangeFloatExAttribute(float min_, float max_, float step_) : min(min_), max(max_), step(step_) {}
    float min;
    float max;
    float step;
};

}  // namespace Performances

struct PathAttribute {
    explicit PathAttribute(std::string extension_) : extension(std::move(extension_)) {}
    std::string extension;
};

struct ReadOnlyAttribute {};
