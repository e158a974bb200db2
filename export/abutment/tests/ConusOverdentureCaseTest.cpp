// A synthetic overdenture case run along the conus road: conus abutments on 4, 6 and 12 and a
// titanium abutment on 5 under a path of insertion tilted 8 degrees, validated with the conus rule
// list, its dimples placed, its conus structure parts exported and combined under the ready marker.
#include "components/abutments/ConusAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/files/ConusStructureStatus.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/models/Margin.h"
#include "design/solids/AbutmentSolid.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "export/abutment/tests/AbutmentExportFixture.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/DataPaths.h"

#include "export/views/tests/StlReadBack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

namespace fs = std::filesystem;

// Used to turn the tilt into radians and to bound the angles below.
constexpr double kOverdenturePi = 3.14159265358979323846;
// Tooth 5 is left out because it carries the titanium abutment. The list drives every conus loop
// of the test, and its length of three is behind the expected counts.
const std::vector<int> kConusTeeth{4, 6, 12};

// Opens inherited members for the set-up, among them readConusSettings, and takes the tooth number
// so that one class serves all three conus teeth.
class OverdentureConus : public ConusAbutmentComp
{
public:
    explicit OverdentureConus(int tooth) : ConusAbutmentComp("ConusAbutment", brandel::CaseId(kCase), tooth)
    {
    }
    using ConusAbutmentComp::m_blank;
    using ConusAbutmentComp::m_interface;
    using ConusAbutmentComp::m_parametersLoaded;
    using ConusAbutmentComp::readConusSettings;
};

// A binary STL of one tetrahedron with corners offset by (dx, 0, 0).
void writeTemplateTetrahedron(const std::string& path, double dx)
{
    // The offset moves the shape along x only, so each template can be given its own place.
    const float p[4][3] = {{float(dx), 0, 0}, {float(dx + 1), 0, 0}, {float(dx), 1, 0}, {float(dx), 0, 1}};
    // The corners of each face run counter-clockwise seen from outside. Since the normals are
    // written as zero, this order is all that tells the outside from the inside.
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    std::ofstream out(path, std::ios::binary);
    // A binary STL starts with 80 header bytes and a four-byte triangle count. Each triangle then
    // takes 50 bytes: 12 for the normal, 36 for the corners and 2 for the attribute. Four faces
    // make a file of 84 + 200 = 284 bytes.
    const char header[80] = {};
    out.write(header, 80);
    const std::uint32_t count = 4;
    // Copied in the machine's own byte order, which fits the format on a little-endian machine.
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& f : faces)
    {
        const float normal[3] = {0, 0, 0};
        out.write(reinterpret_cast<const char*>(normal), 12);
        for (int k : f)
            out.write(reinterpret_cast<const char*>(p[k]), 12);
        const char attribute[2] = {};
        out.write(attribute, 2);
    }
}

