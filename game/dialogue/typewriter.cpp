/*
 * Types by coroutine, fetching the label again for each character because it may vanish between
 * waits.
 */
#include "game/dialogue/typewriter.h"

namespace rezo {

void TypewriterLine::Start() { StartCoroutine(Type()); }

Routine TypewriterLine::Type() {
    for (size_t i = 0; i < frase.size(); ++i) {
        if (Text* t = texto.get()) t->SetText(t->text + frase[i]);
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace rezo
