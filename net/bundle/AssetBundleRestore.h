#pragma once
// A stored list of fonts authored with the bundles, found by name after
// Init. The fonts are borrowed (their owner is whoever loaded them).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"

class AssetBundleRestore {
public:
    std::optional<std::vector<Font*>> restoreFontArray;
    std::map<std::string, size_t> fontDictionary;

    // Name -> position in the list; an absent list leaves the map empty.
    void Init() {
        fontDictionary.clear();
        if (!restoreFontArray) return;
        for (size_t i = 0; i < restoreFontArray->size(); ++i)
            if (Font* f = (*restoreFontArray)[i]) fontDictionary.emplace(f->familyName(), i);
    }
    Font* GetFont(const std::string& fontName) const {
        auto it = fontDictionary.find(fontName);
        if (it == fontDictionary.end() || !restoreFontArray || it->second >= restoreFontArray->size()) return nullptr;
        return (*restoreFontArray)[it->second];
    }
};
