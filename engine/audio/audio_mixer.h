#pragma once
// AudioMixer: the mix of the game's sounds, with named exposed parameters (volumes in decibels).

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rezo {

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Sets an exposed parameter; false when the mixer has no parameter of that name.
    virtual bool SetFloat(const std::string& name, float value) = 0;
    virtual bool GetFloat(const std::string& name, float& value) const = 0;
};

// A mixer that only keeps its parameters and the history of changes: serves headless runs and
// tests, and the game until sound is mixed for real.
class RecordingAudioMixer : public AudioMixer {
public:
    explicit RecordingAudioMixer(std::vector<std::string> exposed) {
        for (auto& name : exposed) values_[std::move(name)] = 0.0f;
    }
    bool SetFloat(const std::string& name, float value) override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        it->second = value;
        history_.emplace_back(name, value);
        return true;
    }
    bool GetFloat(const std::string& name, float& value) const override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        value = it->second;
        return true;
    }
    const std::vector<std::pair<std::string, float>>& history() const { return history_; }

private:
    std::map<std::string, float> values_;
    std::vector<std::pair<std::string, float>> history_;
};

}  // namespace rezo
