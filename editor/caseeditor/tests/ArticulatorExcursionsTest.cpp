// The case editor's case with its combined arch: the common arch frame without the dual arch model,
// and the virtual articulator's five excursions on the opened case.
#include "TempFolder.h"
#include "data/access/ConnectionManager.h"
#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/tests/support/MsSqlOnSqlite.h"
#include "data/tests/support/ProcessTimingTable.h"
#include "design/features/CObj3D.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/ExcursionManager.h"
#include "design/occlusion/ToothEnvelope.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "design/occlusion/VirtArticulator.h"
#include "editor/bus/SessionData.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/tests/TranslationRecord.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "tools/fixtures/DualArchModel.h"

#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

// The session's arch panel flag for the life of the object.
struct ArchPanelFlag
{
    ArchPanelFlag() { brandel::SessionData::getInstance().archPanelAllowed = true; }
    ~ArchPanelFlag() { brandel::SessionData::getInstance().archPanelAllowed = false; }
};

class ArchFrameOpen : public KTV::test::OpenedProductCaseTest
{
};

TEST_F(ArchFrameOpen, WithoutTheDualArchModelTheCaseOpensAndTheFrameStaysWithAWarning)
{
    // The crowns' templates, but no dual arch model: every arch crown sits at the origin.
    const ArchPanelFlag archPanel;
    allowAnatomicalCrowns();
    ASSERT_FALSE(std::filesystem::exists(KTV::DataPaths::fam() + "/avg-dual.txt"));
    const KTV::test::LogCapture log("morvane.zpr.components.combinedarchcomponent");
    ASSERT_NO_THROW(open());
    brandel::CombinedArchComponent* arch = editor->getArch();
    ASSERT_NE(arch, nullptr);
    const KTV::XForm frame = arch->getTransform();
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_EQ(frame(i, j), i == j ? 1.0 : 0.0) << i << "," << j;
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "CombinedArchComponent: the arch frame of case " + std::to_string(kCase) +
                               " is degenerate; the arch frame is left as it was");
}

// Vertices (i, j) of an (nx + 1) x (ny + 1) grid over [x0, x0 + nx step] x [z0, z0 + ny step] at
// height(index) along y (the case's bite direction), in millimetres; two triangles per cell facing
// up (+y) or down.
KTV::CObj3D excursionGrid(int nx, int ny, double x0, double z0, double step,
                          const std::function<double(int)>& height, bool facingUp)
{
    KTV::CObj3D grid;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            grid.addPoint(KTV::Point3(x0 + i * step, height(j * (nx + 1) + i), z0 + j * step));
    const int w = nx + 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const int k = j * w + i;
            if (facingUp)
            {
                grid.addFace(KTV::IndexTriple(k, k + w, k + 1));
                grid.addFace(KTV::IndexTriple(k + 1, k + w, k + w + 1));
            }
            else
            {
                grid.addFace(KTV::IndexTriple(k, k + 1, k + w));
                grid.addFace(KTV::IndexTriple(k + 1, k + w + 1, k + w));
            }
        }
    return grid;
}

// The upper grid 1.5 above the lower one but for vertices 9 and 10, 1.0 higher still.
double upperHeight(int index)
{
    return index == 9 || index == 10 ? 2.5 : 1.5;
}

// The mesh as the scanner's STL file, in inches.
void writeScan(const std::filesystem::path& path, KTV::CObj3D mesh)
{
    for (KTV::Point3& p : mesh.points)
        p = KTV::Point3(p.x / 25.4, p.y / 25.4, p.z / 25.4);
    vtkNew<vtkPolyData> data;
    KTV::cobj3dToPolyData(mesh, data);
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputData(data);
    writer->SetFileTypeToBinary();
    writer->SetFileName(path.string().c_str());
    ASSERT_EQ(writer->Write(), 1) << path;
}

