// libFuzzer target: a line of dialogue as a designer might mistype it. Splits it, builds the
// shown texts, reads every tag body, and runs each tag through a live reader (with its label,
// button and a source of a few lines and answer sets) and presses its button, as a reveal
// would. Nothing may crash, hang or break the pieces' invariants.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_builder.h"
#include "game/dialogue/custom_tags.h"
#include "game/dialogue/dialogue_tag.h"
#include "tests/support/test_world.h"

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
        Check(tag.kind == DialogueTag::Kind::None || tag.problem.empty());
        reader.RunTag(pieces[i], pieces, i);
        if (reader.next) Check(reader.index >= 0 && reader.index < lines);
    }
    reader.canInteract = true;
    reader.EvaluateNext();
    reader.EvaluateNext();
    reader.next = false;
    reader.index = 0;
    Log::Clear();
    return 0;
}
