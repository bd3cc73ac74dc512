#pragma once
// LocalizedText: a label that says its words in the game's language: its English words or its
// Spanish ones. It writes them as it starts and again whenever the language is switched (the
// main menu's language button relabels the menu it stands on at once).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <string>

namespace rezo {

class Text;

class LocalizedText : public Behaviour {
public:
    // --- set by the template ---
    Ref<Text> label;
    std::string english;
    std::string spanish;

    void Refresh();
    // Every localized label of the scene, hidden ones included.
    static void RefreshAll();

protected:
    void Start() override { Refresh(); }
};

// Puts a localized label's words on a text (the label of a button, a caption).
LocalizedText& Localize(Text& text, const std::string& english, const std::string& spanish);

}  // namespace rezo
