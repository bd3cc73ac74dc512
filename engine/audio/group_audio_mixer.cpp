/*
 * Maps group names and exposed parameter names to shared group objects, and works out how loud a
 * group is heard. Each group combines a decibel level, set through SetFloat, with a separate user
 * volume, set through SetVolume, so changing one leaves the other alone. Both are atomics, so Gain
 * can read them while another thread changes them.
 */
#include "engine/audio/group_audio_mixer.h"

#include <cmath>

namespace rezo {

float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) {
        const float db = g->decibels_.load();
        // At -80 dB or below the group is fully silent. A group at -20 dB with user volume 0.5,
        // under an untouched master, gives 0.1 * 0.5 = 0.05.
        gain *= (db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f)) * g->userVolume_.load();
    }
    return gain;
}

GroupAudioMixer::GroupAudioMixer() {
    // Must stay the first entry, because master() returns the front of the list.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<GroupAudioMixer> GroupAudioMixer::MakeDefault() {
    auto m = std::make_shared<GroupAudioMixer>();
    m->Expose("MasterVolume", "Master");
    for (const char* g : {"Music", "Effects", "Interface"}) {
        m->AddGroup(g);
        m->Expose(std::string(g) + "Volume", g);
    }
    return m;
}

const std::shared_ptr<GroupAudioMixer>& GroupAudioMixer::Game() {
    static const std::shared_ptr<GroupAudioMixer> game = MakeDefault();
    return game;
}

bool GroupAudioMixer::SetVolume(const std::string& group, float volume) {
    const AudioMixerGroupRef g = Game()->FindGroup(group);
    if (!g) return false;
    g->SetUserVolume(volume);
    return true;
}

float GroupAudioMixer::Volume(const std::string& group) {
    const AudioMixerGroupRef g = Game()->FindGroup(group);
    return g ? g->userVolume() : 1.0f;
}

AudioMixerGroupRef GroupAudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    // An existing name wins and keeps its parent, even if another parent is asked for.
    if (auto existing = FindGroup(name)) return existing;
    AudioMixerGroupRef p = FindGroup(parent);
    // An unknown parent falls back to the master.
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, p ? p : master()));
    return groups_.back();
}

AudioMixerGroupRef GroupAudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_) {
        if (g->name() == name) return g;
    }
    return nullptr;
}

void GroupAudioMixer::Expose(const std::string& parameter, const std::string& group) {
    // An unknown group exposes nothing, so SetFloat on that parameter later returns false.
    if (auto g = FindGroup(group)) exposed_.emplace_back(parameter, g);
}

bool GroupAudioMixer::SetFloat(const std::string& name, float value) {
    for (auto& [parameter, group] : exposed_) {
        if (parameter == name) {
            group->SetVolumeDecibels(value);
            return true;
        }
    }
    return false;
}

bool GroupAudioMixer::GetFloat(const std::string& name, float& value) const {
    for (const auto& [parameter, group] : exposed_) {
        if (parameter == name) {
            value = group->volumeDecibels();
            return true;
        }
    }
    return false;
}

}  // namespace rezo
