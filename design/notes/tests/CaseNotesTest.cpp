// The case notes interpreter: the corpus of notes and their records, the fetch of a case note through
// the workflow facade, reuse of a context, notes under a comma-decimal locale and random bytes.
#include "data/production/Workflow.h"
#include "data/tests/support/WorkflowStub.h"
#include "design/notes/CaseWorld.h"
#include "design/notes/NoteNormaliser.h"
#include "design/notes/tests/CaseNotesCorpus.h"
#include "services/Config.h"
#include "services/tests/CapturedStream.h"
#include "services/tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <locale>
#include <map>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace KTV::test
{
namespace
{

TEST(CaseNotes, CorpusNotesGiveTheirRecords)
{
    for (const CorpusCase& c : noteCorpus())
        EXPECT_EQ(describeNoteInfo(interpretCorpusNote(c)), c.record) << c.facility << " '" << c.note << "'";
}

// Looks for state that one note leaves behind for the next: one context lives through all 20
// pairs, and its text for the second note must equal that of a context which has read nothing
// else.
TEST(CaseNotes, ContextReusedForAnotherNoteGivesTheFreshResult)
{
    ScopedFacility facility("US");
    CaseWorld reused;
    for (const char* first :
         {"8 will be a pontic crown", "use the poi", "occlusal clearance 1.5mm | option 6",
          "margin 0.5 mm below tissue buccal", "later order ***"})
    {
        for (const char* second : {"   ", "thanks", "3/16", "option 5"})
        {
            // Read again before each second note, so that the second follows directly on this one;
            // only the state left behind matters, not the result.
            reused.interpret(first, -1);
            CaseWorld fresh;
            EXPECT_EQ(describeNoteInfo(reused.interpret(second, -1)),
                      describeNoteInfo(fresh.interpret(second, -1)))
                << first << " then " << second;
        }
    }
}

TEST(CaseNotes, DesignWorldResetClearsEveryLabel)
{
    buildNoteVocabulary();
    DesignWorld design;
    const NoteTokens tokens = tokensOf("8 will be a pontic | option 6 | poi");
    NoteMarks marks(tokens.size(), false);
    design.toothWillBe.match(tokens, marks);
    design.option.match(tokens, marks);
    design.pathOfInsertion.match(tokens, marks);
    design.counter = 3;
    // Checked before reset, since the later checks would prove nothing on a label that never
    // matched.
    ASSERT_TRUE(design.toothWillBe.matched);
    EXPECT_FALSE(design.instructionsUnderstood({}));
    design.reset();
    EXPECT_FALSE(design.toothWillBe.matched);
    EXPECT_FALSE(design.option.matched);
    EXPECT_FALSE(design.pathOfInsertion.matched);
    EXPECT_EQ(design.toothWillBe.tooth, -1);
    EXPECT_EQ(design.counter, 0u);
    // On a cleared world the answer follows the number of margin infos: one is understood, none or
    // two are not.
    EXPECT_FALSE(design.instructionsUnderstood({}));
    EXPECT_TRUE(design.instructionsUnderstood({MarginInfo()}));
    EXPECT_FALSE(design.instructionsUnderstood({MarginInfo(), MarginInfo()}));
}

TEST(CaseNotes, ImplantTeethOfACaseWithoutLoaderAreNone)
{
    ScopedFacility facility("US");
    // The tooth put in beforehand shows that the call empties the list rather than adding to it.
    std::vector<int> teeth{3};
    collectImplantTeeth(4711, teeth);
    EXPECT_TRUE(teeth.empty());
    CaseWorld withCase;
    CaseWorld withoutCase;
    EXPECT_EQ(describeNoteInfo(withCase.interpret("12", 4711)),
              describeNoteInfo(withoutCase.interpret("12", -1)));
}

// Order ids and customer notes by job; a job of its own throws from the order information.
std::map<std::string, int> orderIds;
// Keyed by order id, not by job. Both maps keep their entries between tests, so each test uses
// case numbers of its own (from 81001, 82001 and 83001).
std::map<int, std::string> customerNotes;

// Answers two calls, job to order id and order id to note. The factory makes the instances where
// the tests cannot reach them, so the answers are kept in the maps outside.
class NoteWorkflow : public WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override
    {
        const auto found = orderIds.find(job);
        // An unknown job gives 0, which has no note either, so asking for the order information of
        // 0 throws.
        return found == orderIds.end() ? 0 : found->second;
    }
    WF::OrderInfo systermGetOrderInfo(const int& orderId) override
    {
        const auto found = customerNotes.find(orderId);
        // A missing entry is a failure, whereas an entry with empty text is a valid order without
        // a note.
        if (found == customerNotes.end())
            throw std::runtime_error("order server unavailable");
        WF::OrderInfo info;
        info.setOrderId(orderId);
        info.setCustomerNotes(found->second);
        return info;
    }
};

class CaseNoteFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Workflow::registerImplementation("TQD", [] { return std::make_unique<NoteWorkflow>(); });
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "TQD"), 0);
    }
    void TearDown() override { Workflow::registerImplementation("TQD", nullptr); }
};

