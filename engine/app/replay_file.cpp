/*
 * Writes a run as one JSON object per line and reads it back with strict checks. Three builders
 * return the text of the header, a frame and the closing count, and leave storing it to the
 * caller. Read expects the lines in that same order and tracks its place by the line number, the
 * ended flag and the number of frames already taken. The first problem stops it with false and an
 * error.
 */
#include "engine/app/replay_file.h"

#include <fstream>

namespace rezo {

using Json = nlohmann::json;

namespace {
// Read compares this with the number in the header, so changing it makes files written with the
// old number unreadable.
constexpr int kFormat = 1;
}  // namespace

// Read looks these keys up by name and has no defaults for those after the format number, so a
// renamed key must change in both places.
Json ReplayHeader::ToJson() const {
    return Json{{"rezo-replay", kFormat}, {"version", version}, {"seed", seed},     {"scene", scene},
                {"autoplay", autoplay},   {"headless", headless}, {"width", width}, {"height", height},
                {"lab", lab},             {"options", options}};
}

std::string ReplayFile::HeaderLine(const ReplayHeader& header) { return header.ToJson().dump() + "\n"; }

// Unchanged input is left out: frame 3 with dt 0.5 and no changes becomes {"dt":0.5,"f":3}, and
// Read then leaves both parts null.
std::string ReplayFile::FrameLine(int64_t number, const ReplayFrame& frame) {
    Json line{{"f", number}, {"dt", frame.dt}};
    if (!frame.devices.is_null() && !frame.devices.empty()) line["i"] = frame.devices;
    if (!frame.pad.is_null() && !frame.pad.empty()) line["p"] = frame.pad;
    return line.dump() + "\n";
}

std::string ReplayFile::EndLine(int64_t frames) { return Json{{"end", frames}}.dump() + "\n"; }

// On failure `out` may hold the header and frames read before the bad line, so use it only when
// the result is true.
bool ReplayFile::Read(const std::string& path, const std::string& version, ReplayFile& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay " + path;
        return false;
    }
    std::string line;
    int64_t lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "replay " + path + ", line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    out = ReplayFile{};
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (ended) return fail("text after the last line");
        Json j;
        try {
            j = Json::parse(line);
        } catch (const Json::exception&) {
            return fail(lineNumber == 1 ? "not a replay file" : "not a line of a replay (cut short or damaged)");
        }
        try {
            if (lineNumber == 1) {
                if (!j.is_object() || j.value("rezo-replay", 0) != kFormat) return fail("not a replay file of this game");
                ReplayHeader& h = out.header;
                // Checked before the remaining fields, so a file from another version gets this
                // message and not one about a missing field.
                h.version = j.at("version").get<std::string>();
                if (h.version != version) {
                    return fail("recorded by Rezo " + h.version + ", this is Rezo " + version + "; it can only be played by the version that recorded it");
                }
                h.seed = j.at("seed").get<uint64_t>();
                h.scene = j.at("scene").get<std::string>();
                h.autoplay = j.at("autoplay").get<bool>();
                h.headless = j.at("headless").get<bool>();
                h.width = j.at("width").get<int>();
                h.height = j.at("height").get<int>();
                h.lab = j.at("lab").get<std::string>();
                h.options = j.at("options").get<std::vector<std::string>>();
                if (h.width < 160 || h.height < 120 || h.width > 16384 || h.height > 16384) return fail("a screen size out of range");
                continue;
            }
            if (j.contains("end")) {
                const int64_t count = j.at("end").get<int64_t>();
                if (count != static_cast<int64_t>(out.frames.size())) {
                    return fail("says " + std::to_string(count) + " frames, the file holds " + std::to_string(out.frames.size()));
                }
                ended = true;
                continue;
            }
            const int64_t number = j.at("f").get<int64_t>();
            const int64_t expected = static_cast<int64_t>(out.frames.size()) + 1;
            if (number != expected) return fail("frame " + std::to_string(expected) + " is missing (found frame " + std::to_string(number) + ")");
            ReplayFrame frame;
            frame.dt = j.at("dt").get<double>();
            // Written as a negated range so that NaN fails too.
            if (!(frame.dt >= 0 && frame.dt <= 60)) return fail("a frame time out of range");
            if (auto it = j.find("i"); it != j.end()) frame.devices = *it;
            if (auto it = j.find("p"); it != j.end()) frame.pad = *it;
            out.frames.push_back(std::move(frame));
        } catch (const Json::exception& e) {
            return fail(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
        }
    }
    if (lineNumber == 0) return fail("empty");
    if (!ended) {
        ++lineNumber;
        return fail("the run's last line is missing: frames after " + std::to_string(out.frames.size()) + " were not written");
    }
    return true;
}

}  // namespace rezo
