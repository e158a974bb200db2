// The product case editor's export side on a generated implant case opened through the editor:
// the part selection, the hand-over to the export manager, the bridge and conus-structure files.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/ConusStructureStatus.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/production/ExportData.h"
#include "editor/base/ExportCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/ExportUiProp.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "editor/tools/ConusCapSocketComponent.h"
#include "geometry/mesh/Stl.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using brandel::QuorvaneCaseEditor;
using KTV::test::LogCapture;

// Captures on this logger see the editor's own messages; the package command logs under another
// name and is captured separately.
const char* const kEditorLogger = "brandel.CaseEditor";

// (name, tooth) of each part, in order.
template <class Part> std::vector<std::pair<std::string, int>> named(const std::vector<Part*>& parts)
{
    // Keeps the order of the parts, so the comparisons also check the order in which the editor
    // lists them. The pointers must not be null.
    std::vector<std::pair<std::string, int>> out;
    for (const Part* part : parts)
        out.emplace_back(part->getName(), part->getToothNumber());
    return out;
}

// Triangles of an STL file read back with VTK's reader; the kernel's reader must read the same
// count. -1 when there is no file.
vtkIdType trianglesIn(const fs::path& file)
{
    // A folder that bears the file's name also gives -1, which matters to the tests that block a
    // file with a folder.
    if (!fs::is_regular_file(file))
        return -1;
    auto reader = vtkSmartPointer<vtkSTLReader>::New();
    reader->SetFileName(file.string().c_str());
    reader->Update();
    const vtkIdType triangles = reader->GetOutput()->GetNumberOfPolys();
    // A difference between the readers is recorded as a failure without ending the test, and the
    // count VTK found is returned either way.
    KTV::Stl kernel;
    try
    {
        kernel.readFile(file.string());
        EXPECT_EQ(static_cast<vtkIdType>(kernel.getFaces().size()), triangles) << file;
    }
    catch (const std::runtime_error& e)
    {
        ADD_FAILURE() << "the kernel's reader refuses what VTK read: " << e.what();
    }
    return triangles;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    // The iterator throws when the folder is missing, so a call also proves that the folder was
    // made.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified. The sort goes by characters, not by number:
    // "24-abutment.stl" comes before "8-abutment.stl".
    std::sort(names.begin(), names.end());
    return names;
}

// Implants on teeth 8 (a full-contour cemented crown on a titanium abutment), 9 (a screw-retained
// crown) and 24 (an abutment alone, lower jaw), with the interface, casts and placements the case
// opens with; the site settings take extra lines per test.
class QuorvaneCaseEditorExport : public KTV::test::OpenedProductCaseTest
{
protected:
    // Hides the base class's case number. The base's open() still loads this case, since it asks
    // the virtual generatedCase() for the number.
    static constexpr int kCase = 12348;

    KTV::test::GeneratedCase generatedCase() const override
    {
        // Tooth 24 has no further option and so keeps just its implant and interface. The third
        // cast is one the conus export has to write along with the two jaws.
        return {kCase,
                {8, 9, 24},
                "",
                false,
                {{8, "FullContourCrown", "1"}, {9, "ScrewRetainedCrown", "1"}},
                {"upper", "lower", "upper-restore"}};
    }

    // The shipped site settings and the lines.
    void useSettings(const std::string& lines)
    {
        // Starts from the shipped text on each call, so lines of an earlier call are not carried
        // over. The tests call it before open(), so that the case is built under the new settings.
        KTV::test::useGeneratedCaseSettings(folder(), KTV_SHIPPED_DEFAULTS, lines);
    }

    // Opens the case through a new editor on the bus.
    QuorvaneCaseEditor& open()
    {
        // Without the reset the base class would load the case into the editor it already has. A
        // reference from an earlier call is dangling after this.
        editor.reset();
        OpenedProductCaseTest::open();
        return *editor;
    }

    // The export options of tooth 8 of the case.
    static brandel::ExportUiProp exportOptions(bool allTeeth)
    {
        brandel::ExportUiProp options;
        options.caseNumber = kCase;
        options.toothNumber = 8;
        options.allTeeth = allTeeth;
        return options;
    }

