/*
 * Reads JSON strictly and hands out typed fields, turning each mistake into a ContentError that
 * names the file and the field's path. Load reads the file, ParseStrictJson builds the tree and
 * Parse wraps its root in a JsonReader. Readers for nested objects point into that same tree and
 * share ownership of it, so they may outlive the reader they came from. Each reader notes the
 * fields asked for, and Finish, called after the last read, refuses those nobody asked for.
 */
#include "engine/content/json_reader.h"

#include "engine/content/bounded_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace rezo {
namespace {

using nlohmann::json;

std::string TypeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

// Stream formatting keeps limits short in messages: 20000 rather than the 20000.000000 of
// std::to_string.
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A number as the file has it (nlohmann keeps the kind: signed, unsigned or floating).
std::string AsWritten(const json& v) { return v.dump(); }

// Whether a JSON number fits a float without turning into infinity.
bool FitsFloat(const json& v) {
    // Compared as a double, because 1e39 is finite there but beyond the largest float, about
    // 3.4e38.
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The -1 for any other character is what ColorValue's shape test relies on.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A parser callback that refuses an object naming a field twice (the library would keep the last
// one in silence), naming the field by its path.
json::parser_callback_t DuplicateKeyCheck(const std::string& file) {
    // One open object or array. The keys are kept per level, so the same name may appear in two
    // different objects.
    struct Level {
        std::string path;
        bool object = false;
        std::set<std::string> keys;
    };
    struct State {
        std::vector<Level> levels;
        std::string lastKey;
    };
    // Held by shared_ptr because the parser's callback can be copied, and all copies must see the
    // same stack. It also has to outlive this function.
    auto state = std::make_shared<State>();
    auto join = [](const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; };
    return [file, state, join](int /*depth*/, json::parse_event_t event, json& parsed) {
        std::vector<Level>& levels = state->levels;
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start: {
                // A container inside an array is named by the array's field.
                std::string path = levels.empty() ? "" : levels.back().path;
                // Only a container inside an object takes the key just read. For {"sounds":
                // [{"tones": []}]} the levels are "", "sounds", "sounds" again for the array's
                // item, and then "sounds.tones".
                if (!levels.empty() && levels.back().object) path = join(path, state->lastKey);
                levels.push_back({path, event == json::parse_event_t::object_start, {}});
                state->lastKey.clear();
                break;
            }
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!levels.empty()) levels.pop_back();
                state->lastKey.clear();
                break;
            case json::parse_event_t::key: {
                const std::string key = parsed.get<std::string>();
                if (!levels.empty() && !levels.back().keys.insert(key).second) {
                    // ContentError is not one of the library's exceptions, so it passes through
                    // the catch in ParseStrictJson with its field path intact.
                    throw ContentError(file, join(levels.back().path, key), "is given twice in one object");
                }
                state->lastKey = key;
                break;
            }
            default: break;
        }
        // Returning false would make the parser drop the value from the tree.
        return true;
    };
}

}  // namespace

std::string JsonErrorText(const nlohmann::json::exception& e) {
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    return what;
}

JsonReader JsonReader::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadBoundedFile(path, kContentFileLimit, error);
    if (!text) throw ContentError(path, "", error);
    return Parse(*text, path);
}

nlohmann::json ParseStrictJson(const std::string& text, const std::string& file) {
    // A NUL is never part of a text file: a file padded or cut by a tool is refused, not read
    // up to it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        throw ContentError(file, "", "holds a NUL byte at offset " + std::to_string(nul) + ": not a text file");
    }
    try {
        return json::parse(text, DuplicateKeyCheck(file));
    } catch (const json::exception& e) {
        // Parse errors, and numbers too large for a double (an out_of_range error).
        throw ContentError(file, "", "not valid JSON: " + JsonErrorText(e));
    }
}

JsonReader JsonReader::Parse(const std::string& text, const std::string& file) {
    auto doc = std::make_shared<json>(ParseStrictJson(text, file));
    // Fields are looked up by name, which only makes sense on an object; a file holding a bare
    // array or number stops here.
    if (!doc->is_object()) throw ContentError(file, "", "must be a JSON object, not " + TypeName(*doc));
    JsonReader r(doc.get(), file, "");
    // The constructor takes a plain pointer, so this is what keeps the tree alive once doc goes
    // out of scope.
    r.owned_ = doc;
    return r;
}

JsonReader::JsonReader(const json* value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

std::string JsonReader::FieldPath(const std::string& field) const {
    return path_.empty() ? field : path_ + "." + field;
}

// Always throws, and callers rely on that: Get dereferences its pointer right after the test. An
// empty field blames the object itself rather than one of its members.
void JsonReader::Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, field.empty() ? path_ : FieldPath(field), problem);
}

