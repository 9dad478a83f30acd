/*
 * Turns a relative path without extension into a file under one root folder, and its contents into
 * text, bytes or a typed asset. Loads go through Resolve, which checks the path and picks the
 * file, and then ReadFile. Typed loads need a RegisterType call for that type first, and they
 * share a cache that is consulted before the disk. A missing file gives an empty result, while a
 * refused path or an unknown type throws.
 */
#include "engine/template/BuiltinResources.h"
#include "BuildPaths.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// Folders do not count, so a folder "Textures" does not hide a file "Textures.bytes" when
// "Textures" is asked for.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& file) {
    // A file that has gone or cannot be opened since Resolve found it counts as missing, not as an
    // error.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw BuiltinResourceError("cannot read built-in file \"" + file + "\"");
    return bytes;
}

}  // namespace

BuiltinResources::BuiltinResources(std::string root)
    : root_(root.empty() ? std::string(APP_SOURCE_DIR) + "/builtin" : std::move(root)) {}

bool BuiltinResources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Compares whole parts, so "a..b/c" passes while "a/../b" is refused at its second part.
        const std::string part = path.substr(start, slash - start);
        if (part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> BuiltinResources::Resolve(const std::string& path,
                                                     const std::vector<std::string>& extensions) const {
    if (!IsSafePath(path)) throw BuiltinResourceError("refused built-in resource path \"" + path + "\"");
    const std::string base = root_ + "/" + path;
    if (IsRegularFile(base)) return base;
    for (const std::string& ext : extensions) {
        if (ext.empty()) continue;
        const std::string file = base + ext;
        if (IsRegularFile(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) const {
    // The exact name wins, then this order decides: with both "terms.txt" and "terms.json"
    // present, "terms" gives the .txt file.
    auto file = Resolve(path, {".txt", ".json", ".csv", ".xml", ".bytes"});
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<uint8_t>> BuiltinResources::LoadBytes(const std::string& path) const {
    // The exact name is tried first, then the name with ".bytes" added.
    auto file = Resolve(path, {".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

void BuiltinResources::RegisterType(std::string type, std::vector<std::string> extensions, Loader loader) {
    // A second registration of a type replaces the first; assets already cached under it stay.
    types_[std::move(type)] = TypeEntry{std::move(extensions), std::move(loader)};
}

Handle<EngineObject> BuiltinResources::Load(const std::string& path, const std::string& type) {
    auto t = types_.find(type);
    if (t == types_.end()) throw BuiltinResourceError("no loader for built-in resource type \"" + type + "\"");
    // The type is part of the key, so one path can hold a separate asset for each type.
    const std::string key = type + "\n" + path;
    auto cached = cache_.find(key);
    if (cached != cache_.end()) {
        if (cached->second.IsAlive()) return cached->second;
        // The asset has been destroyed since it was cached, so the entry is dropped and the file
        // is loaded again.
        cache_.erase(cached);
    }
    auto file = Resolve(path, t->second.extensions);
    if (!file) return {};
    auto bytes = ReadFile(*file);
    if (!bytes) return {};
    Handle<EngineObject> asset = t->second.loader ? t->second.loader(*bytes, path) : Handle<EngineObject>();
    // Failed loads are not cached, so the next call tries the file again.
    if (asset.IsAlive()) cache_[key] = asset;
    return asset;
}
