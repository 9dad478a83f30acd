/*
 * Keeps typed values in a map that is loaded when the object is built and written back by Save.
 * Each entry is stored as an object naming its type, such as {"int": 5}, so Load restores the same
 * variant alternative that the setter stored. The dirty flag links setters and Save: it goes up
 * only on a real change and down only after a successful write. One mutex guards each store's
 * values, and a separate one guards the shared instance.
 */
#include "engine/platform/AppPreferences.h"

#include "engine/platform/AppFile.h"
#include "engine/platform/AppPaths.h"
#include "engine/core/EngineLog.h"
#include "engine/core/JsonText.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <simdjson.h>
#include <stdexcept>

namespace {

// JSON has no literal for NaN or infinity, so these become quoted words that Load recognizes; the
// two lists must stay in step. Finite values are plain numbers: 0.1f gives 0.100000001.
std::string FloatText(float f) {
    if (std::isnan(f)) return "\"nan\"";
    if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));  // 9 digits round-trip a float
    return buf;
}

// The file is JSON, which holds UTF-8 only: a stray byte would make the whole
// file unreadable at the next start, so it is refused here instead.
void CheckText(const std::string& s) {
    if (!simdjson::validate_utf8(s.data(), s.size())) throw std::invalid_argument("preferences hold UTF-8 text only");
}

// Guards creating and dropping the shared store. References from instance() become invalid once
// ResetInstance runs.
std::mutex gInstanceMutex;
std::unique_ptr<AppPreferences> gInstance;

}  // namespace

AppPreferences::AppPreferences(std::string filePath) : path_(std::move(filePath)) { Load(); }

