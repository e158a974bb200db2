// Pattern and phrase labels, and the design labels built on them.
#include "design/notes/NoteLabels.h"
#include "design/notes/DesignLabels.h"
#include "design/notes/tests/NoteTestSupport.h"
#include "services/tests/CapturedStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace KTV::test
{
namespace
{

class NoteLabelsTest : public ::testing::Test
{
protected:
    // Patterns such as %clearance name word groups, so the vocabulary has to be built before any
    // label is matched.
    void SetUp() override { buildNoteVocabulary(); }
};

// The items of a pattern are looked up one by one and may stand anywhere in the note. found lists
// the token index for each item that was located, in the order of the pattern rather than of the
// text.
TEST_F(NoteLabelsTest, PatternItemsAreFoundIndependently)
{
    struct Case
    {
        const char* pattern;
        const char* tokens;
        int count;
        std::vector<int> found;
        const char* word1;
        double value;
    };
    // "occlusal clearance 2mm" gives {1, 2, 0}: clearance at 1, the measure at 2, occlusal at 0. A
    // missing group merely lowers the count, but a missing literal word brings it to 0, while the
    // index of "later" stays in found. An unknown name, or one with the wrong sign such as %mm,
    // gives 0 and finds nothing.
    const std::vector<Case> cases = {
        {"%clearance $mm %occlusal", "clearance 1.5 mm occlusal", 3, {0, 1, 2, 3}, "clearance", 1.5},
        {"%clearance $mm %occlusal", "occlusal clearance 2mm", 3, {1, 2, 0}, "clearance", 2.0},
        {"%clearance $mm %occlusal", "room 1.5mm", 2, {0, 1}, "room", 1.5},
        {"%clearance $null %occlusal", "tooth 8 1mm", 1, {1}, "", 8.0},
        {"%clearance $mm %occlusal", "clearance information mm", 1, {0}, "clearance", NOVAL},
        {"later order", "order later", 2, {1, 0}, "", NOVAL},
        {"later order", "later orders", 0, {0}, "", NOVAL},
        {"%mm", "mm", 0, {}, "", NOVAL},
        {"$profile", "concave", 0, {}, "", NOVAL},
        {"%unknown", "x", 0, {}, "", NOVAL},
        {"", "x", 0, {}, "", NOVAL},
    };
    for (const Case& c : cases)
    {
        std::string word1 = "";
        // Starts at NOVAL because an item that is not found leaves its output as it was; the rows
        // without a number rely on this.
        double value = NOVAL;
        std::string word3;
        std::vector<int> found;
        // The outputs belong to the pattern items by position, so a text item needs a string and a
        // measure needs a double.
        EXPECT_EQ(matchNotePattern(tokensOf(c.tokens), found, c.pattern, {&word1, &value, &word3}), c.count)
            << c.pattern << " over " << c.tokens;
        EXPECT_EQ(found, c.found) << c.pattern << " over " << c.tokens;
        EXPECT_EQ(word1, c.word1) << c.pattern << " over " << c.tokens;
        EXPECT_EQ(value, c.value) << c.pattern << " over " << c.tokens;
    }
    std::vector<std::string> items;
    // Compiled items lose their sign, and literal words get a leading underscore. That keeps a
    // literal "later" apart from a group of the same name.
    EXPECT_TRUE(compileNotePattern("%negation later $degree", items));
    EXPECT_EQ(items, (std::vector<std::string>{"negation", "_later", "degree"}));
    EXPECT_FALSE(compileNotePattern("%null", items));
}

TEST_F(NoteLabelsTest, PhrasesMatchContiguousOrInOrder)
{
    struct Case
    {
        const char* phrase;
        bool contiguous;
        const char* tokens;
        bool matched;
        const char* marked;
    };
    // The flag decides whether the words must stand side by side. Letter case and repeated spaces
    // in the phrase do not matter, and an empty phrase matches without marking anything. A phrase
    // cut off by the end of the note, "a b" over "x a", is no match.
    const Case cases[] = {
        {"soft tissue is", true, "soft tissue here is", false, ""},
        {"soft tissue is", false, "soft tissue here is", true, "soft tissue is"},
        {"a b", false, "a x a b", true, "a b"},
        {"a b", true, "a x a b", true, "a b"},
        {"a b", true, "x a", false, ""},
        {"Call Me", true, "please CALL me", true, "CALL me"},
        {"", true, "x", true, ""},
        {"ATTN  RECEIVING", true, "attn receiving", true, "attn receiving"},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        ConstantLabel label(c.phrase, c.contiguous);
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.phrase << " over " << c.tokens;
        EXPECT_EQ(markedTokens(tokens, marks), c.marked) << c.phrase << " over " << c.tokens;
    }
    // The table compares the marked words as text, where both readings of "a x a b" look like "a
    // b". The marks show the difference: the loose match takes the first "a" at 0 and the "b" at
    // 3, not the adjacent pair at 2 and 3.
    const NoteTokens tokens = tokensOf("a x a b");
    NoteMarks marks(tokens.size(), false);
    ConstantLabel ordered("a b", false);
    ordered.match(tokens, marks);
    EXPECT_EQ(marks, (NoteMarks{true, false, false, true}));
    // Phrase text is cut at 100 characters, so two longer phrases with the same beginning would be
    // the same label.
    EXPECT_EQ(ConstantLabel(std::string(150, 'x'), true).text.size(), 100u);
}

TEST_F(NoteLabelsTest, FillInPhrasesAndTheSizeRequest)
{
    struct Case
    {
        const char* tokens;
        bool noSizeRequest;
    };
    // True means that no wish for size was found. "as ? as possible" counts if the blank is a size
    // word, so "tall" does and "straight" does not. The fixed wordings are narrow: "please make
    // big" is recognised, but "please make it big" is not.
    const Case cases[] = {
        {"make it as big as possible", false},
        {"make it as tall as possible", false},
        {"make it as straight as possible", true},
        {"wide as possible", false},
        {"please make big", false},
        {"please make it big", true},
        {"as possible", true},
        {"", true},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        const NoteMarks marks(tokens.size(), false);
        EXPECT_EQ(hasNoSizeRequest(tokens, marks), c.noSizeRequest) << c.tokens;
    }
    const NoteTokens tokens = tokensOf("make it as big as possible");
    NoteMarks marks(tokens.size(), false);
    BlankLabel label("as ? as possible");
    label.match(tokens, marks);
    EXPECT_TRUE(label.matched);
    EXPECT_EQ(label.blank, "big");
    // Index within the note, not within the phrase: make 0, it 1, as 2, big 3.
    EXPECT_EQ(label.blankIndex, 3);
    EXPECT_EQ(markedTokens(tokens, marks), "as big as possible");
    // A reset forgets the blank's position but leaves matched as it is, so a label that is used
    // again still shows the old match until it is matched anew.
    label.reset();
    EXPECT_TRUE(label.matched);
    EXPECT_EQ(label.blankIndex, -1);

    // Without a "?" there is nothing to fill in, and the label does not match, although "as big"
    // does occur in the note.
    BlankLabel noBlank("as big");
    NoteMarks none(tokens.size(), false);
    noBlank.match(tokens, none);
    EXPECT_FALSE(noBlank.matched);
}

TEST_F(NoteLabelsTest, OcclusalClearanceTakesAValueUpTo2Point5)
{
    struct Case
    {
        const char* tokens;
        bool matched;
        double clearance;
        const char* marked;
    };
    // "clearance" with a value is enough, "occlusal" with a value is not, and the unit may be
    // missing. Values of 3 and -1 are refused and leave no marks. The word "default" is the
    // special case: no match, yet the value 1.0 is kept and the words are marked, so they do not
    // count as unexplained text.
    const Case cases[] = {
        {"clearance 1.5mm", true, 1.5, "clearance 1.5mm"},
        {"occlusal 1.5mm", false, NOVAL, ""},
        {"occlusal clearance 3mm", false, NOVAL, ""},
        {"clearance 1 mm occlusal default", false, 1.0, "clearance 1 mm occlusal default"},
        {"occ clearance 2", true, 2.0, "occ clearance 2"},
        {"occlusal clearance", false, NOVAL, ""},
        {"occlusal clearance -1 mm", false, NOVAL, ""},
        {"clearance information occlusal", false, NOVAL, ""},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        OccClearanceLabel label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.clearance, c.clearance) << c.tokens;
        EXPECT_EQ(markedTokens(tokens, marks), c.marked) << c.tokens;
    }
}

TEST_F(NoteLabelsTest, EmergenceProfileAndOption)
{
    struct EpsCase
    {
        const char* tokens;
        bool matched;
        const char* profile;
    };
    // "eps" on its own means on, and with a negation off. A shape word without "eps" is accepted
    // when it is the whole note, but not after other words. With "eps" next to it the shape counts
    // even after an "avoid" further ahead, and "on" needs that "eps" to count at all.
    const EpsCase epsCases[] = {
        {"eps", true, "on"},
        {"no eps", true, "off"},
        {"concave", true, "concave"},
        {"not concave", false, ""},
        {"no x x x x concave", false, ""},
        {"x x concave", false, ""},
        {"concave eps", true, "concave"},
        {"avoid x x x x convex eps", true, "convex"},
        {"on", false, ""},
        {"on eps", true, "on"},
    };
    for (const EpsCase& c : epsCases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        EPSLabel label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.profile, c.profile) << c.tokens;
    }
    const NoteTokens concave = tokensOf("concave eps");
    // "eps" has already been used by another label. The remaining "concave" must not match on its
    // own then, although it would as a note of one word, so the order in which labels run affects
    // the result.
    NoteMarks already{false, true};
    EPSLabel marked;
    marked.match(concave, already);
    EXPECT_FALSE(marked.matched);

    struct OptionCase
    {
        const char* tokens;
        bool matched;
        int number;
        const char* marked;
    };
    // A negation directly before the option prevents the match and leaves the number at 0, but the
    // words are still marked as understood. Three words ahead it has no effect, as in "not x x
    // option 5". Without a number nothing is marked.
    const OptionCase optionCases[] = {
        {"option #5", true, 5, "option #5"},       {"no option 6", false, 0, "no option 6"},
        {"opt six", true, 6, "opt six"},           {"no option", false, 0, ""},
        {"not x x option 5", true, 5, "option 5"}, {"option", false, 0, ""},
    };
    for (const OptionCase& c : optionCases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        OptionNLabel label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.optionNumber, c.number) << c.tokens;
        EXPECT_EQ(label.isOption5(), c.number == 5) << c.tokens;
        EXPECT_EQ(markedTokens(tokens, marks), c.marked) << c.tokens;
    }
    // A leading "#" and a plural number word are accepted. A number that is not a known option
    // gives -1, which differs from the 0 of a label that did not match.
    EXPECT_EQ(optionNumberOf("#6"), 6);
    EXPECT_EQ(optionNumberOf("fives"), 5);
    EXPECT_EQ(optionNumberOf("7"), -1);

    MarginInfo info;
    info._eps = 4;
    EPSLabel fromCode;
    fromCode.setFromShapeCode(info);
    EXPECT_TRUE(fromCode.matched);
    EXPECT_EQ(fromCode.profile, "concave");
    // The same label is filled a second time, so an unknown code has to clear the "concave" left
    // by the call before.
    info._eps = 9;
    fromCode.setFromShapeCode(info);
    EXPECT_EQ(fromCode.profile, "");
}

