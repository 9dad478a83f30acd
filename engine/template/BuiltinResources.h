#pragma once
// Built-in resources: files shipped in the project's builtin/ folder, found by
// a path without extension ("Textures/white", "Texts/terms") and a type that
// decides the extensions tried. Paths are relative: an absolute path, a ".."
// part or a backslash is refused.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Handle.h"

class BuiltinResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BuiltinResources {
public:
    // Turns a file's bytes into an asset; registered per type by the asset
    // and rendering code (textures from PNG, fonts, ...).
    using Loader = std::function<Handle<EngineObject>(const std::vector<uint8_t>& bytes, const std::string& path)>;

    // root: the builtin folder (default: "<project>/builtin").
    explicit BuiltinResources(std::string root = {});

    const std::string& root() const { return root_; }
    void SetRoot(std::string root) { root_ = std::move(root); }

    // The file for a path and a list of extensions ("" = the path as given,
    // tried first), or nothing. Throws BuiltinResourceError for a refused path.
    std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions) const;

    // Texts (".txt", ".json", ".csv", ".xml", or the exact name) and bytes (the
    // exact name). Nothing when the file is missing; a refused path throws.
    std::optional<std::string> LoadText(const std::string& path) const;
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) const;

    // Typed assets: a type name with its extensions and loader.
    void RegisterType(std::string type, std::vector<std::string> extensions, Loader loader);
    // The asset of that type at that path, loaded once and kept while alive;
    // an empty handle when the file is missing. Throws BuiltinResourceError
    // for an unknown type or a refused path, and passes on the loader's error.
    Handle<EngineObject> Load(const std::string& path, const std::string& type);
    template <class T>
    Handle<T> Load(const std::string& path, const std::string& type) {
        return Load(path, type).template Cast<T>();
    }

    // Whether a path is acceptable (relative, no "..", no backslash, no NUL).
    static bool IsSafePath(const std::string& path);

private:
    struct TypeEntry {
        std::vector<std::string> extensions;
        Loader loader;
    };
    std::string root_;
    std::unordered_map<std::string, TypeEntry> types_;
    std::unordered_map<std::string, Handle<EngineObject>> cache_;
};
