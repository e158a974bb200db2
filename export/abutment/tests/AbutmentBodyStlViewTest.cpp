// The core and body STL views on real abutments with real solids: the files read back by VTK and
// the export measures they leave on the component.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "export/abutment/TitaniumCoreStlView.h"
#include "export/abutment/ZirconiaBaseStlView.h"
#include "export/abutment/asati/AsaTiCoreStlView.h"
#include "export/abutment/ekv/EkvCoreStlView.h"
#include "export/abutment/tests/AbutmentExportFixtures.h"
#include "geometry/tests/LogCapture.h"

#include "TempFolder.h"
#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

constexpr int kBodyStlCase = 6262;
constexpr int kBodyStlTooth = 8;

// GoogleTest builds a new fixture object for each test, so no test shares its TempFolder object
// with another.
class AbutmentBodyStlView : public ::testing::Test
{
protected:
    TempFolder folder{"AbutmentBodyStlView"};
};

// Compares the measures left on the component with the same measures taken from the written file,
// then repeats the run to show that it adds nothing up.
TEST_F(AbutmentBodyStlView, TitaniumCoreFileIsTheSolidWhoseMeasuresTheComponentKeeps)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kBodyStlCase), kBodyStlTooth, false);
    abutment.prepareExportPlacement();
    // Wires real models into the solid. Declared after the abutment, it is destroyed before it, so
    // the solid it refers to outlives it.
    RealSolidModels real(*abutment.getSolid());
    TitaniumCoreStlView view("TitaniumCoreStlView", &abutment);
    const std::string path = folder.file("6262-8a_core.stl");
    LogCapture log("morvane.zpr.components.titaniumcorestlview");
    ASSERT_TRUE(view.run(path));
    // The titanium core leaves the cut on, unlike the screw-access core tested below.
    EXPECT_TRUE(abutment.getSolid()->resolution.cutEnabled);
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Core STL file created."});

    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    ASSERT_GT(surface->GetNumberOfCells(), 0);
    const std::pair<double, double> fromFile = heightAndDiameterAbout(surface, 1);
    // STL stores coordinates as 32-bit floats while the component keeps doubles, so the two can
    // only agree within a tolerance.
    EXPECT_NEAR(abutment.maxAbutmentHeight(), fromFile.first, 1e-4);
    EXPECT_NEAR(abutment.maxAbutmentDiameter(), fromFile.second, 1e-4);
    EXPECT_GT(abutment.maxAbutmentHeight(), 1.0);
    EXPECT_GT(abutment.cutMaxHeight, 0.0);
    EXPECT_GT(abutment.coreMaxHeight, 0.0);
    EXPECT_LE(abutment.coreMinHeight, abutment.coreMaxHeight);
    // The core is part of the whole, so it cannot be higher; 1e-9 only allows for rounding.
    EXPECT_LE(abutment.coreMaxHeight, abutment.maxAbutmentHeight() + 1e-9);

    // A second run on the unchanged component writes the same file and the same measures.
    const std::string first = bytesOf(path);
    // Has to be an ASSERT: the facet count is read from bytes 80 to 83, which a shorter file would
    // not have.
    ASSERT_GT(first.size(), 84u);
    std::uint32_t facets = 0;
    std::memcpy(&facets, first.data() + 80, sizeof facets);
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes per facet, so 12 facets make
    // 84 + 600 = 684 bytes. An ASCII file would not fit this sum.
    EXPECT_EQ(first.size(), 84u + 50u * facets) << "the core file is binary STL";
    const double measures[] = {abutment.maxAbutmentHeight(), abutment.maxAbutmentDiameter(),
                               abutment.cutMaxHeight, abutment.coreMinHeight, abutment.coreMaxHeight};
    // Taken before the second run, to show that cutting again does not append points to the
    // earlier ones.
    const std::size_t cutPoints = abutment.getSolid()->counterboreCut->counterborePoints.size();
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(bytesOf(path), first);
    const double again[] = {abutment.maxAbutmentHeight(), abutment.maxAbutmentDiameter(),
                            abutment.cutMaxHeight, abutment.coreMinHeight, abutment.coreMaxHeight};
    // Compared without tolerance, since the same input must give the same doubles.
    EXPECT_TRUE(std::equal(std::begin(measures), std::end(measures), std::begin(again)));
    EXPECT_EQ(abutment.getSolid()->counterboreCut->counterborePoints.size(), cutPoints);
}

