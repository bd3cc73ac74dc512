#pragma once
// StatsColumns: lays the pause screen's stats out as a table. The HUD writes its stats as one
// text of lines, each a name, a run of spaces and a value ("Life      420 / 450"); in a font
// whose letters differ in width those spaces never line the values up. This behaviour keeps that
// text out of sight and shows its names in a left column and its values in a right-aligned one.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>
#include <utility>
#include <vector>

namespace rezo {

class Text;

class StatsColumns : public Behaviour {
public:
    // --- set by the template ---
    Ref<Text> source;  // the HUD's stats text (drawn clear)
    Ref<Text> names;
    Ref<Text> values;

    // Each line of `text` split at its first run of two or more spaces (or its first space).
    static std::vector<std::pair<std::string, std::string>> Rows(const std::string& text);

protected:
    void LateUpdate() override;

private:
    std::string shown_;
};

}  // namespace rezo
