/*
 * Reads the settings through a JsonReader, reporting a bad address or an empty hint list against
 * its key, and keeps one checked copy for all callers.
 */
#include "game/core/game_settings.h"

#include "engine/content/asset_library.h"
#include "engine/platform/application.h"

namespace rezo {

GameSettings ReadGameSettings(JsonReader& reader) {
    GameSettings s;
    // The value is dropped; the key only lets the file carry a note.
    reader.OptionalString("comment", "");
    s.feedbackUrl = reader.String("feedbackUrl");
    if (!Application::IsOpenableURL(s.feedbackUrl)) {
        reader.Fail("feedbackUrl", "must be an http:// or https:// address without spaces");
    }
    s.loadingHints = reader.Strings("loadingHints");
    if (s.loadingHints.empty()) reader.Fail("loadingHints", "needs at least one hint");
    reader.Finish();
    return s;
}

const GameSettings& Settings() {
    // The static runs the lambda on the first call only. If loading throws, nothing is stored and
    // the next call tries again.
    static const GameSettings settings = [] {
        JsonReader reader = JsonReader::Load(DataPath("game/settings.json"));
        return ReadGameSettings(reader);
    }();
    return settings;
}

}  // namespace rezo
