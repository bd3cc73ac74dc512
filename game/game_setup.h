#pragma once
// What the game gives the rezo executable: its scenes, its start scene and its trace sections.

#include "engine/app/app.h"

namespace rezo {

GameHooks MakeGameHooks();

}  // namespace rezo
