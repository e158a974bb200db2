/*
 * Checks how the base surface optimiser gets its parameter bounds from a tooth's margin and how it
 * writes the result back into the case. A snapshot map for tooth 14 feeds a parameter table, and
 * the table, with a component tree, a mode and setup options, feeds the optimiser. One test reads
 * the bounds straight from the table, while the others provoke the adapter's refusal, the
 * constructor's failure and the final write to the abutment. The table and the optimiser take the
 * map, mode and options by address, so these are declared first and outlive them in each test.
 */
#include "design/optim/BaseSurfaceOptimizer.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/BaseSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/optim/BaseSurfaceOptParamAdapter.h"
#include "design/optim/BaseSurfaceOptParameters.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using SurfaceMap = KTV::ToothPartOptParameters::SnapshotMap;

// Tooth 14: margin 8 across facial-lingual and 7 mesial-distal, heights 3, 3.5, 0.2 (above the
// lead-in) and 2.5, lead-in 0.5 high, upright placement.
SurfaceMap surfaceSnapshots(double widthMd = 7.0)
{
    SurfaceMap map;
    KTV::ToothPartSnapshot& s = map[14];
    KTV::MarginParameters& m = s.marginParameters;
    m.setWidthFl(8.0);
    m.setWidthMd(widthMd);
    m.setHeightFacial(3.0);
    m.setHeightLingual(3.5);
    m.setHeightLeft(0.2);
    m.setHeightRight(2.5);
    s.abutmentTransform.setAngleFl(90.0);
    s.abutmentTransform.setAngleMd(90.0);
    s.interfaceParameters.leadinHeight = 0.5;
    return map;
}

// Rows are filled by position, so the field order must stay name, lower, upper, weight to match
// the expected lists.
struct BoundRow
{
    const char* name;
    double lower, upper, weight;
};

// Compares the table with the rows index by index, so the order of the entries is checked as well
// as their values. The helper has to return void because ASSERT_EQ leaves it with a plain return.
// A wrong count therefore stops here, before any row is indexed, but the calling test carries on.
void expectTable(KTV::BaseSurfaceOptParameters& table, const std::vector<BoundRow>& rows)
{
    ASSERT_EQ(table.getCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < table.getCount(); ++i)
    {
        const BoundRow& row = rows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.getParameterName(i), row.name);
        EXPECT_EQ(table.getParameterTooth(i), 14);
        const KTV::OptParamBounds bounds = table.getBounds(i);
        EXPECT_NEAR(bounds.lower, row.lower, 1e-12);
        EXPECT_NEAR(bounds.upper, row.upper, 1e-12);
        // Weights are compared exactly, unlike the bounds, which are computed and get a small
        // tolerance.
        EXPECT_EQ(bounds.boundWeight, row.weight);
    }
}

// The session is reset on both sides of each test, so a test neither inherits session state nor
// passes it on.
class BaseSurfaceOptimizerTest : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

