#include "engine/core/log.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cstdio>

namespace rezo {
namespace {

// Lines kept in memory before the oldest half is dropped.
constexpr size_t kMaxKeptLines = 200000;

struct LogStore {
    std::vector<LogLine> lines;
    size_t dropped = 0;  // lines dropped from the front since the last Clear
    LogLevel stderrLevel = LogLevel::Warning;
};

LogStore& Store() {
    static LogStore store;
    return store;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogStore& store = Store();
    if (level >= store.stderrLevel && level != LogLevel::Off) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    store.lines.push_back({level, Time::frameCount(), std::move(text)});
    if (store.lines.size() > kMaxKeptLines) {
        const size_t drop = kMaxKeptLines / 2;
        store.lines.erase(store.lines.begin(), store.lines.begin() + static_cast<long>(drop));
        store.dropped += drop;
    }
}

size_t Log::TotalCount() { return Store().dropped + Store().lines.size(); }

const std::vector<LogLine>& Log::Lines() { return Store().lines; }

std::vector<std::string> Log::TextsSince(size_t first) {
    std::vector<std::string> out;
    const LogStore& store = Store();
    const size_t start = first > store.dropped ? first - store.dropped : 0;
    for (size_t i = start; i < store.lines.size(); ++i) out.push_back(store.lines[i].text);
    return out;
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

size_t Log::Count(std::string_view text) {
    const auto& lines = Store().lines;
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void Log::Clear() {
    Store().lines.clear();
    Store().dropped = 0;
}

void Log::SetStderrLevel(LogLevel level) { Store().stderrLevel = level; }

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "off") return LogLevel::Off;
    return std::nullopt;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

}  // namespace rezo
