#pragma once
// LanguageAssets: content files of one folder of data/ that hold their texts in both languages,
// read on first use once per file and language suffix ("Engl", "Esp") and kept for the whole
// process (the dialogue's conversations, the pop-ups).

#include "engine/content/asset_library.h"
#include "engine/content/json_reader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rezo {

template <class T>
class LanguageAssets {
public:
    using ReadFunction = std::function<T(JsonReader&, const std::string& name, const std::string& languageExt)>;

    LanguageAssets(std::string folder, ReadFunction read) : folder_(std::move(folder)), read_(std::move(read)) {}

    // The asset of data/<folder>/<name>.json in that language; null when there is no such file.
    T* Find(const std::string& name, const std::string& languageExt) {
        const std::string key = name + "|" + languageExt;
        if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
        const std::string path = Path(name);
        std::error_code ec;
        const bool there = std::filesystem::exists(path, ec);
        if (ec) throw ContentError(path, "", "cannot be read: " + ec.message());
        if (!there) return nullptr;
        JsonReader reader = JsonReader::Load(path);
        T* out = (loaded_[key] = std::make_unique<T>(read_(reader, name, languageExt))).get();
        return out;
    }
    // As Find; a missing file is a content error.
    T& Require(const std::string& name, const std::string& languageExt, const std::string& what) {
        T* found = Find(name, languageExt);
        if (!found) throw ContentError(Path(name), "", "no such " + what);
        return *found;
    }

private:
    std::string Path(const std::string& name) const { return DataPath(folder_ + "/" + name + ".json"); }

    std::string folder_;
    ReadFunction read_;
    std::map<std::string, std::unique_ptr<T>> loaded_;
};

}  // namespace rezo