    // The case's lab export folder holding "<tooth>-abutment.stl" of each tooth as that abutment's
    // exported file, and the models folder a guide package needs.
    static fs::path giveAbutmentFiles(QuorvaneCaseEditor& e, const std::vector<int>& teeth)
    {
        // Needs an opened case in which each given tooth has an abutment, because the lookup's
        // result is used unchecked.
        const fs::path caseExport = fs::path(KTV::DataPaths::labExport()) / std::to_string(kCase);
        fs::create_directories(fs::path(KTV::DataPaths::models("")) / std::to_string(kCase));
        for (int tooth : teeth)
        {
            const std::string name = std::to_string(tooth) + "-abutment.stl";
            // The packages go by the names an abutment lists, so a test needs both the file on
            // disk and its name in the list.
            KTV::test::writeCube(caseExport / name, 1.0);
            e.findAbutmentByNumber(tooth)->exportedFiles() = {name};
        }
        return caseExport;
    }

    // The conus structure templates an installation ships: the socket's cavity and the four
    // export templates, each a cube.
    static void giveConusTemplates()
    {
        const fs::path folder(KTV::DataPaths::conusStructureTemplates());
        // "Connection-Cavity" is the socket's cavity; the other four are the export templates,
        // whose names come back in the combined files of the conus test.
        for (const char* name : {"Connection-Cavity", "Connection-Cavity-Closed", "Conus-Cap",
                                 "Venting-Boolean", "Venting-Boolean-Bridge"})
            KTV::test::writeCube(folder / (std::string(name) + ".stl"), 1.0);
    }

    fs::path conusFolder() const
    {
        return fs::path(KTV::DataPaths::conusStructure()) / std::to_string(kCase);
    }
};

} // namespace

// The lists are compared twice: as the case opens, once per kind of screw-retained crown, and
// again after two parts are marked as excluded.
TEST_F(QuorvaneCaseEditorExport, ExportablePartsFollowTheUnitsPartsNamesAndExclusionMarks)
{
    using Parts = std::vector<std::pair<std::string, int>>;
    // Both names of a screw-retained crown are exported; the site switches which one is built.
    for (const char* srCrown : {"AnatomicalScrewRetainedCrown", "ScrewRetainedCrown"})
    {
        // The first pass adds no line and relies on the shipped default to build the anatomical
        // crown; the second switches that off to get the plain one.
        useSettings(std::string(srCrown) == "ScrewRetainedCrown" ? "*AnatomicalSRCrown*Enable: no\n" : "");
        QuorvaneCaseEditor& e = open();
        EXPECT_EQ(named(e.getExportableParts()), (Parts{{"AnatomicalCementedCrown", 8},
                                                        {"TitaniumAbutment", 8},
                                                        {srCrown, 9},
                                                        {"TitaniumAbutment", 24}}))
            << "the crown before its abutment; a screw-retained crown's unit gives nothing else";
        // Teeth 8 and 9 lie in the upper jaw and 24 in the lower.
        EXPECT_TRUE(e.exportSpansBothArches());
    }

    // This is the editor of the loop's last pass; the one of the first pass was destroyed by the
    // second open().
    QuorvaneCaseEditor& e = *editor;
    KTV::AbutmentComp* lower = e.findAbutmentByNumber(24);
    ASSERT_NE(lower, nullptr);
    lower->setExportExcluded(true);
    // 709 stands for the screw-retained crown of tooth 9: 700 plus the tooth number.
    e.findSRCrownByNumber(709)->setExportExcluded(true);
    EXPECT_EQ(named(e.getExportableParts()),
              (Parts{{"AnatomicalCementedCrown", 8}, {"TitaniumAbutment", 8}}));
    EXPECT_FALSE(e.exportSpansBothArches()) << "tooth 8 alone";
    EXPECT_TRUE(e.getConusAbutments().empty());
}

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
    // A plain tooth number finds the abutment, 700 plus the tooth the screw-retained crown, and
    // 800 plus the tooth the cemented crown. So 709 and 808 find a crown, while 708 and 809 name
    // the kind the tooth does not have. Tooth 9 does have an abutment, although the export list
    // leaves it out.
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
    // Turns a null result into "-", so a part that was not found compares as text like the others.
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

