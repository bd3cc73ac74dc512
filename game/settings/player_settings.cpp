/*
 * Turns the player's settings into JSON text and back. Parse starts from the default settings and
 * lays over them what the file holds, so a missing section or entry keeps its default, while a bad
 * value fails the whole file. Keys, value names and the "none" for an uncapped frame rate must
 * stay the same in ToJson and Parse, or a saved file will not read back.
 */
#include "game/settings/player_settings.h"

#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"

#include <nlohmann/json.hpp>

namespace rezo {
namespace {

using nlohmann::json;

// The position of a name is the value of its CameraView, used in both directions, so the order
// must follow the enum.
const std::vector<std::string>& ViewNames() {
    static const std::vector<std::string> names = {"Standard", "High", "Low"};
    return names;
}

}  // namespace

// A list of presets only: Parse also takes other sizes within its limits.
const std::vector<std::pair<int, int>>& WindowSizes() {
    static const std::vector<std::pair<int, int>> sizes = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}};
    return sizes;
}

// 0 stands for no cap and is written to the file as "none".
const std::vector<int>& FrameRateCaps() {
    static const std::vector<int> caps = {30, 60, 0};
    return caps;
}

// The pointer stays valid because the names live in a static vector.
const char* CameraViewName(CameraView view) { return ViewNames()[static_cast<size_t>(view)].c_str(); }

std::string PlayerSettings::ToJson() const {
    json root = json::object();
    root["version"] = kVersion;
    root["sound"] = {{"master", masterVolume}, {"music", musicVolume}, {"effects", effectsVolume}};
    root["comfort"] = {{"screenShake", screenShake},
                       {"hitFlash", hitFlash},
                       {"vignette", vignette},
                       {"cameraView", CameraViewName(cameraView)}};
    json cap = frameRateCap > 0 ? json(frameRateCap) : json("none");
    // The window's two numbers become a JSON array, width first, which Parse reads back as a
    // vector.
    root["display"] = {{"fullscreen", fullscreen},
                       {"window", {windowWidth, windowHeight}},
                       {"frameRateCap", cap},
                       {"vsync", vsync},
                       {"renderScale", renderScale}};
    root["language"] = spanish ? "Spanish" : "English";
    root["controls"] = {{"aimAssist", aimAssist}};
    // The library sorts the keys of an object, so "version" does not come first in the text; Parse
    // finds it by name.
    return root.dump(2) + "\n";
}

PlayerSettings PlayerSettings::Parse(const std::string& text, const std::string& fileName) {
    JsonReader r = JsonReader::Parse(text, fileName);
    // The version first: a later game's file may hold anything else.
    const int version = r.Int("version", 1);
    // Only a higher version is refused here; an equal or lower one is read on.
    if (version > kVersion) {
        r.Fail("version", "is " + std::to_string(version) + ", from a later version of the game (this one reads " +
                              std::to_string(kVersion) + ")");
    }
    PlayerSettings s;
    if (auto sound = r.OptionalObject("sound")) {
        s.masterVolume = sound->OptionalInt("master", s.masterVolume, 0, 100);
        s.musicVolume = sound->OptionalInt("music", s.musicVolume, 0, 100);
        s.effectsVolume = sound->OptionalInt("effects", s.effectsVolume, 0, 100);
        sound->Finish();
    }
    if (auto comfort = r.OptionalObject("comfort")) {
        s.screenShake = comfort->OptionalInt("screenShake", s.screenShake, 0, 100);
        s.hitFlash = comfort->OptionalInt("hitFlash", s.hitFlash, 0, 100);
        s.vignette = comfort->OptionalInt("vignette", s.vignette, 0, 100);
        if (comfort->Has("cameraView")) {
            const std::string view = comfort->Enum("cameraView", ViewNames());
            // Turns the name back into its enum value: "High" is at index 1, so it becomes the
            // view with value 1.
            for (size_t i = 0; i < ViewNames().size(); ++i) {
                if (ViewNames()[i] == view) s.cameraView = static_cast<CameraView>(i);
            }
        }
        comfort->Finish();
    }
    if (auto display = r.OptionalObject("display")) {
        s.fullscreen = display->OptionalBool("fullscreen", s.fullscreen);
        if (display->Has("window")) {
            const Vec2 size = display->Vector2("window");
            // The range is tested first, which keeps the casts below it within int, and the
            // negated form also turns away NaN. A width of 1280.5 is in range but casts to 1280,
            // differs, and is refused.
            if (!(size.x >= 160 && size.y >= 120 && size.x <= 16384 && size.y <= 16384) ||
                size.x != static_cast<float>(static_cast<int>(size.x)) ||
                size.y != static_cast<float>(static_cast<int>(size.y))) {
                display->Fail("window", "must be a width and a height in whole pixels, at least 160 by 120");
            }
            s.windowWidth = static_cast<int>(size.x);
            s.windowHeight = static_cast<int>(size.y);
        }
        if (display->Has("frameRateCap")) {
            std::string cap;
            // The cap may be text or a number. Text is tried first, and when that throws, the
            // number is read and turned into text, so 60 and "60" end up alike, while 45 is
            // refused below.
            try {
                cap = display->String("frameRateCap");
            } catch (const ContentError&) {
                cap = std::to_string(display->Int("frameRateCap"));
            }
            if (cap == "none") {
                s.frameRateCap = 0;
            } else if (cap == "30" || cap == "60") {
                s.frameRateCap = std::stoi(cap);
            } else {
                display->Fail("frameRateCap", "must be 30, 60 or \"none\"");
            }
        }
        s.vsync = display->OptionalBool("vsync", s.vsync);
        s.renderScale = display->OptionalInt("renderScale", s.renderScale, kMinRenderScale, 100);
        display->Finish();
    }
    // Without the entry the default stays; with it, the setting is true only for "Spanish".
    if (r.Has("language")) s.spanish = r.Enum("language", {"English", "Spanish"}) == "Spanish";
    if (auto controls = r.OptionalObject("controls")) {
        s.aimAssist = controls->OptionalBool("aimAssist", s.aimAssist);
        controls->Finish();
    }
    r.Finish();
    return s;
}

}  // namespace rezo
