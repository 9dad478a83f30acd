/*
 * Reads textual flags; an absent key or any other text is false.
 */
#include "frame/options/OptionTree.h"

#include <algorithm>
#include <cctype>

bool OptionTree::Flag(const AppDataPtr& tree, std::string_view key) {
    std::optional<std::string> text = String(tree, key);
    if (!text) return false;
    std::string t = *text;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "1" || t == "true";
}
