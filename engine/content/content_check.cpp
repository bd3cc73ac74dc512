/*
 * Validates a whole content folder and gathers the problems instead of stopping at the first.
 * ListFiles collects the paths, CheckContent picks a check for each through ContentPatternNames,
 * and whatever the check throws becomes a line of the report. Problems met while listing come
 * before those of the files themselves.
 */
#include "engine/content/content_check.h"

#include "engine/content/bounded_file.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace rezo {
namespace {

namespace fs = std::filesystem;

// Every file under `root`, sorted; folders that cannot be read are problems of their own.
void ListFiles(const fs::path& root, std::vector<fs::path>& files, std::vector<std::string>& problems) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    if (ec) {
        problems.push_back(OneLine(root.string() + ": cannot be read: " + ec.message()));
        return;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            problems.push_back(OneLine(it->path().string() + ": cannot be read: " + ec.message()));
            ec.clear();
            continue;
        }
        const bool folder = it->is_directory(ec);
        if (ec) {
            problems.push_back(OneLine(it->path().string() + ": cannot be read: " + ec.message()));
            ec.clear();
            continue;
        }
        if (!folder) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the report the same order on each run.
    std::sort(files.begin(), files.end());
}

}  // namespace

bool ContentPatternNames(const std::string& pattern, const std::string& relative) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return pattern == relative;
    const std::string before = pattern.substr(0, star), after = pattern.substr(star + 1);
    // Keeps the two ends from overlapping: "ab*ba" must not match "aba". It also keeps the substr
    // length below from wrapping.
    if (relative.size() < before.size() + after.size()) return false;
    if (relative.compare(0, before.size(), before) != 0) return false;
    if (relative.compare(relative.size() - after.size(), after.size(), after) != 0) return false;
    // The star stands for one file's name, not a path through folders.
    const std::string middle = relative.substr(before.size(), relative.size() - before.size() - after.size());
    return middle.find('/') == std::string::npos;
}

ContentReport CheckContent(const std::string& root, const std::vector<ContentCheck>& checks) {
    ContentReport report;
    std::vector<fs::path> files;
    ListFiles(root, files, report.problems);
    std::set<std::string> seen;  // a reader that reads other files too may report one twice
    for (const fs::path& file : files) {
        const std::string path = file.string();
        // Patterns are written relative to the root with forward slashes, so the path is brought
        // to that form.
        const std::string relative = file.lexically_relative(root).generic_string();
        if (file.extension() == ".md") continue;
        // The first matching check wins, so a specific pattern has to stand before a wider one in
        // the list.
        const auto check = std::find_if(checks.begin(), checks.end(),
                                        [&](const ContentCheck& c) { return ContentPatternNames(c.pattern, relative); });
        if (check == checks.end() && file.extension() != ".json") continue;
        // Counts files that turn out bad as well as good ones.
        ++report.files;
        std::string problem;
        try {
            if (check != checks.end()) {
                check->check(path);
            } else {
                std::string error;
                const std::optional<std::string> text = ReadBoundedFile(path, kContentFileLimit, error);
                if (!text) throw ContentError(path, "", error);
                (void)ParseStrictJson(*text, path);
            }
        } catch (const ContentError& e) {
            // This message already names the file on one line; other exceptions get the path added
            // and their line breaks escaped below.
            problem = e.what();
        } catch (const std::exception& e) {
            problem = OneLine(path + ": cannot be read: " + e.what());
        }
        if (!problem.empty() && seen.insert(problem).second) report.problems.push_back(problem);
    }
    return report;
}

}  // namespace rezo
