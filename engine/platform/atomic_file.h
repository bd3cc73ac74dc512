#pragma once
// WriteFileAtomically: replaces a file's whole content so that it is never seen half written:
// the bytes go to a temporary file beside it, which is flushed to the disk and then renamed over
// the old one. A failure at any step (a full disk, a missing folder it cannot make) leaves the
// old file as it was and says why in one line. The file's folder is made when missing.

#include <string>
#include <string_view>

namespace rezo {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace rezo
