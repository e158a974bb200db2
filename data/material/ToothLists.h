#pragma once
// The teeth of a case that carry implants, or implants and neighbours, from its order options.

#include "data/options/CoOptionDAO.h"

#include <vector>

namespace KTV
{

// Each works on its own copy of the options (sorted by tooth, then option code) and fills teeth
// with the tooth numbers of the options it takes, ascending, each once.
// collectImplantTeeth takes implant options.
void collectImplantTeeth(const CoOptionList& options, std::vector<int>& teeth);
// collectGapTeeth takes implant options and neighbour options of value 2 or 3.
void collectGapTeeth(const CoOptionList& options, std::vector<int>& teeth);

} // namespace KTV
