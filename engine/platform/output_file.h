#pragma once
// OutputFile: a file the run writes (a trace, a dump, a screenshot) whose every write is checked,
// so a full disk or a vanished folder is reported instead of passing as success. Errors are one
// line: the path and the system's reason.

#include <cstdio>
#include <string>
#include <string_view>

namespace rezo {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates or empties the file. False (with error() set) when it cannot be written.
    bool Open(const std::string& path);
    // False once any write has failed; later writes do nothing.
    bool Write(std::string_view bytes);
    // Flushes and closes; false when the last of the data could not be written.
    bool Close();

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Writes a whole file at once.
    static bool WriteAll(const std::string& path, std::string_view bytes, std::string& error);

private:
    void Failed();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace rezo
