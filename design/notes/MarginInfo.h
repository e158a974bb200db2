#pragma once
// The margin or tissue instruction that a note's statements merge into, and the emergence-profile
// shape codes. Codes: reference 1 tissue, 2 implant, 3 neighbour, 4 line; position class 1 level,
// 2 close, 3 above, 4 below; shape 1 on, 2 off, 3 straight, 4 concave, 5 convex.

#include "design/notes/NoteNumbers.h"

#include <string>

namespace KTV
{

struct MarginInfo
{
    int _type = 0; // 0 none, 2 margin height, 3 tissue
    int _writtenNotes = 0;
    int _reference = 0;
    int _position = 0;
    double _all = NOVAL; // millimetres, per face
    double _buccal = NOVAL;
    double _lingual = NOVAL;
    double _mesial = NOVAL;
    double _distal = NOVAL;
    int _eps = 0;
    double _push = NOVAL; // tissue pressure, millimetres
    int _option = 5;      // margin-width option of the preference; 5 none

    // False with a written-notes reference, any value above 2.51 mm, or an implant reference that
    // is "above" or has no all-around value.
    bool isPlausible() const;
    // Type 2 with reference, position and a face value; type 3 with a shape or a pressure.
    bool hasData() const;
};

// The shape code of a word (exact text); 0 for any other word.
int shapeCode(const std::string& word);
// The word written for a shape code; empty for 0 and unknown codes.
std::string shapeWord(int code);

} // namespace KTV
