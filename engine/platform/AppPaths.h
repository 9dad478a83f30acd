#pragma once
// Application paths. Everything the client writes lives under one data
// directory, chosen in this order: the command line's --data-dir, the
// environment variable APP_DATA_DIR, $XDG_DATA_HOME/troupe, and
// $HOME/.local/share/troupe. Built-in (read-only) data is the project's
// builtin/ folder unless APP_BUILTIN_DIR names another.
//
//   <data>/persistent   persistent data (the local file store's root lives here)
//   <data>/cache        temporary cache
//   <data>/preferences.json   stored preferences (outside both, so clearing
//                       the data folders keeps them)
//
// Paths are absolute and carry no trailing "/". The directories are created
// on first use (the data directory owner-only, 0700).

#include <functional>
#include <optional>
#include <string>

class AppPaths {
public:
    // Sets the data directory from the command line (empty: environment or
    // default). Relative paths are made absolute against the current directory.
    static void Configure(const std::string& dataDirFromFlag);
    // Forgets the configuration; the next use decides again.
    static void Reset();

    static std::string DataDirectory();
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static std::string builtinDataPath();
    static std::string PreferencesFilePath();

    // The choice itself, for tests: the flag, then the environment (looked up
    // through `getenv`), then the XDG default. Empty when no rule applies
    // (no flag, no variables, no HOME).
    static std::string ChooseDataDirectory(const std::string& flag,
                                           const std::function<std::optional<std::string>(const char*)>& getenv);
};
