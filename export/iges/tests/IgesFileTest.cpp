/*
 * Tests the IGES export from single parameter lines up to complete files. Some tests write a file
 * through IgesFile::write and read its bytes back; others call write on a node or on the global
 * section and inspect the strings in memory. In memory a record takes 81 characters, so offset 81
 * * i is the start of line i, while the lines taken from a file have their line ends removed.
 * Column numbers count from 1 and string offsets from 0, so column 73 is offset 72.
 */
#include "export/iges/IgesFile.h"
#include "export/iges/CEntityProperty406.h"
#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/CEntityTransMtx124.h"
#include "export/iges/IgesDirectoryEntry.h"
#include "export/iges/IgesGlobalSection.h"
#include "export/iges/IgesNode.h"
#include "export/iges/IgesParameter.h"
#include "export/iges/IgesRecords.h"
#include "export/iges/tests/IgesTestSupport.h"
#include "export/views/ExportClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <locale>
#include <map>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace KTV;
using namespace KTV::test;

namespace
{
// Row by row, a quarter turn about the z axis. The -1 in second place makes a swap of rows and
// columns visible in the expected parameters.
const double kTurnedRotation[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
const double kShift[3] = {10, -2.5, 3};

// The G data with the blanks that pad a line cut after a comma removed.
std::string globalData(const std::string& section, int lines)
{
    std::string data;
    for (int i = 0; i < lines; ++i)
    {
        // 72 data columns are taken from each 81-character record.
        std::string line = section.substr(static_cast<std::size_t>(81 * i), 72);
        const std::size_t last = line.find_last_not_of(' ');
        // Only blanks after a comma are padding for certain. A line cut inside a string may end in
        // a blank that belongs to the text, as in "8HNew " followed by "Part", so it is kept
        // whole.
        if (last != std::string::npos && line[last] == ',')
            line.resize(last + 1);
        data += line;
    }
    return data;
}

int number(const std::string& record, std::size_t first, std::size_t count)
{
    // stoi skips the blanks in front of a right-justified number but throws on a field that is
    // entirely blank, so this suits only fields known to be filled.
    return std::stoi(record.substr(first, count));
}

// The file of one closed curve, and of two curves sharing one placement, written with a fixed
// global section.
std::string writeGolden(const fs::path& path, bool twoPlacedCurves)
{
    IgesList list;
    if (twoPlacedCurves)
    {
        appendCircle(list, kTurnedRotation, kShift);
        appendCircle(list, kTurnedRotation, kShift);
    }
    else
    {
        appendCircle(list);
    }
    // Values set here do not depend on the output path or the clock, so files written under
    // different names can be compared byte by byte.
    IgesGlobalSection global = fixedGlobalSection(1);
    IgesGlobalSection* section = &global;
    EXPECT_EQ(IgesFile::write(path.string(), list.head, 1, section, "", -1, -1), 0);
    // A section supplied by the caller stays the caller's: the pointer must come back unchanged,
    // because it refers to a local object.
    EXPECT_EQ(section, &global);
    return readBytes(path);
}
} // namespace

// Compares whole files byte by byte, so a change to any column, number format or line end shows up
// here and needs new golden files.
TEST(IgesFile, WritesTheGoldenFiles)
{
    TempFolder folder("iges-golden");
    // The pair type is spelled out because the loop needs a braced list whose elements share one
    // type.
    for (const auto& [name, twoCurves] : {std::pair<const char*, bool>{"one-closed-curve.igs", false},
                                          std::pair<const char*, bool>{"two-curves-one-matrix.igs", true}})
    {
        const std::string bytes = writeGolden(folder.path / name, twoCurves);
        EXPECT_EQ(bytes, readBytes(fs::path(KTV_IGES_GOLDEN_DIR) / name)) << name;
    }
}

// Reads the finished file the way a receiver would, following counters and pointers from section
// to section instead of comparing with stored bytes.
TEST(IgesFile, RecordsCountersAndBackPointersHold)
{
    TempFolder folder("iges-records");
    for (bool twoCurves : {false, true})
    {
        const std::vector<std::string> lines = records(writeGolden(folder.path / "f.igs", twoCurves));
        ASSERT_FALSE(lines.empty()) << "every record is 80 columns and CR LF";
        std::map<char, int> counts;
        std::string order;
        for (const std::string& line : lines)
        {
            const char letter = line[72];
            // A letter is added only when it changes, so a section that were split or repeated
            // would appear twice in order and fail the comparison with "SGDPT".
            if (order.empty() || order.back() != letter)
                order += letter;
            // Sequence numbers start at 1 in each section and rise by one per line.
            EXPECT_EQ(number(line, 73, 7), ++counts[letter]) << line;
        }
        EXPECT_EQ(order, "SGDPT");
        const std::string& t = lines.back();
        // The terminating record repeats the line count of each section as a letter and seven
        // columns. Four such groups make the 32 characters compared, and the start section is
        // expected to have one line.
        EXPECT_EQ(t.substr(0, 32), "S      1G" + rightJustify(std::to_string(counts['G']), 7) + "D" +
                                       rightJustify(std::to_string(counts['D']), 7) + "P" +
                                       rightJustify(std::to_string(counts['P']), 7));
        // Each entity takes two directory lines. Two curves and one matrix give 6; a matrix for
        // each curve would give 8.
        EXPECT_EQ(counts['D'], twoCurves ? 6 : 2) << "one shared matrix";

        // Each entity's P lines point back to its first D line, and only its lines do.
        const std::size_t firstD = static_cast<std::size_t>(counts['S'] + counts['G']);
        const std::size_t firstP = firstD + static_cast<std::size_t>(counts['D']);
        int covered = 0;
        // Two lines per entity: lines[d] holds the parameter pointer in columns 9-16, and lines[d
        // + 1] the line count in columns 25-32.
        for (std::size_t d = firstD; d < firstP; d += 2)
        {
            const int directoryNumber = number(lines[d], 73, 7);
            const int pointer = number(lines[d], 8, 8);
            const int lineCount = number(lines[d + 1], 24, 8);
            for (int p = pointer; p < pointer + lineCount; ++p)
            {
                // Parameter pointers are sequence numbers starting at 1, hence the subtraction to
                // reach an index.
                const std::string& line = lines[firstP + static_cast<std::size_t>(p - 1)];
                EXPECT_EQ(line[64], ' ');
                EXPECT_EQ(number(line, 65, 7), directoryNumber) << line;
            }
            covered += lineCount;
        }
        // A P line names one entity only, so the checked ranges cannot overlap. If their lengths
        // add up to the P count, no line is left without an owner.
        EXPECT_EQ(covered, counts['P']);
        if (twoCurves)
        {
            // The matrix comes first; both curves point to it.
            EXPECT_EQ(number(lines[firstD], 0, 8), 124);
            EXPECT_EQ(number(lines[firstD + 2], 48, 8), 1);
            EXPECT_EQ(number(lines[firstD + 4], 48, 8), 1);
        }
    }
}

// The reference file is written before the locale changes, and then the same list is written again
// with a decimal comma in force.
TEST(IgesFile, SameBytesUnderACommaDecimalLocale)
{
    TempFolder folder("iges-locale");
    // Two placed curves bring many reals with decimals into the file, in the matrix as well as in
    // the curves.
    const std::string plain = writeGolden(folder.path / "plain.igs", true);

    // A German locale compiled into a private folder.
    const fs::path locales = folder.path / "locales";
    fs::create_directories(locales);
    const std::string compile =
        "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef (Debian package locales) is needed";
    ::setenv("LOCPATH", locales.c_str(), 1);
    // LOCPATH must be set before this call, since the C library looks there for the compiled
    // locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Sets the locale for C++ streams as well, and keeps the former one for restoring it.
    const std::locale saved = std::locale::global(std::locale("de_DE.UTF-8"));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    // Proves that the locale is really in force. Without this check the test could pass simply
    // because nothing had changed.
    EXPECT_STREQ(buffer, "0,5") << "the locale writes a decimal comma";

    const std::string german = writeGolden(folder.path / "german.igs", true);
    // Restored before the comparison, so a failure there does not leave the comma locale to later
    // tests.
    std::locale::global(saved);
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    EXPECT_EQ(german, plain);
}

// Checks the values that init derives from its two arguments and the fixed ones between them. The
// text is searched for fragments, because the configured organisation has no fixed length and
// shifts everything after it.
TEST(IgesFile, GlobalSectionValuesFollowUnitsAndPath)
{
    const struct
    {
        std::string path;
        int units;
        std::string fileField;
        std::string unitFields;
    } cases[] = {
        {"", 1, "8HNew Part", ",2,2HMM,"},
        {"/tmp/a.igs", 0, "10H/tmp/a.igs", ",1,2HIN,"},
        {"x.igs", 7, "5Hx.igs", ",1,7HUnknown,"},
    };
    for (const auto& c : cases)
    {
        IgesGlobalSection global;
        global.init(c.path, c.units);
        std::string out;
        const int lines = global.write(out);
        // Joining the lines first keeps a fragment findable when a line break falls inside it.
        const std::string data = globalData(out, lines);
        // The two delimiter fields are empty, so only their separating commas remain.
        EXPECT_EQ(data.substr(0, 2), ",,");
        EXPECT_NE(data.find(c.fileField), std::string::npos) << data;
        EXPECT_NE(data.find(c.unitFields), std::string::npos) << data;
        EXPECT_NE(data.find(",3H5.2,32,38,7,308,15,3H5.2,1.000000,"), std::string::npos) << data;
        EXPECT_NE(data.find(",1,0.001000,13H"), std::string::npos) << data;
        EXPECT_NE(data.find(",0.000001,0.000000,15HS/W Development,"), std::string::npos) << data;
        // The \1 repeats the first captured time, so creation and modification time must be equal.
        // The blanks allowed at the end are the padding of the last line, which globalData keeps
        // after ';'.
        EXPECT_TRUE(std::regex_search(data, std::regex(",13H(\\d{6}\\.\\d{6}),0\\.000001,.*,5,0,13H\\1; *$")))
            << data;
    }
}

TEST(IgesFile, GlobalSectionTimesComeFromTheExportClock)
{
    // A fixed clock (as a reproducible export sets it) in a fixed zone gives fixed bytes.
    const char* zone = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable. Afterwards zone serves only to tell whether TZ was set at all.
    const std::string savedZone = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    setExportClock([] { return std::time_t(1766059200); }); // 2025-12-18 12:00:00 UTC
    IgesGlobalSection global;
    // init alone reads the clock and stores the times as strings, so the clock and the zone can be
    // put back before the checks.
    global.init("a.igs", 1);
    setExportClock({});
    if (zone)
        ::setenv("TZ", savedZone.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // tm_year is 125 for 2025, and its last two digits give "25"; month 11 plus one gives "12".
    EXPECT_EQ(global.creationTime, "251218.120000");
    EXPECT_EQ(global.modificationTime, global.creationTime);
}

// Covers both ways of cutting a full G line: string text runs on in the next line, while a field
// whose start would be separated from its rest moves as a whole.
TEST(IgesFile, GlobalLinesCutInsideHollerithStringsAndBeforeNumbers)
{
    // Field 3 (the organisation) is sized so that a Hollerith string or a number meets column 72.
    const struct
    {
        std::size_t organisationLength;
        std::string firstLineEnd;
        std::string secondLineStart;
    } cases[] = {
        // ",," + "60H" + 60 letters + "," = 66 columns; the file name "8HNew Part" crosses 72.
        {60, ",8HNew ", "Part,"},
        // ",," + "65H" + 65 letters + "," = 71; "8HNew Part," starts in column 72 and moves whole.
        {65, "o, ", "8HNew Part,"},
    };
    for (const auto& c : cases)
    {
        IgesGlobalSection global;
        global.init("", 1);
        // Replaces the configured text after init, which makes the column arithmetic independent
        // of the configuration.
        global.senderProductId = std::string(c.organisationLength, 'o');
        global.nativeSystemId = "x";
        std::string out;
        global.write(out);
        const std::string first = out.substr(0, 72);
        // Offset 81 is the first column of the second record, after 80 columns and the line end.
        const std::string second = out.substr(81, 72);
        EXPECT_EQ(first.substr(72 - c.firstLineEnd.size()), c.firstLineEnd) << first;
        EXPECT_EQ(second.substr(0, c.secondLineStart.size()), c.secondLineStart) << second;
    }

    // A number that would cross column 72 moves whole to the next line; the rest is blank.
    IgesGlobalSection global;
    global.init("", 1);
    global.senderProductId = std::string(54, 'o');
    global.fileName = "ab";
    // An empty string still prints its length and letter, "0H", so it takes three columns with its
    // comma.
    global.nativeSystemId = "";
    global.preprocessorVersion = "";
    // Six digits and a comma need seven columns, but only column 72 is free. The scan meets the
    // comma in column 71 and the line ends there with one blank of padding.
    global.integerBits = 123456;
    std::string out;
    global.write(out);
    // ",,54H…," (60) + "2Hab," (65) + "0H," (68) + "0H," (71); "123456," would end at 78.
    EXPECT_EQ(out.substr(0, 72), ",,54H" + std::string(54, 'o') + ",2Hab,0H,0H, ");
    // Nine characters close a record: the section letter, seven columns of sequence number and the
    // line end.
    EXPECT_EQ(out.substr(72, 9), "G      1\n");
    EXPECT_EQ(out.substr(81, 7), "123456,");
}

// Pins the limit of 64 data columns, with the delimiter counted as part of the number before it.
TEST(IgesFile, ParameterLinesCutAtColumn64)
{
    // A 406 entity whose integers fill the columns exactly, or one past them.
    const struct
    {
        std::vector<std::string> values;
        std::vector<std::string> lines;
    } cases[] = {
        {{"123456789", "123456789", "123456789", "123456789", "123456789", "123456789", "7"},
         {"406,123456789,123456789,123456789,123456789,123456789,123456789,", "7;"}},
        {{"123456789", "123456789", "123456789", "123456789", "123456789", "1234567890", "7"},
         {"406,123456789,123456789,123456789,123456789,123456789,", "1234567890,7;"}},
    };
    for (const auto& c : cases)
    {
        IgesList list;
        IgesNode* node = nullptr;
        appendIgesNode(406, node, list.head, list.tail, false);
        // The type number leads the list, as in the written parameter data.
        addIntegerParameter(node->parameters, 406);
        for (const std::string& v : c.values)
            addIntegerParameter(node->parameters, std::stoi(v));
        std::string directory;
        std::string parameters;
        int d = 1;
        int p = 1;
        ASSERT_EQ(node->write(directory, d, parameters, p), 0);
        ASSERT_EQ(parameters.size(), 81 * c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i)
        {
            std::string expected = c.lines[i];
            expected.resize(64, ' ');
            // Column 65 is blank and the back pointer 1 is right-justified in columns 66-72, which
            // gives seven blanks before the digit.
            EXPECT_EQ(parameters.substr(81 * i, 81),
                      expected + "       1P" + rightJustify(std::to_string(i + 1), 7) + "\n");
        }
        EXPECT_EQ(node->lineCount, static_cast<int>(c.lines.size()));
    }

    // A real crossing column 64 starts the next line.
    IgesList list;
    appendCircle(list);
    std::string directory;
    std::string parameters;
    int d = 1;
    int p = 1;
    ASSERT_EQ(list.head->write(directory, d, parameters, p), 0);
    // The integers take 16 columns and three reals 15 each, which makes 61. A fourth real would
    // end at 76, so three blanks follow.
    EXPECT_EQ(parameters.substr(0, 64), "126,8,2,0,1,0,0,0.000000000000,0.000000000000,0.000000000000,   ");
    EXPECT_EQ(parameters.substr(81, 15), "0.250000000000,");
}

// A string, unlike a number, uses up the rest of the line and continues at column 1 of the next.
TEST(IgesFile, TextParametersRunOnAcrossLines)
{
    IgesList list;
    IgesNode* node = nullptr;
    appendIgesNode(406, node, list.head, list.tail, false);
    node->form = 15;
    addIntegerParameter(node->parameters, 406);
    addIntegerParameter(node->parameters, 1);
    auto* text = new IgesParameter;
    text->kind = 'n';
    text->text = std::string(70, 'a');
    // Linked as the third parameter, since kind 'n' is ignored on the first one. The node owns it
    // from here and frees it.
    node->parameters->next->next = text;
    std::string directory;
    std::string parameters;
    // Both counters start above 1, so the expected numbers show that the given counters are used
    // and not fresh ones.
    int d = 5;
    int p = 3;
    ASSERT_EQ(node->write(directory, d, parameters, p), 0);
    // "406,1," leaves 58 columns, which take "70H" and 55 letters; 15 letters and the closing ';'
    // remain for the second line.
    EXPECT_EQ(parameters.substr(0, 81), "406,1,70H" + std::string(55, 'a') + "       5P      3\n");
    EXPECT_EQ(parameters.substr(81, 16), std::string(15, 'a') + ";");
    EXPECT_EQ(node->parameterPointer, 3);
    // Two parameter lines move this counter from 3 to 5, and the two directory lines move the
    // other from 5 to 7.
    EXPECT_EQ(p, 5);
    EXPECT_EQ(d, 7);
    // The last 16 columns are blank because label display and status are zero, and zero in these
    // two fields is not printed.
    EXPECT_EQ(directory.substr(0, 72),
              "     406       3       0       0       0       0       0" + std::string(16, ' '));
    // The 24 blanks are 16 unused columns and the empty label. The subscript is taken from the
    // node, so this test does not fix its value.
    EXPECT_EQ(directory.substr(81, 72), "     406       0       3       2      15" + std::string(24, ' ') +
                                            rightJustify(std::to_string(node->subscript), 8));
}

// Values that differ from the defaults of a node are passed in through an entry, so each must turn
// up in its own columns.
TEST(IgesFile, DirectoryEntryFieldsFollowTheTemplate)
{
    IgesList list;
    IgesNode* node = nullptr;
    appendIgesNode(126, node, list.head, list.tail, false);
    IgesDirectoryEntry entry;
    entry.level = 100;
    entry.colour = 4;
    entry.labelDisplay = 0;
    // Two digits for each part make this 10002 in the last field of the first line.
    entry.status = {0, 1, 0, 2};
    entry.subscript = 0;
    // The trailing blanks are dropped before the label is right-justified, so "CURVE" ends in the
    // last column of its field.
    const char label[9] = {'C', 'U', 'R', 'V', 'E', ' ', ' ', ' ', ' '};
    std::copy(label, label + 9, entry.label.begin());
    const double knots[4] = {0, 0, 1, 1};
    const double weights[2] = {1, 1};
    const double points[6] = {0, 0, 0, 1, 0, 0};
    static_cast<CEntityRBCurve126*>(node)->setData(1, false, false, false, true, nullptr, 0, 1, 2, points,
                                                   weights, knots, nullptr, nullptr, &entry);
    std::string directory;
    std::string parameters;
    int d = 1;
    int p = 1;
    ASSERT_EQ(node->write(directory, d, parameters, p), 0);
    // Derived from the data, 81 characters per line, so the test does not depend on how the reals
    // are split.
    const std::string lineCount = rightJustify(std::to_string(parameters.size() / 81), 8);
    EXPECT_EQ(directory, "     126       1       0       0     100       0       0           10002D      1\n"
                         "     126       0       4" +
                             lineCount + "       0" + std::string(19, ' ') + "CURVE       0D      2\n");
    // Planar: the normal follows V(0) and V(1).
    std::string data;
    for (std::size_t line = 0; line < parameters.size(); line += 81)
    {
        const std::string columns = parameters.substr(line, 64);
        // Removes the padding after each line's last number, so that the lines join into one
        // continuous parameter text.
        data += columns.substr(0, columns.find_last_not_of(' ') + 1);
    }
    // Five reals of 13 or 14 characters cannot vary here: each has 14 characters and a delimiter,
    // so 75 characters cover V(0) = 0, V(1) = 1 and the three normal components.
    EXPECT_EQ(data.substr(data.size() - 75),
              "0.000000000000,1.000000000000,0.000000000000,0.000000000000,0.000000000000;");
}

TEST(IgesFile, ListsAndParametersAnswerTheirCodes)
{
    IgesNode* node = nullptr;
    EXPECT_EQ(createIgesNode(0, nullptr, node, false), -500);

    IgesList list;
    // The class chosen for 106 starts with form 63, the other types with 0. Type 999 has no class
    // of its own and must still give a usable node.
    const std::map<int, int> forms = {{106, 63}, {124, 0}, {126, 0}, {128, 0}, {406, 0}, {999, 0}};
    for (const auto& [type, form] : forms)
    {
        ASSERT_EQ(appendIgesNode(type, node, list.head, list.tail, false), 0);
        EXPECT_EQ(node->entityType, type);
        EXPECT_EQ(node->form, form);
        // The map is ordered by type, so the node for 106 comes first and is the head that all
        // later nodes refer to.
        EXPECT_EQ(node->head, list.head);
        EXPECT_EQ(node->colour, 3);
    }
    ASSERT_EQ(appendIgesNode(402, node, list.head, list.tail, true), 0);
    EXPECT_EQ(node->passThrough, 1);
    EXPECT_EQ(node->entityType, 402);
    int count = 0;
    for (IgesNode* n = list.head; n; n = n->next)
        ++count;
    // Six types and the pass-through node, each linked once.
    EXPECT_EQ(count, 7);

    IgesNode* inserted = nullptr;
    // Creation sets the head pointer but does not link the node; only the insertion makes it
    // reachable from the list.
    createIgesNode(126, list.head, inserted, false);
    insertIgesNodeAfter(list.head, inserted, list.head);
    EXPECT_EQ(list.head->next, inserted);

    IgesParameter* parameters = nullptr;
    addIntegerParameter(parameters, 5);
    addRealParameter(parameters, 2.5);
    EXPECT_EQ(parameters->kind, 'd');
    EXPECT_EQ(advanceParameter(parameters, 1, false)->value, 2.5);
    // Two steps from the first of two parameters end just past the list, and five run beyond it.
    // Both give null when throwing is off.
    EXPECT_EQ(advanceParameter(parameters, 2, true), nullptr);
    EXPECT_EQ(advanceParameter(parameters, 5, true), nullptr);
    const struct
    {
        int count;
        // The two texts tell apart a walk that ends just past the last parameter from one that
        // would have to step on from there.
        const char* message;
    } throws[] = {{2, "Iges - AdvanceParaNodeGetData (2): Insufficient PD"},
                  {3, "Iges - AdvanceParaNodeGetData: Insufficient PD"}};
    for (const auto& t : throws)
    {
        try
        {
            advanceParameter(parameters, t.count, false);
            // Reached only when the call has not thrown.
            ADD_FAILURE() << t.count;
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), t.message);
        }
    }
    while (parameters)
    {
        // These parameters belong to no node, so no destructor frees them.
        IgesParameter* next = parameters->next;
        delete parameters;
        parameters = next;
    }
    EXPECT_EQ(decimalWidth(0), 1);
    // The sign takes a column too.
    EXPECT_EQ(decimalWidth(-10), 3);
}

