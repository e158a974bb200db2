// The external fixture view on real cemented crowns in their tooth unit: the failures with their
// messages, no file left behind, and the counterbore switch afterwards.
#include "export/crown/CrownExternalFixtureView.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/solids/CementedCrownSolid.h"

#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "export/crown/tests/CrownUnitFixture.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

constexpr int kCase = 6767;
constexpr int kTooth = 14;
const char* const kLogger = "morvane.zpr.components.CrownExternalFixtureView";

// A cemented crown on the real inner models of the export tests, with or without its unit's
// abutment.
class CrownExternalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        crownShapeData();
        DetermineMaterial::clearAnswers();
    }
    void TearDown() override
    {
        unit.reset();
        DetermineMaterial::clearAnswers();
    }

    CementedCrownComp* addCrown(bool withAbutment)
    {
        unit = std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kCase), kTooth);
        if (withAbutment)
            unit->addChild(new TitaniumAbutmentComp("Abutment", brandel::CaseId(kCase), kTooth, false));
        auto* crown = new CementedCrownComp("Crown", brandel::CaseId(kCase), kTooth);
        unit->addChild(crown);
        CementedCrownSolid& solid = *crown->getSolid();
        wireRealModels(*solid.innerSolid, innerModels, innerProfile, innerBore, fixtureAbutment());
        solid.innerMargin = &innerModels.margin;
        crown->updateExportTransforms();
        return crown;
    }

    TempFolder folder{"CrownExternalFixture"};
    OcclusionFixture innerModels{1};
    OcclusalProfile innerProfile{true};
    CounterBore innerBore;
    std::unique_ptr<ToothUnitComp> unit;
};

TEST_F(CrownExternalFixture, ACrownWithoutItsUnitsAbutmentWritesNothing)
{
    for (bool inUnit : {false, true})
    {
        SCOPED_TRACE(inUnit ? "unit without abutment" : "no unit");
        std::unique_ptr<CementedCrownComp> loose;
        CementedCrownComp* crown = nullptr;
        if (inUnit)
            crown = addCrown(false);
        else
        {
            loose = std::make_unique<CementedCrownComp>("Crown", brandel::CaseId(kCase), kTooth);
            crown = loose.get();
        }
        LogCapture log(kLogger);
        CrownExternalFixtureView view("CrownExternalFixtureView", crown);
        const std::string path = folder.file("missing.stl");
        EXPECT_FALSE(view.definition(path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(
            log.messagesAt("ERROR"),
            std::vector<std::string>{"Failed to save Crown ExternalFixture STL file! ToothUnit component or "
                                     "abutment component missing."});
    }
}

// Without the fixture segments in the data folder (and on a statistical crown whose shell is open at
// its margin) no fixture can be built: that is a failed file, not an empty one counted as written.
TEST_F(CrownExternalFixture, AFixtureThatCannotBeBuiltIsAFailureAndTheCounterboreSwitchComesBack)
{
    for (bool counterbore : {false, true})
    {
        SCOPED_TRACE(counterbore ? "counterbore on" : "counterbore off");
        CementedCrownComp* crown = addCrown(true);
        crown->getSolid()->counterboreEnabled = counterbore;
        LogCapture log(kLogger);
        LogCapture crownLog("morvane.zpr.components.cementedcrowncomp");
        CrownExternalFixtureView view("CrownExternalFixtureView", crown);
        const std::string path = folder.file("fixture.stl");
        EXPECT_FALSE(view.definition(path));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(log.messagesAt("ERROR"),
                  std::vector<std::string>{"Failed to save Crown ExternalFixture STL file!"});
        EXPECT_EQ(crownLog.messagesAt("ERROR").size(), 1u) << "the crown says why";
        EXPECT_EQ(crown->getSolid()->counterboreEnabled, counterbore);
    }
}

TEST_F(CrownExternalFixture, TheViewAnswersItsTypeAndWritesNothingOnTheStreamRoad)
{
    CementedCrownComp* crown = addCrown(true);
    CrownExternalFixtureView view("CrownExternalFixtureView", crown);
    EXPECT_EQ(view.getTypeId(), 9178);
    EXPECT_TRUE(view.isA(9178));
    std::ostringstream out;
    EXPECT_TRUE(view.runOnStream(out));
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace KTV::test
