// The margin optimiser over the margin set-up's rules of each width option on a detected gap
// tooth: a short run lowers the cost, keeps every parameter within its bounds and writes the
// fitted margin into the components.
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/optim/MarginOptParameters.h"
#include "design/optim/MarginOptimizer.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/Command.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using KTV::test::SulcusTree;

class RunConstantsSelect : public KTV::Command
{
};

// A round margin of radius 3.5 at 1.2 mm over tooth 14 with the gingival outline and sulcus
// detected around it, the abutment's preference and interface as the case loads them.
struct OptimizerRunCase
{
    explicit OptimizerRunCase(int widthOption) : sulcus(14, 3.5, 1.2)
    {
        KTV::test::MarginTissueTree& tree = sulcus.tree;
        for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
            KTV::test::addSetting("Constants", key, "0.4");
        RunConstantsSelect select;
        tree.root.dbselect(select);
        tree.abutment->useTissueCone(85.0);
        sulcus.addOutputs(3.7, 3.9);
        KTV::Preference preference;
        preference.setMarginWidthOption(widthOption);
        preference.setMarginHeightOption(0);
        preference.setFacialDepth(0.5);
        preference.setLingualDepth(0.6);
        preference.setMesialDepth(0.4);
        preference.setDistalDepth(0.3);
        tree.abutment->usePreference(preference);
        KTV::InterfaceParameters interface;
        interface.interfaceId = 7;
        interface.interfaceDia = 4.0;
        interface.koHeight = 1.0;
        interface.koDia = 2.5;
        interface.koHeight2nd = 2.0;
        interface.koDia2nd = 3.5;
        interface.leadinHeight = 0.5;
        interface.leadinDia = 3.8;
        tree.abutment->useInterface(interface);
        KTV::Blank blank;
        blank.blankId = 3;
        blank.dia = 14.0;
        blank.height = 20.0;
        tree.abutment->useBlank(blank);
        // The snapshot as the automatic set-up takes it from the saved design.
        KTV::ToothPartSnapshot& s = snapshots[14];
        s.abutmentParameters = tree.abutment->getParams();
        tree.abutment->getPreference(s.preference);
        s.marginParameters = tree.margin->getParams();
        s.abutmentTransform = *tree.margin->getTransformParameters();
    }

    SulcusTree sulcus;
    std::map<int, KTV::ToothPartSnapshot> snapshots;
};

} // namespace

TEST(MarginOptimizerRun, EveryWidthOptionLowersTheCostWithinTheBounds)
{
    for (int option : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE("width option " + std::to_string(option));
        OptimizerRunCase c(option);
        KTV::SetupOptions options;
        options.marginPhase = option == 1;
        const int mode = 1;

        KTV::MarginOptParameters table(&c.snapshots, 0, mode, options);
        KTV::MarginOptimizer optimizer(false, &table, &c.sulcus.tree.root, &mode, &options,
                                       KTV::OptWeightConfig("Default", 1.0), false);
        // The run normalises the bounds; the real ones are read before.
        std::vector<KTV::OptParamBounds> bounds;
        for (int i = 0; i < table.getCount(); ++i)
            bounds.push_back(table.getBounds(i));
        // The short run only: no coordinate search after it. A run without evaluations gives
        // the cost at the start values.
        optimizer.setAdjustAfterRun(false);
        optimizer.run(0);
        const double startCost = optimizer.getCost();
        ASSERT_GT(startCost, 0.0);
        optimizer.run(60);
        EXPECT_LT(optimizer.getCost(), startCost);

        std::vector<double> values(std::size_t(table.getCount()));
        table.getRawValues(values.data());
        for (int i = 0; i < table.getCount(); ++i)
        {
            const KTV::OptParamBounds& b = bounds[std::size_t(i)];
            EXPECT_GE(values[std::size_t(i)], b.lower - 1e-9) << table.getParameterName(i);
            EXPECT_LE(values[std::size_t(i)], b.upper + 1e-9) << table.getParameterName(i);
        }

        const KTV::ToothPartSnapshot& s = c.snapshots[14];
        const KTV::MarginParameters& written = c.sulcus.tree.margin->getParams();
        // The margin keeps a valid size (the width rows of a flat margin are bound to 3 mm and up).
        EXPECT_GT(written.getWidthMd(), 3.0);
        EXPECT_GT(written.getWidthFl(), 3.0);
        EXPECT_EQ(written.getWidthMd(), s.marginParameters.getWidthMd());
        EXPECT_EQ(written.getWidthFl(), s.marginParameters.getWidthFl());
        EXPECT_EQ(written.getHeightFacial(), s.marginParameters.getHeightFacial());
        EXPECT_EQ(written.getHeightLeft(), s.marginParameters.getHeightLeft());
        EXPECT_EQ(c.sulcus.tree.unit->getAbutmentTransformParameters().getCenterMd(),
                  s.abutmentTransform.getCenterMd());
    }
}
