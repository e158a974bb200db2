#pragma once
// The word knowledge of the case notes interpreter: the process-wide table of named word categories,
// the fixed word lists of the statement parsers and the size-request check, the two rules that
// decide when a note token counts as a word, and the word tally. Note text is single-byte
// (Latin-1); only the ASCII letters A to Z change case.

#include <string>
#include <vector>

namespace KTV
{

// The note split into tokens, and one consumed mark per token.
using NoteTokens = std::vector<std::string>;
using NoteMarks = std::vector<bool>;

// One category of the table. Number categories ("null", "mm", "degree") hold unit words.
struct WordCategory
{
    std::vector<std::string> words;
    int wordCount = 0;
    bool isNumber = false;
};

// One fixed word list; entries keep their own leading and trailing blanks.
struct WordList
{
    const char* const* entries = nullptr;
    int count = 0;
};

// The indices of the 26 word lists.
enum NoteWordListIndex
{
    sizeWords = 0,
    noWords,
    tissueWords,
    implantWords,
    neighbourWords,
    lineWords,
    levelWords,
    higherWords,
    lowerWords,
    aboveWords,
    belowWords,
    closeWords,
    millimetreWords,
    slightWords,
    asPossibleWords,
    marginWords,
    anatomicalWords,
    contourWords,
    supportWords,
    displaceWords,
    allAroundWords,
    restWords,
    buccalWords,
    lingualWords,
    mesialWords,
    distalWords,
    noteWordListCount
};

// The list of an index (0 to 25).
const WordList& noteWordList(int index);

// Appends the pieces of text between spaces (0x20) to tokens, dropping empty ones; returns the
// number of tokens then held.
std::size_t splitOnSpaces(const std::string& text, NoteTokens& tokens);

// Fills the category table once per process: the 35 categories in order, "adt" from the settings
// ("NoteReader" / "AdtListRecords" and "AdtList1".."AdtListN") or, when they cannot be read, the
// built-in placeholders. Later calls change nothing. Thread-safe.
void buildNoteVocabulary();

// Whether the table has been filled in this process.
bool isNoteVocabularyBuilt();

// The category names in table order (empty before the table is filled).
std::vector<std::string> noteCategoryNames();

// Copies the named category (exact, case-sensitive name) into out; an unknown name gives the empty
// category and false.
bool findCategory(const std::string& name, WordCategory& out);

// Word match: the token lower-cased, one trailing "-" dropped, equal to a lower-cased category word
// or to the word followed by "ed", "d", "s" or "ly". The index of the first matching word, or -1.
int matchCategoryWord(const std::string& token, const WordCategory& category);

// Containment match: the index of the first lower-cased category word that the token (prepared as
// for the word match) contains, or -1.
int findCategoryWordInToken(const std::string& token, const WordCategory& category);

// The first word (lower-cased) of the named category that the lower-cased token contains; empty
// when none.
std::string containedCategoryWord(const std::string& token, const std::string& categoryName);

// Fills category from the technicians' list of the settings; false, category unchanged, when the
// list cannot be read. Pieces are cut at commas, empty ones dropped, none trimmed.
bool readAdtNames(WordCategory& category);

// words := the first n strings of array, wordCount := n.
void setCategoryWords(WordCategory& category, const char* const* array, int n);

// Counts the distinct words of one category that a note uses and marks every token that matches
// one. Made for one note and dropped.
class WordTally
{
public:
    // An unknown name gives a tally of the empty category, which counts nothing.
    explicit WordTally(const std::string& categoryName);

    // Clears the hits, then marks each token that word-matches a category word (marked or not).
    void tally(const NoteTokens& tokens, NoteMarks& consumed);
    // Number of different category words found by the last tally.
    int distinctWords() const;

private:
    std::vector<bool> m_hitBits;
    std::vector<std::string> m_words;
    WordCategory m_category;
    std::size_t m_bitCount = 0;
};

namespace detail
{
// Appends the pieces of text between spaces and bytes of delimiters, without empty ones; returns the
// number of pieces then held.
std::size_t appendNotePieces(const std::string& text, const std::string& delimiters, NoteTokens& pieces);
} // namespace detail

// ASCII lower case of a copy (only A to Z change).
std::string lowerNoteText(std::string text);

} // namespace KTV
