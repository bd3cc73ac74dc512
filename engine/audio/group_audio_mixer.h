#pragma once
// GroupAudioMixer: the real mix. Groups form a tree under "Master" (Music, Effects, Interface
// by default); each has a volume in decibels; a source plays into one group and is heard at the
// product of the gains from its group up to the master. Exposed parameters name a group's
// volume ("MusicVolume" is the Music group's), read and set through the AudioMixer interface.

#include "engine/audio/audio_mixer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDecibels() const { return decibels_.load(); }
    void SetVolumeDecibels(float db) { decibels_.store(db); }
    // The player's own volume of the group, 0..1 (a setting), heard on top of its decibels.
    float userVolume() const { return userVolume_.load(); }
    void SetUserVolume(float volume) { userVolume_.store(volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume)); }
    // The linear gain of this group and every group above it (read by the mixing thread).
    float Gain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    std::atomic<float> decibels_{0.0f};
    std::atomic<float> userVolume_{1.0f};
};

using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

class GroupAudioMixer : public AudioMixer {
public:
    // Only the master group, nothing exposed.
    GroupAudioMixer();
    // The game's layout: Master > Music, Effects, Interface, exposing "MasterVolume",
    // "MusicVolume", "EffectsVolume" and "InterfaceVolume".
    static std::shared_ptr<GroupAudioMixer> MakeDefault();
    // The game's one mixer of that layout, shared by every scene, so the music playing across a
    // scene change and the player's volumes keep their groups.
    static const std::shared_ptr<GroupAudioMixer>& Game();
    // The player's volume (0..1) of a group of the game's mixer: "Master", "Music", "Effects" or
    // "Interface"; false for another name. Volume reads 1 for an unknown group.
    static bool SetVolume(const std::string& group, float volume);
    static float Volume(const std::string& group);

    AudioMixerGroupRef AddGroup(const std::string& name, const std::string& parent = "Master");
    AudioMixerGroupRef FindGroup(const std::string& name) const;
    const AudioMixerGroupRef& master() const { return groups_.front(); }
    // Exposes a group's volume under a parameter name.
    void Expose(const std::string& parameter, const std::string& group);

    bool SetFloat(const std::string& name, float value) override;
    bool GetFloat(const std::string& name, float& value) const override;

private:
    std::vector<AudioMixerGroupRef> groups_;
    std::vector<std::pair<std::string, AudioMixerGroupRef>> exposed_;
};

}  // namespace rezo
