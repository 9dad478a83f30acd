// Every character the client can show has a glyph in the fonts it ships:
// the texts of the sample world's tables and of the code. A character no
// face has is drawn as an empty box.

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/FontFiles.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The code points of a UTF-8 text above ASCII; a broken sequence is skipped.
std::vector<char32_t> WideCodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (c >= 0x80) out.push_back(c);
        i += len;
    }
    return out;
}

// Marks that shape the character before them and draw nothing of their own.
bool DrawsNothing(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0x3000 ||
           c == 0xA0;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShippedFontsTest, EveryTextOfTheTablesAndTheCodeHasItsGlyphs) {
    if (!Font::Default().hasFaces()) GTEST_SKIP() << "no font installed";
    const fs::path root = APP_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* dir : {"fixtures/master", "fixtures/world", "fixtures/api"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    for (const char* dir : {"base", "engine", "data", "frame", "net", "model", "ui", "shell", "cards", "teams",
                            "battle", "quest", "story", "gacha", "room", "events", "app"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                files.push_back(e.path());
    ASSERT_GT(files.size(), 100u);
    std::map<char32_t, std::string> missing;  // code point -> first file showing it
    std::set<char32_t> seen;
    for (const fs::path& p : files)
        for (char32_t c : WideCodePoints(ReadAll(p))) {
            if (!seen.insert(c).second || DrawsNothing(c)) continue;
            if (!FontFiles::DefaultCovers(c)) missing.emplace(c, fs::relative(p, root).string());
        }
    for (const auto& [c, where] : missing)
        ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c) << " in " << where
                      << " has no glyph in the shipped fonts";
}

}  // namespace
