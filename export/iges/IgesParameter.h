#pragma once
// One parameter of an IGES entity.

#include <string>

namespace KTV
{

// Kind 'd' integer (stored as a double, truncated when written), 'n' text, anything else real.
// The parameters of an entity form a singly linked list owned by the entity.
class IgesParameter
{
public:
    double value = 0.0;
    std::string text;
    char kind = 0;
    IgesParameter* next = nullptr;
};

// Appends one parameter of kind 'd' to the list (list null: starts it).
void addIntegerParameter(IgesParameter*& list, int value);
// Appends one real parameter.
void addRealParameter(IgesParameter*& list, double value);
// Steps count parameters along the list; throws std::exception at the end of the list unless
// noThrow is set, which returns null instead.
IgesParameter* advanceParameter(IgesParameter* parameter, int count, bool noThrow);

} // namespace KTV
