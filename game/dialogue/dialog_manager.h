#pragma once
// DIalogManager: the scene's dialogue manager. It opens a conversation in the dialogue box,
// writes the speaker's name, hands each line to the box's reader, shows the answer buttons an
// "ActiveAnswers=" tag asks for and, when the conversation ends, gives the gameplay panel back.
// It also lets the keyboard and a pad advance and answer: Enter, Space and the pad's A advance;
// the arrows (or the d-pad) move between answers and Enter (or A) picks one. While a conversation
// runs it keeps the game held: a hit's push, or a title panel ending its own hold, would
// otherwise let the player walk (and be shot) in the middle of it.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <vector>

namespace rezo {

class CustomTags;
class GameObject;
struct NPCData;

class DIalogManager : public Behaviour {
public:
    // --- set by the template ---
    Ref<GameObject> gameplayPanel;
    Ref<Text> npcName;
    Ref<CustomTags> npcDialog;
    std::vector<Ref<Button>> answers;
    Ref<Button> dialogButton;

    NPCData* actualData = nullptr;  // content, alive for the whole process

    void StartText(NPCData* data);
    void Read(int i);
    void ReadAveText(int i);
    void ClickEvent(int i);
    void ActivateAnswers(int index);
    void EndText();

protected:
    void Start() override;
    void Update() override;

private:
    void HideAnswers();
    void MoveAnswerSelection(int step);
    bool AnswersShown() const;

    RoutineHandle reading_;
    int64_t answeredFrame_ = -1;
    bool talking_ = false;  // a conversation opened by StartText runs
};

}  // namespace rezo
