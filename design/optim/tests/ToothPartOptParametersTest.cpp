/*
 * Builds small parameter tables against a temporary settings file and checks what construction
 * makes of each row: the settings override the passed bounds, default value and scale, relative
 * bounds are placed around the value, and absolute ones clamp it. The later tests normalise such
 * tables and follow numbers through getVector and setFromVector, down to the single adapter that
 * binds a number or a record's getter and setter. The fixture resets the session around each test,
 * so the overrides do not leak into others.
 */
#include "design/optim/ToothPartOptParameters.h"
#include "data/records/CrownParameters.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/Normalizer.h"
#include "design/optim/OptParamAdapter.h"
#include "design/optim/tests/OptTestSupport.h"
#include "geometry/tests/LogCapture.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

using KTV::CrownParameters;
using KTV::Normalizer;
using KTV::OptParamAdapter;
using KTV::OptParamBounds;
using KTV::test::ScopedMapping;

namespace
{

const char* const kToothPartParametersLogger = "morvane.lib.crownoptimizer.toothpartoptparameters";

// Overrides of the "test" kind's parameters, in the settings file of a temporary public folder.
const char* const kOverrides = "*OptimizationParameters*test.Shifted.Bounds.Type.Default: Relative\n"
                               "*OptimizationParameters*test.Shifted.Bounds.Lower.Default: -1\n"
                               "*OptimizationParameters*test.Shifted.Bounds.Upper.Default: 2\n"
                               "*OptimizationParameters*test.LowerCase.Bounds.Type.Default: absolute\n"
                               "*OptimizationParameters*test.Preset.DefaultValue.Default: 3\n"
                               "*OptimizationParameters*test.Preset.Scale.Default: 0.5\n"
                               "*OptimizationParameters*test.Reversed.Bounds.Lower.Default: 5\n"
                               "*OptimizationParameters*test.Reversed.Bounds.Upper.Default: 1\n"
                               "*OptimizationParameters*test.Tuned.Bounds.Lower.Tight: 1\n";

// Each test reads the overrides through settings of its own: other tests of the program point the
// settings elsewhere.
class ToothPartOptParameters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-optim-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of the
        // string, and the finished name is copied only afterwards.
        ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder + "/app");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the session is reset.
        std::ofstream(m_folder + "/app/defaults.txt") << kOverrides;
        ::setenv("QUORVANE_APP", "app", 1);
        ::setenv("QUORVANE_PUBLIC", m_folder.c_str(), 1);
        // Must follow the environment changes, so that the settings are read anew from the
        // temporary folder.
        KTV::Session::reset();
    }
    void TearDown() override
    {
        ::unsetenv("QUORVANE_PUBLIC");
        ::unsetenv("QUORVANE_APP");
        // The variables are cleared first; otherwise a new session could pick up the folder that
        // is about to be removed.
        KTV::Session::reset();
        std::error_code error;
        // The overload with an error code does not throw on a failed removal, so cleanup cannot
        // fail the test.
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::string m_folder;
};

using Row = KTV::test::NumberRow;
using TestTable = KTV::test::NumberTable;

KTV::ToothPartOptParameters::SnapshotMap twoTeeth()
{
    KTV::ToothPartOptParameters::SnapshotMap map;
    // Inserted before 8 on purpose: the expected order 8, 14 then shows that the teeth come sorted
    // and not as inserted.
    map[14];
    map[8];
    return map;
}

} // namespace

// Tooth 0 selects every tooth of the map. Another number selects that tooth alone, even one such
// as 13 that the map does not hold.
TEST_F(ToothPartOptParameters, TeethComeFromTheMapOrTheSingleTooth)
{
    auto map = twoTeeth();
    const std::vector<Row> rows = {{"Free", OptParamBounds(0, 0, 10, 100), 1.0}};
    // Created before the tables because the counts are logged during their construction.
    KTV::test::LogCapture log(kToothPartParametersLogger);
    const TestTable all(&map, 0, rows);
    EXPECT_EQ(all.getTeeth(), (std::vector<int>{8, 14}));
    EXPECT_EQ(all.getCount(), 2);
    EXPECT_EQ(all.getParameterTooth(0), 8);
    EXPECT_EQ(all.getParameterTooth(1), 14);
    EXPECT_EQ(all.getParameterName(1), "Free");
    const TestTable single(&map, 13, rows);
    EXPECT_EQ(single.getTeeth(), std::vector<int>{13});
    EXPECT_EQ(single.getCount(), 1);
    const auto infos = log.messagesAt("INFO");
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Number of test optimization parameters: 2"), 1);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Number of test optimization parameters: 1"), 1);
}

