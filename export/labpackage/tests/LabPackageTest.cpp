// The lab package command on real folders of a temporary installation: case files as the
// transformer store, the real archiver (p7zip) and unzip, and a stand-in archiver that exits 2.
#include "export/labpackage/CastView.h"
#include "export/labpackage/CreateLabPackageCmd.h"

#include "commands/tests/InstallationFixture.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "data/access/ConnectionManager.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/RemoteScanType.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/options/XmlBusinessCoOption.h"
#include "data/orders/CaseToothIndexDAOFactory.h"
#include "data/orders/OrderNumberText.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/transforms/Transformer.h"
#include "services/Config.h"
#include "services/DataPaths.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

namespace KTV::test
{
namespace
{
namespace fs = std::filesystem;

// Builds a matrix of sixteen values in row order: the last column, indices 3, 7 and 11, holds the
// shift, so translation(12, 0, 0) moves (1, 0, 0) to (13, 0, 0).
Transformer translation(double x, double y, double z)
{
    Transformer t;
    // Indices 0, 5, 10 and 15 are the diagonal. Without the ones the matrix would lack its
    // identity part, and an all-zero matrix counts as no stored transform in the package lists.
    for (int i = 0; i < 4; ++i)
        t.m[5 * i] = 1.0;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

// Compares level and whole message over all captured events, so neither the position nor the
// number of other messages matters.
bool logged(const LogCapture& log, const std::string& level, const std::string& message)
{
    for (const LogCapture::Event& event : log.events())
        if (event.level == level && event.message == message)
            return true;
    return false;
}

// Like logged(), but the message need only begin with the given text. It serves messages whose
// end, such as a target path or a system error, the test does not want to fix.
bool loggedStart(const LogCapture& log, const std::string& level, const std::string& start)
{
    // rfind with position 0 can only match at the very start, so a result of 0 means prefix and
    // the rest of the message is not searched.
    for (const LogCapture::Event& event : log.events())
        if (event.level == level && event.message.rfind(start, 0) == 0)
            return true;
    return false;
}

// Every LogCapture below is opened with this name, so it has to equal the command's logger name
// letter for letter; otherwise the expected messages would not be found.
const std::string loggerName = "morvane.zpr.commmands.createlabpackagecmd";

// Case 4711 of a data root with its scan, model and lab export folders; the default pool keeps
// case files in the test's store folder.
class LabPackageTest : public InstallationTest
{
protected:
    // The base class sets up the installation first, because the store path below lies inside it.
    // The managers and the case cache are shared by the whole process, so they are reset here
    // rather than relied on to be fresh.
    void SetUp() override
    {
        InstallationTest::SetUp();
        const std::string pools = "local.SE.url=DRIVER={XML File};PATH=" + path("store") + "\n";
        fs::create_directories(path("store"));
        BusinessConnectionManager::getInstance()->addPools(pools);
        DesignConnectionManager::getInstance()->addPools(pools);
        // The instances are dropped after the pools are added, so the next getInstance() call
        // starts from a new object instead of one left by an earlier test.
        BusinessConnectionManager::releaseInstance();
        DesignConnectionManager::releaseInstance();
        XmlCaseDAO::clearCache();
        // The units are the teeth of the case. They must not be empty for an ordinary run: without
        // teeth the list builders answer an empty list and the command fails.
        exportData.setUnits({8, 9});
    }
    // The cache is emptied before the base class tears down, so no case data of this test's store
    // can be answered to the next test.
    void TearDown() override
    {
        XmlCaseDAO::clearCache();
        InstallationTest::TearDown();
    }

    // The case number here, in scans() and models() and in command() has to be the same, since the
    // command derives its folders from its own case id.
    std::string caseFolder() const { return dataRoot() + "/labExport/4711"; }
    // The type is the folder name as it appears on disk: "CRC", "AIG", "iTero" or "Trios".
    std::string package(const std::string& type) const { return caseFolder() + "/" + type; }
    // Without a name this answers the folder itself, with a trailing slash.
    std::string scans(const std::string& name = "") const { return dataRoot() + "/scans/4711/" + name; }
    std::string models(const std::string& name = "") const { return dataRoot() + "/models/4711/" + name; }

    // Stores the transform under a tooth number of case 4711. The numbers 101 and 102 are used for
    // the upper and lower cast. A failed ASSERT leaves only this helper, so the calling test runs
    // on, already marked as failed.
    static void storeTransform(int tooth, const Transformer& transform)
    {
        std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        ASSERT_TRUE(index && dao);
        index->create(4711, tooth);
        // The DAO's answer of -1 is taken as a failed write; any other value passes.
        ASSERT_NE(dao->create(4711, tooth, transform), -1);
    }

    // Export files, the lower cast and the cast feature file of case 4711.
    void writeGuideCase()
    {
        writeFile(caseFolder() + "/4711-8.stl", "solid crown 8");
        writeFile(caseFolder() + "/4711-9.xml", "<crown/>");
        // An existing file with an extension the guide package does not take, so that tests can
        // tell filtering by type from skipping absent files.
        writeFile(caseFolder() + "/4711-9.txt", "not packaged");
        // Only the lower cast is written. Tests that need the upper cast or the dmap file add
        // them, and others depend on their absence.
        writeFile(scans("4711-lower.stl"), "solid lower cast");
        writeFile(models("4711-dfd2.xml"), "<dfd/>");
    }

    // The command copies the export record when it is constructed, so a test has to call
    // setUnits() before command(); later changes to the fixture's record do not reach it.
    std::unique_ptr<CreateLabPackageCmd> command(int labType, std::vector<std::string> files)
    {
        auto made = std::make_unique<CreateLabPackageCmd>(4711, labType, &exportData);
        made->exportFiles = std::move(files);
        return made;
    }

    // Lists the whole tree below the folder by relative name. Folders end in "/", which makes
    // empty ones visible and keeps them apart from files. The iterator throws if the folder does
    // not exist, so callers use it only where one is expected.
    static std::set<std::string> entries(const std::string& folder)
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
        return names;
    }

    // The source record for the commands of one test. Results are read from the command's own
    // exportData, because that copy is the one execute() changes.
    ExportData exportData;
};

// The values follow the stream's general notation with four significant digits: 12.3456 becomes
// 12.35, and 1234567 becomes 1.235e+06 because its exponent exceeds the precision.
TEST(CastViewTest, TransformValuesAtFourSignificantDigits)
{
    const struct
    {
        Transformer transform;
        std::string text;
    } cases[] = {
        {translation(0, 0, 0), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
        {translation(12.3456, -0.5, 1234567), "1 0 0 12.35 0 1 0 -0.5 0 0 1 1.235e+06 0 0 0 1"},
        {Transformer{}, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        // A fixed format with nine decimals is set beforehand on purpose: if the writer kept it,
        // 12.3456 would come out as 12.345600000, and if it did not restore it, the 0.5 written
        // later would show that.
        out << std::fixed;
        out.precision(9);
        writeTransformValues(out, c.transform);
        EXPECT_EQ(out.str(), c.text);
        out << 0.5;
        EXPECT_EQ(out.str(), c.text + "0.500000000") << "the stream's format is restored";
    }
}

// Covers the number-to-text mapping, the escaping and the layout. Attributes line up under the
// first one, which is the indent plus the six characters of "<cast ".
TEST(CastViewTest, LocationAndCastElementLines)
{
    std::ostringstream out;
    // The path holds an ampersand because it must be written as an entity for the attribute to
    // stay well-formed XML.
    writeCastLocation(out, "/data/lab & co/4711", "  ");
    writeCastElement(out, 1, 2, "Local", "4711-upper", "4711-upper.stl", "stl", translation(0, 0, 0), "  ");
    // Types 7 and 5 have no text of their own and both give "Unknown"; the empty indent shows that
    // the alignment of six spaces does not depend on it.
    writeCastElement(out, 7, 5, "Local", "m", "m.stl", "stl", Transformer{}, "");
    EXPECT_EQ(out.str(), "  <location locPath=\"/data/lab &amp; co/4711\"></location>\n"
                         "  <cast type=\"Upper\"\n"
                         "        aliasType=\"Opposing\"\n"
                         "        model=\"4711-upper\"\n"
                         "        modelCS=\"Local\"\n"
                         "        format=\"stl\"\n"
                         "        fileName=\"4711-upper.stl\"\n"
                         "        transform=\"1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\">\n"
                         "  </cast>\n"
                         "<cast type=\"Unknown\"\n"
                         "      aliasType=\"Unknown\"\n"
                         "      model=\"m\"\n"
                         "      modelCS=\"Local\"\n"
                         "      format=\"stl\"\n"
                         "      fileName=\"m.stl\"\n"
                         "      transform=\"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\">\n"
                         "</cast>\n");
    // Types 3 and 4 are checked through the function directly, as the two elements above use only
    // 1, 2 and unmapped numbers.
    EXPECT_EQ(castTypeText(3), "UpperRestoration");
    EXPECT_EQ(castTypeText(4), "LowerRestoration");
}

TEST_F(LabPackageTest, SummaryNamesOnlyTheFirstLabType)
{
    const struct
    {
        int labType;
        std::string text;
    } cases[] = {{0, "Case 4711, Lab Type iTero"},
                 {1, "Case 4711, Lab Type unknown"},
                 {2, "Case 4711, Lab Type unknown"},
                 {3, "Case 4711, Lab Type unknown"},
                 {9, "Case 4711, Lab Type unknown"}};
    // The null record exercises the constructor's default export record, which summary() does not
    // need.
    for (const auto& c : cases)
        EXPECT_EQ(CreateLabPackageCmd(4711, c.labType, nullptr).summary(), c.text);
}

// Calls the list builder by itself first and then execute(), which builds the list again. The
// second run has to cope with a package folder that is already filled.
TEST_F(LabPackageTest, CrcPackageCopiesTheExistingExportFilesAndZipsThem)
{
    writeFile(caseFolder() + "/4711-8.stl", "solid crown 8");
    writeFile(caseFolder() + "/4711-9.stl", "solid crown 9");
    writeFile(package("CRC") + "/old.stl", "an earlier package");
    LogCapture log(loggerName);
    // The names are given out of order and with one absent file, so the expected list shows that
    // the order of exportFiles is kept and absent names drop out without failing the command.
    auto cmd = command(CreateLabPackageCmd::Crc, {"4711-9.stl", "4711-missing.stl", "4711-8.stl"});
    EXPECT_EQ(cmd->makeCrcFileList(), (std::vector<std::string>{"4711-9.stl", "4711-8.stl"}));
    EXPECT_EQ(entries(package("CRC")), (std::set<std::string>{"4711-8.stl", "4711-9.stl"}))
        << "the folder is made anew";

    cmd->execute();
    EXPECT_FALSE(cmd->failed);
    EXPECT_TRUE(cmd->messages.empty());
    // The files that went into the zip are removed afterwards, so only the archive remains,
    // without an "archive" subfolder since there was nothing to sweep.
    EXPECT_EQ(entries(package("CRC")), (std::set<std::string>{"4711_crc.zip"}));
    EXPECT_EQ(zipEntries(package("CRC") + "/4711_crc.zip"),
              (std::set<std::string>{"4711-8.stl", "4711-9.stl"}));
    EXPECT_EQ(readFile(caseFolder() + "/4711-8.stl"), "solid crown 8") << "the export files stay";
    EXPECT_EQ(log.messages().front(), "CreateLabPackageCmd::execute() started...");
    EXPECT_EQ(log.messages().back(), "CreateLabPackageCmd::execute() package created successfully.");
    // A successful run leaves the case's result at 0; the failing zip test below expects 11 in the
    // same place.
    EXPECT_EQ(cmd->exportData.getExportResult(4711), 0);
}

// Both cases end in an empty list, which execute() treats as failure. Having no teeth is reported
// only by the general messages, while an absent export folder also logs an error of its own.
TEST_F(LabPackageTest, CrcPackageWithoutTeethOrLabExportFolderFails)
{
    const struct
    {
        std::vector<int> teeth;
        bool caseFolderExists;
        std::string error;
    } cases[] = {
        {{}, true, ""},
        {{8}, false, "Could not find Lab export directory!"},
    };
    for (const auto& c : cases)
    {
        // Each case starts without a case folder, so the second one does not inherit the file
        // written for the first.
        fs::remove_all(caseFolder());
        if (c.caseFolderExists)
            writeFile(caseFolder() + "/4711-8.stl", "solid crown 8");
        // Set before the command is made, because the command takes its copy of the record then.
        exportData.setUnits(c.teeth);
        LogCapture log(loggerName);
        auto cmd = command(CreateLabPackageCmd::Crc, {"4711-8.stl"});
        cmd->execute();
        EXPECT_TRUE(cmd->failed);
        EXPECT_TRUE(logged(log, "INFO", "CreateLabPackageCmd::execute() no process files in the package!"));
        EXPECT_TRUE(logged(log, "INFO", "CreateLabPackageCmd::execute() failed to create the package!"));
        if (!c.error.empty())
        {
            EXPECT_TRUE(logged(log, "ERROR", c.error)) << c.error;
        }
        EXPECT_FALSE(fs::exists(package("CRC"))) << "nothing is made";
    }
}

TEST_F(LabPackageTest, FailedZipRecordsResultElevenForTheCase)
{
    // Replaces the archiver by a script that ends with exit code 2, so the zip step fails after
    // the package files have been copied.
    installProgram("7za", "exit 2\n");
    writeFile(caseFolder() + "/4711-8.stl", "solid crown 8");
    auto cmd = command(CreateLabPackageCmd::Crc, {"4711-8.stl"});
    cmd->execute();
    EXPECT_TRUE(cmd->failed);
    // The result goes into the command's own record, so a caller who wants to see it has to read
    // it there, not from the record passed to the constructor.
    EXPECT_EQ(cmd->exportData.getExportResult(4711), 11);
    EXPECT_EQ(exportData.getExportResult(4711), 0) << "the creator's record is copied, not shared";
    EXPECT_EQ(readFile(package("CRC") + "/4711-8.stl"), "solid crown 8") << "the package files stay";
}

TEST_F(LabPackageTest, UnknownLabTypeFails)
{
    // The values lie just below the enum's range of 0 to 3, just above it and well beyond it.
    for (int labType : {-1, 4, 17})
    {
        LogCapture log(loggerName);
        auto cmd = command(labType, {"4711-8.stl"});
        cmd->execute();
        EXPECT_TRUE(cmd->failed) << labType;
        EXPECT_TRUE(logged(log, "ERROR",
                           "CreateLabPackageCmd::execute() unknown lab type " + std::to_string(labType)));
        EXPECT_EQ(log.messages().back(), "CreateLabPackageCmd::execute() failed to create the package!");
        // An unknown type has no subfolder, and the empty answer keeps it distinct from the case
        // export folder itself.
        EXPECT_EQ(cmd->packageFolder(), "");
    }
}

// One unusable file must not stop the rest: the command goes on with the remaining files but still
// ends as failed, so a failed outcome does not mean that no package was made.
TEST_F(LabPackageTest, ACopyThatFailsIsLoggedLeftOutAndFailsTheCommand)
{
    writeGuideCase();
    // Writing a file below it turns "4711-7.stl" into a folder. The name therefore exists and
    // passes the existence check, but copying it as a file fails.
    writeFile(caseFolder() + "/4711-7.stl/inside", "a folder where an export file belongs");
    for (int labType : {CreateLabPackageCmd::Crc, CreateLabPackageCmd::Aig})
    {
        LogCapture log(loggerName);
        auto cmd = command(labType, {"4711-7.stl", "4711-8.stl"});
        cmd->execute();
        EXPECT_TRUE(cmd->failed) << labType;
        // Only the start is compared, because the target path and whatever follows it differ
        // between the two lab types.
        EXPECT_TRUE(loggedStart(log, "ERROR",
                                "CreateLabPackageCmd - could not copy " + caseFolder() + "/4711-7.stl to "))
            << labType;
        EXPECT_EQ(log.messages().back(), "CreateLabPackageCmd::execute() failed to create the package!");
    }
    EXPECT_EQ(zipEntries(package("CRC") + "/4711_crc.zip"), (std::set<std::string>{"4711-8.stl"}))
        << "the other files are still packaged";
    // The guide package is still sorted into its subfolders after the failed copy.
    EXPECT_TRUE(fs::exists(package("AIG") + "/Models/4711-8.stl"));
}

TEST_F(LabPackageTest, StrayFilesOfThePackageFolderAreSweptIntoItsArchive)
{
    writeFile(package("CRC") + "/4711-8.stl", "listed");
    writeFile(package("CRC") + "/stray.txt", "stray");
    // The archive already holds a file of the same name. The sweep replaces it, so afterwards the
    // content is "stray" and not "archived earlier".
    writeFile(package("CRC") + "/archive/stray.txt", "archived earlier");
    // Neither this folder nor its content moves, as only files directly inside the package folder
    // are looked at. The same rule keeps the archive from being swept into itself.
    writeFile(package("CRC") + "/sub/inner.txt", "in a subfolder");
    auto cmd = command(CreateLabPackageCmd::Crc, {});
    cmd->sweepPackageFolder({"4711-8.stl"});
    EXPECT_EQ(entries(package("CRC")), (std::set<std::string>{"4711-8.stl", "archive/", "archive/stray.txt",
                                                              "sub/", "sub/inner.txt"}));
    EXPECT_EQ(readFile(package("CRC") + "/archive/stray.txt"), "stray");
}

// Runs the guide package from start to end without a zip: list, sweep, then sorting into
// subfolders. The complete tree is compared, so any leftover file would show.
TEST_F(LabPackageTest, GuidePackageOfTheLowerCastOnly)
{
    writeGuideCase();
    // Stored under 102, the lower cast's number. The 12.3456 reappears as 12.35 in the cast view,
    // rounded to four significant digits.
    storeTransform(102, translation(0, 0, 12.3456));
    storeTransform(101, translation(5, 5, 5)); // no upper cast file: not written
    // Lies in a subfolder from a previous run and has to be gone afterwards; otherwise an outdated
    // feature file would be delivered with the new ones.
    writeFile(package("AIG") + "/DFD/earlier-dfd2.xml", "an earlier run");
    LogCapture log(loggerName);
    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.stl", "4711-9.xml", "4711-9.txt", "4711-gone.stl"});
    cmd->execute();

    EXPECT_FALSE(cmd->failed);
    EXPECT_EQ(entries(package("AIG")),
              (std::set<std::string>{"DFD/", "DFD/4711-dfd2.xml", "Models/", "Models/4711-8.stl",
                                     "Models/4711-9.xml", "Scans/", "Scans/4711-lower.stl",
                                     "Scans/4711_casts.xml"}))
        << "no zip without \"AigZipPackage\"";
    // The whole file is compared, so attribute order, indentation and line ends are fixed too. The
    // location is given relative to the data root, not as a full path.
    EXPECT_EQ(readFile(package("AIG") + "/Scans/4711_casts.xml"),
              "<?xml version=\"1.0\" ?>\n"
              "<castView case=\"4711\">\n"
              "  <location locPath=\"labExport/4711\"></location>\n"
              "  <cast type=\"Lower\"\n"
              "        aliasType=\"Unknown\"\n"
              "        model=\"4711-lower\"\n"
              "        modelCS=\"Local\"\n"
              "        format=\"stl\"\n"
              "        fileName=\"4711-lower.stl\"\n"
              "        transform=\"1 0 0 0 0 1 0 0 0 0 1 12.35 0 0 0 1\">\n"
              "  </cast>\n"
              "</castView>\n");
    // An absent feature file is reported at INFO level and does not fail the command; the dfd file
    // exists here, so only the dmap message may appear.
    EXPECT_TRUE(logged(log, "INFO", "Could not find the dmap file!"));
    EXPECT_FALSE(logged(log, "INFO", "Could not find the dfd file!"));
    EXPECT_TRUE(logged(log, "INFO", "CreateLabPackageCmd::execute() successful organized files!"));
    EXPECT_EQ(log.messages().back(), "CreateLabPackageCmd::execute() package created successfully.");
}

// Fixes the order of the list: export files in their given order, upper cast, lower cast, cast
// view, then the dfd and dmap files.
TEST_F(LabPackageTest, GuidePackageListsCastsAndFeatureFilesInOrder)
{
    writeGuideCase();
    writeFile(scans("4711-upper.stl"), "solid upper cast");
    writeFile(models("4711-dmap.xml"), "<dmap/>");
    // The upper-case extension shows that the file type is recognised regardless of case.
    writeFile(caseFolder() + "/4711-8.IGS", "a curve");
    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-9.xml", "4711-8.IGS", "4711-9.txt", "4711-8.stl"});
    EXPECT_EQ(
        cmd->makeAigFileList(),
        (std::vector<std::string>{"4711-9.xml", "4711-8.IGS", "4711-8.stl", "4711-upper.stl",
                                  "4711-lower.stl", "4711_casts.xml", "4711-dfd2.xml", "4711-dmap.xml"}));
    // Read directly from the package folder, since makeAigFileList() alone does not sort the files
    // into subfolders.
    const std::string castView = readFile(package("AIG") + "/4711_casts.xml");
    EXPECT_LT(castView.find("<cast type=\"Upper\""), castView.find("<cast type=\"Lower\""));
    EXPECT_NE(castView.find("transform=\"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\">"), std::string::npos)
        << "no stored transform: sixteen zeros";

    // With both casts gone the same command builds its list again. The cast view of the first call
    // must disappear from the folder too, or it would describe casts that are no longer packaged.
    fs::remove(scans("4711-upper.stl"));
    fs::remove(scans("4711-lower.stl"));
    EXPECT_EQ(cmd->makeAigFileList(), (std::vector<std::string>{"4711-9.xml", "4711-8.IGS", "4711-8.stl",
                                                                "4711-dfd2.xml", "4711-dmap.xml"}));
    EXPECT_FALSE(fs::exists(package("AIG") + "/4711_casts.xml")) << "no casts, no cast view file";
}

TEST_F(LabPackageTest, CastViewFileThatCannotBeOpenedIsLoggedAndNotListed)
{
    writeGuideCase();
    fs::create_directories(package("AIG") + "/4711_casts.xml"); // a folder survives the emptying
    LogCapture log(loggerName);
    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.stl"});
    // Only the cast view is dropped from the list; the cast itself and the feature file after it
    // are still packaged.
    EXPECT_EQ(cmd->makeAigFileList(),
              (std::vector<std::string>{"4711-8.stl", "4711-lower.stl", "4711-dfd2.xml"}));
    EXPECT_TRUE(logged(log, "ERROR", "Could not open cast xml file!"));
}

TEST_F(LabPackageTest, GuidePackageLeavesCurveFilesOutForCasesScannedWithITero)
{
    writeGuideCase();
    writeFile(caseFolder() + "/4711-8.igs", "a curve");
    std::unique_ptr<CaseToothIndexDAO> index(CaseToothIndexDAOFactory::getDAO(""));
    std::unique_ptr<CoOptionDAO> options(BusinessOptionsCoOptionDAOFactory::getDAO(""));
    ASSERT_TRUE(index && options);
    index->create(4711, 8);
    // The scan type comes from a case option at tooth 8, so the case needs this record before the
    // command can treat it as scanned with iTero.
    ASSERT_TRUE(
        options->create(std::make_shared<XmlBusinessCoOption>(toCoNum(4711), 8, "REMOTESCANTYPE", "iTero")));
    // The case may already be cached without the new option, so the cache is emptied to have it
    // read again from the store.
    XmlCaseDAO::clearCache();
    // Checks the precondition first. If the option were not recognised, the failure would show
    // here and not as a puzzling curve file in the list.
    ASSERT_TRUE(RemoteScanType(4711).isITero());

    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.igs", "4711-8.stl"});
    const std::vector<std::string> files = cmd->makeAigFileList();
    EXPECT_EQ(std::count(files.begin(), files.end(), "4711-8.igs"), 0);
    EXPECT_EQ(std::count(files.begin(), files.end(), "4711-8.stl"), 1);
    // The curve file is not even copied, so it cannot remain as an unlisted file in the package
    // folder.
    EXPECT_FALSE(fs::exists(package("AIG") + "/4711-8.igs"));
}

TEST_F(LabPackageTest, GuidePackageZippedAndRemovedAfterZipLeavesOnlyTheZip)
{
    writeGuideCase();
    // Both switches are needed for this outcome: the first makes the zip, the second clears away
    // the subfolders as well. "yes" and "true" both count as on.
    writeDefaults("*Export*AigZipPackage: yes\n*Export*RemoveAfterZip: true\n");
    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.stl", "4711-9.xml"});
    cmd->execute();
    EXPECT_FALSE(cmd->failed);
    EXPECT_EQ(entries(package("AIG")), (std::set<std::string>{"4711_aig.zip"}));
    const std::set<std::string> zipped = zipEntries(package("AIG") + "/4711_aig.zip");
    // The names are checked one by one and not as a complete set, so additional entries such as
    // the folders themselves do not matter. The subfolder is part of each name inside the zip.
    for (const char* name : {"DFD/4711-dfd2.xml", "Models/4711-8.stl", "Models/4711-9.xml",
                             "Scans/4711-lower.stl", "Scans/4711_casts.xml"})
        EXPECT_TRUE(zipped.count(name)) << name;
}

TEST_F(LabPackageTest, GuidePackageZippedWithoutRemovalKeepsTheSubfolders)
{
    writeGuideCase();
    // RemoveAfterZip is left unset here, in contrast to the test above, which decides whether the
    // empty subfolders stay.
    writeDefaults("*Export*AigZipPackage: yes\n");
    auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.stl"});
    cmd->execute();
    EXPECT_FALSE(cmd->failed);
    EXPECT_EQ(entries(package("AIG")), (std::set<std::string>{"4711_aig.zip", "DFD/", "Models/", "Scans/"}))
        << "the zipped files are removed, their folders stay";
}

// The required folders are checked before anything is written, so no AIG folder appears in any of
// the cases.
TEST_F(LabPackageTest, GuidePackageMissingFoldersAnswerAnEmptyList)
{
    const struct
    {
        std::vector<int> teeth;
        std::vector<std::string> missing;
        std::string error;
    } cases[] = {
        {{}, {}, ""},
        {{8}, {"scans"}, "Could not find the case Scan directory!"},
        {{8}, {"models"}, "Could not find the case Model directory!"},
        {{8}, {"labExport"}, "Could not find Lab export directory!"},
    };
    for (const auto& c : cases)
    {
        // Everything is rebuilt for each case, because the case before it removed one of the
        // folders that this one needs.
        fs::remove_all(dataRoot());
        writeGuideCase();
        for (const std::string& folder : c.missing)
            fs::remove_all(dataRoot() + "/" + folder);
        exportData.setUnits(c.teeth);
        LogCapture log(loggerName);
        auto cmd = command(CreateLabPackageCmd::Aig, {"4711-8.stl"});
        EXPECT_TRUE(cmd->makeAigFileList().empty()) << c.error;
        if (!c.error.empty())
        {
            EXPECT_TRUE(logged(log, "ERROR", c.error)) << c.error;
        }
        EXPECT_FALSE(fs::exists(package("AIG"))) << c.error;
    }
}

// Feature files are recognised before casts: "4711-upper-dmap.xml" contains "upper" but goes to
// DFD. Names that match neither group go to Models.
TEST_F(LabPackageTest, OrganizeSortsByNameIntoTheThreeSubfolders)
{
    const struct
    {
        std::string name;
        std::string folder;
    } cases[] = {
        {"4711-8.stl", "Models"},    {"crown-upper.stl", "Scans"}, {"crown-lower.igs", "Scans"},
        {"Upper.stl", "Models"}, // case-sensitive
        {"4711_casts.xml", "Scans"}, {"4711-dfd2.xml", "DFD"},     {"4711-upper-dmap.xml", "DFD"},
    };
    std::vector<std::string> files;
    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        // Each file contains its own name, so the check after the move also proves that no two
        // files were mixed up.
        writeFile(package("AIG") + "/" + c.name, c.name);
        files.push_back(c.name);
        expected.push_back(c.folder + "/" + c.name);
    }
    // Inserted in the middle, as the third entry, so that a wrong handling of the dropped name
    // would shift or lose the entries behind it.
    files.insert(files.begin() + 2, "missing.stl");
    // The subfolders are emptied before the new files arrive, so this file must not survive.
    writeFile(package("AIG") + "/Scans/earlier.stl", "an earlier run");
    auto cmd = command(CreateLabPackageCmd::Aig, {});
    EXPECT_EQ(cmd->organizeAigOutput(files), 0);
    EXPECT_EQ(files, expected) << "a missing file disappears from the list";
    for (const auto& c : cases)
        EXPECT_EQ(readFile(package("AIG") + "/" + c.folder + "/" + c.name), c.name);
    EXPECT_FALSE(fs::exists(package("AIG") + "/Scans/earlier.stl"));
}

// The two failures are told apart by their return values, and in both the caller's list stays as
// it was, so it still names files relative to the package folder.
TEST_F(LabPackageTest, OrganizeFailures)
{
    LogCapture log(loggerName);
    auto cmd = command(CreateLabPackageCmd::Aig, {});
    std::vector<std::string> files{"a.stl"};
    // Nothing has been written yet, so the package folder does not exist and the answer is -1.
    EXPECT_EQ(cmd->organizeAigOutput(files), -1);
    EXPECT_TRUE(logged(log, "ERROR",
                       "CreateLabPackageCmd::organizeAigOutput - Could not find Lab output directory!"));

    writeFile(package("AIG") + "/a.stl", "a");
    // A plain file occupies the name of a subfolder, so the folder cannot be created and the
    // answer is -2.
    writeFile(package("AIG") + "/Models", "a file where a folder belongs");
    EXPECT_EQ(cmd->organizeAigOutput(files), -2);
    EXPECT_TRUE(logged(
        log, "ERROR", "CreateLabPackageCmd::organizeAigOutput - Could not find or create Models directory!"));
    EXPECT_EQ(files, std::vector<std::string>{"a.stl"}) << "the list is kept";
}

// Scanner-frame packages (iTero, Trios): files placed by their teeth's stored transforms.
class ScannerPackageTest : public LabPackageTest
{
protected:
    // One triangle at (0, 0, 0), (1, 0, 0), (0, 1, 0).
    static void writeTriangle(const std::string& path)
    {
        // The corner at the origin reveals the shift of a transform, and the one at (0, 1, 0)
        // reveals its rotation and scale, so a single triangle is enough to check a whole frame.
        writeFile(path, "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                        "endloop\nendfacet\nendsolid t\n");
    }
    // The first and third corners of the packaged triangle.
    static std::pair<Point3, Point3> corners(const std::string& path)
    {
        TriangleMesh mesh;
        vtkPolyToolComp().readStl(mesh, path);
        // Any other number of triangles, for instance after a failed read, answers two default
        // points and leaves the decision to the caller's comparison.
        if (mesh.getNumberOfTriangles() != 1)
            return {};
        int a = 0, b = 0, c = 0;
        mesh.getTriangle(0, a, b, c);
        return {mesh.getVertex(a), mesh.getVertex(c)};
    }
    static void expectNear(const Point3& p, const Point3& q, const std::string& what)
    {
        // Compares the distance between the points with a small tolerance, since coordinates are
        // rounded on their way through the STL file.
        EXPECT_NEAR(distance(p, q), 0.0, 1e-4) << what << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
    // Writes one "<prefix><arch>.tfm" file per arch into the configuration folder with the same
    // text. Tests that vary the set have to remove old files themselves.
    void writeScannerFiles(const std::string& prefix, const std::vector<std::string>& arches,
                           const std::string& text)
    {
        for (const std::string& arch : arches)
            writeFile(DataPaths::join(DataPaths::conf(), prefix + arch + ".tfm"), text);
    }
    // Sixteen matrix values followed by two units. Even an identity changes the size when given in
    // inches: its inverse in millimetres scales by 1 / 25.4.
    static constexpr const char* identityInches = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 inch inch\n";
};

// Five files for two teeth: the first two belong to tooth 8 and the remaining three, the fifth
// included, to tooth 9. Each tooth has its own x shift, so the packaged position shows which
// transform was used.
TEST_F(ScannerPackageTest, TriosFilesTakeTwoPerToothInTheirArchFrames)
{
    // Without the scan folder the list would be empty, whatever export files exist.
    fs::create_directories(scans());
    const std::vector<std::string> names{"4711-8a.stl", "4711-8b.stl", "4711-9a.stl", "4711-9b.stl",
                                         "4711-9c.stl"};
    for (const std::string& name : names)
        writeTriangle(caseFolder() + "/" + name);
    writeTriangle(scans("4711-upper.stl"));
    writeTriangle(scans("4711-lower.stl"));
    storeTransform(8, translation(80, 0, 0));
    storeTransform(9, translation(90, 0, 0));
    // Identity transforms are stored for both casts, because a file without a stored transform is
    // left out. The lower cast is thus absent from the list because of the arch and not for want
    // of a transform.
    storeTransform(101, translation(0, 0, 0));
    storeTransform(102, translation(0, 0, 0));

    const struct
    {
        std::string scannerFiles;
        bool bothArches;
        // x of the first corner per file; where (0, 1, 0) goes.
        double scale;
        // The edge from the first to the third corner after packaging, free of any shift. The
        // upper default gives (0, 0, -1), the lower one (0, 0, 1).
        Point3 up;
    } cases[] = {
        // No scanner files: the upper default turns y into -z.
        {"", false, 1.0, Point3(0, 0, -1)},
        // Both arches without scanner files: the lower default for every tooth.
        {"", true, 1.0, Point3(0, 0, 1)},
        // All three scanner files: their inverse (inches to millimetres).
        {"both upper lower", false, 1.0 / 25.4, Point3(0, 1.0 / 25.4, 0)},
        // "trios-upper.tfm" missing: the lower one is not looked for; defaults throughout.
        {"both lower", false, 1.0, Point3(0, 0, -1)},
    };
    for (const auto& c : cases)
    {
        // The configuration folder outlives an iteration, so all three files are removed before
        // the case's own set is written.
        fs::remove_all(DataPaths::conf() + "/trios-both.tfm");
        fs::remove_all(DataPaths::conf() + "/trios-upper.tfm");
        fs::remove_all(DataPaths::conf() + "/trios-lower.tfm");
        std::istringstream arches(c.scannerFiles);
        std::vector<std::string> list;
        // Splits the text at blanks; an empty text yields no arch and therefore no scanner files.
        for (std::string arch; arches >> arch;)
            list.push_back(arch);
        writeScannerFiles("trios-", list, identityInches);
        auto cmd = command(CreateLabPackageCmd::Trios, names);
        cmd->bothArches = c.bothArches;
        std::vector<std::string> expected = names;
        expected.push_back("4711-upper.stl");
        EXPECT_EQ(cmd->makeTriosFileList(), expected) << "teeth 8 and 9 are upper: only the upper cast";
        // The tooth expected for each file, by position in names.
        const double teeth[] = {8, 8, 9, 9, 9};
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const auto [origin, up] = corners(package("Trios") + "/" + names[i]);
            // With a scale of 1, tooth 8 gives x = 80; with the scanner files it gives 80 / 25.4,
            // about 3.15.
            expectNear(origin, Point3(10 * teeth[i] * c.scale, 0, 0), names[i]);
            expectNear(Point3(up - origin), c.up, names[i]);
        }
        // The cast is scaled by 25.4 before its transform.
        const auto [castOrigin, castUp] = corners(package("Trios") + "/4711-upper.stl");
        expectNear(castOrigin, Point3(0, 0, 0), "cast");
        // The enlargement and the scanner frame combine: without scanner files the edge is 25.4
        // long, with them 25.4 / 25.4 = 1.
        expectNear(Point3(castUp - castOrigin), Point3(c.up.x * 25.4, c.up.y * 25.4, c.up.z * 25.4), "cast");
        EXPECT_FALSE(cmd->failed);
    }
}

TEST_F(ScannerPackageTest, RegistrationReplacesTheArchFrameOnlyWhenSwitchedOnAndPresent)
{
    fs::create_directories(scans());
    writeTriangle(caseFolder() + "/4711-8.stl");
    // The shift along x is untouched by the upper default, so x tells whether the registration's
    // scale was applied.
    storeTransform(8, translation(80, 0, 0));
    // A registration of one inch along z: its millimetre inverse scales by 1 / 25.4 and moves back
    // by one along z.
    const std::string registration = "1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 1 inch inch\n";
    // The third case scales first and then shifts: x is 80 / 25.4 and z is 0 / 25.4 - 1 = -1. An
    // absent file falls back to the arch frame, but one that is present and unreadable leaves the
    // list empty.
    const struct
    {
        bool switchOn;
        std::string file;
        std::vector<std::string> list;
        Point3 origin;
    } cases[] = {
        {false, registration, {"4711-8.stl"}, Point3(80, 0, 0)},
        {true, "", {"4711-8.stl"}, Point3(80, 0, 0)},
        {true, registration, {"4711-8.stl"}, Point3(80 / 25.4, 0, -1)},
        {true, "1 0 0 unreadable", {}, Point3()},
    };
    for (const auto& c : cases)
    {
        Config::overrideItem("Export", "UseScanRegistration", c.switchOn ? "Yes" : "No");
        // Removed in every round, so that the case with an empty text really runs without a
        // registration file.
        fs::remove(scans("4711-labscanned.tfm"));
        if (!c.file.empty())
            writeFile(scans("4711-labscanned.tfm"), c.file);
        LogCapture log(loggerName);
        auto cmd = command(CreateLabPackageCmd::Trios, {"4711-8.stl"});
        EXPECT_EQ(cmd->makeTriosFileList(), c.list);
        if (c.list.empty())
        {
            EXPECT_TRUE(logged(log, "ERROR",
                               "Required transform file could not be read: " + scans("4711-labscanned.tfm")));
            // There is no packaged file to measure in this case.
            continue;
        }
        const Point3 origin = corners(package("Trios") + "/4711-8.stl").first;
        // Without the registration the upper default leaves x and the zero y and z alone.
        expectNear(origin, c.origin, "registration");
    }
}

TEST_F(ScannerPackageTest, IteroReadsTheToothFromTheFileName)
{
    fs::create_directories(scans());
    // The units are 11 and 12, yet teeth 1 and 9 are expected too, so the tooth must come from the
    // name and not from this list.
    exportData.setUnits({11, 12});
    const struct
    {
        std::string name;
        int tooth;
    } cases[] = {{"4711-11_a.stl", 1}, {"4711-11.stl", 11}, {"4711-12b_x.stl", 12}, {"4711-9z_x.stl", 9}};
    // In a name with an underscore the character before it is not part of the number: "11_a" gives
    // 1, "12b_x" gives 12 and "9z_x" gives 9. Without an underscore "11" stays 11.
    std::vector<std::string> names;
    for (const auto& c : cases)
    {
        writeTriangle(caseFolder() + "/" + c.name);
        names.push_back(c.name);
    }
    // Each tooth gets ten times its number as x shift, so taking 11 for 1 would put the file at
    // 110 instead of 10.
    for (int tooth : {1, 11, 12})
        storeTransform(tooth, translation(10 * tooth, 0, 0));
    LogCapture log(loggerName);
    auto cmd = command(CreateLabPackageCmd::ITero, names);
    // Tooth 9 has no stored transform: its file is left out, logged.
    EXPECT_EQ(cmd->makeIteroFileList(),
              (std::vector<std::string>{"4711-11_a.stl", "4711-11.stl", "4711-12b_x.stl"}));
    // Stops before the last case, whose file is not packaged and could not be read.
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i)
        expectNear(corners(package("iTero") + "/" + cases[i].name).first, Point3(10 * cases[i].tooth, 0, 0),
                   cases[i].name);
    EXPECT_FALSE(fs::exists(package("iTero") + "/4711-9z_x.stl"));
    EXPECT_TRUE(
        logged(log, "ERROR",
               "CreateLabPackageCmd - no stored transform for 9, 4711-9z_x.stl left out of the package"));
}

// Three kinds of export file: points are transformed and written under a new extension, curves are
// copied unchanged, and other types are neither listed nor reported as failure.
TEST_F(ScannerPackageTest, PointFilesAreMovedCurvesCopiedOthersSkipped)
{
    fs::create_directories(scans());
    // Points are plain lines of three numbers. The output begins with their count, here 2, and
    // writes each coordinate with six decimals.
    writeFile(caseFolder() + "/4711-8.asc", "1 2 3\n4 5 6\n");
    writeFile(caseFolder() + "/4711-8.igs", "curve");
    writeFile(caseFolder() + "/4711-9.xml", "<x/>");
    storeTransform(8, translation(80, 0, 0));
    // Tooth 9 has a transform as well, so the XML file is left out for its type and not for a lack
    // of placement.
    storeTransform(9, translation(90, 0, 0));
    auto cmd = command(CreateLabPackageCmd::Trios, {"4711-8.asc", "4711-8.igs", "4711-9.xml"});
    EXPECT_EQ(cmd->makeTriosFileList(), (std::vector<std::string>{"4711-8.pts", "4711-8.igs"}));
    // (x, y, z) + (80, 0, 0) through the upper default: (x + 80, z, -y).
    EXPECT_EQ(readFile(package("Trios") + "/4711-8.pts"),
              "2\n81.000000 3.000000 -2.000000\n84.000000 6.000000 -5.000000\n");
    EXPECT_EQ(readFile(package("Trios") + "/4711-8.igs"), "curve");
    EXPECT_FALSE(fs::exists(package("Trios") + "/4711-8.asc"));
}

// The iTero and Trios lists are used in turn, and each absent folder is checked while the other
// one exists, so the logged error names the right one.
TEST_F(ScannerPackageTest, MissingFoldersAnswerAnEmptyList)
{
    writeTriangle(caseFolder() + "/4711-8.stl");
    storeTransform(8, translation(80, 0, 0));
    {
        // The block limits the capture to one call, so a message of the first check cannot satisfy
        // the second.
        LogCapture log(loggerName);
        EXPECT_TRUE(command(CreateLabPackageCmd::ITero, {"4711-8.stl"})->makeIteroFileList().empty());
        EXPECT_TRUE(logged(log, "ERROR", "Could not find the case Scan directory!"));
    }
    fs::create_directories(scans());
    fs::remove_all(caseFolder());
    {
        LogCapture log(loggerName);
        EXPECT_TRUE(command(CreateLabPackageCmd::Trios, {"4711-8.stl"})->makeTriosFileList().empty());
        EXPECT_TRUE(logged(log, "ERROR", "Could not find Lab export directory!"));
    }
    exportData.setUnits({});
    EXPECT_TRUE(command(CreateLabPackageCmd::Trios, {"4711-8.stl"})->makeTriosFileList().empty());
}

} // namespace
} // namespace KTV::test
