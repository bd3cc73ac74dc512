#pragma once
// The engine log: every line is kept in memory (for tests and the headless trace) and written to
// standard error only from the level asked for on the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rezo {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    int64_t frame = 0;
    std::string text;
};

// The process-wide log. Game texts are written exactly as given.
class Log {
public:
    static void Write(LogLevel level, std::string text);
    static void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    static void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    // The lines kept in memory: the most recent ones (a long session drops the oldest).
    static const std::vector<LogLine>& Lines();
    // How many lines were written since the start or the last Clear; a position in that count
    // names a line even after older lines were dropped.
    static size_t TotalCount();
    // The texts of the lines written since position `first` (those still kept).
    static std::vector<std::string> TextsSince(size_t first);
    static bool Contains(std::string_view text);
    static size_t Count(std::string_view text);
    static void Clear();

    // Lines at or above this level also go to standard error (default: Warning).
    static void SetStderrLevel(LogLevel level);
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    static const char* LevelName(LogLevel level);
};

}  // namespace rezo
