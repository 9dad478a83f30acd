/*
 * Holds the default font paths and tells whether one of those fonts has a glyph for a character.
 * DefaultCovers opens the main file and the fallbacks once, keeps them open, and asks them in that
 * order.
 */
#include "engine/ui/FontFiles.h"

#include <SDL_ttf.h>

#include <memory>

namespace FontFiles {

const Main& DefaultMain() {
    static const Main main{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK JP",
                           "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
    return main;
}

const std::vector<std::string>& DefaultFallbacks() {
    static const std::vector<std::string> files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    return files;
}

bool DefaultCovers(char32_t c) {
    // Runs before the font list is built, so a failed start of SDL_ttf answers false without
    // storing a list, and the next call tries again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    // Every face of the collection counts: the main face is one of them,
    // and the collection's faces share their glyph coverage.
    static const std::vector<std::unique_ptr<TTF_Font, Closer>> fonts = [] {
        std::vector<std::unique_ptr<TTF_Font, Closer>> open;
        std::vector<std::string> paths{DefaultMain().path};
        for (const std::string& f : DefaultFallbacks()) paths.push_back(f);
        for (const std::string& p : paths)
            if (TTF_Font* f = TTF_OpenFont(p.c_str(), 20)) open.emplace_back(f);
        return open;
    }();
    for (const auto& f : fonts)
        if (TTF_GlyphIsProvided32(f.get(), c)) return true;
    return false;
}

}  // namespace FontFiles
