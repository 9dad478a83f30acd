#pragma once
// Stored preferences: a small per-application key-value store of strings,
// 32-bit integers and floats that survives restarts. Setters change memory;
// Save() writes the file (owner-only, 0600, replaced atomically) when
// something changed. Each key holds one type; setting another type replaces
// it, and a getter of the wrong type answers its default.
//
// A file that cannot be read back (malformed, wrong shape) is reported, kept
// beside the original as "<file>.corrupt" so nothing is lost, and the store
// starts empty.
//
// The file may hold the login uuid: nothing here logs keys' values.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

class AppPreferences {
public:
    // Opens the store kept in `filePath` (loaded at once; a missing file is an
    // empty store). The directory is created at the first Save.
    explicit AppPreferences(std::string filePath);

    // Keys and string values must be UTF-8 (std::invalid_argument otherwise).
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store when it changed since the last load or save. Throws
    // std::filesystem::filesystem_error when the file cannot be written; the
    // values stay in memory and stay marked as unsaved.
    void Save();

    const std::string& filePath() const { return path_; }
    // Whether the last load found an unreadable file (and moved it aside).
    bool loadFailed() const { return loadFailed_; }

    // The process-wide store at AppPaths::PreferencesFilePath(), opened on
    // first use. ResetInstance drops it (without saving), so the next use
    // reads the file again, as a restart would.
    static AppPreferences& instance();
    static void ResetInstance();

private:
    using Value = std::variant<std::string, int32_t, float>;
    void Load();

    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool loadFailed_ = false;
};
