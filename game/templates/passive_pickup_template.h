#pragma once
// The passive pickup: a spinning gem in the passive's colour over a glowing ring, on a trigger
// that gives the player the passive.

#include "engine/core/template.h"

#include <string>
#include <vector>

namespace rezo {

struct Pasiva;

TemplateRef PassivePickupTemplate(const Pasiva& pasiva);
// By the name of a passive of data/passives/; a name that is not there is a content error.
TemplateRef PassivePickupTemplate(const std::string& pasivaName);

// The passives a pickup can offer: every one of data/passives/ that does something.
std::vector<const Pasiva*> OfferedPasivas();

}  // namespace rezo
