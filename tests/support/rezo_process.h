#pragma once
// The rezo executable run as a person or a script runs it: headless, with no display, its
// standard output and error kept, in a temporary folder of the test process's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace rezo::testing {

struct RezoRun {
    int status = -1;       // the exit status; -1 when the process died of a signal
    std::string out, err;  // standard output and error
};

inline std::filesystem::path ProcessTempDir() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rezo_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::filesystem::path WriteTempFile(const std::string& name, const std::string& text) {
    const std::filesystem::path p = ProcessTempDir() / name;
    std::ofstream(p) << text;
    return p;
}

// Runs `rezo ARGS` with the variables of `env` ("NAME=value ..."), without a display.
inline RezoRun RunRezo(const std::string& args, const std::string& env = "") {
    const std::filesystem::path dir = ProcessTempDir();
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= " + env + " '" +
                            std::string(REZO_EXE_PATH) + "' " + args + " >'" + out.string() + "' 2>'" + err.string() +
                            "' </dev/null";
    const int raw = std::system(cmd.c_str());
    RezoRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadWholeFile(out);
    r.err = ReadWholeFile(err);
    return r;
}

inline int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace rezo::testing
