// The design package of a job: header, password-protected archive by the real archiver, checked
// with "7za t"; the order folder from a scripted workflow system.
#include "commands/DesignPackage.h"

#include "data/production/Workflow.h"
#include "services/Config.h"

#include "data/tests/support/WorkflowStub.h"

#include "InstallationFixture.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace KTV::test
{
namespace
{
namespace fs = std::filesystem;

const char* const password = "made-up Pa55 word";

// Job n has the order id n + 100000; its order folder is the script's text for it.
std::map<int, std::string> orderFolders;

class ScriptedWorkflow : public WorkflowStub
{
public:
    int systemGetOrderId(const std::string& job) override { return std::stoi(job) + 100000; }
    WF::OrderInfo systermGetOrderInfo(const int& orderId) override
    {
        WF::OrderInfo info;
        info.setOrderId(orderId);
        info.setOrderFolder(orderFolders[orderId]);
        return info;
    }
};

class DesignPackageTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        InstallationTest::SetUp();
        writeSecrets(std::string("*Export*DesignPackagePassword: ") + password + "\n");
        writeDefaults("*Workflow*System: TQD\n*Export*DesignPackageRoot: " + store() + "\n");
        Workflow::registerImplementation("TQD", [] { return std::make_unique<ScriptedWorkflow>(); });
        orderFolders[104711] = store() + "/orders/104711";
        fs::create_directories(store() + "/orders/104711/CAD");

        writeFile(package("header.xml"), "<header from an earlier run/>\n");
        writeFile(package("a.xml"), aXml);
        writeFile(package("b.stl"), "solid b\nendsolid b\n");
        writeFile(package("d.XML"), "<upper-case extension/>");
    }
    void TearDown() override
    {
        Workflow::registerImplementation("TQD", nullptr);
        InstallationTest::TearDown();
    }

    std::string store() const { return path("store"); }
    std::string package(const std::string& name = "") const
    {
        return name.empty() ? path("package") : path("package/" + name);
    }
    std::string archive() const { return store() + "/orders/104711/CAD/4711.qelt"; }

    // Embedded as it is, declaration included.
    const std::string aXml = "<?xml version=\"1.0\"?>\n<design tooth=\"8\">\r\n</design>";
};

TEST_F(DesignPackageTest, HeaderEmbedsTheXmlFilesAndTheArchiveHoldsTheRest)
{
    CapturedOutput output;
    LogCapture log("morvane");
    writeDesignPackage(4711, package());
    const std::string console = output.finish();

    EXPECT_EQ(readFile(package("header.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ostrel version=\"1.24\">\n"
              "<case tqd_order_reference=\"4711\" tqd_order_id=\"104711\">\n" +
                  aXml + "</case>\n</ostrel>\n");
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "b.stl", "d.XML"}));
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0);
    EXPECT_NE(shell("/usr/bin/7za t -pwrong " + archive()), 0) << "the archive is protected";
    EXPECT_EQ(console.find(password), std::string::npos) << console;
    for (const std::string& message : log.messages())
        EXPECT_EQ(message.find(password), std::string::npos) << message;
}

TEST_F(DesignPackageTest, ANewPackageReplacesTheEarlierOneWholeAndAFailedRunKeepsIt)
{
    writeDesignPackage(4711, package());
    fs::remove(package("b.stl"));
    writeFile(package("c.stl"), "solid c\nendsolid c\n");
    writeDesignPackage(4711, package());
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "c.stl", "d.XML"}))
        << "nothing of the earlier package is left";

    installProgram("7za", "exit 2\n");
    writeFile(package("e.stl"), "solid e\nendsolid e\n");
    EXPECT_THROW(writeDesignPackage(4711, package()), std::runtime_error);
    EXPECT_EQ(zipEntries(archive()), (std::set<std::string>{"header.xml", "c.stl", "d.XML"}));
    EXPECT_EQ(shell("/usr/bin/7za t '-p" + std::string(password) + "' " + archive()), 0);
    EXPECT_FALSE(fs::exists(archive() + ".part"));
}

TEST_F(DesignPackageTest, HeaderLinesOneToThree)
{
    std::ostringstream out;
    writeDesignPackageHeader(out, 12, 345);
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ostrel version=\"1.24\">\n"
                         "<case tqd_order_reference=\"12\" tqd_order_id=\"345\">\n");
}

TEST_F(DesignPackageTest, FailuresThrowAndNeverRunTheArchiverWithoutPassword)
{
    const std::string recorder = installProgram("7za", "echo run > \"$0.ran\"\nexit 2\n");
    const struct
    {
        std::string why;
        std::string secrets;
        std::string folder;
        std::string error;
        bool archiverRuns;
    } cases[] = {
        {"archiver exits 2", std::string("*Export*DesignPackagePassword: ") + password + "\n", package(),
         "Cannot create ZIP archive", true},
        {"empty password", "*Export*DesignPackagePassword:\n", package(),
         "Cannot create ZIP archive: the design package password *Export*DesignPackagePassword is not set in "
         "the installation's secrets file",
         false},
        {"no password", "", package(),
         "Cannot create ZIP archive: the design package password *Export*DesignPackagePassword is not set in "
         "the installation's secrets file",
         false},
        {"no folder", std::string("*Export*DesignPackagePassword: ") + password + "\n", path("nothing"),
         "Cannot create XML header file", false},
    };
    for (const auto& c : cases)
    {
        writeSecrets(c.secrets);
        fs::remove(recorder + ".ran");
        try
        {
            writeDesignPackage(4711, c.folder);
            ADD_FAILURE() << c.why << ": no error";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), c.error) << c.why;
        }
        EXPECT_EQ(fs::exists(recorder + ".ran"), c.archiverRuns) << c.why;
    }
}

TEST_F(DesignPackageTest, OrderFoldersOutsideTheFileStoreAreRefused)
{
    const std::string root = store();
    const struct
    {
        std::string root;
        std::string folder;
        bool accepted;
    } cases[] = {
        {root, root + "/orders/104711", true},
        {root + "/", root + "/orders//104711/./", true},
        {root, root, true},
        {root, root + "/orders/../../elsewhere", false},
        {root, root + "/orders/../orders/104711", false}, // ".." is refused even when it stays inside
        {root, root + "2/orders/104711", false},
        {root, "/etc", false},
        {root, "-rf", false},
        {root, "orders/104711", false}, // relative: taken from the working folder
        {root, "", false},
        {"", root + "/orders/104711", false}, // no root: nothing is accepted
    };
    for (const auto& c : cases)
    {
        writeDefaults("*Export*DesignPackageRoot: " + c.root + "\n");
        if (c.accepted)
        {
            EXPECT_EQ(confinedOrderFolder(c.folder), fs::path(c.folder).lexically_normal().string())
                << c.folder;
            continue;
        }
        try
        {
            confinedOrderFolder(c.folder);
            ADD_FAILURE() << c.folder << " accepted under " << c.root;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ(std::string(error.what()), "Order folder outside the file store: " + c.folder);
        }
    }
}

TEST_F(DesignPackageTest, AnOrderFolderOutsideTheStoreMakesNoArchive)
{
    orderFolders[104711] = store() + "/../outside";
    fs::create_directories(path("outside/CAD"));
    try
    {
        writeDesignPackage(4711, package());
        ADD_FAILURE() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Order folder outside the file store: " + store() + "/../outside");
    }
    EXPECT_FALSE(fs::exists(path("outside/CAD/4711.qelt")));
}

} // namespace
} // namespace KTV::test
