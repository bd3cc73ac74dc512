// libFuzzer target: a line of dialogue as a designer might mistype it. Splits it, builds the
// shown texts, reads every tag body, and runs each tag through a live reader (with its label,
// button and a source of a few lines and answer sets) and presses its button, as a reveal
// would. Nothing may crash, hang or break the pieces' invariants.
//
// The same bytes, split at line breaks, are a conversation and a pop-up's text, read as their
// files are: neither may ever hold the player for ever (a loop of jumps found at load is a real
// loop, and a conversation passed at load ends from every line), a reveal is never slower than
// the slowest allowed, a pop-up's text never opens a pop-up, and a cut line is a prefix within
// the limit that leaves no tag open.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builder.h"
#include "engine/input/controls.h"
#include "game/core/game_controls.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialogue_jumps.h"
#include "game/dialogue/dialogue_tag.h"
#include "game/ui/pop_up_data.h"
#include "tests/support/test_world.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace rezo;

struct Rig {
    testing::TestWorld world;
    CustomTags* reader = nullptr;

    Rig() {
        Log::SetStderrLevel(LogLevel::Error);
        // The bindings the interface reads name the game's controls.
        ControlNames::Declare(GameControlNames());
        Canvas& canvas = UiBuilder::CreateCanvas(world.scene(), "Canvas");
        RectTransform& root = *canvas.GetComponent<RectTransform>();
        Text& label = UiBuilder::CreateText("Label", root, {0.5f, 0.5f}, {0, 0}, {1200, 300}, "");
        Button& button = UiBuilder::CreateButton("Next", root, {0.5f, 0}, {0, 60}, {200, 80}, "Next");
        GameObject& o = GameObject::Create("Reader");
        o.SetActive(false);
        reader = &o.AddComponent<CustomTags>();
        reader->texComponent = label;
        reader->button = button;
        o.SetActive(true);
    }
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// Where a press on the line leads, walked the plain way: the last in-range jump, unless a choice
// or a pop-up takes over.
int PressLeadsTo(const std::string& line, int lineCount) {
    const std::vector<std::string> pieces = SplitTagPieces(line);
    int next = -1;
    for (size_t i = 1; i < pieces.size(); i += 2) {
        const DialogueTag tag = ParseDialogueTag(pieces[i]);
        if (tag.kind == DialogueTag::Kind::ActiveAnswers || tag.kind == DialogueTag::Kind::PopUp) return -1;
        if (tag.kind == DialogueTag::Kind::GoTo) next = tag.index;
    }
    return next >= 0 && next < lineCount ? next : -1;
}

void CheckConversation(const std::vector<std::string>& lines) {
    const int n = static_cast<int>(lines.size());
    const std::vector<int> loop = FindEndlessJumps(lines);
    if (!loop.empty()) {
        // A real loop: each of its lines leads to the next, the last back to the first.
        for (size_t i = 0; i < loop.size(); ++i) {
            Check(PressLeadsTo(lines[static_cast<size_t>(loop[i])], n) == loop[(i + 1) % loop.size()]);
        }
        return;
    }
    // No loop: from every line, presses reach a choice, a pop-up or the end within n of them.
    for (int start = 0; start < n; ++start) {
        int at = start, presses = 0;
        while (at >= 0 && presses <= n) {
            at = PressLeadsTo(lines[static_cast<size_t>(at)], n);
            ++presses;
        }
        Check(at < 0);
    }
}

void CheckPopUpText(const std::vector<std::string>& lines) {
    nlohmann::json file = {{"imageInfo", {"treasure"}}, {"infoDisplayEngl", lines}, {"infoDisplayEsp", lines}};
    PopUpData data;
    try {
        JsonReader reader = JsonReader::Parse(file.dump(), "fuzz.json");
        data = ReadPopUpData(reader, "fuzz", "Engl");
    } catch (const ContentError&) {
        return;  // refused with its line: never shown
    } catch (const nlohmann::json::exception&) {
        return;  // bytes that are no UTF-8 text cannot be a file's string
    }
    for (const std::string& line : data.infoDisplay) {
        Check(line.size() <= kMaxDialogueLineBytes);
        const std::vector<std::string> pieces = SplitTagPieces(line);
        for (size_t i = 1; i < pieces.size(); i += 2) Check(ParseDialogueTag(pieces[i]).kind != DialogueTag::Kind::PopUp);
    }
    Check(FindEndlessJumps(data.infoDisplay).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    const std::string line(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> pieces = SplitTagPieces(line);
    size_t brackets = 0, kept = 0;
    for (char c : line) brackets += (c == '<' || c == '>') ? 1 : 0;
    for (const std::string& p : pieces) kept += p.size();
    Check(pieces.size() == brackets + 1);
    Check(kept + brackets == line.size());
    const std::string plain = JoinTextPieces(pieces);
    Check(plain.find('<') == std::string::npos && plain.find('>') == std::string::npos);
    ShownText(pieces, true);
    ShownText(pieces, false);

    CustomTags& reader = *rig.reader;
    // The first byte picks how many lines and answer sets the source has, so that jumps and sets
    // land both inside and outside them.
    const int lines = size > 0 ? data[0] % 6 : 0;
    reader.SetSource({"fuzz.json", 0, lines, lines / 2});
    reader.chatBubble = size > 1 && (data[1] & 1);
    reader.texComponent->SetText(reader.DisplayText(pieces));
    for (size_t i = 1; i < pieces.size(); i += 2) {
        const DialogueTag tag = ParseDialogueTag(pieces[i]);
        // Only a crawl raised to the slowest reveal is read and still has something to say.
        Check(tag.kind == DialogueTag::Kind::None || tag.problem.empty() || tag.kind == DialogueTag::Kind::Speed);
        if (tag.kind == DialogueTag::Kind::Speed) Check(tag.number >= kMinRevealSpeed && std::isfinite(tag.number));
        reader.RunTag(pieces[i], pieces, i);
        if (reader.next) Check(reader.index >= 0 && reader.index < lines);
    }
    reader.canInteract = true;
    reader.EvaluateNext();
    reader.EvaluateNext();
    reader.next = false;
    reader.index = 0;

    // The bytes as a file's lines.
    std::vector<std::string> fileLines(1);
    for (char c : line) {
        if (c == '\n' && fileLines.size() < 8) {
            fileLines.emplace_back();
        } else {
            fileLines.back().push_back(c);
        }
    }
    CheckConversation(fileLines);
    CheckPopUpText(fileLines);
    const std::string cut = CutDialogueLine(line);
    Check(cut.size() <= kMaxDialogueLineBytes && line.compare(0, cut.size(), cut) == 0);
    if (cut.size() < line.size()) Check(SplitTagPieces(cut).size() % 2 == 1);  // ends on a text piece
    Log::Clear();
    return 0;
}
