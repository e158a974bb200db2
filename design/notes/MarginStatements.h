#pragma once
// Margin and tissue statements: each clause of a note (up to a token "|") gives at most one margin
// statement (a height against tissue, implant, neighbour or a line, per face) and one tissue
// statement (how the abutment treats the soft tissue, or an emergence-profile shape); a clause that
// lacks a part inherits it from the clause before; the statements of the note merge into one
// MarginInfo. Codes as in MarginInfo.h; value kinds 1 millimetres, 2 slightly, 3 as possible; tissue
// kinds 1 anatomical, 2 contour, 3 support, 4 displace; face codes 1 all around, 2 buccal, 3 lingual,
// 4 mesial, 5 distal, 6 mesial and distal, 0 an unsupported combination.

#include "design/notes/MarginInfo.h"
#include "design/notes/NoteVocabulary.h"

#include <string>
#include <vector>

namespace KTV
{

struct MarginStatement
{
    int reference = 0;
    int position = 0;
    int valueKind = 0;
    double value = NOVAL; // millimetres
    int faceCode = 0;
    bool writtenNotes = false;
    bool marginWords = true;

    void parse(NoteTokens& clause, NoteMarks& marks);
    // Completes the statement where the clause allows; true when it is usable.
    bool isComplete(bool marginFlag);
};

struct TissueStatement
{
    int kind = 0;
    int valueKind = 0;
    double value = NOVAL; // millimetres
    int shapeCode = 0;
    int faceCode = 0;
    bool writtenNotes = false;

    void parse(NoteTokens& clause, NoteMarks& marks);
    // Settles the kind from the value; true when the statement is usable.
    bool isComplete();
};

// Walks the clauses of a note; a clause keeps its closing "|".
class NoteClauseCursor
{
public:
    explicit NoteClauseCursor(const NoteTokens& tokens);

    // The next clause into clause; false at the end.
    bool nextClause();
    // Sets bit (clause start + j) of noteMarks for every set bit j of clauseMarks.
    void markInNote(const NoteMarks& clauseMarks, NoteMarks& noteMarks) const;

    NoteTokens clause;
    std::size_t clauseStart = 0;

private:
    const NoteTokens& m_tokens;
    std::size_t m_next = 0;
};

// Reads every clause; marks (a copy of the note's consumed marks) gain the statement tokens. False,
// both lists empty, when one clause holds a usable margin statement and a usable valued tissue
// statement.
bool readStatements(const NoteTokens& tokens, NoteMarks& marks, std::vector<MarginStatement>& margins,
                    std::vector<TissueStatement>& tissues);
// Merges the statements into info; true when a record was built.
bool buildMarginInfo(const std::vector<MarginStatement>& margins, const std::vector<TissueStatement>& tissues,
                     MarginInfo& info);
bool mergeMarginStatements(const std::vector<MarginStatement>& margins, MarginInfo& info);
bool mergeTissueStatements(const std::vector<TissueStatement>& tissues, MarginInfo& info);

// True when a phrase that points to written notes ("per rx", "see written", ...) occurs; consumes
// its tokens.
bool refersToWrittenNotes(const NoteTokens& tokens, NoteMarks& marks);

// The first entry of the list (in list order) found at or after start: the entry index, -1 when
// none; first and last are the tokens of the match.
int findListWord(const WordList& list, const NoteTokens& tokens, int start, int& first, int& last);
// Marks every match of the list; true when marks then hold any set bit.
bool markListWords(const WordList& list, const NoteTokens& tokens, NoteMarks& marks);
// The face code of the face words in tokens (marked into marks); 0 when there are none unless forced.
int findFaces(const NoteTokens& tokens, NoteMarks& marks, bool forcing);
int faceCode(bool buccal, bool lingual, bool mesial, bool distal, bool allAround, bool rest);
// The number of token index, or of the token before it (consumed); NOVAL when none.
double numberAt(const NoteTokens& tokens, NoteMarks& marks, int index, int start);
// The first number of the tokens when it stands between explained tokens (consumed); NOVAL otherwise.
double numberBetweenConsumed(const NoteTokens& tokens, NoteMarks& marks);
// Reads one clause into the two statements; returns whether the clause speaks of the margin.
bool parseClause(NoteTokens& clause, NoteMarks& marginMarks, NoteMarks& tissueMarks, MarginStatement& margin,
                 TissueStatement& tissue);

} // namespace KTV
