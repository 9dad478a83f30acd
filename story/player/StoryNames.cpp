/*
 * A name is cut at its slashes and refused at the first bad segment. The cue lookup runs its
 * result through that same check, and CheckName adds a warning for callers that want one.
 */
#include "story/player/StoryNames.h"

#include "base/AppDebug.h"

namespace StoryNames {

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: "a/" gives "a", then an empty
    // segment at 2.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (c == '\\' || c == '\0' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

std::string SheetNameOfCue(std::string_view cue) {
    if (cue.find("se_novel") != std::string_view::npos) return "se_novel";
    if (cue.find("voice_chara") == std::string_view::npos) return "";
    constexpr std::string_view prefix = "voice_chara_";
    if (cue.size() < 14 || cue.substr(0, prefix.size()) != prefix) return "";
    std::string sheet(cue.substr(0, 14));
    // The two characters after the prefix are free, so "voice_chara_a:" is cut out but refused
    // here.
    return IsSafeRelativeName(sheet) ? sheet : "";
}

bool CheckName(std::string_view what, std::string_view name) {
    if (IsSafeRelativeName(name)) return true;
    AppDebug::LogWarning(std::string(what) + " refused: \"" + std::string(name) +
                         "\" is not a plain relative file name");
    return false;
}

}  // namespace StoryNames