TEST_F(NoteLabelsTest, LaterOrderNeedsTheNoteToBeginWithItAndTheMarker)
{
    struct Case
    {
        const char* tokens;
        bool matched, after, before, rescan, missing;
    };
    // The note must begin with the phrase, so "the later order ***" fails. Text behind the marker
    // counts for "design x" but not for a single "x", and a separator alone in front of the marker
    // is no text, while "for 11" is. Wording about new scans or models sets the rescan flag
    // instead of the text flag.
    const Case cases[] = {
        {"later order *** | design x", true, true, false, false, false},
        {"later order *** | x", true, false, false, false, false},
        {"later order for 11 ***", true, false, true, false, false},
        {"later order | ***", true, false, false, false, false},
        {"later order *** rescanned", true, false, false, true, false},
        {"later order *** new models must be provided digital or physical", true, false, false, true, false},
        {"the later order ***", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        LaterOrderLabel label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.textAfterMarker, c.after) << c.tokens;
        EXPECT_EQ(label.textBeforeMarker, c.before) << c.tokens;
        EXPECT_EQ(label.rescanRequested, c.rescan) << c.tokens;
        EXPECT_EQ(label.markerMissing, c.missing) << c.tokens;
    }
    // Kept out of the table because this case also prints to standard output. The missing marker
    // is reported through markerMissing, while the label stays unmatched and uses no words.
    const NoteTokens tokens = tokensOf("later order");
    NoteMarks marks(tokens.size(), false);
    LaterOrderLabel label;
    // Has to exist before the match so that the printed line is caught, and finish must be called
    // before the text is compared.
    CapturedStream out(STDOUT_FILENO);
    label.match(tokens, marks);
    EXPECT_EQ(out.finish(), "\n!!!!!!!!!!!!!!!! OOPS! LATER ORDER WITHOUT the *** !!!!!!!!!!!!!!!!!!\n");
    EXPECT_TRUE(label.markerMissing);
    EXPECT_FALSE(label.matched);
    EXPECT_EQ(marks, (NoteMarks{false, false}));
}

