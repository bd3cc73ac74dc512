#pragma once
// The game's content, folder by folder: which reader validates each file under data/. The app
// reads every file through it before the first scene (and `rezo --check` does only that).

#include "engine/content/content_check.h"

#include <vector>

namespace rezo {

std::vector<ContentCheck> GameContentChecks();

// Every file under `root` checked on its own, then (when each is sound) the libraries that tie
// files together (a gun's bullet type, a scene's music), whose first problem is added.
ContentReport CheckGameContent(const std::string& root);

}  // namespace rezo
