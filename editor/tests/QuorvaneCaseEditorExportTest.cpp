// The product case editor's export side on a generated implant case opened through the editor:
// the part selection, the hand-over to the export manager, the bridge and conus-structure files.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/production/ExportData.h"
#include "editor/CommandManager.h"
#include "editor/ExportUiProp.h"
#include "editor/OpenCaseCommand.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using brandel::QuorvaneCaseEditor;
using KTV::test::LogCapture;

constexpr int kCase = 12348;
const char* const kEditorLogger = "brandel.CaseEditor";

// The product editor as the plug-in makes it: the case model is the product's, built from the order.
class PlugInCaseEditor : public QuorvaneCaseEditor
{
public:
    using QuorvaneCaseEditor::QuorvaneCaseEditor;

    // The model is filled by create() before it is handed over, so the editor receives a built
    // tree and not an empty shell.
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", brandel::CaseId(caseNumber));
        model->create();
        return model;
    }
};

// (name, tooth) of each part, in order.
template <class Part> std::vector<std::pair<std::string, int>> named(const std::vector<Part*>& parts)
{
    // The order of the parts is kept, so comparing the result also checks the export order.
    std::vector<std::pair<std::string, int>> out;
    for (const Part* part : parts)
        out.emplace_back(part->getName(), part->getToothNumber());
    return out;
}

// Triangles of an STL file read back with VTK's reader; -1 when it cannot be read.
vtkIdType trianglesIn(const fs::path& file)
{
    if (!fs::is_regular_file(file))
        return -1;
    auto reader = vtkSmartPointer<vtkSTLReader>::New();
    reader->SetFileName(file.string().c_str());
    reader->Update();
    return reader->GetOutput()->GetNumberOfPolys();
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Implants on teeth 8 (a full-contour cemented crown on a titanium abutment), 9 (a screw-retained
// crown) and 24 (an abutment alone, lower jaw), with the interface, casts and placements the case
// opens with; the site settings take extra lines per test.
class QuorvaneCaseEditorExport : public KTV::test::ImplantCaseTest
{
protected:
    // Writes the whole surroundings of the case before an editor exists: settings, data folders,
    // catalogue, order options, cast items and scans. The base class comes first because the other
    // steps build on its folder.
    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        KTV::test::useCaseFolder(folder());
        useSettings("");
        ASSERT_EQ(KTV::Config::overrideItem("Workflow", "System", "NULL"), 0);
        KTV::setEnv("QUORVANE_DATA_DIR", file("data"));
        KTV::setEnv("XDG_CACHE_HOME", file("cache"));
        catalogueInterface();
        // The ids 12 and 4 are those of the record written by catalogueInterface, so each implant
        // finds its interface.
        for (int tooth : {8, 9, 24})
        {
            orderOption(kCase, tooth, "IMPLANT", "12");
            orderOption(kCase, tooth, "INTERFACE", "4");
        }
        // Tooth 24 gets no crown option, which leaves it with an abutment alone.
        orderOption(kCase, 8, "FullContourCrown", "1");
        orderOption(kCase, 9, "ScrewRetainedCrown", "1");
        std::unique_ptr<KTV::TransformerDAO> transformers(KTV::TransformerDAOFactory::getDAO(""));
        // Each of the six cast items, 101 to 106, gets an index entry and a placement with zero
        // translation.
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            KTV::XmlCaseToothIndexDAO(std::string("test.SE")).create(kCase, castItem);
            transformers->create(kCase, castItem, KTV::test::translationRecord(0, 0, 0), "ZPR6 Operation");
        }
        const std::string number = std::to_string(kCase);
        // Each cast's file name repeats the case number, as in scans/12348/12348-upper.stl below
        // the data folder's Test branch.
        for (const char* cast : {"upper", "lower", "upper-restore"})
            KTV::test::writeCube(
                fs::path(file("data")) / "Test" / "scans" / number / (number + "-" + cast + ".stl"), 1.0);
        KTV::XmlCaseDAO::clearCache();
    }
    // The editor is destroyed while its settings and data folders are still in place. The
    // environment, the material answers and the current command manager outlive a test, so they
    // are reset for the next one.
    void TearDown() override
    {
        editor.reset();
        KTV::setEnv("QUORVANE_DATA_DIR", "");
        KTV::setEnv("XDG_CACHE_HOME", "");
        KTV::DetermineMaterial::clearAnswers();
        brandel::CommandManager::setCurrent(nullptr);
        ImplantCaseTest::TearDown();
    }

    // The shipped site settings and the lines.
    void useSettings(const std::string& lines)
    {
        // Each call passes the two fixed constants again together with the extra lines, so an
        // empty argument means the constants alone.
        KTV::test::useSiteSettings(m_folder, "*Constants*EpsMinFilletRadius: 0.35\n"
                                             "*Constants*EpsMaxTaperAngle: 12.5\n" +
                                                 lines);
    }

    void catalogueInterface()
    {
        KTV::XmlCaseDAO* proxy = KTV::XmlCaseDAO::getInstance(false, file("interfaceparameters.xml").c_str());
        proxy->LoadFile();
        const KTV::XmlValueMap values{{"Uf_interface_id", "4"},     {"Uf_implant_id", "12"},
                                      {"Uf_name", "Titanium"},      {"Uf_interface_dia", "4.1"},
                                      {"Uf_cbore_dia", "3.0"},      {"Uf_cbore_height", "1.2"},
                                      {"Uf_leadin_dia", "3.6"},     {"Uf_leadin_height", "0.3"},
                                      {"Uf_leadin_dia_2nd", "4.0"}, {"Uf_leadin_height_2nd", "0.4"}};
        // The insert is expected to report the number of values written, here 10.
        ASSERT_EQ(proxy->insertRecord(2147483647, "ozt_interface_parameters", values), int(values.size()));
        ASSERT_TRUE(proxy->SaveFile());
    }

    // Opens the case through the editor on the bus.
    QuorvaneCaseEditor& open()
    {
        // Destroys the old editor before its successor of the same name is built; the assignment
        // alone would construct the new one first and have both alive for a moment.
        editor.reset();
        editor = std::make_unique<PlugInCaseEditor>("Editor");
        brandel::OpenCaseCommand command(kCase);
        bus.send(command, "Editor");
        // An EXPECT is used because an ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_NE(editor->getCaseModel(), nullptr);
        return *editor;
    }

    fs::path conusFolder() const
    {
        return fs::path(KTV::DataPaths::conusStructure()) / std::to_string(kCase);
    }

    // Declared before the editor so that it is destroyed after it.
    brandel::CommandManager bus{"commandManager"};
    std::unique_ptr<QuorvaneCaseEditor> editor;
};

} // namespace