TEST_F(NoteLabelsTest, ForeignLaterOrderNeedsExactlyOnePhrase)
{
    struct Case
    {
        const char* tokens;
        bool matched;
        bool unexplained;
    };
    // Accented letters are expected as single bytes, E4 and E9, so the last row, which has the
    // same word in UTF-8 with two bytes for that letter, is not recognised. Two order phrases in
    // one note cancel each other, whichever languages they are in. An additional word such as
    // "bitte" keeps the match but is reported as unexplained.
    const Case cases[] = {
        {"nachbestellung ***", true, false},        {"nachbestellung *** bitte", true, true},
        {"senare best\xE4llning ***", true, false}, {"commande ult\xE9rieure ***", true, false},
        {"ordine successivo ***", true, false},     {"nachbestellung *** later order ***", false, false},
        {"senare beställning ***", false, false},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        ForeignLaterOrder label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.unexplainedText, c.unexplained) << c.tokens;
        if (!c.matched)
        {
            // A refused note must leave every mark clear, so that the labels tried afterwards see
            // all of its words.
            EXPECT_EQ(marks, NoteMarks(tokens.size(), false)) << c.tokens;
        }
    }
}

TEST_F(NoteLabelsTest, WordingLabels)
{
    struct Case
    {
        const char* tokens;
        const char* label;
        bool matched;
        const char* marked;
    };
    // The soft tissue label needs "follow" before the two words or "is" after them. The size label
    // wants "dull" as well and steps over "abutment" without marking it, which is why that word is
    // absent from the marked text.
    const Case cases[] = {
        {"follow soft tissue please", "soft", true, "follow soft tissue"},
        {"the soft tissue is red", "soft", true, "soft tissue is"},
        {"soft tissue", "soft", false, ""},
        {"large dull", "big", true, "large dull"},
        {"over size abutment dull", "big", true, "over size dull"},
        {"oversize", "big", false, ""},
        {"use the poi", "poi", true, "poi"},
        {"insertion direction", "poi", true, "insertion direction"},
        {"path of", "poi", false, "path of"},
    };
    for (const Case& c : cases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        // The three labels are used through their common base, so match has to reach the derived
        // class.
        std::unique_ptr<WorldLabel> label;
        if (std::string(c.label) == "soft")
            label = std::make_unique<SoftTissueLabel>();
        else if (std::string(c.label) == "big")
            label = std::make_unique<BigAbutment>();
        else
            label = std::make_unique<PathOfInsertion>();
        label->match(tokens, marks);
        EXPECT_EQ(label->matched, c.matched) << c.tokens;
        // Marks are compared for matching rows only; for a refused row the marked column has no
        // effect.
        if (c.matched)
        {
            EXPECT_EQ(markedTokens(tokens, marks), c.marked) << c.tokens;
        }
    }

    struct ToothCase
    {
        const char* tokens;
        bool matched;
        int tooth;
        const char* word;
    };
    // The number must stand directly before "will be", and a restoration word must follow. A
    // leading "#" is dropped, and of a range like 8-9 the first tooth is kept. In refused rows the
    // tooth stays at -1 and the word empty, even where one of the two was present.
    const ToothCase toothCases[] = {
        {"8 will be a pontic", true, 8, "pontic"},   {"#12 will be a crown", true, 12, "crown"},
        {"8-9 will be a bridge", true, 8, "bridge"}, {"will be a crown today", false, -1, ""},
        {"x will be a crown", false, -1, ""},        {"x 8 will be a", false, -1, ""},
    };
    for (const ToothCase& c : toothCases)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        ToothWillBeLabel label;
        label.match(tokens, marks);
        EXPECT_EQ(label.matched, c.matched) << c.tokens;
        EXPECT_EQ(label.tooth, c.tooth) << c.tokens;
        EXPECT_EQ(label.restorationWord, c.word) << c.tokens;
    }
}

} // namespace
} // namespace KTV::test