// No test step here calls createExportManager, so both ways into the manager have to give the same
// refusal.
TEST_F(QuorvaneCaseEditorExport, WithoutAnExportManagerTheExportIsRefusedAfterTheTeethAreChosen)
{
    QuorvaneCaseEditor& e = open();
    const brandel::StatusPair refused{false, {"Error", "Invalid export manager.\nProblem Case."}};
    KTV::ExportData all;
    brandel::StatusPair result;
    // The export data is filled in although the export is refused, which shows that the teeth are
    // chosen before the manager is asked for.
    e.sendExportToManager(result, all);
    EXPECT_EQ(result, refused);
    EXPECT_EQ(all.getUnits(), (std::vector<int>{8, 9, 24})) << "an empty tooth list takes the parts' teeth";

    KTV::ExportData some;
    // 0 and -1 are no teeth of the case; they stay in the list because a list that is not empty is
    // taken as it is.
    some.setUnits({0, 9, -1});
    e.sendExportToManager(result, some);
    EXPECT_EQ(result, refused);
    EXPECT_EQ(some.getUnits(), (std::vector<int>{0, 9, -1})) << "a given list stays";

    EXPECT_EQ(e.reExport(kCase, {8}, false), refused);
    e.deleteExportManager();
    EXPECT_EQ(e.reExport(kCase, {8}, true), refused) << "deleting no manager changes nothing";
}

// The mode comes from the options in their stored order: case 503 has the process option first and
// 504 the hold option first, and each gets the mode of its first.
TEST_F(QuorvaneCaseEditorExport, ImageApprovalModeIsDecidedByTheFirstMatchingOption)
{
    struct Row
    {
        int caseNumber;
        std::vector<const char*> options;
        QuorvaneCaseEditor::CaseType mode;
    };
    // Each row has its own case number, so the options of one row cannot decide another.
    const Row rows[] = {
        {501, {}, QuorvaneCaseEditor::Normal},
        {502, {"SendImagesHoldCase"}, QuorvaneCaseEditor::SendImagesHoldCase},
        {503, {"SendImagesProcessCase", "SendImagesHoldCase"}, QuorvaneCaseEditor::SendImagesProcessCase},
        {504, {"SendImagesHoldCase", "SendImagesProcessCase"}, QuorvaneCaseEditor::SendImagesHoldCase},
    };
    // The braces make a case with just a number and no teeth; enciphered stays false, so the
    // options go to the plain files that SetUp's pools read.
    for (const Row& row : rows)
        for (const char* code : row.options)
            KTV::test::addOrderOption({row.caseNumber, {}}, {8, code, "1"});
    KTV::test::addOrderOption({505, {}}, {8, "SendImagesHoldCase", "0"});
    // No case is opened: the mode is looked up from the order by its number alone.
    QuorvaneCaseEditor e("Editor");
    for (const Row& row : rows)
        EXPECT_EQ(e.getImageApprovalMode(row.caseNumber), row.mode) << row.caseNumber;
    EXPECT_EQ(e.getImageApprovalMode(505), QuorvaneCaseEditor::Normal) << "an option set to 0 asks nothing";
}

TEST_F(QuorvaneCaseEditorExport, DefaultPoolKindsAreThoseOfTheTwoManagers)
{
    QuorvaneCaseEditor e("Editor");
    // Both managers were given plain XML pools by SetUp, because this suite's case is not
    // enciphered.
    EXPECT_EQ(e.getBusinessDefaultPoolType(), KTV::XML_POOL);
    EXPECT_EQ(e.getDesignDefaultPoolType(), KTV::XML_POOL);
    KTV::ConnectionManager* design = KTV::DesignConnectionManager::getInstance();
    // Adding a pool under the existing default name changes its driver. Only the design manager is
    // changed, so the business side must still answer XML, which shows that each question goes to
    // its own manager. The next SetUp adds both default pools again.
    design->addPools(design->getDefaultPoolName() + ".url=DRIVER={QMF File};PATH=" + folder() + "\n");
    KTV::DesignConnectionManager::releaseInstance();
    EXPECT_EQ(e.getDesignDefaultPoolType(), KTV::QMF_POOL);
    EXPECT_EQ(e.getBusinessDefaultPoolType(), KTV::XML_POOL);
}

