#include "game/dialogue/dialog_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/npc_data.h"

#include <sstream>

namespace rezo {

// nextText is left out here: StartText adds it and EndText removes it, so jumps reach this manager
// while its conversation is open.
void DIalogManager::Start() {
    CustomTags::endText.Add(this, &DIalogManager::EndText);
    CustomTags::activateAnswers.Add(this, &DIalogManager::ActivateAnswers);
    EventManager::initText.Add(this, &DIalogManager::StartText);
}

void DIalogManager::StartText(NPCData* data) {
    CustomTags* box = npcDialog.get();
    // Leaves before anything is held or subscribed; with no box or no data, no text end would come
    // to release the player.
    if (!box || !data) return;
    CustomTags::nextText.Add(this, &DIalogManager::Read);
    talking_ = true;
    actualData = data;
    box->gameObject().SetActive(true);
    Singleton::Instance().SetCanMove(false);
    Read(0);
}

void DIalogManager::Read(int i) {
    CustomTags* box = npcDialog.get();
    if (!box || !actualData) return;
    const int count = static_cast<int>(actualData->dialogText.size());
    if (i < 0 || i >= count) {
        // A jump or an answer to a line that does not exist ends the conversation as its last
        // press would, rather than leaving the player in a box with nothing to read.
        Log::Warning(actualData->file + ": line " + std::to_string(i) + " does not exist (0.." +
                     std::to_string(count - 1) + "); the conversation ends");
        CustomTags::EndTheText();
        return;
    }
    if (Text* label = box->texComponent.get()) {
        label->SetText("");
        label->ForceMeshUpdate();
    }
    std::vector<std::string> pieces = CustomTags::TextArray(actualData->dialogText[static_cast<size_t>(i)]);
    // The text before a line's first tag is the speaker's name: "Guard<speed=5>Halt" names Guard
    // and types "Halt". Splitting gives at least one piece, so the first is there even for an
    // empty line.
    if (Text* name = npcName.get()) name->SetText(pieces[0]);
    // Emptied, not erased: erasing it would shift the rest by one place, and the reader would type
    // the tags and run the text as tags.
    pieces[0] = "";
    actualData->ActualIndex = i;
    // Set before the reveal starts, because a tag at the very start of the line is already checked
    // against these counts.
    box->SetSource({actualData->file, i, count, static_cast<int>(actualData->responseText.size())});
    // One reveal at a time: an answer picked while a line still types starts the next afresh.
    StopCoroutine(reading_);
    reading_ = StartCoroutine(box->Read(std::move(pieces)));
}

void DIalogManager::ReadAveText(int i) {
    if (DialogConfig* config = DialogConfig::instance.get()) {
        if (GameObject* panel = config->dialogPanel.get()) panel->SetActive(true);
    }
    Read(i);
}

void DIalogManager::ClickEvent(int i) {
    // Remembers the frame because the buttons go dead just below: AnswersShown then turns false,
    // and Update could take the same key press as an advance of the new line.
    answeredFrame_ = Time::frameCount();
    // A second click in the moment before the answers hide must not read twice.
    for (const Ref<Button>& answer : answers) {
        if (Button* b = answer.get()) b->interactable = false;
    }
    Read(i);
    // The buttons stay visible for a tenth of a second after the pick, though no longer usable.
    Invoke(&DIalogManager::HideAnswers, 0.1f);
}

void DIalogManager::HideAnswers() {
    for (const Ref<Button>& answer : answers) {
        if (Button* b = answer.get()) b->gameObject().SetActive(false);
    }
}

void DIalogManager::ActivateAnswers(int index) {
    if (!actualData || index < 0 || index >= static_cast<int>(actualData->responseText.size())) return;
    std::istringstream lines(actualData->responseText[static_cast<size_t>(index)]);
    size_t k = 0;
    Button* first = nullptr;
    // The set holds one answer per line, and the line's place picks the button. A malformed line
    // still uses up its place: if the second is bad, the second button is skipped and the third
    // answer stays on the third.
    for (std::string line; std::getline(lines, line); ++k) {
        const std::vector<DialogueAnswer> parsed = ParseAnswers(line);
        if (parsed.empty()) {
            Log::Warning(actualData->file + ": answer \"" + line + "\" has no line number after its \"=\"");
            continue;
        }
        if (k >= answers.size()) {
            Log::Warning(actualData->file + ": answer set " + std::to_string(index) + " has more answers than the box has buttons");
            break;
        }
        const DialogueAnswer& answer = parsed.front();
        Button* button = answers[k].get();
        if (!button) continue;
        button->gameObject().SetActive(true);
        button->interactable = true;
        Log::Info(std::to_string(answer.line));
        // The labels and actions of the buttons are the answers'.
        if (Text* label = button->gameObject().GetComponentInChildren<Text>()) label->SetText(answer.label);
        // Buttons are reused between sets; without this, a click would also run the jumps of
        // earlier answers.
        button->onClick.Clear();
        // Copied out because `parsed` dies with this turn of the loop, while the click comes much
        // later.
        const int line_ = answer.line;
        button->onClick.Add(this, [this, line_] { ClickEvent(line_); });
        if (!first) first = button;
    }
    if (first) {
        // Gives the keys a starting point, as Enter acts on the selected button.
        if (UiSystem* ui = UiSystem::Find()) ui->SetSelected(first);
    }
}

// Dropping talking_ stops Update from renewing the hold. This also runs when a "popUp" tag ends
// the text, not just after the last press.
void DIalogManager::EndText() {
    talking_ = false;
    CustomTags::nextText.Remove(this, &DIalogManager::Read);
    if (GameObject* panel = gameplayPanel.get()) panel->SetActive(true);
}

bool DIalogManager::AnswersShown() const {
    for (const Ref<Button>& answer : answers) {
        // Being usable counts as well as being visible, so answers just picked and waiting to hide
        // are not taken as an open choice.
        if (answer && answer->gameObject().activeInHierarchy() && answer->interactable) return true;
    }
    return false;
}

void DIalogManager::MoveAnswerSelection(int step) {
    std::vector<Button*> shown;
    for (const Ref<Button>& answer : answers) {
        if (answer && answer->gameObject().activeInHierarchy() && answer->interactable) shown.push_back(answer.get());
    }
    UiSystem* ui = UiSystem::Find();
    if (shown.empty() || !ui) return;
    int at = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == ui->selected()) at = static_cast<int>(i);
    }
    const int n = static_cast<int>(shown.size());
    // Wraps at both ends. With three answers, going up from 0 gives -1 % 3 = -1 in C++, and adding
    // 3 brings it to 2, the last. With none of them selected, either arrow picks the first.
    at = at < 0 ? 0 : ((at + step) % n + n) % n;
    ui->SetSelected(shown[static_cast<size_t>(at)]);
}

void DIalogManager::Update() {
    if (talking_) {
        Singleton& run = Singleton::Instance();
        run.SetInCinematic(true);
        run.SetCanMove(false);
    }
    CustomTags* box = npcDialog.get();
    if (!box || !box->gameObject().activeInHierarchy()) return;
    if (AnswersShown()) {
        // Enter and the pad's A pick the selected answer through the interface.
        if (Input::GetKeyDown(Key::Up)) MoveAnswerSelection(-1);
        if (Input::GetKeyDown(Key::Down)) MoveAnswerSelection(1);
        // While a choice is open the advance keys must not reach the dialogue button.
        return;
    }
    // The frame an answer was picked, its key press has done its work.
    if (answeredFrame_ == Time::frameCount()) return;
    // Time stopped (the pause menu over it): the keys are the menu's.
    if (Time::timeScale() == 0) return;
    const bool advance = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) ||
                         Input::GetPadButtonDown(PadButton::A);
    Button* button = dialogButton.get();
    // Goes through the button's own click, so keys and pointer share one path and a button
    // switched off by a tag stops both.
    if (advance && button && button->interactable) button->Click();
}

}  // namespace rezo
