#pragma once
// The engine log: lines are kept in memory (for tests and the headless trace) while keeping is on,
// the most recent ones only, and written to standard error from the level asked for on the
// command line. A line nobody will read is neither formatted nor stored.

#include <concepts>
#include <cstdint>
#include <deque>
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
    // The same with the text made by `make`, called only when someone will read the line:
    // Log::Info([&] { return "Did Hit " + Number(d); }).
    template <std::invocable F>
    static void Write(LogLevel level, F&& make) {
        if (Wanted(level)) Write(level, std::string(make()));
    }
    template <std::invocable F>
    static void Debug(F&& make) { Write(LogLevel::Debug, std::forward<F>(make)); }
    template <std::invocable F>
    static void Info(F&& make) { Write(LogLevel::Info, std::forward<F>(make)); }

    // Whether a line of `level` reaches anyone: standard error, or the kept lines.
    static bool Wanted(LogLevel level);
    // Whether lines are kept in memory (on unless turned off: tests read them, the trace writes
    // them). Turning it off forgets the kept lines; the count of lines written goes on.
    static void SetKeeping(bool keep);
    static bool keeping();
    // The most lines kept: beyond it each new line drops the oldest.
    static constexpr size_t kMaxKeptLines = 100000;

    // The lines kept in memory: the most recent ones (a long session drops the oldest).
    static const std::deque<LogLine>& Lines();
    // How many lines were written since the start or the last Clear; a position in that count
    // names a line even after older lines were dropped.
    static size_t TotalCount();
    // The texts of the lines written since position `first` (those still kept).
    static std::vector<std::string> TextsSince(size_t first);
    static bool Contains(std::string_view text);
    static size_t Count(std::string_view text);
    static void Clear();

    // Lines at or above this level also go to standard error (default: Warning). A warning
    // whose text was already written there is only counted.
    static void SetStderrLevel(LogLevel level);
    // Writes, once for each repeated warning, how many times it came in all, and starts the
    // counts again (at the end of a run).
    static void WriteRepeatCounts();
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    static const char* LevelName(LogLevel level);
};

}  // namespace rezo
