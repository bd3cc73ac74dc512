/*
 * Turns each frame of a run into one JSON object and appends it to the output as a line of its
 * own. A frame starts with the clock and the scene, then calls the registered sections back in the
 * order they were added, and ends with the log. The log cursor carries over between frames, so
 * each frame takes up the log where the last one stopped.
 */
#include "engine/app/trace_writer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <cmath>
#include <stdexcept>

namespace rezo {
namespace {

double Round(double v, double scale = 1e4) { return std::round(v * scale) / scale; }

}  // namespace

// Starting the cursor at the current total keeps lines logged before the writer existed out of the
// first frame.
TraceWriter::TraceWriter(const std::string& path) : logCursor_(Log::TotalCount()) {
    if (!out_.Open(path)) throw std::runtime_error(out_.error());
}

void TraceWriter::AddSection(std::string name, Section section) {
    sections_.emplace_back(std::move(name), std::move(section));
}

// Building a frame moves the log cursor, so a second call in the same frame returns a log without
// the lines already taken.
TraceWriter::Json TraceWriter::FrameObject() {
    Json frame;
    frame["frame"] = Time::frameCount();
    frame["time"] = Round(Time::timeAsDouble());
    SceneManager& sm = Runtime::Current().scenes();
    frame["scene"] = sm.hasActiveScene() ? sm.activeScene().name() : "";
    for (auto& [name, section] : sections_) {
        if (auto value = section()) frame[name] = std::move(*value);
    }
    Json log = Json::array();
    for (std::string& text : Log::TextsSince(logCursor_)) log.push_back(std::move(text));
    logCursor_ = Log::TotalCount();
    frame["log"] = std::move(log);
    return frame;
}

bool TraceWriter::WriteFrame() {
    // An unindented dump escapes newlines inside strings, so a frame stays on one line. The count
    // rises after a successful write only.
    if (!out_.Write(FrameObject().dump() + '\n')) return false;
    ++frames_;
    return true;
}

nlohmann::ordered_json DumpObjects() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* o : GameObject::AllObjects(false)) {
        const Vec3 p = o->transform().position();
        objects.push_back({{"name", o->name()},
                           {"tag", o->tag()},
                           {"layer", o->layer()},
                           {"pos", {Round(p.x), Round(p.y), Round(p.z)}}});
    }
    return objects;
}

}  // namespace rezo
