/*
 * Picks a file for the replay, writes it and shows the outcome on the button. Save calls
 * SaveReplay, which takes its target from ReplayPath; an empty path stands for failure in both,
 * and SaveReplay's error text then goes to the status line.
 */
#include "game/ui/save_replay_button.h"

#include "engine/app/replay_recorder.h"
#include "engine/ui/text.h"
#include "game/records/run_recorder.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace rezo {

std::string SaveReplayButton::ReplayPath() {
    RunRecorder* recorder = RunRecorder::Find();
    RunRecordsDb* db = recorder ? recorder->database() : nullptr;
    const std::string records = db ? db->path() : RunRecordsDb::DefaultPath();
    if (records.empty()) return {};
    const std::filesystem::path folder = std::filesystem::path(records).parent_path() / "replays";
    // A run still being played comes before the last finished one.
    const RunRecord* run = recorder ? (recorder->current() ? recorder->current() : recorder->lastRun()) : nullptr;
    std::string name;
    // Run 12 gives run-12.replay, and saving again during that run gives the same path. Without a
    // positive id the local time, to the second, makes the name.
    if (run && run->id > 0) {
        name = "run-" + std::to_string(run->id);
    } else {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        name = std::string("play-") + stamp;
    }
    return (folder / (name + ".replay")).string();
}

std::string SaveReplayButton::SaveReplay(std::string& error) {
    const ReplayRecorder* recorder = ReplayRecorder::Current();
    if (!recorder) {
        error = "no replay is kept (a headless run keeps one only with --record)";
        return {};
    }
    const std::string path = ReplayPath();
    if (path.empty()) {
        error = "no place for replays (neither XDG_DATA_HOME nor HOME is set)";
        return {};
    }
    // The error code keeps a failed folder creation from throwing; its value is not read, and Save
    // below decides the outcome.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!recorder->Save(path, error)) return {};
    return path;
}

void SaveReplayButton::Save() {
    std::string error;
    const std::string path = SaveReplay(error);
    if (Text* l = label.get()) l->SetText(path.empty() ? "NOT SAVED" : "REPLAY SAVED");
    if (Text* s = status.get()) s->SetText(path.empty() ? error : path);
}

}  // namespace rezo
