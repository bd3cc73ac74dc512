#pragma once
// CustomTags: the reader of a text label that shows lines of dialogue. It splits a line into
// text and tags, reveals it letter by letter with a typing sound, runs the game's tags when the
// reveal reaches them (reveal speed, jumps, answers, portrait poses, pop-ups, pictures, dancing
// words) and answers the advance button. It talks to the dialogue manager, the pop-up window and
// the HUD through three static notifications, which lose their subscribers at each scene load.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogue/dialogue_tag.h"

#include <string>
#include <vector>

namespace rezo {

class Scene;
class VertexEffect;

// Where the lines a reader shows come from, so that a malformed tag's warning names its file and
// line, and jumps and answer sets can be checked against what exists (-1: unknown, unchecked).
struct TextSource {
    std::string file;
    int line = -1;
    int lineCount = -1;
    int answerSetCount = -1;
};

class CustomTags : public Behaviour {
public:
    // --- set by the template ---
    Ref<AudioSource> source;
    std::vector<AudioClipRef> clips;  // typing sounds; the first four are used
    Ref<Text> texComponent;
    bool chatBubble = false;
    Ref<Button> button;  // the advance button (none in a chat bubble)

    Ref<VertexEffect> vEffext;
    float speed = 10;
    int index = 0;
    bool completeText = false;
    bool next = false;
    bool canInteract = false;

    static Event<int> nextText;
    static Event<int> activateAnswers;
    static Event<> endText;

    static std::vector<std::string> TextArray(const std::string& line) { return SplitTagPieces(line); }
    static std::string CompleteText(const std::vector<std::string>& pieces) { return JoinTextPieces(pieces); }
    std::string DisplayText(const std::vector<std::string>& pieces) const { return ShownText(pieces, chatBubble); }

    // Reveals a line; the caller starts it as its own routine.
    Routine Read(std::vector<std::string> pieces);
    // The advance button's press.
    void EvaluateNext();

    // What the last press of a text does: the cutscene state ends, `endText` is raised and the
    // player may move again.
    static void EndTheText();

    // Empties the three notifications (each scene load does, through the scene's readers and
    // its dialogue configuration).
    static void ClearNotifications();

    // The lines read next come from here (for warnings and range checks).
    void SetSource(TextSource from) { textSource = std::move(from); }
    const TextSource& Source() const { return textSource; }

    // Runs one tag body as the reveal does when it reaches it (the pieces are the line's, for
    // "dance"; `position` is the tag's).
    void RunTag(const std::string& body, const std::vector<std::string>& pieces, size_t position);

protected:
    void Awake() override;

private:
    void OnSceneLoaded(Scene&) { ClearNotifications(); }
    void Warn(const std::string& problem, bool ignored = true) const;
    void StartDance(const std::vector<std::string>& pieces, size_t position);
    bool InRange(int value, int count) const { return count < 0 || (value >= 0 && value < count); }

    TextSource textSource;
};

}  // namespace rezo
