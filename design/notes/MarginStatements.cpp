/*
 * Reads margin and tissue statements out of a tokenised note and merges them into one MarginInfo.
 * readStatements walks the note clause by clause with NoteClauseCursor; parseClause reads each
 * clause first as a margin and then as a tissue statement, and a clause that lacks parts can
 * borrow them from the statement before it. buildMarginInfo then combines the collected statements
 * and fails when they contradict each other. Marks record which tokens were understood;
 * parseClause gathers them on copies and merges a copy once its statement is usable, so the order
 * copy, parse, check, merge has to stay.
 */
#include "design/notes/MarginStatements.h"

#include "design/notes/DesignLabels.h"
#include "design/notes/NoteLabels.h"

#include <algorithm>
#include <cmath>

namespace KTV
{
namespace
{

bool matchPhrase(const NoteTokens& tokens, NoteMarks& marks, const char* phrase, bool contiguous = true)
{
    // The label lives for this call only; what lasts is the marks it sets and the returned result.
    ConstantLabel label(phrase, contiguous);
    label.match(tokens, marks);
    return label.matched;
}

void mark(NoteMarks& marks, int index)
{
    // Indexes out of range are ignored, so callers can pass the -1 of a failed search without a
    // test.
    if (index >= 0 && static_cast<std::size_t>(index) < marks.size())
        marks[static_cast<std::size_t>(index)] = true;
}

bool anySet(const NoteMarks& marks)
{
    return std::find(marks.begin(), marks.end(), true) != marks.end();
}

// Overwrites the clause tokens marked in marks by the filler word.
void dullMarked(NoteTokens& clause, const NoteMarks& marks)
{
    // Overwriting keeps the token count, so clause indexes and marks still line up, while a later
    // parse no longer finds the words already used.
    for (std::size_t i = 0; i < clause.size() && i < marks.size(); ++i)
        if (marks[i])
            clause[i] = "dull";
}

// The first of the lists (code = position in codes) that matches and that accept allows.
template <class Accept>
int findFirstList(std::initializer_list<std::pair<int, int>> listsAndCodes, const NoteTokens& tokens,
                  int& first, int& last, Accept accept)
{
    // The order of the lists is their priority. findListWord reports one hit per list, so when
    // accept refuses that hit the search moves on to the next list and does not look for a later
    // word of the same one.
    for (const auto& [list, code] : listsAndCodes)
    {
        int f = -1;
        int l = -1;
        if (findListWord(noteWordList(list), tokens, 0, f, l) >= 0 && accept(f, l))
        {
            first = f;
            last = l;
            return code;
        }
    }
    // Resetting both to -1 keeps a caller from marking the hit of an earlier search again.
    first = -1;
    last = -1;
    return 0;
}

int positionClass(int position)
{
    // The six position codes of a statement shrink to the four classes of MarginInfo: higher (2)
    // and above (4) become 3, lower (3) and below (6) become 4, and close (5) becomes 2.
    switch (position)
    {
    case 1:
        return 1;
    case 2:
    case 4:
        return 3;
    case 3:
    case 6:
        return 4;
    case 5:
        return 2;
    default:
        return 0;
    }
}

int lastSet(const NoteMarks& marks)
{
    // The index is tested before it is decremented, so the unsigned counter stops at 0 and an
    // empty vector gives -1.
    for (std::size_t i = marks.size(); i-- > 0;)
        if (marks[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace

namespace
{

// The entry's words and whether it matches at token t of the lowered tokens: one word when the
// token, blank-padded, starts with the entry at its first or second character; two words when
// they are found in the token and the next one.
struct ListEntry
{
    std::string text;
    NoteTokens words;

    explicit ListEntry(const char* entry) : text(entry) { splitOnSpaces(text, words); }

    // Whether " " + token + " " holds the entry text at offset, without making that text.
    bool paddedHolds(const std::string& token, std::size_t offset) const
    {
        // The two extra characters are the blanks put around the token. For the token "mesial" the
        // length is 8, positions 0 and 7 are blanks, and an entry "mes" would match at offset 1,
        // so a token may run on past the entry.
        const std::size_t length = token.size() + 2;
        if (offset + text.size() > length)
            return false;
        for (std::size_t k = 0; k < text.size(); ++k)
        {
            const std::size_t i = offset + k;
            const char c = i == 0 || i == length - 1 ? ' ' : token[i - 1];
            if (c != text[k])
                return false;
        }
        return true;
    }

    bool matchesAt(const NoteTokens& lowered, std::size_t t) const
    {
        // Offset 0 serves an entry that begins with a blank, offset 1 one that begins with a
        // letter.
        if (words.size() == 1)
            return paddedHolds(lowered[t], 0) || paddedHolds(lowered[t], 1);
        // Two-word entries match more loosely, since each word may sit anywhere inside its token.
        // An entry of three or more words never matches here.
        return words.size() == 2 && t + 1 < lowered.size() &&
               lowered[t].find(words[0]) != std::string::npos &&
               lowered[t + 1].find(words[1]) != std::string::npos;
    }
};

NoteTokens loweredTokens(const NoteTokens& tokens)
{
    // One lowered token per token keeps the indexes valid for the original list.
    NoteTokens lowered;
    lowered.reserve(tokens.size());
    for (const std::string& token : tokens)
        lowered.push_back(lowerNoteText(token));
    return lowered;
}

} // namespace

int findListWord(const WordList& list, const NoteTokens& tokens, int start, int& first, int& last)
{
    // Tokens are lowered but entries are not, so the word lists have to be written in lower case.
    const NoteTokens lowered = loweredTokens(tokens);
    // Entries form the outer loop, so an earlier entry at token 7 beats a later entry at token 2.
    // Without a match first and last keep their old values.
    for (int e = 0; e < list.count; ++e)
    {
        const ListEntry entry(list.entries[e]);
        for (std::size_t t = static_cast<std::size_t>(std::max(start, 0)); t < tokens.size(); ++t)
            if (entry.matchesAt(lowered, t))
            {
                first = static_cast<int>(t);
                last = first + (entry.words.size() == 2 ? 1 : 0);
                return e;
            }
    }
    return -1;
}

// As findListWord from start after start, each match's last token + 1, in one pass per entry: the
// positions where each entry matches are found once and walked forward.
bool markListWords(const WordList& list, const NoteTokens& tokens, NoteMarks& marks)
{
    const NoteTokens lowered = loweredTokens(tokens);
    std::vector<ListEntry> entries;
    std::vector<std::vector<std::size_t>> positions(static_cast<std::size_t>(std::max(list.count, 0)));
    for (int e = 0; e < list.count; ++e)
    {
        entries.emplace_back(list.entries[e]);
        for (std::size_t t = 0; t < tokens.size(); ++t)
            if (entries.back().matchesAt(lowered, t))
                positions[static_cast<std::size_t>(e)].push_back(t);
    }
    // Positions are stored in rising order and start only grows, so each index in next moves
    // forward and never has to go back.
    std::vector<std::size_t> next(positions.size(), 0);
    std::size_t start = 0;
    while (start < tokens.size())
    {
        bool found = false;
        // The first entry with a position left wins even if another entry stands earlier in the
        // text. With entry 0 at token 5 and entry 1 at token 2, token 5 is marked, start becomes 6
        // and token 2 stays unmarked.
        for (std::size_t e = 0; e < positions.size() && !found; ++e)
        {
            while (next[e] < positions[e].size() && positions[e][next[e]] < start)
                ++next[e];
            if (next[e] == positions[e].size())
                continue;
            const std::size_t first = positions[e][next[e]];
            const std::size_t last = first + (entries[e].words.size() == 2 ? 1 : 0);
            mark(marks, static_cast<int>(first));
            mark(marks, static_cast<int>(last));
            start = last + 1;
            found = true;
        }
        if (!found)
            break;
    }
    // Marks that were set before the call count too, so pass empty marks when the result should
    // tell whether the list matched.
    return anySet(marks);
}

// Gives 1 for all around, 2 buccal, 3 lingual, 4 mesial, 5 distal and 6 for mesial with distal.
// Other mixtures, such as buccal with lingual, give 0, and so does a word for the rest in any
// combination. No face at all gives 1.
int faceCode(bool buccal, bool lingual, bool mesial, bool distal, bool allAround, bool rest)
{
    if (buccal)
        return lingual || mesial || distal || allAround || rest ? 0 : 2;
    if (lingual)
        return mesial || distal || allAround || rest ? 0 : 3;
    if (mesial)
    {
        if (allAround || rest)
            return 0;
        return distal ? 6 : 4;
    }
    if (distal)
        return allAround || rest ? 0 : 5;
    return rest ? 0 : 1;
}

int findFaces(const NoteTokens& tokens, NoteMarks& marks, bool forcing)
{
    const std::size_t n = tokens.size();
    // Each group gets its own marks so that markListWords can tell whether that group occurs.
    NoteMarks buccal(n), lingual(n), mesial(n), distal(n), around(n), rest(n);
    const bool b = markListWords(noteWordList(buccalWords), tokens, buccal);
    const bool l = markListWords(noteWordList(lingualWords), tokens, lingual);
    const bool m = markListWords(noteWordList(mesialWords), tokens, mesial);
    const bool d = markListWords(noteWordList(distalWords), tokens, distal);
    markListWords(noteWordList(allAroundWords), tokens, around);
    matchPhrase(tokens, around, "all the way around");
    const bool a = anySet(around);
    const bool r = markListWords(noteWordList(restWords), tokens, rest);
    // The words are marked even if their combination turns out to be contradictory and the code is
    // 0.
    for (const NoteMarks* set : {&buccal, &lingual, &mesial, &distal, &around, &rest})
        for (std::size_t i = 0; i < n && i < marks.size(); ++i)
            if ((*set)[i])
                marks[i] = true;
    // Without a face word the result depends on forcing: when it is set, faceCode turns the
    // silence into 1, all around; otherwise the face stays unknown at 0.
    if (!forcing && !(b || l || m || d || a || r))
        return 0;
    return faceCode(b, l, m, d, a, r);
}

double numberAt(const NoteTokens& tokens, NoteMarks& marks, int index, int start)
{
    if (index < 0 || static_cast<std::size_t>(index) >= tokens.size() || index < start)
        return NOVAL;
    double value = 0.0;
    // The number may be in the token at index or in the one before it. For "2 mm" with index 1,
    // "mm" is no number, so token 0 gives 2 and is the one marked.
    if (readsNoteNumber(tokens[static_cast<std::size_t>(index)], value))
    {
        mark(marks, index);
        return value;
    }
    if (index > 0 && readsNoteNumber(tokens[static_cast<std::size_t>(index) - 1], value))
    {
        mark(marks, index - 1);
        return value;
    }
    return NOVAL;
}

double numberBetweenConsumed(const NoteTokens& tokens, NoteMarks& marks)
{
    // A bare number is trusted only in a clause with at least three marked tokens.
    if (std::count(marks.begin(), marks.end(), true) <= 2)
        return NOVAL;
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        double value = 0.0;
        if (!readsNoteNumber(tokens[i], value))
            continue;
        // Only the first number of the clause is considered. It needs a marked token before it and
        // a marked token or a bar after it: with marks at 0, 2 and 3, a number at 1 is taken,
        // while one at 5 ends the search with NOVAL.
        if (i == 0 || i + 1 >= tokens.size())
            return NOVAL;
        const bool before = i - 1 < marks.size() && marks[i - 1];
        const bool after = (i + 1 < marks.size() && marks[i + 1]) || tokens[i + 1] == "|";
        if (!before || !after)
            return NOVAL;
        mark(marks, static_cast<int>(i));
        return value;
    }
    return NOVAL;
}

bool refersToWrittenNotes(const NoteTokens& tokens, NoteMarks& marks)
{
    bool any = false;
    // The loop does not stop at the first hit, so that each phrase present gets its words marked.
    for (const char* phrase :
         {"per rx", "see rx", "see written", "as requested", "as noted", "asnoted", "written spec",
          "written rx", "written notes", "written note", "ex doc", "ext doc", "docs", "customer note",
          "special instruction", "special instructions"})
    {
        // "see rx" may have other words in between; the other phrases must be contiguous.
        const bool contiguous = std::string(phrase) != "see rx";
        if (matchPhrase(tokens, marks, phrase, contiguous))
            any = true;
    }
    return any;
}

void MarginStatement::parse(NoteTokens& clause, NoteMarks& marks)
{
    int first = -1;
    int last = -1;
    reference = findFirstList({{tissueWords, 1}, {implantWords, 2}, {neighbourWords, 3}, {lineWords, 4}},
                              clause, first, last, [](int, int) { return true; });
    mark(marks, first);
    mark(marks, last);
    // The index is saved because the next search overwrites first.
    const int r = first;
    // A position word must lie near the reference word: with the reference at token 4 it may start
    // no later than 6 and end no earlier than 1. Without a reference it may stand anywhere.
    position =
        findFirstList({{levelWords, 1},
                       {higherWords, 2},
                       {lowerWords, 3},
                       {aboveWords, 4},
                       {closeWords, 5},
                       {belowWords, 6}},
                      clause, first, last,
                      [this, r](int f, int l) { return reference == 0 || (f <= r + 2 && l >= r - 3); });
    mark(marks, first);
    mark(marks, last);
    const int p = first;
    // Inside this method marginWords is the statement's own flag, which parseClause sets before
    // the call. It makes a clause with margin wording but no face count as all around.
    faceCode = findFaces(clause, marks, marginWords);
    const int hi = std::max(r, p);
    // This has to be read before the value words are marked, since it bounds where they may stand.
    const int e = lastSet(marks);
    const int hi2 = std::max(hi, e);
    const int lo = std::min(r, hi2);
    // The value word must start between lo - 2 and hi2 + 3. With the reference at 3, the position
    // at 2 and the last mark at 5, that is token 1 to token 8. If nothing is marked so far, any
    // place will do.
    valueKind =
        findFirstList({{millimetreWords, 1}, {slightWords, 2}, {asPossibleWords, 3}}, clause, first, last,
                      [lo, hi2](int o, int) { return hi2 < 0 || (lo - 2 <= o && o <= hi2 + 3); });
    if (valueKind != 0)
    {
        mark(marks, first);
        mark(marks, last);
    }
    if (valueKind == 1)
    {
        // The given number settles the value, so "as possible" and "as close" are merely marked as
        // understood.
        value = numberAt(clause, marks, first, 0);
        matchPhrase(clause, marks, "as possible");
        matchPhrase(clause, marks, "as close");
    }
    // A number without a unit can stand just before the reference. With the reference at 2 in "1
    // below tissue", token 1 is no number, so numberAt takes the 1 from token 0. r > 1 ensures
    // that both tokens exist.
    if (valueKind == 0 && r > 1)
    {
        const double v = numberAt(clause, marks, r - 1, 0);
        if (v > NOVAL)
        {
            value = v;
            valueKind = 1;
            mark(marks, r - 1);
        }
    }
    writtenNotes = refersToWrittenNotes(clause, marks);
    // "As possible" without a reference gets one from its direction: lower or below means close to
    // the implant, higher or above is measured from the tissue.
    if (valueKind == 3 && reference == 0)
    {
        if (position == 3 || position == 6)
        {
            reference = 2;
            position = 5;
        }
        else if (position == 2 || position == 4)
        {
            reference = 1;
        }
    }
    std::string clearanceWord;
    std::string occlusalWord;
    std::vector<int> found;
    matchNotePattern(clause, found, "%clearance %occlusal", {&clearanceWord, &occlusalWord});
    // Position words also describe occlusal clearance. An occlusal word beside one clears the
    // whole statement, so that a clearance is not taken for a margin height.
    if (position != 0 && position != 1)
    {
        if (!occlusalWord.empty())
        {
            *this = MarginStatement();
            return;
        }
        if (reference == 0)
            reference = 1;
    }
    // Last attempt at a value: a bare number among understood words, accepted from 0 to 2.5. The
    // lower bound also rejects the NOVAL of a failed search.
    if (reference == 1 && (position == 4 || position == 6) && valueKind == 0 && value < 0.0)
    {
        const double v = numberBetweenConsumed(clause, marks);
        if (v >= 0.0 && v <= 2.5)
        {
            value = v;
            valueKind = 1;
        }
    }
}

bool MarginStatement::isComplete(bool marginFlag)
{
    // Without margin wording nothing is filled in: reference, position, value and face must all
    // have been read. With it, the steps below may supply what is absent, so this check can change
    // the statement.
    if (!marginFlag && (reference == 0 || position == 0 || valueKind == 0 || faceCode == 0))
        return false;
    if (reference == 0)
    {
        if (marginFlag && valueKind == 3)
        {
            if (position == 3 || position == 6)
            {
                reference = 2;
                value = DEFAULTVAL;
                return true;
            }
            if (position == 2 || position == 4)
            {
                reference = 1;
                value = DEFAULTVAL;
                return true;
            }
        }
        // A position with a value but no reference is measured from the tissue.
        if (position != 0 && valueKind != 0)
            reference = 1;
    }
    // Close and level need no number; they become a slight distance of 0.0.
    if (reference != 0 && (position == 5 || position == 1) && valueKind == 0)
    {
        valueKind = 2;
        value = 0.0;
    }
    if (reference == 0 || position == 0 || valueKind == 0)
        return false;
    // A millimetre word whose number could not be read does not make a value.
    return !(valueKind == 1 && value == NOVAL);
}

void TissueStatement::parse(NoteTokens& clause, NoteMarks& marks)
{
    int first = -1;
    int last = -1;
    bool requiresMillimetres = false;
    kind = findFirstList({{anatomicalWords, 1}, {contourWords, 2}, {supportWords, 3}, {displaceWords, 4}},
                         clause, first, last, [](int, int) { return true; });
    mark(marks, first);
    mark(marks, last);
    // For a support word a millimetre word is optional, but once it is there the statement counts
    // as a measured one.
    if (kind == 3)
    {
        int mmFirst = -1;
        int mmLast = -1;
        if (findListWord(noteWordList(millimetreWords), clause, 0, mmFirst, mmLast) >= 0)
        {
            value = numberAt(clause, marks, mmFirst, 0);
            requiresMillimetres = true;
        }
    }
    else if (kind == 4)
    {
        // Displacement starts at 0.0, so the word alone is already a full statement; a number read
        // below replaces it.
        value = 0.0;
        requiresMillimetres = true;
    }
    valueKind = findFirstList({{millimetreWords, 1}, {slightWords, 2}, {asPossibleWords, 3}}, clause, first,
                              last, [](int, int) { return true; });
    mark(marks, first);
    mark(marks, last);
    if (valueKind == 1)
        value = numberAt(clause, marks, first, 0);
    if (requiresMillimetres)
    {
        // A measured statement may lack the unit word but cannot be slight or "as possible"; such
        // a mixture clears the statement.
        if (valueKind == 0)
            valueKind = 1;
        if (valueKind != 1)
        {
            *this = TissueStatement();
            return;
        }
    }
    EPSLabel shape;
    // EPSLabel refuses words that are already marked, so it gets empty marks and its hits are
    // copied over afterwards.
    NoteMarks shapeMarks(clause.size(), false);
    shape.match(clause, shapeMarks);
    if (shape.matched)
    {
        // The KTV:: prefix is needed because the member shapeCode hides the function of that name.
        shapeCode = KTV::shapeCode(shape.profile);
        for (std::size_t i = 0; i < shapeMarks.size() && i < marks.size(); ++i)
            if (shapeMarks[i])
                marks[i] = true;
    }
    // A measured width without a kind gets one from its size: 0.05 becomes displacement (4) and
    // 0.5 support (3), while 2.0 or more stays without a kind. "width" is marked only if the other
    // conditions hold.
    if (kind == 0 && valueKind == 1 && value >= 0.0 && matchPhrase(clause, marks, "width"))
    {
        if (value < 0.1)
            kind = 4;
        else if (value < 2.0)
            kind = 3;
    }
    faceCode = findFaces(clause, marks, true);
    // Tissue statements apply all around, so a single face clears everything read so far. Code 0
    // passes here but keeps parseClause from accepting the pressure part.
    if (faceCode != 0 && faceCode != 1)
    {
        *this = TissueStatement();
        return;
    }
    // "slightly" stands for 0.1, the smallest value isComplete takes for support; another slight
    // word gives 0.0, which it does not take.
    if (kind == 3 && valueKind == 2 && value < 0.0)
        value = matchPhrase(clause, marks, "slightly") ? 0.1 : 0.0;
    writtenNotes = refersToWrittenNotes(clause, marks);
}

bool TissueStatement::isComplete()
{
    if (shapeCode != 0)
        return true;
    // For contour and support the size decides and may change the kind: contour with 0.3 becomes
    // support (3), support with 0.8 becomes contour (2). The kind then fits the option that
    // applyTissue derives from the same pressure.
    switch (kind)
    {
    case 1:
        return value == NOVAL || value == DEFAULTVAL;
    case 2:
    case 3:
        if (value == DEFAULTVAL)
            return true;
        if (value >= 0.1 && value < 0.6)
        {
            kind = 3;
            return true;
        }
        // The limit of 2.001 lets 2.0 through despite rounding.
        if (value >= 0.6 && value < 2.001)
        {
            kind = 2;
            return true;
        }
        return false;
    case 4:
        return value == DEFAULTVAL || (value >= 0.0 && value < 0.1);
    default:
        return false;
    }
}

NoteClauseCursor::NoteClauseCursor(const NoteTokens& tokens) : m_tokens(tokens) {}

bool NoteClauseCursor::nextClause()
{
    clause.clear();
    // The start offset lets markInNote turn clause indexes into note indexes. It holds until the
    // next call, so marks have to be carried over before that.
    clauseStart = m_next;
    while (m_next < m_tokens.size())
    {
        // The clause is a copy that includes its closing bar; overwriting its words does not touch
        // the note.
        clause.push_back(m_tokens[m_next++]);
        if (clause.back() == "|")
            break;
    }
    return !clause.empty();
}

void NoteClauseCursor::markInNote(const NoteMarks& clauseMarks, NoteMarks& noteMarks) const
{
    // With a clause starting at token 6, its mark 2 sets token 8 of the note.
    for (std::size_t j = 0; j < clauseMarks.size(); ++j)
        if (clauseMarks[j] && clauseStart + j < noteMarks.size())
            noteMarks[clauseStart + j] = true;
}

bool parseClause(NoteTokens& clause, NoteMarks& marginMarks, NoteMarks& tissueMarks, MarginStatement& margin,
                 TissueStatement& tissue)
{
    margin = MarginStatement();
    tissue = TissueStatement();
    // Separate marks make the result below depend on margin words alone.
    NoteMarks scratch(clause.size(), false);
    bool flag = markListWords(noteWordList(marginWords), clause, scratch);
    // Set before the "as low" wording can raise flag, so that wording relaxes isComplete but does
    // not force a face.
    margin.marginWords = flag;
    BlankLabel asLow("as ? to implant as possible");
    asLow.match(clause, marginMarks);
    if (asLow.blank == "low" || asLow.blank == "close")
        flag = true;
    if (flag)
    {
        // Margin words go to both sets, because either kind of statement may turn out to be the
        // usable one.
        mergeMarks(scratch, marginMarks);
        mergeMarks(scratch, tissueMarks);
    }
    // Parsing marks a copy; an incomplete margin leaves no marks and its words stay readable for
    // the tissue parse.
    NoteMarks marginCopy = marginMarks;
    margin.parse(clause, marginCopy);
    if (margin.isComplete(flag))
    {
        mergeMarks(marginCopy, marginMarks);
        // The used words are blanked before the tissue parse, so that one word does not serve both
        // statements.
        dullMarked(clause, marginCopy);
    }
    NoteMarks tissueCopy = tissueMarks;
    tissue.parse(clause, tissueCopy);
    if (tissue.shapeCode != 0 || (tissue.faceCode != 0 && tissue.isComplete()))
    {
        mergeMarks(tissueCopy, tissueMarks);
        dullMarked(clause, tissueCopy);
    }
    return flag;
}

bool readStatements(const NoteTokens& tokens, NoteMarks& marks, std::vector<MarginStatement>& margins,
                    std::vector<TissueStatement>& tissues)
{
    margins.clear();
    tissues.clear();
    // Marks collect here and reach the caller at the end, so a failed reading leaves the caller's
    // marks unchanged.
    NoteMarks noteSet(tokens.size(), false);
    NoteClauseCursor cursor(tokens);
    while (cursor.nextClause())
    {
        NoteMarks marginSet(cursor.clause.size(), false);
        NoteMarks tissueSet(cursor.clause.size(), false);
        MarginStatement margin;
        TissueStatement tissue;
        const bool flag = parseClause(cursor.clause, marginSet, tissueSet, margin, tissue);
        // Both checks repeat those of parseClause on statements it may already have completed.
        const bool marginUsable = margin.isComplete(flag);
        const bool tissueUsable = tissue.shapeCode != 0 || (tissue.faceCode != 0 && tissue.isComplete());
        if (marginUsable)
            cursor.markInNote(marginSet, noteSet);
        if (tissueUsable)
            cursor.markInNote(tissueSet, noteSet);
        if (marginUsable)
        {
            // A margin height and a tissue pressure in one clause contradict each other and end
            // the whole reading; a shape alone may go with a margin.
            if (tissueUsable && tissue.shapeCode == 0)
            {
                margins.clear();
                tissues.clear();
                return false;
            }
            margins.push_back(margin);
        }
        else if (!margins.empty())
        {
            // The reference points into margins and is not used after push_back, which may move
            // the elements.
            const MarginStatement& previous = margins.back();
            const bool kindsAgree =
                margin.valueKind == previous.valueKind || margin.valueKind == 0 || previous.valueKind == 0;
            // A follow-up clause for another face borrows what it lacks. After "1 mm below tissue
            // buccal | 2 mm lingual", the second clause has value 2 and face 3 and takes reference
            // and position from the first. The same face again borrows nothing.
            if (kindsAgree && margin.faceCode != previous.faceCode)
            {
                if (margin.reference == 0 || margin.reference == previous.reference)
                    margin.reference = previous.reference;
                if (margin.position == 0 || margin.position == previous.position)
                    margin.position = previous.position;
            }
            if (margin.isComplete(flag))
            {
                margins.push_back(margin);
                cursor.markInNote(marginSet, noteSet);
            }
        }
        bool hasShape = false;
        TissueStatement shape;
        // The shape moves to a statement of its own, so the rest of the clause is judged without
        // it.
        if (tissue.shapeCode != 0)
        {
            shape.shapeCode = tissue.shapeCode;
            tissue.shapeCode = 0;
            hasShape = true;
        }
        if (tissue.faceCode != 0 && tissue.isComplete())
        {
            tissues.push_back(tissue);
            continue;
        }
        if (!tissues.empty())
        {
            const TissueStatement& previous = tissues.back();
            const bool kindsAgree =
                tissue.valueKind == previous.valueKind || tissue.valueKind == 0 || previous.valueKind == 0;
            // Kind and value kind can be borrowed, but not the number, which each clause has to
            // bring itself.
            if (kindsAgree && tissue.faceCode != previous.faceCode)
            {
                if (tissue.kind == 0 || tissue.kind == previous.kind)
                    tissue.kind = previous.kind;
                if (tissue.valueKind == 0 || tissue.valueKind == previous.valueKind)
                    tissue.valueKind = previous.valueKind;
            }
            if (tissue.faceCode != 0 && tissue.isComplete())
            {
                tissues.push_back(tissue);
                cursor.markInNote(tissueSet, noteSet);
            }
        }
        if (hasShape)
            tissues.push_back(shape);
    }
    mergeMarks(noteSet, marks);
    return true;
}

bool mergeMarginStatements(const std::vector<MarginStatement>& margins, MarginInfo& info)
{
    // Fills info step by step and stops at the first contradiction, so after false its contents
    // are incomplete and must not be used.
    info._type = 2;
    for (const MarginStatement& s : margins)
    {
        if (s.writtenNotes)
            info._writtenNotes = 1;
        if (info._reference == 0)
            info._reference = s.reference;
        else if (s.reference != 0 && s.reference != info._reference)
            return false;
        // Classes are compared, not words, so "higher" in one clause agrees with "above" in
        // another.
        const int positionClassOf = positionClass(s.position);
        if (info._position == 0)
            info._position = positionClassOf;
        else if (positionClassOf != info._position)
            return false;
        // Statements of different value kinds, such as a number and "as possible", are not
        // combined.
        if (s.valueKind != margins.front().valueKind || s.valueKind == 0)
            return false;
        // Slight and "as possible" values are stored as 0.0, whatever the statement's value holds.
        const double m = s.valueKind == 1 ? s.value : 0.0;
        int face = s.faceCode;
        if (face == 0)
        {
            // An unknown face is read as all around once reference and position are known.
            if (s.reference == 0 || s.position == 0)
                return false;
            face = 1;
        }
        switch (face)
        {
        case 1:
            // An all-around value may follow single faces, but a second one must be equal.
            if (info._all == NOVAL)
                info._all = m;
            else if (info._all != m)
                return false;
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        {
            double& target = face == 2   ? info._buccal
                             : face == 3 ? info._lingual
                             : face == 4 ? info._mesial
                                         : info._distal;
            // A single face after an all-around value is refused, so the order matters: buccal and
            // then all around is accepted, the reverse is not.
            if (info._all > NOVAL)
                return false;
            // Repeating a face is allowed if the two values differ by no more than 0.001.
            if (target > NOVAL && std::fabs(target - m) > 0.001)
                return false;
            target = m;
            break;
        }
        case 6:
            if (info._all > NOVAL || info._mesial > NOVAL || info._distal > NOVAL)
                return false;
            info._mesial = m;
            info._distal = m;
            break;
        default:
            return false;
        }
    }
    if (info._reference == 0 || info._position == 0)
        return false;
    return info._all > NOVAL || info._buccal > NOVAL || info._lingual > NOVAL || info._mesial > NOVAL ||
           info._distal > NOVAL;
}

bool mergeTissueStatements(const std::vector<TissueStatement>& tissues, MarginInfo& info)
{
    info._type = 3;
    for (const TissueStatement& s : tissues)
    {
        if (s.value > NOVAL && s.shapeCode != 0)
            return false;
        // The first pressure is kept and later statements must repeat it exactly.
        if (info._push == NOVAL)
            info._push = s.value;
        else if (s.value != info._push)
            return false;
        int option = -1;
        switch (s.kind)
        {
        case 1:
            option = 0;
            break;
        case 2:
            option = 1;
            break;
        case 3:
            option = 2; // support_tissue: the option the pressure range of a support statement derives
            break;
        case 4:
            option = 3;
            break;
        default:
            return false;
        }
        // 5 means that no option is set yet; after the first statement the others must lead to the
        // same option.
        if (info._option == 5)
            info._option = option;
        else if (info._option != option)
            return false;
    }
    return info._push > NOVAL;
}

bool buildMarginInfo(const std::vector<MarginStatement>& margins, const std::vector<TissueStatement>& tissues,
                     MarginInfo& info)
{
    // info is merged into, not cleared, so the caller has to pass a fresh one.
    if (margins.empty() && tissues.empty())
        return false;
    if (margins.empty())
        return mergeTissueStatements(tissues, info);
    if (tissues.size() > 1)
        return false;
    // Beside margin statements one tissue statement is allowed, and it must carry a shape, which
    // ends up in _eps.
    if (tissues.size() == 1 && tissues.front().shapeCode == 0)
        return false;
    const bool merged = mergeMarginStatements(margins, info);
    if (merged && !tissues.empty())
        info._eps = tissues.front().shapeCode;
    return merged;
}

} // namespace KTV
