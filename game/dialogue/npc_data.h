#pragma once
// NPCData: one character's conversation (a data asset of data/dialogue/): its lines in the tag
// language, the first piece of each the speaker's name, and its answer sets, each answer a line
// "label=line". Files hold both languages, in the fields named by the language's suffix
// ("dialogTextEngl", "dialogTextEsp"); the library keeps one asset per file and language.

#include "engine/content/json_reader.h"

#include <string>
#include <vector>

namespace rezo {

struct NPCData {
    int ActualIndex = 0;  // the line the conversation is at
    int npcID = 0;
    std::vector<std::string> dialogText;
    std::vector<std::string> responseText;
    std::string name;  // the file's name
    std::string file;  // its path, for warnings
};

// One answer line of a set: the label before its first "=", the line after it.
struct DialogueAnswer {
    std::string label;
    int line = 0;
};
// The answers of a set (lines that are not "label=number" are left out).
std::vector<DialogueAnswer> ParseAnswers(const std::string& set);

// Reads a conversation file in the language whose suffix is `languageExt`.
// Lines past the longest a box shows are cut to it, each with a warning naming file and line.
void CutLongLines(std::vector<std::string>& lines, const std::string& file, const std::string& field);
// A content error when the lines' jumps loop with no choice and no end (FindEndlessJumps).
void RefuseEndlessJumps(const std::vector<std::string>& lines, const JsonReader& reader, const std::string& field);

NPCData ReadNPCData(JsonReader& reader, const std::string& name, const std::string& languageExt);

// The conversation of data/dialogue/<name>.json in a language ("Engl" or "Esp"), loaded on first
// use and kept (its ActualIndex lives with it); null when there is no such file.
NPCData* FindNPCData(const std::string& name, const std::string& languageExt);
// As FindNPCData, in the current language; a missing file is a content error.
NPCData& RequireNPCData(const std::string& name);

}  // namespace rezo