// SetUp writes small template models, then builds the restoration with its four tooth units and
// keeps the conus abutments by tooth number. The single test takes that case through validation,
// dimples and structure export in this order, each stage using what the one before left on the
// abutments.
class ConusOverdentureCase : public AbutmentExportFixture
{
protected:
    void SetUp() override
    {
        AbutmentExportFixture::SetUp();
        useSiteSettings(folder, "");
        // Both roots are set before the first DataPaths call, because the folders made below are
        // resolved from them.
        setEnv("QUORVANE_ROOT", folder.file("install"));
        setEnv("QUORVANE_DATA_DIR", folder.file("data"));
        fs::create_directories(DataPaths::conusStructureTemplates());
        // This template is loaded with the others but is not in kTemplateNames, and no combined
        // file is expected for it.
        writeTemplateTetrahedron(DataPaths::conusStructureTemplates() + "/Connection-Cavity.stl", 0.0);
        // The shapes stand 10 apart, at 10, 20, 30 and 40, while the one above is at 0. Each is
        // one unit wide, so no two templates overlap.
        for (std::size_t i = 0; i < kTemplateNames.size(); ++i)
            writeTemplateTetrahedron(DataPaths::conusStructureTemplates() + "/" + kTemplateNames[i] + ".stl",
                                     10.0 * static_cast<double>(i + 1));
        fs::create_directories(DataPaths::exportDir());
        fs::create_directories(DataPaths::viewer());

        root.addChild(restoration);
        for (int tooth : {4, 5, 6, 12})
        {
            auto* unit = new ToothUnitComp("ToothUnit", brandel::CaseId(kCase), tooth);
            restoration->addChild(unit);
            MarginComp* margin = createMarginComp(brandel::CaseId(kCase), tooth);
            unit->addChild(margin);
            // A copy, so the changed height counts only once it is handed back to the margin.
            MarginParameters record = margin->getParams();
            // The even height before the tilt; the test later expects the facial side below 0.8
            // and the lingual side above it.
            record.setMarginHeight(0.8);
            margin->setMarginParameters(record);
            unit->getAbutmentTransformParameters().setHexRotation(0.0);
            // The titanium neighbour belongs to the restoration but is not entered in the conus
            // map, so no conus step of the test touches it.
            if (tooth == 5)
            {
                unit->addChild(
                    new TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(kCase), tooth, false));
                continue;
            }
            auto* abutment = new OverdentureConus(tooth);
            unit->addChild(abutment);
            // The settings are read first, so that the values set by hand below are the ones that
            // remain.
            abutment->readConusSettings();
            abutment->m_interface.interfaceId = kInterfaceFive;
            abutment->m_interface.cboreDia = 2.5;
            abutment->m_blank.number = "B-77";
            abutment->m_blank.dia = 40.0;
            abutment->m_blank.height = 12.0;
            abutment->m_parametersLoaded = true;
            abutment->getConusAbutmentParameters().setTopDiameter(4.0);
            abutment->getConusAbutmentParameters().setCoreHeight(5.0);
            abutment->getConusAbutmentParameters().setPoiTaperAngle(6.0);
            conus[tooth] = abutment;
        }
        // 8 degrees are about 0.1396 radians, which gives a path of roughly (0.139, 0.990, 0). It
        // has unit length and leans from the y axis towards x.
        const double tilt = 8.0 * kOverdenturePi / 180.0;
        restoration->setPoi(Vector3(std::sin(tilt), std::cos(tilt), 0.0), false);
    }
    void TearDown() override
    {
        // The solver is a local of the test. Should the test end early, the global must not go on
        // pointing at it.
        globalSolver = nullptr;
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("QUORVANE_ROOT", "");
        leaveSiteSettings();
        AbutmentExportFixture::TearDown();
    }

    // The case's own folder, named by its number; the parts, the combined files and the ready
    // marker are all looked for here.
    std::string structureFolder() const
    {
        return DataPaths::join(DataPaths::conusStructure(), std::to_string(kCase));
    }

    // The position in this list sets the offset of the template in SetUp, and each name is
    // expected to give one combined file.
    const std::vector<std::string> kTemplateNames{"Connection-Cavity-Closed", "Conus-Cap", "Venting-Boolean",
                                                  "Venting-Boolean-Bridge"};
    // Created with the fixture and handed to root in SetUp.
    RestorationComp* restoration = new RestorationComp("Restoration", brandel::CaseId(kCase), 0, 0);
    // Holds teeth 4, 6 and 12 only. Indexing it with another tooth would add a null entry.
    std::map<int, OverdentureConus*> conus;
};

