#pragma once
// AssetLibrary<T>: the data assets of one kind, loaded from the JSON files of a folder under
// data/ and found by name (the file's name without ".json"). Assets are read-only content that
// lives as long as the library, so the game hands out plain const pointers to them.

#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rezo {

// The folder that holds the game's content (data/ of the source tree unless REZO_DATA is set).
std::string DataDirectory();
std::string DataPath(const std::string& relative);

template <class T>
class AssetLibrary {
public:
    // Reads one file into an asset; must call reader.Finish() (or read every field).
    using ReadFunction = std::function<T(JsonReader& reader, const std::string& name)>;

    // Loads every *.json file of the folder, in name order. A bad file is a ContentError.
    void LoadDirectory(const std::string& folder, const ReadFunction& read) {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) throw ContentError(folder, "", "is not a folder of content files");
        std::vector<fs::path> files;
        // Every filesystem failure (an unreadable folder, a link loop) is a content error of
        // the entry, never an exception of the library's own.
        fs::directory_iterator it(folder, ec);
        if (ec) throw ContentError(folder, "", "cannot be read: " + ec.message());
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) throw ContentError(folder, "", "cannot be read: " + ec.message());
            const fs::path& path = it->path();
            if (path.extension() != ".json") continue;
            const bool regular = it->is_regular_file(ec);
            if (ec) throw ContentError(path.string(), "", "cannot be read: " + ec.message());
            if (!regular) throw ContentError(path.string(), "", "cannot be read: not a file (a folder or a broken link)");
            files.push_back(path);
        }
        if (ec) throw ContentError(folder, "", "cannot be read: " + ec.message());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            JsonReader reader = JsonReader::Load(file.string());
            Add(file.stem().string(), read(reader, file.stem().string()), file.string());
        }
    }

    void Add(const std::string& name, T asset, const std::string& source = "") {
        if (assets_.count(name)) throw ContentError(source.empty() ? name : source, "", "a second asset named \"" + name + "\"");
        order_.push_back(name);
        assets_.emplace(name, std::make_unique<T>(std::move(asset)));
    }

    const T* Find(const std::string& name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second.get();
    }
    // For the few assets the game rewrites in memory (the player's bullet types).
    T* FindMutable(const std::string& name) {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second.get();
    }
    // The names in load order (file name order for a folder).
    const std::vector<std::string>& Names() const { return order_; }
    // For references inside content: an unknown name is a ContentError of the referring file.
    const T& Require(const std::string& name, const JsonReader& from, const std::string& field) const {
        const T* found = Find(name);
        if (!found) from.Fail(field, "names \"" + name + "\", which does not exist");
        return *found;
    }
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const auto& name : order_) out.push_back(assets_.at(name).get());
        return out;
    }
    size_t size() const { return assets_.size(); }

private:
    std::map<std::string, std::unique_ptr<T>> assets_;
    std::vector<std::string> order_;
};

}  // namespace rezo