// Checks the return code, the ownership of the section and the state of the folder after each
// outcome. With a null pointer the writer creates the section itself: after a failure the caller
// must delete it, after a success the pointer is null again.
TEST(IgesFile, FailuresLeaveNoFileAndHandTheSectionBack)
{
    TempFolder folder("iges-fail");
    IgesList list;
    appendCircle(list);

    // A folder that does not exist: 701, nothing written, the created section handed back.
    IgesGlobalSection* section = nullptr;
    EXPECT_EQ(
        IgesFile::write((folder.path / "missing" / "a.igs").string(), list.head, 1, section, "", -1, -1),
        701);
    ASSERT_NE(section, nullptr);
    delete section;
    section = nullptr;

    // A written file: the section created by the writer is gone.
    const fs::path file = folder.path / "a.igs";
    ASSERT_EQ(IgesFile::write(file.string(), list.head, 1, section, "", -1, -1), 0);
    EXPECT_EQ(section, nullptr);
    const std::string before = readBytes(file);

    // A placed curve meeting a matrix entity with too few parameters fails; the file stays.
    IgesNode* matrix = nullptr;
    appendIgesNode(124, matrix, list.head, list.tail, false);
    addIntegerParameter(matrix->parameters, 124);
    // This value equals the first one of the placement below, so the comparison goes on to the
    // second and finds the list at its end. A different value would have ended the comparison
    // before the shortage showed.
    addRealParameter(matrix->parameters, kTurnedRotation[0]);
    // resolveTransformMatrix passes over matrices numbered below 1, so the number makes this one a
    // candidate.
    matrix->sequenceNumber = 1;
    appendCircle(list, kTurnedRotation, kShift);
    EXPECT_EQ(IgesFile::write(file.string(), list.head, 1, section, "", 7, 21), -100);
    ASSERT_NE(section, nullptr);
    delete section;
    // The file from the earlier successful call must survive a failed export to the same path.
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1)
        << "no section or temporary files";
}