TEST_F(ToothPartOptParameters, SettingsBoundsAndDesignValuesAtConstruction)
{
    struct Case
    {
        Row row;
        // False in all cases, even those given relative bounds, because construction has already
        // turned them into absolute ones.
        bool relative;
        double lower;
        double upper;
        double value;
        double scale;
    };
    const std::vector<Case> cases = {
        // "Relative" (-1, 2) around a design value of 5.
        {{"Shifted", OptParamBounds(0, 0, 100, 100), 5.0}, false, 4.0, 7.0, 5.0, 1.0},
        // Absolute bounds clamp the design value; a value inside stays.
        {{"Clamped", OptParamBounds(0, 0, 10, 100), 12.0}, false, 0.0, 10.0, 10.0, 1.0},
        {{"Clamped", OptParamBounds(0, 0, 10, 100), 5.0}, false, 0.0, 10.0, 5.0, 1.0},
        // "absolute" in lower case keeps the passed relative flag.
        {{"LowerCase", OptParamBounds(1, -1, 1, 100), 5.0}, false, 4.0, 6.0, 5.0, 1.0},
        // The default value replaces the design value before relative bounds are placed around it.
        {{"Preset", OptParamBounds(1, -1, 2, 100), 9.0}, false, 2.0, 5.0, 3.0, 0.5},
        // A suffix other than the key's finds nothing; the matching one is read.
        {{"Tuned", OptParamBounds(0, 0, 10, 100), 0.5}, false, 0.0, 10.0, 0.5, 1.0},
        {{"Tuned", OptParamBounds(0, 0, 10, 100), 0.5, "Tight"}, false, 1.0, 10.0, 1.0, 1.0},
    };
    // Two traces: "Shifted" is passed as absolute 0 to 100, but the settings make it relative,
    // giving 5 - 1 = 4 and 5 + 2 = 7. "Preset" first takes the value 3 and then the range 2 to 5;
    // placed around the passed 9 it would have been 8 to 11.
    for (const Case& c : cases)
    {
        // A fresh capture for each case keeps the message counts to this one table.
        KTV::test::LogCapture log(kToothPartParametersLogger);
        TestTable table(nullptr, 8, {c.row});
        const OptParamBounds bounds = table.getBounds(0);
        EXPECT_EQ(bounds.relative, c.relative) << c.row.name;
        EXPECT_TRUE(bounds.bounded);
        EXPECT_EQ(bounds.lower, c.lower) << c.row.name;
        EXPECT_EQ(bounds.upper, c.upper) << c.row.name;
        EXPECT_EQ(table.numbers[0], c.value) << c.row.name;
        EXPECT_EQ(table.getScale(0), c.scale) << c.row.name;
        const auto infos = log.messagesAt("INFO");
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "Undefined bounds type. Use Absolute or Relative."),
                  c.row.name == "LowerCase" ? 1 : 0);
        if (c.row.name == "Shifted")
        {
            // The logged key lacks the asterisk that starts the line in the settings file.
            EXPECT_EQ(std::count(infos.begin(), infos.end(),
                                 "Found configuration item for optimization parameter: "
                                 "OptimizationParameters*test.Shifted.Bounds.Type.Default, value = Relative"),
                      1);
        }
    }
}

TEST_F(ToothPartOptParameters, ReversedBoundsFromTheSettingsAreRefused)
{
    try
    {
        // The passed range 0 to 10 is valid, so the error shows that the bounds are checked with
        // the settings applied.
        TestTable table(nullptr, 8, {{"Reversed", OptParamBounds(0, 0, 10, 100), 3.0}});
        ADD_FAILURE();
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "OptParamBounds::checkSanity: Invalid bounds specified. lower=5, upper=1\n");
    }
}