TEST_F(QuorvaneCaseEditorExport, LabPackagesTakeTheFilesOfTheirKindsParts)
{
    QuorvaneCaseEditor& e = open();
    // Tooth 9's abutment gets a file too, so its absence from the guide below is due to the
    // selection and not to a missing file.
    const fs::path caseExport = giveAbutmentFiles(e, {8, 9});
    KTV::test::writeCube(caseExport / "9-crown.stl", 1.0);
    e.findSRCrownByNumber(709)->labFileNames = {"9-crown.stl"};

    LogCapture log("morvane.zpr.commmands.createlabpackagecmd");
    KTV::ExportData data;
    // The 0 matches no part and must not disturb the packing.
    data.setUnits({0, 8, 9});
    // Kind 7 gives 0 just as the packed kinds do, so the empty log is what shows that nothing ran.
    EXPECT_EQ(e.createLabPackage(kCase, 7, &data), 0);
    EXPECT_TRUE(log.lines().empty()) << "an unknown kind makes no command";
    EXPECT_EQ(e.createLabPackage(kCase, 1, &data), 0);
    // The guide takes the abutments of the teeth that are not screw-retained crowns.
    EXPECT_EQ(namesIn(caseExport / "AIG" / "Models"), (std::vector<std::string>{"8-abutment.stl"}));
    // The crown package takes the crowns only: the screw-retained crown's file, the cemented crown
    // has none.
    EXPECT_EQ(e.createLabPackage(kCase, 3, &data), 0);
    ASSERT_EQ(namesIn(caseExport / "CRC"), (std::vector<std::string>{"12348_crc.zip"}));
    // The archive is searched as raw bytes for the names of its entries; nothing is unpacked.
    const std::string zip = KTV::test::TempFolder::read((caseExport / "CRC" / "12348_crc.zip").string());
    EXPECT_NE(zip.find("9-crown.stl"), std::string::npos) << "entry names are stored in clear";
    EXPECT_EQ(zip.find("abutment"), std::string::npos);

    // Tooth 24 does have an abutment, but no exported file was given to it, so there is nothing to
    // collect.
    KTV::ExportData crownless;
    crownless.setUnits({24});
    const std::size_t before = log.lines().size();
    e.createLabPackage(kCase, 1, &crownless);
    EXPECT_EQ(log.lines().size(), before) << "no collected file, no command run";
}

TEST_F(QuorvaneCaseEditorExport, ConusStructureExportWritesTheCastsThenOneMarker)
{
    struct Row
    {
        const char* castFiles;
        std::vector<std::string> files;
    };
    const std::string n = std::to_string(kCase);
    // The names stand in the order namesIn sorts them: "-upper-restore" comes before "-upper.stl"
    // because '-' sorts before '.', and the marker comes last because letters sort after digits.
    const Row rows[] = {
        {"yes",
         {n + "-lower.stl", n + "-upper-restore.stl", n + "-upper.stl", "status.ready-for-structure-design"}},
        {"no", {"status.ready-for-structure-design"}},
    };
    for (const Row& row : rows)
    {
        useSettings(std::string("*ConusStructure*ExportCastFiles: ") + row.castFiles + "\n");
        giveConusTemplates();
        QuorvaneCaseEditor& e = open();
        // Clears what the previous row wrote, so that the list shows this export alone.
        fs::remove_all(conusFolder());
        e.exportForConusStructure();
        ASSERT_TRUE(fs::is_directory(conusFolder())) << row.castFiles;
        EXPECT_EQ(namesIn(conusFolder()), row.files) << row.castFiles;
        for (const std::string& name : row.files)
            if (name.rfind("status.", 0) != 0)
            {
                EXPECT_EQ(trianglesIn(conusFolder() / name), 12) << name;
            }
    }

    // A second export replaces the marker the structure step left.
    KTV::ConusStructureStatus(kCase).setStatus("status.ready-for-abutment-design");
    editor->exportForConusStructure();
    editor->exportForConusStructure();
    EXPECT_EQ(namesIn(conusFolder()), (std::vector<std::string>{"status.ready-for-structure-design"}));
}