// Builds a fresh table for each case and derives the expected bounds from the margin numbers.
// Widths run from the minimum width 2.0 to half the margin width times the factor, heights from 5
// % to 100 % of the scaled height above the lead-in, and radii from the fillet to 10.
TEST_F(BaseSurfaceOptimizerTest, TwelveBoundedEntriesFromMarginLeadInAndSettings)
{
    const double lambda = 0.75;
    // Height above the lead-in, scaled by lambda: a margin height of 3.0 gives (3.0 - 0.5) * 0.75
    // = 1.875, and 0.2 gives -0.225.
    auto height = [&](double marginHeight) { return (marginHeight - 0.5) * lambda; };
    struct Case
    {
        const char* name;
        int mode;
        int material;
        double widthMd;
        double factor; // the width factor the mode reads
        double fillet;
    };
    // The override is in force for all the cases, yet only the mode 9 row expects 1.5. The mode 0
    // rows keep factor 1.0, which shows that the setting is read for the conus mode alone.
    ASSERT_EQ(KTV::Config::overrideItem("Constants", "ConusEpsMaxWidthFactor", "1.5"), 0);
    const Case cases[] = {
        {"titanium", 0, 0, 7.0, 1.0, 0.85},
        {"zirconia", 0, 1, 7.0, 1.0, 0.52},
        {"unknown material: no setting", 0, 5, 7.0, 1.0, 0.52},
        {"conus overdenture", 9, 0, 7.0, 1.5, 0.85},
        // Proximal extent 1.5 below the minimum width 2.0: [2.0, 2.1].
        {"narrow margin", 0, 0, 3.0, 1.0, 0.85},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SurfaceMap map = surfaceSnapshots(c.widthMd);
        KTV::SetupOptions options;
        options.material = c.material;
        KTV::BaseSurfaceOptParameters table(&map, 14, c.mode, options, 2.0);
        // The upper bound is kept at least 0.1 above the minimum width. Width 7.0 gives 3.5, or
        // 5.25 with factor 1.5, while width 3.0 gives 1.5 and is raised to 2.1.
        const double proximal = std::max(2.1, c.widthMd / 2.0 * c.factor);
        // The left margin point lies above the lead-in: its height bounds start below zero.
        const double left = height(0.2);
        // For the left height, 5 % of -0.225 is -0.01125. The full height would lie below that, so
        // the upper bound is the lower one plus 0.1, which is 0.08875. The facial height takes the
        // ordinary range, 0.09375 to 1.875.
        expectTable(table, {{"EpsFacialWidth", 2.0, 4.0 * c.factor, 100.0},
                            {"EpsLingualWidth", 2.0, 4.0 * c.factor, 100.0},
                            {"EpsLeftWidth", 2.0, proximal, 100.0},
                            {"EpsRightWidth", 2.0, proximal, 100.0},
                            {"EpsFacialHeight", 0.05 * height(3.0), height(3.0), 1000.0},
                            {"EpsLingualHeight", 0.05 * height(3.5), height(3.5), 1000.0},
                            {"EpsLeftHeight", 0.05 * left, 0.05 * left + 0.1, 1000.0},
                            {"EpsRightHeight", 0.05 * height(2.5), height(2.5), 1000.0},
                            {"EpsFacialRadius", c.fillet, 10.0, 100.0},
                            {"EpsLingualRadius", c.fillet, 10.0, 100.0},
                            {"EpsLeftRadius", c.fillet, 10.0, 100.0},
                            {"EpsRightRadius", c.fillet, 10.0, 100.0}});
        EXPECT_EQ(table.getKindName(), "margin");
    }
}

// The adapter is given a name and tooth that exist in the table, so the error comes from using it
// at all and not from a failed lookup.
TEST_F(BaseSurfaceOptimizerTest, OwnAdapterRefusesEveryUse)
{
    SurfaceMap map = surfaceSnapshots();
    KTV::BaseSurfaceOptParameters table(&map, 14, 0, KTV::SetupOptions(), 2.0);
    KTV::BaseSurfaceOptParamAdapter adapter(&table, "EpsFacialWidth", 14);
    // The first pass writes and the second reads. ADD_FAILURE does not leave the test, so the read
    // is still tried when the write fails to throw.
    for (int use = 0; use < 2; ++use)
        try
        {
            if (use == 0)
                adapter.setRawValue(1.0);
            else
                adapter.getRawValue();
            ADD_FAILURE() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Unexpected optimization parameter caught");
        }
}

// The root has no children, so there is no base surface for tooth 14 to find. The constructor
// itself must throw, before apply could be called, and the message must name the tooth.
TEST_F(BaseSurfaceOptimizerTest, MissingBaseSurfaceStopsTheConstruction)
{
    KTV::QuorvaneCaseComp root(brandel::CaseId(7), 0);
    SurfaceMap map = surfaceSnapshots();
    KTV::BaseSurfaceOptParameters table(&map, 14, 0, KTV::SetupOptions(), 2.0);
    const int mode = 0;
    const KTV::SetupOptions options;
    try
    {
        KTV::BaseSurfaceOptimizer optimizer(true, &table, &root, &mode, &options,
                                            KTV::OptWeightConfig("Default", 1.0));
        FAIL() << "no error";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "BaseSurfaceOptimizer::GetComponent: could not acquire the requested "
                               "baseSurface component for tooth 14");
    }
}

