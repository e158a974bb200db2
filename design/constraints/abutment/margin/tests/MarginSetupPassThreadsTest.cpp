// The margin set-up's rules of every width option over three teeth in one optimisation pass: the
// multi-threaded pass gives the single-threaded residuals, and the counts stay put while the
// margins move as an optimiser's steps move them.
#include "design/constraints/CSolver.h"
#include "design/constraints/CSolverMultiThreaded.h"
#include "design/constraints/abutment/margin/tests/SulcusTree.h"
#include "design/constraints/crown/tests/CrownRuleFixture.h"
#include "design/setup/SetupOptions.h"
#include "editor/bus/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using KTV::test::MarginTissueTree;
using KTV::test::SulcusTree;

class SetupConstantsSelect : public KTV::Command
{
};

// One tooth ready for the margin set-up. The constants are read first, then the tissue outputs are
// added, and the preference and interface values are applied last.
struct SetupCase
{
    // With the gingival outline and sulcus detected at the tooth, or the plain cast outputs.
    SetupCase(int tooth, int widthOption, bool detected) : sulcus(tooth, 3.5, 1.2), tree(sulcus.tree)
    {
        for (const char* key : {"EpsMinFilletRadius", "EpsMaxTaperAngle", "CuspRadius"})
            KTV::test::addSetting("Constants", key, "0.4");
        SetupConstantsSelect select;
        tree.root.dbselect(select);
        tree.abutment->useTissueCone(85.0);
        // The flag decides where the tissue data comes from: the detected outputs of the sulcus
        // tree or the plain cast outputs. The width options are run against one or both of these.
        if (detected)
            sulcus.addOutputs(3.7, 3.9);
        else
            tree.addCastOutputs(1.2);
        KTV::Preference preference;
        // Only the width option varies between cases. The height option and the four depths are
        // fixed, so differences between runs come from the width option and the tissue source.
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
    }
    void move(double delta)
    {
        // Besides the uneven height changes, the mesiodistal width grows by delta, so rules that
        // depend on width also see new values in each pass. The right height and the other width
        // are left alone.
        KTV::MarginParameters p = tree.margin->getParams();
        p.setHeightFacial(p.getHeightFacial() + delta);
        p.setHeightLingual(p.getHeightLingual() - delta);
        p.setHeightLeft(p.getHeightLeft() + 2.0 * delta);
        p.setWidthMd(p.getWidthMd() + delta);
        tree.margin->setMarginParameters(p);
    }
    SulcusTree sulcus;
    // Refers to the tree inside sulcus, which is declared first and so is built before it. A
    // copied SetupCase would still refer to the original's tree, which is one reason to keep the
    // cases behind unique_ptr.
    MarginTissueTree& tree;
};

TEST(MarginSetupPassThreads, EveryWidthOptionPassesAlikeOnOneAndFourThreads)
{
    // Options 1 and 3 run with and without detected tissue, option 0 only without it, and options
    // 2 and 4 only with it, which makes seven combinations.
    for (const auto& [option, detected] :
         {std::pair<int, bool>{0, false}, {1, false}, {1, true}, {2, true}, {3, true}, {3, false}, {4, true}})
    {
        SCOPED_TRACE(std::to_string(option) + (detected ? " detected" : ""));
        std::vector<std::unique_ptr<SetupCase>> single, multi;
        for (int tooth : {3, 8, 14})
        {
            single.push_back(std::make_unique<SetupCase>(tooth, option, detected));
            multi.push_back(std::make_unique<SetupCase>(tooth, option, detected));
        }
        KTV::CSolver one(false);
        KTV::CSolverMultiThreaded many(false);
        many.setThreadCount(4);
        KTV::SetupOptions options;
        // Only width option 1 is set up with the margin phase on; both solvers receive the same
        // options object.
        options.marginPhase = option == 1;
        for (std::size_t i = 0; i < single.size(); ++i)
        {
            // The margin chooses and adds its own rules here, so the test does not list them. The
            // checks below require equal rule counts in both solvers and more than ten rules, so
            // that a nearly empty set-up cannot pass.
            single[i]->tree.margin->configureOptimization(&one, 1, options);
            multi[i]->tree.margin->configureOptimization(&many, 1, options);
        }
        ASSERT_EQ(one.getConstraints().size(), many.getConstraints().size());
        ASSERT_GT(one.getConstraints().size(), 10u);
        // The count starts afresh for each combination, since different options may give different
        // numbers of residuals. Within a combination it is fixed by the first pass.
        std::size_t count = 0;
        for (int pass = 0; pass < 3; ++pass)
        {
            SCOPED_TRACE(pass);
            one.solve(false);
            many.solve(false);
            if (pass == 0)
                count = one.getResiduals().size();
            ASSERT_EQ(one.getResiduals().size(), count);
            ASSERT_EQ(many.getResiduals().size(), count);
            // Residuals are compared index by index, so the threaded solver must also keep the
            // order in which the rules were added, whichever thread finishes first.
            for (std::size_t k = 0; k < count; ++k)
                ASSERT_DOUBLE_EQ(many.getResiduals()[k], one.getResiduals()[k]) << k;
            // Moving both sets by the same amount keeps them comparable. The passes see offsets of
            // 0, 0.1 and 0.2.
            for (auto* cases : {&single, &multi})
                for (auto& c : *cases)
                    c->move(0.1);
        }
    }
}

} // namespace