TEST_F(QuorvaneCaseEditorExport, AFailedConusStructureFileLeavesTheMarkersAsTheyWere)
{
    QuorvaneCaseEditor& e = open();
    const std::string n = std::to_string(kCase);
    // A folder under the upper cast's name makes the writing of that one file fail.
    fs::create_directories(conusFolder() / (n + "-upper.stl"));
    KTV::ConusStructureStatus(kCase).setStatus("status.ready-for-abutment-design");
    LogCapture log(kEditorLogger);
    e.exportForConusStructure();
    // The other two casts are written in spite of the failure, and the old marker stays: the case
    // is marked ready only when every file could be written.
    EXPECT_EQ(namesIn(conusFolder()),
              (std::vector<std::string>{n + "-lower.stl", n + "-upper-restore.stl", n + "-upper.stl",
                                        "status.ready-for-abutment-design"}));
    EXPECT_TRUE(fs::is_directory(conusFolder() / (n + "-upper.stl"))) << "nothing was written over it";
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not marked ready for structure design"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(n + "-upper.stl"), std::string::npos) << errors[0];

    // A folder that cannot be made reaches the caller.
    fs::remove_all(conusFolder());
    // With a plain file at the folder's path the folder cannot be created, and that error is
    // thrown instead of logged.
    KTV::test::TempFolder::write(conusFolder().string(), "a file in the folder's place");
    EXPECT_THROW(e.exportForConusStructure(), fs::filesystem_error);
}

TEST_F(QuorvaneCaseEditorExport, ABridgeCaseExportsOnlyItsBridgeFile)
{
    useSettings("*QuorvaneSuprastructureBridge*Enable: yes\n");
    QuorvaneCaseEditor& e = open();
    const std::string n = std::to_string(kCase);
    const fs::path folder = fs::path(KTV::DataPaths::ssExport()) / n;
    brandel::ExportUiProp options = exportOptions(true);
    LogCapture log(kEditorLogger);
    e.exportCase(options);
    ASSERT_TRUE(fs::is_directory(folder));
    // The bridge's connector mesh is built elsewhere: either its file is there or its absence is an
    // error; nothing else is written.
    const bool written = trianglesIn(folder / (n + "_bridge.stl")) > 0;
    EXPECT_EQ(namesIn(folder),
              written ? std::vector<std::string>{n + "_bridge.stl"} : std::vector<std::string>{});
    // Ties the log to the outcome: a written bridge goes without an error, and an absent one gives
    // exactly one.
    EXPECT_EQ(log.messagesAt("ERROR").size(), written ? 0u : 1u);
    EXPECT_FALSE(fs::exists(KTV::DataPaths::join(KTV::DataPaths::labExport(), n)));
}

// An item the export flags ends the command road with its teeth and codes at ERROR, before any lab
// package of the scanner or the guide.
TEST_F(QuorvaneCaseEditorExport, AFlaggedItemIsLoggedAsAnErrorAndNothingIsPacked)
{
    useSettings("*AbutmentInsertionGuide*Enable: yes\n");
    addOrderOption(generatedCase(), {8, "REMOTESCANTYPE", "iTero"});
    QuorvaneCaseEditor& e = open();
    // Each tooth has a file that could be packed, so the missing packages below come from the
    // flagged result and not from a lack of files.
    const fs::path caseExport = giveAbutmentFiles(e, {8, 9, 24});
    brandel::ExportUiProp options = exportOptions(true);
    options.revision = "B"; // revisions are lower-case letters: the earlier one cannot be archived
    LogCapture packages("morvane.zpr.commmands.createlabpackagecmd");
    LogCapture log(kEditorLogger);
    e.exportCase(options);
    // The text in brackets lists tooth and code in pairs: "8: 3" is tooth 8 with result 3. The map
    // compared next holds the same pairs for the caller.
    EXPECT_EQ(log.messagesAt("ERROR"),
              (std::vector<std::string>{"QuorvaneCaseEditor::exportCase - export of case 12348 failed "
                                        "(tooth: result 8: 3, 9: 3, 24: 3); no lab package made"}));
    EXPECT_EQ(e.lastExportResults(), (std::map<int, int>{{8, 3}, {9, 3}, {24, 3}}));
    EXPECT_TRUE(packages.lines().empty()) << "no package command ran";
    EXPECT_FALSE(fs::exists(caseExport / "iTero"));
    EXPECT_FALSE(fs::exists(caseExport / "AIG"));
}

namespace
{

// A closed cube of 12 triangles.
vtkSmartPointer<vtkPolyData> cubeMesh()
{
    // The cube source makes six squares, which the filter splits into 12 triangles. Each face has
    // its own corner points, so neighbouring faces meet by position and not by shared point ids.
    auto cube = vtkSmartPointer<vtkCubeSource>::New();
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(cube->GetOutputPort());
    triangles->Update();
    return triangles->GetOutput();
}

// A restoration whose mesh is given (a cube unless said), standing in for the connector mesh this
// case does not build.
class MeshedRestoration : public KTV::RestorationComp
{
public:
    MeshedRestoration(const brandel::CaseId& id, int tooth, vtkSmartPointer<vtkPolyData> mesh = cubeMesh())
        : RestorationComp("Restoration", id, tooth, 9), m_mesh(std::move(mesh))
    {
        addChild(new KTV::ToothUnitComp("ToothUnit", id, tooth));
    }
    // Gives the same mesh on each call, so a test decides beforehand exactly what the export
    // receives.
    vtkSmartPointer<vtkPolyData> getOutput() override { return m_mesh; }

private:
    vtkSmartPointer<vtkPolyData> m_mesh;
};

} // namespace

