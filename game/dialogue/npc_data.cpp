/*
 * Turns a conversation file into an NPCData and hands out one shared copy per name and language.
 * Reading goes through both languages: lines are cut to length, then checked for endless jumps,
 * and each answer must parse, so a fault in one language also stops the other from loading. Only
 * the lines and answers of the requested language are kept. The copy is mutable, so a caller that
 * moves ActualIndex moves it for every holder.
 */
#include "game/dialogue/npc_data.h"

#include "engine/core/log.h"
#include "game/dialogue/dialog_config.h"
#include "game/dialogue/dialogue_jumps.h"
#include "game/dialogue/language_assets.h"

#include <charconv>
#include <sstream>

namespace rezo {
namespace {

bool ReadAnswer(const std::string& text, DialogueAnswer& out) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    std::string number = text.substr(eq + 1);
    while (!number.empty() && (number.back() == ' ' || number.back() == '\r')) number.pop_back();
    while (!number.empty() && number.front() == ' ') number.erase(0, 1);
    if (number.empty()) return false;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.line);
    // The number must fill the rest of the text: "12a" stops at the "a" and is refused, as is one
    // too big for an int.
    if (ec != std::errc() || end != number.data() + number.size()) return false;
    out.label = text.substr(0, eq);
    return true;
}

}  // namespace

void CutLongLines(std::vector<std::string>& lines, const std::string& file, const std::string& field) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() <= kMaxDialogueLineBytes) continue;
        Log::Warning(file + ": " + field + "[" + std::to_string(i) + "]: " + std::to_string(lines[i].size()) +
                     " bytes long; shown cut to " + std::to_string(kMaxDialogueLineBytes));
        lines[i] = CutDialogueLine(lines[i]);
    }
}

void RefuseEndlessJumps(const std::vector<std::string>& lines, const JsonReader& reader, const std::string& field) {
    const std::vector<int> loop = FindEndlessJumps(lines);
    if (loop.empty()) return;
    std::string path;
    for (int line : loop) path += std::to_string(line) + " -> ";
    reader.Fail(field, "lines " + path + std::to_string(loop.front()) +
                           " jump in a loop with no answer to choose and no end: the player would be held for ever");
}

std::vector<DialogueAnswer> ParseAnswers(const std::string& set) {
    std::vector<DialogueAnswer> answers;
    std::istringstream lines(set);
    for (std::string line; std::getline(lines, line);) {
        DialogueAnswer answer;
        if (ReadAnswer(line, answer)) answers.push_back(std::move(answer));
    }
    return answers;
}

NPCData ReadNPCData(JsonReader& reader, const std::string& name, const std::string& languageExt) {
    NPCData data;
    data.name = name;
    data.file = reader.file();
    data.npcID = reader.Int("npcID");
    for (const std::string ext : {"Engl", "Esp"}) {
        std::vector<std::string> lines = reader.Strings("dialogText" + ext);
        std::vector<std::string> answers = reader.Strings("responseText" + ext, true);
        if (lines.empty()) reader.Fail("dialogText" + ext, "needs at least one line");
        CutLongLines(lines, reader.file(), "dialogText" + ext);
        // Runs after the cut, so the jumps judged are those of the lines as kept.
        RefuseEndlessJumps(lines, reader, "dialogText" + ext);
        for (size_t i = 0; i < answers.size(); ++i) {
            std::istringstream set(answers[i]);
            // A blank line between two answers is refused too, having no "="; a newline at the
            // very end adds no line.
            for (std::string line; std::getline(set, line);) {
                DialogueAnswer answer;
                if (!ReadAnswer(line, answer))
                    reader.Fail("responseText" + ext + "[" + std::to_string(i) + "]",
                                "the answer \"" + line + "\" needs a line number after its \"=\"");
            }
        }
        if (ext == languageExt) {
            data.dialogText = std::move(lines);
            data.responseText = std::move(answers);
        }
    }
    reader.Finish();
    return data;
}

namespace {

LanguageAssets<NPCData>& Conversations() {
    static LanguageAssets<NPCData> assets("dialogue", ReadNPCData);
    return assets;
}

}  // namespace

NPCData* FindNPCData(const std::string& name, const std::string& languageExt) {
    return Conversations().Find(name, languageExt);
}

// Uses the language current at the call; a reference taken earlier stays with its own language and
// its own ActualIndex.
NPCData& RequireNPCData(const std::string& name) {
    return Conversations().Require(name, DialogConfig::CurrentExt(), "conversation");
}

}  // namespace rezo