// The catalogue tables of the design store and the rows the generated case's open reads: the
// inspection criterion, the implant's interface with its screw and blank.
constexpr const char* kArticulatorCatalogue = R"(
CREATE TABLE ozt_inspection_criteria (Uf_insp_item TEXT, Uf_lower_bound_f1 REAL, Uf_upper_bound_f1 REAL,
  Uf_lower_bound_i1 INTEGER, Uf_upper_bound_i1 INTEGER, Uf_lower_tol REAL, Uf_upper_tol REAL,
  Uf_ideal_value REAL, Uf_tooth_type TEXT, Uf_apply_cond TEXT);
INSERT INTO ozt_inspection_criteria VALUES ('AbutmentHeight', 0, 0, 0, 0, 0, 0, 0, 'Default', 'Default');
CREATE TABLE ozt_screws (Uf_screw_id INTEGER, Uf_head_height REAL, Uf_head_dia REAL,
  Uf_chamfer_height REAL, Uf_chamfer_angle REAL);
INSERT INTO ozt_screws VALUES (644, 1.701, 2.421, 0.05, 45.0);
CREATE TABLE ozt_interface_screw_xref (Uf_interface_id INTEGER, Uf_screw_id INTEGER, Uf_default INTEGER);
INSERT INTO ozt_interface_screw_xref VALUES (4, 644, 1);
CREATE TABLE ozt_interface_material_xref (Uf_interface_id INTEGER, Uf_material_item TEXT);
INSERT INTO ozt_interface_material_xref VALUES (4, 'MCC-0620'), (4, 'SCN-0309'), (4, 'IPN-PA-2'),
  (4, 'BLN-0009');
CREATE TABLE ozt_blanks (Uf_blank_id INTEGER, Uf_dia REAL, Uf_height REAL, Uf_number TEXT, Uf_item TEXT);
INSERT INTO ozt_blanks VALUES (9, 15.0, 11.0, 'AB3-1', 'BLN-0009');
CREATE TABLE ozt_implants (Uf_implant_id INTEGER, Uf_description TEXT);
CREATE TABLE ozt_inspection_model_parameters (Uf_insp_id INTEGER PRIMARY KEY AUTOINCREMENT,
  Uf_version TEXT, Uf_operation TEXT, Uf_abutment_id INTEGER, Uf_abutment_seq INTEGER,
  Uf_crown_id INTEGER, Uf_crown_seq INTEGER, Uf_margin_id INTEGER, Uf_margin_seq INTEGER,
  Uf_abutment_transform_seq INTEGER, Uf_crown_transform_seq INTEGER,
  Uf_margin_use_abutment_transform INTEGER, Uf_status TEXT, Uf_export_id INTEGER);
CREATE TABLE ozt_inspection_results (Uf_insp_id INTEGER, Uf_insp_item TEXT, Uf_measurement REAL,
  Uf_min_value REAL, Uf_ideal_value REAL, Uf_max_value REAL, Uf_status TEXT, Uf_accept_reason TEXT,
  Uf_accept_details TEXT);
INSERT INTO ozt_materials VALUES (1, 'Titanium');
INSERT INTO ozt_interface_parameters (Uf_interface_id, Uf_implant_id, Uf_material_id, Uf_interface_dia,
  Uf_cbore_dia, Uf_cbore_height, Uf_leadin_dia, Uf_leadin_height, Uf_leadin_dia_2nd, Uf_leadin_height_2nd)
  VALUES (4, 12, 1, 4.1, 3.0, 1.2, 3.6, 0.3, 4.0, 0.4);
)";

// The case editor's case with an articulator: implants at 8 and 24 with their statistical crowns,
// 60 mm to either side of the casts; the order options in the case files, the design records (casts'
// and implants' placements, the arch's placement and, where a test stores it, the upper arch's fit:
// four teeth, cost 10 per tooth) in the SQL Server design store on SQLite, built from the data
// tests' design schema; as the scans a flat lower cast at y = 0 (the arch model's occlusal plane is
// the case's x-z plane) and an upper grid of 8 x 4 vertices 1.5 above it; the close-point file
// naming the upper cast's vertices 0 ... 19.
class ArticulatorCaseEditor : public KTV::test::OpenedProductCaseTest
{
protected:
    KTV::test::GeneratedCase generatedCase() const override { return {kCase, {8, 24}, "", false}; }

    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        useSqlDesignStore();
        ASSERT_EQ(KTV::Config::overrideItem("VirtualArticulator", "Enable", "yes"), 0);
        KTV::fixtures::writeArchData(file("root/app"));
        allowAnatomicalCrowns();
        brandel::SessionData::getInstance().archPanelAllowed = true;