// Builds the case once per crown name and checks the list in order, then marks parts as excluded
// and checks what is left.
TEST_F(QuorvaneCaseEditorExport, ExportablePartsFollowTheUnitsPartsNamesAndExclusionMarks)
{
    using Parts = std::vector<std::pair<std::string, int>>;
    // Both names of a screw-retained crown are exported; the site switches which one is built.
    for (const char* srCrown : {"AnatomicalScrewRetainedCrown", "ScrewRetainedCrown"})
    {
        // The plain crown appears only when the anatomical one is switched off; the other round
        // runs with the constants alone.
        useSettings(std::string(srCrown) == "ScrewRetainedCrown" ? "*AnatomicalSRCrown*Enable: no\n" : "");
        QuorvaneCaseEditor& e = open();
        EXPECT_EQ(named(e.getExportableParts()), (Parts{{"AnatomicalCementedCrown", 8},
                                                        {"TitaniumAbutment", 8},
                                                        {srCrown, 9},
                                                        {"TitaniumAbutment", 24}}))
            << "the crown before its abutment; a screw-retained crown's unit gives nothing else";
        // Teeth 8 and 9 are in the upper jaw and 24 is in the lower, so both arches take part.
        EXPECT_TRUE(e.exportSpansBothArches());
    }

    // Still the editor of the loop's last round, the one with the plain screw-retained crown.
    QuorvaneCaseEditor& e = *editor;
    KTV::AbutmentComp* lower = e.findAbutmentByNumber(24);
    ASSERT_NE(lower, nullptr);
    lower->setExportExcluded(true);
    // The crown is looked up by 709, which is 700 plus its tooth. With it and the abutment of 24
    // excluded, only the two parts of tooth 8 remain.
    e.findSRCrownByNumber(709)->setExportExcluded(true);
    EXPECT_EQ(named(e.getExportableParts()),
              (Parts{{"AnatomicalCementedCrown", 8}, {"TitaniumAbutment", 8}}));
    EXPECT_FALSE(e.exportSpansBothArches()) << "tooth 8 alone";
    EXPECT_TRUE(e.getConusAbutments().empty());
}

// Pins the numbering of the lookups: an abutment answers to its tooth number, a screw-retained
// crown to 700 plus the tooth and a cemented crown to 800 plus the tooth.
TEST_F(QuorvaneCaseEditorExport, PartsAreFoundByTheirNumbers)
{
    QuorvaneCaseEditor& e = open();
    struct Row
    {
        int number;
        const char* srCrown;
        const char* abutment;
        const char* cementedCrown;
    };
    // The rows cross the two crown kinds on purpose: 708 and 809 name a tooth that has a crown,
    // but of the other kind, and must find nothing. The last two belong to no part of the case.
    const Row rows[] = {
        {8, nullptr, "TitaniumAbutment", nullptr},
        {9, nullptr, "TitaniumAbutment", nullptr},
        {708, nullptr, nullptr, nullptr},
        {709, "AnatomicalScrewRetainedCrown", nullptr, nullptr},
        {808, nullptr, nullptr, "AnatomicalCementedCrown"},
        {809, nullptr, nullptr, nullptr},
        {10, nullptr, nullptr, nullptr},
        {-1, nullptr, nullptr, nullptr},
    };
    // A missing part becomes a dash, so a lookup that finds nothing is compared and printed like
    // any other instead of calling getName() on null.
    const auto nameOf = [](const brandel::Component* part)
    { return part ? part->getName() : std::string("-"); };
    for (const Row& row : rows)
    {
        EXPECT_EQ(nameOf(e.findSRCrownByNumber(row.number)), row.srCrown ? row.srCrown : "-") << row.number;
        EXPECT_EQ(nameOf(e.findAbutmentByNumber(row.number)), row.abutment ? row.abutment : "-")
            << row.number;
        EXPECT_EQ(nameOf(e.findCementedCrownByNumber(row.number)),
                  row.cementedCrown ? row.cementedCrown : "-")
            << row.number;
    }
    EXPECT_EQ(e.findAbutmentByNumber(24)->getToothNumber(), 24);
}

