/*
 * Checks how DfdConvert derives its set-up options, when it has nothing to solve, and how it reads
 * and validates a box. The option tests mostly build a context from a Gap through GapOutput, add
 * tooth units, call deriveOptions and compare the flags with a table. The box tests first store
 * implant positions in a design pool, then read the verdict on a set of corners from the return
 * value and the captured log. A set-up is handed raw pointers to its context and units, so the
 * tests own those and keep them alive while it is used.
 */
#include "design/setup/DfdConvert.h"

#include "design/setup/tests/DesignFileGap.h"

#include "components/outputs/Dfd2OutputComp.h"
#include "components/teeth/PseudoToothUnitComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/features/Dfd2Features.h"
#include "design/features/FeatureAdjacentTeeth.h"
#include "design/features/FeatureBox.h"
#include "design/features/FeatureContralateralTeeth.h"
#include "design/features/FeatureOpposingTeeth.h"
#include "design/features/FeaturePreppedTeeth.h"
#include "design/features/FeatureRestoration.h"
#include "design/features/FeatureSoftTissue.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/Transformer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using KTV::DfdConvert;
using KTV::Point3;
using KTV::SetupOptions;

namespace
{

// The logger that LogCapture listens to. It has to match the name DfdConvert logs under, or the
// checks for an empty log would prove nothing.
const char* const kLogger = "morvane.zpr.constraints.dfdconvert";

using KTV::test::Gap;
using KTV::test::GapOutput;

// Tooth units of the set-up; pontics are pseudo units.
struct Units
{
    explicit Units(const std::vector<int>& teeth, const std::vector<int>& pontics = {})
    {
        for (int tooth : teeth)
            owned.push_back(std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(7), tooth));
        for (int tooth : pontics)
            owned.push_back(
                std::make_unique<KTV::PseudoToothUnitComp>("ToothUnit", brandel::CaseId(7), tooth));
    }
    // Hands over raw pointers while ownership stays in this object, so it must live as long as the
    // set-up uses its units.
    void addTo(DfdConvert& setup)
    {
        for (auto& unit : owned)
            setup.addToothUnit(unit.get());
    }
    std::vector<std::unique_ptr<KTV::ToothUnitComp>> owned;
};

// The case tables fill this by position: {true, false, false} means that the restoration is used,
// zero size is not permitted and the arch is off.
struct Flags
{
    bool useRestoration = false;
    bool useZeroSize = false;
    bool useArch = false;
};

// Makes a set-up bound to the context alone, with null as the first argument of init, and adds the
// units after init.
std::unique_ptr<DfdConvert> makeSetup(const Flags& flags, KTV::Dfd2OutputComp* context, Units& units,
                                      int caseId = 7)
{
    // Static because the set-up receives a pointer to it and outlives this call; the set-ups made
    // here all share the one array.
    static int initialised[33] = {};
    auto setup = std::make_unique<DfdConvert>(caseId, nullptr, initialised, true, false, flags.useRestoration,
                                              flags.useZeroSize, flags.useArch, false, 0);
    setup->init(nullptr, context);
    units.addTo(*setup);
    return setup;
}

// Every flag the derivation may set starts cleared.
SetupOptions cleared()
{
    SetupOptions options;
    options.marginHeightGroup = false;
    options.marginWidthOffsetGroup = false;
    options.marginContourGroup = false;
    return options;
}

} // namespace

