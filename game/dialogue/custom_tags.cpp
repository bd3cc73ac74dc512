/*
 * Types a dialogue line into a label and decides what a press does next. Read walks the pieces in
 * order, revealing the text ones and handing the tags to RunTag, which leaves its result in speed,
 * next and index or raises a static notification. EvaluateNext works on the same state:
 * completeText cuts the typing short, and canInteract stays false until Read has passed the last
 * piece. Read resets speed and both flags at its start, so one reveal at a time may run on a
 * reader.
 */
#include "game/dialogue/custom_tags.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/math/random.h"
#include "game/core/decimal_text.h"
#include "game/core/event_manager.h"
#include "game/core/singleton.h"
#include "game/dialogue/animator_dialogue_controller.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/vertex_effect.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace rezo {
namespace {

// The characters a piece shows: UTF-8 continuation bytes belong to the character before them.
int CharacterCount(const std::string& text) {
    // Counting bytes would overrun the label: "é" is the two bytes C3 A9, and A9 masked with C0
    // gives 80, so it adds nothing and the letter counts once.
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

Event<int> CustomTags::nextText;
Event<int> CustomTags::activateAnswers;
Event<> CustomTags::endText;

void CustomTags::Awake() {
    Log::Info(endText.Empty() ? "esta null" : "no está null");
    if (!chatBubble) {
        if (Button* b = button.get()) b->onClick.Add(this, &CustomTags::EvaluateNext);
    }
    vEffext = GetComponent<VertexEffect>();
    SceneManager::Get().sceneLoaded.Add(this, &CustomTags::OnSceneLoaded);
}

// Subscribers run before movement is given back. The dialogue manager's EndText drops its talking
// flag there; were that flag still set, its Update would hold the player again on the next frame.
void CustomTags::EndTheText() {
    Singleton::Instance().SetInCinematic(false);
    endText.Invoke();
    Singleton::Instance().SetCanMove(true);
}

void CustomTags::ClearNotifications() {
    nextText.Clear();
    endText.Clear();
    activateAnswers.Clear();
}

// A line of -1 is left out of the message, and without a file the object's name stands in. Pass
// `ignored` as false when the tag still takes effect, as a speed raised to the minimum does.
void CustomTags::Warn(const std::string& problem, bool ignored) const {
    std::string where = textSource.file.empty() ? gameObject().name() : textSource.file;
    if (textSource.line >= 0) where += " line " + std::to_string(textSource.line);
    Log::Warning(where + ": " + problem + (ignored ? "; the tag is ignored" : ""));
}

// The pieces are taken by value because the routine outlives the caller's vector: they must last
// across the waits.
Routine CustomTags::Read(std::vector<std::string> pieces) {
    // Tested after the waits inside the loop, since the reader may be destroyed while the routine
    // is suspended; no member may be touched before that test.
    Ref<CustomTags> self = this;
    canInteract = false;
    completeText = false;
    if (VertexEffect* effect = vEffext.get()) effect->StopDance();
    if (Text* label = texComponent.get()) {
        label->SetText("");
        // The whole text goes in at once and is uncovered by count, so a "dance" tag can find
        // words that are not visible yet.
        label->SetText(DisplayText(pieces));
        label->maxVisibleCharacters = 0;
    }
    DialogConfig* config = DialogConfig::instance.get();
    // Each line starts again at the configured speed, so a "speed=" tag lasts no longer than its
    // own line.
    speed = config ? config->speedText : 10;
    if (!chatBubble) {
        if (Button* b = button.get()) b->interactable = true;
    }
    // "Hi <speed=5>you" arrives as "Hi ", "speed=5", "you": odd positions are tags, even ones
    // text.
    for (size_t position = 0; position < pieces.size(); ++position) {
        if (position % 2 == 1) {
            // Tags run even after a press has completed the text; otherwise skipping the typing
            // would also skip the line's jump or its answers.
            RunTag(pieces[position], pieces, position);
            co_await Wait::NextFrame();
            if (!self) co_return;
            continue;
        }
        if (completeText) continue;
        const int letters = CharacterCount(pieces[position]);
        for (int letter = 0; letter < letters; ++letter) {
            Log::Info("Speed= " + DecimalText(speed));
            const size_t usable = std::min<size_t>(clips.size(), 4);
            if (usable > 0) {
                if (AudioSource* s = source.get()) {
                    // A draw of its own, so that the typing leaves the run's random sequence alone.
                    static Random typing(0x7e4c);
                    s->PlayOneShot(clips[static_cast<size_t>(typing.Range(0, static_cast<int>(usable)))], 1);
                }
            }
            if (Text* label = texComponent.get()) label->maxVisibleCharacters += 1;
            if (completeText) break;
            co_await Wait::Seconds(1.0f / speed);
            if (!self) co_return;
            // A press during the wait has already uncovered everything, so counting on would push
            // the visible count past the end. At speed 10 the press is noticed within 0.1 seconds.
            if (completeText) break;
        }
    }
    if (!chatBubble) {
        Button* b = button.get();
        // An "ActiveAnswers=" or "popUp" tag has switched the button off by now, and the line must
        // then not be advanced by a press.
        if (b && b->interactable) canInteract = true;
    }
    co_await Wait::NextFrame();
}

// The first press during typing shows the rest of the line; a later one follows the pending jump
// or ends the text.
void CustomTags::EvaluateNext() {
    Text* label = texComponent.get();
    if (label && label->maxVisibleCharacters < label->characterCount()) {
        label->maxVisibleCharacters = label->characterCount();
        completeText = true;
        return;
    }
    // After a completing press the remaining tags still take a frame each. Until Read is through
    // them a "GoTo=" may be unread, and a press accepted here would end the conversation too
    // early.
    if (!canInteract) return;
    if (!next) {
        // The text is over; until a new line is read, further presses do nothing (the box is
        // still sliding out, and a pop-up may be opening over it).
        canInteract = false;
        if (Button* b = button.get()) b->interactable = false;
        EndTheText();
    } else {
        // Cleared before the next line starts: a "GoTo=" at its very start runs at once, inside
        // this call, and must not be lost.
        next = false;
        nextText.Invoke(index);
    }
}

void CustomTags::RunTag(const std::string& written, const std::vector<std::string>& pieces, size_t position) {
    const DialogueTag tag = ParseDialogueTag(written);
    using Kind = DialogueTag::Kind;
    switch (tag.kind) {
    case Kind::None:
        // An unknown tag carries no problem and passes silently, so markup meant for the label
        // raises no warning.
        if (!tag.problem.empty()) Warn(tag.problem);
        return;
    case Kind::Speed:
        if (!tag.problem.empty()) Warn(tag.problem, false);
        speed = tag.number;
        Log::Info("Reveal speed " + DecimalText(speed));
        return;
    case Kind::Dance:
        StartDance(pieces, position);
        return;
    case Kind::GoTo:
        // With 5 lines, 0 to 4 pass and "GoTo=5" is refused; a count of -1 lets any number
        // through.
        if (!InRange(tag.index, textSource.lineCount)) {
            Warn("\"GoTo=" + std::to_string(tag.index) + "\" is past the last line");
            return;
        }
        Log::Info("Entrando al goto");
        index = tag.index;
        next = true;
        return;
    case Kind::ActiveAnswers:
        if (!InRange(tag.index, textSource.answerSetCount)) {
            Warn("\"ActiveAnswers=" + std::to_string(tag.index) + "\" names no answer set");
            return;
        }
        // Switched off before the notification, so that Read finds it off at the end of the line
        // and the question can't be skipped.
        if (Button* b = button.get()) b->interactable = false;
        index = tag.index;
        Log::Info("Answers " + std::to_string(tag.index));
        activateAnswers.Invoke(tag.index);
        return;
    case Kind::Event:
        // A pending jump would lead there.
        if (!InRange(tag.index, textSource.lineCount)) {
            Warn("\"Event=" + std::to_string(tag.index) + "\" is past the last line");
            return;
        }
        index = tag.index;
        Log::Info("Event " + std::to_string(tag.index));
        return;
    case Kind::Anim:
        Log::Info("Anim " + std::to_string(tag.index) + " " + tag.state);
        AnimatorDialogueController::instance().ExPlayAnim(tag.index, tag.state);
        return;
    case Kind::PopUp:
        Log::Info("PopUp");
        // The text hands over to the pop-up: its button no longer ends or continues anything.
        if (!chatBubble) {
            if (Button* b = button.get()) b->interactable = false;
        }
        // Raises the notification alone, not EndTheText, so this step does not give movement back
        // while the pop-up opens.
        endText.Invoke();
        if (EventManager* hub = EventManager::instance.get()) hub->ExInitPopUp();
        return;
    case Kind::CImage:
        Log::Info("Picture " + std::to_string(tag.index));
        if (EventManager* hub = EventManager::instance.get()) hub->ExChangePopUpImage(tag.index);
        return;
    }
}

void CustomTags::StartDance(const std::vector<std::string>& pieces, size_t position) {
    std::string piece;
    // Takes the first text after the tag that isn't empty. Two tags in a row have an empty piece
    // between them, so for "<dance><speed=5>hola" the search passes position 2 and finds "hola" at
    // 4.
    for (size_t i = position + 1; i < pieces.size(); ++i) {
        if (i % 2 == 0 && !pieces[i].empty()) {
            piece = pieces[i];
            break;
        }
    }
    Text* label = texComponent.get();
    if (!label) return;
    const TextInfo& info = label->textInfo();
    // The laid-out words by their text, each with the span of all its places: one pass over the
    // label and one over the piece, so a long line costs its length, not its length squared.
    struct Span {
        int first, last;
    };
    std::unordered_map<std::string, Span> laidWords;
    laidWords.reserve(info.wordInfo.size());
    for (const WordInfo& laid : info.wordInfo) {
        // A word laid out at characters 4..5 and again at 20..21 is stored as 4..21, so a repeated
        // word widens the dance to cover both places.
        auto [it, added] = laidWords.try_emplace(laid.GetWord(), Span{laid.firstCharacterIndex, laid.lastCharacterIndex});
        if (!added) {
            it->second.first = std::min(it->second.first, laid.firstCharacterIndex);
            it->second.last = std::max(it->second.last, laid.lastCharacterIndex);
        }
    }
    std::optional<int> first;
    int last = 0;
    std::istringstream words(piece);
    for (std::string word; std::getline(words, word, ' ');) {
        // Commas go so that "hola," is looked up as "hola"; other punctuation stays part of the
        // word.
        std::erase(word, ',');
        if (word.empty()) continue;
        const auto laid = laidWords.find(word);
        if (laid == laidWords.end()) continue;
        // The found words merge into one unbroken range, so anything between the first and the
        // last dances too, even a word that was not found.
        first = std::min(first.value_or(laid->second.first), laid->second.first);
        last = std::max(last, laid->second.last);
    }
    if (!first) {
        Log::Info("Dance: no word of \"" + piece + "\" found");
        return;
    }
    Log::Info("Dance " + std::to_string(*first) + ".." + std::to_string(last));
    if (VertexEffect* effect = vEffext.get()) effect->Dance(*first, last);
}

}  // namespace rezo
