// The construction-info file of a temporary crown: the kinds, the margin in the export frame, the
// transposed implant-geometry frame, the frame lines on standard output, the archive and the
// failures with their messages.
#include "export/crown/CrownAxsysXmlView.h"
#include "components/crowns/TempCrownComp.h"
#include "data/material/DetermineMaterial.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "export/crown/CrownExportValues.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/tests/SettingsTestSupport.h"

#include "data/tests/support/XmlWellFormed.h"
#include "export/crown/tests/CrownViewerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

std::string number(double value)
{
    std::ostringstream text;
    text.precision(6);
    text << value;
    return text.str();
}

std::string element(const std::string& indent, const std::string& name, const std::string& value)
{
    return indent + "<" + name + ">" + value + "</" + name + ">\r\n";
}

std::string tag(const std::string& indent, const std::string& name)
{
    return indent + "<" + name + ">\r\n";
}

std::string fileList(const std::string& kind)
{
    return tag("  ", "ConstructionFileList") + tag("    ", "ConstructionFile") +
           element("      ", "Filename", "6464T-14a_body.stl") + element("      ", "MaterialName", kind) +
           tag("      ", "ToothNumbers") + element("        ", "int", "14") + tag("      ", "/ToothNumbers") +
           element("      ", "PartType", "Crown") + tag("    ", "/ConstructionFile") +
           tag("  ", "/ConstructionFileList") + element("  ", "ConstructionFileCount", "1") +
           "</ConstuctionInfo>\r\n";
}

// The Vec3 elements of the points at the indent of a point list inside Tooth.
std::string vec3s(const std::vector<Point3>& points)
{
    std::string text;
    for (const Point3& p : points)
        text += tag("        ", "Vec3") + element("          ", "x", number(p.x)) +
                element("          ", "y", number(p.y)) + element("          ", "z", number(p.z)) +
                tag("        ", "/Vec3");
    return text;
}

std::string matrix(Transformer m)
{
    m.transpose();
    std::string text = tag("      ", "MatrixImplantGeometry");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            text += element("        ", "_" + std::to_string(row) + std::to_string(column),
                            number(m.get(row, column)));
    return text + tag("      ", "/MatrixImplantGeometry");
}

class CrownAxsysXml : public CrownViewerFixture
{
protected:
    bool run(brandel::Component* component, const std::string& path)
    {
        CrownAxsysXmlView view("CrownAxsysXmlView", component);
        view.addConstructionFile("6464T-14a_body.stl");
        view.addConstructionFile("ignored.stl");
        return view.run(path);
    }
    void kind(bool temporary, bool screwAccess, bool dovren, bool dovrenTemp)
    {
        DetermineMaterial::clearAnswers();
        answer(DetermineMaterial::TempCrown, temporary);
        answer(DetermineMaterial::AngulatedScrewAccess, screwAccess);
        answer(DetermineMaterial::DovrenCrown, dovren);
        answer(DetermineMaterial::DovrenTemp, dovrenTemp);
    }
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ConstuctionInfo>\r\n"
                             "  <Teeth>\r\n    <Tooth>\r\n      <Number>14</Number>\r\n";
    const std::string teethEnd = "    </Tooth>\r\n  </Teeth>\r\n";
};

TEST_F(CrownAxsysXml, KindsAndTheirBodiesByteForByte)
{
    auto* crown = addSolidCrown<TempCrownComp>(translationRecord(0.0, 0.0, 0.0));
    const auto crc = [&]
    {
        return head + element("      ", "ReconstructionType", "AnatomicCrown") +
               element("      ", "ImplantType", "None") + tag("      ", "Margin") +
               vec3s(exportMarginPoints(*crown)) + tag("      ", "/Margin") + teethEnd;
    };
    const auto dovren = [&]
    {
        double t[6];
        Transformer frame;
        crown->getBlankTiltAndOffset(t[0], t[1], t[2], t[3], t[4], t[5], &frame);
        return head + element("      ", "ImplantType", "WithoutAbutment") +
               tag("      ", "MarginEmergenceProfile") + vec3s(exportMarginPoints(*crown)) +
               tag("      ", "/MarginEmergenceProfile") + matrix(frame) +
               element("      ", "FilenameImplantGeometry", "Generic") + teethEnd;
    };
    const struct
    {
        bool temporary, screwAccess, dovren, dovrenTemp;
        const char* kind;
        std::function<std::string()> body;
    } cases[] = {
        {false, true, true, true, "Unknown", crc},
        {true, false, false, false, "CRC", crc},
        {true, false, true, false, "DOVREN", dovren},
        {true, false, false, true, "DOVREN", dovren},
    };
    const std::string path = folder.file("export/6464T-14a.constructionInfo");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        kind(c.temporary, c.screwAccess, c.dovren, c.dovrenTemp);
        ASSERT_TRUE(run(crown, path));
        const std::string text = readFileBytes(path);
        EXPECT_TRUE(text == c.body() + fileList(c.kind)) << text.substr(0, 400);
        EXPECT_TRUE(parsesAsXml(text));
    }
    // The earlier file went to the archive.
    EXPECT_TRUE(fs::exists(folder.file("export/archive/6464T-14a.constructionInfo")));
}

