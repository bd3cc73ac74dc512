/*
 * Stores the requested music volume even when no mixer is set, and applies 0.3 on waking.
 */
#include "game/core/audio_controller.h"

#include <algorithm>
#include <cmath>

namespace rezo {

void AudioController::Awake() { SetMusicVolume(0.3f); }

void AudioController::SetMusicVolume(float value) {
    musicVolume = value;
    if (!mixer) return;
    // 0.3 gives about -15.7 dB; 0.001 would give -90 and is raised to -80.
    const float decibels = value > 0 ? std::log10(value) * 30.0f : kSilenceDecibels;
    mixer->SetFloat("MusicVolume", std::max(decibels, kSilenceDecibels));
}

}  // namespace rezo
