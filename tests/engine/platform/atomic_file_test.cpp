// Writing a file whole or not at all: the old content survives a write that fails part way (a
// full disk, here a file-size limit the write runs into), and no temporary file is left behind.
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace rezo {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int FilesIn(const std::string& folder) {
    int count = 0;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) count += e->d_name[0] != '.';
        closedir(d);
    }
    return count;
}

TEST(AtomicFile, ReplacesAWholeFileMakingItsFolderAndAFailedWriteLeavesTheOldOne) {
    char pattern[] = "/tmp/rezo-atomic-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/deeper/settings.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "first\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "second\n", error)) << error;
    EXPECT_EQ(Read(path), "second\n");

    // The disk "fills" after 64 bytes: the new text cannot be written whole.
    const std::string big(4096, 'x');
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WriteFileAtomically(path, big, error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
    EXPECT_EQ(Read(path), "second\n") << "the old file is whole";
    EXPECT_EQ(FilesIn(folder + "/deeper"), 1) << "no temporary file is left";

    // A folder that cannot be made (a file stands in its way).
    EXPECT_FALSE(WriteFileAtomically(path + "/below.json", "x", error));
    EXPECT_EQ(Read(path), "second\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rezo