        // The casts at the origin, the arch at (1, 2, 3) and the implants 0.1 inch (2.54) along y.
        for (int cast = 101; cast <= 106; ++cast)
            storePlacement(cast, KTV::test::translationRecord(0.0, 0.0, 0.0));
        storePlacement(107, KTV::test::translationRecord(1.0, 2.0, 3.0));
        for (int tooth : {8, 24})
            storePlacement(tooth, KTV::test::translationRecord(tooth < 17 ? -60.0 : 60.0, 2.54, 0.0));

        const std::string number = std::to_string(kCase);
        const std::filesystem::path scans = std::filesystem::path(KTV::DataPaths::scans()) / number;
        writeScan(scans / (number + "-lower.stl"),
                  excursionGrid(
                      8, 8, -20.0, -20.0, 5.0, [](int) { return 0.0; }, true));
        writeScan(scans / (number + "-upper.stl"), excursionGrid(7, 3, -10.5, -4.5, 3.0, upperHeight, false));
        const std::filesystem::path models = std::filesystem::path(KTV::DataPaths::models("")) / number;
        std::filesystem::create_directories(models);
        KTV::test::TempFolder::write((models / (number + "-va.txt")).string(), "0 10\n");
    }
    void TearDown() override
    {
        editor.reset();
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), true);
        brandel::SessionData::getInstance().archPanelAllowed = false;
        KTV::Config::overrideItem("VirtualArticulator", "Enable", "no");
        KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        KTV::DesignConnectionManager::releaseInstance();
        OpenedProductCaseTest::TearDown();
    }

    // The design pool on a fresh SQLite database with the design tables; the business pool stays
    // on the case files.
    void useSqlDesignStore()
    {
        KTV::test::registerMsSqlOnSqlite();
        std::string schema;
        for (const char* part : {"/designdao/schema.sql", "/moredao/schema.sql"})
        {
            std::string text = KTV::test::TempFolder::read(std::string(KTV_DESIGN_SCHEMA_DIR) + part);
            if (!schema.empty())
                text.replace(text.find("CREATE TABLE ccg_co_tooth_index"), 32,
                             "CREATE TABLE IF NOT EXISTS ccg_co_tooth_index");
            schema += text + "\n";
        }
        // The catalogue the open reads from the same store, as the case folder holds it.
        schema += kArticulatorCatalogue;
        KTV::test::TempFolder::write(file("design-schema.sql"), schema);
        const std::string url = KTV::test::createDesignDatabase(file("design.db"), file("design-schema.sql"));
        KTV::test::createProcessTimingTable(
            *odbc::DriverManager::getConnection("Driver={SQLite3};Database=" + file("design.db")));
        KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=" + url + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }
    static void storePlacement(int kind, const KTV::Transformer& placement)
    {
        KTV::MsSqlCaseToothIndexDAO("test.SE").create(kCase, kind);
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(transformers);
        ASSERT_NE(transformers->create(kCase, kind, placement, "ZPR6 Operation"), -1);
    }
    // Opens the case; what the open printed. An exception out of the open releases the output first.
    std::string openPrinting()
    {
        ::testing::internal::CaptureStdout();
        try
        {
            open();
        }
        catch (...)
        {
            std::fputs(::testing::internal::GetCapturedStdout().c_str(), stdout);
            throw;
        }
        return ::testing::internal::GetCapturedStdout();
    }
    static void storeArchFit()
    {
        std::unique_ptr<KTV::ArchParametersDAO> arches(KTV::ArchParametersDAOFactory::getDAO(""));
        ASSERT_TRUE(arches);
        KTV::ArchParameters fit;
        fit.setNumTeeth(4);
        fit.setCostPerTooth(10.0);
        ASSERT_EQ(arches->create(kCase, 107, fit).getSeq(), 0);
        // Read back from the store the arch-fit check reads.
        const KTV::ArchParameters stored = arches->read(kCase, 107, nullptr);
        ASSERT_EQ(stored.getNumTeeth(), 4);
        ASSERT_EQ(stored.getCostPerTooth(), 10.0);
    }
};

