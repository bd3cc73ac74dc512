#pragma once
// SceneMusic: the music a scene plays, on its "GameController": it starts once the scene has
// begun (crossfading from the last scene's), and comes back after a boss's music ends.

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

#include <string>
#include <vector>

namespace rezo {

class SceneMusic : public Behaviour {
public:
    AudioClipRef clip;  // set by the scene's builder

    // Plays the current scene's own music again (after a boss fight); nothing without one.
    static void Resume();
    // The music named for a scene in data/audio/scene_music.json ("" for none). A bad table
    // (an unknown sound, a scene named twice) throws ContentError.
    static std::string MusicOf(const std::string& scene);
    // Every scene the table names.
    static std::vector<std::string> ScenesWithMusic();

protected:
    void Start() override;
};

}  // namespace rezo
