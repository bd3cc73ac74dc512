/*
 * Starts TypeInto as a coroutine with this component's label and sentence.
 */
#include "game/dialogue/efecto_texto.h"

#include "game/dialogue/typewriter.h"

namespace rezo {

void EfectoTexto::Start() { StartCoroutine(TypeInto(texto, frase)); }

}  // namespace rezo
