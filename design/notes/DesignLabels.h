#pragma once
// The design labels: the note instructions the interpreter turns into values (occlusal clearance,
// emergence profile, design option, later order) and the wording that marks a note for a person
// (soft tissue, an oversized abutment, a path of insertion, "will be a"). Each matches once per
// note against the interpreter's tokens and consumed marks.

#include "design/notes/MarginInfo.h"
#include "design/notes/NoteLabels.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// "%clearance $mm %occlusal" (or a bare number): a clearance from 0 to 2.5 mm; "default" in the note
// vetoes the match but keeps the value.
class OccClearanceLabel : public WorldLabel
{
public:
    OccClearanceLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;

    double clearance = NOVAL; // millimetres
};

// "%negation %eps %profile": the profile word, "on" for the bare emergence-profile word, "off" when
// negated.
class EPSLabel : public WorldLabel
{
public:
    EPSLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;
    // matched := true, profile := the word of the record's shape code.
    void setFromShapeCode(const MarginInfo& info);

    std::string profile;
};

// "%negation %option %optionnumber": design option 5 or 6 (-1 for another number word).
class OptionNLabel : public WorldLabel
{
public:
    OptionNLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;
    bool isOption5() const;

    int optionNumber = 0;
};

// 5 for a word of the category "five", 6 for "six", else -1.
int optionNumberOf(const std::string& word);

// A note that begins "later order" and carries the marker "***"; without the marker a warning line
// goes to standard output.
class LaterOrderLabel : public WorldLabel
{
public:
    LaterOrderLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;

    bool rescanRequested = false;
    bool textBeforeMarker = false;
    bool textAfterMarker = false;
    bool markerMissing = false;
};

// The later-order phrase with its marker in one of six languages; exactly one must occur.
class ForeignLaterOrder : public WorldLabel
{
public:
    ForeignLaterOrder();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;

    std::vector<std::unique_ptr<ConstantLabel>> phrases;
    bool unexplainedText = false;
};

// Soft-tissue wording: the first of seven phrases that occurs.
class SoftTissueLabel : public WorldLabel
{
public:
    SoftTissueLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;

    std::vector<std::unique_ptr<ConstantLabel>> phrases;
};

// A request for an oversized abutment ("large" beside an explained word).
class BigAbutment : public ConstantLabel
{
public:
    BigAbutment();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
};

// A path of insertion.
class PathOfInsertion : public ConstantLabel
{
public:
    PathOfInsertion();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
};

// "<tooth> will be a <restoration>".
class ToothWillBeLabel : public ConstantLabel
{
public:
    ToothWillBeLabel();
    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    void reset() override;

    int tooth = -1;
    std::string restorationWord;
};

} // namespace KTV
