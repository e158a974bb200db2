// An overdenture case opened from its generated case folder through the product's case editor:
// conus abutments on 4, 6 and 12 with a titanium abutment on 5, each conus abutment's rules in the
// solver, its dimple placed by the restoration on its cone, and the conus structure written under
// one ready marker.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/ConusStructureStatus.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "geometry/tests/LogCapture.h"
#include "services/DataPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using brandel::QuorvaneCaseEditor;

const std::vector<int> kOverdentureConusTeeth{4, 6, 12};
const char* const kConusRuleNames[] = {"ConusAbutmentCompute", "ConusMinMarginHeightValidator",
                                       "ConusMarginHeightValidator", "ConusPOIValidator"};

class QuorvaneCaseEditorOverdenture : public KTV::test::OpenedProductCaseTest
{
protected:
    static constexpr int kCase = 12351;

    KTV::test::GeneratedCase generatedCase() const override
    {
        std::vector<KTV::test::OrderOption> options;
        for (int tooth : kOverdentureConusTeeth)
            options.push_back({tooth, "ConusOverdenture", "1"});
        return {kCase, {4, 5, 6, 12}, "", false, options};
    }

    QuorvaneCaseEditor& openCase()
    {
        editor.reset();
        open();
        return *editor;
    }

    // The socket the case factory puts under each conus abutment, over the installation's
    // templates (each a cube).
    void giveSockets(QuorvaneCaseEditor& e)
    {
        const fs::path templates(KTV::DataPaths::conusStructureTemplates());
        for (const char* name : {"Connection-Cavity", "Connection-Cavity-Closed", "Conus-Cap",
                                 "Venting-Boolean", "Venting-Boolean-Bridge"})
            KTV::test::writeCube(templates / (std::string(name) + ".stl"), 1.0);
        for (KTV::AbutmentComp* conus : e.getConusAbutments())
            conus->addChild(new brandel::ConusCapSocketComponent("ConusCapSocket", brandel::CaseId(kCase),
                                                                 conus->getToothNumber(), conus, conus));
    }

    fs::path conusFolder() const
    {
        return fs::path(KTV::DataPaths::conusStructure()) / std::to_string(kCase);
    }
};