TEST_F(ToothPartOptParameters, NormalisationGivesUnitBoundsAndPrintsTheDesignValue)
{
    ScopedMapping mapping("box");
    TestTable table(
        nullptr, 8,
        {{"Width", OptParamBounds(0, 2, 6, 100), 3.0}, {"Depth", OptParamBounds(0, 0, 10, 100), 7.5}});
    // The settings hold no entry for these two names, so the passed ranges are what is normalised:
    // (3 - 2) / 4 = 0.25 and 7.5 / 10 = 0.75. The printout shows this number first and the real
    // value in brackets.
    table.initNormalizers();
    double x[2] = {};
    EXPECT_EQ(table.getVector(x), 2);
    EXPECT_DOUBLE_EQ(x[0], 0.25);
    EXPECT_DOUBLE_EQ(x[1], 0.75);
    EXPECT_EQ(table.getBounds(0).lower, 0.0);
    EXPECT_EQ(table.getBounds(0).upper, 1.0);
    std::ostringstream printed;
    table.printTable(printed);
    EXPECT_EQ(printed.str(), "Width: 0.25 (3)\nDepth: 0.75 (7.5)\n");

    // A second normalisation adds a unit normaliser and changes nothing.
    table.initNormalizers();
    EXPECT_EQ(table.getVector(x), 2);
    EXPECT_DOUBLE_EQ(x[0], 0.25);
    const double y[2] = {0.5, 0.2};
    // Back through both normalisers: 2 + 0.5 * 4 = 4 and 0.2 * 10 = 2.
    table.setFromVector(y);
    EXPECT_DOUBLE_EQ(table.numbers[0], 4.0);
    EXPECT_DOUBLE_EQ(table.numbers[1], 2.0);
    // The box cost of the last write stays in the entry's bounds.
    const double low[2] = {-0.1, 0.0};
    table.setFromVector(low);
    // Bounds are now 0 to 1, so the cost is counted in normalised units: -0.1 lies 0.11 past the
    // margin at 0.01, times the weight 100. The value itself is clamped to 0, which is the real
    // lower bound 2.
    EXPECT_NEAR(table.getBounds(0).boundCost, 11.0, 1e-9);
    EXPECT_DOUBLE_EQ(table.numbers[0], 2.0);
}

TEST_F(ToothPartOptParameters, RelativeRangeResolvedEmptyStaysFinite)
{
    // Relative (-2, 4) at 12 within [2, 10] resolves to [10, 10]; the value is written unchanged.
    ScopedMapping mapping("box");
    // The offsets give 10 and 16; the limits 2 and 10 leave the lower bound at 10 and cut the
    // upper to 10.
    TestTable table(nullptr, 12, {{"CuspWidthMD", OptParamBounds(1, -2, 4, 2, 10, 100), 12.0}});
    EXPECT_EQ(table.getBounds(0).lower, 10.0);
    EXPECT_EQ(table.getBounds(0).upper, 10.0);
    // Unlike a value with absolute bounds, this one is not clamped at construction and stays at
    // 12, outside its range.
    EXPECT_EQ(table.numbers[0], 12.0);
    table.initNormalizers();
    double x[1] = {};
    table.getVector(x);
    EXPECT_EQ(x[0], 0.0);
    // With an empty range any number written gives 10, so the first write moves the value from 12
    // to 10.
    const double y[1] = {0.7};
    table.setFromVector(y);
    EXPECT_EQ(table.numbers[0], 10.0);
}

TEST(OptParamAdapter, BindsRecordValuesAndNumbersThroughItsConverterChain)
{
    CrownParameters crown;
    // Cleared first, so that the flag later shows only what the adapter did.
    crown.setModified(false);
    OptParamAdapter width(&crown, &CrownParameters::getCuspWidthMd, &CrownParameters::setCuspWidthMd,
                          new Normalizer(2.0, 6.0));
    EXPECT_EQ(width.getRawValue(), crown.getCuspWidthMd());
    width.setRawValue(crown.getCuspWidthMd());
    EXPECT_FALSE(crown.isModified()) << "an unchanged value marks nothing";
    // setValue goes through the converter, unlike setRawValue: 2 + 0.75 * 4 = 5.
    width.setValue(0.75);
    EXPECT_DOUBLE_EQ(crown.getCuspWidthMd(), 5.0);
    EXPECT_TRUE(crown.isModified());
    EXPECT_DOUBLE_EQ(width.getValue(), 0.75);

    // Forward in chain order, backward in reverse: x -> (x - 2) / 4 -> 10 * that.
    width.addConverter(new Normalizer(0.0, 0.1));
    // A null converter is ignored, so the results below come from the two normalisers: (4 - 2) / 4
    // = 0.5, then 0.5 / 0.1 = 5.
    width.addConverter(nullptr);
    EXPECT_TRUE(width.hasConverters());
    EXPECT_DOUBLE_EQ(width.toNormalized(4.0), 5.0);
    EXPECT_DOUBLE_EQ(width.fromNormalized(5.0), 4.0);

    double number = 1.5;
    OptParamAdapter plain(&number);
    EXPECT_FALSE(plain.hasConverters());
    EXPECT_EQ(plain.getValue(), 1.5);
    plain.setValue(-3.0);
    EXPECT_EQ(number, -3.0);

    OptParamAdapter unbound;
    // Without a target the write has no effect and reading gives 0.
    unbound.setRawValue(4.0);
    EXPECT_EQ(unbound.getRawValue(), 0.0);
}