TEST_F(CaseNoteFetchTest, NotesArriveTrimmedAsLatin1)
{
    struct Case
    {
        int caseNumber;
        int orderId;
        std::string utf8;
        std::string note;
    };
    // A character with a Latin-1 place becomes one byte (C2 B0 gives B0). One without becomes 1A,
    // a single one for the three bytes of E2 82 AC, and so does a broken byte such as FF or a C3
    // at the end. Empty and blank notes give an empty text and not a failure.
    const Case cases[] = {
        {81001, 8101, " \t30\xC2\xB0 n\xC3\xA4 \r\n", "30\xB0 n\xE4"},
        {81002, 8102, "caf\xC3\xA9 \xE2\x82\xAC 5", "caf\xE9 \x1A 5"},
        {81003, 8103, "bad \xFF byte \xC3", "bad \x1A byte \x1A"},
        {81004, 8104, "", ""},
        {81005, 8105, "  ", ""},
    };
    for (const Case& c : cases)
    {
        orderIds[std::to_string(c.caseNumber)] = c.orderId;
        customerNotes[c.orderId] = c.utf8;
        EXPECT_EQ(fetchCaseNote(c.caseNumber), c.note) << c.caseNumber;
    }
}

TEST_F(CaseNoteFetchTest, FetchFailuresGiveTheMistakeNote)
{
    orderIds["82002"] = 8202; // no customer notes: the order server throws
    // The first case has no order id, the second has one without a note; both failures end in the
    // same text.
    for (const int caseNumber : {82001, 82002})
    {
        CapturedStream out(STDOUT_FILENO);
        EXPECT_EQ(fetchCaseNote(caseNumber), "mistake");
        EXPECT_EQ(out.finish(), "Could not get note for this caseno\n");
    }
    ScopedFacility facility("US");
    CaseWorld world;
    const DesignNoteInfo mistake = world.interpret(fetchCaseNote(82001), 82001);
    EXPECT_FALSE(mistake.readSafe);
    EXPECT_TRUE(mistake.alarm);
}

TEST_F(CaseNoteFetchTest, FetchedUtf8NoteReadsAsItsLatin1Text)
{
    orderIds["83001"] = 8301;
    customerNotes[8301] = "Senare best\xC3\xA4llning *** | 30\xC2\xB0 angle";
    const std::string latin1 = "Senare best\xE4llning *** | 30\xB0 angle";
    for (const char* site : {"US", "SE"})
    {
        ScopedFacility facility(site);
        CaseWorld fetched;
        CaseWorld direct;
        const std::string note = fetchCaseNote(83001);
        EXPECT_EQ(note, latin1);
        EXPECT_EQ(describeNoteInfo(fetched.interpret(note, 83001)),
                  describeNoteInfo(direct.interpret(latin1, -1)))
            << site;
    }
}

