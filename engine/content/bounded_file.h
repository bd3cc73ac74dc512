#pragma once
// ReadBoundedFile: the whole of a content or input file, read only when it is a regular file of
// a sane size. A FIFO, a device (a link to /dev/zero), a folder or a huge file is refused at
// once with the reason, so reading never blocks or eats the machine's memory.

#include <cstddef>
#include <optional>
#include <string>

namespace rezo {

// Content files are small: the largest of ours is a few tens of kilobytes.
inline constexpr size_t kContentFileLimit = 16u << 20;

// The file's bytes, or nothing with `error` set to one line (without the path) saying why.
std::optional<std::string> ReadBoundedFile(const std::string& path, size_t limit, std::string& error);

}  // namespace rezo