// Whether (x, z) lies in the triangle's (x, z) shadow.
bool inShadow(const KTV::Point3& a, const KTV::Point3& b, const KTV::Point3& c, double x, double z)
{
    auto side = [x, z](const KTV::Point3& p, const KTV::Point3& q)
    { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); };
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const double eps = 1e-9;
    return (s1 >= -eps && s2 >= -eps && s3 >= -eps) || (s1 <= eps && s2 <= eps && s3 <= eps);
}

TEST_F(ArticulatorCaseEditor, WithoutTheArchFitTheOpenBuildsNoArticulator)
{
    const KTV::test::LogCapture log("morvane.automation.archfitcheck");
    const std::string printed = openPrinting();
    EXPECT_NE(printed.find("No VALID FAM. create empty VA\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("create VA.............waiting"), std::string::npos) << printed;
    const std::vector<std::string> warnings = log.messagesAt("WARN");
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "ArchFitCheck: arch fitting has not been completed."),
        warnings.end());
    EXPECT_EQ(
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false),
        nullptr);
}

TEST_F(ArticulatorCaseEditor, TheOpenedCaseRunsAllFiveExcursions)
{
    storeArchFit();
    const std::string printed = openPrinting();
    const std::size_t waiting = printed.find("create VA.............waiting\n");
    ASSERT_NE(waiting, std::string::npos) << printed;
    EXPECT_NE(printed.find("\ndone\n", waiting), std::string::npos) << printed;

    // The open built the articulator on the case's casts and drew its frame.
    KTV::VirtArticulator* articulator =
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false);
    ASSERT_NE(articulator, nullptr);
    ASSERT_TRUE(articulator->valid);
    ASSERT_NE(editor->getVAFrame(), nullptr);
    EXPECT_GT(editor->getVAFrame()->getOutput()->GetNumberOfPoints(), 0);
    KTV::VADATA* data = articulator->data();
    const KTV::CObj3D& upper = *data->upperCase();
    const KTV::CObj3D& lower = *data->lowerCase();
    // "0 10": the cast vertices 0 ... 19.
    ASSERT_EQ(data->excursionManager()->closePoints().size(), 20u);
    std::vector<int> closePoints(20);
    for (int k = 0; k < 20; ++k)
        closePoints[static_cast<std::size_t>(k)] = k;
    // The bite direction in case coordinates: the rays of the contact search.
    const KTV::Vector3 bite = KTV::detail::inverseXForm(data->caseToWork())
                                  .rotate(data->kinematics()->toothFrame().zAxis)
                                  .getNormalized();
    ASSERT_GT(bite.y, 0.999) << "the arch model's occlusal plane is the case's x-z plane";

    const std::size_t stepCounts[] = {1, 7, 7, 7, 0};
    KTV::Point3 rest;
    KTV::Point3 last[4];
    for (int type = 0; type < 5; ++type)
    {
        SCOPED_TRACE(KTV::excursionName(type));
        articulator->currentExcursion = type;
        data->computeExcursion(type);
        const KTV::Excursion& excursion = data->excursions()[static_cast<std::size_t>(type)];
        ASSERT_EQ(excursion.steps.size(), stepCounts[type]);
        ASSERT_EQ(excursion.stepContacts.size(), stepCounts[type]);
        ASSERT_EQ(excursion.stepTransforms.size(), stepCounts[type]);
        ASSERT_EQ(excursion.upperCrownContacts.size(), 1u);
        EXPECT_EQ(excursion.upperCrownContacts[0].id, 208);
        ASSERT_EQ(excursion.lowerCrownContacts.size(), 1u);
        EXPECT_EQ(excursion.lowerCrownContacts[0].id, 224);
        for (std::size_t i = 0; i < excursion.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const KTV::XForm& placed = excursion.stepTransforms[i];
            const KTV::StepContacts& contacts = excursion.stepContacts[i];
            // Closed onto the flat lower cast (y = 0): the nearest close point touches it within the
            // contact distance (0.005 inch) without entering it, and the contacts are exactly the
            // close points that near; the two raised vertices never touch.
            double nearest = 1e9;
            std::set<int> expected;
            for (int k : closePoints)
            {
                const double gap =
                    placed.transformPoint(upper.points[static_cast<std::size_t>(k)]).y / bite.y;
                nearest = std::min(nearest, gap);
                if (std::fabs(gap) < 0.127)
                    expected.insert(k);
                if (upper.points[static_cast<std::size_t>(k)].y > 2.0)
                {
                    EXPECT_GT(gap, 0.9) << "raised vertex " << k;
                }
            }
            EXPECT_GT(nearest, 0.0);
            EXPECT_LT(nearest, 0.127);
            EXPECT_EQ(std::set<int>(contacts.upperCast.begin(), contacts.upperCast.end()), expected);
            EXPECT_EQ(contacts.upperCast.size(), expected.size()) << "each contact once";
            // Each contact names the lower triangle under it.
            ASSERT_EQ(contacts.lowerCast.size(), 3 * contacts.upperCast.size());
            for (std::size_t c = 0; c < contacts.upperCast.size(); ++c)
            {
                const KTV::Point3 at =
                    placed.transformPoint(upper.points[static_cast<std::size_t>(contacts.upperCast[c])]);
                const KTV::Point3& a = lower.points.at(static_cast<std::size_t>(contacts.lowerCast[3 * c]));
                const KTV::Point3& b =
                    lower.points.at(static_cast<std::size_t>(contacts.lowerCast[3 * c + 1]));
                const KTV::Point3& d =
                    lower.points.at(static_cast<std::size_t>(contacts.lowerCast[3 * c + 2]));
                EXPECT_TRUE(inShadow(a, b, d, at.x, at.z)) << "contact " << contacts.upperCast[c];
            }
            // The crowns stand beside the casts, 60 mm out: nothing meets them.
            EXPECT_TRUE(contacts.upperCrowns[8].empty());
            EXPECT_TRUE(contacts.lowerCrowns[24].empty());
        }
        if (type == 0)
            rest = excursion.stepTransforms[0].transformPoint(upper.points[0]);
        else if (type < 4)
            last[type] = excursion.stepTransforms.back().transformPoint(upper.points[0]);
    }

    // Left and right glide the upper cast sideways in opposite directions, the protrusion straight
    // back towards the condyles (at +z).
    const double left = last[1].x - rest.x, right = last[2].x - rest.x;
    EXPECT_LT(left * right, 0.0) << left << " " << right;
    EXPECT_GT(std::fabs(left), 3.0);
    EXPECT_GT(std::fabs(right), 3.0);
    EXPECT_LT(std::fabs(last[3].x - rest.x), 0.5);
    EXPECT_GT(last[3].z - rest.z, 3.0);
    EXPECT_GT(last[3].z - rest.z, std::max(last[1].z, last[2].z) - rest.z);

    // "all" has no steps: every envelope stays at its rest height above its tooth.
    EXPECT_TRUE(data->excursions()[4].stepContacts.empty());
    for (int tooth : {8, 24})
    {
        SCOPED_TRACE(tooth);
        const KTV::ToothEnvelope* envelope = data->toothEnvelopes()[static_cast<std::size_t>(tooth)].get();
        ASSERT_NE(envelope, nullptr);
        const KTV::PointMatrix& surface = envelope->surface();
        ASSERT_EQ(surface.rows(), 40u);
        const KTV::Point3 root = data->toothPoint(tooth, true);
        const KTV::Vector3 up = data->kinematics()->toothFrame().zAxis * (tooth < 17 ? -1.0 : 1.0);
        for (unsigned i = 0; i < 40; i += 13)
            for (unsigned j = 0; j < 40; j += 13)
                EXPECT_NEAR(KTV::Vector3(surface.getPoint(i, j) - root).dot(up), 1.5, 1e-9) << i << "," << j;
    }
}

} // namespace
