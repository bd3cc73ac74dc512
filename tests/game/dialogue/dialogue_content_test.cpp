// The dialogue and pop-up files: what loading refuses, and that every shipped line's tags are
// well formed and lead somewhere that exists, in both languages.
#include "game/dialogue/npc_data.h"

#include "engine/content/asset_library.h"
#include "engine/content/content_error.h"
#include "game/dialogue/dialogue_tag.h"
#include "game/ui/pop_up_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rezo {
namespace {

namespace fs = std::filesystem;

// Lists the .json files of a data folder by name without the extension, so a newly added
// conversation or pop-up is checked without touching the tests. The directory's order is
// unspecified, which is harmless because each file is checked by itself.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(DataPath(folder)))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    return names;
}

// Every tag of every line: well formed, its jumps and sets within what the file holds.
void CheckLines(const std::string& file, const std::vector<std::string>& lines, int answerSets, int pictures) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> pieces = SplitTagPieces(lines[i]);
        // Text and tags alternate in the pieces, with the tags at the odd places and without their
        // brackets: "Bob<speed=20>Hi" gives "Bob", "speed=20", "Hi", and only piece 1 is parsed.
        for (size_t p = 1; p < pieces.size(); p += 2) {
            const DialogueTag tag = ParseDialogueTag(pieces[p]);
            const std::string where = file + " line " + std::to_string(i) + " <" + pieces[p] + ">";
            EXPECT_TRUE(tag.problem.empty()) << where << ": " << tag.problem;
            using Kind = DialogueTag::Kind;
            // Line numbers count from 0, so in a file of five lines GoTo=4 is the last jump
            // allowed.
            if (tag.kind == Kind::GoTo) {
                EXPECT_LT(tag.index, static_cast<int>(lines.size())) << where;
            }
            // Pop-ups are checked with 0 answer sets, so an ActiveAnswers tag in one of them fails
            // whichever set it names.
            if (tag.kind == Kind::ActiveAnswers) {
                EXPECT_LT(tag.index, answerSets) << where;
            }
            // Conversations are checked with 0 pictures, so in the same way a CImage tag does not
            // belong in them.
            if (tag.kind == Kind::CImage) {
                EXPECT_LT(tag.index, pictures) << where;
            }
            if (tag.kind == Kind::Anim) {
                EXPECT_TRUE(tag.index == 1 || tag.index == 2) << where;
                EXPECT_TRUE(tag.state == "speak" || tag.state == "wait") << where;
            }
        }
    }
}

TEST(DialogueContent, EveryConversationAndPopUpLeadsWhereItsLinesExist) {
    for (const std::string& name : Names("dialogue")) {
        NPCData* engl = FindNPCData(name, "Engl");
        NPCData* esp = FindNPCData(name, "Esp");
        // Stops the test here, since both pointers are dereferenced below.
        ASSERT_TRUE(engl && esp) << name;
        EXPECT_EQ(engl->dialogText.size(), esp->dialogText.size()) << name << ": both languages line for line";
        EXPECT_EQ(engl->responseText.size(), esp->responseText.size()) << name;
        for (NPCData* data : {engl, esp}) {
            CheckLines(data->file, data->dialogText, static_cast<int>(data->responseText.size()), 0);
            for (const std::string& set : data->responseText) {
                // One set holds several answers, each with the line it leads to, as in "Yes=1".
                // That line must exist in the same language's text, just like the target of a
                // GoTo.
                for (const DialogueAnswer& a : ParseAnswers(set)) {
                    EXPECT_LT(a.line, static_cast<int>(data->dialogText.size())) << data->file << ": " << a.label;
                }
            }
        }
    }
    for (const std::string& name : Names("popups")) {
        for (const char* ext : {"Engl", "Esp"}) {
            const PopUpData* data = FindPopUpData(name, ext);
            ASSERT_NE(data, nullptr) << name;
            CheckLines(data->file, data->infoDisplay, 0, static_cast<int>(data->imageInfo.size()));
        }
    }
}

TEST(DialogueContent, BadFilesStopWithTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each file has one fault. In the third, "No" lacks its "=line" part, and in the fourth "uno"
    // is not a number; the [0] in the expected field counts answer sets, not the answers within a
    // set.
    const Case cases[] = {
        {R"({"npcID": 1, "dialogTextEngl": ["a"]})", "dialogTextEsp"},
        {R"({"npcID": 1, "dialogTextEngl": [], "dialogTextEsp": ["a"]})", "dialogTextEngl"},
        {R"({"npcID": 1, "dialogTextEngl": ["a"], "dialogTextEsp": ["a"], "responseTextEngl": ["Yes=1\nNo"]})",
         "responseTextEngl[0]"},
        {R"({"npcID": 1, "dialogTextEngl": ["a"], "dialogTextEsp": ["a"], "responseTextEsp": ["Si=uno"]})",
         "responseTextEsp[0]"},
        {R"({"npcID": 1, "dialogTextEngl": ["a"], "dialogTextEsp": ["a"], "speech": 2})", "speech"},
    };
    for (const Case& c : cases) {
        try {
            JsonReader reader = JsonReader::Parse(c.json, "data/dialogue/bad.json");
            // English is asked for every time, yet faults in the Spanish fields must stop the load
            // too, so a broken translation is found whichever language is in use.
            ReadNPCData(reader, "bad", "Engl");
            // Reached only when nothing was thrown. ADD_FAILURE records it and lets the remaining
            // cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("data/dialogue/bad.json"), std::string::npos) << what;
            // Only the file and the field are looked for, so the rest of the message may be
            // reworded.
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    try {
        // Both texts are present, which leaves the unknown picture name as the one reason to
        // refuse the file.
        JsonReader reader = JsonReader::Parse(R"({"imageInfo": ["portrait"], "infoDisplayEngl": ["a"], "infoDisplayEsp": ["a"]})",
                                              "data/popups/bad.json");
        ReadPopUpData(reader, "bad", "Engl");
        ADD_FAILURE() << "an unknown picture";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("imageInfo"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rezo
