#pragma once
// ContentError: a malformed or inconsistent content file. Its message is one line naming the
// file, the field and the problem, which is what the game prints before it stops.

#include <stdexcept>
#include <string>

namespace rezo {

// Text from a file made fit for a one-line message: line breaks and other control characters
// (a field name may hold any) are shown escaped.
inline std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string problem)
        : std::runtime_error(OneLine(file + ": " + (field.empty() ? "" : field + ": ") + problem)),
          file_(std::move(file)),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, field_, problem_;
};

}  // namespace rezo