TEST_F(QuorvaneCaseEditorExport, TheBridgeIsWrittenAsOneStlFileOrNotAtAll)
{
    QuorvaneCaseEditor& e = open();
    // Tooth 30 is not among the case's teeth, so the export can find it only through this added
    // restoration.
    e.getQuorvaneCaseComp()->addChild(new MeshedRestoration(brandel::CaseId(kCase), 30));
    const std::string n = std::to_string(kCase);
    const fs::path folder = fs::path(KTV::DataPaths::ssExport()) / n;
    const fs::path file = folder / (n + "_bridge.stl");
    LogCapture log(kEditorLogger);
    e.exportBridge(kCase, 30);
    EXPECT_EQ(trianglesIn(file), 12);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{n + "_bridge.stl"})) << "no temporary left";

    // Removed first, so that a file written for tooth 31 could not be mistaken for the earlier
    // one.
    fs::remove(file);
    e.exportBridge(kCase, 31);
    EXPECT_TRUE(namesIn(folder).empty()) << "no restoration holds tooth 31";
    EXPECT_TRUE(log.messagesAt("ERROR").empty());

    // The folder takes the file's name, and the one inside it would be lost if the export cleared
    // the path before writing.
    fs::create_directories(file / "in the way");
    e.exportBridge(kCase, 30);
    EXPECT_TRUE(fs::is_directory(file / "in the way")) << "the failed write leaves what was there";
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{n + "_bridge.stl"})) << "no temporary left";
    ASSERT_EQ(log.messagesAt("ERROR").size(), 1u);
    EXPECT_EQ(log.messagesAt("ERROR")[0],
              "QuorvaneCaseEditor::exportBridge - could not write the bridge of tooth 30 to " +
                  file.string());

    // A folder that cannot be made reaches the caller.
    fs::remove_all(folder);
    // As with the conus folder, a plain file at the path keeps the folder from being created.
    KTV::test::TempFolder::write(folder.string(), "a file in the folder's place");
    EXPECT_THROW(e.exportBridge(kCase, 30), fs::filesystem_error);
}

TEST_F(QuorvaneCaseEditorExport, AnOpenBridgeIsNotWritten)
{
    // The case is opened before the mesh is declared, because the local named open hides the
    // fixture's method from there on.
    QuorvaneCaseEditor& e = open();
    // The cube with one triangle taken out: an open loop of three edges.
    vtkSmartPointer<vtkPolyData> open = cubeMesh();
    // DeleteCell needs the cell structure built and merely marks the triangle; RemoveDeletedCells
    // then takes it out, so that 11 of 12 are left.
    open->BuildCells();
    open->DeleteCell(5);
    open->RemoveDeletedCells();
    ASSERT_EQ(open->GetNumberOfPolys(), 11);
    e.getQuorvaneCaseComp()->addChild(new MeshedRestoration(brandel::CaseId(kCase), 30, open));
    const std::string n = std::to_string(kCase);
    const fs::path folder = fs::path(KTV::DataPaths::ssExport()) / n;
    const fs::path file = folder / (n + "_bridge.stl");
    LogCapture log(kEditorLogger);
    e.exportBridge(kCase, 30);
    EXPECT_TRUE(namesIn(folder).empty()) << "no file, no temporary";
    ASSERT_EQ(log.messagesAt("ERROR").size(), 1u);
    // Compares the start of the message alone. Removing one triangle leaves its three edges with a
    // single neighbour each, hence "boundary edges 3"; what follows the comma is left open.
    EXPECT_EQ(log.messagesAt("ERROR")[0].rfind("QuorvaneCaseEditor::exportBridge - the bridge of tooth 30 is "
                                               "not a closed solid, not written to " +
                                                   file.string() + " (triangles 11, boundary edges 3,",
                                               0),
              0u)
        << log.messagesAt("ERROR")[0];
}

