/*
 * Keeps one process-wide list of layer names, in which a name's position is its draw value. Define
 * replaces the whole list, so values taken from ValueOf before it may be out of date.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace {
std::vector<std::string>& table() {
    static std::vector<std::string> t{"Default"};
    return t;
}
}  // namespace

namespace SortingLayers {

void Define(const std::vector<std::string>& namesInDrawOrder) {
    std::vector<std::string> t;
    // A repeated name keeps its first place: {"A", "B", "A"} ends as Default 0, A 1, B 2.
    for (const auto& n : namesInDrawOrder)
        if (std::find(t.begin(), t.end(), n) == t.end()) t.push_back(n);
    if (std::find(t.begin(), t.end(), "Default") == t.end()) t.insert(t.begin(), "Default");
    table() = std::move(t);
}

const std::vector<std::string>& names() { return table(); }

int ValueOf(const std::string& name) {
    const auto& t = table();
    auto it = std::find(t.begin(), t.end(), name);
    // Relies on Define keeping "Default" in the list.
    if (it == t.end()) it = std::find(t.begin(), t.end(), "Default");
    return static_cast<int>(it - t.begin());
}

bool Has(const std::string& name) {
    const auto& t = table();
    return std::find(t.begin(), t.end(), name) != t.end();
}

}  // namespace SortingLayers
