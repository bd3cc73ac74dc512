/*
 * Turns a path and its bytes into a finished file in a strict order: make the folders, write a
 * temporary sibling, flush it, close it, rename it. Each step that fails returns early with an
 * error line, so the rename runs only after all the bytes are flushed and closed. Once the
 * temporary file exists, every failing step also unlinks it.
 */
#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rezo {
namespace {

std::string Reason() { return std::strerror(errno); }

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    // Starts at 1 so that a leading slash never gives an empty part: "/a/b" makes "/a", then
    // "/a/b".
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = part + ": cannot be made (" + Reason() + ")";
            return false;
        }
    }
    // EEXIST above also covers a plain file of that name, so the result is checked here.
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + ": is not a folder";
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash), error)) return false;
    // In the same folder, so the rename stays within one file system; the process id keeps two
    // processes apart.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temporary + ": cannot be written (" + Reason() + ")";
        return false;
    }
    auto fail = [&](const std::string& what) {
        // The reason is read before close and unlink, which may change errno.
        error = what + " (" + Reason() + ")";
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so a reason is supplied.
            if (n == 0) errno = ENOSPC;
            return fail(path + ": cannot be written");
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(path + ": cannot be written to the disk");
    // Not sent through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        error = path + ": cannot be written (" + Reason() + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be replaced (" + Reason() + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace rezo
