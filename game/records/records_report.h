#pragma once
// The run records on the terminal (rezo --records): the best runs and the latest ones as a
// table, or everything of those runs as JSON.

#include "game/records/run_record.h"

#include <nlohmann/json.hpp>

#include <string>

namespace rezo {

// How many runs each list shows.
inline constexpr int kRecordsListed = 10;

// Prints the records of `database` (empty: the default place); returns the exit status.
int PrintRunRecords(const std::string& database, bool json);

// One run as JSON (every field it holds).
nlohmann::json RunRecordJson(const RunRecord& run);
// "2027-01-04 15:10" in local time.
std::string FormatRunDate(int64_t unixSeconds);

}  // namespace rezo