// No export manager is set up, so each attempt must end in the same status. The unit list shows
// how far the export got: it is filled in before the refusal.
TEST_F(QuorvaneCaseEditorExport, WithoutAnExportManagerTheExportIsRefusedAfterTheTeethAreChosen)
{
    QuorvaneCaseEditor& e = open();
    const brandel::StatusPair refused{false, {"Error", "Invalid export manager.\nProblem Case."}};
    KTV::ExportData all;
    brandel::StatusPair result;
    e.sendExportToManager(result, all);
    EXPECT_EQ(result, refused);
    EXPECT_EQ(all.getUnits(), (std::vector<int>{8, 9, 24})) << "an empty tooth list takes the parts' teeth";

    KTV::ExportData some;
    // Holds values that are no teeth of this case, to show that a list given by the caller is
    // neither filtered nor extended.
    some.setUnits({0, 9, -1});
    e.sendExportToManager(result, some);
    EXPECT_EQ(result, refused);
    EXPECT_EQ(some.getUnits(), (std::vector<int>{0, 9, -1})) << "a given list stays";

    EXPECT_EQ(e.reExport(kCase, {8}, false), refused);
    // With no manager there is nothing to delete; the call must be harmless and the next export
    // refused as before.
    e.deleteExportManager();
    EXPECT_EQ(e.reExport(kCase, {8}, true), refused) << "deleting no manager changes nothing";
}

// Each row has a case number of its own, so the options of one order cannot influence another.
// Cases 503 and 504 carry the same two options in opposite order, which proves that the first one
// decides.
TEST_F(QuorvaneCaseEditorExport, ImageApprovalModeIsDecidedByTheFirstMatchingOption)
{
    struct Row
    {
        int caseNumber;
        std::vector<const char*> options;
        QuorvaneCaseEditor::CaseType mode;
    };
    const Row rows[] = {
        {501, {}, QuorvaneCaseEditor::Normal},
        {502, {"SendImagesHoldCase"}, QuorvaneCaseEditor::SendImagesHoldCase},
        {503, {"SendImagesProcessCase", "SendImagesHoldCase"}, QuorvaneCaseEditor::SendImagesProcessCase},
        {504, {"SendImagesHoldCase", "SendImagesProcessCase"}, QuorvaneCaseEditor::SendImagesHoldCase},
    };
    for (const Row& row : rows)
        for (const char* code : row.options)
            orderOption(row.caseNumber, 8, code, "1");
    // The option is present but its value is 0, so the code alone must not switch the mode.
    orderOption(505, 8, "SendImagesHoldCase", "0");
    // No case is opened; the mode is read from the order by case number alone.
    QuorvaneCaseEditor e("Editor");
    for (const Row& row : rows)
        EXPECT_EQ(e.getImageApprovalMode(row.caseNumber), row.mode) << row.caseNumber;
    EXPECT_EQ(e.getImageApprovalMode(505), QuorvaneCaseEditor::Normal) << "an option set to 0 asks nothing";
}

// Both sides start with plain XML pools. Changing the default pool of the design side must alter
// that answer only, which shows that the two managers are asked separately.
TEST_F(QuorvaneCaseEditorExport, DefaultPoolKindsAreThoseOfTheTwoManagers)
{
    QuorvaneCaseEditor e("Editor");
    EXPECT_EQ(e.getBusinessDefaultPoolType(), KTV::XML_POOL);
    EXPECT_EQ(e.getDesignDefaultPoolType(), KTV::XML_POOL);
    KTV::ConnectionManager* design = KTV::DesignConnectionManager::getInstance();
    // Gives the default pool, under its existing name, a URL with the QMF driver and the test's
    // folder.
    design->addPools(design->getDefaultPoolName() + ".url=DRIVER={QMF File};PATH=" + folder() + "\n");
    KTV::DesignConnectionManager::releaseInstance();
    // The same editor is asked again, so its answer has to follow the manager's current pool and
    // not one remembered from the first call.
    EXPECT_EQ(e.getDesignDefaultPoolType(), KTV::QMF_POOL);
    EXPECT_EQ(e.getBusinessDefaultPoolType(), KTV::XML_POOL);
}