TEST_F(QuorvaneCaseEditorExport, WithoutAManagerTheCommandRoadPacksByScannerAndGuide)
{
    useSettings("*AbutmentInsertionGuide*Enable: yes\n");
    // Written before open(), so the option is part of the order when the editor reads the case.
    addOrderOption(generatedCase(), {8, "REMOTESCANTYPE", "iTero"});
    QuorvaneCaseEditor& e = open();
    const fs::path caseExport = giveAbutmentFiles(e, {8});

    // One tooth is exported, so the results below hold tooth 8 alone, with code 0 for success.
    brandel::ExportUiProp options = exportOptions(false);
    LogCapture packages("morvane.zpr.commmands.createlabpackagecmd");
    LogCapture log(kEditorLogger);
    e.exportCase(options);
    const std::vector<std::string> started = {"CreateLabPackageCmd::execute() started..."};
    std::vector<std::string> runs;
    // The command logs other lines as well; counting its start line gives the number of packages
    // run.
    for (const std::string& line : packages.messagesAt("INFO"))
        if (line == started[0])
            runs.push_back(line);
    EXPECT_EQ(runs.size(), 2u) << "the iTero package, then the guide";
    EXPECT_EQ(namesIn(caseExport / "AIG" / "Models"), (std::vector<std::string>{"8-abutment.stl"}));
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
    EXPECT_EQ(e.lastExportResults(), (std::map<int, int>{{8, 0}}));
}

TEST_F(QuorvaneCaseEditorExport, AllTeethOfTheCommandRoadArePackedByTheGuide)
{
    useSettings("*AbutmentInsertionGuide*Enable: yes\n");
    QuorvaneCaseEditor& e = open();
    const fs::path caseExport = giveAbutmentFiles(e, {8, 9, 24});
    brandel::ExportUiProp options = exportOptions(true);
    LogCapture log(kEditorLogger);
    e.exportCase(options);
    // The teeth of every exportable part; the screw-retained crown's tooth has no guide abutment.
    EXPECT_EQ(namesIn(caseExport / "AIG" / "Models"),
              (std::vector<std::string>{"24-abutment.stl", "8-abutment.stl"}));
    EXPECT_TRUE(log.messagesAt("ERROR").empty());
}

namespace
{

// Makes the editor's export manager; true when it is listening on the bus.
bool withExportManager(QuorvaneCaseEditor& editor, brandel::CommandManager& bus)
{
    editor.createExportManager();
    // Asks the bus who receives the export command, so the answer depends on the manager having
    // registered and not just on its having been made.
    const std::vector<std::string> receivers =
        bus.receivers(brandel::CommandManager::typeName<brandel::ExportCommand>());
    return std::find(receivers.begin(), receivers.end(), "QuorvaneExportManager") != receivers.end();
}

} // namespace