TEST_F(CrownAxsysXml, ScrewAccessWinsAndWritesTheChannelFrame)
{
    auto* crown = new Placed<TempCrownComp>("TempCrown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(crown);
    kind(true, true, true, false);
    Point3 top, bottom, check;
    Vector3 topDirection, bottomDirection;
    crown->getAsaExportGeometry(top, bottom, topDirection, bottomDirection, check);
    const Point3 middle((top.x + bottom.x) / 2, (top.y + bottom.y) / 2, (top.z + bottom.z) / 2);
    const Vector3 axis(check.x - middle.x, check.y - middle.y, check.z - middle.z);
    Transformer channel;
    if (axis.length() >= 1e-6)
    {
        ASSERT_EQ(frameFromAxis(middle, axis.getNormalized(), &channel, nullptr), 0);
    }
    const std::string path = folder.file("export/6464T-14a.constructionInfo");
    ASSERT_TRUE(run(crown, path));
    const std::string text = readFileBytes(path);
    EXPECT_NE(text.find(matrix(channel)), std::string::npos) << text;
    EXPECT_NE(text.find(element("      ", "MaterialName", "ASA")), std::string::npos);
    EXPECT_TRUE(parsesAsXml(text));
}

TEST_F(CrownAxsysXml, MarginPointsInTheExportFrameAndTheFrameOnStandardOutput)
{
    auto* crown = addSolidCrown<TempCrownComp>(translationRecord(0.0, 0.0, 0.0));
    kind(true, false, false, false);
    const std::vector<Point3> margin = exportMarginPoints(*crown);
    ASSERT_GT(margin.size(), 3u);
    const std::string points = vec3s(margin);
    double t[6];
    Transformer frame;
    crown->getBlankTiltAndOffset(t[0], t[1], t[2], t[3], t[4], t[5], &frame);
    const auto triple = [](double a, double b, double c)
    { return "(" + number(a) + ", " + number(b) + ", " + number(c) + ")\n"; };
    const auto column = [&](int c) { return triple(frame.get(0, c), frame.get(1, c), frame.get(2, c)); };

    const std::string path = folder.file("export/6464T-14a.constructionInfo");
    ::testing::internal::CaptureStdout();
    const bool written = run(crown, path);
    const std::string console = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(written);
    EXPECT_NE(readFileBytes(path).find(tag("      ", "Margin") + points + tag("      ", "/Margin")),
              std::string::npos);
    EXPECT_NE(console.find("Vector Dir: " + triple(t[0], t[1], t[2]) +
                           "Position  : " + triple(t[3], t[4], t[5]) + "** X axis : " + column(0) +
                           "** Y axis : " + column(1) + "** Z axis : " + column(2) +
                           "** Origin : " + column(3) + "\n"),
              std::string::npos)
        << console;

    // The margin lies on the crown: its points are those of the solid's margin, moved.
    std::vector<Point3> raw;
    crown->getSolid()->innerMargin->getMarginPoints(raw, XForm());
    EXPECT_EQ(raw.size(), margin.size());
}

TEST_F(CrownAxsysXml, FailuresAnswerFalseAndLogTheViewsMessage)
{
    auto* crown = new Placed<TempCrownComp>("TempCrown", brandel::CaseId(kUnitCase), kUnitTooth);
    unit->addChild(crown);
    LogCapture log("morvane.zpr.components.CrownAxsysXmlView");
    const std::string blocked = folder.file("blocked");
    TempFolder::write(blocked, "a file");
    EXPECT_FALSE(run(crown, blocked + "/x.constructionInfo"));
    fs::create_directories(folder.file("taken.constructionInfo/inside"));
    EXPECT_FALSE(run(crown, folder.file("taken.constructionInfo")));
    fs::rename(viewer, viewer + "-gone");
    EXPECT_FALSE(run(crown, folder.file("x.constructionInfo")));
    fs::rename(viewer + "-gone", viewer);
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{
                  "CrownAxsysXmlView::definition - Could not find and create the case Viewer directory!",
                  "CrownAxsysXmlView::definition - could not open Axsys xml file!",
                  "CrownAxsysXmlView::definition - Could not find Viewer directory!"}));
    for (const auto& event : log.events())
        EXPECT_EQ(event.level, "ERROR");
    EXPECT_FALSE(run(abutment, folder.file("y.constructionInfo"))) << "not a cemented crown";
    EXPECT_FALSE(fs::exists(folder.file("y.constructionInfo")));
}

TEST(CrownAxsysXmlTypes, IdentifierTypeTestAndEmptyBody)
{
    CrownAxsysXmlView view("CrownAxsysXmlView", nullptr);
    EXPECT_EQ(view.getTypeId(), 9173);
    for (int id : {9173, 9205, 9216})
        EXPECT_TRUE(view.isA(id)) << id;
    EXPECT_FALSE(view.isA(9207));
    std::ostringstream out;
    EXPECT_TRUE(view.runOnStream(out));
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace KTV::test
