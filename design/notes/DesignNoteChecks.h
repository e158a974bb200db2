#pragma once
// Applies an interpreted note to one tooth's design preference: writes each understood instruction
// through the preference's change-marking setters and returns one text of bracketed messages for
// everything refused; a refusal clears the preference's design-note-valid flag (notesAccepted).

#include "design/notes/DesignNoteInfo.h"

#include <string>

namespace KTV
{

class Preference;

// Empty when everything applied (or the note has no design content). A note naming another tooth
// writes nothing.
std::string applyDesignNote(const DesignNoteInfo& info, Preference& preference, int toothNumber);
// Shape codes 1 and 4 concave, 2 and 3 straight, 5 convex.
std::string applyEpsShape(Preference& preference, int shapeCode);
// Margin height option from reference and position class, then the face depths (mm).
std::string applyMarginHeight(Preference& preference, const MarginInfo& info);
// Tissue pressure from 0.1 up to 2 mm, with the margin width option it implies.
std::string applyTissue(Preference& preference, const MarginInfo& info);

} // namespace KTV