TEST(DfdConvertOptions, SurfaceAndRestorationFlagsFollowTheContextOutput)
{
    struct Case
    {
        const char* label;
        Gap gap;
        Flags flags;
        // Restoration mode is expected when the restoration is used, the gap has box corners, and
        // the size is above zero or zero is permitted. All three surfaces are then expected
        // although the gap has just the facial grid, and surfacesPresent turns false once the
        // restoration is sized. In the other rows the surface flags follow the grids of the gap.
        bool restorationMode, sized, facial, lingual, occlusal, surfaces, opposing;
    };
    Gap bare;
    Gap facialOnly;
    facialOnly.facial = true;
    facialOnly.opposing = true;
    // Each gap below copies an earlier one and changes a little, so sizedWithBox ends up with the
    // facial grid, opposing teeth, box corners and size 2.0. A change to facialOnly reaches all
    // three copies.
    Gap sizedNoBox = facialOnly;
    sizedNoBox.restorationSize = 1.0;
    Gap zeroSized = facialOnly;
    zeroSized.box = true;
    zeroSized.restorationSize = 0.0;
    Gap sizedWithBox = zeroSized;
    sizedWithBox.restorationSize = 2.0;
    Gap allSurfaces;
    allSurfaces.lingual = allSurfaces.occlusal = true;
    const Case cases[] = {
        {"bare", bare, {true, true, false}, false, false, false, false, false, false, false},
        {"facial and opposing", facialOnly, {}, false, false, true, false, false, true, true},
        {"sized restoration without box",
         sizedNoBox,
         {true, false, false},
         false,
         false,
         true,
         false,
         false,
         true,
         true},
        {"zero size not permitted",
         zeroSized,
         {true, false, false},
         false,
         false,
         true,
         false,
         false,
         true,
         true},
        {"zero size permitted", zeroSized, {true, true, false}, true, false, true, true, true, true, true},
        {"sized with box", sizedWithBox, {true, false, false}, true, true, true, true, true, false, true},
        {"sized with box, not used",
         sizedWithBox,
         {false, true, false},
         false,
         false,
         true,
         false,
         false,
         true,
         true},
        {"lingual and occlusal", allSurfaces, {}, false, false, false, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        GapOutput output(c.gap);
        Units units({3, 4});
        auto setup = makeSetup(c.flags, output.output.get(), units);
        SetupOptions options = cleared();
        setup->deriveOptions(options);
        EXPECT_EQ(options.restorationMode, c.restorationMode) << c.label;
        EXPECT_EQ(options.sizedRestoration, c.sized) << c.label;
        EXPECT_EQ(options.facialSurface, c.facial) << c.label;
        EXPECT_EQ(options.lingualSurface, c.lingual) << c.label;
        EXPECT_EQ(options.occlusalSurface, c.occlusal) << c.label;
        EXPECT_EQ(options.surfacesPresent, c.surfaces) << c.label;
        EXPECT_EQ(options.opposingTeeth, c.opposing) << c.label;
        // These were cleared before the call and are expected in every row, so deriveOptions
        // itself must set them, whatever the gap holds.
        EXPECT_TRUE(options.marginHeightGroup && options.marginWidthOffsetGroup && options.marginContourGroup)
            << c.label;
        EXPECT_FALSE(options.singleUnit) << c.label << ": two units";
    }
}

TEST(DfdConvertOptions, ASingleUnitIsAFreeEndOrHasBothNeighbours)
{
    struct Case
    {
        int tooth;
        bool side0, side1;
        // A free end lacks one particular neighbour: side 0 for teeth 3, 19 and 20, side 1 for 14,
        // 29 and 32. Tooth 3 with side 1 alone is a free end, with side 0 alone it is not. The
        // option singleUnit is expected for a free end or when both neighbours exist; with no
        // neighbour at all both are false.
        bool freeEnd, singleUnit;
    };
    const Case cases[] = {
        {3, false, true, true, true},    {3, true, false, false, false},  {3, true, true, false, true},
        {3, false, false, false, false}, {8, false, true, false, false},  {8, true, true, false, true},
        {14, true, false, true, true},   {14, false, true, false, false}, {19, false, true, true, true},
        {20, false, true, true, true},   {21, false, true, false, false}, {29, true, false, true, true},
        {32, true, false, true, true},   {12, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        Gap gap;
        gap.teeth = {c.tooth};
        gap.neighbour0 = c.side0;
        gap.neighbour1 = c.side1;
        GapOutput output(gap);
        Units units({c.tooth});
        auto setup = makeSetup({}, output.output.get(), units);
        EXPECT_EQ(setup->isFreeEndSingleUnit(), c.freeEnd) << c.tooth << " " << c.side0 << c.side1;
        SetupOptions options;
        setup->deriveOptions(options);
        EXPECT_EQ(options.singleUnit, c.singleUnit) << c.tooth << " " << c.side0 << c.side1;
    }
    // Two units are never a free end, and without a context output nothing is derived from it.
    Gap gap;
    // The same gap as the first row of the table, where one unit on tooth 3 is a free end, so the
    // second unit alone accounts for the different answer.
    gap.neighbour1 = true;
    GapOutput output(gap);
    Units two({3, 4});
    EXPECT_FALSE(makeSetup({}, output.output.get(), two)->isFreeEndSingleUnit());
    Units one({3});
    auto alone = makeSetup({}, nullptr, one);
    EXPECT_FALSE(alone->isFreeEndSingleUnit());
    SetupOptions options = cleared();
    alone->deriveOptions(options);
    EXPECT_FALSE(options.singleUnit);
    // The margin groups do not depend on a context output; they are set here with none.
    EXPECT_TRUE(options.marginHeightGroup && options.marginWidthOffsetGroup && options.marginContourGroup);
}

TEST(DfdConvertOptions, ArchFittingNeedsTwoImplantsAndUseArch)
{
    struct Case
    {
        std::vector<int> implants;
        std::vector<int> pontics;
        bool useArch;
        bool archFitting;
        std::string console;
    };
    // Pontics do not count as implants: {3} with pontic 4 makes two units but one implant, so arch
    // fitting stays off. Teeth 3 and 5 reach the count of two, and then useArch decides.
    const Case cases[] = {
        {{3}, {4}, true, false, ""},
        {{3, 5}, {4}, true, true, "enabling arch fitting, number of implants = 2\n"},
        {{3, 5}, {4}, false, false, ""},
        {{3}, {}, true, false, ""},
    };
    for (const Case& c : cases)
    {
        Units units(c.implants, c.pontics);
        Flags flags;
        flags.useArch = c.useArch;
        auto setup = makeSetup(flags, nullptr, units);
        SetupOptions options;
        ::testing::internal::CaptureStdout();
        setup->deriveOptions(options);
        // Fetching the text also ends the capture, which has to happen before the next row starts
        // a new one. Rows without arch fitting must print nothing.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.console);
        EXPECT_EQ(options.useArch, c.useArch);
        EXPECT_EQ(options.archFitting, c.archFitting);
    }
}

TEST(DfdConvertConstraint, SolvesNothingWithoutUnitsOrWhenDisabledAndAnswersForItsOutputs)
{
    Gap gap;
    GapOutput context(gap);
    GapOutput other(gap);
    int initialised[33] = {};
    // Each pass leaves one reason not to solve: the disabled set-up has a unit, the enabled one
    // has none. In both, the log must stay empty and the status of the context 0.
    for (bool enabled : {false, true})
    {
        DfdConvert setup(7, nullptr, initialised, enabled, true, false, false, false, false, 0);
        setup.init(other.output.get(), context.output.get());
        // Both outputs given to init are answered for, whichever of the two arguments they came in
        // by; null is not.
        EXPECT_TRUE(setup.isFor(context.output.get()));
        EXPECT_TRUE(setup.isFor(other.output.get()));
        EXPECT_FALSE(setup.isFor(nullptr));
        EXPECT_TRUE(setup.needsSolve());
        EXPECT_FALSE(setup.allowDuplicate());
        Units units({3});
        if (!enabled)
            units.addTo(setup);
        KTV::test::LogCapture log(kLogger);
        setup.solve();
        setup.afterSolve();
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(context.output->getStatus(), 0);
    }
    // Anything that is no design-file output binds nothing.
    DfdConvert setup(7, nullptr, initialised, true, true, false, false, false, false, 0);
    // A tooth unit is passed for both arguments, and isFor must still refuse that same component.
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(7), 3);
    setup.init(&unit, &unit);
    EXPECT_FALSE(setup.isFor(&unit));
}

namespace
{

// A box over the implant at (0, 0, 1) inches: bottom plane y = -offset, centre line along z at
// x = lateral.
std::vector<Point3> boxCorners(double offset, double lateral)
{
    // The index order is part of the input: corners 0, 1, 6 and 7 form the bottom face, 2 to 5 the
    // top. The box is 1 wide, 1 high and 3 long. With offset 0.5 the bottom lies at y = -0.5,
    // which is 0.5 from the implant at y = 0.
    std::vector<Point3> c(8);
    c[7] = Point3(lateral - 0.5, -offset, 0.0);
    c[6] = Point3(lateral + 0.5, -offset, 0.0);
    c[0] = Point3(lateral - 0.5, -offset, 3.0);
    c[1] = Point3(lateral + 0.5, -offset, 3.0);
    c[4] = Point3(lateral - 0.5, 1.0 - offset, 0.0);
    c[2] = Point3(lateral + 0.5, 1.0 - offset, 3.0);
    c[3] = Point3(lateral - 0.5, 1.0 - offset, 3.0);
    c[5] = Point3(lateral + 0.5, 1.0 - offset, 0.0);
    return c;
}

class DfdConvertBox : public KTV::test::DesignPoolTest
{
protected:
    // The implant of the tooth sits at (x, 0, 1) inches, stored in millimetres.
    void storeImplant(int tooth, double x)
    {
        indexTooth(kCase, tooth);
        // The diagonal of the 4x4 matrix sits at 0, 5, 10 and 15, the x and z translation at 3 and
        // 11. An x of 0.75 inches is stored as 19.05, and z is one inch.
        KTV::Transformer t;
        for (int i = 0; i < 4; ++i)
            t.m[5 * i] = 1.0;
        t.m[3] = x * 25.4;
        t.m[11] = 25.4;
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        // A failed ASSERT leaves this helper but not the calling test, which would carry on
        // without the implant.
        ASSERT_NE(transformers->create(kCase, tooth, t), -1);
        KTV::XmlCaseDAO::clearCache();
    }
    // Must also be passed to makeSetup, whose default case is 7; the implants are stored under
    // this one.
    static constexpr int kCase = 4711;
};

// Runs every TEST_P of the fixture once for each back end.
INSTANTIATE_TEST_SUITE_P(BackEnds, DfdConvertBox, KTV::test::designBackEnds(), KTV::test::backEndName);

} // namespace

// The limit of 0.5 is inclusive for both distances, so each is tried at 0.5 and just beyond it.
// The negative lateral value shows that the side does not matter.
TEST_P(DfdConvertBox, ImplantMustLieOnTheBottomFaceWithinHalfAUnit)
{
    storeImplant(3, 0.0);
    struct Case
    {
        const char* label;
        std::vector<Point3> corners;
        bool valid;
        std::string message;
    };
    std::vector<Point3> seven = boxCorners(0.0, 0.0);
    // Any count but eight would do for a malformed box; this one is refused without a log line.
    seven.pop_back();
    const Case cases[] = {
        {"on the box", boxCorners(0.0, 0.0), true, "DEBUG A box is valid."},
        {"0.5 above the bottom plane", boxCorners(0.5, 0.0), true, "DEBUG A box is valid."},
        {"0.5000001 above the bottom plane", boxCorners(0.5000001, 0.0), false,
         "WARN A box is invalid (the bottom plane is too far from the implant position) -- "},
        {"0.5 beside the centre line", boxCorners(0.0, 0.5), true, "DEBUG A box is valid."},
        {"0.5000001 beside the centre line", boxCorners(0.0, -0.5000001), false,
         "WARN A box is invalid (the center line of the bottom face is too far from the implant position) "
         "-- "},
        {"seven corners", seven, false, ""},
    };
    for (const Case& c : cases)
    {
        Units units({3});
        auto setup = makeSetup({}, nullptr, units, kCase);
        KTV::test::LogCapture log(kLogger);
        EXPECT_EQ(setup->checkValidBox(c.corners), c.valid) << c.label;
        const std::vector<std::string> lines = log.lines();
        if (c.message.empty())
            EXPECT_TRUE(lines.empty()) << c.label;
        else
        {
            // Stops here when the count is wrong, since the next line reads the first entry. That
            // comparison is a prefix match, as the warnings end in a measured distance.
            ASSERT_EQ(lines.size(), 1u) << c.label;
            EXPECT_EQ(lines[0].rfind(c.message, 0), 0u) << lines[0];
        }
    }
}

TEST_P(DfdConvertBox, TheFirstFailingToothEndsTheCheckWithOneMessage)
{
    storeImplant(3, 0.0);
    // Tooth 3 lies on the centre line and passes, tooth 4 is 0.75 beside it and fails. A passing
    // tooth logs nothing of its own, so one line remains, with 0.75 after the prefix.
    storeImplant(4, 0.75);
    {
        Units units({3, 4});
        auto setup = makeSetup({}, nullptr, units, kCase);
        KTV::test::LogCapture log(kLogger);
        EXPECT_FALSE(setup->checkValidBox(boxCorners(0.0, 0.0)));
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string prefix = "WARN A box is invalid (the center line of the bottom face is too far "
                                   "from the implant position) -- ";
        ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_NEAR(std::stod(lines[0].substr(prefix.size())), 0.75, 1e-12) << lines[0];
    }
    {
        // A tooth without a stored transformer.
        Units units({3, 5, 4});
        auto setup = makeSetup({}, nullptr, units, kCase);
        KTV::test::LogCapture log(kLogger);
        EXPECT_FALSE(setup->checkValidBox(boxCorners(0.0, 0.0)));
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>(
                      {"ERROR DfdConvert::checkValidBox - fail to load transform information from "
                       "database..."}));
    }
}

