#pragma once
// EfectoTexto: types the sentence "You have been consumed..." into a plain label, one character every
// 0.1 seconds, after whatever the label already shows.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>

namespace rezo {

class EfectoTexto : public Behaviour {
public:
    std::string frase = "You have been consumed...";
    // --- set by the template ---
    Ref<Text> texto;

protected:
    void Start() override;

private:
    Routine Type();
};

}  // namespace rezo