// Follows one export through the manager from registration to removal, with a run that fails for a
// known reason in between.
TEST_F(QuorvaneCaseEditorExport, TheManagerRoadReportsItsRunAndPacksOnlyAfterSuccess)
{
    useSettings("*AbutmentInsertionGuide*Enable: yes\n");
    QuorvaneCaseEditor& e = open();
    ASSERT_TRUE(withExportManager(e, bus));
    const fs::path caseExport = giveAbutmentFiles(e, {8});

    const brandel::StatusPair refused{false, {"Error", "Invalid export manager.\nProblem Case."}};
    // Any answer but the refusal will do: it shows that the request reached a manager, whatever
    // that made of the odd tooth list.
    EXPECT_NE(e.reExport(kCase, {0, 9, -1}, false), refused);

    brandel::ExportUiProp options = exportOptions(false);
    // Lab files are asked for, so the guide would be packed after a successful run; that it is
    // missing below is due to the failure.
    options.labFiles = true;
    options.abutmentFiles = true;
    LogCapture log(kEditorLogger);
    e.exportCase(options);
    // Tooth 8's full-contour crown is neither a hard nor a digital cemented crown, so its writer has
    // no export type: the run fails before any view is asked, and fails the same once every view
    // is built.
    const std::vector<std::string> errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    // The start and the end of the message are checked apart from the tooth's own line, since the
    // text between them comes from the manager.
    EXPECT_EQ(errors[0].rfind("QuorvaneCaseEditor::exportCase - export manager reported (Error, ", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find("Case/Tooth/Crown\t12348/8: Export_NotSupportedExportType"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(") for case 12348"), std::string::npos) << errors[0];
    // The caller learns the tooth's own code, not only the log line.
    EXPECT_EQ(e.lastExportResults(), (std::map<int, int>{{8, 1}}));
    // A failed run is reported once, at ERROR, and must not appear at INFO as well.
    for (const std::string& line : log.messagesAt("INFO"))
        EXPECT_EQ(line.find("export manager reported"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(caseExport / "AIG")) << "a failed run packs nothing";

    // Deleting the manager also has to take it off the bus, or a later export command would still
    // find a receiver.
    e.deleteExportManager();
    const std::vector<std::string> receivers =
        bus.receivers(brandel::CommandManager::typeName<brandel::ExportCommand>());
    EXPECT_TRUE(receivers.empty());
    EXPECT_EQ(e.reExport(kCase, {8}, true), refused) << "the manager is gone";
}

TEST_F(QuorvaneCaseEditorExport, ConusAbutmentsAreExportedAndListedForTheStructure)
{
    // The setting turns tooth 24's abutment into a conus abutment, which is then listed at the end
    // of the exportable parts.
    useSettings("*ConusOverdenture*Enable: yes\n*ConusOverdenture*Teeth: 24\n");
    QuorvaneCaseEditor& e = open();
    using Parts = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(named(e.getConusAbutments()), (Parts{{"ConusAbutment", 24}}));
    const Parts parts = named(e.getExportableParts());
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back(), (std::pair<std::string, int>{"ConusAbutment", 24}));

    // The socket the case factory puts under a conus abutment, over the installation's templates.
    giveConusTemplates();
    KTV::AbutmentComp* conus = e.getConusAbutments().front();
    // The socket is added after the templates are written and before the export, which collects
    // its parts into the combined files.
    conus->addChild(
        new brandel::ConusCapSocketComponent("ConusCapSocket", brandel::CaseId(kCase), 24, conus, conus));
    e.exportForConusStructure();
    EXPECT_TRUE(KTV::ConusStructureStatus(kCase).isReadyForStructureDesign());
    // These are the four export templates. The plain "Connection-Cavity" serves the socket itself
    // and has no combined file to look for.
    for (const char* name :
         {"Connection-Cavity-Closed", "Conus-Cap", "Venting-Boolean", "Venting-Boolean-Bridge"})
        EXPECT_TRUE(fs::exists(conusFolder() / (std::string(name) + "-combined.stl"))) << name;
    EXPECT_FALSE(fs::exists(conusFolder() / "Conus-Cap-24.stl")) << "the part went into the combined file";
}

TEST_F(QuorvaneCaseEditorExport, TheCommandExportSettingChoosesTheCommandRoadDespiteAManager)
{
    // The guide is packed on the command road by the tooth's question alone, on the manager road
    // only when lab files are asked for.
    struct Row
    {
        const char* commandExport;
        bool packed;
    };
    // "packed" stands for the road as well: with "yes" the command road packs the guide and gives
    // no manager report, with "no" the manager reports once and packs nothing.
    for (const Row& row : {Row{"no", false}, Row{"yes", true}})
    {
        useSettings(std::string("*AbutmentInsertionGuide*Enable: yes\n*Export*EnableCommandExport: ") +
                    row.commandExport + "\n");
        QuorvaneCaseEditor& e = open();
        ASSERT_TRUE(withExportManager(e, bus)) << row.commandExport;
        const fs::path caseExport = giveAbutmentFiles(e, {8});
        // Both rows use the same case folder, so an earlier package is removed before the check.
        fs::remove_all(caseExport / "AIG");
        LogCapture log(kEditorLogger);
        // The options leave labFiles as it is by default, so the manager road has no request for
        // lab files.
        e.exportCase(exportOptions(false));
        EXPECT_EQ(fs::exists(caseExport / "AIG" / "Models" / "8-abutment.stl"), row.packed)
            << row.commandExport;
        // The manager's report is INFO or ERROR as its views succeed; the command road has none.
        std::size_t reports = 0;
        for (const char* level : {"INFO", "ERROR"})
            for (const std::string& line : log.messagesAt(level))
                reports += line.find("export manager reported") != std::string::npos;
        EXPECT_EQ(reports, row.packed ? 0u : 1u) << "the manager's report";
    }
}
