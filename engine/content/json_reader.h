#pragma once
// JsonReader: strict reading of a content file. Every field read is checked for presence and
// type; fields the reader never asked for are errors (a misspelt field must not pass silently).
// Every failure throws a ContentError naming the file, the field's path and the problem.
//
//     JsonReader r = JsonReader::Load("data/guns/pistol.json");
//     gun.fireRate = r.Float("fireRate", 0.0f, 10.0f);
//     gun.description = r.OptionalString("description", "");
//     r.Finish();  // unknown fields -> error

#include "engine/content/content_error.h"
#include "engine/math/types.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rezo {

// A JSON library error as one line (its messages may hold line breaks).
std::string JsonErrorText(const nlohmann::json::exception& e);

// A content file's JSON, refused (as a ContentError) when it is not valid, holds a NUL byte, or
// gives one object the same field twice.
nlohmann::json ParseStrictJson(const std::string& text, const std::string& file);

class JsonReader {
public:
    // Reads and parses a file; a missing file or bad JSON is a ContentError.
    static JsonReader Load(const std::string& path);
    static JsonReader Parse(const std::string& text, const std::string& file);

    JsonReader(const nlohmann::json* value, std::string file, std::string path);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    bool Has(const std::string& field) const;

    // Required fields, with inclusive bounds where given.
    float Float(const std::string& field, float min = -1e30f, float max = 1e30f);
    int Int(const std::string& field, int min = -2147483647, int max = 2147483647);
    bool Bool(const std::string& field);
    std::string String(const std::string& field);
    // One of the given names.
    std::string Enum(const std::string& field, const std::vector<std::string>& names);
    Vec2 Vector2(const std::string& field);
    Vec3 Vector3(const std::string& field);
    // [r, g, b] or [r, g, b, a] floats 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Color ColorValue(const std::string& field);

    // Optional fields: the default when absent; a present field of the wrong type is an error.
    float OptionalFloat(const std::string& field, float fallback, float min = -1e30f, float max = 1e30f);
    int OptionalInt(const std::string& field, int fallback, int min = -2147483647, int max = 2147483647);
    bool OptionalBool(const std::string& field, bool fallback);
    std::string OptionalString(const std::string& field, std::string fallback);
    Vec3 OptionalVector3(const std::string& field, Vec3 fallback);
    Color OptionalColor(const std::string& field, Color fallback);

    // Nested objects and arrays of objects; each nested reader checks its own unknown fields.
    JsonReader Object(const std::string& field);
    std::optional<JsonReader> OptionalObject(const std::string& field);
    std::vector<JsonReader> Objects(const std::string& field, bool optional = false);
    std::vector<std::string> Strings(const std::string& field, bool optional = false);
    std::vector<float> Floats(const std::string& field, bool optional = false);

    // Throws for any field that was never read.
    void Finish() const;
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

private:
    const nlohmann::json& Get(const std::string& field);
    // Fails for any number of the array that a float cannot hold.
    void CheckFinite(const std::string& field, const nlohmann::json& numbers) const;
    const nlohmann::json* Find(const std::string& field);
    std::string FieldPath(const std::string& field) const;

    std::shared_ptr<nlohmann::json> owned_;  // the parsed document, for readers made by Load
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace rezo
