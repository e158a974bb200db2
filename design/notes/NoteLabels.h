#pragma once
// Labels that recognise a phrase or a small pattern in the tokens of a normalised note and mark the
// tokens they explain, and the pattern language of the design labels: "%" and a word category, "$"
// and a number category ("null", "mm", "degree"), or a literal word; each item is found at its own
// first occurrence anywhere in the note.

#include "design/notes/NoteVocabulary.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace KTV
{

// The base of all labels: the phrase or pattern (at most 100 characters kept) and whether the last
// match found it.
class WorldLabel
{
public:
    explicit WorldLabel(const std::string& text);
    virtual ~WorldLabel();

    // Looks for the label in the tokens; sets matched, the label's values and marks in consumed.
    virtual void match(const NoteTokens& tokens, NoteMarks& consumed) = 0;
    // matched := false (labels with values clear them too).
    virtual void reset();
    // Declares the label matched without running it.
    virtual void setMatched();

    std::string text;
    bool matched = false;
};

// A fixed phrase: its lower-cased words, as consecutive tokens (contiguous) or in order with gaps.
class ConstantLabel : public WorldLabel
{
public:
    ConstantLabel(const std::string& text, bool contiguous);

    void match(const NoteTokens& tokens, NoteMarks& consumed) override;

    std::vector<std::string> words;
    bool contiguous;
};

// A phrase with one fill-in word "?" that stands for any one token.
class BlankLabel : public WorldLabel
{
public:
    explicit BlankLabel(const std::string& text);

    void match(const NoteTokens& tokens, NoteMarks& consumed) override;
    // Clears the blank; matched stays.
    void reset() override;

    std::vector<std::string> words;
    std::string blank;
    int blankIndex = -1;
};

// Where matchNotePattern writes the value of one category item: a word for "%", a number for "$".
struct NotePatternOutput
{
    NotePatternOutput(std::string* w) : word(w) {}
    NotePatternOutput(double* v) : value(v) {}
    std::string* word = nullptr;
    double* value = nullptr;
};

// Fills items (cleared first) from the first 99 characters of the pattern: the category name of a
// "%" or "$" item, "_" and the word of a literal. False for an unknown category, "%" before a number
// category or "$" before a word category.
bool compileNotePattern(const std::string& pattern, std::vector<std::string>& items);

// Finds each item of the pattern and appends the indices of the tokens found (a number's unit token
// too) to found; writes each category item's value to its output, in item order. Returns the number
// of items found; 0 for an invalid pattern, or at once when a literal is missing (indices appended
// for earlier items stay).
int matchNotePattern(const NoteTokens& tokens, std::vector<int>& found, const std::string& pattern,
                     std::initializer_list<NotePatternOutput> outputs = {});

// The first token equal to word (same bytes).
bool findLiteralToken(const NoteTokens& tokens, const std::string& word, int& index);
// The first number written with a unit word of the category (any number for a category without
// words), read from the candidate token or the token before it; NOVAL when none.
double findNumberToken(const NoteTokens& tokens, const WordCategory& category, int& index);
// The category word (as listed) of the first token that word-matches the category; empty when none.
std::string findCategoryToken(const NoteTokens& tokens, const WordCategory& category, int& index);

// Sets the mark of each listed index below the number of marks.
void markConsumed(const std::vector<int>& indices, NoteMarks& consumed);
// Sets in consumed every mark set in working.
void mergeMarks(const NoteMarks& working, NoteMarks& consumed);

// Compares words with tokens from start; "?" passes any token and is the result. Empty when a word
// differs, the tokens run out or there is no "?".
std::string fillBlankPhrase(const NoteTokens& tokens, const std::vector<std::string>& words, int start,
                            int& index);

// False when the note asks for a size ("as big as possible", a three-token "please make long");
// consumed is not changed.
bool hasNoSizeRequest(const NoteTokens& tokens, const NoteMarks& consumed);

} // namespace KTV
