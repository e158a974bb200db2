// The rotation-estimation client: its form fields, the preference vector, the occupancy grid's
// encoding and the service's answers, with a loopback server playing the service.
#include "design/setup/MLClient.h"

#include "data/records/InterfaceParameters.h"
#include "data/records/MLParameters.h"
#include "design/features/CObj3D.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/XForm.h"
#include "orderserver/LoopbackServer.h"
#include "services/tests/CapturedStream.h"
#include "services/tests/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace KTV
{
namespace
{

using orderserver::Answer;
using orderserver::LoopbackServer;

// 80 cells along each axis give 512000 cells, the length of a full grid and the figure behind run
// texts such as "-512000".
constexpr std::size_t kAllCells = 80 * 80 * 80;

// Matches the whole message text at exactly one level, so a message with extra words or at another
// level does not count. The capture has to exist before the call whose log is examined.
bool clientLogged(const test::LogCapture& log, const std::string& level, const std::string& message)
{
    const std::vector<std::string> messages = log.messagesAt(level);
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

// Keeps empty pieces between separators but yields none after a trailing one: "1,2," gives two
// pieces, as "1,2" does. A count of pieces therefore says nothing about a stray separator at the
// end.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

// The fields of a form-encoded body.
std::map<std::string, std::string> formFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    // The body is split at '&' before decoding. A field value may itself contain '&' in its
    // encoded form "%26", and decoding first would cut such a value into several fields.
    for (const std::string& pair : splitAt(body, '&'))
    {
        const std::size_t eq = pair.find('=');
        std::string value;
        const std::string raw = pair.substr(eq + 1);
        for (std::size_t k = 0; k < raw.size(); ++k)
        {
            // In form encoding '+' stands for a space, while a literal plus arrives as "%2B". A
            // '%' without two characters after it is kept as it is.
            if (raw[k] == '+')
                value += ' ';
            else if (raw[k] == '%' && k + 2 < raw.size())
            {
                // The two characters are read as a hexadecimal byte: "26" gives 38, which is '&'.
                // Advancing by two skips the digits, and the loop's own step then moves to the
                // next character.
                value += static_cast<char>(std::stoi(raw.substr(k + 1, 2), nullptr, 16));
                k += 2;
            }
            else
                value += raw[k];
        }
        // A repeated name overwrites the earlier value, so the size of the map counts distinct
        // names, not pairs.
        fields[pair.substr(0, eq)] = value;
    }
    return fields;
}

TEST(MLClient, ThirdMolarsAreSentAsSecondMolars)
{
    // Teeth 1, 16, 17 and 32 each move one place towards the front of their own quadrant, so the
    // direction differs: 1 becomes 2 but 16 becomes 15. The other rows show that a second molar,
    // an incisor and a first molar keep their number.
    const std::pair<int, const char*> cases[] = {{1, "2"},   {2, "2"},   {8, "8"},  {16, "15"},
                                                 {17, "18"}, {30, "30"}, {32, "31"}};
    for (const auto& [tooth, text] : cases)
        EXPECT_EQ(detail::mlToothText(tooth), text) << tooth;
}

TEST(MLClient, PreferenceVectorOfTooth)
{
    InterfaceParameters ip;
    ip.interfaceDia = 4.1;
    ip.thruBoreDia = 2.25;
    // A value without a finite decimal form shows the precision of the text: six significant
    // digits, "0.333333".
    ip.koHeight = 1.0 / 3.0;
    MLClient client(5, 3);
    const std::string withPair = client.buildPreferenceVector(ip, true);
    const std::vector<std::string> numbers = splitAt(withPair, ',');
    // 32 tooth entries, 2 for the blended core, 4 for the margin width, 3 for the emergence shape,
    // 4 depths and 13 further numbers from index 45 on. This is asserted because the checks below
    // index into the pieces.
    ASSERT_EQ(numbers.size(), 58u);
    // Two 0 entries, one 1 and 29 more 0 entries, each with its comma.
    std::string oneHot = "0,0,1,";
    for (int k = 0; k < 29; ++k)
        oneHot += "0,";
    // Comparing only the prefix pins the tooth block: tooth 3 sets index 2, and the block ends
    // after entry 31.
    EXPECT_EQ(withPair.compare(0, oneHot.size(), oneHot), 0) << withPair;
    // Default preference: no blended core, margin width 0, emergence 0, depths 0, margin height 0.
    EXPECT_EQ(numbers[32] + numbers[33], "01");
    EXPECT_EQ(numbers[34] + numbers[35] + numbers[36] + numbers[37], "1000");
    EXPECT_EQ(numbers[38] + numbers[39] + numbers[40], "100");
    EXPECT_EQ(numbers[45], "4.1");
    EXPECT_EQ(numbers[48], "0.333333");
    EXPECT_EQ(numbers.back(), "2.25");
    // Needs its own check, since splitAt would drop an empty piece after a final comma and still
    // count 58.
    EXPECT_NE(withPair.back(), ',');
    // Without the blended-core pair two numbers fewer.
    EXPECT_EQ(splitAt(client.buildPreferenceVector(ip, false), ',').size(), 56u);
}

TEST(MLClient, PreferenceOptionsAndRefusals)
{
    struct Case
    {
        bool blended;
        int width, emergence;
        const char* expected; // entries 32 to 40 of the vector
    };
    // Blended core gives "1,0" and its absence "0,1". Width 1 sets the second of four entries and
    // width 2 the third, while 7 lands in the last one. Emergence 5 likewise shares the last of
    // three entries with 2, so large option numbers are accepted, not refused.
    const Case cases[] = {
        {true, 1, 1, "1,0,0,1,0,0,0,1,0"},
        {false, 2, 2, "0,1,0,0,1,0,0,0,1"},
        {false, 7, 5, "0,1,0,0,0,1,0,0,1"},
    };
    for (const Case& c : cases)
    {
        // Only the facial and distal depths are set. They must appear first and last among the
        // four depths, with the two unset ones staying 0 between them.
        Preference preference;
        preference.setBlendedCore(c.blended);
        preference.setMarginWidthOption(c.width);
        preference.setEmergenceShape(c.emergence);
        preference.setFacialDepth(0.5);
        preference.setDistalDepth(-1.25);
        MLClient client(5, 30);
        client.setPreference(preference);
        const std::vector<std::string> n =
            splitAt(client.buildPreferenceVector(InterfaceParameters(), true), ',');
        std::string options;
        for (int k = 32; k <= 40; ++k)
            options += (k > 32 ? "," : "") + n[static_cast<std::size_t>(k)];
        EXPECT_EQ(options, c.expected);
        // Tooth 30 sits at index 29, because the tooth entries count from zero.
        EXPECT_EQ(n[29], "1");
        EXPECT_EQ(n[41] + "|" + n[42] + "|" + n[43] + "|" + n[44], "0.5|0|0|-1.25");
    }
    // Gives the exception's text, or an empty string when nothing is thrown, so a missing refusal
    // shows up as a failed comparison with the expected text.
    const auto whatOf = [](MLClient& client)
    {
        try
        {
            client.buildPreferenceVector(InterfaceParameters(), true);
        }
        catch (const std::exception& e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    // The nearest numbers on either side of the valid range 1 to 32.
    for (const int tooth : {0, 33})
    {
        MLClient client(5, tooth);
        EXPECT_EQ(whatOf(client), "Unsupported tooth number") << tooth;
    }
    // Tooth 8 is valid, so the refusal here can come only from the margin height option.
    Preference preference;
    preference.setMarginHeightOption(1);
    MLClient client(5, 8);
    client.setPreference(preference);
    EXPECT_EQ(whatOf(client), "Unsupported margin height option");
}

TEST(MLClient, OccupancyRunsAndTheStrictCube)
{
    std::vector<unsigned char> cells(kAllCells, 0);
    // Runs are signed lengths: positive for occupied cells, negative for empty ones. Their
    // absolute values add up to the grid size, as in 1 + 511999 = 512000, and a run of length zero
    // is not written at the start or the end.
    EXPECT_EQ(detail::encodeOccupancy(cells), "-512000");
    cells.front() = 1;
    EXPECT_EQ(detail::encodeOccupancy(cells), "1,-511999");
    cells.front() = 0;
    cells.back() = 1;
    EXPECT_EQ(detail::encodeOccupancy(cells), "-511999,1");

    struct Case
    {
        Point3 vertex;
        long long cell; // -1: outside the cube
    };
    // Each coordinate maps to floor((v + 1) * 40), and the cell is (x * 80 + y) * 80 + z. For
    // (0.02, -0.03, 0.5) that is 40, 38 and 60. Coordinates of exactly 1 or -1 are outside: 1
    // would give index 80, one past the last, and -1 is excluded as well although it would give 0.
    const Case cases[] = {
        {Point3(0, 0, 0), (40 * 80 + 40) * 80 + 40},
        {Point3(-0.9999, -0.9999, -0.9999), 0},
        {Point3(0.9999, 0.9999, 0.9999), static_cast<long long>(kAllCells) - 1},
        {Point3(1, 0, 0), -1},
        {Point3(-1, 0, 0), -1},
        {Point3(0, 0, 1.0000001), -1},
        {Point3(0.02, -0.03, 0.5), (40 * 80 + 38) * 80 + 60},
    };
    for (const Case& c : cases)
    {
        CObj3D cast;
        cast.addPoint(c.vertex);
        // A fresh grid for each vertex, so the count below is 0 or 1 and cannot include an earlier
        // case's cell.
        std::vector<unsigned char> grid(kAllCells, 0);
        detail::markOccupancy(cast, XForm(), grid);
        // The count catches stray marks; the index check further down catches a mark in the wrong
        // place, such as swapped axes.
        const auto set = std::count(grid.begin(), grid.end(), 1);
        EXPECT_EQ(set, c.cell < 0 ? 0 : 1) << c.vertex;
        if (c.cell >= 0)
        {
            EXPECT_EQ(grid[static_cast<std::size_t>(c.cell)], 1) << c.vertex;
        }
    }
    // The transform maps the cast into the cube: a vertex 10 mm up from an implant at height 5 with
    // the cube scaled to 20 mm lies at +0.5.
    CObj3D cast;
    cast.addPoint(Point3(0, 15, 0));
    // Scaling comes before the shift: 15 * 0.05 = 0.75, less 0.25 gives 0.5, hence y index 60. The
    // shift is the implant height in cube units, 5 * 0.05. Shifting first would give 0.7375 and
    // index 69.
    const XForm toCube(0, 0, 0, Vector3(0, -0.25, 0), Vector3(0.05, 0.05, 0.05));
    std::vector<unsigned char> grid(kAllCells, 0);
    detail::markOccupancy(cast, toCube, grid);
    EXPECT_EQ(grid[(40 * 80 + 60) * 80 + 40], 1);
}

TEST(MLClient, NoCastsGiveOneEmptyRun)
{
    MLClient client(12345, 8);
    test::CapturedStream out(1);
    // Casts that cannot be loaded are reported on standard output but are not an error; the result
    // equals the encoding of an all-empty grid.
    EXPECT_EQ(client.sampleOccupancy(), "-512000");
    const std::string printed = out.finish();
    EXPECT_NE(printed.find("sampling ML data for case 12345...\n"), std::string::npos);
    EXPECT_NE(printed.find(
                  "failed to load cast scan with type: upper\nfailed to load cast scan with type: lower\n"),
              std::string::npos);
}

TEST(MLClient, AnswerPiecesMustBeCompleteFiniteNumbers)
{
    struct Case
    {
        const char* body;
        std::size_t count;
        bool valid;
    };
    // Blanks and a line end around a number are accepted, and so are more numbers than asked for.
    // Too few numbers, an empty piece, trailing characters, nan, inf and a value beyond the range
    // of double such as 1e400 are refused.
    const Case cases[] = {
        {"1.5&2", 2, true},  {"1.5&2", 1, true},    {" 1.5 &2\n", 2, true}, {"1.5", 2, false},
        {"nan&2", 2, false}, {"1.5&inf", 2, false}, {"1.5x&2", 2, false},   {"&2", 2, false},
        {"", 1, false},      {"1e400&2", 2, false},
    };
    for (const Case& c : cases)
    {
        std::vector<double> values;
        EXPECT_EQ(detail::parseMLAnswer(c.body, c.count, values), c.valid) << c.body;
        // The size is checked only for accepted answers; what the vector holds after a refusal is
        // left open.
        if (c.valid)
        {
            EXPECT_EQ(values.size(), c.count);
        }
    }
}

// Posts one estimate for tooth 17 to the server; returns the error text, empty on success.
std::string estimateAgainst(const std::string& url, MLParameters& parameters, std::string* printed = nullptr)
{
    // The setting is in place before the client is built and lasts until the function ends, so it
    // covers the whole estimate.
    test::ScopedSetting setting("ML", "ParamsAPIURL", url);
    MLClient client(4711, 17);
    InterfaceParameters ip;
    ip.interfaceDia = 3.5;
    test::CapturedStream out(1);
    std::string error;
    // An exception becomes text, so that callers can compare success and failure in the same way
    // and still inspect the record afterwards.
    try
    {
        client.estimate(ip, parameters);
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    if (printed)
        *printed = out.finish();
    return error;
}

TEST(MLClient, EstimatePostsTheFourFieldsAndFillsTheRecord)
{
    // Four numbers for the four names of the record made with 2. They differ from one another, so
    // a value stored under the wrong name would be noticed.
    LoopbackServer server({Answer::http("200 OK", {}, "1.5&2&-3&4.25")});
    MLParameters parameters(2);
    test::LogCapture log("morvane.utils.mlclient");
    std::string printed;
    EXPECT_EQ(estimateAgainst(server.url("/paramest/"), parameters, &printed), "");
    // Names in the record's key order, values in the answer's order.
    const std::map<std::string, double> expected = {
        {"shift_x", 1.5}, {"shift_z", 2}, {"uf_angle_fl", -3}, {"uf_angle_md", 4.25}};
    EXPECT_EQ(parameters.values(), expected);

    const auto requests = server.requests();
    // Asserted, because the lines below read the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/paramest/");
    const std::map<std::string, std::string> fields = formFields(requests[0].body);
    ASSERT_EQ(fields.size(), 4u);
    // Case 4711 has no casts here, so the image is the single empty run.
    EXPECT_EQ(fields.at("image"), "-512000");
    EXPECT_EQ(fields.at("tooth"), "18");
    // The names are joined with '&' inside one field. The count of four fields above holds only if
    // the client encodes these separators.
    EXPECT_EQ(fields.at("params"), "shift_x&shift_z&uf_angle_fl&uf_angle_md");
    // A second client with the same case, tooth and interface rebuilds the vector, so this checks
    // that it arrives unaltered; its content is covered by the preference tests.
    MLClient same(4711, 17);
    InterfaceParameters ip;
    ip.interfaceDia = 3.5;
    EXPECT_EQ(fields.at("pref"), same.buildPreferenceVector(ip, true));

    EXPECT_NE(printed.find("api url: " + server.url("/paramest/") + "\n"), std::string::npos);
    EXPECT_NE(printed.find("response->data: 1.5&2&-3&4.25\n"), std::string::npos);
    EXPECT_NE(printed.find("shift_x: 1.5\nshift_z: 2\nuf_angle_fl: -3\nuf_angle_md: 4.25\n"),
              std::string::npos);
    EXPECT_TRUE(clientLogged(log, "INFO", "response status code: 200"));
}

TEST(MLClient, RejectedAnswersLeaveTheRecordUnchanged)
{
    struct Case
    {
        Answer answer;
        const char* error;
    };
    // An error status, a value that is not finite and an answer with two numbers for four names
    // all end in the same message, so the text alone does not tell the causes apart.
    const Case cases[] = {
        {Answer::http("500 Internal Server Error", {}, "model failed"),
         "ML rotation estimation error: returned prediction data is invalid."},
        {Answer::http("200 OK", {}, "nan"),
         "ML rotation estimation error: returned prediction data is invalid."},
        {Answer::http("200 OK", {}, "1.5&2"),
         "ML rotation estimation error: returned prediction data is invalid."},
    };
    for (const Case& c : cases)
    {
        LoopbackServer server({c.answer});
        MLParameters parameters(2);
        // A copy taken before the call, since the record itself is passed to the estimate.
        const auto before = parameters.values();
        test::LogCapture log("morvane.utils.mlclient");
        EXPECT_EQ(estimateAgainst(server.url("/"), parameters), c.error);
        EXPECT_EQ(parameters.values(), before);
        EXPECT_TRUE(clientLogged(log, "ERROR", c.error));
    }
    // One name: the first of two numbers is its value.
    LoopbackServer server({Answer::http("200 OK", {}, "1.5&2")});
    // The record made with 0 has one name, so the body that was too short for four names is
    // sufficient here and its second number is ignored.
    MLParameters rotation(0);
    EXPECT_EQ(estimateAgainst(server.url("/"), rotation), "");
    EXPECT_EQ(rotation.values().at("uf_hex_rotation"), 1.5);
}

TEST(MLClient, PlainHttpToAnotherHostIsRefusedBeforeSending)
{
    // A remote host name, an address in a private network and a scheme other than HTTP. The last
    // is refused even though it points to the local machine.
    const char* const refused[] = {"http://ml.quorvane.example/paramest/", "http://10.0.0.7:8080/",
                                   "ftp://127.0.0.1/"};
    for (const char* url : refused)
    {
        MLParameters parameters(0);
        const std::string error = estimateAgainst(url, parameters);
        // rfind with start position 0 tests for a prefix: the message must begin with the
        // setting's name, while the rest of it may vary.
        EXPECT_EQ(error.rfind("ML rotation estimation error: the setting \"ML\" \"ParamsAPIURL\"", 0), 0u)
            << error;
        EXPECT_EQ(parameters.values().at("uf_hex_rotation"), MLParameters::kNotEstimated);
    }
    // HTTPS is accepted for a remote host, and plain HTTP for loopback in both its IPv4 and IPv6
    // form. The check is called directly, because an estimate would try to reach these addresses.
    EXPECT_NO_THROW(detail::checkServiceUrl("https://ml.quorvane.example/paramest/"));
    EXPECT_NO_THROW(detail::checkServiceUrl("http://127.0.0.1:8080/"));
    EXPECT_NO_THROW(detail::checkServiceUrl("http://[::1]:8080/"));
}

TEST(MLClient, ToothOutsideTheJawsFailsBeforeAnythingIsSent)
{
    // The server holds an answer that would suit the one-name record, so an estimate that did get
    // sent would not fail for lack of a usable answer.
    LoopbackServer server({Answer::http("200 OK", {}, "1")});
    test::ScopedSetting setting("ML", "ParamsAPIURL", server.url("/"));
    MLClient client(4711, 33);
    MLParameters parameters(0);
    test::CapturedStream out(1);
    try
    {
        client.estimate(InterfaceParameters(), parameters);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        // The refusal from building the preference vector reaches the caller with the estimate's
        // own prefix in front.
        EXPECT_STREQ(e.what(), "ML rotation estimation error: Unsupported tooth number");
    }
    out.finish();
    // The exception alone would not show when the tooth was refused; the empty request list proves
    // it happened before the post.
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace KTV
