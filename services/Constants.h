#pragma once
// Small constants shared by several layers. Each is made on first use (a function-local
// object), so it exists whenever any static initialiser or thread reads it.

#include "services/Color.h"

#include <map>
#include <string>

namespace KTV
{

// " | ": the separator between the tokens of a case-note text.
const std::string& tokenSeparator();

// "Crown.MorphPoint": prefix of the crown morph-point handle names and colour keys.
const std::string& morphPointPrefix();

// L"distal": the end of the implant names of the distal variants.
const std::wstring& distalMarker();

// "ArchFit5": the name under which a case's arch-fit transform parameters are read.
const std::string& archFitTransformName();

// The default colour of a component (0.95, 0.9, 0.7, alpha 1), named "Color".
const brandel::Color& componentColor();

// Expected number of profile points per cemented-crown profile kind: 2 -> 3, 3 -> 6, 4 -> 4.
const std::map<int, int>& profilePointCounts();

// The optimiser's bounded-parameter mapping method, "box" until set ("cosine" or "box").
// Thread-safe.
std::string boundsMappingMethod();
void setBoundsMappingMethod(const std::string& method);

} // namespace KTV
