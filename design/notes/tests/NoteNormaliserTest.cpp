// The note normaliser: raw customer notes to the token form the interpreter reads, per facility,
// and the text routines it is made of.
#include "design/notes/NoteNormaliser.h"
#include "design/notes/tests/NoteTestSupport.h"

#include <gtest/gtest.h>

namespace KTV::test
{
namespace
{

// Joins the tokens with single blanks, so the expectations do not depend on how many blanks the
// normaliser leaves between words or at the ends.
std::string normalisedTokens(const std::string& raw)
{
    std::string out;
    normaliseCaseNote(raw, out);
    std::string joined;
    for (const std::string& token : tokensOf(out))
        joined += (joined.empty() ? "" : " ") + token;
    return joined;
}

class NoteNormaliserTest : public ::testing::Test
{
protected:
    // The vocabulary has to be in place before a note is normalised, so it is built ahead of each
    // test.
    void SetUp() override { buildNoteVocabulary(); }
};

TEST_F(NoteNormaliserTest, RawNotesBecomeTokensOfTheRegularForm)
{
    struct Case
    {
        const char* facility;
        const char* raw;
        const char* tokens;
    };
    // The facility decides what a comma means: "1,5mm" is the decimal 1.5 for SE but two parts, "1
    // | 5mm", for US. Even for SE a digit on both sides is not enough, as "x3,5" still splits. A
    // fraction is worked out in "1 1/2 mm" (1 + 0.5, written 1.50), while "3/16 and 1/2" keeps its
    // slashes. The byte 0xF8 becomes the word degree, whereas 0xB0 passes unchanged.
    const Case cases[] = {
        {"SE", "Margin 1,5mm below tissue.", "margin 1.5 mm below tissue"},
        {"US", "Margin 1,5mm below tissue.", "margin 1 | 5mm below tissue"},
        {"SE", "at 3,5 mm depth", "at 3.5 mm depth"},
        {"SE", "x3,5 mm", "x3 | 5 mm"},
        {"US", "1) push tissue 2) concave eps", "push tissue | concave eps"},
        {"US", "(2) buccal", "| buccal"},
        {"US", "see e.p.s notes", "see eps notes"},
        {"US", "later order *** keep*this", "later order *** keep this"},
        {"US", "1 1/2 mm", "1.50 mm"},
        {"US", "3/4 mm", "0.75 mm"},
        {"US", "3/16 and 1/2", "3/16 | 1/2"},
        {"US", "9 9/1", "9 9/1"},
        {"US", "555-555-5555", "555\\555\\5555"},
        {"US", "since 12/2015", "since 12\\2015"},
        {"US", "12-14", "12 14"},
        {"US", "b/f", "b f"},
        {"US", "pre-op", "pre_op"},
        {"US", "sub-g", "sub_g"},
        {"US", "#8-#9", "#8- #9"},
        {"US", "#8 and #9", "#8 | #9"},
        {"US", "tooth#8", "tooth #8"},
        {"US", "2.5mm and 2mm", "2.5 mm | 2mm"},
        {"US", "-5 and 2-", "-5 | 2-"},
        {"US", "Call me: 555-555-5555!", "call me 555\\555\\5555"},
        {"US", "30\xF8 angle", "30 degree angle"},
        {"US", "15\xB0", "15 \xB0"},
        {"US", "a=b", "a = b"},
        {"US", "the s t and st", "the soft tissue | soft tissue"},
        {"US", "\xEF\xBB\xBFOk", "ok"},
        {"US", "senare best\x84llning *** caf\x82", "senare best\xE4llning *** caf\xE9"},
        {"US", "www.example.com site", "www | example.com site"},
        {"US", "first line\nsecond line", "first line second line"},
        {"US", "remake\r\nnow", "remake now"},
        {"US", "one\r\ntwo", "one\r two"},
        {"US", "margins subgingival", "margin sub gingival"},
        {"US", "2tissue", "2 tissue"},
        {"US", "hexagonal", "hexagonal"},
        {"US", "xxbevelyy", "xx bevel yy"},
        {"US", "ahex", "ahex"},
        {"US", "1.5.2", "1.5.2"},
        {"US", "1..5", "1 | | 5"},
        {"US", "also buccal", "| buccal"},
        {"US", "", ""},
    };
    for (const Case& c : cases)
    {
        // Lives for one pass of the loop, so each row is normalised under its own facility and the
        // earlier value is back before the next row.
        ScopedFacility facility(c.facility);
        EXPECT_EQ(normalisedTokens(c.raw), c.tokens) << c.facility << " '" << c.raw << "'";
    }
}

TEST_F(NoteNormaliserTest, TextRoutinesReplaceAsTheNoteNeeds)
{
    // A replacement may also add blanks at the ends of the text: one behind "Xbc ", one on each
    // side of " x Y ". Without a match the text stays exactly as it was.
    std::string note = "abc";
    replaceFirst(note, "a", "X");
    EXPECT_EQ(note, "Xbc ");
    note = "x abc";
    replaceFirst(note, "abc", "Y");
    EXPECT_EQ(note, " x Y ");
    note = "none";
    replaceFirst(note, "zz", "Y");
    EXPECT_EQ(note, "none");

    // The comma at the end leaves no separator behind, so "a,b," does not finish with an empty
    // part.
    note = "a,b,";
    replaceChar(note, ',', " | ");
    EXPECT_EQ(note, "a | b");
    note.clear();
    replaceChar(note, ',', " | ");
    EXPECT_EQ(note, "");

    // The stars inside the protected " *** " survive while the single ones become blanks. The
    // extra blanks at the ends appear only in the text that holds the protected part.
    note = "a*b *** c*";
    replaceCharOutside(note, '*', " ", " *** ");
    EXPECT_EQ(note, " a b *** c  ");
    note = "a*b";
    replaceCharOutside(note, '*', " ", " *** ");
    EXPECT_EQ(note, "a b");
}

TEST_F(NoteNormaliserTest, NumberTokensHyphensAndDelimiters)
{
    // Leading digits may be followed by a hyphen and more, so "12-14" and "1-a" pass, but a sign,
    // a point or a letter straight after the digits fails. The last entry checks that a byte above
    // 0x7F is not taken for a digit.
    const std::pair<const char*, bool> numbers[] = {
        {"12", true},   {"12-14", true}, {"12-", true}, {"1-a", true}, {"-5", false},
        {"1.5", false}, {"2nd", false},  {"", false},   {"#8", false}, {"\xB9", false}};
    for (const auto& [token, expected] : numbers)
        EXPECT_EQ(isNumberToken(token), expected) << token;

    // A hyphen stays between a letter and a digit or point, and between a digit and a blank.
    // Between two digits or two letters it goes, which fits "12-14" and "pre-op" in the table
    // above.
    EXPECT_TRUE(keepsHyphen('a', '5'));
    EXPECT_TRUE(keepsHyphen('a', '.'));
    EXPECT_TRUE(keepsHyphen('2', ' '));
    EXPECT_FALSE(keepsHyphen('1', '1'));
    EXPECT_FALSE(keepsHyphen('a', 'b'));
    EXPECT_FALSE(keepsHyphen('2', '.'));

    // The old content is dropped, empty pieces are skipped, and a blank separates "x" and "y"
    // although it is not among the given delimiters.
    std::vector<std::string> pieces{"old"};
    EXPECT_EQ(splitOnDelimiters("/12//2015-x y", "/-", pieces), 4u);
    EXPECT_EQ(pieces, (std::vector<std::string>{"12", "2015", "x", "y"}));
    EXPECT_EQ(splitOnDelimiters("", "/", pieces), 0u);
    EXPECT_EQ(expandDegreeSigns("  5\xF8  \xF8 x"), "5  degree  degree x");
}

} // namespace
} // namespace KTV::test
