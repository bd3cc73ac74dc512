// Strict content reading: each bad file stops with one line naming file, field and problem.
#include "engine/content/json_reader.h"

#include <gtest/gtest.h>

namespace rezo {
namespace {

// A small content type whose fields between them need required, ranged, optional, list and nested
// reads.
struct Gun {
    std::string name;
    float fireRate = 0;
    int magazine = 0;
    bool charge = false;
    Color tint;
    std::vector<std::string> bullets;
    // Stays at zero when the file has no "muzzle" object, since ReadGun sets it only inside that
    // branch.
    Vec3 muzzle{0, 0, 0};
};

// The fields are read in a fixed order and the first problem throws, so a bad file gives one
// message. The name passed to Parse opens each message.
Gun ReadGun(const std::string& text) {
    JsonReader r = JsonReader::Parse(text, "data/guns/test.json");
    Gun g;
    g.name = r.String("name");
    g.fireRate = r.Float("fireRate", 0.01f, 10.0f);
    g.magazine = r.Int("magazine", 1, 100);
    g.charge = r.OptionalBool("charge", false);
    g.tint = r.OptionalColor("tint", Color::white);
    // The true lets the list be absent: the "Unknown" row below has no bullets and still gets as
    // far as Finish.
    g.bullets = r.Strings("bullets", true);
    if (auto muzzle = r.OptionalObject("muzzle")) {
        g.muzzle = muzzle->Vector3("offset");
        // The nested object has a reader of its own, which is finished separately; an extra field
        // in it is reported with its path, as in muzzle.x.
        muzzle->Finish();
    }
    // Finish comes after the reads because it refuses whatever field none of them asked for.
    r.Finish();
    return g;
}

// The "// note" key is never read and yet accepted, so such keys serve as comments. Charge is
// absent and takes its default, and the 80 in the tint is hexadecimal for 128.
TEST(JsonReader, ReadsAGoodFile) {
    const Gun g = ReadGun(R"({"name": "Pistol", "fireRate": 0.2, "magazine": 5, "tint": "#FF8000",
                              "bullets": ["Basic"], "muzzle": {"offset": [0, 1, 0.5]}, "// note": "ok"})");
    EXPECT_EQ(g.name, "Pistol");
    EXPECT_FLOAT_EQ(g.fireRate, 0.2f);
    EXPECT_EQ(g.magazine, 5);
    EXPECT_FALSE(g.charge);
    EXPECT_FLOAT_EQ(g.tint.g, 128.0f / 255.0f);
    EXPECT_EQ(g.bullets, std::vector<std::string>{"Basic"});
    EXPECT_FLOAT_EQ(g.muzzle.z, 0.5f);
}

struct BadContent {
    const char* label;
    const char* text;
    const char* line;  // the whole message
};

class BadContentFile : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentFile, StopsWithOneLine) {
    try {
        ReadGun(GetParam().text);
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        // The whole message is compared, so any change of wording in the reader must be made in
        // the table too.
        EXPECT_EQ(std::string(e.what()), GetParam().line);
    }
}

// Each row but the last two-element array is an object with one fault, and the fields read before
// that fault are good, so the expected message is the first one met. "firerate" shows that names
// are case-sensitive. The labels become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentFile,
    ::testing::Values(
        BadContent{"Missing", R"({"fireRate": 0.2, "magazine": 5})", "data/guns/test.json: name: is missing"},
        BadContent{"WrongType", R"({"name": 3, "fireRate": 0.2, "magazine": 5})",
                   "data/guns/test.json: name: must be a string, not a number"},
        BadContent{"OutOfRange", R"({"name": "P", "fireRate": 0.2, "magazine": 0})",
                   "data/guns/test.json: magazine: 0 is out of range 1 to 100"},
        BadContent{"NotWhole", R"({"name": "P", "fireRate": 0.2, "magazine": 2.5})",
                   "data/guns/test.json: magazine: must be a whole number, not a number"},
        BadContent{"Unknown", R"({"name": "P", "fireRate": 0.2, "magazine": 5, "firerate": 1})",
                   "data/guns/test.json: firerate: is not a known field"},
        BadContent{"NestedUnknown", R"({"name": "P", "fireRate": 0.2, "magazine": 5, "muzzle": {"offset": [0,0,0], "x": 1}})",
                   "data/guns/test.json: muzzle.x: is not a known field"},
        BadContent{"BadColour", R"({"name": "P", "fireRate": 0.2, "magazine": 5, "tint": "orange"})",
                   "data/guns/test.json: tint: \"orange\" is not a colour like \"#FF8800\" or \"#FF880080\""},
        BadContent{"NotAnObject", R"([1, 2])", "data/guns/test.json: must be a JSON object, not an array"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(JsonReader, BadJsonAndMissingFilesNameTheFile) {
    // Only the type of the error is checked for broken JSON; for the missing file the whole line
    // is, with the system's own reason at its end.
    EXPECT_THROW(JsonReader::Parse("{", "a.json"), ContentError);
    try {
        JsonReader::Load("/nonexistent/b.json");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/b.json: cannot be read: No such file or directory");
    }
}

}  // namespace
}  // namespace rezo