// Does not mark the field as read, so a field that is only tested for is still refused by Finish.
bool JsonReader::Has(const std::string& field) const { return value_->contains(field); }

// Marks the field as known whether or not it is there, and returns null when it is absent. A field
// holding a JSON null is found, and then fails the caller's type test.
const json* JsonReader::Find(const std::string& field) {
    read_.insert(field);
    auto it = value_->find(field);
    return it == value_->end() ? nullptr : &*it;
}

const json& JsonReader::Get(const std::string& field) {
    const json* v = Find(field);
    if (!v) Fail(field, "is missing");
    return *v;
}

float JsonReader::Float(const std::string& field, float min, float max) {
    const json& v = Get(field);
    if (!v.is_number()) Fail(field, "must be a number, not " + TypeName(v));
    // Checked as a double before narrowing, so an oversized number is reported as out of range
    // instead of becoming infinity.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(field, AsWritten(v) + " is out of range " + Number(min) + " to " + Number(max));
    }
    return static_cast<float>(d);
}

int JsonReader::Int(const std::string& field, int min, int max) {
    const json& v = Get(field);
    // Goes by how the number is written: 3 is accepted, while 3.0 is stored as floating point and
    // refused.
    if (!v.is_number_integer()) Fail(field, "must be a whole number, not " + TypeName(v));
    // Unsigned values above the signed range would wrap if read as int64_t.
    bool inRange;
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // The signs of the limits are tested first, since a negative limit cast to unsigned would
        // become huge. With limits -5 to 10, a 7 only has to pass the upper one.
        inRange = max >= 0 && u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
    } else {
        const int64_t i = v.get<int64_t>();
        inRange = i >= min && i <= max;
    }
    if (!inRange) {
        Fail(field, AsWritten(v) + " is out of range " + std::to_string(min) + " to " + std::to_string(max));
    }
    // The value is known to lie between two ints by now, so neither conversion changes it.
    return static_cast<int>(v.get<int64_t>());
}

bool JsonReader::Bool(const std::string& field) {
    const json& v = Get(field);
    if (!v.is_boolean()) Fail(field, "must be true or false, not " + TypeName(v));
    return v.get<bool>();
}

std::string JsonReader::String(const std::string& field) {
    const json& v = Get(field);
    if (!v.is_string()) Fail(field, "must be a string, not " + TypeName(v));
    return v.get<std::string>();
}

// Returns the name as written, matched exactly and with case; the message lists the accepted names
// in the order given.
std::string JsonReader::Enum(const std::string& field, const std::vector<std::string>& names) {
    const std::string s = String(field);
    if (std::find(names.begin(), names.end(), s) == names.end()) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        Fail(field, "\"" + s + "\" is not one of " + list);
    }
    return s;
}

Vec2 JsonReader::Vector2(const std::string& field) {
    const json& v = Get(field);
    // The size is tested before the items, so indexing never goes past the end of a shorter array.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Fail(field, "must be two numbers [x, y]");
    }
    // Comes after the shape test, because CheckFinite expects every item to be a number.
    CheckFinite(field, v);
    return {v[0].get<float>(), v[1].get<float>()};
}