TEST_P(DfdConvertBox, LoadBoxReadsTheCornersInInchesUnlessAnEarlierSetUpFailed)
{
    storeImplant(3, 0.0);
    Gap gap;
    gap.box = true;
    GapOutput output(gap);
    auto* box = static_cast<KTV::FeatureBox*>(output.output->getGapFeature("box"));
    std::vector<Point3> inches = boxCorners(0.25, 0.0);
    // Replaces the eight equal points from GapOutput with real corners in millimetres, the unit
    // loadBox converts from; 0.25 inches becomes 6.35.
    box->points.clear();
    for (const Point3& p : inches)
        box->points.push_back(p * 25.4);
    Units units({3});
    auto setup = makeSetup({}, output.output.get(), units, kCase);
    std::vector<Point3> corners;
    EXPECT_TRUE(setup->loadBox(corners));
    ASSERT_EQ(corners.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_LT(corners[i].distance(inches[i]), 1e-12) << i;

    output.output->setStatus(99);
    // One marker point shows that a refused load neither clears nor fills the caller's vector. The
    // set-up is the one that loaded the box a moment ago, so the status alone makes the
    // difference.
    std::vector<Point3> untouched = {Point3(1, 1, 1)};
    EXPECT_FALSE(setup->loadBox(untouched));
    EXPECT_EQ(untouched.size(), 1u);

    // Without a context output there is no box.
    auto alone = makeSetup({}, nullptr, units, kCase);
    EXPECT_FALSE(alone->loadBox(untouched));
}
