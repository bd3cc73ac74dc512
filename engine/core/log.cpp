/*
 * Sends each log line to up to two places: standard error, filtered by level and with repeated
 * warnings held back, and a bounded queue in memory. One shared store holds the settings, the
 * queue and the warning counts. A line's position is `dropped` plus its index in the queue, so
 * code that removes lines must update `dropped` too. Warning counts build up separately until
 * WriteRepeatCounts reports and empties them.
 */
#include "engine/core/log.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace rezo {
namespace {

// How often a warning's text reached standard error, by text: a warning made every frame (an
// animation event nobody receives) is written once, and its count when the run ends.
struct Repeats {
    std::unordered_map<std::string, size_t> counts;
    std::vector<std::string> order;  // first seen first
    static constexpr size_t kMostTexts = 4096;  // past it, new texts are written as they come
};

struct LogStore {
    Repeats repeats;
    std::deque<LogLine> lines;
    size_t dropped = 0;  // lines written since the last Clear that are not (or no longer) kept
    bool keep = true;
    LogLevel stderrLevel = LogLevel::Warning;
};

LogStore& Store() {
    static LogStore store;
    return store;
}

// Off is the highest level, so without the second test a line written at Off would pass every
// threshold.
bool ToStderr(const LogStore& store, LogLevel level) { return level >= store.stderrLevel && level != LogLevel::Off; }

}  // namespace

bool Log::Wanted(LogLevel level) {
    const LogStore& store = Store();
    return store.keep || ToStderr(store, level);
}

void Log::Write(LogLevel level, std::string text) {
    LogStore& store = Store();
    if (ToStderr(store, level)) {
        bool write = true;
        if (level == LogLevel::Warning) {
            Repeats& r = store.repeats;
            auto it = r.counts.find(text);
            if (it != r.counts.end()) {
                ++it->second;
                // Silences standard error only; the repeat is still kept in memory below.
                write = false;
            } else if (r.counts.size() < Repeats::kMostTexts) {
                // Once the table is full, a new text is never entered, so each repeat of it is
                // written and none is reported at the end.
                r.counts.emplace(text, 1);
                r.order.push_back(text);
            }
        }
        if (write) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    if (!store.keep) {
        ++store.dropped;
        return;
    }
    // One line in, the oldest out: trimming costs the same every line, never a long pause.
    if (store.lines.size() >= kMaxKeptLines) {
        // With 100000 lines kept and `dropped` at 0, the next line makes it 1, so position 1 is
        // now index 0.
        store.lines.pop_front();
        ++store.dropped;
    }
    store.lines.push_back({level, Time::frameCount(), std::move(text)});
}

void Log::SetKeeping(bool keep) {
    LogStore& store = Store();
    if (!keep) {
        // Must come before the clear, or TotalCount would go backwards.
        store.dropped += store.lines.size();
        store.lines.clear();
        store.lines.shrink_to_fit();
    }
    store.keep = keep;
}

bool Log::keeping() { return Store().keep; }

size_t Log::TotalCount() { return Store().dropped + Store().lines.size(); }

const std::deque<LogLine>& Log::Lines() { return Store().lines; }

std::vector<std::string> Log::TextsSince(size_t first) {
    std::vector<std::string> out;
    const LogStore& store = Store();
    // With 5 dropped, position 7 is index 2, while position 3 is gone and reading starts at the
    // oldest kept line. A position past the end gives an empty result.
    const size_t start = first > store.dropped ? first - store.dropped : 0;
    for (size_t i = start; i < store.lines.size(); ++i) out.push_back(store.lines[i].text);
    return out;
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

// Matches whole texts, not parts of them, and only among kept lines.
size_t Log::Count(std::string_view text) {
    const auto& lines = Store().lines;
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

// Positions taken earlier no longer apply. Warning counts stay, so a warning already written
// remains silent on standard error.
void Log::Clear() {
    Store().lines.clear();
    Store().dropped = 0;
}

void Log::SetStderrLevel(LogLevel level) { Store().stderrLevel = level; }

void Log::WriteRepeatCounts() {
    Repeats& r = Store().repeats;
    for (const std::string& text : r.order) {
        const size_t n = r.counts[text];
        if (n > 1) std::fprintf(stderr, "[warning] %s (written %zu times in all)\n", text.c_str(), n);
    }
    // After this, a warning seen before is written in full again.
    r.counts.clear();
    r.order.clear();
}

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
