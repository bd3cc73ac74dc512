#include "game/dialogue/typewriter.h"

namespace rezo {

Routine TypeInto(Ref<Text> label, std::string sentence) {
    for (char c : sentence) {
        if (Text* t = label.get()) t->SetText(t->text + c);
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace rezo