TEST_F(AbutmentBodyStlView, InvalidSolidWritesNothingAndKeepsTheMeasures)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kBodyStlCase), kBodyStlTooth, false);
    // A marker value: if the refused run stored any height, 7.0 would be gone.
    abutment.setMaxAbutmentHeight(7.0);
    // No RealSolidModels is created in this test, which is what makes the run end in the solid
    // model error.
    TitaniumCoreStlView view("TitaniumCoreStlView", &abutment);
    const std::string path = folder.file("invalid_core.stl");
    LogCapture log("morvane.zpr.components.titaniumcorestlview");
    EXPECT_FALSE(view.run(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(abutment.maxAbutmentHeight(), 7.0);
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Problem Abutment Solid Model!"});
}

TEST_F(AbutmentBodyStlView, UnwritableFileIsAFailureWithTheMeasuresOfTheRunStored)
{
    TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kBodyStlCase), kBodyStlTooth, false);
    abutment.prepareExportPlacement();
    RealSolidModels real(*abutment.getSolid());
    TitaniumCoreStlView view("TitaniumCoreStlView", &abutment);
    LogCapture log("morvane.zpr.components.titaniumcorestlview");
    // The parent folders do not exist, so the run gets through the solid and fails only at the
    // write.
    EXPECT_FALSE(view.run(folder.file("missing/folder/core.stl")));
    // Proves that the measures are stored before the file is written; moving that step after the
    // write would break this.
    EXPECT_GT(abutment.maxAbutmentHeight(), 1.0);
    EXPECT_EQ(log.messagesAt("ERROR"), std::vector<std::string>{"Failed to save Core STL file!"});
}

// The screw-access core leaves the cut flag as it found it, whatever the run gives.
TEST_F(AbutmentBodyStlView, ScrewAccessCoreRestoresTheCutFlag)
{
    // One run of the screw-access core: the flag before it, whether real models are wired, whether
    // the target folder exists, and the expected answer and message.
    struct Row
    {
        bool cutOn;
        bool wired;
        bool writable;
        bool result;
        const char* message;
    };
    // Success is tried with both flag states. The two failures start with the cut off, so a run
    // that switched it on and returned early would be caught.
    const Row rows[] = {
        {true, true, true, true, "ASA Core STL file created."},
        {false, true, true, true, "ASA Core STL file created."},
        {false, true, false, false, "Failed to save ASA Core STL file!"},
        {false, false, true, false, "Problem Abutment Solid Model!"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message + std::string(row.cutOn ? " cut on" : " cut off"));
        TitaniumAbutmentComp abutment("Abutment", brandel::CaseId(kBodyStlCase), kBodyStlTooth, false);
        abutment.prepareExportPlacement();
        // Held by pointer because one row runs without real models; it lives until the end of the
        // iteration, past the run and the checks.
        std::unique_ptr<RealSolidModels> real;
        if (row.wired)
            real = std::make_unique<RealSolidModels>(*abutment.getSolid());
        // Set after the wiring and just before the view is made, so this is the state that must
        // come back.
        abutment.getSolid()->setCBoreCutEnabled(row.cutOn);
        AsaTiCoreStlView view("AsaAbutmentTiCoreView", &abutment);
        LogCapture log("morvane.zpr.components.asaticorestlview");
        const std::string path = row.writable ? folder.file("asa_core.stl") : folder.file("missing/asa.stl");
        EXPECT_EQ(view.run(path), row.result);
        EXPECT_EQ(abutment.getSolid()->resolution.cutEnabled, row.cutOn);
        const auto lines = log.lines();
        // Searches the captured lines for the text alone, so success and failure rows share one
        // check whatever the log level.
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& line)
                               { return line.find(row.message) != std::string::npos; }),
                  lines.end());
    }
}

