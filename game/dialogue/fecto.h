#pragma once
// fecto: types the sentence "You have been consumed..." into a plain label, one character every
// 0.1 seconds, after whatever the label already shows.

#include "game/dialogue/typewriter.h"

namespace rezo {

class fecto : public TypewriterLine {};

}  // namespace rezo