// Called from the constructor, before other threads can reach the object, so it takes no lock.
void AppPreferences::Load() {
    values_.clear();
    dirty_ = false;
    loadFailed_ = false;
    if (!AppFile::Exists(path_)) return;

    std::string reason;
    // Filled apart from values_, so an error in a later entry discards the earlier ones too rather
    // than leaving half a store.
    std::map<std::string, Value> loaded;
    try {
        std::string text = AppFile::ReadAllText(path_);
        simdjson::dom::parser parser;
        simdjson::dom::element doc;
        if (auto err = parser.parse(text).get(doc); err) throw std::runtime_error(simdjson::error_message(err));
        simdjson::dom::object entries;
        // simdjson's get returns an error code, so a true result means failure, here and in the
        // checks below.
        if (doc["entries"].get(entries)) throw std::runtime_error("no \"entries\" object");
        for (auto field : entries) {
            // Keys and strings from the parser are views into its own storage, which ends with the
            // try block, so they are copied.
            std::string key(field.key);
            simdjson::dom::object typed;
            if (field.value.get(typed) || typed.size() != 1)
                throw std::runtime_error("an entry is not an object with one typed value");
            auto [type, value] = *typed.begin();
            if (type == "string") {
                std::string_view s;
                if (value.get(s)) throw std::runtime_error("a string entry has no string");
                loaded[key] = std::string(s);
            } else if (type == "int") {
                int64_t i;
                // JSON integers may be wider than the stored type: 2147483648 is one past the
                // int32_t maximum and is rejected instead of wrapping.
                if (value.get(i) || i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
                    throw std::runtime_error("an int entry is not a 32-bit integer");
                loaded[key] = static_cast<int32_t>(i);
            } else if (type == "float") {
                std::string_view special;
                double d;
                // A text is tried first, for the special values; a finite float is a number and
                // falls through to the next branch. The double getter also accepts whole numbers,
                // which matters because 1.0f is saved as 1.
                if (!value.get(special)) {
                    if (special == "nan") loaded[key] = std::numeric_limits<float>::quiet_NaN();
                    else if (special == "inf") loaded[key] = std::numeric_limits<float>::infinity();
                    else if (special == "-inf") loaded[key] = -std::numeric_limits<float>::infinity();
                    else throw std::runtime_error("a float entry has an unknown text");
                } else if (!value.get(d)) {
                    loaded[key] = static_cast<float>(d);
                } else {
                    throw std::runtime_error("a float entry has no number");
                }
            } else {
                throw std::runtime_error("an entry has an unknown type");
            }
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty()) {
        values_ = std::move(loaded);
        return;
    }
    // Not rethrown: an unreadable file still yields a usable, empty store.
    loadFailed_ = true;
    std::string kept;
    try {
        // Moving the file away also keeps the next Save from replacing it. A failed move is only
        // noted in the message, so construction goes on.
        kept = ", the file is kept as " + AppFile::MoveAside(path_);
    } catch (const std::exception&) {
        kept = ", and the file could not be moved aside";
    }
    EngineLog::Error("preferences: cannot read " + path_ + " (" + reason + "); starting empty" + kept);
}

void AppPreferences::SetString(const std::string& key, const std::string& value) {
    // Both checks come before any change, so a rejected key or value leaves the store as it was.
    CheckText(key);
    CheckText(value);
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Variant equality compares the type as well as the content: the string "1" replaces the
    // integer 1, while setting "1" again leaves dirty_ alone and spares a write.
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void AppPreferences::SetInt(const std::string& key, int32_t value) {
    CheckText(key);
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_[key] = value;
    dirty_ = true;
}

void AppPreferences::SetFloat(const std::string& key, float value) {
    CheckText(key);
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<float>(it->second)) {
        float old = std::get<float>(it->second);
        // NaN never equals itself, so without the second test setting NaN again would mark the
        // store as changed each time.
        if (old == value || (std::isnan(old) && std::isnan(value))) return;
    }
    values_[key] = value;
    dirty_ = true;
}

std::string AppPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Checking the type first avoids the exception that std::get throws on a mismatch.
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

int32_t AppPreferences::GetInt(const std::string& key, int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // No conversion takes place: a value stored as a float gives the default here, even when it is
    // whole.
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
    return std::get<int32_t>(it->second);
}

float AppPreferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

bool AppPreferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void AppPreferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Erasing a missing key changes nothing and so causes no write.
    if (values_.erase(key) != 0) dirty_ = true;
}

void AppPreferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Must look before the clear, which would make the map empty in every case.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

void AppPreferences::Save() {
    // Held through the file write, so no setter can change a value between writing it out and
    // clearing dirty_.
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    std::string out = "{\n  \"entries\": {";
    bool first = true;
    // The map is ordered by key, so equal contents always produce the same text.
    for (const auto& [key, value] : values_) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        JsonText::AppendString(out, key);
        out += ": {";
        if (const auto* s = std::get_if<std::string>(&value)) {
            out += "\"string\": ";
            JsonText::AppendString(out, *s);
        } else if (const auto* i = std::get_if<int32_t>(&value)) {
            out += "\"int\": " + std::to_string(*i);
        } else {
            out += "\"float\": " + FloatText(std::get<float>(value));
        }
        out += "}";
    }
    // first is still true when there were no entries, and the braces then close at once as
    // "entries": {}.
    out += first ? "}\n}\n" : "\n  }\n}\n";

    std::string dir = std::filesystem::path(path_).parent_path().string();
    // A bare file name has no parent and needs no directory created.
    if (!dir.empty() && !AppFile::DirectoryExists(dir)) AppFile::CreateDirectories(dir);
    AppFile::WriteAtomicText(path_, out, 0600);
    // Reached only if the write did not throw; otherwise the flag stays set and a later Save tries
    // again.
    dirty_ = false;
}

AppPreferences& AppPreferences::instance() {
    // The lock covers test and creation, so threads arriving together share one store. If the path
    // or the constructor throws, gInstance stays empty and the next call tries again.
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) gInstance = std::make_unique<AppPreferences>(AppPaths::PreferencesFilePath());
    return *gInstance;
}

void AppPreferences::ResetInstance() {
    std::lock_guard lock(gInstanceMutex);
    gInstance.reset();
}