// The corpus under de_DE.UTF-8 (decimal comma), in a fresh process with the locale made for the test
// in localeFolder, which the process removes before it ends.
void corpusUnderCommaLocale(const std::string& localeFolder)
{
    // _Exit: the C library keeps the locale path it read from LOCPATH to the end, which the leak check
    // of the sanitizer build would report at exit; no destructor removes the folder then.
    const auto end = [&localeFolder](int code)
    {
        std::error_code ignored;
        std::filesystem::remove_all(localeFolder, ignored);
        std::_Exit(code);
    };
    // Without the locale or its comma the corpus would prove nothing here; code 2 tells this apart
    // from differing records, which give 1.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") || std::string(std::localeconv()->decimal_point) != ",")
    {
        std::cerr << "locale not available\n";
        end(2);
    }
    // setlocale rules the C functions; C++ streams made later take their number format from the
    // global std::locale.
    std::locale::global(std::locale("de_DE.UTF-8"));
    int differences = 0;
    for (const CorpusCase& c : noteCorpus())
    {
        const std::string record = describeNoteInfo(interpretCorpusNote(c));
        // Test failures noted in this child process would not reach the parent, so differences go
        // to cerr and are counted for the exit code.
        if (record != c.record)
        {
            std::cerr << c.facility << " '" << c.note << "': " << record << " instead of " << c.record
                      << "\n";
            ++differences;
        }
    }
    std::string fraction;
    // One and a half must come out with a point, as 1.50; formatted by this locale it would be
    // 1,50.
    normaliseCaseNote("1 1/2 mm", fraction);
    if (fraction.find("1.50") == std::string::npos)
    {
        std::cerr << "fraction: " << fraction << "\n";
        ++differences;
    }
    end(differences == 0 ? 0 : 1);
}

TEST(CaseNotesLocale, CommaDecimalLocaleGivesTheSameRecords)
{
    SettingsTempFolder folder;
    const std::string command =
        "localedef -i de_DE -f UTF-8 " + folder.file("de_DE.UTF-8") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "localedef (package locales) must be installed";
    ScopedEnv locales("LOCPATH", folder.path());
    // In this style the child starts the test program anew and runs this test up to the next line,
    // so it makes the locale again for itself, and the changed locale stays out of the other
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(corpusUnderCommaLocale(folder.path()), ::testing::ExitedWithCode(0), "");
}

// Random bytes, with the note's special characters more likely, through the normaliser and the
// interpreter of both facilities: nothing crashes and the sanitizer build reports nothing.
TEST(CaseNotesRandomBytes, AnyBytesAreInterpretedWithoutFault)
{
    const std::string special = "0123456789 |/\\-#*.,;:()=+!?@mM\xB0\xF8\x84\x82\xEF\xBB\xBF\n\r\t";
    const std::vector<std::string> words = {
        "margin", "tissue", "mm", "below",    "later", "order", "***", "tooth", "#",      "option",
        "eps",    "no",     "as", "possible", "will",  "be",    "a",   "push",  "buccal", "clearance"};
    // Fixed seeds make a failure repeatable: 3 seeds of 80 notes, each read under two facilities,
    // make 480 interpretations.
    for (const unsigned seed : {1u, 2u, 3u})
    {
        std::mt19937 random(seed);
        for (int n = 0; n < 80; ++n)
        {
            std::string note;
            // Counts pieces, not bytes: 0 to 119, where a piece can be a whole word, and 0 gives
            // an empty note.
            const int length = static_cast<int>(random() % 120);
            for (int i = 0; i < length; ++i)
            {
                // About a quarter of the pieces are bytes of any value, zero included, a quarter
                // special characters and half words, which run together when no space follows.
                switch (random() % 4)
                {
                case 0:
                    note += static_cast<char>(random() % 256);
                    break;
                case 1:
                    note += special[random() % special.size()];
                    break;
                default:
                    note += words[random() % words.size()] + (random() % 2 ? " " : "");
                }
            }
            std::string normalised;
            normaliseCaseNote(note, normalised);
            for (const char* site : {"US", "SE"})
            {
                ScopedFacility facility(site);
                CaseWorld world;
                const DesignNoteInfo info = world.interpret(note, -1);
                // -2 is several teeth and -1 none; shapes run from 0, for none, to 5.
                EXPECT_GE(info.toothNumber, -2);
                EXPECT_GE(info.epsShape, 0);
                EXPECT_LE(info.epsShape, 5);
            }
        }
    }
}

} // namespace
} // namespace KTV::test
