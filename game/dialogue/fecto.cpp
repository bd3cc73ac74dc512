/*
 * Runs TypeInto as a coroutine on the component's own label and sentence.
 */
#include "game/dialogue/fecto.h"

#include "game/dialogue/typewriter.h"

namespace rezo {

void fecto::Start() { StartCoroutine(TypeInto(texto, frase)); }

}  // namespace rezo
