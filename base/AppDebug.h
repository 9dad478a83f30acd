#pragma once
// The one logging facade. Every diagnostic line carries a tag (a LogType text
// or any other) and a level. In the release configuration the facade refuses
// every tag and level and writes no file, so a call costs only the check.
//
// Development runs and tests turn the two switches on (SetSwitches): lines
// then go to the console sink as
//   "[<seconds since start-up>]\t[<tag>]\t<message>"
// (the message wrapped in "<color=...>" ... "</color>" for a coloured tag),
// and, with files on, to "<folder>/debug/log/log_all.log" (errors also to
// "log_error.log"). At the first write of a file tag in a process an existing
// file of that tag becomes its "old_" file, replacing an earlier one.
//
// Never pass secrets (keys, tokens, the device uuid) to it.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/text/Format.h"

class AppDebug {
public:
    enum class LogLevel : int32_t { Log = 0, Warning = 1, Assert = 2, Error = 3, Exception = 4 };

    struct LogType {
        static constexpr const char* Develop = "Develop";
        static constexpr const char* Sql = "Sql";
        static constexpr const char* AppData = "AppData";
        static constexpr const char* Todo = "Todo";
        static constexpr const char* Async = "Async";
        static constexpr const char* PresetFile = "PresetFile";
        static constexpr const char* File = "File";
        static constexpr const char* Page = "Page";
        static constexpr const char* OtoGame = "OtoGame";
        static constexpr const char* Thread = "Thread";
        static constexpr const char* Timer = "Timer";
        static constexpr const char* Tutorial = "Tutorial";
        static constexpr const char* ADV = "ADV";
    };

    // A line sent to the engine's console: an error, a warning, an exception
    // report or (any other level) a plain line.
    struct ConsoleLine {
        LogLevel level;
        std::string text;
    };
    using ConsoleSink = std::function<void(const ConsoleLine&)>;

    // Messages are any value with a text form (texts, numbers, booleans, dates).
    template <class T>
    static void Log(const T& message, std::string_view tag = LogType::Develop) {
        if (IsLog(tag, LogLevel::Log)) LogWrite(FormatArg(message).ToText({}), tag, LogLevel::Log);
    }
    template <class T>
    static void LogWarning(const T& message, std::string_view tag = LogType::Develop) {
        if (IsLog(tag, LogLevel::Warning)) LogWrite(FormatArg(message).ToText({}), tag, LogLevel::Warning);
    }
    template <class T>
    static void LogError(const T& message, std::string_view tag = LogType::Develop) {
        if (IsLog(tag, LogLevel::Error)) LogWrite(FormatArg(message).ToText({}), tag, LogLevel::Error);
    }
    // Writes regardless of the tag check in development runs; nothing in the
    // release configuration.
    template <class T>
    static void ForceLog(const T& message, std::string_view tag = LogType::Develop) {
        if (switches().isLogCheck) ForceWrite(FormatArg(message).ToText({}), tag);
    }
    // Appends the message to the file of `fileTag` (only when files are on).
    template <class T>
    static void LogFile(const T& message, std::string_view fileTag) {
        if (switches().isLogFile) LogFileWrite(FormatArg(message).ToText({}), fileTag);
    }

    // Whether a line of this tag and level would be written; callers use it
    // to skip building long messages.
    static bool IsLog(std::string_view tag, LogLevel level);

    // The engine's console itself, which the facade's switches do not gate:
    // for the few lines the platform always reports (an error record's code,
    // a failed log file).
    static void Console(LogLevel level, std::string_view text);

    // A failure the caller goes on without (a missing cache entry, an
    // unreadable optional file): one warning line "<tag>: <what>: <reason>"
    // on the engine's console, in every build, so nothing is dropped without
    // a trace. Use it in catch blocks that do not rethrow or report; the
    // reason must not carry secrets (our exceptions' texts never do).
    static void LogDropped(std::string_view what, const std::exception& e, std::string_view tag = LogType::Develop);
    static void LogDropped(std::string_view what, std::string_view tag = LogType::Develop);

    // --- set-up (development runs and tests) ---
    struct Switches {
        bool isLogCheck = false;  // write lines for every tag and level
        bool isLogFile = false;   // copy them into the log files
    };
    static void SetSwitches(Switches s);
    static Switches switches();
    // The folder under which "debug/log/" is made (the temporary-cache folder).
    static void SetLogFilePathBase(std::string folder);
    static std::string logFilePathBase();
    // Where console lines go; an empty sink restores the default (stderr).
    static void SetConsoleSink(ConsoleSink sink);
    // Seconds since start-up for the console line; empty: the process's
    // monotonic clock.
    static void SetRealtimeSource(std::function<double()> source);
    // Switches off, sink, clock and folder back to their defaults, and the
    // remembered file paths forgotten (the next write rotates again).
    static void Reset();

    // --- the logger's steps, public for tests ---
    static std::string GetLogColor(std::string_view tag);
    static std::string GetLogMessage(std::string_view message, std::string_view tag, LogLevel level);
    static std::string GetLogMessageFile(std::string_view message, std::string_view tag, LogLevel level);
    // The current file of a tag ("old_" before the tag for the previous one).
    static std::string GetLogFilePath(std::string_view fileTag, bool isOld = false);
    static const char* LevelName(LogLevel level);

private:
    static void LogWrite(const std::string& message, std::string_view tag, LogLevel level);
    static void ForceWrite(const std::string& message, std::string_view tag);
    static void LogFileEntry(const std::string& message, std::string_view tag, LogLevel level);
    static void LogFileWrite(const std::string& entry, std::string_view fileTag);
};