TEST_F(ConusOverdentureCase, ValidatesPlacesItsDimplesAndExportsItsConusStructure)
{
    // Validation: each conus abutment brings the conus list; the conus rules of the list run on
    // the case and commit the cone of each abutment.
    CSolver solver(false);
    // The abutments are given no solver, so their rules reach this one through the global, which
    // has to be set before addDesignConstraints.
    globalSolver = &solver;
    for (int tooth : kConusTeeth)
        conus[tooth]->addDesignConstraints();
    std::map<std::string, int> perRule;
    // A rule's name ends in " [" and a suffix, which is cut off so that the same rule counts
    // together for all teeth. A name without the bracket is kept whole, since substr accepts npos
    // as a length.
    for (const auto& rule : solver.getConstraints())
        ++perRule[rule->name.substr(0, rule->name.find(" ["))];
    // Three of each means one per conus abutment.
    for (const char* name : {"ConusAbutmentCompute", "ConusMinMarginHeightValidator",
                             "ConusMarginHeightValidator", "ConusPOIValidator"})
        EXPECT_EQ(perRule[name], 3) << name;
    // 24 rules for each of the three abutments, 72 in all. Adding a rule to the conus list or
    // removing one changes this number.
    EXPECT_EQ(solver.getConstraints().size(), 3u * 24u);
    for (const auto& rule : solver.getConstraints())
    {
        const std::string name = rule->name.substr(0, rule->name.find(" ["));
        // Only these three rules are solved; ConusPOIValidator is merely counted. They run in the
        // order the solver holds them.
        if (name == "ConusAbutmentCompute" || name == "ConusMinMarginHeightValidator" ||
            name == "ConusMarginHeightValidator")
        {
            SCOPED_TRACE(rule->name);
            EXPECT_NO_THROW(rule->solve());
            for (double penalty : rule->penalties)
                EXPECT_TRUE(std::isfinite(penalty));
        }
    }
    // Validation is over, and the later stages run without a solver.
    globalSolver = nullptr;
    for (int tooth : kConusTeeth)
    {
        SCOPED_TRACE(tooth);
        OverdentureConus& abutment = *conus[tooth];
        // The cone leans with the path: the unit's mesial-distal angle by the tilt, the margin's
        // ellipse turned across it and its heights lower on the tilt's side.
        const TransformParameters& transform =
            static_cast<ToothUnitComp*>(abutment.getParent())->getAbutmentTransformParameters();
        // An upright axis is 90 degrees, so the tilt of 8 gives 98. The other angle stays at 90
        // because the path has no part along z.
        EXPECT_NEAR(transform.getAngleMd(), 98.0, 1e-9);
        EXPECT_NEAR(transform.getAngleFl(), 90.0, 1e-9);
        MarginComp& margin = *static_cast<ToothUnitComp*>(abutment.getParent())->getMarginComp();
        EXPECT_LT(margin.getParams().getHeightFacial(), 0.8);
        EXPECT_GT(margin.getParams().getHeightLingual(), 0.8);
        EXPECT_NEAR(margin.getMarginModel()->ellipseRotation, kOverdenturePi / 2.0, 1e-9);
        // The lingual side is the higher one after the tilt, so the cusp has to rise above the
        // margin's highest side.
        EXPECT_GT(abutment.getParams().getCuspHeightFacial(), margin.getParams().getHeightLingual());
    }

    // Dimples: the restoration places one on each conus abutment, on its cone.
    for (int tooth : kConusTeeth)
        conus[tooth]->getSolid()->dimpleDistance = -1.0;
    // The distances were set to -1 just before, so a positive value afterwards can come only from
    // this call.
    restoration->alignConusDimples();
    for (int tooth : kConusTeeth)
    {
        SCOPED_TRACE(tooth);
        AbutmentSolid& solid = *conus[tooth]->getSolid();
        EXPECT_GT(solid.dimpleDistance, 0.0);
        EXPECT_GT(solid.dimpleHeight, 0.0);
        // The angle is not brought into a single turn: the accepted range runs from -pi to 2 pi.
        EXPECT_GE(solid.dimpleAngle, -kOverdenturePi);
        EXPECT_LE(solid.dimpleAngle, 2.0 * kOverdenturePi);
        Point3 centre;
        double half = 0.0;
        Vector3 direction;
        // Fills all three arguments, which start out empty or zero.
        conus[tooth]->getDimple(centre, half, direction);
        const Point3 onCone = conus[tooth]->conePoint(solid.dimpleAngle, solid.dimpleHeight);
        // The dimple's centre must be the point that the cone itself gives for the stored angle
        // and height, so the two ways of finding it have to agree.
        EXPECT_NEAR(centre.distance(onCone), 0.0, 1e-9);
        EXPECT_GT(half, 0.0);
    }

    // Conus structure: the sockets' parts per tooth, then one combined file per template.
    std::vector<brandel::ConusCapSocketComponent*> sockets;
    for (int tooth : kConusTeeth)
    {
        auto* socket = new brandel::ConusCapSocketComponent("ConusCapSocket", brandel::CaseId(kCase), tooth,
                                                            conus[tooth], conus[tooth]);
        // The socket is hung below its abutment and also kept in a list, which is used for the
        // export once all sockets exist.
        conus[tooth]->addChild(socket);
        sockets.push_back(socket);
    }
    // The templates have to be loaded before the sockets export, as the parts are made from them.
    brandel::ConusCapSocketComponent::loadConusStructureTemplates();
    for (brandel::ConusCapSocketComponent* socket : sockets)
        socket->exportConusStructureFiles();
    // Runs after every tooth has exported, since it joins the parts of all the listed teeth.
    brandel::ConusCapSocketComponent::combineConusStructureFiles(kCase, kConusTeeth);
    // The marker is set last, so it appears only when the combined files are there.
    ASSERT_TRUE(ConusStructureStatus(kCase).setReadyForStructureDesign());
    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(structureFolder()))
        left.insert(entry.path().filename().string());
    std::set<std::string> expected{"status.ready-for-structure-design"};
    for (const std::string& name : kTemplateNames)
        expected.insert(name + "-combined.stl");
    // Compares the whole folder, so a part of a single tooth left behind after combining would
    // fail it. The set makes the order of the directory irrelevant.
    EXPECT_EQ(left, expected);
    // Three teeth times the four faces of the template tetrahedron give 12 triangles.
    for (const std::string& name : kTemplateNames)
        EXPECT_EQ(readStlBack(structureFolder() + "/" + name + "-combined.stl")->GetNumberOfCells(), 12)
            << name;
    // A new status object is asked, so the answer does not rest on the one that set the marker.
    EXPECT_TRUE(ConusStructureStatus(kCase).isReadyForStructureDesign());
}

} // namespace
} // namespace KTV::test