Vec3 JsonReader::Vector3(const std::string& field) {
    const json& v = Get(field);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        Fail(field, "must be three numbers [x, y, z]");
    }
    CheckFinite(field, v);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Color JsonReader::ColorValue(const std::string& field) {
    const json& v = Get(field);
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Every character is checked here, so the decoding below never meets the -1 of HexDigit.
        const bool shapeOk = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                             std::all_of(s.begin() + 1, s.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!shapeOk) Fail(field, "\"" + s + "\" is not a colour like \"#FF8800\" or \"#FF880080\"");
        // Two digits make one part: in "#FF8800" the "88" is 8 * 16 + 8 = 136, and 136 / 255 is
        // about 0.533. Without a fourth pair alpha is 1.
        auto byte = [&](size_t i) { return static_cast<float>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4) ||
        !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); })) {
        Fail(field, "must be a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    }
    CheckFinite(field, v);
    Color c{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    // Needed for the array form only; the hex form can't leave the range from 0 to 1.
    for (float f : {c.r, c.g, c.b, c.a}) {
        if (f < 0 || f > 1) Fail(field, "colour parts must be between 0 and 1");
    }
    return c;
}

// The fallback is returned as given, without a test against min and max. A field that is present
// gets the full check, so a bad value is an error and never falls back.
float JsonReader::OptionalFloat(const std::string& field, float fallback, float min, float max) {
    return Has(field) ? Float(field, min, max) : (read_.insert(field), fallback);
}
int JsonReader::OptionalInt(const std::string& field, int fallback, int min, int max) {
    return Has(field) ? Int(field, min, max) : (read_.insert(field), fallback);
}
bool JsonReader::OptionalBool(const std::string& field, bool fallback) {
    return Has(field) ? Bool(field) : (read_.insert(field), fallback);
}
std::string JsonReader::OptionalString(const std::string& field, std::string fallback) {
    return Has(field) ? String(field) : (read_.insert(field), fallback);
}
Vec3 JsonReader::OptionalVector3(const std::string& field, Vec3 fallback) {
    return Has(field) ? Vector3(field) : (read_.insert(field), fallback);
}
Color JsonReader::OptionalColor(const std::string& field, Color fallback) {
    return Has(field) ? ColorValue(field) : (read_.insert(field), fallback);
}

// The nested reader keeps its own record of fields read, so the caller must call Finish on it too;
// the parent's Finish sees only the name of the object.
JsonReader JsonReader::Object(const std::string& field) {
    const json& v = Get(field);
    if (!v.is_object()) Fail(field, "must be an object, not " + TypeName(v));
    JsonReader r(&v, file_, FieldPath(field));
    r.owned_ = owned_;
    return r;
}

std::optional<JsonReader> JsonReader::OptionalObject(const std::string& field) {
    if (!Has(field)) {
        read_.insert(field);
        return std::nullopt;
    }
    return Object(field);
}

// Gives one reader per item. An empty array and an absent optional field both give an empty list,
// so a caller that needs at least one item has to test for it.
std::vector<JsonReader> JsonReader::Objects(const std::string& field, bool optional) {
    std::vector<JsonReader> out;
    const json* v = Find(field);
    if (!v) {
        if (!optional) Fail(field, "is missing");
        return out;
    }
    if (!v->is_array()) Fail(field, "must be an array, not " + TypeName(*v));
    for (size_t i = 0; i < v->size(); ++i) {
        // Paths grow by index and name, so a tone inside a sound is reported as, for example,
        // "sounds[2].tones[0]".
        const std::string itemPath = FieldPath(field) + "[" + std::to_string(i) + "]";
        // Thrown directly because itemPath is already complete; Fail would put this reader's own
        // path in front of it again.
        if (!(*v)[i].is_object()) throw ContentError(file_, itemPath, "must be an object, not " + TypeName((*v)[i]));
        JsonReader r(&(*v)[i], file_, itemPath);
        r.owned_ = owned_;
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::string> JsonReader::Strings(const std::string& field, bool optional) {
    std::vector<std::string> out;
    const json* v = Find(field);
    if (!v) {
        if (!optional) Fail(field, "is missing");
        return out;
    }
    if (!v->is_array()) Fail(field, "must be an array of strings, not " + TypeName(*v));
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) Fail(field, "item " + std::to_string(i) + " must be a string");
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

std::vector<float> JsonReader::Floats(const std::string& field, bool optional) {
    std::vector<float> out;
    const json* v = Find(field);
    if (!v) {
        if (!optional) Fail(field, "is missing");
        return out;
    }
    if (!v->is_array()) Fail(field, "must be an array of numbers, not " + TypeName(*v));
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number()) Fail(field, "item " + std::to_string(i) + " must be a number");
        // Tested before the conversion, which would otherwise turn a number such as 1e39 into
        // infinity.
        if (!FitsFloat((*v)[i])) Fail(field, "item " + std::to_string(i) + ": " + AsWritten((*v)[i]) + " is too large");
        out.push_back((*v)[i].get<float>());
    }
    return out;
}

// Takes an array whose items are known to be numbers; get<double> would throw the library's own
// type error on anything else.
void JsonReader::CheckFinite(const std::string& field, const json& numbers) const {
    for (const json& n : numbers) {
        if (!FitsFloat(n)) Fail(field, AsWritten(n) + " is too large (numbers here are at most 3.4e38)");
    }
}

// Call this after the last read, since a field not yet asked for counts as unknown. It catches
// misspellings that an optional field would hide: "volum" would otherwise just leave the default
// volume in place.
void JsonReader::Finish() const {
    for (const auto& [key, value] : value_->items()) {
        if (key.rfind("//", 0) == 0) continue;  // "//" fields are comments for content authors
        if (!read_.count(key)) Fail(key, "is not a known field");
    }
}

}  // namespace rezo
