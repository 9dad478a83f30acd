#pragma once
// The font files the client's text is drawn with: the Japanese face of the
// CJK collection (with its bold file), then the fallback faces a glyph is
// looked for in when the main one lacks it. A character none of them has is
// drawn as an empty box.

#include <string>
#include <vector>

namespace FontFiles {

struct Main {
    std::string path;
    std::string family;  // the face of the collection, by family name
    std::string boldPath;
};
const Main& DefaultMain();
const std::vector<std::string>& DefaultFallbacks();

// Some default file has a glyph for `c` (false too when no file opens).
bool DefaultCovers(char32_t c);

}  // namespace FontFiles