// The tolerance is 1e-6 for each of the twelve values: a shift differing by 5e-7 shares the first
// matrix, one differing by 5e-6 gets its own.
TEST(IgesFile, MatrixEntitiesAreSharedWithinTolerance)
{
    const struct
    {
        double secondShiftX;
        int matrices;
    } cases[] = {{10.0, 1}, {10.0 + 5e-7, 1}, {10.0 + 5e-6, 2}};
    for (const auto& c : cases)
    {
        IgesList list;
        appendCircle(list, kTurnedRotation, kShift);
        const double shift[3] = {c.secondShiftX, kShift[1], kShift[2]};
        appendCircle(list, kTurnedRotation, shift);
        appendCircle(list);
        // A placement given to a curve stays pending until the curve is written.
        EXPECT_EQ(list.head->matrixPointer, -1);
        std::string directory;
        std::string parameters;
        int d = 1;
        int p = 1;
        for (IgesNode* node = list.head; node; node = node->next)
        {
            // Matrices are linked at the end while the loop runs, so it reaches them later. They
            // were already written when created and must not be written twice.
            if (node->entityType != 124)
            {
                ASSERT_EQ(node->write(directory, d, parameters, p), 0);
            }
        }
        int matrices = 0;
        for (IgesNode* node = list.head; node; node = node->next)
            matrices += node->entityType == 124 ? 1 : 0;
        EXPECT_EQ(matrices, c.matrices) << c.secondShiftX;
        // Matrices go behind the three curves, so the third node is still the unplaced one.
        EXPECT_EQ(list.head->next->next->matrixPointer, 0) << "an unplaced curve has no matrix";
        EXPECT_NE(directory.find("  MATRIX       0D"), std::string::npos);
        // The type number and the first rotation row fill 50 columns. The shift of that row needs
        // 16 more, which would end at 66, so it opens the next line.
        EXPECT_EQ(parameters.substr(0, 64),
                  "124,0.000000000000,-1.000000000000,0.000000000000," + std::string(14, ' '));
        EXPECT_EQ(parameters.substr(81, 16), "10.000000000000,");
    }
}
