// The note vocabulary: the category table, the word and containment matches, the word lists and the
// tallies; the technicians' list from the settings and the first fill of the process.
#include "design/notes/NoteVocabulary.h"
#include "design/notes/CaseWorld.h"
#include "design/notes/MarginStatements.h"
#include "design/notes/tests/NoteTestSupport.h"
#include "services/Session.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace KTV::test
{
namespace
{

// Settings of the test's own: the given lines in the public defaults file.
class NoteSettings
{
public:
    // The folder's paths go into both environment variables before the file is written, and the
    // session is reset last, so that a session started afterwards meets the new lines.
    explicit NoteSettings(const std::string& lines)
        : m_data("QUORVANE_DATA_DIR", m_folder.file("data")),
          m_public("QUORVANE_PUBLIC", m_folder.file("public"))
    {
        m_folder.write("public/defaults.txt", lines);
        Session::reset();
    }
    // The body runs before the members are destroyed, so the session is reset while the folder and
    // both variables still exist.
    ~NoteSettings() { Session::reset(); }
    void change(const std::string& lines)
    {
        m_folder.write("public/defaults.txt", lines);
        Session::reset();
    }

private:
    // Must stay the first member: members are built in the order of declaration and the two below
    // take their paths from it. It is also destroyed last.
    SettingsTempFolder m_folder;
    ScopedEnv m_data;
    ScopedEnv m_public;
};

// The result of findCategory can be ignored here, since an unknown name leaves the category
// without words.
std::vector<std::string> adtWords()
{
    WordCategory adt;
    findCategory("adt", adt);
    return adt.words;
}

class NoteVocabularyTest : public ::testing::Test
{
protected:
    void SetUp() override { buildNoteVocabulary(); }
};

TEST_F(NoteVocabularyTest, TableHoldsTheCategoriesInOrderWithTheirWordCounts)
{
    // The order is part of the check, because names are compared by index. The -1 for adt means
    // that no fixed count is expected, as its words can come from the settings.
    const std::vector<std::pair<std::string, int>> expected = {
        {"null", 0},        {"mm", 3},           {"degree", 3},      {"profile", 11},  {"clearance", 7},
        {"occlusal", 9},    {"eps", 10},         {"option", 6},      {"negation", 5},  {"five", 3},
        {"six", 3},         {"optionnumber", 6}, {"mhface", 36},     {"mhref", 26},    {"mhpos", 23},
        {"mwidth", 18},     {"dull", 28},        {"semodull", 14},   {"material", 19}, {"polite", 11},
        {"comm", 7},        {"adt", -1},         {"imperative", 24}, {"history", 29},  {"ship", 37},
        {"metadental", 23}, {"box", 24},         {"weakdesign", 18}, {"designS", 66},  {"design", 115},
        {"designV", 24},    {"relation", 63},    {"sizepos", 55},    {"alarm", 133},   {"unit", 4}};
    const std::vector<std::string> names = noteCategoryNames();
    ASSERT_EQ(names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(names[i], expected[i].first);
        WordCategory category;
        ASSERT_TRUE(findCategory(expected[i].first, category));
        EXPECT_EQ(category.wordCount, static_cast<int>(category.words.size()));
        if (expected[i].second >= 0)
        {
            EXPECT_EQ(category.wordCount, expected[i].second) << expected[i].first;
        }
        // Only the first three rows, null, mm and degree, are number categories.
        const bool number = i < 3;
        EXPECT_EQ(category.isNumber, number) << expected[i].first;
    }
    WordCategory unknown;
    // The count is preset to 7 to show that a failed search clears the category instead of leaving
    // old values. "Design" fails because names are compared with their case, and only "design" is
    // in the table.
    unknown.wordCount = 7;
    EXPECT_FALSE(findCategory("Design", unknown));
    EXPECT_EQ(unknown.wordCount, 0);
    EXPECT_TRUE(unknown.words.empty());
}

TEST_F(NoteVocabularyTest, WordMatchTakesSuffixesAndOneTrailingHyphen)
{
    struct Case
    {
        const char* token;
        const char* category;
        const char* word; // empty: no match
    };
    // A token may run on past the word, as "mesially" does past "mesial", but must contain it in
    // full: "placing" lacks the e of "place". Case is ignored, and the word is reported as the
    // table spells it, so "attn" gives "ATTN". One hyphen at the end is forgiven, two are not. The
    // word must start the token, so "2mm" does not match mm here.
    const Case cases[] = {
        {"mesially", "design", "mesial"},
        {"placed", "designV", "place"},
        {"placing", "designV", ""},
        {"buccal-", "design", "buccal"},
        {"buccal--", "design", ""},
        {"attn", "dull", "ATTN"},
        {"ATTN", "dull", "ATTN"},
        {"emax", "material", "Emax"},
        {"b/f", "design", "B/F"},
        {"sides", "design", ""},
        {"class", "design", ""},
        {"thanked", "polite", "thank"},
        {"mm", "mm", "mm"},
        {"2mm", "mm", ""},
        {"degrees", "degree", "degree"},
        {"\xB0", "degree", "\xB0"},
        {"anything", "null", ""},
        {"x", "unknown", ""},
    };
    for (const Case& c : cases)
    {
        WordCategory category;
        // For the name "unknown" this leaves an empty category, in which the match must then give
        // -1.
        findCategory(c.category, category);
        const int index = matchCategoryWord(c.token, category);
        if (*c.word == '\0')
        {
            EXPECT_EQ(index, -1) << c.token << " in " << c.category;
        }
        else
        {
            // Stops the test on -1, which would turn into a huge index in the cast below.
            ASSERT_GE(index, 0) << c.token << " in " << c.category;
            EXPECT_EQ(category.words[static_cast<std::size_t>(index)], c.word) << c.token;
        }
    }
    // Unlike the word match, this search finds the word anywhere in the token: "2mm" gives index
    // 0, the entry mm. containedCategoryWord returns the word itself instead of an index, and an
    // empty text when there is none.
    WordCategory mm;
    findCategory("mm", mm);
    EXPECT_EQ(findCategoryWordInToken("2mm", mm), 0);
    EXPECT_EQ(findCategoryWordInToken("1.5MM-", mm), 0);
    EXPECT_EQ(findCategoryWordInToken("2cm", mm), -1);
    EXPECT_EQ(containedCategoryWord("subgingival", "alarm"), "gingival");
    EXPECT_EQ(containedCategoryWord("bevelled", "alarm"), "bevel");
    EXPECT_EQ(containedCategoryWord("nothing", "alarm"), "");
}

TEST_F(NoteVocabularyTest, WordListsMatchByTheirEntriesAsWritten)
{
    // The entry is the index within the list, -1 for no match. first and last are the token
    // positions of the match, both inclusive, so an entry of several words spans several tokens.
    struct Case
    {
        int list;
        const char* tokens;
        int entry;
        int first;
        int last;
    };
    // Whether a token may run on depends on the entry: "attention" matches the same entry as "at",
    // but "hint" does not match "hi", nor "bx" the entry for "b". In "as low as possible" the
    // match covers tokens 2 and 3, not the first "as".
    const Case cases[] = {
        {higherWords, "hi", 0, 0, 0},
        {higherWords, "higher", 1, 0, 0},
        {higherWords, "hint", -1, -1, -1},
        {lowerWords, "lower", 1, 0, 0},
        {lowerWords, "below", -1, -1, -1},
        {buccalWords, "x b", 8, 1, 1},
        {buccalWords, "bx", -1, -1, -1},
        {buccalWords, "buccally", 1, 0, 0},
        {levelWords, "attention", 0, 0, 0},
        {levelWords, "at", 0, 0, 0},
        {belowWords, "submit", 1, 0, 0},
        {allAroundWords, "all sides", 0, 0, 1},
        {allAroundWords, "x all around", 1, 1, 2},
        {asPossibleWords, "as low as possible", 0, 2, 3},
        {levelWords, "even with", 2, 0, 1},
        {noWords, "anything", -1, -1, -1},
        {tissueWords, "the gm crest", 7, 1, 2},
    };
    for (const Case& c : cases)
    {
        int first = -1;
        int last = -1;
        EXPECT_EQ(findListWord(noteWordList(c.list), tokensOf(c.tokens), 0, first, last), c.entry)
            << c.tokens;
        // Without a match the positions mean nothing, so they are compared only for a found entry.
        if (c.entry >= 0)
        {
            EXPECT_EQ(first, c.first) << c.tokens;
            EXPECT_EQ(last, c.last) << c.tokens;
        }
    }
    // The list noWords has no entries, so it can stand where a list is required but nothing should
    // match.
    EXPECT_EQ(noteWordList(sizeWords).count, 11);
    EXPECT_EQ(noteWordList(noWords).count, 0);
}

TEST_F(NoteVocabularyTest, TallyCountsDistinctWordsAndMarksEveryMatch)
{
    // The repeated "thanks" counts once, which makes 2 distinct words, while all three matching
    // positions are marked.
    const NoteTokens tokens = tokensOf("thanks x thank thanks");
    NoteMarks marks(tokens.size(), false);
    WordTally polite("polite");
    polite.tally(tokens, marks);
    EXPECT_EQ(polite.distinctWords(), 2);
    EXPECT_EQ(marks, (NoteMarks{true, false, true, true}));

    // Marks that are already set do not keep a token from being counted, so an earlier tally over
    // the same marks does not lower this one.
    NoteMarks already(tokens.size(), true);
    WordTally again("polite");
    again.tally(tokens, already);
    EXPECT_EQ(again.distinctWords(), 2);

    // An unknown category is no error: it counts nothing and leaves the marks alone.
    WordTally unknown("nothing");
    NoteMarks none(tokens.size(), false);
    unknown.tally(tokens, none);
    EXPECT_EQ(unknown.distinctWords(), 0);
    EXPECT_EQ(none, NoteMarks(tokens.size(), false));
}

TEST_F(NoteVocabularyTest, SplitOnSpacesKeepsOtherBlanksInsideTokens)
{
    // The tokens are appended and the result is the size of the whole list: "first" plus three new
    // ones gives 4. Only the space separates, so the tab and the line end stay inside their
    // tokens. A text of blanks adds nothing and returns 4 again.
    NoteTokens tokens{"first"};
    EXPECT_EQ(splitOnSpaces("  a\tb   C\r\n  d ", tokens), 4u);
    EXPECT_EQ(tokens, (NoteTokens{"first", "a\tb", "C\r\n", "d"}));
    EXPECT_EQ(splitOnSpaces("    ", tokens), 4u);
}

TEST(NoteAdtNames, TechniciansComeFromTheSettingsRecordsUntrimmed)
{
    struct Case
    {
        const char* settings;
        bool read;
        std::vector<std::string> words;
    };
    // The record count says how many numbered lists must be present. With a count of 2 and only
    // the first list the read fails as a whole, so alpha is not taken over. Empty names between
    // commas are dropped, but a blank after a comma stays part of the name.
    const std::vector<Case> cases = {
        {"*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: alpha,beta\n*NoteReader*AdtList2: gamma\n",
         true,
         {"alpha", "beta", "gamma"}},
        {"*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: alpha, beta\n", true, {"alpha", " beta"}},
        {"*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: alpha,,beta,\n", true, {"alpha", "beta"}},
        {"*NoteReader*AdtListRecords: 0\n", false, {"kept"}},
        {"*NoteReader*AdtListRecords: 2\n*NoteReader*AdtList1: alpha\n", false, {"kept"}},
        {"", false, {"kept"}},
    };
    for (const Case& c : cases)
    {
        NoteSettings settings(c.settings);
        WordCategory category;
        // Shows both outcomes: a successful read replaces the old words, a failed one keeps them.
        category.words = {"kept"};
        EXPECT_EQ(readAdtNames(category), c.read) << c.settings;
        EXPECT_EQ(category.words, c.words) << c.settings;
    }
    WordCategory adt;
    NoteSettings settings("*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: alpha, beta\n");
    ASSERT_TRUE(readAdtNames(adt));
    // The stored name is " beta" with its blank, so the plain token does not match it.
    EXPECT_EQ(matchCategoryWord("beta", adt), -1);
    EXPECT_EQ(matchCategoryWord("alpha", adt), 0);
}

// The table is filled once per process: each check runs in a fresh process of its own.
void secondWorldKeepsTheFirstTechnicians()
{
    // Makes the check fail if the table was filled before the first world, since the names would
    // then not come from these settings.
    bool ok = !isNoteVocabularyBuilt();
    {
        // The inner block ends before std::exit, which does not destroy local objects, so the
        // worlds and the settings are cleaned up normally.
        NoteSettings settings("*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: anna,bert\n");
        CaseWorld first;
        settings.change("*NoteReader*AdtListRecords: 1\n*NoteReader*AdtList1: carl\n");
        CaseWorld second;
    }
    // The table outlives both worlds and still holds the names from the first, although the
    // settings named carl when the second was made.
    ok = ok && adtWords() == std::vector<std::string>{"anna", "bert"};
    std::exit(ok ? 0 : 1);
}

void builtInPlaceholdersWithoutSettings()
{
    // No record count is given, so reading the names fails and the twelve built-in ones, adt01 to
    // adt12, must remain.
    NoteSettings settings("");
    CaseWorld world;
    const std::vector<std::string> words = adtWords();
    const bool ok = words.size() == 12 && words.front() == "adt01" && words.back() == "adt12";
    std::exit(ok ? 0 : 1);
}

TEST(NoteVocabularyFirstFill, SecondWorldKeepsTheFirstTechnicians)
{
    // This style starts the test program anew for the child. A plain fork would inherit a table
    // that earlier tests in this process have already filled.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(secondWorldKeepsTheFirstTechnicians(), ::testing::ExitedWithCode(0), "");
}

TEST(NoteVocabularyFirstFill, WithoutSettingsTheBuiltInPlaceholdersAreUsed)
{
    // Set again because googletest restores its flags after each test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(builtInPlaceholdersWithoutSettings(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace KTV::test