TEST_F(QuorvaneCaseEditorOverdenture, OpensValidatesPlacesDimplesAndExportsTheStructureUnderOneMarker)
{
    QuorvaneCaseEditor& e = openCase();
    std::vector<int> conusTeeth;
    for (KTV::AbutmentComp* abutment : e.getConusAbutments())
    {
        EXPECT_NE(dynamic_cast<KTV::ConusAbutmentComp*>(abutment), nullptr);
        conusTeeth.push_back(abutment->getToothNumber());
    }
    std::sort(conusTeeth.begin(), conusTeeth.end());
    ASSERT_EQ(conusTeeth, kOverdentureConusTeeth) << "tooth 5 has no conus order";

    // Validation: the open put each conus abutment's conus rules into the solver; those of the
    // conus computation and margin heights run on the opened case.
    KTV::CSolver* solver = KTV::globalSolver.load();
    ASSERT_NE(solver, nullptr);
    std::map<std::string, int> perRule;
    for (const auto& rule : solver->getConstraints())
        ++perRule[rule->name.substr(0, rule->name.find(" ["))];
    for (const char* name : kConusRuleNames)
        EXPECT_EQ(perRule[name], 3) << name;
    for (const auto& rule : solver->getConstraints())
    {
        const std::string name = rule->name.substr(0, rule->name.find(" ["));
        if (name == "ConusAbutmentCompute" || name == "ConusMarginHeightValidator")
        {
            SCOPED_TRACE(rule->name);
            EXPECT_NO_THROW(rule->solve());
            for (double penalty : rule->penalties)
                EXPECT_TRUE(std::isfinite(penalty));
        }
    }

    // Dimples: the open placed one on each conus abutment, on its cone; a second placement after
    // they were cleared puts them back where they were.
    std::map<int, double> azimuths;
    std::set<KTV::RestorationComp*> restorations;
    for (KTV::AbutmentComp* abutment : e.getConusAbutments())
    {
        SCOPED_TRACE(abutment->getToothNumber());
        auto& conus = dynamic_cast<KTV::ConusAbutmentComp&>(*abutment);
        const KTV::AbutmentSolid& solid = *conus.getSolid();
        EXPECT_GT(solid.dimpleDistance, 0.0);
        EXPECT_GT(solid.dimpleHeight, 0.0);
        KTV::Point3 centre;
        double half = 0.0;
        KTV::Vector3 direction;
        conus.getDimple(centre, half, direction);
        EXPECT_LT(centre.distance(conus.conePoint(solid.dimpleAngle, solid.dimpleHeight)), 1e-9);
        azimuths[conus.getToothNumber()] = solid.dimpleAngle;
        auto* restoration = dynamic_cast<KTV::RestorationComp*>(abutment->getParent()->getParent());
        ASSERT_NE(restoration, nullptr);
        restorations.insert(restoration);
    }
    for (KTV::AbutmentComp* abutment : e.getConusAbutments())
        abutment->getSolid()->dimpleDistance = -1.0;
    for (KTV::RestorationComp* restoration : restorations)
        restoration->alignConusDimples();
    for (KTV::AbutmentComp* abutment : e.getConusAbutments())
    {
        EXPECT_GT(abutment->getSolid()->dimpleDistance, 0.0) << abutment->getToothNumber();
        EXPECT_DOUBLE_EQ(abutment->getSolid()->dimpleAngle, azimuths[abutment->getToothNumber()]);
    }

    // Export: the caps of the three teeth combined per template, the casts, one ready marker; the
    // parts went into the combined files.
    giveSockets(e);
    fs::remove_all(conusFolder());
    e.exportForConusStructure();
    ASSERT_TRUE(KTV::ConusStructureStatus(kCase).isReadyForStructureDesign());
    int markers = 0;
    std::vector<std::string> combined;
    for (const fs::directory_entry& entry : fs::directory_iterator(conusFolder()))
    {
        const std::string name = entry.path().filename().string();
        markers += name.rfind("status.", 0) == 0;
        if (name.find("-combined.stl") != std::string::npos)
            combined.push_back(name);
        for (int tooth : kOverdentureConusTeeth)
            EXPECT_EQ(name.find("-" + std::to_string(tooth) + ".stl"), std::string::npos) << name;
    }
    EXPECT_EQ(markers, 1);
    std::sort(combined.begin(), combined.end());
    EXPECT_EQ(combined, (std::vector<std::string>{
                            "Connection-Cavity-Closed-combined.stl", "Conus-Cap-combined.stl",
                            "Venting-Boolean-Bridge-combined.stl", "Venting-Boolean-combined.stl"}));
    for (const std::string& name : combined)
        EXPECT_EQ(fs::file_size(conusFolder() / name), 84u + 50u * 3u * 12u)
            << name << ": three teeth' cubes";
}

} // namespace

namespace
{

// A conus cap part that cannot be written (a folder stands in its place) fails the export on the
// editor's road: the failure is logged at ERROR naming the part and the markers stay as they were.
TEST_F(QuorvaneCaseEditorOverdenture, AnUnwritablePartFailsTheExportAndLeavesTheMarkers)
{
    QuorvaneCaseEditor& e = openCase();
    giveSockets(e);
    fs::remove_all(conusFolder());
    fs::create_directories(conusFolder() / "Conus-Cap-6.stl");
    KTV::ConusStructureStatus(kCase).setStatus("status.ready-for-abutment-design");
    KTV::test::LogCapture log("brandel.CaseEditor");
    e.exportForConusStructure();
    EXPECT_FALSE(KTV::ConusStructureStatus(kCase).isReadyForStructureDesign());
    EXPECT_TRUE(fs::exists(conusFolder() / "status.ready-for-abutment-design"));
    EXPECT_TRUE(fs::is_directory(conusFolder() / "Conus-Cap-6.stl")) << "nothing was written over it";
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Conus-Cap-6.stl"), std::string::npos) << errors[0];
}

} // namespace
