/*
 * Wraps a stdio file and keeps the first error it meets, after which Write and Close return false.
 * Call Close to learn whether buffered data got out; the destructor closes without reporting.
 */
#include "engine/platform/output_file.h"

#include <cerrno>
#include <cstring>

namespace rezo {

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

void OutputFile::Failed() {
    if (error_.empty()) error_ = path_ + ": cannot be written (" + std::strerror(errno) + ")";
}

bool OutputFile::Open(const std::string& path) {
    path_ = path;
    error_.clear();
    errno = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) Failed();
    return ok();
}

bool OutputFile::Write(std::string_view bytes) {
    if (!file_ || !ok()) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Failed();
    return ok();
}

bool OutputFile::Close() {
    if (!file_) return ok();
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    // The file is still closed after a failed flush, and the flush's reason is the one kept.
    if (!flushed) Failed();
    if (std::fclose(file_) != 0) Failed();
    file_ = nullptr;
    return ok();
}

bool OutputFile::WriteAll(const std::string& path, std::string_view bytes, std::string& error) {
    OutputFile out;
    // Stops at the first failure; the destructor then closes a file left open.
    const bool written = out.Open(path) && out.Write(bytes) && out.Close();
    if (!written) error = out.error();
    return written;
}

}  // namespace rezo
