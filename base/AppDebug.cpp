/*
 * Turns log calls into console lines and log file entries, with the switches, sink, clock and
 * folder kept in one process-wide state object. LogWrite formats a line, hands it to Console, then
 * passes the raw message to LogFileEntry, which builds a separate entry for the files. The
 * switches are atomics read without a lock, while the other settings sit behind one mutex. That
 * mutex is not recursive, so Console and GetLogMessage, which take it, must be called while it is
 * not held.
 */
#include "base/AppDebug.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "base/text/DateTime.h"
#include "base/text/NumberText.h"

namespace {

struct LoggerState {
    std::mutex mutex;  // the worker thread logs too
    std::atomic<bool> isLogCheck{false};
    std::atomic<bool> isLogFile{false};
    std::string folder;
    AppDebug::ConsoleSink sink;
    std::function<double()> realtime;
    // Maps a file tag to the path already prepared for it; an entry means rotation was already
    // tried for that tag. std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> logFilePathList;
};

// Built on first use, so a log call from another file's static initializer finds it ready.
LoggerState& State() {
    static LoggerState state;
    return state;
}

const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

void DefaultSink(const AppDebug::ConsoleLine& line) {
    const char* prefix = "";
    switch (line.level) {
        case AppDebug::LogLevel::Error: prefix = "error: "; break;
        case AppDebug::LogLevel::Warning: prefix = "warning: "; break;
        case AppDebug::LogLevel::Exception: prefix = "exception: "; break;
        default: break;
    }
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

}  // namespace

// Tag and level play no part: the one switch decides. Relaxed order is enough because the flag
// guards no other data.
bool AppDebug::IsLog(std::string_view, LogLevel) { return State().isLogCheck.load(std::memory_order_relaxed); }

AppDebug::Switches AppDebug::switches() {
    return {State().isLogCheck.load(std::memory_order_relaxed), State().isLogFile.load(std::memory_order_relaxed)};
}

void AppDebug::SetSwitches(Switches s) {
    State().isLogCheck = s.isLogCheck;
    State().isLogFile = s.isLogFile;
}

void AppDebug::SetLogFilePathBase(std::string folder) {
    std::lock_guard lock(State().mutex);
    State().folder = std::move(folder);
    // The remembered paths belong to the previous folder; clearing them makes the next write build
    // a new path and rotate again.
    State().logFilePathList.clear();
}

std::string AppDebug::logFilePathBase() {
    std::lock_guard lock(State().mutex);
    return State().folder;
}

void AppDebug::SetConsoleSink(ConsoleSink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void AppDebug::SetRealtimeSource(std::function<double()> source) {
    std::lock_guard lock(State().mutex);
    State().realtime = std::move(source);
}

void AppDebug::Reset() {
    std::lock_guard lock(State().mutex);
    LoggerState& s = State();
    s.isLogCheck = false;
    s.isLogFile = false;
    s.folder.clear();
    s.sink = nullptr;
    s.realtime = nullptr;
    s.logFilePathList.clear();
}

void AppDebug::Console(LogLevel level, std::string_view text) {
    ConsoleSink sink;
    {
        std::lock_guard lock(State().mutex);
        // Copied under the lock but called after its release, so a sink may itself log or replace
        // the sink without a deadlock.
        sink = State().sink;
    }
    ConsoleLine line{level, std::string(text)};
    if (sink) sink(line);
    else DefaultSink(line);
}

const char* AppDebug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Assert: return "Assert";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Log";
}

std::string AppDebug::GetLogColor(std::string_view tag) {
    if (tag == LogType::Develop) return "";
    if (tag == LogType::AppData) return "blue";
    return "";
}

std::string AppDebug::GetLogMessage(std::string_view message, std::string_view tag, LogLevel) {
    double seconds;
    {
        std::function<double()> source;
        {
            std::lock_guard lock(State().mutex);
            // Copied out like the sink, so the clock function runs unlocked and may use the
            // logger.
            source = State().realtime;
        }
        seconds = source ? source() : std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    }
    std::string out = "[" + FloatToText(static_cast<float>(seconds)) + "]\t[" + std::string(tag) + "]\t";
    // Tag "AppData" with message "hi" ends the line in "[AppData]", a tab and
    // "<color=blue>hi</color>"; a tag without a colour gets the bare message.
    std::string color = GetLogColor(tag);
    if (!color.empty()) out += "<color=" + color + ">" + std::string(message) + "</color>";
    else out += message;
    return out;
}

std::string AppDebug::GetLogMessageFile(std::string_view message, std::string_view tag, LogLevel level) {
    // No stack trace is available in this build; its slot stays empty.
    return Format("[{0}][{1}] {2}\n{3}\n\n{4}\n\n\n--------------------", LevelName(level), tag,
                  DateTime::Now().ToString("HH:mm:ss:fff"), message, "");
}

std::string AppDebug::GetLogFilePath(std::string_view fileTag, bool isOld) {
    std::string folder;
    {
        std::lock_guard lock(State().mutex);
        folder = State().folder;
    }
    std::filesystem::path p(folder);
    // Folder "/tmp/a" and tag "log_all" give "/tmp/a/debug/log/log_all.log", or
    // ".../old_log_all.log" with isOld. This must match the names LogFileWrite builds for itself.
    p /= Format("debug/log/{0}{1}.log", isOld ? "old_" : "", fileTag);
    return p.string();
}

void AppDebug::LogWrite(const std::string& message, std::string_view tag, LogLevel level) {
    std::string line = GetLogMessage(message, tag, level);
    // The sink sees Error and Warning as they are and other levels as Log. The file entry below
    // still gets the original level and the message without the console's time and colour.
    Console(level == LogLevel::Error || level == LogLevel::Warning ? level : LogLevel::Log, line);
    LogFileEntry(message, tag, level);
}

void AppDebug::ForceWrite(const std::string& message, std::string_view tag) {
    // Does not go through LogFileEntry, so a forced line reaches the console but no log file.
    Console(LogLevel::Log, GetLogMessage(message, tag, LogLevel::Log));
}

void AppDebug::LogFileEntry(const std::string& message, std::string_view tag, LogLevel level) {
    if (!State().isLogFile.load(std::memory_order_relaxed)) return;
    std::string entry = GetLogMessageFile(message, tag, level);
    LogFileWrite(entry, "log_all");
    // An error lands in both files with the same text; other levels go to log_all alone.
    if (level == LogLevel::Error) LogFileWrite(entry, "log_error");
}

void AppDebug::LogFileWrite(const std::string& entry, std::string_view fileTag) {
    if (!State().isLogFile.load(std::memory_order_relaxed)) return;
    namespace fs = std::filesystem;
    // Collected under the lock and reported after it, because Console takes the same mutex and
    // would deadlock inside the block.
    std::string failure;
    {
        std::lock_guard lock(State().mutex);
        LoggerState& s = State();
        if (s.folder.empty()) {
            failure = "log file: no log folder set";
        } else {
            auto it = s.logFilePathList.find(fileTag);
            std::string path;
            if (it != s.logFilePathList.end()) {
                path = it->second;
            } else {
                fs::path base(s.folder);
                fs::path current = base / ("debug/log/" + std::string(fileTag) + ".log");
                fs::path old = base / ("debug/log/old_" + std::string(fileTag) + ".log");
                std::error_code ec;
                fs::create_directories(current.parent_path(), ec);
                // Only noted here: the write below is still tried, and if that fails too, its
                // message replaces this one.
                if (ec) failure = "log file: cannot create " + current.parent_path().string() + ": " + ec.message();
                if (fs::exists(current, ec)) {
                    // Keep one previous run: an earlier "old_" file gives way,
                    // otherwise the rename fails and the log grows forever.
                    fs::remove(old, ec);
                    fs::rename(current, old, ec);
                    if (ec) failure = "log file: cannot rotate " + current.string() + ": " + ec.message();
                }
                path = current.string();
                // Remembered even when the rotation failed, so later entries append to this path
                // and rotation is not tried again until the folder is set anew or Reset runs.
                s.logFilePathList.emplace(std::string(fileTag), path);
            }
            // Opened and closed for each entry, so the stream holds no text back between calls.
            // Binary mode keeps the line ends as a single '\n' on Windows too.
            std::ofstream out(path, std::ios::app | std::ios::binary);
            if (out) out << entry << '\n';
            if (!out) failure = "log file: cannot write " + path;
        }
    }
    if (!failure.empty()) Console(LogLevel::Exception, failure);
}

void AppDebug::LogDropped(std::string_view what, const std::exception& e, std::string_view tag) {
    // Goes straight to Console, past both switches and the log files. Tag "File", what "preset"
    // and reason "not found" read "File: preset: not found".
    Console(LogLevel::Warning, std::string(tag) + ": " + std::string(what) + ": " + e.what());
}

void AppDebug::LogDropped(std::string_view what, std::string_view tag) {
    Console(LogLevel::Warning, std::string(tag) + ": " + std::string(what) + ": unknown failure");
}