// The case's abutment of tooth 14 with its base surface child, for the write-back.
struct SurfaceCase
{
    // The members below are initialised before this body runs, so root already exists when the
    // first child is added. The tree goes down from restoration to tooth unit to abutment to base
    // surface.
    SurfaceCase()
    {
        // Stored answers outlive this object, so they are cleared here and in the destructor to
        // keep one loop pass from seeing those of another.
        KTV::DetermineMaterial::clearAnswers();
        auto* restoration = new KTV::RestorationComp("Restoration", brandel::CaseId(7), 14, 0);
        root.addChild(restoration);
        auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        restoration->addChild(unit);
        abutment = new Abutment(14);
        unit->addChild(abutment);
        abutment->addChild(new KTV::BaseSurfaceComp("BaseSurface", brandel::CaseId(7), 14));
        // The same answer is stored under two ids, the abutment's own case item id and the case
        // number 7, so a lookup by either one finds it.
        KTV::DetermineMaterial::storeAnswer(abutment->getCaseItemId(), 14,
                                            KTV::DetermineMaterial::DovrenCrown, false);
        KTV::DetermineMaterial::storeAnswer(7, 14, KTV::DetermineMaterial::DovrenCrown, false);
    }
    ~SurfaceCase() { KTV::DetermineMaterial::clearAnswers(); }

    // Gives the test public access to the two preference members and makes the id equal to the
    // tooth number.
    class Abutment : public KTV::AbutmentComp
    {
    public:
        explicit Abutment(int tooth) : AbutmentComp("Abutment", brandel::CaseId(7), tooth, false) {}
        int getId() const override { return getToothNumber(); }
        using AbutmentComp::m_notesPreference;
        using AbutmentComp::m_preference;
    };

    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    Abutment* abutment = nullptr;
};

// Runs the same start values through both shapes. Convex replaces the emergence start with the
// means of the four heights and four widths, while concave keeps the values that were set.
TEST_F(BaseSurfaceOptimizerTest, WriteBackAveragesTheStartForAConvexProfile)
{
    for (int shape : {1, 2})
    {
        SCOPED_TRACE(shape == 1 ? "convex" : "concave");
        SurfaceCase c;
        // Preference option 1 is the convex shape (code 2), option 0 the concave one.
        c.abutment->m_preference.setEmergenceShape(shape == 1 ? 1 : 0);
        // The notes preference gets the same shape, so both preferences agree whichever one is
        // consulted.
        c.abutment->m_notesPreference.assign(c.abutment->m_preference);
        SurfaceMap map = surfaceSnapshots();
        KTV::AbutmentParameters& a = map[14].abutmentParameters;
        a.setEpsFacialWidth(2.0);
        a.setEpsLingualWidth(2.4);
        a.setEpsLeftWidth(2.2);
        a.setEpsRightWidth(2.6);
        a.setEpsFacialHeight(1.0);
        a.setEpsLingualHeight(1.4);
        a.setEpsLeftHeight(1.2);
        a.setEpsRightHeight(1.4);
        // Every value inside its bounds, so the table keeps them.
        map[14].marginParameters.setHeightLeft(3.0);
        // Deliberately different from the means, so an averaged result cannot be mistaken for an
        // untouched one.
        a.setEmergStartHeight(0.5);
        a.setEmergStartDiameter(4.0);
        map[14].abutmentTransform.setHexRotation(15.0);
        KTV::BaseSurfaceOptParameters table(&map, 14, 0, KTV::SetupOptions(), 2.0);
        const int mode = 0;
        const KTV::SetupOptions options;
        KTV::BaseSurfaceOptimizer optimizer(false, &table, &c.root, &mode, &options,
                                            KTV::OptWeightConfig("Default", 1.0));
        optimizer.apply(14, map[14]);
        const KTV::AbutmentParameters& written = c.abutment->getParams();
        // The mean height is (1.0 + 1.4 + 1.2 + 1.4) / 4 = 1.25, and the mean width, used as the
        // diameter, is (2.0 + 2.4 + 2.2 + 2.6) / 4 = 2.3.
        EXPECT_NEAR(written.getEmergStartHeight(), shape == 1 ? 1.25 : 0.5, 1e-12);
        EXPECT_NEAR(written.getEmergStartDiameter(), shape == 1 ? 2.3 : 4.0, 1e-12);
        // The widths and the hex rotation arrive unchanged for either shape.
        EXPECT_EQ(written.getEpsRightWidth(), 2.6);
        EXPECT_EQ(c.abutment->getTransformParameters()->getHexRotation(), 15.0);
    }
}

} // namespace
