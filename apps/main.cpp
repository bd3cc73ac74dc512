// The rezo executable: window mode, or headless runs for tests, benchmarks and scripts.
#include "engine/app/app.h"
#include "game/game_setup.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return rezo::RunApp(args, rezo::MakeGameHooks());
}
