// Margin and tissue statements: clauses to statements, inheritance between clauses, the merges into
// one record and its tests.
#include "design/notes/MarginStatements.h"
#include "design/notes/tests/NoteTestSupport.h"

#include <gtest/gtest.h>

namespace KTV::test
{
namespace
{

class MarginStatementsTest : public ::testing::Test
{
protected:
    // Runs before every test of the fixture, so each one starts with a built word list, whichever
    // test runs first or alone.
    void SetUp() override { buildNoteVocabulary(); }
};

// read and built are separate results. The first tells whether the clauses could be turned into
// statements, the second whether those statements could be merged into one record.
struct Reading
{
    bool read = false;
    bool built = false;
    std::size_t margins = 0;
    std::size_t tissues = 0;
    MarginInfo info;
    std::string marked;
};

// Runs the note through both stages. The record is built even if reading reported failure, so a
// test can see that a failed reading leaves no statements behind. The marks start as one false per
// token and show afterwards which words were used.
Reading readNoteStatements(const std::string& text)
{
    const NoteTokens tokens = tokensOf(text);
    NoteMarks marks(tokens.size(), false);
    std::vector<MarginStatement> margins;
    std::vector<TissueStatement> tissues;
    Reading r;
    r.read = readStatements(tokens, marks, margins, tissues);
    r.margins = margins.size();
    r.tissues = tissues.size();
    r.built = buildMarginInfo(margins, tissues, r.info);
    r.marked = markedTokens(tokens, marks);
    return r;
}

TEST_F(MarginStatementsTest, ClausesGiveOneRecord)
{
    struct Case
    {
        const char* note;
        bool built;
        int type, reference, position;
        double all, buccal, lingual, mesial, distal, push;
        int option, eps;
    };
    // Short name to keep the table readable. NOVAL is compared like any other number in the checks
    // below, so it has to be a value that equals itself, which a NaN would not.
    const double N = NOVAL;
    // A later clause may leave out what an earlier one said: "1 mm lingual" takes over reference 1
    // and position 4 and adds its face to the buccal 0.5. Order matters, though: a face followed
    // by "1 mm all around" merges, while an all-around value followed by "0.5 mm buccal" is
    // refused. For tissue, 1 mm gives option 1, 0.3 mm gives option 2, and displacing without a
    // number gives push 0.0 with option 3.
    const Case cases[] = {
        {"margin 0.5 mm below tissue buccal", true, 2, 1, 4, N, 0.5, N, N, N, N, 5, 0},
        {"margin 0.5 mm below tissue buccal | 1 mm lingual", true, 2, 1, 4, N, 0.5, 1.0, N, N, N, 5, 0},
        {"margin as low as possible", true, 2, 2, 2, 0.0, N, N, N, N, N, 5, 0},
        {"margin 1 mm below tissue | 0.5 mm buccal", false, 2, 1, 4, 1.0, N, N, N, N, N, 5, 0},
        {"margin 0.5 mm below tissue buccal | 1 mm all around", true, 2, 1, 4, 1.0, 0.5, N, N, N, N, 5, 0},
        {"margin 1 mm below tissue m/d", true, 2, 1, 4, N, N, N, 1.0, 1.0, N, 5, 0},
        {"margin 1 mm above implant", true, 2, 2, 3, 1.0, N, N, N, N, N, 5, 0},
        {"margin 1 mm below tissue concave eps", true, 2, 1, 4, 1.0, N, N, N, N, N, 5, 4},
        {"margin at tissue level", true, 2, 1, 1, 0.0, N, N, N, N, N, 5, 0},
        {"push tissue 1 mm", true, 3, 0, 0, N, N, N, N, N, 1.0, 1, 0},
        {"push tissue 0.3 mm", true, 3, 0, 0, N, N, N, N, N, 0.3, 2, 0},
        {"displace tissue", true, 3, 0, 0, N, N, N, N, N, 0.0, 3, 0},
        {"push tissue 1 mm buccal", false, 0, 0, 0, N, N, N, N, N, N, 5, 0},
        {"concave eps", false, 3, 0, 0, N, N, N, N, N, N, 5, 0},
        {"as low as possible", false, 0, 0, 0, N, N, N, N, N, N, 5, 0},
        {"margin 1 mm occlusal clearance high", false, 0, 0, 0, N, N, N, N, N, N, 5, 0},
        {"thank you", false, 0, 0, 0, N, N, N, N, N, N, 5, 0},
    };
    for (const Case& c : cases)
    {
        const Reading r = readNoteStatements(c.note);
        EXPECT_EQ(r.built, c.built) << c.note;
        const MarginInfo& i = r.info;
        // Compared before the refused rows are skipped, because the type can be set although no
        // record was built: "concave eps" alone leaves 3, and "thank you" leaves 0.
        EXPECT_EQ(i._type, c.type) << c.note;
        if (!c.built)
            continue;
        EXPECT_EQ(i._reference, c.reference) << c.note;
        EXPECT_EQ(i._position, c.position) << c.note;
        EXPECT_DOUBLE_EQ(i._all, c.all) << c.note;
        EXPECT_DOUBLE_EQ(i._buccal, c.buccal) << c.note;
        EXPECT_DOUBLE_EQ(i._lingual, c.lingual) << c.note;
        EXPECT_DOUBLE_EQ(i._mesial, c.mesial) << c.note;
        EXPECT_DOUBLE_EQ(i._distal, c.distal) << c.note;
        EXPECT_DOUBLE_EQ(i._push, c.push) << c.note;
        EXPECT_EQ(i._option, c.option) << c.note;
        EXPECT_EQ(i._eps, c.eps) << c.note;
    }
}

TEST_F(MarginStatementsTest, MarginAndValuedTissueInOneClauseEndTheReading)
{
    // One clause must not state both a margin depth and a tissue pressure. The whole reading fails
    // then: no statement is kept, not even the margin, and no word is marked as used.
    const Reading both = readNoteStatements("margin 1 mm below tissue push tissue 1 mm");
    EXPECT_FALSE(both.read);
    EXPECT_EQ(both.margins, 0u);
    EXPECT_EQ(both.tissues, 0u);
    EXPECT_EQ(both.marked, "");

    // Polite words around the statement stay unmarked, and so does the separator, so later steps
    // can still tell which part of the note has not been explained.
    const Reading marked = readNoteStatements("please margin 0.5 mm below tissue buccal | thanks");
    EXPECT_TRUE(marked.read);
    EXPECT_EQ(marked.margins, 1u);
    EXPECT_EQ(marked.marked, "margin 0.5 mm below tissue buccal");

    // A pointer to the prescription does not prevent the record from being built. It sets
    // _writtenNotes, and that is enough to make an otherwise ordinary 1 mm margin implausible.
    const Reading written = readNoteStatements("margin 1 mm below tissue per rx");
    ASSERT_TRUE(written.built);
    EXPECT_EQ(written.info._writtenNotes, 1);
    EXPECT_FALSE(written.info.isPlausible());
}

TEST_F(MarginStatementsTest, MergesCompareFaceValues)
{
    MarginStatement buccal;
    buccal.reference = 1;
    buccal.position = 6;
    buccal.valueKind = 1;
    buccal.value = 0.5;
    buccal.faceCode = 2;
    MarginStatement buccalAgain = buccal;
    // 0.0005 away from the first value counts as the same statement about the face, and the later
    // value is the one kept. With 0.502 the gap is 0.002 and the merge fails.
    buccalAgain.value = 0.5005;
    MarginInfo close;
    EXPECT_TRUE(mergeMarginStatements({buccal, buccalAgain}, close));
    EXPECT_DOUBLE_EQ(close._buccal, 0.5005);
    buccalAgain.value = 0.502;
    MarginInfo apart;
    EXPECT_FALSE(mergeMarginStatements({buccal, buccalAgain}, apart));

    // All-around values are held to a stricter comparison: the gap of 0.0005 that passed for a
    // single face is refused here.
    MarginStatement all = buccal;
    all.faceCode = 1;
    MarginStatement allAgain = all;
    allAgain.value = 0.5005;
    MarginInfo unequal;
    EXPECT_FALSE(mergeMarginStatements({all, allAgain}, unequal));

    // The faces differ, so the values cannot clash, but one record has room for one reference only
    // and the merge fails.
    MarginStatement otherReference = buccal;
    otherReference.reference = 2;
    otherReference.faceCode = 3;
    MarginInfo references;
    EXPECT_FALSE(mergeMarginStatements({buccal, otherReference}, references));

    // Likewise for the kind of value: a measured face and one of kind 2 do not go together, even
    // on different faces.
    MarginStatement slightly = buccal;
    slightly.valueKind = 2;
    slightly.faceCode = 3;
    MarginInfo kinds;
    EXPECT_FALSE(mergeMarginStatements({buccal, slightly}, kinds));

    TissueStatement push;
    push.kind = 2;
    push.valueKind = 1;
    push.value = 1.0;
    // A pressure and a bare shape do not merge as two statements, and below they are refused as
    // one statement that carries both.
    TissueStatement shape;
    shape.shapeCode = 4;
    MarginInfo tissue;
    EXPECT_FALSE(mergeTissueStatements({push, shape}, tissue));
    TissueStatement valuedShape = push;
    valuedShape.shapeCode = 4;
    MarginInfo valued;
    EXPECT_FALSE(mergeTissueStatements({valuedShape}, valued));
    // Kind 3 with a pressure of 0.3 gives option 2, the same option that "push tissue 0.3 mm" gets
    // from the text.
    TissueStatement support = push;
    support.kind = 3;
    support.value = 0.3;
    MarginInfo supported;
    EXPECT_TRUE(mergeTissueStatements({support}, supported));
    EXPECT_EQ(supported._option, 2);
    // A margin does not combine with a tissue pressure. A note with a margin and one shape does
    // build, as the table in the first test shows, but two shape statements beside the margin are
    // refused, even equal ones. No statements at all give no record.
    EXPECT_FALSE(buildMarginInfo({buccal}, {push}, tissue));
    EXPECT_FALSE(buildMarginInfo({buccal}, {shape, shape}, tissue));
    EXPECT_FALSE(buildMarginInfo({}, {}, tissue));
}

TEST_F(MarginStatementsTest, RecordTests)
{
    MarginInfo info;
    // Having data and being plausible are independent: an empty record holds nothing, yet nothing
    // in it is out of range.
    EXPECT_FALSE(info.hasData());
    EXPECT_TRUE(info.isPlausible());
    info._type = 2;
    info._reference = 2;
    info._position = 3;
    info._buccal = 1.0;
    EXPECT_TRUE(info.hasData());
    EXPECT_FALSE(info.isPlausible()); // implant reference without all-around value
    info._all = 1.0;
    EXPECT_TRUE(info.isPlausible());
    // Position 4 does not go with reference 2, though 3 did. Changing the reference to 1 makes the
    // same position and values plausible again.
    info._position = 4;
    EXPECT_FALSE(info.isPlausible());
    info._reference = 1;
    EXPECT_TRUE(info.isPlausible());
    // The limit for a face lies a little above 2.5, between 2.51 and 2.52. One face over it is
    // enough to fail the record.
    info._distal = 2.52;
    EXPECT_FALSE(info.isPlausible());
    info._distal = 2.51;
    EXPECT_TRUE(info.isPlausible());
    // Without a position the face values mean nothing, so the record counts as empty although
    // three of them are still set.
    info._position = 0;
    EXPECT_FALSE(info.hasData());

    MarginInfo tissue;
    tissue._type = 3;
    EXPECT_FALSE(tissue.hasData());
    // Either a shape or a pressure makes a tissue record count as filled. A pressure of 0.0 is a
    // value too and must not be taken for a missing one.
    tissue._eps = 4;
    EXPECT_TRUE(tissue.hasData());
    tissue._eps = 0;
    tissue._push = 0.0;
    EXPECT_TRUE(tissue.hasData());
    tissue._push = 3.0;
    EXPECT_FALSE(tissue.isPlausible());

    // Known misspellings and near words share the code of the shape they stand for. The comparison
    // is on whole words and is case-sensitive: "onlay" is not read as "on", and "Concave" with a
    // capital gives 0.
    const std::pair<const char*, int> shapes[] = {{"on", 1},     {"off", 2},    {"srtaight", 3},
                                                  {"pellix", 4}, {"golf", 4},   {"convex", 5},
                                                  {"onlay", 0},  {"Concave", 0}};
    for (const auto& [word, code] : shapes)
        EXPECT_EQ(shapeCode(word), code) << word;
    // The way back yields one spelling per code, so "golf" returns as "concave". Codes outside the
    // known range give an empty string.
    EXPECT_EQ(shapeWord(4), "concave");
    EXPECT_EQ(shapeWord(3), "straight");
    EXPECT_EQ(shapeWord(0), "");
    EXPECT_EQ(shapeWord(6), "");
}

TEST_F(MarginStatementsTest, FacesNumbersAndClauses)
{
    struct FaceCase
    {
        const char* tokens;
        bool forcing;
        int code;
    };
    // Mesial and distal together have a code of their own, 6, however they are written.
    // Combinations without a code, such as "b and l" or "distal all", give 0 instead of one of the
    // two faces. The forcing flag turns an unrecognised text from 0 into 1, all around.
    const FaceCase faces[] = {
        {"buccal", false, 2},
        {"b and l", false, 0},
        {"lingual", false, 3},
        {"mesial", false, 4},
        {"m/d", false, 6},
        {"distal", false, 5},
        {"distal all", false, 0},
        {"rest", false, 0},
        {"all", false, 1},
        {"x", false, 0},
        {"x", true, 1},
        {"all the way round", false, 1},
        {"mesial distal", false, 6},
    };
    for (const FaceCase& c : faces)
    {
        const NoteTokens tokens = tokensOf(c.tokens);
        NoteMarks marks(tokens.size(), false);
        EXPECT_EQ(findFaces(tokens, marks, c.forcing), c.code) << c.tokens;
    }

    const NoteTokens tokens = tokensOf("x 0.5 mm y");
    NoteMarks marks(tokens.size(), false);
    // The index is that of the token after the number: 2 points at "mm", and the 0.5 before it is
    // returned and marked. The unit itself is left for the caller to mark.
    EXPECT_EQ(numberAt(tokens, marks, 2, 0), 0.5);
    EXPECT_EQ(marks, (NoteMarks{false, true, false, false}));
    EXPECT_EQ(numberAt(tokens, marks, 2, 3), NOVAL);
    // Index 4 is one past the last token, -1 lies before the first, and 0 has no token in front of
    // it. They all answer NOVAL.
    EXPECT_EQ(numberAt(tokens, marks, 4, 0), NOVAL);
    EXPECT_EQ(numberAt(tokens, marks, -1, 0), NOVAL);
    EXPECT_EQ(numberAt(tokens, marks, 0, 0), NOVAL);

    const NoteTokens between = tokensOf("a b 1 | c");
    // The number must be enclosed by used words. Here nothing behind it is marked; with "c" marked
    // as well, the 1 is returned and marked, and the unmarked separator between them does no harm.
    // In the last variant three tokens are marked too, but "b" directly before the number is not.
    NoteMarks few{true, true, false, false, false};
    EXPECT_EQ(numberBetweenConsumed(between, few), NOVAL);
    NoteMarks enough{true, true, false, false, true};
    EXPECT_EQ(numberBetweenConsumed(between, enough), 1.0);
    EXPECT_TRUE(enough[2]);
    NoteMarks loose{true, false, false, true, true};
    EXPECT_EQ(numberBetweenConsumed(between, loose), NOVAL);

    const NoteTokens note = tokensOf("a | b c | d");
    NoteClauseCursor cursor(note);
    ASSERT_TRUE(cursor.nextClause());
    // A clause keeps the separator that ends it, so clause lengths add up to the note's length and
    // positions can be converted. The last clause has none.
    EXPECT_EQ(cursor.clause, (NoteTokens{"a", "|"}));
    ASSERT_TRUE(cursor.nextClause());
    EXPECT_EQ(cursor.clause, (NoteTokens{"b", "c", "|"}));
    NoteMarks noteMarks(note.size(), false);
    // Marks of a clause are shifted to its place in the note: the second clause starts at token 2,
    // so its index 1, the "c", becomes index 3.
    cursor.markInNote({false, true, false}, noteMarks);
    EXPECT_EQ(noteMarks, (NoteMarks{false, false, false, true, false, false}));
    ASSERT_TRUE(cursor.nextClause());
    EXPECT_EQ(cursor.clause, (NoteTokens{"d"}));
    EXPECT_FALSE(cursor.nextClause());

    const NoteTokens written = tokensOf("see the rx please");
    NoteMarks writtenMarks(written.size(), false);
    EXPECT_TRUE(refersToWrittenNotes(written, writtenMarks));
    // The word between "see" and "rx" may be skipped and stays unmarked.
    EXPECT_EQ(markedTokens(written, writtenMarks), "see rx");
}

} // namespace
} // namespace KTV::test