// A solid left open (its counterbore cut without a floor) is refused by the titanium core and the
// zirconia body views alike: an ERROR naming the file, no file, and the view answers false.
TEST_F(AbutmentBodyStlView, AnOpenSolidIsRefusedAndNoFileIsWritten)
{
    // Pairs each view with its own logger name, because the capture listens to one logger at a
    // time.
    struct Row
    {
        const char* file;
        const char* logger;
        bool zirconia;
    };
    const Row rows[] = {
        {"6262-8a_core.stl", "morvane.zpr.components.titaniumcorestlview", false},
        {"6262-8a_body.stl", "morvane.zpr.components.zirconiabasestlview", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.file);
        std::unique_ptr<AbutmentComp> abutment;
        if (row.zirconia)
            abutment = std::make_unique<ZirconiaAbutmentComp>("Abutment", brandel::CaseId(kBodyStlCase),
                                                              kBodyStlTooth, false);
        else
            abutment = std::make_unique<TitaniumAbutmentComp>("Abutment", brandel::CaseId(kBodyStlCase),
                                                              kBodyStlTooth, false);
        abutment->prepareExportPlacement();
        RealSolidModels real(*abutment->getSolid());
        // Set once the models are wired and before the run; leaving out the floor is what opens
        // the solid, with the one loop named in the message below.
        abutment->getSolid()->counterboreCut->closeFloor = false;
        // The base pointer lets both views go through the same checks. It is declared after the
        // abutment it points to, so it is destroyed first.
        std::unique_ptr<ExportStlView> view;
        if (row.zirconia)
            view = std::make_unique<ZirconiaBaseStlView>("ZirconiaBaseStlView", abutment.get());
        else
            view = std::make_unique<TitaniumCoreStlView>("TitaniumCoreStlView", abutment.get());
        const std::string path = folder.file(row.file);
        LogCapture log(row.logger);
        EXPECT_FALSE(view->run(path));
        EXPECT_FALSE(std::filesystem::exists(path));
        const std::vector<std::string> errors = log.messagesAt("ERROR");
        // Guards the errors[0] access below, and also shows that a refusal is logged once.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test; what
        // follows the loop count may vary.
        EXPECT_EQ(errors[0].rfind(
                      "Refusing to write " + std::string(row.file) + ": not a closed solid, 1 open loops", 0),
                  0u)
            << errors[0];
        EXPECT_TRUE(log.messagesAt("INFO").empty());
    }
}

TEST_F(AbutmentBodyStlView, ZirconiaBodyIsMeasuredAlongZ)
{
    ZirconiaAbutmentComp abutment("Abutment", brandel::CaseId(kBodyStlCase), kBodyStlTooth, false);
    RealSolidModels real(*abutment.getSolid());
    ZirconiaBaseStlView view("ZirconiaBaseStlView", &abutment);
    const std::string path = folder.file("6262-8a_body.stl");
    LogCapture log("morvane.zpr.components.zirconiabasestlview");
    ASSERT_TRUE(view.run(path));
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Body STL file created."});
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    ASSERT_GT(surface->GetNumberOfCells(), 0);
    // Axis 2 here, where the core tests use axis 1: with the wrong axis, height and diameter would
    // not match the stored values.
    const std::pair<double, double> fromFile = heightAndDiameterAbout(surface, 2);
    EXPECT_NEAR(abutment.maxAbutmentHeight(), fromFile.first, 1e-4);
    EXPECT_NEAR(abutment.maxAbutmentDiameter(), fromFile.second, 1e-4);
    EXPECT_LE(abutment.bodyMinHeight, abutment.bodyMaxHeight);
    EXPECT_LE(abutment.bodyMaxHeight, abutment.maxAbutmentHeight() + 1e-9);
}

// Checks that the healing core keeps its measures in the healing values and leaves the general
// abutment measures alone.
TEST_F(AbutmentBodyStlView, HealingCoreStoresTheHealingMeasuresOnly)
{
    PlainHealingAbutment abutment(kBodyStlCase, kBodyStlTooth);
    // The placement is done by hand, with the same call that EkvExport::preparePlacement makes,
    // because no writer runs in this test.
    abutment.placeOnPoiForExport();
    RealHealingModels real(abutment);
    HealingAbutment& healing = *abutment.getHealingModel();

    EkvCoreStlView view("EkvCoreStlView", &abutment);
    const std::string path = folder.file("6262-8a_core.stl");
    LogCapture log("morvane.zpr.components.ekvcorestlview");
    ASSERT_TRUE(view.run(path));
    EXPECT_TRUE(healing.resolution.cutEnabled);
    EXPECT_EQ(log.messagesAt("INFO"), std::vector<std::string>{"Healing Core STL file created."});
    vtkSmartPointer<vtkPolyData> surface = readStlBack(path);
    ASSERT_GT(surface->GetNumberOfCells(), 0);
    const std::pair<double, double> fromFile = heightAndDiameterAbout(surface, 1);
    // Index 0 is compared with the height and 1 with the diameter from the file; 3 and 4 are a
    // lower and an upper bound.
    const double* values = abutment.healingExportValues();
    EXPECT_NEAR(values[0], fromFile.first, 1e-4);
    EXPECT_NEAR(values[1], fromFile.second, 1e-4);
    EXPECT_GT(values[2], 0.0);
    EXPECT_LE(values[3], values[4]);
    EXPECT_GT(values[4], 0.0);
    // Still zero after a successful run, so code that needs the size of a healing core has to read
    // healingExportValues.
    EXPECT_EQ(abutment.maxAbutmentHeight(), 0.0);
    EXPECT_EQ(abutment.maxAbutmentDiameter(), 0.0);
}

} // namespace
} // namespace KTV::test
