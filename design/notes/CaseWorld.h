#pragma once
// The interpretation of a case's customer note: fetch the note, normalise and tokenise it, explain
// its tokens with the vocabulary, the labels and the margin and tissue statements, and build one
// DesignNoteInfo. A CaseWorld serves one interpretation on the caller's thread; its construction
// fills the process-wide vocabulary on first use. Works for the facilities "US" and "SE" only.

#include "design/notes/DesignLabels.h"
#include "design/notes/DesignNoteInfo.h"
#include "design/notes/MarginInfo.h"
#include "design/notes/NoteVocabulary.h"

#include <string>
#include <vector>

namespace KTV
{

// One part of the interpretation context: a counter and its reset.
class NotesWorld
{
public:
    virtual ~NotesWorld();
    virtual void reset();

    unsigned counter = 0;
};

class PoliteWorld : public NotesWorld
{
};
class CommWorld : public NotesWorld
{
};
class BoxWorld : public NotesWorld
{
};
class HistoryWorld : public NotesWorld
{
};
class AbutmentWorld : public NotesWorld
{
};
class SiteWorld : public NotesWorld
{
};
class ADTWorld : public NotesWorld
{
};

// Shipping words, and beside them the imperative words.
class ShippingWorld : public NotesWorld
{
public:
    void reset() override;

    unsigned imperative = 0;
};

// The design side of a note: the design score (counter), references and values, the design word
// tallies and the seven design labels.
class DesignWorld : public NotesWorld
{
public:
    void reset() override;
    // True when the labels and margin infos carry only supported instructions.
    bool instructionsUnderstood(const std::vector<MarginInfo>& marginInfos) const;

    unsigned toothReferences = 0;
    unsigned values = 0;
    unsigned unit = 0;
    unsigned weakdesign = 0;
    unsigned alarm = 0;
    unsigned material = 0;

    OccClearanceLabel occClearance;
    EPSLabel eps;
    OptionNLabel option;
    LaterOrderLabel laterOrder;
    BigAbutment bigAbutment;
    PathOfInsertion pathOfInsertion;
    ToothWillBeLabel toothWillBe;
};

class CaseWorld : public NotesWorld
{
public:
    // Fills the vocabulary (first construction of the process) and resets.
    CaseWorld();

    void reset() override;

    // The result for the raw note of a case (caseNumber -1: no case, no implant teeth).
    DesignNoteInfo interpret(const std::string& note, const int& caseNumber);
    // The pipeline over a normalised note; writes only this context.
    void readNote(const std::string& note, const std::vector<int>& implantTeeth);
    // The result built from the context.
    DesignNoteInfo makeDesignNoteInfo() const;

    PoliteWorld polite;
    CommWorld comm;
    BoxWorld box;
    ShippingWorld ship;
    HistoryWorld history;
    DesignWorld design;
    AbutmentWorld abutment;
    SiteWorld site;
    ADTWorld adt;

    bool equalsSeen = false;
    bool atSeen = false;
    bool notReadSafe = false;
    bool severalNumbers = false;
    bool refersToOtherNotes = false;
    int namedTooth = -1;
    std::vector<MarginInfo> marginInfos;

private:
    void readNumbers(NoteTokens& tokens, NoteMarks& marks, const std::vector<int>& implantTeeth, bool us);
    // -1 becomes the tooth, any earlier tooth -2.
    void nameTooth(long tooth);
};

// The customer note of the case's order, trimmed, as single-byte Latin-1 text (a character without
// a Latin-1 byte becomes 0x1A). On any failure "mistake", with a line on standard output.
std::string fetchCaseNote(int caseNumber);

// The implant tooth numbers of the case (empty when the loader fails).
void collectImplantTeeth(int caseNumber, std::vector<int>& teeth);

// Token operations of the pipeline.
void numberWordToDigit(std::string& token);
bool hasDigitFraction(const std::string& token);
void dullConsumedTokens(NoteTokens& tokens, const NoteMarks& consumed);
void dullConsumedTokensBeforeDull(NoteTokens& tokens, const NoteMarks& consumed);

// UTF-8 text as Latin-1 bytes; characters without a Latin-1 byte (and invalid sequences) become 0x1A.
std::string utf8ToLatin1(const std::string& text);

} // namespace KTV
